// The answer key file as the options editor reads and writes it, and that the
// workstation reads the same file.

#include "checking/AnswerKey.h"
#include "contest/Vocabulary.h"
#include "formats/AnswerKeyFile.h"
#include "support/TestFiles.h"
#include "text/Cp1251.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using formats::EditorAnswerKey;

// Builds the path of a checked-in sample file under the answerkey folder of the test data root.
// SOLVAR_TEST_DATA is a string literal, so it joins the literal at compile time.
static QString fixture(const char *name) {
    return QStringLiteral(SOLVAR_TEST_DATA "/answerkey/") + QLatin1String(name);
}
// n lines, each `fill` followed by CR LF.
static QByteArray lines(int n, const QByteArray &fill = "11111") {
    QByteArray out;
    // Each line takes fill.size() + 2 bytes. With the default five-character fill that is 7 bytes,
    // which is what the byte offsets in entryNumbering rely on.
    for (int i = 0; i < n; ++i)
        out += fill + "\r\n";
    return out;
}

// Qt Test runs each private slot as a test function. A slot with a _data twin runs once per row
// that twin adds, and QFETCH reads that row's columns.
class TestAnswerKey : public QObject {
    Q_OBJECT
private slots:
    void read_data();
    void read();
    void entryNumbering();
    void missingFileIsAllZero();
    void wellFormedFileRoundTrips();
    void writeAsStored();
    void failedWriteKeepsOldKey();
    void unreadableKey();
    void fileNameAnyCase();
    void bothProgramsReadTheSameFile_data();
    void bothProgramsReadTheSameFile();
};

// Each row gives raw file bytes and two probes of (entry index, expected entry). The rows show
// that a line keeps its slot even when it reads as "00000", and that the result is cut to five
// characters but otherwise kept as stored.
void TestAnswerKey::read_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("indexA");
    QTest::addColumn<QByteArray>("entryA");
    QTest::addColumn<int>("indexB");
    QTest::addColumn<QByteArray>("entryB");
    // 30 full lines, then an empty line, then "01000": index 30 is the empty line, read as
    // "00000", and "01000" lands at index 31 rather than sliding up.
    QTest::newRow("blank line 31 counts as a line")
        << lines(30) + "\r\n01000\r\n"
        << 30 << QByteArray("00000") << 31 << QByteArray("01000");
    QTest::newRow("short line") << QByteArray("1\r\n") << 0 << QByteArray("1") << 1
                                << QByteArray("00000");
    // A line with other content keeps its leading blanks. Only a line made of blanks, tabs or
    // control bytes alone reads as "00000".
    QTest::newRow("leading blanks kept")
        << QByteArray("  101\r\n") << 0 << QByteArray("  101") << 1 << QByteArray("00000");
    QTest::newRow("blanks and tabs")
        << QByteArray(" \t \r\n10000\r\n") << 0 << QByteArray("00000") << 1 << QByteArray("10000");
    QTest::newRow("control bytes")
        << QByteArray("\x01\x02\r\n") << 0 << QByteArray("00000") << 1 << QByteArray("00000");
    // "1010011" keeps only its first five characters, "10100".
    QTest::newRow("long line cut")
        << QByteArray("1010011\r\n") << 0 << QByteArray("10100") << 1 << QByteArray("00000");
    QTest::newRow("other characters stay")
        << cp1251::lit("1А0x1\r\n") << 0 << cp1251::lit("1А0x1") << 1 << QByteArray("00000");
    QTest::newRow("300 lines") << lines(269) + "00011\r\n" + lines(30, "10101") << 269
                               << QByteArray("00011") << 0 << QByteArray("11111");
    QTest::newRow("10 lines") << lines(10, "10000") << 9 << QByteArray("10000") << 10
                              << QByteArray("00000");
    QTest::newRow("LF only") << QByteArray("10000\n01000\n") << 0 << QByteArray("10000") << 1
                             << QByteArray("01000");
    // The last line is read even without a final CR LF.
    QTest::newRow("no final line end")
        << QByteArray("10000\r\n00100") << 1 << QByteArray("00100") << 2 << QByteArray("00000");
    // A 0x1A byte stops reading, so the "01000" after it never reaches index 1.
    QTest::newRow("1A ends the file") << QByteArray("00100\r\n\x1A"
                                                    "01000\r\n")
                                      << 0 << QByteArray("00100") << 1 << QByteArray("00000");
    QTest::newRow("empty file") << QByteArray() << 0 << QByteArray("00000") << 269
                                << QByteArray("00000");
}

