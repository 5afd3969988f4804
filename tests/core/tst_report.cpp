// The printed tables and their page frame on a recording canvas with fixed
// metrics (every character 10 dots wide, every text 25 high) on a page of
// 4960 x 7016 dots: m 354, o 208, h 104, PA 6308, limits 60 and 61. Every
// expected coordinate below is worked out by hand from those numbers.

#include "report/PageFrame.h"
#include "report/RecordingCanvas.h"
#include "report/TableReports.h"

#include "../support/RecordedPages.h"

#include <QTest>

using namespace report;
using Op = RecordingCanvas::Op;
using recorded::column;
using recorded::find;

namespace {

// The page margin m of the A4 page; the tests use it both as the left edge of the columns and as
// the top of the header bar.
constexpr int L = 354;
// The line unit h: a row numbered J prints at y = J * H, so J = 7 lands at 728.
constexpr int H = 104;
// Last row number a class table fills on a page; a row at J = 60 prints at y = 6240.
constexpr int P = 60;       // class table
constexpr int PSchool = 61; // school table

// Expected footer text for page n; with 10-dot characters the text for pages 1..9 is 7 characters
// or 70 dots wide, which sets the footer positions checked below.
QString footerText(int n) {
    return QStringLiteral("стор. %1").arg(n);
}

// Five-column class grid; the header bar prints its own short headings, so the tests compare
// against their own list rather than these texts.
stats::TextGrid classGrid() {
    return stats::TextGrid({QStringLiteral("Код"), QStringLiteral("Назва"),
                            QStringLiteral("Населений пункт"), QStringLiteral("Учасників"),
                            QStringLiteral("Середній бал")},
                           {50, 200, 100, 60, 60});
}

// Four-column grid with a region column; regionsLayout shows the region printing at L + 50 on one
// line, without wrapping.
stats::TextGrid classRegionsGrid() {
    return stats::TextGrid({QStringLiteral("Код"), QStringLiteral("Область"),
                            QStringLiteral("Учасників"), QStringLiteral("Середній бал")},
                           {50, 200, 60, 60});
}

// Four-column school grid; in these tests its count prints at L + 550 and its names wrap at 50
// characters.
stats::TextGrid schoolGrid() {
    return stats::TextGrid({QStringLiteral("Код"), QStringLiteral("Назва"),
                            QStringLiteral("Населений пункт"), QStringLiteral("Кількість")},
                           {50, 200, 100, 60});
}

// Collects the text of each recorded op in order, so a whole column can be compared with one
// QStringList.
QStringList texts(const QList<Op> &ops) {
    QStringList out;
    for (const Op &o : ops)
        out << o.text;
    return out;
}

} // namespace

// Each slot drives printClassTable, printSchoolTable or PageFrame against a RecordingCanvas and
// checks the recorded ops; each _data slot feeds rows into the slot of the same name.
class TestReport : public QObject {
    Q_OBJECT
private slots:
    void measures_data();
    void measures();
    void jobAndFailures_data();
    void jobAndFailures();
    void headerBarAndFooter();
    void pagesOfAClassTable();
    void emptyTablePrintsOnePage();
    void separatorBreaksEarlier_data();
    void separatorBreaksEarlier();
    void schoolRecordsStayTogether_data();
    void schoolRecordsStayTogether();
    void wrapping_data();
    void wrapping();
    void wrappedNameAtTheLimitStaysOnItsPage();
    void regionsLayout();
    void headingBlock_data();
    void headingBlock();
};

