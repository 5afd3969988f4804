#include "ChartPanel.h"

#include "VclConv.h"
#include "formats/StreamMessages.h"
#include "settings/WinColors.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QDir>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>
#include <QSaveFile>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

constexpr qreal markGap = 2; // pixels between a bar's end and its mark

// A category axis keeps one entry per label text and drops empty ones: empty
// and equal labels are told apart by zero-width spaces, which show nothing.
QStringList distinctLabels(const QStringList &labels) {
    QStringList out;
    out.reserve(labels.size());
    for (const QString &label : labels) {
        QString text = label;
        while (text.isEmpty() || out.contains(text))
            text += QChar(0x200B);
        out.append(text);
    }
    return out;
}

// The number of bar groups: one per category, and as many as the longest series.
qsizetype groupCount(const stats::ChartState &state) {
    qsizetype n = state.categories.size();
    for (const stats::BarSeries &s : state.series)
        n = std::max(n, s.values.size());
    return n;
}

// The labels of the bar groups: the categories, and an empty label for each
// group of values beyond them.
QStringList barLabels(const stats::ChartState &state) {
    QStringList labels = state.categories;
    for (qsizetype n = groupCount(state); labels.size() < n;)
        labels.append(QString());
    return labels;
}

// The height a value mark needs over its bar: the tallest mark font of a
// series that shows marks, with the gap; 0 without marks.
int marksHeight(const stats::ChartState &state) {
    int height = 0;
    for (const stats::BarSeries &s : state.series)
        if (s.marks && !s.values.isEmpty())
            height = std::max(height, QFontMetrics(vcl::toQFont(s.markFont)).height() +
                                          int(std::ceil(markGap)));
    return height;
}

void setLabelsFont(QAbstractAxis *axis, const settings::VclFont &font) {
    axis->setLabelsFont(vcl::toQFont(font));
    axis->setLabelsColor(vcl::toQColor(font.color));
}

} // namespace

// A pie's legend beside it: one entry per slice, a swatch in the slice's colour
// and its label, top to bottom in as many columns as its height needs. It asks
// for the width its columns need at that height, and never sets the panel's
// least width: a height not yet laid out would ask for one column per entry.
class PieLegend : public QWidget {
public:
    explicit PieLegend(QWidget *parent) : QWidget(parent) {
        setObjectName(QStringLiteral("PieLegend"));
    }

    QSize sizeHint() const override { return QSize(m_needed, 0); }
    QSize minimumSizeHint() const override { return QSize(0, 0); }

    void setEntries(const QList<stats::PieSlice> &slices, const QFont &font, const QColor &text) {
        qDeleteAll(m_swatches);
        qDeleteAll(m_labels);
        m_swatches.clear();
        m_labels.clear();
        setFont(font);
        QPalette labelPalette = palette();
        labelPalette.setColor(QPalette::WindowText, text);
        for (qsizetype i = 0; i < slices.size(); ++i) {
            auto *swatch = new QFrame(this);
            swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
            swatch->setAutoFillBackground(true);
            QPalette p = swatch->palette();
            p.setColor(QPalette::Window, vcl::toQColor(slices[i].color));
            p.setColor(QPalette::WindowText, Qt::black);
            swatch->setPalette(p);
            auto *label = new QLabel(slices[i].label, this);
            label->setObjectName(QStringLiteral("LegendEntry%1").arg(i + 1));
            label->setTextFormat(Qt::PlainText);
            label->setPalette(labelPalette);
            m_swatches.append(swatch);
            m_labels.append(label);
            swatch->show();
            label->show();
        }
        arrange();
    }

protected:
    void resizeEvent(QResizeEvent *) override { arrange(); }

private:
    static constexpr int margin = 8;
    static constexpr int columnGap = 12;

    void arrange() {
        const QFontMetrics metrics(font());
        const int rowHeight = metrics.height() + 4;
        const int swatch = std::max(6, metrics.height() * 2 / 3);
        const int textLeft = swatch + 5;
        const qsizetype n = m_labels.size();
        if (n == 0) {
            setNeeded(0);
            return;
        }
        const qsizetype fit = std::max(1, (height() - 2 * margin) / rowHeight);
        const qsizetype columns = (n + fit - 1) / fit;
        const qsizetype rows = (n + columns - 1) / columns;
        const int top = std::max<int>(margin, (height() - int(rows) * rowHeight) / 2);
        int left = margin;
        for (qsizetype c = 0; c < columns; ++c) {
            int width = 0;
            for (qsizetype i = c * rows; i < std::min(n, (c + 1) * rows); ++i)
                width = std::max(width, m_labels[i]->sizeHint().width());
            for (qsizetype i = c * rows; i < std::min(n, (c + 1) * rows); ++i) {
                const int y = top + int(i - c * rows) * rowHeight;
                m_swatches[i]->setGeometry(left, y + (rowHeight - swatch) / 2, swatch, swatch);
                m_labels[i]->setGeometry(left + textLeft, y, width, rowHeight);
            }
            left += textLeft + width + columnGap;
        }
        setNeeded(left - columnGap + margin);
    }

