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
#include <cstdlib>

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

quint32 le32(const QByteArray &b, int at) {
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 |
           quint32(quint8(b[at + 2])) << 16 | quint32(quint8(b[at + 3])) << 24;
}

quint16 le16(const QByteArray &b, int at) {
    return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}

// Whether the file holds the pixel data its header announces. Qt's reader
// gives a full-size picture from a file cut short, the rows it could not read
// left as they were in memory.
bool holdsAnnouncedPixels(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    constexpr int FileHeader = 14;
    const QByteArray head = file.read(FileHeader + 40);
    if (head.size() < FileHeader + 12)
        return false;
    const quint64 offset = le32(head, 10);
    const quint32 infoSize = le32(head, FileHeader);
    quint64 width = 0;
    quint64 height = 0;
    quint64 bits = 0;
    quint32 compression = 0;
    quint64 announced = 0; // the size of the pixel data the header gives
    if (infoSize == 12) {
        // The old short header: 16-bit sizes, no compression.
        width = le16(head, FileHeader + 4);
        height = le16(head, FileHeader + 6);
        bits = le16(head, FileHeader + 10);
    } else {
        if (head.size() < FileHeader + 40)
            return false;
        width = le32(head, FileHeader + 4);
        height = std::abs(qint64(qint32(le32(head, FileHeader + 8))));
        bits = le16(head, FileHeader + 14);
        compression = le32(head, FileHeader + 16);
        announced = le32(head, FileHeader + 20);
    }
    constexpr quint32 Rgb = 0;
    constexpr quint32 BitFields = 3;
    constexpr quint32 AlphaBitFields = 6;
    quint64 pixels = announced;
    if (compression == Rgb || compression == BitFields || compression == AlphaBitFields)
        pixels = (width * bits + 31) / 32 * 4 * height; // rows padded to four bytes
    return quint64(file.size()) >= offset + pixels;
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
    if (!holdsAnnouncedPixels(blankPath)) {
        error = report::invalidBitmapText();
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
