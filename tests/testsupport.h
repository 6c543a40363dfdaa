#pragma once
// Shared helpers of the window tests: the running program (ProgramFixture: messages recorded,
// workbooks captured, the clock fixed, windows opened by their menu commands), the controls
// of a window found and used by name the way a user uses them, and (sheetcapture.h)
// spreadsheet output into a temporary folder with a fake opener.

#include "app/interaction.h"
#include "app/keyring.h"
#include "app/messages.h"
#include "app/objectslibrary.h"
#include "app/Main.h"
#include "app/program.h"
#include "app/reports.h"
#include "app/workingwindows.h"
#include "core/base/clock.h"
#include "sheetcapture.h"

#include <QAction>
#include <QHash>
#include <QSettings>
#include <QTimer>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <utility>

namespace testsupport {

// The program's reports captured as WorkbookCapture captures them: the test's interaction
// hands the program `handOff` as it stands when the program starts (ProgramFixture); its
// opener reads `openerSucceeds` at each report.
class SpreadsheetCapture : public WorkbookCapture {};

// Records every message instead of showing it; records every yes/no question too and
// answers it from `answers`, first to last ("Нет" when none is left), and every question with
// several buttons from `choiceAnswers`. It records what an interaction it answers in is
// asked, for as long as it lives.
class MessageRecorder {
public:
    MessageRecorder() = default;
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // Makes the interaction's messages and questions come here.
    void answerIn(app::Interaction& interaction)
    {
        interaction.message = [this](QWidget*, const QString& text, app::MessageKind kind,
                                     const QList<app::MessageButton>& buttons) {
            record(kind, text);
            QStringList captions;
            for (const app::MessageButton& button : buttons)
                captions.append(button.text);
            offered.append(captions);
            // The button the test presses, when this message has it.
            if (!presses.isEmpty())
                for (const app::MessageButton& button : buttons)
                    if (button.text == presses.first()) {
                        presses.removeFirst();
                        button.action();
                        break;
                    }
        };
        interaction.itemChoice = [this](QWidget*, const QString&, const QString& text, const QStringList& items) {
            lists.append(text);
            listed.append(items);
            return itemAnswers.isEmpty() ? -1 : itemAnswers.takeFirst();
        };
        interaction.yesNo = [this](QWidget*, const QString& text) {
            questions.append(text);
            return !answers.isEmpty() && answers.takeFirst();
        };
        interaction.choice = [this](QWidget*, const QString& text, const QStringList& buttons) {
            choices.append(text);
            choiceButtons.append(buttons);
            return choiceAnswers.isEmpty() ? 0 : choiceAnswers.takeFirst();
        };
    }
    void record(app::MessageKind kind, const QString& text)
    {
        kinds.append(kind);
        texts.append(text);
    }

    void clear()
    {
        kinds.clear();
        texts.clear();
    }
    QString last() const { return texts.isEmpty() ? QString() : texts.last(); }

