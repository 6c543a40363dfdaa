#include "reports.h"

#include "interaction.h"
#include "messages.h"

#include "core/report/reportsheet.h"
#include "spreadsheet/spreadsheet.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

namespace app {

const QString kReportNotOpened = QStringLiteral(
    "Отчет записан, но программа электронных таблиц не открыла его (%1).\n\n"
    "Файл отчета:\n%2\n\nОткройте его вручную.");
const QString kShowReportFolder = QStringLiteral("Открыть папку отчета");
const QString kCopyPath = QStringLiteral("Копировать путь");
const QString kFolderNotOpened = QStringLiteral(
    "Папку отчета открыть не удалось (%1).\n\nПапка отчета:\n%2\n\nОткройте ее вручную.");

namespace {

// Puts a path on the clipboard as the user's system writes it; the message stays open.
MessageButton copyPathButton(const QString& path)
{
    return {kCopyPath, [shown = QDir::toNativeSeparators(path)] { QGuiApplication::clipboard()->setText(shown); },
            true};
}

} // namespace

core::Result<QString> presentReport(QWidget* parent, const core::ReportSheet& sheet)
{
    return presentReport(parent, QList<core::ReportSheet>{sheet});
}

core::Result<QString> presentReport(QWidget* parent, const QList<core::ReportSheet>& sheets)
{
    return presentReport(interactionOf(parent), parent, sheets);
}

core::Result<QString> presentReport(const Interaction& interaction, QWidget* parent,
                                    const QList<core::ReportSheet>& sheets)
{
    // The messages may come after this has returned: they keep their own copy of how they
    // are shown, and their window only while it lives.
    const QPointer<QWidget> window(parent);
    const auto show = interaction.message;
    const auto folderNotOpened = [window, show](const QString& folder, const QString& reason) {
        show(window, kFolderNotOpened.arg(reason, QDir::toNativeSeparators(folder)), MessageKind::Critical,
             {copyPathButton(folder)});
    };
    const auto notOpened = [window, show, folderNotOpened](const QString& path, const QString& reason) {
        const QString folder = QFileInfo(path).absolutePath();
        show(window, kReportNotOpened.arg(reason, QDir::toNativeSeparators(path)), MessageKind::Critical,
             {MessageButton{kShowReportFolder,
                            [folder, folderNotOpened] { spreadsheet::showFolder(folder, folderNotOpened); }},
              copyPathButton(path)});
    };
    core::Result<QString> shown = spreadsheet::ShowSpreadsheet(sheets, notOpened, interaction.reports);
    if (!shown)
        show(parent, shown.reason(), MessageKind::Critical, {});
    return shown;
}

} // namespace app
