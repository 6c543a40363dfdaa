/*
 * Keeps objects, their documents with numbered versions, price lists and proposal numbers in an
 * SQL database through Qt's SQL classes, leaving what differs between engines to a SqlDialect.
 * Opening goes from connecting through schemaVersion() and damage() to makeCurrent(), so that a
 * foreign, newer or damaged database is recognised before anything in it is changed. The commands
 * that read or write data start with begin(), which names the action for refusals and restores a
 * lost link. Writes happen inside a Change, which rolls back unless commit() is reached, while Sql
 * runs the statements and keeps the last error. The store shares m_lost and m_readOnly between
 * commands: causeOf() sets them from an error, and later commands act on them.
 */
#include "sqlobjectstore.h"

#include "core/base/clock.h"
#include "core/documents/proposalnumber.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QObject>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iterator>
#include <limits>
#include <thread>
#include <utility>

namespace store {

namespace {

// %1 is the database as the user knows it, %2 a cause without the database's name. The functions
// that open() calls therefore return bare causes, or the user would read the name twice.
const char16_t* const kCannotOpenMessage = u"База объектов \"%1\" не открыта: %2";
const char16_t* const kNewerSchemaMessage =
    u"База объектов \"%1\" записана более новой версией программы (версия %2, эта программа знает версии до %3). "
    u"База не изменена.";
// The frame failure() puts round a reason, so the reasons below are phrases that continue after
// the colon rather than full sentences.
const char16_t* const kFailedMessage = u"База объектов \"%1\": %2";
const char16_t* const kNoLinkMessage = u"Нет связи с сервером базы объектов \"%1\": %2";
// %1: the login, %2: what was not allowed ("удалять объекты"), %3: the server's word.
const char16_t* const kNotAllowedCause =
    u"пользователю \"%1\" не разрешено %2, ничего не изменено. Права дает администратор базы (%3)";
// %1: the names, each in quotes.
const char16_t* const kNamesTakenReason = u"объекты с такими названиями уже есть: %1; ничего не перенесено";
// %2 is the dialect's busyWaitSeconds(), the same figure makeCurrent() uses as the limit for its
// own retries.
const char16_t* const kBusyMessage =
    u"База объектов занята другой программой: \"%1\" не освободилась за %2 с; повторите позже.";
const char16_t* const kReadOnlyMessage =
    u"База объектов \"%1\" открыта только для чтения (%2). Изменение не сохранено.";
const char16_t* const kUnknownBackendReason = u"неизвестный вид базы \"%1\"";
const char16_t* const kUnreadVersionReason = u"версия схемы не прочитана: %1";
const char16_t* const kForeignReason = u"в файле есть чужие таблицы; это не база объектов программы";
const char16_t* const kForeignLogReason =
    u"рядом с базой лежит журнал изменений \"%1\" другой базы объектов. База не открыта, файлы не изменены: "
    u"уберите этот журнал из папки или восстановите базу из резервной копии";
// %1 is the number of rows the integrity query gave when its answer was not the single row "ok".
const char16_t* const kDamagedReason = u"файл базы поврежден (проверка нашла ошибок: %1)";
// %1 is a whole text made from kDamagedReason, to which this one adds why the store is refused
// instead of being opened for reading.
const char16_t* const kDamagedOldReason =
    u"%1; база записана прежней версией программы и поврежденной не может быть обновлена";
const char16_t* const kNoObjectReason = u"объект не найден (его удалили?)";
const char16_t* const kNoDocumentReason = u"документ не найден (его удалили?)";
const char16_t* const kOtherDocumentReason = u"документ принадлежит другому объекту или другого вида";
const char16_t* const kNoPriceListReason = u"версия прайс-листа не найдена";
const char16_t* const kBadVersionReason = u"у документа неверный номер версии \"%1\" (запись повреждена)";
const char16_t* const kLastVersionReason = u"у документа больше нет свободных номеров версий";
const char16_t* const kNulReason = u"в поле «%1» есть символ с кодом 0; такой текст не сохраняется";
const char16_t* const kNulTitleReason = u"в названии документа есть символ с кодом 0; такое название не сохраняется";
// A notice and not a failure: %1 is the reason the copy was not made, and the change goes on
// regardless. It waits in m_notice for takeNotice().
const char16_t* const kBackupNotice = u"%1. Изменение сохранено, но резервная копия за сегодня не сделана.";

// Times are kept as UTC text with milliseconds, which sorts as the times do.
QString timeText(const QDateTime& moment)
{
    // Each part has a fixed width and the zone is the same for all rows, so ORDER BY on the text
    // orders the moments. For example 15:04:05.007 at UTC+3 is kept with the time part
    // 12:04:05.007Z.
    return moment.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

// The reverse of timeText(): the trailing Z makes Qt read the text as UTC, and the result is
// turned to local time for display. Text that is not a time gives an invalid QDateTime, not an
// error.
QDateTime timeOf(const QVariant& text)
{
    QDateTime moment = QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
    return moment.toLocalTime();
}

// A text as it is kept: an empty text, never NULL (SQL treats NULL as no value at all).
QVariant textValue(const QString& text)
{
    // Qt binds a null QString as SQL NULL, and the text columns are NOT NULL, so a field nobody
    // filled in would otherwise make the whole statement fail.
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

// The text an object is found by: name, address and customer, in lower case (SQL's LOWER
// folds only Latin letters, the names are Russian).
QString searchText(const ObjectFields& fields)
{
    // The line breaks keep the fields apart: without them a name ending in "1" and an address
    // starting with "2" would read as "12". findObjects() lowers its search text in the same way,
    // and the two have to stay alike.
    return (fields.name + QLatin1Char('\n') + fields.address + QLatin1Char('\n') + fields.customer).toLower();
}

// The lines go into one TEXT column as a JSON array, so quotes and line breaks inside a line
// survive. No lines give "[]", which still satisfies NOT NULL.
QString linesText(const QStringList& lines)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(lines)).toJson(QJsonDocument::Compact));
}

QStringList linesOf(const QVariant& text)
{
    QStringList lines;
    // Text that is not a JSON array yields an empty list, and an element that is not a string
    // yields an empty line; neither is reported as an error.
    for (const QJsonValue& line : QJsonDocument::fromJson(text.toString().toUtf8()).array())
        lines.append(line.toString());
    return lines;
}

// A version number as it was read: a whole number from `least` on; none for anything else
// (a damaged or hand-edited row).
std::optional<qint64> numberOf(const QVariant& value, qint64 least)
{
    const int type = value.typeId();
    // The type is looked at before converting, because QVariant would gladly turn the text "3" or
    // the fraction 2.7 into a whole number. SQLite can hold such values even in a column declared
    // as an integer.
    if (type != QMetaType::LongLong && type != QMetaType::Int && type != QMetaType::ULongLong)
        return std::nullopt;
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    // `least` is 1 for a version and 0 for the version it was made from, where 0 means that there
    // was none.
    if (!ok || number < least)
        return std::nullopt;
    return number;
}

// The schema, one step per version: step i brings a database of version i to version i + 1.
// A step never changes once released; a new version adds a step. "{generated key}", "{lasting
// key}" and "{key}" stand for the dialect's column types (SqlDialect::generatedKey(),
// lastingKey(), keyReference()), "{identity}" for a new database's own random name;
// "{search index}" makes the dialect's index of the search texts and fills it; "{keys copied:
// table}" runs the dialect's statements after a table's rows were copied with their keys.
const QString kSearchIndexStep = QStringLiteral("{search index}");
// runStep() uses the version as the index here: a database of version 3 brought to 5 runs elements
// 3 and 4. In step 2 the old tables are renamed first, so the new ones can take their names and
// copy their rows; the old ones are dropped with the referring tables first. ROW_NUMBER gives the
// copied objects distinct change orders, which the unique index made afterwards requires.
// kSearchIndexStep must stay defined above, as these constants are initialised in order.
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
    // 2 -> 3: keys never given again (the tables made anew with lasting keys, every row kept
    // under its key); 64-bit version numbers, the version each was made from and its author;
    // the order of the objects' changes, which the search index follows; the database's own
    // name, by which a log of changes of another database is told apart.
    {
        QStringLiteral("DROP INDEX documents_object"),
        QStringLiteral("ALTER TABLE document_versions RENAME TO old_document_versions"),
        QStringLiteral("ALTER TABLE documents RENAME TO old_documents"),
        QStringLiteral("ALTER TABLE objects RENAME TO old_objects"),
        QStringLiteral("CREATE TABLE objects ("
                       "id {lasting key}, "
                       "name TEXT NOT NULL, address TEXT NOT NULL, customer TEXT NOT NULL, "
                       "contact TEXT NOT NULL, notes TEXT NOT NULL, search_text TEXT NOT NULL, "
                       "created TEXT NOT NULL, changed TEXT NOT NULL, change_order BIGINT NOT NULL)"),
        QStringLiteral("INSERT INTO objects (id, name, address, customer, contact, notes, search_text, created, "
                       "changed, change_order) "
                       "SELECT id, name, address, customer, contact, notes, search_text, created, changed, "
                       "ROW_NUMBER() OVER (ORDER BY changed, id) FROM old_objects"),
        QStringLiteral("{keys copied: objects}"),
        QStringLiteral("CREATE UNIQUE INDEX objects_change_order ON objects(change_order)"),
        QStringLiteral("CREATE TABLE documents ("
                       "id {lasting key}, "
                       "object_id {key} NOT NULL REFERENCES objects(id), "
                       "kind TEXT NOT NULL, created TEXT NOT NULL)"),
        QStringLiteral("INSERT INTO documents (id, object_id, kind, created) "
                       "SELECT id, object_id, kind, created FROM old_documents"),
        QStringLiteral("{keys copied: documents}"),
        QStringLiteral("CREATE INDEX documents_object ON documents(object_id)"),
        QStringLiteral("CREATE TABLE document_versions ("
                       "id {lasting key}, "
                       "document_id {key} NOT NULL REFERENCES documents(id), "
                       "version BIGINT NOT NULL, based_on BIGINT NOT NULL, title TEXT NOT NULL, "
                       "saved TEXT NOT NULL, author TEXT NOT NULL, inputs TEXT NOT NULL, lines TEXT NOT NULL, "
                       "UNIQUE (document_id, version))"),
        QStringLiteral("INSERT INTO document_versions (id, document_id, version, based_on, title, saved, author, "
                       "inputs, lines) "
                       "SELECT id, document_id, version, version - 1, title, saved, '', inputs, lines "
                       "FROM old_document_versions"),
        QStringLiteral("{keys copied: document_versions}"),
        QStringLiteral("DROP TABLE old_document_versions"),
        QStringLiteral("DROP TABLE old_documents"),
        QStringLiteral("DROP TABLE old_objects"),
        QStringLiteral("CREATE TABLE database_identity (identity TEXT NOT NULL)"),
        QStringLiteral("INSERT INTO database_identity (identity) VALUES ('{identity}')"),
        kSearchIndexStep,
    },
    // 3 -> 4: a title of the document's own, which the user gives it; empty while it has none
    // (its versions' titles name it then).
    {
        QStringLiteral("ALTER TABLE documents ADD COLUMN title TEXT NOT NULL DEFAULT ''"),
    },
    // 4 -> 5: the price list, each import a version with its prices in kopecks (64-bit whole
    // numbers), and the numbers given to commercial proposals, each once.
    {
        QStringLiteral("CREATE TABLE price_lists ("
                       "id {lasting key}, "
                       "imported TEXT NOT NULL, file_name TEXT NOT NULL, author TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE prices ("
                       "id {lasting key}, "
                       "price_list_id {key} NOT NULL REFERENCES price_lists(id), "
                       "row_number INTEGER NOT NULL, designation TEXT NOT NULL, unit TEXT NOT NULL, "
                       "price_kopecks BIGINT NOT NULL)"),
        QStringLiteral("CREATE INDEX prices_list ON prices(price_list_id)"),
        QStringLiteral("CREATE TABLE proposal_numbers ("
                       "year INTEGER NOT NULL, sequence INTEGER NOT NULL, given TEXT NOT NULL, author TEXT NOT NULL, "
                       "UNIQUE (year, sequence))"),
    },
};
// A step added without raising kSchemaVersion, or the reverse, does not compile. Nothing checks
// kSchemaObjects in this way: a table or index that a new step makes must be named there too, or
// schemaVersion() will take the upgraded database for another program's.
static_assert(std::size(kMigrationSteps) == kSchemaVersion);

