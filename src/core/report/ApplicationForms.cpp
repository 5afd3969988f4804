/*
 * Builds the texts of a paper application form and prints it through a ReportCanvas. A FormContent
 * comes from the tab or from a register row, and formTexts() places its texts at fixed page
 * points. The caller's FormPainter turns them into a Picture, which drawForm() stretches into both
 * halves that formPage() cuts. printApplicationForm() prints one form, and printRegionForms()
 * prints each application of a region: as one job when printing to a file, otherwise one job per
 * form.
 */
#include "ApplicationForms.h"

#include "PageFrame.h"
#include "contest/Vocabulary.h"
#include "registration/ApplicationTab.h"
#include "registration/Payment.h"
#include "text/Numbers.h"

namespace report {

using db::ApplicationRow;

namespace {

// True only for a non-empty text of ASCII digits; a sign, a blank or any other character fails.
bool allDigits(const QString &text) {
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !text.isEmpty();
}

// The address block: a column of the register (or the region line) at its place.
struct AddressText {
    int x;
    int y;
    int column; // ApplicationRow::Text; -1 the year, -2 the region line
};
// Markers in the column field that name no register column. The year is placed twice in kAddress,
// and so is NameOfSchool.
constexpr int Year = -1;
constexpr int RegionLine = -2;
constexpr AddressText kAddress[] = {
    {223, 115, ApplicationRow::NameOfSchool},
    {715, 68, Year},
    {666, 158, Year},
    {486, 413, ApplicationRow::Surname},
    {486, 448, ApplicationRow::FirstName},
    {486, 480, ApplicationRow::MidName},
    {150, 415, ApplicationRow::PostIndex},
    {150, 450, RegionLine},
    {150, 483, ApplicationRow::Town},
    {150, 516, ApplicationRow::Street},
    {150, 550, ApplicationRow::NameOfSchool},
    {150, 605, ApplicationRow::Tel},
    {200, 631, ApplicationRow::Fax},
    {200, 655, ApplicationRow::Email},
};

constexpr int SmallPoints = 12;
constexpr int LargePoints = 16;
constexpr int UkrainianRow = 287;
constexpr int RussianRow = 333;
// The edge of the page left free on every side, and the cutting line's
// distance above the lower copy.
constexpr int Edge = 20;

} // namespace

QString tabPlaceCode(const QString &regionCode, const QString &codeOfPlace) {
    // The place number is padded through contest::ZeroPad3 only when the region is two digits
    // between 1 and contest::RegionCount and the place number is at most three digits; an empty
    // place fails allDigits. Otherwise the two texts are joined as they stand, so region "5" with
    // place "12" gives "512".
    const int region = regionCode.toInt();
    if (regionCode.size() == 2 && allDigits(regionCode) && region >= 1 &&
        region <= contest::RegionCount && codeOfPlace.size() <= 3 && allDigits(codeOfPlace))
        return regionCode + QString::fromLatin1(contest::ZeroPad3(codeOfPlace.toInt()));
    return regionCode + codeOfPlace;
}

FormContent formOfTab(const registration::TabFields &fields, const QString &regionName,
                      const QString &year) {
    FormContent form;
    form.texts = fields.texts;
    form.regionName = regionName;
    form.year = year;
    form.placeCode = tabPlaceCode(fields.regionCode, fields.codeOfPlace);
    return form;
}

FormContent formOfRow(const ApplicationRow &row, int region, const QString &regionName,
                      const QString &year) {
    FormContent form;
    form.texts = row.texts;
    form.regionName = regionName;
    form.year = year;
    // Unlike formOfTab, the code is built from the numeric region and the row's stored place
    // number, through contest::PlaceCode.
    form.placeCode = QString::fromLatin1(contest::PlaceCode(region, row.CodeOfPlace));
    return form;
}

QList<FormText> formTexts(const FormContent &form) {
    QList<FormText> out;
    for (const AddressText &a : kAddress) {
        QString text;
        // The region line is the region's name, ", " and the register's District text.
        if (a.column == Year)
            text = form.year;
        else if (a.column == RegionLine)
            text = form.regionName + QStringLiteral(", ") +
                   form.texts[size_t(ApplicationRow::District)];
        else
            text = form.texts[size_t(a.column)];
        out.append({QPoint(a.x, a.y), SmallPoints, text});
    }
    out.append(
        {QPoint(82, 25), LargePoints, QStringLiteral("ВАШ КОД ПРОВЕДЕННЯ:  ") + form.placeCode});
    QStringList cells;
    // The 16 count cells go in two rows: cells 0 to 7 on the Ukrainian row, cells 8 to 15 on the
    // Russian row. Column 1 + i % 8 puts cell 0 at x 390, cell 7 at x 740, and cell 8 back at x
    // 390.
    for (int i = 0; i < registration::CountCells; ++i) {
        const QString &cell = form.texts[size_t(ApplicationRow::FirstCountColumn + i)];
        cells << cell;
        const int column = 1 + i % registration::ClassColumns;
        const int y = i < registration::ClassColumns ? UkrainianRow : RussianRow;
        out.append({QPoint(340 + 50 * column, y), LargePoints, cell});
    }
    // The total comes from registration::totalOf, so a cell that holds no integer adds 0.
    out.append({QPoint(727, 157), LargePoints, QString::number(registration::totalOf(cells))});
    return out;
}

FormPage formPage(QSize page) {
    const int pw = page.width();
    const int ph = page.height();
    // For a page 1000 high, half is 500: the upper copy runs from 20 to 480, the cutting line lies
    // at 480, and the lower copy runs from 482 to 980. For an odd height such as 1001, 500.5
    // rounds half to even, to 500.
    const int half = int(num::roundHalfEven(ph / 2.0));
    const int upperBottom = int(num::roundHalfEven(ph / 2.0 - Edge));
    const auto rect = [](int left, int top, int right, int bottom) {
        return QRect(left, top, right - left, bottom - top);
    };
    FormPage out;
    out.upper = rect(Edge, Edge, pw - Edge, upperBottom);
    out.lower = rect(Edge, half - 18, pw - Edge, ph - Edge);
    out.lineFrom = QPoint(Edge, half - Edge);
    out.lineTo = QPoint(pw - Edge, half - Edge);
    return out;
}

namespace {

void drawForm(ReportCanvas &canvas, const Picture &picture) {
    const FormPage page = formPage(canvas.pageSize());
    canvas.stretchDraw(page.upper, picture);
    // The same picture is stretched into both rectangles, so each page carries two copies of one
    // form.
    canvas.stretchDraw(page.lower, picture);
    canvas.line(page.lineFrom, page.lineTo);
}

FormsOutcome failed(const QString &error, int forms = 0) {
    return FormsOutcome{FormsOutcome::Failed, error, forms};
}

FormsOutcome printerFailed(ReportCanvas &canvas, int forms) {
    // The job is aborted before its failure text is read and returned.
    canvas.abort();
    return FormsOutcome{FormsOutcome::PrinterFailed, canvas.failureText(), forms};
}

// The form as one job of its own; false when the printer failed (the job is
// aborted).
bool printAlone(ReportCanvas &canvas, const Picture &picture) {
    // When beginDoc fails, endDoc is not called here; the caller's printerFailed aborts the job.
    if (!canvas.beginDoc())
        return false;
    drawForm(canvas, picture);
    return canvas.endDoc();
}

} // namespace

FormsOutcome printApplicationForm(ReportCanvas &canvas, const FormContent &form,
                                  const FormPainter &paint) {
    // The printer is chosen before anything is painted, so a cancel paints nothing and carries no
    // error text.
    if (!canvas.choosePrinterForPages(1))
        return FormsOutcome{FormsOutcome::Cancelled, {}, 0};
    QString error;
    const std::optional<Picture> picture = paint(formTexts(form), error);
    if (!picture)
        return failed(error);
    canvas.setPortrait();
    if (!printAlone(canvas, *picture))
        return printerFailed(canvas, 0);
    return FormsOutcome{FormsOutcome::Printed, {}, 1};
}

FormsOutcome printRegionForms(ReportCanvas &canvas, db::ApplicationsDb &db, int region,
                              const QString &regionName, const QString &year,
                              const FormPainter &paint) {
    if (!canvas.choosePrinterForPages(1))
        return FormsOutcome{FormsOutcome::Cancelled, {}, 0};
    const db::DbResult<QList<ApplicationRow>> rows = db.applicationsOfRegion(region);
    if (!rows)
        return failed(rows.error().text);
    if (rows->isEmpty())
        return failed(noApplicationsText());

    // To a file every form is a page of one job, which stays open between them.
    const bool oneJob = canvas.printsToFile();
    int forms = 0;
    for (const ApplicationRow &row : *rows) {
        QString error;
        const std::optional<Picture> picture =
            paint(formTexts(formOfRow(row, region, regionName, year)), error);
        // A painter failure ends the run. A file job that an earlier form opened is closed first,
        // and if that close fails, 0 forms are reported.
        if (!picture) {
            // The forms printed so far stay printed.
            if (oneJob && forms > 0 && !canvas.endDoc())
                return printerFailed(canvas, 0);
            return failed(error, forms);
        }
        if (oneJob) {
            // In one job, the first form opens the job and each later form adds a page. A printer
            // fault aborts the whole job, so 0 forms are reported, whereas separate jobs report
            // the forms already finished.
            if (!(forms == 0 ? canvas.beginDoc() : canvas.newPage()))
                return printerFailed(canvas, 0);
            drawForm(canvas, *picture);
        } else if (!printAlone(canvas, *picture)) {
            return printerFailed(canvas, forms);
        }
        ++forms;
    }
    if (oneJob && !canvas.endDoc())
        return printerFailed(canvas, 0);
    return FormsOutcome{FormsOutcome::Printed, {}, forms};
}

QString printRegionQuestion() {
    return QStringLiteral("Ви дійсно бажаєте роздрукувати усі заявки по цій області?");
}

QString noApplicationsText() {
    return QStringLiteral("Записів по даній області не знайдено.");
}

QString invalidBitmapText() {
    return QStringLiteral("Bitmap image is not valid");
}

QString blankFormFileName() {
    return QStringLiteral("zaja.bmp");
}

} // namespace report
