#include "BenchClipboard.h"

#include "BenchOutput.h"
#include "registration/SchoolDocument.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {

registration::SchoolTexts sampleTexts() {
    registration::SchoolTexts texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = QStringLiteral("Поле %1").arg(i + 1);
    texts[0] = QStringLiteral("Київська область");
    texts[1] = QStringLiteral("017");
    return texts;
}

void timeReading(const char *name, const QByteArray &document) {
    QElapsedTimer timer;
    timer.start();
    const registration::SchoolReading reading = registration::readSchoolDocument(document);
    const double ms = timer.nsecsElapsed() / 1e6;
    const QString outcome = reading.error.isEmpty() ? QStringLiteral("read") : reading.error;
    std::printf("%s\t%lld\t%.2f\t%s\n", name, static_cast<long long>(document.size()), ms,
                outcome.toUtf8().constData());
}

} // namespace

int benchClipboard(int count) {
    const QByteArray plain = registration::writeSchoolDocument(sampleTexts());
    const qsizetype close = plain.lastIndexOf("</school>");
    if (close < 0) {
        err(QStringLiteral("The document of one application has no end tag."));
        return 1;
    }

    QByteArray padded = plain.left(close);
    for (int i = 0; i < count && padded.size() < 1000 * 1000; ++i)
        padded += "<x/>";
    padded += plain.mid(close);
    timeReading("padded", padded);

    QByteArray attributes;
    for (int i = 0; i < count && attributes.size() < 1000 * 1000 - 2 * plain.size(); ++i)
        attributes += " a" + QByteArray::number(i) + "=\"1\"";
    const qsizetype open = plain.indexOf("<school") + 7;
    timeReading("attributes", plain.left(open) + attributes + plain.mid(open));

    QByteArray late = plain.left(close);
    for (int i = 0; i < 1000; ++i)
        late += "<x/>";
    late += "<y" + attributes + "/>" + plain.mid(close);
    timeReading("late attributes", late);
    return 0;
}
