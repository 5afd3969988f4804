#include "OblastiPage.h"

#include "PageWidgets.h"
#include "WorkstationContext.h"
#include "common/ChartPanel.h"
#include "formats/ResultFiles.h"

#include <QLabel>
#include <QVBoxLayout>

namespace workstation {

OblastiPage::OblastiPage(WorkstationContext &context, QWidget *parent)
    : StatsPage(context, "tsOblasti", parent) {
    auto *page = new QVBoxLayout(this);
    page->addWidget(pageHeading(this, QStringLiteral("Розподіл учасників конкурсу по областях")));
    Chart5 = new ChartPanel(this);
    Chart5->setObjectName(QStringLiteral("Chart5"));
    page->addWidget(Chart5, 1);
    FillRegionPie();
}

bool OblastiPage::load() {
    if (!showReport(m_context.results.LoadShkolaFile(m_context.dataFolder)))
        return false;
    FillRegionPie();
    return true;
}

void OblastiPage::FillRegionPie() {
    stats::ChartState chart = stats::styledChart(m_context.chartStyles, 5);
    chart.kind = stats::ChartKind::Pie;
    Chart5->render(chart);
}

} // namespace workstation
