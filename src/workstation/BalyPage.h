#pragma once
// The scores page "Бали": how the pupils' scores spread over fifteen bins of
// ten points, for the contest, a region or a place and one class stream or
// all, with a status bar naming the selection.

#include "StatsPage.h"

class ChartPanel;
class QLabel;

namespace workstation {

class RegionPlaceSelector;

class BalyPage : public StatsPage {
    Q_OBJECT

public:
    explicit BalyPage(WorkstationContext &context, QWidget *parent = nullptr);

protected:
    bool load() override;
    void showNoData() override;

private slots:
    void cbBalyOblChange();
    void cbBalyMisceChange();
    void cbBalyKlasChange();
    void BitBtn4Click();
    void BitBtn19Click();

private:
    RegionPlaceSelector *m_selector = nullptr;
    ChartPanel *Chart6 = nullptr;
    QList<QLabel *> StatusBar5;
};

} // namespace workstation
