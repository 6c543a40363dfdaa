/*
 * Holds the one open objects database and the current object for the program's windows. store()
 * opens the database on first use, from the local file or the server named in the settings, and
 * both ways end in adopt(). A server may need a password from the keyring or the user, which
 * arrives later; store() then returns null and storeOpened() follows once connected. The current
 * object's id and name are kept in the settings, and signals tell the windows when the object, its
 * documents or the whole database change.
 */
#include "objectslibrary.h"

#include "PasswordDialog.h"
#include "interaction.h"
#include "keyring.h"
#include "objectlistmodel.h"

#include "store/postgresdialect.h"

#include "core/base/clock.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <memory>
#include <utility>

namespace app {

namespace {
const char16_t* const kWorkWithoutObjects = u"Программа работает дальше без базы объектов.";
// %1: the database, %2: what is wrong with it.
const char16_t* const kReadOnlyMessage =
    u"База объектов \"%1\" повреждена: %2.\nОна открыта только для чтения: документы можно открыть, распечатать "
    u"и выгрузить, изменения не сохраняются.";
const char16_t* const kCopiesOffered = u"Базу можно восстановить из резервной копии: «Восстановить из копии…».";
const char16_t* const kNoCopies = u"Резервных копий этой базы нет.";
const char16_t* const kCheckedMessage = u"База объектов \"%1\" проверена: повреждений не найдено.";
const char16_t* const kNoCopiesMessage =
    u"Резервных копий базы объектов \"%1\" нет: копия делается при первом изменении базы за день.";
const char16_t* const kChooseCopyTitle = u"Восстановить из копии";
const char16_t* const kChooseCopyText = u"Резервные копии базы объектов \"%1\", последняя первой:";
// %1: the day of the copy, %2: when the file was written.
const char16_t* const kCopyItem = u"%1 (записана %2)";
// %1: the database, %2: the day of the copy.
const char16_t* const kReplaceQuestion =
    u"Заменить базу объектов \"%1\" копией от %2? Изменения, сделанные после этого, в базе пропадут; нынешний "
    u"файл не удаляется, а переименовывается и остается в той же папке.";
const char16_t* const kRestoredMessage = u"База объектов восстановлена из копии от %1.";
const char16_t* const kSetAsideMessage = u"Прежний файл сохранен как \"%1\".";
const char16_t* const kRestoreButton = u"Восстановить из копии…";
const char16_t* const kNewDatabaseButton = u"Создать новую базу";
const char16_t* const kNotRemembered = u"Пароль не запомнен: %1";
const char16_t* const kServerCopiesMessage =
    u"База объектов на сервере \"%1\": ее резервные копии делает администратор сервера.";

// What the program remembers: the databases it keeps, by path, and the current object.
const QString kMadeKey = QStringLiteral("objects/databases");
// The id and the name are written together by setCurrentObject() and read together at the start;
// an id of 0 means no current object.
const QString kCurrentKey = QStringLiteral("objects/current");
const QString kCurrentNameKey = QStringLiteral("objects/currentName");

// The server's database as the prompt, the keyring and the session's password name it.
QString serverName(const store::StoreLocation& where)
{
    // The keyring keeps passwords under this text, so a change in its form would leave the
    // passwords already kept unfound.
    return store::PostgresDialect(where).where(where.database);
}
} // namespace

ObjectsLibrary::ObjectsLibrary(const Interaction& interaction) : m_interaction(interaction) {}
ObjectsLibrary::~ObjectsLibrary()
{
    // The dialog belongs to a window and could outlast the library; deleting it here takes its
    // prompt away too. A dialog already closed has left the pointer null, and deleting null does
    // nothing.
    delete m_passwordDialog.data();
}

Keyring& ObjectsLibrary::keys() const
{
    // A keyring named by the interaction goes before the desktop's, so a test need not touch the
    // user's own passwords.
    return m_interaction.keyring ? *m_interaction.keyring : desktopKeyring();
}

StoreChoice ObjectsLibrary::storeChoice() const
{
    // Read from the settings at each call: there is no copy here that could fall behind them.
    return loadStoreChoice(*settingsOf(m_interaction));
}

void ObjectsLibrary::setStoreChoice(const StoreChoice& choice)
{
    // Compared before saving, since storeChoice() reads the very settings the next line
    // overwrites. An unchanged choice leaves the open database alone.
    const bool changed = !(choice == storeChoice());
    saveStoreChoice(*settingsOf(m_interaction), choice);
    if (changed)
        closeStore();
}

void ObjectsLibrary::closeStore()
{
    if (!m_store)
        return;
    // Closed before the signals go out, so a receiver that calls store() opens the database chosen
    // now. The current object goes as well, because its id means nothing in another database.
    m_store.reset();
    setCurrentObject(0, {});
    Q_EMIT databaseReplaced();
}

// Takes ownership of a store just opened, which must not be null; the local file and the server
// both come through here.
void ObjectsLibrary::adopt(std::unique_ptr<store::ObjectStore> opened)
{
    m_store = std::move(opened);
    m_store->setChangedElsewhere([this] { Q_EMIT changedElsewhere(); });
    // The object of the last run, current since the start, is checked now: still there (under
    // its name of today), or forgotten.
    if (!std::exchange(m_restorePending, false) || m_current == 0)
        return;
    if (const core::Result<store::ObjectRecord> object = m_store->object(m_current))
        setCurrentObject(m_current, object->fields.name);
    else if (m_store->findObjects(QString(), 0, 1))
        setCurrentObject(0, {}); // deleted since: the database itself reads
}

void ObjectsLibrary::restoreCurrentObject()
{
    // The object current when the program last ended is current again, by the id and the name
    // kept with it. The database is not opened for it, so that the start reads nothing of it;
    // its first use checks that the object is still there (adopt()).
    const std::unique_ptr<QSettings> settings = settingsOf(m_interaction);
    const qint64 id = settings->value(kCurrentKey, 0).toLongLong();
    const QString name = settings->value(kCurrentNameKey).toString();
    // Half a record is not restored: both the id and the name are needed, as the caption shows the
    // name before the database is read.
    if (m_store || id == 0 || name.isEmpty())
        return;
    // Set directly instead of through setCurrentObject(), which would write back to the settings
    // what was just read from them.
    m_current = id;
    m_currentName = name;
    m_restorePending = true;
    Q_EMIT currentObjectChanged(currentCaption());
}

core::CustomerObject customerObjectOf(const store::ObjectFields& fields)
{
    // The values are matched by position, so their order must stay that of core::CustomerObject.
    return {fields.name, fields.address, fields.customer, fields.contact};
}

std::optional<core::CustomerObject> ObjectsLibrary::currentFields(QWidget* parent)
{
    // With no current object the database is not even opened, so a window that merely asks does
    // not bring up a password dialog or an error.
    store::ObjectStore* objects = m_current == 0 ? nullptr : store(parent);
    if (!objects)
        return std::nullopt;
    const core::Result<store::ObjectRecord> object = objects->object(m_current);
    if (!object) {
        tell(parent, object.reason());
        return std::nullopt;
    }
    return customerObjectOf(object->fields);
}

QString ObjectsLibrary::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QString::fromUtf16(store::kObjectsFileName));
}

