#pragma once
// The workstation's main window, a shell: the tab widget with its pages, the
// start-up and the exit, and the lazy loading of the statistics pages (the
// page brought to the front is asked to load itself). Each page is a class of
// its own over the context object the window hands it; pages never reach into
// the window or into each other.
//
// Start-up: the program block creates the window and then calls FormCreate,
// which reads SolvarStat.ini of the program folder (data folder, print font,
// chart settings, contest year, limits); the destructor writes the data
// folder, the print font and the chart settings back. A window created without
// FormCreate (a test of one page) neither reads nor writes the settings file.

#include "WorkstationContext.h"

#include <QList>
#include <QMainWindow>
#include <memory>

namespace db {
class ApplicationsDb;
}
class QTabWidget;
class ReportPrinter;

namespace workstation {

class CheckingPage;
class ErrorsPage;
class StatsPage;
class VidpovidPage;
class ZayavkaPage;

class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // The window's start-up: the register connection (not opened yet), the
    // data lists, the chart fonts and the settings file. A step that fails is
    // reported in an error box and the remaining steps still run.
    void FormCreate();

    // What the start-up read (see FormCreate).
    const QString &registrationYear() const { return m_context.registrationYear; }
    float participantPrice() const { return m_context.participantPrice; }
    const QByteArray &contestYear() const { return m_context.contestYear; }
    const settings::VclFont &printFont() const { return m_context.printFont; }
    const stats::ChartStyles &chartStyles() const { return m_context.chartStyles; }
    const contest::Limits &limits() const { return m_context.limits; }
    int selectedTask() const;

    // A folder that differs from the current one becomes the data folder (see
    // CheckingPage). Ignored while a checking run works.
    void setDataFolder(const QString &folder);
    const QString &dataFolder() const { return m_context.dataFolder; }

    // True while the checking run works (for tests).
    bool checkingRunActive() const { return m_context.runActive; }

    stats::ResultStore &dataLists() { return m_context.results; }
    const checking::AnswerKey &answerKey() const { return m_context.answerKey; }

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void PageControl1Change();

private:
    void createPages();
    void readSettings();
    void FormDestroy();
    // The seven statistics pages read their data again when next shown.
    void markStatisticsStale();
    // The error page is in the tab bar only while its grid holds error rows.
    void showErrorsTab(bool shown);

    WorkstationContext m_context;
    // Set by FormCreate; the destructor writes the settings only then.
    bool m_created = false;
    std::unique_ptr<db::ApplicationsDb> m_db;
    std::unique_ptr<ReportPrinter> m_printer;

    QTabWidget *PageControl1 = nullptr;
    ZayavkaPage *tsZayavka = nullptr;
    CheckingPage *tsMain = nullptr;
    QList<StatsPage *> m_statsPages; // in the order of the tab bar
    VidpovidPage *tsVidpovid = nullptr;
    ErrorsPage *tsErrors = nullptr;
    QWidget *tsDovidka = nullptr;
};

} // namespace workstation
