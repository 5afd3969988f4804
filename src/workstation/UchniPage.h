#pragma once
// The pupils page "Учні": the scored pupils of all places or of one place, with
// marks for excellent and good results and the counters of what is listed;
// filtered to winners or specialised classes, grouped by class stream,
// exported to a text file, and printed for one place with its summary page
// (UchniPagePrint.cpp).

#include "StatsPage.h"
#include "stats/PupilList.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QModelIndex;
class QPushButton;
class QTableView;

namespace workstation {

class PupilListModel;
class UchniPrintOptions;

class UchniPage : public StatsPage {
    Q_OBJECT

public:
    explicit UchniPage(WorkstationContext &context, QWidget *parent = nullptr);

    void markStale() override;

    // The list as it stands for the current choices, rebuilt first when it is
    // stale (what the export and the printed list read).
    const stats::PupilList &pupilList();
    // The place selector's text: "Всі учасники разом" or a place code.
    QString placeText() const;

protected:
    bool load() override;
    void showNoData() override;

private slots:
    void cbUchniMisceChange();
    void CheckBox5Click();
    void BitBtn27Click();
    void btUchniPrintClick();
    void StringGrid1DblClick(const QModelIndex &index);

private:
    // Builds the list and the counters; false when a pupil file could not be
    // read (the failure has been shown, the list holds what was read).
    bool FillPupilGrid();
    stats::PupilChoice choice() const;

    bool m_listStale = true;

    QComboBox *cbUchniMisce = nullptr;
    QLabel *Label18 = nullptr;
    QLabel *Label19 = nullptr;
    QLabel *Label21 = nullptr;
    QCheckBox *CheckBox12 = nullptr;
    QCheckBox *CheckBox5 = nullptr;
    QCheckBox *CheckBox4 = nullptr;
    QTableView *StringGrid1 = nullptr;
    PupilListModel *m_model = nullptr;
    QPushButton *BitBtn27 = nullptr;
    QPushButton *btUchniPrint = nullptr;
    UchniPrintOptions *m_printOptions = nullptr;
    QList<QLabel *> StatusBar4;
};

} // namespace workstation
