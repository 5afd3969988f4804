/*
 * Turns count texts and money texts into totals, amounts due and a debt. A count that is no
 * integer gives 0. A price text is encoded in Windows-1251 and parsed with the settings' price
 * rule. Amounts are rounded to hundredths half to even, and the debt is formatted as currency in
 * the default locale.
 */
#include "registration/Payment.h"

#include "settings/StatSettings.h"
#include "text/Cp1251.h"
#include "text/Numbers.h"

#include <QLocale>
#include <cmath>

namespace registration {

int countOf(QStringView cell) {
    return num::strToInt(cell).value_or(0);
}

std::int64_t totalOf(const QStringList &cells) {
    std::int64_t total = 0;
    for (const QString &cell : cells)
        total += countOf(cell);
    return total;
}

QString totalText(std::int64_t total) {
    return QStringLiteral("Разом : ") + QString::number(total);
}

std::optional<double> amountToPay(std::int64_t participants, float price) {
    const double product = static_cast<double>(participants) * static_cast<double>(price);
    // Rounding works in hundredths. 3 participants at 12.5 give 37.5, which is 3750 hundredths,
    // which gives back 37.5. A product whose hundredths do not fit in 64 bits gives no amount.
    const double hundredths = product / 0.01;
    if (!num::fitsInt64(hundredths))
        return std::nullopt;
    return static_cast<double>(num::roundHalfEven(hundredths)) * 0.01;
}

QString amountText(double amount) {
    return num::formatGeneral(amount);
}

std::optional<float> parseAmount(const QString &text) {
    // The price's own rule; a text the code page cannot hold is no number.
    bool encodable = false;
    const QByteArray bytes = cp1251::encode(text, &encodable);
    if (!encodable)
        return std::nullopt;
    return statsettings::parsePrice(bytes);
}

QString debtText(double debt) {
    const QLocale locale;
    return locale.toCurrencyString(debt, locale.currencySymbol(), 2);
}

DebtView debtOf(const QString &pay, const QString &paid) {
    DebtView view;
    const std::optional<float> payAmount = parseAmount(pay);
    view.payValid = payAmount.has_value();
    float paidAmount = 0;
    view.paidValid = true;
    // An empty paid field counts as a valid 0, so the debt is the whole amount due. A paid text
    // that does not parse is flagged and also counts 0.
    if (!paid.isEmpty()) {
        const std::optional<float> parsed = parseAmount(paid);
        view.paidValid = parsed.has_value();
        paidAmount = parsed.value_or(0);
    }
    // An invalid amount due leaves debt empty, whatever was paid.
    if (view.payValid) {
        const float difference = *payAmount - paidAmount;
        // A currency value keeps four decimals (beyond its range the
        // difference is shown as it is).
        const double value = static_cast<double>(difference);
        const double currency =
            std::fabs(value) < 9e14
                ? static_cast<double>(num::roundHalfEven(value * 10000.0)) / 10000.0
                : value;
        view.debt = debtText(currency);
    }
    return view;
}

} // namespace registration
