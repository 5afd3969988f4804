#pragma once
// The registration tab's region panel: the list of the 25 regions (lbOblasti)
// with the buttons "Статистика по області", "Статистика - всі облас." and
// "Друк по області", whose clicks it passes on as signals.

#include <QStringList>
#include <QWidget>
#include <optional>

class QListWidget;

namespace workstation {

class RegionPanel : public QWidget {
    Q_OBJECT

public:
    explicit RegionPanel(QWidget *parent = nullptr);

    // Fills the list and chooses its first region.
    void setRegions(const QStringList &names);
    // The chosen region's name; none when nothing is chosen.
    std::optional<QString> chosenName() const;

signals:
    void statisticsClicked();
    void allStatisticsClicked();
    void printClicked();

private:
    QListWidget *lbOblasti = nullptr;
};

} // namespace workstation
