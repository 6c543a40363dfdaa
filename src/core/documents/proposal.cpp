/*
 * Makes a commercial proposal out of the documents kept with an object. offerRowsOf() turns the
 * documents, or a proposal already formed, into rows of the offer's table; chooseModel() and
 * takePrices() then change a row's model and price. A formed proposal goes to proposalSheets(),
 * which checks the totals, works each document out again from its inputs and puts a cover before
 * the documents' own sheets. Rows refer to documents by id and version, not by position. A
 * document that cannot be used is marked or named with the reason while the rest go on; a sum over
 * the limit refuses the whole proposal.
 */
#include "core/documents/proposal.h"

#include "core/base/clock.h"
#include "core/base/numbers.h"
#include "core/maker/makertexts.h"
#include "core/maker/pictures.h"
#include "core/questionnaire/questionnairedocument.h"
#include "core/selection/selectiondocument.h"
#include "core/teo/teodocument.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace core {

std::optional<ProposalEquipment> proposalEquipment(const SizingResult& result)
{
    const ListedModel* model = result.offered();
    if (!model)
        return std::nullopt;
    // A hydroelevator is told by its nozzle and the other families by Kvy; offeredOf() makes the
    // same split.
    const QString figure = model->family == SelectionMode::Hydroelevator
        ? QStringLiteral("сопло ") + formatFixed(model->nozzle, 2) + QStringLiteral(" мм")
        : QStringLiteral("Kvy = ") + formatFixed(model->Kvy, 2) + QStringLiteral(" м3/час");
    return ProposalEquipment{selectionCaption(result.family), model->designation, figure};
}

QString leftOutLine(const QString& name, const QString& reason)
{
    return QStringLiteral("Документ %1 не включен: поврежден (%2)").arg(name, reason);
}

QString leftOutWithoutResultLine(const QString& name, const QString& message)
{
    return QStringLiteral("Документ %1 не включен: по его данным нет результата (%2)")
        .arg(name, message.isEmpty() ? QStringLiteral("расчет не выполнен") : message);
}

namespace {

// Sets either the nozzle or Kvy and leaves the other unset: figureText() decides what to print by
// which of them has a value. Of the notes only the warnings are carried over, to be printed under
// the model's line.
OfferedModel offeredOf(const ListedModel& model)
{
    OfferedModel offered;
    offered.designation = model.designation;
    offered.nominalDiameter = model.nominalDiameter;
    if (model.family == SelectionMode::Hydroelevator)
        offered.nozzle = model.nozzle;
    else
        offered.Kvy = model.Kvy;
    for (const SizingNote& note : model.notes)
        if (isWarning(note.kind))
            offered.warnings << note.line;
    return offered;
}

} // namespace

QList<OfferedModel> offeredModels(const SizingResult& result)
{
    // The recommended model may be absent from the list of models. It is then put first; where the
    // list has it already, the list's own order stands and it is not repeated. Models are compared
    // by designation.
    QList<OfferedModel> models;
    const bool listed = result.recommended
        && std::any_of(result.models.cbegin(), result.models.cend(),
                       [&result](const ListedModel& m) { return m.designation == result.recommended->designation; });
    if (result.recommended && !listed)
        models << offeredOf(*result.recommended);
    for (const ListedModel& model : result.models)
        models << offeredOf(model);
    return models;
}

// --- The offer's table ---------------------------------------------------------------------

