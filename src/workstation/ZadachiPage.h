#pragma once
// The tasks page "Задачі": the share of pupils who solved each of the 30
// tasks, for the contest, a region or a place and one class stream or all.

#include "StatsPage.h"

class ChartPanel;
class QLabel;

namespace workstation {

class RegionPlaceSelector;

class ZadachiPage : public StatsPage {
    Q_OBJECT

public:
    explicit ZadachiPage(WorkstationContext &context, QWidget *parent = nullptr);

protected:
    bool load() override;
    void showNoData() override;

private slots:
    void cbZadachiOblChange();
    void cbZadachiMisceChange();
    void BitBtn20Click();
    void BitBtn3Click();

private:
    RegionPlaceSelector *m_selector = nullptr;
    ChartPanel *Chart2 = nullptr;
};

} // namespace workstation
