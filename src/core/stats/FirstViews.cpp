/*
 * Assembles what each statistics page shows on its first visit, from the loaded ResultStore and
 * the chart styles. Each first-view function starts from one shared starting choice: all regions,
 * place item 0, and the key selectionKey(0, false, ""). It then builds charts and status texts
 * from the record that key finds. regionsView and pupilsView also serve later visits, rebuilding
 * from the state of the controls. Only scoresFirstView and pupilsView change the store.
 */
#include "FirstViews.h"

#include "AnswersView.h"
#include "RegionsView.h"
#include "SchoolsView.h"
#include "ScoresView.h"
#include "Selectors.h"
#include "TasksView.h"
#include "checking/AnswerKey.h"
#include "text/Cp1251.h"

namespace stats {

namespace {

// The class part of a title: null for a page without a class list.
template <class T>
StartingChoice startingChoice(const ResultStore &data, const contest::RecordList<T> &placesOf,
                              const QString &classText, bool wholeRegionForAll = false) {
    // The regions always come from ShkolaList, while the places come from the page's own list. The
    // record is looked up in ShkolaList too. Pages whose data live in another list must therefore
    // find their own record with the same key.
    StartingChoice choice;
    choice.regions = regionItems(data.ShkolaList);
    choice.places = placeItems(placesOf, 0, wholeRegionForAll);
    choice.key = selectionKey(0, false, QString());
    choice.title = chartTitle(choice.regions.first(), false, choice.places.value(0), classText);
    choice.record = findRecord(data.ShkolaList, choice.key);
    return choice;
}

} // namespace

TasksFirstView tasksFirstView(const ResultStore &data, const ChartStyles &styles) {
    TasksFirstView view;
    // The class part of the title is the first of classItems(true). Class index 0 is then passed
    // to tasksChart.
    view.choice = startingChoice(data, data.ZadachiList, classItems(true).first());
    view.chart = tasksChart(findRecord(data.ZadachiList, view.choice.key), view.choice.record, 0,
                            view.choice.title, styles);
    return view;
}

LevelsFirstView levelsFirstView(const ResultStore &data, const ChartStyles &styles) {
    LevelsFirstView view;
    view.choice = startingChoice(data, data.ShkolaList, QString());
    // The contest-wide record from TotalShkola() feeds the chart's contest-average series.
    view.charts = levelsCharts(view.choice.record, data.TotalShkola(), styles);
    view.regionStatus = regionStatusText(view.choice.regions.first());
    // Without a matching record the panel texts stay unset optionals rather than empty strings.
    if (view.choice.record) {
        view.participantsStatus = participantsStatusText(*view.choice.record);
        view.averageStatus = averageStatusText(*view.choice.record);
    }
    return view;
}

RegionsView regionsView(const ResultStore &data, const ChartStyles &styles,
                        const RegionsChoice &choice) {
    RegionsView view;
    // The threshold is read from the controls' texts, using the contest's total pupil count as an
    // input.
    const RegionThreshold threshold =
        regionThreshold(choice.byCount, choice.countText, choice.byPercent, choice.percentText,
                        data.TotalShkola().PupilsTotal);
    view.error = threshold.error;
    // An unreadable threshold still yields a chart styled as Chart5, drawn as a pie with no
    // slices. Its foot follows the rest option.
    if (!view.error.isEmpty()) {
        view.chart = styledChart(styles, 5);
        view.chart.kind = ChartKind::Pie;
        view.chart.footVisible = choice.restShown;
        return view;
    }
    view.chart =
        regionPie(data.ShkolaList, styles, threshold.value, choice.specialsOnly, choice.restShown);
    return view;
}

SchoolsFirstView schoolsFirstView(const ResultStore &data, const ChartStyles &styles) {
    SchoolsFirstView view;
    view.choice = startingChoice(data, data.ShkolaList, QString());
    view.chart = schoolsChart(view.choice.record, view.choice.title, styles);
    return view;
}

ScoresFirstView scoresFirstView(ResultStore &data, const ChartStyles &styles) {
    ScoresFirstView view;
    const QString classText = classItems(true).first();
    view.choice = startingChoice(data, data.BalyList, classText);
    // The current record must be set before CurrentShkola() is read in the scoresChart call below.
    if (view.choice.record)
        data.setCurrentShkola(view.choice.record);
    const contest::TBaly *scores = findRecord(data.BalyList, view.choice.key);
    view.chart =
        scoresChart(scores, view.choice.record, data.CurrentShkola(), 0, view.choice.title, styles);
    view.regionStatus = regionStatusText(view.choice.regions.first());
    view.classStatus = QStringLiteral("  ") + classText;
    // The count text needs both a scores record and a schools record for the key.
    if (scores && view.choice.record)
        view.countStatus = participantsCountText(*view.choice.record, 0);
    return view;
}

AnswersFirstView answersFirstView(const ResultStore &data, const checking::AnswerKey &key, int task,
                                  const ChartStyles &styles) {
    AnswersFirstView view;
    // The class list here is classItems(false), and every place line may stand for the whole
    // region. Class 1 is used for both the answer key entry and the pie, so the two agree.
    view.choice = startingChoice(data, data.VidpovidList, classItems(false).first(), true);
    view.right = rightOptions(key.entry(1, task));
    view.chart = answersPie(findRecord(data.VidpovidList, view.choice.key), view.choice.record, 1,
                            task, view.choice.title, styles);
    return view;
}

QString allPupilsText() {
    return QStringLiteral("Всі учасники разом");
}

QStringList pupilsPlaceItems(const ResultStore &data) {
    QStringList places{allPupilsText()};
    // Only five-character codes are listed, in ShkolaList order, decoded from CP1251.
    for (const auto &record : data.ShkolaList)
        if (record->Code.size() == 5)
            places.append(cp1251::decode(record->Code.view()));
    return places;
}

PupilsView pupilsView(ResultStore &data, const QString &folder, const PupilChoice &choice,
                      const contest::Limits &limits, const resultfiles::StatusFn &status) {
    PupilsView view;
    // The winners-only choice reads and lists the by-score list; otherwise the by-code list is
    // used. The list is built from the store whatever the report says.
    view.report = choice.winnersOnly ? data.LoadGreatByScore(folder, status)
                                     : data.LoadGreatByCode(folder, status);
    view.list = PupilList::build(choice.winnersOnly ? data.GreatByScoreList : data.GreatByCodeList,
                                 choice, limits);
    return view;
}

} // namespace stats
