#pragma once
// Message boxes of the program: a text and an OK button, and the questions it asks. A window
// shows them over itself with these plain calls; how they are shown and answered is the
// program's interaction the window was given (interaction.h): the desktop's boxes below, or a
// test's record and answers.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace app {

enum class MessageKind { Information, Warning, Critical };

void showMessage(QWidget* parent, const QString& text, MessageKind kind = MessageKind::Information);

// A question with the buttons "Да" and "Нет" ("Нет" chosen when the user just presses
// Enter or closes the box); true for "Да".
bool askYesNo(QWidget* parent, const QString& text);

// A further button of a message, beside OK: its caption and what pressing it does. The box
// closes with it, unless it keeps the box open (a button that copies a text, say).
struct MessageButton {
    QString text;
    std::function<void()> action;
    bool keepsOpen = false;
};

// A message whose text the user can select and copy, with further buttons (none: OK alone).
void showMessage(QWidget* parent, const QString& text, MessageKind kind, const QList<MessageButton>& buttons);

// A question with three buttons: the first is the default (Enter), the last answers Esc and
// the close box. Returns the index of the button chosen.
int askChoice(QWidget* parent, const QString& text, const QStringList& buttons);

// The desktop's boxes, modal over `parent`: the message (a standard box without further
// buttons, a box with selectable text and the buttons otherwise), the yes/no question and
// the question with several buttons, as described above.
void showMessageBox(QWidget* parent, const QString& text, MessageKind kind, const QList<MessageButton>& buttons);
bool askYesNoBox(QWidget* parent, const QString& text);
int askChoiceBox(QWidget* parent, const QString& text, const QStringList& buttons);

} // namespace app
