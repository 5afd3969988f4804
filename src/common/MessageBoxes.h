#pragma once
// The one seam through which every window shows a message box: the prompt
// interface of core (msg::Prompts), shown with the platform's standard boxes
// (titles "Error", "Warning", "Information", "Confirm"; buttons "OK",
// "Cancel", "&Yes", "&No"), the plain box titled "SolvarStat2004" and the
// question box "Увага!" ("Так", "Ні", "Відміна"; the workstation shows its own
// TMyDialogForm for it). Tests switch it to scripted mode: nothing is shown,
// every box is recorded, and the answers come from a queue the test fills (the
// default button, as Enter would, when the queue is empty). A scripted question
// box takes Yes, No or Cancel (Cancel stands for the box closed).
//
// The static functions serve the windows; an object is the prompt interface
// for core logic, with the window its boxes belong to.

#include "text/Prompts.h"

#include <QList>
#include <QString>

class QWidget;

class MessageBoxes : public msg::Prompts {
public:
    struct Shown {
        Kind kind;
        QString title;
        QString text;
        Buttons buttons;
        Button answer;
        Button defaultButton; // the button Enter presses
    };

    explicit MessageBoxes(QWidget *parent = nullptr) : m_parent(parent) {}
    Button ask(Kind kind, const QString &text, Buttons buttons,
               Button defaultButton = NoButton) override;

    // Shows a box and returns the button pressed.
    static Button show(Kind kind, const QString &text, Buttons buttons, QWidget *parent = nullptr);
    // The same with the default button named (one of `buttons`).
    static Button show(Kind kind, const QString &text, Buttons buttons, Button defaultButton,
                       QWidget *parent = nullptr);

    static void error(const QString &text, QWidget *parent = nullptr) {
        show(Kind::Error, text, Ok, parent);
    }
    static void warning(const QString &text, QWidget *parent = nullptr) {
        show(Kind::Warning, text, Ok, parent);
    }
    static void information(const QString &text, QWidget *parent = nullptr) {
        show(Kind::Information, text, Ok, parent);
    }

    static QString title(Kind kind);

    // Test support.
    static void setScripted(bool on);
    static bool scripted();
    static void setNextAnswer(Button answer);
    static QList<Shown> &shown();
    static void clear();

protected:
    QWidget *parent() const { return m_parent; }

private:
    QWidget *m_parent;
};
