// The objects store in an SQLite file, beside the behaviours every backend shares
// (tst_objectstore.cpp): a file of this program reopens; files that are not the program's are
// refused and left as they were; the file written by release 2.03 opens with every object,
// document and version and is brought up to this schema in place, keys never given again
// from then on; a new file has the schema as released; and whatever the store runs that only
// SQLite understands is its dialect's. Then what a file on a disk meets: another program
// holding it, a full disk, a read-only folder, two first starts at once, a damaged page, a
// file of 0 bytes or gone, a log of another file beside it, version numbers past 32 bits, and
// the copies kept of it each day and put back.

#include "store/objectstore.h"
#include "store/sqlitedialect.h"
#include "store/sqlobjectstore.h"
#include "store/storedocuments.h"

#include "core/base/clock.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <unistd.h>

#include <sys/resource.h>

#include <sqlite3.h>

using store::DocumentContent;
using store::ObjectStore;
using storetest::feasibilityDocument;
using storetest::questionnaireDocument;
using storetest::selectionDocument;

namespace {

// The file release 2.03 wrote through its windows: two objects, a sizing of each family (the
// control valve in two versions and for steam), the three questionnaires, a study. Tests open
// copies of it, never the file itself.
const QString kRelease203File = QStringLiteral(TESTS_SOURCE_DIR "/fixtures/objects-2.03.sqlite");

QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Runs `statements` on the SQLite file at `path` on a connection of its own, apart from any
// store, then `query`: its rows, each value as text (one row naming the error on a failure).
QList<QStringList> onFile(const QString& path, const QStringList& statements, const QString& query = {})
{
    static int connections = 0;
    const QString connection = QStringLiteral("inspect-%1").arg(++connections);
    QList<QStringList> rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open())
            rows.append({QStringLiteral("not opened: ") + db.lastError().text()});
        QSqlQuery sql(db);
        for (const QString& statement : statements + QStringList{query})
            if (rows.isEmpty() && !statement.isEmpty() && !sql.exec(statement))
                rows.append({statement + QStringLiteral(" failed: ") + sql.lastError().text()});
        while (sql.isSelect() && sql.next()) {
            QStringList row;
            for (int i = 0; i < sql.record().count(); ++i)
                row.append(sql.value(i).toString());
            rows.append(row);
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return rows;
}

QList<QStringList> rowsOf(const QString& path, const QString& query)
{
    return onFile(path, {}, query);
}

QDateTime timeOf(const QString& text)
{
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

// What SQLite ran on a store's connection: each statement's text, and what it used that only
// SQLite has (a PRAGMA, SQLite's own tables, a function outside standard SQL) as SQLite's
// authorizer reported while the statement was prepared; and every statement the dialect
// handed out.
struct Ran {
    QString statement;
    QStringList sqliteOnly;
};
struct Watch {
    QList<Ran> ran;
    QStringList pending;            // found while the statement about to run was prepared
    bool pendingDefinition = false; // it creates, drops or alters a table or an index
    QSet<QString> fromDialect;
    QSet<QString> fragments;      // parts of statements the dialect handed out (a subquery)
    QSet<QByteArray> indexTables; // the tables of the dialect's search index
};

// LIKE is SQLite's function like().
const QSet<QByteArray> kStandardFunctions = {"count", "max",   "min",      "sum",  "avg",
                                             "lower", "upper", "coalesce", "like", "row_number"};

const QSet<int> kDefinitions = {SQLITE_CREATE_INDEX, SQLITE_CREATE_TABLE, SQLITE_CREATE_VIEW, SQLITE_DROP_INDEX,
                                SQLITE_DROP_TABLE,   SQLITE_DROP_VIEW,    SQLITE_ALTER_TABLE};

int authorize(void* context, int action, const char* first, const char* second, const char*, const char*)
{
    auto* watch = static_cast<Watch*>(context);
    if (kDefinitions.contains(action))
        watch->pendingDefinition = true;
    if (action == SQLITE_PRAGMA)
        watch->pending.append(QStringLiteral("PRAGMA ") + QString::fromUtf8(first));
    else if (action == SQLITE_CREATE_VTABLE)
        watch->pending.append(QStringLiteral("virtual table ") + QString::fromUtf8(first));
    else if ((action == SQLITE_READ || action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE)
             && first && watch->indexTables.contains(QByteArray(first)))
        watch->pending.append(QStringLiteral("full-text index ") + QString::fromUtf8(first));
    else if (action == SQLITE_READ && QByteArray(first).startsWith("sqlite_"))
        watch->pending.append(QStringLiteral("reads ") + QString::fromUtf8(first));
    else if (action == SQLITE_FUNCTION && !kStandardFunctions.contains(QByteArray(second).toLower()))
        watch->pending.append(QStringLiteral("function ") + QString::fromUtf8(second));
    return SQLITE_OK;
}

int traced(unsigned event, void* context, void*, void* text)
{
    auto* watch = static_cast<Watch*>(context);
    if (event == SQLITE_TRACE_STMT) {
        // A definition's SQLite writes and reads its own tables: that is how SQLite keeps
        // the schema, not what the statement says.
        // Renaming a table or adding a column to one, SQLite rewrites its schema with functions
        // of its own (substr; printf and length).
        if (watch->pendingDefinition)
            watch->pending.removeIf([](const QString& found) {
                return found.startsWith(QStringLiteral("reads "))
                    || found.startsWith(QStringLiteral("function sqlite_"))
                    || found == QStringLiteral("function substr") || found == QStringLiteral("function printf")
                    || found == QStringLiteral("function length");
            });
        // Qt's driver hands SQLite the placeholders `?` numbered (":0"), as they were written.
        QString statement = QString::fromUtf8(static_cast<const char*>(text));
        statement.replace(QRegularExpression(QStringLiteral(":\\d+")), QStringLiteral("?"));
        // What SQLite says only in its own words, which the authorizer does not see.
        for (const char* own : {"BEGIN IMMEDIATE", "VACUUM"})
            if (statement.startsWith(QLatin1String(own)))
                watch->pending.append(QString::fromLatin1(own));
        for (const QByteArray& table : watch->indexTables)
            if (statement.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QString::fromUtf8(table)))))
                watch->pending.append(QStringLiteral("full-text index ") + QString::fromUtf8(table));
        // FTS5 reads and writes its tables with statements of its own ('main'.'objects_…'),
        // run inside the dialect's statement.
        if (!statement.contains(QStringLiteral("'main'.")))
            watch->ran.append({statement, watch->pending});
        watch->pending.clear();
        watch->pendingDefinition = false;
    }
    return 0;
}

