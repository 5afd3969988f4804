#pragma once
// The main window of the answer-sheet entry program. The operator types the
// five-digit place code and opens the place, then keys in one pupil's sheet
// after another: pupil code and names in edits, the class and the marked
// options of the 30 tasks by clicking tiles. The tool bar moves between the
// sheets, appends the next pupil (with a proposed pupil code), saves, searches
// and shows the place's information; the status bar shows the record counter
// and the data folder, which a double click there changes. The data folder is
// kept in SolvarAnswer2004.ini in the program folder.
//
// The window holds no data of its own: EntrySession keeps the place and its
// records, and every question goes through the message-box seam.

#include "common/MessageBoxes.h"
#include "entry/EntrySession.h"

#include <QList>
#include <QMainWindow>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QToolBar;
class TileWidget;

namespace answerentry {

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    const entry::EntrySession &session() const { return *m_session; }
    QString DataDir() const { return m_session->dataDir(); }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void FormCreate();
    void FormDestroy();
    void Edit1Change(const QString &text);
    void Edit1KeyDown();
    void BitBtn2Click();
    void Edit2Change(const QString &text);
    void Edit3Change(const QString &text);
    void Edit4Change(const QString &text);
    void Edit5Change(const QString &text);
    void pKlas6Click(TileWidget *tile);
    void Panel9Click(TileWidget *tile);
    void tbFirstClick();
    void tbPrevClick();
    void tbNextClick();
    void tbLastClick();
    void tbSaveClick();
    void tbFindClick();
    void tbInfoClick();
    void tbCloseClick();
    void StatusBar1MouseMove(int x);
    void StatusBar1DblClick();

private:
    void buildToolBar();
    QWidget *buildHead();
    QWidget *buildSheet();
    void buildStatusBar();

    void ShowRecord();
    void lockSheet();
    void unlockSheet();
    void showFolder();
    void showCounter(const QString &text);

    MessageBoxes m_prompts{this};
    std::unique_ptr<entry::EntrySession> m_session;
    bool m_overFolderPanel = false;
    bool m_destroyed = false;

    QToolBar *ToolBar1 = nullptr;
    QAction *tbFirst = nullptr;
    QAction *tbPrev = nullptr;
    QAction *tbNext = nullptr;
    QAction *tbLast = nullptr;
    QAction *tbSave = nullptr;
    QAction *tbFind = nullptr;
    QAction *tbInfo = nullptr;
    QAction *tbClose = nullptr;

    QFrame *Panel5 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QFrame *Panel4 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QFrame *Panel1 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QLineEdit *Edit5 = nullptr;
    QFrame *Panel8 = nullptr;
    QList<TileWidget *> m_classTiles;
    QFrame *Panel2 = nullptr;
    QList<TileWidget *> m_answerTiles;

    QStatusBar *StatusBar1 = nullptr;
    QLabel *m_statusPanel0 = nullptr;
    QLabel *m_statusPanel1 = nullptr;
};

} // namespace answerentry
