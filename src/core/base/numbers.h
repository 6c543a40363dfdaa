#pragma once
// Numbers as the user types and reads them: the Russian convention (decimal comma,
// no group separator), whatever the machine's locale says.

#include <QString>
#include <QStringView>
#include <optional>

namespace core {

// The one message for a text that is not a number.
inline const char16_t* const kBadNumberMessage = u"Неправильный ввод данных. Дробные числа вводяться через запятую!!!";

// A decimal number with a comma, optional sign and exponent ("-4,6", "1,5E3", " 3,8 ").
// Refused: a point, group separators, letters, empty text, "inf", "nan", overflow.
std::optional<double> parseNumber(QStringView text);
// A whole number (optional sign, digits only).
std::optional<int> parseWholeNumber(QStringView text);

// Fixed-point form with a decimal comma: formatFixed(0.125, 2) == "0,13".
// The exact binary value is rounded, halves away from zero; never "-0,00".
QString formatFixed(double value, int decimals);

// A fixed-point text with its whole part grouped in threes by `separator`:
// groupedThousands("-1234567,89", u' ') == "-1 234 567,89".
QString groupedThousands(const QString& fixed, QChar separator);

// General form of a stored value: up to 15 significant digits, shortest,
// decimal comma (1606,29; 220; -4,6; 0,8598; 1E20).
QString formatGeneral(double value);

} // namespace core