QString ObjectsLibrary::path() const
{
    // The interaction may name another file; an empty path means the default one in the user's
    // application data folder.
    return m_interaction.objectsPath.isEmpty() ? defaultPath() : m_interaction.objectsPath;
}

void ObjectsLibrary::tell(QWidget* parent, const QString& text, const QList<MessageButton>& buttons) const
{
    m_interaction.message(parent, text, MessageKind::Critical, buttons);
}

store::StoreLocation ObjectsLibrary::location() const
{
    // The last value tells the store whether this file is known to have been made before;
    // remedies() clears that mark when the user wants a new database.
    return {QString::fromUtf16(store::kSqliteBackend), path(), madeHere()};
}

bool ObjectsLibrary::madeHere() const
{
    // The path is made absolute and cleaned so that one file has one spelling:
    // "/data/x/../objects.db" is looked up as "/data/objects.db". rememberMade() must use the same
    // form.
    const QString at = QDir::cleanPath(QFileInfo(path()).absoluteFilePath());
    return settingsOf(m_interaction)->value(kMadeKey).toStringList().contains(at);
}

void ObjectsLibrary::rememberMade(bool made) const
{
    const QString at = QDir::cleanPath(QFileInfo(path()).absoluteFilePath());
    const std::unique_ptr<QSettings> settings = settingsOf(m_interaction);
    QStringList known = settings->value(kMadeKey).toStringList();
    // Removed first in either case, so a path is listed at most once however often its database is
    // opened.
    known.removeAll(at);
    if (made)
        known.append(at);
    settings->setValue(kMadeKey, known);
}

