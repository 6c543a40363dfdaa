// The objects store on a PostgreSQL server, beside the behaviours every backend shares
// (tst_objectstore.cpp): the rights of the two groups of scripts/postgresql/roles.sql enforced by
// the server and told in Russian with nothing changed; the password asked only when the server
// wants one (~/.pgpass and PGPASSFILE honoured); a wrong password, a server that does not answer
// and encryption the server does not offer told within the connect timeout; a server stopped
// and started again while the store is open (told, then connected anew, nothing lost); a
// colleague's change heard on the notification channel; the connection's limits.

#include "core/base/clock.h"
#include "pgtestserver.h"
#include "store/objectstore.h"
#include "store/postgresdialect.h"
#include "store/sqlobjectstore.h"
#include "store/storedocuments.h"

#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using store::ObjectStore;
using store::Refusal;
using storetest::selectionDocument;

namespace {

std::unique_ptr<ObjectStore> openStore(const store::StoreLocation& where)
{
    core::Result<std::unique_ptr<ObjectStore>> opened = store::openObjectStore(where);
    if (!opened)
        qFatal("not opened: %s", qPrintable(opened.reason()));
    return std::move(opened).value();
}

// A port on the loopback that takes connections and never answers: the kernel completes the
// handshake, nobody reads (a server hung, or a host the network swallows the packets of).
class SilentPort {
public:
    SilentPort()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) != 0
            || ::listen(m_socket, 8) != 0
            || ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            qFatal("no silent port");
        m_port = ntohs(address.sin_port);
    }
    ~SilentPort() { ::close(m_socket); }
    int port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};

// A port on the loopback where nothing listens.
int closedPort()
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return ntohs(address.sin_port);
}

} // namespace

class TestPgStore : public QObject {
    Q_OBJECT

private:
    pgtest::Server m_server;
    QTemporaryDir m_dir;

    // The location of a new database for the member of `group` ("admin" or "sales").
    store::StoreLocation newDatabase(const QString& login)
    {
        return pgtest::location(m_server, pgtest::newDatabase(m_server), login);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_server = pgtest::server();
        if (!m_server.isValid())
            QSKIP("no PostgreSQL test server here: run the test through ctest, which starts it");
        QVERIFY(m_dir.isValid());
        // No password file of the machine's user is read by these tests.
        qputenv("PGPASSFILE", QFile::encodeName(m_dir.filePath(QStringLiteral("none"))));
    }

