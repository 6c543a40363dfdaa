#include "objectfields.h"

#include <QLineEdit>

namespace app {

ObjectFilledEdit::ObjectFilledEdit(QLineEdit* edit, core::ObjectField field)
    : m_edit(edit), m_field(field), m_sample(edit->text())
{
}

void ObjectFilledEdit::take(const std::optional<core::CustomerObject>& object)
{
    const std::optional<QString> value = object ? std::optional(core::objectField(*object, m_field)) : std::nullopt;
    const std::optional<QString> text = core::objectFieldText(m_edit->text(), m_sample, m_filled, value);
    if (!text)
        return;
    m_edit->setText(*text);
    // As the edit keeps it (a field cut to the edit's length is still the object's).
    m_filled = *text == m_sample ? QString() : m_edit->text();
}

void ObjectFilledEdit::documentShown(const std::optional<core::CustomerObject>& object)
{
    const QString value = object ? core::objectField(*object, m_field).trimmed() : QString();
    m_filled = !value.isEmpty() && m_edit->text() == value ? value : QString();
}

} // namespace app
