#pragma once
// The feasibility study's report sheet: the report lines as the report area shows them and,
// after a calculation that ran to its end, the payback chart with its data table.

#include "core/report/reportsheet.h"
#include "core/teo/teo.h"
#include "core/teo/teocalc.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace core {

// The message of an export with no calculated report.
inline const char16_t* const kCalculateFirstMessage = u"Расчитайте ТЭО.";

// The years the payback chart shows after year 0: the later of the simple and the discounted
// payback rounded down, plus 2, at least the horizon and 5 and at most 30 years (a payback beyond 30 years
// counts as 30). None when nothing is saved (yearlySaving <= 0).
int paybackChartYears(const TeoPayback& payback);
// The payback chart's figures for each of those years from year 0 (nothing saved yet): the
// cumulative money saving and the cumulative discounted saving, thousand roubles; worked out
// once, when the calculation runs to its end.
struct TeoPaybackChart {
    QList<double> savings;
    QList<double> discountedSavings;

    friend bool operator==(const TeoPaybackChart&, const TeoPaybackChart&) = default;
};
TeoPaybackChart paybackChart(const TeoPayback& payback);
QList<double> paybackChartSavings(const TeoPayback& payback);
QList<double> paybackChartDiscountedSavings(const TeoPayback& payback);
inline constexpr int kPaybackChartMinYears = 5;
inline constexpr int kPaybackChartMaxYears = 30;

// The report sheet: one row per displayed line of the report, merged over A:E, the first
// four rows centred and the rest left; named "ТЭО" followed by the record's object name.
// With the payback of the calculation those lines came from (and its mode), one empty row
// below the report holds the payback chart (the saving of the mode's system(s) by year
// against the cost of its works), and below the chart its data table under a caption.
ReportSheet teoReportSheet(const QString& objectName, const QStringList& displayedLines,
                           TeoMode mode = TeoMode::NoSystem, const std::optional<TeoPayback>& payback = std::nullopt);
// The same with the chart's figures worked out already (paybackChart of `payback`).
ReportSheet teoReportSheet(const QString& objectName, const QStringList& displayedLines, TeoMode mode,
                           const TeoPayback& payback, const TeoPaybackChart& chart);

} // namespace core
