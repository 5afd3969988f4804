#pragma once
// What the region, place and class selectors of the statistics pages hold, and
// the texts and record keys built from a selection. Pure functions over the
// data lists; the pages only show the results.
//
// A selection names one exact record code: "00" for all regions, the region
// number without a leading zero ("1".."25") for a region, the five-digit place
// code for a place. A record belongs to a selection only when its code is that
// text, so a place "00000" or "00005" is never taken for the contest or for
// region 5.

#include "contest/Records.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace stats {

QString allRegionsText();  // "Всі області разом"
QString wholeRegionText(); // "Вся область"
QString allClassesText();  // "Всі класи разом"
QString placeLabelText();  // "Код місця проведення:"

// "Всі класи разом" (when asked), then "6 клас" .. "11ф клас".
QStringList classItems(bool allClassesFirst);

// A region aggregate's code: "1".."25", no leading zero.
bool isRegionCode(QByteArrayView code);

// The region selector: "Всі області разом", then the name of every region
// aggregate of the list, in list order.
QStringList regionItems(const contest::RecordList<contest::TShkola> &shkola);

// The place selector for region r (1..25): "Вся область", then every code of
// the list longer than two characters whose first two characters are r as a
// decimal number, in list order. For all regions (r = 0) it is empty, or holds
// only "Вся область" when `wholeRegionForAll` is set (the answers page).
template <class T>
QStringList placeItems(const contest::RecordList<T> &list, int region,
                       bool wholeRegionForAll = false);

// Panel 0 of the classes and scores status bars: "  " + the region text, with
// " область" after it unless that gives "  Крим" or "  Всі області разом".
QString regionStatusText(const QString &regionText);

// The first title line: the region text, then ",  " + the place text in lower
// case when the place selector is shown, then ",  " + the class text in lower
// case when there is a class selector (`classText` not null).
QString chartTitle(const QString &regionText, bool placeShown, const QString &placeText,
                   const QString &classText = QString());

// The record code a selection names: the place code when a place is selected
// (`placeSelected`), else the region number, "00" for all regions.
QByteArray selectionKey(int region, bool placeSelected, const QString &placeText);

// The first record whose code is exactly `key`, or null.
template <class T> const T *findRecord(const contest::RecordList<T> &list, QByteArrayView key) {
    for (const auto &record : list)
        if (record->Code == key)
            return record.get();
    return nullptr;
}

// The institution name of a place code in the place directory, or null.
const QByteArray *institutionName(const contest::RecordList<contest::TNazva> &nazva,
                                  QByteArrayView code);

} // namespace stats
