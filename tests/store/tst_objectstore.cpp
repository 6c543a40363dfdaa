// The objects database on temporary files: objects and documents round-trip, versions,
// search, delete, what it refuses to open (leaving the file as it was), and a save cut off
// by the death of its process.

#include "core/base/clock.h"
#include "store/objectstore.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <unistd.h>

using store::DocumentContent;
using store::ObjectFields;
using store::ObjectStore;

namespace {

// The child process of the cut-off save: it saves a second version and dies before the commit.
constexpr const char* kCutOffSaveVariable = "PODBOR_TEST_CUT_OFF_SAVE";

QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QString jsonText(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// A document of each kind as the windows hand them over: every input under its key, list
// choices with their item and text, and the result lines.
DocumentContent selectionDocument()
{
    DocumentContent doc;
    doc.kind = QStringLiteral("selection");
    doc.title = QStringLiteral("Подбор ТВУ");
    doc.inputs = jsonText(QJsonObject{
        {QStringLiteral("mode"), QStringLiteral("ControlValve")},
        {QStringLiteral("SupplyTemperature"), QJsonObject{{QStringLiteral("text"), QStringLiteral("150")}}},
        {QStringLiteral("InletPressure"),
         QJsonObject{{QStringLiteral("text"), QStringLiteral("6,0")},
                     {QStringLiteral("item"), 1},
                     {QStringLiteral("itemText"), QStringLiteral("кгс/см2")}}},
    });
    doc.lines = {QStringLiteral("Расход сетевой воды = 5,00 т/час"), QString(),
                 QStringLiteral("Вам подходит ТВУ-25/17 Kvy= 6,30 \"авторитет\" =0,87")};
    return doc;
}

DocumentContent questionnaireDocument()
{
    DocumentContent doc;
    doc.kind = QStringLiteral("questionnaire");
    doc.title = QStringLiteral("Опросный лист ИТП");
    doc.inputs = jsonText(QJsonObject{{QStringLiteral("kind"), QStringLiteral("IndividualHeatPoint")},
                                      {QStringLiteral("Edit1"), QStringLiteral("ООО \"Тепло\"; 'кавычки' -- и %_")}});
    return doc;
}

DocumentContent feasibilityDocument()
{
    DocumentContent doc;
    doc.kind = QStringLiteral("feasibility");
    doc.title = QStringLiteral("ТЭО: г. Город ул. Улица д. 10");
    doc.inputs = jsonText(QJsonObject{{QStringLiteral("GcalPrice"), 1606.29},
                                      {QStringLiteral("HeatingDays"), 214},
                                      {QStringLiteral("HeatingNightSetback"), true},
                                      {QStringLiteral("DiscountRate"), 12.0}});
    doc.lines = {QStringLiteral("Срок окупаемости 1,48 лет")};
    return doc;
}

} // namespace

class TestObjectStore : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_files = 0;
    QString newPath() { return m_dir.filePath(QStringLiteral("objects-%1.sqlite").arg(++m_files)); }

    std::unique_ptr<ObjectStore> openStore(const QString& path)
    {
        core::Result<std::unique_ptr<ObjectStore>> opened = ObjectStore::open(path);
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
    }
    void cleanup() { core::setClockForTesting({}); }

