// The answer sheet record and the answer file of a place: reading with and
// without answer normalisation, writing byte for byte, failures.

#include "formats/AnswerFile.h"
#include "support/FailingDevice.h"
#include "support/TestFiles.h"
#include "text/Cp1251.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using formats::AnswerFileContent;
using formats::AnswerList;
using formats::AnswerMarks;
using formats::TAnswer;

// Converts a UTF-8 literal to the code page 1251 bytes the records hold.
static QByteArray b(const char *utf8) {
    return cp1251::lit(utf8);
}
// A file in the answerfile folder of the test data directory that SOLVAR_TEST_DATA names.
static QString fixture(const char *name) {
    return QStringLiteral(SOLVAR_TEST_DATA "/answerfile/") + QLatin1String(name);
}

// One record's 36 lines with the given class and answer lines, CR LF.
static QByteArray recordBytes(const QByteArray &klas, const QByteArray &answer1) {
    // The lines are pupil code, surname, first name, an empty patronymic, class and answer 1, then
    // answers 2 to 30 as zero masks and an empty closing line: 36 lines in all.
    QByteArray out = "01005001\r\nSurname\r\nName\r\n\r\n" + klas + "\r\n" + answer1 + "\r\n";
    for (int t = 2; t <= 30; ++t)
        out += "00000\r\n";
    return out + "\r\n";
}

// The records of two_records.dat.
static AnswerList twoRecords() {
    TAnswer first;
    first.PupilCode = "01005001";
    first.Surname = b("Шевченко");
    first.FirstName = b("Тарас");
    first.Patronymic = b("Григорович");
    first.Klas = b("9ф");
    // Task t gets a single 1 at option t mod 5, so task 1 is 10000, task 7 is 01000 and task 30 is
    // 00001.
    for (int t = 0; t < 30; ++t) {
        QByteArray m(5, '0');
        m[t % 5] = '1';
        first.Answers[t] = m;
    }
    // Starts from the new entry record, so fields not set here keep its defaults, which the tests
    // show are 00000 for the answers, rather than staying empty.
    TAnswer second = formats::newEntryRecord();
    second.PupilCode = "01005002";
    second.Surname = b("Коваль");
    second.FirstName = b("Ірина");
    second.Klas = "11";
    second.Answers[0] = "10100";
    second.Answers[29] = "00001";
    return {first, second};
}

class TestAnswerFile : public QObject {
    Q_OBJECT
private slots:
    void normalize_data();
    void normalize();
    void fieldCapacities();
    void lines_data();
    void lines();
    void fixtures_data();
    void fixtures();
    void storedAnswersAreNotNormalized();
    void writeByteForByte();
    void writeAllButLast();
    void missingOrEmptyFileGivesOneNewRecord();
    void failedWriteKeepsOldFile();
    void readFailureKeepsWholeRecords();
    void unreadableFile();
    void oversizedFileIsRefusedUnread();
    void lineBreakInFieldIsRefused_data();
    void lineBreakInFieldIsRefused();
    void placeCodePath_data();
    void placeCodePath();
};

// The rows show NormalizeAnswerMarks turning letters of either case and digits 1 to 5 into the
// mask of their options. When both are present the letters decide, so А2 gives 10000. A
// five-character mask is kept, and other texts such as 10, 0, empty, Latin B and Cyrillic Е pass
// unchanged.
void TestAnswerFile::normalize_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("mask");
    QTest::newRow("letters") << b("АВ") << QByteArray("10100");
    QTest::newRow("small letters") << b("вд") << QByteArray("00101");
    QTest::newRow("both cases, order") << b("ДА") << QByteArray("10001");
    QTest::newRow("digits") << QByteArray("135") << QByteArray("10101");
    QTest::newRow("one") << QByteArray("1") << QByteArray("10000");
    QTest::newRow("two") << QByteArray("2") << QByteArray("01000");
    QTest::newRow("five") << QByteArray("5") << QByteArray("00001");
    QTest::newRow("mask stays") << QByteArray("10100") << QByteArray("10100");
    QTest::newRow("zero mask stays") << QByteArray("00000") << QByteArray("00000");
    QTest::newRow("00010 stays") << QByteArray("00010") << QByteArray("00010");
    QTest::newRow("letters win") << b("А2") << QByteArray("10000");
    QTest::newRow("10 stays") << QByteArray("10") << QByteArray("10");
    QTest::newRow("11 stays") << QByteArray("11") << QByteArray("11");
    QTest::newRow("0 stays") << QByteArray("0") << QByteArray("0");
    QTest::newRow("empty stays") << QByteArray() << QByteArray();
    QTest::newRow("latin look-alike") << QByteArray("B") << QByteArray("B");
    QTest::newRow("cyrillic E not an option") << b("Е") << b("Е");
}

