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

    statsettings::StatSettings read;
    read.printFont = m_context.printFont;
    read.charts = m_context.chartStyles.settings();
    statsettings::ReadHooks hooks;
    hooks.error = [this](const QString &error) { MessageBoxes::error(error, this); };
    hooks.dataFolderRead = [this](const statsettings::StatSettings &s) {
        m_context.registrationYear = ui(s.registrationYear);
        setWindowTitle(windowTitle() + QStringLiteral(" - ") + m_context.registrationYear);
        m_context.participantPrice = s.price.value;
        // A folder differing from the empty one runs Edit1Change before the
        // remaining keys are read.
        guarded([&] { setDataFolder(s.dataDir); }, this);
    };
    statsettings::readStatSettings(ini, read, hooks);
    m_context.printFont = read.printFont;
    m_context.chartStyles.apply(read.charts);
    m_context.contestYear = read.contestYear;
    m_context.limits = read.limits;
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
