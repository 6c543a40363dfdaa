// The objects store's behaviours, each run against every backend of the list below on a
// database of its own: objects and documents round-trip, versions, search, delete, and a save
// cut off by the death of its process; keys never given again, in one program and across two;
// a save made from an older version asks instead of overwriting; two processes saving the same
// document lose nothing and are refused nothing; texts with NUL refused; every substring
// found, page by page, the last changed first; a file's objects copied into the store with
// their times. What belongs to one backend (its files, its schema steps, its dialect) is tested
// beside it (tst_sqlitestore.cpp, tst_pgstore.cpp). The PostgreSQL backend runs on the tests'
// private server (pgtestserver.h), as a member of podbor_admin on a new database prepared by
// scripts/postgresql/roles.sql.

#include "core/base/clock.h"
#include "core/documents/pricelist.h"
#include "pgtestserver.h"
#include "store/objectstore.h"
#include "store/sqlobjectstore.h"
#include "store/storedocuments.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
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
// The other child processes: "task|location…|arguments…" (see runChild()).
constexpr const char* kChildVariable = "PODBOR_TEST_STORE_CHILD";
// A child's database: every part of the location but the password, which goes in the
// environment variable below.
constexpr const char* kChildPasswordVariable = "PODBOR_TEST_CHILD_PASSWORD";
constexpr int kLocationParts = 6;
QStringList locationParts(const store::StoreLocation& where)
{
    return {where.backend, where.database, where.host, QString::number(where.port), where.user, where.sslmode};
}
store::StoreLocation locationOf(const QStringList& parts, int from)
{
    store::StoreLocation where{parts.value(from), parts.value(from + 1)};
    where.host = parts.value(from + 2);
    where.port = parts.value(from + 3).toInt();
    where.user = parts.value(from + 4);
    where.sslmode = parts.value(from + 5);
    where.password = qEnvironmentVariable(kChildPasswordVariable);
    return where;
}
// How many times each of two processes saves the same document.
constexpr int kConcurrentSaves = 400;

// The test binary run again as a child doing `task` on `database`; started, not waited for.
std::unique_ptr<QProcess> startChild(const QString& task, const store::StoreLocation& database,
                                     const QStringList& arguments = {})
{
    auto child = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildVariable),
               (QStringList{task} + locationParts(database) + arguments).join(QLatin1Char('|')));
    env.insert(QString::fromLatin1(kChildPasswordVariable), database.password);
    child->setProcessEnvironment(env);
    child->start(QCoreApplication::applicationFilePath(), {});
    return child;
}

// The same, waited for: what it wrote, or a line saying how it failed.
QString runChild(const QString& task, const store::StoreLocation& database, const QStringList& arguments = {})
{
    std::unique_ptr<QProcess> child = startChild(task, database, arguments);
    if (!child->waitForFinished(60000))
        return QStringLiteral("child did not finish");
    const QString out = QString::fromUtf8(child->readAllStandardOutput());
    if (child->exitStatus() != QProcess::NormalExit || child->exitCode() != 0)
        return QStringLiteral("child failed (%1): %2 %3")
            .arg(child->exitCode())
            .arg(out, QString::fromUtf8(child->readAllStandardError()));
    return out.trimmed();
}

