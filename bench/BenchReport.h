#pragma once
// solvar-bench report DIR classes|schools --pdf FILE [options]: prints the
// class or school table the page would show for the given choice, as its
// print button does, into a PDF at 600 dpi on A4, from the result files that
// `solvar-bench check DIR` left in DIR. Needs a QApplication (offscreen).

#include <QString>
#include <QStringList>

// Exit status: 0 printed, 1 a file could not be read or the printer failed,
// 2 a usage error.
int benchReport(const QString &dir, const QString &kind, const QStringList &options);
