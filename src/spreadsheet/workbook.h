#pragma once
// Writes ReportSheets as an .xlsx workbook (libxlsxwriter): cells, merges, the look of
// columns, page setup, charts and pictures, laid out as the page layout works it out.

#include "core/report/reportsheet.h"
#include "core/base/result.h"

#include <QList>
#include <QString>

namespace spreadsheet {

// Writes the sheet to the given path (no opening); on failure nothing usable is left there.
core::Result<> writeXlsx(const core::ReportSheet& sheet, const QString& path);
// The same for several sheets, in their order (their names differ).
core::Result<> writeXlsx(const QList<core::ReportSheet>& sheets, const QString& path);

// The step between the labels of a chart's axis of numbered categories (years): the smallest
// of 1, 2, 5, 10, 20, 50... that is at least a sixteenth of the number of points.
int categoryLabelStep(int points);

} // namespace spreadsheet