// Builds the buttons that go with a message about a bad database. Their actions run after the
// message has closed and call back into restoreFromCopy() or open(), so open() can be entered
// again from its own message.
QList<MessageButton> ObjectsLibrary::remedies(QWidget* parent, bool offerNew)
{
    QList<MessageButton> buttons;
    // Restoring is offered only where a copy exists.
    if (!store::backupsOf(location()).isEmpty())
        buttons.append({QString::fromUtf16(kRestoreButton), [this, parent] { restoreFromCopy(parent); }});
    if (offerNew)
        buttons.append({QString::fromUtf16(kNewDatabaseButton), [this, parent] {
                            // With the mark gone, open() treats the path as one where no database
                            // has been yet, instead of reporting the file as missing again.
                            rememberMade(false);
                            open(parent);
                        }});
    return buttons;
}

void ObjectsLibrary::open(QWidget* parent)
{
    store::Refusal refusal = store::Refusal::Other;
    core::Result<std::unique_ptr<store::ObjectStore>> opened = store::openObjectStore(location(), &refusal);
    if (!opened) {
        // Only a refusal with a kind of its own gets buttons, and a new database is offered only
        // for a missing file, never in place of a damaged one that still exists.
        const bool remedied = refusal != store::Refusal::Other;
        tell(parent, opened.reason() + QLatin1Char('\n') + QString::fromUtf16(kWorkWithoutObjects),
             remedied ? remedies(parent, refusal == store::Refusal::Missing) : QList<MessageButton>{});
        return;
    }
    adopt(std::move(opened).value());
    // Marked only after a successful opening; from then on a vanished file is reported as missing.
    rememberMade(true);
    // A damaged database stays open for reading: the message comes on top of a store already
    // adopted, and store() returns it.
    const QString damage = m_store->readOnlyReason();
    if (!damage.isEmpty()) {
        const QList<MessageButton> buttons = remedies(parent, false);
        tell(parent,
             QString::fromUtf16(kReadOnlyMessage).arg(m_store->where(), damage) + QLatin1Char('\n')
                 + QString::fromUtf16(buttons.isEmpty() ? kNoCopies : kCopiesOffered),
             buttons);
    }
}

store::ObjectStore* ObjectsLibrary::store(QWidget* parent)
{
    if (m_store)
        return m_store.get();
    const StoreChoice choice = storeChoice();
    if (choice.server)
        openServer(parent, choice);
    else
        open(parent);
    // Read from the member and not from the calls above: a button in open()'s message may have
    // opened the database meanwhile, and a server waiting for its password leaves this null.
    return m_store.get();
}

void ObjectsLibrary::openServer(QWidget* parent, const StoreChoice& choice)
{
    // A second command while the password is being asked brings the dialog forward instead of
    // starting another connection.
    if (m_passwordDialog) {
        m_passwordDialog->raise();
        m_passwordDialog->activateWindow();
        return;
    }
    // Opened here at once when the server needs no password from the user; else later.
    auto opened = std::make_shared<std::unique_ptr<store::ObjectStore>>();
    // Shared, because the functions below may run long after this one has returned. While it is
    // true, the caller of store() gets the database as the return value and needs no signal; later
    // successes are announced by storeOpened().
    auto atOnce = std::make_shared<bool>(true);
    connectToServer(
        parent, serverLocation(choice),
        [opened](const store::StoreLocation& where) {
            // Each try opens the store for real and keeps it in `opened`, so a successful check of
            // a password is already the connection.
            store::Refusal kind = store::Refusal::Other;
            core::Result<std::unique_ptr<store::ObjectStore>> made = store::openObjectStore(where, &kind);
            if (!made)
                return Attempt{made.reason(), kind};
            *opened = std::move(made).value();
            return Attempt{};
        },
        [this, opened, atOnce] {
            adopt(std::move(*opened));
            if (!*atOnce)
                Q_EMIT storeOpened();
        },
        [this, parent](const QString& failure) {
            // An empty failure means the user closed the password dialog: there is nothing to
            // tell.
            if (!failure.isEmpty())
                tell(parent, failure + QLatin1Char('\n') + QString::fromUtf16(kWorkWithoutObjects));
        });
    *atOnce = false;
}