void TestAnswerKey::read() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, indexA);
    QFETCH(QByteArray, entryA);
    QFETCH(int, indexB);
    QFETCH(QByteArray, entryB);
    // Parses the bytes directly. The same bytes are then written and read through a file, which
    // must yield an equal key, found set and an ok status.
    const EditorAnswerKey key = formats::parseAnswerKey(bytes);
    QCOMPARE(key.entry(indexA), entryA);
    QCOMPARE(key.entry(indexB), entryB);

    // The same through a file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("correct.dat"));
    QVERIFY(writeFile(path, bytes));
    const formats::AnswerKeyContent content = formats::readAnswerKey(path);
    QVERIFY(content.found);
    QVERIFY(content.status.ok());
    QCOMPARE(content.key, key);
}

void TestAnswerKey::entryNumbering() {
    // Line n of the file is class (n-1) div 30 in the ClassIndex order, task (n-1) mod 30 + 1.
    QCOMPARE(EditorAnswerKey::indexOf(0, 1), 0);
    QCOMPARE(EditorAnswerKey::indexOf(1, 1), 30);
    QCOMPARE(EditorAnswerKey::indexOf(6, 1), 180);
    QCOMPARE(EditorAnswerKey::indexOf(8, 30), 269);
    // classText takes the class index plus one, so index 0 is class "6" and index 8 is "11ф".
    QCOMPARE(contest::classText(0 + 1), QByteArray("6"));
    QCOMPARE(contest::classText(6 + 1), cp1251::lit("9ф"));
    QCOMPARE(contest::classText(8 + 1), cp1251::lit("11ф"));

    QByteArray bytes = lines(270, "00000");
    bytes.replace(180 * 7, 5, "10001"); // line 181
    bytes.replace(269 * 7, 5, "01110"); // line 270
    const EditorAnswerKey key = formats::parseAnswerKey(bytes);
    QCOMPARE(key.entry(EditorAnswerKey::indexOf(6, 1)), QByteArray("10001"));
    QCOMPARE(key.entry(EditorAnswerKey::indexOf(8, 30)), QByteArray("01110"));
    // Index 179 sits just before the changed line and must stay "00000", which catches an
    // off-by-one in the numbering.
    QCOMPARE(key.entry(179), QByteArray("00000"));
}

// A missing file is not an error: found is false, the status is ok, and the key equals a default
// key holding "00000" in all EntryCount entries.
void TestAnswerKey::missingFileIsAllZero() {
    QTemporaryDir dir;
    const formats::AnswerKeyContent content =
        formats::readAnswerKey(formats::answerKeyPath(dir.path()));
    QVERIFY(!content.found);
    QVERIFY(content.status.ok());
    QCOMPARE(content.key, EditorAnswerKey());
    for (int i = 0; i < EditorAnswerKey::EntryCount; ++i)
        QCOMPARE(content.key.entry(i), QByteArray("00000"));
}

// The golden sample must survive a read and then a write byte for byte, both through
// answerKeyBytes and through writeAnswerKey.
void TestAnswerKey::wellFormedFileRoundTrips() {
    const QByteArray golden = fileBytes(fixture("correct.dat"));
    const formats::AnswerKeyContent content = formats::readAnswerKey(fixture("correct.dat"));
    QVERIFY(content.status.ok());
    QCOMPARE(content.key.entry(0), QByteArray("10100"));
    QCOMPARE(formats::answerKeyBytes(content.key), golden);

    QTemporaryDir dir;
    const QString path = formats::answerKeyPath(dir.path());
    QVERIFY(formats::writeAnswerKey(path, content.key).ok());
    QCOMPARE(fileBytes(path), golden);
}

void TestAnswerKey::writeAsStored() {
    // A default key is written as 270 lines of "00000".
    QCOMPARE(formats::answerKeyBytes(EditorAnswerKey()), lines(270, "00000"));

    EditorAnswerKey key;
    key.setEntry(0, "1");
    key.setEntry(1, "");
    key.setEntry(269, "1111111");
    // Entries are written as stored: "1" stays "1" and the empty entry becomes an empty line. The
    // seven-character entry comes out as "11111". The lines add up to 2 + 267 + 1 = 270.
    QByteArray expected = "1\r\n\r\n" + lines(267, "00000") + "11111\r\n";
    QCOMPARE(formats::answerKeyBytes(key), expected);
}

