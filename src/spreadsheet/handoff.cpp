#include "handoff.h"

#include "workbook.h"

#include "core/base/clock.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <memory>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace spreadsheet {

namespace {

QString systemReason(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

#ifdef Q_OS_UNIX
// A folder only this user can enter: owned by the user, a real folder, nobody else may write.
bool isPrivateFolder(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// A folder made for this user alone, if it is not there yet.
core::Result<QString> makeFolder(const QString& path)
{
    if (QFileInfo(path).isDir())
        return path;
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0)
        return core::fail(QStringLiteral("не удалось создать папку «%1»: %2").arg(path, systemReason(errno)));
    return path;
}

// The usual folder, podbor-reports-<uid> in the temp dir; a fresh private one when the usual
// one belongs to someone else or is open to others.
core::Result<QString> usualFolder()
{
    const QString preferred = QDir(QDir::tempPath()).filePath(QStringLiteral("podbor-reports-%1").arg(::getuid()));
    if (::mkdir(QFile::encodeName(preferred).constData(), 0700) != 0 && errno != EEXIST)
        return core::fail(QStringLiteral("не удалось создать папку «%1»: %2").arg(preferred, systemReason(errno)));
    if (isPrivateFolder(preferred))
        return preferred;
    // A private folder made for this run when the usual one is not safe, kept for the run.
    static QString freshDir;
    if (!freshDir.isEmpty() && isPrivateFolder(freshDir)
        && QFileInfo(freshDir).absolutePath() == QFileInfo(QDir::tempPath()).absoluteFilePath())
        return freshDir;
    QByteArray pattern = QFile::encodeName(QDir(QDir::tempPath()).filePath(QStringLiteral("podbor-reports-XXXXXX")));
    if (!::mkdtemp(pattern.data()))
        return core::fail(QStringLiteral("не удалось создать папку для отчетов в «%1»: %2")
                              .arg(QDir::tempPath(), systemReason(errno)));
    freshDir = QFile::decodeName(pattern);
    return freshDir;
}

// Creates an empty file where nothing stands yet. True when made; else `taken` tells
// whether something stood there, and `reason` why not.
bool createExclusive(const QString& path, bool& taken, QString& reason)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                          0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    reason = systemReason(errno);
    taken = errno == EEXIST;
    return false;
}
#else
core::Result<QString> makeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        return core::fail(QStringLiteral("не удалось создать папку «%1»").arg(QDir::toNativeSeparators(path)));
    return path;
}

core::Result<QString> usualFolder()
{
    const QString preferred = QDir(QDir::tempPath()).filePath(QStringLiteral("podbor-reports"));
    core::Result<QString> folder = makeFolder(preferred);
    if (folder)
        QFile::setPermissions(preferred, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

bool createExclusive(const QString& path, bool& taken, QString& reason)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        file.close();
        return true;
    }
    reason = file.errorString();
    taken = file.error() == QFileDevice::OpenError && QFileInfo::exists(path);
    return false;
}
#endif

// The folder the workbooks go to: the hand-off's own when it names one, else the usual one.
core::Result<QString> outputFolder(const HandOff& handOff)
{
    return handOff.folder.isEmpty() ? usualFolder() : makeFolder(handOff.folder);
}

// Part of a file name telling what the workbook is: the letters and digits of the sheet's
// file name stem, other characters joined into "_".
QString fileNamePart(const QString& stem)
{
    QString part;
    for (QChar ch : stem) {
        if (ch.isLetterOrNumber())
            part += ch;
        else if (!part.isEmpty() && !part.endsWith(u'_'))
            part += u'_';
    }
    while (part.endsWith(u'_'))
        part.chop(1);
    return part.isEmpty() ? QStringLiteral("Отчет") : part;
}

QString randomPart()
{
    static const char alphabet[] = "abcdefghijkmnpqrstuvwxyz23456789";
    QString part;
    for (int i = 0; i < 10; ++i)
        part += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(static_cast<int>(sizeof alphabet - 1))]);
    return part;
}

// Creates a new empty file for the workbook, never taking an existing one: <stem>_<date>_
// <time>_<random>.xlsx.
core::Result<QString> createNewFile(const QString& folder, const QString& fileNameStem)
{
    const QString stem = fileNamePart(fileNameStem) + u'_'
        + core::now().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    QString reason;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString path = QDir(folder).filePath(stem + u'_' + randomPart() + QStringLiteral(".xlsx"));
        bool taken = false;
        if (createExclusive(path, taken, reason))
            return path;
        if (!taken)
            break;
    }
    return core::fail(QStringLiteral("Не удалось создать файл отчета в папке «%1»: %2")
                          .arg(QDir::toNativeSeparators(folder), reason));
}

