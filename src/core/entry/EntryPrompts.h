#pragma once
// How the entry logic asks the operator: a standard message box with a kind
// ("Error", "Warning", "Information", "Confirm") and buttons, answered with the
// button pressed. The program answers through its message boxes; tests script
// the answers. Closing a box answers Cancel when it has one, else No, else OK.
// Enter presses the default button: the first of the box's buttons unless the
// question names another (a question whose Yes destroys data makes No the
// default).

#include <QString>

namespace entry {

class EntryPrompts {
public:
    enum class Kind { Error, Warning, Information, Confirm };
    enum Button { Ok = 0x1, Cancel = 0x2, Yes = 0x4, No = 0x8 };

    virtual ~EntryPrompts() = default;
    // defaultButton 0: the first button.
    virtual Button ask(Kind kind, const QString &text, int buttons, int defaultButton) = 0;
};

} // namespace entry
