// The text form of a font and the typed settings of SolvarStat.ini, as the
// workstation and the options editor read and write them.

#include "settings/FontText.h"
#include "settings/ProgramDir.h"
#include "settings/StatSettings.h"
#include "support/TestFiles.h"
#include "text/Cp1251.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <limits>

using namespace statsettings;
using settings::IniFile;
using settings::VclFont;

// Checks the font text form and the SolvarStat.ini settings with data-driven rows, using helpers
// that build expected fonts and chart sets in the same byte form the file holds. A font text is a
// bar-separated line of colour, height, name, pitch, pixels per inch, point size and four style
// letters; the size, not the height, decides the height read back. Whole-file tests start from
// otherCharts(), so every chart value that changes must have come from the file, and any value
// that stays shows a key was absent or never reached. Written files are compared byte for byte
// with fixtures on disk. cleanup() runs after each test and undoes the default locale and
// program-folder override that some tests set.
static QByteArray b(const char *utf8) {
    // Cyrillic literals go through cp1251::lit, so expected names and paths are in the same byte
    // form that StringToFont and the ini reader produce.
    return cp1251::lit(utf8);
}
static QString fixture(const char *name) {
    // Fixtures live in the settings folder of the test data; the workstation and editor tests
    // compare saved files with them byte for byte.
    return QStringLiteral(SOLVAR_TEST_DATA "/settings/") + QLatin1String(name);
}

// The four style letters are, in order, bold, italic, underline and strike-out; only a lowercase
// 'y' sets a style. The string must hold at least four characters, because each index is read
// unchecked.
static VclFont font(std::int32_t color, std::int32_t height, const QByteArray &name,
                    std::int32_t pitch, std::int32_t ppi, const char *styles) {
    VclFont f;
    f.color = color;
    f.height = height;
    f.name = name;
    f.pitch = pitch;
    f.pixelsPerInch = ppi;
    f.bold = styles[0] == 'y';
    f.italic = styles[1] == 'y';
    f.underline = styles[2] == 'y';
    f.strikeOut = styles[3] == 'y';
    return f;
}
static VclFont arialBold() {
    // Height -13 at 96 pixels per inch gives size 10: -13*72/96 = -9.75, which rounds to -10 and
    // is negated to 10. That is why its text ends "|96|10|ynnn".
    return font(0, -13, "Arial", 0, 96, "ynnn");
}

// The chart values of the fixtures.
static ChartSettings sampleCharts() {
    // Each field gets a distinct value, so a key read into the wrong field, or not read at all,
    // fails the comparison with the fixtures.
    ChartSettings c;
    c.barSeries1Color = 0x000000FF;
    c.barSeries2Color = 0x0000FF00;
    c.series5Color = 0x00FF0000;
    c.chart3Color = -16777201;
    c.chart4Color = 0x00CFEFD3;
    c.chart3Font = arialBold();
    c.chart3Marks = false;
    c.series2Color = 1;
    c.series3Color = 2;
    c.series4Color = 3;
    c.chart1Color = 4;
    c.chart1Font = settings::designedPrintFont();
    c.chart1Marks = true;
    c.barSeries3Color = 5;
    c.chart2Color = 6;
    // Pitch 1 with italic and underline set; fontToString_data expects this font's text to be
    // "-16777208|-16|Таймс|1|96|12|nyyn".
    c.chart2Font = font(-16777208, -16, b("Таймс"), 1, 96, "nyyn");
    c.chart2Marks = false;
    c.chart5Font = settings::designedPrintFont();
    c.barSeries4Color = 7;
    c.chart6Color = 8;
    c.chart6Font = font(0, -11, "MS Sans Serif", 0, 96, "ynnn");
    c.chart6Marks = true;
    return c;
}

