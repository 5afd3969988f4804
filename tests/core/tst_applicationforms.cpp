// Application forms without a printer: the texts of a form and their places,
// the place code of the tab's form, the two stretched copies and the cutting
// line on pages of even and odd size, and the print jobs on the recording
// canvas (one form, a region to a printer and to a file, a cancelled dialog, a
// blank that cannot be read, a printer that fails, a register that fails).
// The painter here records what it was asked to draw instead of drawing it.

#include "registration/ApplicationTab.h"
#include "report/ApplicationForms.h"
#include "report/RecordingCanvas.h"
#include "support/Register.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace report;
using db::ApplicationRow;
using Op = RecordingCanvas::Op;

namespace {

// A painter that hands out a picture of 840 x 700 pixels, remembers the texts
// of every form, and fails at form `failAt` (1 for the first; 0 never).
struct FakePainter {
    // The texts of each form asked for, in call order. A failing form is recorded too.
    QList<QList<FormText>> forms;
    // One-based number of the form that fails; 0 means no form fails.
    int failAt = 0;

    // The lambda captures this, so the FakePainter must outlive every call to the returned
    // painter. Texts are appended before the failure check, so forms.size() is the number of the
    // current form.
    FormPainter painter() {
        return [this](const QList<FormText> &texts, QString &error) -> std::optional<Picture> {
            forms.append(texts);
            if (forms.size() == failAt) {
                error = invalidBitmapText();
                return std::nullopt;
            }
            return Picture{QSize(840, 700), {}};
        };
    }
    // The place-code line of each form filled.
    QStringList codes() const {
        QStringList out;
        for (const QList<FormText> &texts : forms)
            out << texts[14].text;
        return out;
    }
};

// Keeps the recorded ops of one page that have the given kind, in recorded order.
QList<Op> ofKind(const RecordingCanvas &canvas, Op::Kind kind, int page) {
    QList<Op> out;
    for (const Op &o : canvas.onPage(page))
        if (o.kind == kind)
            out.append(o);
    return out;
}

// Each text holds its own column name, so the position checks below can tell the fields apart.
// Region, year and place code are fixed values.
FormContent sampleForm() {
    FormContent form;
    for (int i = 0; i < ApplicationRow::TextCount; ++i)
        form.texts[size_t(i)] = ApplicationRow::columnName(i);
    form.regionName = QStringLiteral("Житомирська");
    form.year = QStringLiteral("2005");
    form.placeCode = QStringLiteral("06042");
    return form;
}

} // namespace

class TestApplicationForms : public QObject {
    Q_OBJECT
private slots:
    void textsAndPlaces();
    void countsAndTotal_data();
    void countsAndTotal();
    void tabPlaceCode_data();
    void tabPlaceCode();
    void regionPlaceCode();
    void pageGeometry_data();
    void pageGeometry();

    void singleForm();
    void singleFormNotPrinted_data();
    void singleFormNotPrinted();
    void regionJobs_data();
    void regionJobs();
    void regionBlankFailsPartWay_data();
    void regionBlankFailsPartWay();
    void regionNotPrinted_data();
    void regionNotPrinted();

private:
    std::unique_ptr<db::ApplicationsDb> makeRegion(int rowsOfRegion);

