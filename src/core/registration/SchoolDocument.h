#pragma once
// One application carried between workstations through the clipboard: an XML
// document (UTF-8, document element "school") under the clipboard format
// "Solvar_School". It holds the region's name, the place number as typed, the
// institution's address and the coordinator; never the counts, the payment or
// the year.
//
// Reading takes whatever another program of the session put there, so it is
// strict before it hands anything over: a document in another encoding than
// UTF-8 or UTF-16 (or not valid in its own), one with a DOCTYPE, one larger
// than 1 MiB, one whose elements carry attributes (looked for in the decoded
// text before the XML is parsed), and one whose texts hold characters
// Windows-1251 lacks or control characters are refused whole, as is a
// document that is not well-formed. No entity is ever fetched. Only then are the fields read, in
// the order the tab fills them; an element that holds elements instead of text stops the reading
// there, and the fields before it stand.

#include "db/ApplicationsDb.h"
#include "registration/ApplicationTab.h"

#include <QByteArray>
#include <QString>
#include <array>

namespace registration {

// "Solvar_School": the clipboard format, also used as the MIME type.
QString clipboardFormat();

// Documents larger than this are refused (1 MiB).
constexpr qsizetype MaxSchoolDocument = 1024 * 1024;

// One field of the document, in the order the tab fills them: the region and
// the place number, the eight institution fields, then the six coordinator
// fields under the element Coordinator.
struct SchoolField {
    enum Target { Region, CodeOfPlace, Column };
    const char *element;
    Target target;
    db::ApplicationRow::Text column; // for Column
    bool coordinator;                // a child of Coordinator
};
constexpr int SchoolFieldCount = 16;
const std::array<SchoolField, SchoolFieldCount> &schoolFields();

// The 16 texts, in the order of schoolFields().
using SchoolTexts = std::array<QString, SchoolFieldCount>;

// The texts of what the tab shows, with the chosen region's name (empty when
// none is chosen).
SchoolTexts schoolTexts(const TabFields &fields, const QString &regionName);

// Whether the texts reach the other end as they stand: a control character
// (XML drops most of them, and the reading refuses the rest) or a character
// Windows-1251 lacks refuses the copy.
bool carriable(const SchoolTexts &texts);

// The document's bytes: the declaration (version 1.0, UTF-8), then "school"
// with its children in order, Coordinator last. The texts are carriable().
QByteArray writeSchoolDocument(const SchoolTexts &texts);

struct SchoolReading {
    SchoolTexts texts;
    // How many leading fields (of schoolFields()) may be filled: all 16 when
    // the reading succeeded. The region and the place number are read
    // together, so a fault in either leaves both out.
    int usable = 0;
    // Empty when the reading succeeded.
    QString error;
};

// Reads a document. Trailing NULs are ignored; UTF-8 and UTF-16 are known by
// a byte-order mark or by the first character, and the declaration must name
// the same encoding. A missing element reads as empty text;
// elements of other names, and the name of the document element, do not count.
SchoolReading readSchoolDocument(const QByteArray &bytes);

// The refusals.
QString encodingMessage(); // "Документ у буфері обміну записано не в UTF-8 і не в UTF-16. ..."
QString doctypeMessage(); // "Документ у буфері обміну містить DOCTYPE. ..."
QString tooLargeMessage(); // "Документ у буфері обміну завеликий. ..."
QString attributesMessage(); // "Документ у буфері обміну містить атрибути. ..."
QString badCharactersMessage(); // "Текст у буфері обміну містить неприпустимі символи. ..."
// The copy's refusal: "Текст заявки містить неприпустимі символи. Копіювання скасовано."
QString uncopiableMessage();
QString notTextElementMessage(); // "Element does not contain a single text node"

} // namespace registration