// Charts as a workstation holds them before reading the file.
static ChartSettings otherCharts() {
    // Each value set here differs from sampleCharts(), so readEveryKey can only pass if the file
    // overwrote them.
    ChartSettings c;
    c.barSeries1Color = 99;
    // Pitch 2 matters to readEveryKey: a Chart3_Font whose pitch field fails must leave this 2 in
    // place.
    c.chart3Font = font(0, -20, "Courier", 2, 120, "yyyy");
    c.chart6Marks = false;
    return c;
}

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function. price and readEveryKey change the default
    // locale, which decides the decimal separator the price is parsed with, and two tests point
    // the program folder at a temporary directory.
    void cleanup() {
        QLocale::setDefault(QLocale::c());
        programdir::setOverride({});
    }
    void stringToFont_data();
    void stringToFont();
    void fontToString_data();
    void fontToString();
    void limitKeys();
    void price_data();
    void price();
    void editorYear_data();
    void editorYear();
    void noFileGivesDefaults();
    void readEveryKey();
    void workstationWritesItsKeys();
    void editorWritesAndWorkstationReads();
    void pathOutsideCodePageIsNotStored();
};

// Each row gives the text, the font expected afterwards and the expected error text. Parsing
// starts from designedPrintFont(), so a failing row also shows which fields were set before the
// failure.
void TestSettings::stringToFont_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<VclFont>("expected");
    QTest::addColumn<QString>("error");
    const VclFont designed = settings::designedPrintFont();
    // Empty text is no error, and it leaves every field as it was.
    QTest::newRow("empty leaves the font") << QByteArray() << designed << QString();
    QTest::newRow("bold 10-point Arial")
        << QByteArray("0|-13|Arial|0|96|10|ynnn") << arialBold() << QString();
    QTest::newRow("designed") << QByteArray("-16777208|-11|MS Sans Serif|0|96|8|nnnn") << designed
                              << QString();
    // The height field -20 is ignored: size 10 at 96 ppi gives -(10*96/72) = -13.33, which rounds
    // to -13.
    QTest::newRow("size overrides height")
        << QByteArray("0|-20|Arial|0|96|10|ynnn") << arialBold() << QString();
    // At 120 ppi, size 10 gives -(10*120/72) = -16.67, which rounds to height -17; the colour 255
    // and the ppi are kept as read.
    QTest::newRow("pixels per inch kept") << QByteArray("255|-13|Arial|0|120|10|nyny")
                                          << font(255, -17, "Arial", 0, 120, "nyny") << QString();
    // A colour written with a leading $ is hexadecimal: $FF reads as 255.
    QTest::newRow("hex colour, fixed pitch, all styles")
        << QByteArray("$FF|-13|Arial|2|96|10|yyyy") << font(255, -13, "Arial", 2, 96, "yyyy")
        << QString();
    // An empty style field clears all four styles, as fewer than four letters leaves the rest off.
    QTest::newRow("no style letters")
        << QByteArray("0|-13|Arial|0|96|10|") << font(0, -13, "Arial", 0, 96, "nnnn") << QString();
    // 'Y' and '1' do not count; only the fourth letter, 'y', sets a style, so the font is
    // strike-out only.
    QTest::newRow("only y counts") << QByteArray("0|-13|Arial|0|96|10|Y1ny")
                                   << font(0, -13, "Arial", 0, 96, "nnny") << QString();
    QTest::newRow("cyrillic name")
        << b("0|-16|Таймс|1|96|12|nnnn") << font(0, -16, b("Таймс"), 1, 96, "nnnn") << QString();
    // Empty fields between bars are dropped, so fields are counted only among non-empty pieces.
    QTest::newRow("doubled delimiter is one")
        << QByteArray("0||-13|Arial|0|96|10|ynnn") << arialBold() << QString();
    QTest::newRow("leading delimiters skipped")
        << QByteArray("||0|-13|Arial|0|96|10|ynnn") << arialBold() << QString();
    // Semicolons, commas and spaces stay in the name; only '|' splits fields.
    QTest::newRow("only a bar delimits")
        << QByteArray("0|-13|Times;New, Roman|0|96|10|nnnn")
        << font(0, -13, "Times;New, Roman", 0, 96, "nnnn") << QString();
    // With no fields left, the first integer read (the colour) is empty, and nothing is changed.
    QTest::newRow("only delimiters")
        << QByteArray("|||") << designed << QStringLiteral("'' is not a valid integer value");
    // An empty name shifts the fields: pitch 96, pixels per inch 10, and the
    // style letters fail as the size; the fields before stay set.
    QTest::newRow("empty name shifts")
        << QByteArray("0|-13||0|96|10|nnnn") << font(0, -13, "0", 96, 10, "nnnn")
        << QStringLiteral("'nnnn' is not a valid integer value");
    // A failure at the first field changes nothing: the font stays exactly designed.
    QTest::newRow("bad colour changes nothing")
        << QByteArray("abc|-13|Arial|0|96|10|ynnn") << designed
        << QStringLiteral("'abc' is not a valid integer value");
    // The colour 0 is stored before the height fails; every later field keeps its designed value.
    QTest::newRow("bad height keeps colour")
        << QByteArray("0|x|Arial|0|96|10|ynnn") << font(0, -11, "MS Sans Serif", 0, 96, "nnnn")
        << QStringLiteral("'x' is not a valid integer value");
    // -MulDiv of the most negative integer wraps to itself.
    QTest::newRow("most negative size")
        << QByteArray("0|0|x|0|72|-2147483648|nnnn")
        << font(0, std::numeric_limits<std::int32_t>::min(), "x", 0, 72, "nnnn") << QString();
    // Only five fields: pitch 1 and ppi 120 are stored, then the missing size is reported as an
    // empty integer. The height stays -13 as read, and all styles stay off.
    QTest::newRow("missing size") << QByteArray("0|-13|Arial|1|120")
                                  << font(0, -13, "Arial", 1, 120, "nnnn")
                                  << QStringLiteral("'' is not a valid integer value");
}

