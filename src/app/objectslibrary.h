#pragma once
// The customer objects as the program uses them: the database the user chose (the file in
// the user's data folder or where the program's interaction says, or the team's PostgreSQL
// server: storechoice.h), opened the first time it is needed (never at start), and the
// current object, under which the working windows keep their documents.

#include "store/objectstore.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QWidget;
class TPasswordDialog;

namespace app {

class Keyring;
struct Interaction;

inline constexpr const char16_t* kNoCurrentObject = u"Объект не выбран";

class ObjectsLibrary : public QObject {
    Q_OBJECT
public:
    // Asks and tells the user through `interaction`, which must outlive the library, and
    // opens the database file it names.
    explicit ObjectsLibrary(const Interaction& interaction);
    ~ObjectsLibrary() override;

    // The database file of the user: objects.sqlite in the user's data folder.
    static QString defaultPath();
    // The database file this library opens: the interaction's, else the user's.
    QString path() const;

    // The database, opened on first use. When it cannot be opened the user reads where it is
    // and the reason (over `parent`) and gets none; the next use tries again. A server that
    // wants a password gets the one of this session or of the keyring, else the user is asked
    // (TPasswordDialog, over `parent`, not blocking): none is returned meanwhile, and
    // storeOpened() tells when it is there.
    store::ObjectStore* store(QWidget* parent);
    bool isOpen() const { return m_store != nullptr; }
    // Whether the user is being asked for the server's password.
    bool isAskingPassword() const { return !m_passwordDialog.isNull(); }

    // Lets go of the open database (after the user chose another); the current object goes
    // with it. The next use opens the one chosen.
    void closeStore();

    // A connection attempt to the server of a location (its password set): why it failed,
    // empty when it did not, and what the failure was.
    struct Attempt {
        QString failure;
        store::Refusal kind = store::Refusal::Other;
    };
    // Connects to the server of `where` as the server wants it: without a password first
    // (libpq then reads ~/.pgpass or PGPASSFILE) or with this session's, then with the one
    // the keyring keeps, then asking the user. `attempt` tries one location; `connected`
    // runs once it succeeded, `failed` with the reason of a failure other than a password
    // (empty when the user gave up).
    void connectToServer(QWidget* parent, store::StoreLocation where,
                         std::function<Attempt(const store::StoreLocation&)> attempt, std::function<void()> connected,
                         std::function<void(const QString& failure)> failed);

    // The current object: its id (0 for none) and its name.
    qint64 currentObject() const { return m_current; }
    QString currentName() const { return m_currentName; }
    // What the status bar shows: the current object's name, or that there is none.
    QString currentCaption() const;
    void setCurrentObject(qint64 id, const QString& name);

    // Asks which object to keep a document with, none being current: one of the objects, or
    // a new one by the name typed (the interaction's object choice); it becomes the current
    // one. False when the user cancels.
    bool askForObject(QWidget* parent);

Q_SIGNALS:
    void currentObjectChanged(const QString& caption);
    // The database was opened after the user gave the server's password.
    void storeOpened();
    // The open database was let go: ids kept of its objects and documents mean nothing now.
    void storeClosed();
    // Another program (a colleague) changed the objects or their documents.
    void changedElsewhere();

private:
    // A failure the user reads over `parent` (which may be none).
    void tell(QWidget* parent, const QString& text) const;
    // The keyring the interaction names, else the desktop's.
    Keyring& keys() const;
    void adopt(std::unique_ptr<store::ObjectStore> opened);
    void askPassword(QWidget* parent, store::StoreLocation where, const QString& error,
                     std::function<Attempt(const store::StoreLocation&)> attempt, std::function<void()> connected,
                     std::function<void(const QString&)> failed);

    const Interaction& m_interaction;
    std::unique_ptr<store::ObjectStore> m_store;
    qint64 m_current = 0;
    QString m_currentName;
    QPointer<TPasswordDialog> m_passwordDialog;
    // The password the server took in this session, for the database it names; in memory
    // only.
    QString m_passwordOf;
    QString m_password;
};

} // namespace app
