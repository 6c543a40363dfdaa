#pragma once
// A document kept with a customer object, in the program's own kept format: what it is (its
// kind, and the family it sizes or the questionnaire it fills), its inputs as the user gave
// them, by the inputs' own keys, and the lines of its result as last shown. The lines are kept
// for comparison only: a result is never put back into a window, it is worked out again from
// the inputs.
//
// The inputs are written as JSON, each under its key (keptdocument.cpp states every key once):
//
//   {"format": 2, "family": "controlValve", "inputs": {
//       "load": {"text": "0,5", "value": 0.5, "unit": {"item": 1, "text": "МВт"}},
//       "medium": {"item": 0, "text": "Вода"}, ...}}
//
// a number with its text, its value where the text is a number and its unit list's choice; a
// list with its chosen item and that item's text; a check box with its state; a text with its
// text. Reading checks every field (the kind, the format's version, the family or
// questionnaire, that every input is there and known, each value's type, a list's item and its
// text, a number's value against its text, a text's length and lines) and refuses a document
// that fails a check, saying why; it never gives a part of one.
//
// Format 0 is what release 2.03 wrote: the states of the windows' controls under the controls'
// object names. The core knows no control; the windows' control tables say where format 0 kept
// each input (KeptFormat0), and reading turns such a document into this format in memory.

#include "core/base/linewrap.h"
#include "core/base/money.h"
#include "core/base/result.h"
#include "core/documents/documentkind.h"
#include "core/questionnaire/questionnaire.h"
#include "core/selection/selectioninputs.h"
#include "core/selection/sizing.h"
#include "core/teo/teoinputs.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