void TestAnswerFile::normalize() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, mask);
    QCOMPARE(formats::NormalizeAnswerMarks(text), mask);
}

// The fields have fixed capacities and assignment keeps only what fits: 25 surname bytes become
// 20, the ten-digit code becomes 8, the four-byte class keeps three and the seven-character answer
// keeps five.
void TestAnswerFile::fieldCapacities() {
    TAnswer r;
    QVERIFY(r.Surname.isEmpty() && r.Answers[29].isEmpty());
    r.Surname = QByteArray(25, '\xC0');
    r.PupilCode = "0100500123";
    r.Klas = b("10ф ");
    r.Answers[0] = "1010011";
    QCOMPARE(r.Surname.bytes(), QByteArray(20, '\xC0'));
    QCOMPARE(r.PupilCode.bytes(), QByteArray("01005001"));
    QCOMPARE(r.Klas.bytes(), b("10ф"));
    QCOMPARE(r.Answers[0].bytes(), QByteArray("10100"));
}

// The class is mapped in both modes: 9Ф and a Latin 9c become 9ф, 11 клас becomes 11ф, a lone
// letter becomes ф, and plain 10 stays. Answer 1 is rewritten only by Normalize, and a
// seven-character answer is cut to five bytes in both modes by the field's capacity.
void TestAnswerFile::lines_data() {
    QTest::addColumn<QByteArray>("klasLine");
    QTest::addColumn<QByteArray>("answerLine");
    QTest::addColumn<QByteArray>("klas");
    QTest::addColumn<QByteArray>("normalized");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("9Ф") << b("9Ф") << b("АВ") << b("9ф") << QByteArray("10100") << b("АВ");
    QTest::newRow("9c latin") << QByteArray("9c") << QByteArray("1") << b("9ф")
                              << QByteArray("10000") << QByteArray("1");
    QTest::newRow("9ф") << b("9ф") << QByteArray("10") << b("9ф") << QByteArray("10")
                        << QByteArray("10");
    QTest::newRow("11 клас") << b("11 клас") << QByteArray("1010011") << b("11ф")
                             << QByteArray("10100") << QByteArray("10100");
    QTest::newRow("letter class") << b("а") << QByteArray("  135") << b("ф") << QByteArray("10101")
                                  << QByteArray("  135");
    QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray() << QByteArray()
                           << QByteArray();
    QTest::newRow("10") << QByteArray("10") << QByteArray("00000") << QByteArray("10")
                        << QByteArray("00000") << QByteArray("00000");
}

void TestAnswerFile::lines() {
    QFETCH(QByteArray, klasLine);
    QFETCH(QByteArray, answerLine);
    QFETCH(QByteArray, klas);
    QFETCH(QByteArray, normalized);
    QFETCH(QByteArray, stored);
    // The same bytes are parsed once in each mode, so the two results can differ only by answer
    // normalisation.
    const QByteArray bytes = recordBytes(klasLine, answerLine);
    const AnswerList entry = formats::parseAnswerRecords(bytes, AnswerMarks::Normalize);
    const AnswerList station = formats::parseAnswerRecords(bytes, AnswerMarks::AsStored);
    QCOMPARE(entry.size(), 1);
    QCOMPARE(station.size(), 1);
    QCOMPARE(entry[0].Klas.bytes(), klas);
    QCOMPARE(station[0].Klas.bytes(), klas);
    QCOMPARE(entry[0].Answers[0].bytes(), normalized);
    QCOMPARE(station[0].Answers[0].bytes(), stored);
}

