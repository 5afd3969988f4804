// The clipboard document of one application: the bytes written, a round trip
// of every text, and what reading accepts (elements in any order, unknown
// ones, a missing Coordinator, any document element, trailing NULs, a
// byte-order mark, UTF-16) and refuses (another encoding, a DOCTYPE, an
// oversized document, attributes in any encoding, control characters or
// characters outside Windows-1251, a document that is not well-formed, an
// element holding elements).

#include "registration/SchoolDocument.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

using db::ApplicationRow;
using registration::SchoolReading;
using registration::SchoolTexts;

// Registers SchoolTexts with the meta-type system, so that reading_data can declare a SchoolTexts
// column and reading can fetch it with QTEST.
Q_DECLARE_METATYPE(SchoolTexts)

namespace {

// Texts with everything XML must escape, Cyrillic and apostrophes.
SchoolTexts sampleTexts() {
    // The entries follow the order of the elements written: index 0 Region, 1 CodeOfPlace, 2 Name,
    // and so on to 15 CellPhone, as the golden bytes in writtenBytes show. Index 8 (Fax) is a null
    // string and index 14 (HomePhone) is two blanks, so the empty element and the kept blanks are
    // both covered.
    return {u"Івано-Франківська"_qs,
            u"007"_qs,
            u"Ліцей \"Ерудит\" & <Школа> № 1"_qs,
            u"76000"_qs,
            u"Надвірнянський"_qs,
            u"смт Ланчин"_qs,
            u"вул. Шевченка, 5 > 3"_qs,
            u"(0342) 55-55-55"_qs,
            QString(),
            u"school@example.org"_qs,
            u"Дем'янчук"_qs,
            u"Ірина"_qs,
            u"Ярославівна"_qs,
            u"12-34"_qs,
            u"  "_qs,
            u"+380 50 000 00 00"_qs};
}

// QByteArray(const char *) copies the bytes up to the first NUL, so the Cyrillic literals pass on
// exactly as they are stored in the compiled string.
QByteArray utf8(const char *text) {
    return QByteArray(text);
}

// A document with the children given, under `root`.
QByteArray document(const QByteArray &children, const QByteArray &root = "school") {
    // The children are inserted verbatim, with no escaping, so rows can pass raw markup. For
    // example, document("<Name>a</Name>") gives the UTF-8 declaration, a CR LF, then
    // <school><Name>a</Name></school>.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<" + root + ">" + children + "</" + root +
           ">";
}

} // namespace

// Each private slot is a QTest test function. A slot ending in _data fills the table of rows, and
// each row then runs through the slot of the same name without the suffix.
class TestSchoolDocument : public QObject {
    Q_OBJECT
private slots:
    void writtenBytes();
    void roundTrip();
    void fieldsOfTheTab();
    void reading_data();
    void reading();
    void refused_data();
    void refused();
    void refusedInAnyEncoding_data();
    void refusedInAnyEncoding();
    void elementHoldingElements_data();
    void elementHoldingElements();
    void copyRefusesWhatWouldBeLost_data();
    void copyRefusesWhatWouldBeLost();
};

void TestSchoolDocument::writtenBytes() {
    // The declaration, the element order, the escaping, Cyrillic as UTF-8;
    // an empty field gives an empty element, blanks stay.
    const QByteArray golden = R"(<?xml version="1.0" encoding="UTF-8"?>
<school>
    <Region>Івано-Франківська</Region>
    <CodeOfPlace>007</CodeOfPlace>
    <Name>Ліцей &quot;Ерудит&quot; &amp; &lt;Школа&gt; № 1</Name>
    <PostIndex>76000</PostIndex>
    <District>Надвірнянський</District>
    <Town>смт Ланчин</Town>
    <Street>вул. Шевченка, 5 &gt; 3</Street>
    <Phone>(0342) 55-55-55</Phone>
    <Fax></Fax>
    <Email>school@example.org</Email>
    <Coordinator>
        <Surname>Дем'янчук</Surname>
        <FirstName>Ірина</FirstName>
        <MidName>Ярославівна</MidName>
        <WorkPhone>12-34</WorkPhone>
        <HomePhone>  </HomePhone>
        <CellPhone>+380 50 000 00 00</CellPhone>
    </Coordinator>
</school>
)";
    // The comparison is byte for byte: four blanks per nesting level, a final line end after
    // </school>, the double quote written as &quot; but the apostrophe in Дем'янчук left as it is.
    QCOMPARE(registration::writeSchoolDocument(sampleTexts()), golden);
}

