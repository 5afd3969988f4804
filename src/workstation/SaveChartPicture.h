#pragma once
// The chart pages' "Експорт в *.bmp" buttons: the page's chart saved as a
// picture into the data folder (see stats::picturePath for the names). A
// failure shows its error box; the chart looks as before in every case.

#include "stats/ChartPictures.h"

class ChartPanel;
class QWidget;

namespace workstation {

class RegionPlaceSelector;

// What the page's selectors hold, for the picture's name.
stats::PictureSelection pictureSelection(const RegionPlaceSelector &selector);

// Saves the chart; false (after the error box) when no picture was written.
bool saveChartPicture(ChartPanel &chart, const QString &dataFolder, stats::ChartPicture picture,
                      const stats::PictureSelection &selection, QWidget *parent);

} // namespace workstation
