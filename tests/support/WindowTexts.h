#pragma once
// What a window test reads back: the texts of the message boxes shown through
// the scripted seam, the entries of a combo box.

#include "common/MessageBoxes.h"

#include <QComboBox>
#include <QStringList>

inline QStringList shownTexts() {
    QStringList out;
    for (const MessageBoxes::Shown &shown : MessageBoxes::shown())
        out << shown.text;
    return out;
}

inline QStringList comboItems(const QComboBox *box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}
