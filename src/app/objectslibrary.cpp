#include "objectslibrary.h"

#include "PasswordDialog.h"
#include "keyring.h"
#include "messages.h"
#include "storechoice.h"

#include "store/postgresdialect.h"

#include <QDir>
#include <QInputDialog>
#include <QStandardPaths>

namespace app {

namespace {
QString g_pathForTesting;
ObjectsLibrary::ObjectChoice g_choiceForTesting;

const char16_t* const kWorkWithoutObjects = u"Программа работает дальше без базы объектов.";
const char16_t* const kNotRemembered = u"Пароль не запомнен: %1";

// The server's database as the prompt, the keyring and the session's password name it.
QString serverName(const store::StoreLocation& where)
{
    return store::PostgresDialect().where(where);
}
} // namespace

ObjectsLibrary::ObjectsLibrary() = default;
ObjectsLibrary::~ObjectsLibrary()
{
    delete m_passwordDialog.data();
}

QString ObjectsLibrary::defaultPath()
{
    if (!g_pathForTesting.isEmpty())
        return g_pathForTesting;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QString::fromUtf16(store::kObjectsFileName));
}

void ObjectsLibrary::setPathForTesting(const QString& path)
{
    g_pathForTesting = path;
}

store::ObjectStore* ObjectsLibrary::store(QWidget* parent)
{
    if (m_store)
        return m_store.get();
    const StoreChoice choice = loadStoreChoice();
    if (!choice.server) {
        core::Result<std::unique_ptr<store::ObjectStore>> opened =
            store::openObjectStore(store::localFile(defaultPath()));
        if (!opened) {
            showMessage(parent, opened.reason() + QLatin1Char('\n') + QString::fromUtf16(kWorkWithoutObjects),
                        MessageKind::Critical);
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
            store::FailureKind kind = store::FailureKind::Other;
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
        [parent](const QString& failure) {
            if (!failure.isEmpty())
                showMessage(parent, failure + QLatin1Char('\n') + QString::fromUtf16(kWorkWithoutObjects),
                            MessageKind::Critical);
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
    if (first.kind != store::FailureKind::PasswordWanted) {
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
    keyring().read(name, [=, this](std::optional<QString> kept) mutable {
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
            if (withKept.kind != store::FailureKind::PasswordWanted) {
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
    connect(dialog, &TPasswordDialog::connected, this,
            [this, name, connected, over](const QString& password, bool remember) {
                m_passwordOf = name;
                m_password = password;
                if (!remember) {
                    keyring().forget(name);
                } else {
                    keyring().write(name, password, [over](const QString& failure) {
                        if (!failure.isEmpty())
                            showMessage(over, QString::fromUtf16(kNotRemembered).arg(failure), MessageKind::Warning);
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

void ObjectsLibrary::setObjectChoiceForTesting(ObjectChoice choice)
{
    g_choiceForTesting = std::move(choice);
}

bool ObjectsLibrary::askForObject(QWidget* parent)
{
    store::ObjectStore* objects = store(parent);
    if (!objects)
        return false;
    const core::Result<QList<store::ObjectRecord>> known = objects->objects();
    if (!known) {
        showMessage(parent, known.reason(), MessageKind::Critical);
        return false;
    }
    QStringList names;
    for (const store::ObjectRecord& object : *known)
        names << object.fields.name;
    QString chosen;
    if (g_choiceForTesting) {
        chosen = g_choiceForTesting(names);
    } else {
        bool ok = false;
        chosen = QInputDialog::getItem(parent, QStringLiteral("Объект"),
                                       QStringLiteral("Объект не выбран. Выберите объект или введите название нового:"),
                                       names, 0, true, &ok);
        if (!ok)
            chosen.clear();
    }
    chosen = chosen.trimmed();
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
        showMessage(parent, made.reason(), MessageKind::Critical);
        return false;
    }
    setCurrentObject(*made, chosen);
    return true;
}

} // namespace app
