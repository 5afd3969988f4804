/*
 * Keeps a page's loaded state in its "Tag" property and a separate failed-load flag, and routes
 * loader reports to error boxes. visit loads only a stale page, and dataReadWhole retries a failed
 * load before an export or print.
 */
#include "StatsPage.h"

#include "ChartOrTableView.h"
#include "common/MessageBoxes.h"
#include "formats/ResultFiles.h"

#include <QVariant>

namespace workstation {

StatsPage::StatsPage(WorkstationContext &context, const char *objectName, QWidget *parent)
    : QWidget(parent), m_context(context) {
    setObjectName(QLatin1StringView(objectName));
    setProperty("Tag", 0);
}

bool StatsPage::loaded() const {
    return property("Tag").toInt() == 1;
}

void StatsPage::markStale() {
    setProperty("Tag", 0);
}

void StatsPage::visit() {
    if (loaded())
        return;
    // Set before load, so a load that throws leaves it true and the page stale.
    m_loadFailed = true;
    if (load()) {
        setProperty("Tag", 1);
        m_loadFailed = false;
    }
}

bool StatsPage::dataReadWhole() {
    if (m_loadFailed)
        visit();
    return !m_loadFailed;
}

const stats::TextGrid *StatsPage::tableToWrite(ChartOrTableView &view) {
    return dataReadWhole() ? view.table() : nullptr;
}

bool StatsPage::showReport(const resultfiles::Report &report) {
    for (const QString &message : report.errors)
        MessageBoxes::error(message, this);
    return !report.failed;
}

bool StatsPage::showLoadReport(const resultfiles::Report &report) {
    if (!report.errors.isEmpty())
        showNoData();
    return showReport(report);
}

} // namespace workstation