// Rows give a page size and the six measures it must produce, or no measures at all; the middle
// rows pick sizes where halves and MulDiv rounding change the result.
void TestReport::measures_data() {
    QTest::addColumn<QSize>("page");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QList<int>>("expected"); // m, o, h, PA, trunc limit, MulDiv limit
    QTest::newRow("A4 at 600 dpi")
        << QSize(4960, 7016) << true << QList<int>{354, 208, 104, 6308, 60, 61};
    // o = 209 (MulDiv rounds 208.52 up); h = Round(104.5) = 104, half to even.
    QTest::newRow("odd line unit")
        << QSize(4960, 7050) << true << QList<int>{354, 209, 104, 6342, 60, 61};
    // m = Round(2.5) = 2; o = 21; h = Round(10.5) = 10.
    QTest::newRow("halves to even") << QSize(35, 710) << true << QList<int>{2, 21, 10, 706, 67, 67};
    // A zero side gives no measures, and jobAndFailures shows such a page failing before any job
    // is begun.
    QTest::newRow("no width") << QSize(0, 7016) << false << QList<int>{};
    QTest::newRow("no height") << QSize(4960, 0) << false << QList<int>{};
    QTest::newRow("negative") << QSize(-1, -1) << false << QList<int>{};
    // 16 * 21 / 710 = 0.47: no line unit.
    QTest::newRow("too low for a line") << QSize(4960, 16) << false << QList<int>{};
}

void TestReport::measures() {
    QFETCH(QSize, page);
    QFETCH(bool, valid);
    QFETCH(QList<int>, expected);
    // of() returns an empty optional for an unusable page rather than measures full of zeros.
    const std::optional<PageMeasures> m = PageMeasures::of(page);
    QCOMPARE(m.has_value(), valid);
    // Invalid rows carry an empty list, so values are compared only when measures exist.
    if (!m)
        return;
    // On A4 the two limits differ by one, 60 and 61, matching P for the class table and PSchool
    // for the school table.
    QCOMPARE((QList<int>{m->m, m->o, m->h, m->pa, m->truncLimit(), m->mulDivLimit()}), expected);
}

// accept answers the print dialog; failBegin and failNewPageAt make the canvas refuse to begin the
// job or to start the given page.
void TestReport::jobAndFailures_data() {
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QSize>("page");
    QTest::addColumn<bool>("failBegin");
    QTest::addColumn<int>("failNewPageAt");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QList<int>>("counts"); // begun, ended, aborted
    const QSize a4(4960, 7016);
    QTest::newRow("printed") << true << a4 << false << 0 << Outcome::Printed << QList<int>{1, 1, 0};
    QTest::newRow("dialog cancelled")
        << false << a4 << false << 0 << Outcome::Cancelled << QList<int>{0, 0, 0};
    // An unusable page fails after the dialog but before anything is begun, so nothing is ended or
    // aborted.
    QTest::newRow("invalid page") << true << QSize(0, 0) << false << 0 << Outcome::PrinterFailed
                                  << QList<int>{0, 0, 0};
    // A refused begin is still followed by one abort, so the job never stays open.
    QTest::newRow("begin fails") << true << a4 << true << 0 << Outcome::PrinterFailed
                                 << QList<int>{0, 0, 1};
    // The 100 rows need page 2; refusing it aborts the begun job without ending it.
    QTest::newRow("second page fails")
        << true << a4 << false << 2 << Outcome::PrinterFailed << QList<int>{1, 0, 1};
}

void TestReport::jobAndFailures() {
    QFETCH(bool, accept);
    QFETCH(QSize, page);
    QFETCH(bool, failBegin);
    QFETCH(int, failNewPageAt);
    QFETCH(Outcome, outcome);
    QFETCH(QList<int>, counts);
    stats::TextGrid grid = classGrid();
    // 54 rows fit page 1, leaving 46 for page 2.
    for (int i = 0; i < 100; ++i) // two pages
        grid.addRow({QString::number(i)});
    RecordingCanvas c;
    c.acceptDialog = accept;
    c.page = page;
    c.failBegin = failBegin;
    c.failNewPageAt = failNewPageAt;
    // Every outcome, a cancelled dialog included, comes back as the return value while the canvas
    // counts the calls.
    QCOMPARE(printClassTable(c, settings::designedPrintFont(), grid, false), outcome);
    // Title and orientation are set before the dialog, whatever follows.
    QCOMPARE(c.title, QStringLiteral("Solvar Stats"));
    QVERIFY(c.portrait);
    // Exactly one dialog is shown in each case, even when the page later proves unusable.
    QCOMPARE(c.dialogs, 1);
    QCOMPARE((QList<int>{c.begun, c.ended, c.aborted}), counts);
    // Whatever failed, no job is left open at the end.
    QVERIFY(!c.open);
    if (outcome == Outcome::Printed)
        QCOMPARE(c.penWidth(), 2); // left on the printer for the next job
}

