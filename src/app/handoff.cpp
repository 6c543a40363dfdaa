#include "handoff.h"

#include "messages.h"
#include "spreadsheet/spreadsheet.h"

#include <QScreen>
#include <QWidget>

namespace app {

void openWorkingWindow(QWidget* mainWindow, QWidget* target, const QString& caption)
{
    if (mainWindow)
        mainWindow->setEnabled(false);
    if (!caption.isEmpty())
        target->setWindowTitle(caption);
    target->show();
    target->raise();
    target->activateWindow();
}

void returnToMainWindow(QWidget* mainWindow)
{
    if (!mainWindow)
        return;
    mainWindow->setEnabled(true);
    if (mainWindow->isVisible()) {
        mainWindow->raise();
        mainWindow->activateWindow();
    }
}

void centreWindow(QWidget* window, const QWidget* over)
{
    QRect frame = window->frameGeometry();
    if (over && over->isVisible())
        frame.moveCenter(over->frameGeometry().center());
    else if (const QScreen* screen = window->screen())
        frame.moveCenter(screen->availableGeometry().center());
    else
        return;
    window->move(frame.topLeft());
}

void makeFixedToolWindow(QWidget* window, int clientWidth, int clientHeight)
{
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window->setFixedSize(clientWidth, clientHeight);
}

void applyWindowFont(QWidget* window, int pixelSize)
{
    QFont f = window->font();
    f.setPixelSize(pixelSize);
    window->setFont(f);
}

bool presentReport(QWidget* parent, const core::ReportSheet& sheet)
{
    const core::Result<QString> shown = spreadsheet::ShowSpreadsheet(sheet);
    if (!shown)
        ShowMessage(parent, shown.reason(), MessageKind::Critical);
    return shown.ok();
}

} // namespace app
