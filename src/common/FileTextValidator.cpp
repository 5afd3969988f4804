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
    return cp1251::canEncode(input) ? Acceptable : Invalid;
}

void FileTextValidator::showStored(QLineEdit *edit, const QString &text) {
    const QValidator *validator = edit->validator();
    QString checked = text;
    int pos = int(checked.size());
    // A text the validator refuses stays as it stands (the edit only counts it
    // as not acceptable, and typing into it goes on). A text it accepts it
    // would also mend (blank a line end, drop one at the end): the edit takes
    // it without the validator, which filters the edits that follow.
    if (!validator || validator->validate(checked, pos) == Invalid) {
        edit->setText(text);
        return;
    }
    edit->setValidator(nullptr);
    edit->setText(text);
    edit->setValidator(validator);
}