// The text objects are found by, as the store makes it, and whether `search` finds it.
bool finds(const ObjectFields& fields, const QString& search)
{
    const QString text = (fields.name + QLatin1Char('\n') + fields.address + QLatin1Char('\n') + fields.customer)
                             .toLower();
    return text.contains(search.trimmed().toLower());
}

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

    // A document given a title of its own keeps every version as it was saved and gets none;
    // the list names it by that title from then on, also once a later version is saved, and a
    // store opened anew reads it; the object counts as changed; an empty title gives back the
    // versions' titles.
    void renamedDocumentKeepsItsHistory()
    {
        const store::StoreLocation database = newDatabase();
        auto store = openStore(database);
        int minute = 0;
        core::setClockForTesting([&minute] { return QDateTime(QDate(2024, 3, 5), QTime(9, minute)); });
        const qint64 object = *store->createObject({QStringLiteral("Школа"), {}, {}, {}, {}});
        const qint64 doc = store->saveDocument(object, 0, selectionDocument())->documentId;
        QVERIFY(store->createObject({QStringLiteral("Котельная"), {}, {}, {}, {}}));
        minute = 1;
        DocumentContent changed = selectionDocument();
        changed.lines.append(QStringLiteral("пересчет"));
        QVERIFY(store->saveDocument(object, doc, changed));

        minute = 2;
        const QString title = QStringLiteral("ТВУ ввода, вариант 2");
        const core::Result<> renamed = store->renameDocument(object, doc, QStringLiteral("  ") + title + u' ');
        QVERIFY2(renamed, qPrintable(renamed.reason()));
        const auto listed = store->documents(object);
        QCOMPARE(listed->size(), 1);
        QCOMPARE(listed->at(0).title, title);
        QCOMPARE(listed->at(0).version, 2);
        const auto history = store->history(doc);
        QCOMPARE(history->size(), 2);
        for (const store::DocumentSummary& version : *history)
            QCOMPARE(version.title, selectionDocument().title);
        QVERIFY(store->document(doc)->content == changed);
        QCOMPARE(store->document(doc)->documentTitle, title);
        QVERIFY(store->document(doc, 1)->content == selectionDocument());
        QCOMPARE(store->document(doc, 1)->documentTitle, title);
        QCOMPARE(store->objects()->at(0).id, object);
        QCOMPARE(store->object(object)->changed, QDateTime(QDate(2024, 3, 5), QTime(9, 2)));
        // The title is no part of the content: the same content saved again adds nothing.
        QCOMPARE(store->saveDocument({object, doc, 2}, changed)->saved->version, 2);

        minute = 3;
        changed.lines.append(QStringLiteral("еще раз"));
        QCOMPARE(store->saveDocument(object, doc, changed)->version, 3);
        store.reset();
        store = openStore(database);
        QCOMPARE(store->documents(object)->at(0).title, title);
        QCOMPARE(store->documents(object)->at(0).version, 3);
        QCOMPARE(store->document(doc)->content.title, selectionDocument().title);

        QVERIFY(store->renameDocument(object, doc, {}));
        QCOMPARE(store->documents(object)->at(0).title, selectionDocument().title);
        QVERIFY(store->document(doc)->documentTitle.isEmpty());
        QCOMPARE(store->history(doc)->size(), 3);
    }

    // A document deleted goes with every version; the object's other documents stay as they
    // were; its key is never given again, and a save into it is refused.
    void deletedDocumentGoesWithEveryVersion()
    {
        auto store = openStore(newDatabase());
        const qint64 object = *store->createObject({QStringLiteral("Школа"), {}, {}, {}, {}});
        const qint64 gone = store->saveDocument(object, 0, selectionDocument())->documentId;
        DocumentContent changed = selectionDocument();
        for (int i = 0; i < 2; ++i) {
            changed.lines.append(QString::number(i));
            QVERIFY(store->saveDocument(object, gone, changed));
        }
        const qint64 stays = store->saveDocument(object, 0, feasibilityDocument())->documentId;
        QCOMPARE(store->history(gone)->size(), 3);

        const core::Result<> deleted = store->deleteDocument(object, gone);
        QVERIFY2(deleted, qPrintable(deleted.reason()));
        QVERIFY(!store->document(gone));
        for (qint64 version = 1; version <= 3; ++version)
            QVERIFY(!store->document(gone, version));
        QCOMPARE(store->history(gone)->size(), 0);
        const auto listed = store->documents(object);
        QCOMPARE(listed->size(), 1);
        QCOMPARE(listed->at(0).documentId, stays);
        QVERIFY(store->document(stays)->content == feasibilityDocument());

        const auto into = store->saveDocument({object, gone, 3}, changed);
        QVERIFY(!into);
        QVERIFY2(into.reason().contains(QStringLiteral("документ не найден")), qPrintable(into.reason()));
        QVERIFY(store->saveDocument(object, 0, selectionDocument())->documentId > stays);
        QCOMPARE(store->documents(object)->size(), 2);
    }

    // Renaming and deleting a document are checked in their change: a document of another
    // object, one deleted meanwhile and one whose object was deleted meanwhile are refused,
    // saying why, and so is a title with NUL; nothing changes.
    void renameAndDeleteOfADocumentChecked_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        for (const bool rename : {true, false}) {
            const char* operation = rename ? "rename" : "delete";
            QTest::addRow("%s, another object's document", operation)
                << rename << "another object" << QStringLiteral("принадлежит другому объекту");
            QTest::addRow("%s, a document deleted", operation)
                << rename << "document gone" << QStringLiteral("документ не найден");
            QTest::addRow("%s, its object deleted", operation)
                << rename << "object gone" << QStringLiteral("объект не найден");
        }
        QTest::newRow("rename with NUL") << true << "nul" << QStringLiteral("символ с кодом 0");
    }
    void renameAndDeleteOfADocumentChecked()
    {
        QFETCH(bool, rename);
        QFETCH(QString, target);
        QFETCH(QString, reason);
        auto store = openStore(newDatabase());
        const qint64 one = *store->createObject({QStringLiteral("Один"), {}, {}, {}, {}});
        const qint64 two = *store->createObject({QStringLiteral("Два"), {}, {}, {}, {}});
        const qint64 three = *store->createObject({QStringLiteral("Три"), {}, {}, {}, {}});
        const qint64 doc = store->saveDocument(one, 0, selectionDocument())->documentId;
        const qint64 gone = store->saveDocument(one, 0, feasibilityDocument())->documentId;
        const qint64 ofThree = store->saveDocument(three, 0, questionnaireDocument())->documentId;
        QVERIFY(store->deleteDocument(one, gone));
        QVERIFY(store->deleteObject(three));
        const auto objectsBefore = store->objects();

        const std::pair<qint64, qint64> at = target == QLatin1String("another object") ? std::pair{two, doc}
            : target == QLatin1String("document gone")                                 ? std::pair{one, gone}
            : target == QLatin1String("object gone")                                   ? std::pair{three, ofThree}
                                                                                       : std::pair{one, doc};
        const QString title = target == QLatin1String("nul") ? QStringLiteral("а") + QChar(u'\0') + u'б'
                                                             : QStringLiteral("Новое название");
        const core::Result<> done = rename ? store->renameDocument(at.first, at.second, title)
                                           : store->deleteDocument(at.first, at.second);
        QVERIFY(!done);
        QVERIFY2(done.reason().contains(reason), qPrintable(done.reason()));
        QVERIFY2(done.reason().contains(store->where()), qPrintable(done.reason()));
        const auto listed = store->documents(one);
        QCOMPARE(listed->size(), 1);
        QCOMPARE(listed->at(0).title, selectionDocument().title);
        QCOMPARE(store->history(doc)->size(), 1);
        QCOMPARE(store->objects()->size(), objectsBefore->size());
        QCOMPARE(store->objects()->at(0).id, objectsBefore->at(0).id);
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
                   (locationParts(database) + QStringList{QString::number(object), QString::number(doc)})
                       .join(QLatin1Char('|')));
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

    // Object А with a document is deleted, object Б made and given a document: neither takes
    // a key А or its document had, so a window still holding А's keys cannot save into Б; the
    // save says the object is gone and nothing of Б changes. Two stores on one database are
    // two copies of the program.
    void keysNeverGivenAgain()
    {
        const store::StoreLocation database = newDatabase();
        auto first = openStore(database);
        auto second = openStore(database);
        const qint64 gone = *first->createObject({QStringLiteral("Объект А"), {}, {}, {}, {}});
        const auto goneDoc = first->saveDocument(gone, 0, selectionDocument());
        QVERIFY(goneDoc);

        QVERIFY(second->deleteObject(gone));
        const auto made = second->createObject({QStringLiteral("Объект Б"), {}, {}, {}, {}});
        QVERIFY2(made, qPrintable(made.reason()));
        QVERIFY(*made != gone);
        const auto madeDoc = second->saveDocument(*made, 0, questionnaireDocument());
        QVERIFY(madeDoc);
        QVERIFY(madeDoc->documentId != goneDoc->documentId);

        // The first copy still shows А: its save is refused, saying why, and Б is as it was.
        DocumentContent changed = selectionDocument();
        changed.lines.append(QStringLiteral("пересчет"));
        const auto again = first->saveDocument({gone, goneDoc->documentId, 1}, changed);
        QVERIFY(!again);
        QVERIFY2(again.reason().contains(QStringLiteral("объект не найден")), qPrintable(again.reason()));
        QVERIFY2(again.reason().contains(first->where()), qPrintable(again.reason()));
        const auto asNew = first->saveDocument({gone, 0, 0}, changed);
        QVERIFY(!asNew);
        QCOMPARE(second->documents(*made)->size(), 1);
        QVERIFY(second->document(madeDoc->documentId)->content == questionnaireDocument());
        QCOMPARE(second->history(madeDoc->documentId)->size(), 1);
        // Renaming or deleting it again is refused the same way.
        QVERIFY(!first->updateObject(gone, {QStringLiteral("Объект А"), {}, {}, {}, {}}));
        QVERIFY(!first->deleteObject(gone));
        QCOMPARE(second->objects()->size(), 1);
    }

    // The same with the other copy of the program in a process of its own.
    void keysNeverGivenAgainAcrossProcesses()
    {
        const store::StoreLocation database = newDatabase();
        auto store = openStore(database);
        const qint64 gone = *store->createObject({QStringLiteral("Объект А"), {}, {}, {}, {}});
        const qint64 goneDoc = store->saveDocument(gone, 0, selectionDocument())->documentId;

        const QString made = runChild(QStringLiteral("replace"), database, {QString::number(gone)});
        const QStringList keys = made.split(QLatin1Char(' '));
        QVERIFY2(keys.size() == 2, qPrintable(made));
        QVERIFY(keys[0].toLongLong() != gone);
        QVERIFY(keys[1].toLongLong() != goneDoc);

        DocumentContent changed = selectionDocument();
        changed.lines.append(QStringLiteral("пересчет"));
        const auto again = store->saveDocument({gone, goneDoc, 1}, changed);
        QVERIFY(!again);
        QVERIFY2(again.reason().contains(QStringLiteral("объект не найден")), qPrintable(again.reason()));
        const auto other = store->documents(keys[0].toLongLong());
        QCOMPARE(other->size(), 1);
        QCOMPARE(other->at(0).version, 1);
        QVERIFY(store->document(keys[1].toLongLong())->content == questionnaireDocument());
    }

    // Both copies open version 1; the first saves a change, then the second saves another
    // made from version 1: nothing is written, the second is told of version 2 (its time,
    // its author where the store knows one). Saved again as made from version 2, both
    // changes stay in the history.
    void saveFromAnOlderVersionAsks()
    {
        const store::StoreLocation database = newDatabase();
        auto first = openStore(database);
        auto second = openStore(database);
        int minute = 0;
        core::setClockForTesting([&minute] { return QDateTime(QDate(2024, 3, 5), QTime(12, minute)); });
        const qint64 object = *first->createObject({QStringLiteral("Котельная"), {}, {}, {}, {}});
        const auto opened = first->saveDocument({object, 0, 0}, selectionDocument());
        QVERIFY(opened && opened->saved);
        const qint64 doc = opened->saved->documentId;
        QCOMPARE(opened->saved->version, 1);
        QCOMPARE(opened->saved->basedOn, 0);
        QCOMPARE(opened->objectName, QStringLiteral("Котельная"));

        minute = 5;
        DocumentContent byFirst = selectionDocument();
        byFirst.lines = {QStringLiteral("изменено первым")};
        const auto saved = first->saveDocument({object, doc, 1}, byFirst);
        QVERIFY(saved && saved->saved);
        QCOMPARE(saved->saved->version, 2);
        QCOMPARE(saved->saved->basedOn, 1);

        minute = 7;
        DocumentContent bySecond = selectionDocument();
        bySecond.lines = {QStringLiteral("изменено вторым")};
        const auto asked = second->saveDocument({object, doc, 1}, bySecond);
        QVERIFY2(asked, qPrintable(asked.reason()));
        QVERIFY(!asked->saved);
        QVERIFY(asked->newer);
        QCOMPARE(asked->newer->version, 2);
        QCOMPARE(asked->newer->saved, QDateTime(QDate(2024, 3, 5), QTime(12, 5)));
        QCOMPARE(asked->newer->author, saved->saved->author);
        QCOMPARE(second->history(doc)->size(), 2);
        QVERIFY(second->document(doc)->content == byFirst);

        const auto kept = second->saveDocument({object, doc, asked->newer->version}, bySecond);
        QVERIFY(kept && kept->saved);
        QCOMPARE(kept->saved->version, 3);
        QCOMPARE(kept->saved->basedOn, 2);
        QVERIFY(second->document(doc, 2)->content == byFirst);
        QVERIFY(second->document(doc, 3)->content == bySecond);
        // A content the same as the latest is no conflict: nothing to lose.
        const auto same = first->saveDocument({object, doc, 2}, bySecond);
        QVERIFY(same && same->saved);
        QCOMPARE(same->saved->version, 3);
    }

    // Two processes save the same document 400 times each, every save made from the version
    // each last saw and, when told of a newer one, saved again as the next version: no save is
    // refused (each waits for the other's to end) and every one is in the history.
    void twoProcessesSavingLoseNothing()
    {
        const store::StoreLocation database = newDatabase();
        qint64 object = 0;
        qint64 doc = 0;
        {
            auto store = openStore(database);
            object = *store->createObject({QStringLiteral("Школа"), {}, {}, {}, {}});
            doc = store->saveDocument(object, 0, selectionDocument())->documentId;
        }
        std::unique_ptr<QProcess> one = startChild(
            QStringLiteral("save-many"), database,
            {QString::number(object), QString::number(doc), QStringLiteral("А")});
        std::unique_ptr<QProcess> two = startChild(
            QStringLiteral("save-many"), database,
            {QString::number(object), QString::number(doc), QStringLiteral("Б")});
        // Both start saving when both have opened the store.
        for (QProcess* child : {one.get(), two.get()}) {
            QVERIFY(child->waitForReadyRead(30000));
            QCOMPARE(child->readLine().trimmed(), QByteArray("ready"));
        }
        QElapsedTimer timer;
        timer.start();
        for (QProcess* child : {one.get(), two.get()}) {
            child->write("go\n");
            QVERIFY(child->waitForBytesWritten(30000));
        }
        QStringList said;
        for (QProcess* child : {one.get(), two.get()}) {
            QVERIFY(child->waitForFinished(120000));
            said.append(QString::fromUtf8(child->readAllStandardOutput() + child->readAllStandardError()).trimmed());
            QVERIFY2(child->exitStatus() == QProcess::NormalExit && child->exitCode() == 0, qPrintable(said.last()));
        }
        qInfo("%d saves in %lld ms; %s", 2 * kConcurrentSaves, timer.elapsed(),
              qPrintable(said.join(QStringLiteral("; "))));

        auto store = openStore(database);
        const auto history = store->history(doc);
        QVERIFY(history);
        QCOMPARE(history->size(), 1 + 2 * kConcurrentSaves);
        QSet<QString> kept;
        for (const store::DocumentSummary& version : *history) {
            QCOMPARE(version.version, history->size() - (&version - history->constData()));
            const auto content = store->document(doc, version.version);
            QVERIFY(content);
            kept.insert(content->content.lines.join(QLatin1Char(' ')));
        }
        for (const QString& tag : {QStringLiteral("А"), QStringLiteral("Б")})
            for (int i = 0; i < kConcurrentSaves; ++i)
                QVERIFY2(kept.contains(QStringLiteral("%1 %2").arg(tag).arg(i)), qPrintable(tag));
    }

    // A text with NUL (code 0) is refused, naming the field: the printouts would end it there.
    void textWithNulRefused_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("caption");
        QTest::newRow("name") << int(store::ObjectField::Name) << QStringLiteral("Название");
        QTest::newRow("address") << int(store::ObjectField::Address) << QStringLiteral("Адрес");
        QTest::newRow("customer") << int(store::ObjectField::Customer) << QStringLiteral("Заказчик");
        QTest::newRow("contact") << int(store::ObjectField::Contact) << QStringLiteral("Контакт");
        QTest::newRow("notes") << int(store::ObjectField::Notes) << QStringLiteral("Заметки");
    }
    void textWithNulRefused()
    {
        QFETCH(int, field);
        QFETCH(QString, caption);
        auto store = openStore(newDatabase());
        const ObjectFields clean{QStringLiteral("Школа"), QStringLiteral("ул. Ленина"), QStringLiteral("Город"),
                                 QStringLiteral("Иванов"), QStringLiteral("заметки")};
        const qint64 object = *store->createObject(clean);
        ObjectFields withNul = clean;
        QString* texts[] = {&withNul.name, &withNul.address, &withNul.customer, &withNul.contact, &withNul.notes};
        texts[field]->insert(2, QChar(u'\0'));
        QCOMPARE(store::fieldWithNul(withNul), std::optional<store::ObjectField>(store::ObjectField(field)));
        QCOMPARE(store::fieldWithNul(clean), std::nullopt);

        const auto made = store->createObject(withNul);
        QVERIFY(!made);
        QVERIFY2(made.reason().contains(QStringLiteral("«%1»").arg(caption)), qPrintable(made.reason()));
        const auto changed = store->updateObject(object, withNul);
        QVERIFY(!changed);
        QVERIFY2(changed.reason().contains(QStringLiteral("кодом 0")), qPrintable(changed.reason()));
        QCOMPARE(store->objects()->size(), 1);
        QVERIFY(store->object(object)->fields == clean);
    }

    // Every object whose search text holds what is typed is found, whatever its length (one
    // character, two, three and more), the last changed first, the same page by page as all at
    // once; after changes too, which bring the object changed to the top.
    void everySubstringFoundPageByPage()
    {
        auto store = openStore(newDatabase());
        QRandomGenerator random(31);
        const QStringList words = {
            QStringLiteral("Школа"),       QStringLiteral("№ 5"),         QStringLiteral("ул. Ленина"),
            QStringLiteral("д. 10"),       QStringLiteral("Ёлка"),        QStringLiteral("ёж"),
            QStringLiteral("ООО"),         QStringLiteral("«Тепло»"),     QStringLiteral("50%"),
            QStringLiteral("a_b"),         QStringLiteral("\"кавычки\""), QStringLiteral("O'Brien"),
            QStringLiteral("back\\slash"), QStringLiteral("Котельная"),   QStringLiteral("ЦТП-2"),
            QStringLiteral("😀 дом"),       QStringLiteral("и"),           QStringLiteral("Kotel"),
            QStringLiteral("шк"),          QStringLiteral("зз"),
        };
        const auto phrase = [&] {
            QStringList picked;
            for (int i = int(random.bounded(1, 4)); i > 0; --i)
                picked.append(words[random.bounded(int(words.size()))]);
            return picked.join(QLatin1Char(' '));
        };
        QList<std::pair<qint64, ObjectFields>> made; // the last changed first
        for (int i = 0; i < 120; ++i) {
            const ObjectFields fields{phrase(), phrase(), phrase(), phrase(), {}};
            const auto id = store->createObject(fields);
            QVERIFY2(id, qPrintable(id.reason()));
            made.prepend({*id, fields});
        }
        QStringList searches = {QStringLiteral("ш"),          QStringLiteral("шк"),  QStringLiteral("шко"),
                                QStringLiteral("Ё"),          QStringLiteral("ёж"),  QStringLiteral("%"),
                                QStringLiteral("_"),          QStringLiteral("\""),  QStringLiteral("'"),
                                QStringLiteral("\\"),         QStringLiteral("😀"),   QStringLiteral("😀 д"),
                                QStringLiteral(" школа "),    QStringLiteral("зз"),  QStringLiteral("z"),
                                QStringLiteral("нет такого"), QStringLiteral("a_b"), QStringLiteral("50%")};
        // The first characters of each word, as one types them (whole characters, not halves
        // of one).
        for (const QString& word : words) {
            const QList<uint> points = word.toUcs4();
            for (int length = 1; length <= 4 && length <= points.size(); ++length)
                searches.append(QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), length));
        }

        const auto check = [&](const QString& when) {
            for (const QString& search : searches) {
                QList<qint64> expected;
                for (const auto& [id, fields] : made)
                    if (finds(fields, search))
                        expected.append(id);
                const auto all = store->objects(search);
                QVERIFY2(all, qPrintable(all.reason()));
                QList<qint64> found;
                for (const store::ObjectRecord& object : *all)
                    found.append(object.id);
                QVERIFY2(found == expected, qPrintable(when + QStringLiteral(": \"") + search + QLatin1Char('"')));
                QList<qint64> paged;
                qint64 from = 0;
                do {
                    const auto page = store->findObjects(search, from, 7);
                    QVERIFY2(page, qPrintable(page.reason()));
                    QVERIFY(page->objects.size() <= 7);
                    for (const store::ObjectRecord& object : page->objects)
                        paged.append(object.id);
                    from = page->next;
                } while (from != 0);
                QVERIFY2(paged == expected,
                         qPrintable(when + QStringLiteral(" paged: \"") + search + QLatin1Char('"')));
            }
        };
        check(QStringLiteral("made"));
        // Changes: renamed objects, documents saved (both bring the object to the top), deleted.
        for (int i = 0; i < 25; ++i) {
            const qsizetype at = random.bounded(int(made.size()));
            auto [id, fields] = made.takeAt(at);
            if (i % 5 == 4) {
                QVERIFY(store->deleteObject(id));
                continue;
            }
            if (i % 2 == 0) {
                fields.name = phrase();
                QVERIFY(store->updateObject(id, fields));
            } else {
                QVERIFY(store->saveDocument(id, 0, selectionDocument()));
            }
            made.prepend({id, fields});
        }
        check(QStringLiteral("changed"));
    }

    // A local file's objects copied into the backend's store: every object, document and
    // version with their times and authors, in one change; a name the store has already is
    // refused with nothing copied, unless both are to be kept.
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
        // Both are kept; the copied objects come first, in the order of their changes on the file.
        QStringList names;
        const auto listed = to->objects();
        for (const store::ObjectRecord& object : *listed)
            names << object.fields.name;
        QCOMPARE(names,
                 (QStringList{QStringLiteral("Котельная"), QStringLiteral("Школа"), QStringLiteral("Котельная")}));
        QCOMPARE(to->objects(QStringLiteral("котельная"))->size(), 2);
    }

    // Every import of the price list is a version of its own with its moment and file; its
    // prices come back to the kopeck, the largest an offer takes too; before the first import
    // the list is empty.
    void priceListVersions()
    {
        const store::StoreLocation database = newDatabase();
        {
            auto store = openStore(database);
            const core::Result<core::PriceList> none = store->priceList();
            QVERIFY2(none, qPrintable(none.reason()));
            QCOMPARE(none->version, 0);
            QVERIFY(none->entries.isEmpty());
            core::setClockForTesting([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)); });
            const QList<core::PriceEntry> first{
                {QStringLiteral("ЭНС-03"), 4567890, QStringLiteral("шт."), 4},
                {QStringLiteral("ТВУ-25/17"), core::kMaxAmount, QStringLiteral("компл."), 5},
                {QStringLiteral("ЛДН-32.6,3.1.1"), 1, QStringLiteral("шт."), 9}};
            const core::Result<core::PriceList> imported = store->importPriceList(QStringLiteral("цены.xlsx"), first);
            QVERIFY2(imported, qPrintable(imported.reason()));
            QCOMPARE(imported->entries, first);
            QCOMPARE(imported->fileName, QStringLiteral("цены.xlsx"));
            QCOMPARE(imported->imported, QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)));
            core::setClockForTesting([] { return QDateTime(QDate(2024, 4, 1), QTime(10, 0)); });
            QVERIFY(store->importPriceList(QStringLiteral("новые.csv"),
                                           {{QStringLiteral("ЭНС-03"), 5000000, QStringLiteral("шт."), 2}}));
        }
        // Read back by a store opened anew: the latest, and the first as it was.
        auto store = openStore(database);
        const core::Result<core::PriceList> latest = store->priceList();
        QVERIFY2(latest, qPrintable(latest.reason()));
        QCOMPARE(latest->fileName, QStringLiteral("новые.csv"));
        QCOMPARE(latest->entries.size(), 1);
        QCOMPARE(latest->entries.first().price, 5000000);
        const core::Result<core::PriceList> first = store->priceList(latest->version - 1);
        QVERIFY2(first, qPrintable(first.reason()));
        QCOMPARE(first->fileName, QStringLiteral("цены.xlsx"));
        QCOMPARE(first->entries.at(1).price, core::kMaxAmount);
        QCOMPARE(first->imported, QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)));
        QVERIFY(!store->priceList(latest->version + 1));
    }

    // The numbers of proposals: 001 the first of a year, then the one after the highest given
    // in it, each once, kept in the database (a store opened anew goes on from them).
    void proposalNumbersGivenOnce()
    {
        const store::StoreLocation database = newDatabase();
        {
            auto store = openStore(database);
            QCOMPARE(*store->giveProposalNumber(2024), 1);
            QCOMPARE(*store->giveProposalNumber(2024), 2);
            QCOMPARE(*store->giveProposalNumber(2025), 1);
        }
        auto store = openStore(database);
        QCOMPARE(*store->giveProposalNumber(2024), 3);
        QCOMPARE(*store->giveProposalNumber(2025), 2);
    }

    // A document's own title goes with it into the backend's store, its versions' titles as
    // they were saved.
    void documentTitleCopied()
    {
        const store::StoreLocation file = store::localFile(
            m_dir.filePath(QStringLiteral("copied-%1.sqlite").arg(++m_databases)));
        auto from = openStore(file);
        const qint64 school = *from->createObject({QStringLiteral("Школа"), {}, {}, {}, {}});
        const qint64 doc = from->saveDocument(school, 0, selectionDocument())->documentId;
        QVERIFY(from->renameDocument(school, doc, QStringLiteral("ТВУ ввода")));
        const auto all = store::everything(*from);
        QVERIFY2(all, qPrintable(all.reason()));

        auto to = openStore(newDatabase());
        const auto copied = to->addObjects(*all, false);
        QVERIFY2(copied, qPrintable(copied.reason()));
        const auto documents = to->documents(to->objects()->at(0).id);
        QCOMPARE(documents->size(), 1);
        QCOMPARE(documents->at(0).title, QStringLiteral("ТВУ ввода"));
        const auto copy = to->document(documents->at(0).documentId);
        QCOMPARE(copy->documentTitle, QStringLiteral("ТВУ ввода"));
        QVERIFY(copy->content == selectionDocument());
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
    auto opened = store::SqlObjectStore::open(locationOf(parts, 0));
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
    static_cast<void>(store->saveDocument(parts.value(kLocationParts).toLongLong(),
                                          parts.value(kLocationParts + 1).toLongLong(), changed));
    return 3; // not reached
}