    void everyKindRoundTrips_data()
    {
        QTest::addColumn<DocumentContent>("content");
        QTest::newRow("selection") << selectionDocument();
        QTest::newRow("questionnaire") << questionnaireDocument();
        QTest::newRow("feasibility") << feasibilityDocument();
    }
    void everyKindRoundTrips()
    {
        QFETCH(DocumentContent, content);
        const QString path = newPath();
        qint64 documentId = 0;
        {
            auto store = openStore(path);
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
        auto store = openStore(path);
        const auto read = store->document(documentId);
        QVERIFY2(read, qPrintable(read.reason()));
        QVERIFY(read->content == content);
        QCOMPARE(read->version, 1);
    }

    void changedSaveAddsVersionUnchangedAddsNothing()
    {
        auto store = openStore(newPath());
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
        auto store = openStore(newPath());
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
        auto store = openStore(newPath());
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
        auto store = openStore(newPath());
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
        auto store = openStore(newPath());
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

    // A file of the first version, with its data, opens and keeps everything.
    void versionOneFileOpens()
    {
        const QString path = newPath();
        qint64 doc = 0;
        {
            auto store = openStore(path);
            const qint64 object = *store->createObject({QStringLiteral("Школа"), {}, {}, {}, {}});
            doc = store->saveDocument(object, 0, feasibilityDocument())->documentId;
        }
        {
            const QString connection = QStringLiteral("inspect-version");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
                db.setDatabaseName(path);
                QVERIFY(db.open());
                QSqlQuery query(db);
                QVERIFY(query.exec(QStringLiteral("PRAGMA user_version")) && query.next());
                QCOMPARE(query.value(0).toInt(), 1);
                QVERIFY(query.exec(QStringLiteral("PRAGMA journal_mode")) && query.next());
                QCOMPARE(query.value(0).toString(), QStringLiteral("wal"));
            }
            QSqlDatabase::removeDatabase(connection);
        }
        auto store = openStore(path);
        QVERIFY(store->document(doc)->content == feasibilityDocument());
    }

    void refusedFilesLeftAsTheyWere_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reasonPart");
        QTest::newRow("not a database") << QByteArray(4096, 'x') << QStringLiteral("не открыта");
        QTest::newRow("text file") << QByteArray("name;address\nШкола;ул. Ленина\n") << QStringLiteral("не открыта");
        QTest::newRow("newer version") << QByteArray() << QStringLiteral("более новой версией");
        QTest::newRow("another program's database") << QByteArray("foreign") << QStringLiteral("чужие таблицы");
    }
    void refusedFilesLeftAsTheyWere()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reasonPart);
        const QString path = newPath();
        if (bytes.isEmpty() || bytes == "foreign") {
            // A real SQLite file: of a newer version of this program, or of another program.
            const QString connection = QStringLiteral("make-%1").arg(m_files);
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
                db.setDatabaseName(path);
                QVERIFY(db.open());
                QSqlQuery query(db);
                QVERIFY(query.exec(QStringLiteral("CREATE TABLE t (x INTEGER)")));
                if (bytes.isEmpty())
                    QVERIFY(query.exec(QStringLiteral("PRAGMA user_version = %1").arg(store::kSchemaVersion + 1)));
            }
            QSqlDatabase::removeDatabase(connection);
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        const QByteArray before = fileHash(path);
        QVERIFY(!before.isEmpty());

        const auto opened = ObjectStore::open(path);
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
        const auto opened = ObjectStore::open(blocker + QStringLiteral("/objects.sqlite"));
        QVERIFY(!opened);
        QVERIFY2(opened.reason().contains(blocker), qPrintable(opened.reason()));
    }

    // The process dies between writing a new version and committing it: the earlier version
    // is what the file holds afterwards.
    void saveCutOffByDeathKeepsPreviousVersion()
    {
        const QString path = newPath();
        qint64 object = 0;
        qint64 doc = 0;
        {
            auto store = openStore(path);
            object = *store->createObject({QStringLiteral("Школа"), {}, {}, {}, {}});
            doc = store->saveDocument(object, 0, selectionDocument())->documentId;
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kCutOffSaveVariable), QStringLiteral("%1|%2|%3").arg(path).arg(object).arg(doc));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 77); // died at the commit, as planned
        QVERIFY(child.readAllStandardError().contains("written"));

        auto store = openStore(path);
        const auto history = store->history(doc);
        QVERIFY(history);
        QCOMPARE(history->size(), 1);
        QVERIFY(store->document(doc)->content == selectionDocument());
    }
};

// The cut-off save, in a process of its own: the second version is written and the process
// ends before the commit, as a crash or a killed process would.
static int cutOffSave(const QString& arguments)
{
    const QStringList parts = arguments.split(QLatin1Char('|'));
    auto opened = ObjectStore::open(parts.value(0));
    if (!opened)
        return 2;
    std::unique_ptr<ObjectStore> store = std::move(opened).value();
    store->setBeforeCommitForTesting([] {
        fputs("written\n", stderr);
        fflush(stderr);
        _exit(77);
    });
    DocumentContent changed = selectionDocument();
    changed.lines = {QStringLiteral("новая версия")};
    static_cast<void>(store->saveDocument(parts.value(1).toLongLong(), parts.value(2).toLongLong(), changed));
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
