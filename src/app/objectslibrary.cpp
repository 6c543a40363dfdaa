#include "objectslibrary.h"

#include "messages.h"

#include <QDir>
#include <QInputDialog>
#include <QStandardPaths>

namespace app {

namespace {
QString g_pathForTesting;
ObjectsLibrary::ObjectChoice g_choiceForTesting;

const char16_t* const kWorkWithoutObjects = u"Программа работает дальше без базы объектов.";
} // namespace

ObjectsLibrary::ObjectsLibrary() = default;
ObjectsLibrary::~ObjectsLibrary() = default;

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
    core::Result<std::unique_ptr<store::ObjectStore>> opened = store::openObjectStore(store::localFile(defaultPath()));
    if (!opened) {
        showMessage(parent, opened.reason() + QLatin1Char('\n') + QString::fromUtf16(kWorkWithoutObjects),
                    MessageKind::Critical);
        return nullptr;
    }
    m_store = std::move(opened).value();
    return m_store.get();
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
