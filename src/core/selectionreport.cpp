/*
 * Builds the one-sheet selection report from texts the caller has already gathered; nothing is
 * calculated or converted here. buildSelectionReport fills fixed rows from top to bottom: heading,
 * inputs, then the result lines, whose number alone varies. The two small functions above it
 * supply the family's picture and the start of the file name, both chosen by the same mode, so
 * that the sheet, its picture and its file agree on the family.
 */
#include "selectionreport.h"

#include "core/pictures.h"

#include "clock.h"

namespace core {

QString selectionPicture(SelectionMode mode)
{
    return picturePath(familyPictureName(mode));
}

// The stem ends with the family's code and carries no date or extension.
QString selectionFileNameStem(SelectionMode mode)
{
    return QStringLiteral("Подбор ") + selectionFamilyCode(mode);
}

ReportSheet buildSelectionReport(const SelectionReportInput& in)
{
    // Cells are addressed in two ways below: by text such as "B6", where rows count from 1, and by
    // CellRange, where rows and columns count from 0.
    ReportSheet sheet = OpenReportSheet();
    sheet.SetSheetName(QString::fromUtf16(kSelectionSheetName));
    sheet.setFileNameStem(selectionFileNameStem(in.mode));
    setSheetDefaults(sheet);
    // The medium changes only rows 8 and 9. The rows keep their places either way, so the result
    // list and the picture need no shift for steam.
    const bool steam = in.medium == Medium::Steam;

    sheet.SetCellText(QStringLiteral("A1"), in.caption);
    // Date and time come from the one moment in the input, not from two readings of the clock, so
    // they cannot fall on different sides of midnight.
    sheet.SetCellText(QStringLiteral("A2"), QStringLiteral("Дата подбора ") + shortDate(in.moment.date())
                                                + QStringLiteral(" время подбора ") + longTime(in.moment.time()));
    sheet.SetCellText(QStringLiteral("A4"), QStringLiteral("Исходные параметры: "));

    sheet.SetCellText(QStringLiteral("A6"), QStringLiteral("Давление на входе системы: "));
    sheet.SetCellText(QStringLiteral("B6"), in.inletPressure);
    sheet.AlignRange(QStringLiteral("B6"), HAlign::Center);
    sheet.SetCellText(QStringLiteral("C6"), in.inletUnit);
    sheet.AlignRange(QStringLiteral("C6"), HAlign::Left);

    sheet.SetCellText(QStringLiteral("A7"), QStringLiteral("Давление на выходе системы: "));
    sheet.SetCellText(QStringLiteral("B7"), in.outletPressure);
    sheet.AlignRange(QStringLiteral("B7"), HAlign::Center);
    sheet.SetCellText(QStringLiteral("C7"), in.outletUnit);
    sheet.AlignRange(QStringLiteral("C7"), HAlign::Left);

    // Steam has no temperature schedule (its fields are off), and its load is the steam mass
    // flow in kg/h: row 8 stays empty and row 9 reads as the window's caption for the flow.
    if (!steam) {
        sheet.SetCellText(QStringLiteral("A8"), QStringLiteral("Температурный график: "));
        // Both temperatures share one cell, so 150 and 70 read as "150/70".
        sheet.SetCellText(QStringLiteral("B8"), in.supplyTemperature + QStringLiteral("/") + in.returnTemperature);
        sheet.AlignRange(QStringLiteral("B8"), HAlign::Center);
    }

    sheet.SetCellText(QStringLiteral("A9"), steam ? QStringLiteral("Весовой расход G1: ")
                                                  : QStringLiteral("Тепловая нагрузка: "));
    sheet.SetCellText(QStringLiteral("B9"), in.load);
    sheet.AlignRange(QStringLiteral("B9"), HAlign::Center);
    // For steam the unit is fixed text and in.loadUnit is left out, because the load is then a
    // mass flow.
    sheet.SetCellText(QStringLiteral("C9"), steam ? QStringLiteral("кг/час") : in.loadUnit);
    sheet.AlignRange(QStringLiteral("C9"), HAlign::Left);

    sheet.SetCellText(QStringLiteral("A10"), QStringLiteral("Сопротивление системы: "));
    sheet.SetCellText(QStringLiteral("B10"), in.resistance);
    sheet.AlignRange(QStringLiteral("B10"), HAlign::Center);
    sheet.SetCellText(QStringLiteral("C10"), in.resistanceUnit);
    sheet.AlignRange(QStringLiteral("C10"), HAlign::Left);

    sheet.SetCellText(QStringLiteral("A12"), QStringLiteral("Промежуточные расчеты: "));

    // An empty result list leaves the heading in A12 with nothing below it. The fifth line, k = 4,
    // goes to row 16 counted from 0, which is A17.
    for (int k = 0; k < in.resultLines.size(); ++k) {
        const int row = 12 + k; // A13 is row 12 counted from 0
        sheet.SetCellText(CellRange::cell(row, 0), in.resultLines[k]);
        // The line spans columns A to C, so it has the width of all three instead of that of A
        // alone.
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
    sheet.insertPicture({selectionPicture(in.mode), CellRange{0, 3, 9, 3}, in.caption});
    return sheet;
}

} // namespace core
