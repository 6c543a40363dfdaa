#pragma once
// The hand-off between the main window and a working window: opening disables the main
// window, sets the caption of a shared window and shows the target without waiting;
// every close of a working window enables the main window again.

#include <QString>

class QWidget;

namespace core {
class ReportSheet;
}

namespace app {

void openWorkingWindow(QWidget* mainWindow, QWidget* target, const QString& caption = QString());
void returnToMainWindow(QWidget* mainWindow);

// Moves a window so that it stands centred on another window, or on its screen when there is
// no such window or it is hidden.
void centreWindow(QWidget* window, const QWidget* over = nullptr);

// Flags of a window with a fixed border and only the close box in its title bar.
void makeFixedToolWindow(QWidget* window, int clientWidth, int clientHeight);

// Sets the window font of the program's windows (the design's pixel size).
void applyWindowFont(QWidget* window, int pixelSize = 12);

// Hands a finished report to the user's spreadsheet application; a failure reaches the
// user in an error box with the system's reason (and the path of a written file).
// Returns true when the workbook was written and opened.
bool presentReport(QWidget* parent, const core::ReportSheet& sheet);

} // namespace app
