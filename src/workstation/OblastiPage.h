#pragma once
// The regions page "Області": how the participants spread over the regions, as
// a pie with one slice per region.

#include "StatsPage.h"

class ChartPanel;

namespace workstation {

class OblastiPage : public StatsPage {
    Q_OBJECT

public:
    explicit OblastiPage(WorkstationContext &context, QWidget *parent = nullptr);

protected:
    bool load() override;

private slots:
    void FillRegionPie();

private:
    ChartPanel *Chart5 = nullptr;
};

} // namespace workstation
