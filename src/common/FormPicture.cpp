#include "FormPicture.h"

#include "ReportPrinter.h"
#include "formats/StreamMessages.h"
#include "text/Numbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <cmath>

namespace formpicture {

QString blankFormPath() {
    return QDir::current().absoluteFilePath(report::blankFormFileName());
}

int screenDpi() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? int(std::lround(screen->logicalDotsPerInchY())) : 96;
}

namespace {

QString readError(const QString &path, const QImageReader &reader) {
    const QString full = QFileInfo(path).absoluteFilePath();
    switch (reader.error()) {
    case QImageReader::FileNotFoundError:
    case QImageReader::DeviceError: {
        // The reason as the system gives it.
        QFile file(path);
        const QString reason =
            file.open(QIODevice::ReadOnly) ? reader.errorString() : file.errorString();
        return streammsg::cannotOpenFile(full, reason);
    }
    default:
        return report::invalidBitmapText();
    }
}

} // namespace

std::optional<QImage> fillForm(const QString &blankPath, const QList<report::FormText> &texts,
                               int dpi, QString &error) {
    QImageReader reader(blankPath, "bmp");
    reader.setDecideFormatFromContent(false);
    const QImage blank = reader.read();
    if (blank.isNull()) {
        error = readError(blankPath, reader);
        return std::nullopt;
    }
    // An indexed blank cannot be drawn on.
    QImage image = blank.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&image);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setBold(true);
    painter.setPen(QGuiApplication::palette().color(QPalette::WindowText));
    for (const report::FormText &t : texts) {
        font.setPixelSize(num::mulDiv(t.points, dpi, 72));
        painter.setFont(font);
        const QFontMetrics metrics = painter.fontMetrics();
        // The white box covers whole pixels from the corner on, the width and
        // height of the text.
        painter.fillRect(QRect(t.at, QSize(metrics.horizontalAdvance(t.text), metrics.height())),
                         Qt::white);
        painter.drawText(t.at.x(), t.at.y() + metrics.ascent(), t.text);
    }
    return image;
}

report::FormPainter painter(const QString &blankPath, int dpi, QImage *last) {
    return [blankPath, dpi, last](const QList<report::FormText> &texts,
                                  QString &error) -> std::optional<report::Picture> {
        const std::optional<QImage> image = fillForm(blankPath, texts, dpi, error);
        if (!image)
            return std::nullopt;
        if (last)
            *last = *image;
        return reportPicture(*image);
    };
}

} // namespace formpicture