void TestSchoolDocument::roundTrip() {
    // Reading the written bytes back must give no error, all SchoolFieldCount fields usable, and
    // the same 16 texts, including the null Fax and the blank HomePhone.
    const SchoolReading reading =
        registration::readSchoolDocument(registration::writeSchoolDocument(sampleTexts()));
    QCOMPARE(reading.error, QString());
    QCOMPARE(reading.usable, registration::SchoolFieldCount);
    QCOMPARE(reading.texts, sampleTexts());
}

void TestSchoolDocument::fieldsOfTheTab() {
    registration::TabFields fields;
    fields.codeOfPlace = u"5"_qs;
    // Each text is set to its own column name, so the result shows which column of the tab lands
    // at which index of SchoolTexts.
    for (int i = 0; i < ApplicationRow::TextCount; ++i)
        fields.texts[size_t(i)] = ApplicationRow::columnName(i);
    const SchoolTexts texts = registration::schoolTexts(fields, QString());
    // Not the counts, nor the payment: only the 14 fields and the key.
    QCOMPARE(texts, (SchoolTexts{QString(), u"5"_qs, u"NameOfSchool"_qs, u"PostIndex"_qs,
                                 u"District"_qs, u"Town"_qs, u"Street"_qs, u"Tel"_qs, u"Fax"_qs,
                                 u"Email"_qs, u"Surname"_qs, u"FirstName"_qs, u"MidName"_qs,
                                 u"WorkPhone"_qs, u"HomePhone"_qs, u"MobilePhone"_qs}));
    const QByteArray bytes = registration::writeSchoolDocument(texts);
    QVERIFY(bytes.contains("<Phone>Tel</Phone>"));
    QVERIFY(bytes.contains("<CellPhone>MobilePhone</CellPhone>"));
    // No column whose name contains "Pay" reaches the written bytes.
    QVERIFY(!bytes.contains("Pay"));
}

