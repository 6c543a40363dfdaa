#include "sqlobjectstore.h"

#include "core/base/clock.h"
#include "core/documents/proposalnumber.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <iterator>

namespace store {

namespace {

const char16_t* const kCannotOpenMessage = u"База объектов \"%1\" не открыта: %2";
const char16_t* const kNewerSchemaMessage =
    u"База объектов \"%1\" записана более новой версией программы (версия %2, эта программа знает версии до %3). "
    u"База не изменена.";
const char16_t* const kFailedMessage = u"База объектов \"%1\": %2";
const char16_t* const kUnknownBackendReason = u"неизвестный вид базы \"%1\"";
const char16_t* const kUnreadVersionReason = u"версия схемы не прочитана";
const char16_t* const kForeignReason = u"в файле есть чужие таблицы; это не база объектов программы";
const char16_t* const kNoObjectReason = u"объект не найден (его удалили?)";
const char16_t* const kNoDocumentReason = u"документ не найден (его удалили?)";
const char16_t* const kOtherDocumentReason = u"документ принадлежит другому объекту или другого вида";
const char16_t* const kNoPriceListReason = u"версия прайс-листа не найдена";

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
// A step never changes once released; a new version adds a step. "{generated key}" and
// "{key}" and "{big integer}" stand for the dialect's column types (SqlDialect::generatedKey(),
// keyReference(), bigInteger()).
const QStringList kMigrationSteps[] = {
    // 0 -> 1 (release 2.03): objects, their documents and the versions of each document.
    {
        QStringLiteral("CREATE TABLE objects ("
                       "id {generated key}, "
                       "name TEXT NOT NULL, address TEXT NOT NULL, customer TEXT NOT NULL, "
                       "contact TEXT NOT NULL, notes TEXT NOT NULL, search_text TEXT NOT NULL, "
                       "created TEXT NOT NULL, changed TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE documents ("
                       "id {generated key}, "
                       "object_id {key} NOT NULL REFERENCES objects(id), "
                       "kind TEXT NOT NULL, created TEXT NOT NULL)"),
        QStringLiteral("CREATE INDEX documents_object ON documents(object_id)"),
        QStringLiteral("CREATE TABLE document_versions ("
                       "id {generated key}, "
                       "document_id {key} NOT NULL REFERENCES documents(id), "
                       "version INTEGER NOT NULL, title TEXT NOT NULL, saved TEXT NOT NULL, "
                       "inputs TEXT NOT NULL, lines TEXT NOT NULL, "
                       "UNIQUE (document_id, version))"),
    },
    // 1 -> 2: the schema version in a table of the program's own, one row.
    {
        QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)"),
        QStringLiteral("INSERT INTO schema_version (version) VALUES (2)"),
    },
    // 2 -> 3: the price list, each import a version with its prices in kopecks, and the numbers
    // given to commercial proposals, each once.
    {
        QStringLiteral("CREATE TABLE price_lists ("
                       "id {generated key}, "
                       "imported TEXT NOT NULL, file_name TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE prices ("
                       "id {generated key}, "
                       "price_list_id {key} NOT NULL REFERENCES price_lists(id), "
                       "row_number INTEGER NOT NULL, designation TEXT NOT NULL, unit TEXT NOT NULL, "
                       "price_kopecks {big integer} NOT NULL)"),
        QStringLiteral("CREATE INDEX prices_list ON prices(price_list_id)"),
        QStringLiteral("CREATE TABLE proposal_numbers ("
                       "year INTEGER NOT NULL, sequence INTEGER NOT NULL, given TEXT NOT NULL, "
                       "UNIQUE (year, sequence))"),
    },
};
static_assert(std::size(kMigrationSteps) == kSchemaVersion);

// Every table and index the steps make: a database holding anything else is another
// program's.
const QStringList kSchemaObjects = {QStringLiteral("objects"),          QStringLiteral("documents"),
                                    QStringLiteral("documents_object"), QStringLiteral("document_versions"),
                                    QStringLiteral("schema_version"),   QStringLiteral("price_lists"),
                                    QStringLiteral("prices"),           QStringLiteral("prices_list"),
                                    QStringLiteral("proposal_numbers")};
const QString kVersionTable = QStringLiteral("schema_version");

std::atomic<int> g_connections{0};

// A query on the store's connection that remembers the first failure.
class Sql {
public:
    Sql(const QString& connection, const QString& where) : m_query(QSqlDatabase::database(connection)), m_where(where)
    {
    }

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
    QString reason() const { return m_reason; }
    core::Failure failure() const { return core::fail(QString::fromUtf16(kFailedMessage).arg(m_where, m_reason)); }
    core::Failure failure(const char16_t* reason) const
    {
        return core::fail(QString::fromUtf16(kFailedMessage).arg(m_where, QString::fromUtf16(reason)));
    }

private:
    bool failed()
    {
        m_reason = m_query.lastError().text();
        return false;
    }