// Tries passwords in order of cost: the one of this session or none, then the keyring's, then the
// user's. It ends in one call of `connected` or `failed`, at once or later; only a refusal that
// asks for a password leads to the next step.
void ObjectsLibrary::connectToServer(QWidget* parent, store::StoreLocation where,
                                     std::function<Attempt(const store::StoreLocation&)> attempt,
                                     std::function<void()> connected, std::function<void(const QString&)> failed)
{
    const QString name = serverName(where);
    where.password = m_passwordOf == name ? m_password : QString();
    const Attempt first = attempt(where);
    if (first.failure.isEmpty()) {
        connected();
        return;
    }
    // Another password would not cure this refusal, so it is reported straight away.
    if (first.kind != store::Refusal::PasswordWanted) {
        failed(first.failure);
        return;
    }
    // The keyring is passed over here: the user is asked at once and sees why the session's
    // password was refused.
    if (!where.password.isEmpty()) {
        // The password of this session is no longer the server's.
        askPassword(parent, where, first.failure, attempt, connected, failed);
        return;
    }
    // The keyring answers later, when the library or the window may be gone: without the library
    // the answer is dropped, without the window the dialog opens with no parent.
    QPointer<ObjectsLibrary> self(this);
    QPointer<QWidget> over(parent);
    keys().read(name, [=, this](std::optional<QString> kept) mutable {
        if (!self)
            return;
        if (kept) {
            where.password = *kept;
            const Attempt withKept = attempt(where);
            if (withKept.failure.isEmpty()) {
                // Remembered for the session, so that the next connection to this server does
                // without the keyring. The name goes with it so that the password is not tried on
                // another server.
                m_passwordOf = name;
                m_password = *kept;
                connected();
                return;
            }
            // The server no longer objects to the password but to something else, so asking the
            // user would not help.
            if (withKept.kind != store::Refusal::PasswordWanted) {
                failed(withKept.failure);
                return;
            }
            askPassword(over, where, withKept.failure, attempt, connected, failed);
            return;
        }
        // The server merely asked for a password: nothing failed yet.
        askPassword(over, where, QString(), attempt, connected, failed);
    });
}

// Shows the password dialog and returns at once; the outcome comes through `connected` or
// `failed`.
void ObjectsLibrary::askPassword(QWidget* parent, store::StoreLocation where, const QString& error,
                                 std::function<Attempt(const store::StoreLocation&)> attempt,
                                 std::function<void()> connected, std::function<void(const QString&)> failed)
{
    const QString name = serverName(where);
    // The dialog tries each typed password through this function and gets the reason for the
    // refusal, or an empty text when the database opened.
    auto* dialog = new TPasswordDialog(parent, name, [where, attempt](const QString& password) mutable {
        where.password = password;
        return attempt(where).failure;
    });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->showError(error);
    // openServer() looks at this pointer to see that a question is open; since the dialog deletes
    // itself on closing, it becomes null without further care.
    m_passwordDialog = dialog;
    QPointer<QWidget> over(parent);
    QPointer<ObjectsLibrary> self(this);
    connect(dialog, &TPasswordDialog::connected, this,
            [this, name, connected, over, self](const QString& password, bool remember) {
                m_passwordOf = name;
                m_password = password;
                if (!remember) {
                    // Leaving the password unremembered also removes one kept earlier; otherwise
                    // the old one would be tried at the next start.
                    keys().forget(name);
                } else {
                    // Keeping the password is a side matter: the connection goes on without
                    // waiting, and a failure only brings a warning.
                    keys().write(name, password, [over, self](const QString& failure) {
                        if (self && !failure.isEmpty())
                            self->m_interaction.message(over, QString::fromUtf16(kNotRemembered).arg(failure),
                                                        MessageKind::Warning, {});
                    });
                }
                connected();
            });
    // Cancelling is passed on as an empty failure, which openServer() takes as nothing to report.
    connect(dialog, &QDialog::rejected, this, [failed] { failed(QString()); });
    // open() does not wait as exec() would, which is why store() has returned null by the time the
    // user types.
    dialog->open();
}

