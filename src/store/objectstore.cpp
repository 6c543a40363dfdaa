#include "objectstore.h"

#include "core/base/clock.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>
#include <iterator>
#include <optional>

namespace store {

namespace {

const char16_t* const kCannotOpenMessage = u"База объектов \"%1\" не открыта: %2";
const char16_t* const kNewerSchemaMessage =
    u"База объектов \"%1\" записана более новой версией программы (версия %2, эта программа знает версии до %3). "
    u"База не изменена.";
const char16_t* const kFailedMessage = u"База объектов \"%1\": %2";
const char16_t* const kNoObjectReason = u"объект не найден (его удалили?)";
const char16_t* const kNoDocumentReason = u"документ не найден (его удалили?)";
const char16_t* const kOtherDocumentReason = u"документ принадлежит другому объекту или другого вида";

// Times are kept as UTC text with milliseconds, which sorts as the times do.
QString timeText(const QDateTime& moment)
{
    return moment.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

QDateTime timeOf(const QVariant& text)
{
    QDateTime moment = QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
    return moment.toLocalTime();
}

// A text as it is kept: an empty text, never NULL (SQL treats NULL as no value at all).
QVariant textValue(const QString& text)
{
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

// The text an object is found by: name, address and customer, in lower case (SQL's LOWER
// folds only Latin letters, the names are Russian).
QString searchText(const ObjectFields& fields)
{
    return (fields.name + QLatin1Char('\n') + fields.address + QLatin1Char('\n') + fields.customer).toLower();
}

// A LIKE pattern that matches `search` anywhere, its own % and _ taken literally.
QString containsPattern(const QString& search)
{
    QString escaped = search.toLower();
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

QString linesText(const QStringList& lines)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(lines)).toJson(QJsonDocument::Compact));
}

QStringList linesOf(const QVariant& text)
{
    QStringList lines;
    for (const QJsonValue& line : QJsonDocument::fromJson(text.toString().toUtf8()).array())
        lines.append(line.toString());
    return lines;
}

// The schema, one step per version: step i brings a database of version i to version i + 1.
// A step never changes once released; a new version adds a step.
const QStringList kMigrationSteps[] = {
    // 0 -> 1: objects, their documents and the versions of each document.
    {
        QStringLiteral("CREATE TABLE objects ("
                       "id INTEGER PRIMARY KEY, "
                       "name TEXT NOT NULL, address TEXT NOT NULL, customer TEXT NOT NULL, "
                       "contact TEXT NOT NULL, notes TEXT NOT NULL, search_text TEXT NOT NULL, "
                       "created TEXT NOT NULL, changed TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE documents ("
                       "id INTEGER PRIMARY KEY, "
                       "object_id INTEGER NOT NULL REFERENCES objects(id), "
                       "kind TEXT NOT NULL, created TEXT NOT NULL)"),
        QStringLiteral("CREATE INDEX documents_object ON documents(object_id)"),
        QStringLiteral("CREATE TABLE document_versions ("
                       "id INTEGER PRIMARY KEY, "
                       "document_id INTEGER NOT NULL REFERENCES documents(id), "
                       "version INTEGER NOT NULL, title TEXT NOT NULL, saved TEXT NOT NULL, "
                       "inputs TEXT NOT NULL, lines TEXT NOT NULL, "
                       "UNIQUE (document_id, version))"),
    },
};
static_assert(std::size(kMigrationSteps) == kSchemaVersion);

std::atomic<int> g_connections{0};

// A query on the store's connection that remembers the first failure.
class Sql {
public:
    Sql(const QString& connection, const QString& path) : m_query(QSqlDatabase::database(connection)), m_path(path) {}

    // Runs `statement` with `values` bound in order; false (and the reason kept) on failure.
    bool run(const QString& statement, const QVariantList& values = {})
    {
        if (!m_query.prepare(statement))
            return failed();
        for (const QVariant& value : values)
            m_query.addBindValue(value);
        if (!m_query.exec())
            return failed();
        return true;
    }
    bool next() { return m_query.next(); }
    // Lets go of a result not read to its end, so that the transaction can be committed.
    void finish() { m_query.finish(); }
    QVariant value(int i) const { return m_query.value(i); }
    core::Failure failure() const { return core::fail(QString::fromUtf16(kFailedMessage).arg(m_path, m_reason)); }
    core::Failure failure(const char16_t* reason) const
    {
        return core::fail(QString::fromUtf16(kFailedMessage).arg(m_path, QString::fromUtf16(reason)));
    }

private:
    bool failed()
    {
        m_reason = m_query.lastError().text();
        return false;
    }

