// The objects store's behaviours, each run against every backend of the list below on a
// database of its own: objects and documents round-trip, versions, search, delete, and a save
// cut off by the death of its process. What belongs to one backend (its files, its schema
// steps, its dialect) is tested beside it (tst_sqlitestore.cpp, tst_pgstore.cpp). The
// PostgreSQL backend runs on the tests' private server (pgtestserver.h), as a member of
// podbor_admin on a new database prepared by scripts/postgresql/roles.sql.

#include "core/base/clock.h"
#include "pgtestserver.h"
#include "store/objectstore.h"
#include "store/sqlobjectstore.h"
#include "store/storedocuments.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <unistd.h>

using store::DocumentContent;
using store::ObjectFields;
using store::ObjectStore;
using storetest::feasibilityDocument;
using storetest::questionnaireDocument;
using storetest::selectionDocument;

namespace {

// The child process of the cut-off save: it saves a second version and dies before the commit.
constexpr const char* kCutOffSaveVariable = "PODBOR_TEST_CUT_OFF_SAVE";

// A backend the behaviours run against: its name and a new, empty database of its own for
// each test (the n-th of the run, in the run's temporary folder).
struct Backend {
    const char* name;
    std::function<store::StoreLocation(const QTemporaryDir& folder, int n)> newDatabase;
};

const Backend kBackends[] = {
    {"sqlite",
     [](const QTemporaryDir& folder, int n) {
         return store::localFile(folder.filePath(QStringLiteral("objects-%1.sqlite").arg(n)));
     }},
    {"postgresql",
     [](const QTemporaryDir&, int) {
         const pgtest::Server server = pgtest::server();
         return pgtest::location(server, pgtest::newDatabase(server), server.adminLogin);
     }},
};

// The child's database: every part of the location but the password, which goes in the
// environment variable below.
constexpr const char* kChildPasswordVariable = "PODBOR_TEST_CHILD_PASSWORD";
QString locationText(const store::StoreLocation& where)
{
    return QStringList{where.backend, where.database, where.host, QString::number(where.port),
                       where.user,    where.sslmode}
        .join(QLatin1Char('|'));
}
store::StoreLocation locationOf(const QStringList& parts)
{
    store::StoreLocation where{parts.value(0), parts.value(1)};
    where.host = parts.value(2);
    where.port = parts.value(3).toInt();
    where.user = parts.value(4);
    where.sslmode = parts.value(5);
    where.password = qEnvironmentVariable(kChildPasswordVariable);
    return where;
}

} // namespace

class TestObjectStore : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_databases = 0;
    // A new database of the backend of the run's row.
    store::StoreLocation newDatabase()
    {
        QFETCH_GLOBAL(int, backend);
        return kBackends[backend].newDatabase(m_dir, ++m_databases);
    }

    std::unique_ptr<ObjectStore> openStore(const store::StoreLocation& database)
    {
        core::Result<std::unique_ptr<ObjectStore>> opened = store::openObjectStore(database);
        if (!opened)
            qFatal("not opened: %s", qPrintable(opened.reason()));
        return std::move(opened).value();
    }

