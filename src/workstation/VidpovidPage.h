#pragma once
// The answers page "Відповіді": how many pupils marked each option of one task
// of one class stream, for the contest, a region or a place, with the options
// the answer key takes as right.

#include "StatsPage.h"

#include "contest/Vocabulary.h"

#include <QList>
#include <array>

class ChartPanel;
class TileWidget;

namespace workstation {

class RegionPlaceSelector;

class VidpovidPage : public StatsPage {
    Q_OBJECT

public:
    explicit VidpovidPage(WorkstationContext &context, QWidget *parent = nullptr);

    // The task shown, 1..30; task 1 at start-up.
    int selectedTask() const { return SelectedTask; }
    // Makes a task the one shown and its panel the yellow one; draws nothing.
    void selectTask(int task);
    void showRightOptions(const std::array<bool, contest::OptionCount> &right);

protected:
    bool load() override;
    void showNoData() override;

private slots:
    void Panel10Click(TileWidget *panel);
    void cbVidpovidiOblChange();
    void cbVidpovidiMisceChange();
    void cbVidpovidiKlasChange();
    void BitBtn14Click();

private:
    int SelectedTask = 1;
    RegionPlaceSelector *m_selector = nullptr;
    ChartPanel *Chart7 = nullptr;
    QWidget *Panel3 = nullptr;
    QList<TileWidget *> m_taskPanels; // Panel10..Panel39, tasks 1..30
    QWidget *Panel40 = nullptr;
    QList<TileWidget *> m_optionPanels; // Panel41, Panel60, Panel70, Panel42, Panel59: А..Д
};

} // namespace workstation