core::Result<> ObjectsLibrary::deleteObject(qint64 id)
{
    // The database is not opened for a deletion: an id can only come from one that is open.
    if (!m_store)
        return core::fail(QString::fromUtf16(kWorkWithoutObjects));
    const core::Result<> deleted = m_store->deleteObject(id);
    if (!deleted)
        return deleted;
    // Cleared before the signal, so receivers of objectDeleted() no longer find the deleted object
    // current. Clearing it also drops the current document.
    if (m_current == id)
        setCurrentObject(0, {});
    Q_EMIT objectDeleted(id);
    return {};
}

core::Result<> ObjectsLibrary::deleteDocument(qint64 object, qint64 document)
{
    if (!m_store)
        return core::fail(QString::fromUtf16(kWorkWithoutObjects));
    const core::Result<> deleted = m_store->deleteDocument(object, document);
    if (!deleted)
        return deleted;
    // Only the reference to this document is dropped; the object it belonged to stays current.
    if (m_currentDocument == document)
        m_currentDocument = 0;
    Q_EMIT documentDeleted(document);
    return {};
}

void ObjectsLibrary::tellNotice(QWidget* parent)
{
    if (!m_store)
        return;
    const QString notice = m_store->takeNotice();
    if (!notice.isEmpty())
        m_interaction.message(parent, notice, MessageKind::Warning, {});
}

void ObjectsLibrary::checkDatabase(QWidget* parent)
{
    store::ObjectStore* objects = store(parent);
    if (!objects)
        return;
    const core::Result<> checked = objects->checkIntegrity();
    if (checked) {
        m_interaction.message(parent, QString::fromUtf16(kCheckedMessage).arg(objects->where()),
                              MessageKind::Information, {});
        return;
    }
    // A failed check has two meanings: with a read-only reason the database is damaged, without
    // one the check itself could not be carried out.
    const QString damage = objects->readOnlyReason();
    if (damage.isEmpty()) {
        tell(parent, checked.reason()); // it could not be checked
        return;
    }
    const QList<MessageButton> buttons = remedies(parent, false);
    tell(parent,
         QString::fromUtf16(kReadOnlyMessage).arg(objects->where(), damage) + QLatin1Char('\n')
             + QString::fromUtf16(buttons.isEmpty() ? kNoCopies : kCopiesOffered),
         buttons);
}

