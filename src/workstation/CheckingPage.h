#pragma once
// The checking page "Перевірка": the data folder (Edit1 shows it, the context
// holds it), the answer files of the folder (Box1), the places chosen for the
// run (Box2) and the run with its progress, summary and final message.
//
// While a checking run works the window keeps painting and moves its progress
// bar once per place, but takes no user input and ignores changes of the data
// folder, so the folder, the key, the chosen places and the data lists stay as
// the run found them.

#include "checking/PlaceCheck.h"
#include "text/Status.h"

#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace workstation {

struct WorkstationContext;

class CheckingPage : public QWidget {
    Q_OBJECT

public:
    explicit CheckingPage(WorkstationContext &context, QWidget *parent = nullptr);

    // A folder that differs from the current one becomes the data folder and
    // runs Edit1Change. Ignored while a checking run works.
    void setDataFolder(const QString &folder);
    const QString &dataFolder() const;

    // Lists the answer files of the data folder in Box1 again.
    void ListAnswerFiles();

signals:
    // The statistics pages must read their data again when next shown.
    void statisticsStale();
    // The run has started writing: the error rows of the last run are gone.
    void errorRowsCleared();
    // The error rows the run found (also when a result file stopped it).
    void errorRowsFound(const QList<checking::ErrorRow> &rows);
    // The run ended with errors: their page is to be shown.
    void errorsToBeShown();

private slots:
    void Edit1Change();
    void Button1Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn7Click();
    void BitBtn8Click();
    void BitBtn9Click();

private:
    // Refills the place directory from the register; its failure is returned.
    text::Status LoadNazvaList();
    void LoadCorrectFile();
    // BitBtn9, BitBtn7 and BitBtn8 are enabled exactly when Box2 holds codes.
    void updateCheckButtons();

    WorkstationContext &m_context;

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
};

} // namespace workstation
