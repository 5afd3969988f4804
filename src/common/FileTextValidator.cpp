#include "FileTextValidator.h"

#include "text/Cp1251.h"

bool FileTextValidator::isControl(QChar ch) {
    return ch.unicode() < 0x20 || ch.unicode() == 0x7F;
}

QString FileTextValidator::blanked(QString text) {
    for (QChar &ch : text)
        if (isControl(ch))
            ch = QLatin1Char(' ');
    return text;
}

QString FileTextValidator::pasted(QString text) {
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(text.endsWith(QLatin1String("\r\n")) ? 2 : 1);
    else if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return blanked(std::move(text));
}

QValidator::State FileTextValidator::validate(QString &input, int &pos) const {
    pos = qBound(0, pos, int(input.size()));
    const QString before = pasted(input.left(pos));
    input = before + blanked(input.mid(pos));
    pos = int(before.size());
    return cp1251::canEncode(input) ? Acceptable : Invalid;
}
