/*
 * Stores passwords in the desktop's keyring through QtKeychain. Each call starts a job of its own,
 * which runs on the event loop and deletes itself when finished (QtKeychain's default), so the
 * jobs are neither kept nor freed here.
 */
#include "keyring.h"

#include <qt6keychain/keychain.h>

namespace app {

namespace {

// The program's entries in the keyring.
const QString kService = QStringLiteral("podbor");

class DesktopKeyring : public Keyring {
public:
    void read(const QString& key, std::function<void(std::optional<QString>)> done) override
    {
        auto* job = new QKeychain::ReadPasswordJob(kService);
        job->setKey(key);
        job->setInsecureFallback(false); // never a file in clear
        QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job* finished) {
            const auto* reading = static_cast<QKeychain::ReadPasswordJob*>(finished);
            // A missing entry and a missing keyring both come out as none: the caller has one case
            // to handle.
            if (reading->error() == QKeychain::NoError)
                done(reading->textData());
            else
                done(std::nullopt);
        });
        job->start();
    }

    void write(const QString& key, const QString& password, std::function<void(QString)> done) override
    {
        auto* job = new QKeychain::WritePasswordJob(kService);
        job->setKey(key);
        job->setInsecureFallback(false);
        job->setTextData(password);
        QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job* finished) {
            // An empty string means the password was kept; any error gives its text as the reason.
            done(finished->error() == QKeychain::NoError ? QString() : finished->errorString());
        });
        job->start();
    }

    void forget(const QString& key) override
    {
        // No handler waits for the outcome, so forgetting a key that has no entry passes silently.
        auto* job = new QKeychain::DeletePasswordJob(kService);
        job->setKey(key);
        job->setInsecureFallback(false);
        job->start();
    }
};

} // namespace

Keyring& desktopKeyring()
{
    static DesktopKeyring desktop;
    return desktop;
}

} // namespace app
