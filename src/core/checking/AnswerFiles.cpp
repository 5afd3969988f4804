#include "AnswerFiles.h"

#include "contest/Vocabulary.h"
#include "text/FileIo.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

namespace checking {

static bool isAnswerFileName(const QString &name) {
    return name.size() == 9 && name.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive) &&
           contest::isPlaceCode(QStringView(name).first(5));
}

QList<QByteArray> listAnswerFiles(const QString &folder) {
    QList<QByteArray> codes;
    if (folder.isEmpty())
        return codes;
    // Walked through once, unsorted (the codes are sorted below).
    QDirIterator entries(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System |
                                     QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        const QString name = entries.fileName();
        if (isAnswerFileName(name))
            codes.append(name.left(5).toLatin1());
    }
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return codes;
}

QString findAnswerFile(const QString &folder, QByteArrayView code) {
    return AnswerFileFinder(folder).find(code);
}

namespace {

// What fileio::join puts before a name in the folder (a name of the folder is
// never an absolute path), made once for all of them.
QString prefixOf(const QString &folder) {
    return fileio::join(folder, QStringLiteral("x")).chopped(1);
}

} // namespace

AnswerFileFinder::AnswerFileFinder(const QString &folder)
    : m_folder(folder), m_prefix(folder.isEmpty() ? QString() : prefixOf(folder)) {}

QString AnswerFileFinder::find(QByteArrayView code) const {
    if (m_folder.isEmpty() || !contest::isPlaceCode(code))
        return {};
    QString exact = m_prefix + QString::fromLatin1(code) + QStringLiteral(".dat");
    if (QFileInfo(exact).isFile())
        return exact;
    // Another letter case of ".dat": the rule of the run's index.
    std::call_once(m_listed, [this] { m_index.emplace(m_folder); });
    return m_index->find(code);
}

AnswerFileIndex::AnswerFileIndex(const QString &folder) : m_folder(folder) {
    if (folder.isEmpty())
        return;
    m_prefix = prefixOf(folder);
    // Walked through once, unsorted: a folder holds thousands of places.
    QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        const QString name = entries.fileName();
        if (!isAnswerFileName(name))
            continue;
        const QByteArray code = name.left(5).toLatin1();
        const auto found = m_names.constFind(code);
        const bool lower = name.endsWith(QStringLiteral(".dat"));
        // The lower-case name wins; of the others the smallest.
        if (found == m_names.cend() || lower ||
            (!found->endsWith(QStringLiteral(".dat")) && name < *found))
            m_names.insert(code, name);
    }
}

QString AnswerFileIndex::find(QByteArrayView code) const {
    if (m_folder.isEmpty() || !contest::isPlaceCode(code))
        return {};
    const auto found = m_names.constFind(code.toByteArray());
    return found == m_names.cend() ? QString() : m_prefix + *found;
}

} // namespace checking
