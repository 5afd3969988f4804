#include "ChartState.h"

#include "text/Numbers.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace stats {

namespace {

// The value as at most `decimals` decimals, halves away from zero, taken from
// its 15 significant digits (so 0.15 gives 0.2 though its double lies below).
QByteArray roundedDigits(double value, int decimals) {
    char buf[64];
    auto r =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    QByteArray text(buf, static_cast<int>(r.ptr - buf)); // d.ddddddddddddddde±x
    const int e = text.indexOf('e');
    const int exponent = text.mid(e + 1).toInt();
    QByteArray digits = text.left(1) + text.mid(2, e - 2); // 15 digits
    // digits[k] has the weight 10^(exponent - k); keep those of weight >= 10^-decimals.
    int keep = exponent + decimals + 1;
    if (keep < 0)
        return QByteArray("0");
    bool up = keep < digits.size() && digits[keep] >= '5';
    digits.truncate(std::min<int>(keep, static_cast<int>(digits.size())));
    while (digits.size() < keep)
        digits.append('0');
    int intDigits = exponent + 1; // digits before the point
    if (up) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i >= 0) {
            digits[i] = static_cast<char>(digits[i] + 1);
        } else {
            digits.prepend('1');
            ++intDigits;
        }
    }
    if (digits.isEmpty())
        return QByteArray("0");
    // digits now stand for an integer scaled by 10^decimals.
    QByteArray whole, fraction;
    if (intDigits <= 0) {
        whole = "0";
        fraction = QByteArray(-intDigits, '0') + digits;
    } else {
        whole = digits.left(intDigits);
        fraction = digits.mid(intDigits);
    }
    while (fraction.endsWith('0'))
        fraction.chop(1);
    if (whole.isEmpty())
        whole = "0";
    return fraction.isEmpty() ? whole : whole + '.' + fraction;
}

} // namespace

QString markText(double value, MarkFormat format) {
    if (format == MarkFormat::General)
        return num::formatGeneral(value);
    const int decimals = format == MarkFormat::OneDecimal ? 1 : 2;
    if (!std::isfinite(value))
        return num::formatGeneral(value);
    const QByteArray digits = roundedDigits(value, decimals);
    QString text = QString::fromLatin1(digits);
    if (text == QLatin1String("0"))
        return text;
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    if (value < 0)
        text.prepend(QLocale().negativeSign());
    return text;
}

double automaticMaximum(const ChartState &chart) {
    double most = 0;
    for (const BarSeries &s : chart.series)
        for (double v : s.values)
            most = std::max(most, v);
    return most > 0 ? most : 10;
}

} // namespace stats
