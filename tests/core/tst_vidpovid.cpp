// The answer-distribution file: integer and text tags, the golden file and its
// sizes, damaged files (including length fields far beyond the file), and the
// loader's and writer's failures.

#include "formats/ComponentStream.h"
#include "formats/VidpovidFile.h"
#include "stats/ResultStore.h"
#include "text/Cp1251.h"
#include "text/FileIo.h"
#include "text/Tasks.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

using contest::RecordList;
using contest::TVidpovid;
using namespace resultfiles;

namespace {

// The records vidpovid.dat in the fixtures was made from: small counts
// everywhere and a few in every integer form at known class/task/letter.
void makeVidpovid(RecordList<TVidpovid> &list) {
    // Three records with codes of five, one and two characters. Each count starts as (c + t + k +
    // i) % 7, so it lies in 0..6 and takes the one-byte form; for example, class 1, task 1, letter
    // 1 of record 0 gives 3. The loops cover class 1..9, task 1..30 and letter 1..5.
    const QByteArray codes[] = {"01005", "7", "00"};
    for (int i = 0; i < 3; ++i) {
        TVidpovid *r = list.add();
        r->Code = codes[i];
        for (int c = 1; c <= 9; ++c)
            for (int t = 1; t <= 30; ++t)
                for (int k = 1; k <= 5; ++k)
                    r->Marks[c][t][k] = (c + t + k + i) % 7;
    }
    // These overrides sit at the edges of the integer forms that integerForms checks. 127 is the
    // largest one-byte value. 128, 200 and -129 need the two-byte form. 32767 is the largest
    // two-byte value. 32768, 40000 and -32769 need four bytes. They land on the first and last
    // cells as well as on inner ones.
    list[0].Marks[1][1][1] = 200;
    list[0].Marks[9][30][5] = 40000;
    list[0].Marks[2][3][4] = -129;
    list[1].Marks[5][10][3] = 128;
    list[2].Marks[3][4][5] = 32767;
    list[2].Marks[4][5][1] = -32769;
    list[2].Marks[1][1][2] = 127;
    list[2].Marks[1][1][3] = 32768;
}

// One record with the given code value bytes and all counts 0 (tag 02).
QByteArray oneRecordFile(const QByteArray &codeValue) {
    // The signature "TPF0" and list tag 01 head the file, and the code value comes next. Then come
    // 1350 counts (9 classes × 30 tasks × 5 letters), each written as tag 02 with value 00, and a
    // single zero byte closes the list. With a seven-byte code value such as 06 05 "01005", the
    // file is 5 + 7 + 2700 + 1 = 2713 bytes.
    QByteArray b = "TPF0\x01" + codeValue;
    for (int i = 0; i < 1350; ++i)
        b += QByteArray("\x02\x00", 2);
    // The end byte is built with an explicit count, because appending a "\0" literal would add
    // nothing.
    return b + QByteArray(1, '\0');
}

// Gives the four bytes of v's unsigned bit pattern, lowest first: le32(5) is 05 00 00 00 and
// le32(-1) is FF FF FF FF.
QByteArray le32(qint32 v) {
    QByteArray b;
    for (int i = 0; i < 4; ++i)
        b += char((quint32(v) >> (8 * i)) & 0xFF);
    return b;
}

} // namespace

// The Qt Test runner calls each private slot as a test; a slot ending in _data fills the table
// that its namesake then runs once per row.
class TestVidpovid : public QObject {
    Q_OBJECT
private slots:
    void integerForms_data();
    void integerForms();
    void goldenFile();
    void sizes();
    void longListInParts_data();
    void longListInParts();
    void textTags_data();
    void textTags();
    void damagedFiles_data();
    void damagedFiles();
    void loaderFailures();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
};