    // Kept as a member so the register file outlives makeRegion. Each call replaces it, which
    // removes the previous register.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestApplicationForms::textsAndPlaces() {
    const QList<FormText> texts = formTexts(sampleForm());
    // 14 address texts, 1 place-code line, 16 counts and 1 total.
    QCOMPARE(texts.size(), 14 + 1 + 16 + 1);
    const auto at = [](int x, int y, int points, const QString &text) {
        return FormText{QPoint(x, y), points, text};
    };
    // The year appears twice and NameOfSchool twice. Index 7 joins the region name to the district
    // with ", ".
    const QList<FormText> address{
        at(223, 115, 12, QStringLiteral("NameOfSchool")),
        at(715, 68, 12, QStringLiteral("2005")),
        at(666, 158, 12, QStringLiteral("2005")),
        at(486, 413, 12, QStringLiteral("Surname")),
        at(486, 448, 12, QStringLiteral("FirstName")),
        at(486, 480, 12, QStringLiteral("MidName")),
        at(150, 415, 12, QStringLiteral("PostIndex")),
        at(150, 450, 12, QStringLiteral("Житомирська, District")),
        at(150, 483, 12, QStringLiteral("Town")),
        at(150, 516, 12, QStringLiteral("Street")),
        at(150, 550, 12, QStringLiteral("NameOfSchool")),
        at(150, 605, 12, QStringLiteral("Tel")),
        at(200, 631, 12, QStringLiteral("Fax")),
        at(200, 655, 12, QStringLiteral("Email")),
    };
    QCOMPARE(texts.mid(0, 14), address);
    // Two blanks after the colon.
    QCOMPARE(texts[14], at(82, 25, 16, QStringLiteral("ВАШ КОД ПРОВЕДЕННЯ:  06042")));
    // The counts form two rows of eight, at y 287 and 333, with x = 340 + 50c, that is 390 to 740.
    // Columns 17 to 24 go to texts 15 to 22, and columns 25 to 32 to texts 23 to 30.
    for (int c = 1; c <= 8; ++c) {
        QCOMPARE(texts[14 + c], at(340 + 50 * c, 287, 16, ApplicationRow::columnName(16 + c)));
        QCOMPARE(texts[22 + c], at(340 + 50 * c, 333, 16, ApplicationRow::columnName(24 + c)));
    }
    QCOMPARE(texts[15].at.x(), 390);
    QCOMPARE(texts[22].at.x(), 740);
    // The total is "0" because the sample's counts hold column names, which are not integers.
    QCOMPARE(texts[31], at(727, 157, 16, QStringLiteral("0")));
}

void TestApplicationForms::countsAndTotal_data() {
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("total");
    const QStringList empty(16);
    QTest::newRow("all empty") << empty << QStringLiteral("0");
    QStringList some = empty;
    some[0] = QStringLiteral("12");
    some[7] = QStringLiteral("3");
    some[8] = QStringLiteral("5");
    // 12 + 3 + 5 = 20.
    QTest::newRow("some empty") << some << QStringLiteral("20");
    QStringList words = some;
    words[1] = QStringLiteral("двоє");
    words[2] = QStringLiteral(" 4");
    words[3] = QStringLiteral("-2");
    // "двоє" and " 4" (leading blank) count 0, but "-2" is added: 12 + 3 + 5 - 2 = 18.
    QTest::newRow("not integers count 0") << words << QStringLiteral("18");
    QStringList large(16, QStringLiteral("2147483647"));
    // 16 × 2147483647 = 34359738352, so the total must be summed wider than 32 bits.
    QTest::newRow("beyond 32 bits") << large << QStringLiteral("34359738352");
}

void TestApplicationForms::countsAndTotal() {
    QFETCH(QStringList, cells);
    QFETCH(QString, total);
    FormContent form = sampleForm();
    // Puts the 16 cells into the count columns that start at FirstCountColumn.
    for (int i = 0; i < 16; ++i)
        form.texts[size_t(ApplicationRow::FirstCountColumn + i)] = cells[i];
    const QList<FormText> texts = formTexts(form);
    // Every count as typed, empty ones included.
    for (int i = 0; i < 16; ++i)
        QCOMPARE(texts[15 + i].text, cells[i]);
    QCOMPARE(texts[31].text, total);
}

// The place code is the panel's region code followed by the place. A one-to-three-digit number is
// zero-padded to three digits, as in "5" → "05005". Other input is appended as typed.
void TestApplicationForms::tabPlaceCode_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("code");
    QTest::newRow("three digits") << "05"
                                  << "055"
                                  << "05055";
    QTest::newRow("one digit padded") << "05"
                                      << "5"
                                      << "05005";
    QTest::newRow("two digits padded") << "25"
                                       << "42"
                                       << "25042";
    QTest::newRow("zeros") << "01"
                           << "0"
                           << "01000";
    QTest::newRow("four digits as typed") << "05"
                                          << "1000"
                                          << "051000";
    QTest::newRow("not a number as typed") << "05"
                                           << "5a"
                                           << "055a";
    QTest::newRow("blank as typed") << "05"
                                    << " 5"
                                    << "05 5";
    QTest::newRow("empty place") << "05"
                                 << ""
                                 << "05";
    // Panel "00" with place "5" gives "005".
    QTest::newRow("no region") << "00"
                               << "5"
                               << "005";
    // With an empty panel, the place is not padded: "7" stays "7".
    QTest::newRow("empty panel") << ""
                                 << "7"
                                 << "7";
}