// The fixtures cover CR LF and LF-only line ends, a 1A byte that ends the file, a trailing empty
// line, a missing closing line and an empty file; each row gives the record count and the fields
// expected in the first record.
void TestAnswerFile::fixtures_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("pupilCode");
    QTest::addColumn<QByteArray>("surname");
    QTest::addColumn<QByteArray>("klas");
    QTest::addColumn<QByteArray>("answer30");
    QTest::newRow("golden") << fixture("two_records.dat") << 2 << QByteArray("01005001")
                            << b("Шевченко") << b("9ф") << QByteArray("00001");
    QTest::newRow("LF only, long lines")
        << fixture("lf_only.dat") << 1 << QByteArray("01005001") << b("АААААБББББВВВВВГГГГГ")
        << b("11ф") << QByteArray("00000");
    QTest::newRow("1A ends the file, lone CR dropped")
        << fixture("eof_mark.dat") << 1 << QByteArray("01005003") << b("Коваль") << b("9ф")
        << QByteArray("00000");
    QTest::newRow("trailing empty line")
        << fixture("trailing_empty.dat") << 2 << QByteArray("01005001") << b("Шевченко") << b("9ф")
        << QByteArray("00001");
    QTest::newRow("no closing line")
        << fixture("no_closing_line.dat") << 1 << QByteArray("01005001") << b("Шевченко") << b("9ф")
        << QByteArray("00001");
    QTest::newRow("empty file") << fixture("empty.dat") << 0 << QByteArray() << QByteArray()
                                << QByteArray() << QByteArray();
}

void TestAnswerFile::fixtures() {
    QFETCH(QString, file);
    QFETCH(int, count);
    QFETCH(QByteArray, pupilCode);
    QFETCH(QByteArray, surname);
    QFETCH(QByteArray, klas);
    QFETCH(QByteArray, answer30);
    const AnswerFileContent content = formats::readAnswerFile(file, AnswerMarks::Normalize);
    QVERIFY(content.found);
    // The status error is used as the failure message, so a failing row reports why the read
    // stopped.
    QVERIFY2(content.complete(), qPrintable(content.status.error()));
    QCOMPARE(content.records.size(), count);
    if (count == 0)
        return;
    const TAnswer &r = content.records[0];
    QCOMPARE(r.PupilCode.bytes(), pupilCode);
    QCOMPARE(r.Surname.bytes(), surname);
    QCOMPARE(r.Klas.bytes(), klas);
    QCOMPARE(r.Answers[29].bytes(), answer30);
    // Only the trailing empty line fixture has a second record, and it must equal a
    // default-constructed TAnswer.
    if (QTest::currentDataTag() == QByteArrayLiteral("trailing empty line"))
        QCOMPARE(content.records[1], TAnswer()); // every field empty, answers too
}

// Reads one fixture in both modes and compares its first twelve answers: Normalize turns letters
// and digits into masks, AsStored keeps the file's text, and unrecognised texts such as 10, empty
// or B come out the same in both.
void TestAnswerFile::storedAnswersAreNotNormalized() {
    const AnswerList entry =
        formats::readAnswerFile(fixture("lf_only.dat"), AnswerMarks::Normalize).records;
    const AnswerList station =
        formats::readAnswerFile(fixture("lf_only.dat"), AnswerMarks::AsStored).records;
    QCOMPARE(entry.size(), 1);
    QCOMPARE(station.size(), 1);
    const QList<QByteArray> normalized = {"10100", "00101", "10101", "10000", "00001", "10100",
                                          "00000", "10000", "10",    "",      "10100", "B"};
    const QList<QByteArray> stored = {b("АВ"), b("вд"), "135", "1", "5",     "10100",
                                      "00000", b("А2"), "10",  "",  "10100", "B"};
    for (int t = 0; t < normalized.size(); ++t) {
        QCOMPARE(entry[0].Answers[t].bytes(), normalized[t]);
        QCOMPARE(station[0].Answers[t].bytes(), stored[t]);
    }
    QCOMPARE(entry[0].Patronymic.bytes(), QByteArray());
    QCOMPARE(entry[0].FirstName.bytes(), b("Марія"));
}

// Round trip against the golden file: the bytes built from twoRecords equal the file, reading the
// file gives back twoRecords, and writing to a path built from a place code gives the same bytes
// again.
void TestAnswerFile::writeByteForByte() {
    const AnswerList records = twoRecords();
    const QByteArray golden = fileBytes(fixture("two_records.dat"));
    QCOMPARE(formats::answerFileBytes(records), golden);
    QCOMPARE(formats::readAnswerFile(fixture("two_records.dat"), AnswerMarks::Normalize).records,
             records);

    QTemporaryDir dir;
    const QString path = formats::answerFilePathOf(dir.path(), "01005");
    QVERIFY(formats::writeAnswerFile(path, records).ok());
    QCOMPARE(fileBytes(path), golden);
}