void TestReport::headerBarAndFooter() {
    stats::TextGrid grid = classGrid();
    grid.addRow({QStringLiteral("01001"), QStringLiteral("Ліцей"), QString(), QStringLiteral("3"),
                 QStringLiteral("4,5")});
    RecordingCanvas c;
    settings::VclFont font = settings::designedPrintFont();
    font.color = 0x000000FF; // red: text is printed black whatever the font's colour
    QCOMPARE(printClassTable(c, font, grid, false), Outcome::Printed);
    const QList<Op> ops = c.onPage(1);

    // The bar: silver, outlined with pen width 2, from L to PW - R, o high.
    QCOMPARE(ops[0].kind, Op::Rectangle);
    // Bar width 4960 - 2 * 354 = 4252 and height o = 208, with its corner at the margin.
    QCOMPARE(ops[0].rect, QRect(L, L, 4960 - 2 * L, 208));
    QCOMPARE(ops[0].brush, Silver);
    QCOMPARE(ops[0].penWidth, 2);
    // Each heading is clipped to its own width, 2 dots inside the bar, and
    // centred: 354 + Round(104) - Round(12.5) = 446.
    const QStringList headings{QStringLiteral("Код"), QStringLiteral("Назва"),
                               QStringLiteral("Нас. пункт"), QStringLiteral("К-ть уч."),
                               QStringLiteral("Сер. бал")};
    // Heading offsets in characters from L; at 10 dots a character the third heading starts at 354
    // + 380 = 734.
    const int ks[] = {2, 8, 38, 50, 56};
    for (int i = 0; i < 5; ++i) {
        const Op &h = ops[1 + i];
        QCOMPARE(h.kind, Op::ClippedText);
        QCOMPARE(h.text, headings[i]);
        QCOMPARE(h.at, QPoint(L + ks[i] * 10, 446));
        // Top 356 and height 204 are the bar's 354 and 208 less 2 dots at each edge; the width is
        // the heading's own text, 10 dots per character.
        QCOMPARE(h.rect, QRect(L + ks[i] * 10, 356, 10 * headings[i].size(), 204));
        QVERIFY(h.bold);
        QCOMPARE(h.brush, Silver);
    }
    // The row: regular, black on white, at J = 7.
    const std::optional<Op> code = find(c, 1, QStringLiteral("01001"));
    QVERIFY(code);
    // The first row of page 1 is J = 7, so y = 7 * 104 = 728, and the code cell stands 20 dots
    // right of the margin.
    QCOMPARE(code->at, QPoint(L + 20, 7 * H));
    QVERIFY(!code->bold);
    QCOMPARE(code->brush, White);
    QCOMPARE(code->fontColor, Black);
    // The footer: yf = 7016 - 354 - 25; the rule runs left by the width of
    // the text and "www"; the text ends at the right margin, 5 dots lower.
    const Op &rule = ops[ops.size() - 2];
    const Op &foot = ops.last();
    QCOMPARE(rule.kind, Op::Line);
    // 4606 = 4960 - 354 is the right margin; 6637 = 7016 - 354 - 25.
    QCOMPARE(rule.at, QPoint(4606, 6637));
    QCOMPARE(rule.to, QPoint(4606 - 100, 6637));
    QCOMPARE(foot.text, footerText(1));
    // The 70-dot text starts at 4536 so that it ends on the margin.
    QCOMPARE(foot.at, QPoint(4606 - 70, 6642));
    QVERIFY(!foot.bold);
}