// The SQLite dialect, watched: its connection traced from the moment it opens, and every
// statement it hands out recorded.
class WatchedDialect : public store::SqliteDialect {
public:
    explicit WatchedDialect(Watch& watch) : m_watch(watch) {}

    core::Result<> open(QSqlDatabase& connection, const QString& database) const override
    {
        const core::Result<> opened = SqliteDialect::open(connection, database);
        if (opened) {
            sqlite3* handle = *static_cast<sqlite3* const*>(connection.driver()->handle().constData());
            sqlite3_set_authorizer(handle, authorize, &m_watch);
            sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, traced, &m_watch);
        }
        return opened;
    }
    QString schemaObjectsQuery() const override { return handedOut({SqliteDialect::schemaObjectsQuery()}).at(0); }
    QString earlierVersionQuery() const override { return handedOut({SqliteDialect::earlierVersionQuery()}).at(0); }
    QStringList versionMarks(int version) const override { return handedOut(SqliteDialect::versionMarks(version)); }
    QStringList connectionSettings() const override { return handedOut(SqliteDialect::connectionSettings()); }
    QString beginWrite() const override { return handedOut({SqliteDialect::beginWrite()}).at(0); }
    QString integrityQuery(bool thorough) const override
    {
        return handedOut({SqliteDialect::integrityQuery(thorough)}).at(0);
    }
    QStringList searchIndexSchema() const override { return handedOut(SqliteDialect::searchIndexSchema()); }
    QList<store::Statement> indexSearchText(qint64 order, const QString& text) const override
    {
        return handedOut(SqliteDialect::indexSearchText(order, text));
    }
    QList<store::Statement> unindexSearchText(qint64 order, const QString& text) const override
    {
        return handedOut(SqliteDialect::unindexSearchText(order, text));
    }
    store::Statement matchingObjects(const QString& text, qint64 before, int count) const override
    {
        store::Statement matching = SqliteDialect::matchingObjects(text, before, count);
        m_watch.fragments.insert(matching.sql);
        return matching;
    }
    core::Result<> backUp(QSqlDatabase& connection, const QString& database, QDate day) const override
    {
        m_watch.fragments.insert(QStringLiteral("VACUUM INTO")); // SQLite traces its value bound in place
        return SqliteDialect::backUp(connection, database, day);
    }

private:
    QStringList handedOut(const QStringList& statements) const
    {
        for (const QString& statement : statements)
            m_watch.fromDialect.insert(statement);
        return statements;
    }
    QList<store::Statement> handedOut(const QList<store::Statement>& statements) const
    {
        for (const store::Statement& statement : statements)
            m_watch.fromDialect.insert(statement.sql);
        return statements;
    }

    Watch& m_watch;
};

// The test binary run again as a child doing "task|arguments…" (see runChildTask()).
constexpr const char* kChildVariable = "PODBOR_TEST_SQLITE_CHILD";

std::unique_ptr<QProcess> startChild(const QStringList& task)
{
    auto child = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildVariable), task.join(QLatin1Char('|')));
    child->setProcessEnvironment(env);
    child->start(QCoreApplication::applicationFilePath(), {});
    return child;
}

// What the child wrote, each line; a line saying how it failed when it did.
QStringList childSaid(QProcess& child)
{
    if (!child.waitForFinished(60000))
        return {QStringLiteral("child did not finish")};
    QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        lines.append(QStringLiteral("child failed (%1): %2")
                         .arg(child.exitCode())
                         .arg(QString::fromUtf8(child.readAllStandardError())));
    return lines;
}

QStringList runChild(const QStringList& task)
{
    return childSaid(*startChild(task));
}

// A reason the user reads: it names the database and says the cause in Russian, with no word
// of SQLite's or Qt's English left in it.
bool readsAsRussian(const QString& reason, const QString& path)
{
    QString rest = reason;
    rest.remove(QRegularExpression(QStringLiteral("\"/[^\"]*\""))); // every path it names
    return reason.contains(path) && !rest.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}")));
}

// Overwrites the page of the file at `path` that holds `marker` with bytes that are no page.
bool damagePageHolding(const QString& path, const QByteArray& marker)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const QByteArray bytes = file.readAll();
    const qsizetype at = bytes.indexOf(marker);
    if (at < 0)
        return false;
    constexpr qsizetype kPage = 4096;
    file.seek(at / kPage * kPage);
    return file.write(QByteArray(kPage, char(0xA5))) == kPage;
}
} // namespace

