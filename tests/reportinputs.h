#pragma once
// Inputs of the report tests: typical texts of the selection window for a report in a given
// mode and medium, and numbered lines of a feasibility report.

#include "core/selectionreport.h"

namespace testsupport {

inline core::SelectionReportInput selectionInput(core::SelectionMode mode,
                                                 core::Medium medium = core::Medium::Water)
{
    core::SelectionReportInput in;
    in.caption = core::selectionCaption(mode);
    in.inletPressure = QStringLiteral("6");
    in.inletUnit = QStringLiteral("кг/см2");
    in.outletPressure = QStringLiteral("3");
    in.outletUnit = QStringLiteral("кг/см2");
    in.supplyTemperature = QStringLiteral("150");
    in.returnTemperature = QStringLiteral("70");
    in.load = QStringLiteral("500");
    in.loadUnit = QStringLiteral("Выберите величину");
    in.resistance = QStringLiteral("1,5");
    in.resistanceUnit = QStringLiteral("М.в,стб.");
    in.resultLines = QStringList{QStringLiteral("Результат подбора:"), QStringLiteral("ЭНС-03")};
    in.moment = QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3));
    in.mode = mode;
    in.medium = medium;
    return in;
}

// "Строка отчета 1", "Строка отчета 2", ... as the lines of a feasibility report.
inline QStringList reportLines(int n)
{
    QStringList lines;
    for (int i = 1; i <= n; ++i)
        lines << QStringLiteral("Строка отчета %1").arg(i);
    return lines;
}

} // namespace testsupport
