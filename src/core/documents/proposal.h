#pragma once
// The commercial proposal of a customer object: an offer the customer can accept. Its
// table lists the object's kept documents (of several of one family, kind or study
// the latest ticked), each sizing with the model offered, how many and at what
// price; its cover (sheet "КП") states the maker, the number and date, the customer and the
// object, the offer's table with its totals, VAT and the total in words, how long the offer
// stands, its terms, the study's figures and the signature; then each document it includes on
// the sheet its own report makes, worked out again from the version of it the proposal took.
//
// A proposal is kept as it was formed (KeptProposal, keptdocument.h): the same kept proposal
// and the same versions of its documents make the same workbook, whatever the price list says
// since.

#include "core/base/customerobject.h"
#include "core/base/linewrap.h"
#include "core/base/money.h"
#include "core/base/result.h"
#include "core/documents/keptdocument.h"
#include "core/documents/pricelist.h"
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

inline const char16_t* const kProposalSheetName = u"КП";
inline const char16_t* const kMakerName = u"ОАО \"Завод Доркан\"";

// The model a sizing offers (SizingResult::offered()) with the family's caption and the figure
// it was chosen by ("Kvy = <x> м3/час", or the hydroelevator's "сопло <d> мм"); none when it
// offers none.
struct ProposalEquipment {
    QString family;
    QString model;
    QString figure;
    friend bool operator==(const ProposalEquipment&, const ProposalEquipment&) = default;
};
std::optional<ProposalEquipment> proposalEquipment(const SizingResult& result);

// The object a proposal is made for.
using ProposalObject = CustomerObject;

// A document of the object as the proposal takes it: how a message names it
// (keptDocumentName), the document as read or the reason it is damaged, and which version of
// which document it is, saved when.
struct ProposalDocument {
    QString name;
    Result<KeptDocument> document;
    qint64 id = 0;
    qint64 version = 0;
    QDateTime saved;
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

// A model a sizing offers, as the offer's table shows it: its designation, nominal diameter,
// the figure it is chosen by (Kvy, m3/h, or the hydroelevator's nozzle, mm) and each warning
// the sizing gives about it.
struct OfferedModel {
    QString designation;
    std::optional<int> nominalDiameter;
    std::optional<double> Kvy;
    std::optional<double> nozzle;
    QStringList warnings;
    friend bool operator==(const OfferedModel&, const OfferedModel&) = default;
};
// The models a sizing offers: those it lists, in their order, after the one it recommends
// where that is not listed.
QList<OfferedModel> offeredModels(const SizingResult& result);

// A row of the offer's table: the kept row (the document and version, whether the offer
// includes it, and for a sizing the model, quantity, price and unit) and what the window shows
// of it.
struct OfferRow {
    KeptProposalRow kept;
    QString name; // how a message names the document
    DocumentKind kind = DocumentKind::Selection;
    QString product; // "Изделие": the family sized, the questionnaire, the study
    // Why the row cannot go into the offer (a damaged document, a sizing or a study its inputs
    // do not allow); empty where it can.
    QString unavailable;
    QList<OfferedModel> models; // a sizing's
};

// The table of a new proposal from the object's documents (in the order they were
// first made), each document a row, proposals left out. Sizings first, then the
// questionnaires, then the study, then the damaged documents. Of the documents of one kind and
// subject (a family sized, a questionnaire filled, the study) only the one saved last is
// included: a re-sized document goes in once, another one the user ticks himself. Each such
// sizing that offers a model is included with the model it offers (SizingResult::offered()),
// one of it at the price of the list; the study where it can be calculated; no questionnaire.
QList<OfferRow> offerRowsOf(const QList<ProposalDocument>& documents, const PriceList& prices);
// The table of a kept proposal, with the documents of its rows.
QList<OfferRow> offerRowsOf(const KeptProposal& proposal, const QList<ProposalDocument>& documents);
// A row with another of its models, and that model's price and unit in the list (a typed price
// stays).
void chooseModel(OfferRow& row, const QString& designation, const PriceList& prices);
// Every price not typed for the proposal taken again from the list (none where it has none).
void takePrices(QList<OfferRow>& rows, const PriceList& prices);

// What a line of the offer adds up to.
struct OfferLine {
    int quantity = 1;
    std::optional<Kopecks> price; // none: on request
};
// The figures under the offer's table, each rounded to a kopeck as it is made: the sum of the
// lines with a price (quantity x price each), the discount on it, what is left, the VAT on
// that, the total with VAT.
struct OfferTotals {
    Kopecks subtotal = 0;
    Kopecks discount = 0;
    Kopecks discounted = 0;
    Kopecks vat = 0;
    Kopecks total = 0;
    friend bool operator==(const OfferTotals&, const OfferTotals&) = default;
};
// Refused where a figure would exceed kMaxAmount.
Result<OfferTotals> offerTotals(const QList<OfferLine>& lines, Percent discount, Percent vat);
// The lines of a proposal: its included rows that offer a model.
QList<OfferLine> offerLines(const KeptProposal& proposal);
// The totals of a kept proposal.
Result<OfferTotals> proposalTotals(const KeptProposal& proposal);

// The last day the offer stands: the day it was formed and its days of validity.
QDate validUntil(const KeptProposal& proposal);
// The kept proposal's title in the object's documents: "КП № 2027-001".
QString proposalTitle(const QString& number);

// The proposal's workbook: the cover, then the sheet of each document it includes, the
// sizings named after their family's code ("Подбор ТВУ", "Подбор ДМВ (2)") and dated with
// the moment their version was saved, the questionnaires without the lines telling where to
// send them, every sheet under a name of its own. `documents` holds the versions its rows
// name; a row whose document is damaged or missing is left out and named on the cover.
// Refused where its totals exceed kMaxAmount.
Result<QList<ReportSheet>> proposalSheets(const ProposalObject& object, const KeptProposal& proposal,
                                          const QList<ProposalDocument>& documents,
                                          const ProposalLineWraps& wraps = {});

} // namespace core