void TestSettings::stringToFont() {
    QFETCH(QByteArray, text);
    QFETCH(VclFont, expected);
    QFETCH(QString, error);
    // Starting from the designed font makes a partial parse visible in the comparison.
    VclFont f = settings::designedPrintFont();
    const text::Status status = settings::StringToFont(text, f);
    QCOMPARE(status.error(), error);
    // ok() and an empty error text must agree in every row.
    QCOMPARE(status.ok(), error.isEmpty());
    QCOMPARE(settings::FontToString(f), settings::FontToString(expected));
    QCOMPARE(f, expected);
}

// Rows map a font to its exact text. fontToString() then parses that text back, so each text here
// must also read without error.
void TestSettings::fontToString_data() {
    QTest::addColumn<VclFont>("font");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("designed") << settings::designedPrintFont()
                              << QByteArray("-16777208|-11|MS Sans Serif|0|96|8|nnnn");
    QTest::newRow("bold Arial") << arialBold() << QByteArray("0|-13|Arial|0|96|10|ynnn");
    QTest::newRow("cyrillic name")
        << font(-16777208, -16, b("Таймс"), 1, 96, "nyyn") << b("-16777208|-16|Таймс|1|96|12|nyyn");
    // -11 at 120 ppi gives -11*72/120 = -6.6, which rounds to size 7. Read back, 7*120/72 = 11.67
    // gives height -12, not -11.
    QTest::newRow("size from height and ppi")
        << font(0, -11, "Arial", 0, 120, "nnny") << QByteArray("0|-11|Arial|0|120|7|nnny");
    // At 72 ppi the size is just the negated height, and negating the most negative int32 gives
    // the same value back.
    QTest::newRow("most negative height")
        << font(0, std::numeric_limits<std::int32_t>::min(), "x", 0, 72, "nnnn")
        << QByteArray("0|-2147483648|x|0|72|-2147483648|nnnn");
    // A positive height gives a negative size: 16*72/96 = 12, written as -12.
    QTest::newRow("positive height")
        << font(0, 16, "Arial", 0, 96, "nnnn") << QByteArray("0|16|Arial|0|96|-12|nnnn");
}

void TestSettings::fontToString() {
    QFETCH(VclFont, font);
    QFETCH(QByteArray, text);
    QCOMPARE(settings::FontToString(font), text);
    // Read back, the size sets the height again: the same font whenever its
    // height is the one its size gives.
    VclFont back;
    // Every text that FontToString produces must parse back without error.
    QVERIFY(settings::StringToFont(text, back).ok());
    // This is the only row whose height does not survive the round trip, because its height is not
    // the one its size gives. After checking the -12, the original height is restored so the other
    // fields can be compared.
    if (QByteArrayView(QTest::currentDataTag()) == "size from height and ppi") {
        QCOMPARE(back.height, -12);
        back.height = font.height;
    }
    QCOMPARE(back, font);
}

