#include "BenchReport.h"
#include "BenchOutput.h"

#include "common/Logo.h"
#include "common/ReportPrinter.h"
#include "contest/Records.h"
#include "db/ApplicationsDb.h"
#include "formats/ResultFiles.h"
#include "report/PupilReport.h"
#include "report/TableReports.h"
#include "settings/IniFile.h"
#include "settings/StatSettings.h"
#include "stats/LevelsView.h"
#include "stats/PupilList.h"
#include "stats/ResultStore.h"
#include "stats/SchoolsView.h"
#include "stats/Selectors.h"
#include "text/Cp1251.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <cstdio>

namespace {

struct Options {
    QString pdf;
    QString settings;
    QString db;
    QString order = QStringLiteral("code");
    bool byClass = false;
    bool byRegion = false;
    // The pupils report: the place and the page's three filters.
    QString place;
    stats::PupilChoice choice;
};

// False for an option the kind does not take, a missing value or an unknown
// order.
bool parse(const QString &kind, const QStringList &args, Options &o) {
    const bool classes = kind == QStringLiteral("classes");
    const bool pupils = kind == QStringLiteral("pupils") || kind == QStringLiteral("summary");
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        auto value = [&](QString &into) {
            if (i + 1 >= args.size())
                return false;
            into = args[++i];
            return true;
        };
        if (a == QStringLiteral("--pdf")) {
            if (!value(o.pdf))
                return false;
        } else if (a == QStringLiteral("--settings")) {
            if (!value(o.settings))
                return false;
        } else if (a == QStringLiteral("--db")) {
            if (!value(o.db))
                return false;
        } else if (!pupils && a == QStringLiteral("--by-region")) {
            o.byRegion = true;
        } else if (pupils && a == QStringLiteral("--place")) {
            if (!value(o.place))
                return false;
        } else if (pupils && a == QStringLiteral("--specials")) {
            o.choice.specialsOnly = true;
        } else if (pupils && a == QStringLiteral("--winners")) {
            o.choice.winnersOnly = true;
        } else if (pupils && a == QStringLiteral("--group")) {
            o.choice.grouped = true;
        } else if (classes && a == QStringLiteral("--by-class")) {
            o.byClass = true;
        } else if (classes && a == QStringLiteral("--order")) {
            if (!value(o.order))
                return false;
        } else {
            return false;
        }
    }
    static const QStringList orders{QStringLiteral("code"), QStringLiteral("pupils"),
                                    QStringLiteral("average")};
    return !o.pdf.isEmpty() && orders.contains(o.order) && (!pupils || !o.place.isEmpty());
}

bool loaded(const resultfiles::Report &r) {
    for (const QString &line : r.errors)
        err(line);
    return !r.failed;
}

// What the settings file gives a report.
struct ReportSettings {
    settings::VclFont font = settings::designedPrintFont();
    contest::Limits limits;
    QByteArray year = QByteArray("2002");
};

// The pupils page's list for the place and filters (from the list by codes, or
// by score for winners only), printed with its summary page as the print
// button does with both boxes ticked, or the summary alone. `rows` is set to
// the list's rows.
report::Outcome printPupils(ReportPrinter &printer, const QString &dir, stats::ResultStore &data,
                            const Options &o, bool summaryAlone, const ReportSettings &settings,
                            const report::PageProgress &progress, int &rows, bool &failed) {
    // The list by codes first, as the button does on every press.
    failed = !loaded(data.LoadGreatByCode(dir));
    if (o.choice.winnersOnly)
        failed = !loaded(data.LoadGreatByScore(dir)) || failed;
    const QByteArray code = o.place.toLatin1();
    stats::PupilChoice choice = o.choice;
    choice.place = code;
    const stats::PupilList list = stats::PupilList::build(
        choice.winnersOnly ? data.GreatByScoreList : data.GreatByCodeList, choice, settings.limits);
    rows = list.rowCount() - 1;
    report::PupilReport r;
    r.place = o.place;
    if (const QByteArray *name = stats::institutionName(data.NazvaList, code))
        r.institution = cp1251::decode(*name);
    r.contestYear = cp1251::decode(settings.year);
    r.choice = choice;
    r.list = &list;
    r.limits = settings.limits;
    r.record = stats::findRecord(data.ShkolaList, code);
    r.printList = !summaryAlone;
    r.logo = reportPicture(solvarLogo());
    return report::printPupilReport(printer, settings.font, r, progress).outcome;
}

} // namespace

