#pragma once
// The commercial proposal of a customer object, from its kept documents: its cover sheet (the
// maker, the object and its customer, the date, the equipment chosen by its sizings, the money
// figures of its feasibility study, and the documents left out, damaged or without a result,
// each with why), then each document
// on the sheet its own report makes, worked out again from its kept inputs (a sizing sized, a
// study calculated, a questionnaire filled in).

#include "core/base/customerobject.h"
#include "core/base/linewrap.h"
#include "core/base/result.h"
#include "core/documents/keptdocument.h"
#include "core/questionnaire/questionnaire.h"
#include "core/report/reportsheet.h"
#include "core/selection/sizing.h"
#include "core/teo/teocalc.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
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
    QStringList leftOut;             // a line for each document left out, naming it and why
};

// The model a sizing's result offers (the recommended one, else the first listed) with its
// family and the figure it was chosen by; none when it offers none.
std::optional<ProposalEquipment> proposalEquipment(const SizingResult& result);

ReportSheet buildProposalCover(const ProposalCover& cover);

// The object a proposal is made for.
using ProposalObject = CustomerObject;

// A document of the object as the proposal takes it: how a message names it
// (keptDocumentName) and the document as read, or the reason it is damaged.
struct ProposalDocument {
    QString name;
    Result<KeptDocument> document;
};

// How the windows show long lines: the feasibility window's report area, and the free-text
// area of each questionnaire; none: a line of its own for each line or paragraph.
struct ProposalLineWraps {
    LineWrap study;
    std::function<LineWrap(QuestionnaireKind)> freeText;
};

// The line of the cover that names a document left out as damaged, and why.
QString leftOutLine(const QString& name, const QString& reason);
// The line that names a document left out because its inputs give no result (a sizing they do
// not allow, a study that cannot be calculated), with the message its window would show.
QString leftOutWithoutResultLine(const QString& name, const QString& message);

// The proposal's sheets, dated `moment`: the cover, then the sizings, the questionnaires and
// the studies, each kind in the order given, every sheet under a name of its own. A sizing
// whose inputs allow no sizing and a study that cannot be calculated are not offered, and a
// damaged document is left out: each is named on the cover with why. A study's report is laid out as one
// text broken by wraps.study (its last line, when empty, is no row).
QList<ReportSheet> proposalSheets(const ProposalObject& object, const QList<ProposalDocument>& documents,
                                  const QDateTime& moment, const ProposalLineWraps& wraps = {});

} // namespace core
