#pragma once
// What an edit may hold when its text becomes one line of a file the system
// exchanges (answer files, the register): characters Windows-1251 holds, and
// no control characters. A line end or a byte 1A in a name would split the
// record or end the file early when it is read back.
//
// Typed control characters never arrive (the edit ignores them). A pasted text
// loses a line end at its end (copying one spreadsheet cell gives one), and
// every other character below 0x20, or 0x7F, becomes a blank. A text with a
// character the code page lacks is refused whole, so what the operator sees
// is what the file will hold.
//
// A text the program loads from a store (showStored) goes into the edit as it
// stands: the validator filters what the operator types or pastes, never a
// stored text. Once the operator edits such a text, the edit is filtered whole;
// the characters of it that the code page lacks stay, and what is typed or
// pasted next to them is filtered as in any other text.

#include <QValidator>

class QLineEdit;

class FileTextValidator : public QValidator {
public:
    using QValidator::QValidator;

    // The text just inserted ends at `pos`: a line end there is dropped, then
    // every control character left becomes a blank. Invalid when the text is
    // outside Windows-1251.
    State validate(QString &input, int &pos) const override;

    // A character below 0x20, or 0x7F.
    static bool isControl(QChar ch);
    // Every control character of `text` turned into a blank.
    static QString blanked(QString text);
    // A pasted text made one line: one line end at its end (LF, CR LF or CR)
    // is dropped, every other control character becomes a blank.
    static QString pasted(QString text);

    // Puts a stored text into `edit` as it stands, whatever its validator
    // would make of it: text() gives it back unchanged.
    static void showStored(QLineEdit *edit, const QString &text);

private:
    // The characters outside Windows-1251 of the text last stored into the
    // edit, taken until none of them is left in it.
    mutable QString m_kept;
};