ReportPrinter::Dialog benchPdfDialog(const QString &pdf) {
    return [pdf](QPrinter &p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        p.setResolution(600);
        p.setPageSize(QPageSize(QPageSize::A4));
        return true;
    };
}

int benchReport(const QString &dir, const QString &kind, const QStringList &args) {
    static const QStringList kinds{QStringLiteral("classes"), QStringLiteral("schools"),
                                   QStringLiteral("pupils"), QStringLiteral("summary")};
    Options o;
    if (!kinds.contains(kind) || !parse(kind, args, o))
        return 2;
    const bool pupils = kind == QStringLiteral("pupils") || kind == QStringLiteral("summary");

    ReportSettings chosen;
    if (!o.settings.isEmpty() && QFileInfo(o.settings).isFile()) {
        const settings::IniFile ini(o.settings);
        if (!ini.loadStatus())
            err(ini.loadStatus().error());
        if (const text::Status s = statsettings::readPrintFont(ini, chosen.font); !s.ok())
            err(s.error());
        chosen.limits = statsettings::readLimits(ini);
        chosen.year = statsettings::readContestYear(ini);
    }

    QElapsedTimer timer;
    timer.start();
    stats::ResultStore data;
    if (!loaded(data.LoadShkolaFile(dir)))
        return 1;
    if (pupils) {
        // A place of the selector: a five-digit code of shkola.dat.
        const QByteArray code = o.place.toLatin1();
        const contest::TShkola *record = stats::findRecord(data.ShkolaList, code);
        if (!record || code.size() != 5 || code.size() != o.place.size()) {
            err(QStringLiteral("--place: not a place code of shkola.dat: %1").arg(o.place));
            return 2;
        }
    }
    if (!o.db.isEmpty()) {
        db::ApplicationsDb db(o.db, true);
        if (const text::Status read = data.LoadNazvaList(db); !read) {
            err(read.error());
            return 1;
        }
    }

    stats::TextGrid table;
    if (kind == QStringLiteral("classes")) {
        const contest::RecordList<contest::TShkola> *source = &data.ShkolaList;
        if (o.order == QStringLiteral("pupils")) {
            if (!loaded(data.LoadShkolaByPupils(dir)) || !data.ShkolaByPupils)
                return 1;
            source = data.ShkolaByPupils.get();
        } else if (o.order == QStringLiteral("average")) {
            if (!loaded(data.LoadShkolaByAverage(dir)) || !data.ShkolaByAverage)
                return 1;
            source = data.ShkolaByAverage.get();
        }
        table = stats::levelsTable(*source, data.NazvaList, o.byRegion, o.byClass);
    } else if (kind == QStringLiteral("schools")) {
        table = stats::schoolsTable(data.ShkolaList, data.NazvaList, o.byRegion);
    }

    ReportPrinter printer;
    const QString pdf = o.pdf;
    printer.setDialog(benchPdfDialog(pdf));
    int pages = 0;
    const report::PageProgress progress = [&pages](int page) { pages = page; };
    int rows = table.rowCount() - 1;
    bool failed = false;
    report::Outcome outcome = report::Outcome::Printed;
    if (kind == QStringLiteral("classes"))
        outcome = report::printClassTable(printer, chosen.font, table, o.byClass, progress);
    else if (kind == QStringLiteral("schools"))
        outcome = report::printSchoolTable(printer, chosen.font, table, o.byRegion, progress);
    else
        outcome = printPupils(printer, dir, data, o, kind == QStringLiteral("summary"), chosen,
                              progress, rows, failed);
    if (outcome != report::Outcome::Printed) {
        err(printer.failureText());
        return 1;
    }
    std::printf("%s\t%d pages\t%d rows\t%.0f ms\n", QFileInfo(pdf).fileName().toUtf8().constData(),
                pages, rows, static_cast<double>(timer.nsecsElapsed()) / 1e6);
    return failed ? 1 : 0;
}
