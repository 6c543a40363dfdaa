#include "postgresdialect.h"

#include <QSqlDatabase>
#include <QSqlError>

namespace store {

namespace {

// The first line of a server's or libpq's text, without its trailing line end.
QString firstLine(const QString& text)
{
    return text.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
}

bool containsAny(const QString& text, std::initializer_list<const char16_t*> parts)
{
    for (const char16_t* part : parts)
        if (text.contains(QString::fromUtf16(part), Qt::CaseInsensitive))
            return true;
    return false;
}

QString sslModeOf(const StoreLocation& location)
{
    // Only libpq's own words reach the connection string.
    return kSslModes.contains(location.sslmode) ? location.sslmode : kSslModes.first();
}

} // namespace

QString PostgresDialect::driver() const
{
    return QStringLiteral("QPSQL");
}

QString PostgresDialect::where(const QString& database) const
{
    const QString host = m_server.host.isEmpty() ? QStringLiteral("localhost") : m_server.host;
    return QStringLiteral("%1@%2:%3/%4")
        .arg(m_server.user, host)
        .arg(m_server.port > 0 ? m_server.port : kPostgresPort)
        .arg(database);
}

core::Result<> PostgresDialect::open(QSqlDatabase& connection, const QString& database) const
{
    const StoreLocation& location = m_server;
    connection.setHostName(location.host);
    connection.setPort(location.port > 0 ? location.port : kPostgresPort);
    connection.setDatabaseName(database);
    connection.setUserName(location.user);
    // Without a password libpq takes the one of ~/.pgpass (or PGPASSFILE), if any.
    connection.setPassword(location.password);
    // Each value is the program's own, the ssl mode one of kSslModes: nothing the user typed
    // is spliced into the options (the host, database, login and password are quoted by the
    // driver).
    connection.setConnectOptions(
        QStringLiteral("connect_timeout=%1;sslmode=%2;application_name=podbor;"
                       "keepalives=1;keepalives_idle=10;keepalives_interval=5;keepalives_count=3;"
                       "tcp_user_timeout=%3;options='-csearch_path=%4 -cstatement_timeout=%5 -clock_timeout=%6'")
            .arg(kConnectTimeoutSeconds)
            .arg(sslModeOf(location))
            .arg((kStatementTimeoutSeconds + 5) * 1000)
            .arg(QString::fromUtf16(kPostgresSchema))
            .arg(kStatementTimeoutSeconds * 1000)
            .arg(busyWaitSeconds() * 1000));
    if (connection.open())
        return {};
    StoreLocation named = m_server;
    named.database = database;
    return core::fail(connectFault(connection.lastError().databaseText(), named).detail);
}

FaultOf PostgresDialect::connectFault(const QString& text, const StoreLocation& location)
{
    const QString said = firstLine(text);
    if (containsAny(text, {u"no password supplied", u"пароль не указан"}))
        return {Fault::PasswordWanted, {}, QStringLiteral("сервер требует пароль")};
    if (containsAny(text, {u"password authentication failed", u"проверку подлинности"}))
        return {Fault::PasswordWanted,
                {},
                QStringLiteral("сервер не принял пароль пользователя \"%1\" (неверный пароль или такого пользователя "
                               "нет)")
                    .arg(location.user)};
    if (containsAny(text, {u"does not support SSL", u"не поддерживает SSL"}))
        return {Fault::Server,
                {},
                QStringLiteral("сервер не принимает шифрованные соединения (SSL), а в настройках "
                               "соединения задано \"%1\"")
                    .arg(sslModeOf(location))};
    if (containsAny(text, {u"timeout expired", u"тайм-аут"}))
        return {Fault::NoLink, {}, QStringLiteral("сервер не ответил за %1 с").arg(kConnectTimeoutSeconds)};
    if (containsAny(text, {u"Connection refused", u"в соединении отказано"}))
        return {Fault::NoLink,
                {},
                QStringLiteral("сервер не принимает соединения (он не запущен или слушает другой порт)")};
    if (containsAny(text,
                    {u"server closed the connection", u"no connection to the server", u"terminating connection",
                     u"закрыл соединение", u"нет соединения с сервером", u"could not receive data",
                     u"could not send data"}))
        return {Fault::NoLink, {}, said};
    if (containsAny(text, {u"could not translate host name", u"преобразовать имя"}))
        return {Fault::NoLink, {}, QStringLiteral("имя сервера \"%1\" не найдено в сети").arg(location.host)};
    if (containsAny(text, {u"No route to host", u"Network is unreachable", u"Нет маршрута", u"Сеть недоступна"}))
        return {Fault::NoLink, {}, QStringLiteral("сервер недоступен по сети (%1)").arg(said)};
    if (containsAny(text, {u"no pg_hba.conf entry", u"pg_hba.conf"}))
        return {Fault::Server,
                {},
                QStringLiteral("сервер не разрешает этому пользователю подключаться с этого компьютера (pg_hba.conf)")};
    if (text.contains(QStringLiteral("does not exist")) && text.contains(QStringLiteral("database")))
        return {Fault::Server, {}, QStringLiteral("на сервере нет базы \"%1\"").arg(location.database)};
    if (containsAny(text, {u"too many clients", u"remaining connection slots"}))
        return {Fault::Server, {}, QStringLiteral("на сервере заняты все соединения")};
    if (containsAny(text, {u"certificate", u"сертификат"}))
        return {Fault::Server, {}, QStringLiteral("сертификат сервера не подтвержден (%1)").arg(said)};
    if (said.isEmpty())
        return {Fault::NoLink, {}, QStringLiteral("сервер не отвечает")};
    return {Fault::Server, {}, QStringLiteral("ответ сервера: ") + said};
}

FaultOf PostgresDialect::faultOf(const QSqlDatabase& connection, const QSqlError& error) const
{
    const QString code = error.nativeErrorCode();
    const QString said = firstLine(error.databaseText().isEmpty() ? error.text() : error.databaseText());
    // A connection that could not be made says so in libpq's words only.
    if (!connection.isOpen()) {
        StoreLocation named = m_server;
        named.database = connection.databaseName();
        return connectFault(error.databaseText(), named);
    }
    // Class 08: connection exceptions; 57P01..57P03: the server shut down or is starting.
    if (code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P")))
        return {Fault::NoLink, code, said};
    if (code.isEmpty()) {
        // A statement that got no answer at all: libpq lost the server.
        if (containsAny(said, {u"connection", u"соединени", u"server", u"сервер", u"terminat", u"SSL"}))
            return {Fault::NoLink, code, said};
        return {Fault::Server, code, QStringLiteral("ошибка сервера: ") + said};
    }
    if (code == QLatin1String("42501"))
        return {Fault::NotAllowed, code, said};
    if (code == QLatin1String("55P03"))
        return {Fault::Busy, code, said};
    if (code == QLatin1String("57014"))
        return {Fault::Server, code,
                QStringLiteral("сервер не выполнил команду за %1 с, она отменена; ничего не изменено")
                    .arg(kStatementTimeoutSeconds)};
    if (code == QLatin1String("3F000") || code == QLatin1String("22023") || code == QLatin1String("42704"))
        return {Fault::Server, code,
                QStringLiteral("на сервере нет схемы \"%1\", расширения pg_trgm или групп %2 и %3: администратор "
                               "сервера создает их один раз сценарием scripts/postgresql/roles.sql (%4)")
                    .arg(QString::fromUtf16(kPostgresSchema), QString::fromUtf16(kAdminRole),
                         QString::fromUtf16(kSalesRole), said)};
    if (code == QLatin1String("25006"))
        return {Fault::ReadOnly, code, said};
    if (code == QLatin1String("53100"))
        return {Fault::Full, code, said};
    if (code.startsWith(QLatin1String("53")))
        return {Fault::Server, code, QStringLiteral("серверу не хватает ресурсов (памяти или соединений): ") + said};
    if (code == QLatin1String("40001") || code == QLatin1String("40P01"))
        return {Fault::Server, code,
                QStringLiteral("сервер прервал команду из-за одновременного изменения другим пользователем; "
                               "ничего не изменено, повторите команду")};
    return {Fault::Server, code, QStringLiteral("ошибка сервера %1: %2").arg(code, said)};
}

QString PostgresDialect::beginWrite() const
{
    // A lock of the transaction (an advisory lock of the database: no table needed, none made
    // yet, no right needed) taken before anything is read; let go at its end.
    return QStringLiteral("BEGIN; SELECT pg_advisory_xact_lock(%1)").arg(kWriterLock);
}

QString PostgresDialect::schemaObjectsQuery() const
{
    // Tables, views and indexes of the program's schema; the indexes the server makes for
    // primary keys and UNIQUE, and the sequences of generated keys, are the server's own.
    return QStringLiteral("SELECT c.relname FROM pg_catalog.pg_class c "
                          "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                          "WHERE n.nspname = '%1' AND c.relkind IN ('r', 'p', 'v', 'm', 'f', 'i') "
                          "AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_constraint k "
                          "WHERE k.conindid = c.oid AND k.contype IN ('p', 'u', 'x'))")
        .arg(QString::fromUtf16(kPostgresSchema));
}

QStringList PostgresDialect::schemaChangeSettings() const
{
    // The tables belong to the group, not to the member who happened to make them, so that
    // every administrator can bring them up later.
    return {QStringLiteral("SET LOCAL ROLE ") + QString::fromUtf16(kAdminRole)};
}

QStringList PostgresDialect::teamGrants(const QString& table, const QString& privileges) const
{
    return {QStringLiteral("GRANT %1 ON %2 TO %3").arg(privileges, table, QString::fromUtf16(kSalesRole))};
}

QStringList PostgresDialect::searchIndexSchema() const
{
    // Trigrams (pg_trgm, which roles.sql installs in the schema) let LIKE '%…%' use an index;
    // the server keeps it with the column.
    return {QStringLiteral("CREATE INDEX objects_search ON objects USING gin (search_text gin_trgm_ops)")};
}

QStringList PostgresDialect::searchIndexObjects() const
{
    return {QStringLiteral("objects_search")};
}

QString PostgresDialect::author(const QSqlDatabase& connection) const
{
    return connection.userName();
}

QString PostgresDialect::changeChannel() const
{
    return QString::fromUtf16(kChangeChannel);
}

QString PostgresDialect::changeNotice() const
{
    return QStringLiteral("NOTIFY ") + QString::fromUtf16(kChangeChannel);
}

QString PostgresDialect::productName() const
{
    return QStringLiteral("PostgreSQL");
}

QString PostgresDialect::versionQuery() const
{
    return QStringLiteral("SHOW server_version");
}

QString PostgresDialect::generatedKey() const
{
    // A sequence of the table's own: a key is never made twice, not even after a delete.
    return QStringLiteral("BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
}

QString PostgresDialect::keyReference() const
{
    return QStringLiteral("BIGINT");
}

} // namespace store
