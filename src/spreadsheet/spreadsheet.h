#pragma once
// Hands a finished ReportSheet to the user: written as a new .xlsx workbook in a private
// per-user folder and opened in the desktop's spreadsheet application.

#include "core/reportsheet.h"
#include "core/result.h"

#include <QString>
#include <functional>

namespace spreadsheet {

// Writes the sheet to a new uniquely named workbook and opens it. The workbook's path; a
// failure's reason is a Russian sentence with the system's reason (and the path of a
// workbook that was written but could not be opened).
core::Result<QString> ShowSpreadsheet(const core::ReportSheet& sheet);

// Writes the sheet to the given path (no opening); on failure nothing usable is left there.
core::Result<> writeXlsx(const core::ReportSheet& sheet, const QString& path);

// The step between the labels of a chart's axis of numbered categories (years): the smallest
// of 1, 2, 5, 10, 20, 50... that is at least a sixteenth of the number of points.
int categoryLabelStep(int points);

// Replaceable for tests: opens a written file; returns false when the desktop cannot.
using Opener = std::function<bool(const QString& path)>;
void setOpener(Opener opener);          // empty function: the desktop's default application
void setOutputDirForTesting(const QString& dir); // empty: the private folder under the temp dir

} // namespace spreadsheet
