#pragma once
// Hands a finished report to the user's spreadsheet application.

#include "core/base/result.h"

#include <QList>
#include <QString>

class QWidget;

namespace core {
class ReportSheet;
}
namespace spreadsheet {
struct HandOff;
}

namespace app {

struct Interaction;

// What the user reads when a written report could not be opened: that it was written, why
// it did not open, and its full path; with the button that shows its folder and the one that
// copies the report's path (the message stays open for it). Where the folder cannot be shown
// either, the user reads so (kFolderNotOpened) with the folder's full path and its copy button.
extern const QString kReportNotOpened; // %1: the reason, %2: the path
extern const QString kShowReportFolder;
extern const QString kCopyPath;
extern const QString kFolderNotOpened; // %1: the reason, %2: the folder

// Writes the report as a new workbook and opens it; the workbook's path. A failure to write
// reaches the user in an error box with the system's reason. When the workbook was written
// but the desktop does not open it, the user reads so (kReportNotOpened) with its buttons,
// possibly after this has returned. Where the workbook goes, what opens it and how the
// messages are shown is the interaction of the parent's window (interaction.h).
core::Result<QString> presentReport(QWidget* parent, const core::ReportSheet& sheet);
// The same for a workbook of several sheets.
core::Result<QString> presentReport(QWidget* parent, const QList<core::ReportSheet>& sheets);
// The same through the interaction given, for a caller that holds it (over no window, maybe).
core::Result<QString> presentReport(const Interaction& interaction, QWidget* parent,
                                    const QList<core::ReportSheet>& sheets);

// What the user reads when a written PDF could not be opened (%1: the reason, %2: the path),
// with the same buttons.
extern const QString kPdfNotOpened;

// Writes the sheets as a PDF document at `path` (spreadsheet/pdf.h, titled `title`) and opens it
// in the desktop's PDF viewer; the path. A failure to write reaches the user in an error box;
// when the desktop does not open it, the user reads so (kPdfNotOpened) with the buttons of a
// report, as for a workbook.
core::Result<QString> presentPdf(QWidget* parent, const QList<core::ReportSheet>& sheets, const QString& path,
                                 const QString& title);

} // namespace app
