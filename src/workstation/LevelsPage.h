#pragma once
// The classes page "Класи": participants and average scores per class stream
// of the contest, a region or a place, as two charts with a status bar, or as
// a table of all places or regions in three sort orders.

#include "StatsPage.h"
#include "stats/LevelsView.h"

class ChartPanel;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;

class QTabWidget;

namespace workstation {

class ChartOrTableView;
class RegionPlaceSelector;
class TextGridView;

class LevelsPage : public StatsPage {
    Q_OBJECT

public:
    explicit LevelsPage(WorkstationContext &context, QWidget *parent = nullptr);

    void markStale() override;

    // The table as it stands for the current choices, rebuilt first when it
    // is stale (what the export and the printed table read); null, with the
    // read error shown, when the data could not be read whole.
    const stats::TextGrid *levelsTable();

protected:
    bool load() override;
    void showNoData() override;

private slots:
    void cbLevelsOblChange();
    void cbLevelsMisceChange();
    void BitBtn23Click();
    void BitBtn15Click();
    void BitBtn13Click();
    void RadioGroup1Click();
    void CheckBox9Click();
    void BitBtn26Click();
    void btLevelsPrintClick();

private:
    bool buildLevelsTable(stats::TextGrid &grid);
    stats::LevelsOrder order() const;

    RegionPlaceSelector *m_selector = nullptr;
    ChartOrTableView *m_views = nullptr;
    QTabWidget *PageControl2 = nullptr;
    ChartPanel *Chart3 = nullptr;
    ChartPanel *Chart4 = nullptr;
    QPushButton *BitBtn23 = nullptr;
    QPushButton *BitBtn15 = nullptr;
    QPushButton *BitBtn13 = nullptr;
    QWidget *Panel7 = nullptr;
    TextGridView *StringGrid2 = nullptr;
    QButtonGroup *RadioGroup1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QCheckBox *CheckBox9 = nullptr;
    QPushButton *BitBtn24 = nullptr;
    QPushButton *BitBtn26 = nullptr;
    QPushButton *btLevelsPrint = nullptr;
    QList<QLabel *> StatusBar3;
};

} // namespace workstation
