#include "BenchTabs.h"
#include "BenchOutput.h"

#include "checking/AnswerKey.h"
#include "contest/Records.h"
#include "formats/ResultFiles.h"
#include "formats/VidpovidFile.h"
#include "settings/IniFile.h"
#include "settings/StatSettings.h"
#include "stats/AnswersView.h"
#include "stats/ChartStyles.h"
#include "stats/LevelsView.h"
#include "stats/PupilList.h"
#include "stats/RegionsView.h"
#include "stats/ResultStore.h"
#include "stats/SchoolsView.h"
#include "stats/ScoresView.h"
#include "stats/Selectors.h"
#include "stats/TasksView.h"
#include "text/FileIo.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <functional>

namespace {

// What a page's first visit needs beyond its own work.
struct Bench {
    QString dir;
    stats::ResultStore data;
    stats::ChartStyles styles = stats::ChartStyles::designed();
    contest::Limits limits;
    checking::AnswerKey key;
    bool ok = true;

    // A loader's messages go to standard error; a failed read fails the page.
    void report(const resultfiles::Report &r) {
        for (const QString &line : r.errors)
            err(line);
        ok = ok && !r.failed;
    }
};

// The all-regions choice every page starts with: the region list, the hidden
// place list, the contest record.
const contest::TShkola *startingChoice(Bench &b) {
    (void)stats::regionItems(b.data.ShkolaList);
    (void)stats::placeItems(b.data.ShkolaList, 0);
    return stats::findRecord(b.data.ShkolaList, stats::selectionKey(0, false, QString()));
}

// The title of the all-regions choice with a class part.
QString allRegionsTitle(const QString &classText) {
    return stats::chartTitle(stats::allRegionsText(), false, QString(), classText);
}

void zadachi(Bench &b) {
    b.report(b.data.LoadShkolaFile(b.dir));
    b.report(b.data.LoadZadachiFile(b.dir));
    const contest::TShkola *record = startingChoice(b);
    (void)stats::placeItems(b.data.ZadachiList, 0);
    const QByteArray key = stats::selectionKey(0, false, QString());
    (void)stats::tasksChart(stats::findRecord(b.data.ZadachiList, key), record, 0,
                            allRegionsTitle(stats::allClassesText()), b.styles);
}

void levels(Bench &b) {
    b.report(b.data.LoadShkolaFile(b.dir));
    const contest::TShkola *record = startingChoice(b);
    const stats::LevelsCharts charts = stats::levelsCharts(record, b.data.TotalShkola(), b.styles);
    if (record) {
        (void)stats::participantsStatusText(*record);
        (void)stats::averageStatusText(*record);
    }
}

void oblasti(Bench &b) {
    b.report(b.data.LoadShkolaFile(b.dir));
    const stats::RegionThreshold none = stats::regionThreshold(false, QString(), false, QString(),
                                                               b.data.TotalShkola().PupilsTotal);
    (void)stats::regionPie(b.data.ShkolaList, b.styles, none.value, false, false);
}

void schools(Bench &b) {
    b.report(b.data.LoadShkolaFile(b.dir));
    const contest::TShkola *record = startingChoice(b);
    (void)stats::schoolsChart(record, stats::allRegionsText(), b.styles);
}

void baly(Bench &b) {
    b.report(b.data.LoadShkolaFile(b.dir));
    b.report(b.data.LoadBalyFile(b.dir));
    (void)stats::regionStatusText(stats::allRegionsText());
    const contest::TShkola *record = startingChoice(b);
    b.data.setCurrentShkola(record);
    (void)stats::placeItems(b.data.BalyList, 0);
    const QByteArray key = stats::selectionKey(0, false, QString());
    const contest::TBaly *scores = stats::findRecord(b.data.BalyList, key);
    (void)stats::scoresChart(scores, record, b.data.CurrentShkola(), 0,
                             allRegionsTitle(stats::allClassesText()), b.styles);
    if (scores && record)
        (void)stats::participantsCountText(*record, 0);
}

void vidpovid(Bench &b) {
    b.report(b.data.LoadShkolaFile(b.dir));
    b.report(b.data.LoadVidpovidFile(b.dir));
    const contest::TShkola *record = startingChoice(b);
    (void)stats::placeItems(b.data.VidpovidList, 0, true);
    (void)stats::rightOptions(b.key.entry(1, 1));
    const QByteArray key = stats::selectionKey(0, false, QString());
    (void)stats::answersPie(stats::findRecord(b.data.VidpovidList, key), record, 1, 1,
                            allRegionsTitle(stats::classItems(false).first()), b.styles);
}

void uchni(Bench &b) {
    b.report(b.data.LoadShkolaFile(b.dir));
    QStringList places{QStringLiteral("Всі учасники разом")};
    for (const auto &record : b.data.ShkolaList)
        if (record->Code.size() == 5)
            places.append(QString::fromLatin1(record->Code.view()));
    // great1.dat is made from great.dat, read, and listed; the view asks for
    // the cells of the rows it shows.
    b.report(b.data.LoadGreatByCode(b.dir));
    const stats::PupilList list = stats::PupilList::build(b.data.GreatByCodeList, {}, b.limits);
    for (int r = 0; r < std::min(40, list.rowCount()); ++r)
        for (int c = 0; c < stats::PupilList::columnCount(); ++c)
            (void)list.cell(r, c);
    (void)QString::number(list.counters().participants);
}

} // namespace

int benchTabs(const QString &dir, const QString &settingsPath) {
    Bench b;
    b.dir = dir;
    if (!settingsPath.isEmpty() && QFileInfo(settingsPath).isFile()) {
        const settings::IniFile ini(settingsPath);
        if (!ini.loadStatus())
            err(ini.loadStatus().error());
        b.limits = statsettings::readLimits(ini);
        statsettings::ChartSettings charts = b.styles.settings();
        for (const QString &line : statsettings::readChartSettings(ini, charts))
            err(line);
        b.styles.apply(charts);
    }

    // As a checking run leaves the folder and the lists: the sorted pupil
    // files gone, shkola.dat read.
    for (const char *name : {"great1.dat", "great2.dat"})
        QFile::remove(fileio::join(dir, QString::fromLatin1(name)));
    b.report(b.data.LoadShkolaFile(dir));
    (void)checking::loadCorrectFile(dir, b.key);
    b.data.markStale();
    b.data.ReloadShkola = false;

    const std::pair<const char *, std::function<void(Bench &)>> pages[] = {
        {"tsZadachi", zadachi}, {"tsLevels", levels}, {"tsOblasti", oblasti},
        {"tsSchools", schools}, {"tsBaly", baly},     {"tsVidpovid", vidpovid},
        {"tsUchni", uchni},
    };
    for (const auto &[name, visit] : pages) {
        QElapsedTimer timer;
        timer.start();
        visit(b);
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        std::printf("%s\t%.1f\n", name, ms);
        std::fflush(stdout);
    }
    return b.ok ? 0 : 1;
}