    QSqlQuery m_query;
    QString m_path;
    QString m_reason;
};

// One transaction: rolled back unless committed.
class Transaction {
public:
    explicit Transaction(const QString& connection) : m_db(QSqlDatabase::database(connection))
    {
        m_open = m_db.transaction();
    }
    ~Transaction()
    {
        if (m_open)
            m_db.rollback();
    }
    bool open() const { return m_open; }
    QString reason() const { return m_db.lastError().text(); }
    bool commit()
    {
        m_open = false;
        return m_db.commit();
    }

private:
    QSqlDatabase m_db;
    bool m_open = false;
};

} // namespace

ObjectStore::ObjectStore(QString path, QString connection)
    : m_path(std::move(path)), m_connection(std::move(connection))
{
}

ObjectStore::~ObjectStore()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

core::Result<std::unique_ptr<ObjectStore>> ObjectStore::open(const QString& path)
{
    const auto refuse = [&path](const QString& reason) {
        return core::fail(QString::fromUtf16(kCannotOpenMessage).arg(QDir::toNativeSeparators(path), reason));
    };
    const QFileInfo file(path);
    if (!QDir().mkpath(file.absolutePath()))
        return refuse(QStringLiteral("папка \"%1\" не создана").arg(QDir::toNativeSeparators(file.absolutePath())));
    if (file.exists() && !file.isFile())
        return refuse(QStringLiteral("это не файл"));

    const QString connection = QStringLiteral("objects-%1").arg(++g_connections);
    std::unique_ptr<ObjectStore> store(new ObjectStore(file.absoluteFilePath(), connection));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file.absoluteFilePath());
        // Another copy of the program writing at the same moment is waited for a while.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
        if (!db.open())
            return refuse(db.lastError().text());
    }

    // Read first, so that a file which is not a database, or is of a newer schema, is left
    // exactly as it was.
    Sql sql(connection, store->m_path);
    if (!sql.run(QStringLiteral("PRAGMA user_version")) || !sql.next())
        return refuse(QSqlDatabase::database(connection).lastError().text().isEmpty()
                          ? QStringLiteral("версия схемы не прочитана")
                          : QSqlDatabase::database(connection).lastError().text());
    const int version = sql.value(0).toInt();
    sql.finish();
    if (version > kSchemaVersion)
        return core::fail(QString::fromUtf16(kNewerSchemaMessage)
                              .arg(QDir::toNativeSeparators(store->m_path))
                              .arg(version)
                              .arg(kSchemaVersion));
    // A database that is not this program's (tables but no version) is not taken over.
    if (version == 0) {
        Sql tables(connection, store->m_path);
        if (!tables.run(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) || !tables.next())
            return refuse(QSqlDatabase::database(connection).lastError().text());
        if (tables.value(0).toInt() != 0)
            return refuse(QStringLiteral("в файле есть чужие таблицы; это не база объектов программы"));
        tables.finish();
    }

    Sql settings(connection, store->m_path);
    if (!settings.run(QStringLiteral("PRAGMA journal_mode=WAL"))
        || !settings.run(QStringLiteral("PRAGMA foreign_keys=ON")))
        return refuse(QSqlDatabase::database(connection).lastError().text());

    for (int step = version; step < kSchemaVersion; ++step) {
        Transaction transaction(connection);
        if (!transaction.open())
            return refuse(transaction.reason());
        Sql migrate(connection, store->m_path);
        for (const QString& statement : kMigrationSteps[step])
            if (!migrate.run(statement))
                return refuse(QSqlDatabase::database(connection).lastError().text());
        // PRAGMA takes no bound values; the number is the program's own.
        if (!migrate.run(QStringLiteral("PRAGMA user_version = %1").arg(step + 1)))
            return refuse(QSqlDatabase::database(connection).lastError().text());
        if (!transaction.commit())
            return refuse(QSqlDatabase::database(connection).lastError().text());
    }
    return store;
}

