#include "objectslibrary.h"

#include "interaction.h"
#include "rememberedchoices.h"

#include <QDir>
#include <QStandardPaths>

namespace app {

namespace {
const char16_t* const kWorkWithoutObjects = u"Программа работает дальше без базы объектов.";
} // namespace

ObjectsLibrary::ObjectsLibrary(const Interaction& interaction, RememberedChoices* choices)
    : m_interaction(interaction), m_choices(choices)
{
}
ObjectsLibrary::~ObjectsLibrary() = default;

QString ObjectsLibrary::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QString::fromUtf16(store::kObjectsFileName));
}

QString ObjectsLibrary::path() const
{
    return m_interaction.objectsPath.isEmpty() ? defaultPath() : m_interaction.objectsPath;
}

void ObjectsLibrary::tell(QWidget* parent, const QString& text) const
{
    m_interaction.message(parent, text, MessageKind::Critical, {});
}

core::Result<store::ObjectStore*> ObjectsLibrary::opened()
{
    if (!m_store) {
        core::Result<std::unique_ptr<store::ObjectStore>> made = store::openObjectStore(
            {QString::fromUtf16(store::kSqliteBackend), path()});
        if (!made)
            return core::fail(made.reason());
        m_store = std::move(made).value();
    }
    return m_store.get();
}

store::ObjectStore* ObjectsLibrary::store(QWidget* parent)
{
    const core::Result<store::ObjectStore*> objects = opened();
    if (!objects) {
        tell(parent, objects.reason() + QLatin1Char('\n') + QString::fromUtf16(kWorkWithoutObjects));
        return nullptr;
    }
    return *objects;
}

core::CustomerObject customerObjectOf(const store::ObjectFields& fields)
{
    return {fields.name, fields.address, fields.customer, fields.contact};
}

std::optional<core::CustomerObject> ObjectsLibrary::currentFields(QWidget* parent)
{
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

QString ObjectsLibrary::currentCaption() const
{
    return m_current == 0 ? QString::fromUtf16(kNoCurrentObject) : QStringLiteral("Объект: ") + m_currentName;
}

void ObjectsLibrary::setCurrentObject(qint64 id, const QString& name)
{
    m_current = id;
    m_currentName = id == 0 ? QString() : name;
    if (m_choices)
        m_choices->setCurrentObject(id);
    Q_EMIT currentObjectChanged(currentCaption());
}

void ObjectsLibrary::restoreCurrentObject()
{
    const qint64 remembered = m_choices ? m_choices->currentObject() : 0;
    if (remembered == 0)
        return;
    const core::Result<store::ObjectStore*> objects = opened();
    if (!objects)
        return; // it may be there the next time
    const core::Result<QList<store::ObjectRecord>> known = (*objects)->objects();
    if (!known)
        return;
    for (const store::ObjectRecord& object : *known)
        if (object.id == remembered) {
            setCurrentObject(remembered, object.fields.name);
            return;
        }
    setCurrentObject(0, {}); // deleted since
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