void TestApplicationForms::tabPlaceCode() {
    QFETCH(QString, panel);
    QFETCH(QString, place);
    QFETCH(QString, code);
    QCOMPARE(report::tabPlaceCode(panel, place), code);
    registration::TabFields fields;
    fields.regionCode = panel;
    fields.codeOfPlace = place;
    fields[ApplicationRow::District] = QStringLiteral("Коростенський р-н");
    // Building the form from the tab's fields must give the same code and put "region, district"
    // at text 7.
    const FormContent form =
        formOfTab(fields, QStringLiteral("Житомирська"), QStringLiteral("2005"));
    QCOMPARE(form.placeCode, code);
    QCOMPARE(formTexts(form)[7].text, QStringLiteral("Житомирська, Коростенський р-н"));
}

void TestApplicationForms::regionPlaceCode() {
    ApplicationRow row = registerRow(5, 7, QStringLiteral("Ліцей"));
    // A register row of region 5 and place 7 gives "05007". Place 1000 in region 12 keeps all its
    // digits: "121000".
    QCOMPARE(formOfRow(row, 5, QString(), QString()).placeCode, QStringLiteral("05007"));
    row.CodeOfPlace = 1000;
    QCOMPARE(formOfRow(row, 12, QString(), QString()).placeCode, QStringLiteral("121000"));
}

// A 20-pixel margin is kept on each side. In the even case, the line is at 7016/2 − 20 = 3488, the
// upper copy is 3488 − 20 = 3468 high, and the lower copy starts at 3490 with a height of 7016 −
// 3490 − 20 = 3506.
void TestApplicationForms::pageGeometry_data() {
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QRect>("upper");
    QTest::addColumn<QRect>("lower");
    QTest::addColumn<int>("lineRow");
    // A4 at 600 dpi: PH / 2 = 3508.
    QTest::newRow("even") << QSize(4960, 7016) << QRect(20, 20, 4920, 3468)
                          << QRect(20, 3490, 4920, 3506) << 3488;
    // 3508.5 rounds to 3508, 3488.5 to 3488: the first copy ends on the line's row.
    QTest::newRow("odd, half down")
        << QSize(4961, 7017) << QRect(20, 20, 4921, 3468) << QRect(20, 3490, 4921, 3507) << 3488;
    // 3509.5 rounds to 3510, 3489.5 to 3490.
    QTest::newRow("odd, half up") << QSize(4961, 7019) << QRect(20, 20, 4921, 3470)
                                  << QRect(20, 3492, 4921, 3507) << 3490;
    // 50.5 − 20 = 30.5 becomes 30. In all three odd rows a half goes to the even neighbour (3488.5
    // → 3488, 3489.5 → 3490, 30.5 → 30). The lower copy is 101 − 32 − 20 = 49 high.
    QTest::newRow("small") << QSize(100, 101) << QRect(20, 20, 60, 10) << QRect(20, 32, 60, 49)
                           << 30;
}

void TestApplicationForms::pageGeometry() {
    QFETCH(QSize, page);
    QFETCH(QRect, upper);
    QFETCH(QRect, lower);
    QFETCH(int, lineRow);
    const FormPage p = formPage(page);
    QCOMPARE(p.upper, upper);
    QCOMPARE(p.lower, lower);
    QCOMPARE(p.lineFrom, QPoint(20, lineRow));
    // The line spans the page width less the margin on each side.
    QCOMPARE(p.lineTo, QPoint(page.width() - 20, lineRow));
    // The bottom edge of the upper copy (excluded) lies on the line's row; the
    // lower copy starts two rows below it.
    QCOMPARE(p.upper.top() + p.upper.height(), lineRow);
    QCOMPARE(p.lower.top(), lineRow + 2);
}

