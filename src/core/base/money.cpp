/*
 * Reads, writes and computes amounts of money and percentages in integers. Parsing first cuts the
 * text into strings of digits, checks their length and only then converts them, so that no
 * conversion overflows and no binary fraction enters. Formatting goes the other way, splitting the
 * integer by division and remainder and padding the decimals back. The wording of an amount peels
 * off milliards, millions and thousands in turn, and one shared rule picks the grammatical form of
 * each counted word.
 */
#include "core/base/money.h"

#include "core/base/numbers.h"

#include <QStringList>

#include <array>

namespace core {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A blank between the groups of thousands: a plain, a no-break or a narrow no-break space.
bool isGroupBlank(QChar c)
{
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

// The value of a text of digits (at most 18 of them).
qint64 digitsValue(QStringView digits)
{
    // Eighteen nines stay below the qint64 limit of about 9.2e18. More digits could overflow, so
    // callers bound the length first.
    qint64 value = 0;
    for (QChar c : digits)
        value = value * 10 + (c.unicode() - u'0');
    return value;
}

// Whole digits, then up to `decimals` decimals after a comma or a point: the whole part and
// the decimals (right-padded with zeros to `decimals`); none for another text.
struct Decimal {
    // Kept as digits, not as a number, so that a caller can judge the length before converting.
    QString whole;
    QString fraction;
};
std::optional<Decimal> decimalOf(QStringView text, int decimals, bool groups)
{
    const QStringView t = text.trimmed();
    qsizetype at = 0;
    QString whole;
    // Digits since the last blank; together with groupCount it tells whether the group just ended
    // has a valid length.
    int groupLength = 0;
    int groupCount = 1;
    bool grouped = false;
    while (at < t.size() && (isDigit(t[at]) || (groups && isGroupBlank(t[at])))) {
        if (isDigit(t[at])) {
            whole += t[at];
            ++groupLength;
        } else {
            // A blank between two groups: the group before it is whole (three digits, or one to
            // three for the first).
            if (groupLength == 0 || groupLength > 3 || (groupCount > 1 && groupLength != 3) || at + 1 >= t.size()
                || !isDigit(t[at + 1]))
                return std::nullopt;
            grouped = true;
            groupLength = 0;
            ++groupCount;
        }
        ++at;
    }
    // The last group has no blank after it, so its length is checked here: "12 34" fails, while
    // "1234", never grouped, passes.
    if (whole.isEmpty() || (grouped && groupLength != 3))
        return std::nullopt;
    QString fraction;
    if (at < t.size() && (t[at] == u',' || t[at] == u'.')) {
        ++at;
        while (at < t.size() && isDigit(t[at]))
            fraction += t[at++];
        // A separator must be followed by digits, so "12," is refused, as are more decimals than
        // allowed.
        if (fraction.isEmpty() || fraction.size() > decimals)
            return std::nullopt;
    }
    if (at != t.size())
        return std::nullopt;
    // Padding gives each place a fixed weight: with two decimals "0,5" yields "50", which is 50
    // hundredths and not 5.
    while (fraction.size() < decimals)
        fraction += u'0';
    return Decimal{whole, fraction};
}

// The digits of a whole number without its leading zeros ("0" for none).
QString withoutLeadingZeros(const QString& digits)
{
    // Stops before the last digit, so "000" becomes "0" and not an empty text.
    qsizetype first = 0;
    while (first + 1 < digits.size() && digits[first] == u'0')
        ++first;
    return digits.mid(first);
}

} // namespace

std::optional<Kopecks> parseMoney(QStringView text)
{
    const std::optional<Decimal> decimal = decimalOf(text, 2, true);
    if (!decimal)
        return std::nullopt;
    // Zeros go first so that the length measures the size of the number: "0000000000012" is
    // thirteen digits long but a valid 12.
    const QString whole = withoutLeadingZeros(decimal->whole);
    // Twelve digits of roubles with 99 kopecks reach kMaxAmount exactly.
    if (whole.size() > 12)
        return std::nullopt;
    const Kopecks amount = digitsValue(whole) * 100 + digitsValue(decimal->fraction);
    if (amount > kMaxAmount)
        return std::nullopt;
    return amount;
}

// Shifts and rounds the decimal digits as text and never goes through a double, whose binary error
// could tip a half the wrong way. A leading minus is neither digit nor point, so it leaves no
// digits and gives none.
std::optional<Kopecks> moneyOfStoredNumber(QStringView text)
{
    QStringView t = text.trimmed();
    if (t.startsWith(u'+'))
        t = t.mid(1);
    // Mantissa digits, the place of the point among them, an exponent.
    QString digits;
    qsizetype at = 0;
    // The number of digits before the point, or -1 without one; a second point ends the loop and
    // fails a later check.
    qsizetype pointAt = -1;
    while (at < t.size() && (isDigit(t[at]) || (t[at] == u'.' && pointAt < 0))) {
        if (t[at] == u'.')
            pointAt = digits.size();
        else
            digits += t[at];
        ++at;
    }
    if (digits.isEmpty())
        return std::nullopt;
    int exponent = 0;
    if (at < t.size() && (t[at] == u'e' || t[at] == u'E')) {
        ++at;
        bool negative = false;
        if (at < t.size() && (t[at] == u'+' || t[at] == u'-'))
            negative = t[at++] == u'-';
        const qsizetype start = at;
        // At most four exponent digits are read, which keeps the int in range; a fifth is left
        // over and fails the end check.
        while (at < t.size() && isDigit(t[at]) && at - start < 4)
            ++at;
        if (at == start)
            return std::nullopt;
        exponent = static_cast<int>(digitsValue(t.mid(start, at - start))) * (negative ? -1 : 1);
    }
    if (at != t.size())
        return std::nullopt;
    // The value in kopecks is digits x 10^shift.
    const qsizetype fractionDigits = pointAt < 0 ? 0 : digits.size() - pointAt;
    // The 2 turns roubles into kopecks. "1.5E3" has digits "15" and one decimal, so the shift is 3
    // + 2 - 1 = 4 and the result 150000 kopecks. "0.125" gives a shift of -1: the 5 is cut off
    // "0125" and rounds 12 up to 13.
    const qsizetype shift = exponent + 2 - fractionDigits;
    QString kopecks = digits;
    bool roundUp = false;
    if (shift >= 0) {
        // Bounds the zeros appended below, since an exponent may run to 9999.
        if (shift > 20)
            return std::nullopt;
        kopecks += QString(shift, u'0');
    } else {
        const qsizetype cut = -shift;
        if (cut >= kopecks.size()) {
            // With every digit cut off, the value can reach half a kopeck only if its first digit
            // stands right after the kopecks: "5E-3" rounds to 1, "5E-4" to 0.
            roundUp = cut == kopecks.size() && kopecks[0] >= u'5';
            kopecks = QStringLiteral("0");
        } else {
            // The first digit cut off decides alone, as later ones cannot change a half-up
            // rounding.
            roundUp = kopecks[kopecks.size() - cut] >= u'5';
            kopecks.chop(cut);
        }
    }
    kopecks = withoutLeadingZeros(kopecks);
    // Fifteen digits convert without overflow, with room for the rounding step.
    if (kopecks.size() > 15)
        return std::nullopt;
    // Rounding comes before the limit check because it can carry 99'999'999'999'999 over
    // kMaxAmount.
    const Kopecks amount = digitsValue(kopecks) + (roundUp ? 1 : 0);
    if (amount > kMaxAmount)
        return std::nullopt;
    return amount;
}

QString formatMoney(Kopecks amount, QChar separator)
{
    // The sign is written separately because dividing a small negative amount loses it: -5 / 100
    // is 0, yet the text must be "-0,05".
    const bool negative = amount < 0;
    const qint64 magnitude = negative ? -amount : amount;
    return groupedThousands((negative ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100) + u','
                                + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0')),
                            separator);
}

QString thousandRoubles(Kopecks amount)
{
    const bool negative = amount < 0;
    const qint64 magnitude = negative ? -amount : amount;
    // A thousand roubles is 100000 kopecks, hence five decimals. 123456789 gives 1234 and "56789";
    // 50000 gives 0 and "50000", trimmed to "0,5". The padding keeps zeros after the comma, as in
    // "0,00005" for 5.
    QString fraction = QStringLiteral("%1").arg(magnitude % 100000, 5, 10, QLatin1Char('0'));
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    QString text = (negative ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100000);
    if (!fraction.isEmpty())
        text += u',' + fraction;
    return text;
}

std::optional<Percent> parsePercent(QStringView text)
{
    // Blanks between digits are refused here, unlike in a price.
    const std::optional<Decimal> decimal = decimalOf(text, 2, false);
    if (!decimal)
        return std::nullopt;
    const QString whole = withoutLeadingZeros(decimal->whole);
    if (whole.size() > 3)
        return std::nullopt;
    const qint64 hundredths = digitsValue(whole) * 100 + digitsValue(decimal->fraction);
    // The limit is tested in hundredths, so "100,00" passes and "100,01", which is 10001, does
    // not.
    if (hundredths > kWholePercent.hundredths)
        return std::nullopt;
    return Percent{static_cast<int>(hundredths)};
}

QString formatPercent(Percent percent)
{
    QString text = QString::number(percent.hundredths / 100);
    // 550 leaves 50 and prints "5,5"; 505 leaves 5 and needs the padding to print "5,05" and not
    // "5,5".
    const int fraction = percent.hundredths % 100;
    if (fraction != 0)
        text += u','
            + (fraction % 10 == 0 ? QString::number(fraction / 10)
                                  : QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0')));
    return text;
}

Kopecks shareOf(Kopecks amount, Percent percent)
{
    // Half a kopeck and more rounds up: the exact product, then its rounding.
    const __int128 product = static_cast<__int128>(amount) * percent.hundredths;
    // Integer division drops the remainder, so adding half the divisor first rounds half up: 333
    // at 5 % is 166500, plus 5000 makes 171500, giving 17. A negative product is negated first, so
    // its halves round away from zero: -10 at 5 % gives -1.
    const __int128 whole = kWholePercent.hundredths;
    const __int128 rounded = product >= 0 ? (product + whole / 2) / whole : -((-product + whole / 2) / whole);
    return static_cast<Kopecks>(rounded);
}

namespace {

// Only the words for one and two differ by gender; "тысяча" is feminine, the other words counted
// in words here are masculine.
enum class Gender { Masculine, Feminine };

// The form a word takes after a number: "рубль" after 1, 21; "рубля" after 2 to 4, 22; "рублей"
// after 0, 5 to 20, 25.
const QString& formFor(qint64 number, const std::array<QString, 3>& forms)
{
    const qint64 lastTwo = number % 100;
    const qint64 last = number % 10;
    // Must come before the last-digit tests: 11 and 111 end in 1 but take "рублей", not "рубль".
    if (lastTwo >= 11 && lastTwo <= 14)
        return forms[2];
    if (last == 1)
        return forms[0];
    if (last >= 2 && last <= 4)
        return forms[1];
    return forms[2];
}

// A number from 1 to 999 in words.
QStringList hundredsInWords(int number, Gender gender)
{
    // Empty entries keep each table's index equal to the digit it names.
    static const QStringList hundreds{{},
                                      QStringLiteral("сто"),
                                      QStringLiteral("двести"),
                                      QStringLiteral("триста"),
                                      QStringLiteral("четыреста"),
                                      QStringLiteral("пятьсот"),
                                      QStringLiteral("шестьсот"),
                                      QStringLiteral("семьсот"),
                                      QStringLiteral("восемьсот"),
                                      QStringLiteral("девятьсот")};
    static const QStringList tens{{},
                                  {},
                                  QStringLiteral("двадцать"),
                                  QStringLiteral("тридцать"),
                                  QStringLiteral("сорок"),
                                  QStringLiteral("пятьдесят"),
                                  QStringLiteral("шестьдесят"),
                                  QStringLiteral("семьдесят"),
                                  QStringLiteral("восемьдесят"),
                                  QStringLiteral("девяносто")};
    static const QStringList teens{QStringLiteral("десять"),       QStringLiteral("одиннадцать"),
                                   QStringLiteral("двенадцать"),   QStringLiteral("тринадцать"),
                                   QStringLiteral("четырнадцать"), QStringLiteral("пятнадцать"),
                                   QStringLiteral("шестнадцать"),  QStringLiteral("семнадцать"),
                                   QStringLiteral("восемнадцать"), QStringLiteral("девятнадцать")};
    static const QStringList units{{},
                                   QStringLiteral("один"),
                                   QStringLiteral("два"),
                                   QStringLiteral("три"),
                                   QStringLiteral("четыре"),
                                   QStringLiteral("пять"),
                                   QStringLiteral("шесть"),
                                   QStringLiteral("семь"),
                                   QStringLiteral("восемь"),
                                   QStringLiteral("девять")};
    QStringList words;
    if (number / 100 > 0)
        words << hundreds[number / 100];
    const int rest = number % 100;
    // Ten to nineteen are single words, so tens and units are not added after them.
    if (rest >= 10 && rest < 20) {
        words << teens[rest - 10];
        return words;
    }
    if (rest / 10 > 0)
        words << tens[rest / 10];
    const int unit = rest % 10;
    if (unit == 1 && gender == Gender::Feminine)
        words << QStringLiteral("одна");
    else if (unit == 2 && gender == Gender::Feminine)
        words << QStringLiteral("две");
    else if (unit > 0)
        words << units[unit];
    return words;
}

} // namespace

QString amountInWords(Kopecks amount)
{
    struct Scale {
        qint64 size;
        Gender gender;
        std::array<QString, 3> forms;
    };
    // Largest first, because each step hands only its remainder to the next.
    static const Scale scales[] = {
        {1'000'000'000,
         Gender::Masculine,
         {QStringLiteral("миллиард"), QStringLiteral("миллиарда"), QStringLiteral("миллиардов")}},
        {1'000'000,
         Gender::Masculine,
         {QStringLiteral("миллион"), QStringLiteral("миллиона"), QStringLiteral("миллионов")}},
        {1'000, Gender::Feminine, {QStringLiteral("тысяча"), QStringLiteral("тысячи"), QStringLiteral("тысяч")}},
    };
    static const std::array<QString, 3> roubleForms{QStringLiteral("рубль"), QStringLiteral("рубля"),
                                                    QStringLiteral("рублей")};
    static const std::array<QString, 3> kopeckForms{QStringLiteral("копейка"), QStringLiteral("копейки"),
                                                    QStringLiteral("копеек")};
    const qint64 roubles = amount / 100;
    const qint64 kopecks = amount % 100;
    QStringList words;
    qint64 rest = roubles;
    for (const Scale& scale : scales) {
        // At most 999 for an amount up to kMaxAmount, which keeps the lookups in hundredsInWords
        // within its tables.
        const qint64 count = rest / scale.size;
        rest %= scale.size;
        // An empty scale is not named at all: 1 000 005 roubles read "Один миллион пять рублей".
        if (count == 0)
            continue;
        words << hundredsInWords(static_cast<int>(count), scale.gender) << formFor(count, scale.forms);
    }
    if (rest > 0)
        words << hundredsInWords(static_cast<int>(rest), Gender::Masculine);
    // Tests the full roubles and not the remainder, which is also zero for a round thousand.
    if (roubles == 0)
        words << QStringLiteral("ноль");
    // The form follows the whole number, so 1000 ends in 00 and gives "Одна тысяча рублей".
    words << formFor(roubles, roubleForms);
    words << QStringLiteral("%1").arg(kopecks, 2, 10, QLatin1Char('0')) << formFor(kopecks, kopeckForms);
    QString text = words.join(u' ');
    // The rouble word is always present, so the text has a first letter.
    text[0] = text[0].toUpper();
    return text;
}

} // namespace core
