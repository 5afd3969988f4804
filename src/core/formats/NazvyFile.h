#pragma once
// nazvy.dat, the place information of the entry program. It is prepared outside
// the system and only read here: Windows-1251 text in groups of four lines, one
// group per place and no header or separator lines:
//   1 place code (five digits), 2 name of the institution, 3 locality,
//   4 coordinator.
// Whole lines are used, with no length limit; LF or CR LF ends a line and byte
// 1A ends the file. A file that ends inside a group reads the missing lines as
// empty texts. The writer serves fixtures and demo data only.

#include "text/Status.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace formats {

struct NazvyEntry {
    QByteArray code;
    QByteArray name;
    QByteArray locality;
    QByteArray coordinator;
};

class NazvyFile {
public:
    // "nazvy.dat"
    static QString fileName();

    // The file of a data folder: "nazvy.dat", or a name that differs from it only
    // in letter case when only such a file exists.
    static QString pathIn(const QString &folder);

    // Looks the code up from the start of the file: the first group whose first
    // line equals the code byte for byte. *found tells whether a group matched;
    // without a match the entry holds only the code. nullopt with *error set
    // ("File not found", ...) when the file cannot be read.
    static std::optional<NazvyEntry> find(const QString &path, QByteArrayView code, bool *found,
                                          QString *error);

    // The same over bytes already in memory.
    static NazvyEntry findIn(const QByteArray &bytes, QByteArrayView code, bool *found);

    // The bytes of a file holding the given groups (CR LF lines).
    static QByteArray bytes(const QList<NazvyEntry> &entries);
    static text::Status write(const QString &path, const QList<NazvyEntry> &entries);
};

} // namespace formats
