#pragma once
// Hands a finished report to the user's spreadsheet application.

class QWidget;

namespace core {
class ReportSheet;
}

namespace app {

// Writes the report as a new workbook and opens it; a failure reaches the user in an error
// box with the system's reason (and the path of a workbook that was written). True when the
// workbook was written and opened.
bool presentReport(QWidget* parent, const core::ReportSheet& sheet);

} // namespace app
