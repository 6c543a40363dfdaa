/*
 * Builds resource paths from a picture's name, without checking that such a picture exists.
 */
#include "core/maker/pictures.h"

namespace core {

QString picturePath(const QString& name)
{
    return QStringLiteral(":/pictures/") + name + QStringLiteral(".jpg");
}

QString screenPicturePath(const QString& name)
{
    return QStringLiteral(":/pictures/screen/") + name + QStringLiteral(".jpg");
}

} // namespace core