namespace {

const char16_t* const kStudyProduct = u"Технико-экономическое обоснование";

// A sizing of a kept document as the proposal works it out again; none where its inputs allow
// no sizing, the message saying why.
struct Sized {
    std::optional<SizingResult> result;
    QString message;
};
Sized sized(const KeptSelection& sizing)
{
    // The sizing is run afresh on every call. The result is returned by value, because `selection`
    // ends with this function.
    SelectionDocument selection(sizing.family, sizing.inputs);
    const SelectionOutcome& outcome = selection.select();
    if (!outcome.done())
        return {std::nullopt, outcome.message};
    return {*outcome.value, {}};
}

// A row of the offer's table for a document as it is read, with nothing chosen yet.
OfferRow rowOf(const ProposalDocument& document)
{
    // Fills in what the document itself gives: its identity, product, models, or why it is
    // unavailable. Whether the row is ticked, its model and its price are left to the callers.
    OfferRow row;
    row.kept.document = document.id;
    row.kept.version = document.version;
    row.name = document.name;
    if (!document.document) {
        // Nothing inside a damaged document can be read, its kind included, so its name stands in
        // for the product, and the function returns before the content is touched.
        row.product = document.name;
        row.unavailable = QStringLiteral("документ поврежден: ") + document.document.reason();
        return row;
    }
    const KeptDocument& kept = *document.document;
    row.kind = keptKind(kept);
    if (const auto* sizing = std::get_if<KeptSelection>(&kept.inputs)) {
        row.product = selectionCaption(sizing->family);
        const Sized done = sized(*sizing);
        if (done.result)
            row.models = offeredModels(*done.result);
        else
            row.unavailable = QStringLiteral("подбор не выполняется: ") + done.message;
    } else if (const auto* questionnaire = std::get_if<KeptQuestionnaire>(&kept.inputs)) {
        row.product = questionnaireCaption(kindOf(questionnaire->answers));
    } else if (const auto* study = std::get_if<KeptStudy>(&kept.inputs)) {
        row.product = QString::fromUtf16(kStudyProduct);
        TeoDocument calculated;
        calculated.setInputs(study->inputs);
        const TeoAnswer answer = calculated.calculate();
        // The calculation may fail without a message of its own; the reason shown is then the
        // request to choose a system.
        if (!answer.done())
            row.unavailable = QStringLiteral("ТЭО не рассчитывается: ")
                + (answer.message.isEmpty() ? QString::fromUtf16(kChooseSystemMessage) : answer.message);
    }
    return row;
}

// The model a sizing offers first, and that sizing's models.
QString offeredDesignation(const KeptDocument& document)
{
    // Empty for a document that is no sizing, for a sizing that gives no result and for a result
    // that offers no model; offerRowsOf() leaves such a row without a tick.
    const auto* sizing = std::get_if<KeptSelection>(&document.inputs);
    if (!sizing)
        return {};
    const Sized done = sized(*sizing);
    const ListedModel* model = done.result ? done.result->offered() : nullptr;
    return model ? model->designation : QString();
}

// Of which documents the offer's table keeps only the latest: their kind and subject.
QString subjectOf(const KeptDocument& document)
{
    // A study has no subject, so all studies share one key and only the latest of them is ticked;
    // sizings of two families have two keys and can both be ticked.
    return documentKindName(keptKind(document)) + QLatin1Char('/') + keptSubject(document);
}

void takePrice(KeptProposalRow& row, const PriceList& prices)
{
    // A price typed by hand is kept together with its unit, whatever the price list says.
    if (row.priceTyped)
        return;
    // A model the list does not have loses the price it had before: none means "on request", and
    // the unit goes back to the default.
    const PriceEntry* entry = row.model.isEmpty() ? nullptr : prices.find(row.model);
    row.price = entry ? std::optional<Kopecks>(entry->price) : std::nullopt;
    row.unit = entry ? entry->unit : QString::fromUtf16(kDefaultUnit);
}

} // namespace

