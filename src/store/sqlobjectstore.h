#pragma once
// The objects store in an SQL database through Qt SQL: the schema, its steps from one version
// to the next and every query, written once for every SQL database; what differs between
// them is the SqlDialect the store is opened with.

#include "objectstore.h"
#include "sqldialect.h"

#include <functional>
#include <memory>

class QObject;
class QSqlError;

namespace store {

// The schema this program writes; a database of a newer schema is refused and left alone.
inline constexpr int kSchemaVersion = 2;

class SqlObjectStore final : public ObjectStore {
public:
    // Opens the database of `location` through `dialect` (see openObjectStore()).
    static core::Result<std::unique_ptr<SqlObjectStore>>
    open(std::unique_ptr<SqlDialect> dialect, const StoreLocation& location, FailureKind* kind = nullptr);
    // The same with the dialect of the location's backend.
    static core::Result<std::unique_ptr<SqlObjectStore>> open(const StoreLocation& location,
                                                              FailureKind* kind = nullptr);
    ~SqlObjectStore() override;

    QString where() const override { return m_where; }

    core::Result<qint64> createObject(const ObjectFields& fields) override;
    core::Result<> updateObject(qint64 id, const ObjectFields& fields) override;
    core::Result<> deleteObject(qint64 id) override;
    core::Result<ObjectRecord> object(qint64 id) const override;
    core::Result<QList<ObjectRecord>> objects(const QString& search = {}) const override;

    core::Result<DocumentVersion> saveDocument(qint64 objectId, qint64 documentId,
                                               const DocumentContent& content) override;
    core::Result<QList<DocumentSummary>> documents(qint64 objectId) const override;
    core::Result<QList<DocumentSummary>> history(qint64 documentId) const override;
    core::Result<DocumentVersion> document(qint64 documentId, int version = 0) const override;

    core::Result<CopySummary> addObjects(const QList<KeptObject>& objects, bool keepBoth) override;

    FailureKind lastFailure() const override { return m_lastFailure; }
    void setChangedElsewhere(std::function<void()> listener) override;

    // What a failed statement or transaction of `action` (what the user asked for, as in
    // "не разрешено удалять объекты") tells the user; a lost connection is noted, so that the
    // next command connects anew.
    core::Failure failed(const QSqlError& error, const char16_t* action) const;
    // What the error was; a lost connection is noted.
    SqlProblem problem(const QSqlError& error) const;
    // The same for a reason of the store's own.
    core::Failure failed(const QString& reason) const;
    // The connection's name in Qt SQL (QSqlDatabase::database()).
    QString connectionName() const { return m_connection; }

    // Tests stop a save here, after its rows are written and before they are committed.
    void setBeforeCommitForTesting(std::function<void()> hook) { m_beforeCommit = std::move(hook); }

private:
    SqlObjectStore(std::unique_ptr<SqlDialect> dialect, StoreLocation location, QString where, QString connection);

    // Connects again when the connection was lost; the reason when the server is still out of
    // reach. Each command starts with it, so its queries are prepared on the new connection.
    core::Result<> connected() const;
    // Subscribes the connection to the dialect's change channel, when someone listens.
    void listen() const;

    // The schema version of the database as it was opened; the reason when it cannot be read
    // or the database is not the program's.
    core::Result<int> schemaVersion() const;
    // Sets the connection up and brings the schema from `version` to kSchemaVersion.
    core::Result<> makeCurrent(int version);

    std::unique_ptr<SqlDialect> m_dialect;
    StoreLocation m_location;
    QString m_where;
    QString m_connection;
    std::function<void()> m_beforeCommit;
    std::function<void()> m_changedElsewhere;
    std::unique_ptr<QObject> m_context; // of the notification's connection
    mutable bool m_lost = false;
    mutable FailureKind m_lastFailure = FailureKind::Other;
};

} // namespace store
