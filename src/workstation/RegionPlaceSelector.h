#pragma once
// The region, place and class selectors that five statistics pages repeat: a
// region list ("Область:"), a place list with its label ("Код місця
// проведення:"), hidden while all regions are chosen, and an optional class
// list ("Клас:"). Each is a drop-down list that takes no typing. Filling a list
// never raises its signals; only the user's choices do (regionActivated,
// placeActivated, classActivated), as the pages' handlers expect.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace stats {
struct StartingChoice;
}

class QComboBox;
class QLabel;

namespace workstation {

class RegionPlaceSelector : public QWidget {
    Q_OBJECT

public:
    enum class Classes { None, AllFirst, NineOnly };

    // Object names of the lists and the place label, as the page names them
    // ("cbLevelsObl", "cbLevelsMisce", "Label14", class list or empty).
    RegionPlaceSelector(const char *regionName, const char *placeName, const char *labelName,
                        const char *className, Classes classes, QWidget *parent = nullptr);

    QComboBox *regionBox() const { return m_region; }
    QComboBox *placeBox() const { return m_place; }
    QComboBox *classBox() const { return m_class; }

    // Refills the region list and selects its first item.
    void setRegions(const QStringList &items);
    // The lists of a page's starting choice: all regions, the first class,
    // the place list hidden.
    void showStartingChoice(const stats::StartingChoice &choice);
    // The lists with no data read: all regions only, the first class, the
    // place list hidden.
    void showNoData();
    // The number of the chosen region; 0 for all regions.
    int region() const;
    QString regionText() const;

    // Refills the place list, selects its first item (none when empty) and
    // shows it with its label, or hides both.
    void setPlaces(const QStringList &items, bool shown);
    bool placeShown() const;
    int placeIndex() const;
    QString placeText() const;

    // The index of the class list; its text.
    int classIndex() const;
    QString classText() const;
    void setClassIndex(int index);

    // The record code the selection names: the place code when a place is
    // selected, else the region number ("00" for all regions).
    QByteArray key() const;
    // The chart title of the selection, with the class part when the page has
    // a class list and `withClass` is set.
    QString title(bool withClass = true) const;

signals:
    void regionActivated();
    void placeActivated();
    void classActivated();

private:
    QComboBox *m_region = nullptr;
    QComboBox *m_place = nullptr;
    QLabel *m_placeLabel = nullptr;
    QComboBox *m_class = nullptr;
    bool m_placeShown = false;
};

} // namespace workstation
