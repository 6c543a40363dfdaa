#pragma once
// The objects store in an SQL database through Qt SQL: the schema, its steps from one version
// to the next and every query, written once for every SQL database; what differs between
// them is the SqlDialect the store is opened with.

#include "objectstore.h"
#include "sqldialect.h"

#include <QDate>

#include <functional>
#include <memory>

class QObject;
class QSqlError;

namespace store {

// The schema this program writes; a database of a newer schema is refused and left alone.
inline constexpr int kSchemaVersion = 5;

class SqlObjectStore final : public ObjectStore {
public:
    // Opens `database` through `dialect` (see openObjectStore()); `madeBefore`: the program
    // made it, so that it must be there. Tests make databases as earlier releases wrote them
    // by bringing them only up to `schema` (a store so opened serves for nothing else).
    static core::Result<std::unique_ptr<SqlObjectStore>> open(std::unique_ptr<SqlDialect> dialect,
                                                              const QString& database, bool madeBefore = false,
                                                              Refusal* refusal = nullptr, int schema = kSchemaVersion);
    // The same with the dialect of the location's backend.
    static core::Result<std::unique_ptr<SqlObjectStore>> open(const StoreLocation& location,
                                                              Refusal* refusal = nullptr);
    ~SqlObjectStore() override;

    QString where() const override { return m_where; }
    QString readOnlyReason() const override { return m_readOnly; }
    core::Result<> checkIntegrity() override;
    QString takeNotice() override;

    core::Result<qint64> createObject(const ObjectFields& fields) override;
    core::Result<> updateObject(qint64 id, const ObjectFields& fields) override;
    core::Result<> deleteObject(qint64 id) override;
    core::Result<ObjectRecord> object(qint64 id) const override;
    core::Result<ObjectPage> findObjects(const QString& search, qint64 from, int count) const override;

    using ObjectStore::saveDocument;
    core::Result<SaveOutcome> saveDocument(const SaveTarget& target, const DocumentContent& content) override;
    core::Result<> renameDocument(qint64 objectId, qint64 documentId, const QString& title) override;
    core::Result<> deleteDocument(qint64 objectId, qint64 documentId) override;
    core::Result<QList<DocumentSummary>> documents(qint64 objectId) const override;
    core::Result<QList<DocumentSummary>> history(qint64 documentId) const override;
    core::Result<DocumentVersion> document(qint64 documentId, qint64 version = 0) const override;
    core::Result<CopySummary> addObjects(const QList<KeptObject>& objects, bool keepBoth) override;
    void setChangedElsewhere(std::function<void()> listener) override;

    // The connection's name in Qt SQL (QSqlDatabase::database()).
    QString connectionName() const { return m_connection; }

    core::Result<core::PriceList> importPriceList(const QString& fileName,
                                                  const QList<core::PriceEntry>& entries) override;
    core::Result<core::PriceList> priceList(qint64 version = 0) const override;
    core::Result<int> giveProposalNumber(int year) override;

    // Tests stop a save here, after its rows are written and before they are committed.
    void setBeforeCommitForTesting(std::function<void()> hook) { m_beforeCommit = std::move(hook); }

private:
    class Sql;
    class Change;

    SqlObjectStore(std::unique_ptr<SqlDialect> dialect, QString database, QString where, QString connection);

    // Begins a command: names what it does (as in "не разрешено удалять объекты"), for a
    // refusal for want of rights, and connects anew after a lost connection, so that its
    // queries are prepared on the new connection; the reason when the server is still out of
    // reach.
    core::Result<> begin(const char16_t* action) const;
    // Subscribes the connection to the dialect's change channel, when someone listens.
    void listen() const;

    // The schema version of the database; the reason when it cannot be read or the
    // database is not the program's.
    core::Result<int> schemaVersion() const;
    // Sets the connection up and brings the schema from the version it has (read as
    // `versionRead`) to `schema`, in one change that reads the version again once it is the
    // only writer.
    core::Result<> makeCurrent(int versionRead, int schema);
    // Runs the schema's step from `version` to the next.
    bool runStep(Sql& sql, int version);
    // The damage the database finds in itself (empty for none); a failure when it cannot look.
    core::Result<QString> damage(bool thorough) const;
    // The failure of a statement as the user reads it: the database and the cause; the cause
    // alone (a damaged database is taken as one from then on).
    core::Failure failureOf(const QSqlError& error) const;
    QString causeOf(const QSqlError& error) const;
    // A failure of the database for `reason`.
    core::Failure failure(const QString& reason) const;
    // Writes today's copy of the database before the first change of the day.
    void backUpToday();

    // The object a change of its documents is made in, read inside the change: its name and
    // its search text under its change order.
    struct ObjectInChange {
        qint64 id = 0;
        QString name;
        qint64 order = 0;
        QString text;
    };
    // The object read so; the failure when it is not there (deleted meanwhile) or not read.
    core::Result<ObjectInChange> objectInChange(Sql& sql, qint64 objectId) const;
    // Why the document may not be changed as the object's (and, for a `kind`, of that kind):
    // it is gone, another object's or of another kind; none when it may.
    std::optional<core::Failure> notTheObjects(Sql& sql, qint64 objectId, qint64 documentId,
                                               const QString* kind = nullptr) const;
    // Marks the object changed at `moment` (its search text moved under its new change
    // order), within the change; false (the failure kept in `sql`) on failure.
    bool touch(Sql& sql, const ObjectInChange& object, const QString& moment) const;

    std::unique_ptr<SqlDialect> m_dialect;
    QString m_database;
    QString m_where;
    QString m_connection;
    // Why nothing may be changed (the database is damaged); empty while it may be.
    mutable QString m_readOnly;
    QString m_notice;
    QDate m_backedUp;
    std::function<void()> m_beforeCommit;
    // What the command under way does; whether the connection was lost (the next command
    // connects anew).
    mutable const char16_t* m_action = u"";
    mutable bool m_lost = false;
    std::function<void()> m_changedElsewhere;
    std::unique_ptr<QObject> m_context; // of the notification's connection
};

} // namespace store