void TestReport::pagesOfAClassTable() {
    // The first page holds rows 7..60 (54 rows), later pages 6..60 (55).
    stats::TextGrid grid = classGrid();
    // 110 rows: 54 fill page 1, 55 fill page 2 and one is left for page 3.
    for (int i = 1; i <= 54 + 55 + 1; ++i)
        grid.addRow({QStringLiteral("r%1").arg(i)});
    RecordingCanvas c;
    QCOMPARE(printClassTable(c, settings::designedPrintFont(), grid, false), Outcome::Printed);
    QCOMPARE(c.pages, 3);
    // Only the code cell starts at L + 20, so the ops found at this x give one per printed row.
    const int x = L + 20;
    const QList<Op> page1 = column(c, 1, x);
    QCOMPARE(page1.size(), 54);
    // 728 = 7 * 104, the first row below the header bar.
    QCOMPARE(page1.first().at.y(), 728);
    QCOMPARE(page1.last().at.y(), P * H);
    const QList<Op> page2 = column(c, 2, x);
    QCOMPARE(page2.size(), 55);
    QCOMPARE(page2.first().text, QStringLiteral("r55"));
    // Later pages start one row higher, at J = 6, y = 624.
    QCOMPARE(page2.first().at.y(), 6 * H);
    QCOMPARE(page2.last().at.y(), P * H);
    // Only r110 reaches the third page.
    QCOMPARE(texts(column(c, 3, x)), QStringList{QStringLiteral("r110")});
    for (int page = 1; page <= 3; ++page) {
        // The header bar repeats with the headings of row 0, and the pages
        // are numbered 1..3.
        const QList<Op> ops = c.onPage(page);
        QCOMPARE(ops[0].rect.top(), L);
        QCOMPARE(ops[1].text, QStringLiteral("Код"));
        QCOMPARE(ops[2].text, QStringLiteral("Назва"));
        QCOMPARE(ops.last().text, footerText(page));
    }
}

void TestReport::emptyTablePrintsOnePage() {
    // Both table kinds get a single empty row; the class table runs with its per-class switch on.
    for (bool school : {false, true}) {
        stats::TextGrid grid = school ? schoolGrid() : classGrid();
        grid.addEmptyRow();
        RecordingCanvas c;
        const Outcome outcome =
            school ? printSchoolTable(c, settings::designedPrintFont(), grid, false)
                   : printClassTable(c, settings::designedPrintFont(), grid, true);
        QCOMPARE(outcome, Outcome::Printed);
        QCOMPARE(c.pages, 1);
        // The bar and its headings, the rule and the footer; nothing else.
        QList<Op> plain;
        // Headings are ClippedText ops, so keeping plain Text ops leaves only row cells and the
        // footer.
        for (const Op &o : c.textsOnPage(1))
            if (o.kind == Op::Text)
                plain.append(o);
        // The empty row prints no cell, so the footer is the only plain text left.
        QCOMPARE(texts(plain), QStringList{footerText(1)});
    }
}

void TestReport::separatorBreaksEarlier_data() {
    QTest::addColumn<int>("separatorRow"); // J the separator would print at
    QTest::addColumn<bool>("perClass");
    QTest::addColumn<bool>("breaks");
    // With per-class rows, an empty separator at J = 54 sends the next record to a new page, while
    // at 53 both stay.
    QTest::newRow("P - 6 breaks") << P - 6 << true << true;
    QTest::newRow("P - 7 stays") << P - 7 << true << false;
    QTest::newRow("without class rows") << P - 6 << false << false;
}

void TestReport::separatorBreaksEarlier() {
    QFETCH(int, separatorRow);
    QFETCH(bool, perClass);
    QFETCH(bool, breaks);
    stats::TextGrid grid = classGrid();
    // Filler class rows take J = 7 up to separatorRow - 1 on page 1.
    for (int j = 7; j < separatorRow; ++j)
        grid.addRow({QString(), QStringLiteral("         6 клас"), QString(), QStringLiteral("1")});
    // This empty row is the separator at J = separatorRow; the record follows at separatorRow + 1.
    grid.addEmptyRow();
    grid.addRow({QStringLiteral("02002"), QStringLiteral("Школа")});
    RecordingCanvas c;
    QCOMPARE(printClassTable(c, settings::designedPrintFont(), grid, perClass), Outcome::Printed);
    // The break moves the record, so the search looks on page 2 only when a break is expected.
    QCOMPARE(c.pages, breaks ? 2 : 1);
    const std::optional<Op> record = find(c, breaks ? 2 : 1, QStringLiteral("02002"));
    QVERIFY(record);
    // After a break the separator prints empty at J = 6 and the record at 7.
    QCOMPARE(record->at.y(), (breaks ? 7 : separatorRow + 1) * H);
}

