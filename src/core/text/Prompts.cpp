/*
 * Builds the question box's two questions and the one-button box on the single virtual ask(), then
 * turns the pressed button into an answer number.
 */
#include "text/Prompts.h"

namespace msg {

int Prompts::askYesNo(const QString &text) {
    return answerNumber(ask(Kind::Question, text, Yes | No));
}

int Prompts::askYesNoCancel(const QString &text) {
    return answerNumber(ask(Kind::Question, text, Yes | No | Cancel));
}

void Prompts::tell(Kind kind, const QString &text) {
    ask(kind, text, Ok);
}

int Prompts::answerNumber(Button button) {
    switch (button) {
    case Yes:
        return 1;
    case No:
        return 2;
    // Cancel, Ok and NoButton all give 3.
    default:
        return 3;
    }
}

Prompts::Button Prompts::firstButton(Buttons buttons) {
    for (Button b : {Yes, No, Ok, Cancel})
        if (buttons & b)
            return b;
    return Ok;
}

Prompts::Button Prompts::closeAnswer(Buttons buttons) {
    if (buttons & Cancel)
        return Cancel;
    if (buttons & No)
        return No;
    // Without Cancel or No, closing answers Ok, even for a Yes-only box.
    return Ok;
}

} // namespace msg
