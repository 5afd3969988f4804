#pragma once
// solvar-bench report DIR classes|schools|pupils|summary --pdf FILE [options]:
// prints the class or school table the page would show for the given choice,
// or the pupil list of one place (--place CODE, with the pupils page's
// filters) with its summary page, or that summary page alone, as the print
// button does, into a PDF at 600 dpi on A4, from the result files that
// `solvar-bench check DIR` left in DIR. Limits, contest year and print font
// come from --settings. Needs a QApplication (offscreen).

#include "common/ReportPrinter.h"

#include <QString>
#include <QStringList>

// The print dialog of the benchmark's reports: a PDF file at 600 dpi on A4.
ReportPrinter::Dialog benchPdfDialog(const QString &pdf);

// Exit status: 0 printed, 1 a file could not be read or the printer failed
// (a PDF not written whole leaves the old file as it was), 2 a usage error.
int benchReport(const QString &dir, const QString &kind, const QStringList &options);
