#include "program.h"

#include "Main.h"
#include "handoff.h"
#include "pictures.h"
#include "style.h"
#include "workingwindows.h"

#include <QApplication>
#include <QFont>

namespace app {

Program::~Program()
{
    // The working windows go first: they hand control back to the main window.
    windows.reset();
    MainForm.reset();
}

std::unique_ptr<Program> startProgram()
{
    QApplication::setStyle(new ProgramStyle);
    QApplication::setApplicationName(QStringLiteral("podbor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Подбор оборудования"));
    QApplication::setOrganizationName(QStringLiteral("Завод Доркан"));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    QApplication::setWindowIcon(applicationIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("podbor"));

    auto program = std::make_unique<Program>();
    program->MainForm = std::make_unique<TMainForm>();
    program->windows = std::make_unique<WorkingWindows>(program->MainForm.get());
    TMainForm* main = program->MainForm.get();
    main->setWindows(program->windows.get());
    main->adjustSize();
    centreWindow(main);
    main->show();
    return program;
}

} // namespace app
