/*
 * All message boxes go through show(). In scripted mode it records the box and takes the answer
 * from a queue. Otherwise it builds a QMessageBox with the kind's title, icon and buttons and
 * waits for a press. Scripted mode, the answer queue and the record of shown boxes live in one
 * function-local static shared by every call and object. Tests switch it on with setScripted,
 * queue answers with setNextAnswer, read shown() and empty both lists with clear().
 */
#include "MessageBoxes.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

namespace {
struct State {
    bool scripted = false;
    QList<MessageBoxes::Button> answers;
    QList<MessageBoxes::Shown> shown;
};
State &state() {
    static State s;
    return s;
}

} // namespace

QString MessageBoxes::title(Kind kind) {
    switch (kind) {
    case Kind::Error:
        return QStringLiteral("Error");
    case Kind::Warning:
        return QStringLiteral("Warning");
    case Kind::Information:
        return QStringLiteral("Information");
    case Kind::Confirm:
        return QStringLiteral("Confirm");
    case Kind::Plain:
        return QStringLiteral("SolvarStat2004");
    case Kind::Question:
        return QStringLiteral("Увага!");
    }
    return {};
}

MessageBoxes::Button MessageBoxes::ask(Kind kind, const QString &text, Buttons buttons,
                                       Button defaultButton) {
    return show(kind, text, buttons, defaultButton, m_parent);
}

MessageBoxes::Button MessageBoxes::show(Kind kind, const QString &text, Buttons buttons,
                                        QWidget *parent) {
    // With no buttons asked, Ok stands in, so the default derived by firstButton is always one of
    // the buttons the box will show.
    return show(kind, text, buttons, firstButton(buttons ? buttons : Buttons(Ok)), parent);
}

MessageBoxes::Button MessageBoxes::show(Kind kind, const QString &text, Buttons buttons,
                                        Button defaultButton, QWidget *parent) {
    if (!buttons)
        buttons = Ok;
    // A missing default, or one not among the buttons, becomes the first of them; e.g. Yes|No with
    // default Cancel falls back to firstButton(Yes|No).
    if (defaultButton == NoButton || !(buttons & defaultButton))
        defaultButton = firstButton(buttons);
    State &s = state();
    if (s.scripted) {
        // Answers are taken once each, in the order queued; with the queue empty the default
        // button answers, as Enter would.
        const Button answer = s.answers.isEmpty() ? defaultButton : s.answers.takeFirst();
        s.shown.append({kind, title(kind), text, buttons, answer, defaultButton});
        return answer;
    }

    QMessageBox box(parent);
    box.setWindowTitle(title(kind));
    box.setText(text);
    // Plain text keeps a message holding '<' or '&' from being read as rich text.
    box.setTextFormat(Qt::PlainText);
    switch (kind) {
    case Kind::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case Kind::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Kind::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Kind::Confirm:
        box.setIcon(QMessageBox::Question);
        break;
    case Kind::Plain:
    case Kind::Question:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    struct Def {
        Button b;
        const char *caption;
        QMessageBox::ButtonRole role;
    };
    const bool question = kind == Kind::Question;
    // The order of this table fixes the order the buttons are added; only the question box gets
    // the Ukrainian captions.
    const Def defs[] = {{Yes, question ? "Так" : "&Yes", QMessageBox::YesRole},
                        {No, question ? "Ні" : "&No", QMessageBox::NoRole},
                        {Ok, "OK", QMessageBox::AcceptRole},
                        {Cancel, question ? "Відміна" : "Cancel", QMessageBox::RejectRole}};
    QList<QPair<QAbstractButton *, Button>> made;
    for (const Def &d : defs) {
        if (!(buttons & d.b))
            continue;
        QPushButton *pb = box.addButton(QString::fromUtf8(d.caption), d.role);
        made.append({pb, d.b});
        if (d.b == defaultButton)
            box.setDefaultButton(pb);
    }
    // The close box answers like Cancel, No or OK; the question box's close
    // box answers Cancel.
    const Button onClose = question ? Cancel : closeAnswer(buttons);
    // Escape and the close box press this escape button, so they answer onClose, not whatever the
    // style would pick.
    for (const auto &m : made)
        if (m.second == onClose)
            box.setEscapeButton(m.first);
    box.exec();
    for (const auto &m : made)
        if (box.clickedButton() == m.first)
            return m.second;
    // No button of the box was clicked, e.g. closed while onClose is not among its buttons, so
    // onClose still answers.
    return onClose;
}

void MessageBoxes::setScripted(bool on) {
    state().scripted = on;
}
bool MessageBoxes::scripted() {
    return state().scripted;
}
void MessageBoxes::setNextAnswer(Button answer) {
    state().answers.append(answer);
}
QList<MessageBoxes::Shown> &MessageBoxes::shown() {
    return state().shown;
}

void MessageBoxes::clear() {
    state().answers.clear();
    state().shown.clear();
}
