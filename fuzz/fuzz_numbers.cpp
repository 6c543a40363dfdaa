// The number parser and formatters: any text either converts to a finite value or is
// refused; what converts prints in both forms, and the printed forms read back.

#include "fuzzinput.h"

#include "core/base/numbers.h"

#include <QRegularExpression>

#include <cmath>

namespace {

void checkFormats(double v, const QString& source)
{
    // General form: 15 significant digits, so it reads back to within rounding.
    // Only the values beyond the largest 15-digit number (1,79769313486231E308) round up
    // past the double range and so cannot read back.
    const QString general = core::formatGeneral(v);
    const std::optional<double> back = core::parseNumber(general);
    if (!back && std::fabs(v) > 1.79769313486231e308)
        return;
    if (!back)
        fuzz::fail("general form does not read back", source + QLatin1String(" -> ") + general);
    const double tolerance = std::max(std::fabs(v) * 1e-14, 1e-300);
    if (std::fabs(*back - v) > tolerance)
        fuzz::fail("general form reads back as another value", source + QLatin1String(" -> ") + general);

    // Fixed form with 0..4 decimals: digits, a comma when there are decimals, a sign only
    // before a value that is not all zeros, and within half a unit of the last place.
    static const QRegularExpression fixedRx[] = {
        QRegularExpression(QStringLiteral("^-?[0-9]+$")),
        QRegularExpression(QStringLiteral("^-?[0-9]+,[0-9]{1}$")),
        QRegularExpression(QStringLiteral("^-?[0-9]+,[0-9]{2}$")),
        QRegularExpression(QStringLiteral("^-?[0-9]+,[0-9]{3}$")),
        QRegularExpression(QStringLiteral("^-?[0-9]+,[0-9]{4}$")),
    };
    for (int decimals = 0; decimals <= 4; ++decimals) {
        const QString fixed = core::formatFixed(v, decimals);
        if (!fixedRx[decimals].match(fixed).hasMatch())
            fuzz::fail("malformed fixed form", source + QLatin1String(" -> ") + fixed);
        if (fixed.startsWith(QLatin1Char('-')) && !fixed.contains(QRegularExpression(QStringLiteral("[1-9]"))))
            fuzz::fail("negative zero in fixed form", source + QLatin1String(" -> ") + fixed);
        const std::optional<double> f = core::parseNumber(fixed);
        if (!f)
            fuzz::fail("fixed form does not read back", source + QLatin1String(" -> ") + fixed);
        const double unit = std::pow(10.0, -decimals);
        if (std::fabs(*f - v) > unit / 2 + std::fabs(v) * 1e-15)
            fuzz::fail("fixed form is off by more than half a unit", source + QLatin1String(" -> ") + fixed);
    }
}

void checkText(const QString& text)
{
    const std::optional<double> number = core::parseNumber(text);
    if (number) {
        if (!std::isfinite(*number))
            fuzz::fail("parsed a value that is not finite", text);
        if (text.contains(QLatin1Char('.')))
            fuzz::fail("parsed a text with a decimal point", text);
        checkFormats(*number, text);
    }
    const std::optional<int> whole = core::parseWholeNumber(text);
    if (whole) {
        // A whole number is a number too, of the same value, and prints the same way.
        if (!number || *number != *whole)
            fuzz::fail("whole number not read as the same number", text);
        if (core::formatGeneral(*whole) != QString::number(*whole))
            fuzz::fail("whole number prints differently", text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The same bytes as UTF-8 (what a user types) and as Latin-1 (every byte one character).
    checkText(QString::fromUtf8(bytes));
    checkText(QString::fromLatin1(bytes));
    // And as a value: every double prints in both forms and reads back.
    if (size >= 8) {
        double v;
        std::memcpy(&v, data, sizeof v);
        if (std::isfinite(v))
            checkFormats(v, QStringLiteral("bits of the input"));
    }
    return 0;
}