// Each value maps to tag 02 plus one byte for -128..127, tag 03 plus two bytes (lowest first) for
// -32768..32767, and tag 04 plus four bytes otherwise. For example, 128 is 03 80 00, and -129,
// whose 16-bit pattern is FF7F, is 03 7F FF. Rows whose bytes contain a zero pass the length,
// since a QByteArray built from a char pointer stops at the first zero.
void TestVidpovid::integerForms_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("0") << 0 << QByteArray("\x02\x00", 2);
    QTest::newRow("127") << 127 << QByteArray("\x02\x7F");
    QTest::newRow("128") << 128 << QByteArray("\x03\x80\x00", 3);
    QTest::newRow("-127") << -127 << QByteArray("\x02\x81");
    QTest::newRow("-128") << -128 << QByteArray("\x02\x80");
    QTest::newRow("-129") << -129 << QByteArray("\x03\x7F\xFF");
    QTest::newRow("32767") << 32767 << QByteArray("\x03\xFF\x7F");
    QTest::newRow("32768") << 32768 << QByteArray("\x04\x00\x80\x00\x00", 5);
    QTest::newRow("-32768") << -32768 << QByteArray("\x03\x00\x80", 3);
    QTest::newRow("-32769") << -32769 << QByteArray("\x04\xFF\x7F\xFF\xFF");
    QTest::newRow("max") << INT32_MAX << QByteArray("\x04\xFF\xFF\xFF\x7F");
    QTest::newRow("min") << INT32_MIN << QByteArray("\x04\x00\x00\x00\x80", 5);
}

void TestVidpovid::integerForms() {
    QFETCH(int, value);
    QFETCH(QByteArray, bytes);
    formats::CompStreamWriter out;
    out.writeInteger(value);
    // Comparing hex with spaces makes a mismatch print as readable byte pairs.
    QCOMPARE(out.bytes().toHex(' '), bytes.toHex(' '));
    // A run of values, longer than the block they are written in.
    const std::vector<std::int32_t> run(300, value);
    formats::CompStreamWriter many;
    many.writeIntegers(run.data(), qsizetype(run.size()));
    // The block-wise writer must give exactly what 300 single writes would: the encoding repeated
    // 300 times, with no seam where one block ends.
    QCOMPARE(many.bytes(), bytes.repeated(300));
    formats::CompStreamReader in(bytes);
    // The target is seeded with a value no row uses, so a read that leaves it untouched fails the
    // compare.
    std::int32_t back = 12345;
    QVERIFY(in.readInteger(back));
    QCOMPARE(back, value);
    // The reader must stop right after the value, having consumed every byte of its encoding and
    // no more.
    QCOMPARE(in.position(), bytes.size());
}

void TestVidpovid::goldenFile() {
    const QByteArray golden = fixtureBytes(QStringLiteral("results/vidpovid.dat"));
    QVERIFY(!golden.isEmpty());
    QTemporaryDir dir;
    RecordList<TVidpovid> list;
    makeVidpovid(list);
    QVERIFY(SaveVidpovidFile(dir.path(), list).ok());
    QCOMPARE(fileBytes(fileio::join(dir.path(), QStringLiteral("vidpovid.dat"))), golden);

    stats::ResultStore store;
    RecordList<TVidpovid> &back = store.VidpovidList;
    // If the load appended instead of replacing, the count checked below would be 4, not 3.
    back.add(); // replaced by the load
    QVERIFY(store.LoadVidpovidFile(dir.path()).ok());
    QCOMPARE(back.count(), 3);
    for (int i = 0; i < 3; ++i)
        QVERIFY(back[i] == list[i]);
}

void TestVidpovid::sizes() {
    RecordList<TVidpovid> list;
    // An empty list is only the head and the end byte: "TPF0", 01, 00, six bytes in all.
    QCOMPARE(vidpovidBytes(list), QByteArray("TPF0\x01\x00", 6));
    RecordList<TVidpovid> back;
    // The target has held a record before it is cleared, so the empty read is checked on a list
    // that was already used.
    back.add();
    back.clear();
    QVERIFY(readVidpovidRecords(vidpovidBytes(list), back).ok());
    QVERIFY(back.isEmpty());

    TVidpovid *place = list.add();
    place->Code = QByteArrayView("01005");
    place->Marks[9][30][5] = 127;
    QByteArray bytes = vidpovidBytes(list);
    // The 2713 bytes are 5 for the head, 7 for the code (tag 06, length 05, five characters), 1350
    // two-byte counts and the end byte. The value 127 in the last cell still takes the one-byte
    // form.
    QCOMPARE(bytes.size(), 2713);
    QVERIFY(bytes.startsWith(QByteArray("TPF0\x01\x06\x05"
                                        "01005",
                                        12)));
    // 200 is above 127, so the last count switches to tag 03 with the two bytes C8 00. The file
    // grows by one byte, to 2714, and ends with 03 C8 00 and the end byte.
    place->Marks[9][30][5] = 200;
    bytes = vidpovidBytes(list);
    QCOMPARE(bytes.size(), 2714);
    QVERIFY(bytes.endsWith(QByteArray("\x03\xC8\x00\x00", 4)));
}

