#pragma once
// The colour dialog and the font dialog with a font colour, as the chart
// option dialogs use them: the platform's colour dialog, and the platform's
// font chooser with a colour choice beside it (Qt's own has none). Both take
// and give the stored forms (Windows colours, VclFont): what the user confirms
// unchanged keeps its stored form, so a system colour stays one. Tests put
// their own answers in place, so no modal dialog opens.

#include "settings/FontText.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <cstdint>
#include <functional>
#include <optional>

class QFontDialog;
class QPushButton;

namespace pickers {

// Answers like QColorDialog::getColor: the colour chosen, or none for Cancel.
using ColourDialog = std::function<std::optional<QColor>(const QColor &current, QWidget *parent)>;
// Tests answer in place of the platform's dialog; an empty function restores
// it.
void setColourDialog(ColourDialog dialog);
// The colour chosen over `current`, or none when the dialog was cancelled.
std::optional<std::int32_t> chooseColour(std::int32_t current, QWidget *parent = nullptr);

struct FontAndColour {
    QFont font;
    QColor colour;
};
// Answers with the font and its colour, or none for Cancel.
using FontDialog =
    std::function<std::optional<FontAndColour>(const FontAndColour &current, QWidget *parent)>;
// For tests, as setColourDialog.
void setFontDialog(FontDialog dialog);
// The font chosen over `current` with its colour, or none when cancelled.
std::optional<settings::VclFont> chooseFont(const settings::VclFont &current,
                                            QWidget *parent = nullptr);

// A font from a font dialog over the stored one: whole points (halves to
// even); colour, pitch and pixels per inch stay those of `current`.
settings::VclFont fontFromDialog(const QFont &chosen, const settings::VclFont &current);

// The platform's font chooser with a colour button under it ("Колір...").
class FontColourDialog : public QDialog {
    Q_OBJECT
public:
    FontColourDialog(const FontAndColour &current, QWidget *parent = nullptr);

    FontAndColour chosen() const;
    // Opens the colour dialog for the font colour.
    void chooseColour();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showColour();

    QFontDialog *m_fonts = nullptr;
    QPushButton *m_colourButton = nullptr;
    QColor m_colour;
};

} // namespace pickers
