#pragma once
// Shared helpers of the window tests: the running program (ProgramFixture: messages recorded,
// workbooks captured, the clock fixed, windows opened by their menu commands), the controls
// of a window found and used by name the way a user uses them, and (sheetcapture.h)
// spreadsheet output into a temporary folder with a fake opener.

#include "app/messages.h"
#include "app/objectslibrary.h"
#include "app/Main.h"
#include "app/program.h"
#include "app/reports.h"
#include "app/workingwindows.h"
#include "core/base/clock.h"
#include "sheetcapture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QTest>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <utility>

namespace testsupport {

// The program's reports captured as WorkbookCapture captures them, for as long as it lives.
class SpreadsheetCapture : public WorkbookCapture {
public:
    SpreadsheetCapture() { app::setReportHandOff(&handOff); }
    ~SpreadsheetCapture() { app::setReportHandOff(nullptr); }
};

// Records every message box instead of showing it, for the lifetime of the object; records
// every yes/no question too and answers it from `answers`, first to last ("Нет" when none
// is left).
class MessageRecorder {
public:
    MessageRecorder()
    {
        app::setMessageSinkForTesting([this](app::MessageKind kind, const QString& text) {
            kinds.append(kind);
            texts.append(text);
        });
        app::setQuestionSinkForTesting([this](const QString& text) {
            questions.append(text);
            return !answers.isEmpty() && answers.takeFirst();
        });
        app::setChoiceSinkForTesting([this](const QString& text, const QStringList&) {
            choices.append(text);
            return choiceAnswers.isEmpty() ? 0 : choiceAnswers.takeFirst();
        });
    }
    ~MessageRecorder()
    {
        app::setMessageSinkForTesting({});
        app::setQuestionSinkForTesting({});
        app::setChoiceSinkForTesting({});
    }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void clear()
    {
        kinds.clear();
        texts.clear();
    }
    QString last() const { return texts.isEmpty() ? QString() : texts.last(); }

    QList<app::MessageKind> kinds;
    QStringList texts;
    QStringList questions;
    QList<bool> answers; // true: "Да"
    // Questions with several buttons, answered from `choiceAnswers` by the button's index
    // (the default, the first button, when none is left).
    QStringList choices;
    QList<int> choiceAnswers;
};

// Waits until the window has the keyboard: the application's active window. (Qt counts a
// working window as active as soon as the main window, its transient parent, is; the
// keyboard follows only when the window system has activated the working window itself.)
inline bool waitForActive(QWidget* window, int timeoutMs = 5000)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, timeoutMs);
}

// The control of a window with the given object name; the test stops when there is none.
template <class T>
T* child(const QObject* window, const QString& name)
{
    T* control = window->findChild<T*>(name);
    if (!control)
        qFatal("no control %s in %s", qPrintable(name), qPrintable(window->objectName()));
    return control;
}

// A menu item's caption as the user reads it: without the '&' that marks its Alt letter.
inline QString caption(const QAction* item)
{
    return QString(item->text()).remove(QLatin1Char('&'));
}

// Chooses an item of a list as the user does: the list's change handler runs.
inline void choose(QComboBox* list, int item)
{
    list->setCurrentIndex(item);
    Q_EMIT list->activated(item);
}

// Types over the text of an edit key by key (Cyrillic too, as the keyboard sends it). A
// disabled edit, which the user cannot type into, gets its text set.
inline void type(QLineEdit* edit, const QString& text)
{
    if (!edit->isEnabled()) {
        edit->setText(text);
        return;
    }
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// The moment the fixture's clock shows: the date line of every report a test makes.
inline const QDateTime kFixedMoment(QDate(2024, 3, 5), QTime(9, 7, 3));

// The program as a user starts it, for one test function: make it in init(), drop it in
// cleanup(). Every message is recorded instead of shown, every workbook goes to a temporary
// folder (the opener records it), the clock stands at kFixedMoment, and the main window is
// shown and active.
class ProgramFixture {
public:
    ProgramFixture()
    {
        core::setClockForTesting([] { return kFixedMoment; });
        // The objects database of the run, never the user's; nothing chosen when the program
        // asks for an object (a test that needs one answers itself).
        app::ObjectsLibrary::setPathForTesting(objectsDir.filePath(QStringLiteral("objects.sqlite")));
        app::ObjectsLibrary::setObjectChoiceForTesting([](const QStringList&) { return QString(); });
        program = app::startProgram();
        if (!QTest::qWaitForWindowActive(main()))
            qWarning("the main window is not active");
    }
    ~ProgramFixture()
    {
        program.reset();
        core::setClockForTesting({});
        app::ObjectsLibrary::setObjectChoiceForTesting({});
        app::ObjectsLibrary::setPathForTesting({});
    }
    ProgramFixture(const ProgramFixture&) = delete;
    ProgramFixture& operator=(const ProgramFixture&) = delete;

    TMainForm* main() const { return program->MainForm.get(); }

    // Runs a command of the main window's menu (`N12`, `N44`, the hidden `N5` too) and returns
    // the working window it opened, once that window has the keyboard; none when the command
    // opens no window.
    QWidget* open(const QString& command)
    {
        QWidget* window = program->runCommand(command);
        if (window && !waitForActive(window))
            qWarning("window %s not active", qPrintable(window->objectName()));
        return window;
    }
    template <class Window>
    Window* open(const QString& command)
    {
        return qobject_cast<Window*>(open(command));
    }

    QTemporaryDir objectsDir;
    MessageRecorder messages;
    SpreadsheetCapture workbooks;
    std::unique_ptr<app::Program> program;
};

} // namespace testsupport
