#include "ReportRun.h"

#include "EventPump.h"
#include "InputBlocker.h"
#include "WorkstationContext.h"
#include "common/MessageBoxes.h"
#include "common/ReportPrinter.h"

#include <QCoreApplication>
#include <optional>

namespace workstation {

report::Outcome runReport(WorkstationContext &context, QWidget *page,
                          const std::function<void(const QString &)> &status,
                          const ReportBody &body) {
    if (!context.printer)
        return report::Outcome::Cancelled;
    context.printer->setDialogParent(page);
    // Input is blocked from the first page on: the print dialog needs it.
    std::optional<InputBlocker> noInput;
    EventPump pump; // about 20 times a second, not at every page
    const report::Outcome outcome = body(*context.printer, [&](int pageNumber) {
        if (!noInput)
            noInput.emplace();
        status(QStringLiteral("Друкується сторінка %1").arg(pageNumber));
        pump.step();
    });
    if (noInput)
        pump.finish(); // drops what came in since the last time
    noInput.reset();
    status(QString());
    if (outcome == report::Outcome::PrinterFailed)
        MessageBoxes::error(context.printer->failureText(), page);
    return outcome;
}

} // namespace workstation
