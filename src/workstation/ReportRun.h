#pragma once
// One printed report run from a page's print button: the report draws on the
// workstation's one printer; while the pages go out the page being printed is
// shown, the window keeps painting and takes no input. A printer that fails
// shows the printer's failure text (a file not written whole names the file
// and the reason); a cancelled dialog shows nothing.

#include "report/PageFrame.h"

#include <functional>

class QWidget;

namespace workstation {

struct WorkstationContext;

using ReportBody =
    std::function<report::Outcome(report::ReportCanvas &, const report::PageProgress &)>;

// `status` shows the progress text (empty when done).
report::Outcome runReport(WorkstationContext &context, QWidget *page,
                          const std::function<void(const QString &)> &status,
                          const ReportBody &body);

} // namespace workstation
