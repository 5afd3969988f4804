// The text exports compared as bytes: the classes and schools tables in both
// layouts, the pupils list with its separators and group headings, the file
// names, and what a failed or refused export leaves behind.

#include "contest/Records.h"
#include "formats/ResultFiles.h"
#include "stats/LevelsView.h"
#include "stats/PupilList.h"
#include "stats/SchoolsView.h"
#include "stats/TextExports.h"
#include "text/Cp1251.h"
#include "text/Messages.h"
#include "text/TextWriter.h"

#include "../support/TestFiles.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using contest::RecordList;
using contest::TUchInfo;
using stats::PupilChoice;
using stats::PupilList;
using stats::TextGrid;

namespace {

// Windows-1251 bytes of lines given in UTF-8, each ended by CR LF.
QByteArray lines(std::initializer_list<const char *> texts) {
    QByteArray out;
    for (const char *t : texts)
        out += cp1251::lit(t) + "\r\n";
    return out;
}

// Runs the given line writer on a fresh TextWriter and returns the bytes it took, so one helper
// serves both the classes and the schools writers.
QByteArray bytesOf(void (*write)(text::TextWriter &, const TextGrid &), const TextGrid &grid) {
    text::TextWriter out;
    write(out, grid);
    return out.take();
}

// Same as bytesOf, but for the pupils writer, which takes a PupilList instead of a grid.
QByteArray pupilBytes(const PupilList &list) {
    text::TextWriter out;
    stats::writePupilLines(out, list);
    return out.take();
}

// The column titles and widths never show up in the expected klasy bytes, so this grid tests only
// how cells, class rows and the empty row are written.
const TextGrid placesGrid() {
    TextGrid grid({QStringLiteral("Код"), QStringLiteral("Назва"),
                   QStringLiteral("Населений пункт"), QStringLiteral("Кількість учасників"),
                   QStringLiteral("Середній бал")},
                  {52, 366, 125, 101, 85});
    grid.addRow({QStringLiteral("01001"), QStringLiteral("Школа №1"), QStringLiteral(" м. Київ"),
                 QStringLiteral("3"), QStringLiteral("75.5")});
    // Class rows leave the code cell empty and indent the name by nine blanks. The klasy writer
    // keeps that indent and gives these rows no number.
    grid.addRow({QString(), QStringLiteral("         6 клас"), QString(), QStringLiteral("2"),
                 QStringLiteral("80")});
    grid.addRow({QString(), QStringLiteral("         9ф клас"), QString(), QStringLiteral("1"),
                 QStringLiteral("66.5")});
    // The empty row comes out as a line of ten blanks between the two places.
    grid.addEmptyRow();
    grid.addRow({QStringLiteral("01002"), QStringLiteral("Ліцей"), QString(), QStringLiteral("1"),
                 QStringLiteral("40")});
    return grid;
}

// Fills slot 1 and the matching total with the same values, so tables built from either one agree.
void addPlace(RecordList<contest::TShkola> &list, const char *code, int pupils, double sum,
              int excellent, int good) {
    contest::TShkola *r = list.add();
    r->Code = code;
    r->Pupils[1] = r->PupilsTotal = pupils;
    r->ScoreSum[1] = r->ScoreSumTotal = sum;
    r->Excellent[1] = r->ExcellentTotal = excellent;
    r->Good[1] = r->GoodTotal = good;
}

// Four places, with a name only for 01001. The expected tables list only 01001 and 01002, so the
// rows coded "1" and "00" never reach the output. 01001 averages 300 / 4 = 75 and 01002 averages
// 101 / 2 = 50.5, which are the numbers expected in the places table.
struct Results {
    RecordList<contest::TShkola> shkola;
    RecordList<contest::TNazva> nazva;
    Results() {
        addPlace(shkola, "01001", 4, 300, 1, 2);
        addPlace(shkola, "01002", 2, 101, 0, 1);
        addPlace(shkola, "1", 6, 401, 1, 3);
        addPlace(shkola, "00", 6, 401, 1, 3);
        contest::TNazva *n = nazva.add();
        n->Code = "01001";
        n->Name = cp1251::lit("Школа №1, м. Київ");
    }
};

// Returns plain file names sorted by name, so a comparison also catches any stray or temporary
// file left in the folder.
QStringList filesIn(const QString &folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestTextExports : public QObject {
    Q_OBJECT
private slots:
    // scoreFollowsTheLocale changes the default locale. Resetting it before every test, and again
    // when the run ends, keeps decimal points in the other expected bytes.
    void init() { QLocale::setDefault(QLocale::c()); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }
    void klasy_data();
    void klasy();
    void shkoly_data();
    void shkoly();
    void pupils_data();
    void pupils();
    void scoreFollowsTheLocale();
    void pupilsFileName_data();
    void pupilsFileName();
    void refusedFolders_data();
    void refusedFolders();
    void failedExportKeepsTheOldFile();
    void exportReplacesTheFile();
};

void TestTextExports::klasy_data() {
    QTest::addColumn<TextGrid>("grid");
    QTest::addColumn<QByteArray>("bytes");
    // Only record rows are numbered; class rows start with the empty code
    // cell and keep their nine blanks; a separator is ten blanks.
    QTest::newRow("per class") << placesGrid()
                               << lines({"1.  01001  Школа №1   м. Київ  3  75.5  ",
                                         "           6 клас    2  80  ",
                                         "           9ф клас    1  66.5  ", "          ",
                                         "2.  01002  Ліцей    1  40  "});
    // The four-column regions layout has no settlement column, yet its line still ends the way the
    // five-column one does.
    TextGrid regions({QStringLiteral("Код"), QStringLiteral("Область"),
                      QStringLiteral("Кількість учасників"), QStringLiteral("Середній бал")},
                     {52, 491, 101, 85});
    regions.addRow({QStringLiteral("5"), QStringLiteral("Житомирська область"), QStringLiteral("3"),
                    QStringLiteral("50")});
    // The fifth cell of the four-column layout is empty: average, four blanks.
    QTest::newRow("regions") << regions << lines({"1.  5  Житомирська область  3  50    "});

    const Results results;
    QTest::newRow("places table") << stats::levelsTable(results.shkola, results.nazva, false, false)
                                  << lines({"1.  01001  Школа №1   м. Київ  4  75  ",
                                            "2.  01002      2  50.5  "});
    // With no records the table holds only what the writer turns into one ten-blank separator
    // line.
    const RecordList<contest::TShkola> none;
    QTest::newRow("no records") << stats::levelsTable(none, results.nazva, false, true)
                                << lines({"          "});
}

void TestTextExports::klasy() {
    QFETCH(TextGrid, grid);
    QFETCH(QByteArray, bytes);
    QCOMPARE(bytesOf(stats::writeKlasyLines, grid), bytes);
}

void TestTextExports::shkoly_data() {
    QTest::addColumn<TextGrid>("grid");
    QTest::addColumn<QByteArray>("bytes");
    const Results results;
    // Each place gives three lines: code, name, settlement and pupil count, then its excellent and
    // good counts. For 01001 these are 4, 1 and 2, and 01002 has no name, so its name cells come
    // out empty.
    QTest::newRow("places") << stats::schoolsTable(results.shkola, results.nazva, false)
                            << lines({"01001  Школа №1   м. Київ  4  ",
                                      "     Відмінних результатів    1  ",
                                      "     Добрих результатів    2  ", "01002      2  ",
                                      "     Відмінних результатів    0  ",
                                      "     Добрих результатів    1  "});
    // A name stored by another program with line ends and 0x1A stays on its row.
    TextGrid broken({QStringLiteral("Код"), QStringLiteral("Назва"),
                     QStringLiteral("Населений пункт"), QStringLiteral("Кількість учасників")},
                    {52, 451, 125, 101});
    // Each control character becomes one blank. CR LF gives "Школа  №1", and 0x1A plus the
    // two-blank cell gap plus the tab gives the four blanks before "Київ".
    broken.addRow({QStringLiteral("01001"), QStringLiteral("Школа\r\n№1\x1A"),
                   QStringLiteral("\tКиїв"), QStringLiteral("4")});
    QTest::newRow("control characters") << broken << lines({"01001  Школа  №1    Київ  4  "});
    // With no places the three lines are blanks only: eight wide for the places layout, six wide
    // when the regions flag is set.
    const RecordList<contest::TShkola> none;
    QTest::newRow("no places") << stats::schoolsTable(none, results.nazva, false)
                               << lines({"        ", "        ", "        "});
    QTest::newRow("no regions") << stats::schoolsTable(none, results.nazva, true)
                                << lines({"      ", "      ", "      "});
}

void TestTextExports::shkoly() {
    QFETCH(TextGrid, grid);
    QFETCH(QByteArray, bytes);
    QCOMPARE(bytesOf(stats::writeShkolyLines, grid), bytes);
}

void TestTextExports::pupils_data() {
    QTest::addColumn<PupilChoice>("choice");
    QTest::addColumn<QByteArray>("bytes");
    // No mark, no pupil code; a separator is thirteen blanks.
    QTest::newRow("list")
        << PupilChoice{}
        << lines({"Адаменко Олег    01001    6    120", "Бойко Ірина    01001    6    30",
                  "Вовк Петро    01001    9ф    85", "Гнатюк Анна    01001    11    30.25",
                  "Дорош Іван    01001        50", "             ",
                  "Ємець Марія    02001    11    45", "Жук Роман    02001    9ф    29.75",
                  "Зінченко Ольга    02001    12    70", "Іщенко Тарас    02001    10ф    30"});
    // A heading is five blanks, the title and eight blanks.
    QTest::newRow("grouped specials")
        << PupilChoice{{}, true, false, true}
        << lines({"     9Ф клас        ", "Вовк Петро    01001    9ф    85",
                  "Жук Роман    02001    9ф    29.75", "             ", "     10ф клас        ",
                  "Іщенко Тарас    02001    10ф    30", "             ", "     11ф клас        "});
    // A place code matching nobody still yields one separator line, not an empty file.
    QTest::newRow("nobody") << PupilChoice{QByteArray("09009")} << lines({"             "});
}

void TestTextExports::pupils() {
    QFETCH(PupilChoice, choice);
    QFETCH(QByteArray, bytes);
    RecordList<TUchInfo> source;
    // The fixture must parse cleanly. Sorting by code before building is what puts the rows in the
    // expected order.
    QVERIFY(resultfiles::readGreatRecords(fixtureBytes(QStringLiteral("pupils/great.dat")), source)
                .ok());
    source.sort(contest::CompareUchInfoByCode);
    QCOMPARE(pupilBytes(PupilList::build(source, choice, contest::Limits())), bytes);
}

// Numbers are written as the list shows them, in the user's format.
void TestTextExports::scoreFollowsTheLocale() {
    // The Ukrainian default turns 1030.25 into "1030,25", with no group separator. The two
    // identical records are both written; duplicates are not merged.
    QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    RecordList<TUchInfo> source;
    TUchInfo *pupil = source.add();
    pupil->PlaceCode = "01001";
    pupil->Surname = cp1251::lit("Жук");
    pupil->FirstName = cp1251::lit("Роман");
    pupil->Klas = "7";
    pupil->Score = 1030.25;
    TUchInfo *same = source.add();
    *same = *pupil;
    QCOMPARE(pupilBytes(PupilList::build(source, {}, contest::Limits())),
             lines({"Жук Роман    01001    7    1030,25", "Жук Роман    01001    7    1030,25"}));
    // Each export formats in the locale of its time.
    QLocale::setDefault(QLocale::c());
    QCOMPARE(pupilBytes(PupilList::build(source, {}, contest::Limits())),
             lines({"Жук Роман    01001    7    1030.25", "Жук Роман    01001    7    1030.25"}));
}

void TestTextExports::pupilsFileName_data() {
    QTest::addColumn<QString>("placeText");
    QTest::addColumn<QString>("fileName");
    // Five ASCII digits name the file after the code. Any other text that is not five characters
    // long, such as the all-places label or "0100", falls back to uchni.txt.
    QTest::newRow("place") << "01005"
                           << "01005.txt";
    QTest::newRow("all places") << "Всі учасники разом"
                                << "uchni.txt";
    QTest::newRow("short") << "0100"
                           << "uchni.txt";
    // Five characters that are not a place code name no file at all.
    QTest::newRow("parent folder") << "../ab"
                                   << "";
    QTest::newRow("letter") << "0100a"
                            << "";
    QTest::newRow("blank") << "0100 "
                           << "";
    // The last character is a non-ASCII digit, so this is refused like a letter or a blank.
    QTest::newRow("other digits") << "0100٥"
                                  << "";
}

void TestTextExports::pupilsFileName() {
    QFETCH(QString, placeText);
    QFETCH(QString, fileName);
    QCOMPARE(stats::pupilsFileName(placeText), fileName);
    // Exporting into a "sub" folder lets the test see whether a name like "../ab" would escape
    // into the parent. Both folders must stay empty on refusal.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const text::Status status =
        stats::exportPupils(dir.path() + QStringLiteral("/sub"), placeText, PupilList());
    // A refused name gives an error that quotes the text as typed.
    if (fileName.isEmpty()) {
        QVERIFY(!status.ok());
        QCOMPARE(status.error(),
                 QStringLiteral("Неправильний код місця проведення: %1. Файл не записано.")
                     .arg(placeText));
        QCOMPARE(filesIn(dir.path() + QStringLiteral("/sub")), QStringList());
        QCOMPARE(filesIn(dir.path()), QStringList());
    } else {
        QVERIFY2(status.ok(), qPrintable(status.error()));
        QCOMPARE(filesIn(dir.path() + QStringLiteral("/sub")), QStringList{fileName});
        // An empty PupilList still writes its single separator line.
        QCOMPARE(fileBytes(dir.path() + QStringLiteral("/sub/") + fileName),
                 QByteArray("             \r\n"));
    }
}

void TestTextExports::refusedFolders_data() {
    QTest::addColumn<QString>("sub");
    // An empty folder string and a folder that does not exist must both be refused.
    QTest::newRow("no data folder") << QString();
    QTest::newRow("missing folder") << QStringLiteral("gone");
}

// No export is written without its folder, not even into the working
// directory.
void TestTextExports::refusedFolders() {
    QFETCH(QString, sub);
    QTemporaryDir dir;
    const QString folder = sub.isEmpty() ? QString() : dir.filePath(sub);
    // The temporary directory becomes the working directory, so any fallback write into it would
    // show up in the final listing. The old directory is restored before the comparisons, because
    // a failing QCOMPARE returns at once and would leave it changed.
    const QString cwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const text::Status klasy = stats::exportKlasy(folder, placesGrid());
    const text::Status shkoly = stats::exportShkoly(folder, placesGrid());
    const text::Status pupils = stats::exportPupils(folder, QStringLiteral("01001"), PupilList());
    QDir::setCurrent(cwd);
    for (const text::Status &s : {klasy, shkoly, pupils})
        QCOMPARE(s.error(), msg::fileNotFound());
    QCOMPARE(filesIn(dir.path()), QStringList());
}

void TestTextExports::failedExportKeepsTheOldFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("klasy.txt"));
    const QByteArray old = "an older table of classes\r\n";
    // An older klasy.txt is put in place first, so the test can check it survives the failed
    // export.
    QVERIFY(writeFile(path, old));
    text::Status status;
    {
        // The fault only lasts for this block, so only this export is made to fail, and the file
        // checks that follow read without it.
        const WriteFault fault;
        status = stats::exportKlasy(dir.path(), placesGrid());
    }
    QVERIFY(!status.ok());
    QVERIFY(!status.error().isEmpty());
    QCOMPARE(fileBytes(path), old);
    // Besides keeping the old bytes, the failed export must leave no second file behind.
    QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("klasy.txt")});
}

void TestTextExports::exportReplacesTheFile() {
    QTemporaryDir dir;
    const Results results;
    QVERIFY(
        stats::exportShkoly(dir.path(), stats::schoolsTable(results.shkola, results.nazva, false))
            .ok());
    const RecordList<contest::TShkola> none;
    // The second export, in the regions layout, must replace the file whole. Its three six-blank
    // lines are shorter than the first table, so leftover bytes would break the comparison.
    QVERIFY(stats::exportShkoly(dir.path(), stats::schoolsTable(none, results.nazva, true)).ok());
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("shkoly.txt"))),
             lines({"      ", "      ", "      "}));
}

// No application object is created, since these tests need no event loop or GUI.
QTEST_APPLESS_MAIN(TestTextExports)
#include "tst_textexports.moc"
