// The printed pupil list and its summary page on a recording canvas with fixed
// metrics (every character 10 dots wide, every text 25 high) on a page of
// 4960 x 7016 dots: m 354, o 208, h 104, limit 60, t 10, so the data columns
// start at x0 = 354 + 8 * (10 - 4) = 402 and the marks at 374. The list's
// first page holds rows 21..60 (40 rows), later pages rows 6..60 (55).

#include "report/PupilReport.h"
#include "report/RecordingCanvas.h"
#include "text/Cp1251.h"

#include "../support/RecordedPages.h"

#include <QTest>

using namespace report;
using Op = RecordingCanvas::Op;
using recorded::column;
using recorded::find;

namespace {

constexpr int L = 354;
constexpr int O = 208;
constexpr int H = 104;
constexpr int X0 = 402;
constexpr int MarkX = 374;
constexpr int SurnameX = X0 + 90;

void addPupil(contest::RecordList<contest::TUchInfo> &list, const QByteArray &code,
              const char *surname, const char *klas, double score) {
    contest::TUchInfo *p = list.add();
    p->PlaceCode = "01001";
    p->PupilCode = code;
    p->Surname = cp1251::lit(surname);
    p->FirstName = cp1251::lit("Іван");
    p->Klas = cp1251::lit(klas);
    p->Score = score;
}

// n pupils of class 6 with a score of 50 (no mark), surnames "s1".."sn".
void addPupils(contest::RecordList<contest::TUchInfo> &list, int n) {
    for (int i = 1; i <= n; ++i)
        addPupil(list, "01001" + QByteArray::number(i),
                 QByteArray("s" + QByteArray::number(i)).constData(), "6", 50);
}

contest::TShkola record() {
    contest::TShkola r;
    r.Code = "01001";
    for (int c = 1; c <= contest::ClassCount; ++c)
        r.Pupils[c] = 10 + c;
    r.PupilsTotal = 999;
    return r;
}

// A report of place 01001 over `pupils`, both boxes ticked.
struct Fixture {
    contest::RecordList<contest::TUchInfo> pupils;
    stats::PupilList list;
    contest::TShkola shkola = record();
    PupilReport report;

    void build(const stats::PupilChoice &choice = {}) {
        stats::PupilChoice c = choice;
        c.place = QByteArray("01001");
        list = stats::PupilList::build(pupils, c, report.limits);
        report.place = QStringLiteral("01001");
        report.institution = QStringLiteral("Ліцей №7, м. Львів");
        report.contestYear = QStringLiteral("2004");
        report.choice = c;
        report.list = &list;
        report.record = &shkola;
        report.logo = Picture{QSize(120, 150), {}};
    }
    PupilReportResult print(RecordingCanvas &canvas, const PageProgress &progress = {}) {
        return printPupilReport(canvas, settings::designedPrintFont(), report, progress);
    }
};

QString footerOf(const RecordingCanvas &c, int page) {
    const QList<Op> texts = c.textsOnPage(page);
    return texts.isEmpty() ? QString() : texts.last().text;
}

} // namespace

class TestPupilReport : public QObject {
    Q_OBJECT
private slots:
    void headingAndFirstRow();
    void pagesAndFooters();
    void marks_data();
    void marks();
    void filterLine_data();
    void filterLine();
    void summaryGeometry();
    void summaryAlone_data();
    void summaryAlone();
    void whatIsPrinted_data();
    void whatIsPrinted();
    void printerFailsBeforeTheSummary();
};

