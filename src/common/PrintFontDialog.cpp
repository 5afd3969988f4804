/*
 * Picks the print font: a function set by setDialog answers when one is in place, otherwise the
 * platform's font dialog, with Cancel giving none. The chosen QFont goes through fontFromDialog,
 * so whole points and the stored colour are kept.
 */
#include "PrintFontDialog.h"

#include "ColourFontDialogs.h"
#include "VclConv.h"

#include <QFontDialog>

namespace printfont {

namespace {

Dialog &dialog() {
    static Dialog d;
    return d;
}

} // namespace

void setDialog(Dialog d) {
    dialog() = std::move(d);
}

std::optional<settings::VclFont> choose(const settings::VclFont &current, QWidget *parent) {
    const QFont preset = vcl::toQFont(current);
    std::optional<QFont> chosen;
    if (dialog()) {
        chosen = dialog()(preset, parent);
    } else {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, preset, parent);
        if (ok)
            chosen = font;
    }
    if (!chosen)
        return std::nullopt;
    return pickers::fontFromDialog(*chosen, current);
}

} // namespace printfont
