#pragma once
// The numbers of commercial proposals: "<year>-<number in the year>", the number in three
// digits at least ("2027-001"), 001 the first of a year and each next one after the highest
// given that year; a number once given is never given again.

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace core {

struct ProposalNumber {
    int year = 0;
    int sequence = 0;
    friend bool operator==(const ProposalNumber&, const ProposalNumber&) = default;
};

// "2027-001", "2027-1234".
QString proposalNumberText(const ProposalNumber& number);
// The number a text names; none for another text.
std::optional<ProposalNumber> parseProposalNumber(QStringView text);
// The number in the year that follows those given already in it (in any order).
int nextProposalSequence(const QList<int>& given);

} // namespace core