namespace core {

// The version of the kept format this program writes. Version 2 keeps the selection's least
// load, the steam's state, dryness, temperature and unit and the drop across the control
// valve; a document of version 1 (or of format 0) is read with them at their start.
inline constexpr int kKeptFormatVersion = 2;

// A sizing: the family sized and the inputs as the selection window shows them.
struct KeptSelection {
    SelectionMode family = SelectionMode::Hydroelevator;
    SelectionTexts inputs;
    friend bool operator==(const KeptSelection&, const KeptSelection&) = default;
};

// A questionnaire: its answers (whose questionnaire they are of) but the free text, which is
// kept as the customer typed it: the sheet breaks it into the lines the window shows.
struct KeptQuestionnaire {
    QuestionnaireAnswers answers; // freeText empty, filledAt unset
    QString freeText;
    friend bool operator==(const KeptQuestionnaire&, const KeptQuestionnaire&) = default;
};

// A feasibility study: its inputs as the feasibility window holds them.
struct KeptStudy {
    TeoInputs inputs;
    friend bool operator==(const KeptStudy&, const KeptStudy&) = default;
};

// The terms of a commercial proposal as its window holds them: the discount and VAT, how many
// days the offer stands, the delivery, payment and warranty terms, and who signs it.
struct ProposalTerms {
    Percent discount{0};
    Percent vat{2000};
    int validDays = 30;
    QString terms;
    QString manager;
    QString managerPosition;
    QString managerPhone;
    QString managerEmail;
    friend bool operator==(const ProposalTerms&, const ProposalTerms&) = default;
};

// The most of one model an offer takes, and the longest it stands.
inline constexpr int kMaxProposalQuantity = 9999;
inline constexpr int kMaxProposalValidDays = 3650;

// A row of a proposal: the version of a document of the object it took, whether the offer
// includes it, and for a sizing the model offered, how many, at what price (none: on request)
// and in what unit, and whether that price was typed for this proposal rather than taken from
// the price list.
struct KeptProposalRow {
    qint64 document = 0;
    qint64 version = 0;
    bool included = false;
    QString model;
    int quantity = 1;
    std::optional<Kopecks> price;
    QString unit;
    bool priceTyped = false;
    friend bool operator==(const KeptProposalRow&, const KeptProposalRow&) = default;
};

// A commercial proposal as it was formed: its number ("2024-001"), the moment it was formed
// (to the second), its terms, the version of the price list its prices came from (0: none)
// and a row for each document of the object it listed.
struct KeptProposal {
    QString number;
    QDateTime formed;
    ProposalTerms terms;
    qint64 priceList = 0;
    QList<KeptProposalRow> rows;
    friend bool operator==(const KeptProposal&, const KeptProposal&) = default;
};

using KeptInputs = std::variant<KeptSelection, KeptQuestionnaire, KeptStudy, KeptProposal>;

struct KeptDocument {
    QString title;
    KeptInputs inputs;
    QStringList lines; // the result as last shown: for comparison, never shown again
    friend bool operator==(const KeptDocument&, const KeptDocument&) = default;
};

DocumentKind keptKind(const KeptDocument& document);
// What the document is of, by its key in the format: the family sized, the questionnaire
// filled; empty for a study and a proposal.
QString keptSubject(const KeptDocument& document);

// The answers of a kept questionnaire with its free text broken into lines as `wrap` breaks
// them (into its paragraphs without one).
QuestionnaireAnswers keptAnswers(const KeptQuestionnaire& questionnaire, const LineWrap& wrap = {});

// A kept document as text, as a store keeps it: the name of its kind, its title, its inputs
// (the JSON above) and its lines.
struct KeptText {
    QString kind;
    QString title;
    QString inputs;
    QStringList lines;
    friend bool operator==(const KeptText&, const KeptText&) = default;
};

// The keys of the format: of each input of the selection window and of the feasibility window,
// and of each answer of a questionnaire (a questionnaire's free text is kept under
// kKeptFreeTextKey).
QString keptInputKey(SelectionInput input);
QString keptInputKey(TeoInput input);
// The version of the format that first kept a selection's input (1: format 0 had it too), and
// what it holds in a document of an earlier version: as the window starts it (a number's text
// of its table, a list's first item).
int keptSince(SelectionInput input);
InputState keptStart(SelectionInput input);
inline constexpr const char16_t* kKeptFreeTextKey = u"freeText";

template <class Answers>
struct KeptAnswerFields {
    std::vector<std::pair<const char16_t*, QString Answers::*>> texts;
    std::vector<std::pair<const char16_t*, Choice Answers::*>> lists;
    std::vector<std::pair<const char16_t*, bool Answers::*>> boxes;
};
template <class Answers>
struct KeptAnswerTablesOf;
template <class... Answers>
struct KeptAnswerTablesOf<std::variant<Answers...>> {
    using type = std::tuple<KeptAnswerFields<Answers>...>;
};
using KeptAnswerTables = KeptAnswerTablesOf<QuestionnaireAnswers>::type;
// The keys of every answer of each questionnaire but its free text.
const KeptAnswerTables& keptAnswerTables();
template <class Answers>
const KeptAnswerFields<Answers>& keptAnswerFields()
{
    return std::get<KeptAnswerFields<Answers>>(keptAnswerTables());
}

// Where format 0 kept an input: the object name of the control that held it, and that of a
// number's unit list (empty: none).
struct Format0Place {
    QString control;
    QString unitList;
};
// The reading of format 0: for each kind of document (each questionnaire), where it kept each
// input, by the input's key in this format.
struct KeptFormat0 {
    QHash<QString, Format0Place> selection;
    QHash<QString, Format0Place> study;
    std::map<QuestionnaireKind, QHash<QString, Format0Place>> questionnaires;
};

// The document as text in this format.
KeptText writeKeptDocument(const KeptDocument& document);
// The document the text holds, every field checked; a document of format 0 is read through
// `format0` (refused without it). A damaged document is refused with the reason (Russian,
// naming the field).
Result<KeptDocument> readKeptDocument(const KeptText& text, const KeptFormat0* format0 = nullptr);

// How a message names a kept document: «its title», or its number where it has no title.
QString keptDocumentName(const QString& title, qint64 number);

} // namespace core
