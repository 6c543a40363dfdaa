#include "sqlitedialect.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include <sqlite3.h>

namespace store {

namespace {

const char16_t* const kFolderNotMadeReason = u"папка \"%1\" не создана";
const char16_t* const kFolderReadOnlyReason = u"нет прав на запись в папку \"%1\"";
const char16_t* const kNotAFileReason = u"это не файл";
const QString kReadOnlyUri = QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY");

const char16_t* const kMissingReason =
    u"файла нет, хотя программа вела в нем базу объектов; новая пустая база не создана";
const char16_t* const kEmptyReason =
    u"файл пуст (0 байт), хотя программа вела в нем базу объектов; новая пустая база не создана";
const char16_t* const kBackupUnsoundReason = u"копия \"%1\" повреждена или не читается; база не заменена";
const char16_t* const kNotReplacedReason = u"файл \"%1\" не удалось переименовать; база не заменена";
const char16_t* const kNotCopiedReason = u"копия \"%1\" не скопирована на место базы";
const char16_t* const kBackupNotMadeReason = u"копия базы \"%1\" не записана";

// The tables the full-text indexes are kept in: each index and the tables FTS5 makes for it.
const QString kSearchIndex = QStringLiteral("objects_search");
const QString kGramIndex = QStringLiteral("objects_grams");
const QStringList kFts5Tables = {QString(), QStringLiteral("_data"), QStringLiteral("_idx"), QStringLiteral("_config")};

// The few functions of SQLite's own library the driver does not offer: the full number of a
// failure and the system's error behind it. The library is the one the driver loaded, found
// when the first failure is read (never at start).
struct SqliteFunctions {
    decltype(&::sqlite3_extended_errcode) extendedErrcode = nullptr;
    decltype(&::sqlite3_system_errno) systemErrno = nullptr;
};

const SqliteFunctions& sqliteFunctions()
{
    static const SqliteFunctions functions = [] {
        SqliteFunctions found;
        QLibrary library(QStringLiteral("sqlite3"), 0);
        if (library.load()) {
            found.extendedErrcode = reinterpret_cast<decltype(found.extendedErrcode)>(
                library.resolve("sqlite3_extended_errcode"));
            found.systemErrno = reinterpret_cast<decltype(found.systemErrno)>(library.resolve("sqlite3_system_errno"));
        }
        return found;
    }();
    return functions;
}

sqlite3* handleOf(const QSqlDatabase& connection)
{
    const QVariant handle = connection.driver() ? connection.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

// A connection of its own to `path`, for reading `query` apart from the store's; `options` are
// the driver's.
std::optional<QString> readOnce(const QString& path, const QString& options, const QString& query)
{
    static std::atomic<int> connections{0};
    const QString name = QStringLiteral("objects-side-%1").arg(++connections);
    std::optional<QString> value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(options);
        if (db.open()) {
            QSqlQuery sql(db);
            if (sql.exec(query) && sql.next())
                value = sql.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return value;
}

// The file read as it is on the disk, without its log (SQLite does not read the log of an
// immutable file).
QString unloggedUri(const QString& path)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
        + QStringLiteral("?immutable=1");
}

// The tokens of the index of short searches: every character and every pair of characters in
// one field of the text, each written as its code points in hexadecimal ("u00043a",
// "b00044800043a"), so that any one or two characters are found as one word. (FTS5's trigram
// index cannot find fewer than three characters, and SQLite 3.40 answers two non-Latin
// characters wrongly from it.)
QString unigram(char32_t c)
{
    return QStringLiteral("u%1").arg(uint(c), 6, 16, QLatin1Char('0'));
}
QString bigram(char32_t a, char32_t b)
{
    return QStringLiteral("b%1%2").arg(uint(a), 6, 16, QLatin1Char('0')).arg(uint(b), 6, 16, QLatin1Char('0'));
}

QString gramsOf(const QString& text)
{
    QSet<QString> grams;
    for (const QString& field : text.split(QLatin1Char('\n'))) {
        const QList<uint> points = field.toUcs4();
        for (qsizetype i = 0; i < points.size(); ++i) {
            grams.insert(unigram(points[i]));
            if (i + 1 < points.size())
                grams.insert(bigram(points[i], points[i + 1]));
        }
    }
    QStringList sorted(grams.cbegin(), grams.cend());
    sorted.sort();
    return sorted.join(QLatin1Char(' '));
}

// An FTS5 query of one phrase: the text as it is, its quotes doubled.
QString phrase(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The copies of `database` beside it: objects-backup-2024-03-05.sqlite.
QString backupPrefix(const QFileInfo& database)
{
    return database.completeBaseName() + QStringLiteral("-backup-");
}
QString backupPath(const QFileInfo& database, QDate day)
{
    return database.dir().filePath(backupPrefix(database) + day.toString(Qt::ISODate) + QLatin1Char('.')
                                   + database.suffix());
}

} // namespace

QString SqliteDialect::driver() const
{
    return QStringLiteral("QSQLITE");
}

QString SqliteDialect::where(const QString& database) const
{
    return QDir::toNativeSeparators(QFileInfo(database).absoluteFilePath());
}

core::Result<> SqliteDialect::open(QSqlDatabase& connection, const QString& database) const
{
    const QFileInfo file(database);
    const QString folder = QDir::toNativeSeparators(file.absolutePath());
    if (!QDir().mkpath(file.absolutePath())) {
        // The nearest folder that is there says why.
        QFileInfo existing(file.absolutePath());
        while (!existing.exists() && existing.absoluteFilePath() != existing.absolutePath())
            existing = QFileInfo(existing.absolutePath());
        if (existing.isDir() && !existing.isWritable())
            return core::fail(
                QString::fromUtf16(kFolderReadOnlyReason).arg(QDir::toNativeSeparators(existing.absoluteFilePath())));
        return core::fail(QString::fromUtf16(kFolderNotMadeReason).arg(folder));
    }
    if (file.exists() && !file.isFile())
        return core::fail(QString::fromUtf16(kNotAFileReason));
    // SQLite keeps its log and the log's index beside the file.
    if (!QFileInfo(file.absolutePath()).isWritable())
        return core::fail(QString::fromUtf16(kFolderReadOnlyReason).arg(folder));
    connection.setDatabaseName(file.absoluteFilePath());
    // Another copy of the program writing at the same moment is waited for.
    connection.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_busyWait * 1000));
    if (!connection.open())
        return core::fail(faultText(faultOf(connection, connection.lastError())));
    return {};
}

std::optional<QString> SqliteDialect::missing(const QString& database) const
{
    const QFileInfo file(database);
    if (!file.exists())
        return QString::fromUtf16(kMissingReason);
    // An empty file with a log beside it is a new database whose first changes are still in
    // the log: the program ended before they were written into the file.
    if (file.size() == 0 && QFileInfo(database + QStringLiteral("-wal")).size() == 0)
        return QString::fromUtf16(kEmptyReason);
    return std::nullopt;
}

FaultOf SqliteDialect::faultOf(const QSqlDatabase& connection, const QSqlError& error) const
{
    bool numbered = false;
    int code = error.nativeErrorCode().toInt(&numbered);
    int systemError = 0;
    if (sqlite3* handle = handleOf(connection)) {
        const SqliteFunctions& functions = sqliteFunctions();
        // The connection's last failure is this one when its primary number is the same.
        if (functions.extendedErrcode) {
            const int extended = functions.extendedErrcode(handle);
            if (!numbered || (extended & 0xff) == (code & 0xff)) {
                code = extended;
                numbered = true;
            }
        }
        if (functions.systemErrno)
            systemError = functions.systemErrno(handle);
    }
    const QString number = numbered ? QString::number(code) : error.nativeErrorCode();
    const auto byErrno = [systemError](Fault otherwise) {
        switch (systemError) {
        case ENOSPC:
        case EFBIG:
        case EDQUOT:
            return Fault::Full;
        case EROFS:
        case EACCES:
        case EPERM:
            return Fault::ReadOnly;
        default:
            return otherwise;
        }
    };
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {Fault::Busy, number};
    case SQLITE_FULL:
        return {Fault::Full, number};
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return {Fault::ReadOnly, number};
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return {Fault::Damaged, number};
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        return {byErrno(Fault::Io), number};
    default:
        return {byErrno(Fault::Other), number};
    }
}

