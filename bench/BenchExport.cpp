#include "BenchExport.h"
#include "BenchOutput.h"

#include "contest/Records.h"
#include "db/ApplicationsDb.h"
#include "formats/ResultFiles.h"
#include "settings/IniFile.h"
#include "settings/StatSettings.h"
#include "stats/FirstViews.h"
#include "stats/LevelsView.h"
#include "stats/PupilList.h"
#include "stats/ResultStore.h"
#include "stats/SchoolsView.h"
#include "stats/TextExports.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <cstdio>

namespace {

int usageError(const QString &why) {
    err(why);
    err(benchExportUsage());
    return 2;
}

// The options of one table: flags, and options that take a value.
struct Options {
    QSet<QString> flags;
    QHash<QString, QString> values;
};

// Reads `args` from index 2 on; false for an option the table does not have or
// a value missing.
bool parseOptions(const QStringList &args, const QStringList &flags, const QStringList &valued,
                  Options &options, QString *why) {
    for (qsizetype i = 2; i < args.size(); ++i) {
        const QString &a = args[i];
        if (flags.contains(a)) {
            options.flags.insert(a);
        } else if (valued.contains(a) && i + 1 < args.size()) {
            options.values.insert(a, args[++i]);
        } else {
            *why = QStringLiteral("unknown option or missing value: %1").arg(a);
            return false;
        }
    }
    return true;
}

struct Export {
    QString dir;
    stats::ResultStore data;
    contest::Limits limits;
    bool failed = false;

    void report(const resultfiles::Report &r) {
        for (const QString &line : r.errors)
            err(line);
        failed = failed || r.failed;
    }
};

// Limits from the settings file as the checking run takes them; names from the
// register, opened read-only, when one is given.
bool prepare(Export &e, const Options &options) {
    const QString settingsPath = options.values.value(QStringLiteral("--settings"));
    if (!settingsPath.isEmpty() && QFileInfo(settingsPath).isFile()) {
        const settings::IniFile ini(settingsPath);
        if (!ini.loadStatus())
            err(ini.loadStatus().error());
        e.limits = statsettings::readLimits(ini);
    }
    const QString dbPath = options.values.value(QStringLiteral("--db"));
    if (!dbPath.isEmpty()) {
        db::ApplicationsDb db(dbPath, true);
        if (const text::Status read = e.data.LoadNazvaList(db); !read) {
            err(read.error());
            return false;
        }
    }
    return true;
}

} // namespace

QString benchExportUsage() {
    return QStringLiteral(
        "       solvar-bench export DIR classes [--order code|pupils|average] [--by-class]\n"
        "                   [--by-region] [--settings FILE] [--db FILE]\n"
        "       solvar-bench export DIR schools [--by-region] [--settings FILE] [--db FILE]\n"
        "       solvar-bench export DIR pupils [--place CODE] [--specials] [--winners] [--group]\n"
        "                   [--settings FILE] [--db FILE]");
}

int benchExport(const QStringList &args) {
    if (args.size() < 2)
        return usageError(QStringLiteral("export: DIR and a table are needed"));
    const QString table = args[1];
    const QStringList common{QStringLiteral("--settings"), QStringLiteral("--db")};
    Options options;
    QString why;
    bool parsed = false;
    if (table == QStringLiteral("classes"))
        parsed = parseOptions(args, {QStringLiteral("--by-class"), QStringLiteral("--by-region")},
                              common + QStringList{QStringLiteral("--order")}, options, &why);
    else if (table == QStringLiteral("schools"))
        parsed = parseOptions(args, {QStringLiteral("--by-region")}, common, options, &why);
    else if (table == QStringLiteral("pupils"))
        parsed = parseOptions(
            args,
            {QStringLiteral("--specials"), QStringLiteral("--winners"), QStringLiteral("--group")},
            common + QStringList{QStringLiteral("--place")}, options, &why);
    else
        why = QStringLiteral("unknown table: %1").arg(table);
    if (!parsed)
        return usageError(why);

    stats::LevelsOrder order = stats::LevelsOrder::ByCode;
    if (options.values.contains(QStringLiteral("--order"))) {
        const QString o = options.values.value(QStringLiteral("--order"));
        if (o == QStringLiteral("pupils"))
            order = stats::LevelsOrder::ByPupils;
        else if (o == QStringLiteral("average"))
            order = stats::LevelsOrder::ByAverage;
        else if (o != QStringLiteral("code"))
            return usageError(QStringLiteral("unknown order: %1").arg(o));
    }

    Export e;
    e.dir = args[0];
    if (!prepare(e, options))
        return 1;
    const auto has = [&options](const char *flag) {
        return options.flags.contains(QLatin1StringView(flag));
    };

    QElapsedTimer timer;
    timer.start();
    // A file that fails to read leaves the table unwritten: nothing from part
    // of a file.
    e.report(e.data.LoadShkolaFile(e.dir));
    if (e.failed)
        return 1;
    QString fileName;
    text::Status written;
    if (table == QStringLiteral("classes")) {
        static const contest::RecordList<contest::TShkola> none;
        const contest::RecordList<contest::TShkola> *source = &e.data.ShkolaList;
        if (order == stats::LevelsOrder::ByPupils) {
            e.report(e.data.LoadShkolaByPupils(e.dir));
            source = e.data.ShkolaByPupils ? e.data.ShkolaByPupils.get() : &none;
        } else if (order == stats::LevelsOrder::ByAverage) {
            e.report(e.data.LoadShkolaByAverage(e.dir));
            source = e.data.ShkolaByAverage ? e.data.ShkolaByAverage.get() : &none;
        }
        if (e.failed)
            return 1;
        fileName = QString::fromLatin1(stats::KlasyFile);
        written =
            stats::exportKlasy(e.dir, stats::levelsTable(*source, e.data.NazvaList,
                                                         has("--by-region"), has("--by-class")));
    } else if (table == QStringLiteral("schools")) {
        fileName = QString::fromLatin1(stats::ShkolyFile);
        written = stats::exportShkoly(
            e.dir, stats::schoolsTable(e.data.ShkolaList, e.data.NazvaList, has("--by-region")));
    } else {
        QString placeText = stats::allPupilsText();
        stats::PupilChoice choice;
        if (options.values.contains(QStringLiteral("--place"))) {
            placeText = options.values.value(QStringLiteral("--place"));
            const QByteArray code = placeText.toLatin1();
            bool known = false;
            for (const auto &record : e.data.ShkolaList)
                known = known || (record->Code.size() == 5 && record->Code == QByteArrayView(code));
            if (!known || code.size() != placeText.size())
                return usageError(
                    QStringLiteral("--place: not a place code of shkola.dat: %1").arg(placeText));
            choice.place = code;
        }
        choice.specialsOnly = has("--specials");
        choice.winnersOnly = has("--winners");
        choice.grouped = has("--group");
        e.report(choice.winnersOnly ? e.data.LoadGreatByScore(e.dir)
                                    : e.data.LoadGreatByCode(e.dir));
        if (e.failed)
            return 1;
        const stats::PupilList list = stats::PupilList::build(
            choice.winnersOnly ? e.data.GreatByScoreList : e.data.GreatByCodeList, choice,
            e.limits);
        fileName = stats::pupilsFileName(placeText);
        written = stats::exportPupils(e.dir, placeText, list);
    }
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (!written) {
        err(written.error());
        return 1;
    }
    std::printf("%s\t%.1f\n", fileName.toUtf8().constData(), ms);
    return e.failed ? 1 : 0;
}