void TestSettings::limitKeys() {
    // Class indices 1 to 6 map to key suffixes 6 to 11, and 7 to 9 map to 9c, 10c and 11c; index c
    // uses suffixes[c - 1].
    const char *suffixes[] = {"6", "7", "8", "9", "10", "11", "9c", "10c", "11c"};
    for (int c = 1; c <= 9; ++c) {
        QCOMPARE(excellentKey(c), QByteArray("Excellent_") + suffixes[c - 1]);
        QCOMPARE(goodKey(c), QByteArray("Good_") + suffixes[c - 1]);
    }
    // The limits take the old integer conversion's whole range.
    const IniFile ini =
        IniFile::fromBytes("[LIMITS]\r\nExcellent_6=-$80000000\r\nGood_6=$7FFFFFFF\r\n");
    // Excellent_6 and Good_6 are class index 1. The $-hex forms, one with a leading minus, read as
    // the int32 minimum and maximum.
    const contest::Limits limits = readLimits(ini);
    QCOMPARE(limits.excellent[1], std::numeric_limits<std::int32_t>::min());
    QCOMPARE(limits.good[1], std::numeric_limits<std::int32_t>::max());
}

// Each row gives the default locale, one GENERAL line, the expected float and the expected error.
// Every failing row expects 0.
void TestSettings::price_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QByteArray>("line"); // empty: no GENERAL section
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("error");
    const QLocale uk(QLocale::Ukrainian, QLocale::Ukraine);
    const QLocale c = QLocale::c();
    QTest::newRow("comma locale") << uk << QByteArray("Price=12,5") << 12.5f << QString();
    // A point is not a decimal separator under the Ukrainian locale: the whole text is refused,
    // not read as 12.
    QTest::newRow("point in comma locale")
        << uk << QByteArray("Price=12.5") << 0.0f
        << QStringLiteral("'12.5' is not a valid floating point value");
    QTest::newRow("point locale") << c << QByteArray("Price=12.5") << 12.5f << QString();
    QTest::newRow("integer") << uk << QByteArray("Price=7") << 7.0f << QString();
    // The expected 0.1f is single precision, so the price is held as float, not double.
    QTest::newRow("single precision") << c << QByteArray("Price=0.1") << 0.1f << QString();
    QTest::newRow("empty") << uk << QByteArray("Price=") << 0.0f
                           << QStringLiteral("'' is not a valid floating point value");
    QTest::newRow("missing") << uk << QByteArray() << 0.0f
                             << QStringLiteral("'' is not a valid floating point value");
    QTest::newRow("not a number") << c << QByteArray("Price=abc") << 0.0f
                                  << QStringLiteral("'abc' is not a valid floating point value");
    // Single precision ends near 3.4e38: beyond it, and what is no finite
    // number at all, is no price.
    QTest::newRow("largest single") << c << QByteArray("Price=3.4e38") << 3.4e38f << QString();
    // NaN, infinities and values past float range are all refused with the text quoted as written;
    // 1e999 is beyond double range as well.
    for (const char *text : {"nan", "NaN", "inf", "-inf", "Infinity", "1e39", "-1e39", "1e999"})
        QTest::addRow("%s", text) << c << QByteArray("Price=") + text << 0.0f
                                  << QStringLiteral("'%1' is not a valid floating point value")
                                         .arg(QLatin1StringView(text));
}

void TestSettings::price() {
    QFETCH(QLocale, locale);
    QFETCH(QByteArray, line);
    QFETCH(float, value);
    QFETCH(QString, error);
    // Set before reading, because readPrice parses with the default locale.
    QLocale::setDefault(locale);
    const IniFile ini =
        IniFile::fromBytes(line.isEmpty() ? QByteArray() : "[GENERAL]\r\n" + line + "\r\n");
    const PriceSetting price = readPrice(ini);
    QCOMPARE(price.value, value);
    QCOMPARE(price.status.error(), error);
}

// The editor year and the contest year differ on bad input. A missing key gives 2004 and "2002",
// an empty key 2002 and empty text, and a non-number 2002 and the text as stored.
void TestSettings::editorYear_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("year");
    QTest::addColumn<QByteArray>("contestYear");
    QTest::newRow("no key") << QByteArray("[YEAR]\r\n") << 2004 << QByteArray("2002");
    QTest::newRow("empty") << QByteArray("[YEAR]\r\nYear=\r\n") << 2002 << QByteArray();
    // Lowercase section and key names still match.
    QTest::newRow("number") << QByteArray("[year]\r\nyear=2005\r\n") << 2005 << QByteArray("2005");
    QTest::newRow("not a number") << QByteArray("[YEAR]\r\nYear=2005/6\r\n") << 2002
                                  << QByteArray("2005/6");
}

