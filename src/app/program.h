#pragma once
// Program start: the main window is made and shown; the working windows are made the first
// time the user opens them (workingwindows.h). main() and the GUI tests both start the
// program through startProgram(), each with the interaction it is to have (interaction.h):
// main() the desktop's, a test its own.

#include "app/interaction.h"

#include <memory>

class QString;
class QWidget;
class TMainForm;

namespace app {

class ObjectsLibrary;
class ObjectWork;
class RememberedChoices;
class WorkingWindows;

struct Program {
    // What the program asks its user and where it hands its outputs; every window has it.
    Interaction interaction;
    // The windows' choices remembered from one start to the next (the interaction's settings).
    std::unique_ptr<RememberedChoices> choices;
    std::unique_ptr<TMainForm> MainForm;
    // The customer objects: the database and the current object.
    std::unique_ptr<ObjectsLibrary> library;
    std::unique_ptr<WorkingWindows> windows;
    // What the working windows keep with the objects.
    std::unique_ptr<ObjectWork> objectWork;
    ~Program();

    // Runs a command of the main window's menu as the user's click does (`N12`, `N44`, also
    // the hidden ones) and returns the working window it opened; none when the command opens
    // no window (or there is no such command).
    QWidget* runCommand(const QString& command);
};

// Sets the application's names and font, makes the main window and shows it; the program asks
// and hands over through `interaction`. A QApplication must exist.
std::unique_ptr<Program> startProgram(Interaction interaction = {});

} // namespace app
