#include "registration/SchoolDocument.h"

#include "text/Cp1251.h"

#include <QList>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <optional>

namespace registration {

using db::ApplicationRow;

namespace {

QString latin(const char *text) {
    return QString::fromLatin1(text);
}

// What the reading keeps of an element: its name, its text, whether it holds
// elements, and (for the document element's children) its own children.
struct Node {
    QString name;
    QString text;
    bool hasElements = false;
    QList<Node> children;
};

// The first element of that name among the nodes; letter case counts.
const Node *findNode(const QList<Node> &nodes, const char *name) {
    const QString wanted = latin(name);
    for (const Node &node : nodes)
        if (node.name == wanted)
            return &node;
    return nullptr;
}

// A text that may reach the tab: characters of the register's code page, none
// below a blank.
bool acceptable(const QString &text) {
    for (QChar ch : text)
        if (ch.unicode() < 0x20)
            return false;
    return cp1251::canEncode(text);
}

// Whether an element of the document carries an attribute. The format has
// none, and the XML reader checks each attribute against all before it (a
// start tag with many thousands of them takes minutes), so this is looked at
// in the decoded text before it is parsed.
bool carriesAttributes(const QString &document) {
    const auto *text = reinterpret_cast<const char16_t *>(document.utf16());
    const qsizetype size = document.size();
    const auto at = [&](qsizetype i) -> char16_t { return i < size ? text[i] : 0; };
    const auto startsWith = [&](qsizetype i, const char *what) {
        for (qsizetype k = 0; what[k]; ++k)
            if (at(i + k) != char16_t(what[k]))
                return false;
        return true;
    };
    // The first position of `what` from `i` on, past its end; size when none.
    const auto skipPast = [&](qsizetype i, const char *what) {
        for (; i < size; ++i)
            if (startsWith(i, what))
                return i + qsizetype(qstrlen(what));
        return size;
    };
    const auto isBlank = [](char16_t ch) {
        return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n';
    };
    qsizetype i = 0;
    while (i < size) {
        if (at(i) != u'<') {
            ++i;
        } else if (startsWith(i, "<!--")) {
            i = skipPast(i + 4, "-->");
        } else if (startsWith(i, "<![CDATA[")) {
            i = skipPast(i + 9, "]]>");
        } else if (startsWith(i, "<?")) { // the declaration's pseudo-attributes do not count
            i = skipPast(i + 2, "?>");
        } else if (startsWith(i, "<!") || startsWith(i, "</")) {
            i = skipPast(i + 2, ">");
        } else {
            // A start tag: its name, blanks, then "/", ">" or an attribute.
            ++i;
            while (i < size && !isBlank(at(i)) && at(i) != u'/' && at(i) != u'>')
                ++i;
            while (i < size && isBlank(at(i)))
                ++i;
            if (i < size && at(i) != u'/' && at(i) != u'>')
                return true;
        }
    }
    return false;
}

// The document's text. It is decoded here and the reader is given the text,
// so that what is looked at before the parse is what is parsed: UTF-8, with
// or without its byte-order mark, or UTF-16 in either byte order, with a
// byte-order mark or known by its first character "<". The declaration, when
// there is one, names that encoding. Any other encoding (UTF-32, a code page
// in which "<" is another byte) and bytes not valid in their encoding give
// none. A terminating NUL (two bytes in UTF-16) is no part of the document.
std::optional<QString> documentText(QByteArray bytes) {
    const auto startsWith = [&](const char *what, qsizetype size) {
        return bytes.startsWith(QByteArrayView(what, size));
    };
    if (startsWith("\0\0\xFE\xFF", 4) || startsWith("\xFF\xFE\0\0", 4) ||
        startsWith("<\0\0\0", 4) || startsWith("\0\0\0<", 4))
        return std::nullopt; // UTF-32
    const bool bigEndian = startsWith("\xFE\xFF", 2) || startsWith("\0<", 2);
    const bool utf16 = bigEndian || startsWith("\xFF\xFE", 2) || startsWith("<\0", 2);
    if (utf16) {
        if (bytes.size() % 2 != 0 && bytes.endsWith('\0'))
            bytes.chop(1);
        while (bytes.endsWith(QByteArrayView("\0\0", 2)))
            bytes.chop(2);
        if (bytes.size() % 2 != 0)
            return std::nullopt;
    } else {
        while (bytes.endsWith('\0'))
            bytes.chop(1);
    }
    QStringDecoder decoder(!utf16      ? QStringConverter::Utf8
                           : bigEndian ? QStringConverter::Utf16BE
                                       : QStringConverter::Utf16LE);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;

    // The encoding the declaration names. Only a declaration is read here:
    // the reader would parse a start tag that comes first, attributes and all.
    if (text.startsWith(QLatin1String("<?xml"))) {
        QXmlStreamReader declaration(text);
        if (declaration.readNext() == QXmlStreamReader::StartDocument) {
            const QStringView named = declaration.documentEncoding();
            QStringList allowed{QStringLiteral("UTF-8")};
            if (utf16)
                allowed = {QStringLiteral("UTF-16"),
                           bigEndian ? QStringLiteral("UTF-16BE") : QStringLiteral("UTF-16LE")};
            if (!named.isEmpty() && !allowed.contains(named.toString(), Qt::CaseInsensitive))
                return std::nullopt;
        }
    }
    return text;
}

} // namespace

QString clipboardFormat() {
    return QStringLiteral("Solvar_School");
}

const std::array<SchoolField, SchoolFieldCount> &schoolFields() {
    static const std::array<SchoolField, SchoolFieldCount> fields{{
        {"Region", SchoolField::Region, ApplicationRow::TextCount, false},
        {"CodeOfPlace", SchoolField::CodeOfPlace, ApplicationRow::TextCount, false},
        {"Name", SchoolField::Column, ApplicationRow::NameOfSchool, false},
        {"PostIndex", SchoolField::Column, ApplicationRow::PostIndex, false},
        {"District", SchoolField::Column, ApplicationRow::District, false},
        {"Town", SchoolField::Column, ApplicationRow::Town, false},
        {"Street", SchoolField::Column, ApplicationRow::Street, false},
        {"Phone", SchoolField::Column, ApplicationRow::Tel, false},
        {"Fax", SchoolField::Column, ApplicationRow::Fax, false},
        {"Email", SchoolField::Column, ApplicationRow::Email, false},
        {"Surname", SchoolField::Column, ApplicationRow::Surname, true},
        {"FirstName", SchoolField::Column, ApplicationRow::FirstName, true},
        {"MidName", SchoolField::Column, ApplicationRow::MidName, true},
        {"WorkPhone", SchoolField::Column, ApplicationRow::WorkPhone, true},
        {"HomePhone", SchoolField::Column, ApplicationRow::HomePhone, true},
        {"CellPhone", SchoolField::Column, ApplicationRow::MobilePhone, true},
    }};
    return fields;
}

bool carriable(const SchoolTexts &texts) {
    for (const QString &text : texts)
        if (!acceptable(text))
            return false;
    return true;
}

SchoolTexts schoolTexts(const TabFields &fields, const QString &regionName) {
    SchoolTexts texts;
    for (int i = 0; i < SchoolFieldCount; ++i) {
        const SchoolField &field = schoolFields()[size_t(i)];
        texts[size_t(i)] = field.target == SchoolField::Region        ? regionName
                           : field.target == SchoolField::CodeOfPlace ? fields.codeOfPlace
                                                                      : fields[field.column];
    }
    return texts;
}

QByteArray writeSchoolDocument(const SchoolTexts &texts) {
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("school"));
    bool inCoordinator = false;
    for (int i = 0; i < SchoolFieldCount; ++i) {
        const SchoolField &field = schoolFields()[size_t(i)];
        if (field.coordinator && !inCoordinator) {
            writer.writeStartElement(QStringLiteral("Coordinator"));
            inCoordinator = true;
        }
        writer.writeTextElement(latin(field.element), texts[size_t(i)]);
    }
    writer.writeEndDocument(); // closes Coordinator and school
    return bytes;
}

