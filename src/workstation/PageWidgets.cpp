/*
 * Makes the small widgets the workstation's pages share, each a child of the given parent carrying
 * the given object name. chartButtons hands back a parentless row layout with its two buttons; the
 * caller adds the row to its own layout. statusBar fills a status bar with StatusPanel labels,
 * which report a fixed-height size hint and paint their own text on one elided line, so the bar's
 * layout does not grow with what the panels show.
 */
#include "PageWidgets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>

namespace workstation {

QLabel *pageHeading(QWidget *parent, const QString &text) {
    auto *label = new QLabel(text, parent);
    // The heading keeps the label's own font family and size, only made bold.
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QPushButton *namedButton(QWidget *parent, const char *name, const QString &caption,
                         QStyle::StandardPixmap icon) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1StringView(name));
    // SP_CustomBase, the default, stands for no icon; any other value is looked up in the parent's
    // style, so parent must not be null then.
    if (icon != QStyle::SP_CustomBase)
        b->setIcon(parent->style()->standardIcon(icon));
    return b;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption) {
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1StringView(name));
    return box;
}

ChartButtons chartButtons(QWidget *parent, const char *optionsName, const char *pictureName) {
    ChartButtons buttons;
    // The row has no parent until the caller adds it to a layout; the closing stretch keeps both
    // buttons at the left.
    buttons.row = new QHBoxLayout;
    buttons.options = namedButton(parent, optionsName, QStringLiteral("    Діаграма"));
    buttons.picture = namedButton(parent, pictureName, QStringLiteral("    Експорт   в   *.bmp"),
                                  QStyle::SP_DialogSaveButton);
    buttons.row->addWidget(buttons.options);
    buttons.row->addWidget(buttons.picture);
    buttons.row->addStretch(1);
    return buttons;
}

namespace {

// A status bar panel: one line of plain text in the width the panel is given,
// cut with "…" when longer; line ends show as blanks. text() keeps the whole
// text, so a long text never widens or heightens the panel.
class StatusPanel : public QLabel {
public:
    StatusPanel(int width, QWidget *parent) : QLabel(parent), m_width(width) {
        setTextFormat(Qt::PlainText);
    }

    QSize sizeHint() const override {
        const QMargins m = contentsMargins();
        // Width is the designed width; height is one font line plus the top and bottom margins,
        // e.g. a 16-pixel line with margins 1 and 1 gives 18.
        return {m_width, fontMetrics().height() + m.top() + m.bottom()};
    }
    // Returning the same size keeps the layout from squeezing the panel below its designed size.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override {
        // Only this painted copy is flattened; text() keeps its line breaks, and QLabel's own
        // painting is never called.
        QString line = text();
        for (QChar &c : line)
            if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator ||
                c == QChar::ParagraphSeparator)
                c = u' ';
        const QRect area = contentsRect();
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         fontMetrics().elidedText(line, Qt::ElideRight, area.width()));
    }

private:
    int m_width;
};

} // namespace

StatusPanels statusBar(QWidget *parent, const char *name, const QList<int> &widths,
                       bool lastTakesRest) {
    StatusPanels result;
    result.bar = new QStatusBar(parent);
    result.bar->setObjectName(QLatin1StringView(name));
    result.bar->setSizeGripEnabled(false);
    // Example: widths {100, 200} with lastTakesRest give panel 0 a fixed 100 pixels and panel 1 at
    // least 200 plus the bar's leftover width; with lastTakesRest false both are fixed and the
    // bar's leftover stays empty.
    for (int i = 0; i < widths.size(); ++i) {
        auto *panel = new StatusPanel(widths[i], result.bar);
        panel->setObjectName(QLatin1StringView(name) + QStringLiteral("Panel%1").arg(i));
        // Every panel keeps its designed width; the last one may also take the
        // rest of the bar.
        const bool takesRest = lastTakesRest && i == widths.size() - 1;
        if (takesRest)
            panel->setMinimumWidth(widths[i]);
        else
            panel->setFixedWidth(widths[i]);
        // The Ignored horizontal policy lets the last panel take whatever width the bar offers
        // above its minimum, whatever its size hint says.
        panel->setSizePolicy(takesRest ? QSizePolicy::Ignored : QSizePolicy::Fixed,
                             QSizePolicy::Fixed);
        // Stretch 1 goes only to the last panel when it takes the rest; all others get 0.
        result.bar->addWidget(panel, takesRest ? 1 : 0);
        result.panels.append(panel);
    }
    return result;
}

} // namespace workstation