core::Result<qint64> ObjectStore::createObject(const ObjectFields& fields)
{
    const QString moment = timeText(core::now());
    Sql sql(m_connection, m_path);
    if (!sql.run(QStringLiteral("INSERT INTO objects (name, address, customer, contact, notes, search_text, created, "
                                "changed) VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"),
                 {textValue(fields.name), textValue(fields.address), textValue(fields.customer),
                  textValue(fields.contact), textValue(fields.notes), searchText(fields), moment, moment})
        || !sql.next())
        return sql.failure();
    return sql.value(0).toLongLong();
}

core::Result<> ObjectStore::updateObject(qint64 id, const ObjectFields& fields)
{
    Sql sql(m_connection, m_path);
    if (!sql.run(QStringLiteral("UPDATE objects SET name = ?, address = ?, customer = ?, contact = ?, notes = ?, "
                                "search_text = ?, changed = ? WHERE id = ? RETURNING id"),
                 {textValue(fields.name), textValue(fields.address), textValue(fields.customer),
                  textValue(fields.contact), textValue(fields.notes), searchText(fields), timeText(core::now()), id}))
        return sql.failure();
    if (!sql.next())
        return sql.failure(kNoObjectReason);
    return {};
}

core::Result<> ObjectStore::deleteObject(qint64 id)
{
    Transaction transaction(m_connection);
    if (!transaction.open())
        return core::fail(QString::fromUtf16(kFailedMessage).arg(m_path, transaction.reason()));
    Sql sql(m_connection, m_path);
    if (!sql.run(QStringLiteral("DELETE FROM document_versions WHERE document_id IN "
                                "(SELECT id FROM documents WHERE object_id = ?)"),
                 {id})
        || !sql.run(QStringLiteral("DELETE FROM documents WHERE object_id = ?"), {id})
        || !sql.run(QStringLiteral("DELETE FROM objects WHERE id = ?"), {id}))
        return sql.failure();
    if (!transaction.commit())
        return core::fail(QString::fromUtf16(kFailedMessage).arg(m_path, transaction.reason()));
    return {};
}

namespace {
const QString kObjectColumns = QStringLiteral("id, name, address, customer, contact, notes, created, changed");

ObjectRecord objectOf(const Sql& sql)
{
    ObjectRecord record;
    record.id = sql.value(0).toLongLong();
    record.fields = {sql.value(1).toString(), sql.value(2).toString(), sql.value(3).toString(), sql.value(4).toString(),
                     sql.value(5).toString()};
    record.created = timeOf(sql.value(6));
    record.changed = timeOf(sql.value(7));
    return record;
}
} // namespace

core::Result<ObjectRecord> ObjectStore::object(qint64 id) const
{
    Sql sql(m_connection, m_path);
    if (!sql.run(QStringLiteral("SELECT ") + kObjectColumns + QStringLiteral(" FROM objects WHERE id = ?"), {id}))
        return sql.failure();
    if (!sql.next())
        return sql.failure(kNoObjectReason);
    return objectOf(sql);
}

core::Result<QList<ObjectRecord>> ObjectStore::objects(const QString& search) const
{
    Sql sql(m_connection, m_path);
    if (!sql.run(
            QStringLiteral("SELECT ") + kObjectColumns
                + QStringLiteral(" FROM objects WHERE search_text LIKE ? ESCAPE '\\' ORDER BY changed DESC, id DESC"),
            {containsPattern(search.trimmed())}))
        return sql.failure();
    QList<ObjectRecord> found;
    while (sql.next())
        found.append(objectOf(sql));
    return found;
}

