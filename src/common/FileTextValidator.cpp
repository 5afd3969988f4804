#include "FileTextValidator.h"

#include "text/Cp1251.h"

#include <QLineEdit>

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
    if (cp1251::canEncode(input)) {
        m_kept.clear();
        return Acceptable;
    }
    for (QChar ch : std::as_const(input))
        if (!m_kept.contains(ch) && !cp1251::canEncode(QStringView(&ch, 1)))
            return Invalid;
    return Acceptable;
}

void FileTextValidator::showStored(QLineEdit *edit, const QString &text) {
    const QValidator *validator = edit->validator();
    if (const auto *filter = dynamic_cast<const FileTextValidator *>(validator)) {
        filter->m_kept.clear();
        for (QChar ch : text)
            if (!cp1251::canEncode(QStringView(&ch, 1)))
                filter->m_kept += ch;
    }
    QString checked = text;
    int pos = int(checked.size());
    // This validator takes every stored text, but may mend it (blank a line
    // end, drop one at the end): the edit takes the text without it, and it
    // filters the edits that follow. A validator that refuses the text leaves
    // it as it stands anyway.
    if (!validator || validator->validate(checked, pos) == Invalid) {
        edit->setText(text);
        return;
    }
    edit->setValidator(nullptr);
    edit->setText(text);
    edit->setValidator(validator);
}
