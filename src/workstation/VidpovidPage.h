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

    // The task shown, 1..30; task 1 at start-up.
    int selectedTask() const { return SelectedTask; }
    void selectTask(int task) { SelectedTask = task; }

protected:
    bool load() override;

private slots:
    void cbVidpovidiOblChange();
    void cbVidpovidiMisceChange();
    void cbVidpovidiKlasChange();

private:
    int SelectedTask = 1;
    RegionPlaceSelector *m_selector = nullptr;
    ChartPanel *Chart7 = nullptr;
};

} // namespace workstation
