#include "core/selection/selectionreport.h"

#include "core/maker/pictures.h"
#include "core/selection/selectionlists.h"

#include "core/base/clock.h"

#include <algorithm>
#include <iterator>

namespace core {

QString selectionPicture(SelectionMode mode)
{
    return picturePath(familyPictureName(mode));
}

QString selectionFileNameStem(SelectionMode mode)
{
    return QStringLiteral("Подбор ") + QString::fromUtf16(selectionFamily(mode).code);
}

ReportSheet buildSelectionReport(const SelectionReportInput& in)
{
    ReportSheet sheet = OpenReportSheet();
    sheet.SetSheetName(QString::fromUtf16(kSelectionSheetName));
    sheet.setFileNameStem(selectionFileNameStem(in.mode));
    setSheetDefaults(sheet);
    const bool steam = mediumOf(in.inputs) == Medium::Steam;
    const QString caption = selectionCaption(in.mode);

    sheet.SetCellText(QStringLiteral("A1"), caption);
    sheet.SetCellText(QStringLiteral("A2"),
                      QStringLiteral("Дата подбора ") + shortDate(in.moment.date()) + QStringLiteral(" время подбора ")
                          + longTime(in.moment.time()));
    sheet.SetCellText(QStringLiteral("A4"), QStringLiteral("Исходные параметры: "));

    // The inputs by the rows of their table, each row of the sheet once, top to bottom: the
    // caption, the typed text (joined with "/" where two numbers share a row) and the unit, or a
    // list's chosen item. Steam has no temperature schedule (its fields are off), and its load is
    // the steam mass flow in kg/h: the schedule's row stays empty and the load's row reads as the
    // window's caption for the flow, with the unit of the steam's unit list; a steam given as a
    // heat load reads as a load. A list of the family's own is printed where the family has it;
    // the valve's place only for water.
    const SelectionFamily& family = selectionFamily(in.mode);
    QList<int> rows;
    for (const SelectionInputRow& input : kSelectionInputs)
        if (input.report.row > 0 && !rows.contains(input.report.row))
            rows.append(input.report.row);
    std::sort(rows.begin(), rows.end());
    for (int row : rows) {
        const SelectionInputRow* first = nullptr;
        QString value;
        for (const SelectionInputRow& input : kSelectionInputs) {
            if (input.report.row != row || (input.report.familyOnly && !family.lists.contains(input.id)))
                continue;
            if (first)
                value += QLatin1Char('/');
            else
                first = &input;
            value += input.kind == ControlKind::List ? selectionListItems(input.id).value(in.inputs[input.id].item)
                                                     : in.inputs[input.id].text;
        }
        if (!first)
            continue;
        const std::optional<SelectionInput> steamUnitList = first->report.steamUnit;
        const int steamUnit = steamUnitList
            ? std::clamp(in.inputs[*steamUnitList].item, 0, int(std::size(kSteamFlowUnitItems)) - 1)
            : 0;
        const bool steamLoad = steam && steamUnit != static_cast<int>(SteamFlowUnit::KgPerHour);
        const char16_t* caption = steam && !steamLoad ? first->report.steamCaption : first->report.caption;
        if (!caption)
            continue;
        const int r = row - 1;
        sheet.SetCellText(CellRange::cell(r, 0), QString::fromUtf16(caption));
        sheet.SetCellText(CellRange::cell(r, 1), value);
        if (first->kind == ControlKind::List) {
            const CellRange item{r, 1, r, 2};
            sheet.MergeRange(item);
            sheet.AlignRange(item, HAlign::Left);
            continue;
        }
        sheet.AlignRange(CellRange::cell(r, 1), HAlign::Center);
        if (first->unitKind) {
            sheet.SetCellText(CellRange::cell(r, 2),
                              steam && steamUnitList ? QString::fromUtf16(kSteamFlowUnitItems[steamUnit])
                                                     : in.inputs[first->id].itemText);
            sheet.AlignRange(CellRange::cell(r, 2), HAlign::Left);
        }
    }

    // The regulator's sizing depends on its type and setting range: the family's row names them.
    const int type = in.inputs[SelectionInput::RegulatorType].item;
    const InputState& range = in.inputs[SelectionInput::SettingRange];
    if (family.lists.contains(SelectionInput::RegulatorType) && type >= 1 && type <= int(std::size(kRegulatorFamilies))
        && range.item > 0) {
        const int r = kFamilyReportRow - 1;
        sheet.SetCellText(CellRange::cell(r, 0),
                          QStringLiteral("Регулятор: ") + QString::fromUtf16(kRegulatorFamilies[type - 1])
                              + QStringLiteral(", ") + range.itemText);
        const CellRange line{r, 0, r, 2};
        sheet.MergeRange(line);
        sheet.AlignRange(line, HAlign::Left);
    }

    sheet.SetCellText(CellRange::cell(kResultHeadingRow - 1, 0), QStringLiteral("Промежуточные расчеты: "));

    for (int k = 0; k < in.resultLines.size(); ++k) {
        const int row = kResultHeadingRow + k; // the row below the heading, counted from 0
        sheet.SetCellText(CellRange::cell(row, 0), in.resultLines[k]);
        const CellRange line{row, 0, row, 2};
        sheet.MergeRange(line);
        sheet.AlignRange(line, HAlign::Left);
    }

    sheet.SetColumnWidth(QStringLiteral("A:A"), 31);
    sheet.AlignRange(QStringLiteral("A1"), HAlign::Center);
    sheet.MergeRange(QStringLiteral("A1:C1"));
    sheet.AlignRange(QStringLiteral("A2"), HAlign::Center);
    sheet.MergeRange(QStringLiteral("A2:C2"));
    sheet.SetColumnWidth(QStringLiteral("C:C"), 20);

    // The family's picture beside the header and the inputs (rows 1 to 10), right of them.
    sheet.insertPicture({selectionPicture(in.mode), CellRange{0, 3, 9, 3}, caption});
    return sheet;
}

} // namespace core
