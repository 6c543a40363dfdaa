#pragma once
// The objects in an SQLite file: the connection waits for another copy of the program writing
// at the same moment (5 s), begins every change as a writer (BEGIN IMMEDIATE), keeps its log
// ahead of the file (write-ahead log), checks references; keys are AUTOINCREMENT, never given
// again; the file of release 2.03 kept its schema version in the file's header (PRAGMA
// user_version), and every later version is marked there too, so that release 2.03 refuses a
// newer file. The file is checked by SQLite's own checks, a log beside it that belongs to
// another file is noticed, objects are found through full-text indexes (FTS5), and a copy of
// the file is written beside it on the first change of each day (VACUUM INTO), the last seven
// kept.

#include "sqldialect.h"

namespace store {

class SqliteDialect : public SqlDialect {
public:
    // Tests wait less than the program does.
    explicit SqliteDialect(int busyWaitSeconds = kBusyWaitSeconds) : m_busyWait(busyWaitSeconds) {}

    QString driver() const override;
    QString where(const QString& database) const override;
    // Makes the file's folder when there is none; a path that is not a file and a folder the
    // program may not write in are refused.
    core::Result<> open(QSqlDatabase& connection, const QString& database) const override;
    std::optional<QString> missing(const QString& database) const override;
    FaultOf faultOf(const QSqlDatabase& connection, const QSqlError& error) const override;
    int busyWaitSeconds() const override { return m_busyWait; }
    QString beginWrite() const override;
    QString schemaObjectsQuery() const override;
    QString earlierVersionQuery() const override;
    QStringList versionMarks(int version) const override;
    QStringList connectionSettings() const override;
    QString generatedKey() const override;
    QString lastingKey() const override;
    QString keyReference() const override;
    QString integrityQuery(bool thorough) const override;
    std::optional<QString> foreignLog(const QString& database, const QString& query) const override;
    QStringList searchIndexSchema() const override;
    QStringList searchIndexObjects() const override;
    QList<Statement> indexSearchText(qint64 order, const QString& text) const override;
    QList<Statement> unindexSearchText(qint64 order, const QString& text) const override;
    Statement matchingObjects(const QString& text, qint64 before, int count) const override;
    QList<StoreBackup> backups(const QString& database) const override;
    core::Result<> backUp(QSqlDatabase& connection, const QString& database, QDate day) const override;
    core::Result<QString> restore(const QString& database, const StoreBackup& backup) const override;

private:
    int m_busyWait;
};

} // namespace store