QString SqliteDialect::beginWrite() const
{
    // A deferred transaction that reads first and then writes is refused at once when another
    // connection wrote meanwhile; an immediate one waits for its turn before reading.
    return QStringLiteral("BEGIN IMMEDIATE");
}

QString SqliteDialect::schemaObjectsQuery() const
{
    // SQLite's own tables (the AUTOINCREMENT counters among them) and the indexes it makes
    // for UNIQUE are named sqlite_….
    return QStringLiteral("SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
}

QString SqliteDialect::earlierVersionQuery() const
{
    return QStringLiteral("PRAGMA user_version");
}

QStringList SqliteDialect::versionMarks(int version) const
{
    // PRAGMA takes no bound values; the number is the program's own.
    return {QStringLiteral("PRAGMA user_version = %1").arg(version)};
}

QStringList SqliteDialect::connectionSettings() const
{
    return {QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA foreign_keys=ON")};
}

QString SqliteDialect::generatedKey() const
{
    // The row's own number (rowid), one more than the largest in the table.
    return QStringLiteral("INTEGER PRIMARY KEY");
}

QString SqliteDialect::lastingKey() const
{
    // One more than the largest the table ever had (kept in sqlite_sequence).
    return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
}

QString SqliteDialect::keyReference() const
{
    return QStringLiteral("INTEGER");
}

QString SqliteDialect::integrityQuery(bool thorough) const
{
    return thorough ? QStringLiteral("PRAGMA integrity_check") : QStringLiteral("PRAGMA quick_check");
}

std::optional<QString> SqliteDialect::foreignLog(const QString& database, const QString& query) const
{
    const QFileInfo log(database + QStringLiteral("-wal"));
    if (log.size() == 0)
        return std::nullopt;
    // Both read on connections that only read: such a connection never writes the log into
    // the file, as the last connection to close otherwise does.
    const std::optional<QString> without = readOnce(unloggedUri(database), kReadOnlyUri, query);
    const std::optional<QString> with = readOnce(QFileInfo(database).absoluteFilePath(),
                                                 QStringLiteral("QSQLITE_OPEN_READONLY"), query);
    if (!without || !with || *without == *with)
        return std::nullopt;
    return QDir::toNativeSeparators(log.absoluteFilePath());
}

QStringList SqliteDialect::searchIndexSchema() const
{
    // Both without a copy of the texts (content='') and without the sizes of the texts
    // (columnsize=0): the texts are the objects' own column. Searches of three characters
    // and more go to the trigram index, shorter ones to the index of characters and pairs;
    // the row of each is the object's change order, so that the matches come the last
    // changed first and a page of them costs what the page holds.
    return {
        QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(text, content='', columnsize=0, "
                       "tokenize='trigram case_sensitive 1')")
            .arg(kSearchIndex),
        QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(grams, content='', columnsize=0, detail='none', "
                       "tokenize='ascii')")
            .arg(kGramIndex),
    };
}

QStringList SqliteDialect::searchIndexObjects() const
{
    QStringList names;
    for (const QString& index : {kSearchIndex, kGramIndex})
        for (const QString& table : kFts5Tables)
            names.append(index + table);
    return names;
}

QList<Statement> SqliteDialect::indexSearchText(qint64 order, const QString& text) const
{
    return {
        {QStringLiteral("INSERT INTO %1 (rowid, text) VALUES (?, ?)").arg(kSearchIndex), {order, text}},
        {QStringLiteral("INSERT INTO %1 (rowid, grams) VALUES (?, ?)").arg(kGramIndex), {order, gramsOf(text)}},
    };
}

QList<Statement> SqliteDialect::unindexSearchText(qint64 order, const QString& text) const
{
    // An index without a copy of the texts forgets a row given the text it was made of.
    const QString command = QStringLiteral("delete");
    return {
        {QStringLiteral("INSERT INTO %1 (%1, rowid, text) VALUES (?, ?, ?)").arg(kSearchIndex), {command, order, text}},
        {QStringLiteral("INSERT INTO %1 (%1, rowid, grams) VALUES (?, ?, ?)").arg(kGramIndex),
         {command, order, gramsOf(text)}},
    };
}

Statement SqliteDialect::matchingObjects(const QString& text, qint64 before, int count) const
{
    const QList<uint> points = text.toUcs4();
    const QString query = QStringLiteral("SELECT rowid FROM %1 WHERE %1 MATCH ? AND rowid < ? ORDER BY rowid DESC "
                                         "LIMIT ?");
    if (points.size() >= 3)
        return {query.arg(kSearchIndex), {phrase(text), before, count}};
    const QString gram = points.size() == 1 ? unigram(points[0]) : bigram(points[0], points[1]);
    return {query.arg(kGramIndex), {phrase(gram), before, count}};
}

QList<StoreBackup> SqliteDialect::backups(const QString& database) const
{
    const QFileInfo file(database);
    const QString prefix = backupPrefix(file);
    QList<StoreBackup> found;
    const QFileInfoList files = file.dir().entryInfoList({prefix + QStringLiteral("*.") + file.suffix()}, QDir::Files);
    for (const QFileInfo& copy : files) {
        const QDate day = QDate::fromString(copy.completeBaseName().mid(prefix.size()), Qt::ISODate);
        if (day.isValid() && copy.fileName() == QFileInfo(backupPath(file, day)).fileName())
            found.append({copy.absoluteFilePath(), day, copy.lastModified()});
    }
    std::sort(found.begin(), found.end(), [](const StoreBackup& a, const StoreBackup& b) { return a.day > b.day; });
    return found;
}

core::Result<> SqliteDialect::backUp(QSqlDatabase& connection, const QString& database, QDate day) const
{
    const QFileInfo file(database);
    const QString path = backupPath(file, day);
    if (!QFileInfo::exists(path)) {
        // Written under a name of its own and then renamed, so that a copy is whole or
        // absent, and two programs making it at once make one. VACUUM INTO reads every row
        // through its table, so a damaged file gives no copy instead of a damaged one.
        const QString writing = path + QStringLiteral(".%1.part").arg(QCoreApplication::applicationPid());
        QFile::remove(writing);
        QSqlQuery sql(connection);
        bool written = sql.prepare(QStringLiteral("VACUUM INTO ?"));
        if (written) {
            sql.addBindValue(QDir::toNativeSeparators(writing));
            written = sql.exec();
        }
        if (!written || (!QFile::rename(writing, path) && !QFileInfo::exists(path))) {
            QFile::remove(writing);
            return core::fail(QString::fromUtf16(kBackupNotMadeReason).arg(QDir::toNativeSeparators(path)));
        }
        QFile::remove(writing);
    }
    const QList<StoreBackup> kept = backups(database);
    for (qsizetype i = kBackupsKept; i < kept.size(); ++i)
        QFile::remove(kept[i].path);
    return {};
}

core::Result<QString> SqliteDialect::restore(const QString& database, const StoreBackup& backup) const
{
    const QString copy = QDir::toNativeSeparators(backup.path);
    const std::optional<QString> check = readOnce(unloggedUri(backup.path), kReadOnlyUri, integrityQuery(false));
    if (!check || *check != QStringLiteral("ok"))
        return core::fail(QString::fromUtf16(kBackupUnsoundReason).arg(copy));

    // The database replaced, with its log, is set aside under a name of its own.
    const QFileInfo file(database);
    QString aside;
    if (file.exists()) {
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        aside = file.dir().filePath(file.completeBaseName() + QStringLiteral("-replaced-") + stamp + QLatin1Char('.')
                                    + file.suffix());
        if (!QFile::rename(database, aside))
            return core::fail(QString::fromUtf16(kNotReplacedReason).arg(where(database)));
        for (const QString& tail : {QStringLiteral("-wal"), QStringLiteral("-shm")})
            if (QFileInfo::exists(database + tail))
                QFile::rename(database + tail, aside + tail);
    }
    const QString writing = database + QStringLiteral(".restoring");
    QFile::remove(writing);
    if (!QFile::copy(backup.path, writing) || !QFile::rename(writing, database)) {
        QFile::remove(writing);
        return core::fail(QString::fromUtf16(kNotCopiedReason).arg(copy));
    }
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    return aside.isEmpty() ? QString() : QDir::toNativeSeparators(aside);
}

} // namespace store