void TestSettings::editorYear() {
    QFETCH(QByteArray, file);
    QFETCH(int, year);
    QFETCH(QByteArray, contestYear);
    const IniFile ini = IniFile::fromBytes(file);
    QCOMPARE(readEditorYear(ini), year);
    QCOMPARE(readContestYear(ini), contestYear);
}

void TestSettings::noFileGivesDefaults() {
    QTemporaryDir dir;
    // Points the program folder at an empty temporary directory, so loadStatSettingsFile() finds
    // no file but still records the path a later save would use.
    programdir::setOverride(dir.path());
    const IniFile ini = loadStatSettingsFile();
    QCOMPARE(ini.path(), dir.filePath(QStringLiteral("SolvarStat.ini")));
    QVERIFY(!ini.fileExisted());

    StatSettings s;
    s.charts = otherCharts();
    // Of all the keys, only the missing price is reported; every other absent key falls back
    // without an error.
    const QStringList errors = readStatSettings(ini, s);
    QCOMPARE(errors, QStringList{QStringLiteral("'' is not a valid floating point value")});
    QCOMPARE(s.dataDir, QString());
    QCOMPARE(s.registrationYear, QByteArray());
    QCOMPARE(s.price.value, 0.0f);
    QCOMPARE(s.contestYear, QByteArray("2002"));
    QCOMPARE(s.printFont, settings::designedPrintFont());
    // With no chart keys, the charts keep the values they held before reading.
    QCOMPARE(s.charts, otherCharts());
    // The default limits are 105 for excellent and 75 for good, for every class index 1 to 9.
    for (int c = 1; c <= 9; ++c) {
        QCOMPARE(s.limits.excellent[c], 105);
        QCOMPARE(s.limits.good[c], 75);
    }
    // The limit texts fall back to the same defaults, as text.
    const LimitTexts texts = readLimitTexts(ini);
    QCOMPARE(texts.excellent[9], QByteArray("105"));
    QCOMPARE(texts.good[1], QByteArray("75"));
    QCOMPARE(readEditorYear(ini), 2004);
}

void TestSettings::readEveryKey() {
    // The Ukrainian locale makes the comma the decimal separator for the price.
    QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    const IniFile ini(fixture("stat_full.ini"));
    StatSettings s;
    // Starting from otherCharts() proves that each chart value compared below came from the file.
    s.charts = otherCharts();
    QCOMPARE(readStatSettings(ini, s), QStringList());
    QCOMPARE(s.registrationYear, QByteArray("2004/2005"));
    QCOMPARE(s.price.value, 12.5f);
    QCOMPARE(s.dataDir, QStringLiteral("D:\\Олімпіада\\2004"));
    QCOMPARE(s.printFont, arialBold());
    QCOMPARE(s.charts, sampleCharts());
    QCOMPARE(s.contestYear, QByteArray("2005"));
    // Index 0 is unused; class indices run from 1 to 9.
    const std::array<int, 10> excellent = {0, 100, 101, 102, 105, 105, 105, 106, 107, 108};
    const std::array<int, 10> good = {0, 70, 71, 72, 73, 75, 75, 76, 77, -1};
    for (int c = 1; c <= 9; ++c) {
        QCOMPARE(s.limits.excellent[c], excellent[c]);
        QCOMPARE(s.limits.good[c], good[c]);
    }
    // A font that fails is reported; the keys after it are still read.
    IniFile broken = ini;
    broken.writeString(LevelDiagram, "Chart3_Font", "0|-13|Arial|x|96|10|ynnn");
    StatSettings t;
    t.charts = otherCharts();
    QCOMPARE(readStatSettings(broken, t),
             QStringList{QStringLiteral("'x' is not a valid integer value")});
    // The name, read before the failing field, is already stored, and the later fields keep
    // otherCharts() values.
    QCOMPARE(t.charts.chart3Font.name, QByteArray("Arial"));
    QCOMPARE(t.charts.chart3Font.pitch, 2); // not reached: as it was
    // readStatSettings collects the error and goes on: the Chart6 font and the limits after the
    // broken key still come from the file.
    QCOMPARE(t.charts.chart6Font, sampleCharts().chart6Font);
    QCOMPARE(t.limits.good[9], -1);
}

