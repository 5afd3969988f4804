// Start and end of the main window: the settings read at start-up and written
// back when the window goes.

#include "MainForm.h"

#include "VidpovidPage.h"
#include "common/HandlerGuard.h"
#include "common/MessageBoxes.h"
#include "common/TextConv.h"
#include "db/ApplicationsDb.h"
#include "settings/StatSettings.h"

namespace workstation {

void TMainForm::FormCreate() {
    m_created = true;
    // The register in the program folder; it is opened by its first statement.
    m_db = std::make_unique<db::ApplicationsDb>();
    m_context.db = m_db.get();
    // Fresh data lists: everything is read from the files when first needed.
    m_context.results.ReloadShkola = true;
    m_context.results.ReloadGreatByCode = true;
    m_context.results.ReloadGreatByScore = true;
    m_context.chartStyles.setUpFonts(stats::ChartStyles::designedWindowFont());
    readSettings();
    // The error grid got its headings when it was built; the answers page
    // shows task 1.
    tsVidpovid->selectTask(1);
}

void TMainForm::readSettings() {
    settings::IniFile ini = statsettings::loadStatSettingsFile();
    if (ini.fileExisted() && !ini.loadStatus().ok()) {
        // A settings file that cannot be read counts as none; it is not
        // overwritten at exit either.
        MessageBoxes::error(ini.loadStatus().error(), this);
        ini = settings::IniFile();
    }
    if (!ini.fileExisted()) {
        m_context.contestYear = QByteArray("2002");
        m_context.limits = contest::Limits();
        return;
    }

    m_context.registrationYear = ui(statsettings::readRegistrationYear(ini));
    setWindowTitle(windowTitle() + QStringLiteral(" - ") + m_context.registrationYear);

    const statsettings::PriceSetting price = statsettings::readPrice(ini);
    m_context.participantPrice = price.value;
    if (!price.status.ok())
        MessageBoxes::error(price.status.error(), this);

    // A folder differing from the empty one runs Edit1Change before the
    // remaining keys are read.
    guarded([&] { setDataFolder(statsettings::readDataDir(ini)); }, this);

    if (const text::Status font = statsettings::readPrintFont(ini, m_context.printFont); !font.ok())
        MessageBoxes::error(font.error(), this);

    statsettings::ChartSettings charts = m_context.chartStyles.settings();
    const QStringList chartErrors = statsettings::readChartSettings(ini, charts);
    m_context.chartStyles.apply(charts);
    for (const QString &error : chartErrors)
        MessageBoxes::error(error, this);

    m_context.contestYear = statsettings::readContestYear(ini);
    m_context.limits = statsettings::readLimits(ini);
}

void TMainForm::FormDestroy() {
    // The data lists free their records with the window. Only the workstation's
    // own keys are written; every other line of the file stays as it is.
    guarded([&] {
        settings::IniFile ini = statsettings::loadStatSettingsFile();
        // The folder dialog hands back only folders the file's code page can
        // hold, so the data folder is always stored.
        statsettings::writeWorkstationSettings(ini, dataFolder(), m_context.printFont,
                                               m_context.chartStyles.settings());
        if (const text::Status saved = ini.save(); !saved.ok())
            MessageBoxes::error(saved.error());
    });
}

} // namespace workstation
