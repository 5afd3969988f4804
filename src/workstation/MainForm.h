#pragma once
// The workstation's main window: its tab pages, the checking tab with the
// answer-file lists and the checking run, and the error tab. The window holds
// the data lists, the answer key and the run state; handlers read the
// widgets, call the core and show the result through MessageBoxes.
//
// While a checking run works the window keeps painting and moves its progress
// bar once per place, but takes no user input, ignores changes of the data
// folder and cannot be closed, so the folder, the key, the chosen places and
// the data lists stay as the run found them.
//
// Start-up: the program block creates the window and then calls FormCreate,
// which reads SolvarStat.ini of the program folder (data folder, print font,
// chart settings, contest year, limits); the destructor writes the data
// folder, the print font and the chart settings back. A window created without
// FormCreate (a test of one tab) neither reads nor writes the settings file.

#include "checking/AnswerKey.h"
#include "checking/PlaceCheck.h"
#include "contest/Records.h"
#include "stats/ChartStyles.h"

#include <QMainWindow>
#include <memory>

class ApplicationsDb;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableWidget;

namespace workstation {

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
    const QString &registrationYear() const { return m_registrationYear; }
    float participantPrice() const { return ParticipantPrice; }
    const QByteArray &contestYear() const { return ContestYear; }
    const VclFont &printFont() const { return m_printFont; }
    const stats::ChartStyles &chartStyles() const { return m_chartStyles; }
    int selectedTask() const { return SelectedTask; }

    // Puts a data folder into Edit1; a folder that differs from the current
    // one runs Edit1Change. Ignored while a checking run works.
    void setDataFolder(const QString &folder);
    QString dataFolder() const;

    // True while the checking run works.
    bool checkingRunActive() const { return m_runActive; }

    DataLists &dataLists() { return m_data; }
    const checking::AnswerKey &answerKey() const { return AnswerKey; }

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void Edit1Change();
    void Button1Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn7Click();
    void BitBtn8Click();
    void BitBtn9Click();

private:
    void createPages();
    void createCheckingTab();
    void createErrorsTab();

    void readSettings();
    void FormDestroy();
    void LoadNazvaList();
    void ListAnswerFiles();
    void LoadCorrectFile();
    // BitBtn9, BitBtn7 and BitBtn8 are enabled exactly when Box2 holds codes.
    void updateCheckButtons();
    // The seven statistics tabs read their data again when next shown.
    void markStatisticsStale();
    void addErrorRows(const QList<checking::ErrorRow> &rows);
    // The error tab is there only while the grid holds error rows.
    void showErrorsTab(bool shown);

    DataLists m_data;
    checking::AnswerKey AnswerKey;
    bool m_runActive = false;

    // Set by FormCreate; the destructor writes the settings only then.
    bool m_created = false;
    std::unique_ptr<ApplicationsDb> m_db;
    QString m_registrationYear; // GENERAL / Year, shown on the registration tab
    float ParticipantPrice = 0;
    QByteArray ContestYear = QByteArray("2002");
    VclFont m_printFont = DesignedPrintFont(); // the print font dialog's font
    stats::ChartStyles m_chartStyles = stats::ChartStyles::designed();
    int SelectedTask = 1;

    QTabWidget *PageControl1 = nullptr;
    QWidget *tsZayavka = nullptr;
    QWidget *tsMain = nullptr;
    QWidget *tsZadachi = nullptr;
    QWidget *tsLevels = nullptr;
    QWidget *tsOblasti = nullptr;
    QWidget *tsSchools = nullptr;
    QWidget *tsBaly = nullptr;
    QWidget *tsVidpovid = nullptr;
    QWidget *tsUchni = nullptr;
    QWidget *tsErrors = nullptr;
    QWidget *tsDovidka = nullptr;

    QLineEdit *Edit1 = nullptr;
    QPushButton *Button1 = nullptr;
    QListWidget *Box1 = nullptr;
    QListWidget *Box2 = nullptr;
    QPushButton *BitBtn5 = nullptr;
    QPushButton *BitBtn6 = nullptr;
    QPushButton *BitBtn7 = nullptr;
    QPushButton *BitBtn8 = nullptr;
    QPushButton *BitBtn9 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QLabel *StatusPanel0 = nullptr;
    QLabel *StatusPanel1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr; // exists only while a run works
    QTableWidget *StringGrid4 = nullptr;
};

} // namespace workstation
