/*
 * Turns proposal numbers into text and back, and picks the next one of a year. Parsing accepts
 * only a text that formatting would write, so a number has a single spelling.
 */
#include "core/documents/proposalnumber.h"

#include <algorithm>

namespace core {

namespace {
constexpr int kFirstYear = 1000;
constexpr int kLastYear = 9999;
// The largest number a year can give (the text stays a whole number of at most nine digits).
constexpr int kLastSequence = 999'999'999;
} // namespace

QString proposalNumberText(const ProposalNumber& number)
{
    return QStringLiteral("%1-%2").arg(number.year).arg(number.sequence, 3, 10, QLatin1Char('0'));
}

std::optional<ProposalNumber> parseProposalNumber(QStringView text)
{
    // Four year digits, the hyphen and three to nine more digits; testing the size first keeps
    // text[4] inside the text.
    if (text.size() < 8 || text.size() > 14 || text[4] != u'-')
        return std::nullopt;
    const QStringView year = text.left(4);
    const QStringView sequence = text.mid(5);
    const auto digits = [](QStringView part) {
        return std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    if (!digits(year) || !digits(sequence))
        return std::nullopt;
    const ProposalNumber number{year.toInt(), sequence.toInt()};
    // Writing the number back refuses needless zeros: "2027-0001" reads as 1, which is written
    // "2027-001".
    if (number.year < kFirstYear || number.year > kLastYear || number.sequence < 1 || number.sequence > kLastSequence
        || proposalNumberText(number) != text)
        return std::nullopt;
    return number;
}

int nextProposalSequence(const QList<int>& given)
{
    const auto highest = std::max_element(given.cbegin(), given.cend());
    // Gaps are not filled: 1 and 7 give 8. An empty list gives 1.
    return highest == given.cend() ? 1 : std::max(*highest, 0) + 1;
}

} // namespace core