    // The tables belong to the group of administrators, not to the member who made them, and
    // the team's group has the rights roles.sql and the schema's steps give it.
    void schemaBelongsToTheAdministrators()
    {
        const store::StoreLocation where = newDatabase(m_server.adminLogin);
        openStore(where);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("inspect"));
        db.setHostName(m_server.host);
        db.setPort(m_server.port);
        db.setDatabaseName(where.database);
        db.setUserName(m_server.superuser);
        db.setPassword(m_server.password);
        QVERIFY(db.open());
        {
            QSqlQuery sql(db);
            QVERIFY(sql.exec(QStringLiteral(
                "SELECT tablename, tableowner, has_table_privilege('podbor_sales', 'podbor.' || tablename, 'SELECT'), "
                "has_table_privilege('podbor_sales', 'podbor.' || tablename, 'INSERT'), "
                "has_table_privilege('podbor_sales', 'podbor.' || tablename, 'UPDATE'), "
                "has_table_privilege('podbor_sales', 'podbor.' || tablename, 'DELETE') "
                "FROM pg_tables WHERE schemaname = 'podbor' ORDER BY tablename")));
            QStringList rights;
            while (sql.next())
                rights << QStringLiteral("%1 %2 %3%4%5%6")
                              .arg(sql.value(0).toString(), sql.value(1).toString(),
                                   sql.value(2).toBool() ? QStringLiteral("r") : QStringLiteral("-"),
                                   sql.value(3).toBool() ? QStringLiteral("a") : QStringLiteral("-"),
                                   sql.value(4).toBool() ? QStringLiteral("w") : QStringLiteral("-"),
                                   sql.value(5).toBool() ? QStringLiteral("d") : QStringLiteral("-"));
            QCOMPARE(rights,
                     (QStringList{
                         QStringLiteral("database_identity podbor_admin r---"),
                         QStringLiteral("document_versions podbor_admin ra--"),
                         QStringLiteral("documents podbor_admin ra--"),
                         QStringLiteral("objects podbor_admin raw-"),
                         // the price list the administrators' (the team reads it); a number of a
                         // proposal given by anyone who makes one
                         QStringLiteral("price_lists podbor_admin r---"),
                         QStringLiteral("prices podbor_admin r---"),
                         QStringLiteral("proposal_numbers podbor_admin ra--"),
                         QStringLiteral("schema_version podbor_admin r---"),
                     }));
            // Of a document the team may change its own title, nothing else.
            QVERIFY(sql.exec(QStringLiteral(
                "SELECT column_name, has_column_privilege('podbor_sales', 'podbor.documents', column_name, 'UPDATE') "
                "FROM information_schema.columns WHERE table_schema = 'podbor' AND table_name = 'documents' "
                "ORDER BY column_name")));
            QStringList columns;
            while (sql.next())
                columns << sql.value(0).toString() + (sql.value(1).toBool() ? QStringLiteral(" w") : QString());
            QCOMPARE(columns,
                     (QStringList{QStringLiteral("created"), QStringLiteral("id"), QStringLiteral("kind"),
                                  QStringLiteral("object_id"), QStringLiteral("title w")}));
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("inspect"));
    }

    // A member of podbor_sales keeps objects and documents; deleting is refused by the server,
    // told naming what is not allowed, and nothing is deleted.
    void salesMayAddAndChangeButNotDelete()
    {
        const store::StoreLocation admin = newDatabase(m_server.adminLogin);
        openStore(admin); // the administrator's program makes the tables
        store::StoreLocation sales = admin;
        sales.user = m_server.salesLogin;
        auto store = openStore(sales);
        const auto object = store->createObject({QStringLiteral("Школа"), {}, {}, {}, {}});
        QVERIFY2(object, qPrintable(object.reason()));
        QVERIFY(store->updateObject(*object, {QStringLiteral("Школа № 5"), {}, {}, {}, {}}));
        const auto saved = store->saveDocument(*object, 0, selectionDocument());
        QVERIFY2(saved, qPrintable(saved.reason()));

        const core::Result<> deleted = store->deleteObject(*object);
        QVERIFY(!deleted);
        QVERIFY2(deleted.reason().contains(
                     QStringLiteral("пользователю \"%1\" не разрешено удалять объекты").arg(m_server.salesLogin)),
                 qPrintable(deleted.reason()));
        QVERIFY2(deleted.reason().contains(QStringLiteral("ничего не изменено")), qPrintable(deleted.reason()));
        // Nothing of it was deleted.
        QCOMPARE(store->object(*object)->fields.name, QStringLiteral("Школа № 5"));
        QCOMPARE(store->documents(*object)->size(), 1);
        QVERIFY(store->document(saved->documentId));
        // A document the team may rename, not delete.
        QVERIFY(store->renameDocument(*object, saved->documentId, QStringLiteral("ТВУ ввода")));
        QCOMPARE(store->documents(*object)->at(0).title, QStringLiteral("ТВУ ввода"));
        const core::Result<> documentDeleted = store->deleteDocument(*object, saved->documentId);
        QVERIFY(!documentDeleted);
        QVERIFY2(documentDeleted.reason().contains(
                     QStringLiteral("пользователю \"%1\" не разрешено удалять документы").arg(m_server.salesLogin)),
                 qPrintable(documentDeleted.reason()));
        QCOMPARE(store->history(saved->documentId)->size(), 1);
        // The administrator may.
        QVERIFY(openStore(admin)->deleteDocument(*object, saved->documentId));
        QVERIFY(openStore(admin)->deleteObject(*object));
    }

    // The price list is the administrators': a member of podbor_sales reads it and numbers his
    // proposals, and his import is refused by the server, told naming what is not allowed, and
    // nothing is imported.
    void salesReadThePriceListButDoNotImportIt()
    {
        const store::StoreLocation admin = newDatabase(m_server.adminLogin);
        QVERIFY(openStore(admin)->importPriceList(QStringLiteral("цены.xlsx"),
                                                  {{QStringLiteral("ЭНС-03"), 4567890, QStringLiteral("шт."), 2}}));
        store::StoreLocation sales = admin;
        sales.user = m_server.salesLogin;
        auto store = openStore(sales);
        const core::Result<core::PriceList> imported = store->importPriceList(
            QStringLiteral("мои.csv"), {{QStringLiteral("ЭНС-03"), 1, QStringLiteral("шт."), 2}});
        QVERIFY(!imported);
        QVERIFY2(imported.reason().contains(
                     QStringLiteral("пользователю \"%1\" не разрешено загружать прайс-лист").arg(m_server.salesLogin)),
                 qPrintable(imported.reason()));
        const core::Result<core::PriceList> kept = store->priceList();
        QVERIFY2(kept, qPrintable(kept.reason()));
        QCOMPARE(kept->fileName, QStringLiteral("цены.xlsx"));
        QCOMPARE(kept->entries.first().price, 4567890);
        QCOMPARE(*store->giveProposalNumber(2024), 1);
        QCOMPARE(*openStore(admin)->giveProposalNumber(2024), 2);
    }

    // The team's user cannot make the tables: the database stays empty, and the refusal says
    // who may.
    void salesCannotMakeTheSchema()
    {
        const store::StoreLocation sales = newDatabase(m_server.salesLogin);
        const auto opened = store::openObjectStore(sales);
        QVERIFY(!opened);
        QVERIFY2(opened.reason().contains(QStringLiteral("не разрешено создавать и обновлять таблицы базы")),
                 qPrintable(opened.reason()));
        store::StoreLocation admin = sales;
        admin.user = m_server.adminLogin;
        QCOMPARE(openStore(admin)->objects()->size(), 0);
    }

    // Without a password the server is asked first; the password file of libpq answers it.
    void passwordFileHonoured()
    {
        store::StoreLocation where = newDatabase(m_server.adminLogin);
        where.password.clear();
        Refusal kind = Refusal::Other;
        const auto wanted = store::openObjectStore(where, &kind);
        QVERIFY(!wanted);
        QCOMPARE(kind, Refusal::PasswordWanted);
        QVERIFY2(wanted.reason().contains(QStringLiteral("сервер требует пароль")), qPrintable(wanted.reason()));

        const QString file = m_dir.filePath(QStringLiteral("pgpass"));
        QFile pgpass(file);
        QVERIFY(pgpass.open(QIODevice::WriteOnly));
        pgpass.write(QStringLiteral("%1:%2:*:%3:%4\n")
                         .arg(m_server.host)
                         .arg(m_server.port)
                         .arg(m_server.adminLogin, m_server.password)
                         .toUtf8());
        pgpass.close();
        pgpass.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray before = qgetenv("PGPASSFILE");
        qputenv("PGPASSFILE", QFile::encodeName(file));
        const auto opened = store::openObjectStore(where);
        qputenv("PGPASSFILE", before);
        QVERIFY2(opened, qPrintable(opened.reason()));
    }

    // Each failure to connect is told within 6 s (the connect timeout is 5 s), with its reason,
    // never with the password.
    void connectFailuresToldInTime_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("wrong password") << "password" << int(Refusal::PasswordWanted)
                                        << "сервер не принял пароль пользователя";
        QTest::newRow("no such login") << "login" << int(Refusal::PasswordWanted)
                                       << "сервер не принял пароль пользователя \"nobody\"";
        QTest::newRow("server that does not answer")
            << "silent" << int(Refusal::NoLink) << "Нет связи с сервером базы объектов";
        QTest::newRow("nothing listens") << "closed" << int(Refusal::NoLink) << "сервер не принимает соединения";
        QTest::newRow("encryption required, server without it")
            << "ssl" << int(Refusal::Other) << "сервер не принимает шифрованные соединения (SSL)";
        QTest::newRow("no such database") << "database" << int(Refusal::Other) << "на сервере нет базы \"nowhere\"";
    }
    void connectFailuresToldInTime()
    {
        QFETCH(QString, failure);
        QFETCH(int, kind);
        QFETCH(QString, reason);
        store::StoreLocation where = pgtest::location(m_server, m_server.templateDatabase, m_server.adminLogin);
        SilentPort silent;
        if (failure == QLatin1String("password"))
            where.password = QStringLiteral("не тот");
        else if (failure == QLatin1String("login"))
            where.user = QStringLiteral("nobody");
        else if (failure == QLatin1String("silent"))
            where.port = silent.port();
        else if (failure == QLatin1String("closed"))
            where.port = closedPort();
        else if (failure == QLatin1String("ssl"))
            where.sslmode = QStringLiteral("require");
        else if (failure == QLatin1String("database"))
            where.database = QStringLiteral("nowhere");
        QElapsedTimer clock;
        clock.start();
        Refusal found = Refusal::Other;
        const auto opened = store::openObjectStore(where, &found);
        const qint64 elapsed = clock.elapsed();
        QVERIFY(!opened);
        QVERIFY2(elapsed < 6000, qPrintable(QString::number(elapsed)));
        QCOMPARE(int(found), kind);
        QVERIFY2(opened.reason().contains(reason), qPrintable(opened.reason()));
        QVERIFY(!opened.reason().contains(m_server.password));
        if (failure == QLatin1String("silent"))
            QVERIFY2(opened.reason().contains(QStringLiteral("сервер не ответил за 5 с")), qPrintable(opened.reason()));
    }

    // The server stopped while the store is open: the next command is told that the server is
    // out of reach and changes nothing; once the server is back, the command after connects
    // anew, and every object and document is there.
    void serverStoppedAndStarted()
    {
        QTemporaryDir clusterDir;
        QVERIFY(clusterDir.isValid());
        // The server's own user reaches its cluster through the folder.
        QFile::setPermissions(clusterDir.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                  | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
        const QString cluster = clusterDir.filePath(QStringLiteral("cluster"));
        QVERIFY(pgtest::pgtestScript(QStringLiteral("start"), cluster));
        const auto stopCluster = qScopeGuard([&cluster] { pgtest::pgtestScript(QStringLiteral("stop"), cluster); });
        qputenv("PODBOR_TEST_PG_DIR", QFile::encodeName(cluster));
        const pgtest::Server own = pgtest::server();
        qputenv("PODBOR_TEST_PG_DIR", QFile::encodeName(m_server.dir));
        QVERIFY(own.isValid());
        auto store = openStore(pgtest::location(own, pgtest::newDatabase(own), own.adminLogin));
        const qint64 object = *store->createObject({QStringLiteral("Котельная"), {}, {}, {}, {}});
        const qint64 doc = store->saveDocument(object, 0, selectionDocument())->documentId;

        QVERIFY(pgtest::pgtestScript(QStringLiteral("stop"), cluster));
        store::DocumentContent changed = selectionDocument();
        changed.lines = {QStringLiteral("после остановки")};
        const auto lost = store->saveDocument(object, doc, changed);
        QVERIFY(!lost);
        QVERIFY2(lost.reason().startsWith(QStringLiteral("Нет связи с сервером базы объектов \"%1@127.0.0.1:%2/")
                                              .arg(own.adminLogin)
                                              .arg(own.port)),
                 qPrintable(lost.reason()));
        // Still down: told again, at once.
        QElapsedTimer clock;
        clock.start();
        const auto still = store->objects();
        QVERIFY(!still);
        QVERIFY(clock.elapsed() < 6000);
        QVERIFY2(still.reason().startsWith(QStringLiteral("Нет связи с сервером базы объектов")),
                 qPrintable(still.reason()));

        QVERIFY(pgtest::pgtestScript(QStringLiteral("start"), cluster));
        const auto objects = store->objects();
        QVERIFY2(objects, qPrintable(objects.reason()));
        QCOMPARE(objects->size(), 1);
        QCOMPARE(store->history(doc)->size(), 1); // the save while down left nothing
        const auto again = store->saveDocument(object, doc, changed);
        QVERIFY2(again, qPrintable(again.reason()));
        QCOMPARE(again->version, 2);
    }

    // A colleague's change is heard by every other store on the database within a second; the
    // store's own changes are not told to itself.
    void colleaguesChangeHeard()
    {
        const store::StoreLocation where = newDatabase(m_server.adminLogin);
        auto mine = openStore(where);
        auto colleague = openStore(where);
        int heard = 0;
        int heardMine = 0;
        mine->setChangedElsewhere([&heard] { ++heard; });
        colleague->setChangedElsewhere([&heardMine] { ++heardMine; });
        const qint64 object = *colleague->createObject({QStringLiteral("Общий объект"), {}, {}, {}, {}});
        QTRY_COMPARE_WITH_TIMEOUT(heard, 1, 1000);
        QVERIFY(colleague->saveDocument(object, 0, selectionDocument()));
        QTRY_COMPARE_WITH_TIMEOUT(heard, 2, 1000);
        QVERIFY(mine->updateObject(object, {QStringLiteral("Общий объект, изменен"), {}, {}, {}, {}}));
        QTRY_COMPARE_WITH_TIMEOUT(heardMine, 1, 1000);
        QTest::qWait(100);
        QCOMPARE(heard, 2);
    }

    // A time is kept in UTC whatever the server's zone, and read back as the same moment in
    // local time.
    void timesKeptInUtc()
    {
        const store::StoreLocation where = newDatabase(m_server.adminLogin);
        QVERIFY(pgtest::runAsSuperuser(
                    m_server, where.database,
                    {QStringLiteral("ALTER DATABASE %1 SET TimeZone = 'Asia/Vladivostok'").arg(where.database)})
                    .isEmpty());
        const QDateTime moment(QDate(2024, 3, 5), QTime(9, 7, 3), Qt::UTC);
        core::setClockForTesting([moment] { return moment.toLocalTime(); });
        const auto clockBack = qScopeGuard([] { core::setClockForTesting({}); });
        auto store = openStore(where);
        const qint64 object = *store->createObject({QStringLiteral("Школа"), {}, {}, {}, {}});
        const auto saved = store->saveDocument(object, 0, selectionDocument());
        QVERIFY(saved);
        QCOMPARE(saved->saved, moment);
        QCOMPARE(saved->saved.timeSpec(), Qt::LocalTime);
        QCOMPARE(store->object(object)->created, moment);
        const QString failure = pgtest::runAsSuperuser(
            m_server, where.database,
            {QStringLiteral("DO $$ BEGIN IF (SELECT saved FROM podbor.document_versions) <> "
                            "'2024-03-05T09:07:03.000Z' THEN RAISE 'not UTC'; END IF; END $$")});
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // The connection gives up on a statement after 30 s, and keeps the program's schema.
    void connectionLimits()
    {
        const store::StoreLocation where = newDatabase(m_server.adminLogin);
        auto opened = store::SqlObjectStore::open(where);
        QVERIFY2(opened, qPrintable(opened.reason()));
        QSqlQuery sql(QSqlDatabase::database((*opened)->connectionName(), false));
        QVERIFY(sql.exec(QStringLiteral("SHOW statement_timeout")) && sql.next());
        QCOMPARE(sql.value(0).toString(), QStringLiteral("30s"));
        QVERIFY(sql.exec(QStringLiteral("SELECT current_schema()")) && sql.next());
        QCOMPARE(sql.value(0).toString(), QStringLiteral("podbor"));
    }

    // The ssl mode reaches the connection only as one of libpq's words: anything else in a
    // settings file is the default, and nothing of it is spliced into the connection options.
    void unknownSslModeIsTheDefault()
    {
        store::StoreLocation where = newDatabase(m_server.adminLogin);
        where.sslmode = QStringLiteral("disable host=elsewhere");
        const auto opened = store::openObjectStore(where);
        QVERIFY2(opened, qPrintable(opened.reason()));
    }
};

QTEST_GUILESS_MAIN(TestPgStore)

#include "tst_pgstore.moc"