void TestSettings::workstationWritesItsKeys() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SolvarStat.ini"));
    IniFile ini(path);
    // Writing into an ini whose file does not exist yet; the saved bytes must equal the
    // workstation fixture exactly.
    QVERIFY(writeWorkstationSettings(ini, QStringLiteral("D:\\Олімпіада\\2004"), arialBold(),
                                     sampleCharts()));
    QVERIFY(ini.save().ok());
    QCOMPARE(fileBytes(path), fileBytes(fixture("workstation_new.ini")));

    // Over a file the options editor wrote: its keys stay, the workstation's are added.
    IniFile both(fixture("editor_new.ini"));
    writeWorkstationSettings(both, QStringLiteral("D:\\Олімпіада\\2004"), arialBold(),
                             sampleCharts());
    QVERIFY(both.toBytes().startsWith(fileBytes(fixture("editor_new.ini"))));
    // The workstation writes no GENERAL section, so the price is not among its keys.
    QVERIFY(!both.toBytes().contains("GENERAL"));
}

void TestSettings::editorWritesAndWorkstationReads() {
    QTemporaryDir dir;
    programdir::setOverride(dir.path());
    LimitTexts limits;
    // Element c - 1 of each array becomes class index c. Empty, non-numeric and hex-looking texts
    // are written as typed.
    const char *excellent[] = {"100", "101", "102", "", "abc", "0x69", "$6A", "107", "108"};
    const char *good[] = {"70", "71", "72", "73", "", "75x", "76", "77", "-1"};
    for (int c = 1; c <= 9; ++c) {
        limits.excellent[c] = excellent[c - 1];
        limits.good[c] = good[c - 1];
    }
    IniFile ini = loadStatSettingsFile();
    QVERIFY(writeEditorSettings(ini, QStringLiteral("D:\\Олімпіада\\2004"), 2005, limits));
    QVERIFY(ini.save().ok());
    // The file saved at the program folder's settings path must match the editor fixture byte for
    // byte.
    QCOMPARE(fileBytes(filePath()), fileBytes(fixture("editor_new.ini")));

    // The editor reads its own texts back as typed.
    const IniFile again = loadStatSettingsFile();
    const LimitTexts texts = readLimitTexts(again);
    // Texts come back as stored: "abc" stays "abc", and the empty good limit stays empty.
    QCOMPARE(texts.excellent[5], QByteArray("abc"));
    QCOMPARE(texts.good[5], QByteArray());
    QCOMPARE(readEditorYear(again), 2005);

    // The workstation: no GENERAL section, so the price is reported.
    StatSettings s;
    // An ini that only the editor wrote has no GENERAL section, so the missing price is the only
    // error.
    QCOMPARE(readStatSettings(again, s),
             QStringList{QStringLiteral("'' is not a valid floating point value")});
    QCOMPARE(s.dataDir, QStringLiteral("D:\\Олімпіада\\2004"));
    QCOMPARE(s.contestYear, QByteArray("2005"));
    // Class index 5 was "abc" and falls back to 105; index 7 was "$6A", read as hexadecimal 106.
    QCOMPARE(s.limits.excellent[5], 105);
    QCOMPARE(s.limits.excellent[6], 105);
    QCOMPARE(s.limits.excellent[7], 106);
    // The empty good text of class index 5 falls back to 75, while "-1" is read as -1.
    QCOMPARE(s.limits.good[5], 75);
    QCOMPARE(s.limits.good[9], -1);
}

void TestSettings::pathOutsideCodePageIsNotStored() {
    IniFile ini = IniFile::fromBytes("[DIRECTORIES]\r\nDataDir=D:\\old\r\n");
    // A path with characters outside code page 1251 is refused, and the stored DataDir is left
    // unchanged.
    QVERIFY(!writeDataDir(ini, QStringLiteral("D:\\数据")));
    QCOMPARE(readDataDir(ini), QStringLiteral("D:\\old"));
    // A Cyrillic path fits the code page, so it is stored and read back the same.
    QVERIFY(writeDataDir(ini, QStringLiteral("/home/Київ")));
    QCOMPARE(readDataDir(ini), QStringLiteral("/home/Київ"));
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