void TestSchoolDocument::reading_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<SchoolTexts>("texts");
    // Only Region (0), CodeOfPlace (1), Name (2) and Email (9) are set; every other index stays a
    // null string.
    SchoolTexts some;
    some[0] = u"КРИМ"_qs;
    some[1] = u"5"_qs;
    some[2] = u"Школа № 1"_qs;
    some[9] = u"a@b.c"_qs;
    SchoolTexts withFax = some;
    // The CDATA content of the Fax row is taken as plain text, so the quoted b='2' inside it is
    // neither parsed as an element nor refused as an attribute.
    withFax[8] = u"<y b='2'/>"_qs;
    SchoolTexts coordinator = some;
    coordinator[10] = u"Коваль"_qs;
    coordinator[15] = u"050"_qs;
    // The elements come in reverse order, with CR LF and indentation between them, an unknown
    // element, and the Coordinator's children out of order. The expected result is still
    // `coordinator`.
    const QByteArray reordered =
        document(utf8("\r\n  <Email>a@b.c</Email>\r\n  <Unknown>x</Unknown>\r\n"
                      "  <Coordinator>\r\n    <CellPhone>050</CellPhone>\r\n"
                      "    <Surname>Коваль</Surname>\r\n  </Coordinator>\r\n"
                      "  <Name>Школа № 1</Name>\r\n  <CodeOfPlace>5</CodeOfPlace>\r\n"
                      "  <Region>КРИМ</Region>\r\n"));
    QTest::newRow("reordered, unknown elements ignored") << reordered << coordinator;
    QTest::newRow("no Coordinator")
        << document(utf8("<Region>КРИМ</Region><CodeOfPlace>5</CodeOfPlace>"
                         "<Name>Школа № 1</Name><Email>a@b.c</Email>"))
        << some;
    QTest::newRow("any document element, first of two elements, CDATA")
        << document(utf8("<Region>КРИМ</Region><CodeOfPlace>5</CodeOfPlace>"
                         "<Name><![CDATA[Школа № 1]]></Name><Name>друга</Name>"
                         "<Email>a@<!-- c -->b.c</Email><!-- <x a=\"1\"> -->"
                         "<Fax><![CDATA[<y b='2'/>]]></Fax>"),
                    "application")
        << withFax;
    QTest::newRow("trailing NULs, byte-order mark")
        << QByteArray("\xEF\xBB\xBF") +
               document(utf8("<Region>КРИМ</Region><CodeOfPlace>5</CodeOfPlace>"
                             "<Name>Школа № 1</Name><Email>a@b.c</Email>")) +
               QByteArray(3, '\0')
        << some;
    // UTF-16 little-endian, with a byte-order mark and a declaration naming UTF-16.
    QStringEncoder toUtf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray utf16 = toUtf16(
        u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><school><Region>КРИМ</Region>"
        "<CodeOfPlace>5</CodeOfPlace><Name>Школа № 1</Name><Email>a@b.c</Email></school>"_qs);
    QTest::newRow("UTF-16") << utf16 << some;
    // Big-endian with no mark, so the byte order can only come from the bytes and the lowercase
    // declaration.
    QStringEncoder toUtf16BE(QStringEncoder::Utf16BE);
    QTest::newRow("UTF-16 BE, no byte-order mark")
        << QByteArray(toUtf16BE(
               u"<?xml version=\"1.0\" encoding=\"utf-16be\"?><school><Region>КРИМ</Region>"
               "<CodeOfPlace>5</CodeOfPlace><Name>Школа № 1</Name><Email>a@b.c</Email></school>"_qs))
        << some;
    // Two NUL bytes make one UTF-16 NUL unit after the document.
    QTest::newRow("UTF-16, ended by NULs") << utf16 + QByteArray(2, '\0') << some;
    QTest::newRow("empty elements and none")
        << document("<Region/><Name></Name ><Town\r\n/>") << SchoolTexts{};
}

// Every row must read without error, with usable equal to SchoolFieldCount, and fields absent from
// the document must come back empty.
void TestSchoolDocument::reading() {
    QFETCH(QByteArray, bytes);
    const SchoolReading reading = registration::readSchoolDocument(bytes);
    QCOMPARE(reading.error, QString());
    QCOMPARE(reading.usable, registration::SchoolFieldCount);
    QTEST(reading.texts, "texts");
}

