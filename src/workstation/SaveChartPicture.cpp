#include "SaveChartPicture.h"

#include "RegionPlaceSelector.h"
#include "common/ChartPanel.h"
#include "common/MessageBoxes.h"

#include <QStackedWidget>

namespace workstation {

stats::PictureSelection pictureSelection(const RegionPlaceSelector &selector) {
    stats::PictureSelection selection;
    selection.region = selector.region();
    selection.placeSelected = selector.placeShown() && selector.placeIndex() > 0;
    selection.placeText = selector.placeText();
    selection.classIndex = std::max(0, selector.classIndex());
    return selection;
}

bool saveChartPicture(ChartPanel &chart, const QString &dataFolder, stats::ChartPicture picture,
                      const stats::PictureSelection &selection, QWidget *parent) {
    // A chart on a sub-tab not shown keeps the size it last had there, or
    // the size of a widget never laid out: it takes the size of the sub-tab
    // shown in its place, the size it has on screen.
    if (auto *stack = qobject_cast<QStackedWidget *>(chart.parentWidget());
        stack && stack->currentWidget() && stack->currentWidget() != &chart)
        chart.resize(stack->currentWidget()->size());
    const stats::PicturePath target = stats::picturePath(dataFolder, picture, selection);
    QString error = target.error;
    if (error.isEmpty())
        error = chart.saveBmp(target.path);
    if (error.isEmpty())
        return true;
    MessageBoxes::error(error, parent);
    return false;
}

} // namespace workstation