// Works in two passes, since which document is the latest is known only when all have been seen:
// the first notes the latest index for each subject, the second makes the rows. Proposals kept
// with the object are passed over in both, as an offer does not list other offers.
QList<OfferRow> offerRowsOf(const QList<ProposalDocument>& documents, const PriceList& prices)
{
    // Every document is a row; of several of one kind and subject (sizings of one family made
    // as new documents, as the program before made one at each sizing) only the latest, by the
    // moment it was saved (of equal ones, the later in the list), is ticked: a re-sized document
    // goes in once, another one the user ticks himself.
    QHash<QString, qsizetype> latest;
    for (qsizetype i = 0; i < documents.size(); ++i) {
        const ProposalDocument& document = documents[i];
        if (!document.document || keptKind(*document.document) == DocumentKind::Proposal)
            continue;
        const QString subject = subjectOf(*document.document);
        const auto before = latest.constFind(subject);
        // Asks for "not earlier" rather than "later", so that a document saved at the same moment
        // as the one noted replaces it.
        if (before == latest.cend() || !(document.saved < documents[*before].saved))
            latest.insert(subject, i);
    }
    QList<OfferRow> rows;
    QList<OfferRow> damaged;
    for (qsizetype i = 0; i < documents.size(); ++i) {
        const ProposalDocument& document = documents[i];
        if (!document.document) {
            damaged << rowOf(document);
            continue;
        }
        if (keptKind(*document.document) == DocumentKind::Proposal)
            continue;
        const bool latestOfItsKind = latest.value(subjectOf(*document.document), -1) == i;
        OfferRow row = rowOf(document);
        // A questionnaire matches neither branch, so its row starts without a tick.
        if (row.kind == DocumentKind::Selection && row.unavailable.isEmpty()) {
            row.kept.model = offeredDesignation(*document.document);
            row.kept.included = latestOfItsKind && !row.kept.model.isEmpty();
            takePrice(row.kept, prices);
        } else if (row.kind == DocumentKind::Feasibility) {
            row.kept.included = latestOfItsKind && row.unavailable.isEmpty();
        }
        rows << row;
    }
    // Rows are grouped in the order of the DocumentKind values, and the stable sort keeps the
    // documents' order within a group. Damaged documents have no kind that was read, so they stay
    // out of the sort and are put at the end.
    std::stable_sort(rows.begin(), rows.end(), [](const OfferRow& a, const OfferRow& b) {
        return static_cast<int>(a.kind) < static_cast<int>(b.kind);
    });
    return rows + damaged;
}

namespace {

const ProposalDocument* documentOf(const QList<ProposalDocument>& documents, const KeptProposalRow& row)
{
    // Both id and version must match: a document saved again since then has another version, and
    // its new content must not pass for what the proposal took.
    for (const ProposalDocument& document : documents)
        if (document.id == row.document && document.version == row.version)
            return &document;
    return nullptr;
}

} // namespace

// Shows a proposal as it was formed: ticks, models, quantities and prices come from the kept rows,
// and no price list is consulted.
QList<OfferRow> offerRowsOf(const KeptProposal& proposal, const QList<ProposalDocument>& documents)
{
    QList<OfferRow> rows;
    for (const KeptProposalRow& kept : proposal.rows) {
        const ProposalDocument* document = documentOf(documents, kept);
        OfferRow row = document ? rowOf(*document) : OfferRow{};
        if (!document) {
            row.name = keptDocumentName({}, kept.document);
            row.product = row.name;
            row.unavailable = QStringLiteral("документ не найден");
        }
        // Has to follow rowOf(), which starts `kept` afresh: this brings back the choices made
        // when the proposal was formed.
        row.kept = kept;
        const bool listed = std::any_of(row.models.cbegin(), row.models.cend(),
                                        [&kept](const OfferedModel& m) { return m.designation == kept.model; });
        // The sizing worked out now may no longer offer the model chosen then. It is added by its
        // designation alone, so the row's choice can still be found among its models.
        if (!kept.model.isEmpty() && !listed)
            row.models << OfferedModel{kept.model, std::nullopt, std::nullopt, std::nullopt, {}};
        rows << row;
    }
    return rows;
}

void chooseModel(OfferRow& row, const QString& designation, const PriceList& prices)
{
    // The new model gets its price from the list, unless the row's price was typed, which stays as
    // it is.
    row.kept.model = designation;
    takePrice(row.kept, prices);
}

void takePrices(QList<OfferRow>& rows, const PriceList& prices)
{
    // Rows without a model have nothing to look up, and takePrice() itself passes over typed
    // prices.
    for (OfferRow& row : rows)
        if (row.kind == DocumentKind::Selection && !row.kept.model.isEmpty())
            takePrice(row.kept, prices);
}

// --- The totals -----------------------------------------------------------------------------

namespace {
const char16_t* const kTooLargeReason = u"сумма предложения больше 999 999 999 999,99 руб.";

// A sum of the offer, or none where it exceeds kMaxAmount.
std::optional<Kopecks> within(__int128 amount)
{
    if (amount > kMaxAmount)
        return std::nullopt;
    return static_cast<Kopecks>(amount);
}
} // namespace

