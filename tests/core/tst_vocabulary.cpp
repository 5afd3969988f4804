// Class streams, grading, regions, padding and the school-count suffix.

#include "contest/Vocabulary.h"
#include "text/Cp1251.h"

#include <QTest>

using namespace contest;

// Each *_data slot fills the rows that its namesake checks one by one.
class TestVocabulary : public QObject {
    Q_OBJECT
private slots:
    void classIndex_data();
    void classIndex();
    void normalize_data();
    void normalize();
    void grading_data();
    void grading();
    void regionName_data();
    void regionName();
    void regionIndex_data();
    void regionIndex();
    void regionNamesAreExactBytes();
    void padding_data();
    void padding();
    void markAt();
    void placeCodeCheck_data();
    void placeCodeCheck();
    void schoolCountSuffix_data();
    void schoolCountSuffix();
    void classTables();
};

// Expected texts are written in UTF-8 in the source and turned into Windows-1251 bytes, the form
// the class and region functions take and return.
static QByteArray b(const char *utf8) {
    return cp1251::lit(utf8);
}

void TestVocabulary::classIndex_data() {
    QTest::addColumn<QByteArray>("klas");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("special");
    // An empty class name has index 0 and is not special.
    QTest::newRow("empty") << QByteArray() << 0 << false;
    // The nine canonical names map to indices 1..9 in this order; for example, "10" at i = 4 gives
    // 5. Only the last three, the ф classes, are special.
    const char *canonical[] = {"6", "7", "8", "9", "10", "11", "9ф", "10ф", "11ф"};
    for (int i = 0; i < 9; ++i)
        QTest::newRow(canonical[i]) << b(canonical[i]) << i + 1 << (i >= 6);
    // Cyrillic Ф, ф, Latin c, Cyrillic с, Cyrillic м as bytes.
    const char *suffixBytes[] = {"\xD4", "\xF4", "c", "\xF1", "\xEC"};
    const char *streams[] = {"9", "10", "11"};
    // Each of the streams 9, 10 and 11 with any of the five suffix bytes gives index 7, 8 or 9 and
    // counts as special; for example, "10" with a Latin c gives 8.
    for (int s = 0; s < 3; ++s)
        for (int k = 0; k < 5; ++k) {
            const QByteArray text = QByteArray(streams[s]) + suffixBytes[k];
            QTest::newRow(qPrintable(QStringLiteral("special %1/%2").arg(s).arg(k)))
                << text << 7 + s << true;
        }
    // Any other text falls back to index 1 and is not special. This covers a leading zero, a blank
    // on either side, a capital Latin C and a number outside 6..11.
    for (const char *other : {"5", "12", "09", " 9", "ффф", "12ф", "9C", "9ф "})
        QTest::newRow(other) << b(other) << 1 << false;
}

void TestVocabulary::classIndex() {
    QFETCH(QByteArray, klas);
    QFETCH(int, index);
    QFETCH(bool, special);
    QCOMPARE(ClassIndexOf(klas), index);
    QCOMPARE(IsSpecialClass(klas), special);
}

void TestVocabulary::normalize_data() {
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<QByteArray>("out");
    // Digits stay and every other byte becomes ф: "9 " and "9c" give "9ф", and the five non-digit
    // bytes of "10 клас" give "10" followed by five ф. Capital Ф also becomes ф.
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("7") << b("7") << b("7");
    QTest::newRow("9Ф") << b("9Ф") << b("9ф");
    QTest::newRow("9c latin") << b("9c") << b("9ф");
    QTest::newRow("9 blank") << b("9 ") << b("9ф");
    QTest::newRow("10 клас") << b("10 клас") << b("10ффффф");
    // Non-digit bytes at the front become ф too, and the digit after them is kept.
    QTest::newRow("high bytes") << QByteArray("\x98\xFF"
                                              "1")
                                << b("фф1");
}

void TestVocabulary::normalize() {
    QFETCH(QByteArray, in);
    QFETCH(QByteArray, out);
    QCOMPARE(NormalizeClassName(in), out);
}

