#include "core/documents/proposal.h"

#include "core/base/clock.h"
#include "core/maker/makertexts.h"
#include "core/base/numbers.h"
#include "core/questionnaire/questionnairedocument.h"
#include "core/selection/selectiondocument.h"
#include "core/teo/teodocument.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace core {

std::optional<ProposalEquipment> proposalEquipment(const SizingResult& result)
{
    const ListedModel* model = result.offered();
    if (!model)
        return std::nullopt;
    const QString figure = model->family == SelectionMode::Hydroelevator
        ? QStringLiteral("сопло ") + formatFixed(model->nozzle, 2) + QStringLiteral(" мм")
        : QStringLiteral("Kvy = ") + formatFixed(model->Kvy, 2) + QStringLiteral(" м3/час");
    return ProposalEquipment{selectionCaption(result.family), model->designation, figure};
}

namespace {

// The study's figures as the report words them, one line each.
QStringList studyLines(const TeoPayback& study)
{
    const QString horizon = formatGeneral(study.economics.horizon);
    QStringList lines;
    lines << QStringLiteral("Годовая экономия: ") + formatFixed(study.yearlySaving, 2) + QStringLiteral(" тыс. руб.");
    lines << QStringLiteral("Стоимость работ: ") + formatFixed(study.worksCost, 2) + QStringLiteral(" тыс. руб.");
    if (!(study.yearlySaving > 0)) {
        lines << QStringLiteral("Срок окупаемости: работы не окупаются.");
        return lines;
    }
    lines << QStringLiteral("Срок окупаемости: ") + formatFixed(study.worksCost / study.yearlySaving, 2)
            + QStringLiteral(" лет");
    const TeoDiscounted discounted = discountedFigures(study);
    const QString discountedPayback = discounted.payback ? formatFixed(*discounted.payback, 2)
                                                         : QStringLiteral("более ") + horizon;
    lines << QStringLiteral("Дисконтированный срок окупаемости: ") + discountedPayback + QStringLiteral(" лет");
    lines << QStringLiteral("ЧДД за ") + horizon + QStringLiteral(" лет: ") + formatFixed(discounted.netPresentValue, 2)
            + QStringLiteral(" тыс. руб., ИД ") + formatFixed(discounted.profitabilityIndex, 2);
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

} // namespace

ReportSheet buildProposalCover(const ProposalCover& cover)
{
    ReportSheet sheet = OpenReportSheet();
    sheet.SetSheetName(QString::fromUtf16(kProposalSheetName));
    sheet.setFileNameStem(QStringLiteral("КП ") + cover.objectName);
    setSheetDefaults(sheet);
    // Four columns: the family's caption in A:B, the model in C, its figure in D.
    sheet.SetColumnWidth(QStringLiteral("A:B"), 20);
    sheet.SetColumnWidth(QStringLiteral("C:C"), 24);
    sheet.SetColumnWidth(QStringLiteral("D:D"), 22);
    sheet.AlignRange(CellRange::all(), HAlign::Left);

    int row = 1;
    const auto line = [&sheet, &row](const QString& text, bool centred = false) {
        const QString range = QStringLiteral("A%1:D%1").arg(row);
        sheet.MergeRange(range);
        sheet.SetCellText(range, text);
        if (centred)
            sheet.AlignRange(range, HAlign::Center);
        ++row;
    };
    line(QString::fromUtf16(kMakerName), true);
    line(makerText(QStringLiteral("slogan")), true);
    line(QStringLiteral("Сайт: ") + makerText(QStringLiteral("site")), true);
    ++row;
    line(QStringLiteral("КОММЕРЧЕСКОЕ ПРЕДЛОЖЕНИЕ"), true);
    line(QStringLiteral("от ") + shortDate(cover.moment.date()), true);
    ++row;
    line(QStringLiteral("Объект: ") + cover.objectName);
    if (!cover.address.isEmpty())
        line(QStringLiteral("Адрес: ") + cover.address);
    if (!cover.customer.isEmpty())
        line(QStringLiteral("Заказчик: ") + cover.customer);
    if (!cover.contact.isEmpty())
        line(QStringLiteral("Контакт: ") + cover.contact);
    ++row;

    line(QStringLiteral("Оборудование"));
    if (cover.equipment.isEmpty()) {
        line(QStringLiteral("Подбор оборудования не выполнен."));
    } else {
        sheet.MergeRange(QStringLiteral("A%1:B%1").arg(row));
        sheet.SetCellText(QStringLiteral("A%1").arg(row), QStringLiteral("Изделие"));
        sheet.SetCellText(QStringLiteral("C%1").arg(row), QStringLiteral("Типоразмер"));
        sheet.SetCellText(QStringLiteral("D%1").arg(row), QStringLiteral("Подобран по"));
        ++row;
        for (const ProposalEquipment& item : cover.equipment) {
            sheet.MergeRange(QStringLiteral("A%1:B%1").arg(row));
            sheet.SetCellText(QStringLiteral("A%1").arg(row), item.family);
            sheet.SetCellText(QStringLiteral("C%1").arg(row), item.model);
            sheet.SetCellText(QStringLiteral("D%1").arg(row), item.figure);
            ++row;
        }
    }
    ++row;
    line(QStringLiteral("Технико-экономическое обоснование"));
    if (!cover.study)
        line(QStringLiteral("Расчет ТЭО не выполнен."));
    else
        for (const QString& text : studyLines(*cover.study))
            line(text);
    ++row;
    if (!cover.leftOut.isEmpty()) {
        for (const QString& text : cover.leftOut)
            line(text);
        ++row;
    }
    line(QStringLiteral("Подробности: подбор, опросные листы и ТЭО на следующих листах книги."));
    return sheet;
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

// Sheet names are unique in a workbook: a repeated one gets its number, within the
// applications' 31 characters.
void nameUniquely(ReportSheet& sheet, QSet<QString>& taken)
{
    QString name = sheet.sheetName();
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
    return [wrap](const QStringList& lines) { return wrapped(paragraphsOf(lines.join(QLatin1Char('\n'))), wrap); };
}

} // namespace

QList<ReportSheet> proposalSheets(const ProposalObject& object, const QList<ProposalDocument>& documents,
                                  const QDateTime& moment, const ProposalLineWraps& wraps)
{
    ProposalCover cover{object.name, object.address, object.customer, object.contact, moment, {}, std::nullopt, {}};
    // The documents read, the sizings first, then the questionnaires, then the studies.
    QList<const ProposalDocument*> kept;
    for (const ProposalDocument& document : documents) {
        if (document.document)
            kept.append(&document);
        else
            cover.leftOut.append(leftOutLine(document.name, document.document.reason()));
    }
    std::stable_sort(kept.begin(), kept.end(), [](const ProposalDocument* a, const ProposalDocument* b) {
        return static_cast<int>(keptKind(*a->document)) < static_cast<int>(keptKind(*b->document));
    });
    QList<ReportSheet> sheets;
    for (const ProposalDocument* listed : std::as_const(kept)) {
        const KeptDocument* document = &listed->document.value();
        if (const auto* sizing = std::get_if<KeptSelection>(&document->inputs)) {
            SelectionDocument selection(sizing->family, sizing->inputs);
            const SelectionOutcome& outcome = selection.select();
            if (!outcome.done()) {
                // A sizing its inputs do not allow is not offered, and said so.
                cover.leftOut.append(leftOutWithoutResultLine(listed->name, outcome.message));
                continue;
            }
            if (const std::optional<ProposalEquipment> item = proposalEquipment(*outcome.value))
                cover.equipment.append(*item);
            sheets.append(*selection.report(moment));
        } else if (const auto* questionnaire = std::get_if<KeptQuestionnaire>(&document->inputs)) {
            const QuestionnaireKind kind = kindOf(questionnaire->answers);
            const LineWrap wrap = wraps.freeText ? wraps.freeText(kind) : LineWrap();
            sheets.append(QuestionnaireDocument(keptAnswers(*questionnaire, wrap)).reportSheet(moment));
        } else if (const auto* inputs = std::get_if<KeptStudy>(&document->inputs)) {
            TeoDocument study;
            study.setInputs(inputs->inputs);
            if (const TeoAnswer answer = study.calculate(); !answer.done()) {
                cover.leftOut.append(leftOutWithoutResultLine(listed->name, answer.message));
                continue;
            }
            cover.study = study.outcome()->payback;
            sheets.append(study.reportSheet(asOneText(wraps.study)));
        }
    }
    sheets.prepend(buildProposalCover(cover));
    QSet<QString> taken;
    for (ReportSheet& sheet : sheets)
        nameUniquely(sheet, taken);
    return sheets;
}

} // namespace core