    void setNeeded(int width) {
        if (width != m_needed) {
            m_needed = width;
            updateGeometry();
        }
    }

    QList<QFrame *> m_swatches;
    QList<QLabel *> m_labels;
    int m_needed = 0;
};

ChartPanel::ChartPanel(QWidget *parent) : QFrame(parent) {
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_view = new QChartView(this);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setRenderHint(QPainter::Antialiasing);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(m_view, 1);
    m_legend = new PieLegend(this);
    row->addWidget(m_legend);
    layout->addLayout(row, 1);
    m_foot = new QLabel(this);
    m_foot->setObjectName(QStringLiteral("Foot"));
    m_foot->setTextFormat(Qt::PlainText);
    // A line wider than the panel goes on in the next one.
    m_foot->setWordWrap(true);
    m_foot->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_foot->setContentsMargins(8, 0, 8, 6);
    layout->addWidget(m_foot);
    render(stats::ChartState());
}

void ChartPanel::render(const stats::ChartState &state) {
    m_state = state;
    m_marks.clear();
    m_pieDrawn = false;
    m_bars = nullptr;
    m_bottomAxis = nullptr;
    m_labelFit = LabelFit::Line;

    auto *chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setDropShadowEnabled(false);
    chart->setLocalizeNumbers(true);
    // The chart draws its title as rich text, which would fold the two blanks
    // after each comma into one: the text goes as escaped text with fixed blanks.
    QString title = state.title.toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    // A mark over a bar that reaches the top of the axis stands above the plot
    // area: the title keeps the room of one mark below it.
    const int markRoom = state.kind == stats::ChartKind::Bar ? marksHeight(state) : 0;
    if (markRoom > 0 && !title.isEmpty())
        title += QStringLiteral("<br><span style=\"font-size:%1px\">&nbsp;</span>").arg(markRoom);
    chart->setTitle(title);
    if (markRoom > 0 && state.title.isEmpty()) {
        QMargins margins = chart->margins();
        margins.setTop(std::max(margins.top(), markRoom));
        chart->setMargins(margins);
    }
    chart->setTitleFont(vcl::toQFont(state.titleFont));
    chart->setTitleBrush(vcl::toQColor(state.titleFont.color));

    if (state.kind == stats::ChartKind::Bar) {
        const qsizetype n = groupCount(state);
        m_bars = new QBarSeries;
        m_bars->setBarWidth(state.barWidth);
        m_bars->setLabelsVisible(false); // the marks are drawn below
        for (const stats::BarSeries &s : state.series) {
            auto *set = new QBarSet(s.legend);
            for (qsizetype j = 0; j < n; ++j)
                set->append(j < s.values.size() ? s.values[j] : 0.0);
            m_bars->append(set);
        }
        chart->addSeries(m_bars);
        // The theme colours the sets when the series is added: ours come after.
        const QList<QBarSet *> sets = m_bars->barSets();
        for (qsizetype i = 0; i < sets.size(); ++i) {
            sets[i]->setColor(vcl::toQColor(state.series[i].color));
            sets[i]->setBorderColor(Qt::black);
        }

        if (state.boundaryLabels.isEmpty()) {
            auto *axis = new QBarCategoryAxis;
            axis->append(distinctLabels(barLabels(state)));
            m_bottomAxis = axis;
        } else {
            // Label i at the left edge of group i: halfway between the groups.
            auto *axis = new QCategoryAxis;
            axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
            axis->setStartValue(-0.5);
            const QStringList labels = distinctLabels(state.boundaryLabels);
            for (qsizetype i = 0; i < labels.size(); ++i)
                axis->append(labels[i], double(i) - 0.5);
            axis->setRange(-0.5, double(std::max<qsizetype>(n, 1)) - 0.5);
            m_bottomAxis = axis;
        }
        chart->addAxis(m_bottomAxis, Qt::AlignBottom);
        m_bars->attachAxis(m_bottomAxis);

        auto *values = new QValueAxis;
        // Whole numbers without decimals, others with as many as they need.
        values->setLabelFormat(QStringLiteral("%.10g"));
        switch (state.valueRange) {
        case stats::ValueRange::Fixed:
            values->setRange(state.valueMin, state.valueMax);
            break;
        case stats::ValueRange::Automatic: {
            double lowest = 0;
            for (const stats::BarSeries &s : state.series)
                for (double v : s.values)
                    lowest = std::min(lowest, v);
            values->setRange(lowest, stats::automaticMaximum(state));
            values->applyNiceNumbers();
            break;
        }
        case stats::ValueRange::ZeroToAutomatic:
            values->setRange(0, stats::automaticMaximum(state));
            values->applyNiceNumbers();
            break;
        }
        chart->addAxis(values, Qt::AlignLeft);
        m_bars->attachAxis(values);
        setLabelsFont(m_bottomAxis, state.bottomAxisFont);
        setLabelsFont(values, state.leftAxisFont);

        const qsizetype setCount = state.series.size();
        for (qsizetype i = 0; i < setCount; ++i) {
            const stats::BarSeries &s = state.series[i];
            if (!s.marks)
                continue;
            const QFont font = vcl::toQFont(s.markFont);
            const QColor color = vcl::toQColor(s.markFont.color);
            for (qsizetype j = 0; j < n; ++j) {
                const double value = j < s.values.size() ? s.values[j] : 0.0;
                auto *item =
                    new QGraphicsSimpleTextItem(stats::markText(value, s.markFormat), chart);
                item->setFont(font);
                item->setBrush(color);
                item->setZValue(100);
                // The centre of bar i of the group, as the bar series lays it out.
                const double x = double(j) - state.barWidth / 2 +
                                 (double(i) + 0.5) / double(setCount) * state.barWidth;
                m_marks.append({item, x, value});
            }
        }
        connect(chart, &QChart::plotAreaChanged, this, &ChartPanel::placeMarks);
    } else {
        auto *pie = new QPieSeries;
        double total = 0;
        for (const stats::PieSlice &s : state.slices)
            total += s.value;
        // Slices of a pie with nothing in it would divide by zero: none are drawn.
        m_pieDrawn = total > 0;
        if (m_pieDrawn) {
            for (const stats::PieSlice &s : state.slices)
                pie->append(s.label, s.value);
        }
        chart->addSeries(pie);
        const QList<QPieSlice *> slices = pie->slices();
        for (qsizetype i = 0; i < slices.size(); ++i) {
            slices[i]->setColor(vcl::toQColor(state.slices[i].color));
            slices[i]->setBorderColor(Qt::black);
            slices[i]->setLabelVisible(false);
        }
    }

    // A pie's legend is the panel's own, beside the chart.
    const bool pieLegend = state.kind == stats::ChartKind::Pie && state.legendVisible;
    m_legend->setEntries(pieLegend && m_pieDrawn ? state.slices : QList<stats::PieSlice>(),
                         vcl::toQFont(state.legendFont), vcl::toQColor(state.legendFont.color));
    m_legend->setVisible(pieLegend);
    QLegend *legend = chart->legend();
    legend->setVisible(state.legendVisible && state.kind == stats::ChartKind::Bar);
    legend->setAlignment(state.kind == stats::ChartKind::Pie ? Qt::AlignRight : Qt::AlignBottom);
    legend->setFont(vcl::toQFont(state.legendFont));
    legend->setLabelColor(vcl::toQColor(state.legendFont.color));

    m_foot->setText(state.foot.join(QLatin1Char('\n')));
    m_foot->setFont(vcl::toQFont(state.footFont));
    QPalette footPalette = m_foot->palette();
    footPalette.setColor(QPalette::WindowText, vcl::toQColor(state.footFont.color));
    m_foot->setPalette(footPalette);
    const bool anyFoot = std::any_of(state.foot.begin(), state.foot.end(),
                                     [](const QString &line) { return !line.isEmpty(); });
    m_foot->setVisible(state.footVisible && anyFoot);

    QChart *old = m_chart;
    m_chart = chart;
    m_view->setChart(chart);
    delete old;

    setPictureLooks(false);
    // The legend's width follows its entries at once, not at the next event.
    settleLayout();
    placeMarks();
}

