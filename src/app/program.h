#pragma once
// Program start: the main window is made and shown; the working windows are made the first
// time the user opens them (workingwindows.h). main() and the GUI tests both start the
// program through startProgram().

#include <memory>

class TMainForm;

namespace app {

class WorkingWindows;

struct Program {
    std::unique_ptr<TMainForm> MainForm;
    std::unique_ptr<WorkingWindows> windows;
    ~Program();
};

// Sets the application's names and font, makes the main window and shows it.
// A QApplication must exist.
std::unique_ptr<Program> startProgram();

} // namespace app