Result<OfferTotals> offerTotals(const QList<OfferLine>& lines, Percent discount, Percent vat)
{
    // Summed in a wider type, and checked after each line, so the limit is tested before the sum
    // is narrowed to Kopecks. Lines without a price add nothing.
    __int128 subtotal = 0;
    for (const OfferLine& line : lines)
        if (line.price) {
            subtotal += static_cast<__int128>(*line.price) * line.quantity;
            if (subtotal > kMaxAmount)
                return fail(QString::fromUtf16(kTooLargeReason));
        }
    OfferTotals totals;
    totals.subtotal = static_cast<Kopecks>(subtotal);
    // The discount comes off first and VAT is taken on what remains. For 1000,00 roubles (100000
    // kopecks), 5 % off and 20 % VAT: discount 5000, discounted 95000, VAT 19000, total 114000,
    // which is 1140,00 roubles.
    totals.discount = shareOf(totals.subtotal, discount);
    totals.discounted = totals.subtotal - totals.discount;
    totals.vat = shareOf(totals.discounted, vat);
    // VAT can carry the total over the limit although the subtotal was within it, hence a second
    // check.
    const std::optional<Kopecks> total = within(static_cast<__int128>(totals.discounted) + totals.vat);
    if (!total)
        return fail(QString::fromUtf16(kTooLargeReason));
    totals.total = *total;
    return totals;
}

QList<OfferLine> offerLines(const KeptProposal& proposal)
{
    QList<OfferLine> lines;
    // Only ticked rows with a model are priced lines; questionnaires, studies and sizings without
    // a model add nothing to the sum.
    for (const KeptProposalRow& row : proposal.rows)
        if (row.included && !row.model.isEmpty())
            lines << OfferLine{row.quantity, row.price};
    return lines;
}

Result<OfferTotals> proposalTotals(const KeptProposal& proposal)
{
    return offerTotals(offerLines(proposal), proposal.terms.discount, proposal.terms.vat);
}

QDate validUntil(const KeptProposal& proposal)
{
    // The day of forming is not counted: an offer formed on 1 March for 30 days stands until 31
    // March.
    return proposal.formed.date().addDays(proposal.terms.validDays);
}

QString proposalTitle(const QString& number)
{
    return QStringLiteral("КП № ") + number;
}

// --- The cover ------------------------------------------------------------------------------

