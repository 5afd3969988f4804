#pragma once
// solvar-bench tabs DIR [--settings FILE]: what each statistics page builds on
// its first visit after a checking run, timed, from the result files that
// `solvar-bench check DIR` left in DIR. It runs no check.

#include <QString>

int benchTabs(const QString &dir, const QString &settingsPath);
