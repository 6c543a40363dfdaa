#include "core/base/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <clocale>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace core {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The text, blanks trimmed, in the form the C conversions read (point, no plus sign), or
// false when it is not a number of the Russian convention: optional sign, digits with at most
// one decimal comma and at least one digit, optional exponent with optional sign.
bool toConversionForm(QStringView text, bool fraction, std::string& out)
{
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = t.size();
    out.clear();
    out.reserve(static_cast<size_t>(n));
    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
        if (t[i] == u'-')
            out += '-';
        ++i;
    }
    int digits = 0;
    for (; i < n && isDigit(t[i]); ++i, ++digits)
        out += static_cast<char>(t[i].unicode());
    if (!fraction)
        return digits > 0 && i == n;
    if (i < n && t[i] == u',') {
        out += '.';
        for (++i; i < n && isDigit(t[i]); ++i, ++digits)
            out += static_cast<char>(t[i].unicode());
    }
    if (digits == 0)
        return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        out += 'e';
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            out += static_cast<char>(t[i++].unicode());
        int expDigits = 0;
        for (; i < n && isDigit(t[i]); ++i, ++expDigits)
            out += static_cast<char>(t[i].unicode());
        if (expDigits == 0)
            return false;
    }
    return i == n;
}

} // namespace

std::optional<double> parseNumber(QStringView text)
{
    std::string s;
    if (!toConversionForm(text, true, s))
        return std::nullopt;
    // from_chars ignores the C locale: a decimal point here whatever LC_NUMERIC says.
    double v = 0;
    const auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (err == std::errc::result_out_of_range) {
        // Too large is refused; too small to hold is zero (or the nearest tiny value).
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        v = strtod_l(s.c_str(), nullptr, cLocale);
    } else if (err != std::errc() || end != s.data() + s.size()) {
        return std::nullopt;
    }
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<int> parseWholeNumber(QStringView text)
{
    std::string s;
    if (!toConversionForm(text, false, s))
        return std::nullopt;
    int v = 0;
    const auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (err != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return v;
}

namespace {

// A value that lies exactly halfway between two neighbours of the given number of decimals:
// |value| * 10^decimals ends in exactly ,5. Such a value is a multiple of 2^-(decimals+1) and
// no finer fraction, so the test is exact.
bool isExactHalf(double magnitude, int decimals)
{
    const double scaled = std::ldexp(magnitude, decimals + 1);
    return scaled < 9007199254740992.0 /* 2^53 */ && scaled == std::floor(scaled) && std::fmod(scaled, 2.0) == 1.0;
}

// The digits of the exact binary value, rounded by hand (halves away from zero).
QString formatFixedByDigits(double value, int decimals)
{
    // Print the exact binary value with enough extra digits to decide the rounding
    // ourselves: a double cannot hide a tie behind 40 further digits.
    const int extra = 40;
    const double magnitude = std::fabs(value);
    // to_chars, unlike printf, writes a point whatever the C locale says.
    std::string digits(static_cast<size_t>(330 + std::max(0, decimals + extra)), '\0');
    const auto [end, err] = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude,
                                          std::chars_format::fixed, decimals + extra);
    if (err != std::errc())
        return QString();
    digits.resize(static_cast<size_t>(end - digits.data()));

    const size_t point = digits.find('.');
    std::string intPart = digits.substr(0, point);
    std::string frac = digits.substr(point + 1);
    std::string kept = intPart + frac.substr(0, static_cast<size_t>(decimals));
    const std::string rest = frac.substr(static_cast<size_t>(decimals));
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
        if (i < 0)
            kept.insert(kept.begin(), '1');
    }
    const size_t intLen = kept.size() - static_cast<size_t>(decimals);
    std::string out = kept.substr(0, intLen);
    if (decimals > 0)
        out += ',' + kept.substr(intLen);
    const bool allZero = kept.find_first_not_of('0') == std::string::npos;
    if (std::signbit(value) && !allZero)
        out.insert(out.begin(), '-');
    return QString::fromLatin1(out.c_str());
}

} // namespace

QString formatFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NAN") : (value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF"));
    const double magnitude = std::fabs(value);
    static constexpr double kScale[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    static constexpr std::uint64_t kWholeScale[] = {1,      10,      100,      1000,      10000,
                                                    100000, 1000000, 10000000, 100000000, 1000000000};
    if (decimals >= 0 && decimals <= 9) {
        const double scale = kScale[decimals];
        const double p = magnitude * scale;
        if (p < 4503599627370496.0) { // 2^52: p's fraction is still held
            // magnitude * scale is exactly p + e; its fraction against one half decides, exactly,
            // and a tie goes away from zero.
            const double e = std::fma(magnitude, scale, -p);
            const double whole = std::floor(p);
            const double aboveHalf = ((p - whole) - 0.5) + e;
            const std::uint64_t n = static_cast<std::uint64_t>(whole) + (aboveHalf >= 0 ? 1 : 0);
            char buf[48];
            char* out = buf;
            if (std::signbit(value) && n != 0)
                *out++ = '-';
            out = std::to_chars(out, buf + sizeof buf, n / kWholeScale[decimals]).ptr;
            if (decimals > 0) {
                *out++ = ',';
                char frac[16];
                char* fracEnd = std::to_chars(frac, frac + sizeof frac, n % kWholeScale[decimals]).ptr;
                const auto fracLen = fracEnd - frac;
                for (auto k = fracLen; k < decimals; ++k)
                    *out++ = '0';
                for (char* c = frac; c != fracEnd; ++c)
                    *out++ = *c;
            }
            return QString::fromLatin1(buf, static_cast<qsizetype>(out - buf));
        }
    }
    if (decimals < 0 || decimals > 20 || isExactHalf(magnitude, decimals))
        return formatFixedByDigits(value, decimals);
    // No tie: the exact conversion, rounded to nearest, has the same digits, and it is many
    // times faster than printing forty extra digits.
    char buf[400];
    const auto [end, err] = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, decimals);
    if (err != std::errc())
        return formatFixedByDigits(value, decimals);
    bool allZero = true;
    for (char* p = buf; p != end; ++p) {
        if (*p == '.')
            *p = ',';
        else if (*p != '0')
            allZero = false;
    }
    QString out;
    out.reserve(static_cast<qsizetype>(end - buf) + 1);
    if (std::signbit(value) && !allZero)
        out += QLatin1Char('-');
    out += QLatin1StringView(buf, static_cast<qsizetype>(end - buf));
    return out;
}

QString formatGeneral(double value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NAN") : (value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF"));
    if (value == 0.0)
        return QStringLiteral("0");
    char buf[64];
    // As printf's "%.15g" in the C locale, whatever locale the program runs in.
    const char* end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15).ptr;
    QString s = QString::fromLatin1(buf, static_cast<qsizetype>(end - buf));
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
        while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0')))
            exponent.remove(0, 1);
        s = mantissa + QLatin1Char('E') + sign + exponent;
    }
    return s;
}

QString groupedThousands(const QString& fixed, QChar separator)
{
    const qsizetype sign = fixed.startsWith(u'-') ? 1 : 0;
    qsizetype end = fixed.indexOf(u',');
    if (end < 0)
        end = fixed.size();
    QString grouped = fixed.left(sign);
    for (qsizetype i = sign; i < end; ++i) {
        if (i > sign && (end - i) % 3 == 0)
            grouped += separator;
        grouped += fixed[i];
    }
    return grouped + fixed.mid(end);
}

} // namespace core
