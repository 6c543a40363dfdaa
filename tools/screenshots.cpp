// Renders every window of the program, in each of its modes, to PNG files, for a look at
// the layout without a display: QT_QPA_PLATFORM=offscreen podbor-screenshots OUTDIR [dpr]

#include "app/Main.h"
#include "app/messages.h"
#include "app/program.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[])
{
    if (argc > 2)
        qputenv("QT_SCALE_FACTOR", argv[2]);
    QApplication application(argc, argv);
    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(outDir);
    app::setMessageSinkForTesting([](app::MessageKind, const QString&) {});
    auto program = app::startProgram();
    TMainForm* main = program->MainForm.get();

    auto settle = [] {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    };
    auto save = [&](QWidget* w, const QString& name) {
        settle();
        w->grab().save(outDir + QLatin1Char('/') + name + QStringLiteral(".png"));
    };

    QTimer::singleShot(1200, [&] {
        save(main, QStringLiteral("main"));
        // Every command of the main window that opens a window, the hidden ones too.
        const char* const commands[] = {"N12", "N13", "N14", "N27", "N35", "N36", "N2", "N44", "N5", "N10"};
        for (const char* command : commands) {
            QWidget* window = program->runCommand(QString::fromLatin1(command));
            if (!window)
                qFatal("command %s opens no window", command);
            save(window, window->objectName() + QLatin1Char('_') + QString::fromLatin1(command));
            window->close();
        }
        QApplication::quit();
    });
    return application.exec();
}
