#include "reports.h"

#include "interaction.h"
#include "messages.h"

#include "core/report/reportsheet.h"
#include "spreadsheet/pdf.h"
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
const QString kPdfNotOpened = QStringLiteral(
    "PDF записан, но программа просмотра PDF не открыла его (%1).\n\nФайл:\n%2\n\nОткройте его вручную.");

namespace {

// Puts a path on the clipboard as the user's system writes it; the message stays open.
MessageButton copyPathButton(const QString& path)
{
    return {kCopyPath, [shown = QDir::toNativeSeparators(path)] { QGuiApplication::clipboard()->setText(shown); },
            true};
}

// What tells the user that a written file did not open: `message` (%1: the reason, %2: the
// path) with the button that shows its folder and the one that copies its path. The message
// may come after the command has returned: it keeps its own copy of how messages are shown,
// and its window only while it lives.
spreadsheet::OpenFailure notOpenedMessage(const Interaction& interaction, QWidget* parent, const QString& message)
{
    const QPointer<QWidget> window(parent);
    const auto show = interaction.message;
    const auto folderNotOpened = [window, show](const QString& folder, const QString& reason) {
        show(window, kFolderNotOpened.arg(reason, QDir::toNativeSeparators(folder)), MessageKind::Critical,
             {copyPathButton(folder)});
    };
    return [window, show, folderNotOpened, message](const QString& path, const QString& reason) {
        const QString folder = QFileInfo(path).absolutePath();
        show(window, message.arg(reason, QDir::toNativeSeparators(path)), MessageKind::Critical,
             {MessageButton{kShowReportFolder,
                            [folder, folderNotOpened] { spreadsheet::showFolder(folder, folderNotOpened); }},
              copyPathButton(path)});
    };
}

} // namespace

core::Result<QString> presentReport(QWidget* parent, const core::ReportSheet& sheet)
{
    // The list type is spelled out so that the call goes to the overload for several sheets and
    // not back to this one.
    return presentReport(parent, QList<core::ReportSheet>{sheet});
}

core::Result<QString> presentReport(QWidget* parent, const QList<core::ReportSheet>& sheets)
{
    return presentReport(interactionOf(parent), parent, sheets);
}

core::Result<QString> presentReport(const Interaction& interaction, QWidget* parent,
                                    const QList<core::ReportSheet>& sheets)
{
    core::Result<QString> shown = spreadsheet::ShowSpreadsheet(
        sheets, notOpenedMessage(interaction, parent, kReportNotOpened), interaction.reports);
    if (!shown)
        interaction.message(parent, shown.reason(), MessageKind::Critical, {});
    return shown;
}

core::Result<QString> presentPdf(QWidget* parent, const QList<core::ReportSheet>& sheets, const QString& path,
                                 const QString& title)
{
    const Interaction& interaction = interactionOf(parent);
    if (core::Result<> written = spreadsheet::writePdf(sheets, path, title); !written) {
        interaction.message(parent, written.reason(), MessageKind::Critical, {});
        return core::fail(written.reason());
    }
    spreadsheet::openWrittenFile(path, QStringLiteral("pdf"), notOpenedMessage(interaction, parent, kPdfNotOpened),
                                 interaction.reports);
    return path;
}

} // namespace app
