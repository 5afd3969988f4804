#pragma once
// The chart option dialogs "Параметри діаграми": colour swatches with their
// labels, the marks check box and the font button over a sample panel whose
// labels show the font being edited. One class serves the four dialogs; each
// of them only says which swatches it has. Nothing reaches a chart before OK:
// the opener applies what the dialog holds then, and nothing on Cancel or the
// close box.

#include "stats/ChartOptions.h"

#include <QDialog>
#include <QFrame>
#include <QList>

class QCheckBox;
class QPushButton;

namespace workstation {

// A colour swatch (TShape): a small framed rectangle in a Windows colour,
// told apart by its Tag; a press with any mouse button reports mouseDown.
class ColourSwatch : public QFrame {
    Q_OBJECT
public:
    ColourSwatch(int tag, QWidget *parent = nullptr);

    std::int32_t colour() const { return m_colour; }
    void setColour(std::int32_t colour);

signals:
    void mouseDown();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::int32_t m_colour = 0x00FFFFFF;
};

class ChartOptionsForm : public QDialog {
    Q_OBJECT
public:
    stats::ChartOptionsDialog dialog() const { return m_dialog; }

    void preset(const stats::ChartOptions &options);
    stats::ChartOptions options() const;

protected:
    // `shapes`: the swatches' component numbers, top to bottom.
    ChartOptionsForm(stats::ChartOptionsDialog dialog, const char *objectName, QSize clientSize,
                     const QList<int> &shapes, QWidget *parent);

private slots:
    void Shape1MouseDown(ColourSwatch *shape);
    void BitBtn3Click();

private:
    void showSampleFont();

    stats::ChartOptionsDialog m_dialog;
    QList<ColourSwatch *> m_swatches;
    QWidget *Panel2 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QPushButton *BitBtn3 = nullptr;
    settings::VclFont m_font;
};

// The tasks and the scores charts.
class TZadachaOptForm : public ChartOptionsForm {
    Q_OBJECT
public:
    // `dialog`: Tasks or Scores.
    explicit TZadachaOptForm(stats::ChartOptionsDialog dialog, QWidget *parent = nullptr);
};

// The two classes charts.
class TLevelOptForm : public ChartOptionsForm {
    Q_OBJECT
public:
    explicit TLevelOptForm(QWidget *parent = nullptr);
};

// The schools chart.
class TSchoolsOptForm : public ChartOptionsForm {
    Q_OBJECT
public:
    explicit TSchoolsOptForm(QWidget *parent = nullptr);
};

// The regions pie: one swatch per region, region 1 at the top.
class TPieOptForm : public ChartOptionsForm {
    Q_OBJECT
public:
    explicit TPieOptForm(QWidget *parent = nullptr);
};

// The opener of every chart's options button: shows the chart's dialog preset
// from the styles, applies what it holds when it closes with OK and returns
// true then; the caller redraws.
bool editChartOptions(stats::ChartOptionsDialog dialog, stats::ChartStyles &styles,
                      QWidget *parent);

} // namespace workstation