    QSqlQuery m_query;
    QString m_where;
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

SqlObjectStore::SqlObjectStore(std::unique_ptr<SqlDialect> dialect, QString where, QString connection)
    : m_dialect(std::move(dialect)), m_where(std::move(where)), m_connection(std::move(connection))
{
}

SqlObjectStore::~SqlObjectStore()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

core::Result<std::unique_ptr<SqlObjectStore>> SqlObjectStore::open(const StoreLocation& location)
{
    std::unique_ptr<SqlDialect> dialect = dialectOf(location.backend);
    if (!dialect)
        return core::fail(QString::fromUtf16(kCannotOpenMessage)
                              .arg(location.database, QString::fromUtf16(kUnknownBackendReason).arg(location.backend)));
    return open(std::move(dialect), location.database);
}

core::Result<std::unique_ptr<SqlObjectStore>> SqlObjectStore::open(std::unique_ptr<SqlDialect> dialect,
                                                                   const QString& database)
{
    const QString where = dialect->where(database);
    const auto refuse = [&where](const QString& reason) {
        return core::fail(QString::fromUtf16(kCannotOpenMessage).arg(where, reason));
    };
    const QString connection = QStringLiteral("objects-%1").arg(++g_connections);
    std::unique_ptr<SqlObjectStore> store(new SqlObjectStore(std::move(dialect), where, connection));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(store->m_dialect->driver(), connection);
        const core::Result<> opened = store->m_dialect->open(db, database);
        if (!opened)
            return refuse(opened.reason());
    }