void TestVocabulary::grading_data() {
    QTest::addColumn<QByteArray>("klas");
    QTest::addColumn<double>("score");
    QTest::addColumn<bool>("excellent");
    QTest::addColumn<bool>("good");
    // Class 9 uses the limits Limits starts with. These rows show good above 75 and excellent
    // above 105, each passed only when strictly exceeded: 75 is neither, 75.25 good, 105 good and
    // 105.25 excellent.
    QTest::newRow("75 neither") << b("9") << 75.0 << false << false;
    QTest::newRow("75.25 good") << b("9") << 75.25 << false << true;
    QTest::newRow("105 good") << b("9") << 105.0 << false << true;
    QTest::newRow("105.25 excellent") << b("9") << 105.25 << true << false;
    // 11ф has index 9, whose limits are set to 100 and 60 below, so 100.5 is excellent and 60.5 is
    // good.
    QTest::newRow("own limits of 11ф") << b("11ф") << 100.5 << true << false;
    QTest::newRow("own limits of 11ф good") << b("11ф") << 60.5 << false << true;
    // Without a class no score wins, not even 150.
    QTest::newRow("no class") << QByteArray() << 150.0 << false << false;
}

void TestVocabulary::grading() {
    QFETCH(QByteArray, klas);
    QFETCH(double, score);
    QFETCH(bool, excellent);
    QFETCH(bool, good);
    Limits limits;
    limits.excellent[9] = 100;
    limits.good[9] = 60;
    QCOMPARE(IsExcellent(klas, score, limits), excellent);
    QCOMPARE(IsGood(klas, score, limits), good);
    // A winner is exactly a pupil who is excellent or good.
    QCOMPARE(IsWinner(klas, score, limits), excellent || good);
}

void TestVocabulary::regionName_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("name");
    // "0" and "00" both stand for all regions together.
    QTest::newRow("0") << QByteArray("0") << true << b("Всі області разом");
    QTest::newRow("00") << QByteArray("00") << true << b("Всі області разом");
    QTest::newRow("01") << QByteArray("01") << true << b("Крим");
    QTest::newRow("25") << QByteArray("25") << true << b("Чернігівська");
    // A number out of range still parses, so a value exists but the name is empty; text that is
    // not a number gives no value at all.
    QTest::newRow("26") << QByteArray("26") << true << QByteArray();
    QTest::newRow("-1") << QByteArray("-1") << true << QByteArray();
    QTest::newRow("1x") << QByteArray("1x") << false << QByteArray();
    QTest::newRow("empty") << QByteArray() << false << QByteArray();
}

void TestVocabulary::regionName() {
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(QByteArray, name);
    const auto r = RegionName(text);
    QCOMPARE(r.has_value(), ok);
    if (ok)
        QCOMPARE(*r, name);
}

void TestVocabulary::regionIndex_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("index");
    // Names match as exact bytes, so a different letter case, an added word or the all-regions
    // text each give 0.
    QTest::newRow("Крим") << b("Крим") << 1;
    QTest::newRow("крим") << b("крим") << 0;
    QTest::newRow("with word") << b("Київська область") << 0;
    QTest::newRow("all") << b("Всі області разом") << 0;
    // The index follows the table's order, which puts Закарпатська at 6 before Житомирська at 7.
    QTest::newRow("Закарпатська before Житомирська") << b("Закарпатська") << 6;
    QTest::newRow("Житомирська") << b("Житомирська") << 7;
}

void TestVocabulary::regionIndex() {
    QFETCH(QByteArray, name);
    QFETCH(int, index);
    QCOMPARE(RegionIndex(name), index);
}

void TestVocabulary::regionNamesAreExactBytes() {
    // Each region's stored name must lead back to its own index.
    for (int i = 1; i <= RegionCount; ++i)
        QCOMPARE(RegionIndex(regionNameOf(i)), i);
    // І, ASCII hyphen, і, ї, є as Windows-1251 bytes.
    QCOMPARE(regionNameOf(9),
             QByteArray("\xB2\xE2\xE0\xED\xEE-\xD4\xF0\xE0\xED\xEA\xB3\xE2\xF1\xFC\xEA\xE0"));
    // Region 10's display name adds a word that RegionIndex does not accept. Region 1's display
    // name is its plain name, and 0 gives the all-regions text.
    QCOMPARE(regionDisplayName(10), b("Київська область"));
    QCOMPARE(regionDisplayName(1), b("Крим"));
    QCOMPARE(regionDisplayName(0), b("Всі області разом"));
}

