#pragma once
// What the program asks its user and where it hands its outputs, as one value: how a message
// is shown and a question answered, where reports go and what opens them, the objects
// database, where the user's choices are remembered, how an object and a file are chosen. A value made with nothing set
// is the desktop's: message boxes, dialogs, the private report folder and the desktop's opener, the user's data folder.
//
// startProgram() is given one (main() the desktop's, a window test its own that records and
// answers); the program keeps it and gives it to every window it makes. A window keeps
// making its plain calls over itself (showMessage, askYesNo, askChoice, presentReport,
// chooseFile): they find the interaction through the window.

#include "messages.h"

#include "spreadsheet/handoff.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QSettings;
class QWidget;

namespace app {

class Keyring;

// An open or save dialog: what it offers and what it lists.
struct FileDialogRequest {
    bool saving = false; // a save dialog; else an open dialog
    QString offered;     // the file the dialog offers first (none: empty)
    QStringList nameFilters;
    QString defaultSuffix; // added to a name typed without one
};

// The desktop's dialogs: the object to keep a document with, one of `names` or a new one by
// the name typed (the name, empty when cancelled); a file in an open or save dialog (its path,
// empty when cancelled); one of `items` (its index, -1 when cancelled).
QString chooseObjectInDialog(QWidget* parent, const QStringList& names);
QString chooseFileInDialog(QWidget* parent, const FileDialogRequest& request);
int chooseItemInDialog(QWidget* parent, const QString& title, const QString& text, const QStringList& items);

struct Interaction {
    // How a message is shown over a window: its text and kind, with further buttons beside
    // OK (none: OK alone).
    std::function<void(QWidget* parent, const QString& text, MessageKind kind, const QList<MessageButton>& buttons)>
        message = showMessageBox;
    // How a question with "Да" and "Нет" is answered: true for "Да".
    std::function<bool(QWidget* parent, const QString& text)> yesNo = askYesNoBox;
    // How a question with several buttons is answered: the index of the button chosen.
    std::function<int(QWidget* parent, const QString& text, const QStringList& buttons)> choice = askChoiceBox;
    // Where the reports go and what opens them (left empty: the private folder under the
    // temporary directory and the desktop's opener).
    spreadsheet::HandOff reports;
    // The objects database file (empty: objects.sqlite in the user's data folder).
    QString objectsPath;
    // The file of what the program remembers for its user (empty: the user's settings, where
    // QSettings keeps them): the databases it keeps, the current object, the windows' choices
    // (rememberedchoices.h), the terms and the manager of a commercial proposal.
    QString settingsPath;
    // How the object to keep a document with is chosen: given the names of the objects, the
    // name chosen or typed; empty when cancelled.
    std::function<QString(QWidget* parent, const QStringList& names)> objectChoice = chooseObjectInDialog;
    // How a file is chosen in an open or save dialog: its path; empty when cancelled.
    std::function<QString(QWidget* parent, const FileDialogRequest& request)> fileChoice = chooseFileInDialog;
    // How one of a list is chosen (a copy of the database, say): its index; -1 when cancelled.
    std::function<int(QWidget* parent, const QString& title, const QString& text, const QStringList& items)>
        itemChoice = chooseItemInDialog;
    // Where a password the user asks to be remembered is kept (none: the desktop's keyring,
    // keyring.h).
    Keyring* keyring = nullptr;
};

// Gives a window made by the program the interaction its plain calls go through; the
// interaction must outlive the window.
void giveInteraction(QWidget* window, const Interaction& interaction);
// The interaction of the widget's window (of the nearest widget up from it that was given
// one); the desktop's for a widget of no such window, or none.
const Interaction& interactionOf(const QWidget* widget);

// A file chosen in an open or save dialog over `parent`; empty when cancelled.
QString chooseFile(QWidget* parent, const FileDialogRequest& request);

// What the program remembers for its user: the interaction's settings file (INI), else the
// user's settings; and so for the interaction of the window.
std::unique_ptr<QSettings> settingsOf(const Interaction& interaction);
std::unique_ptr<QSettings> userSettings(const QWidget* window);

} // namespace app
