#include "reports.h"

#include "messages.h"

#include "spreadsheet/spreadsheet.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace app {

const QString kReportNotOpened = QStringLiteral(
    "Отчет записан, но программа электронных таблиц не открыла его (%1).\n\n"
    "Файл отчета:\n%2\n\nОткройте его вручную.");
const QString kShowReportFolder = QStringLiteral("Открыть папку отчета");

core::Result<QString> presentReport(QWidget* parent, const core::ReportSheet& sheet)
{
    const QPointer<QWidget> window(parent);
    const auto notOpened = [window](const QString& path, const QString& reason) {
        const QString folder = QFileInfo(path).absolutePath();
        showMessage(window, kReportNotOpened.arg(reason, QDir::toNativeSeparators(path)), MessageKind::Critical,
                    MessageButton{kShowReportFolder, [folder] { spreadsheet::showFolder(folder); }});
    };
    core::Result<QString> shown = spreadsheet::ShowSpreadsheet(sheet, notOpened);
    if (!shown)
        showMessage(parent, shown.reason(), MessageKind::Critical);
    return shown;
}

} // namespace app