// The count argument writes only the first records: records.size() - 1 drops the unfinished entry
// record, and 0 writes nothing.
void TestAnswerFile::writeAllButLast() {
    AnswerList records = twoRecords();
    records.append(formats::newEntryRecord()); // incomplete last record, left out
    QCOMPARE(formats::answerFileBytes(records, records.size() - 1),
             fileBytes(fixture("two_records.dat")));
    QCOMPARE(formats::answerFileBytes(records, 0), QByteArray());
    QCOMPARE(formats::answerFileBytes({}), QByteArray());
    QVERIFY(formats::isIncompleteRecord(records.last()));
    QVERIFY(!formats::isIncompleteRecord(records.first()));
    // An empty surname alone is enough for a record to count as incomplete.
    records[0].Surname = "";
    QVERIFY(formats::isIncompleteRecord(records.first()));
}

// A missing file still gives one new entry record, reported as not found and not read from the
// file.
void TestAnswerFile::missingOrEmptyFileGivesOneNewRecord() {
    QTemporaryDir dir;
    const QString path = formats::answerFilePathOf(dir.path(), "01005");
    AnswerFileContent content = formats::loadEntryAnswers(path);
    QVERIFY(!content.found);
    QVERIFY(content.complete());
    QCOMPARE(content.records, AnswerList{formats::newEntryRecord()});
    QCOMPARE(content.read, 0);     // the new record did not come from the file
    QVERIFY(!QFile::exists(path)); // not created before the first save

    // A place whose only record was incomplete was saved as 0 bytes.
    QVERIFY(formats::writeAnswerFile(path, {formats::newEntryRecord()}, 0).ok());
    // Writing with count 0 leaves a zero-byte file; loading it reports the file found but still
    // gives one new record and read 0.
    QCOMPARE(QFileInfo(path).size(), 0);
    content = formats::loadEntryAnswers(path);
    QVERIFY(content.found);
    QCOMPARE(content.records, AnswerList{formats::newEntryRecord()});
    QCOMPARE(content.read, 0);
    QCOMPARE(content.records[0].Answers[0].bytes(), QByteArray("00000"));
}

// WriteFault makes writes fail while its block lasts; the status must carry the message and the
// old bytes must still be in the file.
void TestAnswerFile::failedWriteKeepsOldFile() {
    QTemporaryDir dir;
    const QString path = formats::answerFilePathOf(dir.path(), "01005");
    const QByteArray old = "old contents\r\n";
    QVERIFY(writeFile(path, old));
    text::Status status;
    {
        WriteFault fault;
        status = formats::writeAnswerFile(path, twoRecords());
    }
    QVERIFY(!status.ok());
    QCOMPARE(status.error(), QStringLiteral("Disk full"));
    QCOMPARE(fileBytes(path), old);

    // A folder that does not exist.
    const text::Status missing = formats::writeAnswerFile(
        formats::answerFilePathOf(dir.filePath("nowhere"), "01005"), twoRecords());
    QVERIFY(!missing.ok());
    QVERIFY(!missing.error().isEmpty());
}

// The device is given the golden bytes without their last 40, which cuts into the second record;
// only the whole first record is kept, and read counts 1.
void TestAnswerFile::readFailureKeepsWholeRecords() {
    const QByteArray golden = fileBytes(fixture("two_records.dat"));
    // The device fails in the middle of the second record.
    FailingDevice device(golden.left(golden.size() - 40));
    device.open(QIODevice::ReadOnly);
    const AnswerFileContent content = formats::readAnswerRecords(device, AnswerMarks::Normalize);
    QVERIFY(!content.complete());
    QVERIFY(!content.status.error().isEmpty());
    QCOMPARE(content.records, AnswerList{twoRecords().first()});
    QCOMPARE(content.read, 1);

    // A default FailingDevice is expected to fail at once: the result is incomplete and has no
    // records.
    FailingDevice atOnce;
    atOnce.open(QIODevice::ReadOnly);
    const AnswerFileContent none = formats::readAnswerRecords(atOnce, AnswerMarks::Normalize);
    QVERIFY(!none.complete());
    QVERIFY(none.records.isEmpty());
}

// A directory with the answer file's name cannot be read as a file: the loader reports it found
// but incomplete, with File access denied.
void TestAnswerFile::unreadableFile() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("01005.dat")));
    const AnswerFileContent content =
        formats::loadEntryAnswers(dir.filePath(QStringLiteral("01005.dat")));
    QVERIFY(content.found);
    QVERIFY(!content.complete());
    QCOMPARE(content.status.error(), QStringLiteral("File access denied"));
}

