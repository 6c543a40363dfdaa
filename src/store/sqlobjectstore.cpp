#include "sqlobjectstore.h"

#include "core/base/clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlDriver>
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
const char16_t* const kNoLinkMessage = u"Нет связи с сервером базы объектов \"%1\": %2";
// %1: where, %2: the login, %3: what was not allowed ("удалять объекты"), %4: the server's word.
const char16_t* const kNotAllowedMessage =
    u"База объектов \"%1\": пользователю \"%2\" не разрешено %3, ничего не изменено. Права дает администратор "
    u"базы (%4)";
const char16_t* const kUnknownBackendReason = u"неизвестный вид базы \"%1\"";
const char16_t* const kUnreadVersionReason = u"версия схемы не прочитана";
const char16_t* const kForeignReason = u"в файле есть чужие таблицы; это не база объектов программы";
const char16_t* const kNoObjectReason = u"объект не найден (его удалили?)";
const char16_t* const kNoDocumentReason = u"документ не найден (его удалили?)";
const char16_t* const kOtherDocumentReason = u"документ принадлежит другому объекту или другого вида";
// %1: the names, each in quotes.
const char16_t* const kNamesTakenReason = u"объекты с такими названиями уже есть: %1; ничего не перенесено";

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
// "{key}" stand for the dialect's column types (SqlDialect::generatedKey(), keyReference()).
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
};
static_assert(std::size(kMigrationSteps) == kSchemaVersion);

// What the team's users (not the database's administrators) may do besides reading, table by
// table, where the database has users: add objects, documents and their versions and change
// objects; deleting stays with the administrators. Given again with every change of the schema.
const struct {
    const char* table;
    const char* privileges;
} kTeamRights[] = {
    {"objects", "INSERT, UPDATE"},
    {"documents", "INSERT"},
    {"document_versions", "INSERT"},
};

// What each command does, as a refusal for want of rights names it.
const char16_t* const kReadSchema = u"читать базу объектов";
const char16_t* const kChangeSchema = u"создавать и обновлять таблицы базы (это делают члены группы администраторов)";
const char16_t* const kReadObjects = u"читать объекты";
const char16_t* const kAddObjects = u"добавлять объекты";
const char16_t* const kChangeObjects = u"изменять объекты";
const char16_t* const kDeleteObjects = u"удалять объекты";
const char16_t* const kSaveDocuments = u"сохранять документы";
const char16_t* const kReadDocuments = u"читать документы";

// Every table and index the steps make: a database holding anything else is another
// program's.
const QStringList kSchemaObjects = {QStringLiteral("objects"), QStringLiteral("documents"),
                                    QStringLiteral("documents_object"), QStringLiteral("document_versions"),
                                    QStringLiteral("schema_version")};
const QString kVersionTable = QStringLiteral("schema_version");

std::atomic<int> g_connections{0};

// A query on the store's connection, for one command, that remembers its failure.
class Sql {
public:
    Sql(const SqlObjectStore& store, const char16_t* action)
        : m_query(QSqlDatabase::database(store.connectionName(), false)), m_store(store), m_action(action)
    {
    }

    // Runs `statement` with `values` bound in order; false (and the reason kept) on failure.
    bool run(const QString& statement, const QVariantList& values = {})
    {
        // A statement without values is run as it stands: a server may not prepare every kind
        // (PostgreSQL prepares no SET, GRANT, NOTIFY or CREATE).
        if (values.isEmpty())
            return m_query.exec(statement) || failed();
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
    // What the user reads of the failure.
    core::Failure failure() const { return m_store.failed(m_error, m_action); }
    // What the failure was, without where.
    SqlProblem problem() const { return m_store.problem(m_error); }
    core::Failure failure(const char16_t* reason) const { return m_store.failed(QString::fromUtf16(reason)); }

private:
    bool failed()
    {
        m_error = m_query.lastError();
        return false;
    }

    QSqlQuery m_query;
    const SqlObjectStore& m_store;
    const char16_t* m_action;
    QSqlError m_error;
};

// One transaction of a command: rolled back unless committed.
class Transaction {
public:
    Transaction(const SqlObjectStore& store, const char16_t* action)
        : m_db(QSqlDatabase::database(store.connectionName(), false)), m_store(store), m_action(action)
    {
        m_open = m_db.transaction();
    }
    ~Transaction()
    {
        if (m_open)
            m_db.rollback();
    }
    bool open() const { return m_open; }
    core::Failure failure() const { return m_store.failed(m_db.lastError(), m_action); }
    bool commit()
    {
        m_open = false;
        return m_db.commit();
    }

private:
    QSqlDatabase m_db;
    const SqlObjectStore& m_store;
    const char16_t* m_action;
    bool m_open = false;
};

} // namespace

