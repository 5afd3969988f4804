/*
 * Builds the chart option dialogs: a sunken panel with one colour swatch per component number and
 * a caption label beside it, an optional marks check box, a font button and OK and Cancel. preset
 * fills the swatches, the check box and the font from a ChartOptions value, and options reads them
 * back in swatch order, so both work on the same shape list the constructor was given.
 * editChartOptions picks the form class by the dialog kind, presets it from the styles, runs it
 * modally and applies the result only when it is accepted. A swatch press opens the colour picker
 * and the font button opens the font picker; each changes only the dialog's own state, and the
 * font is shown by restyling the labels' panel.
 */
#include "ChartOptionsForm.h"

#include "common/ColourFontDialogs.h"
#include "common/HandlerGuard.h"
#include "common/VclConv.h"
#include "contest/Vocabulary.h"
#include "workstation/PageWidgets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace workstation {

namespace {

// Swatch size in pixels, 33 wide by 10 high; each row is padded vertically around this height to
// reach its row height.
const QSize SwatchSize(33, 10);

} // namespace

// The object name and the Tag property both carry the component number, so tag 1 gives Shape1; the
// fixed size keeps the layout from stretching the swatch.
ColourSwatch::ColourSwatch(int tag, QWidget *parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Shape%1").arg(tag));
    setProperty("Tag", tag);
    setFixedSize(SwatchSize);
    setCursor(Qt::PointingHandCursor);
}

// Stores the Windows colour value and schedules a repaint so the swatch shows it.
void ColourSwatch::setColour(std::int32_t colour) {
    m_colour = colour;
    update();
}

// Accepts the press so it goes no further up to the parent, then emits mouseDown whatever button
// was used; the form opens the colour picker from that signal.
void ColourSwatch::mousePressEvent(QMouseEvent *event) {
    event->accept();
    emit mouseDown();
}

// Fills the swatch with its colour inside a black outline; the rectangle is shrunk by one on the
// right and bottom because a pen-drawn rectangle covers one pixel past its width and height.
void ColourSwatch::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(vcl::toQColor(m_colour));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