void TestVidpovid::longListInParts_data() {
    QTest::addColumn<int>("threads");
    QTest::newRow("1 thread") << 1;
    QTest::newRow("2 threads") << 2;
    QTest::newRow("3 threads") << 3;
    // The last row passes the NoThreadStarts value of tasks::ThreadLimit in place of a thread
    // count.
    QTest::newRow("no thread can be started") << int(tasks::ThreadLimit::NoThreadStarts);
}

// A long list is written in parts on several threads: the file is each
// record's bytes in order, as one writer gives them.
void TestVidpovid::longListInParts() {
    QFETCH(int, threads);
    RecordList<TVidpovid> list;
    // The expected file is assembled from single-record encodings, so it does not depend on how
    // the long list is split.
    QByteArray expected("TPF0\x01", 5);
    for (int r = 0; r < 2500; ++r) {
        TVidpovid *place = list.add();
        place->Code = QByteArray::number(10000 + r);
        // Each record gets r in one cell and -r in the last cell. Since r runs to 2499, records
        // from 128 on take the two-byte form, and the records differ in length.
        place->Marks[1 + r % 9][1 + r % 30][1 + r % 5] = r; // two, three or four bytes
        place->Marks[9][30][5] = -r;
        RecordList<TVidpovid> one;
        *one.add() = *place;
        const QByteArray single = vidpovidBytes(one);
        // Five head bytes are dropped from the front of each single-record file, and its one end
        // byte from the back.
        expected += single.mid(5, single.size() - 6); // without head and end
    }
    expected += '\0';
    // The limit object is made only after the expected bytes are built and lives to the end of the
    // function, so only the encoding of the whole list runs while it exists.
    const tasks::ThreadLimit limit(threads);
    QVERIFY(vidpovidBytes(list) == expected);
}

void TestVidpovid::textTags_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("code");
    // Tag 12 is followed by a four-byte count of characters, not bytes: the five characters
    // "01005" take 10 bytes, two per character with the low byte first.
    const QByteArray utf16 = QByteArray("\x12") + le32(5) +
                             QByteArray("0\0"
                                        "1\0"
                                        "0\0"
                                        "0\0"
                                        "5\0",
                                        10);
    // Tag 06 carries a one-byte length, while tags 0C and 14 carry a four-byte length written with
    // le32. Every row must come out as the code in the second column.
    QTest::newRow("06") << QByteArray("\x06\x05"
                                      "01005")
                        << QByteArray("01005");
    QTest::newRow("0C") << QByteArray("\x0C" + le32(5) + "01005") << QByteArray("01005");
    QTest::newRow("14") << QByteArray("\x14" + le32(5) + "01005") << QByteArray("01005");
    QTest::newRow("12") << utf16 << QByteArray("01005");
    // The code keeps at most five bytes, so seven characters are cut to the first five.
    QTest::newRow("7 characters keep 5") << QByteArray("\x06\x07"
                                                       "0100599")
                                         << QByteArray("01005");
    QTest::newRow("region") << QByteArray("\x06\x01"
                                          "7")
                            << QByteArray("7");
    // Length 0 gives an empty code; the explicit size keeps the zero length byte.
    QTest::newRow("empty") << QByteArray("\x06\x00", 2) << QByteArray();
    // Converted first, then cut: 8 Cyrillic letters are 16 UTF-8 bytes.
    QTest::newRow("UTF-8 Cyrillic")
        << QByteArray("\x14" + le32(16) + QStringLiteral("Київщина").toUtf8())
        << cp1251::lit("Київщ");
    // "1中2" is five UTF-8 bytes: one for each digit and three for the middle character. That
    // character has no Windows-1251 byte and is stored as '?'.
    QTest::newRow("not in the code page")
        << QByteArray("\x14" + le32(5) + QStringLiteral("1中2").toUtf8()) << QByteArray("1?2");
}