void TestVocabulary::padding_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QByteArray>("pad2");
    QTest::addColumn<QByteArray>("pad3");
    // Numbers are padded with zeros to two or three digits and are never cut: 100 stays "100" for
    // ZeroPad2, and 1000 stays "1000" for both.
    QTest::newRow("0") << 0 << QByteArray("00") << QByteArray("000");
    QTest::newRow("9") << 9 << QByteArray("09") << QByteArray("009");
    QTest::newRow("10") << 10 << QByteArray("10") << QByteArray("010");
    QTest::newRow("99") << 99 << QByteArray("99") << QByteArray("099");
    QTest::newRow("100") << 100 << QByteArray("100") << QByteArray("100");
    QTest::newRow("1000") << 1000 << QByteArray("1000") << QByteArray("1000");
}

void TestVocabulary::padding() {
    QFETCH(int, n);
    QFETCH(QByteArray, pad2);
    QFETCH(QByteArray, pad3);
    QCOMPARE(ZeroPad2(n), pad2);
    QCOMPARE(ZeroPad3(n), pad3);
    // A place code is the region padded to two digits followed by the number padded to three, so 1
    // and 5 give "01005".
    QCOMPARE(PlaceCode(1, 5), QByteArray("01005"));
}

void TestVocabulary::markAt() {
    // Positions count from 1, so "01" has '1' at position 2. Position 0, any position past the
    // end, and any position in an empty string give '0'. A blank inside the string comes back as
    // it is.
    QCOMPARE(contest::markAt("01", 2), '1');
    QCOMPARE(contest::markAt("01", 3), '0');
    QCOMPARE(contest::markAt("", 1), '0');
    QCOMPARE(contest::markAt("  101", 1), ' ');
    QCOMPARE(contest::markAt("11111", 0), '0');
    QCOMPARE(contest::markAt("11111", 6), '0');
}

void TestVocabulary::placeCodeCheck_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("valid");
    // Only exactly five ASCII digits pass. A letter, a blank, a path, Arabic-Indic or fullwidth
    // digits, and any other length all fail.
    QTest::newRow("five digits") << QStringLiteral("01005") << true;
    QTest::newRow("zeros") << QStringLiteral("00000") << true;
    QTest::newRow("four digits") << QStringLiteral("0100") << false;
    QTest::newRow("six digits") << QStringLiteral("010051") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("letter") << QStringLiteral("01a05") << false;
    QTest::newRow("blank") << QStringLiteral("0100 ") << false;
    QTest::newRow("path") << QStringLiteral("../01") << false;
    QTest::newRow("other digits") << QStringLiteral("0100\u0665") << false;
    QTest::newRow("fullwidth digit") << QStringLiteral("0100\uFF15") << false;
}

void TestVocabulary::placeCodeCheck() {
    QFETCH(QString, code);
    QFETCH(bool, valid);
    QCOMPARE(isPlaceCode(QStringView(code)), valid);
    // The check must give the same answer on the text and on its Windows-1251 bytes.
    QCOMPARE(isPlaceCode(QByteArrayView(cp1251::encode(code))), valid);
}

void TestVocabulary::schoolCountSuffix_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QByteArray>("suffix");
    // The expected suffix is picked by n % 10 for every n from 0 to 25: 1 gives " школа", 2 to 4
    // give " школи", and the rest give " шкіл". So 23 gives " школи" and 20 gives " шкіл".
    const char *expected[] = {" шкіл", " школа", " школи", " школи", " школи",
                              " шкіл", " шкіл",  " шкіл",  " шкіл",  " шкіл"};
    for (int n = 0; n <= 25; ++n)
        QTest::newRow(qPrintable(QString::number(n))) << n << b(expected[n % 10]);
}

void TestVocabulary::schoolCountSuffix() {
    QFETCH(int, n);
    QFETCH(QByteArray, suffix);
    QCOMPARE(SchoolCountSuffix(n), suffix);
}

void TestVocabulary::classTables() {
    // Class 8 is 10ф, and its caption adds the word клас. Key suffix 7, for 9ф, uses a Latin c,
    // and class 6 gives plain "11".
    QCOMPARE(classCaption(8), b("10ф клас"));
    QCOMPARE(classKeySuffix(7), QByteArray("9c"));
    QCOMPARE(classKeySuffix(6), QByteArray("11"));
    QStringList shown;
    for (int c : editorDisplayOrder())
        shown << cp1251::decode(classText(c));
    // The editor order puts each ф class right after its plain class.
    QCOMPARE(shown.join(u' '), QString::fromUtf8("6 7 8 9 9ф 10 10ф 11 11ф"));
}

QTEST_GUILESS_MAIN(TestVocabulary)
#include "tst_vocabulary.moc"
