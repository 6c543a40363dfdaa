#pragma once
// The desktop's keyring (GNOME Keyring, KWallet, … through QtKeychain), where a password the
// user asked the program to remember is kept: never in a settings file or in clear. Reading
// and writing answer later, on the event loop; a desktop without a keyring answers that there
// is none, and the program then asks for the password at each connection.

#include <QString>

#include <functional>
#include <optional>

namespace app {

class Keyring {
public:
    virtual ~Keyring() = default;
    // The password kept under `key`; none when there is none or no keyring.
    virtual void read(const QString& key, std::function<void(std::optional<QString>)> done) = 0;
    // Keeps `password` under `key`; the reason when it could not.
    virtual void write(const QString& key, const QString& password, std::function<void(QString failure)> done) = 0;
    // Forgets the password kept under `key`, if any.
    virtual void forget(const QString& key) = 0;
};

// The desktop's keyring (the program's interaction may name another: interaction.h).
Keyring& desktopKeyring();

} // namespace app
