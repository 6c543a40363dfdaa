/*
 * Carries the database choice between the program's QSettings and the store's own location type.
 * Loading replaces a port or encryption mode it cannot accept, so its callers need not check those
 * two; saving writes the fields under the same keys that loading reads.
 */
#include "storechoice.h"

#include "store/postgresdialect.h"

#include <QSettings>

namespace app {

namespace {
const QString kBackendKey = QStringLiteral("store/backend");
const QString kHostKey = QStringLiteral("store/host");
const QString kPortKey = QStringLiteral("store/port");
const QString kDatabaseKey = QStringLiteral("store/database");
const QString kUserKey = QStringLiteral("store/user");
const QString kSslKey = QStringLiteral("store/sslmode");
} // namespace

StoreChoice loadStoreChoice(const QSettings& settings)
{
    StoreChoice choice;
    // Only the exact PostgreSQL name selects the server; a missing or unknown value means the
    // file.
    choice.server = settings.value(kBackendKey).toString() == QString::fromUtf16(store::kPostgresBackend);
    choice.host = settings.value(kHostKey).toString();
    choice.port = settings.value(kPortKey, store::kPostgresPort).toInt();
    // Text that is no number reads as 0, so "abc" and 70000 both end as the default port.
    if (choice.port <= 0 || choice.port > 65535)
        choice.port = store::kPostgresPort;
    choice.database = settings.value(kDatabaseKey, QString::fromUtf16(store::kPostgresSchema)).toString();
    choice.user = settings.value(kUserKey, qEnvironmentVariable("USER")).toString();
    choice.sslmode = settings.value(kSslKey).toString();
    if (!store::kSslModes.contains(choice.sslmode))
        choice.sslmode = store::kSslModes.first();
    return choice;
}

void saveStoreChoice(QSettings& settings, const StoreChoice& choice)
{
    settings.setValue(kBackendKey, QString::fromUtf16(choice.server ? store::kPostgresBackend : store::kSqliteBackend));
    settings.setValue(kHostKey, choice.host);
    settings.setValue(kPortKey, choice.port > 0 ? choice.port : store::kPostgresPort);
    settings.setValue(kDatabaseKey, choice.database);
    settings.setValue(kUserKey, choice.user);
    settings.setValue(kSslKey, choice.sslmode);
    // Writes the settings out now instead of leaving it to Qt's event loop.
    settings.sync();
}

store::StoreLocation serverLocation(const StoreChoice& choice)
{
    // Fills in the server's fields whatever choice.server says, so the caller must test that flag.
    store::StoreLocation where;
    where.backend = QString::fromUtf16(store::kPostgresBackend);
    where.host = choice.host;
    where.port = choice.port;
    where.database = choice.database;
    where.user = choice.user;
    where.sslmode = choice.sslmode;
    return where;
}

} // namespace app
