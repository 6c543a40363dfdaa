#pragma once
// Inputs of the report tests: typical texts of the selection window for a report in a given
// mode and medium, and numbered lines of a feasibility report.

#include "core/selection/selectionreport.h"

namespace testsupport {

inline core::SelectionReportInput selectionInput(core::SelectionMode mode, core::Medium medium = core::Medium::Water)
{
    core::SelectionReportInput in;
    using In = core::SelectionInput;
    in.inputs[In::InletPressure] = {QStringLiteral("6"), 3, QStringLiteral("кг/см2")};
    in.inputs[In::OutletPressure] = {QStringLiteral("3"), 3, QStringLiteral("кг/см2")};
    in.inputs[In::SupplyTemperature].text = QStringLiteral("150");
    in.inputs[In::ReturnTemperature].text = QStringLiteral("70");
    in.inputs[In::Load] = {QStringLiteral("500"), 0, QStringLiteral("Выберите величину")};
    in.inputs[In::Resistance] = {QStringLiteral("1,5"), 1, QStringLiteral("М.в,стб.")};
    in.inputs[In::Medium] = {QString(), medium == core::Medium::Steam ? 1 : 0,
                             medium == core::Medium::Steam ? QStringLiteral("Пар") : QStringLiteral("Вода")};
    in.resultLines = QStringList{QStringLiteral("Результат подбора:"), QStringLiteral("ЭНС-03")};
    in.moment = QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3));
    in.mode = mode;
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
