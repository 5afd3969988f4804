// The INI document: lookups regardless of letter case, typed values, writing
// that keeps every other line, Windows-1251 and failed saves.

#include "settings/IniFile.h"
#include "support/TestFiles.h"
#include "text/Cp1251.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using settings::IniFile;

// Returns the Windows-1251 bytes that cp1251::lit gives for a UTF-8 literal, so Cyrillic rows
// compare byte for byte with what the file holds.
static QByteArray b(const char *utf8) {
    return cp1251::lit(utf8);
}
// Builds the path of a named fixture under the settings folder of the test data directory.
static QString fixture(const char *name) {
    return QStringLiteral(SOLVAR_TEST_DATA "/settings/") + QLatin1String(name);
}

class TestIniFile : public QObject {
    Q_OBJECT
private slots:
    void lookup_data();
    void lookup();
    void typedValues_data();
    void typedValues();
    void longValueIsCut();
    void writeKeepsEveryOtherLine();
    void firstWriteCreatesFile();
    void writtenValues_data();
    void writtenValues();
    void lineEndsBecomeCrLf();
    void cyrillicRoundTrip();
    void failedSaveKeepsOldFile();
    void unreadableFileIsNeverOverwritten_data();
    void unreadableFileIsNeverOverwritten();
};

// Each row looks up one section and key in mixed.ini; found says whether the key exists, and value
// is what readString must then return.
void TestIniFile::lookup_data() {
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("written DIRECTORIES")
        << QByteArray("DIRECTORIES") << QByteArray("DataDir") << true << b("D:\\Олімпіада\\2004");
    // Section and key are spelled in other case than the row above, yet the same value is
    // expected, from the first matching section.
    QTest::newRow("any case, first section wins")
        << QByteArray("directories") << QByteArray("DATADIR") << true << b("D:\\Олімпіада\\2004");
    QTest::newRow("indented key") << QByteArray("Directories") << QByteArray("unknown key") << true
                                  << QByteArray("keep me");
    QTest::newRow("GENERAL") << QByteArray("General") << QByteArray("Year") << true
                             << QByteArray("2004/2005");
    // Blanks around the section name, the key and the value are not part of them.
    QTest::newRow("blanks trimmed")
        << QByteArray("custom section") << QByteArray("ODD") << true << QByteArray("spaced value");
    // Surrounding quotes are removed, but the blanks inside them stay in the value.
    QTest::newRow("quotes dropped") << QByteArray("Custom Section") << QByteArray("Quoted") << true
                                    << QByteArray("  with blanks  ");
    QTest::newRow("cyrillic names any case") << b("РОЗДІЛ") << b("КЛЮЧ") << true << b("значення");
    // An existing key with nothing after '=' is found, and it reads as empty, not as the default.
    QTest::newRow("empty value") << QByteArray("LIMITS") << QByteArray("Good_9") << true
                                 << QByteArray();
    QTest::newRow("missing key") << QByteArray("LIMITS") << QByteArray("Good_11c") << false
                                 << QByteArray();
    QTest::newRow("missing section")
        << QByteArray("YEAR") << QByteArray("Year") << false << QByteArray();
    // A line with no '=' is never a key, whatever its text.
    QTest::newRow("line without equals")
        << QByteArray("Custom Section") << QByteArray("NoEquals line") << false << QByteArray();
    // A comment line gives no key, even when looked up with its semicolon.
    QTest::newRow("comment is no key")
        << QByteArray("Directories") << QByteArray("; DataDir") << false << QByteArray();
}

void TestIniFile::lookup() {
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(bool, found);
    QFETCH(QByteArray, value);
    const IniFile ini(fixture("mixed.ini"));
    QVERIFY(ini.loadStatus().ok());
    QCOMPARE(ini.valueExists(section, key), found);
    // The default comes back only when the key is missing, so the empty-value row gets an empty
    // array here.
    QCOMPARE(ini.readString(section, key, "default"), found ? value : QByteArray("default"));
}

