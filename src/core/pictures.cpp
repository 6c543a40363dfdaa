/*
 * Builds the resource paths of the JPEG pictures from a bare picture name, and picks that name for
 * a selection mode.
 */
#include "pictures.h"

namespace core {

QString picturePath(const QString& name)
{
    return QStringLiteral(":/pictures/") + name + QStringLiteral(".jpg");
}

QString screenPicturePath(const QString& name)
{
    return QStringLiteral(":/pictures/screen/") + name + QStringLiteral(".jpg");
}

QString familyPictureName(SelectionMode mode)
{
    switch (mode) {
    case SelectionMode::Hydroelevator:
        return QStringLiteral("hydroelevator");
    case SelectionMode::ControlValve:
        return QStringLiteral("control_valve");
    case SelectionMode::MixingValve:
        return QStringLiteral("mixing_valve");
    // Leaves the switch for the shared return, which also answers a value outside the enumerators.
    case SelectionMode::Regulator:
        break;
    }
    return QStringLiteral("pressure_regulator");
}

} // namespace core
