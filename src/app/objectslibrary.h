#pragma once
// The customer objects as the program uses them: the database the user chose (the file in the
// user's data folder or where the program's interaction says, or the team's PostgreSQL server:
// storechoice.h), opened the first time it is needed (at start only to find the current object
// remembered from the last run in a file), and the current object, under which the working
// windows keep their documents, remembered in the user's settings.
// The program remembers in the user's settings that it keeps a database at that path: one
// gone missing or left empty there is reported, offering the daily copies, never silently
// made anew. A damaged database is reported and opened for reading only; the copies are
// listed by day and one is put back on the user's word, the replaced file set aside.

#include "messages.h"
#include "storechoice.h"

#include "core/base/customerobject.h"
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

// An object's fields as the documents take them (its notes aside).
core::CustomerObject customerObjectOf(const store::ObjectFields& fields);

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

    // The database, opened on first use. When it cannot be opened the user reads its path and
    // the reason (over `parent`), with what can be done (a copy put back, a new database made,
    // where the file is gone), and gets none unless one of those opened it; the next use tries
    // again. A database opened for reading only is reported so. A server that wants a
    // password gets the one of this session or of the keyring, else the user is asked
    // (TPasswordDialog, over `parent`, not blocking): none is returned meanwhile, and
    // storeOpened() tells when it is there.
    store::ObjectStore* store(QWidget* parent);
    bool isOpen() const { return m_store != nullptr; }
    // Whether the user is being asked for the server's password.
    bool isAskingPassword() const { return !m_passwordDialog.isNull(); }

    // The database the user chose, as the interaction's settings keep it; a choice kept that
    // is not the one open lets go of it (the current object with it), so that the next use
    // opens the one chosen.
    StoreChoice storeChoice() const;
    void setStoreChoice(const StoreChoice& choice);
    // Lets go of the open database; the current object goes with it.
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
    // Whether the database is open and takes changes.
    bool isWritable() const { return m_store && m_store->readOnlyReason().isEmpty(); }

    // Deletes the object with its documents; one current is current no more. The reason
    // when it was not deleted.
    core::Result<> deleteObject(qint64 id);
    // Deletes the object's document with all its versions. The reason when it was not deleted.
    core::Result<> deleteDocument(qint64 object, qint64 document);

    // "Проверить базу": every page of the database checked, the user told what was found.
    void checkDatabase(QWidget* parent);
    // "Восстановить из копии…": the copies listed by day, one chosen, put in the database's
    // place once the user agrees (the replaced file set aside), the database opened again.
    // True when a copy was put back.
    bool restoreFromCopy(QWidget* parent);
    // Tells the user what a change made all the same left undone (today's copy not written).
    void tellNotice(QWidget* parent);

    // The current object: its id (0 for none) and its name.
    qint64 currentObject() const { return m_current; }
    QString currentName() const { return m_currentName; }
    // What the status bar shows: the current object's name, or that there is none.
    QString currentCaption() const;
    void setCurrentObject(qint64 id, const QString& name);
    // The document of the current object last saved or chosen (0 for none), which the objects
    // window keeps chosen; none again once another object is current.
    qint64 currentDocument() const { return m_currentDocument; }
    void setCurrentDocument(qint64 id) { m_currentDocument = id; }
    // At start: the current object of the last run is current again, by the id and name kept
    // in the settings, without the database being opened (nothing of it is read or asked for at
    // start, a server's password neither); the database's first use keeps it if it is still
    // there and forgets it without a word if it is not.
    void restoreCurrentObject();
    // The current object's fields, as the documents take them; none when none is current or
    // it cannot be read now (the user is told why over `parent`).
    std::optional<core::CustomerObject> currentFields(QWidget* parent);

    // Asks which object to keep a document with, none being current: one of the objects, or
    // a new one by the name typed (the interaction's object choice); it becomes the current
    // one. False when the user cancels.
    bool askForObject(QWidget* parent);

Q_SIGNALS:
    void currentObjectChanged(const QString& caption);
    // The object is gone with its documents: their keys mean nothing now.
    void objectDeleted(qint64 id);
    // The document is gone with its versions: its key means nothing now.
    void documentDeleted(qint64 id);
    // Another database is in the place of the one open before (a copy put back, another one
    // chosen): every key of an object or document kept from before means nothing now.
    void databaseReplaced();
    // The server's database was opened after the user gave its password.
    void storeOpened();
    // Another program (a colleague) changed the objects or their documents.
    void changedElsewhere();

private:
    // A failure the user reads over `parent` (which may be none), with further buttons.
    void tell(QWidget* parent, const QString& text, const QList<MessageButton>& buttons = {}) const;
    store::StoreLocation location() const;
    // Whether the program keeps a database at this path (it opened one here before).
    bool madeHere() const;
    void rememberMade(bool made) const;
    // The buttons of a message about a database that cannot be used as it is: a copy put back
    // (when there are copies), a new database made (when `offerNew`).
    QList<MessageButton> remedies(QWidget* parent, bool offerNew);
    // Opens the database; the failure told with its remedies.
    void open(QWidget* parent);
    // Opens the server's database, asking its password when it must.
    void openServer(QWidget* parent, const StoreChoice& choice);
    // The database opened; the first time after restoreCurrentObject() made the object of the
    // last run current again, that object is checked: still there, or no longer current.
    void adopt(std::unique_ptr<store::ObjectStore> opened);
    void askPassword(QWidget* parent, store::StoreLocation where, const QString& error,
                     std::function<Attempt(const store::StoreLocation&)> attempt, std::function<void()> connected,
                     std::function<void(const QString&)> failed);
    // The keyring the interaction names, else the desktop's.
    Keyring& keys() const;

    const Interaction& m_interaction;
    std::unique_ptr<store::ObjectStore> m_store;
    bool m_restorePending = false; // the current object of the last run, when the database opens
    qint64 m_current = 0;
    QString m_currentName;
    qint64 m_currentDocument = 0;
    QPointer<TPasswordDialog> m_passwordDialog;
    // The password the server took in this session, for the database it names; in memory
    // only.
    QString m_passwordOf;
    QString m_password;
};

} // namespace app
