#pragma once
// Message boxes of the program: a text and an OK button. All of them go through
// showMessage so that tests can read them instead of clicking modal boxes away.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace app {

enum class MessageKind { Information, Warning, Critical };

void showMessage(QWidget* parent, const QString& text, MessageKind kind = MessageKind::Information);

// Tests install a sink that receives every message instead of a box; an empty function
// restores the boxes.
using MessageSink = std::function<void(MessageKind kind, const QString& text)>;
void setMessageSinkForTesting(MessageSink sink);

// A question with the buttons "Да" and "Нет" ("Нет" chosen when the user just presses
// Enter or closes the box); true for "Да". Tests install a sink that answers instead.
bool askYesNo(QWidget* parent, const QString& text);
using QuestionSink = std::function<bool(const QString& text)>;
void setQuestionSinkForTesting(QuestionSink sink);

// A further button of a message, beside OK: its caption and what pressing it does. The box
// closes with it, unless it keeps the box open (a button that copies a text, say).
struct MessageButton {
    QString text;
    std::function<void()> action;
    bool keepsOpen = false;
};

// A message whose text the user can select and copy, with further buttons (none: OK alone).
void showMessage(QWidget* parent, const QString& text, MessageKind kind, const QList<MessageButton>& buttons);

// Tests install a sink that receives such messages with their buttons, to press them; without
// one, the sink above receives their text.
using MessageButtonSink =
    std::function<void(MessageKind kind, const QString& text, const QList<MessageButton>& buttons)>;
void setMessageButtonSinkForTesting(MessageButtonSink sink);

// A question with three buttons: the first is the default (Enter), the last answers Esc and
// the close box. Returns the index of the button chosen. Tests install a sink that answers
// instead.
int askChoice(QWidget* parent, const QString& text, const QStringList& buttons);
using ChoiceSink = std::function<int(const QString& text, const QStringList& buttons)>;
void setChoiceSinkForTesting(ChoiceSink sink);

} // namespace app
