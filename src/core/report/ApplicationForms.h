#pragma once
// Application forms: one application, or every stored application of a region,
// printed onto the blank form so that the institution receives its filled-in
// form with its place code.
//
// Core knows where each text of a form goes (formTexts) and how a form lies on
// the page: the filled picture twice, stretched, one copy above the other,
// with a cutting line between them (formPage). The picture itself is made by
// the caller's FormPainter: it reads the blank afresh for every form and draws
// the texts on it.
//
// Every form is filled before its job begins, so a blank that cannot be read
// leaves no job open; its error, a failure of the register and a region
// without applications come back as the text of an error box. To a printer
// every form is a job of its own; when the dialog sends the output to a file,
// the forms of a region are one job, a page each, so the file keeps them all.
// Neither print sets the job title or the pen: the canvas keeps what the last
// report left.

#include "ReportCanvas.h"
#include "db/ApplicationsDb.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace registration {
struct TabFields;
}

namespace report {

// One text of a form: its top-left corner in pixels of the picture and its
// size in points (bold).
struct FormText {
    QPoint at;
    int points = 12;
    QString text;

    friend bool operator==(const FormText &, const FormText &) = default;
};

// What one form shows.
struct FormContent {
    // The 17 edits and the 16 participant cells in the register's column order.
    std::array<QString, db::ApplicationRow::TextCount> texts;
    QString regionName;
    QString year;
    QString placeCode; // five digits as a rule
};

// The form of the application on the tab: the region's name as the region
// list shows it, the year of the tab. The place code is the region panel's
// two digits and the place number padded to three digits when the panel holds
// a region and the place number is one to three digits; any other text is
// printed as it stands (panel, then place number).
FormContent formOfTab(const registration::TabFields &fields, const QString &regionName,
                      const QString &year);
// The form of a stored application of region `region`.
FormContent formOfRow(const db::ApplicationRow &row, int region, const QString &regionName,
                      const QString &year);
// The place code the tab's form carries (see formOfTab).
QString tabPlaceCode(const QString &regionCode, const QString &codeOfPlace);

// The texts in the order drawn: the address block at 12 points, the place-code
// line at 16, the 16 counts as typed and their total (a count that is no
// integer adds 0) at 16.
QList<FormText> formTexts(const FormContent &form);

// Where a form lies on a page of PW x PH dots. Rectangles are as the old
// platform gives them, right and bottom edges excluded: the upper copy from
// (20, 20) to (PW - 20, Round(PH / 2 - 20)), the lower one from
// (20, Round(PH / 2) - 18) to (PW - 20, PH - 20), the line on row
// Round(PH / 2) - 20 from x 20 to PW - 20. Round is half to even.
struct FormPage {
    QRect upper;
    QRect lower;
    QPoint lineFrom;
    QPoint lineTo;
};
FormPage formPage(QSize page);

// Fills the blank with the texts; none, with the text of the error box in
// `error`, when the blank cannot be read.
using FormPainter = std::function<std::optional<Picture>(const QList<FormText> &, QString &error)>;

struct FormsOutcome {
    enum Kind { Printed, Cancelled, PrinterFailed, Failed };
    Kind kind = Printed;
    QString error; // Failed: the text of the error box
    int forms = 0; // forms that went to the printer

    bool operator==(Kind k) const { return kind == k; }
};

// The print of the tab's application: the dialog, the form filled, portrait
// orientation, one job of one page.
FormsOutcome printApplicationForm(ReportCanvas &canvas, const FormContent &form,
                                  const FormPainter &paint);

// The print of every stored application of a region, in the register's order,
// in the orientation the printer has. After the dialog the rows are read;
// none gives noApplicationsText(). A blank that fails part way leaves the
// forms before it printed.
FormsOutcome printRegionForms(ReportCanvas &canvas, db::ApplicationsDb &db, int region,
                              const QString &regionName, const QString &year,
                              const FormPainter &paint);

// "Ви дійсно бажаєте роздрукувати усі заявки по цій області?"
QString printRegionQuestion();
// "Записів по даній області не знайдено."
QString noApplicationsText();
// "Bitmap image is not valid"
QString invalidBitmapText();
// The blank form's file name, "zaja.bmp", read from the current folder.
QString blankFormFileName();

} // namespace report
