#include "program.h"

#include "Gidroelevator.h"
#include "InfoZavod.h"
#include "Kontakts.h"
#include "Main.h"
#include "Oprosnik.h"
#include "Teo.h"
#include "handoff.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

namespace app {

Program::~Program()
{
    // The working windows go first: their close handlers refer to the main window.
    Kontakt.reset();
    OprList.reset();
    TexOb.reset();
    SelectRtForm.reset();
    InfoForm.reset();
    MainForm.reset();
}

std::unique_ptr<Program> startProgram()
{
    QApplication::setApplicationName(QStringLiteral("podbor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Подбор оборудования"));
    QApplication::setOrganizationName(QStringLiteral("Завод Доркан"));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/app_icon.png")));
    QGuiApplication::setDesktopFileName(QStringLiteral("podbor"));

    auto program = std::make_unique<Program>();
    program->MainForm = std::make_unique<TMainForm>();
    QWidget* mainWidget = program->MainForm.get();
    program->InfoForm = std::make_unique<TInfoForm>(mainWidget);
    program->SelectRtForm = std::make_unique<TSelectRtForm>(mainWidget);
    program->TexOb = std::make_unique<TTexOb>(mainWidget);
    program->OprList = std::make_unique<TOprList>(mainWidget);
    program->Kontakt = std::make_unique<TKontakt>(mainWidget);
    program->MainForm->setWindows(program->InfoForm.get(), program->SelectRtForm.get(), program->TexOb.get(),
                                  program->OprList.get(), program->Kontakt.get());
    TMainForm* main = program->MainForm.get();
    main->adjustSize();
    app::centreWindow(main);
    main->show();
    return program;
}

} // namespace app