void TestPupilReport::headingAndFirstRow() {
    Fixture f;
    // A surname at its full 20 characters runs past the next column: never
    // clipped, shortened or wrapped.
    const char *longName = "Загальнопереможенько";
    addPupil(f.pupils, "0100101", longName, "9ф", 120);
    f.build();
    RecordingCanvas c;
    QCOMPARE(f.print(c).outcome, Outcome::Printed);
    QCOMPARE(c.title, QStringLiteral("Solvar Stats"));
    QCOMPARE(c.pages, 2);
    QCOMPARE(c.begun, 1);
    QCOMPARE(c.ended, 1);

    const QList<Op> ops = c.onPage(1);
    // The heading: title at 1.5 times the size, then the code line, the
    // institution and (no filters) nothing; all centred right of the logo
    // (E = 998): x = Round((4606 + 998 - width) / 2).
    QCOMPARE(ops[0].text, QStringLiteral("СОЛВАР-2004"));
    QCOMPARE(ops[0].points, 12);
    QCOMPARE(ops[1].text, QStringLiteral("Код місця проведення:  01001"));
    QCOMPARE(ops[1].at, QPoint((5604 - 280) / 2, L + 3 * O));
    QVERIFY(ops[1].bold);
    QCOMPARE(ops[2].text, QStringLiteral("Ліцей №7, м. Львів"));
    QCOMPARE(ops[2].at, QPoint((5604 - 180) / 2, L + 4 * O));
    QCOMPARE(ops[3].kind, Op::Picture);
    QCOMPARE(ops[3].rect, QRect(L, L, 998, 6 * O));
    // The header bar under the heading, its cells from x0.
    QCOMPARE(ops[4].rect, QRect(L, 1810, 4960 - 2 * L, O));
    QStringList cells;
    for (int i = 5; i < 10; ++i)
        cells << QStringLiteral("%1 %2").arg(ops[i].at.x()).arg(ops[i].text);
    QCOMPARE(cells, (QStringList{"412 Код учня", "492 Прізвище", "652 Ім'я", "802 Клас",
                                 "852 Сума балів"}));
    // The row at J = 21: mark, code, surname whole, first name, class, score.
    QStringList row;
    for (const Op &o : ops.mid(10, 6)) {
        QCOMPARE(o.at.y(), 21 * H);
        QVERIFY(!o.bold);
        row << QStringLiteral("%1 %2").arg(o.at.x()).arg(o.text);
    }
    QCOMPARE(row, (QStringList{"374 **", "412 0100101", "492 " + QString::fromUtf8(longName),
                               "652 Іван", "802 9ф", "852 120"}));
    QCOMPARE(footerOf(c, 1), QStringLiteral("01001, стор. 1"));
    QCOMPARE(c.textsOnPage(1).size(), 5 + 3 + 6 + 1);
}

void TestPupilReport::pagesAndFooters() {
    // 40 + 55 + 2 rows: three pages of list, the summary is the fourth page
    // of the same job.
    Fixture f;
    addPupils(f.pupils, 40 + 55 + 2);
    f.build();
    RecordingCanvas c;
    QList<int> progress;
    QCOMPARE(f.print(c, [&progress](int page) { progress << page; }).outcome, Outcome::Printed);
    QCOMPARE(c.pages, 4);
    QCOMPARE(c.begun, 1);
    QCOMPARE(c.ended, 1);
    QCOMPARE(progress, (QList<int>{1, 2, 3, 4}));
    for (int page = 1; page <= 4; ++page)
        QCOMPARE(footerOf(c, page), QStringLiteral("01001, стор. %1").arg(page));

    const QList<Op> page1 = column(c, 1, SurnameX);
    QCOMPARE(page1.size(), 40);
    QCOMPARE(page1.first().at.y(), 21 * H);
    QCOMPARE(page1.last().at.y(), 60 * H);
    const QList<Op> page2 = column(c, 2, SurnameX);
    QCOMPARE(page2.size(), 55);
    QCOMPARE(page2.first().text, QStringLiteral("s41"));
    QCOMPARE(page2.first().at.y(), 6 * H);
    QCOMPARE(page2.last().at.y(), 60 * H);
    QCOMPARE(column(c, 3, SurnameX).size(), 2);
    // Later pages open with the header bar at T and no heading.
    for (int page = 2; page <= 3; ++page) {
        const QList<Op> ops = c.onPage(page);
        QCOMPARE(ops[0].kind, Op::Rectangle);
        QCOMPARE(ops[0].rect.top(), L);
        QCOMPARE(ops[1].text, QStringLiteral("Код учня"));
        QCOMPARE(ops[1].at.x(), X0 + 10);
        QVERIFY(!find(c, page, QStringLiteral("СОЛВАР-2004")));
    }
    QVERIFY(find(c, 4, QStringLiteral("Учасників по рівнях:")));
}

