#pragma once
// The objects store in an SQL database through Qt SQL: the schema, its steps from one version
// to the next and every query, written once for every SQL database; what differs between
// them is the SqlDialect the store is opened with.

#include "objectstore.h"
#include "sqldialect.h"

#include <functional>
#include <memory>

namespace store {

// The schema this program writes; a database of a newer schema is refused and left alone.
inline constexpr int kSchemaVersion = 3;

class SqlObjectStore final : public ObjectStore {
public:
    // Opens `database` through `dialect` (see openObjectStore()).
    static core::Result<std::unique_ptr<SqlObjectStore>> open(std::unique_ptr<SqlDialect> dialect,
                                                              const QString& database);
    // The same with the dialect of the location's backend.
    static core::Result<std::unique_ptr<SqlObjectStore>> open(const StoreLocation& location);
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

    core::Result<core::PriceList> importPriceList(const QString& fileName,
                                                  const QList<core::PriceEntry>& entries) override;
    core::Result<core::PriceList> priceList(qint64 version = 0) const override;
    core::Result<int> giveProposalNumber(int year) override;

    // Tests stop a save here, after its rows are written and before they are committed.
    void setBeforeCommitForTesting(std::function<void()> hook) { m_beforeCommit = std::move(hook); }

private:
    SqlObjectStore(std::unique_ptr<SqlDialect> dialect, QString where, QString connection);

    // The schema version of the database as it was opened; the reason when it cannot be read
    // or the database is not the program's.
    core::Result<int> schemaVersion() const;
    // Sets the connection up and brings the schema from `version` to kSchemaVersion.
    core::Result<> makeCurrent(int version);

    std::unique_ptr<SqlDialect> m_dialect;
    QString m_where;
    QString m_connection;
    std::function<void()> m_beforeCommit;
};

} // namespace store
