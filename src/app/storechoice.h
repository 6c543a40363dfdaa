#pragma once
// Which objects database the program uses, as the user chose it in the settings window
// (TStoreSettingsForm) and as it is kept in the user's settings: the file on this computer
// (the default) or a PostgreSQL server the team shares, with its address, database, login and
// encryption. The password is never among them (passwordprompt.h, keyring.h).

#include "store/objectstore.h"

#include <QString>

class QSettings;

namespace app {

struct StoreChoice {
    bool server = false;
    QString host;
    int port = 0; // the server's own (5432) when 0
    QString database;
    QString user;
    QString sslmode; // one of store::kSslModes

    friend bool operator==(const StoreChoice&, const StoreChoice&) = default;
};

// The user's choice in `settings` (the program's: ObjectsLibrary::storeChoice()): the keys store/backend ("sqlite" or
// "postgresql"), store/host, store/port, store/database, store/user and store/sslmode; what is not there has its
// default (the file; the database "podbor", the login of the computer's user, "prefer").
StoreChoice loadStoreChoice(const QSettings& settings);
void saveStoreChoice(QSettings& settings, const StoreChoice& choice);

// The server of a choice as the store opens it, without a password.
store::StoreLocation serverLocation(const StoreChoice& choice);

} // namespace app
