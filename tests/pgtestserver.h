#pragma once
// The private PostgreSQL server of the tests (scripts/pgtest.sh, started by the ctest fixture
// "pgserver"; a test joins it by podbor_needs_pgserver() in tests/store/pgserver.cmake): where
// it is, its logins (the superuser, a member of podbor_admin and one of podbor_sales, all with
// the cluster's password), and a new database for each test, a copy of the database that
// scripts/postgresql/roles.sql prepared.

#include "store/objectstore.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

namespace pgtest {

struct Server {
    QString dir; // the cluster's folder (for pgtest.sh)
    QString host;
    int port = 0;
    QString superuser;
    QString password;
    QString templateDatabase;
    QString adminLogin;
    QString salesLogin;

    bool isValid() const { return port > 0; }
};

// The server of the run; none (not valid) when the test was started without the fixture.
inline Server server()
{
    Server found;
    const QString dir = qEnvironmentVariable("PODBOR_TEST_PG_DIR");
    if (dir.isEmpty())
        return found;
    QFile env(dir + QStringLiteral("/env"));
    if (!env.open(QIODevice::ReadOnly))
        return found;
    found.dir = dir;
    for (const QString& line : QString::fromUtf8(env.readAll()).split(QLatin1Char('\n'))) {
        const QString key = line.section(QLatin1Char('='), 0, 0);
        const QString value = line.section(QLatin1Char('='), 1);
        if (key == QLatin1String("PODBOR_TEST_PG_HOST"))
            found.host = value;
        else if (key == QLatin1String("PODBOR_TEST_PG_PORT"))
            found.port = value.toInt();
        else if (key == QLatin1String("PODBOR_TEST_PG_USER"))
            found.superuser = value;
        else if (key == QLatin1String("PODBOR_TEST_PG_TEMPLATE"))
            found.templateDatabase = value;
        else if (key == QLatin1String("PODBOR_TEST_PG_ADMIN"))
            found.adminLogin = value;
        else if (key == QLatin1String("PODBOR_TEST_PG_SALES"))
            found.salesLogin = value;
        else if (key == QLatin1String("PODBOR_TEST_PG_PASSWORD_FILE")) {
            QFile password(value);
            if (password.open(QIODevice::ReadOnly))
                found.password = QString::fromUtf8(password.readAll()).trimmed();
        }
    }
    return found;
}

// The team store's location of `database` for `login`, with the password given.
inline store::StoreLocation location(const Server& server, const QString& database, const QString& login)
{
    store::StoreLocation where;
    where.backend = QString::fromUtf16(store::kPostgresBackend);
    where.database = database;
    where.host = server.host;
    where.port = server.port;
    where.user = login;
    where.password = server.password;
    where.sslmode = QStringLiteral("disable");
    return where;
}

// Runs `statements` as the superuser on `database`; the first failure, empty when all ran.
inline QString runAsSuperuser(const Server& server, const QString& database, const QStringList& statements)
{
    static int connections = 0;
    const QString name = QStringLiteral("pgtest-admin-%1").arg(++connections);
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(server.host);
        db.setPort(server.port);
        db.setDatabaseName(database);
        db.setUserName(server.superuser);
        db.setPassword(server.password);
        if (!db.open()) {
            failure = db.lastError().text();
        } else {
            QSqlQuery sql(db);
            for (const QString& statement : statements)
                if (!sql.exec(statement)) {
                    failure = statement + QStringLiteral(": ") + sql.lastError().text();
                    break;
                }
        }
    }
    QSqlDatabase::removeDatabase(name);
    return failure;
}

// A new database of the team store (roles.sql run on it, no tables yet), unique in the run;
// its name. Dropped by the next fresh start of the cluster.
inline QString newDatabase(const Server& server)
{
    static int made = 0;
    const QString name = QStringLiteral("t%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
    // Copies of one template at the same moment wait for each other; a copy refused while
    // another test's copy holds the template is tried again.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const QString failure = runAsSuperuser(
            server, QStringLiteral("postgres"),
            {QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, server.templateDatabase)});
        if (failure.isEmpty())
            return name;
        if (!failure.contains(QLatin1String("being accessed")))
            qFatal("database %s not made: %s", qPrintable(name), qPrintable(failure));
        QProcess::execute(QStringLiteral("sleep"), {QStringLiteral("0.2")});
    }
    qFatal("database %s not made: the template stays in use", qPrintable(name));
}

#ifdef TESTS_SOURCE_DIR
// Stops or starts the cluster (scripts/pgtest.sh stop|start DIR); true when it did.
inline bool pgtestScript(const QString& action, const QString& dir)
{
    return QProcess::execute(QStringLiteral("bash"),
                             {QStringLiteral(TESTS_SOURCE_DIR "/../scripts/pgtest.sh"), action, dir})
        == 0;
}
#endif

} // namespace pgtest