void TestVidpovid::textTags() {
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, code);
    RecordList<TVidpovid> list;
    // The value bytes become the code of a one-record file whose counts are all zero; the error
    // text is printed if the read fails.
    const text::Status st = readVidpovidRecords(oneRecordFile(value), list);
    QVERIFY2(st.ok(), qPrintable(st.error()));
    QCOMPARE(list.count(), 1);
    QCOMPARE(list[0].Code.bytes(), code);
}

// Each row gives the file's bytes, the first error the load must report (an empty string when
// there is none), and how many records the list holds afterwards.
void TestVidpovid::damagedFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("kept");
    RecordList<TVidpovid> two;
    makeVidpovid(two);
    const QByteArray good = oneRecordFile("\x06\x05"
                                          "01005");
    // One whole record is the good file without its 5-byte head and end byte: 7 code bytes and
    // 2700 count bytes. Two copies of it between a head and an end byte make a valid two-record
    // file.
    const QByteArray record = good.mid(5, good.size() - 6);
    const QByteArray twoRecords = "TPF0\x01" + record + record + QByteArray(1, '\0');
    const QString format = QStringLiteral("Invalid stream format");
    const QString property = QStringLiteral("Invalid property value");
    const QString read = QStringLiteral("Stream read error");

    QTest::newRow("wrong signature") << QByteArray("TPF1\x01\x00", 6) << format << 0;
    QTest::newRow("shorter than a signature") << QByteArray("TP") << read << 0;
    // The list tag must be 01; anything else is a property error, not a format error.
    QTest::newRow("list tag not 01") << QByteArray("TPF0\x02\x00", 6) << property << 0;
    // The second record's code carries integer tag 02 where a string tag is required. The first
    // record, already complete, is kept.
    QTest::newRow("string tag 02")
        << QByteArray("TPF0\x01" + record + "\x02\x05" + record.mid(2)) << property << 1;
    // Byte 12 is the tag of the first count (5 head bytes plus 7 code bytes). Tag 06 is a string
    // tag where an integer is needed, and the half-read record is not kept.
    QTest::newRow("integer tag 06") << QByteArray(good).replace(12, 1, "\x06") << property << 0;
    // The file ends 100 bytes into the second record, which is a read error; only the first record
    // stays.
    QTest::newRow("cut inside record 2") << twoRecords.left(5 + record.size() + 100) << read << 1;
    // The file ends eight bytes into record 2: after its seven code bytes and the tag of the first
    // count, whose value byte is missing.
    QTest::newRow("cut inside a value") << twoRecords.left(5 + record.size() + 8) << read << 1;
    // Both records are whole but the end byte is missing. The read still fails, yet both records
    // stay in the list.
    QTest::newRow("end before list end") << twoRecords.left(twoRecords.size() - 1) << read << 2;
    // A length far larger than the file must end as a read error, with nothing kept.
    QTest::newRow("length 7FFFFFFF")
        << QByteArray("TPF0\x01\x0C" + le32(0x7FFFFFFF) + "01005") << read << 0;
    QTest::newRow("UTF-8 length 7FFFFFFF")
        << QByteArray("TPF0\x01\x14" + le32(0x7FFFFFFF)) << read << 0;
    // le32(-1) gives a negative length, which is also a read error.
    QTest::newRow("negative length")
        << QByteArray("TPF0\x01\x0C" + le32(-1) + "01005") << read << 0;
    // The character count asks for far more than the two payload bytes present.
    QTest::newRow("UTF-16 count 7FFFFFFF")
        << QByteArray("TPF0\x01\x12" + le32(0x7FFFFFFF) + "0\0") << read << 0;
    // A count of 1 needs two payload bytes, but only one is there.
    QTest::newRow("odd UTF-16 payload") << QByteArray("TPF0\x01\x12" + le32(1) + "0") << read << 0;
    // Bytes after the end byte are not read: there is no error, the report is not failed, and both
    // records load.
    QTest::newRow("garbage after the end")
        << QByteArray(twoRecords + "\xFF\xFFgarbage") << QString() << 2;
    QTest::newRow("empty file") << QByteArray() << read << 0;
}