void TestAnswerKey::failedWriteKeepsOldKey() {
    QTemporaryDir dir;
    const QString path = formats::answerKeyPath(dir.path());
    const QByteArray old = fileBytes(fixture("correct.dat"));
    QVERIFY(writeFile(path, old));
    text::Status status;
    {
        // While fault is in scope, the write reports "Disk full". The file on disk must still hold
        // the old bytes afterwards.
        WriteFault fault;
        status = formats::writeAnswerKey(path, EditorAnswerKey());
    }
    QCOMPARE(status.error(), QStringLiteral("Disk full"));
    QCOMPARE(fileBytes(path), old);

    // A folder that does not exist cannot take the file, so the status must not be ok.
    const text::Status noFolder = formats::writeAnswerKey(
        formats::answerKeyPath(dir.filePath(QStringLiteral("missing"))), EditorAnswerKey());
    QVERIFY(!noFolder.ok());
}

void TestAnswerKey::unreadableKey() {
    QTemporaryDir dir;
    // A directory named correct.dat counts as found, but reading it fails with "File access
    // denied" and the key stays at its default.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("correct.dat")));
    const formats::AnswerKeyContent content =
        formats::readAnswerKey(formats::answerKeyPath(dir.path()));
    QVERIFY(content.found);
    QCOMPARE(content.status.error(), QStringLiteral("File access denied"));
    QCOMPARE(content.key, EditorAnswerKey());
}

void TestAnswerKey::fileNameAnyCase() {
    QTemporaryDir dir;
    // With no file present, answerKeyPath yields the lower-case name. Once CORRECT.DAT exists, it
    // yields that spelling instead.
    QCOMPARE(formats::answerKeyPath(dir.path()), dir.filePath(QStringLiteral("correct.dat")));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("CORRECT.DAT")), "01000\r\n"));
    QCOMPARE(formats::answerKeyPath(dir.path()), dir.filePath(QStringLiteral("CORRECT.DAT")));
    QCOMPARE(formats::readAnswerKey(formats::answerKeyPath(dir.path())).key.entry(0),
             QByteArray("01000"));
}

// The options editor (readAnswerKey) and the workstation (loadCorrectFile) must pick the same file
// when several spellings exist.
void TestAnswerKey::bothProgramsReadTheSameFile_data() {
    QTest::addColumn<QStringList>("names");    // key files, each of 270 equal lines
    QTest::addColumn<QByteArrayList>("lines"); // the line of each
    QTest::addColumn<QByteArray>("expected");  // the line both read; empty: either one
    QTest::newRow("upper case") << QStringList{QStringLiteral("CORRECT.DAT")}
                                << QByteArrayList{"10000"} << QByteArray("10000");
    // When the exact lower-case name exists beside an upper-case one, the exact name wins:
    // "01000".
    QTest::newRow("exact name first")
        << QStringList{QStringLiteral("CORRECT.DAT"), QStringLiteral("correct.dat")}
        << QByteArrayList{"10000", "01000"} << QByteArray("01000");
    // Neither spelling is exact, so either may be chosen, and the row only demands that both
    // programs agree.
    QTest::newRow("two other spellings")
        << QStringList{QStringLiteral("Correct.dat"), QStringLiteral("CORRECT.DAT")}
        << QByteArrayList{"00100", "10000"} << QByteArray();
}

void TestAnswerKey::bothProgramsReadTheSameFile() {
    QFETCH(QStringList, names);
    QFETCH(QByteArrayList, lines);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    for (qsizetype i = 0; i < names.size(); ++i)
        QVERIFY(writeFile(dir.filePath(names[i]), ::lines(270, lines[i])));
    const QByteArray editor =
        formats::readAnswerKey(formats::answerKeyPath(dir.path())).key.entry(0);
    if (!expected.isEmpty())
        QCOMPARE(editor, expected);
    checking::AnswerKey key;
    // An empty message means the workstation reported no problem.
    const checking::KeyLoad load = checking::loadCorrectFile(dir.path(), key);
    QCOMPARE(load.message, QString());
    // The workstation numbers entries 1 to 270, while the editor numbers them 0 to 269. So entries
    // 1 and 270 must both match the editor's entry 0 when every line is equal.
    QCOMPARE(key.entry(1).toByteArray(), editor);
    QCOMPARE(key.entry(270).toByteArray(), editor);
}

QTEST_GUILESS_MAIN(TestAnswerKey)
#include "tst_answerkey.moc"
