/*
 * Writes a report sheet to a new .xlsx file with libxlsxwriter and hands it to the application
 * that opens such files. ShowSpreadsheet() drives the path: it picks a folder, creates an empty
 * file under a new name, has writeXlsx() fill it and then opens it. The writing functions return a
 * reason in words, empty on success, while the folder and file helpers return a path paired with a
 * reason; the first failure ends the run. The opener, the test folder and the fallback folder are
 * globals that last between calls and have no lock here.
 */
#include "spreadsheet.h"

#include "core/clock.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QUrl>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace spreadsheet {

namespace {

using core::CellRange;
using core::HAlign;
using core::ReportSheet;

// When empty, the desktop's own file handler is used instead.
Opener g_opener;
// When set, takes the place of the folder under the temporary directory.
QString g_testDir;
QString g_freshDir; // a private folder made for this run when the usual one is not safe

// The sheet name of a workbook that was never named: the one the application gives.
const QString kDefaultSheetName = QStringLiteral("Лист1");

// A bounded format range larger than this is written only where the sheet is in use.
constexpr qint64 kMaxFormattedCells = 65536;

QString systemReason(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

bool isWholeColumns(const CellRange& r)
{
    return r.firstRow == 0 && r.lastRow == CellRange::kMaxRow;
}

qint64 cellCount(const CellRange& r)
{
    // Widened before the multiplication: a full sheet of 1,048,576 rows by 16,384 columns has over
    // 17 thousand million cells, too many for an int.
    return static_cast<qint64>(r.lastRow - r.firstRow + 1) * (r.lastCol - r.firstCol + 1);
}

// The format a cell shows: bold or not, an alignment or general.
struct CellFormat {
    bool bold = false;
    std::optional<HAlign> align;
    // Orders the keys of the format cache. No alignment counts as -1 to stay apart from every real
    // one, which holds while the HAlign values are not negative.
    friend bool operator<(const CellFormat& a, const CellFormat& b)
    {
        const int aa = a.align ? static_cast<int>(*a.align) : -1;
        const int ba = b.align ? static_cast<int>(*b.align) : -1;
        return std::tie(a.bold, aa) < std::tie(b.bold, ba);
    }
    friend bool operator==(const CellFormat& a, const CellFormat& b)
    {
        return a.bold == b.bold && a.align == b.align;
    }
};

// Formats of one workbook, one per distinct look.
class Formats {
public:
    explicit Formats(lxw_workbook* wb) : m_wb(wb) {}

    // Returns null for a plain look, which the library takes as its default format, and also when
    // a format can't be made. The formats belong to the workbook and are freed with it, so the
    // pointers must not be used after that.
    lxw_format* get(const CellFormat& f)
    {
        if (!f.bold && !f.align)
            return nullptr;
        auto it = m_cache.find(f);
        if (it != m_cache.end())
            return it->second;
        lxw_format* fmt = workbook_add_format(m_wb);
        if (!fmt)
            return nullptr;
        if (f.bold)
            format_set_bold(fmt);
        if (f.align) {
            switch (*f.align) {
            case HAlign::Left: format_set_align(fmt, LXW_ALIGN_LEFT); break;
            case HAlign::Center: format_set_align(fmt, LXW_ALIGN_CENTER); break;
            case HAlign::Right: format_set_align(fmt, LXW_ALIGN_RIGHT); break;
            }
        }
        m_cache.emplace(f, fmt);
        return fmt;
    }

private:
    lxw_workbook* m_wb;
    std::map<CellFormat, lxw_format*> m_cache;
};

// The look of a cell never written in a column: the whole-column settings in their order.
CellFormat columnFormat(const ReportSheet& sheet, int col)
{
    // Bold can only be switched on here, so its order does not matter; of the alignments that
    // cover the column, the last one wins.
    CellFormat f;
    for (const auto& op : sheet.boldOps())
        if (isWholeColumns(op.range) && col >= op.range.firstCol && col <= op.range.lastCol)
            f.bold = true;
    for (const auto& op : sheet.alignOps())
        if (isWholeColumns(op.range) && col >= op.range.firstCol && col <= op.range.lastCol)
            f.align = op.alignment;
    return f;
}

CellFormat cellFormat(const ReportSheet& sheet, int row, int col)
{
    return {sheet.isBold(row, col), sheet.explicitAlignment(row, col)};
}

QString describe(lxw_error err)
{
    return QString::fromUtf8(lxw_strerror(err));
}

// Releases a workbook that is not to be written.
struct WorkbookDiscarder {
    // Frees the memory without writing the file, unlike workbook_close().
    void operator()(lxw_workbook* wb) const { lxw_workbook_free(wb); }
};

// Fills the workbook in a fixed order: columns, merges, then single cells. Returns an empty string
// on success; on failure the caller must drop the workbook, which may be half filled.
QString writeSheet(lxw_workbook* wb, const ReportSheet& sheet)
{
    QString name = sheet.sheetName();
    if (name.isEmpty())
        name = kDefaultSheetName;
    const QByteArray nameUtf8 = name.toUtf8();
    // Checked beforehand because workbook_add_worksheet() only returns null and would not tell why
    // the name was refused.
    if (lxw_error err = workbook_validate_sheet_name(wb, nameUtf8.constData()); err != LXW_NO_ERROR)
        return QStringLiteral("недопустимое имя листа «%1» (%2)").arg(name, describe(err));
    lxw_worksheet* ws = workbook_add_worksheet(wb, nameUtf8.constData());
    if (!ws)
        return QStringLiteral("не удалось создать лист «%1»").arg(name);
    Formats formats(wb);

    // Columns: width and the look of never-written cells, in runs of equal settings.
    QList<int> bounds{0, CellRange::kMaxCol + 1};
    for (const auto& op : sheet.widthOps())
        bounds << op.firstCol << op.lastCol + 1;
    for (const auto& op : sheet.boldOps())
        if (isWholeColumns(op.range))
            bounds << op.range.firstCol << op.range.lastCol + 1;
    for (const auto& op : sheet.alignOps())
        if (isWholeColumns(op.range))
            bounds << op.range.firstCol << op.range.lastCol + 1;
    std::sort(bounds.begin(), bounds.end());
    // Equal bounds would make a run whose last column lies before its first.
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
    for (int i = 0; i + 1 < bounds.size(); ++i) {
        const int first = bounds[i];
        const int last = bounds[i + 1] - 1;
        const double width = sheet.columnWidth(first);
        const CellFormat look = columnFormat(sheet, first);
        const bool widthSet = std::any_of(sheet.widthOps().begin(), sheet.widthOps().end(), [&](const auto& op) {
            return first >= op.firstCol && first <= op.lastCol;
        });
        lxw_format* fmt = formats.get(look);
        // Runs with neither a width nor a look are left to the application's defaults.
        if (!widthSet && !fmt)
            continue;
        if (lxw_error err = worksheet_set_column(ws, static_cast<lxw_col_t>(first), static_cast<lxw_col_t>(last),
                                                 width, fmt);
            err != LXW_NO_ERROR)
            return QStringLiteral("ширина столбцов %1 (%2)")
                .arg(CellRange{0, first, CellRange::kMaxRow, last}.toA1(), describe(err));
    }

    // Cells: every text, and every cell of a bounded formatted range, with the look it shows.
    std::map<std::pair<int, int>, bool> cells; // (row, col) -> holds text
    // Stays -1 on a sheet with no texts or merges, so a large formatted range is then clipped to
    // nothing and skipped.
    int usedRow = -1;
    int usedCol = -1;
    for (const auto& [row, col] : sheet.textCells()) {
        cells[{row, col}] = true;
        usedRow = std::max(usedRow, row);
        usedCol = std::max(usedCol, col);
    }
    for (const CellRange& m : sheet.merges()) {
        usedRow = std::max(usedRow, m.lastRow);
        usedCol = std::max(usedCol, m.lastCol);
    }
    QList<CellRange> formatted;
    for (const auto& op : sheet.boldOps())
        if (!isWholeColumns(op.range))
            formatted << op.range;
    for (const auto& op : sheet.alignOps())
        if (!isWholeColumns(op.range))
            formatted << op.range;
    for (CellRange r : std::as_const(formatted)) {
        // A1:Z10000 has 260,000 cells, over the limit; if the sheet is in use down to row 50 and
        // column E, the range shrinks to 250 cells. One still too large after clipping is left
        // out.
        if (cellCount(r) > kMaxFormattedCells) {
            r.lastRow = std::min(r.lastRow, usedRow);
            r.lastCol = std::min(r.lastCol, usedCol);
            if (r.lastRow < r.firstRow || r.lastCol < r.firstCol || cellCount(r) > kMaxFormattedCells)
                continue;
        }
        // emplace() leaves an existing entry alone, so a cell already marked as holding text keeps
        // that mark.
        for (int row = r.firstRow; row <= r.lastRow; ++row)
            for (int col = r.firstCol; col <= r.lastCol; ++col)
                cells.emplace(std::pair{row, col}, false);
    }

    // The library writes the text into the top left cell and formatted blanks into the others.
    // Those cells are therefore passed over in the loop below, which would otherwise overwrite
    // them.
    const QList<CellRange> merges = sheet.merges();
    for (const CellRange& m : merges) {
        const QByteArray text = sheet.text(m.firstRow, m.firstCol).toUtf8();
        lxw_format* fmt = formats.get(cellFormat(sheet, m.firstRow, m.firstCol));
        if (lxw_error err = worksheet_merge_range(ws, static_cast<lxw_row_t>(m.firstRow),
                                                  static_cast<lxw_col_t>(m.firstCol),
                                                  static_cast<lxw_row_t>(m.lastRow),
                                                  static_cast<lxw_col_t>(m.lastCol), text.constData(), fmt);
            err != LXW_NO_ERROR)
            return QStringLiteral("объединение %1 (%2)").arg(m.toA1(), describe(err));
    }
    auto inMerge = [&](int row, int col) {
        return std::any_of(merges.begin(), merges.end(), [&](const CellRange& m) { return m.contains(row, col); });
    };
    for (const auto& [pos, holdsText] : cells) {
        const auto [row, col] = pos;
        if (inMerge(row, col))
            continue; // written with its merged cell
        lxw_format* fmt = formats.get(cellFormat(sheet, row, col));
        lxw_error err = LXW_NO_ERROR;
        if (holdsText) {
            // Always a text cell: "=..." or "0,08" stay exactly as typed.
            const QByteArray text = sheet.text(row, col).toUtf8();
            err = worksheet_write_string(ws, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                                         text.constData(), fmt);
        } else {
            // Comparing pointers is enough, since Formats hands out one pointer per look and null
            // for the plain one.
            if (fmt == formats.get(columnFormat(sheet, col)))
                continue; // looks as the column does
            err = worksheet_write_blank(ws, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col), fmt);
        }
        if (err != LXW_NO_ERROR)
            return QStringLiteral("ячейка %1 (%2)").arg(core::cellName(row, col), describe(err));
    }
    return {};
}

#ifdef Q_OS_UNIX
// A folder only this user can enter: owned by the user, a real folder, nobody else may write.
bool isPrivateFolder(const QString& path)
{
    // lstat() does not follow a symbolic link, so a link to a folder fails the S_ISDIR test. Modes
    // 0700 and 0755 pass; 0775 fails on the group's write bit.
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}
#endif

// The folder the workbooks go to; an empty path and the reason when there is none.
std::pair<QString, QString> outputFolder()
{
    if (!g_testDir.isEmpty()) {
        if (QFileInfo(g_testDir).isDir())
            return {g_testDir, {}};
#ifdef Q_OS_UNIX
        // mkdir() makes only the last folder of the path, so its parent must already exist;
        // mkpath() in the other branch makes the parents too.
        if (::mkdir(QFile::encodeName(g_testDir).constData(), 0700) != 0)
            return {{}, QStringLiteral("не удалось создать папку «%1»: %2").arg(g_testDir, systemReason(errno))};
#else
        if (!QDir().mkpath(g_testDir))
            return {{}, QStringLiteral("не удалось создать папку «%1»").arg(QDir::toNativeSeparators(g_testDir))};
#endif
        return {g_testDir, {}};
    }
#ifdef Q_OS_UNIX
    // The user id in the name keeps users who share one temporary directory apart.
    const QString preferred =
        QDir(QDir::tempPath()).filePath(QStringLiteral("podbor-reports-%1").arg(::getuid()));
    const QByteArray preferredName = QFile::encodeName(preferred);
    // Creating first and accepting EEXIST leaves no gap between a check and the creation; whatever
    // is found under the name is then judged by isPrivateFolder().
    if (::mkdir(preferredName.constData(), 0700) != 0 && errno != EEXIST)
        return {{}, QStringLiteral("не удалось создать папку «%1»: %2").arg(preferred, systemReason(errno))};
    if (isPrivateFolder(preferred))
        return {preferred, {}};
    // The usual folder belongs to someone else or is open to others: use a fresh one.
    if (g_freshDir.isEmpty() || !isPrivateFolder(g_freshDir) ||
        QFileInfo(g_freshDir).absolutePath() != QFileInfo(QDir::tempPath()).absoluteFilePath()) {
        // mkdtemp() replaces the X's in this buffer and creates the folder with mode 0700. The
        // name is kept in g_freshDir, so later reports share the folder until it fails the check
        // or the temporary directory changes.
        QByteArray pattern = QFile::encodeName(QDir(QDir::tempPath()).filePath(QStringLiteral("podbor-reports-XXXXXX")));
        if (!::mkdtemp(pattern.data()))
            return {{}, QStringLiteral("не удалось создать папку для отчетов в «%1»: %2")
                            .arg(QDir::tempPath(), systemReason(errno))};
        g_freshDir = QFile::decodeName(pattern);
    }
    return {g_freshDir, {}};
#else
    const QString preferred = QDir(QDir::tempPath()).filePath(QStringLiteral("podbor-reports"));
    if (!QDir().mkpath(preferred))
        return {{}, QStringLiteral("не удалось создать папку «%1»").arg(QDir::toNativeSeparators(preferred))};
    QFile::setPermissions(preferred, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return {preferred, {}};
#endif
}

// Part of a file name telling what the workbook is: letters and digits of the sheet name.
QString fileNamePart(const QString& sheetName)
{
    // Each run of other characters becomes one underscore, with none at either end: "A: b (2)"
    // gives "A_b_2". A name without letters or digits falls back to the fixed word.
    QString part;
    for (QChar ch : sheetName) {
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
    // 32 characters, without l, o, 0 and 1, which are easily confused; sizeof also counts the
    // closing zero, hence the -1. Ten of them give 2^50 possible parts.
    static const char alphabet[] = "abcdefghijkmnpqrstuvwxyz23456789";
    QString part;
    for (int i = 0; i < 10; ++i)
        part += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(static_cast<int>(sizeof alphabet - 1))]);
    return part;
}

// Creates a new empty file for the workbook, never taking an existing one.
// Returns the path, or an empty path and the reason.
std::pair<QString, QString> createNewFile(const QString& folder, const QString& sheetName)
{
    const QString stem = fileNamePart(sheetName) + u'_' +
                         core::now().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    QString reason;
    // Only a name already taken is worth another try, with a new random part; any other error
    // would come back, so it ends the loop.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString path = QDir(folder).filePath(stem + u'_' + randomPart() + QStringLiteral(".xlsx"));
#ifdef Q_OS_UNIX
        // O_EXCL makes the test for an existing name and the creation one step, and it refuses a
        // symbolic link too. Mode 0600 keeps the file to its owner.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                              0600);
        if (fd >= 0) {
            ::close(fd);
            return {path, {}};
        }
        reason = systemReason(errno);
        if (errno != EEXIST)
            break;
#else
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            file.close();
            return {path, {}};
        }
        reason = file.errorString();
        // Qt reports a taken name as a general open error, so the file's existence tells it from
        // other failures.
        if (file.error() != QFileDevice::OpenError || !QFileInfo::exists(path))
            break;
#endif
    }
    return {{}, QStringLiteral("Не удалось создать файл отчета в папке «%1»: %2")
                    .arg(QDir::toNativeSeparators(folder), reason)};
}

} // namespace

