/*
 * Places a window, sets its font, and passes a finished report to the spreadsheet code, turning a
 * failure there into a message for the user.
 */
#include "handoff.h"

#include "messages.h"
#include "spreadsheet/spreadsheet.h"

#include <QScreen>
#include <QWidget>

namespace app {

void centreWindow(QWidget* window, const QWidget* over)
{
    window->winId(); // its frame is known once it has its platform window
    QRect frame = window->frameGeometry();
    if (over && over->isVisible())
        frame.moveCenter(over->frameGeometry().center());
    else if (const QScreen* screen = window->screen())
        frame.moveCenter(screen->availableGeometry().center());
    else
        return;
    window->move(frame.topLeft());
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
    // The reason is shown here, so a caller that gets false has no need to report it again.
    if (!shown)
        ShowMessage(parent, shown.reason(), MessageKind::Critical);
    return shown.ok();
}

} // namespace app
