#include "messages.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace app {

namespace {
MessageSink& sink()
{
    static MessageSink s;
    return s;
}
} // namespace

void ShowMessage(QWidget* parent, const QString& text, MessageKind kind)
{
    if (sink()) {
        sink()(kind, text);
        return;
    }
    const QString title = QGuiApplication::applicationDisplayName();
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
}

void setMessageSinkForTesting(MessageSink s)
{
    sink() = std::move(s);
}

} // namespace app