void TestPupilReport::marks_data() {
    QTest::addColumn<QByteArray>("klas");
    QTest::addColumn<double>("score");
    QTest::addColumn<int>("goodLimit");
    QTest::addColumn<QString>("mark");
    // The designed limits of 9ф: 105 and 75.
    QTest::newRow("106 excellent") << QByteArray("9ф") << 106.0 << 75 << QStringLiteral("**");
    QTest::newRow("105 good") << QByteArray("9ф") << 105.0 << 75 << QStringLiteral("*");
    QTest::newRow("75 none") << QByteArray("9ф") << 75.0 << 75 << QString();
    QTest::newRow("no class") << QByteArray("") << 120.0 << 75 << QString();
    // The page marks a score of 30 "!" in place of the star; on paper the
    // star stands.
    QTest::newRow("30 good, never !") << QByteArray("9ф") << 30.0 << 20 << QStringLiteral("*");
}

void TestPupilReport::marks() {
    QFETCH(QByteArray, klas);
    QFETCH(double, score);
    QFETCH(int, goodLimit);
    QFETCH(QString, mark);
    Fixture f;
    f.report.limits.good[7] = goodLimit;
    addPupil(f.pupils, "0100101", "Вовк", klas.constData(), score);
    f.build();
    RecordingCanvas c;
    QCOMPARE(f.print(c).outcome, Outcome::Printed);
    const QList<Op> marks = column(c, 1, MarkX);
    QCOMPARE(marks.size(), mark.isEmpty() ? 0 : 1);
    if (!mark.isEmpty()) {
        QCOMPARE(marks[0].text, mark);
        QCOMPARE(marks[0].at.y(), 21 * H);
    }
}

void TestPupilReport::filterLine_data() {
    QTest::addColumn<bool>("specials");
    QTest::addColumn<bool>("winners");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<QString>("line");
    QTest::newRow("none") << false << false << false << QString();
    QTest::newRow("winners") << false << true << false
                             << QStringLiteral("( тільки переможці конкурсу )");
    // Leading blanks of the captions stay: double blanks.
    QTest::newRow("specials") << true << false << false << QStringLiteral("(  тільки спецкласи )");
    QTest::newRow("all three")
        << true << true << true
        << QStringLiteral(
               "(  тільки спецкласи, тільки переможці конкурсу,  згрупувати по рівнях )");
}

void TestPupilReport::filterLine() {
    QFETCH(bool, specials);
    QFETCH(bool, winners);
    QFETCH(bool, grouped);
    QFETCH(QString, line);
    stats::PupilChoice choice;
    choice.specialsOnly = specials;
    choice.winnersOnly = winners;
    choice.grouped = grouped;
    QCOMPARE(report::filterLine(choice), line);

    // On paper: line 4 of the heading at T + 5o, or nothing there.
    Fixture f;
    addPupil(f.pupils, "0100101", "Вовк", "9ф", 120);
    f.build(choice);
    RecordingCanvas c;
    QCOMPARE(f.print(c).outcome, Outcome::Printed);
    const QList<Op> ops = c.onPage(1);
    if (line.isEmpty()) {
        QCOMPARE(ops[3].kind, Op::Picture);
    } else {
        QCOMPARE(ops[3].text, line);
        QCOMPARE(ops[3].at.y(), L + 5 * O);
    }
}

