#pragma once
// The panel every chart page draws its chart in: a Qt chart view with what Qt
// Charts lacks drawn by the panel itself — the value marks over the bars in
// their exact number format (a zero bar gets its "0"), the foot text under the
// chart, and the raised bevel around it. What is drawn comes from a ChartState
// alone; nothing is ever read back from the Qt objects.

#include "stats/ChartState.h"

#include <QFrame>
#include <QList>
#include <QString>

class QAbstractAxis;
class QBarSeries;
class QChart;
class QChartView;
class QGraphicsSimpleTextItem;
class QLabel;
class PieLegend;

class ChartPanel : public QFrame {
    Q_OBJECT
public:
    explicit ChartPanel(QWidget *parent = nullptr);

    // Draws the chart anew from the state.
    void render(const stats::ChartState &state);
    // What was last drawn.
    const stats::ChartState &state() const { return m_state; }

    // Saves the chart as it stands on screen as a BMP file of the panel's size,
    // without the bevel, on white, and (for a chart labelled at the group
    // boundaries) with its bottom axis labels white; the panel looks as before
    // afterwards. An existing file is replaced. Returns the error text, or an
    // empty text on success; on failure no file is written.
    QString saveBmp(const QString &path);

private:
    // The picture's looks, or (false) those of the state.
    void setPictureLooks(bool picture);
    // Lets the layouts of the panel and of the chart follow a change at once.
    void settleLayout();
    void placeMarks();
    // Fits the labels under the bars into their slots whole: on one line, else
    // in lines broken at their blanks; cut only when a word is wider than its
    // slot.
    void fitBottomLabels(qreal plotWidth);

    struct Mark {
        QGraphicsSimpleTextItem *item = nullptr;
        double x = 0; // the bar's centre on the category scale
        double value = 0;
    };

    stats::ChartState m_state;
    QChartView *m_view = nullptr;
    QChart *m_chart = nullptr;
    QBarSeries *m_bars = nullptr;
    QAbstractAxis *m_bottomAxis = nullptr;
    QLabel *m_foot = nullptr;
    PieLegend *m_legend = nullptr;
    bool m_pieDrawn = false; // a pie with slices in it
    QList<Mark> m_marks;
    enum class LabelFit { Line, Lines, Cut };
    LabelFit m_labelFit = LabelFit::Line;
};
