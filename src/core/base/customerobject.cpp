/*
 * Picks a customer object's field by its enumerator and decides whether a text field may be
 * overwritten with such a value.
 */
#include "core/base/customerobject.h"

namespace core {

QString objectField(const CustomerObject& object, ObjectField field)
{
    switch (field) {
    case ObjectField::Name:
        return object.name;
    case ObjectField::Address:
        return object.address;
    case ObjectField::Customer:
        return object.customer;
    case ObjectField::Contact:
        return object.contact;
    }
    return {};
}

std::optional<QString> objectFieldText(const QString& shown, const QString& sample, const QString& filled,
                                       const std::optional<QString>& objectValue)
{
    // Blank text is never the user's own. With sample "A" and last fill "B", a shown "B" is
    // refilled while "C" is kept.
    const bool usersOwn = !shown.trimmed().isEmpty() && shown != sample && (filled.isEmpty() || shown != filled);
    if (usersOwn)
        return std::nullopt;
    const QString value = objectValue ? objectValue->trimmed() : QString();
    return value.isEmpty() ? sample : value;
}

} // namespace core
