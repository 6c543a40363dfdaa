#include "rememberedchoices.h"

#include "asuser.h"

#include <QComboBox>
#include <QSettings>

namespace app {

namespace {
const QString kCurrentObjectKey = QStringLiteral("objects/current");
} // namespace

RememberedChoices::RememberedChoices(const QString& path)
    : m_settings(path.isEmpty() ? std::make_unique<QSettings>()
                                : std::make_unique<QSettings>(path, QSettings::IniFormat))
{
}

RememberedChoices::~RememberedChoices() = default;

QString choiceKey(const QString& window, const QString& list)
{
    return window + QLatin1Char('/') + list;
}

void RememberedChoices::keep(const QString& key, const QString& value)
{
    m_settings->setValue(key, value);
    m_settings->sync(); // kept at once: a program brought down keeps what was chosen
}

void RememberedChoices::remember(QComboBox* list, const QString& key)
{
    // By the item's text: a list whose items change keeps a choice it still has.
    const int kept = list->findText(m_settings->value(key).toString());
    if (kept >= 0 && kept != list->currentIndex())
        chooseAsUser(list, kept);
    QObject::connect(list, &QComboBox::currentIndexChanged, list,
                     [this, list, key] { keep(key, list->currentText()); });
}

qint64 RememberedChoices::currentObject() const
{
    return m_settings->value(kCurrentObjectKey, 0).toLongLong();
}

void RememberedChoices::setCurrentObject(qint64 id)
{
    keep(kCurrentObjectKey, QString::number(id));
}

} // namespace app
