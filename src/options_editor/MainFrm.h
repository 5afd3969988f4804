#pragma once
// The options editor's one window: the data folder, the contest year, the
// excellent and good limits of every class stream, and the answer key.
// OK writes correct.dat into the data folder and the editor's keys of
// SolvarStat.ini in the program folder (every other line of that file stays),
// then closes; Cancel and the close box write nothing.

#include "formats/AnswerKeyFile.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QWidget;
class TileWidget;

namespace optionseditor {

// Each of the three programs has its TMainForm; this one lives in the
// editor's own namespace so that they can be linked together in tests.
class TMainForm : public QDialog {
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);

    // The key as it is being edited.
    const formats::EditorAnswerKey &answerKey() const { return m_answerKey; }

    // The editor's own message texts: no data folder at OK; the question
    // whether to load the key of a newly chosen folder.
    static QString noDataFolderText();
    static QString reloadKeyText();

private slots:
    void FormCreate();
    void Button1Click();
    void Edit1Change();
    void pKlas6Click(TileWidget *panel);
    void Panel1Click(TileWidget *tile);
    void BitBtn6Click();
    void BitBtn5Click();

private:
    void buildGeneralTab(QWidget *page);
    void buildAnswersTab(QWidget *page);
    void loadKey(const QString &folder);
    void unselectAllClasses();
    void showClassKey(int classNumber);
    QByteArray cellBytes(int row, int column) const;

    QTabWidget *PageControl1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *Button1 = nullptr;
    QSpinBox *UpDown1 = nullptr;
    QTableWidget *StringGrid1 = nullptr;
    QWidget *Panel2 = nullptr;
    QPushButton *BitBtn6 = nullptr;
    QPushButton *BitBtn5 = nullptr;
    std::array<TileWidget *, 9> m_classPanels{};   // by class number (the panel's tag)
    std::array<TileWidget *, 150> m_optionTiles{}; // (task - 1) * 5 + option - 1

    formats::EditorAnswerKey m_answerKey;
    bool m_loading = false;
};

} // namespace optionseditor
