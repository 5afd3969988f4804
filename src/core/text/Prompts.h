#pragma once
// How the programs ask the user: one box with a kind, a text and buttons,
// answered with the button pressed. The windows answer through MessageBoxes
// (common/), tests script the answers; core logic that asks (the entry
// session, the registration tab) sees only this interface.
//
// The kinds:
//  - Error, Warning, Information, Confirm: the platform's standard boxes,
//    titled "Error", "Warning", "Information", "Confirm", buttons "OK",
//    "Cancel", "&Yes", "&No";
//  - Plain: the workstation's plain box, titled "SolvarStat2004", no icon, one
//    OK button;
//  - Question: the registration tab's question box "Увага!" with "Так", "Ні"
//    and, for a question with Cancel, "Відміна".
//
// Closing a box without a button answers Cancel when it has one, else No, else
// OK; closing the question box always answers Cancel (3). Enter presses the default button: the
// first of Yes, No, OK, Cancel the box has, unless the question names another.

#include <QFlags>
#include <QString>

namespace msg {

class Prompts {
public:
    enum class Kind { Error, Warning, Information, Confirm, Plain, Question };
    enum Button { NoButton = 0x0, Ok = 0x1, Cancel = 0x2, Yes = 0x4, No = 0x8 };
    Q_DECLARE_FLAGS(Buttons, Button)

    virtual ~Prompts() = default;

    // Shows a box and returns the button pressed; NoButton as the default
    // button means the first one.
    virtual Button ask(Kind kind, const QString &text, Buttons buttons,
                       Button defaultButton = NoButton) = 0;

    // The question box's two questions. Answers: 1 "Так", 2 "Ні", 3 "Відміна"
    // or the box closed without a button.
    int askYesNo(const QString &text);
    int askYesNoCancel(const QString &text);
    // A box with one OK button.
    void tell(Kind kind, const QString &text);

    // The answer number of a question box's button (Yes 1, No 2, else 3).
    static int answerNumber(Button button);
    // The first of Yes, No, OK, Cancel among `buttons` (OK when none).
    static Button firstButton(Buttons buttons);
    // What closing a box with these buttons answers.
    static Button closeAnswer(Buttons buttons);
};

} // namespace msg

Q_DECLARE_OPERATORS_FOR_FLAGS(msg::Prompts::Buttons)
