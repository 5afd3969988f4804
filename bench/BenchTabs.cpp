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
#include "stats/FirstViews.h"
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

// Each page's first visit: its loaders, then the first view its load() shows.
void zadachi(Bench &b) {
    b.report(b.data.LoadShkolaFile(b.dir));
    b.report(b.data.LoadZadachiFile(b.dir));
    (void)stats::tasksFirstView(b.data, b.styles);
}

void levels(Bench &b) {
    b.report(b.data.LoadShkolaFile(b.dir));
    (void)stats::levelsFirstView(b.data, b.styles);
}

void oblasti(Bench &b) {
    b.report(b.data.LoadShkolaFile(b.dir));
    (void)stats::regionsView(b.data, b.styles);
}

void schools(Bench &b) {
    b.report(b.data.LoadShkolaFile(b.dir));
    (void)stats::schoolsFirstView(b.data, b.styles);
}

void baly(Bench &b) {
    b.report(b.data.LoadShkolaFile(b.dir));
    b.report(b.data.LoadBalyFile(b.dir));
    (void)stats::scoresFirstView(b.data, b.styles);
}

void vidpovid(Bench &b) {
    b.report(b.data.LoadShkolaFile(b.dir));
    b.report(b.data.LoadVidpovidFile(b.dir));
    (void)stats::answersFirstView(b.data, b.key, 1, b.styles);
}

void uchni(Bench &b) {
    b.report(b.data.LoadShkolaFile(b.dir));
    (void)stats::pupilsPlaceItems(b.data);
    // great1.dat is made from great.dat, read, and listed; the view asks for
    // the cells of the rows it shows.
    stats::PupilsView view = stats::pupilsView(b.data, b.dir, {}, b.limits);
    b.report(view.report);
    const stats::PupilList &list = view.list;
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
    b.data.markStale();
    b.report(b.data.LoadShkolaFile(dir));
    (void)checking::loadCorrectFile(dir, b.key);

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
