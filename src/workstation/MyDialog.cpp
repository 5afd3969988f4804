/*
 * Implements a modal "Увага!" question box that returns 1 for Yes, 2 for No and 3 for Cancel. ask
 * first shows either the three-button set or the two-button set, then runs exec and returns
 * DialogAnswer. Every button shares one click slot, which reads the answer from the button's Tag.
 * done turns a close without any button into Cancel, and Esc is swallowed. RegistrationPrompts
 * sends only questions to this box, and only when it is not scripted and the box exists.
 */
#include "MyDialog.h"

#include "common/HandlerGuard.h"
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace workstation {

namespace {

// The answer is stored in the button's Tag. All buttons sit on one row at y 72 and differ only in
// their left edge.
QPushButton *answerButton(QWidget *parent, const char *name, const QString &caption, int answer,
                          int left) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1StringView(name));
    b->setProperty("Tag", answer);
    b->setGeometry(left, 72, 73, 25);
    return b;
}

} // namespace

TMyDialogForm::TMyDialogForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("MyDialogForm"));
    setWindowTitle(QStringLiteral("Увага!"));
    setModal(true);
    setFixedSize(299, 109);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setGeometry(8, 16, 281, 49);

    // The keyboard order is the order of creation: the visible "Так" first.
    btnYes1 = answerButton(this, "btnYes1", QStringLiteral("Так"), 1, 8);
    // Each answer has two buttons so that each set has its own spacing: with Cancel, Yes is at 8,
    // No at 112 and Cancel at 216; without it, Yes is at 48 and No at 192.
    btnYes2 = answerButton(this, "btnYes2", QStringLiteral("Так"), 1, 48);
    btnNo1 = answerButton(this, "btnNo1", QStringLiteral("Ні"), 2, 112);
    btnNo2 = answerButton(this, "btnNo2", QStringLiteral("Ні"), 2, 192);
    btnCancel = answerButton(this, "btnCancel", QStringLiteral("Відміна"), 3, 216);
    for (QPushButton *b : {btnYes1, btnYes2, btnNo1, btnNo2, btnCancel})
        connectGuarded(b, &QPushButton::clicked, this, &TMyDialogForm::btnYes1Click);
}

int TMyDialogForm::AskYesNo(const QString &question) {
    return ask(question, false);
}

int TMyDialogForm::AskYesNoCancel(const QString &question) {
    return ask(question, true);
}

int TMyDialogForm::ask(const QString &question, bool withCancel) {
    // Reset to 0 so that done can tell a button's answer from closing the window.
    DialogAnswer = 0;
    Label1->setText(question);
    btnYes1->setVisible(withCancel);
    btnNo1->setVisible(withCancel);
    btnCancel->setVisible(withCancel);
    btnYes2->setVisible(!withCancel);
    btnNo2->setVisible(!withCancel);
    // Enter answers Yes: the visible "Так" takes the focus at every opening,
    // not the button that had it last time.
    QPushButton *yes = withCancel ? btnYes1 : btnYes2;
    yes->setDefault(true);
    yes->setFocus();
    exec();
    return DialogAnswer;
}

void TMyDialogForm::btnYes1Click() {
    if (auto *b = qobject_cast<QPushButton *>(sender()))
        DialogAnswer = b->property("Tag").toInt();
    accept();
}

// The result code passed in is ignored and the dialog always ends as Accepted; callers read
// DialogAnswer instead.
void TMyDialogForm::done(int) {
    // Closed without a button (the title bar's close): Cancel.
    if (DialogAnswer == 0)
        DialogAnswer = 3;
    QDialog::done(Accepted);
}

void TMyDialogForm::keyPressEvent(QKeyEvent *event) {
    // No button answers Esc.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

RegistrationPrompts::Button RegistrationPrompts::ask(Kind kind, const QString &text,
                                                     Buttons buttons, Button defaultButton) {
    if (kind != Kind::Question || scripted() || !m_questionBox)
        return MessageBoxes::ask(kind, text, buttons, defaultButton);
    const int answer =
        (buttons & Cancel) ? m_questionBox->AskYesNoCancel(text) : m_questionBox->AskYesNo(text);
    // 1 maps to Yes and 2 to No; any other value, including 3 from a close, maps to Cancel.
    return answer == 1 ? Yes : answer == 2 ? No : Cancel;
}

} // namespace workstation