void TestVidpovid::damagedFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFETCH(int, kept);
    QTemporaryDir dir;
    QVERIFY(writeFile(fileio::join(dir.path(), QStringLiteral("vidpovid.dat")), bytes));
    stats::ResultStore store;
    RecordList<TVidpovid> &list = store.VidpovidList;
    // Three records are in place before the load, so the kept counts only hold if the load drops
    // them.
    makeVidpovid(list); // cleared by the load
    const Report report = store.LoadVidpovidFile(dir.path());
    // value(0) gives an empty QString when there are no errors, which matches the rows that expect
    // success.
    QCOMPARE(report.errors.value(0), error);
    QCOMPARE(report.failed, !error.isEmpty());
    QCOMPARE(list.count(), kept);
    if (kept)
        QCOMPARE(list[0].Code.bytes(), QByteArray("01005"));
}

void TestVidpovid::loaderFailures() {
    QTemporaryDir dir;
    stats::ResultStore store;
    RecordList<TVidpovid> &list = store.VidpovidList;
    makeVidpovid(list);
    // Missing: the message, and no records of a folder read before.
    QCOMPARE(store.LoadVidpovidFile(dir.path()).errors,
             QStringList{QStringLiteral(
                 "Відсутній файл vidpovid.dat!\n\rПотрібно провести повторну перевірку!")});
    QCOMPARE(list.count(), 0);

    // There but not readable: the list is empty.
    makeVidpovid(list);
    const QString path = fileio::join(dir.path(), QStringLiteral("vidpovid.dat"));
    // A folder with the file's name makes the path exist but not open as a file.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("vidpovid.dat")));
    const Report report = store.LoadVidpovidFile(dir.path());
    QCOMPARE(report.errors.size(), 1);
    // Only the start of the message is fixed; the rest is not compared.
    QVERIFY2(report.errors[0].startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(path)),
             qPrintable(report.errors[0]));
    QVERIFY(list.isEmpty());

    // Nor can a file be made where a folder stands.
    const text::Status st = SaveVidpovidFile(dir.path(), list);
    QVERIFY2(st.error().startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(path)),
             qPrintable(st.error()));
}

void TestVidpovid::failedWriteKeepsOldFile_data() {
    QTest::addColumn<int>("copies");    // how many times the three records stand
    QTest::addColumn<int>("sizeLimit"); // bytes a file may grow to
    // 160 KB, written while it is made; 8 KB, held in the write buffer until
    // the commit (a run of one or two places).
    QTest::newRow("larger than the write buffer") << 20 << 65536;
    // Even one copy of the three records encodes to more than 4096 bytes, so the limit is hit in
    // both rows.
    QTest::newRow("smaller than the write buffer") << 1 << 4096;
}

void TestVidpovid::failedWriteKeepsOldFile() {
    QFETCH(int, copies);
    QFETCH(int, sizeLimit);
    QTemporaryDir dir;
    RecordList<TVidpovid> old, next;
    makeVidpovid(old);
    QVERIFY(SaveVidpovidFile(dir.path(), old).ok());
    const QString path = fileio::join(dir.path(), QStringLiteral("vidpovid.dat"));
    const QByteArray oldBytes = fileBytes(path);
    for (int i = 0; i < copies; ++i)
        makeVidpovid(next);
    // Record 0 of the new list holds 7 where the old file holds 200, so an unchanged file shows
    // that nothing of the new list reached it.
    next[0].Marks[1][1][1] = 7;
    // The encoding must exceed the limit; otherwise the save would succeed and the row would check
    // nothing.
    QVERIFY(vidpovidBytes(next).size() > sizeLimit);
    text::Status st;
    {
        // WriteFault takes the limit as an rlim_t, the POSIX resource-limit type. The inner block
        // ends its life right after the save, so reading back and loading run without it.
        const WriteFault fault{static_cast<rlim_t>(sizeLimit)};
        st = SaveVidpovidFile(dir.path(), next);
    }
    // The save must report a write error instead of succeeding.
    QCOMPARE(st.error(), QStringLiteral("Stream write error"));
    QCOMPARE(fileBytes(path), oldBytes);
    stats::ResultStore store;
    QVERIFY(store.LoadVidpovidFile(dir.path()).ok());
    QCOMPARE(store.VidpovidList.count(), 3);
    // Exactly one file is left in the folder: the failed write leaves no extra file behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

QTEST_GUILESS_MAIN(TestVidpovid)
#include "tst_vidpovid.moc"
