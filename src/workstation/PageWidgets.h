#pragma once
// Small widget makers the workstation's pages share: the bold page heading, a
// named button or check box, a status bar of fixed-width plain-text panels.

#include <QList>
#include <QString>
#include <QStyle>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStatusBar;
class QWidget;

namespace workstation {

QLabel *pageHeading(QWidget *parent, const QString &text);
// A button with its component name, caption and (unless SP_CustomBase) icon.
QPushButton *namedButton(QWidget *parent, const char *name, const QString &caption,
                         QStyle::StandardPixmap icon = QStyle::SP_CustomBase);
// A check box with its component name and caption.
QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption);

// A status bar with panels of the given widths (pixels); the last panel also
// takes the rest of the bar, unless `lastTakesRest` is false (what the page
// adds after the panels then stands right after the last one). The panels show
// data as one line of plain text, cut with "…" when it is longer than the
// panel; their object names are the bar's name + "Panel" + index.
struct StatusPanels {
    QStatusBar *bar = nullptr;
    QList<QLabel *> panels;
};
StatusPanels statusBar(QWidget *parent, const char *name, const QList<int> &widths,
                       bool lastTakesRest = true);

// A chart page's row of buttons under its chart: the chart options button
// "    Діаграма" and the picture button "    Експорт   в   *.bmp".
struct ChartButtons {
    QHBoxLayout *row = nullptr;
    QPushButton *options = nullptr;
    QPushButton *picture = nullptr;
};
ChartButtons chartButtons(QWidget *parent, const char *optionsName, const char *pictureName);

} // namespace workstation