void TestSchoolDocument::refused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    const QString doctype = registration::doctypeMessage();
    const QString characters = registration::badCharactersMessage();
    QTest::newRow("DOCTYPE")
        << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE school [<!ENTITY x \"y\">]>\n"
                      "<school><Name>&x;</Name></school>")
        << doctype;
    QTest::newRow("external DOCTYPE")
        << QByteArray("<!DOCTYPE school SYSTEM \"file:///etc/passwd\"><school/>") << doctype;
    // The padding alone is MaxSchoolDocument bytes, so the declaration and tags push the whole
    // document past the limit.
    QByteArray large =
        document("<Name>" + QByteArray(registration::MaxSchoolDocument, 'a') + "</Name>");
    QTest::newRow("larger than 1 MiB") << large << registration::tooLargeMessage();
    QTest::newRow("tab in a text") << document("<Name>a\tb</Name>") << characters;
    // The character reference is refused like a literal line end, so the check applies to the text
    // after references are resolved.
    QTest::newRow("line end as a reference") << document("<Town>a&#10;b</Town>") << characters;
    // Even a text that is only a line end is refused.
    QTest::newRow("line end in the region") << document("<Region>\n</Region>") << characters;
    QTest::newRow("outside Windows-1251")
        << document(utf8("<Coordinator><Surname>漢字</Surname></Coordinator>")) << characters;
    // The check of the characters comes before an element that stops the
    // reading: nothing at all is filled.
    QTest::newRow("control character before an element holding elements")
        << document("<Region>a\tb</Region><Name><b/></Name>") << characters;
    // The format has no attributes; many of them would take the reader
    // minutes, so they are refused before the document is parsed.
    const QString attributes = registration::attributesMessage();
    QTest::newRow("attribute on the document element")
        << QByteArray("<?xml version=\"1.0\"?><school id=\"1\"><Name>a</Name></school>")
        << attributes;
    // The attribute follows a line break inside the tag of an empty element.
    QTest::newRow("attribute on an empty element") << document("<Region\nx='1'/>") << attributes;
    // A namespace declaration counts as an attribute.
    QTest::newRow("namespace declaration")
        << document("<Coordinator xmlns=\"urn:x\"><Surname>a</Surname></Coordinator>")
        << attributes;
    // The 50000 names a0 to a49999 are all distinct with empty values, so apart from the
    // attributes the document is well-formed and only the attributes message can result.
    QByteArray many = "<Name";
    for (int i = 0; i < 50000; ++i)
        many += " a" + QByteArray::number(i) + "=\"\"";
    QTest::newRow("fifty thousand attributes") << document(many + ">a</Name>") << attributes;
    // Big-endian UTF-16 with a byte-order mark is also looked at for attributes.
    QStringEncoder toUtf16(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
    QTest::newRow("attribute, UTF-16")
        << QByteArray(toUtf16(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>"
                              "<school><Name lang=\"uk\">a</Name></school>"_qs))
        << attributes;
    QTest::newRow("not well-formed")
        << document("<Name>a</Nam>") << u"Opening and ending tag mismatch."_qs;
    QTest::newRow("undeclared entity")
        << document("<Name>&x;</Name>") << u"Entity 'x' not declared."_qs;
    QTest::newRow("empty") << QByteArray() << u"Premature end of document."_qs;
    // Four NUL bytes are refused exactly like no bytes at all, since trailing NULs are dropped
    // before parsing.
    QTest::newRow("NULs only") << QByteArray(4, '\0') << u"Premature end of document."_qs;
}

// For every refused row usable is 0: nothing is filled, unlike a document stopped by an element
// holding elements.
void TestSchoolDocument::refused() {
    QFETCH(QByteArray, bytes);
    const SchoolReading reading = registration::readSchoolDocument(bytes);
    QTEST(reading.error, "error");
    QCOMPARE(reading.usable, 0);
}