void ChartPanel::setPictureLooks(bool picture) {
    setFrameStyle(!picture && m_state.bevel ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame);
    const QColor background = vcl::toQColor(picture ? settings::clWhite : m_state.background);
    m_chart->setBackgroundBrush(background);
    QPalette p = palette();
    p.setColor(QPalette::Window, background);
    setPalette(p);
    if (m_bottomAxis && !m_state.boundaryLabels.isEmpty())
        m_bottomAxis->setLabelsColor(
            vcl::toQColor(picture ? settings::clWhite : m_state.bottomAxisFont.color));
}

void ChartPanel::settleLayout() {
    if (layout())
        layout()->activate();
    // The chart lays itself out on a posted request: take it now, so that the
    // plot area and the marks follow before anything is drawn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void ChartPanel::placeMarks() {
    if (!m_bars)
        return;
    const QRectF plot = m_chart->plotArea();
    fitBottomLabels(plot.width());
    for (const Mark &mark : std::as_const(m_marks)) {
        QPointF end = m_chart->mapToPosition(QPointF(mark.x, mark.value), m_bars);
        end.setY(std::clamp(end.y(), plot.top(), plot.bottom()));
        const QRectF box = mark.item->boundingRect();
        const qreal y = mark.value < 0 ? end.y() + markGap : end.y() - markGap - box.height();
        mark.item->setPos(end.x() - box.width() / 2, y);
    }
}