// Every table and index the steps make (the dialect's search index aside): a database holding
// anything else is another program's.
const QStringList kSchemaObjects = {
    QStringLiteral("objects"),           QStringLiteral("documents"),       QStringLiteral("documents_object"),
    QStringLiteral("document_versions"), QStringLiteral("schema_version"),  QStringLiteral("objects_change_order"),
    QStringLiteral("database_identity"), QStringLiteral("price_lists"),     QStringLiteral("prices"),
    QStringLiteral("prices_list"),       QStringLiteral("proposal_numbers")};
const QString kVersionTable = QStringLiteral("schema_version");
// Handed to the dialect's foreignLog(), which compares by this name before the store opens its
// connection.
const QString kIdentityQuery = QStringLiteral("SELECT identity FROM database_identity");
// The schema from which the database has its own name.
constexpr int kIdentityVersion = 3;

// What the team's users (not the database's administrators) may do besides reading, table by
// table, where the database has users: add objects, documents and their versions, change
// objects and give documents titles of their own; deleting stays with the administrators. Given again with every change
// of the schema.
const struct {
    // Tables not listed get no grant from here; price_lists and prices are left out, which is why
    // the refusal for importing prices speaks of administrators.
    const char* table;
    // The privileges as teamGrants() receives them. "UPDATE (title)" names one column: a user may
    // rename a document but not move it to another object or change its kind.
    const char* privileges;
} kTeamRights[] = {
    {"objects", "INSERT, UPDATE"},
    {"documents", "INSERT, UPDATE (title)"},
    {"document_versions", "INSERT"},
    {"proposal_numbers", "INSERT"},
};

// What each command does, as a refusal for want of rights names it.
const char16_t* const kReadSchema = u"читать базу объектов";
// These phrases are put after "не разрешено" in kNotAllowedCause, so each has to be an infinitive
// that completes that sentence.
const char16_t* const kChangeSchema = u"создавать и обновлять таблицы базы (это делают члены группы администраторов)";
const char16_t* const kReadObjects = u"читать объекты";
const char16_t* const kAddObjects = u"добавлять объекты";
const char16_t* const kChangeObjects = u"изменять объекты";
const char16_t* const kDeleteObjects = u"удалять объекты";
const char16_t* const kSaveDocuments = u"сохранять документы";
const char16_t* const kRenameDocuments = u"переименовывать документы";
const char16_t* const kDeleteDocuments = u"удалять документы";
const char16_t* const kReadDocuments = u"читать документы";
const char16_t* const kImportPrices = u"загружать прайс-лист (это делают члены группы администраторов)";
const char16_t* const kReadPrices = u"читать прайс-лист";
const char16_t* const kGiveNumbers = u"давать номера коммерческим предложениям";

// objectOf() reads these columns by position, 0 to 7, and findObjects() takes change_order from
// position 8. A column put in the middle would shift every value behind it.
const QString kObjectColumns = QStringLiteral("id, name, address, customer, contact, notes, created, changed, "
                                              "change_order");
// summaryOf() reads these by position, 0 to 5. The query using them has to name documents "d" and
// document_versions "v".
const QString kVersionColumns = QStringLiteral("d.id, d.kind, v.title, v.version, v.saved, v.author");

// Counted up and never down, so a connection name is not used twice while the program runs, even
// after a store is closed. Atomic, so stores opened on different threads get different numbers.
std::atomic<int> g_connections{0};

} // namespace

// A query on the store's connection that remembers its failure.
class SqlObjectStore::Sql {
public:
    // The `false` keeps Qt from opening a closed connection by itself: that would skip the
    // dialect's open() and the connection settings, which begin() takes care of.
    explicit Sql(const SqlObjectStore& store)
        : m_store(store), m_query(QSqlDatabase::database(store.m_connection, false))
    {
    }

    // Runs `statement` with `values` bound in order; false (and the failure kept) on failure.
    bool run(const QString& statement, const QVariantList& values = {})
    {
        // One Sql runs many statements in turn, and each run drops the result before it. Values
        // still needed from a row have to be copied out before the next run().
        m_query.finish();
        // A statement without values is run as it stands: a server may not prepare every kind
        // (PostgreSQL prepares no BEGIN, SET, GRANT, NOTIFY or CREATE).
        if (values.isEmpty())
            return m_query.exec(statement) || failed();
        if (!m_query.prepare(statement))
            return failed();
        // The values fill the "?" marks from left to right, so their order in the list has to
        // follow the statement's text.
        for (const QVariant& value : values)
            m_query.addBindValue(value);
        if (!m_query.exec())
            return failed();
        return true;
    }
    bool run(const Statement& statement) { return run(statement.sql, statement.values); }
    bool run(const QList<Statement>& statements)
    {
        // Stops at the first statement that fails, so later ones are not run and m_error belongs
        // to the one that did. An empty list counts as success.
        return std::all_of(statements.cbegin(), statements.cend(),
                           [this](const Statement& statement) { return run(statement); });
    }
    bool next() { return m_query.next(); }
    const QSqlQuery& query() const { return m_query; }
    // Lets go of a result not read to its end, so that the change can be committed.
    void finish() { m_query.finish(); }
    QVariant value(int i) const { return m_query.value(i); }
    const QSqlError& error() const { return m_error; }
    // The last failure as the user reads it: the database and the cause; the cause alone.
    core::Failure failure() const { return m_store.failureOf(m_error); }
    // This and failure() without arguments pass through the store's causeOf(), which also records
    // a lost link or a damaged file. They are worth calling after a failed statement even when the
    // text is not needed, as schemaVersion() does.
    QString cause() const { return m_store.causeOf(m_error); }
    // For statements that ran well but found the wrong thing, such as no row: it uses the reason
    // given and leaves m_error out.
    core::Failure failure(const char16_t* reason) const { return m_store.failure(QString::fromUtf16(reason)); }

private:
    // Copies the error at once, since the next statement on the same query replaces it. Returns
    // false so that run() can end with `|| failed()`.
    bool failed()
    {
        m_error = m_query.lastError();
        return false;
    }

