#pragma once
// The schools page "Школи": participants, good and excellent results per class
// stream of the contest, a region or a place as one chart, or a table of all
// places or regions with three rows each.

#include "StatsPage.h"
#include "stats/TextGrid.h"

class ChartPanel;
class QCheckBox;
class QPushButton;
class QStatusBar;

namespace workstation {

class ChartOrTableView;
class RegionPlaceSelector;
class TextGridView;

class SchoolsPage : public StatsPage {
    Q_OBJECT

public:
    explicit SchoolsPage(WorkstationContext &context, QWidget *parent = nullptr);

    void markStale() override;

    // The table for the current choice, rebuilt first when it is stale; null,
    // with the read error shown, when the data could not be read whole.
    const stats::TextGrid *schoolsTable();

protected:
    bool load() override;
    void showNoData() override;

private slots:
    void cbSchoolsOblChange();
    void cbSchoolsMisceChange();
    void BitBtn29Click();
    void BitBtn12Click();
    void BitBtn10Click();
    void CheckBox11Click();
    void BitBtn32Click();
    void btSchoolsPrintClick();

private:
    bool buildSchoolsTable(stats::TextGrid &grid);

    RegionPlaceSelector *m_selector = nullptr;
    ChartOrTableView *m_views = nullptr;
    ChartPanel *Chart1 = nullptr;
    QPushButton *BitBtn29 = nullptr;
    QPushButton *BitBtn12 = nullptr;
    QPushButton *BitBtn10 = nullptr;
    QWidget *Panel5 = nullptr;
    TextGridView *StringGrid3 = nullptr;
    QCheckBox *CheckBox11 = nullptr;
    QPushButton *BitBtn30 = nullptr;
    QPushButton *BitBtn32 = nullptr;
    QPushButton *btSchoolsPrint = nullptr;
    QStatusBar *StatusBar6 = nullptr;
};

} // namespace workstation
