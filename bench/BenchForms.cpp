#include "BenchForms.h"
#include "BenchOutput.h"
#include "BenchReport.h"

#include "common/FormPicture.h"
#include "common/ReportPrinter.h"
#include "common/TextConv.h"
#include "contest/Vocabulary.h"
#include "db/ApplicationsDb.h"
#include "report/ApplicationForms.h"
#include "settings/IniFile.h"
#include "settings/StatSettings.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

namespace {

struct Options {
    int region = 0;
    QString db;
    QString pdf;
    QString form;
    QString settings;
};

bool parse(const QStringList &args, Options &o) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (i + 1 >= args.size())
            return false;
        const QString &name = args[i];
        const QString &value = args[++i];
        if (name == QStringLiteral("--region")) {
            bool ok = false;
            o.region = value.toInt(&ok);
            if (!ok)
                return false;
        } else if (name == QStringLiteral("--db")) {
            o.db = value;
        } else if (name == QStringLiteral("--pdf")) {
            o.pdf = value;
        } else if (name == QStringLiteral("--form")) {
            o.form = value;
        } else if (name == QStringLiteral("--settings")) {
            o.settings = value;
        } else {
            return false;
        }
    }
    return o.region >= 1 && o.region <= contest::RegionCount && !o.db.isEmpty() && !o.pdf.isEmpty();
}

} // namespace

int benchForms(const QStringList &args) {
    Options o;
    if (!parse(args, o))
        return 2;
    QString year;
    if (!o.settings.isEmpty()) {
        const settings::IniFile ini(o.settings);
        if (!ini.loadStatus())
            err(ini.loadStatus().error());
        year = ui(statsettings::readRegistrationYear(ini));
    }
    if (!QFileInfo(o.db).isFile()) {
        err(QStringLiteral("no register %1").arg(o.db));
        return 1;
    }

    QElapsedTimer timer;
    timer.start();
    db::ApplicationsDb db(o.db, true);
    ReportPrinter printer;
    const QString pdf = o.pdf;
    printer.setDialog(benchPdfDialog(pdf));
    const QString blank =
        o.form.isEmpty() ? formpicture::blankFormPath() : QFileInfo(o.form).absoluteFilePath();
    const report::FormsOutcome outcome =
        report::printRegionForms(printer, db, o.region, ui(contest::regionNameOf(o.region)), year,
                                 formpicture::painter(blank, formpicture::screenDpi()));
    if (outcome.kind != report::FormsOutcome::Printed) {
        err(outcome.error);
        return 1;
    }
    std::printf("%s\t%d forms\t%.0f ms\n", QFileInfo(pdf).fileName().toUtf8().constData(),
                outcome.forms, static_cast<double>(timer.nsecsElapsed()) / 1e6);
    return 0;
}
