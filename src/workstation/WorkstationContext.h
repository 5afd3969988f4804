#pragma once
// What the workstation's pages share, handed to each page by the main window:
// the data folder, the answer key, the grading limits, the result lists read
// from the data folder, the chart styles, the print font and the contest year. Pages read and
// change it only through this object, never through the window or another
// page. The message boxes go through the one seam, MessageBoxes.

#include "checking/AnswerKey.h"
#include "contest/Records.h"
#include "contest/Vocabulary.h"
#include "settings/FontText.h"
#include "stats/ChartStyles.h"
#include "stats/ResultStore.h"

#include <QString>

namespace db {
class ApplicationsDb;
}
class ReportPrinter;

namespace workstation {

struct WorkstationContext {
    // The data folder as the user chose it; empty when none is set.
    QString dataFolder;
    checking::AnswerKey answerKey;
    contest::Limits limits;
    // The result lists, the two references into the place statistics and the
    // reload flags.
    stats::ResultStore results;
    stats::ChartStyles chartStyles = stats::ChartStyles::designed();
    settings::VclFont printFont = settings::designedPrintFont();
    // [YEAR] Year: the year in the printed pupil list's title.
    QByteArray contestYear = QByteArray("2002");
    // GENERAL / Year, the year the window caption and the registration tab show.
    QString registrationYear;
    // GENERAL / Price, the price per participant; 0 when missing or no number.
    float participantPrice = 0;
    // The register of applications; none in a window that did not start up.
    db::ApplicationsDb *db = nullptr;
    // The one printer of the printed reports, owned by the main window; it
    // keeps the job title, orientation and pen width the last report left.
    ReportPrinter *printer = nullptr;
    // True while the checking run works: nothing may change the folder, the
    // key, the chosen places or the lists then.
    bool runActive = false;
};

} // namespace workstation