// The other copy of the program: "replace" deletes the object given and makes another with a
// document, writing their keys; "save-many" saves the document given kConcurrentSaves times
// with lines of its own tag, each made from the version it last saw, saving again as the next
// version when told of a newer one; any failure ends it with 1.
static int runChildTask(const QString& arguments)
{
    const QStringList parts = arguments.split(QLatin1Char('|'));
    auto opened = store::openObjectStore(locationOf(parts, 1));
    if (!opened) {
        printf("%s\n", qPrintable(opened.reason()));
        return 2;
    }
    std::unique_ptr<ObjectStore> store = std::move(opened).value();
    const QString task = parts.value(0);
    if (task == QStringLiteral("replace")) {
        if (!store->deleteObject(parts.value(1 + kLocationParts).toLongLong()))
            return 1;
        const auto object = store->createObject({QStringLiteral("Объект Б"), {}, {}, {}, {}});
        const auto doc = object ? store->saveDocument(*object, 0, questionnaireDocument())
                                : core::Result<store::DocumentVersion>(core::fail(object.reason()));
        if (!doc)
            return 1;
        printf("%lld %lld\n", *object, doc->documentId);
        return 0;
    }
    if (task == QStringLiteral("save-many")) {
        const qint64 object = parts.value(1 + kLocationParts).toLongLong();
        const qint64 doc = parts.value(2 + kLocationParts).toLongLong();
        const QString tag = parts.value(3 + kLocationParts);
        printf("ready\n");
        fflush(stdout);
        char go[8] = {};
        if (!fgets(go, sizeof go, stdin))
            return 4;
        qint64 seen = 1;
        int conflicts = 0;
        for (int i = 0; i < kConcurrentSaves; ++i) {
            // A moment between saves, as between a user's, so that the two take turns.
            usleep(useconds_t(QRandomGenerator::global()->bounded(1000)));
            DocumentContent content = selectionDocument();
            content.lines = {QStringLiteral("%1 %2").arg(tag).arg(i)};
            for (;;) {
                const auto outcome = store->saveDocument({object, doc, seen}, content);
                if (!outcome) {
                    printf("save %d refused: %s\n", i, qPrintable(outcome.reason()));
                    return 1;
                }
                if (outcome->saved) {
                    seen = outcome->saved->version;
                    break;
                }
                ++conflicts; // "Сохранить как новую версию"
                seen = outcome->newer->version;
            }
        }
        printf("%s: %d conflicts\n", qPrintable(tag), conflicts);
        return 0;
    }
    return 3;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kCutOffSaveVariable))
        return cutOffSave(qEnvironmentVariable(kCutOffSaveVariable));
    if (qEnvironmentVariableIsSet(kChildVariable))
        return runChildTask(qEnvironmentVariable(kChildVariable));
    TestObjectStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_objectstore.moc"
