#pragma once
// What the program's windows share: where a window is placed, its border and font, and
// how a finished report is handed to the user's spreadsheet application. (How the main
// window hands control to a working window and gets it back: workingwindows.h.)

#include <QString>

class QWidget;

namespace core {
class ReportSheet;
}

namespace app {

// Moves a window so that it stands centred on another window, or on its screen when there is
// no such window or it is hidden.
void centreWindow(QWidget* window, const QWidget* over = nullptr);

// Sets the window font of the program's windows (the design's pixel size).
void applyWindowFont(QWidget* window, int pixelSize = 12);

// Hands a finished report to the user's spreadsheet application; a failure reaches the
// user in an error box with the system's reason (and the path of a written file).
// Returns true when the workbook was written and opened.
bool presentReport(QWidget* parent, const core::ReportSheet& sheet);

} // namespace app