SchoolReading readSchoolDocument(const QByteArray &block) {
    SchoolReading out;
    if (block.size() > MaxSchoolDocument) {
        out.error = tooLargeMessage();
        return out;
    }
    const std::optional<QString> text = documentText(block);
    if (!text) {
        out.error = encodingMessage();
        return out;
    }
    if (carriesAttributes(*text)) {
        out.error = attributesMessage();
        return out;
    }

    // The whole document is read before anything is taken from it: a fault
    // anywhere refuses it all.
    QList<Node> top;                // the document element's children
    int depth = -1;                 // of the open element; 0 is the document element
    QXmlStreamReader reader(*text); // the declaration's encoding is not applied again
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            out.error = doctypeMessage();
            return out;
        case QXmlStreamReader::StartElement:
            ++depth;
            if (depth == 1) {
                top.append(Node{reader.name().toString(), {}, false, {}});
            } else if (depth == 2) {
                top.last().hasElements = true;
                top.last().children.append(Node{reader.name().toString(), {}, false, {}});
            } else if (depth == 3) {
                top.last().children.last().hasElements = true;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (depth == 1)
                top.last().text += reader.text();
            else if (depth == 2)
                top.last().children.last().text += reader.text();
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        out.error = reader.errorString();
        return out;
    }

    const Node *coordinator = findNode(top, "Coordinator");
    int fault = -1;
    for (int i = 0; i < SchoolFieldCount && fault < 0; ++i) {
        const SchoolField &field = schoolFields()[size_t(i)];
        // Without Coordinator its six fields read empty.
        const QList<Node> *parent = !field.coordinator ? &top
                                    : coordinator      ? &coordinator->children
                                                       : nullptr;
        const Node *node = parent ? findNode(*parent, field.element) : nullptr;
        if (!node)
            continue;
        if (node->hasElements)
            fault = i;
        else
            out.texts[size_t(i)] = node->text;
    }
    // The region and the place number are taken together.
    out.usable = fault < 0 ? SchoolFieldCount : fault <= 1 ? 0 : fault;
    if (fault >= 0)
        out.error = notTextElementMessage();
    for (int i = 0; i < out.usable; ++i)
        if (!acceptable(out.texts[size_t(i)]))
            return SchoolReading{{}, 0, badCharactersMessage()};
    return out;
}

QString doctypeMessage() {
    return QStringLiteral("Документ у буфері обміну містить DOCTYPE. Вставку скасовано.");
}
QString tooLargeMessage() {
    return QStringLiteral("Документ у буфері обміну завеликий. Вставку скасовано.");
}
QString encodingMessage() {
    return QStringLiteral(
        "Документ у буфері обміну записано не в UTF-8 і не в UTF-16. Вставку скасовано.");
}
QString attributesMessage() {
    return QStringLiteral("Документ у буфері обміну містить атрибути. Вставку скасовано.");
}
QString badCharactersMessage() {
    return QStringLiteral("Текст у буфері обміну містить неприпустимі символи. Вставку скасовано.");
}
QString uncopiableMessage() {
    return QStringLiteral("Текст заявки містить неприпустимі символи. Копіювання скасовано.");
}
QString notTextElementMessage() {
    return QStringLiteral("Element does not contain a single text node");
}

} // namespace registration