ChartOptionsForm::ChartOptionsForm(stats::ChartOptionsDialog dialog, const char *objectName,
                                   QSize clientSize, const QList<int> &shapes, QWidget *parent)
    : QDialog(parent), m_dialog(dialog) {
    setObjectName(QLatin1StringView(objectName));
    setWindowTitle(QStringLiteral("Параметри діаграми"));
    // The regions pie stacks one swatch per region, so its rows are 16 pixels high; the other
    // dialogs use 22.
    const bool pie = dialog == stats::ChartOptionsDialog::Regions;
    const int rowHeight = pie ? 16 : 22;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    auto *Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *rows = new QHBoxLayout(Panel1);
    rows->setContentsMargins(6, 4, 6, 4);
    auto *Panel3 = new QWidget(Panel1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto *swatches = new QVBoxLayout(Panel3);
    swatches->setContentsMargins(0, 0, 0, 0);
    swatches->setSpacing(0);
    // Panel2 is kept as a member because showSampleFont restyles it and the labels inherit its
    // font and text colour.
    Panel2 = new QWidget(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *labels = new QVBoxLayout(Panel2);
    labels->setContentsMargins(0, 0, 0, 0);
    labels->setSpacing(0);

    const QStringList captions = stats::swatchCaptions(dialog);
    // One swatch and one label per shape, top to bottom in the given order; captions.value(i)
    // gives an empty caption when the captions list is shorter than the shapes.
    for (qsizetype i = 0; i < shapes.size(); ++i) {
        const int tag = shapes[i];
        auto *swatch = new ColourSwatch(tag, Panel3);
        swatch->setFixedHeight(SwatchSize.height());
        auto *cell = new QHBoxLayout;
        // Centres the swatch in a row of rowHeight: with 22 the spare 12 pixels split 6 above and
        // 6 below, with 16 the spare 6 split 3 and 3; an odd remainder would go below.
        cell->setContentsMargins(0, (rowHeight - SwatchSize.height()) / 2, 0,
                                 rowHeight - SwatchSize.height() -
                                     (rowHeight - SwatchSize.height()) / 2);
        cell->addWidget(swatch);
        swatches->addLayout(cell);
        m_swatches.append(swatch);
        // The lambda captures its swatch, so the one handler knows which swatch was pressed.
        connectGuarded(swatch, &ColourSwatch::mouseDown, this,
                       [this, swatch] { Shape1MouseDown(swatch); });

        auto *label = new QLabel(captions.value(i), Panel2);
        label->setObjectName(QStringLiteral("Label%1").arg(tag));
        label->setProperty("Tag", tag);
        label->setFixedHeight(rowHeight);
        label->setTextFormat(Qt::PlainText);
        labels->addWidget(label);
    }
    // The stretches push both columns to the top, so each swatch stays level with its label.
    swatches->addStretch(1);
    labels->addStretch(1);
    rows->addWidget(Panel3);
    rows->addSpacing(8);
    rows->addWidget(Panel2, 1);
    layout->addWidget(Panel1, 1);

    // Only dialog kinds with a marks option get CheckBox1; otherwise it stays null, and preset and
    // options test it before use.
    if (stats::hasMarksOption(dialog)) {
        CheckBox1 = new QCheckBox(QStringLiteral("  Показувати мітки"), this);
        CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
        layout->addWidget(CheckBox1);
    }
    BitBtn3 = namedButton(this, "BitBtn3", QStringLiteral("   Змінити шрифт"));
    // Not auto-default, so Enter goes to OK and not to the font button.
    BitBtn3->setAutoDefault(false);
    layout->addWidget(BitBtn3);
    auto *buttons = new QHBoxLayout;
    auto *BitBtn1 = namedButton(this, "BitBtn1", QStringLiteral("OK"), QStyle::SP_DialogOkButton);
    auto *BitBtn2 =
        namedButton(this, "BitBtn2", QStringLiteral("Cancel"), QStyle::SP_DialogCancelButton);
    BitBtn1->setDefault(true);
    buttons->addWidget(BitBtn1);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);
    // The window takes the listed client size unless the layout needs more, in which case it grows
    // to the size hint.
    resize(clientSize.expandedTo(sizeHint()));

    connectGuarded(BitBtn3, &QPushButton::clicked, this, &ChartOptionsForm::BitBtn3Click);
    connectGuarded(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connectGuarded(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// Copies only as many colours as both the swatches and the options hold: extra colours are
// ignored, and extra swatches keep their current colour.
void ChartOptionsForm::preset(const stats::ChartOptions &options) {
    for (qsizetype i = 0; i < m_swatches.size() && i < options.colours.size(); ++i)
        m_swatches[i]->setColour(options.colours[i]);
    if (CheckBox1)
        CheckBox1->setChecked(options.marks);
    // The character set of the sample font is Cyrillic; fonts here carry none.
    m_font = options.font;
    showSampleFont();
}

// One colour per swatch in swatch order; a dialog without the check box reports marks as true.
stats::ChartOptions ChartOptionsForm::options() const {
    stats::ChartOptions options;
    for (const ColourSwatch *swatch : m_swatches)
        options.colours.append(swatch->colour());
    options.marks = CheckBox1 ? CheckBox1->isChecked() : true;
    options.font = m_font;
    return options;
}

// An empty result means the picker was cancelled, and the swatch keeps its colour.
void ChartOptionsForm::Shape1MouseDown(ColourSwatch *shape) {
    if (const std::optional<std::int32_t> colour = pickers::chooseColour(shape->colour(), this))
        shape->setColour(*colour);
}

// A cancelled font picker leaves m_font and the sample as they were.
void ChartOptionsForm::BitBtn3Click() {
    if (const std::optional<settings::VclFont> font = pickers::chooseFont(m_font, this)) {
        m_font = *font;
        showSampleFont();
    }
}

// Converts the stored font to a QFont for Panel2 and makes the font's colour the panel's window
// text colour, which the labels draw their captions in.
void ChartOptionsForm::showSampleFont() {
    // The labels have no font of their own: they take the panel's.
    Panel2->setFont(vcl::toQFont(m_font));
    QPalette palette = Panel2->palette();
    palette.setColor(QPalette::WindowText, vcl::toQColor(m_font.color));
    Panel2->setPalette(palette);
}

// Two swatches tagged 1 and 4; the kind is passed through because one form serves both Tasks and
// Scores.
TZadachaOptForm::TZadachaOptForm(stats::ChartOptionsDialog dialog, QWidget *parent)
    : ChartOptionsForm(dialog, "ZadachaOptForm", QSize(280, 169), {1, 4}, parent) {}

// Four swatches tagged 1 to 4.
TLevelOptForm::TLevelOptForm(QWidget *parent)
    : ChartOptionsForm(stats::ChartOptionsDialog::Levels, "LevelOptForm", QSize(280, 215),
                       {1, 2, 3, 4}, parent) {}

// Four swatches tagged 1, 2, 3 and 5.
TSchoolsOptForm::TSchoolsOptForm(QWidget *parent)
    : ChartOptionsForm(stats::ChartOptionsDialog::Schools, "SchoolsOptForm", QSize(288, 208),
                       {1, 2, 3, 5}, parent) {}

namespace {

// Tags 1 to contest::RegionCount in order, one per region.
QList<int> regionShapes() {
    QList<int> shapes;
    for (int r = 1; r <= contest::RegionCount; ++r)
        shapes.append(r);
    return shapes;
}

// Regions, and any value the switch does not list, leaves the switch and gets the pie form.
std::unique_ptr<ChartOptionsForm> makeForm(stats::ChartOptionsDialog dialog, QWidget *parent) {
    switch (dialog) {
    case stats::ChartOptionsDialog::Levels:
        return std::make_unique<TLevelOptForm>(parent);
    case stats::ChartOptionsDialog::Schools:
        return std::make_unique<TSchoolsOptForm>(parent);
    case stats::ChartOptionsDialog::Tasks:
    case stats::ChartOptionsDialog::Scores:
        return std::make_unique<TZadachaOptForm>(dialog, parent);
    case stats::ChartOptionsDialog::Regions:
        break;
    }
    return std::make_unique<TPieOptForm>(parent);
}

} // namespace

TPieOptForm::TPieOptForm(QWidget *parent)
    : ChartOptionsForm(stats::ChartOptionsDialog::Regions, "PieOptForm", QSize(242, 501),
                       regionShapes(), parent) {}

// The unique_ptr destroys the form on every return; the styles change only after an accepted exec,
// and only from what options() reads from the dialog.
bool editChartOptions(stats::ChartOptionsDialog dialog, stats::ChartStyles &styles,
                      QWidget *parent) {
    const std::unique_ptr<ChartOptionsForm> form = makeForm(dialog, parent);
    form->preset(stats::presetChartOptions(dialog, styles));
    if (form->exec() != QDialog::Accepted)
        return false;
    stats::applyChartOptions(dialog, form->options(), styles);
    return true;
}

} // namespace workstation
