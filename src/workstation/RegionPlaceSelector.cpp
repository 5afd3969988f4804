/*
 * Builds a row of combo boxes for picking a region, a place in it and, optionally, a class, and
 * turns the current choice into a selection key and a chart title through the stats helpers. Every
 * refill blocks the boxes' signals, so regionActivated, placeActivated and classActivated follow
 * only the user's picks, and the owner answers them by refilling through setRegions and setPlaces.
 * The place box and its label stay hidden until setPlaces is called with shown true, which
 * m_placeShown records for the title. Without a class box, classIndex gives -1 and classText an
 * empty string.
 */
#include "RegionPlaceSelector.h"

#include "stats/FirstViews.h"

#include "common/TextConv.h"
#include "contest/Vocabulary.h"
#include "stats/Selectors.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace workstation {

namespace {

QComboBox *list(QWidget *parent, const char *name) {
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1StringView(name));
    box->setEditable(false);
    // Not editable, so only listed items can be chosen; the box widens to its longest item.
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

void refill(QComboBox *box, const QStringList &items) {
    // Signals stay blocked for the whole refill; the first item becomes current, or none (-1) when
    // the list is empty.
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(items.isEmpty() ? -1 : 0);
}

} // namespace

RegionPlaceSelector::RegionPlaceSelector(const char *regionName, const char *placeName,
                                         const char *labelName, const char *className,
                                         Classes classes, QWidget *parent)
    : QWidget(parent) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("Область:"), this));
    m_region = list(this, regionName);
    // Until setRegions is called, the region box holds only the all-regions item.
    refill(m_region, {stats::allRegionsText()});
    row->addWidget(m_region);
    row->addSpacing(16);
    m_placeLabel = new QLabel(stats::placeLabelText(), this);
    m_placeLabel->setObjectName(QLatin1StringView(labelName));
    row->addWidget(m_placeLabel);
    m_place = list(this, placeName);
    row->addWidget(m_place);
    m_place->hide();
    m_placeLabel->hide();
    // The class box exists only when classes is not None; AllFirst is passed to classItems as a
    // true flag.
    if (classes != Classes::None) {
        row->addSpacing(16);
        row->addWidget(new QLabel(QStringLiteral("Клас:"), this));
        m_class = list(this, className);
        refill(m_class, stats::classItems(classes == Classes::AllFirst));
        row->addWidget(m_class);
        connect(m_class, &QComboBox::activated, this, &RegionPlaceSelector::classActivated);
    }
    row->addStretch(1);
    connect(m_region, &QComboBox::activated, this, &RegionPlaceSelector::regionActivated);
    connect(m_place, &QComboBox::activated, this, &RegionPlaceSelector::placeActivated);
}

void RegionPlaceSelector::setRegions(const QStringList &items) {
    refill(m_region, items);
}

void RegionPlaceSelector::showStartingChoice(const stats::StartingChoice &choice) {
    // Class first, then regions, then places filled but hidden, so every box starts at its first
    // item.
    setClassIndex(0);
    setRegions(choice.regions);
    setPlaces(choice.places, false);
}

void RegionPlaceSelector::showNoData() {
    setClassIndex(0);
    setRegions({stats::allRegionsText()});
    setPlaces({}, false);
}

int RegionPlaceSelector::region() const {
    // The region's number comes from the shown text's bytes, not from the combo index.
    return contest::RegionIndex(bytesOf(m_region->currentText()));
}

QString RegionPlaceSelector::regionText() const {
    return m_region->currentText();
}

void RegionPlaceSelector::setPlaces(const QStringList &items, bool shown) {
    // The places are refilled even when hidden, so placeIndex and placeText stay valid either way.
    refill(m_place, items);
    m_placeShown = shown;
    m_place->setVisible(shown);
    m_placeLabel->setVisible(shown);
}

bool RegionPlaceSelector::placeShown() const {
    return m_placeShown;
}

int RegionPlaceSelector::placeIndex() const {
    return m_place->currentIndex();
}

QString RegionPlaceSelector::placeText() const {
    return m_place->currentText();
}

int RegionPlaceSelector::classIndex() const {
    return m_class ? m_class->currentIndex() : -1;
}

QString RegionPlaceSelector::classText() const {
    return m_class ? m_class->currentText() : QString();
}

void RegionPlaceSelector::setClassIndex(int index) {
    if (!m_class)
        return;
    // Blocked so a set index never looks like the user's pick; without a class box the call does
    // nothing.
    const QSignalBlocker block(m_class);
    m_class->setCurrentIndex(index);
}

QByteArray RegionPlaceSelector::key() const {
    // The second argument is true only when an item past the first is current: index 2 gives true,
    // index 0 or -1 (empty list) false.
    return stats::selectionKey(region(), placeIndex() > 0, placeText());
}

QString RegionPlaceSelector::title(bool withClass) const {
    QString klass; // null: no class part
    if (withClass && m_class)
        klass = m_class->currentText();
    // m_placeShown, not the box's visibility, decides whether the place goes in, so the title is
    // right even while the selector itself is not on screen.
    return stats::chartTitle(regionText(), m_placeShown, placeText(), klass);
}

} // namespace workstation
