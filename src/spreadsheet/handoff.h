#pragma once
// Hands a finished ReportSheet to the user: written as a new .xlsx workbook in a private
// per-user folder and opened in the desktop's spreadsheet application.

#include "core/report/reportsheet.h"
#include "core/base/result.h"

#include <QList>
#include <QString>
#include <functional>

namespace spreadsheet {

// Tells that a written workbook could not be opened: its path, and why (a Russian phrase
// with the opener's own words).
using OpenFailure = std::function<void(const QString& path, const QString& reason)>;

// Opens a written file; returns false when it cannot (reported at once).
using Opener = std::function<bool(const QString& path)>;

// Where the workbooks go and what opens them. Left empty, the private folder under the
// temporary directory and the desktop's opener; a test sets its own folder and opener.
struct HandOff {
    QString folder;
    Opener opener;
};

// Writes the sheet to a new uniquely named workbook and opens it in the desktop's spreadsheet
// application. The workbook's path once it is written; a failure to write is a Russian
// sentence with the system's reason. The opening is watched without waiting for it: the
// desktop's opener (xdg-open, open) runs as a process, and when it cannot start or ends with
// an error within a short while, onFailure is called, later, from the event loop; an opener
// still running then is taken as an application that is starting and is not reported.
core::Result<QString> ShowSpreadsheet(const core::ReportSheet& sheet, OpenFailure onFailure = {},
                                      const HandOff& handOff = {});
// The same for a workbook of several sheets, in their order (their names differ); the file is
// named after the first.
core::Result<QString> ShowSpreadsheet(const QList<core::ReportSheet>& sheets, OpenFailure onFailure = {},
                                      const HandOff& handOff = {});

// Opens a file written elsewhere (a PDF the user saved, say) as ShowSpreadsheet opens a
// workbook: with the hand-off's opener where it has one, else the desktop's, watched the same
// way; `suffix` ("pdf") names the kind of file in the reason of a failure.
void openWrittenFile(const QString& path, const QString& suffix, OpenFailure onFailure = {},
                     const HandOff& handOff = {});

// The desktop's own opener of files and folders, where it is a program (the package depends on
// it); empty where the desktop services open files themselves.
QString desktopOpener();

// Shows a folder in the desktop's file manager, without waiting; watched as the opening of a
// workbook is: when the desktop cannot show it, onFailure is called (later) with the folder
// and why.
void showFolder(const QString& folder, OpenFailure onFailure = {});

} // namespace spreadsheet
