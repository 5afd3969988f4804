#pragma once
// The registration tab's question box "Увага!": a question with "Так" and "Ні"
// (AskYesNo) or "Так", "Ні" and "Відміна" (AskYesNoCancel). The answer is 1
// (Так), 2 (Ні) or 3 (Відміна, or the box closed through its title bar). Enter
// answers Так, which holds the focus at every opening; Esc answers nothing.
// One box serves every question of the run; it keeps its size however long
// the question.
//
// RegistrationPrompts is the workstation's prompt interface: MessageBoxes,
// with this box for the question kind. In scripted mode (tests) the question
// goes to MessageBoxes' queue like every other box.

#include "common/MessageBoxes.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace workstation {

class TMyDialogForm : public QDialog {
    Q_OBJECT

public:
    explicit TMyDialogForm(QWidget *parent = nullptr);

    int AskYesNo(const QString &question);
    int AskYesNoCancel(const QString &question);

    // The answer of the current question: 0 while it is open.
    int DialogAnswer = 0;

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void btnYes1Click();

private:
    int ask(const QString &question, bool withCancel);

    QLabel *Label1 = nullptr;
    QPushButton *btnYes1 = nullptr;
    QPushButton *btnYes2 = nullptr;
    QPushButton *btnNo1 = nullptr;
    QPushButton *btnNo2 = nullptr;
    QPushButton *btnCancel = nullptr;
};

class RegistrationPrompts : public MessageBoxes {
public:
    RegistrationPrompts(TMyDialogForm *questionBox, QWidget *parent)
        : MessageBoxes(parent), m_questionBox(questionBox) {}
    Button ask(Kind kind, const QString &text, Buttons buttons,
               Button defaultButton = NoButton) override;

private:
    TMyDialogForm *m_questionBox;
};

} // namespace workstation
