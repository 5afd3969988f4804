#pragma once
// The participant statistics window "Статистика": the participants the stored
// applications announce per class and language (sgStat), the totals per class
// (sgResults) and the grand total (lblItogo), under the title of the request
// (lblCaption). Nothing in it can be selected or edited; "Вихід" closes it.
//
// One window serves every request of the run: each request overwrites every
// text it shows.

#include "registration/ParticipantStats.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace workstation {

class TStatForm : public QDialog {
    Q_OBJECT

public:
    explicit TStatForm(QWidget *parent = nullptr);

    // Writes the title, the 16 sums, the 8 totals and the grand total.
    void showStatistics(const registration::ParticipantStatsView &view);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();

    QLabel *lblCaption = nullptr;
    QTableWidget *sgStat = nullptr;
    QTableWidget *sgResults = nullptr;
    QLabel *lblItogo = nullptr;
    QPushButton *btnCLose = nullptr;
};

} // namespace workstation
