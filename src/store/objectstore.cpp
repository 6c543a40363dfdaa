#include "objectstore.h"

#include "postgresdialect.h"
#include "sqlitedialect.h"
#include "sqlobjectstore.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

namespace store {

// The backends the program knows, a line each.
std::unique_ptr<SqlDialect> dialectOf(const QString& backend)
{
    if (backend == QString::fromUtf16(kSqliteBackend))
        return std::make_unique<SqliteDialect>();
    if (backend == QString::fromUtf16(kPostgresBackend))
        return std::make_unique<PostgresDialect>();
    return nullptr;
}

core::Result<std::unique_ptr<ObjectStore>> openObjectStore(const StoreLocation& location, FailureKind* kind)
{
    core::Result<std::unique_ptr<SqlObjectStore>> opened = SqlObjectStore::open(location, kind);
    if (!opened)
        return core::fail(opened.reason());
    return std::unique_ptr<ObjectStore>(std::move(opened).value());
}

core::Result<QList<KeptObject>> everything(const ObjectStore& from)
{
    const core::Result<QList<ObjectRecord>> objects = from.objects();
    if (!objects)
        return core::fail(objects.reason());
    QList<KeptObject> all;
    for (const ObjectRecord& record : *objects) {
        KeptObject object{record, {}};
        const core::Result<QList<DocumentSummary>> documents = from.documents(record.id);
        if (!documents)
            return core::fail(documents.reason());
        for (const DocumentSummary& summary : *documents) {
            KeptDocument document{summary.kind, {}};
            const core::Result<QList<DocumentSummary>> history = from.history(summary.documentId);
            if (!history)
                return core::fail(history.reason());
            for (auto version = history->crbegin(); version != history->crend(); ++version) {
                core::Result<DocumentVersion> kept = from.document(summary.documentId, version->version);
                if (!kept)
                    return core::fail(kept.reason());
                document.versions.append(std::move(kept).value());
            }
            object.documents.append(std::move(document));
        }
        all.append(std::move(object));
    }
    return all;
}

core::Result<QString> serverVersion(const StoreLocation& location, FailureKind* kind)
{
    static std::atomic<int> probes{0};
    std::unique_ptr<SqlDialect> dialect = dialectOf(location.backend);
    if (!dialect || dialect->versionQuery().isEmpty())
        return core::fail(QStringLiteral("неизвестный вид базы \"%1\"").arg(location.backend));
    const QString name = QStringLiteral("probe-%1").arg(++probes);
    core::Result<QString> answer = core::fail(QString());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(dialect->driver(), name);
        SqlProblem problem;
        const core::Result<> opened = dialect->open(db, location, &problem);
        if (!opened) {
            if (kind)
                *kind = problem.kind;
            answer = core::fail(opened.reason());
        } else {
            QSqlQuery sql(db);
            if (sql.exec(dialect->versionQuery()) && sql.next()) {
                answer = dialect->productName() + QLatin1Char(' ') + sql.value(0).toString();
            } else {
                const SqlProblem failed = dialect->problemOf(sql.lastError());
                if (kind)
                    *kind = failed.kind;
                answer = core::fail(failed.reason);
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return answer;
}

} // namespace store
