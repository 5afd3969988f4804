#pragma once
// solvar-bench report forms --region R --db FILE --pdf FILE [--form FILE]
//                           [--settings FILE]
// prints every application of region R in the register FILE onto the blank
// form (zaja.bmp in the current folder unless --form names one), as the
// registration tab's "Друк по області" does to a file: one PDF at 600 dpi on
// A4, a page per form. The year on the forms is GENERAL / Year of the settings
// file (none without it). Needs a QApplication (offscreen).

#include <QStringList>

// Exit status: 0 printed, 1 the blank, the register or the printer failed (or
// the region has no applications), 2 a usage error.
int benchForms(const QStringList &options);