void TestReport::schoolRecordsStayTogether_data() {
    QTest::addColumn<int>("recordRow");
    QTest::addColumn<bool>("moves");
    // A record at 59 followed by two result rows at 60 and 61 goes to page 2 as a group; at 58 the
    // group stays on page 1.
    QTest::newRow("P - 2 moves") << PSchool - 2 << true;
    QTest::newRow("P - 3 stays") << PSchool - 3 << false;
}

void TestReport::schoolRecordsStayTogether() {
    QFETCH(int, recordRow);
    QFETCH(bool, moves);
    stats::TextGrid grid = schoolGrid();
    // Filler rows take J = 7 to recordRow - 1.
    for (int j = 7; j < recordRow; ++j)
        grid.addRow(
            {QString(), QStringLiteral("   Добрих результатів"), QString(), QStringLiteral("1")});
    grid.addRow(
        {QStringLiteral("03003"), QStringLiteral("Гімназія"), QString(), QStringLiteral("9")});
    grid.addRow(
        {QString(), QStringLiteral("   Відмінних результатів"), QString(), QStringLiteral("2")});
    grid.addRow(
        {QString(), QStringLiteral("   Добрих результатів"), QString(), QStringLiteral("3")});
    RecordingCanvas c;
    QCOMPARE(printSchoolTable(c, settings::designedPrintFont(), grid, false), Outcome::Printed);
    QCOMPARE(c.pages, moves ? 2 : 1);
    // The record is looked up on the last page, which is page 2 only when the group moves.
    const std::optional<Op> record = find(c, c.pages, QStringLiteral("03003"));
    QVERIFY(record);
    // After moving, the record starts at J = 6 and its two result rows follow at 7 and 8.
    QCOMPARE(record->at.y(), (moves ? 6 : recordRow) * H);
    // "3" is the count of the second result row, the last of the group, so its row shows the group
    // stayed together.
    const std::optional<Op> good = find(c, c.pages, QStringLiteral("3"));
    QVERIFY(good);
    QCOMPARE(good->at.y(), (moves ? 8 : recordRow + 2) * H);
}

void TestReport::wrapping_data() {
    QTest::addColumn<bool>("school");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("town");
    QTest::addColumn<QStringList>("lines");
    // 38 characters, so with the comma added the first line holds 39 and the blank after it is
    // character 40.
    const QString name38 = QStringLiteral("Загальноосвітня школа І-ІІІ ступенів 5");
    QCOMPARE(name38.size(), 38);
    // The blank after the comma is the 40th character: the first line ends
    // with the comma, the town keeps its own leading blank.
    QTest::newRow("38 and a town")
        << false << name38 << QStringLiteral(" м. Львів")
        << QStringList{name38 + QLatin1Char(','), QStringLiteral(" м. Львів")};
    QTest::newRow("short with town") << false << QStringLiteral("Ліцей") << QStringLiteral("Київ")
                                     << QStringList{QStringLiteral("Ліцей, Київ")};
    // Exactly 50 characters fit one school line, so no cut is made.
    const QString fifty = QString(49, QLatin1Char('a')) + QLatin1Char('b');
    QTest::newRow("50 in one line") << true << fifty << QString() << QStringList{fifty};
    const QString first29 = QString(29, QLatin1Char('x'));
    const QString last21 = QString(21, QLatin1Char('y'));
    // 51 characters with the only blank at position 30: the line breaks there and the blank is
    // dropped, leaving 29 and 21.
    QTest::newRow("51 cut at 30") << true << first29 + QLatin1Char(' ') + last21 << QString()
                                  << QStringList{first29, last21};
    // No blank among the characters 2..50: cut after the 50th.
    const QString solid = QString(120, QLatin1Char('z'));
    QTest::newRow("no blank") << true << solid << QString()
                              << QStringList{solid.left(50), solid.mid(50, 50), solid.mid(100)};
    // A leading blank is not a cut point, so 60 characters break after the 50th, blank included,
    // leaving 10.
    QTest::newRow("blank only first")
        << true << QLatin1Char(' ') + solid.left(59) << QString()
        << QStringList{QLatin1Char(' ') + solid.left(49), solid.mid(49, 10)};
}

