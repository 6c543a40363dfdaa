#include "objectslibrary.h"

#include "messages.h"

#include <QDir>
#include <QStandardPaths>

namespace app {

namespace {
QString g_pathForTesting;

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
    core::Result<std::unique_ptr<store::ObjectStore>> opened = store::ObjectStore::open(defaultPath());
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

} // namespace app