void TestSchoolDocument::refusedInAnyEncoding_data() {
    // A start tag with an attribute in every way a document may be encoded:
    // UTF-8 and UTF-16 are looked at and refused for the attribute; other
    // encodings, in which "<" may be another byte, and a declaration that
    // names another encoding than the bytes have, are refused as they are.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    const QString tag = u"<school><Name lang=\"uk\">Школа</Name></school>"_qs;
    const QString declared = u"<?xml version=\"1.0\" encoding=\"%1\"?>"_qs;
    const QString attributes = registration::attributesMessage();
    const QString encoding = registration::encodingMessage();
    // With Flag::Default the encoder writes no byte-order mark; WriteBom puts one in front of the
    // text.
    const auto encoded = [](QStringConverter::Encoding to, bool bom, const QString &text) {
        QStringEncoder encoder(to, bom ? QStringEncoder::Flag::WriteBom
                                       : QStringEncoder::Flag::Default);
        return QByteArray(encoder.encode(text));
    };
    // Plain UTF-8 with neither a declaration nor a mark.
    QTest::newRow("UTF-8") << tag.toUtf8() << attributes;
    QTest::newRow("UTF-8, byte-order mark")
        << encoded(QStringConverter::Utf8, true, declared.arg(u"UTF-8"_qs) + tag) << attributes;
    for (bool bom : {true, false}) {
        const char *mark = bom ? "byte-order mark" : "no byte-order mark";
        QTest::addRow("UTF-16 LE, %s", mark)
            << encoded(QStringConverter::Utf16LE, bom, declared.arg(u"UTF-16"_qs) + tag)
            << attributes;
        // The big-endian rows carry no declaration, so without the mark the encoding must be found
        // from the bytes alone.
        QTest::addRow("UTF-16 BE, %s", mark)
            << encoded(QStringConverter::Utf16BE, bom, tag) << attributes;
        // UTF-32 is refused with the encoding message whether or not there is a mark or a
        // declaration.
        QTest::addRow("UTF-32 LE, %s", mark)
            << encoded(QStringConverter::Utf32LE, bom, declared.arg(u"UTF-32"_qs) + tag)
            << encoding;
        QTest::addRow("UTF-32 BE, %s", mark)
            << encoded(QStringConverter::Utf32BE, bom, tag) << encoding;
    }
    // EBCDIC (code page 037): "<" is 0x4C, the letters lie above 0x80.
    const auto ebcdic = [](const QByteArray &ascii) {
        // Each byte of `from` maps to the byte at the same position in `to`; only characters
        // listed in `from` may be passed.
        static const QByteArray from = "<>/=\" abcdefghijklmnopqrstuvwxyz0123456789";
        static const QByteArray to = "\x4C\x6E\x61\x7E\x7F\x40\x81\x82\x83\x84\x85\x86\x87"
                                     "\x88\x89\x91\x92\x93\x94\x95\x96\x97\x98\x99\xA2"
                                     "\xA3\xA4\xA5\xA6\xA7\xA8\xA9\xF0\xF1\xF2\xF3\xF4"
                                     "\xF5\xF6\xF7\xF8\xF9";
        QByteArray out = ascii;
        for (char &ch : out)
            ch = to[from.indexOf(ch)];
        return out;
    };
    // The 2000 attributes on the root are never reached: the row expects the encoding message, not
    // the attributes message.
    QByteArray many = "<school";
    for (int i = 0; i < 2000; ++i)
        many += " a" + QByteArray::number(i) + "=\"\"";
    QTest::newRow("declared IBM037")
        << declared.arg(u"IBM037"_qs).toLatin1() + ebcdic(many + "><name>school</name></school>")
        << encoding;
    // Even when the markup after the declaration is ASCII, naming IBM037 gives the encoding
    // message rather than the attributes message.
    QTest::newRow("declared IBM037, ASCII markup")
        << declared.arg(u"IBM037"_qs).toLatin1() + tag.toUtf8() << encoding;
    // Here the declaration names a two-byte encoding while every character is one byte.
    QTest::newRow("declared UTF-16LE over ASCII")
        << declared.arg(u"UTF-16LE"_qs).toLatin1() + "<school><Name lang=\"uk\">a</Name></school>"
        << encoding;
    QTest::newRow("declared UTF-16 over ASCII")
        << declared.arg(u"UTF-16"_qs).toLatin1() + "<school><Name>a</Name></school>" << encoding;
    // The opposite mismatch: UTF-16 bytes under a declaration naming UTF-8.
    QTest::newRow("declared UTF-8 over UTF-16")
        << encoded(QStringConverter::Utf16LE, false,
                   declared.arg(u"UTF-8"_qs) + u"<school><Name>a</Name></school>"_qs)
        << encoding;
    // Bytes that are not valid UTF-8, with no declaration, are refused for the encoding rather
    // than read.
    QTest::newRow("not valid UTF-8")
        << QByteArray("<school><Name>\xC0\xBCx</Name></school>") << encoding;
}

void TestSchoolDocument::refusedInAnyEncoding() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    const SchoolReading reading = registration::readSchoolDocument(bytes);
    QCOMPARE(reading.error, error);
    // Both messages these rows can give end with the same closing sentence, which cancels the
    // paste.
    QVERIFY(reading.error.endsWith(u"Вставку скасовано."_qs));
    QCOMPARE(reading.usable, 0);
    // A refusal for encoding leaves every text empty, not just the count.
    QCOMPARE(reading.texts, SchoolTexts{});
}