QString writeXlsx(const core::ReportSheet& sheet, const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    // Zeroed options leave constant_memory off. writeSheet() depends on that: it writes all merges
    // first and then returns to earlier rows, while that mode needs rows in ascending order.
    lxw_workbook_options options{};
    errno = 0;
    std::unique_ptr<lxw_workbook, WorkbookDiscarder> wb(workbook_new_opt(file.constData(), &options));
    if (!wb)
        return QStringLiteral("не удалось начать книгу");
    if (QString failure = writeSheet(wb.get(), sheet); !failure.isEmpty())
        return failure; // nothing is written
    // Cleared so that a value found after the close comes from the close and not from an earlier
    // call.
    errno = 0;
    // workbook_close() frees the workbook even when it fails, so ownership is given up first;
    // otherwise the discarder would free it a second time.
    const lxw_error err = workbook_close(wb.release());
    if (err != LXW_NO_ERROR) {
        // Saved at once, because building the message may change errno.
        const int sysErr = errno;
        QString reason = describe(err);
        if (sysErr != 0)
            reason += QStringLiteral(": ") + systemReason(sysErr);
        return reason;
    }
    return {};
}

ShowResult ShowSpreadsheet(const core::ReportSheet& sheet)
{
    ShowResult result;
    const auto [folder, folderError] = outputFolder();
    if (folder.isEmpty()) {
        result.error = QStringLiteral("Не удалось подготовить папку для отчета: %1").arg(folderError);
        return result;
    }
    // Creating the file reserves the name; writeXlsx() then writes over this empty file.
    const auto [path, fileError] = createNewFile(folder, sheet.sheetName());
    if (path.isEmpty()) {
        result.error = fileError;
        return result;
    }
    const QString nativePath = QDir::toNativeSeparators(path);
    if (QString failure = writeXlsx(sheet, path); !failure.isEmpty()) {
        // Needed even if nothing was written, as the empty file from createNewFile() would stay
        // behind.
        QFile::remove(path); // an unfinished workbook is of no use
        result.error = QStringLiteral("Не удалось записать отчет в файл «%1»: %2").arg(nativePath, failure);
        return result;
    }
    // Set before opening, so a result with a path but without ok means the report was written and
    // only the opening failed.
    result.path = path;
    // A true answer from openUrl() means the request was passed on, not that the application has
    // shown the file.
    const bool opened = g_opener ? g_opener(path) : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    if (!opened) {
        result.error = QStringLiteral("Отчет записан, но система не смогла открыть его в программе электронных "
                                      "таблиц (программа для файлов .xlsx не найдена или не запустилась). "
                                      "Откройте файл вручную: %1")
                           .arg(nativePath);
        return result;
    }
    result.ok = true;
    return result;
}

// Has nothing to free: each workbook is closed or discarded before ShowSpreadsheet() returns.
void ReleaseSpreadsheet() {}

void setOpener(Opener opener)
{
    // An empty opener brings back the desktop's file handler.
    g_opener = std::move(opener);
}

void setOutputDirForTesting(const QString& dir)
{
    // Takes effect at the next report, as outputFolder() reads it on each call; an empty string
    // brings back the usual folder.
    g_testDir = dir;
}

} // namespace spreadsheet
