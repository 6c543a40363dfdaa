#include "core/documents/proposal.h"

#include "core/base/clock.h"
#include "core/maker/makertexts.h"
#include "core/base/numbers.h"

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
    line(QStringLiteral("Подробности: подбор, опросные листы и ТЭО на следующих листах книги."));
    return sheet;
}

} // namespace core
