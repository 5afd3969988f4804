#pragma once
// The payment of an application: the participants counted per class and
// language, the amount to pay for them and the debt. Everything follows the
// default locale (QLocale()): amounts are read and written with its decimal
// separator and no group separator, the debt in its currency form. Pure
// functions; nothing here touches the register.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace registration {

// The participant cells: 8 classes (7, 8, 9, 9ф, 10, 10ф, 11, 11ф) in two rows,
// taught in Ukrainian and in Russian.
constexpr int ClassColumns = 8;
constexpr int CountCells = 2 * ClassColumns;

// A count cell holds free text; it counts as its integer value, or 0 when it
// is no integer ("", "abc", " 5"); "$A" counts 10, "-3" lowers the total.
int countOf(QStringView cell);
// The sum of the counts, in 64 bits.
std::int64_t totalOf(const QStringList &cells);
// "Разом : " and the total.
QString totalText(std::int64_t total);

// Participants times the price, rounded to hundredths: the product divided by
// 0.01, rounded half to even, times 0.01, in double precision. No value when
// the product in hundredths does not fit a 64-bit integer (a huge price).
std::optional<double> amountToPay(std::int64_t participants, float price);
// An amount on screen: general format, up to 15 digits, no group separator.
QString amountText(double amount);

// An amount typed by the user, as single precision, with the locale's decimal
// separator and without group separators; blanks around it are ignored. No
// value for an empty text, "nan", "inf", a value single precision cannot
// hold, or a character the register's code page cannot hold.
std::optional<float> parseAmount(const QString &text);

// The debt text: the locale's currency form with two decimals (its symbol and
// the symbol's place, its negative form and its group separator).
QString debtText(double debt);

// What the two amounts show.
struct DebtView {
    bool payValid = false;  // the amount to pay is a number (black), else red
    bool paidValid = false; // the amount paid is empty or a number (black), else red
    QString debt;           // empty when the amount to pay is no number
};
// The amount to pay less the amount paid (an empty or invalid amount paid
// counts 0), as single precision, kept to four decimals, in the currency form.
DebtView debtOf(const QString &pay, const QString &paid);

} // namespace registration