SqlObjectStore::SqlObjectStore(std::unique_ptr<SqlDialect> dialect, StoreLocation location, QString where,
                               QString connection)
    : m_dialect(std::move(dialect)), m_location(std::move(location)), m_where(std::move(where)),
      m_connection(std::move(connection))
{
}

SqlObjectStore::~SqlObjectStore()
{
    m_context.reset(); // no notification after this
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

core::Result<std::unique_ptr<SqlObjectStore>> SqlObjectStore::open(const StoreLocation& location, FailureKind* kind)
{
    std::unique_ptr<SqlDialect> dialect = dialectOf(location.backend);
    if (!dialect)
        return core::fail(QString::fromUtf16(kCannotOpenMessage)
                              .arg(location.database, QString::fromUtf16(kUnknownBackendReason).arg(location.backend)));
    return open(std::move(dialect), location, kind);
}

core::Result<std::unique_ptr<SqlObjectStore>> SqlObjectStore::open(std::unique_ptr<SqlDialect> dialect,
                                                                   const StoreLocation& location, FailureKind* kind)
{
    const QString where = dialect->where(location);
    const QString connection = QStringLiteral("objects-%1").arg(++g_connections);
    std::unique_ptr<SqlObjectStore> store(new SqlObjectStore(std::move(dialect), location, where, connection));
    const auto refuse = [&](const QString& reason) {
        if (kind)
            *kind = store->m_lastFailure;
        return core::fail(QString::fromUtf16(store->m_lastFailure == FailureKind::LostConnection ? kNoLinkMessage
                                                                                                 : kCannotOpenMessage)
                              .arg(where, reason));
    };
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(store->m_dialect->driver(), connection);
        SqlProblem problem;
        const core::Result<> opened = store->m_dialect->open(db, location, &problem);
        if (!opened) {
            store->m_lastFailure = problem.kind;
            return refuse(opened.reason());
        }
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

SqlProblem SqlObjectStore::problem(const QSqlError& error) const
{
    const SqlProblem problem = m_dialect->problemOf(error);
    m_lastFailure = problem.kind;
    if (problem.kind == FailureKind::LostConnection)
        m_lost = true;
    return problem;
}

core::Failure SqlObjectStore::failed(const QSqlError& error, const char16_t* action) const
{
    const SqlProblem problem = this->problem(error);
    switch (problem.kind) {
    case FailureKind::LostConnection:
        return core::fail(QString::fromUtf16(kNoLinkMessage).arg(m_where, problem.reason));
    case FailureKind::NotAllowed:
        return core::fail(QString::fromUtf16(kNotAllowedMessage)
                              .arg(m_where, m_location.user, QString::fromUtf16(action), problem.reason));
    case FailureKind::PasswordWanted:
    case FailureKind::Other:
        break;
    }
    return core::fail(QString::fromUtf16(kFailedMessage).arg(m_where, problem.reason));
}

core::Failure SqlObjectStore::failed(const QString& reason) const
{
    m_lastFailure = FailureKind::Other;
    return core::fail(QString::fromUtf16(kFailedMessage).arg(m_where, reason));
}

core::Result<> SqlObjectStore::connected() const
{
    if (!m_lost)
        return {};
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    db.close();
    SqlProblem problem;
    const core::Result<> opened = m_dialect->open(db, m_location, &problem);
    if (!opened) {
        m_lastFailure = problem.kind == FailureKind::Other ? FailureKind::LostConnection : problem.kind;
        return core::fail(QString::fromUtf16(kNoLinkMessage).arg(m_where, opened.reason()));
    }
    Sql sql(*this, kReadSchema);
    for (const QString& setting : m_dialect->connectionSettings())
        if (!sql.run(setting))
            return sql.failure();
    m_lost = false;
    listen();
    return {};
}

void SqlObjectStore::setChangedElsewhere(std::function<void()> listener)
{
    m_changedElsewhere = std::move(listener);
    if (m_dialect->changeChannel().isEmpty())
        return;
    m_context = std::make_unique<QObject>();
    QSqlDriver* driver = QSqlDatabase::database(m_connection, false).driver();
    QObject::connect(driver, &QSqlDriver::notification, m_context.get(),
                     [this](const QString&, QSqlDriver::NotificationSource source, const QVariant&) {
                         // The program's own changes are told on its own connection too.
                         if (source != QSqlDriver::SelfSource && m_changedElsewhere)
                             m_changedElsewhere();
                     });
    listen();
}

void SqlObjectStore::listen() const
{
    const QString channel = m_dialect->changeChannel();
    if (!m_changedElsewhere || channel.isEmpty())
        return;
    QSqlDriver* driver = QSqlDatabase::database(m_connection, false).driver();
    if (!driver->subscribedToNotifications().contains(channel))
        driver->subscribeToNotification(channel);
}

core::Result<int> SqlObjectStore::schemaVersion() const
{
    Sql sql(*this, kReadSchema);
    const auto unread = [&sql] {
        // A server out of reach or a login without rights says so; anything else is a
        // database that does not read as the program's.
        const SqlProblem problem = sql.problem();
        return core::fail(problem.kind == FailureKind::Other ? QString::fromUtf16(kUnreadVersionReason)
                                                             : problem.reason);
    };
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
        || std::any_of(names.cbegin(), names.cend(), [this](const QString& name) {
                             return !kSchemaObjects.contains(name) && !m_dialect->searchIndexNames().contains(name);
                         });
    if (foreign)
        return core::fail(QString::fromUtf16(kForeignReason));
    return version;
}

core::Result<> SqlObjectStore::makeCurrent(int version)
{
    Sql sql(*this, kChangeSchema);
    // The reason of a failed step, as the refusal to open names it.
    const auto reasonOf = [this](const SqlProblem& problem) {
        if (problem.kind != FailureKind::NotAllowed)
            return problem.reason;
        return QStringLiteral("пользователю \"%1\" не разрешено %2 (%3)")
            .arg(m_location.user, QString::fromUtf16(kChangeSchema), problem.reason);
    };
    for (const QString& setting : m_dialect->connectionSettings())
        if (!sql.run(setting))
            return core::fail(reasonOf(sql.problem()));
    sql.finish();
    if (version == kSchemaVersion)
        return {};

    // Every step in one transaction: a database is at its old version or at this one.
    Transaction transaction(*this, kChangeSchema);
    if (!transaction.open())
        return core::fail(transaction.failure().reason);
    QStringList statements = m_dialect->schemaChangeSettings();
    for (int step = version; step < kSchemaVersion; ++step)
        for (QString statement : kMigrationSteps[step]) {
            statement.replace(QStringLiteral("{generated key}"), m_dialect->generatedKey());
            statement.replace(QStringLiteral("{key}"), m_dialect->keyReference());
            statements.append(statement);
        }
    statements.append(QStringLiteral("UPDATE ") + kVersionTable
                      + QStringLiteral(" SET version = %1").arg(kSchemaVersion));
    statements.append(m_dialect->versionMarks(kSchemaVersion));
    statements.append(m_dialect->searchIndexes());
    for (const auto& rights : kTeamRights)
        statements.append(
            m_dialect->teamGrants(QString::fromLatin1(rights.table), QString::fromLatin1(rights.privileges)));
    for (const QString& statement : statements)
        if (!sql.run(statement))
            return core::fail(reasonOf(sql.problem()));
    if (!transaction.commit())
        return core::fail(reasonOf(problem(QSqlDatabase::database(m_connection, false).lastError())));
    return {};
}

namespace {
// Adds an object; its id read with sql.value(0).
bool insertObject(Sql& sql, const ObjectFields& fields, const QString& created, const QString& changed)
{
    return sql.run(QStringLiteral("INSERT INTO objects (name, address, customer, contact, notes, search_text, created, "
                                  "changed) VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"),
                   {textValue(fields.name), textValue(fields.address), textValue(fields.customer),
                    textValue(fields.contact), textValue(fields.notes), searchText(fields), created, changed})
        && sql.next();
}

// Adds a document of an object; its id read with sql.value(0).
bool insertDocument(Sql& sql, qint64 objectId, const QString& kind, const QString& created)
{
    return sql.run(QStringLiteral("INSERT INTO documents (object_id, kind, created) VALUES (?, ?, ?) RETURNING id"),
                   {objectId, kind, created})
        && sql.next();
}

bool insertVersion(Sql& sql, qint64 documentId, int version, const DocumentContent& content, const QString& saved)
{
    return sql.run(
        QStringLiteral("INSERT INTO document_versions (document_id, version, title, saved, inputs, lines) "
                       "VALUES (?, ?, ?, ?, ?, ?)"),
        {documentId, version, textValue(content.title), saved, textValue(content.inputs), linesText(content.lines)});
}

// Tells the other connections of the database, in the changing transaction, that the objects
// changed (they hear it once the transaction is committed).
bool noticeChange(Sql& sql, const SqlDialect& dialect)
{
    const QString notice = dialect.changeNotice();
    return notice.isEmpty() || sql.run(notice);
}
} // namespace

core::Result<qint64> SqlObjectStore::createObject(const ObjectFields& fields)
{
    if (const core::Result<> link = connected(); !link)
        return core::fail(link.reason());
    const QString moment = timeText(core::now());
    // The query first: it lets go of its statements after the transaction has ended.
    Sql sql(*this, kAddObjects);
    Transaction transaction(*this, kAddObjects);
    if (!transaction.open())
        return transaction.failure();
    if (!insertObject(sql, fields, moment, moment))
        return sql.failure();
    const qint64 id = sql.value(0).toLongLong();
    sql.finish();
    if (!noticeChange(sql, *m_dialect))
        return sql.failure();
    if (!transaction.commit())
        return transaction.failure();
    return id;
}

core::Result<> SqlObjectStore::updateObject(qint64 id, const ObjectFields& fields)
{
    if (const core::Result<> link = connected(); !link)
        return link;
    // The query first: it lets go of its statements after the transaction has ended.
    Sql sql(*this, kChangeObjects);
    Transaction transaction(*this, kChangeObjects);
    if (!transaction.open())
        return transaction.failure();
    if (!sql.run(QStringLiteral("UPDATE objects SET name = ?, address = ?, customer = ?, contact = ?, notes = ?, "
                                "search_text = ?, changed = ? WHERE id = ? RETURNING id"),
                 {textValue(fields.name), textValue(fields.address), textValue(fields.customer),
                  textValue(fields.contact), textValue(fields.notes), searchText(fields), timeText(core::now()), id}))
        return sql.failure();
    if (!sql.next())
        return sql.failure(kNoObjectReason);
    sql.finish();
    if (!noticeChange(sql, *m_dialect))
        return sql.failure();
    if (!transaction.commit())
        return transaction.failure();
    return {};
}

core::Result<> SqlObjectStore::deleteObject(qint64 id)
{
    if (const core::Result<> link = connected(); !link)
        return link;
    // The query first: it lets go of its statements after the transaction has ended.
    Sql sql(*this, kDeleteObjects);
    Transaction transaction(*this, kDeleteObjects);
    if (!transaction.open())
        return transaction.failure();
    if (!sql.run(QStringLiteral("DELETE FROM document_versions WHERE document_id IN "
                                "(SELECT id FROM documents WHERE object_id = ?)"),
                 {id})
        || !sql.run(QStringLiteral("DELETE FROM documents WHERE object_id = ?"), {id})
        || !sql.run(QStringLiteral("DELETE FROM objects WHERE id = ?"), {id}) || !noticeChange(sql, *m_dialect))
        return sql.failure();
    if (!transaction.commit())
        return transaction.failure();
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
    if (const core::Result<> link = connected(); !link)
        return core::fail(link.reason());
    Sql sql(*this, kReadObjects);
    if (!sql.run(QStringLiteral("SELECT ") + kObjectColumns + QStringLiteral(" FROM objects WHERE id = ?"), {id}))
        return sql.failure();
    if (!sql.next())
        return sql.failure(kNoObjectReason);
    return objectOf(sql);
}

core::Result<QList<ObjectRecord>> SqlObjectStore::objects(const QString& search) const
{
    if (const core::Result<> link = connected(); !link)
        return core::fail(link.reason());
    Sql sql(*this, kReadObjects);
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
    if (const core::Result<> link = connected(); !link)
        return core::fail(link.reason());
    // The query first: it lets go of its statements after the transaction has ended.
    Sql sql(*this, kSaveDocuments);
    Transaction transaction(*this, kSaveDocuments);
    if (!transaction.open())
        return transaction.failure();
    if (!sql.run(QStringLiteral("SELECT id FROM objects WHERE id = ?"), {objectId}))
        return sql.failure();
    if (!sql.next())
        return sql.failure(kNoObjectReason);
    sql.finish();

    const QString moment = timeText(core::now());
    int version = 1;
    if (documentId == 0) {
        if (!insertDocument(sql, objectId, content.kind, moment))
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
    if (!insertVersion(sql, documentId, version, content, moment)
        || !sql.run(QStringLiteral("UPDATE objects SET changed = ? WHERE id = ?"), {moment, objectId})
        || !noticeChange(sql, *m_dialect))
        return sql.failure();
    if (m_beforeCommit)
        m_beforeCommit();
    if (!transaction.commit())
        return transaction.failure();
    return document(documentId, version);
}

core::Result<CopySummary> SqlObjectStore::addObjects(const QList<KeptObject>& objects, bool keepBoth)
{
    if (const core::Result<> link = connected(); !link)
        return core::fail(link.reason());
    Sql sql(*this, kAddObjects);
    Transaction transaction(*this, kAddObjects);
    if (!transaction.open())
        return transaction.failure();
    if (!keepBoth) {
        QStringList taken;
        for (const KeptObject& object : objects) {
            if (!sql.run(QStringLiteral("SELECT COUNT(*) FROM objects WHERE name = ?"),
                         {textValue(object.record.fields.name)})
                || !sql.next())
                return sql.failure();
            if (sql.value(0).toLongLong() > 0)
                taken.append(QLatin1Char('"') + object.record.fields.name + QLatin1Char('"'));
            sql.finish();
        }
        if (!taken.isEmpty())
            return failed(QString::fromUtf16(kNamesTakenReason).arg(taken.join(QStringLiteral(", "))));
    }
    CopySummary summary;
    for (const KeptObject& object : objects) {
        const ObjectFields& fields = object.record.fields;
        if (!insertObject(sql, fields, timeText(object.record.created), timeText(object.record.changed)))
            return sql.failure();
        const qint64 objectId = sql.value(0).toLongLong();
        sql.finish();
        ++summary.objects;
        for (const KeptDocument& document : object.documents) {
            if (document.versions.isEmpty())
                continue;
            if (!insertDocument(sql, objectId, document.kind, timeText(document.versions.first().saved)))
                return sql.failure();
            const qint64 documentId = sql.value(0).toLongLong();
            sql.finish();
            ++summary.documents;
            for (const DocumentVersion& version : document.versions) {
                if (!insertVersion(sql, documentId, version.version, version.content, timeText(version.saved)))
                    return sql.failure();
                ++summary.versions;
            }
        }
    }
    if (!noticeChange(sql, *m_dialect))
        return sql.failure();
    if (!transaction.commit())
        return transaction.failure();
    return summary;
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
    if (const core::Result<> link = connected(); !link)
        return core::fail(link.reason());
    Sql sql(*this, kReadDocuments);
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
    if (const core::Result<> link = connected(); !link)
        return core::fail(link.reason());
    Sql sql(*this, kReadDocuments);
    if (!sql.run(QStringLiteral("SELECT d.id, d.kind, v.title, v.version, v.saved FROM documents d "
                                "JOIN document_versions v ON v.document_id = d.id "
                                "WHERE d.id = ? ORDER BY v.version DESC"),
                 {documentId}))
        return sql.failure();
    return summariesOf(sql);
}

core::Result<DocumentVersion> SqlObjectStore::document(qint64 documentId, int version) const
{
    if (const core::Result<> link = connected(); !link)
        return core::fail(link.reason());
    Sql sql(*this, kReadDocuments);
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