void TestReport::wrapping() {
    QFETCH(bool, school);
    QFETCH(QString, name);
    QFETCH(QString, town);
    QFETCH(QStringList, lines);
    stats::TextGrid grid = school ? schoolGrid() : classGrid();
    grid.addRow({QStringLiteral("01001"), name, town, QStringLiteral("7"), QStringLiteral("8")});
    // The row after the wrapped one shows how many rows the name took.
    grid.addRow({QStringLiteral("01002"), QStringLiteral("Next")});
    RecordingCanvas c;
    const Outcome outcome = school ? printSchoolTable(c, settings::designedPrintFont(), grid, false)
                                   : printClassTable(c, settings::designedPrintFont(), grid, false);
    QCOMPARE(outcome, Outcome::Printed);
    // The name column starts at L + 80 in both tables.
    const QList<Op> names = column(c, 1, L + 80);
    QCOMPARE(texts(names).mid(0, lines.size()), lines);
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(names[i].at.y(), (7 + i) * H);
    // The other columns stand on the first line; the next row follows the
    // last line of the name.
    if (!town.isEmpty()) {
        const std::optional<Op> townCell = find(c, 1, town);
        QVERIFY(townCell);
        // The town cell itself still prints at L + 380 on the row's first line.
        QCOMPARE(townCell->at, QPoint(L + 380, 7 * H));
    }
    const std::optional<Op> count = find(c, 1, QStringLiteral("7"));
    QVERIFY(count);
    // Count column: L + 500 in the class table, L + 550 in the school table.
    QCOMPARE(count->at, QPoint(L + (school ? 550 : 500), 7 * H));
    const std::optional<Op> next = find(c, 1, QStringLiteral("01002"));
    QVERIFY(next);
    // With three name lines the next row lands at J = 10.
    QCOMPARE(next->at.y(), (7 + lines.size()) * H);
}

void TestReport::wrappedNameAtTheLimitStaysOnItsPage() {
    stats::TextGrid grid = classGrid();
    // Rows f7..f59 fill page 1 up to J = 59, so the long name starts exactly at P = 60.
    for (int j = 7; j < P; ++j)
        grid.addRow({QStringLiteral("f%1").arg(j), QStringLiteral("x")});
    // 35 + 1 + 35 + 1 + 10 = 82 characters, which wrap into three lines at J = 60, 61 and 62.
    const QString name = QString(35, QLatin1Char('a')) + QLatin1Char(' ') +
                         QString(35, QLatin1Char('b')) + QLatin1Char(' ') +
                         QString(10, QLatin1Char('c'));
    grid.addRow({QStringLiteral("01060"), name});
    grid.addRow({QStringLiteral("01061"), QStringLiteral("y")});
    RecordingCanvas c;
    QCOMPARE(printClassTable(c, settings::designedPrintFont(), grid, false), Outcome::Printed);
    QCOMPARE(c.pages, 2);
    const std::optional<Op> last = find(c, 1, QString(10, QLatin1Char('c')));
    QVERIFY(last);
    QCOMPARE(last->at.y(), (P + 2) * H); // below the limit, same page
    const std::optional<Op> next = find(c, 2, QStringLiteral("01061"));
    QVERIFY(next);
    // The following record opens page 2 at J = 6.
    QCOMPARE(next->at.y(), 6 * H);
}