void TestPupilReport::summaryGeometry() {
    // Summary alone: one page. X1 850, X2 4110, XM 2480, label centre 1665,
    // value centre 3295; certificate columns at 1937 and 3023, their centres
    // 1393, 2480, 3567; books line at X2 - 8t = 4030.
    Fixture f;
    f.report.limits = contest::Limits();
    addPupil(f.pupils, "0100101", "А", "6", 120); // excellent
    addPupil(f.pupils, "0100102", "Б", "6", 80);  // good
    addPupil(f.pupils, "0100103", "В", "6", 80);  // good
    addPupil(f.pupils, "0100104", "Г", "6", 10);
    f.build();
    f.report.printList = false;
    RecordingCanvas c;
    QCOMPARE(f.print(c).outcome, Outcome::Printed);
    QCOMPARE(c.pages, 1);
    const QList<Op> ops = c.onPage(1);

    QList<QRect> rects;
    QList<std::int32_t> fills;
    QStringList lines;
    for (const Op &o : ops) {
        if (o.kind == Op::Rectangle) {
            rects << o.rect;
            fills << o.brush;
            QCOMPARE(o.penWidth, 2);
        } else if (o.kind == Op::Line && o.at.y() < 6600) {
            lines << QStringLiteral("%1 %2-%3").arg(o.at.x()).arg(o.at.y()).arg(o.to.y());
            QCOMPARE(o.at.x(), o.to.x());
        }
    }
    QList<QRect> expectedRects;
    QList<std::int32_t> expectedFills;
    for (const auto &[top, count] : {std::pair{354, 11}, {2642, 3}, {3474, 5}})
        for (int k = 0; k < count; ++k) {
            expectedRects << QRect(850, top + k * O, 3260, O);
            expectedFills << (k == 0 ? Silver : White);
        }
    QCOMPARE(rects, expectedRects);
    QCOMPARE(fills, expectedFills);
    QCOMPARE(lines, (QStringList{"2480 562-2642", "850 354-2642", "4110 354-2642", "1937 2850-3266",
                                 "3023 2850-3266", "4030 3682-4514"}));

    // Texts centred: left = c - Round(width / 2), top = row + 104 - 12.
    const auto at = [&](const QString &text) {
        const std::optional<Op> o = find(c, 1, text);
        return o ? o->at : QPoint(-1, -1);
    };
    const auto centred = [](int centre, int rowTop, const QString &text) {
        return QPoint(centre - static_cast<int>(text.size()) * 5, rowTop + 92);
    };
    QCOMPARE(at(QStringLiteral("Учасників по рівнях:")),
             centred(2480, 354, QStringLiteral("Учасників по рівнях:")));
    QVERIFY(find(c, 1, QStringLiteral("Учасників по рівнях:"))->bold);
    QCOMPARE(find(c, 1, QStringLiteral("Учасників по рівнях:"))->brush, Silver);
    const QStringList labels{"6 клас",  "7 клас",  "8 клас",   "9 клас",   "10 клас",
                             "11 клас", "9с клас", "10с клас", "11с клас", "Всього учасників"};
    QCOMPARE(labels[6][1], QChar(0x0441)); // the Cyrillic es
    for (int k = 1; k <= 10; ++k) {
        const int top = 354 + k * O;
        QCOMPARE(at(labels[k - 1]), centred(1665, top, labels[k - 1]));
        const QString value = k == 10 ? QStringLiteral("999") : QString::number(10 + k);
        const std::optional<Op> v = find(c, 1, value);
        QVERIFY(v);
        QCOMPARE(v->at, centred(3295, top, value));
        QVERIFY(!v->bold);
        QCOMPARE(v->brush, White);
    }
    QCOMPARE(at(QStringLiteral("Сертифікати")), centred(2480, 2642, QStringLiteral("Сертифікати")));
    QCOMPARE(at(QStringLiteral("Відмінний")), centred(1393, 2850, QStringLiteral("Відмінний")));
    QCOMPARE(at(QStringLiteral("Добрий")), centred(2480, 2850, QStringLiteral("Добрий")));
    QCOMPARE(at(QStringLiteral("Учасника")), centred(3567, 2850, QStringLiteral("Учасника")));
    // 1 excellent, 2 good, 4 - 1 - 2 = 1 others: "1" twice, in order.
    QStringList counts;
    for (const Op &o : ops)
        if (o.kind == Op::Text && o.at.y() == 3058 + 92)
            counts << QStringLiteral("%1 %2").arg(o.at.x()).arg(o.text);
    QCOMPARE(counts, (QStringList{"1388 1", "2475 2", "3562 1"}));
    QCOMPARE(at(QStringLiteral("К н и г и")), centred(2480, 3474, QStringLiteral("К н и г и")));
    QCOMPARE(footerOf(c, 1), QStringLiteral("01001, стор. 1"));
}

