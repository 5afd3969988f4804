#pragma once
// The blank application form filled with one application's texts, as the
// printer receives it. The blank is read afresh for every form (a BMP file
// only); each text is drawn bold in the default font of a fresh drawing
// surface, with its top-left corner at its place, on an opaque white box that
// covers what the blank has under it. Point sizes become pixels by the
// screen's resolution, never by the picture's own.

#include "report/ApplicationForms.h"

#include <QImage>
#include <QString>
#include <optional>

namespace formpicture {

// The blank in the process's current folder, as a full path.
QString blankFormPath();
// The screen's pixels per inch (96 without a screen).
int screenDpi();

// The filled picture; none, with the text of the error box in `error`, when
// the blank cannot be read: 'Cannot open file "<path>". <reason>' for a file
// that cannot be opened, "Bitmap image is not valid" for one that is no BMP
// or holds less pixel data than its header announces.
std::optional<QImage> fillForm(const QString &blankPath, const QList<report::FormText> &texts,
                               int dpi, QString &error);

// A painter for the form prints over fillForm; `last`, when given, keeps the
// last picture filled.
report::FormPainter painter(const QString &blankPath, int dpi, QImage *last = nullptr);

} // namespace formpicture
