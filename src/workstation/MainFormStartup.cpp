// Start and end of the main window: the settings read at start-up, the data
// folder and its change, the place directory from the register, and the
// settings written back when the window goes.

#include "MainForm.h"

#include "common/HandlerGuard.h"
#include "common/MessageBoxes.h"
#include "common/SelectDir16Form.h"
#include "common/TextConv.h"
#include "common/WaitCursor.h"
#include "db/ApplicationsDb.h"
#include "db/PlaceDirectory.h"
#include "settings/StatSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>

namespace workstation {

void TMainForm::FormCreate() {
    m_created = true;
    // The register in the program folder; it is opened by its first statement.
    m_db = std::make_unique<ApplicationsDb>();
    // Fresh data lists: everything is read from the files when first needed.
    m_data.ReloadShkola = true;
    m_data.ReloadGreatByCode = true;
    m_data.ReloadGreatByScore = true;
    m_chartStyles.setUpFonts(stats::ChartStyles::designedWindowFont());
    readSettings();
    // The error grid got its headings when it was built.
    SelectedTask = 1;
}

void TMainForm::readSettings() {
    IniFile ini = statsettings::LoadStatSettingsFile();
    if (ini.fileExisted() && !ini.loadStatus().ok()) {
        // A settings file that cannot be read counts as none; it is not
        // overwritten at exit either.
        MessageBoxes::error(ini.loadStatus().error(), this);
        ini = IniFile();
    }
    if (!ini.fileExisted()) {
        ContestYear = QByteArray("2002");
        contest::ExcellentGoodLimits() = contest::Limits();
        return;
    }

    m_registrationYear = ui(statsettings::ReadRegistrationYear(ini));
    setWindowTitle(windowTitle() + QStringLiteral(" - ") + m_registrationYear);

    const statsettings::PriceSetting price = statsettings::ReadPrice(ini);
    ParticipantPrice = price.value;
    if (!price.status.ok())
        MessageBoxes::error(price.status.error(), this);

    // A folder differing from the empty one runs Edit1Change before the
    // remaining keys are read.
    guarded([&] { setDataFolder(statsettings::ReadDataDir(ini)); }, this);

    if (const Status font = statsettings::ReadPrintFont(ini, m_printFont); !font.ok())
        MessageBoxes::error(font.error(), this);

    statsettings::ChartSettings charts = m_chartStyles.settings();
    const QStringList chartErrors = statsettings::ReadChartSettings(ini, charts);
    m_chartStyles.apply(charts);
    for (const QString &error : chartErrors)
        MessageBoxes::error(error, this);

    ContestYear = statsettings::ReadContestYear(ini);
    contest::ExcellentGoodLimits() = statsettings::ReadLimits(ini);
}

void TMainForm::FormDestroy() {
    // The data lists free their records with the window. Only the workstation's
    // own keys are written; every other line of the file stays as it is.
    guarded([&] {
        IniFile ini = statsettings::LoadStatSettingsFile();
        // The folder dialog hands back only folders the file's code page can
        // hold, so the data folder is always stored.
        statsettings::WriteWorkstationSettings(ini, dataFolder(), m_printFont,
                                               m_chartStyles.settings());
        if (const Status saved = ini.save(); !saved.ok())
            MessageBoxes::error(saved.error());
    });
}

void TMainForm::Edit1Change() {
    if (m_runActive)
        return;
    WaitCursor wait;
    // Each step reports its own failure; the next steps still run.
    guarded([&] { ListAnswerFiles(); }, this);
    guarded([&] { LoadNazvaList(); }, this);
    guarded([&] { LoadCorrectFile(); }, this);
    const bool haveFiles = Box1->count() > 0;
    BitBtn5->setEnabled(haveFiles);
    BitBtn6->setEnabled(haveFiles);
    Box2->clear();
    updateCheckButtons();
    markStatisticsStale();
    m_data.markStale();
}

void TMainForm::LoadNazvaList() {
    m_data.NazvaList.clear();
    // Without a data folder there are no places to name; a window that did not
    // start up has no register.
    if (dataFolder().isEmpty() || !m_db)
        return;
    const DbResult<QList<ApplicationName>> applications = m_db->placeDirectory();
    if (!applications)
        throw HandlerError(applications.error().text);
    for (TNazva &row : PlaceDirectoryRows(*applications))
        m_data.NazvaList.add(std::make_unique<TNazva>(std::move(row)));
}

void TMainForm::Button1Click() {
    if (m_runActive)
        return;
    guarded(
        [&] {
            const std::optional<QString> chosen = TSelectDir16Form::choose(this, dataFolder());
            if (!chosen)
                return;
            // The folder already set, however it was spelled, is no change: the
            // chosen places stay.
            const QString current = dataFolder();
            if (!current.isEmpty() &&
                QDir::cleanPath(QFileInfo(current).absoluteFilePath()) == *chosen)
                return;
            setDataFolder(*chosen);
        },
        this);
}

} // namespace workstation
