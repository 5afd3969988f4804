#pragma once
// What the answers page shows: how many pupils of a selection marked each of
// the five options of one task of one class stream (the pie Chart7), which
// options the answer key takes as right, and the looks of the task and option
// panels. Colours are Windows colour values (0x00BBGGRR, negative for system
// colours).

#include "ChartState.h"
#include "ChartStyles.h"
#include "contest/Records.h"

#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>

namespace stats {

// Option k 1..5: its letter "А".."Д", its slice label "Варіант А".."Варіант Д"
// and its slice colour (green, blue, yellow, white, red).
QString optionLetter(int option);
QString optionLabel(int option);
std::int32_t optionColour(int option);

// The options a key entry marks right: character k is "1". A character the
// entry does not have (a short or empty entry) is not "1".
std::array<bool, contest::OptionCount> rightOptions(QByteArrayView keyEntry);

// Background and letter colour of a panel.
struct PanelLook {
    std::int32_t color = 0;
    std::int32_t fontColor = 0;

    friend bool operator==(const PanelLook &, const PanelLook &) = default;
};
// An option panel: red with a white letter when right, else the button face
// with a black letter.
PanelLook optionPanelLook(bool right);
// A task panel: yellow for the task shown, else the button face.
std::int32_t taskPanelColour(bool shown);

// The pie of a selection's answer record and participant record (the records
// with the selection's code; null when the list has none) for class stream
// `classIndex` 1..9 and task 1..30: the five options' counts in option order,
// zero counts included. No slices without either record, or when the five
// counts add up to 0. The title is set in every case.
ChartState answersPie(const contest::TVidpovid *answers, const contest::TShkola *participants,
                      int classIndex, int task, const QString &title, const ChartStyles &styles);

} // namespace stats
