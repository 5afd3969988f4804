#pragma once
// The answer files of a data folder. An entry of the folder is an answer file
// when its name is nine characters long, ends in ".dat" (any letter case) and
// begins with five ASCII digits, the place code; result files such as
// great.dat or correct.dat never qualify. Entries are taken with every
// attribute, so a folder named like an answer file is listed too; the run
// passes it over as a missing file.
//
// A file listed as "01005.DAT" is opened by that name; when "01005.dat" and
// "01005.DAT" both exist the code is listed once and the lower-case name wins.
// An empty folder text lists nothing and yields no path.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <mutex>
#include <optional>

namespace checking {

// The place codes of the answer files of a folder, ascending, each once.
QList<QByteArray> listAnswerFiles(const QString &folder);

// Looks up the regular file holding the answers of a place, whatever the
// letter case of its name: its path, or an empty text when the folder has no
// such file (missing, or a folder of that name), or the code is not a place
// code.
QString findAnswerFile(const QString &folder, QByteArrayView code);

// The same look-up for many places: the folder is listed once, when the index
// is made, so a run over thousands of places whose names are not in lower case
// does not list it again for each of them. Of several other-case names of one
// code the smallest by name is taken.
class AnswerFileIndex {
public:
    explicit AnswerFileIndex(const QString &folder);
    // As findAnswerFile, for the folder as it was listed.
    QString find(QByteArrayView code) const;

private:
    QString m_folder;
    QString m_prefix;                   // what fileio::join puts before a name in the folder
    QHash<QByteArray, QString> m_names; // code -> the file's name
};

// findAnswerFile for many places of one folder, from any thread: a place's file
// is looked for under its own name first, and the folder is listed (once) only
// when a name is not found that way.
class AnswerFileFinder {
public:
    explicit AnswerFileFinder(const QString &folder);
    QString find(QByteArrayView code) const;

private:
    QString m_folder;
    QString m_prefix;
    mutable std::once_flag m_listed;
    mutable std::optional<AnswerFileIndex> m_index;
};

} // namespace checking
