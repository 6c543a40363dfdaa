/*
 * Reads numbers typed with a decimal comma and writes them the same way. The parse functions
 * return none for a text they do not accept, and the read functions turn that none into a thrown
 * InputError. Of the two formatters, one gives a fixed count of decimals and rounds the digits
 * itself, the other gives up to 15 significant digits.
 */
#include "numbers.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdio>
#include <string>

namespace core {

std::optional<double> parseNumber(QStringView text)
{
    // A digit is needed on at least one side of the comma: "12," and ",5" pass, "," and "1.5" do
    // not.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^[+-]?(?:[0-9]+(?:,[0-9]*)?|,[0-9]+)(?:[eE][+-]?[0-9]+)?$)"));
    const QString trimmed = text.trimmed().toString();
    if (!pattern.match(trimmed).hasMatch())
        return std::nullopt;
    QString c = trimmed;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::string s = c.toStdString();
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // The pattern sets no limit on size, so "1e999" gets this far and is refused here as infinite.
    if (end == s.c_str() || *end != '\0' || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<int> parseWholeNumber(QStringView text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^[+-]?[0-9]+$)"));
    const QString trimmed = text.trimmed().toString();
    if (!pattern.match(trimmed).hasMatch())
        return std::nullopt;
    // The pattern lets through any count of digits; toInt reports those an int cannot hold, such
    // as 2147483648.
    bool ok = false;
    const int v = trimmed.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

double readNumber(QStringView text)
{
    if (auto v = parseNumber(text))
        return *v;
    throw InputError();
}

int readWholeNumber(QStringView text)
{
    if (auto v = parseWholeNumber(text))
        return *v;
    throw InputError();
}

QString formatFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NAN") : (value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF"));
    // Print the exact binary value with enough extra digits to decide the rounding
    // ourselves: a double cannot hide a tie behind 40 further digits.
    const int extra = 40;
    // Rounding works on the magnitude, so ties go away from zero on both sides: 2,5 gives 3 and
    // -2,5 gives -3 at no decimals.
    const double magnitude = std::fabs(value);
    const int len = std::snprintf(nullptr, 0, "%.*f", decimals + extra, magnitude);
    if (len <= 0)
        return QString();
    // One more character for the terminating zero snprintf writes; the resize below drops it
    // again.
    std::string digits(static_cast<size_t>(len) + 1, '\0');
    std::snprintf(digits.data(), digits.size(), "%.*f", decimals + extra, magnitude);
    digits.resize(static_cast<size_t>(len));

    const size_t point = digits.find('.');
    std::string intPart = digits.substr(0, point);
    std::string frac = digits.substr(point + 1);
    std::string kept = intPart + frac.substr(0, static_cast<size_t>(decimals));
    const std::string rest = frac.substr(static_cast<size_t>(decimals));
    // The first dropped digit decides. 0.125 at two decimals gives 0,13, but 1.005 is stored
    // slightly below its decimal form and gives 1,00.
    const bool roundUp = !rest.empty() && rest[0] >= '5';
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0) {
            if (kept[static_cast<size_t>(i)] == '9') {
                kept[static_cast<size_t>(i)] = '0';
                --i;
            } else {
                ++kept[static_cast<size_t>(i)];
                break;
            }
        }
        // The carry ran through nines only: 9.96 at one decimal keeps "99", which becomes "00" and
        // then "100", written 10,0.
        if (i < 0)
            kept.insert(kept.begin(), '1');
    }
    // Counted from the end, after the carry, so that a digit gained in front goes to the whole
    // part.
    const size_t intLen = kept.size() - static_cast<size_t>(decimals);
    std::string out = kept.substr(0, intLen);
    if (decimals > 0)
        out += ',' + kept.substr(intLen);
    // A negative value that rounds to nothing loses its sign: -0.04 at one decimal is "0,0".
    const bool allZero = kept.find_first_not_of('0') == std::string::npos;
    if (std::signbit(value) && !allZero)
        out.insert(out.begin(), '-');
    return QString::fromLatin1(out.c_str());
}

QString formatGeneral(double value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NAN") : (value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF"));
    // Negative zero also compares equal here; printf would write it as "-0".
    if (value == 0.0)
        return QStringLiteral("0");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    QString s = QString::fromLatin1(buf);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    // "1e+20" -> "1E20", "1,5e-05" -> "1,5E-5"
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        QString mantissa = s.left(e);
        QString exponent = s.mid(e + 1);
        QString sign;
        if (exponent.startsWith(QLatin1Char('+')) || exponent.startsWith(QLatin1Char('-'))) {
            if (exponent.startsWith(QLatin1Char('-')))
                sign = QStringLiteral("-");
            exponent.remove(0, 1);
        }
        // The last digit stays even when it is a zero, so the exponent is never left empty.
        while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0')))
            exponent.remove(0, 1);
        s = mantissa + QLatin1Char('E') + sign + exponent;
    }
    return s;
}

} // namespace core
