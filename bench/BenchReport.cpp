#include "BenchReport.h"

#include "common/ReportPrinter.h"
#include "contest/Records.h"
#include "db/ApplicationsDb.h"
#include "db/PlaceDirectory.h"
#include "formats/ResultFiles.h"
#include "report/TableReports.h"
#include "settings/IniFile.h"
#include "settings/StatSettings.h"
#include "stats/LevelsView.h"
#include "stats/ResultStore.h"
#include "stats/SchoolsView.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <cstdio>

namespace {

void err(const QString &text) {
    std::fputs(text.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
}

struct Options {
    QString pdf;
    QString settings;
    QString db;
    QString order = QStringLiteral("code");
    bool byClass = false;
    bool byRegion = false;
};

// False for an option the kind does not take, a missing value or an unknown
// order.
bool parse(const QString &kind, const QStringList &args, Options &o) {
    const bool classes = kind == QStringLiteral("classes");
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
        } else if (a == QStringLiteral("--by-region")) {
            o.byRegion = true;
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
    return !o.pdf.isEmpty() && orders.contains(o.order);
}

bool loaded(const resultfiles::Report &r) {
    for (const QString &line : r.errors)
        err(line);
    return !r.failed;
}

} // namespace

int benchReport(const QString &dir, const QString &kind, const QStringList &args) {
    Options o;
    if ((kind != QStringLiteral("classes") && kind != QStringLiteral("schools")) ||
        !parse(kind, args, o))
        return 2;

    settings::VclFont font = settings::designedPrintFont();
    if (!o.settings.isEmpty() && QFileInfo(o.settings).isFile()) {
        const settings::IniFile ini(o.settings);
        if (!ini.loadStatus())
            err(ini.loadStatus().error());
        if (const text::Status s = statsettings::readPrintFont(ini, font); !s.ok())
            err(s.error());
    }

    QElapsedTimer timer;
    timer.start();
    stats::ResultStore data;
    if (!loaded(data.LoadShkolaFile(dir)))
        return 1;
    if (!o.db.isEmpty()) {
        db::ApplicationsDb db(o.db);
        const db::DbResult<QList<db::ApplicationName>> names = db.placeDirectory();
        if (!names) {
            err(names.error().text);
            return 1;
        }
        for (contest::TNazva &row : db::placeDirectoryRows(*names))
            data.NazvaList.add(std::make_unique<contest::TNazva>(std::move(row)));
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
    } else {
        table = stats::schoolsTable(data.ShkolaList, data.NazvaList, o.byRegion);
    }

    ReportPrinter printer;
    const QString pdf = o.pdf;
    printer.setDialog([pdf](QPrinter &p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        p.setResolution(600);
        p.setPageSize(QPageSize(QPageSize::A4));
        return true;
    });
    int pages = 0;
    const report::PageProgress progress = [&pages](int page) { pages = page; };
    const report::Outcome outcome =
        kind == QStringLiteral("classes")
            ? report::printClassTable(printer, font, table, o.byClass, progress)
            : report::printSchoolTable(printer, font, table, o.byRegion, progress);
    if (outcome != report::Outcome::Printed) {
        err(report::printerFailedText());
        return 1;
    }
    std::printf("%s\t%d pages\t%d rows\t%.0f ms\n", QFileInfo(pdf).fileName().toUtf8().constData(),
                pages, table.rowCount() - 1, static_cast<double>(timer.nsecsElapsed()) / 1e6);
    return 0;
}
