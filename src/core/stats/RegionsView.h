#pragma once
// What the regions page shows: the pie of the participants per region (Chart5),
// with the regions below a threshold merged into one slice "Решта областей"
// and listed in the foot text, and the enabled and checked states of the
// page's option controls.
//
// Region aggregates are the records whose code is "1".."25"; places, the
// contest record and any other code take no part. Nothing here fails but the
// reading of a threshold text, which reports its error text.

#include "ChartState.h"
#include "ChartStyles.h"
#include "contest/Records.h"

#include <QString>
#include <cstdint>

namespace stats {

// The colour of the slice "Решта областей" (light green).
constexpr std::int32_t RestOfRegionsColour = 0x0088FF80;

// The threshold of merging, in participants: -1 for none.
struct RegionThreshold {
    double value = -1;
    QString error; // not empty: the text was no number ("'x' is not a valid
                   // floating point value"), and `value` is -1
};

// The threshold of the page's choice: by count when `byCount` and its text is
// not empty, else by percentage of `contestTotal` when `byPercent` and its text
// is not empty, else none. The texts are read in the user's notation (the
// default locale's decimal separator, no group separators); the threshold is
// the count, or percentage x total x 0.01, rounded to a whole number with
// halves to even.
RegionThreshold regionThreshold(bool byCount, const QString &countText, bool byPercent,
                                const QString &percentText, std::int32_t contestTotal);

// The pie: one slice per region aggregate of the list, in list order, labelled
// with the region's name (" область" after all but Крим) in the region's
// colour, its value the region's participants, or with `specialOnly` those of
// the classes 9ф, 10ф and 11ф. With a threshold (>= 0 after rounding), a
// region whose participants of all classes are fewer than the threshold is
// merged into "Решта областей" instead, and those with any participant are
// listed in the foot after "Решта областей:  " as "Name (count)", separated by
// ", "; a foot line longer than 70 characters is closed and the list goes on
// in the next one. The rest slice is added only when its count is above 0.
// The foot is shown when `footShown`.
ChartState regionPie(const contest::RecordList<contest::TShkola> &shkola, const ChartStyles &styles,
                     double threshold, bool specialOnly, bool footShown);

// The enabled and checked states of the option controls of the regions page,
// and what each of the user's actions does to them.
struct RegionControls {
    bool mergeChecked = false;       // CheckBox1
    bool radiosEnabled = false;      // RadioButton1, RadioButton2 and their labels
    bool byCountChecked = false;     // RadioButton1
    bool byPercentChecked = false;   // RadioButton2
    bool countEditEnabled = false;   // Edit2
    bool percentEditEnabled = false; // Edit3
    bool footCheckEnabled = false;   // CheckBox3

    // CheckBox1 changed to `checked`: on, the count mode is chosen anew and the
    // foot check box follows whether either edit holds text; off, everything
    // is disabled and both modes unchecked (the texts stay).
    void mergeClicked(bool checked, bool countTextEmpty, bool percentTextEmpty);
    // A radio button was chosen: each edit is enabled with its own mode.
    void modeChosen(bool byCount);
    // After the rebuild that follows a change of either edit.
    void editChanged() { footCheckEnabled = true; }

    friend bool operator==(const RegionControls &, const RegionControls &) = default;
};

} // namespace stats
