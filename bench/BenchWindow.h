#pragma once
// solvar-bench window DIR: what a contest office does in the workstation on
// DIR, done by the real main window on the offscreen platform: the data folder
// chosen, ">>" and "Перевірка", with the run's own hooks, its repaint policy
// and its input blocking. Boxes are answered at once and listed on standard
// error. Prints "window\t<s>": from the click on "Перевірка" to its result box.
// Exit status 1 when the run ended with a failure box.

#include <QString>

int benchWindow(const QString &dir);