namespace {

// The study's figures as the report words them, one line each.
QStringList studyLines(const TeoPayback& study)
{
    const QString horizon = formatGeneral(study.economics.horizon);
    QStringList lines;
    lines << QStringLiteral("Годовая экономия: ") + formatFixed(study.yearlySaving, 2) + QStringLiteral(" тыс. руб.");
    lines << QStringLiteral("Стоимость работ: ") + formatFixed(study.worksCost, 2) + QStringLiteral(" тыс. руб.");
    // Written as "not greater" so that a saving that is not a number stops here too. The return
    // keeps the division below from a zero or negative saving.
    if (!(study.yearlySaving > 0)) {
        lines << QStringLiteral("Срок окупаемости: работы не окупаются.");
        return lines;
    }
    lines << QStringLiteral("Срок окупаемости: ") + formatFixed(study.worksCost / study.yearlySaving, 2)
            + QStringLiteral(" лет");
    const TeoDiscounted discounted = discountedFigures(study);
    // No discounted payback means the works do not pay back within the horizon, so the horizon is
    // given as the lower bound.
    const QString discountedPayback = discounted.payback ? formatFixed(*discounted.payback, 2)
                                                         : QStringLiteral("более ") + horizon;
    lines << QStringLiteral("Дисконтированный срок окупаемости: ") + discountedPayback + QStringLiteral(" лет");
    lines << QStringLiteral("ЧДД за ") + horizon + QStringLiteral(" лет: ") + formatFixed(discounted.netPresentValue, 2)
            + QStringLiteral(" тыс. руб., ИД ") + formatFixed(discounted.profitabilityIndex, 2);
    // The line is left out where there is no rate. An infinite rate is put into words as a bound,
    // by its sign.
    if (const std::optional<double> rate = internalRateOfReturn(study)) {
        QString value;
        if (std::isinf(*rate))
            value = *rate > 0 ? QStringLiteral("более 1000 %") : QStringLiteral("менее -99 %");
        else
            value = formatFixed(*rate, 1) + QStringLiteral(" %");
        lines << QStringLiteral("ВНД за ") + horizon + QStringLiteral(" лет: ") + value;
    }
    return lines;
}

// A line of the offer's table on the cover.
struct CoverItem {
    QString product;
    OfferedModel model;
    int quantity = 1;
    QString unit;
    std::optional<Kopecks> price;
};

// What proposalSheets() gathers for the cover while it goes through the rows. `proposal` is
// borrowed and must be set before coverSheet() runs, which follows it without a check.
struct Cover {
    ProposalObject object;
    const KeptProposal* proposal = nullptr;
    QList<CoverItem> items;
    OfferTotals totals;
    std::optional<TeoPayback> study;
    QStringList leftOut;
};

// The cover's columns: "№", "Наименование", "Обозначение", "Ду", "Kvy, м3/ч", "Кол-во",
// "Ед.", "Цена без НДС, руб.", "Сумма без НДС, руб.", their widths in characters.
constexpr int kColumns = 9;
// Widths and headings go by the same column index. The price and sum columns are counted from the
// end and the others are written by plain numbers, so a column added or moved means changing
// writeOfferTable() and the spans of the letterhead and signature as well.
constexpr double kCoverWidths[kColumns] = {4, 22, 16, 5, 9, 7, 5, 13, 14};
const char16_t* const kCoverHeadings[kColumns] = {u"№",   u"Наименование",       u"Обозначение",
                                                  u"Ду",  u"Kvy, м3/ч",          u"Кол-во",
                                                  u"Ед.", u"Цена без НДС, руб.", u"Сумма без НДС, руб."};
constexpr int kSumColumn = kColumns - 1;
constexpr int kPriceColumn = kColumns - 2;

// The cover as it is written, row by row.
class CoverWriter {
public:
    CoverWriter()
    {
        m_sheet.SetSheetName(QString::fromUtf16(kProposalSheetName));
        m_sheet.setPageSetup(reportPageSetup());
        for (int col = 0; col < kColumns; ++col)
            m_sheet.SetColumnWidth(CellRange{0, col, CellRange::kMaxRow, col}, kCoverWidths[col]);
    }
    ReportSheet& sheet() { return m_sheet; }
    int row() const { return m_row; }
    void skip() { ++m_row; }

    // A text across columns `first` to `last` of the row (a long one wraps there).
    void text(int first, int last, const QString& text, HAlign align = HAlign::Left, bool bold = false)
    {
        // Writes into the current row without leaving it, so several cells can share a row; the
        // caller ends the row with skip(). line() does both.
        const CellRange range{m_row, first, m_row, last};
        if (last > first)
            m_sheet.MergeRange(range);
        m_sheet.SetCellText(range, text);
        m_sheet.AlignRange(range, align);
        if (bold)
            m_sheet.SetRangeBold(range);
        m_sheet.setLongTextsWrapInRow(m_row);
    }
    // A line of its own across the whole width.
    void line(const QString& line, HAlign align = HAlign::Left, bool bold = false)
    {
        text(0, kColumns - 1, line, align, bold);
        ++m_row;
    }
    void money(int col, Kopecks amount, bool bold = false)
    {
        const CellRange cell = CellRange::cell(m_row, col);
        // Kopecks become roubles only here, for display: 123456 is written as the number 1234.56.
        m_sheet.setCellNumber(cell, static_cast<double>(amount) / 100, 2, true);
        if (bold)
            m_sheet.SetRangeBold(cell);
    }
    void borders(int first, int last) { m_sheet.setBorders(CellRange{m_row, first, m_row, last}); }

private:
    ReportSheet m_sheet;
    int m_row = 0;
};

QString figureText(const OfferedModel& model)
{
    // Nozzles share the Kvy column, so they carry their own word and unit. A model known by its
    // designation alone has neither figure and gives an empty cell.
    if (model.nozzle)
        return QStringLiteral("сопло ") + formatFixed(*model.nozzle, 2) + QStringLiteral(" мм");
    return model.Kvy ? formatFixed(*model.Kvy, 2) : QString();
}

void writeLetterhead(CoverWriter& w)
{
    // The logo over the rows of the maker's name, site and sales department, left of them.
    const int first = w.row();
    QStringList lines{QString::fromUtf16(kMakerName), QStringLiteral("Сайт: ") + makerText(QStringLiteral("site")),
                      QString::fromUtf16(kSalesDepartment)};
    // Of the sales department's contacts only the telephone and e-mail lines are taken, so the
    // letterhead's height depends on how many there are.
    for (const QString& contact : makerContactGroup(QString::fromUtf16(kSalesDepartment)))
        if (contact.startsWith(QStringLiteral("Телефон")) || contact.startsWith(QStringLiteral("E-mail")))
            lines << contact;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        w.text(2, kColumns - 1, lines[i], HAlign::Left, i == 0);
        w.skip();
    }
    // Placed after the texts, because the picture covers the rows they took, in columns 0 and 1,
    // which the texts leave free.
    w.sheet().insertPicture(
        {picturePath(QStringLiteral("logo")), CellRange{first, 0, w.row() - 1, 1}, QStringLiteral("Знак завода")});
}

