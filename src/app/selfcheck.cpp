#include "selfcheck.h"

#include "Main.h"
#include "program.h"
#include "app/version.h"
#include "windowfont.h"

#include "core/base/clock.h"
#include "core/selection/selectiondocument.h"
#include "spreadsheet/handoff.h"
#include "spreadsheet/pdf.h"
#include "spreadsheet/tableread.h"
#include "spreadsheet/workbook.h"
#include "store/objectstore.h"
#include "store/sqldialect.h"

#include <QApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStandardPaths>
#include <QTextStream>

#include <functional>

namespace app {

namespace {

using StepResult = core::Result<QString>;

// The font is the one the windows are laid out for, found on the system, with Cyrillic
// glyphs; fontconfig would otherwise lend another family without a word.
StepResult checkWindowFont()
{
    const QFont font = windowFont();
    const QString found = QFontInfo(font).family();
    if (found != font.family())
        return core::fail(QStringLiteral("нет шрифта «%1», вместо него «%2»").arg(font.family(), found));
    const QFontMetrics metrics(font);
    for (const QChar c : QStringLiteral("ДЖЩЯдщя"))
        if (!metrics.inFont(c))
            return core::fail(QStringLiteral("в шрифте «%1» нет буквы «%2»").arg(found, c));
    return found;
}

// Qt's own texts of the standard buttons and dialogs, installed at start.
StepResult checkQtTexts()
{
    const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    if (cancel == QLatin1String("Cancel"))
        return core::fail(QStringLiteral("нет русских текстов Qt (qtbase_ru)"));
    return QStringLiteral("«%1»").arg(cancel);
}

// The maker's example of a hydroelevator: the sizing runs and its report has the family's
// picture.
core::Result<core::ReportSheet> selectionReport()
{
    using In = core::SelectionInput;
    core::SelectionTexts texts;
    texts[In::InletPressure] = {QStringLiteral("6"), 3, QStringLiteral("кг/см2")};
    texts[In::OutletPressure] = {QStringLiteral("3"), 3, QStringLiteral("кг/см2")};
    texts[In::SupplyTemperature].text = QStringLiteral("150");
    texts[In::ReturnTemperature].text = QStringLiteral("70");
    texts[In::Load] = {QStringLiteral("0,5"), 2, QStringLiteral("Гкал/час")};
    texts[In::Resistance] = {QStringLiteral("1,5"), 1, QStringLiteral("М.в,стб.")};
    core::SelectionDocument document(core::SelectionMode::Hydroelevator, texts);
    const core::SelectionOutcome& outcome = document.select();
    if (!outcome.done())
        return core::fail(QStringLiteral("подбор не выполнен: %1").arg(outcome.message));
    const std::optional<core::ReportSheet> report = document.report(core::now());
    if (!report)
        return core::fail(QStringLiteral("нет отчета подбора"));
    return *report;
}

// The report written as the printout writes it.
StepResult writeSelectionWorkbook(const QDir& folder)
{
    const core::Result<core::ReportSheet> report = selectionReport();
    if (!report)
        return core::fail(report.reason());
    const QString path = folder.filePath(QLatin1String(kSelfCheckWorkbook));
    if (const core::Result<> written = spreadsheet::writeXlsx(*report, path); !written)
        return core::fail(written.reason());
    return QStringLiteral("%1 (%2 байт)").arg(path).arg(QFileInfo(path).size());
}

// The workbook read back as a price list is read (its archive through minizip, loaded then).
StepResult readBackWorkbook(const QDir& folder)
{
    const core::Result<QList<core::TableRow>> rows = spreadsheet::readFirstSheet(
        folder.filePath(QLatin1String(kSelfCheckWorkbook)));
    if (!rows)
        return core::fail(rows.reason());
    if (rows->isEmpty() || rows->first().cells.isEmpty())
        return core::fail(QStringLiteral("в книге нет строк"));
    return QStringLiteral("строк: %1, первая «%2»").arg(rows->size()).arg(rows->first().cells.first().text);
}

// The report as the program's own PDF, its texts in the embedded font.
StepResult writeSelectionPdf(const QDir& folder)
{
    const core::Result<core::ReportSheet> report = selectionReport();
    if (!report)
        return core::fail(report.reason());
    const QString path = folder.filePath(QLatin1String(kSelfCheckPdf));
    if (const core::Result<> written = spreadsheet::writePdf({*report}, path, QStringLiteral("Проверка установки"));
        !written)
        return core::fail(written.reason());
    return QStringLiteral("%1 (%2 байт)").arg(path).arg(QFileInfo(path).size());
}

// The desktop's opener, to which every printout hands its workbook.
StepResult findDesktopOpener()
{
    const QString opener = spreadsheet::desktopOpener();
    if (opener.isEmpty())
        return QStringLiteral("службы рабочего стола");
    const QString found = QStandardPaths::findExecutable(opener);
    if (found.isEmpty())
        return core::fail(QStringLiteral("нет программы %1").arg(opener));
    return found;
}

// An object is kept in the database and read back after the database was closed and opened
// again: the driver both writes and reads.
StepResult keepAndReadObject(const QDir& folder)
{
    const QString path = folder.filePath(QString::fromUtf16(store::kObjectsFileName));
    const store::ObjectFields fields{QStringLiteral("Проверка установки"), QString(), QStringLiteral("Завод Доркан"),
                                     QString(), QStringLiteral("podbor --self-check")};
    qint64 id = 0;
    {
        core::Result<std::unique_ptr<store::ObjectStore>> opened = store::openObjectStore(
            {QString::fromUtf16(store::kSqliteBackend), path});
        if (!opened)
            return core::fail(opened.reason());
        const core::Result<qint64> created = (*opened)->createObject(fields);
        if (!created)
            return core::fail(created.reason());
        id = *created;
    }
    core::Result<std::unique_ptr<store::ObjectStore>> reopened = store::openObjectStore(
        {QString::fromUtf16(store::kSqliteBackend), path});
    if (!reopened)
        return core::fail(reopened.reason());
    const core::Result<store::ObjectRecord> read = (*reopened)->object(id);
    if (!read)
        return core::fail(read.reason());
    if (read->fields != fields)
        return core::fail(QStringLiteral("объект %1 прочитан не таким, каким записан").arg(id));
    return QStringLiteral("%1 (объект %2 записан и прочитан)").arg(path).arg(id);
}

// Qt's driver of the team's server is there and loads (with libpq): nothing is connected.
StepResult checkServerDriver()
{
    const QString driver = store::dialectOf(QString::fromUtf16(store::kPostgresBackend))->driver();
    const QString name = QStringLiteral("self-check-server");
    bool loaded = false;
    {
        const QSqlDatabase db = QSqlDatabase::addDatabase(driver, name);
        loaded = db.isValid();
    }
    QSqlDatabase::removeDatabase(name);
    if (!loaded)
        return core::fail(QStringLiteral("драйвер %1 не загружен (пакет libqt6sql6-psql)").arg(driver));
    return QStringLiteral("драйвер %1 загружен").arg(driver);
}

struct Step {
    const char16_t* name;
    std::function<StepResult()> run;
};

} // namespace

int runSelfCheck(const QString& folder, QTextStream& out)
{
    out << QStringLiteral("Подбор оборудования %1: проверка установки в %2")
               .arg(QString::fromUtf16(kProgramVersion), QDir::toNativeSeparators(folder))
        << Qt::endl;
    const QDir dir(folder);
    std::unique_ptr<Program> program;
    const Step steps[] = {
        {u"платформа Qt", [] { return StepResult(QGuiApplication::platformName()); }},
        {u"главное окно",
         [&program, &dir]() -> StepResult {
             // With settings of the check's own: the user's remembered choices (the current
             // object, and with it the user's database) play no part.
             Interaction interaction;
             interaction.settingsPath = dir.filePath(QLatin1String(kSelfCheckSettings));
             program = startProgram(std::move(interaction));
             if (!program->MainForm->isVisible())
                 return core::fail(QStringLiteral("не показано"));
             return QStringLiteral("показано");
         }},
        {u"шрифт окон", checkWindowFont},
        {u"тексты Qt", checkQtTexts},
        {u"папка",
         [&dir]() -> StepResult {
             if (!QDir().mkpath(dir.path()))
                 return core::fail(QStringLiteral("не удалось создать папку %1").arg(dir.path()));
             return dir.absolutePath();
         }},
        {u"книга", [&dir] { return writeSelectionWorkbook(dir); }},
        {u"чтение книг", [&dir] { return readBackWorkbook(dir); }},
        {u"PDF", [&dir] { return writeSelectionPdf(dir); }},
        {u"открытие книг", findDesktopOpener},
        {u"база объектов", [&dir] { return keepAndReadObject(dir); }},
        {u"сервер PostgreSQL", checkServerDriver},
    };
    int failed = 0;
    for (const Step& step : steps) {
        // The step's name goes out first: a step that brings the program down is named.
        out << QString::fromUtf16(step.name) << QStringLiteral(": ") << Qt::flush;
        const StepResult result = step.run();
        if (result)
            out << *result;
        else {
            out << QStringLiteral("ОШИБКА: ") << result.reason();
            ++failed;
        }
        out << Qt::endl;
    }
    if (failed == 0)
        out << QStringLiteral("проверка пройдена") << Qt::endl;
    else
        out << QStringLiteral("проверка не пройдена: шагов с ошибкой %1 из %2").arg(failed).arg(std::size(steps))
            << Qt::endl;
    return failed == 0 ? 0 : 1;
}

std::optional<int> selfCheckIfAsked(const QStringList& arguments, QTextStream& out)
{
    const qsizetype at = arguments.indexOf(QLatin1String(kSelfCheckOption));
    if (at < 0)
        return std::nullopt;
    if (at + 1 >= arguments.size()) {
        out << QStringLiteral("использование: podbor %1 ПАПКА").arg(QLatin1String(kSelfCheckOption)) << Qt::endl;
        return 2;
    }
    return runSelfCheck(arguments.at(at + 1), out);
}

} // namespace app