void TestApplicationForms::singleForm() {
    RecordingCanvas canvas;
    canvas.page = QSize(4960, 7016);
    // The cutting line must be drawn with the pen width the canvas already has, 2 here, as checked
    // at the end.
    canvas.setPenWidth(2); // a report widened the pen earlier in the run
    canvas.setTitle(QStringLiteral("Solvar Stats"));
    FakePainter paint;
    const FormsOutcome outcome = printApplicationForm(canvas, sampleForm(), paint.painter());
    QCOMPARE(outcome.kind, FormsOutcome::Printed);
    QCOMPARE(outcome.forms, 1);
    QCOMPARE(canvas.dialogs, 1);
    QCOMPARE(canvas.dialogLastPage, 1);
    // A single form sets portrait, unlike a region print, which keeps the printer's orientation.
    QVERIFY(canvas.portrait);
    QCOMPARE(canvas.begun, 1);
    QCOMPARE(canvas.ended, 1);
    QCOMPARE(canvas.pages, 1);
    // The job must not change the canvas title.
    QCOMPARE(canvas.title, QStringLiteral("Solvar Stats"));
    QCOMPARE(paint.codes(), QStringList{QStringLiteral("ВАШ КОД ПРОВЕДЕННЯ:  06042")});
    const QList<Op> pictures = ofKind(canvas, Op::Picture, 1);
    QCOMPARE(pictures.size(), 2);
    QCOMPARE(pictures[0].rect, QRect(20, 20, 4920, 3468));
    QCOMPARE(pictures[1].rect, QRect(20, 3490, 4920, 3506));
    const QList<Op> lines = ofKind(canvas, Op::Line, 1);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].at, QPoint(20, 3488));
    QCOMPARE(lines[0].to, QPoint(4940, 3488));
    QCOMPARE(lines[0].penWidth, 2);
    // Nothing is drawn besides the two copies and the line.
    QCOMPARE(canvas.ops.size(), 3);
}

void TestApplicationForms::singleFormNotPrinted_data() {
    QTest::addColumn<QString>("failure"); // cancel, blank, begin
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("error");
    QTest::newRow("dialog cancelled") << "cancel" << int(FormsOutcome::Cancelled) << QString();
    QTest::newRow("blank not valid")
        << "blank" << int(FormsOutcome::Failed) << QStringLiteral("Bitmap image is not valid");
    QTest::newRow("printer fails") << "begin" << int(FormsOutcome::PrinterFailed)
                                   << QStringLiteral("Printer selected is not valid");
}

// On every failure no job is begun, the canvas is left closed, nothing is drawn and no form counts
// as printed.
void TestApplicationForms::singleFormNotPrinted() {
    QFETCH(QString, failure);
    QFETCH(int, kind);
    QFETCH(QString, error);
    RecordingCanvas canvas;
    canvas.acceptDialog = failure != QStringLiteral("cancel");
    canvas.failBegin = failure == QStringLiteral("begin");
    FakePainter paint;
    paint.failAt = failure == QStringLiteral("blank") ? 1 : 0;
    const FormsOutcome outcome = printApplicationForm(canvas, sampleForm(), paint.painter());
    QCOMPARE(int(outcome.kind), kind);
    QCOMPARE(outcome.error, error);
    QCOMPARE(outcome.forms, 0);
    QCOMPARE(canvas.begun, 0);
    QVERIFY(!canvas.open);
    QVERIFY(canvas.ops.isEmpty());
    // The form is filled only after the dialog was confirmed.
    QCOMPARE(paint.forms.size(), failure == QStringLiteral("cancel") ? 0 : 1);
}

