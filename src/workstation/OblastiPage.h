#pragma once
// The regions page "Області": how the participants spread over the regions, as
// a pie with one slice per region; small regions can be merged into one slice
// and listed under the pie, and the pie can count only the specialised
// classes.

#include "StatsPage.h"
#include "stats/RegionsView.h"

class ChartPanel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace workstation {

class OblastiPage : public StatsPage {
    Q_OBJECT

public:
    explicit OblastiPage(WorkstationContext &context, QWidget *parent = nullptr);

    // Rebuilds the pie from the result lists, the region colours and the
    // page's choices (also after the colours were changed). A threshold that
    // is no number is told in an error box and leaves the pie empty; false then.
    bool FillRegionPie();

protected:
    bool load() override;
    void showNoData() override;

private slots:
    void CheckBox1Click();
    void RadioButton1Click();
    void Edit2Change();
    void CheckBox3Click();
    void BitBtn22Click();
    void BitBtn2Click();

private:
    // Shows the controls' states.
    void showControls();

    stats::RegionControls m_controls;
    bool m_dataRead = false;   // the last load read shkola.dat whole
    bool m_countChosen = true; // the radio button clicked last is RadioButton1
    ChartPanel *Chart5 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLabel *Label7 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLabel *Label8 = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    QCheckBox *CheckBox10 = nullptr;
};

} // namespace workstation