private Q_SLOTS:
    void initTestCase_data()
    {
        QTest::addColumn<int>("backend");
        for (int i = 0; i < int(std::size(kBackends)); ++i)
            QTest::newRow(kBackends[i].name) << i;
    }
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        for (const Backend& backend : kBackends) {
            const QString driver = store::dialectOf(QString::fromLatin1(backend.name))->driver();
            QVERIFY2(QSqlDatabase::isDriverAvailable(driver),
                     qPrintable(QStringLiteral("Qt's driver %1 is missing (Debian: libqt6sql6-sqlite, libqt6sql6-psql)")
                                    .arg(driver)));
        }
    }
    void init()
    {
        QFETCH_GLOBAL(int, backend);
        if (QLatin1String(kBackends[backend].name) == QLatin1String("postgresql") && !pgtest::server().isValid())
            QSKIP("no PostgreSQL test server here: run the test through ctest, which starts it");
    }
    void cleanup() { core::setClockForTesting({}); }

    void everyKindRoundTrips_data()
    {
        QTest::addColumn<DocumentContent>("content");
        QTest::newRow("selection") << storetest::selectionDocument();
        QTest::newRow("questionnaire") << storetest::questionnaireDocument();
        QTest::newRow("feasibility") << storetest::feasibilityDocument();
    }
    void everyKindRoundTrips()
    {
        QFETCH(DocumentContent, content);
        const store::StoreLocation database = newDatabase();
        qint64 documentId = 0;
        {
            auto store = openStore(database);
            const auto object = store->createObject({QStringLiteral("Школа № 5"),
                                                     QStringLiteral("ул. Ленина, 1"),
                                                     QStringLiteral("Администрация"),
                                                     {},
                                                     {}});
            QVERIFY2(object, qPrintable(object.reason()));
            const auto saved = store->saveDocument(*object, 0, content);
            QVERIFY2(saved, qPrintable(saved.reason()));
            QCOMPARE(saved->version, 1);
            documentId = saved->documentId;
        }
        // Read back by a store opened anew on the same file.
        auto store = openStore(database);
        const auto read = store->document(documentId);
        QVERIFY2(read, qPrintable(read.reason()));
        QVERIFY(read->content == content);
        QCOMPARE(read->version, 1);
    }

    void changedSaveAddsVersionUnchangedAddsNothing()
    {
        auto store = openStore(newDatabase());
        int minute = 0;
        core::setClockForTesting([&minute] { return QDateTime(QDate(2024, 3, 5), QTime(9, minute)); });
        const qint64 object = *store->createObject({QStringLiteral("Котельная"), {}, {}, {}, {}});
        DocumentContent content = selectionDocument();
        const auto first = store->saveDocument(object, 0, content);
        QVERIFY(first);

        minute = 1;
        const auto again = store->saveDocument(object, first->documentId, content);
        QVERIFY(again);
        QCOMPARE(again->version, 1);
        QCOMPARE(again->saved, QDateTime(QDate(2024, 3, 5), QTime(9, 0)));

        minute = 2;
        content.lines.append(QStringLiteral("Внимание: авторитет 0,33 < 0,5"));
        const auto second = store->saveDocument(object, first->documentId, content);
        QVERIFY(second);
        QCOMPARE(second->version, 2);

        const auto history = store->history(first->documentId);
        QVERIFY(history);
        QCOMPARE(history->size(), 2);
        QCOMPARE(history->at(0).version, 2);
        QCOMPARE(history->at(1).version, 1);
        // The first version is kept as it was.
        QVERIFY(store->document(first->documentId, 1)->content == selectionDocument());
        QVERIFY(store->document(first->documentId)->content == content);

        // The object lists the document once, at its latest version; the object changed with it.
        const auto documents = store->documents(object);
        QVERIFY(documents);
        QCOMPARE(documents->size(), 1);
        QCOMPARE(documents->at(0).version, 2);
        QCOMPARE(store->object(object)->changed, QDateTime(QDate(2024, 3, 5), QTime(9, 2)));
    }

    void documentsNewestFirst()
    {
        auto store = openStore(newDatabase());
        int minute = 0;
        core::setClockForTesting([&minute] { return QDateTime(QDate(2024, 3, 5), QTime(10, minute)); });
        const qint64 object = *store->createObject({QStringLiteral("Дом"), {}, {}, {}, {}});
        const qint64 study = store->saveDocument(object, 0, feasibilityDocument())->documentId;
        minute = 1;
        QVERIFY(store->saveDocument(object, 0, selectionDocument()));
        minute = 2;
        QVERIFY(store->saveDocument(object, 0, questionnaireDocument()));
        QStringList titles;
        const auto documents = store->documents(object);
        for (const store::DocumentSummary& doc : *documents)
            titles << doc.title;
        QCOMPARE(titles,
                 (QStringList{questionnaireDocument().title, selectionDocument().title, feasibilityDocument().title}));
        // A new version brings the study to the top.
        minute = 3;
        DocumentContent changed = feasibilityDocument();
        changed.title += QStringLiteral(" (пересчет)");
        QVERIFY(store->saveDocument(object, study, changed));
        QCOMPARE(store->documents(object)->at(0).documentId, study);
    }

    void documentOfAnotherObjectOrKindRefused()
    {
        auto store = openStore(newDatabase());
        const qint64 one = *store->createObject({QStringLiteral("Один"), {}, {}, {}, {}});
        const qint64 two = *store->createObject({QStringLiteral("Два"), {}, {}, {}, {}});
        const qint64 doc = store->saveDocument(one, 0, selectionDocument())->documentId;
        QVERIFY(!store->saveDocument(two, doc, selectionDocument()));
        QVERIFY(!store->saveDocument(one, doc, feasibilityDocument()));
        QVERIFY(!store->saveDocument(12345, 0, selectionDocument()));
        QCOMPARE(store->history(doc)->size(), 1);
    }

    void search_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("all, last changed first")
            << QString()
            << QStringList{QStringLiteral("Жилой дом 50%"), QStringLiteral("Котельная"), QStringLiteral("Школа № 5")};
        QTest::newRow("name, other case") << QStringLiteral("шКОЛА") << QStringList{QStringLiteral("Школа № 5")};
        QTest::newRow("address") << QStringLiteral("садовая") << QStringList{QStringLiteral("Котельная")};
        QTest::newRow("customer") << QStringLiteral("тепло") << QStringList{QStringLiteral("Школа № 5")};
        QTest::newRow("percent taken literally")
            << QStringLiteral("50%") << QStringList{QStringLiteral("Жилой дом 50%")};
        QTest::newRow("underscore taken literally") << QStringLiteral("_") << QStringList{};
        QTest::newRow("quote") << QStringLiteral("' OR 1=1 --") << QStringList{};
        QTest::newRow("nothing") << QStringLiteral("больница") << QStringList{};
    }
    void search()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, found);
        auto store = openStore(newDatabase());
        int minute = 0;
        core::setClockForTesting([&minute] { return QDateTime(QDate(2024, 3, 5), QTime(11, minute)); });
        QVERIFY(store->createObject(
            {QStringLiteral("Школа № 5"), QStringLiteral("ул. Ленина, 1"), QStringLiteral("ООО «Теплосеть»"), {}, {}}));
        minute = 1;
        QVERIFY(store->createObject({QStringLiteral("Котельная"), QStringLiteral("ул. Садовая, 3"), {}, {}, {}}));
        minute = 2;
        QVERIFY(store->createObject({QStringLiteral("Жилой дом 50%"), {}, {}, {}, {}}));
        QStringList names;
        const auto objects = store->objects(search);
        QVERIFY(objects);
        for (const store::ObjectRecord& object : *objects)
            names << object.fields.name;
        QCOMPARE(names, found);
    }

    void renameAndDelete()
    {
        auto store = openStore(newDatabase());
        const qint64 keep = *store->createObject({QStringLiteral("Оставить"), {}, {}, {}, {}});
        const qint64 gone = *store->createObject({QStringLiteral("Удалить"), {}, {}, {}, {}});
        const qint64 keptDoc = store->saveDocument(keep, 0, selectionDocument())->documentId;
        const qint64 goneDoc = store->saveDocument(gone, 0, selectionDocument())->documentId;
        QVERIFY(!store->saveDocument(gone, goneDoc, feasibilityDocument())); // another kind

        const ObjectFields renamed{QStringLiteral("Оставлен"), QStringLiteral("адрес"), QStringLiteral("заказчик"),
                                   QStringLiteral("+7 000"), QStringLiteral("заметки")};
        QVERIFY(store->updateObject(keep, renamed));
        QVERIFY(store->object(keep)->fields == renamed);
        QCOMPARE(store->objects(QStringLiteral("оставлен"))->size(), 1);

        QVERIFY(store->deleteObject(gone));
        QVERIFY(!store->object(gone));
        QVERIFY(!store->document(goneDoc));
        QCOMPARE(store->documents(gone)->size(), 0);
        QCOMPARE(store->objects()->size(), 1);
        QVERIFY(store->document(keptDoc));
        QVERIFY(!store->updateObject(gone, renamed));
    }

    // The process dies between writing a new version and committing it: the earlier version
    // is what the database holds afterwards.
    void saveCutOffByDeathKeepsPreviousVersion()
    {
        const store::StoreLocation database = newDatabase();
        qint64 object = 0;
        qint64 doc = 0;
        {
            auto store = openStore(database);
            object = *store->createObject({QStringLiteral("Школа"), {}, {}, {}, {}});
            doc = store->saveDocument(object, 0, selectionDocument())->documentId;
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kCutOffSaveVariable),
                   QStringLiteral("%1|%2|%3").arg(locationText(database)).arg(object).arg(doc));
        env.insert(QString::fromLatin1(kChildPasswordVariable), database.password);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 77); // died at the commit, as planned
        QVERIFY(child.readAllStandardError().contains("written"));

        auto store = openStore(database);
        const auto history = store->history(doc);
        QVERIFY(history);
        QCOMPARE(history->size(), 1);
        QVERIFY(store->document(doc)->content == selectionDocument());
    }

    // A local file's objects copied into the backend's store: every object, document and
    // version with their times, in one transaction; a name the store has already is refused
    // with nothing copied, unless both are to be kept.
    void objectsCopiedWithTheirTimes()
    {
        const store::StoreLocation file = store::localFile(
            m_dir.filePath(QStringLiteral("copied-%1.sqlite").arg(++m_databases)));
        auto from = openStore(file);
        int minute = 0;
        core::setClockForTesting([&minute] { return QDateTime(QDate(2023, 11, 20), QTime(8, minute), Qt::UTC); });
        const qint64 school = *from->createObject(
            {QStringLiteral("Школа"), QStringLiteral("ул. Ленина, 1"), {}, {}, {}});
        minute = 5;
        const qint64 doc = from->saveDocument(school, 0, selectionDocument())->documentId;
        minute = 9;
        DocumentContent changed = selectionDocument();
        changed.lines = {QStringLiteral("вторая версия")};
        QVERIFY(from->saveDocument(school, doc, changed));
        minute = 12;
        QVERIFY(from->createObject({QStringLiteral("Котельная"), {}, {}, {}, {}}));
        const auto all = store::everything(*from);
        QVERIFY2(all, qPrintable(all.reason()));

        core::setClockForTesting([] { return QDateTime(QDate(2027, 1, 1), QTime(12, 0), Qt::UTC); });
        auto to = openStore(newDatabase());
        QVERIFY(to->createObject({QStringLiteral("Котельная"), {}, {}, {}, {}}));
        const auto refused = to->addObjects(*all, false);
        QVERIFY(!refused);
        QVERIFY2(refused.reason().contains(QStringLiteral("\"Котельная\"")), qPrintable(refused.reason()));
        QCOMPARE(to->objects()->size(), 1);

        const auto copied = to->addObjects(*all, true);
        QVERIFY2(copied, qPrintable(copied.reason()));
        QCOMPARE(copied->objects, 2);
        QCOMPARE(copied->documents, 1);
        QCOMPARE(copied->versions, 2);
        const auto schools = to->objects(QStringLiteral("школа"));
        QCOMPARE(schools->size(), 1);
        const store::ObjectRecord& copy = schools->at(0);
        QCOMPARE(copy.fields.address, QStringLiteral("ул. Ленина, 1"));
        QCOMPARE(copy.created, QDateTime(QDate(2023, 11, 20), QTime(8, 0), Qt::UTC));
        QCOMPARE(copy.changed, QDateTime(QDate(2023, 11, 20), QTime(8, 9), Qt::UTC));
        const auto documents = to->documents(copy.id);
        QCOMPARE(documents->size(), 1);
        const auto history = to->history(documents->at(0).documentId);
        QCOMPARE(history->size(), 2);
        QCOMPARE(history->at(1).saved, QDateTime(QDate(2023, 11, 20), QTime(8, 5), Qt::UTC));
        QVERIFY(to->document(documents->at(0).documentId, 1)->content == selectionDocument());
        QVERIFY(to->document(documents->at(0).documentId)->content == changed);
        QCOMPARE(to->objects(QStringLiteral("котельная"))->size(), 2); // both kept
    }

    // A backend the program does not know (a settings file naming another) is refused, naming
    // it; nothing is made.
    void unknownBackendRefused()
    {
        const QString path = m_dir.filePath(QStringLiteral("unknown.sqlite"));
        store::StoreLocation oracle = store::localFile(path);
        oracle.backend = QStringLiteral("oracle");
        const auto opened = store::openObjectStore(oracle);
        QVERIFY(!opened);
        QVERIFY2(opened.reason().contains(QStringLiteral("\"oracle\"")), qPrintable(opened.reason()));
        QVERIFY2(opened.reason().contains(path), qPrintable(opened.reason()));
        QVERIFY(!QFile::exists(path));
    }
};

// The cut-off save, in a process of its own: the second version is written and the process
// ends before the commit, as a crash or a killed process would.
static int cutOffSave(const QString& arguments)
{
    const QStringList parts = arguments.split(QLatin1Char('|'));
    auto opened = store::SqlObjectStore::open(locationOf(parts));
    if (!opened)
        return 2;
    std::unique_ptr<store::SqlObjectStore> store = std::move(opened).value();
    store->setBeforeCommitForTesting([] {
        fputs("written\n", stderr);
        fflush(stderr);
        _exit(77);
    });
    DocumentContent changed = selectionDocument();
    changed.lines = {QStringLiteral("новая версия")};
    static_cast<void>(store->saveDocument(parts.value(6).toLongLong(), parts.value(7).toLongLong(), changed));
    return 3; // not reached
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kCutOffSaveVariable))
        return cutOffSave(qEnvironmentVariable(kCutOffSaveVariable));
    TestObjectStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_objectstore.moc"
