#pragma once
// The answers page "Відповіді": how many pupils marked each option of one task
// of one class stream, for the contest, a region or a place, with the options
// the answer key takes as right.

#include "StatsPage.h"

class ChartPanel;

namespace workstation {

class RegionPlaceSelector;

class VidpovidPage : public StatsPage {
    Q_OBJECT

public:
    explicit VidpovidPage(WorkstationContext &context, QWidget *parent = nullptr);

protected:
    bool load() override;

private slots:
    void cbVidpovidiOblChange();
    void cbVidpovidiMisceChange();
    void cbVidpovidiKlasChange();

private:
    RegionPlaceSelector *m_selector = nullptr;
    ChartPanel *Chart7 = nullptr;
};

} // namespace workstation
