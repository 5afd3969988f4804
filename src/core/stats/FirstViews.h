#pragma once
// What each statistics page shows when it has read its data: the starting
// choice of its selectors (all regions, the place list hidden, the first
// class), the record that choice names, and the charts, status texts and
// lists drawn from it, as values. The pages show these in load(); the
// benchmark builds the same to time the pages' first visits.

#include "AnswersView.h"
#include "ChartState.h"
#include "ChartStyles.h"
#include "LevelsView.h"
#include "PupilList.h"
#include "ResultStore.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace checking {
class AnswerKey;
}

namespace stats {

struct StartingChoice {
    QStringList regions;                      // the region list, all regions first and chosen
    QStringList places;                       // the place list, hidden
    QByteArray key;                           // the record the choice names: "00"
    QString title;                            // the chart title, with the class part if any
    const contest::TShkola *record = nullptr; // shkola.dat's record of the choice
};

struct TasksFirstView {
    StartingChoice choice;
    ChartState chart;
};
TasksFirstView tasksFirstView(const ResultStore &data, const ChartStyles &styles);

struct LevelsFirstView {
    StartingChoice choice;
    LevelsCharts charts;
    QString regionStatus;                      // panel 0
    std::optional<QString> participantsStatus; // panels 1 and 2, when the choice has a record
    std::optional<QString> averageStatus;
};
LevelsFirstView levelsFirstView(const ResultStore &data, const ChartStyles &styles);

// The regions page's option controls as they stand (the designed state by
// default: no threshold, all classes, no rest slice).
struct RegionsChoice {
    bool byCount = false;
    QString countText;
    bool byPercent = false;
    QString percentText;
    bool specialsOnly = false;
    bool restShown = false;
};
struct RegionsView {
    ChartState chart; // the pie, or an empty pie when the threshold is no number
    QString error;    // the threshold's error, to be shown
};
// What the regions page shows for its controls, on its first visit and after.
RegionsView regionsView(const ResultStore &data, const ChartStyles &styles,
                        const RegionsChoice &choice = {});

struct SchoolsFirstView {
    StartingChoice choice;
    ChartState chart;
};
SchoolsFirstView schoolsFirstView(const ResultStore &data, const ChartStyles &styles);

struct ScoresFirstView {
    StartingChoice choice;
    ChartState chart;
    QString regionStatus;               // panel 0
    QString classStatus;                // panel 1
    std::optional<QString> countStatus; // panel 2, when the choice has scores and a record
};
// Also makes the choice's record the store's current record (when there is one).
ScoresFirstView scoresFirstView(ResultStore &data, const ChartStyles &styles);

struct AnswersFirstView {
    StartingChoice choice;
    std::array<bool, contest::OptionCount> right{}; // the right options of the task
    ChartState chart;
};
// `task` is the task chosen on the page (1..30); the class is the first.
AnswersFirstView answersFirstView(const ResultStore &data, const checking::AnswerKey &key, int task,
                                  const ChartStyles &styles);

// The pupils page's place list: "Всі учасники разом", then every place code
// of shkola.dat in file order.
QString allPupilsText(); // "Всі учасники разом"
QStringList pupilsPlaceItems(const ResultStore &data);

// The pupils page's list for a choice, on its first visit and after: the list
// by code, or by score for the winners only, read (and first made from
// great.dat when its file is missing or stale), then listed. `report` is the
// read's; a failed read lists what the store holds.
struct PupilsView {
    resultfiles::Report report;
    PupilList list;
};
PupilsView pupilsView(ResultStore &data, const QString &folder, const PupilChoice &choice,
                      const contest::Limits &limits, const resultfiles::StatusFn &status = {});

} // namespace stats