    // Read first, so that a database which is not one, is of a newer schema or is another
    // program's is left exactly as it was.
    const core::Result<int> version = store->schemaVersion();
    if (!version)
        return refuse(version.reason());
    if (*version > kSchemaVersion)
        return core::fail(QString::fromUtf16(kNewerSchemaMessage).arg(where).arg(*version).arg(kSchemaVersion));
    const core::Result<> current = store->makeCurrent(*version);
    if (!current)
        return refuse(current.reason());
    return store;
}

core::Result<int> SqlObjectStore::schemaVersion() const
{
    const auto unread = [] { return core::fail(QString::fromUtf16(kUnreadVersionReason)); };
    Sql sql(m_connection, m_where);
    if (!sql.run(m_dialect->schemaObjectsQuery()))
        return unread();
    QStringList names;
    while (sql.next())
        names.append(sql.value(0).toString());
    sql.finish();

    int version = 0;
    const QString earlier = m_dialect->earlierVersionQuery();
    if (names.contains(kVersionTable)) {
        if (!sql.run(QStringLiteral("SELECT MAX(version) FROM ") + kVersionTable) || !sql.next()
            || sql.value(0).isNull())
            return unread();
        version = sql.value(0).toInt();
    } else if (!earlier.isEmpty()) {
        if (!sql.run(earlier) || !sql.next())
            return unread();
        version = sql.value(0).toInt();
    }
    sql.finish();
    if (version > kSchemaVersion)
        return version;
    // A database that is not this program's (tables but no version, or tables the program
    // never made) is not taken over.
    const bool foreign = (version == 0 && !names.isEmpty())
        || std::any_of(names.cbegin(), names.cend(),
                       [](const QString& name) { return !kSchemaObjects.contains(name); });
    if (foreign)
        return core::fail(QString::fromUtf16(kForeignReason));
    return version;
}

core::Result<> SqlObjectStore::makeCurrent(int version)
{
    Sql sql(m_connection, m_where);
    for (const QString& setting : m_dialect->connectionSettings())
        if (!sql.run(setting))
            return core::fail(sql.reason());
    sql.finish();
    if (version == kSchemaVersion)
        return {};

    // Every step in one transaction: a database is at its old version or at this one.
    Transaction transaction(m_connection);
    if (!transaction.open())
        return core::fail(transaction.reason());
    for (int step = version; step < kSchemaVersion; ++step)
        for (QString statement : kMigrationSteps[step]) {
            statement.replace(QStringLiteral("{generated key}"), m_dialect->generatedKey());
            statement.replace(QStringLiteral("{key}"), m_dialect->keyReference());
            statement.replace(QStringLiteral("{big integer}"), m_dialect->bigInteger());
            if (!sql.run(statement))
                return core::fail(sql.reason());
        }
    if (!sql.run(QStringLiteral("UPDATE ") + kVersionTable + QStringLiteral(" SET version = ?"), {kSchemaVersion}))
        return core::fail(sql.reason());
    for (const QString& mark : m_dialect->versionMarks(kSchemaVersion))
        if (!sql.run(mark))
            return core::fail(sql.reason());
    if (!transaction.commit())
        return core::fail(transaction.reason());
    return {};
}

core::Result<qint64> SqlObjectStore::createObject(const ObjectFields& fields)
{
    const QString moment = timeText(core::now());
    Sql sql(m_connection, m_where);
    if (!sql.run(QStringLiteral("INSERT INTO objects (name, address, customer, contact, notes, search_text, created, "
                                "changed) VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"),
                 {textValue(fields.name), textValue(fields.address), textValue(fields.customer),
                  textValue(fields.contact), textValue(fields.notes), searchText(fields), moment, moment})
        || !sql.next())
        return sql.failure();
    return sql.value(0).toLongLong();
}

core::Result<> SqlObjectStore::updateObject(qint64 id, const ObjectFields& fields)
{
    Sql sql(m_connection, m_where);
    if (!sql.run(QStringLiteral("UPDATE objects SET name = ?, address = ?, customer = ?, contact = ?, notes = ?, "
                                "search_text = ?, changed = ? WHERE id = ? RETURNING id"),
                 {textValue(fields.name), textValue(fields.address), textValue(fields.customer),
                  textValue(fields.contact), textValue(fields.notes), searchText(fields), timeText(core::now()), id}))
        return sql.failure();
    if (!sql.next())
        return sql.failure(kNoObjectReason);
    return {};
}

core::Result<> SqlObjectStore::deleteObject(qint64 id)
{
    Transaction transaction(m_connection);
    if (!transaction.open())
        return core::fail(QString::fromUtf16(kFailedMessage).arg(m_where, transaction.reason()));
    Sql sql(m_connection, m_where);
    if (!sql.run(QStringLiteral("DELETE FROM document_versions WHERE document_id IN "
                                "(SELECT id FROM documents WHERE object_id = ?)"),
                 {id})
        || !sql.run(QStringLiteral("DELETE FROM documents WHERE object_id = ?"), {id})
        || !sql.run(QStringLiteral("DELETE FROM objects WHERE id = ?"), {id}))
        return sql.failure();
    if (!transaction.commit())
        return core::fail(QString::fromUtf16(kFailedMessage).arg(m_where, transaction.reason()));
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

core::Result<ObjectRecord> SqlObjectStore::object(qint64 id) const
{
    Sql sql(m_connection, m_where);
    if (!sql.run(QStringLiteral("SELECT ") + kObjectColumns + QStringLiteral(" FROM objects WHERE id = ?"), {id}))
        return sql.failure();
    if (!sql.next())
        return sql.failure(kNoObjectReason);
    return objectOf(sql);
}

core::Result<QList<ObjectRecord>> SqlObjectStore::objects(const QString& search) const
{
    Sql sql(m_connection, m_where);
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

core::Result<DocumentVersion> SqlObjectStore::saveDocument(qint64 objectId, qint64 documentId,
                                                           const DocumentContent& content)
{
    Transaction transaction(m_connection);
    if (!transaction.open())
        return core::fail(QString::fromUtf16(kFailedMessage).arg(m_where, transaction.reason()));
    Sql sql(m_connection, m_where);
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
        return core::fail(QString::fromUtf16(kFailedMessage).arg(m_where, transaction.reason()));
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

core::Result<QList<DocumentSummary>> SqlObjectStore::documents(qint64 objectId) const
{
    Sql sql(m_connection, m_where);
    if (!sql.run(QStringLiteral("SELECT d.id, d.kind, v.title, v.version, v.saved FROM documents d "
                                "JOIN document_versions v ON v.document_id = d.id "
                                "WHERE d.object_id = ? AND v.version = "
                                "(SELECT MAX(w.version) FROM document_versions w WHERE w.document_id = d.id) "
                                "ORDER BY v.saved DESC, d.id DESC"),
                 {objectId}))
        return sql.failure();
    return summariesOf(sql);
}

core::Result<QList<DocumentSummary>> SqlObjectStore::history(qint64 documentId) const
{
    Sql sql(m_connection, m_where);
    if (!sql.run(QStringLiteral("SELECT d.id, d.kind, v.title, v.version, v.saved FROM documents d "
                                "JOIN document_versions v ON v.document_id = d.id "
                                "WHERE d.id = ? ORDER BY v.version DESC"),
                 {documentId}))
        return sql.failure();
    return summariesOf(sql);
}

core::Result<DocumentVersion> SqlObjectStore::document(qint64 documentId, int version) const
{
    Sql sql(m_connection, m_where);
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

core::Result<core::PriceList> SqlObjectStore::importPriceList(const QString& fileName,
                                                              const QList<core::PriceEntry>& entries)
{
    Transaction transaction(m_connection);
    if (!transaction.open())
        return core::fail(QString::fromUtf16(kFailedMessage).arg(m_where, transaction.reason()));
    Sql sql(m_connection, m_where);
    if (!sql.run(QStringLiteral("INSERT INTO price_lists (imported, file_name) VALUES (?, ?) RETURNING id"),
                 {timeText(core::now()), textValue(fileName)})
        || !sql.next())
        return sql.failure();
    const qint64 version = sql.value(0).toLongLong();
    sql.finish();
    for (const core::PriceEntry& entry : entries)
        if (!sql.run(QStringLiteral("INSERT INTO prices (price_list_id, row_number, designation, unit, price_kopecks) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {version, entry.row, textValue(entry.designation), textValue(entry.unit),
                      QVariant::fromValue<qint64>(entry.price)}))
            return sql.failure();
    if (!transaction.commit())
        return core::fail(QString::fromUtf16(kFailedMessage).arg(m_where, transaction.reason()));
    return priceList(version);
}

core::Result<core::PriceList> SqlObjectStore::priceList(qint64 version) const
{
    Sql sql(m_connection, m_where);
    const QString columns = QStringLiteral("SELECT id, imported, file_name FROM price_lists ");
    const bool found = version == 0 ? sql.run(columns + QStringLiteral("ORDER BY id DESC LIMIT 1"))
                                    : sql.run(columns + QStringLiteral("WHERE id = ?"), {version});
    if (!found)
        return sql.failure();
    core::PriceList list;
    if (!sql.next()) {
        if (version == 0)
            return list; // nothing imported yet
        return sql.failure(kNoPriceListReason);
    }
    list.version = sql.value(0).toLongLong();
    list.imported = timeOf(sql.value(1));
    list.fileName = sql.value(2).toString();
    sql.finish();
    if (!sql.run(QStringLiteral("SELECT row_number, designation, unit, price_kopecks FROM prices "
                                "WHERE price_list_id = ? ORDER BY row_number, id"),
                 {list.version}))
        return sql.failure();
    while (sql.next())
        list.entries.append(
            {sql.value(1).toString(), sql.value(3).toLongLong(), sql.value(2).toString(), sql.value(0).toInt()});
    return list;
}

core::Result<int> SqlObjectStore::giveProposalNumber(int year)
{
    Transaction transaction(m_connection);
    if (!transaction.open())
        return core::fail(QString::fromUtf16(kFailedMessage).arg(m_where, transaction.reason()));
    Sql sql(m_connection, m_where);
    if (!sql.run(QStringLiteral("SELECT sequence FROM proposal_numbers WHERE year = ?"), {year}))
        return sql.failure();
    QList<int> given;
    while (sql.next())
        given.append(sql.value(0).toInt());
    sql.finish();
    const int sequence = core::nextProposalSequence(given);
    // Another program giving the same number at the same moment makes this one fail on the
    // table's uniqueness: a number is never given twice.
    if (!sql.run(QStringLiteral("INSERT INTO proposal_numbers (year, sequence, given) VALUES (?, ?, ?)"),
                 {year, sequence, timeText(core::now())}))
        return sql.failure();
    if (!transaction.commit())
        return core::fail(QString::fromUtf16(kFailedMessage).arg(m_where, transaction.reason()));
    return sequence;
}

} // namespace store
