#include "sqlitedialect.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>

namespace store {

QString SqliteDialect::driver() const
{
    return QStringLiteral("QSQLITE");
}

QString SqliteDialect::where(const StoreLocation& location) const
{
    return QDir::toNativeSeparators(QFileInfo(location.database).absoluteFilePath());
}

core::Result<> SqliteDialect::open(QSqlDatabase& connection, const StoreLocation& location, SqlProblem*) const
{
    const QFileInfo file(location.database);
    if (!QDir().mkpath(file.absolutePath()))
        return core::fail(QStringLiteral("папка \"%1\" не создана").arg(QDir::toNativeSeparators(file.absolutePath())));
    if (file.exists() && !file.isFile())
        return core::fail(QStringLiteral("это не файл"));
    connection.setDatabaseName(file.absoluteFilePath());
    // Another copy of the program writing at the same moment is waited for a while.
    connection.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
    if (!connection.open())
        return core::fail(connection.lastError().text());
    return {};
}

QString SqliteDialect::schemaObjectsQuery() const
{
    // SQLite's own tables and the indexes it makes for UNIQUE are named sqlite_….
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

QString SqliteDialect::keyReference() const
{
    return QStringLiteral("INTEGER");
}

} // namespace store