class TestSqliteStore : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_files = 0;
    QString newPath() { return m_dir.filePath(QStringLiteral("objects-%1.sqlite").arg(++m_files)); }

    // A copy of release 2.03's file, to be opened and changed.
    QString copyOfRelease203()
    {
        const QString path = newPath();
        if (!QFile::copy(kRelease203File, path))
            qFatal("%s not copied", qPrintable(kRelease203File));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

    std::unique_ptr<ObjectStore> openStore(const QString& path)
    {
        core::Result<std::unique_ptr<ObjectStore>> opened = store::openObjectStore(
            {QString::fromUtf16(store::kSqliteBackend), path});
        if (!opened)
            qFatal("not opened: %s", qPrintable(opened.reason()));
        return std::move(opened).value();
    }
    store::StoreLocation at(const QString& path, bool madeBefore = false)
    {
        return {QString::fromUtf16(store::kSqliteBackend), path, madeBefore};
    }
    static QString native(const QString& path) { return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")),
                 "Qt's SQLite driver is missing (libqt6sql6-sqlite)");
        QVERIFY(QFile::exists(kRelease203File));
    }

    void cleanup() { core::setClockForTesting({}); }

    // A file this program wrote, with its data, opens and keeps everything; its version is in
    // the program's table and in the file's header, in write-ahead-log mode.
    void fileOfThisProgramReopens()
    {
        const QString path = newPath();
        qint64 doc = 0;
        {
            auto store = openStore(path);
            const qint64 object = *store->createObject({QStringLiteral("Школа"), {}, {}, {}, {}});
            doc = store->saveDocument(object, 0, feasibilityDocument())->documentId;
        }
        QCOMPARE(rowsOf(path, QStringLiteral("PRAGMA user_version")),
                 QList<QStringList>{{QString::number(store::kSchemaVersion)}});
        QCOMPARE(rowsOf(path, QStringLiteral("SELECT version FROM schema_version")),
                 QList<QStringList>{{QString::number(store::kSchemaVersion)}});
        QCOMPARE(rowsOf(path, QStringLiteral("PRAGMA journal_mode")), QList<QStringList>{{QStringLiteral("wal")}});
        auto store = openStore(path);
        QVERIFY(store->document(doc)->content == feasibilityDocument());
    }

    void refusedFilesLeftAsTheyWere_data()
    {
        // The file: these bytes, or release 2.03's file, or a new SQLite file; then the
        // statements run on it.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("fromRelease203");
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("reasonPart");
        const QString newer = QString::number(store::kSchemaVersion + 1);
        const QString table = QStringLiteral("CREATE TABLE t (x INTEGER)");
        QTest::newRow("not a database") << QByteArray(4096, 'x') << false << QStringList{}
                                        << QStringLiteral("не открыта");
        QTest::newRow("text file") << QByteArray("name;address\nШкола;ул. Ленина\n") << false << QStringList{}
                                   << QStringLiteral("не открыта");
        QTest::newRow("newer version") << QByteArray() << false
                                       << QStringList{table, QStringLiteral("PRAGMA user_version = ") + newer}
                                       << QStringLiteral("более новой версией");
        QTest::newRow("newer version in the version table")
            << QByteArray() << true
            << QStringList{QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)"),
                           QStringLiteral("INSERT INTO schema_version (version) VALUES (%1)").arg(newer)}
            << QStringLiteral("более новой версией");
        QTest::newRow("another program's database")
            << QByteArray() << false << QStringList{table} << QStringLiteral("чужие таблицы");
        QTest::newRow("another program's view")
            << QByteArray() << false << QStringList{QStringLiteral("CREATE VIEW v AS SELECT 1 AS x")}
            << QStringLiteral("чужие таблицы");
        // Many programs number their schema in the same header field.
        QTest::newRow("another program's database of version 1")
            << QByteArray() << false << QStringList{table, QStringLiteral("PRAGMA user_version = 1")}
            << QStringLiteral("чужие таблицы");
        QTest::newRow("the program's tables and another's")
            << QByteArray() << true << QStringList{table} << QStringLiteral("чужие таблицы");
    }
    void refusedFilesLeftAsTheyWere()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, fromRelease203);
        QFETCH(QStringList, statements);
        QFETCH(QString, reasonPart);
        const QString path = fromRelease203 ? copyOfRelease203() : newPath();
        if (!bytes.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        } else {
            QCOMPARE(onFile(path, statements), QList<QStringList>{});
        }
        const QByteArray before = fileHash(path);
        QVERIFY(!before.isEmpty());

        const auto opened = store::openObjectStore({QString::fromUtf16(store::kSqliteBackend), path});
        QVERIFY(!opened);
        QVERIFY2(opened.reason().contains(reasonPart), qPrintable(opened.reason()));
        QVERIFY2(opened.reason().contains(path), qPrintable(opened.reason()));
        QCOMPARE(fileHash(path), before);
        QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
    }

    void folderThatCannotBeMadeRefused()
    {
        const QString blocker = m_dir.filePath(QStringLiteral("a-file"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const auto opened = store::openObjectStore(
            {QString::fromUtf16(store::kSqliteBackend), blocker + QStringLiteral("/objects.sqlite")});
        QVERIFY(!opened);
        QVERIFY2(opened.reason().contains(blocker), qPrintable(opened.reason()));
    }

    // Every object, document and version release 2.03 wrote is read as it was written; the
    // file is brought up to this schema in place, its rows untouched, and marked so that
    // release 2.03 refuses it from now on as a newer program's.
    void release203FileOpensWithEverythingAndIsUpgraded()
    {
        const QString path = copyOfRelease203();
        const QString objectRows = QStringLiteral(
            "SELECT id, name, address, customer, contact, notes, created, changed FROM objects ORDER BY id");
        const QString documentRows = QStringLiteral("SELECT id, object_id, kind FROM documents ORDER BY id");
        const QString versionRows = QStringLiteral("SELECT document_id, version, title, saved, inputs, lines "
                                                   "FROM document_versions ORDER BY document_id, version");
        const QList<QStringList> objects = rowsOf(path, objectRows);
        const QList<QStringList> documents = rowsOf(path, documentRows);
        const QList<QStringList> versions = rowsOf(path, versionRows);
        QCOMPARE(objects.size(), 2);
        QCOMPARE(documents.size(), 9);
        QCOMPARE(versions.size(), 10);
        QCOMPARE(rowsOf(path, QStringLiteral("PRAGMA user_version")), QList<QStringList>{{QStringLiteral("1")}});

        {
            auto store = openStore(path);
            const auto listed = store->objects();
            QVERIFY2(listed, qPrintable(listed.reason()));
            QCOMPARE(listed->size(), objects.size());
            for (const QStringList& row : objects) {
                const auto object = store->object(row[0].toLongLong());
                QVERIFY2(object, qPrintable(object.reason()));
                QVERIFY(object->fields == (store::ObjectFields{row[1], row[2], row[3], row[4], row[5]}));
                QCOMPARE(object->created, timeOf(row[6]));
                QCOMPARE(object->changed, timeOf(row[7]));
            }
            int read = 0;
            for (const QStringList& document : documents) {
                const qint64 id = document[0].toLongLong();
                const auto ofObject = store->documents(document[1].toLongLong());
                QVERIFY2(ofObject, qPrintable(ofObject.reason()));
                QVERIFY(std::any_of(ofObject->cbegin(), ofObject->cend(),
                                    [&](const store::DocumentSummary& listed) { return listed.documentId == id; }));
                const auto history = store->history(id);
                QVERIFY2(history, qPrintable(history.reason()));
                int versionsOfDocument = 0;
                for (const QStringList& version : versions) {
                    if (version[0] != document[0])
                        continue;
                    ++versionsOfDocument;
                    const auto kept = store->document(id, version[1].toInt());
                    QVERIFY2(kept, qPrintable(kept.reason()));
                    QCOMPARE(kept->version, version[1].toInt());
                    QCOMPARE(kept->saved, timeOf(version[3]));
                    QCOMPARE(kept->content.kind, document[2]);
                    QCOMPARE(kept->content.title, version[2]);
                    QCOMPARE(kept->content.inputs, version[4]); // as written, not read
                    QStringList lines;
                    for (const QJsonValue& line : QJsonDocument::fromJson(version[5].toUtf8()).array())
                        lines.append(line.toString());
                    QCOMPARE(kept->content.lines, lines);
                    ++read;
                }
                QCOMPARE(history->size(), versionsOfDocument);
            }
            QCOMPARE(read, versions.size());
            // The control valve's second version is its latest.
            const auto valve = store->document(2);
            QCOMPARE(valve->version, 2);
            QCOMPARE(valve->content.lines.value(0), QStringLiteral("Расход сетевой воды = 6,43 т/час"));
            QCOMPARE(store->documents(1)->size(), 8);
            QCOMPARE(store->documents(2)->size(), 1);
        }

        QCOMPARE(rowsOf(path, objectRows), objects);
        QCOMPARE(rowsOf(path, documentRows), documents);
        QCOMPARE(rowsOf(path, versionRows), versions);
        QCOMPARE(rowsOf(path, QStringLiteral("SELECT version FROM schema_version")),
                 QList<QStringList>{{QString::number(store::kSchemaVersion)}});
        QCOMPARE(rowsOf(path, QStringLiteral("PRAGMA user_version")),
                 QList<QStringList>{{QString::number(store::kSchemaVersion)}});

        // Upgraded, it opens as a file of this program and takes new work.
        auto store = openStore(path);
        QCOMPARE(store->objects()->size(), 2);
        DocumentContent changed = store->document(2)->content;
        changed.lines.append(QStringLiteral("пересчет"));
        const auto saved = store->saveDocument(1, 2, changed);
        QVERIFY2(saved, qPrintable(saved.reason()));
        QCOMPARE(saved->version, 3);
        const auto added = store->saveDocument(2, 0, selectionDocument());
        QVERIFY2(added, qPrintable(added.reason()));
        QCOMPARE(added->documentId, 10);
        // Found as before, and keys never given again: the last object and its documents
        // deleted, the next ones get new keys.
        QCOMPARE(store->objects(QStringLiteral("цех"))->size(), 1);
        QCOMPARE(store->objects(QStringLiteral("№"))->size(), 2);
        QVERIFY(store->deleteObject(2));
        const auto object = store->createObject({QStringLiteral("Новый"), {}, {}, {}, {}});
        QCOMPARE(*object, 3);
        QCOMPARE(store->saveDocument(*object, 0, selectionDocument())->documentId, 11);
    }

    // A file of schema 2 (the release before this one) is brought up with every row under its
    // key, each version made from the one before it, found by its texts; a key deleted before
    // the upgrade is the only one that may come again.
    void schema2FileUpgradedWithEveryRow()
    {
        const QString path = copyOfRelease203();
        QVERIFY(store::SqlObjectStore::open(std::make_unique<store::SqliteDialect>(), path, false, nullptr, 2));
        QCOMPARE(rowsOf(path, QStringLiteral("SELECT version FROM schema_version")),
                 QList<QStringList>{{QStringLiteral("2")}});
        const QString versions = QStringLiteral("SELECT id, document_id, version, title, saved, inputs, lines "
                                                "FROM document_versions ORDER BY id");
        const QList<QStringList> before = rowsOf(path, versions);
        const QList<QStringList> objects = rowsOf(path, QStringLiteral("SELECT * FROM objects ORDER BY id"));
        auto store = openStore(path);
        QCOMPARE(rowsOf(path, versions), before);
        QCOMPARE(rowsOf(path,
                        QStringLiteral("SELECT id, name, address, customer, contact, notes, search_text, created, "
                                       "changed FROM objects ORDER BY id")),
                 objects);
        QCOMPARE(rowsOf(path,
                        QStringLiteral("SELECT based_on FROM document_versions WHERE document_id = 2 "
                                       "ORDER BY version")),
                 (QList<QStringList>{{QStringLiteral("0")}, {QStringLiteral("1")}}));
        QCOMPARE(store->document(2)->basedOn, 1);
        QCOMPARE(store->objects(QStringLiteral("школа"))->size(), 1);
        QCOMPARE(store->objects(QStringLiteral("ш"))->size(), 1);
        // The object last changed is listed first, as before.
        QCOMPARE(store->objects()->at(0).fields.name,
                 rowsOf(path,
                        QStringLiteral("SELECT name FROM objects "
                                       "ORDER BY changed DESC, id DESC "
                                       "LIMIT 1"))[0][0]);
    }

    // A file of schema 3 (the release before this one) is brought up with its documents without
    // titles of their own, every row else as it was: each listed by its latest version's title
    // as before, and renamed after.
    void schema3FileUpgradedDocumentsWithoutOwnTitles()
    {
        const QString path = copyOfRelease203();
        QVERIFY(store::SqlObjectStore::open(std::make_unique<store::SqliteDialect>(), path, false, nullptr, 3));
        const QString versions = QStringLiteral(
            "SELECT id, document_id, version, based_on, title, saved, inputs, lines "
            "FROM document_versions ORDER BY id");
        const QString documents = QStringLiteral("SELECT id, object_id, kind, created FROM documents ORDER BY id");
        const QList<QStringList> versionsBefore = rowsOf(path, versions);
        const QList<QStringList> documentsBefore = rowsOf(path, documents);
        QCOMPARE(documentsBefore.size(), 9);
        auto store = openStore(path);
        QCOMPARE(rowsOf(path, versions), versionsBefore);
        QCOMPARE(rowsOf(path, documents), documentsBefore);
        QCOMPARE(rowsOf(path, QStringLiteral("SELECT DISTINCT title FROM documents")), QList<QStringList>{{QString()}});
        int listed = 0;
        for (const qint64 object : {1, 2}) {
            const core::Result<QList<store::DocumentSummary>> lines = store->documents(object);
            QVERIFY2(lines, qPrintable(lines.reason()));
            for (const store::DocumentSummary& line : *lines) {
                const auto latest = store->document(line.documentId);
                QCOMPARE(line.title, latest->content.title);
                QVERIFY(latest->documentTitle.isEmpty());
                ++listed;
            }
        }
        QCOMPARE(listed, 9);
        QVERIFY(store->renameDocument(1, 2, QStringLiteral("Клапан ИТП")));
        QCOMPARE(rowsOf(path, QStringLiteral("SELECT title FROM documents WHERE id = 2")),
                 QList<QStringList>{{QStringLiteral("Клапан ИТП")}});
        QCOMPARE(rowsOf(path, versions), versionsBefore);
    }

    // The schema steps of release 2.03 are as released: a new file brought to release 2.03's
    // schema and the file release 2.03 wrote have the same tables and indexes, to the letter;
    // upgraded, the same schema as a new file of this program.
    void newFileHasTheSchemaAsReleased()
    {
        const QString schema = QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name");
        const QString released = QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master "
                                                "WHERE name <> 'schema_version' ORDER BY name");
        const QString asRelease203 = newPath();
        QVERIFY(store::SqlObjectStore::open(std::make_unique<store::SqliteDialect>(), asRelease203, false, nullptr, 1));
        QCOMPARE(rowsOf(asRelease203, QStringLiteral("PRAGMA user_version")),
                 QList<QStringList>{{QStringLiteral("1")}});
        const QString fresh = newPath();
        static_cast<void>(openStore(fresh));
        const QString upgraded = copyOfRelease203();
        const QList<QStringList> asReleased = rowsOf(upgraded, schema);
        QCOMPARE(asReleased.size(), 5);
        QCOMPARE(rowsOf(asRelease203, released), asReleased);
        static_cast<void>(openStore(upgraded));
        QCOMPARE(rowsOf(upgraded, schema), rowsOf(fresh, schema));
    }

    // Another program holds the database for longer than a change waits: the change is told in
    // Russian that the database is busy, naming it, and nothing is written; once it lets go,
    // the change is made.
    void busyDatabaseTold()
    {
        const QString path = newPath();
        static_cast<void>(openStore(path));
        auto opened = store::SqlObjectStore::open(std::make_unique<store::SqliteDialect>(1), path);
        QVERIFY(opened);
        std::unique_ptr<store::SqlObjectStore> store = std::move(opened).value();
        const qint64 object = *store->createObject({QStringLiteral("Школа"), {}, {}, {}, {}});
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
            other.setDatabaseName(path);
            QVERIFY(other.open());
            QSqlQuery hold(other);
            QVERIFY(hold.exec(QStringLiteral("BEGIN IMMEDIATE")));
            QElapsedTimer waited;
            waited.start();
            const auto made = store->createObject({QStringLiteral("Котельная"), {}, {}, {}, {}});
            QVERIFY(waited.elapsed() >= 900);
            QVERIFY(!made);
            QVERIFY2(made.reason().startsWith(QStringLiteral("База объектов занята другой программой")),
                     qPrintable(made.reason()));
            QVERIFY2(readsAsRussian(made.reason(), native(path)), qPrintable(made.reason()));
            const auto saved = store->saveDocument({object, 0, 0}, selectionDocument());
            QVERIFY(!saved);
            QVERIFY2(saved.reason().startsWith(QStringLiteral("База объектов занята другой программой")),
                     qPrintable(saved.reason()));
            QVERIFY(hold.exec(QStringLiteral("ROLLBACK")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
        QVERIFY(store->createObject({QStringLiteral("Котельная"), {}, {}, {}, {}}));
        QCOMPARE(store->objects()->size(), 2);
        QVERIFY(store->documents(object)->isEmpty());
    }

    // The disk is full (the process may not make its files any larger): making, renaming and
    // deleting an object and saving a document each fail with the cause named, and the
    // database is as it was.
    void fullDiskFailsEveryChange()
    {
        const QString path = newPath();
        qint64 object = 0;
        qint64 doc = 0;
        {
            auto store = openStore(path);
            object = *store->createObject({QStringLiteral("Школа"), {}, {}, {}, {}});
            doc = store->saveDocument(object, 0, selectionDocument())->documentId;
        }
        const QString objects = QStringLiteral("SELECT * FROM objects ORDER BY id");
        const QString versions = QStringLiteral("SELECT * FROM document_versions ORDER BY id");
        const QString documents = QStringLiteral("SELECT * FROM documents ORDER BY id");
        const QList<QStringList> objectsBefore = rowsOf(path, objects);
        const QList<QStringList> versionsBefore = rowsOf(path, versions);
        const QList<QStringList> documentsBefore = rowsOf(path, documents);

        const QStringList said = runChild(
            {QStringLiteral("full-disk"), path, QString::number(object), QString::number(doc)});
        const QStringList operations = {QStringLiteral("create"),          QStringLiteral("rename"),
                                        QStringLiteral("document"),        QStringLiteral("version"),
                                        QStringLiteral("rename document"), QStringLiteral("delete document"),
                                        QStringLiteral("delete")};
        QCOMPARE(said.size(), operations.size());
        for (qsizetype i = 0; i < operations.size(); ++i) {
            const QStringList line = said[i].split(QLatin1Char('\t'));
            QCOMPARE(line.value(0), operations[i]);
            QVERIFY2(line.value(1).contains(QStringLiteral("на диске нет места")), qPrintable(said[i]));
            QVERIFY2(readsAsRussian(line.value(1), native(path)), qPrintable(said[i]));
        }
        QCOMPARE(rowsOf(path, objects), objectsBefore);
        QCOMPARE(rowsOf(path, versions), versionsBefore);
        QCOMPARE(rowsOf(path, documents), documentsBefore);
        auto store = openStore(path);
        QCOMPARE(store->objects()->size(), 1);
        QCOMPARE(store->history(doc)->size(), 1);
    }

    // A folder the program may not write in is named as such, whether the file is to be made
    // or is there already (a process without the rights of the folder's owner opens it).
    void readOnlyFolderNamed()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QFile::setPermissions(dir.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                          | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
        const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
            | QFile::ReadGroup | QFile::ExeGroup;
        const QString empty = dir.filePath(QStringLiteral("empty"));
        const QString full = dir.filePath(QStringLiteral("full"));
        QVERIFY(QDir().mkpath(empty));
        static_cast<void>(openStore(full + QStringLiteral("/objects.sqlite")));
        QVERIFY(QFile::setPermissions(empty, readOnly));
        QVERIFY(QFile::setPermissions(full, readOnly));
        for (const QString& folder : {empty, full}) {
            const QString path = folder + QStringLiteral("/objects.sqlite");
            const QStringList said = runChild({QStringLiteral("open-unprivileged"), path});
            QCOMPARE(said.size(), 1);
            QVERIFY2(said[0].contains(QStringLiteral("нет прав на запись в папку \"%1\"").arg(native(folder))),
                     qPrintable(said[0]));
            QVERIFY2(readsAsRussian(said[0], native(path)), qPrintable(said[0]));
        }
        QVERIFY(!QFile::exists(empty + QStringLiteral("/objects.sqlite")));
    }

    // Two copies of the program starting for the first time at the same moment both open the
    // new database and work in it.
    void twoFirstStartsAtOnce()
    {
        for (int round = 0; round < 10; ++round) {
            const QString path = newPath();
            std::unique_ptr<QProcess> one = startChild({QStringLiteral("first-start"), path});
            std::unique_ptr<QProcess> two = startChild({QStringLiteral("first-start"), path});
            for (QProcess* child : {one.get(), two.get()}) {
                QVERIFY(child->waitForReadyRead(30000));
                QCOMPARE(child->readLine().trimmed(), QByteArray("ready"));
            }
            for (QProcess* child : {one.get(), two.get()}) {
                child->write("go\n");
                QVERIFY(child->waitForBytesWritten(30000));
            }
            for (QProcess* child : {one.get(), two.get()})
                QCOMPARE(childSaid(*child), QStringList{QStringLiteral("ok")});
            QCOMPARE(openStore(path)->objects()->size(), 2);
        }
    }

    // A page of the file overwritten: the opening finds it; the database is open for reading
    // only (every change refused with the reason), and everything that can be read is: the
    // other objects and nine of the ten documents of the object on that page, the tenth named
    // with its reason.
    void damagedPageFoundAndReadOnly()
    {
        const QString path = newPath();
        qint64 object = 0;
        QList<qint64> docs;
        {
            auto store = openStore(path);
            QVERIFY(store->createObject({QStringLiteral("Соседний"), {}, {}, {}, {}}));
            object = *store->createObject({QStringLiteral("Школа"), {}, {}, {}, {}});
            for (int i = 0; i < 10; ++i) {
                DocumentContent content = selectionDocument();
                content.title = QStringLiteral("Подбор %1").arg(i);
                // One to a page of the file.
                content.inputs = QStringLiteral("МЕТКА-%1 ").arg(i) + QString(3000, QLatin1Char('x'));
                docs.append(store->saveDocument(object, 0, content)->documentId);
            }
        }
        QVERIFY(damagePageHolding(path, QStringLiteral("МЕТКА-5 ").toUtf8()));
        const QByteArray damaged = fileHash(path);

        store::Refusal refusal = store::Refusal::Other;
        auto opened = store::openObjectStore(at(path), &refusal);
        QVERIFY2(opened, qPrintable(opened.reason()));
        std::unique_ptr<ObjectStore> store = std::move(opened).value();
        QVERIFY2(store->readOnlyReason().contains(QStringLiteral("поврежден")), qPrintable(store->readOnlyReason()));
        QVERIFY2(
            readsAsRussian(QStringLiteral("\"%1\": %2").arg(store->where(), store->readOnlyReason()), store->where()),
            qPrintable(store->readOnlyReason()));

        const auto made = store->createObject({QStringLiteral("Новый"), {}, {}, {}, {}});
        QVERIFY(!made);
        QVERIFY2(made.reason().contains(QStringLiteral("только для чтения")), qPrintable(made.reason()));
        QVERIFY2(readsAsRussian(made.reason(), native(path)), qPrintable(made.reason()));
        QVERIFY(!store->saveDocument({object, docs[0], 1}, feasibilityDocument()));
        QVERIFY(!store->updateObject(object, {QStringLiteral("Школа"), {}, {}, {}, {}}));
        QVERIFY(!store->deleteObject(object));
        for (const core::Result<>& refused : {store->renameDocument(object, docs[0], QStringLiteral("Новое")),
                                              store->deleteDocument(object, docs[0])}) {
            QVERIFY(!refused);
            QVERIFY2(refused.reason().contains(QStringLiteral("только для чтения")), qPrintable(refused.reason()));
        }

        QCOMPARE(store->objects()->size(), 2);
        const auto listed = store->documents(object);
        QVERIFY2(listed, qPrintable(listed.reason()));
        QCOMPARE(listed->size(), 10);
        int readable = 0;
        for (const store::DocumentSummary& line : *listed) {
            if (!line.unreadable.isEmpty()) {
                QCOMPARE(line.documentId, docs[5]);
                QVERIFY2(line.unreadable.contains(QStringLiteral("поврежден")), qPrintable(line.unreadable));
                QVERIFY(!store->document(line.documentId));
                continue;
            }
            ++readable;
            QVERIFY(store->document(line.documentId));
        }
        QCOMPARE(readable, 9);
        const auto check = store->checkIntegrity();
        QVERIFY(!check);
        QVERIFY2(check.reason().contains(QStringLiteral("поврежден")), qPrintable(check.reason()));
        QVERIFY2(readsAsRussian(check.reason(), native(path)), qPrintable(check.reason()));
        store.reset();
        QCOMPARE(fileHash(path), damaged); // nothing written into it
    }

    // "Проверить базу" on a sound file finds nothing and changes nothing.
    void soundFileChecksClean()
    {
        auto store = openStore(newPath());
        QVERIFY(store->createObject({QStringLiteral("Школа"), {}, {}, {}, {}}));
        QVERIFY(store->checkIntegrity());
        QVERIFY(store->readOnlyReason().isEmpty());
        QVERIFY(store->createObject({QStringLiteral("Котельная"), {}, {}, {}, {}}));
    }

    // Where the program made its database, a missing file or one of 0 bytes is refused, not
    // made anew; where it made none, an empty file becomes a new database as SQLite has it.
    void madeBeforeButMissingOrEmptyRefused()
    {
        const QString missing = newPath();
        store::Refusal refusal = store::Refusal::Other;
        const auto gone = store::openObjectStore(at(missing, true), &refusal);
        QVERIFY(!gone);
        QCOMPARE(refusal, store::Refusal::Missing);
        QVERIFY2(gone.reason().contains(QStringLiteral("файла нет")), qPrintable(gone.reason()));
        QVERIFY2(readsAsRussian(gone.reason(), native(missing)), qPrintable(gone.reason()));
        QVERIFY(!QFile::exists(missing));

        const QString empty = newPath();
        {
            QFile file(empty);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        refusal = store::Refusal::Other;
        const auto blank = store::openObjectStore(at(empty, true), &refusal);
        QVERIFY(!blank);
        QCOMPARE(refusal, store::Refusal::Missing);
        QVERIFY2(blank.reason().contains(QStringLiteral("0 байт")), qPrintable(blank.reason()));
        QCOMPARE(QFileInfo(empty).size(), 0);
        QVERIFY(!QFile::exists(empty + QStringLiteral("-wal")));

        const auto fresh = store::openObjectStore(at(empty, false));
        QVERIFY2(fresh, qPrintable(fresh.reason()));
        QVERIFY((*fresh)->createObject({QStringLiteral("Школа"), {}, {}, {}, {}}));
    }

    // Beside a file lies the log of changes of another database of the program: the opening
    // refuses it, naming the log, and neither file is touched. The file's own log, left by a
    // program that ended without closing, is read as always.
    void foreignLogRefusedOwnLogRead()
    {
        const QString mine = newPath();
        {
            auto store = openStore(mine);
            QVERIFY(store->createObject({QStringLiteral("Мой объект"), {}, {}, {}, {}}));
        }
        QCOMPARE(runChild({QStringLiteral("commit-and-die"), mine}), QStringList{});
        QVERIFY(QFileInfo(mine + QStringLiteral("-wal")).size() > 0);
        {
            auto store = openStore(mine);
            QCOMPARE(store->objects()->size(), 2); // the change in the log is there
        }

        const QString other = newPath();
        QCOMPARE(runChild({QStringLiteral("commit-and-die"), other}), QStringList{});
        const QString log = other + QStringLiteral("-wal");
        QVERIFY(QFileInfo(log).size() > 0);
        QFile::remove(mine + QStringLiteral("-wal"));
        QFile::remove(mine + QStringLiteral("-shm"));
        QVERIFY(QFile::copy(log, mine + QStringLiteral("-wal")));
        const QByteArray file = fileHash(mine);
        const QByteArray foreign = fileHash(mine + QStringLiteral("-wal"));

        store::Refusal refusal = store::Refusal::Other;
        const auto opened = store::openObjectStore(at(mine, true), &refusal);
        QVERIFY(!opened);
        QCOMPARE(refusal, store::Refusal::ForeignLog);
        QVERIFY2(opened.reason().contains(native(mine) + QStringLiteral("-wal")), qPrintable(opened.reason()));
        QVERIFY2(opened.reason().contains(QStringLiteral("другой базы")), qPrintable(opened.reason()));
        QVERIFY2(readsAsRussian(opened.reason(), native(mine) + QStringLiteral("-wal")), qPrintable(opened.reason()));
        QCOMPARE(fileHash(mine), file);
        QCOMPARE(fileHash(mine + QStringLiteral("-wal")), foreign);
    }

    // A version number past the largest 32-bit one is kept and counted on; one that is not a
    // number (a damaged row) is refused on reading with its reason, its document listed so.
    void versionNumbersPast32Bits()
    {
        const QString path = newPath();
        qint64 object = 0;
        qint64 doc = 0;
        qint64 bad = 0;
        {
            auto store = openStore(path);
            object = *store->createObject({QStringLiteral("Школа"), {}, {}, {}, {}});
            doc = store->saveDocument(object, 0, selectionDocument())->documentId;
            bad = store->saveDocument(object, 0, feasibilityDocument())->documentId;
        }
        QCOMPARE(
            onFile(path,
                   {QStringLiteral("UPDATE document_versions SET version = 2147483647 WHERE document_id = %1").arg(doc),
                    QStringLiteral("UPDATE document_versions SET version = 'много' WHERE document_id = %1").arg(bad)}),
            QList<QStringList>{});
        auto store = openStore(path);
        QCOMPARE(store->document(doc)->version, Q_INT64_C(2147483647));
        DocumentContent changed = selectionDocument();
        for (qint64 expected : {Q_INT64_C(2147483648), Q_INT64_C(2147483649)}) {
            changed.lines.append(QString::number(expected));
            const auto saved = store->saveDocument({object, doc, expected - 1}, changed);
            QVERIFY2(saved && saved->saved, qPrintable(saved.reason()));
            QCOMPARE(saved->saved->version, expected);
            QCOMPARE(saved->saved->basedOn, expected - 1);
        }
        QCOMPARE(store->history(doc)->at(0).version, Q_INT64_C(2147483649));
        QVERIFY(store->document(doc, Q_INT64_C(2147483648))->content.lines.endsWith(QStringLiteral("2147483648")));

        const auto broken = store->document(bad);
        QVERIFY(!broken);
        QVERIFY2(broken.reason().contains(QStringLiteral("неверный номер версии \"много\"")),
                 qPrintable(broken.reason()));
        const auto listed = store->documents(object);
        QCOMPARE(listed->size(), 2);
        QCOMPARE(listed->at(0).version, Q_INT64_C(2147483649));
        QCOMPARE(listed->at(1).documentId, bad);
        QVERIFY(!listed->at(1).unreadable.isEmpty());
        QVERIFY(!store->saveDocument({object, bad, 1}, feasibilityDocument()));
    }

    // A copy on the first change of each day, of the database as it was before it; the last
    // seven kept, listed newest first; one put back replaces the database, which is set aside
    // whole; a damaged copy is not put back.
    void dailyCopiesKeptAndPutBack()
    {
        const QString path = newPath();
        int day = 1;
        core::setClockForTesting([&day] { return QDateTime(QDate(2024, 3, day), QTime(9, 0)); });
        {
            auto store = openStore(path);
            for (day = 1; day <= 9; ++day) {
                QVERIFY(store->createObject({QStringLiteral("День %1").arg(day), {}, {}, {}, {}}));
                QVERIFY(store->createObject({QStringLiteral("Еще %1").arg(day), {}, {}, {}, {}}));
                QCOMPARE(store->takeNotice(), QString());
            }
        }
        const QList<store::StoreBackup> copies = store::backupsOf(at(path));
        QCOMPARE(copies.size(), store::kBackupsKept);
        for (int i = 0; i < copies.size(); ++i) {
            QCOMPARE(copies[i].day, QDate(2024, 3, 9 - i));
            // Made before the first change of its day: the objects of the days before.
            QCOMPARE(rowsOf(copies[i].path, QStringLiteral("SELECT COUNT(*) FROM objects")),
                     QList<QStringList>{{QString::number(2 * (8 - i))}});
        }

        const auto restored = store::restoreBackup(at(path), copies[4]); // made on day 5
        QVERIFY2(restored, qPrintable(restored.reason()));
        QVERIFY(QFile::exists(*restored));
        QCOMPARE(rowsOf(*restored, QStringLiteral("SELECT COUNT(*) FROM objects")),
                 QList<QStringList>{{QStringLiteral("18")}});
        {
            auto store = openStore(path);
            QCOMPARE(store->objects()->size(), 8);
            QVERIFY(store->createObject({QStringLiteral("После"), {}, {}, {}, {}}));
        }

        QVERIFY(damagePageHolding(copies[0].path, QByteArray("SQLite format 3")));
        const QByteArray before = fileHash(path);
        const auto refused = store::restoreBackup(at(path), copies[0]);
        QVERIFY(!refused);
        QVERIFY2(refused.reason().contains(QStringLiteral("повреждена")), qPrintable(refused.reason()));
        QVERIFY2(readsAsRussian(refused.reason(), native(path)), qPrintable(refused.reason()));
        QCOMPARE(fileHash(path), before);
        core::setClockForTesting({});
    }

    // Every statement the store runs, on a new file through every operation and on release
    // 2.03's file through its upgrade, is either its dialect's or free of what only SQLite
    // has; the dialect's own are run and are what SQLite reports as its own.
    void onlyTheDialectSpeaksSqlite()
    {
        Watch watch;
        for (const QString& table : store::SqliteDialect().searchIndexObjects())
            watch.indexTables.insert(table.toUtf8());
        const auto open = [&watch](const QString& path) {
            auto opened = store::SqlObjectStore::open(std::make_unique<WatchedDialect>(watch), path);
            if (!opened)
                qFatal("not opened: %s", qPrintable(opened.reason()));
            return std::move(opened).value();
        };
        const QString path = newPath();
        {
            auto store = open(path);
            const qint64 object = *store->createObject({QStringLiteral("Школа"), {}, {}, {}, {}});
            QVERIFY(store->updateObject(object, {QStringLiteral("Школа № 5"), {}, {}, {}, {}}));
            const qint64 gone = *store->createObject({QStringLiteral("Котельная"), {}, {}, {}, {}});
            const qint64 doc = store->saveDocument(object, 0, selectionDocument())->documentId;
            QVERIFY(store->saveDocument(object, doc, selectionDocument()));
            DocumentContent changed = selectionDocument();
            changed.lines.append(QStringLiteral("новая строка"));
            QVERIFY(store->saveDocument(object, doc, changed));
            QVERIFY(store->saveDocument(gone, 0, questionnaireDocument()));
            QCOMPARE(store->objects(QStringLiteral("школа"))->size(), 1);
            QCOMPARE(store->objects(QStringLiteral("шк"))->size(), 1);
            QCOMPARE(store->findObjects({}, 0, 1)->objects.size(), 1);
            QVERIFY(store->object(object));
            QCOMPARE(store->documents(object)->size(), 1);
            QCOMPARE(store->history(doc)->size(), 2);
            QVERIFY(store->document(doc, 1));
            QVERIFY(store->renameDocument(object, doc, QStringLiteral("ТВУ ввода")));
            QVERIFY(store->deleteDocument(gone, store->documents(gone)->at(0).documentId));
            QVERIFY(store->deleteObject(gone));
            QVERIFY(store->checkIntegrity());
        }
        static_cast<void>(open(path));
        static_cast<void>(open(copyOfRelease203())->document(2));

        QSet<QString> dialectRan;
        int shared = 0;
        for (const Ran& ran : watch.ran) {
            const auto fragment = std::find_if(watch.fragments.cbegin(), watch.fragments.cend(),
                                               [&ran](const QString& part) { return ran.statement.contains(part); });
            if (watch.fromDialect.contains(ran.statement) || fragment != watch.fragments.cend()) {
                dialectRan.insert(fragment != watch.fragments.cend() ? *fragment : ran.statement);
                QVERIFY2(!ran.sqliteOnly.isEmpty(), qPrintable(ran.statement));
                continue;
            }
            QVERIFY2(ran.sqliteOnly.isEmpty(),
                     qPrintable(ran.statement + QStringLiteral(" uses ") + ran.sqliteOnly.join(QStringLiteral(", "))));
            ++shared;
        }
        const store::SqliteDialect dialect;
        QSet<QString> expected = {dialect.schemaObjectsQuery(),
                                  dialect.earlierVersionQuery(),
                                  dialect.beginWrite(),
                                  dialect.integrityQuery(false),
                                  dialect.integrityQuery(true),
                                  QStringLiteral("VACUUM INTO"),
                                  dialect.matchingObjects(QStringLiteral("шк"), 1, 1).sql,
                                  dialect.matchingObjects(QStringLiteral("школа"), 1, 1).sql};
        for (const QString& statement :
             dialect.connectionSettings() + dialect.versionMarks(store::kSchemaVersion) + dialect.searchIndexSchema())
            expected.insert(statement);
        for (const store::Statement& statement : dialect.indexSearchText(1, {}) + dialect.unindexSearchText(1, {}))
            expected.insert(statement.sql);
        QCOMPARE(dialectRan, expected);
        QVERIFY2(shared > 30, qPrintable(QString::number(shared)));
    }
};

// The test's child processes: "full-disk" opens the store, may make no file larger than it is
// (as on a full disk) and tries each change, writing its name and reason a line each;
// "open-unprivileged" opens the store without the rights of the folders' owner and writes the
// reason; "first-start" opens a new database when told to go and makes an object in it;
// "commit-and-die" makes an object and ends without closing the database, its change left in
// the log.
static int runChildTask(const QStringList& task)
{
    const QString path = task.value(1);
    const store::StoreLocation location{QString::fromUtf16(store::kSqliteBackend), path};
    if (task.value(0) == QStringLiteral("open-unprivileged")) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            return 5;
        const auto opened = store::openObjectStore(location);
        printf("%s\n", opened ? "opened" : qPrintable(opened.reason()));
        return 0;
    }
    if (task.value(0) == QStringLiteral("first-start")) {
        printf("ready\n");
        fflush(stdout);
        char go[8] = {};
        if (!fgets(go, sizeof go, stdin))
            return 4;
        auto opened = store::openObjectStore(location);
        if (!opened) {
            printf("%s\n", qPrintable(opened.reason()));
            return 0;
        }
        const auto made = (*opened)->createObject({QStringLiteral("Объект %1").arg(getpid()), {}, {}, {}, {}});
        printf("%s\n", made ? "ok" : qPrintable(made.reason()));
        return 0;
    }
    auto opened = store::openObjectStore(location);
    if (!opened) {
        printf("%s\n", qPrintable(opened.reason()));
        return 2;
    }
    std::unique_ptr<ObjectStore> store = std::move(opened).value();
    if (task.value(0) == QStringLiteral("commit-and-die")) {
        if (!store->createObject({QStringLiteral("В журнале"), {}, {}, {}, {}}))
            return 1;
        fflush(stdout);
        _exit(0);
    }
    if (task.value(0) == QStringLiteral("full-disk")) {
        const qint64 object = task.value(2).toLongLong();
        const qint64 doc = task.value(3).toLongLong();
        // The files may not grow past 4 KiB, less than a page with its header (the log is empty, the file larger
        // already).
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 6;
        DocumentContent changed = selectionDocument();
        changed.lines.append(QStringLiteral("не сохранится"));
        const auto say = [](const char* operation, const QString& reason) {
            printf("%s\t%s\n", operation, reason.isEmpty() ? "ok" : qPrintable(reason));
        };
        say("create", store->createObject({QStringLiteral("Новый"), {}, {}, {}, {}}).reason());
        say("rename", store->updateObject(object, {QStringLiteral("Новое имя"), {}, {}, {}, {}}).reason());
        say("document", store->saveDocument({object, 0, 0}, feasibilityDocument()).reason());
        say("version", store->saveDocument({object, doc, 1}, changed).reason());
        say("rename document", store->renameDocument(object, doc, QStringLiteral("Новое название")).reason());
        say("delete document", store->deleteDocument(object, doc).reason());
        say("delete", store->deleteObject(object).reason());
        return 0;
    }
    return 3;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kChildVariable))
        return runChildTask(qEnvironmentVariable(kChildVariable).split(QLatin1Char('|')));
    TestSqliteStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sqlitestore.moc"
