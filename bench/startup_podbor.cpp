// Starts the program as main() does (src/main.cpp), on a first start (settings of its own),
// and reports when its main window has first been shown (see startup_probe.h).
//
// With --tour it then opens every working window from the main window's commands in turn,
// lets it show, closes it, and writes each report once, so that the peak resident memory
// covers a whole short session and not only the start.

#include "startup_probe.h"

#include "app/Main.h"
#include "app/program.h"
#include "app/questionnairecontrols.h"
#include "core/questionnaire/questionnaire.h"
#include "core/selection/selectionreport.h"
#include "core/selection/sizing.h"
#include "core/teo/teoreport.h"
#include "spreadsheet/spreadsheet.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QTemporaryDir>

#include <cstring>

namespace {

void processEventsFor(int ms)
{
    QTimer wait;
    wait.setSingleShot(true);
    wait.start(ms);
    while (wait.isActive())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void writeReports()
{
    QTemporaryDir dir;
    const QDateTime moment = QDateTime::currentDateTime();
    core::SelectionReportInput sel;
    sel.mode = core::SelectionMode::ControlValve;
    sel.resultLines = core::PodborTVU({150, 70, 0.5, 6, 3, 1.5}, core::Medium::Water).lines;
    sel.moment = moment;
    app::ControlValues controls;
    for (int i = 1; i <= 80; ++i)
        controls.texts.insert(QStringLiteral("Edit%1").arg(i), QStringLiteral("Значение %1").arg(i));
    auto individual = app::answersFrom<core::IndividualHeatPointAnswers>(controls);
    auto block = app::answersFrom<core::BlockHeatPointAnswers>(controls);
    auto exchanger = app::answersFrom<core::PlateHeatExchangerAnswers>(controls);
    individual.filledAt = block.filledAt = exchanger.filledAt = moment;
    QList<core::ReportSheet> sheets{
        core::buildSelectionReport(sel),
        core::buildQuestionnaireSheet(individual),
        core::buildQuestionnaireSheet(block),
        core::buildQuestionnaireSheet(exchanger),
        core::teoReportSheet(QStringLiteral("Объект"),
                             QStringList(60, QStringLiteral("Строка отчета ТЭО 1234,56 Гкал"))),
    };
    int n = 0;
    for (const core::ReportSheet& sheet : sheets)
        (void)spreadsheet::writeXlsx(sheet, dir.filePath(QStringLiteral("r%1.xlsx").arg(++n)));
}

void tour(TMainForm* main)
{
    const auto closeOthers = [main] {
        processEventsFor(50);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main && w->isVisible() && w->isWindow())
                w->close();
        processEventsFor(10);
    };
    // The selection window in each family's mode and the questionnaires, by the menu items
    // that open them.
    for (const char* item : {"N12", "N13", "N14", "N27", "N35", "N36", "N2"}) {
        main->findChild<QAction*>(QLatin1String(item))->trigger();
        closeOthers();
    }
    using Command = void (TMainForm::*)();
    const Command commands[] = {&TMainForm::N44Click, &TMainForm::N5Click, &TMainForm::N10Click};
    for (Command command : commands) {
        (main->*command)();
        closeOthers();
    }
    writeReports();
}

} // namespace

int main(int argc, char* argv[])
{
    const long long mainNs = startupprobe::monotonicNs();
    const bool withTour = argc > 1 && std::strcmp(argv[1], "--tour") == 0;
    QApplication application(argc, argv);
    // A first start every time, whatever the user running the benchmark has chosen before.
    QTemporaryDir settings;
    app::Interaction interaction;
    interaction.settingsPath = settings.filePath(QStringLiteral("podbor.conf"));
    auto program = app::startProgram(std::move(interaction));
    TMainForm* main = program->MainForm.get();
    new startupprobe::FirstPaint(main, mainNs, [main, withTour] {
        if (withTour)
            tour(main);
        QCoreApplication::quit();
    });
    return application.exec();
}
