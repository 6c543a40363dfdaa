/*
 * Builds the program's long-lived parts in dependency order and joins them by references and raw
 * pointers, with the Program object owning them all. Application-wide settings come first, so a
 * QApplication must already exist. Then come the main window, the remembered choices, the objects
 * library, the working windows and the object work, each made after the parts it is handed.
 * Teardown releases the users of a part before the part itself.
 */
#include "program.h"

#include "Main.h"
#include "clientarea.h"
#include "objectslibrary.h"
#include "movetoserver.h"
#include "objectwork.h"
#include "pictures.h"
#include "rememberedchoices.h"
#include "style.h"
#include "windowfont.h"
#include "workingwindows.h"

#include <QAction>
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace app {

Program::~Program()
{
    // The working windows go first: they hand control back to the main window.
    objectWork.reset();
    windows.reset();
    // Both objects released above were handed this library without owning it, so it has to outlast
    // them.
    library.reset();
    MainForm.reset();
    choices.reset(); // the windows' lists keep their choices here to the end
}

namespace {

// Qt's own texts (file dialogs, standard buttons) in Russian, as the program's own are;
// installed once for the application.
void installQtTranslations()
{
    // The object name marks the translator under qApp: a second call finds it and returns. It
    // stays there even if loading fails, so loading is not tried again.
    static const char kName[] = "podborQtTranslations";
    if (qApp->findChild<QTranslator*>(QLatin1String(kName)))
        return;
    auto* texts = new QTranslator(qApp);
    texts->setObjectName(QLatin1String(kName));
    if (texts->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(texts);
}

} // namespace

// Looks the action up by its object name, at any depth under the main window; an unknown name
// gives null. A disabled action ignores trigger(), and the result is then whatever window was
// already open.
QWidget* Program::runCommand(const QString& command)
{
    auto* item = MainForm->findChild<QAction*>(command);
    if (!item)
        return nullptr;
    item->trigger();
    return windows->openWindow();
}

std::unique_ptr<Program> startProgram(Interaction interaction)
{
    QApplication::setStyle(new ProgramStyle);
    installQtTranslations();
    QApplication::setApplicationName(QStringLiteral("podbor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Подбор оборудования"));
    QApplication::setOrganizationName(QStringLiteral("Завод Доркан"));
    QApplication::setFont(windowFont());
    QApplication::setWindowIcon(applicationIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("podbor"));

    auto program = std::make_unique<Program>();
    // The parameter is moved from here, so everything below must use program->interaction.
    program->interaction = std::move(interaction);
    program->MainForm = std::make_unique<TMainForm>();
    giveInteraction(program->MainForm.get(), program->interaction);
    program->choices = std::make_unique<RememberedChoices>(program->interaction);
    program->library = std::make_unique<ObjectsLibrary>(program->interaction);
    program->library->restoreCurrentObject();
    program->windows = std::make_unique<WorkingWindows>(program->MainForm.get(), program->library.get(),
                                                        program->interaction, program->choices.get());
    // Must exist before the first working window is made, since only windows made afterwards are
    // joined to the objects.
    program->objectWork = std::make_unique<ObjectWork>(*program->windows, *program->library);
    TMainForm* main = program->MainForm.get();
    main->setWindows(program->windows.get(), program->library.get());
    main->setMoveToServer([main, library = program->library.get()] { moveToServer(main, *library); });
    // Sizing comes before centring, because the centred position depends on the final size.
    fitToScreen(main, main->screen());
    centreWindow(main);
    main->show();
    return program;
}

} // namespace app