core::Result<DocumentVersion> ObjectStore::saveDocument(qint64 objectId, qint64 documentId,
                                                        const DocumentContent& content)
{
    Transaction transaction(m_connection);
    if (!transaction.open())
        return core::fail(QString::fromUtf16(kFailedMessage).arg(m_path, transaction.reason()));
    Sql sql(m_connection, m_path);
    if (!sql.run(QStringLiteral("SELECT id FROM objects WHERE id = ?"), {objectId}))
        return sql.failure();
    if (!sql.next())
        return sql.failure(kNoObjectReason);
    sql.finish();

    const QString moment = timeText(core::now());
    int version = 1;
    if (documentId == 0) {
        if (!sql.run(QStringLiteral("INSERT INTO documents (object_id, kind, created) VALUES (?, ?, ?) RETURNING id"),
                     {objectId, content.kind, moment})
            || !sql.next())
            return sql.failure();
        documentId = sql.value(0).toLongLong();
        sql.finish();
    } else {
        if (!sql.run(QStringLiteral("SELECT object_id, kind FROM documents WHERE id = ?"), {documentId}))
            return sql.failure();
        if (!sql.next())
            return sql.failure(kNoDocumentReason);
        if (sql.value(0).toLongLong() != objectId || sql.value(1).toString() != content.kind)
            return sql.failure(kOtherDocumentReason);
        sql.finish();
        const core::Result<DocumentVersion> latest = document(documentId);
        if (!latest)
            return latest;
        if (latest->content == content)
            return latest;
        version = latest->version + 1;
    }
    if (!sql.run(QStringLiteral("INSERT INTO document_versions (document_id, version, title, saved, inputs, lines) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 {documentId, version, textValue(content.title), moment, textValue(content.inputs),
                  linesText(content.lines)})
        || !sql.run(QStringLiteral("UPDATE objects SET changed = ? WHERE id = ?"), {moment, objectId}))
        return sql.failure();
    if (m_beforeCommit)
        m_beforeCommit();
    if (!transaction.commit())
        return core::fail(QString::fromUtf16(kFailedMessage).arg(m_path, transaction.reason()));
    return document(documentId, version);
}

namespace {
QList<DocumentSummary> summariesOf(Sql& sql)
{
    QList<DocumentSummary> found;
    while (sql.next())
        found.append({sql.value(0).toLongLong(), sql.value(1).toString(), sql.value(2).toString(), sql.value(3).toInt(),
                      timeOf(sql.value(4))});
    return found;
}
} // namespace

core::Result<QList<DocumentSummary>> ObjectStore::documents(qint64 objectId) const
{
    Sql sql(m_connection, m_path);
    if (!sql.run(QStringLiteral("SELECT d.id, d.kind, v.title, v.version, v.saved FROM documents d "
                                "JOIN document_versions v ON v.document_id = d.id "
                                "WHERE d.object_id = ? AND v.version = "
                                "(SELECT MAX(w.version) FROM document_versions w WHERE w.document_id = d.id) "
                                "ORDER BY v.saved DESC, d.id DESC"),
                 {objectId}))
        return sql.failure();
    return summariesOf(sql);
}

core::Result<QList<DocumentSummary>> ObjectStore::history(qint64 documentId) const
{
    Sql sql(m_connection, m_path);
    if (!sql.run(QStringLiteral("SELECT d.id, d.kind, v.title, v.version, v.saved FROM documents d "
                                "JOIN document_versions v ON v.document_id = d.id "
                                "WHERE d.id = ? ORDER BY v.version DESC"),
                 {documentId}))
        return sql.failure();
    return summariesOf(sql);
}

core::Result<DocumentVersion> ObjectStore::document(qint64 documentId, int version) const
{
    Sql sql(m_connection, m_path);
    const QString columns = QStringLiteral("SELECT d.kind, v.version, v.title, v.saved, v.inputs, v.lines "
                                           "FROM documents d JOIN document_versions v ON v.document_id = d.id ");
    const bool found = version == 0
        ? sql.run(columns + QStringLiteral("WHERE d.id = ? ORDER BY v.version DESC LIMIT 1"), {documentId})
        : sql.run(columns + QStringLiteral("WHERE d.id = ? AND v.version = ?"), {documentId, version});
    if (!found)
        return sql.failure();
    if (!sql.next())
        return sql.failure(kNoDocumentReason);
    DocumentVersion stored;
    stored.documentId = documentId;
    stored.version = sql.value(1).toInt();
    stored.saved = timeOf(sql.value(3));
    stored.content.kind = sql.value(0).toString();
    stored.content.title = sql.value(2).toString();
    stored.content.inputs = sql.value(4).toString();
    stored.content.lines = linesOf(sql.value(5));
    return stored;
}

} // namespace store
