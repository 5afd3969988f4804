#pragma once
// The program's logo: the picture of the About tab, also drawn at the head of
// the printed pupil list. Drawn from shapes only, so it looks the same on
// every machine; 120 x 150 pixels.

#include <QImage>

QImage solvarLogo();