void writeOfferTable(CoverWriter& w, const Cover& c)
{
    w.borders(0, kColumns - 1);
    for (int col = 0; col < kColumns; ++col)
        w.text(col, col, QString::fromUtf16(kCoverHeadings[col]), HAlign::Center, true);
    w.skip();
    // Counts the models only: the warning rows under a model have an empty number cell.
    int number = 0;
    for (const CoverItem& item : c.items) {
        w.borders(0, kColumns - 1);
        w.text(0, 0, QString::number(++number), HAlign::Center);
        w.text(1, 1, item.product);
        w.text(2, 2, item.model.designation);
        w.text(3, 3, item.model.nominalDiameter ? QString::number(*item.model.nominalDiameter) : QString(),
               HAlign::Center);
        w.text(4, 4, figureText(item.model), HAlign::Center);
        w.text(5, 5, QString::number(item.quantity), HAlign::Center);
        w.text(6, 6, item.unit, HAlign::Center);
        if (item.price) {
            w.money(kPriceColumn, *item.price);
            // proposalSheets() has passed these rows through offerTotals() before the cover is
            // written, so an offer over the limit does not get this far.
            w.money(kSumColumn, *item.price * item.quantity);
        } else {
            w.text(kPriceColumn, kPriceColumn, QStringLiteral("по запросу"), HAlign::Right);
            w.text(kSumColumn, kSumColumn, QStringLiteral("по запросу"), HAlign::Right);
        }
        w.skip();
        // Each warning its sizing gives about the model, under its line.
        for (const QString& warning : item.model.warnings) {
            w.borders(0, kColumns - 1);
            w.text(0, 0, QString());
            w.text(1, kColumns - 1, warning);
            w.skip();
        }
    }
}

void writeTotals(CoverWriter& w, const Cover& c)
{
    const int first = w.row();
    const Percent discount = c.proposal->terms.discount;
    const auto total = [&w](const QString& label, Kopecks amount) {
        w.text(0, kSumColumn - 1, label, HAlign::Right, true);
        w.borders(kSumColumn, kSumColumn);
        w.money(kSumColumn, amount, true);
        w.skip();
    };
    total(QStringLiteral("Итого без НДС"), c.totals.subtotal);
    // Without a discount the two rows about it are left out, as they would only repeat the
    // subtotal.
    if (discount.hundredths != 0) {
        total(QStringLiteral("Скидка ") + formatPercent(discount) + QStringLiteral(" %"), c.totals.discount);
        total(QStringLiteral("Итого со скидкой без НДС"), c.totals.discounted);
    }
    total(QStringLiteral("НДС ") + formatPercent(c.proposal->terms.vat) + QStringLiteral(" %"), c.totals.vat);
    total(QStringLiteral("Итого с НДС"), c.totals.total);
    w.line(QStringLiteral("Сумма прописью: ") + amountInWords(c.totals.total), HAlign::Left, true);
    // Models on request are named under the totals, because offerTotals() passed over them and the
    // sum alone would not show it.
    QStringList onRequest;
    for (const CoverItem& item : c.items)
        if (!item.price)
            onRequest << item.model.designation;
    if (!onRequest.isEmpty())
        w.line(QStringLiteral("Цена по запросу, в итог не входит: ") + onRequest.join(QStringLiteral(", ")) + u'.');
    // Keeps a page break out of the totals. The writer already stands on the next free row, hence
    // the minus one.
    w.sheet().keepRowsTogether(first, w.row() - 1);
}