// Replaces the local file with a backup the user picks. Returns true once the file has been
// replaced, even if opening it afterwards brings a message of its own.
bool ObjectsLibrary::restoreFromCopy(QWidget* parent)
{
    // Copies of a server's database are not the program's to restore, so this case ends before any
    // local file is looked at.
    if (const StoreChoice choice = storeChoice(); choice.server) {
        m_interaction.message(parent, QString::fromUtf16(kServerCopiesMessage).arg(serverName(serverLocation(choice))),
                              MessageKind::Information, {});
        return false;
    }
    const store::StoreLocation at = location();
    const QString where = QDir::toNativeSeparators(QFileInfo(at.database).absoluteFilePath());
    const QList<store::StoreBackup> copies = store::backupsOf(at);
    if (copies.isEmpty()) {
        m_interaction.message(parent, QString::fromUtf16(kNoCopiesMessage).arg(where), MessageKind::Information, {});
        return false;
    }
    // The items keep the order of `copies`, so the chosen index serves for both lists.
    QStringList items;
    for (const store::StoreBackup& copy : copies)
        items.append(QString::fromUtf16(kCopyItem).arg(core::shortDate(copy.day), momentText(copy.made)));
    const int chosen = m_interaction.itemChoice(parent, QString::fromUtf16(kChooseCopyTitle),
                                                QString::fromUtf16(kChooseCopyText).arg(where), items);
    // An index outside the list, such as a negative one, counts as cancelling.
    if (chosen < 0 || chosen >= copies.size())
        return false;
    const store::StoreBackup& copy = copies[chosen];
    if (!m_interaction.yesNo(parent, QString::fromUtf16(kReplaceQuestion).arg(where, core::shortDate(copy.day))))
        return false;
    // The database is let go of before its file is replaced.
    const bool wasOpen = m_store != nullptr;
    m_store.reset();
    const core::Result<QString> restored = store::restoreBackup(at, copy);
    if (!restored) {
        // The old database is opened again only if it was open before; otherwise the next store()
        // does it.
        tell(parent, restored.reason());
        if (wasOpen)
            open(parent);
        return false;
    }
    // The current document's id belongs to the replaced database and may mean another document, or
    // none, in the copy.
    m_currentDocument = 0;
    Q_EMIT databaseReplaced();
    QString told = QString::fromUtf16(kRestoredMessage).arg(core::shortDate(copy.day));
    // An empty name means no earlier file was set aside, so that sentence is left out.
    if (!restored->isEmpty())
        told += QLatin1Char(' ') + QString::fromUtf16(kSetAsideMessage).arg(*restored);
    m_interaction.message(parent, told, MessageKind::Information, {});
    rememberMade(true);
    open(parent);
    // The current object stays current where the copy has it.
    const core::Result<store::ObjectRecord> current = m_store && m_current != 0
        ? m_store->object(m_current)
        : core::Result<store::ObjectRecord>(core::fail(QString()));
    // Called even when the object is unchanged, as its name in the copy may be an older one. An
    // object made after the copy is not found there, and 0 leaves none current.
    setCurrentObject(current ? m_current : 0, current ? current->fields.name : QString());
    return true;
}

QString ObjectsLibrary::currentCaption() const
{
    return m_current == 0 ? QString::fromUtf16(kNoCurrentObject) : QStringLiteral("Объект: ") + m_currentName;
}

void ObjectsLibrary::setCurrentObject(qint64 id, const QString& name)
{
    // Setting the same object again, after a change of name for example, keeps the current
    // document; another object drops it.
    if (id != m_current)
        m_currentDocument = 0;
    m_current = id;
    m_currentName = id == 0 ? QString() : name;
    const std::unique_ptr<QSettings> settings = settingsOf(m_interaction);
    settings->setValue(kCurrentKey, id);
    settings->setValue(kCurrentNameKey, m_currentName);
    // Sent last, when the members and the settings already agree with the caption.
    Q_EMIT currentObjectChanged(currentCaption());
}

bool ObjectsLibrary::askForObject(QWidget* parent)
{
    store::ObjectStore* objects = store(parent);
    if (!objects)
        return false;
    const core::Result<QList<store::ObjectRecord>> known = objects->objects();
    if (!known) {
        tell(parent, known.reason());
        return false;
    }
    QStringList names;
    for (const store::ObjectRecord& object : *known)
        names << object.fields.name;
    // An empty answer means the user cancelled; blanks around a typed name are dropped before it
    // is compared or stored.
    const QString chosen = m_interaction.objectChoice(parent, names).trimmed();
    if (chosen.isEmpty())
        return false;
    // A name already known picks the existing object instead of making a second one; where several
    // share the name, the first in the list is taken.
    for (const store::ObjectRecord& object : *known)
        if (object.fields.name == chosen) {
            setCurrentObject(object.id, chosen);
            return true;
        }
    // A new name creates the object with its other fields left as they are by default.
    store::ObjectFields fields;
    fields.name = chosen;
    const core::Result<qint64> made = objects->createObject(fields);
    if (!made) {
        tell(parent, made.reason());
        return false;
    }
    setCurrentObject(*made, chosen);
    // Only creating has written to the database here, so only this path looks for a notice from
    // the store.
    tellNotice(parent);
    return true;
}

} // namespace app