// A register with `rowsOfRegion` rows of region 7 and rows of other regions
// around them.
std::unique_ptr<db::ApplicationsDb> TestApplicationForms::makeRegion(int rowsOfRegion) {
    m_dir = std::make_unique<QTemporaryDir>();
    const QString path = m_dir->filePath(QStringLiteral("Addresses.mdb"));
    if (!makeRegister(path))
        return nullptr;
    auto db = std::make_unique<db::ApplicationsDb>(path);
    // Rows of regions 6 and 8 around region 7 check that only region 7's rows are printed.
    db->insert(registerRow(6, 1, QStringLiteral("Інша область")));
    // Only five places are listed, so rowsOfRegion must not exceed 5.
    const int places[] = {30, 4, 12, 7, 9};
    for (int i = 0; i < rowsOfRegion; ++i) {
        ApplicationRow row = registerRow(7, places[i], QStringLiteral("Заклад %1").arg(i));
        row[ApplicationRow::District] = QStringLiteral("Район %1").arg(i);
        db->insert(row);
    }
    db->insert(registerRow(8, 2, QStringLiteral("Ще одна")));
    return db;
}

// Rows for a print to a printer and to a file.
void addOutputRows() {
    QTest::addColumn<bool>("toFile");
    QTest::newRow("to a printer") << false;
    QTest::newRow("to a file") << true;
}

void TestApplicationForms::regionJobs_data() {
    addOutputRows();
}

void TestApplicationForms::regionJobs() {
    QFETCH(bool, toFile);
    const auto db = makeRegion(3);
    QVERIFY(db);
    RecordingCanvas canvas;
    canvas.toFile = toFile;
    // An odd page size, so the "odd, half down" geometry applies.
    canvas.page = QSize(4961, 7017);
    FakePainter paint;
    const FormsOutcome outcome = printRegionForms(canvas, *db, 7, QStringLiteral("Київська"),
                                                  QStringLiteral("2005"), paint.painter());
    QCOMPARE(outcome.kind, FormsOutcome::Printed);
    QCOMPARE(outcome.forms, 3);
    QCOMPARE(canvas.dialogs, 1);
    // The orientation the printer has stays.
    QVERIFY(!canvas.portrait);
    // To a printer each form is its own job. To a file a single job holds all three forms.
    QCOMPARE(canvas.begun, toFile ? 1 : 3);
    QCOMPARE(canvas.ended, toFile ? 1 : 3);
    QCOMPARE(canvas.aborted, 0);
    // In the order the register gives the rows, each form with its own texts.
    const auto rows = db->applicationsOfRegion(7);
    QVERIFY(rows.ok());
    QStringList codes;
    for (const ApplicationRow &row : *rows)
        codes << QStringLiteral("ВАШ КОД ПРОВЕДЕННЯ:  07%1")
                     .arg(row.CodeOfPlace, 3, 10, QLatin1Char('0'));
    QCOMPARE(paint.codes(), codes);
    QVERIFY(codes.contains(QStringLiteral("ВАШ КОД ПРОВЕДЕННЯ:  07004")));
    // The second form carries the second register row: school name at text 0, year at 1, and
    // "region, district" at 7.
    QCOMPARE(paint.forms[1][0].text, (*rows)[1][ApplicationRow::NameOfSchool]);
    QCOMPARE(paint.forms[1][1].text, QStringLiteral("2005"));
    QCOMPARE(paint.forms[1][7].text,
             QStringLiteral("Київська, ") + (*rows)[1][ApplicationRow::District]);
    // Every page: the two copies and the line.
    const int lastPage = toFile ? 3 : 1;
    QCOMPARE(canvas.pages, lastPage);
    for (int page = 1; page <= lastPage; ++page) {
        const QList<Op> pictures = ofKind(canvas, Op::Picture, page);
        const QList<Op> lines = ofKind(canvas, Op::Line, page);
        QCOMPARE(pictures.size(), toFile ? 2 : 6);
        QCOMPARE(lines.size(), toFile ? 1 : 3);
        QCOMPARE(pictures[0].rect, QRect(20, 20, 4921, 3468));
        QCOMPARE(pictures[1].rect, QRect(20, 3490, 4921, 3507));
        QCOMPARE(lines[0].at, QPoint(20, 3488));
    }
}

void TestApplicationForms::regionBlankFailsPartWay_data() {
    addOutputRows();
}