void writeSignature(CoverWriter& w, const ProposalTerms& terms)
{
    const int first = w.row();
    w.text(0, 3, terms.managerPosition.isEmpty() ? QStringLiteral("Менеджер") : terms.managerPosition);
    w.text(4, 6, QStringLiteral("____________________"), HAlign::Center);
    w.text(7, kColumns - 1, terms.manager);
    w.skip();
    w.text(4, 6, QStringLiteral("(подпись)"), HAlign::Center);
    w.skip();
    w.line(QStringLiteral("Телефон: ") + terms.managerPhone);
    w.line(QStringLiteral("E-mail: ") + terms.managerEmail);
    w.line(QStringLiteral("М.П."));
    w.sheet().keepRowsTogether(first, w.row() - 1);
}

ReportSheet coverSheet(const Cover& c)
{
    const KeptProposal& p = *c.proposal;
    CoverWriter w;
    w.sheet().setFileNameStem(QStringLiteral("КП ") + p.number + QLatin1Char(' ') + c.object.name);
    writeLetterhead(w);
    w.skip();
    w.line(QStringLiteral("Коммерческое предложение № ") + p.number + QStringLiteral(" от ")
               + shortDate(p.formed.date()),
           HAlign::Center, true);
    w.skip();
    QStringList to;
    // Blank parts are dropped so that no stray comma is left; with neither customer nor contact a
    // dash is printed.
    for (const QString& part : {c.object.customer, c.object.contact})
        if (!part.trimmed().isEmpty())
            to << part.trimmed();
    w.line(QStringLiteral("Кому: ") + (to.isEmpty() ? QStringLiteral("—") : to.join(QStringLiteral(", "))));
    QStringList where{c.object.name.trimmed()};
    if (!c.object.address.trimmed().isEmpty())
        where << c.object.address.trimmed();
    w.line(QStringLiteral("Объект: ") + where.join(QStringLiteral(", ")));
    w.skip();
    writeOfferTable(w, c);
    writeTotals(w, c);
    w.skip();
    w.line(QStringLiteral("Предложение действительно до ") + shortDate(validUntil(p)), HAlign::Left, true);
    if (!p.terms.terms.trimmed().isEmpty()) {
        w.skip();
        w.line(QStringLiteral("Условия поставки, оплаты и гарантии:"), HAlign::Left, true);
        for (const QString& paragraph : paragraphsOf(p.terms.terms.trimmed()))
            w.line(paragraph);
    }
    if (c.study) {
        w.skip();
        w.line(QStringLiteral("Технико-экономическое обоснование"), HAlign::Left, true);
        for (const QString& text : studyLines(*c.study))
            w.line(text);
    }
    if (!c.leftOut.isEmpty()) {
        w.skip();
        for (const QString& text : c.leftOut)
            w.line(text);
    }
    w.skip();
    writeSignature(w, p.terms);
    return w.sheet();
}

// Sheet names are unique in a workbook: a repeated one gets its number, within the
// applications' 31 characters.
void nameUniquely(ReportSheet& sheet, QSet<QString>& taken)
{
    QString name = sheet.sheetName();
    // Names are compared without regard to case, as workbooks do. Each try starts again from the
    // sheet's own name, so suffixes do not pile up: " (2)" takes 4 characters and leaves 27 for
    // the name, " (10)" leaves 26.
    for (int n = 2; taken.contains(name.toLower()); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        name = sheet.sheetName().left(31 - suffix.size()) + suffix;
    }
    taken.insert(name.toLower());
    if (name != sheet.sheetName())
        sheet.SetSheetName(name);
}

// The study's lines laid out as one text, as the proposal has always laid them out: a last empty
// line starts no line of its own (the window's export, which shows the report line by line,
// keeps it as a row).
LineWrap asOneText(const LineWrap& wrap)
{
    // `wrap` is captured by value, so the function returned does not depend on the argument's
    // lifetime.
    return [wrap](const QStringList& lines) { return wrapped(paragraphsOf(lines.join(QLatin1Char('\n'))), wrap); };
}

} // namespace

