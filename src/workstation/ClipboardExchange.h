#pragma once
// One application carried through the system clipboard between workstation
// windows (see registration/SchoolDocument.h for the document): the copy, the
// reading of what the clipboard holds, and the timer tmPaste that tells the
// page to look whether the clipboard holds an application, every 500 ms
// whatever page is shown, also while a box is open, and at once where the
// platform reports a change.

#include "registration/SchoolDocument.h"

#include <QObject>
#include <optional>

class QTimer;

namespace workstation {

class ClipboardExchange : public QObject {
    Q_OBJECT

public:
    explicit ClipboardExchange(QObject *parent = nullptr);

    bool holdsApplication() const;
    // Puts the application on the clipboard in place of everything it held.
    // Texts the document would lose are refused: the error text comes back
    // and the clipboard stays as it was.
    QString copy(const registration::SchoolTexts &texts);
    // The application on the clipboard, read; none when it holds none.
    std::optional<registration::SchoolReading> read() const;

signals:
    void lookNow();

private:
    QTimer *tmPaste = nullptr;
};

} // namespace workstation