// Each row is one key line under [S], with the integer and boolean it must read as; a value that
// fails to convert reads as the default.
void TestIniFile::typedValues_data() {
    QTest::addColumn<QByteArray>("line"); // empty: the key is missing
    QTest::addColumn<int>("integer");     // default 75
    QTest::addColumn<bool>("boolean");    // default true
    QTest::newRow("decimal") << QByteArray("K=12") << 12 << true;
    QTest::newRow("not a number") << QByteArray("K=abc") << 75 << true;
    QTest::newRow("0x hex") << QByteArray("K=0x10") << 16 << true;
    QTest::newRow("0X hex") << QByteArray("K=0X1f") << 31 << true;
    QTest::newRow("$ hex") << QByteArray("K=$1F") << 31 << true;
    QTest::newRow("empty") << QByteArray("K=") << 75 << true;
    QTest::newRow("missing") << QByteArray() << 75 << true;
    QTest::newRow("zero is false") << QByteArray("K=0") << 0 << false;
    QTest::newRow("two is true") << QByteArray("K=2") << 2 << true;
    // A negative value inside the int range converts as written.
    QTest::newRow("button face") << QByteArray("K=-16777201") << -16777201 << true;
    QTest::newRow("blanks around") << QByteArray("K =  7 ") << 7 << true;
    // Trailing letters reject the whole value rather than reading its leading digits.
    QTest::newRow("trailing letters") << QByteArray("K=12abc") << 75 << true;
    QTest::newRow("fraction") << QByteArray("K=1.5") << 75 << true;
    // A number outside the int range falls back to the default instead of wrapping.
    QTest::newRow("overflow") << QByteArray("K=99999999999") << 75 << true;
    QTest::newRow("plus sign") << QByteArray("K=+5") << 5 << true;
}

void TestIniFile::typedValues() {
    QFETCH(QByteArray, line);
    QFETCH(int, integer);
    QFETCH(bool, boolean);
    // The section is written "[S]" but read as "s", so lookups ignore letter case.
    const IniFile ini = IniFile::fromBytes("[S]\r\n" + line + "\r\n");
    QCOMPARE(ini.readInteger("s", "k", 75), integer);
    // readColor is expected to parse exactly as readInteger does, on every row.
    QCOMPARE(ini.readColor("S", "K", 75), integer);
    QCOMPARE(ini.readBool("S", "K", true), boolean);
    // No row writes 75: that integer means the value was not converted, and a
    // boolean then reads whichever default it is given.
    const bool converted = integer != 75;
    // For "not a number", integer is 75, so converted is false and this read must return its own
    // default, false.
    QCOMPARE(ini.readBool("S", "K", false), converted ? boolean : false);
}

void TestIniFile::longValueIsCut() {
    const QByteArray value(3000, 'x');
    const IniFile ini = IniFile::fromBytes("[S]\r\nK=" + value + "\r\n");
    // A 3000-byte value is expected to come back cut to its first MaxValueLength bytes.
    QCOMPARE(ini.readString("S", "K", {}), value.left(IniFile::MaxValueLength));
}

void TestIniFile::writeKeepsEveryOtherLine() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SolvarStat.ini"));
    QVERIFY(QFile::copy(fixture("mixed.ini"), path));
    IniFile ini(path);
    // The three writes cover an existing key, a new key in an existing section, and a new section;
    // the expected file shows where each one lands.
    ini.writeString("DIRECTORIES", "DataDir", b("E:\\Дані")); // existing key, other spelling
    ini.writeString("LIMITS", "Good_10", "80");               // new key in a section
    ini.writeString("Print Font", "Print",
                    "-16777208|-11|MS Sans Serif|0|96|8|nnnn"); // new section
    QVERIFY(ini.save().ok());
    QCOMPARE(fileBytes(path), fileBytes(fixture("mixed_written.ini")));
    // Writing the same values again changes nothing.
    IniFile again(path);
    again.writeString("directories", "datadir", b("E:\\Дані"));
    again.writeString("print font", "PRINT", "-16777208|-11|MS Sans Serif|0|96|8|nnnn");
    // The bytes match again with no save, so an equal value under other letter case is not treated
    // as a change.
    QCOMPARE(again.toBytes(), fileBytes(fixture("mixed_written.ini")));
}

void TestIniFile::firstWriteCreatesFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.ini"));
    IniFile ini(path);
    // A path with no file behind it is not a load error; the document just starts empty.
    QVERIFY(!ini.fileExisted());
    QVERIFY(ini.loadStatus().ok());
    QCOMPARE(ini.readInteger("LIMITS", "Good_6", 75), 75);
    ini.writeString("DIRECTORIES", "DataDir", "");
    ini.writeInteger("YEAR", "Year", 2004);
    ini.writeString("LIMITS", "Excellent_6", "105");
    ini.writeString("LIMITS", "Good_6", "75");
    QVERIFY(ini.save().ok());
    // Sections appear in the order they were first written, keys in write order, lines end in
    // CRLF, and one blank line separates sections.
    QCOMPARE(fileBytes(path),
             QByteArray("[DIRECTORIES]\r\nDataDir=\r\n\r\n[YEAR]\r\nYear=2004\r\n\r\n"
                        "[LIMITS]\r\nExcellent_6=105\r\nGood_6=75\r\n"));
}

void TestIniFile::writtenValues_data() {
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("integer") << QByteArray("int") << -3 << QByteArray("-3");
    // Any true value is written as "1", so writeBool(2 != 0) gives "1".
    QTest::newRow("true") << QByteArray("bool") << 2 << QByteArray("1");
    QTest::newRow("false") << QByteArray("bool") << 0 << QByteArray("0");
    QTest::newRow("window text colour")
        << QByteArray("color") << -16777208 << QByteArray("-16777208");
    // Colours are written in signed decimal: 0x004080FF is 4194304 + 32768 + 255 = 4227327.
    QTest::newRow("orange") << QByteArray("color") << 0x004080FF << QByteArray("4227327");
}

