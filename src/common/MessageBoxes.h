#pragma once
// The one seam through which every window shows a message box. In a program it
// shows the platform's standard boxes (titles "Error", "Warning", "Information",
// "Confirm"; buttons "OK", "Cancel", "&Yes", "&No"). Tests switch it to scripted
// mode: nothing is shown, every box is recorded, and the answers come from a
// queue the test fills (the default button, as Enter would, when the queue is
// empty). The default button is the first of "&Yes", "&No", "OK", "Cancel"
// the box has, unless the caller names another.

#include <QList>
#include <QString>

class QWidget;

class MessageBoxes {
public:
    enum class Kind { Error, Warning, Information, Confirm };
    enum Button { Ok = 0x1, Cancel = 0x2, Yes = 0x4, No = 0x8 };
    Q_DECLARE_FLAGS(Buttons, Button)

    struct Shown {
        Kind kind;
        QString title;
        QString text;
        Buttons buttons;
        Button answer;
        Button defaultButton; // the button Enter presses
    };

    // Shows a box and returns the button pressed. Closing the box answers
    // Cancel when it has one, No when it has No but no Cancel, else OK.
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
};

Q_DECLARE_OPERATORS_FOR_FLAGS(MessageBoxes::Buttons)