    // A reference, so a Sql must not outlive its store.
    const SqlObjectStore& m_store;
    // Holds on to the connection: Qt requires queries to be gone before removeDatabase(), which
    // the store's destructor calls.
    QSqlQuery m_query;
    // A later successful run does not clear this, so it tells what failed last, not whether the
    // last run failed.
    QSqlError m_error;
};

// One change: refused while the database is open for reading only; after today's copy, begun
// as a writer (waiting for another program's change to end); rolled back unless committed,
// and done only once its commit succeeded.
class SqlObjectStore::Change {
public:
    // `backUp`: today's copy is made first, unless made.
    explicit Change(SqlObjectStore& store, bool backUp = true) : m_store(store), m_sql(store)
    {
        // Checked before the copy and before the transaction, so a read-only store touches
        // nothing. m_open stays false and the destructor then has nothing to undo.
        if (!store.m_readOnly.isEmpty()) {
            m_refusal = core::fail(QString::fromUtf16(kReadOnlyMessage).arg(store.m_where, store.m_readOnly));
            return;
        }
        // Before the transaction begins, so the copy holds the database as it was without this
        // change. A copy that fails leaves a notice and does not stop the change.
        if (backUp)
            store.backUpToday();
        if (!m_sql.run(store.m_dialect->beginWrite())) {
            m_refusal = m_sql.failure();
            return;
        }
        // Set once the transaction has really begun; a ROLLBACK without one would itself be an
        // error.
        m_open = true;
    }
    // Every early return in a command ends here and undoes what was written so far. The commands
    // declare their Sql after the Change, so C++ destroys the Sql first and its open result is
    // released before the ROLLBACK. The outcome is dropped, as a destructor has no way to report
    // it.
    ~Change()
    {
        if (m_open)
            static_cast<void>(m_sql.run(QStringLiteral("ROLLBACK")));
    }
    // Two copies would both believe they own the transaction and end it twice.
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;

    // Why the change could not begin; none once it has. The cause alone of that, or of a
    // commit that failed.
    const std::optional<core::Failure>& refusal() const { return m_refusal; }
    QString cause() const { return m_sql.cause(); }

    // Commits what `work` wrote; a failure (the disk full, say) leaves the database as it was.
    core::Result<> commit(Sql& work)
    {
        // `work` may still hold a result, such as the row of an INSERT ... RETURNING; an unread
        // result can keep the COMMIT from going through.
        work.finish();
        // The other connections of the database hear of the change once it is committed.
        const QString notice = m_store.m_dialect->changeNotice();
        // When the notice fails m_open is still true, so the destructor rolls the change back and
        // no other connection hears of something that was not saved.
        if (!notice.isEmpty() && !m_sql.run(notice))
            return m_sql.failure();
        // If set, runs when everything is written but nothing is committed yet, with the
        // transaction still open.
        if (m_store.m_beforeCommit)
            m_store.m_beforeCommit();
        // Cleared before the COMMIT and not after it: the failure branch below rolls back itself,
        // and the destructor must not do it a second time.
        m_open = false;
        if (!m_sql.run(QStringLiteral("COMMIT"))) {
            // The failure text is built before the rollback, from the error of the COMMIT.
            const core::Failure failure = m_sql.failure();
            // A separate Sql runs the rollback, so m_sql still holds the COMMIT's error when the
            // caller asks for cause() later.
            Sql rollback(m_store);
            static_cast<void>(rollback.run(QStringLiteral("ROLLBACK")));
            return failure;
        }
        return {};
    }

private:
    SqlObjectStore& m_store;
    Sql m_sql;
    // True from a successful begin until the COMMIT is tried; it decides whether the destructor
    // rolls back.
    bool m_open = false;
    std::optional<core::Failure> m_refusal;
};

// Takes over the names and the dialect without connecting. open() adds the Qt connection under the
// name given here, and the destructor removes it.
SqlObjectStore::SqlObjectStore(std::unique_ptr<SqlDialect> dialect, QString database, QString where, QString connection)
    : m_dialect(std::move(dialect)), m_database(std::move(database)), m_where(std::move(where)),
      m_connection(std::move(connection))
{
}

