/*
 * Carries the program's messages and questions from a window to the user. The plain calls look up
 * the interaction of the parent window and hand the text to it; the functions ending in Box build
 * the real QMessageBox and block until it is answered. Both halves use the same button lists and
 * the same return values, so one can stand behind the other.
 */
#include "messages.h"

#include "interaction.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace app {

namespace {
QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Critical:
        // Critical leaves the switch and returns below, so every path has a value while the switch
        // still names each kind.
        break;
    }
    return QMessageBox::Critical;
}
} // namespace

void showMessage(QWidget* parent, const QString& text, MessageKind kind)
{
    showMessage(parent, text, kind, {});
}

void showMessage(QWidget* parent, const QString& text, MessageKind kind, const QList<MessageButton>& buttons)
{
    interactionOf(parent).message(parent, text, kind, buttons);
}

bool askYesNo(QWidget* parent, const QString& text)
{
    return interactionOf(parent).yesNo(parent, text);
}

int askChoice(QWidget* parent, const QString& text, const QStringList& buttons)
{
    return interactionOf(parent).choice(parent, text, buttons);
}

void showMessageBox(QWidget* parent, const QString& text, MessageKind kind, const QList<MessageButton>& buttons)
{
    const QString title = QGuiApplication::applicationDisplayName();
    // Without further buttons the standard static boxes are enough; the box built by hand is
    // needed only for added buttons.
    if (buttons.isEmpty()) {
        switch (kind) {
        case MessageKind::Information:
            QMessageBox::information(parent, title, text, QMessageBox::Ok);
            break;
        case MessageKind::Warning:
            QMessageBox::warning(parent, title, text, QMessageBox::Ok);
            break;
        case MessageKind::Critical:
            QMessageBox::critical(parent, title, text, QMessageBox::Ok);
            break;
        }
        return;
    }
    QMessageBox box(iconOf(kind), title, text, QMessageBox::Ok, parent);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    // Actions of closing buttons wait here until exec() has returned, so that an action which
    // opens a message or dialog of its own does not do so over a box still running.
    QList<std::pair<const QAbstractButton*, std::function<void()>>> closing;
    for (const MessageButton& button : buttons) {
        QPushButton* further = box.addButton(button.text, QMessageBox::ActionRole);
        if (button.keepsOpen) {
            // Only its own action runs: the box does not hear of the click.
            QObject::disconnect(further, &QAbstractButton::clicked, nullptr, nullptr);
            // This connection must come after the disconnect above, which drops every receiver of
            // the click, this one included.
            if (button.action)
                QObject::connect(further, &QAbstractButton::clicked, &box, button.action);
        } else {
            closing.append({further, button.action});
        }
    }
    box.exec();
    // OK, Esc and the close box match no entry here, so no action runs for them.
    for (const auto& [further, action] : closing) {
        if (box.clickedButton() == further && action)
            action();
    }
}

bool askYesNoBox(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Question, QGuiApplication::applicationDisplayName(), text, QMessageBox::NoButton,
                    parent);
    QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    // Enter and Esc both land on "Нет", so only a deliberate press of "Да" gives true.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

int askChoiceBox(QWidget* parent, const QString& text, const QStringList& buttons)
{
    QMessageBox box(QMessageBox::Question, QGuiApplication::applicationDisplayName(), text, QMessageBox::NoButton,
                    parent);
    QList<QPushButton*> added;
    for (const QString& caption : buttons)
        added << box.addButton(caption, QMessageBox::ActionRole);
    // Without buttons there is nothing to ask: -1 comes back and no box is shown.
    if (added.isEmpty())
        return -1;
    box.setDefaultButton(added.constFirst());
    box.setEscapeButton(added.constLast());
    box.exec();
    // A clicked button that is not in the list gives -1, which counts as the last button: with
    // three buttons the result is 2, the same as Esc.
    const qsizetype chosen = added.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    return chosen >= 0 ? int(chosen) : int(added.size()) - 1;
}

} // namespace app
