#include "objectstore.h"

#include "sqlitedialect.h"
#include "sqlobjectstore.h"

#include <limits>

namespace store {

namespace {
const char16_t* const kNotRestoredMessage = u"База объектов \"%1\" не восстановлена: %2";
const char16_t* const kUnknownBackendReason = u"неизвестный вид базы \"%1\"";
} // namespace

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
    return {};
}

core::Result<QList<ObjectRecord>> ObjectStore::objects(const QString& search) const
{
    core::Result<ObjectPage> page = findObjects(search, 0, std::numeric_limits<int>::max());
    if (!page)
        return core::fail(page.reason());
    return std::move(page).value().objects;
}

core::Result<DocumentVersion> ObjectStore::saveDocument(qint64 objectId, qint64 documentId,
                                                        const DocumentContent& content)
{
    qint64 basedOn = 0;
    if (documentId != 0) {
        const core::Result<DocumentVersion> latest = document(documentId);
        if (!latest)
            return latest;
        basedOn = latest->version;
    }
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
    return nullptr;
}

core::Result<std::unique_ptr<ObjectStore>> openObjectStore(const StoreLocation& location, Refusal* refusal)
{
    core::Result<std::unique_ptr<SqlObjectStore>> opened = SqlObjectStore::open(location, refusal);
    if (!opened)
        return core::fail(opened.reason());
    return std::unique_ptr<ObjectStore>(std::move(opened).value());
}

QList<StoreBackup> backupsOf(const StoreLocation& location)
{
    const std::unique_ptr<SqlDialect> dialect = dialectOf(location.backend);
    return dialect ? dialect->backups(location.database) : QList<StoreBackup>{};
}

core::Result<QString> restoreBackup(const StoreLocation& location, const StoreBackup& backup)
{
    const std::unique_ptr<SqlDialect> dialect = dialectOf(location.backend);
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
