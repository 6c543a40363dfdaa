/*
 * Code shared by the storage backends: it builds convenience calls on the primitive ones of
 * ObjectStore and picks the SqlDialect that a location's backend name stands for. Opening a store
 * goes through SqlObjectStore, while the version probe and the backup functions work on a dialect
 * directly, without a store. The dialect pointer is null for an unknown backend, so callers test
 * it before use. Failures travel back as core::Result reasons, and the optional Refusal adds the
 * kind of failure where a connection is involved.
 */
#include "objectstore.h"

#include "postgresdialect.h"
#include "sqlitedialect.h"
#include "sqlobjectstore.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>
#include <limits>

namespace store {

namespace {
const char16_t* const kNotRestoredMessage = u"База объектов \"%1\" не восстановлена: %2";
const char16_t* const kUnknownBackendReason = u"неизвестный вид базы \"%1\"";
} // namespace

// The array order decides which field is reported when several contain a NUL: with one in both
// address and notes, the answer is Address. PostgreSQL text values cannot hold this character.
std::optional<ObjectField> fieldWithNul(const ObjectFields& fields)
{
    const std::pair<ObjectField, const QString*> texts[] = {{ObjectField::Name, &fields.name},
                                                            {ObjectField::Address, &fields.address},
                                                            {ObjectField::Customer, &fields.customer},
                                                            {ObjectField::Contact, &fields.contact},
                                                            {ObjectField::Notes, &fields.notes}};
    for (const auto& [field, text] : texts)
        if (text->contains(QChar(u'\0')))
            return field;
    return std::nullopt;
}

QString fieldCaption(ObjectField field)
{
    switch (field) {
    case ObjectField::Name:
        return QStringLiteral("Название");
    case ObjectField::Address:
        return QStringLiteral("Адрес");
    case ObjectField::Customer:
        return QStringLiteral("Заказчик");
    case ObjectField::Contact:
        return QStringLiteral("Контакт");
    case ObjectField::Notes:
        return QStringLiteral("Заметки");
    }
    // Reached only by a value outside the enumerators; with no default label, compilers can warn
    // when a new field lacks a caption.
    return {};
}

core::Result<QList<ObjectRecord>> ObjectStore::objects(const QString& search) const
{
    // The largest int as the limit makes a single page serve as the whole list.
    core::Result<ObjectPage> page = findObjects(search, 0, std::numeric_limits<int>::max());
    if (!page)
        return core::fail(page.reason());
    return std::move(page).value().objects;
}

core::Result<DocumentVersion> ObjectStore::saveDocument(qint64 objectId, qint64 documentId,
                                                        const DocumentContent& content)
{
    // Zero stands for "based on no version", which is what a document not yet stored (documentId
    // 0) starts from.
    qint64 basedOn = 0;
    if (documentId != 0) {
        const core::Result<DocumentVersion> latest = document(documentId);
        if (!latest)
            return latest;
        basedOn = latest->version;
    }
    // Saves on top of whatever is newest, so a concurrent save does not make this one fail. If the
    // base was 3 and someone else stored 4, the outcome carries version 4 as newer, and the next
    // round tries again based on 4. The loop relies on newer being set whenever saved is not, and
    // it has no limit on rounds; an error ends it.
    for (;;) {
        const core::Result<SaveOutcome> outcome = saveDocument(SaveTarget{objectId, documentId, basedOn}, content);
        if (!outcome)
            return core::fail(outcome.reason());
        if (outcome->saved)
            return *outcome->saved;
        basedOn = outcome->newer->version;
    }
}

// The backends the program knows, a line each.
std::unique_ptr<SqlDialect> dialectOf(const QString& backend)
{
    if (backend == QString::fromUtf16(kSqliteBackend))
        return std::make_unique<SqliteDialect>();
    // The empty location suffices for callers that pass the database to the dialect's methods
    // themselves; connecting goes through dialectFor, which supplies the real one.
    if (backend == QString::fromUtf16(kPostgresBackend))
        return std::make_unique<PostgresDialect>(StoreLocation{});
    return nullptr;
}

std::unique_ptr<SqlDialect> dialectFor(const StoreLocation& location)
{
    if (location.backend == QString::fromUtf16(kPostgresBackend))
        return std::make_unique<PostgresDialect>(location);
    return dialectOf(location.backend);
}

core::Result<std::unique_ptr<ObjectStore>> openObjectStore(const StoreLocation& location, Refusal* refusal)
{
    core::Result<std::unique_ptr<SqlObjectStore>> opened = SqlObjectStore::open(location, refusal);
    if (!opened)
        return core::fail(opened.reason());
    return std::unique_ptr<ObjectStore>(std::move(opened).value());
}

// All or nothing: the first failed read, or a document marked unreadable, ends the whole
// collection with that reason, so a caller never takes a partial list for a full copy.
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
            if (!summary.unreadable.isEmpty())
                return core::fail(summary.unreadable);
            KeptDocument document{summary.kind, {}};
            const core::Result<QList<DocumentSummary>> history = from.history(summary.documentId);
            if (!history)
                return core::fail(history.reason());
            // Walks the history backwards, so the versions are appended in the opposite order to
            // the one history() gives.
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

core::Result<QString> serverVersion(const StoreLocation& location, Refusal* refusal)
{
    // Gives each probe its own connection name, even across threads; addDatabase would replace an
    // existing connection of the same name.
    static std::atomic<int> probes{0};
    std::unique_ptr<SqlDialect> dialect = dialectFor(location);
    // Leaves refusal untouched, since no connection was tried.
    if (!dialect || dialect->versionQuery().isEmpty())
        return core::fail(QString::fromUtf16(kUnknownBackendReason).arg(location.backend));
    const QString name = QStringLiteral("probe-%1").arg(++probes);
    // Declared outside the block to outlive the connection; each branch below overwrites this
    // placeholder.
    core::Result<QString> answer = core::fail(QString());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(dialect->driver(), name);
        const core::Result<> opened = dialect->open(db, location.database);
        QSqlQuery sql(db);
        if (!opened) {
            if (refusal)
                *refusal = refusalOf(dialect->faultOf(db, db.lastError()));
            answer = core::fail(opened.reason());
        } else if (sql.exec(dialect->versionQuery()) && sql.next()) {
            answer = dialect->productName() + QLatin1Char(' ') + sql.value(0).toString();
        } else {
            // The fault is read before the query is reset and the connection closed, while the
            // error details are still there.
            const FaultOf fault = dialect->faultOf(db, sql.lastError());
            if (refusal)
                *refusal = refusalOf(fault);
            answer = core::fail(faultText(fault));
        }
        // Lets go of the result before closing. The block then destroys both sql and db, because
        // removeDatabase expects no query or connection object to be still using that name.
        sql = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return answer;
}

QList<StoreBackup> backupsOf(const StoreLocation& location)
{
    const std::unique_ptr<SqlDialect> dialect = dialectOf(location.backend);
    return dialect ? dialect->backups(location.database) : QList<StoreBackup>{};
}

core::Result<QString> restoreBackup(const StoreLocation& location, const StoreBackup& backup)
{
    const std::unique_ptr<SqlDialect> dialect = dialectOf(location.backend);
    // Without a dialect there is no where() to describe the place, so the message shows the raw
    // database value. Passing both texts to one arg call keeps a "%1" or "%2" inside the path from
    // being substituted.
    if (!dialect)
        return core::fail(QString::fromUtf16(kNotRestoredMessage)
                              .arg(location.database, QString::fromUtf16(kUnknownBackendReason).arg(location.backend)));
    const core::Result<QString> restored = dialect->restore(location.database, backup);
    if (!restored)
        return core::fail(
            QString::fromUtf16(kNotRestoredMessage).arg(dialect->where(location.database), restored.reason()));
    return restored;
}

} // namespace store
