// Renders every window of the program, in each of its modes, to PNG files, for a look at
// the layout without a display: QT_QPA_PLATFORM=offscreen podbor-screenshots OUTDIR [dpr]

#include "app/Main.h"
#include "app/PasswordDialog.h"
#include "app/interaction.h"
#include "app/keptdocuments.h"
#include "app/messages.h"
#include "app/objectslibrary.h"
#include "app/program.h"
#include "app/workingwindows.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QDir>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

// Runs in two stages: first the program is started on a temporary database filled with sample
// records, then a timer callback inside the event loop opens the windows one after another, grabs
// each to a PNG and quits. The lambdas capture locals by reference, which holds because main stays
// inside exec() while they run.
int main(int argc, char* argv[])
{
    // Qt reads the scale factor while QApplication is constructed, so it has to be set before that
    // line. With "2", a window of 800 by 600 gives a picture of 1600 by 1200 pixels.
    if (argc > 2)
        qputenv("QT_SCALE_FACTOR", argv[2]);
    QApplication application(argc, argv);
    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(outDir);
    // No message is shown; the objects window shows a database of its own with two objects,
    // and the windows start as at a first start: never the user's database or settings.
    app::Interaction interaction;
    // The empty handler returns at once, so a message raised during the run waits for no click.
    interaction.message = [](QWidget*, const QString&, app::MessageKind, const QList<app::MessageButton>&) {};
    // Declared before the program and so destroyed after it: the directory with the database and
    // the settings is removed only once the program that uses them is gone.
    QTemporaryDir objectsDir;
    interaction.objectsPath = objectsDir.filePath(QStringLiteral("objects.sqlite"));
    interaction.settingsPath = objectsDir.filePath(QStringLiteral("settings.ini")); // a first start
    auto program = app::startProgram(std::move(interaction));
    // With a null store the sample data is skipped and the windows are still rendered, only
    // without it.
    if (store::ObjectStore* objects = program->library.get()->store(nullptr)) {
        static_cast<void>(objects->createObject({QStringLiteral("Котельная"),
                                                 QStringLiteral("ул. Садовая, 3"),
                                                 QStringLiteral("МУП «Теплосеть»"),
                                                 {},
                                                 {}}));
        // Unlike the first object's, this result is kept: its id ties the documents below to the
        // school, and nothing more is added if creation failed.
        const core::Result<qint64> school = objects->createObject({QStringLiteral("Школа № 5"),
                                                                   QStringLiteral("г. Город, ул. Ленина, 1"),
                                                                   QStringLiteral("Администрация"),
                                                                   QStringLiteral("Иванов И. И., +7 000 000-00-00"),
                                                                   {}});
        if (school) {
            program->library.get()->setCurrentObject(*school, QStringLiteral("Школа № 5"));
            const core::KeptDocument study{QStringLiteral("ТЭО: Школа № 5"), core::KeptStudy{}, {}};
            static_cast<void>(objects->saveDocument(*school, 0, app::storedOf(study)));
            const core::KeptDocument valve{QStringLiteral("Запорно-регулирующий клапан (ТВУ)"),
                                           core::KeptSelection{core::SelectionMode::ControlValve, {}},
                                           {}};
            // Chosen in the list, its title under it.
            if (const auto kept = objects->saveDocument(*school, 0, app::storedOf(valve)))
                program->library.get()->setCurrentDocument(kept->documentId);
            // A price list of a few models, and a sizing that lists one of them.
            static_cast<void>(
                objects->importPriceList(QStringLiteral("Прайс-лист 2024.xlsx"),
                                         {{QStringLiteral("ЭНС-03"), 4567890, QStringLiteral("шт."), 4},
                                          {QStringLiteral("ТВУ-25/17"), 1234560, QStringLiteral("компл."), 5},
                                          {QStringLiteral("ЛДН-32.6,3.1.1"), 700050, QStringLiteral("шт."), 8}}));
            // Input is kept as text, in the form a user types it, with a decimal comma as in
            // "0,5". The two temperatures set only the text and leave the other fields at their
            // defaults.
            core::SelectionTexts network;
            network[core::SelectionInput::InletPressure] = {QStringLiteral("6"), 3, QStringLiteral("кг/см2")};
            network[core::SelectionInput::OutletPressure] = {QStringLiteral("3"), 3, QStringLiteral("кг/см2")};
            network[core::SelectionInput::SupplyTemperature].text = QStringLiteral("150");
            network[core::SelectionInput::ReturnTemperature].text = QStringLiteral("70");
            network[core::SelectionInput::Load] = {QStringLiteral("0,5"), 2, QStringLiteral("Гкал/час")};
            network[core::SelectionInput::Resistance] = {QStringLiteral("1,5"), 1, QStringLiteral("М.в,стб.")};
            const core::KeptDocument elevator{QStringLiteral("Регулирующий гидроэлеватор (ЭНС)"),
                                              core::KeptSelection{core::SelectionMode::Hydroelevator, network},
                                              {}};
            static_cast<void>(objects->saveDocument(*school, 0, app::storedOf(elevator)));
            // A document damaged by hand: the objects window marks it and says why.
            static_cast<void>(objects->saveDocument(
                *school, 0,
                {QStringLiteral("selection"),
                 QStringLiteral("Регулирующий гидроэлеватор (ЭНС)"),
                 QStringLiteral("{\"format\": 1, \"family\": \"hydroelevator\", \"inputs\": {\"Memo2\": {}}}"),
                 {}}));
        }
    }
    TMainForm* main = program->MainForm.get();

    // Handling one event can post others, such as a layout request followed by a repaint, so a
    // single pass could leave a window half laid out. Five passes let these chains run out before
    // a grab.
    auto settle = [] {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    };
    // Settles the window first, then renders it into outDir; the name "main" gives
    // outDir/main.png. An existing file of the same name is overwritten, so names must differ
    // within a run.
    auto save = [&](QWidget* w, const QString& name) {
        settle();
        w->grab().save(outDir + QLatin1Char('/') + name + QStringLiteral(".png"));
    };

    // The callback can fire only once exec() runs below; the 1200 ms leave the main window time to
    // finish starting.
    QTimer::singleShot(1200, [&] {
        save(main, QStringLiteral("main"));
        // popup() returns at once, where exec() would block until the menu closed and the grab
        // would never be reached.
        main->findChild<QMenu*>(QStringLiteral("NObjectsMenu"))->popup(main->mapToGlobal(QPoint(400, 20)));
        // The menu is a top-level window of its own and would not appear in a grab of the main
        // window, so it is grabbed itself.
        save(main->findChild<QMenu*>(QStringLiteral("NObjectsMenu")), QStringLiteral("main_objects_menu"));
        main->findChild<QMenu*>(QStringLiteral("NObjectsMenu"))->hide();
        // Every command of the main window that opens a window, the hidden ones too.
        const char* const commands[] = {"N12", "N13", "N14", "N27",      "N35",        "N36",           "N2",
                                        "N44", "N5",  "N10", "NObjects", "NPriceList", "NStoreSettings"};
        for (const char* command : commands) {
            // A command that yields no window aborts the run, so a renamed or broken command can't
            // pass as a missing picture.
            QWidget* window = program->runCommand(QString::fromLatin1(command));
            if (!window)
                qFatal("command %s opens no window", command);
            // The command is part of the file name, so a window class opened by several commands
            // in different modes gets one picture for each.
            save(window, window->objectName() + QLatin1Char('_') + QString::fromLatin1(command));
            if (QLatin1String(command) == QLatin1String("NObjects")) {
                // The commercial proposal of the current object, from the objects window.
                if (auto* button = window->findChild<QPushButton*>(QStringLiteral("ButtonProposal"))) {
                    button->click();
                    // click() runs the connected handlers before it returns, so the proposal can
                    // be looked up right away. If no other window has opened, control falls
                    // through to the common close below.
                    if (QWidget* proposal = program->windows->openWindow(); proposal && proposal != window) {
                        save(proposal, proposal->objectName());
                        proposal->close();
                        // Skips the rest of the loop body, so on this path only the proposal is
                        // closed here.
                        continue;
                    }
                }
            }
            // The settings window with the server chosen too.
            if (auto* server = window->findChild<QRadioButton*>(QStringLiteral("RadioServerStore"))) {
                server->setChecked(true);
                // A second picture of the same window: the one above, named after the command,
                // shows the initial choice, this one the server's fields.
                save(window, window->objectName() + QStringLiteral("_server"));
            }
            window->close();
        }
        // The server's password, asked after a refusal.
        TPasswordDialog password(main, QStringLiteral("ivanov@server.office:5432/podbor"),
                                 [](const QString&) { return QString(); });
        // Set before the dialog is shown, so that the grab includes the error text.
        password.showError(QStringLiteral(
            "сервер не принял пароль пользователя \"ivanov\" (неверный пароль или такого пользователя нет)"));
        // show() instead of exec(), which would wait for an answer that nobody gives.
        password.show();
        save(&password, QStringLiteral("PasswordDialog"));
        password.hide();
        // Ends the exec() below once this callback returns; without it the process would keep
        // running after the last picture.
        QApplication::quit();
    });
    return application.exec();
}
