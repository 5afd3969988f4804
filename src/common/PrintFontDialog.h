#pragma once
// The print font's dialog (FontDialog1): the platform's font dialog preset with
// the current print font. What it gives keeps the stored colour, pitch and
// pixels per inch; a fractional size is rounded to whole points (halves to
// even). Tests put their own dialog in place.

#include "settings/FontText.h"

#include <QFont>
#include <functional>
#include <optional>

class QWidget;

namespace printfont {

// Answers like QFontDialog::getFont: the font chosen, or none for Cancel.
using Dialog = std::function<std::optional<QFont>(const QFont &current, QWidget *parent)>;
// An empty function restores the platform's dialog.
void setDialog(Dialog dialog);

// The font chosen over `current`, or none when the dialog was cancelled.
std::optional<settings::VclFont> choose(const settings::VclFont &current,
                                        QWidget *parent = nullptr);

} // namespace printfont
