// The pupils page's print button: the list of the chosen place and its
// summary page on the workstation's printer.

#include "ReportRun.h"
#include "UchniPage.h"
#include "UchniPrintOptions.h"
#include "WorkstationContext.h"
#include "common/Logo.h"
#include "common/MessageBoxes.h"
#include "common/ReportPrinter.h"
#include "common/TextConv.h"
#include "report/PupilReport.h"
#include "stats/Selectors.h"

#include <QLabel>

namespace workstation {

void UchniPage::btUchniPrintClick() {
    stats::ResultStore &data = m_context.results;
    QLabel *status = StatusBar4[1];
    // The list by codes is brought up to date first on every press.
    if (!m_context.dataFolder.isEmpty())
        showReport(data.LoadGreatByCode(m_context.dataFolder, [status](const QString &text) {
            status->setText(text);
            status->repaint();
        }));

    report::PupilReport r;
    r.place = placeText();
    r.institution = StatusBar4[0]->text();
    r.contestYear = ui(m_context.contestYear);
    r.choice = choice();
    r.list = &pupilList();
    r.limits = m_context.limits;
    if (r.place.size() == 5)
        r.record = stats::findRecord(data.ShkolaList, bytesOf(r.place));
    r.printList = m_printOptions->printList();
    r.printSummary = m_printOptions->printSummary();
    r.summaryPage = m_printOptions->summaryPage();
    r.logo = reportPicture(solvarLogo());

    report::PupilReportResult result;
    runReport(
        m_context, this, [status](const QString &text) { status->setText(text); },
        [&](report::ReportCanvas &canvas, const report::PageProgress &progress) {
            result = report::printPupilReport(canvas, m_context.printFont, r, progress);
            return result.outcome;
        });
    // A page number that is no integer is told once the job has ended.
    if (!result.pageNumberError.isEmpty())
        MessageBoxes::error(result.pageNumberError, this);
}

} // namespace workstation