Result<QList<ReportSheet>> proposalSheets(const ProposalObject& object, const KeptProposal& proposal,
                                          const QList<ProposalDocument>& documents, const ProposalLineWraps& wraps)
{
    // Comes first, so an offer whose sum is too large is refused before any document is worked
    // out.
    const Result<OfferTotals> totals = proposalTotals(proposal);
    if (!totals)
        return fail(totals.reason());
    Cover cover;
    cover.object = object;
    cover.proposal = &proposal;
    cover.totals = *totals;
    QList<ReportSheet> sheets;
    for (const KeptProposalRow& row : proposal.rows) {
        const ProposalDocument* document = documentOf(documents, row);
        // Has to precede the use of the document's content below, which a damaged document does
        // not have.
        if (document && !document->document) {
            cover.leftOut << leftOutLine(document->name, document->document.reason());
            continue;
        }
        if (!document)
            continue;
        const KeptDocument& kept = *document->document;
        // A document without a valid moment of saving is dated by the proposal.
        const QDateTime saved = document->saved.isValid() ? document->saved : proposal.formed;
        // A document whose inputs give no result is named, whether it could be ticked or not.
        if (const auto* sizing = std::get_if<KeptSelection>(&kept.inputs)) {
            SelectionDocument selection(sizing->family, sizing->inputs);
            if (const SelectionOutcome& outcome = selection.select(); !outcome.done()) {
                cover.leftOut << leftOutWithoutResultLine(document->name, outcome.message);
                continue;
            }
            // Tested only after the sizing has run; moved up, it would keep unticked sizings
            // without a result from being named on the cover.
            if (!row.included)
                continue;
            if (!row.model.isEmpty()) {
                const QList<OfferedModel> models = offeredModels(*selection.outcome()->value);
                const auto model = std::find_if(models.cbegin(), models.cend(),
                                                [&row](const OfferedModel& m) { return m.designation == row.model; });
                // Quantity, unit and price come from the kept row, so a later price list does not
                // change a formed offer. A model the sizing no longer gives is printed by its
                // designation, without figures or warnings.
                cover.items << CoverItem{selectionCaption(sizing->family),
                                         model != models.cend() ? *model : OfferedModel{row.model, {}, {}, {}, {}},
                                         row.quantity, row.unit, row.price};
            }
            ReportSheet sheet = *selection.report(saved);
            // Two sizings of one family get the same name here; nameUniquely() tells them apart at
            // the end.
            sheet.SetSheetName(QStringLiteral("Подбор ") + QString::fromUtf16(selectionFamily(sizing->family).code));
            sheets << sheet;
        } else if (const auto* questionnaire = std::get_if<KeptQuestionnaire>(&kept.inputs)) {
            if (!row.included)
                continue;
            const QuestionnaireKind kind = kindOf(questionnaire->answers);
            // Where the caller gives no line breaking, the free text is broken into its paragraphs
            // only.
            const LineWrap wrap = wraps.freeText ? wraps.freeText(kind) : LineWrap();
            sheets << QuestionnaireDocument(keptAnswers(*questionnaire, wrap))
                          .reportSheet(saved, SendingInstructions::LeftOut);
        } else if (const auto* inputs = std::get_if<KeptStudy>(&kept.inputs)) {
            TeoDocument study;
            study.setInputs(inputs->inputs);
            if (const TeoAnswer answer = study.calculate(); !answer.done()) {
                cover.leftOut << leftOutWithoutResultLine(document->name, answer.message);
                continue;
            }
            if (!row.included)
                continue;
            // The cover has room for one study: with several ticked, the last in row order gives
            // its figures, while each still adds its own sheet.
            cover.study = study.outcome()->payback;
            sheets << study.reportSheet(asOneText(wraps.study));
        }
    }
    // The cover is written last, because its table, study figures and left-out lines are gathered
    // in the loop above, but it stands first.
    sheets.prepend(coverSheet(cover));
    // Names are settled once the cover is in place, going from the front: the first sheet with a
    // name keeps it and later ones get a number.
    QSet<QString> taken;
    for (ReportSheet& sheet : sheets)
        nameUniquely(sheet, taken);
    return sheets;
}

} // namespace core
