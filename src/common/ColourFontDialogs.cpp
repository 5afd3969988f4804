/*
 * Picks a colour, or a font with its colour, and returns it in the stored form. A function set by
 * setColourDialog or setFontDialog answers when one is in place; when it is empty, the platform's
 * colour dialog or a FontColourDialog is shown. chooseColour and chooseFont convert the stored
 * value to Qt's form, ask, and convert the answer back, and storedColour returns the old stored
 * value whenever the confirmed colour matches the one shown. FontColourDialog puts a button-less
 * QFontDialog inside its own layout with a colour button under it, and closes itself on the inner
 * chooser's accept, reject or Enter.
 */
#include "ColourFontDialogs.h"

#include "HandlerGuard.h"
#include "VclConv.h"
#include "text/Numbers.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pickers {

namespace {

// A function-local static is built on first use and shared by every later call; while it holds no
// function, the platform dialog is used.
ColourDialog &colourDialog() {
    static ColourDialog d;
    return d;
}

FontDialog &fontDialog() {
    static FontDialog d;
    return d;
}

// QColorDialog::getColor gives an invalid colour for Cancel, which becomes none here; a function
// put in place answers for itself and is not checked.
std::optional<QColor> askColour(const QColor &current, QWidget *parent) {
    if (colourDialog())
        return colourDialog()(current, parent);
    const QColor chosen = QColorDialog::getColor(current, parent);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

// A colour confirmed as it was shown keeps its stored form.
std::int32_t storedColour(const QColor &chosen, std::int32_t current) {
    // The comparison uses rgb() only, so alpha plays no part; a stored value whose shown colour
    // comes back unchanged is returned as it was, not re-encoded from the QColor.
    if (chosen.rgb() == vcl::toQColor(current).rgb())
        return current;
    return vcl::fromQColor(chosen);
}

} // namespace

void setColourDialog(ColourDialog dialog) {
    colourDialog() = std::move(dialog);
}

std::optional<std::int32_t> chooseColour(std::int32_t current, QWidget *parent) {
    const std::optional<QColor> chosen = askColour(vcl::toQColor(current), parent);
    if (!chosen)
        return std::nullopt;
    return storedColour(*chosen, current);
}

void setFontDialog(FontDialog dialog) {
    fontDialog() = std::move(dialog);
}

std::optional<settings::VclFont> chooseFont(const settings::VclFont &current, QWidget *parent) {
    const FontAndColour preset{vcl::toQFont(current), vcl::toQColor(current.color)};
    std::optional<FontAndColour> chosen;
    if (fontDialog()) {
        chosen = fontDialog()(preset, parent);
    } else {
        FontColourDialog dialog(preset, parent);
        if (dialog.exec() == QDialog::Accepted)
            chosen = dialog.chosen();
    }
    if (!chosen)
        return std::nullopt;
    settings::VclFont font = fontFromDialog(chosen->font, current);
    font.color = storedColour(chosen->colour, current.color);
    return font;
}

settings::VclFont fontFromDialog(const QFont &chosen, const settings::VclFont &current) {
    QFont font = chosen;
    // A font sized in pixels reports pointSizeF -1 and is left as it is; otherwise the size is
    // rounded half to even, e.g. 10.5 gives 10 and 11.5 gives 12.
    if (font.pointSizeF() > 0)
        font.setPointSize(static_cast<int>(num::roundHalfEven(font.pointSizeF())));
    return vcl::fromQFont(font, current);
}

FontColourDialog::FontColourDialog(const FontAndColour &current, QWidget *parent)
    : QDialog(parent), m_colour(current.colour) {
    setObjectName(QStringLiteral("FontDialog1"));
    setWindowTitle(QStringLiteral("Шрифт"));
    auto *layout = new QVBoxLayout(this);
    m_fonts = new QFontDialog(current.font, this);
    // Without buttons, and made a plain widget on the next line, the chooser sits inside this
    // dialog's layout rather than opening a window of its own.
    m_fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    m_fonts->setWindowFlags(Qt::Widget);
    m_fonts->setSizeGripEnabled(false);
    layout->addWidget(m_fonts, 1);

    auto *colourRow = new QHBoxLayout;
    colourRow->addWidget(new QLabel(QStringLiteral("Колір:"), this));
    m_colourButton = new QPushButton(this);
    m_colourButton->setObjectName(QStringLiteral("btFontColour"));
    m_colourButton->setFixedSize(66, 22);
    colourRow->addWidget(m_colourButton);
    colourRow->addStretch(1);
    layout->addLayout(colourRow);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connectGuarded(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connectGuarded(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The chooser is a dialog of its own: Escape or Enter in it would close
    // it alone and leave an empty frame. They close this dialog instead.
    connectGuarded(m_fonts, &QDialog::accepted, this, &QDialog::accept);
    connectGuarded(m_fonts, &QDialog::rejected, this, &QDialog::reject);
    // Needed because Enter in the size field goes to the chooser, not to this dialog's OK button;
    // see eventFilter.
    m_fonts->installEventFilter(this);
    connectGuarded(m_colourButton, &QPushButton::clicked, this, &FontColourDialog::chooseColour);
    // Paints the button with the preset colour before the dialog is first shown.
    showColour();
}

bool FontColourDialog::eventFilter(QObject *watched, QEvent *event) {
    // Enter in the size field reaches the chooser, which has no button to
    // press: it confirms the font here.
    if (watched == m_fonts && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

FontAndColour FontColourDialog::chosen() const {
    return {m_fonts->currentFont(), m_colour};
}

void FontColourDialog::chooseColour() {
    // A cancelled colour dialog leaves m_colour and the button as they were.
    if (const std::optional<QColor> chosen = askColour(m_colour, this)) {
        m_colour = *chosen;
        showColour();
    }
}

void FontColourDialog::showColour() {
    // name() gives the colour as #rrggbb for the style sheet; the black border keeps a white
    // colour visible on the button.
    m_colourButton->setStyleSheet(
        QStringLiteral("background-color: %1; border: 1px solid black;").arg(m_colour.name()));
}

} // namespace pickers
