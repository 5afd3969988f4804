#pragma once
// The prompt interface answered from a queue, for core logic that asks.

#include "text/Prompts.h"

#include <QList>
#include <QStringList>

// Answers the questions from a queue (OK, or the first button, when it is
// empty) and records every box.
class ScriptedPrompts : public msg::Prompts {
public:
    struct Shown {
        Kind kind;
        QString text;
        Buttons buttons;
        int defaultButton;
    };
    QList<Button> answers;
    QList<Shown> shown;

    // An empty queue answers the default button, as Enter would.
    Button ask(Kind kind, const QString &text, Buttons buttons, Button defaultButton) override {
        shown.append({kind, text, buttons, defaultButton});
        if (!answers.isEmpty())
            return answers.takeFirst();
        if (defaultButton != NoButton)
            return defaultButton;
        for (Button b : {Ok, Yes, No, Cancel})
            if (buttons & b)
                return b;
        return Ok;
    }
    QStringList texts() const {
        QStringList out;
        for (const Shown &s : shown)
            out.append(s.text);
        return out;
    }
};
