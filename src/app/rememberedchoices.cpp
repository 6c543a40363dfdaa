#include "rememberedchoices.h"

#include "asuser.h"
#include "interaction.h"

#include <QComboBox>
#include <QSettings>

namespace app {

RememberedChoices::RememberedChoices(const Interaction& interaction) : m_settings(settingsOf(interaction)) {}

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

} // namespace app