// How long the desktop's opener may take to fail. One still running then is starting the
// application (some openers stay until the application ends): the opening counts as done.
constexpr int kOpenerVerdictMs = 2500;

} // namespace

QString desktopOpener()
{
#if defined(Q_OS_MACOS)
    return QStringLiteral("open");
#elif defined(Q_OS_UNIX)
    return QStringLiteral("xdg-open");
#else
    return {};
#endif
}

namespace {

// Opens a workbook or a folder with the desktop's opener and watches it from the event loop:
// a failure to start, or an error exit within kOpenerVerdictMs, is reported once; nothing
// after that. Where the desktop services open files themselves, their refusal is reported
// at once with `refused`.
void openWithDesktop(const QString& path, OpenFailure onFailure, const QString& refused)
{
    const QString opener = desktopOpener();
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)) && onFailure)
            onFailure(path, refused);
        return;
    }
    // The process lives until it ends (or the program does): a starting application is
    // never stopped.
    auto* process = new QProcess(QCoreApplication::instance());
    auto decided = std::make_shared<bool>(false);
    const auto report = [path, onFailure = std::move(onFailure), decided](const QString& reason) {
        if (*decided)
            return;
        *decided = true;
        if (onFailure)
            onFailure(path, reason);
    };
    QObject::connect(process, &QProcess::errorOccurred, process, [process, opener, report](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart)
            return;
        report(QStringLiteral("не удалось запустить %1: %2").arg(opener, process->errorString()));
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::finished, process,
                     [process, opener, report](int code, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || code != 0) {
                             const QString said = QString::fromLocal8Bit(process->readAllStandardError()).trimmed();
                             QString reason = status == QProcess::NormalExit
                                 ? QStringLiteral("%1 завершилась с кодом %2").arg(opener).arg(code)
                                 : QStringLiteral("%1 завершилась аварийно").arg(opener);
                             if (!said.isEmpty())
                                 reason += QStringLiteral(": ") + said;
                             report(reason);
                         }
                         process->deleteLater();
                     });
    QTimer::singleShot(kOpenerVerdictMs, process, [decided] { *decided = true; });
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(opener, {path});
}

} // namespace

core::Result<QString> ShowSpreadsheet(const core::ReportSheet& sheet, OpenFailure onFailure, const HandOff& handOff)
{
    return ShowSpreadsheet(QList<core::ReportSheet>{sheet}, std::move(onFailure), handOff);
}

core::Result<QString> ShowSpreadsheet(const QList<core::ReportSheet>& sheets, OpenFailure onFailure,
                                      const HandOff& handOff)
{
    if (sheets.isEmpty())
        return core::fail(QStringLiteral("В отчете нет ни одного листа"));
    const core::Result<QString> folder = outputFolder(handOff);
    if (!folder)
        return core::fail(QStringLiteral("Не удалось подготовить папку для отчета: %1").arg(folder.reason()));
    const core::Result<QString> created = createNewFile(*folder, sheets.first().fileNameStem());
    if (!created)
        return created;
    const QString path = *created;
    if (core::Result<> written = writeXlsx(sheets, path); !written) {
        QFile::remove(path); // an unfinished workbook is of no use
        return core::fail(QStringLiteral("Не удалось записать отчет в файл «%1»: %2")
                              .arg(QDir::toNativeSeparators(path), written.reason()));
    }
    openWrittenFile(path, QStringLiteral("xlsx"), std::move(onFailure), handOff);
    return path;
}

void openWrittenFile(const QString& path, const QString& suffix, OpenFailure onFailure, const HandOff& handOff)
{
    if (!handOff.opener)
        openWithDesktop(path, std::move(onFailure),
                        QStringLiteral("система не нашла программу для файлов .%1").arg(suffix));
    else if (!handOff.opener(path) && onFailure)
        onFailure(path, QStringLiteral("программа для файлов .%1 не найдена или не запустилась").arg(suffix));
}

void showFolder(const QString& folder, OpenFailure onFailure)
{
    openWithDesktop(folder, std::move(onFailure), QStringLiteral("система не открыла папку"));
}
} // namespace spreadsheet