void ChartPanel::fitBottomLabels(qreal plotWidth) {
    // The axis would cut a label well before it runs into its neighbour: one
    // that fits its slot is drawn whole ("10" of the tasks chart in a large
    // font), and a class name too wide for its slot goes on two lines ("10ф"
    // over "клас").
    const bool categories = m_state.boundaryLabels.isEmpty();
    const QStringList labels = categories ? m_state.categories : m_state.boundaryLabels;
    const qsizetype groups = std::max<qsizetype>(groupCount(m_state), 1);
    const qreal slot = plotWidth / qreal(groups);
    const QFontMetricsF metrics(m_bottomAxis->labelsFont());
    qreal widest = 0;
    qreal widestWord = 0;
    for (const QString &label : labels) {
        widest = std::max(widest, metrics.horizontalAdvance(label));
        for (const QString &word : label.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            widestWord = std::max(widestWord, metrics.horizontalAdvance(word));
    }
    LabelFit fit = LabelFit::Cut;
    if (widest + 2 <= slot)
        fit = LabelFit::Line;
    else if (categories && widestWord + 2 <= slot)
        fit = LabelFit::Lines;
    // The labels are written anew only when they go onto lines or come back
    // from them: whole on one line and cut, they are the same texts.
    const bool relabel = (fit == LabelFit::Lines) != (m_labelFit == LabelFit::Lines);
    m_labelFit = fit;
    auto *axis = qobject_cast<QBarCategoryAxis *>(m_bottomAxis);
    if (relabel && axis) {
        QStringList shown = barLabels(m_state);
        if (fit == LabelFit::Lines) {
            // The axis draws its labels as rich text: one line a word.
            for (QString &label : shown) {
                QStringList words = label.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                for (QString &word : words)
                    word = word.toHtmlEscaped();
                if (!words.isEmpty())
                    label = QStringLiteral("<center>") + words.join(QStringLiteral("<br>")) +
                            QStringLiteral("</center>");
            }
        }
        axis->clear();
        axis->append(distinctLabels(shown));
    }
    if (m_bottomAxis->truncateLabels() != (fit == LabelFit::Cut))
        m_bottomAxis->setTruncateLabels(fit == LabelFit::Cut);
}

QString ChartPanel::saveBmp(const QString &path) {
    setPictureLooks(true);
    settleLayout();
    QImage picture(size(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(1);
    picture.fill(Qt::white);
    QWidget::render(&picture);
    setPictureLooks(false);
    settleLayout();

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return streammsg::cannotCreateFile(QDir::toNativeSeparators(path), file.errorString());
    QImageWriter writer(&file, "bmp");
    // A buffered write that fails shows only at the flush; commit() would
    // ignore it and put a cut file in place of the old one.
    if (!writer.write(picture) || !file.flush()) {
        file.cancelWriting();
        return streammsg::streamWriteError();
    }
    if (!file.commit())
        return streammsg::cannotCreateFile(QDir::toNativeSeparators(path), file.errorString());
    return QString();
}
