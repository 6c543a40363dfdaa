#pragma once
// The objects on a PostgreSQL server that a team shares. The tables live in the schema
// "podbor", owned by the group role podbor_admin, whose members make and bring up the schema
// (scripts/postgresql/roles.sql makes the roles and the schema once); the group podbor_sales
// reads everything and adds objects, documents and versions, as the GRANTs of the schema's
// steps say. Qt's driver QPSQL (libpq) is loaded only when the first connection is opened.
//
// A connection gives up after 5 s when the server does not answer, a statement after 30 s;
// a connection the network lost is noticed by the system within about half a minute
// (TCP keep-alives and the user timeout). A change tells every other connection on the
// channel "podbor_objects" (LISTEN/NOTIFY). Times are kept as UTC text, as in every backend,
// so the server's time zone does not shift them.

#include "sqldialect.h"

namespace store {

inline constexpr int kPostgresPort = 5432;
// The schema, the group roles and the notification channel of the team store.
inline constexpr const char16_t* kPostgresSchema = u"podbor";
inline constexpr const char16_t* kAdminRole = u"podbor_admin";
inline constexpr const char16_t* kSalesRole = u"podbor_sales";
inline constexpr const char16_t* kChangeChannel = u"podbor_objects";
// The number of the lock every change of the team's database takes first.
inline constexpr qint64 kWriterLock = 0x706f64626f72; // "podbor"
// The connection's limits.
inline constexpr int kConnectTimeoutSeconds = 5;
inline constexpr int kStatementTimeoutSeconds = 30;

// The encryption a connection may ask for, as libpq names it; the first is the default.
inline const QStringList kSslModes = {QStringLiteral("prefer"), QStringLiteral("disable"), QStringLiteral("require"),
                                      QStringLiteral("verify-full")};

class PostgresDialect : public SqlDialect {
public:
    // The dialect of the server, login, encryption and password of `server` (its database is
    // the one each call names).
    explicit PostgresDialect(StoreLocation server) : m_server(std::move(server)) {}

    QString driver() const override;
    QString where(const QString& database) const override;
    core::Result<> open(QSqlDatabase& connection, const QString& database) const override;
    FaultOf faultOf(const QSqlDatabase& connection, const QSqlError& error) const override;
    // Every change takes the database's writer lock first (readers go on): changes wait for
    // each other as a file's writers do, at most the busy wait (lock_timeout).
    QString beginWrite() const override;
    QString schemaObjectsQuery() const override;
    QStringList schemaChangeSettings() const override;
    QStringList teamGrants(const QString& table, const QString& privileges) const override;
    QString changeChannel() const override;
    QString changeNotice() const override;
    QString productName() const override;
    QString versionQuery() const override;
    QString generatedKey() const override;
    QString keyReference() const override;
    // The login the connection was made with.
    QString author(const QSqlDatabase& connection) const override;
    QStringList searchIndexSchema() const override;
    QStringList searchIndexObjects() const override;

    // What libpq's text of a connection that could not be made means (exposed for tests).
    static FaultOf connectFault(const QString& text, const StoreLocation& server);

private:
    StoreLocation m_server;
};

} // namespace store