void TestReport::regionsLayout() {
    stats::TextGrid grid = classRegionsGrid();
    const QString region = QStringLiteral("Дуже довга назва області, яку ніхто не переносить");
    // Longer than either wrap width, yet the region prints on one line.
    QVERIFY(region.size() > 40);
    grid.addRow({QStringLiteral("7"), region, QStringLiteral("120"), QStringLiteral("55,5")});
    RecordingCanvas c;
    QCOMPARE(printClassTable(c, settings::designedPrintFont(), grid, false), Outcome::Printed);
    QStringList headings;
    for (const Op &o : c.textsOnPage(1))
        if (o.kind == Op::ClippedText)
            headings << QStringLiteral("%1 %2").arg(o.at.x()).arg(o.text);
    // Heading x values are L plus 20, 50, 500 and 560.
    QCOMPARE(headings,
             (QStringList{QStringLiteral("374 Код"), QStringLiteral("404 Область"),
                          QStringLiteral("854 К-ть уч."), QStringLiteral("914 Сер. бал")}));
    const std::optional<Op> name = find(c, 1, region);
    QVERIFY(name);
    QCOMPARE(name->at, QPoint(L + 50, 7 * H));
    QCOMPARE(find(c, 1, QStringLiteral("120"))->at.x(), L + 500);
    QCOMPARE(find(c, 1, QStringLiteral("55,5"))->at.x(), L + 560);

    // The school table's regions layout follows its switch.
    stats::TextGrid schools({QStringLiteral("Код"), QStringLiteral("Область")}, {50, 200, 60});
    schools.addRow({QStringLiteral("7"), region, QStringLiteral("120")});
    RecordingCanvas s;
    // The last argument turns on the regions layout for the school table.
    QCOMPARE(printSchoolTable(s, settings::designedPrintFont(), schools, true), Outcome::Printed);
    QCOMPARE(find(s, 1, region)->at.x(), L + 50);
    QCOMPARE(find(s, 1, QStringLiteral("120"))->at.x(), L + 550);
}

void TestReport::headingBlock_data() {
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("headingPoints");
    // The heading size is derived from the body size: 11 and 9 gain 5 points, 8 gains 4.
    QTest::newRow("11 -> 16") << 11 << 16;
    QTest::newRow("9 -> 14") << 9 << 14;
    QTest::newRow("8 -> 12") << 8 << 12;
}

void TestReport::headingBlock() {
    QFETCH(int, points);
    QFETCH(int, headingPoints);
    settings::VclFont font = settings::designedPrintFont();
    font.setSize(points);
    RecordingCanvas c;
    // The frame is driven directly here, in the order start, begin, headingBlock, nextRow, cell.
    PageFrame frame(c, font);
    QCOMPARE(frame.start(), Outcome::Printed);
    QVERIFY(frame.begin());
    // A 120 x 150 logo is scaled to the block height 6 * o = 1248, giving width 998.
    const Picture logo{QSize(120, 150), {}};
    frame.headingBlock(QStringLiteral("СОЛВАР-2004"),
                       {QStringLiteral("Рядок 2"), QString(), QStringLiteral("Рядок 4")}, logo,
                       {{L + 80, QStringLiteral("Код учня")}});
    // E = MulDiv(120, 6 * 208, 150) = 998 (998.4).
    const int e = 998;
    const QList<Op> ops = c.onPage(1);
    QCOMPARE(ops[0].text, QStringLiteral("СОЛВАР-2004"));
    QCOMPARE(ops[0].points, headingPoints);
    QVERIFY(ops[0].bold);
    // x = Round((4606 + 998 - 110) / 2) = 2747; top = 354 + 416 - Round(12.5).
    QCOMPARE(ops[0].at, QPoint((4606 + e - 110) / 2, 354 + 416 - 12));
    QCOMPARE(ops[1].text, QStringLiteral("Рядок 2"));
    QCOMPARE(ops[1].points, points);
    // Same centring for the 70-dot line: (4606 + 998 - 70) / 2 = 2767.
    QCOMPARE(ops[1].at, QPoint(2767, 354 + 3 * 208)); // Round(5534 / 2)
    QCOMPARE(ops[2].text, QStringLiteral("Рядок 4"));
    QCOMPARE(ops[2].at.y(), 354 + 5 * 208);
    QCOMPARE(ops[3].kind, Op::Picture);
    // Logo box: at the margin corner, 998 by 1248.
    QCOMPARE(ops[3].rect, QRect(L, L, e, 6 * 208));
    // The header bar from 1810 to 2018; the first row at 21 * 104 = 2184.
    QCOMPARE(ops[4].rect, QRect(L, 1810, 4960 - 2 * L, 208));
    // nextRow gets the page limit and moves to the first row under the bar.
    QVERIFY(frame.nextRow(frame.measures().truncLimit()));
    frame.cell(L, QStringLiteral("row"));
    // After the heading block the first row lands at J = 21, y = 2184.
    QCOMPARE(c.ops.last().at.y(), 2184);
}

// Runs the slots without a GUI application object.
QTEST_GUILESS_MAIN(TestReport)
#include "tst_report.moc"