    QList<app::MessageKind> kinds;
    QStringList texts;
    // The further buttons of each message (none for most), and the captions of the buttons to
    // press, first to last, each in the first message that has it.
    QList<QStringList> offered;
    QStringList presses;
    // Lists to choose from: the text over each, its items, and the index chosen, first to last
    // (-1, cancelled, when none is left).
    QStringList lists;
    QList<QStringList> listed;
    QList<int> itemAnswers;
    QStringList questions;
    QList<bool> answers; // true: "Да"
    // Questions with several buttons, answered from `choiceAnswers` by the button's index
    // (the default, the first button, when none is left).
    QStringList choices;
    QList<QStringList> choiceButtons; // the buttons of each, in order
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

// Clicks a check box on its box, as the user does (its handlers run; a disabled one stays as it is).
inline void click(QCheckBox* box)
{
    QApplication::processEvents(); // the view has placed the boxes of its cells
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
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

// In the objects window, as the user starts typing a new object: with an object chosen,
// "Новый объект" first clears the choice and the fields (pressed again once the fields are
// typed, it makes the object).
inline void startNewObject(QWidget* objects)
{
    if (child<QTableView>(objects, QStringLiteral("ObjectList"))->selectionModel()->hasSelection())
        QTest::mouseClick(child<QPushButton>(objects, QStringLiteral("ButtonNewObject")), Qt::LeftButton);
}

// The moment the fixture's clock shows: the date line of every report a test makes.
inline const QDateTime kFixedMoment(QDate(2024, 3, 5), QTime(9, 7, 3));

// A keyring in memory, answering on the event loop as the desktop's does: what it keeps, by key.
class MemoryKeyring : public app::Keyring {
public:
    void read(const QString& key, std::function<void(std::optional<QString>)> done) override
    {
        ++reads;
        const std::optional<QString> kept = passwords.contains(key) ? std::optional(passwords.value(key))
                                                                    : std::nullopt;
        QTimer::singleShot(0, [done, kept] { done(kept); });
    }
    void write(const QString& key, const QString& password, std::function<void(QString)> done) override
    {
        passwords.insert(key, password);
        QTimer::singleShot(0, [done] { done(QString()); });
    }
    void forget(const QString& key) override { passwords.remove(key); }

    QHash<QString, QString> passwords;
    int reads = 0;
};

// The program as a user starts it, for one test function: make it in init(), drop it in
// cleanup(). The program is given an interaction of the test's: every message is recorded
// instead of shown (`messages`), every workbook goes to a temporary folder (the opener records
// it, `workbooks`), the objects database is a new one in `objectsDir` and so is the file of
// the choices it remembers (`settingsPath`: a first start, never the user's settings), the
// object asked for and the files of the open and save dialogs are the test's answers. The
// clock stands at `moment` (kFixedMoment unless told), and the main window is shown and
// active. restart() ends the program and starts it again on the same database and settings,
// as the user does the next morning.
class ProgramFixture {
public:
    explicit ProgramFixture(const QDateTime& moment = kFixedMoment)
    {
        core::setClockForTesting([moment] { return moment; });
        start();
    }
    ~ProgramFixture()
    {
        program.reset();
        core::setClockForTesting({});
    }
    void restart()
    {
        program.reset();
        start();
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
    const QString settingsPath = objectsDir.filePath(QStringLiteral("settings.ini"));
    MemoryKeyring keyring;
    MessageRecorder messages;
    SpreadsheetCapture workbooks;
    // The object chosen when the program asks for one: gets the names offered and returns the
    // name chosen or typed. Unset: nothing is chosen (the question is cancelled).
    std::function<QString(const QStringList& names)> objectChoice;
    // The open and save dialogs: get the dialog (saving or not) and the file it offers (a save
    // offers the object name as the file name), and return the chosen file or an empty string
    // for a cancelled dialog. Unset: the real dialogs.
    std::function<QString(QWidget* parent, bool saving, const QString& offered)> fileDialog;
    std::unique_ptr<app::Program> program;

private:
    void start()
    {
        // The user's settings of the run (the objects database chosen, …), never the user's.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           objectsDir.filePath(QStringLiteral("settings")));
        app::Interaction interaction;
        interaction.keyring = &keyring;
        messages.answerIn(interaction);
        interaction.reports = workbooks.handOff;
        // The objects database of the run and what the program remembers, never the user's.
        interaction.objectsPath = objectsDir.filePath(QStringLiteral("objects.sqlite"));
        interaction.settingsPath = settingsPath;
        interaction.objectChoice = [this](QWidget*, const QStringList& names) {
            return objectChoice ? objectChoice(names) : QString();
        };
        interaction.fileChoice = [this](QWidget* parent, const app::FileDialogRequest& request) {
            return fileDialog ? fileDialog(parent, request.saving, request.offered)
                              : app::chooseFileInDialog(parent, request);
        };
        program = app::startProgram(std::move(interaction));
        if (!QTest::qWaitForWindowActive(main()))
            qWarning("the main window is not active");
    }
};

} // namespace testsupport
