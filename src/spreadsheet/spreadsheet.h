#pragma once
// Hands a finished ReportSheet to the user: written as a new .xlsx workbook in a private
// per-user folder and opened in the desktop's spreadsheet application.

#include "core/reportsheet.h"

#include <QString>
#include <functional>

namespace spreadsheet {

struct ShowResult {
    bool ok = false;
    QString path;  // the written workbook, when it was written
    QString error; // a Russian message with the system's reason, when !ok
};

// Writes the sheet to a new uniquely named workbook and opens it.
ShowResult ShowSpreadsheet(const core::ReportSheet& sheet);
// Ends the hand-off; the workbook stays open in the application.
void ReleaseSpreadsheet();

// Writes the sheet to the given path (no opening). Returns an empty string on success,
// else the reason.
QString writeXlsx(const core::ReportSheet& sheet, const QString& path);

// Replaceable for tests: opens a written file; returns false when the desktop cannot.
using Opener = std::function<bool(const QString& path)>;
void setOpener(Opener opener);          // empty function: the desktop's default application
void setOutputDirForTesting(const QString& dir); // empty: the private folder under the temp dir

} // namespace spreadsheet
