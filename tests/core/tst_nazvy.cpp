// The place-information file: group lookup by code, the old text-file rules,
// short files and a missing file.

#include "formats/NazvyFile.h"
#include "text/Cp1251.h"

#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

using formats::NazvyFile;

// Each slot drives NazvyFile through a temporary file or an in-memory byte array; find() is fed by
// the rows of find_data().
class TestNazvy : public QObject {
    Q_OBJECT
private slots:
    void find_data();
    void find();
    void missingFileIsReported();
    void lookupIgnoresLetterCaseOfFileName();
    void writerRoundTrip();
};

namespace {
// Converts a UTF-8 literal with cp1251::lit, so expected names compare byte for byte with what the
// file holds.
QByteArray b(const char *utf8) {
    return cp1251::lit(utf8);
}
} // namespace

void TestNazvy::find_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("locality");
    QTest::addColumn<QByteArray>("coordinator");

    // Two groups of four lines each (code, name, locality, coordinator); the second group's last
    // line has no CRLF after it.
    const QByteArray two = "01001\r\n" + b("Школа №1") + "\r\n" + b("Київ") + "\r\n" +
                           b("Петренко О.І.") +
                           "\r\n"
                           "02005\r\n" +
                           b("Ліцей") + "\r\n" + b("Вінниця") + "\r\n" + b("Коваль Н.");
    // The end of the file must close the coordinator line just as a line end would.
    QTest::newRow("last group without final line end")
        << two << QByteArray("02005") << true << b("Ліцей") << b("Вінниця") << b("Коваль Н.");
    QTest::newRow("first group") << two << QByteArray("01001") << true << b("Школа №1") << b("Київ")
                                 << b("Петренко О.І.");
    // A miss still returns an entry: find() checks has_value() and that code echoes the asked
    // code, with all three fields empty.
    QTest::newRow("absent code") << two << QByteArray("03003") << false << QByteArray()
                                 << QByteArray() << QByteArray();
    // A trailing blank in the asked code gives no match, so codes are not trimmed before
    // comparing.
    QTest::newRow("code compared exactly")
        << two << QByteArray("01001 ") << false << QByteArray() << QByteArray() << QByteArray();

    QByteArray lf = two;
    lf.replace("\r\n", "\n");
    QTest::newRow("LF line ends") << lf << QByteArray("02005") << true << b("Ліцей") << b("Вінниця")
                                  << b("Коваль Н.");

    // The file stops after the name: the group still counts as found, and the lines it lacks come
    // back empty.
    QTest::newRow("cut inside the group")
        << QByteArray("01001\r\n" + b("Школа") + "\r\n") << QByteArray("01001") << true
        << b("Школа") << QByteArray() << QByteArray();

    // Only the first line of a group is a code: a code standing as another
    // group's name is not taken.
    const QByteArray shifted = "01001\r\n02005\r\nX\r\nY\r\n02005\r\nA\r\nB\r\nC\r\n";
    QTest::newRow("groups of four lines") << shifted << QByteArray("02005") << true
                                          << QByteArray("A") << QByteArray("B") << QByteArray("C");

    const QByteArray longName(600, 'N');
    // A 600-byte name comes back whole, not cut to any fixed line length.
    QTest::newRow("whole long lines")
        << QByteArray("01001\r\n" + longName + "\r\nL\r\nC\r\n") << QByteArray("01001") << true
        << longName << QByteArray("L") << QByteArray("C");
    // The byte 1A stops reading, so the group written after it is never seen.
    QTest::newRow("byte 1A ends the file")
        << QByteArray("01001\r\nA\r\nB\r\nC\r\n\x1A"
                      "02005\r\nD\r\nE\r\nF\r\n")
        << QByteArray("02005") << false << QByteArray() << QByteArray() << QByteArray();
}

void TestNazvy::find() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, code);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nazvy.dat"));
    // Each row's bytes are written to a fresh temporary directory, then looked up by path.
    QVERIFY(writeFile(path, file));

    bool found = false;
    QString error;
    const auto entry = NazvyFile::find(path, code, &found, &error);
    // Only a failed read yields no value; the error text is printed when it does.
    QVERIFY2(entry.has_value(), qPrintable(error));
    QTEST(found, "found");
    QCOMPARE(entry->code, code);
    QTEST(entry->name, "name");
    QTEST(entry->locality, "locality");
    QTEST(entry->coordinator, "coordinator");
}

void TestNazvy::missingFileIsReported() {
    QTemporaryDir dir;
    bool found = true;
    QString error;
    QVERIFY(!NazvyFile::find(NazvyFile::pathIn(dir.path()), "01001", &found, &error));
    // The error text is compared exactly.
    QCOMPARE(error, QStringLiteral("File not found"));
}

void TestNazvy::lookupIgnoresLetterCaseOfFileName() {
    QTemporaryDir dir;
    // The file is written under an upper-case name.
    QVERIFY(
        NazvyFile::write(dir.filePath(QStringLiteral("NAZVY.DAT")), {{"01001", "A", "B", "C"}}));
    // pathIn() returns the name as it exists in the directory, upper case included.
    QCOMPARE(NazvyFile::pathIn(dir.path()), dir.filePath(QStringLiteral("NAZVY.DAT")));
    bool found = false;
    // A null error pointer is accepted.
    const auto entry = NazvyFile::find(NazvyFile::pathIn(dir.path()), "01001", &found, nullptr);
    QVERIFY(entry && found);
    QCOMPARE(entry->coordinator, QByteArray("C"));
}

void TestNazvy::writerRoundTrip() {
    const QList<formats::NazvyEntry> entries{{"01001", b("Гімназія"), b("Львів"), b("Ґудзь")},
                                             {"25100", "", "", ""}};
    // bytes() ends every line with CRLF, the last one included, and writes empty fields as empty
    // lines.
    const QByteArray bytes = NazvyFile::bytes(entries);
    QCOMPARE(bytes, QByteArray("01001\r\n" + b("Гімназія") + "\r\n" + b("Львів") + "\r\n" +
                               b("Ґудзь") + "\r\n25100\r\n\r\n\r\n\r\n"));
    bool found = false;
    // findIn() searches bytes in memory; a group whose three fields are empty still counts as
    // found.
    QCOMPARE(NazvyFile::findIn(bytes, "25100", &found).name, QByteArray());
    QVERIFY(found);
}

QTEST_GUILESS_MAIN(TestNazvy)
#include "tst_nazvy.moc"
