#include "objectslibrary.h"

#include "PasswordDialog.h"
#include "interaction.h"
#include "keyring.h"
#include "storechoice.h"

#include "store/postgresdialect.h"

#include <QDir>
#include <QStandardPaths>

namespace app {

namespace {
const char16_t* const kWorkWithoutObjects = u"Программа работает дальше без базы объектов.";
const char16_t* const kNotRemembered = u"Пароль не запомнен: %1";

// The server's database as the prompt, the keyring and the session's password name it.
QString serverName(const store::StoreLocation& where)
{
    return store::PostgresDialect(where).where(where.database);
}
} // namespace

ObjectsLibrary::ObjectsLibrary(const Interaction& interaction) : m_interaction(interaction) {}
ObjectsLibrary::~ObjectsLibrary()
{
    delete m_passwordDialog.data();
}

QString ObjectsLibrary::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QString::fromUtf16(store::kObjectsFileName));
}

QString ObjectsLibrary::path() const
{
    return m_interaction.objectsPath.isEmpty() ? defaultPath() : m_interaction.objectsPath;
}

Keyring& ObjectsLibrary::keys() const
{
    return m_interaction.keyring ? *m_interaction.keyring : desktopKeyring();
}

void ObjectsLibrary::tell(QWidget* parent, const QString& text) const
{
    m_interaction.message(parent, text, MessageKind::Critical, {});
}

store::ObjectStore* ObjectsLibrary::store(QWidget* parent)
{
    if (m_store)
        return m_store.get();
    const StoreChoice choice = loadStoreChoice();
    if (!choice.server) {
        core::Result<std::unique_ptr<store::ObjectStore>> opened = store::openObjectStore(store::localFile(path()));
        if (!opened) {
            tell(parent, opened.reason() + QLatin1Char('\n') + QString::fromUtf16(kWorkWithoutObjects));
            return nullptr;
        }
        adopt(std::move(opened).value());
        return m_store.get();
    }
    if (m_passwordDialog) {
        m_passwordDialog->raise();
        m_passwordDialog->activateWindow();
        return nullptr;
    }
    // Opened here at once when the server needs no password from the user; else later.
    auto opened = std::make_shared<std::unique_ptr<store::ObjectStore>>();
    auto atOnce = std::make_shared<bool>(true);
    connectToServer(
        parent, serverLocation(choice),
        [opened](const store::StoreLocation& where) {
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
            if (!failure.isEmpty())
                tell(parent, failure + QLatin1Char('\n') + QString::fromUtf16(kWorkWithoutObjects));
        });
    *atOnce = false;
    return m_store.get();
}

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
    if (first.kind != store::Refusal::PasswordWanted) {
        failed(first.failure);
        return;
    }
    if (!where.password.isEmpty()) {
        // The password of this session is no longer the server's.
        askPassword(parent, where, first.failure, attempt, connected, failed);
        return;
    }
    QPointer<ObjectsLibrary> self(this);
    QPointer<QWidget> over(parent);
    keys().read(name, [=, this](std::optional<QString> kept) mutable {
        if (!self)
            return;
        if (kept) {
            where.password = *kept;
            const Attempt withKept = attempt(where);
            if (withKept.failure.isEmpty()) {
                m_passwordOf = name;
                m_password = *kept;
                connected();
                return;
            }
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

void ObjectsLibrary::askPassword(QWidget* parent, store::StoreLocation where, const QString& error,
                                 std::function<Attempt(const store::StoreLocation&)> attempt,
                                 std::function<void()> connected, std::function<void(const QString&)> failed)
{
    const QString name = serverName(where);
    auto* dialog = new TPasswordDialog(parent, name, [where, attempt](const QString& password) mutable {
        where.password = password;
        return attempt(where).failure;
    });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->showError(error);
    m_passwordDialog = dialog;
    QPointer<QWidget> over(parent);
    QPointer<ObjectsLibrary> self(this);
    connect(dialog, &TPasswordDialog::connected, this,
            [this, name, connected, over, self](const QString& password, bool remember) {
                m_passwordOf = name;
                m_password = password;
                if (!remember) {
                    keys().forget(name);
                } else {
                    keys().write(name, password, [over, self](const QString& failure) {
                        if (self && !failure.isEmpty())
                            self->m_interaction.message(over, QString::fromUtf16(kNotRemembered).arg(failure),
                                                        MessageKind::Warning, {});
                    });
                }
                connected();
            });
    connect(dialog, &QDialog::rejected, this, [failed] { failed(QString()); });
    dialog->open();
}

void ObjectsLibrary::adopt(std::unique_ptr<store::ObjectStore> opened)
{
    m_store = std::move(opened);
    m_store->setChangedElsewhere([this] { Q_EMIT changedElsewhere(); });
}

void ObjectsLibrary::closeStore()
{
    if (!m_store)
        return;
    m_store.reset();
    setCurrentObject(0, {});
    Q_EMIT storeClosed();
}

QString ObjectsLibrary::currentCaption() const
{
    return m_current == 0 ? QString::fromUtf16(kNoCurrentObject) : QStringLiteral("Объект: ") + m_currentName;
}

void ObjectsLibrary::setCurrentObject(qint64 id, const QString& name)
{
    m_current = id;
    m_currentName = id == 0 ? QString() : name;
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
    const QString chosen = m_interaction.objectChoice(parent, names).trimmed();
    if (chosen.isEmpty())
        return false;
    for (const store::ObjectRecord& object : *known)
        if (object.fields.name == chosen) {
            setCurrentObject(object.id, chosen);
            return true;
        }
    store::ObjectFields fields;
    fields.name = chosen;
    const core::Result<qint64> made = objects->createObject(fields);
    if (!made) {
        tell(parent, made.reason());
        return false;
    }
    setCurrentObject(*made, chosen);
    return true;
}

} // namespace app