void TestApplicationForms::regionBlankFailsPartWay() {
    QFETCH(bool, toFile);
    const auto db = makeRegion(3);
    QVERIFY(db);
    RecordingCanvas canvas;
    canvas.toFile = toFile;
    FakePainter paint;
    // The third form's blank fails after two forms have been drawn.
    paint.failAt = 3;
    const FormsOutcome outcome =
        printRegionForms(canvas, *db, 7, QString(), QString(), paint.painter());
    QCOMPARE(outcome.kind, FormsOutcome::Failed);
    QCOMPARE(outcome.error, QStringLiteral("Bitmap image is not valid"));
    QCOMPARE(outcome.forms, 2);
    // The two forms before stay printed; no job is left open.
    QCOMPARE(canvas.begun, toFile ? 1 : 2);
    QCOMPARE(canvas.ended, toFile ? 1 : 2);
    QCOMPARE(canvas.aborted, 0);
    QVERIFY(!canvas.open);
    // Two printer jobs put 4 pictures on page 1. The file job has page 2 as its last drawn page,
    // and page 3 stays empty.
    QCOMPARE(ofKind(canvas, Op::Picture, toFile ? 2 : 1).size(), toFile ? 2 : 4);
    QVERIFY(ofKind(canvas, Op::Picture, 3).isEmpty());
}

void TestApplicationForms::regionNotPrinted_data() {
    QTest::addColumn<int>("rows");
    // The newpage failure applies to a file job only, failing its second page.
    QTest::addColumn<QString>("failure"); // cancel, begin, newpage, register, or none
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("toFile");
    QTest::newRow("no applications")
        << 0 << "" << int(FormsOutcome::Failed)
        << QStringLiteral("Записів по даній області не знайдено.") << false;
    QTest::newRow("dialog cancelled")
        << 3 << "cancel" << int(FormsOutcome::Cancelled) << QString() << false;
    QTest::newRow("printer fails") << 3 << "begin" << int(FormsOutcome::PrinterFailed)
                                   << QStringLiteral("Printer selected is not valid") << false;
    QTest::newRow("file page fails") << 3 << "newpage" << int(FormsOutcome::PrinterFailed)
                                     << QStringLiteral("Printer selected is not valid") << true;
    QTest::newRow("register fails")
        << 3 << "register" << int(FormsOutcome::Failed) << QStringLiteral("no such table") << false;
}

void TestApplicationForms::regionNotPrinted() {
    QFETCH(int, rows);
    QFETCH(QString, failure);
    QFETCH(int, kind);
    QFETCH(QString, error);
    QFETCH(bool, toFile);
    const auto db = makeRegion(rows);
    QVERIFY(db);
    if (failure == QStringLiteral("register"))
        QVERIFY(execOnRegister(db->filePath(), {QStringLiteral("DROP TABLE Application1")}));
    RecordingCanvas canvas;
    canvas.toFile = toFile;
    canvas.acceptDialog = failure != QStringLiteral("cancel");
    canvas.failBegin = failure == QStringLiteral("begin");
    canvas.failNewPageAt = failure == QStringLiteral("newpage") ? 2 : 0;
    FakePainter paint;
    const FormsOutcome outcome =
        printRegionForms(canvas, *db, 7, QString(), QString(), paint.painter());
    QCOMPARE(int(outcome.kind), kind);
    QVERIFY2(outcome.error.contains(error), qPrintable(outcome.error));
    // The dialog is shown once in every case, before the rows are read, including when there are
    // none or the register fails.
    QCOMPARE(canvas.dialogs, 1);
    QVERIFY(!canvas.open);
    if (failure == QStringLiteral("newpage")) {
        // The job is aborted.
        QCOMPARE(canvas.begun, 1);
        QCOMPARE(canvas.aborted, 1);
        QCOMPARE(canvas.ended, 0);
    } else {
        // Except for the newpage case, no job is ended and nothing is drawn. Only a failing begin
        // counts as one abort.
        QCOMPARE(canvas.ended, 0);
        QVERIFY(canvas.ops.isEmpty());
        QCOMPARE(canvas.aborted, failure == QStringLiteral("begin") ? 1 : 0);
    }
}

QTEST_GUILESS_MAIN(TestApplicationForms)
#include "tst_applicationforms.moc"