// The entry program opens no file too large to hold: it is refused unread, as
// the checking run, the result card and the sheet viewer refuse it.
void TestAnswerFile::oversizedFileIsRefusedUnread() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("01005.dat"));
    QVERIFY(writeFile(path, formats::answerFileBytes({formats::newEntryRecord()})));
    // A sparse file: its size without the disk space.
    QVERIFY(QFile::resize(path, formats::MaxAnswerFileSize + 1));
    const AnswerFileContent content = formats::loadEntryAnswers(path);
    QVERIFY(content.found);
    QVERIFY(!content.complete());
    QCOMPARE(content.status.error(), QStringLiteral("Out of memory"));
    // read 0 shows that nothing was parsed: the size check refuses the file before any read.
    QCOMPARE(content.read, 0);
}

// Each row puts an LF, a CR LF, a lone CR or the 1A byte into one field of a third record; the
// field column picks which field.
void TestAnswerFile::lineBreakInFieldIsRefused_data() {
    QTest::addColumn<int>("field"); // 0 code, 1 surname, 2 first name, 3 patronymic, 4 class,
                                    // 5 an answer
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("LF ending a pasted surname") << 1 << b("Петренко\n");
    QTest::newRow("CR LF inside a patronymic") << 3 << b("Сергійович\r\nЗАЙВЕ");
    QTest::newRow("1A in a first name") << 2 << b("Ір\x1Aина");
    QTest::newRow("lone CR in a pupil code") << 0 << QByteArray("0100\r5");
    QTest::newRow("LF in a class") << 4 << QByteArray("9\n");
    // The literal is split so the hex escape stops after 1A; in one string, the zeros after it
    // would be taken as part of the escape.
    QTest::newRow("1A in an answer") << 5
                                     << QByteArray("10\x1A"
                                                   "00");
}

void TestAnswerFile::lineBreakInFieldIsRefused() {
    QFETCH(int, field);
    QFETCH(QByteArray, text);
    QTemporaryDir dir;
    const QString path = formats::answerFilePathOf(dir.path(), "01005");
    const QByteArray old = fileBytes(fixture("two_records.dat"));
    QVERIFY(writeFile(path, old));

    AnswerList records = twoRecords();
    // A copy of the first record becomes record 3, the one that gets the bad field.
    records.append(twoRecords().first());
    TAnswer &third = records[2];
    switch (field) {
    case 0:
        third.PupilCode = text;
        break;
    case 1:
        third.Surname = text;
        break;
    case 2:
        third.FirstName = text;
        break;
    case 3:
        third.Patronymic = text;
        break;
    case 4:
        third.Klas = text;
        break;
    default:
        third.Answers[6] = text;
        break;
    }
    // The write is refused with the message for record 3, counting from 1, and the old file stays
    // byte for byte.
    const text::Status status = formats::writeAnswerFile(path, records);
    QVERIFY(!status.ok());
    QCOMPARE(status.error(), formats::lineBreakInRecordMessage(3));
    QVERIFY(status.error().contains(QStringLiteral("Запис 3 ")));
    QCOMPARE(fileBytes(path), old);

    // Left out of the save, the record does not stop it.
    QVERIFY(formats::writeAnswerFile(path, records, 2).ok());
    QCOMPARE(fileBytes(path), old);
}

// Only exactly five digits make a path of the form folder/code.dat; any other code gives an empty
// path, and writing to that empty path fails.
void TestAnswerFile::placeCodePath_data() {
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<bool>("valid");
    QTest::newRow("five digits") << QByteArray("01005") << true;
    QTest::newRow("four digits") << QByteArray("1005") << false;
    QTest::newRow("six digits") << QByteArray("010055") << false;
    QTest::newRow("letter") << QByteArray("01a05") << false;
    QTest::newRow("path") << QByteArray("../01") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestAnswerFile::placeCodePath() {
    QFETCH(QByteArray, code);
    QFETCH(bool, valid);
    const QString path = formats::answerFilePathOf(QStringLiteral("/data"), code);
    QCOMPARE(path, valid ? QStringLiteral("/data/01005.dat") : QString());
    if (!valid)
        QVERIFY(!formats::writeAnswerFile(path, {}).ok());
}

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(TestAnswerFile)
#include "tst_answerfile.moc"