SqlObjectStore::~SqlObjectStore()
{
    m_context.reset(); // no notification after this
    {
        // In a block of its own, because this handle must be gone before removeDatabase(); Qt
        // warns of a connection still in use otherwise.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

// Const, yet it does more than word the error: it marks the link as lost or the store as
// read-only, which later commands look at. Gives the cause without the database's name, for
// callers that put it into a sentence of their own.
QString SqlObjectStore::causeOf(const QSqlError& error) const
{
    const QSqlDatabase connection = QSqlDatabase::database(m_connection, false);
    const FaultOf fault = m_dialect->faultOf(connection, error);
    // A lost connection is made anew by the next command.
    if (fault.fault == Fault::NoLink)
        m_lost = true;
    // m_action was set by the last begin(), or directly while opening, so the refusal names what
    // the user was doing: "удалять объекты" for a deletion, for instance.
    if (fault.fault == Fault::NotAllowed)
        return QString::fromUtf16(kNotAllowedCause)
            .arg(m_dialect->author(connection), QString::fromUtf16(m_action), fault.detail);
    // A database found damaged in use takes no more changes.
    if (fault.fault == Fault::Damaged && m_readOnly.isEmpty())
        m_readOnly = faultText(fault);
    return faultText(fault);
}

// Turns an error into a full message. A lost link and a busy database have sentences of their own;
// other faults go into the general frame with their cause.
core::Failure SqlObjectStore::failureOf(const QSqlError& error) const
{
    // Called first, and for each kind of fault, because its marks on the store are needed even
    // where its text is not used.
    const QString cause = causeOf(error);
    const FaultOf fault = m_dialect->faultOf(QSqlDatabase::database(m_connection, false), error);
    if (fault.fault == Fault::NoLink)
        return core::fail(QString::fromUtf16(kNoLinkMessage).arg(m_where, fault.detail));
    if (fault.fault == Fault::Busy)
        return core::fail(QString::fromUtf16(kBusyMessage).arg(m_where).arg(m_dialect->busyWaitSeconds()));
    return failure(cause);
}

core::Failure SqlObjectStore::failure(const QString& reason) const
{
    return core::fail(QString::fromUtf16(kFailedMessage).arg(m_where, reason));
}

// To be called at the start of a command. It costs nothing while the link holds. When a link
// breaks, the command that meets the break fails and sets m_lost, and the next one reconnects
// here.
core::Result<> SqlObjectStore::begin(const char16_t* action) const
{
    // Set before reconnecting, so that a refusal met on the way already names the new action.
    m_action = action;
    if (!m_lost)
        return {};
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // The connection is closed and opened under its old name, so queries made later by that name
    // use the new link.
    db.close();
    const core::Result<> opened = m_dialect->open(db, m_database);
    if (!opened)
        return core::fail(QString::fromUtf16(kNoLinkMessage).arg(m_where, opened.reason()));
    Sql sql(*this);
    // Settings belong to a connection, not to the database, so a new link needs them again.
    for (const QString& setting : m_dialect->connectionSettings())
        if (!sql.run(setting))
            return sql.failure();
    // Cleared after the settings have succeeded: if one fails, the next command starts the
    // reconnection over instead of working on a half-prepared link.
    m_lost = false;
    // A subscription ends with the connection it was made on, so it has to be asked for again.
    listen();
    return {};
}

// Sets who is told when another connection changes the database. Where the dialect has no change
// channel the listener is kept, but nothing calls it.
void SqlObjectStore::setChangedElsewhere(std::function<void()> listener)
{
    m_changedElsewhere = std::move(listener);
    if (m_dialect->changeChannel().isEmpty())
        return;
    // Replacing the context object drops the Qt connection tied to the earlier one, so setting a
    // listener twice does not make each notification arrive twice.
    m_context = std::make_unique<QObject>();
    QSqlDriver* driver = QSqlDatabase::database(m_connection, false).driver();
    // The lambda captures `this`, so it must not outlive the store: the destructor resets the
    // context, and with it this connection, before anything else.
    QObject::connect(driver, &QSqlDriver::notification, m_context.get(),
                     [this](const QString&, QSqlDriver::NotificationSource source, const QVariant&) {
                         // The program's own changes are told on its own connection too.
                         if (source != QSqlDriver::SelfSource && m_changedElsewhere)
                             m_changedElsewhere();
                     });
    listen();
}

// Subscribes if there is a listener and a channel. Called both when the listener is set and after
// a reconnection, so it has to bear being called again.
void SqlObjectStore::listen() const
{
    const QString channel = m_dialect->changeChannel();
    if (!m_changedElsewhere || channel.isEmpty())
        return;
    QSqlDriver* driver = QSqlDatabase::database(m_connection, false).driver();
    // Qt complains about a second subscription to the same channel, so the driver's list is asked
    // first.
    if (!driver->subscribedToNotifications().contains(channel))
        driver->subscribeToNotification(channel);
}

// Chooses the dialect for the location and hands over to the other open(). `refusal` may be null;
// it is written when opening is refused and left as it was on success.
core::Result<std::unique_ptr<SqlObjectStore>> SqlObjectStore::open(const StoreLocation& location, Refusal* refusal)
{
    std::unique_ptr<SqlDialect> dialect = dialectFor(location);
    if (!dialect) {
        if (refusal)
            *refusal = Refusal::Other;
        return core::fail(QString::fromUtf16(kCannotOpenMessage)
                              .arg(location.database, QString::fromUtf16(kUnknownBackendReason).arg(location.backend)));
    }
    return open(std::move(dialect), location.database, location.madeBefore, refusal);
}

// The order of the checks matters: what can be told from the files alone comes before connecting,
// and what can be read comes before the first write. `schema` is the version to bring the database
// to, raised to the one it already has if that is higher.
core::Result<std::unique_ptr<SqlObjectStore>> SqlObjectStore::open(std::unique_ptr<SqlDialect> dialect,
                                                                   const QString& database, bool madeBefore,
                                                                   Refusal* refusal, int schema)
{
    const QString where = dialect->where(database);
    // For the refusals that use the common sentence. A lost link and a newer schema have their own
    // wording and set `refusal` by hand.
    const auto refuse = [&where, refusal](const QString& reason, Refusal why = Refusal::Other) {
        if (refusal)
            *refusal = why;
        return core::fail(QString::fromUtf16(kCannotOpenMessage).arg(where, reason));
    };
    // A database known to have existed is looked for first. Opening could otherwise put a new
    // empty one in its place, as SQLite does with a missing file, and the user would see the
    // objects gone.
    if (madeBefore)
        if (const std::optional<QString> gone = dialect->missing(database))
            return refuse(*gone, Refusal::Missing);
    // A log of another database is found before anything reads through it: the last
    // connection to close would write it into the file.
    if (const std::optional<QString> log = dialect->foreignLog(database, kIdentityQuery))
        return refuse(QString::fromUtf16(kForeignLogReason).arg(*log), Refusal::ForeignLog);

    const QString connection = QStringLiteral("objects-%1").arg(++g_connections);
    // Made before the connection is added, so that its destructor closes and removes the
    // connection on every refusal below. The dialect moves into the store here; after this line it
    // is reached through store->m_dialect.
    std::unique_ptr<SqlObjectStore> store(new SqlObjectStore(std::move(dialect), database, where, connection));
    {
        // The handle lives in this block so that it is gone before the store can be destroyed and
        // the connection removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(store->m_dialect->driver(), connection);
        const core::Result<> opened = store->m_dialect->open(db, database);
        if (!opened) {
            const Refusal why = refusalOf(store->m_dialect->faultOf(db, db.lastError()));
            // Told apart from other faults so that the user reads of a missing link to the server
            // and not of a database that cannot be opened.
            if (why == Refusal::NoLink) {
                if (refusal)
                    *refusal = why;
                return core::fail(QString::fromUtf16(kNoLinkMessage).arg(where, opened.reason()));
            }
            return refuse(opened.reason(), why);
        }
    }
    store->m_action = kReadSchema;

    // Read first, so that a database which is not one, is of a newer schema or is another
    // program's is left exactly as it was.
    const core::Result<int> version = store->schemaVersion();
    // m_readOnly was empty until now, so a text in it means that reading the version met a damaged
    // file and causeOf() marked it.
    if (!version)
        return refuse(version.reason(), store->m_readOnly.isEmpty() ? Refusal::Other : Refusal::Damaged);
    // Refused before the damage check and makeCurrent(), so a newer database gets no settings,
    // copy or steps from this program.
    if (*version > kSchemaVersion) {
        if (refusal)
            *refusal = Refusal::Other;
        return core::fail(QString::fromUtf16(kNewerSchemaMessage).arg(where).arg(*version).arg(kSchemaVersion));
    }
    // A damaged database is not changed: what can be read of it is read.
    const core::Result<QString> damage = store->damage(false);
    if (!damage)
        return refuse(damage.reason(), Refusal::Damaged);
    // A damaged database of the current schema can still be read, so it is opened for that. One of
    // an older schema cannot: the queries expect the current tables, and the upgrade that makes
    // them would have to write.
    if (!damage->isEmpty()) {
        if (*version != kSchemaVersion)
            return refuse(QString::fromUtf16(kDamagedOldReason).arg(*damage), Refusal::Damaged);
        // The text is both the flag and the reason: a Change refuses while it is not empty and
        // shows it to the user. Returning here skips makeCurrent().
        store->m_readOnly = *damage;
        return store;
    }
    // For example, a database of version 3 and `schema` 5 is brought to 5, while one already at 5
    // with `schema` 3 stays at 5, since there are no steps back.
    const core::Result<> current = store->makeCurrent(*version, std::max(schema, *version));
    if (!current)
        return refuse(current.reason());
    return store;
}

// Finds the version without writing: 0 for an empty database, the number itself for a newer one,
// and a failure when the version cannot be read or the tables are not the program's. Used when
// opening and again inside the upgrade's transaction.
core::Result<int> SqlObjectStore::schemaVersion() const
{
    // Words the cause without the database's name, because open() adds that.
    const auto unread = [this](const Sql& sql) {
        return core::fail(
            QString::fromUtf16(kUnreadVersionReason)
                .arg(faultText(m_dialect->faultOf(QSqlDatabase::database(m_connection, false), sql.error()))));
    };
    Sql sql(*this);
    // The names of the tables and indexes there are, needed both to find the version and to
    // recognise another program's database.
    if (!sql.run(m_dialect->schemaObjectsQuery())) {
        static_cast<void>(sql.failure()); // a damaged file is marked so
        return unread(sql);
    }
    QStringList names;
    while (sql.next())
        names.append(sql.value(0).toString());
    sql.finish();

    int version = 0;
    const QString earlier = m_dialect->earlierVersionQuery();
    if (names.contains(kVersionTable)) {
        // MAX over an empty table gives one row holding NULL. That is treated as a version not
        // read, since taking it as 0 would run the steps over existing tables.
        if (!sql.run(QStringLiteral("SELECT MAX(version) FROM ") + kVersionTable) || !sql.next()
            || sql.value(0).isNull())
            return unread(sql);
        version = sql.value(0).toInt();
    } else if (!earlier.isEmpty()) {
        // Without a version table the dialect may know an earlier place where the version was
        // kept; a dialect that has none gives an empty query and the version stays 0.
        if (!sql.run(earlier) || !sql.next())
            return unread(sql);
        version = sql.value(0).toInt();
    }
    sql.finish();
    // Returned before the names are compared: a newer schema may well have tables unknown here,
    // and the user should read that it is newer, not that it is foreign.
    if (version > kSchemaVersion)
        return version;
    // A database that is not this program's (tables but no version, or tables the program
    // never made) is not taken over.
    const QStringList known = kSchemaObjects + m_dialect->searchIndexObjects();
    // An empty database has version 0 and no names, so it passes and gets every step. One table
    // without a version is enough to be foreign, and so is one unknown name beside a valid
    // version.
    const bool foreign = (version == 0 && !names.isEmpty())
        || std::any_of(names.cbegin(), names.cend(), [&known](const QString& name) { return !known.contains(name); });
    if (foreign)
        return core::fail(QString::fromUtf16(kForeignReason));
    return version;
}

// An empty text means no damage was found, any other text describes the damage, and a failure
// means that the check could not be made. `thorough` is handed to the dialect, which chooses the
// query.
core::Result<QString> SqlObjectStore::damage(bool thorough) const
{
    const QString query = m_dialect->integrityQuery(thorough);
    // A dialect without a check of its own counts as undamaged here.
    if (query.isEmpty())
        return QString();
    Sql sql(*this);
    if (!sql.run(query)) {
        // A file too damaged to be checked is damaged.
        const core::Failure failed = sql.failure();
        // sql.failure() just above sets m_readOnly when the error itself means damage, so the text
        // is returned as a finding and not as a failed check.
        if (!m_readOnly.isEmpty())
            return m_readOnly;
        return core::Result<QString>(failed);
    }
    QStringList problems;
    while (sql.next())
        problems.append(sql.value(0).toString());
    sql.finish();
    // SQLite answers with the single row "ok" for a sound file and with one row per problem
    // otherwise; three problem rows give a count of 3 in the message.
    if (problems == QStringList{QStringLiteral("ok")})
        return QString();
    return QString::fromUtf16(kDamagedReason).arg(problems.size());
}

// The thorough check on an open store. Damage is reported as a failure, but the store stays open
// for reading.
core::Result<> SqlObjectStore::checkIntegrity()
{
    const core::Result<QString> found = damage(true);
    if (!found)
        return core::fail(found.reason());
    if (found->isEmpty())
        return {};
    // From here on every new Change is refused with this text.
    m_readOnly = *found;
    return failure(*found);
}

// Hands the notice over and clears it, so the user sees it once.
QString SqlObjectStore::takeNotice()
{
    return std::exchange(m_notice, QString());
}

void SqlObjectStore::backUpToday()
{
    const QDate today = core::now().date();
    // The date is compared on each change, so a program left running over midnight makes a new
    // copy with the first change of the new day.
    if (m_backedUp == today)
        return;
    // Noted before the attempt, so a copy that fails is not tried again with every change of the
    // day, and the user is told of it once.
    m_backedUp = today;
    QSqlDatabase db = QSqlDatabase::database(m_connection);
    const core::Result<> made = m_dialect->backUp(db, m_database, today);
    if (!made)
        m_notice = QString::fromUtf16(kBackupNotice).arg(made.reason());
}

// Runs the statements that bring the schema from `version` to the next one, replacing the
// placeholders on the way. Stops at the first failure with the error left in `sql`; the caller's
// transaction undoes the rest.
bool SqlObjectStore::runStep(Sql& sql, int version)
{
    // A new random name for each call; the one statement that uses it is in the step from 2 to 3,
    // so a database keeps the name it got there.
    const QString identity = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Taken by value, because the placeholders are replaced in it and the table of steps must stay
    // as it is.
    for (QString statement : kMigrationSteps[version]) {
        if (statement == kSearchIndexStep) {
            for (const QString& index : m_dialect->searchIndexSchema())
                if (!sql.run(index))
                    return false;
            // Every object's text into the index, read before it is written.
            QList<std::pair<qint64, QString>> texts;
            if (!sql.run(QStringLiteral("SELECT change_order, search_text FROM objects")))
                return false;
            while (sql.next())
                texts.append({sql.value(0).toLongLong(), sql.value(1).toString()});
            sql.finish();
            // The result above is finished by now: the index statements run on the same Sql, which
            // would drop any rows still unread.
            for (const auto& [order, text] : texts)
                if (!sql.run(m_dialect->indexSearchText(order, text)))
                    return false;
            continue;
        }
        // Cuts the table's name out of the marker: from "{keys copied: objects}" the first 14
        // characters go, then the closing brace, which leaves "objects". Rows inserted with given
        // keys do not advance the key sequence of some servers, so the dialect gets its turn here.
        if (const QString copied = QStringLiteral("{keys copied: "); statement.startsWith(copied)) {
            for (const QString& after : m_dialect->keysCopied(statement.mid(copied.size()).chopped(1)))
                if (!sql.run(after))
                    return false;
            continue;
        }
        statement.replace(QStringLiteral("{generated key}"), m_dialect->generatedKey());
        statement.replace(QStringLiteral("{lasting key}"), m_dialect->lastingKey());
        // "{key}" is not part of "{generated key}" or "{lasting key}", as the brace stands
        // directly before "key", so the order of these replacements does not matter.
        statement.replace(QStringLiteral("{key}"), m_dialect->keyReference());
        statement.replace(QStringLiteral("{identity}"), identity);
        if (!sql.run(statement))
            return false;
    }
    return true;
}

// Prepares the connection and then upgrades the schema if it is behind. Gives causes without the
// database's name, which open() adds. `versionRead` is what was read before any transaction and
// serves as a first guess.
core::Result<> SqlObjectStore::makeCurrent(int versionRead, int schema)
{
    Sql sql(*this);
    for (const QString& setting : m_dialect->connectionSettings()) {
        // A setting that needs the database alone (SQLite's log) is refused at once, without
        // waiting, while another program starting at the same moment reads it: tried again
        // for as long as a change waits.
        QElapsedTimer waited;
        waited.start();
        while (!sql.run(setting)) {
            // Anything but a busy database fails at once. The clock starts anew for each setting:
            // with a wait of 5 seconds, a setting is tried for about 5000 ms.
            if (m_dialect->faultOf(QSqlDatabase::database(m_connection), sql.error()).fault != Fault::Busy
                || waited.elapsed() > 1000 * m_dialect->busyWaitSeconds())
                return core::fail(sql.cause());
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    sql.finish();
    // The usual case ends here, without a transaction, a copy or any statement that needs the
    // right to change tables.
    if (versionRead == schema)
        return {};

    // Every step in one change, the version read again inside it: another copy of the program
    // starting at the same moment may have made the schema meanwhile. A database with data is
    // copied first, as it was before the upgrade.
    m_action = kChangeSchema;
    // An empty database, version 0, has nothing worth copying.
    Change change(*this, versionRead > 0);
    if (change.refusal())
        return core::fail(change.cause());
    for (const QString& setting : m_dialect->schemaChangeSettings())
        if (!sql.run(setting))
            return core::fail(sql.cause());
    // Not `versionRead`: waiting for the write transaction may have taken long enough for another
    // program to finish the same upgrade.
    const core::Result<int> version = schemaVersion();
    if (!version)
        return core::fail(version.reason());
    if (*version > kSchemaVersion)
        return core::fail(QString::fromUtf16(kNewerSchemaMessage).arg(m_where).arg(*version).arg(kSchemaVersion));
    const auto committed = [&change, &sql]() -> core::Result<> {
        // Hands on the bare cause; commit()'s own failure would bring the database's name in a
        // second time.
        if (!change.commit(sql))
            return core::fail(change.cause());
        return {};
    };
    // Another program has done the work meanwhile, so there are no steps to run; running them
    // would fail on tables that already exist.
    if (*version >= schema)
        return committed();
    // From version 3 to 5 this runs steps 3 and 4. The version is written once after the last, so
    // inside the transaction it lags behind the tables.
    for (int step = *version; step < schema; ++step)
        if (!runStep(sql, step))
            return core::fail(sql.cause());
    // The version table is there from version 2 on.
    if (schema >= 2
        && !sql.run(QStringLiteral("UPDATE ") + kVersionTable + QStringLiteral(" SET version = ?"), {schema}))
        return core::fail(sql.cause());
    // Marks of the version that the dialect keeps besides the table, written in the same
    // transaction so that the two cannot disagree.
    for (const QString& mark : m_dialect->versionMarks(schema))
        if (!sql.run(mark))
            return core::fail(sql.cause());
    // After the steps, since a right can be given only on a table that exists, and before the
    // commit, so users do not meet new tables without their rights.
    for (const auto& rights : kTeamRights)
        for (const QString& grant :
             m_dialect->teamGrants(QString::fromLatin1(rights.table), QString::fromLatin1(rights.privileges)))
            if (!sql.run(grant))
                return core::fail(sql.cause());
    return committed();
}

namespace {

// The next change order: one more than the last.
const QString kNextChangeOrder = QStringLiteral("SELECT COALESCE(MAX(change_order), 0) + 1 FROM objects");

// The statements that add an object (its id read back), a document of an object (its id read
// back) and a version of a document, with their values.
Statement objectInsert(const ObjectFields& fields, const QString& text, const QString& created, const QString& changed,
                       qint64 order)
{
    // The times come as ready texts so that addObjects() can keep those of a copied object. `text`
    // and `order` are passed in because the caller must give the same pair to the search index.
    return {QStringLiteral("INSERT INTO objects (name, address, customer, contact, notes, search_text, created, "
                           "changed, change_order) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"),
            {textValue(fields.name), textValue(fields.address), textValue(fields.customer), textValue(fields.contact),
             textValue(fields.notes), text, created, changed, order}};
}

Statement documentInsert(qint64 objectId, const QString& kind, const QString& created, const QString& title = {})
{
    // Without a title the default null text becomes an empty one, which means the document goes by
    // its versions' titles.
    return {QStringLiteral("INSERT INTO documents (object_id, kind, created, title) VALUES (?, ?, ?, ?) RETURNING id"),
            {objectId, kind, created, textValue(title)}};
}

Statement versionInsert(qint64 documentId, qint64 version, qint64 basedOn, const DocumentContent& content,
                        const QString& saved, const QString& author)
{
    // Version numbers are chosen by the caller; the UNIQUE (document_id, version) constraint
    // refuses one that the document already has.
    return {QStringLiteral("INSERT INTO document_versions (document_id, version, based_on, title, saved, author, "
                           "inputs, lines) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {documentId, version, basedOn, textValue(content.title), saved, textValue(author),
             textValue(content.inputs), linesText(content.lines)}};
}

ObjectRecord objectOf(const QSqlQuery& sql);

} // namespace

core::Result<qint64> SqlObjectStore::createObject(const ObjectFields& fields)
{
    if (const core::Result<> link = begin(kAddObjects); !link)
        return core::fail(link.reason());
    // Checked before the Change is made, so refused input causes neither a copy of the database
    // nor a wait for other writers.
    if (const std::optional<ObjectField> field = fieldWithNul(fields))
        return failure(QString::fromUtf16(kNulReason).arg(fieldCaption(*field)));
    Change change(*this);
    if (change.refusal())
        return *change.refusal();
    // Taken once, so that "created" and "changed" are equal in a new object.
    const QString moment = timeText(core::now());
    const QString text = searchText(fields);
    Sql sql(*this);
    if (!sql.run(kNextChangeOrder) || !sql.next())
        return sql.failure();
    // One more than the largest order is free because the transaction was begun as a writer, and
    // no other can add an object between this query and the insert.
    const qint64 order = sql.value(0).toLongLong();
    if (!sql.run(objectInsert(fields, text, moment, moment, order)) || !sql.next())
        return sql.failure();
    const qint64 id = sql.value(0).toLongLong();
    // The index holds an object by its change order, not by its id. The text must be the one
    // stored in search_text, because that is read back later to remove the entry.
    if (!sql.run(m_dialect->indexSearchText(order, text)))
        return sql.failure();
    const core::Result<> committed = change.commit(sql);
    if (!committed)
        return core::fail(committed.reason());
    return id;
}

namespace {

// The object's change order and search text, under which the search index holds it.
struct Indexed {
    qint64 order = 0;
    QString text;
};

// Reads them, in a change that is about to replace them; the reason when the object is not
// there (or the query fails).
template <class Query>
core::Result<Indexed> indexedObject(Query& sql, qint64 id)
{
    if (!sql.run(QStringLiteral("SELECT change_order, search_text FROM objects WHERE id = ?"), {id}))
        return sql.failure();
    // The query ran but found no row, so there is no SQL error to show and the reason is given
    // instead.
    if (!sql.next())
        return sql.failure(kNoObjectReason);
    return Indexed{sql.value(0).toLongLong(), sql.value(1).toString()};
}

} // namespace

// Replaces the fields, leaving the object's id and creation time, and moves it to the front of the
// list by giving it a new change order.
core::Result<> SqlObjectStore::updateObject(qint64 id, const ObjectFields& fields)
{
    if (const core::Result<> link = begin(kChangeObjects); !link)
        return link;
    if (const std::optional<ObjectField> field = fieldWithNul(fields))
        return failure(QString::fromUtf16(kNulReason).arg(fieldCaption(*field)));
    Change change(*this);
    if (change.refusal())
        return *change.refusal();
    Sql sql(*this);
    const core::Result<Indexed> indexed = indexedObject(sql, id);
    if (!indexed)
        return core::fail(indexed.reason());
    // The index entry can be removed only by the order and text it was made with, so both are kept
    // before the row is overwritten.
    const Indexed old = *indexed;
    if (!sql.run(kNextChangeOrder) || !sql.next())
        return sql.failure();
    const qint64 order = sql.value(0).toLongLong();
    const QString text = searchText(fields);
    // The old entry goes, the row changes, the new entry comes. With orders 1, 2 and 3, changing
    // the object at 2 gives it 4, so leaving out the first statement would leave an entry at 2
    // that points to no object.
    if (!sql.run(m_dialect->unindexSearchText(old.order, old.text))
        || !sql.run(QStringLiteral("UPDATE objects SET name = ?, address = ?, customer = ?, contact = ?, notes = ?, "
                                   "search_text = ?, changed = ?, change_order = ? WHERE id = ?"),
                    {textValue(fields.name), textValue(fields.address), textValue(fields.customer),
                     textValue(fields.contact), textValue(fields.notes), text, timeText(core::now()), order, id})
        || !sql.run(m_dialect->indexSearchText(order, text)))
        return sql.failure();
    return change.commit(sql);
}

// Removes the object with all its documents and their versions in one transaction.
core::Result<> SqlObjectStore::deleteObject(qint64 id)
{
    if (const core::Result<> link = begin(kDeleteObjects); !link)
        return link;
    Change change(*this);
    if (change.refusal())
        return *change.refusal();
    Sql sql(*this);
    const core::Result<Indexed> indexed = indexedObject(sql, id);
    if (!indexed)
        return core::fail(indexed.reason());
    const Indexed old = *indexed;
    // The versions go before the documents and the documents before the object, because the
    // foreign keys have no cascade. The index entry has to go too: the next order is the largest
    // plus one, so after deleting the object at 5 of 1 to 5 the next change gets 5 again and would
    // meet the old entry.
    if (!sql.run(m_dialect->unindexSearchText(old.order, old.text))
        || !sql.run(QStringLiteral("DELETE FROM document_versions WHERE document_id IN "
                                   "(SELECT id FROM documents WHERE object_id = ?)"),
                    {id})
        || !sql.run(QStringLiteral("DELETE FROM documents WHERE object_id = ?"), {id})
        || !sql.run(QStringLiteral("DELETE FROM objects WHERE id = ?"), {id}))
        return sql.failure();
    return change.commit(sql);
}

namespace {

// Builds an object from the current row of a query that selects kObjectColumns; next() must have
// succeeded before.
ObjectRecord objectOf(const QSqlQuery& sql)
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
    if (const core::Result<> link = begin(kReadObjects); !link)
        return core::fail(link.reason());
    Sql sql(*this);
    if (!sql.run(QStringLiteral("SELECT ") + kObjectColumns + QStringLiteral(" FROM objects WHERE id = ?"), {id}))
        return sql.failure();
    if (!sql.next())
        return sql.failure(kNoObjectReason);
    return objectOf(sql.query());
}

// Gives one page of objects, the last changed first. `from` is the `next` of the page before, or 0
// for the first page. Pages are cut by change order and not by row count, so an object changed
// meanwhile jumps to the front without shifting the others.
core::Result<ObjectPage> SqlObjectStore::findObjects(const QString& search, qint64 from, int count) const
{
    if (const core::Result<> link = begin(kReadObjects); !link)
        return core::fail(link.reason());
    // The same lowering as in searchText(). A search of blanks becomes empty and lists everything.
    const QString text = search.trimmed().toLower();
    // Without a starting point the largest number stands in for it, so one condition, change_order
    // < ?, serves the first page as well as the later ones.
    const qint64 before = from > 0 ? from : std::numeric_limits<qint64>::max();
    const QString select = QStringLiteral("SELECT ") + kObjectColumns + QStringLiteral(" FROM objects WHERE ");
    const QString order = QStringLiteral(" ORDER BY change_order DESC");
    Sql sql(*this);
    bool found = false;
    if (text.isEmpty()) {
        found = sql.run(select + QStringLiteral("change_order < ?") + order + QStringLiteral(" LIMIT ?"),
                        {before, count});
    } else {
        // The dialect's query goes in as a subquery giving change orders. It receives the starting
        // point and the count itself, so the outer query adds only the sorting.
        const Statement matching = m_dialect->matchingObjects(text, before, count);
        found = sql.run(select + QStringLiteral("change_order IN (") + matching.sql + QLatin1Char(')') + order,
                        matching.values);
    }
    if (!found)
        return sql.failure();
    ObjectPage page;
    qint64 last = 0;
    while (sql.next()) {
        page.objects.append(objectOf(sql.query()));
        // Column 8 of kObjectColumns. The order is descending, so after the loop this is the
        // smallest one on the page.
        last = sql.value(8).toLongLong();
    }
    // A full page may have more behind it. With orders 9 to 1 and a count of 4, the pages are 9 to
    // 6 with next 6, then 5 to 2 with next 2, then 1 alone with next left unset. When the objects
    // end exactly with a full page, the one after it is empty.
    if (page.objects.size() >= count)
        page.next = last;
    return page;
}

// Reads what a change to one of the object's documents needs: that the object exists, its name,
// and the order and text under which it is indexed.
core::Result<SqlObjectStore::ObjectInChange> SqlObjectStore::objectInChange(Sql& sql, qint64 objectId) const
{
    if (!sql.run(QStringLiteral("SELECT name, change_order, search_text FROM objects WHERE id = ?"), {objectId}))
        return sql.failure();
    if (!sql.next())
        return sql.failure(kNoObjectReason);
    ObjectInChange object{objectId, sql.value(0).toString(), sql.value(1).toLongLong(), sql.value(2).toString()};
    sql.finish();
    return object;
}

// Returns nothing when the document belongs to the object, otherwise why not. A null `kind`
// accepts any kind; saving passes one, so that a calculation of one kind cannot become a version
// of another.
std::optional<core::Failure> SqlObjectStore::notTheObjects(Sql& sql, qint64 objectId, qint64 documentId,
                                                           const QString* kind) const
{
    if (!sql.run(QStringLiteral("SELECT object_id, kind FROM documents WHERE id = ?"), {documentId}))
        return sql.failure();
    if (!sql.next())
        return sql.failure(kNoDocumentReason);
    // Worked out before finish(), which drops the row the values are read from.
    const bool theirs = sql.value(0).toLongLong() == objectId && (!kind || sql.value(1).toString() == *kind);
    sql.finish();
    if (!theirs)
        return sql.failure(kOtherDocumentReason);
    return std::nullopt;
}

// Marks the object as changed when one of its documents was, which moves it to the front of the
// list. Its text stays the same, but the index goes by change order, so the entry is made anew.
// `object` must be read in the same change and used once: after this call its order is out of
// date.
bool SqlObjectStore::touch(Sql& sql, const ObjectInChange& object, const QString& moment) const
{
    if (!sql.run(kNextChangeOrder) || !sql.next())
        return false;
    const qint64 order = sql.value(0).toLongLong();
    return sql.run(m_dialect->unindexSearchText(object.order, object.text))
        && sql.run(QStringLiteral("UPDATE objects SET changed = ?, change_order = ? WHERE id = ?"),
                   {moment, order, object.id})
        && sql.run(m_dialect->indexSearchText(order, object.text));
}

// Saves a new document or the next version of an existing one. The outcome holds either the saved
// version or, in `newer`, a later version somebody else saved; in the second case nothing is
// written.
core::Result<SaveOutcome> SqlObjectStore::saveDocument(const SaveTarget& target, const DocumentContent& content)
{
    if (const core::Result<> link = begin(kSaveDocuments); !link)
        return core::fail(link.reason());
    Change change(*this);
    if (change.refusal())
        return *change.refusal();
    Sql sql(*this);
    SaveOutcome outcome;
    const core::Result<ObjectInChange> object = objectInChange(sql, target.object);
    if (!object)
        return core::fail(object.reason());
    outcome.objectName = object->name;

    const QString moment = timeText(core::now());
    qint64 documentId = target.document;
    qint64 version = 1;
    // A document id of 0 asks for a new document, which starts at version 1.
    if (documentId == 0) {
        if (!sql.run(documentInsert(target.object, content.kind, moment)) || !sql.next())
            return sql.failure();
        documentId = sql.value(0).toLongLong();
    } else {
        if (const std::optional<core::Failure> refused = notTheObjects(sql, target.object, documentId, &content.kind))
            return *refused;
        // Read inside the write transaction, so no other program can add a version between this
        // look and the insert below.
        const core::Result<DocumentVersion> latest = document(documentId);
        if (!latest)
            return core::fail(latest.reason());
        // Unchanged content makes no new version. This comes before the comparison with basedOn,
        // so two users who arrive at the same content get no conflict. The Change is left without
        // a commit and ends in a rollback of nothing.
        if (latest->content == content) {
            outcome.saved = *latest;
            return outcome;
        }
        // The user worked from a version that is no longer the latest: with basedOn 3 and latest
        // 5, saving would hide what versions 4 and 5 brought. The caller gets a summary of 5 and
        // can ask the user.
        if (latest->version != target.basedOn) {
            outcome.newer = DocumentSummary{
                documentId, latest->content.kind, latest->content.title, latest->version, latest->saved, latest->author,
                {}};
            return outcome;
        }
        // Adding 1 to the largest qint64 would overflow, which C++ leaves undefined.
        if (latest->version == std::numeric_limits<qint64>::max())
            return sql.failure(kLastVersionReason);
        version = latest->version + 1;
    }
    // A first version is based on 0, meaning none. Later ones are based on the version just
    // compared: with latest and basedOn both 4, this writes version 5 based on 4.
    if (!sql.run(versionInsert(documentId, version, version == 1 ? 0 : target.basedOn, content, moment,
                               m_dialect->author(QSqlDatabase::database(m_connection, false))))
        || !touch(sql, *object, moment))
        return sql.failure();
    const core::Result<> committed = change.commit(sql);
    if (!committed)
        return core::fail(committed.reason());
    // Read back after the commit, so the caller gets the version as it is stored, including the
    // document's own title, which the content passed in does not have.
    const core::Result<DocumentVersion> saved = document(documentId, version);
    if (!saved)
        return core::fail(saved.reason());
    outcome.saved = *saved;
    return outcome;
}

// Gives the document a title of its own without making a new version; the titles inside its
// versions stay as they were saved.
core::Result<> SqlObjectStore::renameDocument(qint64 objectId, qint64 documentId, const QString& title)
{
    if (const core::Result<> link = begin(kRenameDocuments); !link)
        return core::fail(link.reason());
    if (title.contains(QChar(u'\0')))
        return failure(QString::fromUtf16(kNulTitleReason));
    Change change(*this);
    if (change.refusal())
        return *change.refusal();
    Sql sql(*this);
    const core::Result<ObjectInChange> object = objectInChange(sql, objectId);
    if (!object)
        return core::fail(object.reason());
    if (const std::optional<core::Failure> refused = notTheObjects(sql, objectId, documentId))
        return *refused;
    // Trimmed, so a title of blanks is stored empty and the document goes by its versions' titles
    // again.
    if (!sql.run(QStringLiteral("UPDATE documents SET title = ? WHERE id = ?"),
                 {textValue(title.trimmed()), documentId})
        || !touch(sql, *object, timeText(core::now())))
        return sql.failure();
    return change.commit(sql);
}

core::Result<> SqlObjectStore::deleteDocument(qint64 objectId, qint64 documentId)
{
    if (const core::Result<> link = begin(kDeleteDocuments); !link)
        return core::fail(link.reason());
    Change change(*this);
    if (change.refusal())
        return *change.refusal();
    Sql sql(*this);
    const core::Result<ObjectInChange> object = objectInChange(sql, objectId);
    if (!object)
        return core::fail(object.reason());
    if (const std::optional<core::Failure> refused = notTheObjects(sql, objectId, documentId))
        return *refused;
    // The versions refer to the document and have to go first. The object remains and counts as
    // changed.
    if (!sql.run(QStringLiteral("DELETE FROM document_versions WHERE document_id = ?"), {documentId})
        || !sql.run(QStringLiteral("DELETE FROM documents WHERE id = ?"), {documentId})
        || !touch(sql, *object, timeText(core::now())))
        return sql.failure();
    return change.commit(sql);
}

// Adds objects from elsewhere with their documents and versions, all or none. Keys are given anew,
// while times, version numbers and authors are kept. Without `keepBoth`, a name that is already
// taken refuses the whole set.
core::Result<CopySummary> SqlObjectStore::addObjects(const QList<KeptObject>& objects, bool keepBoth)
{
    if (const core::Result<> link = begin(kAddObjects); !link)
        return core::fail(link.reason());
    for (const KeptObject& object : objects)
        if (const std::optional<ObjectField> field = fieldWithNul(object.record.fields))
            return failure(QString::fromUtf16(kNulReason).arg(fieldCaption(*field)));
    Change change(*this);
    if (change.refusal())
        return *change.refusal();
    Sql sql(*this);
    if (!keepBoth) {
        QStringList taken;
        // Goes through the whole list before refusing, so that the message names every taken name
        // at once.
        for (const KeptObject& object : objects) {
            if (!sql.run(QStringLiteral("SELECT COUNT(*) FROM objects WHERE name = ?"),
                         {textValue(object.record.fields.name)})
                || !sql.next())
                return sql.failure();
            if (sql.value(0).toLongLong() > 0)
                taken.append(QLatin1Char('"') + object.record.fields.name + QLatin1Char('"'));
        }
        if (!taken.isEmpty())
            return failure(QString::fromUtf16(kNamesTakenReason).arg(taken.join(QStringLiteral(", "))));
    }
    if (!sql.run(kNextChangeOrder) || !sql.next())
        return sql.failure();
    // Read once and counted up below, which holds because no other writer can take an order during
    // this change.
    qint64 order = sql.value(0).toLongLong();
    // The objects keep the order of their changes: the one changed last is the last added.
    QList<const KeptObject*> oldestFirst;
    // Pointers spare copying the objects with all their documents; they stay valid because
    // `objects` is const and outlives them.
    for (const KeptObject& object : objects)
        oldestFirst.append(&object);
    // If the next free order is 8, an object changed at 09:00 gets 8 and one changed at 10:00 gets
    // 9, whatever their places in the list. Objects with equal times keep the order they came in.
    std::stable_sort(oldestFirst.begin(), oldestFirst.end(),
                     [](const KeptObject* a, const KeptObject* b) { return a->record.changed < b->record.changed; });
    CopySummary summary;
    for (const KeptObject* object : oldestFirst) {
        const ObjectFields& fields = object->record.fields;
        const QString text = searchText(fields);
        if (!sql.run(
                objectInsert(fields, text, timeText(object->record.created), timeText(object->record.changed), order))
            || !sql.next())
            return sql.failure();
        const qint64 objectId = sql.value(0).toLongLong();
        if (!sql.run(m_dialect->indexSearchText(order, text)))
            return sql.failure();
        ++order;
        ++summary.objects;
        for (const KeptDocument& document : object->documents) {
            // A document without versions has neither a time nor a title to take, and first() and
            // last() must not be called on an empty list. It is left out and not counted.
            if (document.versions.isEmpty())
                continue;
            // The document's own title, which every version read of it carries.
            if (!sql.run(documentInsert(objectId, document.kind, timeText(document.versions.first().saved),
                                        document.versions.last().documentTitle))
                || !sql.next())
                return sql.failure();
            const qint64 documentId = sql.value(0).toLongLong();
            ++summary.documents;
            for (const DocumentVersion& version : document.versions) {
                // The numbers are taken over with their gaps, so basedOn still points to the
                // version it meant in the source.
                if (!sql.run(versionInsert(documentId, version.version, version.basedOn, version.content,
                                           timeText(version.saved), version.author)))
                    return sql.failure();
                ++summary.versions;
            }
        }
    }
    const core::Result<> committed = change.commit(sql);
    if (!committed)
        return core::fail(committed.reason());
    return summary;
}

namespace {

// A line of a list of documents from a row of kVersionColumns; a row whose version is not a
// number is a line that cannot be read.
DocumentSummary summaryOf(const QSqlQuery& sql)
{
    // Filled with the id and kind alone at first, so that even a line that cannot be read says
    // which document it stands for.
    DocumentSummary line{sql.value(0).toLongLong(), sql.value(1).toString(), {}, 0, {}, {}, {}};
    const std::optional<qint64> version = numberOf(sql.value(3), 1);
    if (!version) {
        // A text in `unreadable` marks the line as unreadable for the sorting in documents().
        line.unreadable = QString::fromUtf16(kBadVersionReason).arg(sql.value(3).toString());
        return line;
    }
    line.title = sql.value(2).toString();
    line.version = *version;
    line.saved = timeOf(sql.value(4));
    line.author = sql.value(5).toString();
    return line;
}

} // namespace

// Lists the object's documents, each shown by its latest version. A document that cannot be read
// becomes a line with the reason instead of failing the list.
core::Result<QList<DocumentSummary>> SqlObjectStore::documents(qint64 objectId) const
{
    if (const core::Result<> link = begin(kReadDocuments); !link)
        return core::fail(link.reason());
    // Each document read apart: in a damaged file, the documents that can be read are listed
    // and the others named with the reason.
    Sql sql(*this);
    if (!sql.run(QStringLiteral("SELECT id, kind, title FROM documents WHERE object_id = ? ORDER BY id"), {objectId}))
        return sql.failure();
    QList<DocumentSummary> found;
    // The ids are gathered before any version is read, because the queries in the next loop use
    // the same Sql and would drop this result.
    while (sql.next())
        found.append({sql.value(0).toLongLong(), sql.value(1).toString(), sql.value(2).toString(), 0, {}, {}, {}});
    sql.finish();
    for (DocumentSummary& line : found) {
        if (!sql.run(QStringLiteral("SELECT ") + kVersionColumns
                         + QStringLiteral(" FROM documents d JOIN document_versions v ON v.document_id = d.id "
                                          "WHERE d.id = ? ORDER BY v.version DESC LIMIT 1"),
                     {line.documentId})) {
            // The failure concerns this one document and the loop goes on. Asking for it also lets
            // the store note a damaged file or a lost link.
            line.unreadable = sql.failure().reason;
            continue;
        }
        if (!sql.next()) {
            line.unreadable = QString::fromUtf16(kNoDocumentReason);
            continue;
        }
        // The document's own title names it where it has one.
        const QString own = line.title;
        // summaryOf() replaces the whole line, including the document's own title read above,
        // which is why that was put aside first.
        line = summaryOf(sql.query());
        if (!own.isEmpty())
            line.title = own;
    }
    sql.finish();
    // The last saved first; lines that cannot be read at the end.
    std::stable_sort(found.begin(), found.end(), [](const DocumentSummary& a, const DocumentSummary& b) {
        // Of two readable lines saved at 10:00 and 12:00, the 12:00 one comes first. At equal
        // times the higher id, the document added later, goes first, so the order does not vary
        // between calls.
        if (a.unreadable.isEmpty() != b.unreadable.isEmpty())
            return a.unreadable.isEmpty();
        if (a.saved != b.saved)
            return a.saved > b.saved;
        return a.documentId > b.documentId;
    });
    return found;
}

// The versions of one document, newest first, each under the title it was saved with and not the
// document's own. A document that does not exist gives an empty list, not a failure.
core::Result<QList<DocumentSummary>> SqlObjectStore::history(qint64 documentId) const
{
    if (const core::Result<> link = begin(kReadDocuments); !link)
        return core::fail(link.reason());
    Sql sql(*this);
    if (!sql.run(QStringLiteral("SELECT ") + kVersionColumns
                     + QStringLiteral(" FROM documents d JOIN document_versions v ON v.document_id = d.id "
                                      "WHERE d.id = ? ORDER BY v.version DESC"),
                 {documentId}))
        return sql.failure();
    QList<DocumentSummary> found;
    while (sql.next())
        found.append(summaryOf(sql.query()));
    return found;
}

// Reads one version in full; a `version` of 0 means the latest. saveDocument() calls this inside
// its own transaction, which works because it reads through the same connection.
core::Result<DocumentVersion> SqlObjectStore::document(qint64 documentId, qint64 version) const
{
    // Read in a save too, whose action is the one named again afterwards.
    const auto within = qScopeGuard([this, outer = m_action] { m_action = outer; });
    if (const core::Result<> link = begin(kReadDocuments); !link)
        return core::fail(link.reason());
    Sql sql(*this);
    // The values are taken by position further down: v.title at 2 is the version's title, d.title
    // at 8 the document's own.
    const QString columns = QStringLiteral("SELECT d.kind, v.version, v.title, v.saved, v.inputs, v.lines, "
                                           "v.based_on, v.author, d.title "
                                           "FROM documents d JOIN document_versions v ON v.document_id = d.id ");
    const bool found = version == 0
        ? sql.run(columns + QStringLiteral("WHERE d.id = ? ORDER BY v.version DESC LIMIT 1"), {documentId})
        : sql.run(columns + QStringLiteral("WHERE d.id = ? AND v.version = ?"), {documentId, version});
    if (!found)
        return sql.failure();
    if (!sql.next())
        return sql.failure(kNoDocumentReason);
    // Versions count from 1, while based_on may be 0 for a version made from nothing.
    const std::optional<qint64> number = numberOf(sql.value(1), 1);
    const std::optional<qint64> basedOn = numberOf(sql.value(6), 0);
    // The message shows the value that was wrong: column 6 when the version itself was good,
    // otherwise column 1.
    if (!number || !basedOn)
        return failure(QString::fromUtf16(kBadVersionReason).arg(sql.value(number ? 6 : 1).toString()));
    DocumentVersion stored;
    stored.documentId = documentId;
    stored.version = *number;
    stored.basedOn = *basedOn;
    stored.saved = timeOf(sql.value(3));
    stored.author = sql.value(7).toString();
    stored.content.kind = sql.value(0).toString();
    stored.content.title = sql.value(2).toString();
    stored.content.inputs = sql.value(4).toString();
    stored.content.lines = linesOf(sql.value(5));
    stored.documentTitle = sql.value(8).toString();
    return stored;
}

// Stores the entries as a new price list and returns it as read back. Earlier lists stay as they
// are.
core::Result<core::PriceList> SqlObjectStore::importPriceList(const QString& fileName,
                                                              const QList<core::PriceEntry>& entries)
{
    if (const core::Result<> link = begin(kImportPrices); !link)
        return core::fail(link.reason());
    // Declared outside the block because it is needed once the change inside is over.
    qint64 version = 0;
    {
        // The block ends the Change and its Sql before priceList() starts a command of its own,
        // which would otherwise set another action while the transaction was in use.
        Change change(*this);
        if (change.refusal())
            return *change.refusal();
        Sql sql(*this);
        if (!sql.run(QStringLiteral("INSERT INTO price_lists (imported, file_name, author) VALUES (?, ?, ?) "
                                    "RETURNING id"),
                     {timeText(core::now()), textValue(fileName),
                      textValue(m_dialect->author(QSqlDatabase::database(m_connection, false)))})
            || !sql.next())
            return sql.failure();
        version = sql.value(0).toLongLong();
        // One insert per entry within the same transaction: if one fails, the head of the list is
        // rolled back with it and no half of a price list remains.
        for (const core::PriceEntry& entry : entries)
            if (!sql.run(QStringLiteral("INSERT INTO prices (price_list_id, row_number, designation, unit, "
                                        "price_kopecks) VALUES (?, ?, ?, ?, ?)"),
                         {version, entry.row, textValue(entry.designation), textValue(entry.unit),
                          QVariant::fromValue<qint64>(entry.price)}))
                return sql.failure();
        if (const core::Result<> committed = change.commit(sql); !committed)
            return core::fail(committed.reason());
    }
    return priceList(version);
}

// A `version` is the id of the list, and 0 asks for the latest. Keys are given in rising order, so
// the largest id is the last import.
core::Result<core::PriceList> SqlObjectStore::priceList(qint64 version) const
{
    if (const core::Result<> link = begin(kReadPrices); !link)
        return core::fail(link.reason());
    Sql sql(*this);
    const QString columns = QStringLiteral("SELECT id, imported, file_name FROM price_lists ");
    const bool found = version == 0 ? sql.run(columns + QStringLiteral("ORDER BY id DESC LIMIT 1"))
                                    : sql.run(columns + QStringLiteral("WHERE id = ?"), {version});
    if (!found)
        return sql.failure();
    core::PriceList list;
    if (!sql.next()) {
        // For the latest list, having none is normal and gives an empty list; a version asked for
        // by number has to exist.
        if (version == 0)
            return list; // nothing imported yet
        return sql.failure(kNoPriceListReason);
    }
    list.version = sql.value(0).toLongLong();
    list.imported = timeOf(sql.value(1));
    list.fileName = sql.value(2).toString();
    // The id settles the order of entries with the same row number: the one inserted first comes
    // first.
    if (!sql.run(QStringLiteral("SELECT row_number, designation, unit, price_kopecks FROM prices "
                                "WHERE price_list_id = ? ORDER BY row_number, id"),
                 {list.version}))
        return sql.failure();
    // The order of the fields differs from that of the columns: designation, price, unit, row are
    // taken from positions 1, 3, 2 and 0.
    while (sql.next())
        list.entries.append(
            {sql.value(1).toString(), sql.value(3).toLongLong(), sql.value(2).toString(), sql.value(0).toInt()});
    return list;
}

// Gives the next proposal number of the year and records who took it and when. The number counts
// as used from the commit on, whether or not the caller goes on to use it.
core::Result<int> SqlObjectStore::giveProposalNumber(int year)
{
    if (const core::Result<> link = begin(kGiveNumbers); !link)
        return core::fail(link.reason());
    Change change(*this);
    if (change.refusal())
        return *change.refusal();
    Sql sql(*this);
    // Read inside the write transaction: two programs reading at the same moment outside one would
    // both arrive at the same next number.
    if (!sql.run(QStringLiteral("SELECT sequence FROM proposal_numbers WHERE year = ?"), {year}))
        return sql.failure();
    QList<int> given;
    while (sql.next())
        given.append(sql.value(0).toInt());
    // A year without numbers passes an empty list; which number follows is decided by
    // nextProposalSequence().
    const int sequence = core::nextProposalSequence(given);
    // The change waits for any other writer, and the table takes each number once: a number is
    // never given twice.
    if (!sql.run(QStringLiteral("INSERT INTO proposal_numbers (year, sequence, given, author) VALUES (?, ?, ?, ?)"),
                 {year, sequence, timeText(core::now()),
                  textValue(m_dialect->author(QSqlDatabase::database(m_connection, false)))}))
        return sql.failure();
    // If the commit fails the caller gets no number, and the row is rolled back, so the number
    // remains free.
    if (const core::Result<> committed = change.commit(sql); !committed)
        return core::fail(committed.reason());
    return sequence;
}

} // namespace store
