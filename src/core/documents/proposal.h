#pragma once
// The commercial proposal of a customer object: its cover sheet (the maker, the object and
// its customer, the date, the equipment chosen by its sizings and the money figures of its
// feasibility study); the object's documents follow it, each on the sheet its own report
// makes.

#include "core/report/reportsheet.h"
#include "core/selection/sizing.h"
#include "core/teo/teocalc.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace core {

inline const char16_t* const kProposalSheetName = u"Коммерческое предложение";
inline const char16_t* const kMakerName = u"ОАО \"Завод Доркан\"";

// A line of the equipment table: the family sized, the model listed first, and the figure it
// was chosen by (its Kvy, or the hydroelevator's nozzle).
struct ProposalEquipment {
    QString family;
    QString model;
    QString figure;
    friend bool operator==(const ProposalEquipment&, const ProposalEquipment&) = default;
};

struct ProposalCover {
    QString objectName;
    QString address;
    QString customer;
    QString contact;
    QDateTime moment;
    QList<ProposalEquipment> equipment;
    std::optional<TeoPayback> study; // the money figures of the object's feasibility study
};

// The model a sizing's result offers (the recommended one, else the first listed) with its
// family and the figure it was chosen by; none when it offers none.
std::optional<ProposalEquipment> proposalEquipment(const SizingResult& result);

ReportSheet buildProposalCover(const ProposalCover& cover);

} // namespace core
