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

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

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
        // Renaming a table, SQLite rewrites its schema with functions of its own.
        if (watch->pendingDefinition)
            watch->pending.removeIf([](const QString& found) {
                return found.startsWith(QStringLiteral("reads "))
                    || found.startsWith(QStringLiteral("function sqlite_"))
                    || found == QStringLiteral("function substr");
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

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")),
                 "Qt's SQLite driver is missing (libqt6sql6-sqlite)");
        QVERIFY(QFile::exists(kRelease203File));
    }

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

QTEST_GUILESS_MAIN(TestSqliteStore)

#include "tst_sqlitestore.moc"