void TestIniFile::writtenValues() {
    QFETCH(QByteArray, kind);
    QFETCH(int, value);
    QFETCH(QByteArray, written);
    IniFile ini;
    if (kind == "int")
        ini.writeInteger("S", "K", value);
    else if (kind == "bool")
        ini.writeBool("S", "K", value != 0);
    else
        ini.writeColor("S", "K", value);
    QCOMPARE(ini.toBytes(), "[S]\r\nK=" + written + "\r\n");

    // A CR or LF inside a value can never add lines.
    ini.writeString("S", "K", "a\r\nb\nc");
    // Each CR and each LF turns into one space, so "\r\n" gives two spaces and "\n" gives one.
    QCOMPARE(ini.toBytes(), QByteArray("[S]\r\nK=a  b c\r\n"));
}

void TestIniFile::lineEndsBecomeCrLf() {
    // LF and CRLF endings are mixed here, and the last line has no line end at all.
    IniFile ini = IniFile::fromBytes("[A]\nx=1\r\ny=2");
    QCOMPARE(ini.readString("A", "y", {}), QByteArray("2"));
    ini.writeString("A", "z", "3");
    // Every line comes out ending in CRLF, and z is added after y at the end of section A.
    QCOMPARE(ini.toBytes(), QByteArray("[A]\r\nx=1\r\ny=2\r\nz=3\r\n"));
}

void TestIniFile::cyrillicRoundTrip() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ini"));
    const QByteArray folder = b("C:\\Олімпіада\\Київ є ї");
    IniFile ini(path);
    ini.writeString("DIRECTORIES", "DataDir", folder);
    QVERIFY(ini.save().ok());
    const QByteArray bytes = fileBytes(path);
    QVERIFY(bytes.contains(folder));
    // The UTF-8 form of the word is absent, so the saved bytes are the Windows-1251 ones and not
    // UTF-8.
    QVERIFY(!bytes.contains(QStringLiteral("Олімпіада").toUtf8()));
    // A fresh document reads the value back, through a section name in other case.
    QCOMPARE(IniFile(path).readString("Directories", "DataDir", {}), folder);
}

void TestIniFile::failedSaveKeepsOldFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SolvarStat.ini"));
    QVERIFY(QFile::copy(fixture("mixed.ini"), path));
    IniFile ini(path);
    ini.writeString("DIRECTORIES", "DataDir", "X");
    text::Status status;
    {
        // While fault is in scope, save is expected to fail; the scope closes before the file is
        // checked.
        WriteFault fault;
        status = ini.save();
    }
    QCOMPARE(status.error(), QStringLiteral("Unable to write to ") + path);
    // The failed save left the old file content exactly as it was.
    QCOMPARE(fileBytes(path), fileBytes(fixture("mixed.ini")));

    const QString nowhere = dir.filePath(QStringLiteral("missing/SolvarStat.ini"));
    // saveAs into a folder that does not exist fails with the same message, naming that target
    // path.
    QCOMPARE(ini.saveAs(nowhere).error(), QStringLiteral("Unable to write to ") + nowhere);
}

void TestIniFile::unreadableFileIsNeverOverwritten_data() {
    QTest::addColumn<bool>("folder"); // a folder stands where the file should be
    QTest::newRow("a folder of its name") << true;
    QTest::newRow("no read permission") << false;
}

void TestIniFile::unreadableFileIsNeverOverwritten() {
    QFETCH(bool, folder);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SolvarStat.ini"));
    if (folder) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("SolvarStat.ini")));
    } else {
        QVERIFY(writeFile(path, "[DIRECTORIES]\r\nDataDir=/old\r\n"));
        // Removing every permission leaves the file present but unreadable.
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
    }
    const PermissionsBindRoot permissions;
    IniFile ini(path);
    // The file counts as existing even though it could not be read.
    QVERIFY(ini.fileExisted());
    // The platform's text, and which file it is about.
    QCOMPARE(ini.loadStatus().error(), QStringLiteral("File access denied\n") + path);
    ini.writeString("DIRECTORIES", "DataDir", "X");
    // After a failed load, save refuses to write, so the unreadable content is never replaced.
    QCOMPARE(ini.save().error(), QStringLiteral("Unable to write to ") + path);
    QCOMPARE(QFileInfo(path).isDir(), folder);
    if (!folder) {
        // Owner read and write are given back only so the bytes can be checked; they must still be
        // the original ones.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(fileBytes(path), QByteArray("[DIRECTORIES]\r\nDataDir=/old\r\n"));
    }
}

// Runs the tests with a core application and no GUI.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