void TestSchoolDocument::copyRefusesWhatWouldBeLost_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("carriable");
    // Quotes, a double blank, & and angle brackets survive the round trip, so they may be copied.
    QTest::newRow("plain, quotes and blanks") << u"Ліцей \"Ерудит\"  & <1>"_qs << true;
    // XML 1.0 cannot carry these at all: the writer would drop them.
    for (char16_t ch : {0x00, 0x01, 0x08, 0x0B, 0x0C, 0x0E, 0x1A, 0x1F})
        QTest::addRow("control character %02x", unsigned(ch))
            << u"a"_qs + QChar(ch) + u"b"_qs << false;
    // These travel, but the paste refuses them.
    for (char16_t ch : {u'\t', u'\r', u'\n'})
        QTest::addRow("control character %02x", unsigned(ch))
            << u"a"_qs + QChar(ch) + u"b"_qs << false;
    // Characters outside Windows-1251 may not be copied either.
    QTest::newRow("outside Windows-1251") << u"漢字"_qs << false;
}

void TestSchoolDocument::copyRefusesWhatWouldBeLost() {
    QFETCH(QString, text);
    QFETCH(bool, carriable);
    // The text is tried in each of the SchoolFieldCount fields in turn, with the others holding
    // sampleTexts, so no field is exempt from carriable.
    for (int field = 0; field < registration::SchoolFieldCount; ++field) {
        SchoolTexts texts = sampleTexts();
        texts[size_t(field)] = text;
        QCOMPARE(registration::carriable(texts), carriable);
        // What may be copied comes back whole.
        if (carriable)
            QCOMPARE(
                registration::readSchoolDocument(registration::writeSchoolDocument(texts)).texts,
                texts);
    }
}

// The usable count is the index of the field whose element holds elements, so every field before
// it in the written order counts, present or not. The key is the exception: trouble in CodeOfPlace
// gives 0, not 1.
void TestSchoolDocument::elementHoldingElements_data() {
    QTest::addColumn<QByteArray>("children");
    QTest::addColumn<int>("usable");
    const QByteArray key = "<Region>Крим</Region><CodeOfPlace>5</CodeOfPlace>";
    QTest::newRow("in Region") << QByteArray("<Region><b/></Region><CodeOfPlace>5</CodeOfPlace>")
                               << 0;
    QTest::newRow("in CodeOfPlace: the region is not taken either")
        << QByteArray("<Region>Крим</Region><CodeOfPlace><b/></CodeOfPlace>") << 0;
    // Name is index 2, so only Region and CodeOfPlace stand.
    QTest::newRow("in Name: the key stands") << key + "<Name>a<b>c</b></Name>" << 2;
    // HomePhone is index 14, so indices 0 to 13 stand. Surname comes after HomePhone in the
    // document, yet it is still kept at index 10.
    QTest::newRow("in HomePhone: the fields before it stand")
        << key + "<Street>s</Street><Coordinator><HomePhone><x/></HomePhone>"
                 "<Surname>S</Surname></Coordinator>"
        << 14;
}

// Each row fails with notTextElementMessage and keeps exactly `usable` fields.
void TestSchoolDocument::elementHoldingElements() {
    QFETCH(QByteArray, children);
    QFETCH(int, usable);
    const SchoolReading reading = registration::readSchoolDocument(document(children));
    QCOMPARE(reading.error, registration::notTextElementMessage());
    QCOMPARE(reading.usable, usable);
    // When the key stands, it is read in full.
    if (usable >= 2) {
        QCOMPARE(reading.texts[0], u"Крим"_qs);
        QCOMPARE(reading.texts[1], u"5"_qs);
    }
    // Street (index 6) and Surname (index 10) are checked in the case that keeps fourteen fields.
    if (usable == 14) {
        QCOMPARE(reading.texts[6], u"s"_qs);
        QCOMPARE(reading.texts[10], u"S"_qs);
    }
}

// Runs the tests without a GUI application; the moc file included below provides the meta-object
// for the class declared in this source.
QTEST_GUILESS_MAIN(TestSchoolDocument)
#include "tst_schooldocument.moc"
