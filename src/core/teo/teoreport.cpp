#include "core/teo/teoreport.h"

#include <algorithm>
#include <cmath>

namespace core {

int paybackChartYears(const TeoPayback& payback)
{
    const double saving = payback.yearlySaving;
    const double cost = payback.worksCost;
    if (!(saving > 0) || !std::isfinite(saving) || !std::isfinite(cost))
        return 0;
    // The later of the two paybacks, each beyond the longest chart taken as that chart.
    const double simple = std::min(cost / saving, double(kPaybackChartMaxYears));
    const double discounted = discountedPayback(payback, kPaybackChartMaxYears).value_or(kPaybackChartMaxYears);
    // A payback on a whole year (as far as the division can tell) counts as that year.
    const double years = std::max(simple, discounted);
    const double whole = std::round(years);
    const int later = static_cast<int>(std::abs(years - whole) <= 1e-9 * std::max(1.0, years) ? whole
                                                                                              : std::floor(years));
    // The chart runs at least to the horizon, so that its table gives the net present value.
    const int horizon = payback.economics.horizon;
    return std::clamp(std::max(later + 2, horizon), kPaybackChartMinYears, kPaybackChartMaxYears);
}

TeoPaybackChart paybackChart(const TeoPayback& payback)
{
    const int shown = paybackChartYears(payback);
    TeoPaybackChart chart;
    for (int year = 0; shown > 0 && year <= shown; ++year) {
        chart.savings.append(year * payback.yearlySaving);
        chart.discountedSavings.append(discountedSaving(payback, year));
    }
    return chart;
}

QList<double> paybackChartSavings(const TeoPayback& payback)
{
    return paybackChart(payback).savings;
}

QList<double> paybackChartDiscountedSavings(const TeoPayback& payback)
{
    return paybackChart(payback).discountedSavings;
}

namespace {

// The chart over A:E from `top` on, its caption, the table's heading and one row per year:
// the year in A, the saving in B, the discounted saving in C and the works cost in D:E.
void appendPaybackChart(ReportSheet& sheet, int top, TeoMode mode, const TeoPayback& payback,
                        const TeoPaybackChart& figures)
{
    const QList<double>& savings = figures.savings;
    const QList<double>& discounted = figures.discountedSavings;
    constexpr int kChartRows = 18;
    const int caption = top + kChartRows;
    const int heading = caption + 1;
    const int first = heading + 1;
    const int last = first + static_cast<int>(savings.size()) - 1;
    const auto centred = [&sheet](const CellRange& r) {
        if (!r.isSingleCell())
            sheet.MergeRange(r);
        sheet.AlignRange(r, HAlign::Center);
    };

    sheet.SetCellText(CellRange::cell(caption, 0), QStringLiteral("Данные графика окупаемости, тыс. руб."));
    centred({caption, 0, caption, 4});
    sheet.setLongTextsWrapInRow(heading); // the headings print whole, at the sheet's font size
    sheet.SetCellText(CellRange::cell(heading, 0), QStringLiteral("Год"));
    centred(CellRange::cell(heading, 0));
    sheet.SetCellText(CellRange::cell(heading, 1), QStringLiteral("Экономия нарастающим итогом"));
    centred(CellRange::cell(heading, 1));
    sheet.SetCellText(CellRange::cell(heading, 2), QStringLiteral("Дисконтированная экономия нарастающим итогом"));
    centred(CellRange::cell(heading, 2));
    sheet.SetCellText(CellRange::cell(heading, 3), QStringLiteral("Стоимость работ"));
    centred({heading, 3, heading, 4});
    for (int year = 0; year < savings.size(); ++year) {
        const int row = first + year;
        sheet.setCellNumber(CellRange::cell(row, 0), year, 0);
        centred(CellRange::cell(row, 0));
        sheet.setCellNumber(CellRange::cell(row, 1), savings.at(year), 2);
        centred(CellRange::cell(row, 1));
        sheet.setCellNumber(CellRange::cell(row, 2), discounted.at(year), 2);
        centred(CellRange::cell(row, 2));
        sheet.setCellNumber(CellRange::cell(row, 3), payback.worksCost, 2);
        centred({row, 3, row, 4});
    }

    SheetChart chart;
    chart.title = QStringLiteral("Окупаемость работ. ") + teoSystemItem(mode);
    chart.categoryAxisTitle = QStringLiteral("Годы");
    chart.valueAxisTitle = QStringLiteral("тыс. руб.");
    chart.box = {top, 0, top + kChartRows - 1, 4};
    chart.categories = {first, 0, last, 0};
    chart.series = {{CellRange::cell(heading, 1), {first, 1, last, 1}, SheetChart::Line::Solid, true},
                    {CellRange::cell(heading, 2), {first, 2, last, 2}, SheetChart::Line::Dotted, false},
                    {CellRange::cell(heading, 3), {first, 3, last, 3}, SheetChart::Line::Dashed, false}};
    sheet.insertChart(chart);
}

} // namespace

ReportSheet teoReportSheet(const QString& objectName, const QStringList& displayedLines, TeoMode mode,
                           const std::optional<TeoPayback>& payback)
{
    const TeoPaybackChart chart = payback ? paybackChart(*payback) : TeoPaybackChart{};
    return teoReportSheet(objectName, displayedLines, mode, payback.value_or(TeoPayback{}), chart);
}

ReportSheet teoReportSheet(const QString& objectName, const QStringList& displayedLines, TeoMode mode,
                           const TeoPayback& payback, const TeoPaybackChart& chart)
{
    ReportSheet sheet = OpenReportSheet();
    sheet.SetSheetName(QStringLiteral("ТЭО") + objectName);
    setSheetDefaults(sheet);
    for (int i = 1; i <= displayedLines.size(); ++i) {
        const QString row = QString::number(i);
        sheet.SetCellText(QStringLiteral("A") + row, displayedLines.at(i - 1));
        const QString range = QStringLiteral("A%1:E%1").arg(i);
        sheet.MergeRange(range);
        sheet.AlignRange(range, i <= 4 ? HAlign::Center : HAlign::Left);
    }
    // A chart needs a system and a saving (no figures without them).
    if (mode != TeoMode::NoSystem && !chart.savings.isEmpty())
        appendPaybackChart(sheet, static_cast<int>(displayedLines.size()) + 1, mode, payback, chart);
    return sheet;
}

} // namespace core