void TestPupilReport::summaryAlone_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("footer");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty") << QString() << QStringLiteral("01001, стор. 1") << QString();
    QTest::newRow("7") << QStringLiteral("7") << QStringLiteral("01001, стор. 7") << QString();
    QTest::newRow("hexadecimal") << QStringLiteral("$A") << QStringLiteral("01001, стор. 10")
                                 << QString();
    // Not an integer: the page is still finished with the number counted,
    // the document ended, and the error told afterwards.
    QTest::newRow("x") << QStringLiteral("x") << QStringLiteral("01001, стор. 1")
                       << QStringLiteral("'x' is not a valid integer value");
    QTest::newRow("blank") << QStringLiteral(" 7") << QStringLiteral("01001, стор. 1")
                           << QStringLiteral("' 7' is not a valid integer value");
}

void TestPupilReport::summaryAlone() {
    QFETCH(QString, typed);
    QFETCH(QString, footer);
    QFETCH(QString, error);
    Fixture f;
    addPupils(f.pupils, 3);
    f.build();
    f.report.printList = false;
    f.report.summaryPage = typed;
    RecordingCanvas c;
    const PupilReportResult result = f.print(c);
    QCOMPARE(result.outcome, Outcome::Printed);
    QCOMPARE(result.pageNumberError, error);
    QCOMPARE(c.pages, 1);
    QCOMPARE(c.begun, 1);
    QCOMPARE(c.ended, 1);
    QVERIFY(!c.open);
    QCOMPARE(footerOf(c, 1), footer);
    QVERIFY(!find(c, 1, QStringLiteral("СОЛВАР-2004")));
}

void TestPupilReport::whatIsPrinted_data() {
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("list");
    QTest::addColumn<bool>("summary");
    QTest::addColumn<bool>("hasRecord");
    QTest::addColumn<QList<int>>("counts"); // dialogs, begun, ended, pages
    QTest::newRow("both") << "01001" << true << true << true << QList<int>{1, 1, 1, 2};
    QTest::newRow("list alone") << "01001" << true << false << true << QList<int>{1, 1, 1, 1};
    // No statistics record: the list ends as its own document.
    QTest::newRow("no record") << "01001" << true << true << false << QList<int>{1, 1, 1, 1};
    QTest::newRow("summary, no record")
        << "01001" << false << true << false << QList<int>{1, 0, 0, 0};
    // Neither box: the dialog is still shown, nothing is begun.
    QTest::newRow("neither") << "01001" << false << false << true << QList<int>{1, 0, 0, 0};
    // All places: silently nothing, not even the dialog.
    QTest::newRow("all places") << "Всі учасники разом" << true << true << true
                                << QList<int>{0, 0, 0, 0};
    QTest::newRow("four characters") << "0100" << true << true << true << QList<int>{0, 0, 0, 0};
}

void TestPupilReport::whatIsPrinted() {
    QFETCH(QString, place);
    QFETCH(bool, list);
    QFETCH(bool, summary);
    QFETCH(bool, hasRecord);
    QFETCH(QList<int>, counts);
    Fixture f;
    addPupils(f.pupils, 2);
    f.build();
    f.report.place = place;
    f.report.printList = list;
    f.report.printSummary = summary;
    if (!hasRecord)
        f.report.record = nullptr;
    RecordingCanvas c;
    // Nothing to print after the dialog still counts as printed.
    QCOMPARE(f.print(c).outcome, counts[0] == 0 ? Outcome::Cancelled : Outcome::Printed);
    QCOMPARE((QList<int>{c.dialogs, c.begun, c.ended, c.begun ? c.pages : 0}), counts);
    QVERIFY(!c.open);
    // The job's title and orientation are set before anything else.
    QCOMPARE(c.title, QStringLiteral("Solvar Stats"));
    QVERIFY(c.portrait);
}

void TestPupilReport::printerFailsBeforeTheSummary() {
    Fixture f;
    addPupils(f.pupils, 2);
    f.build();
    RecordingCanvas c;
    c.failNewPageAt = 2;
    QCOMPARE(f.print(c).outcome, Outcome::PrinterFailed);
    QCOMPARE(c.aborted, 1);
    QCOMPARE(c.ended, 0);
    QVERIFY(!c.open);
}

QTEST_GUILESS_MAIN(TestPupilReport)
#include "tst_pupilreport.moc"
