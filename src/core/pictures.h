#pragma once
// The pictures, resources of the core: each product picture drawn for the reports at three times the
// size of its box on the main window (":/pictures/<name>.jpg"), and for the main window at the
// size of its box and twice that (":/pictures/screen/<name>.jpg", "<name>@2x.jpg").

#include "core/sizing.h"

#include <QString>

namespace core {

QString picturePath(const QString& name);
QString screenPicturePath(const QString& name);

// The picture of the product family a selection mode sizes.
QString familyPictureName(SelectionMode mode);

} // namespace core
