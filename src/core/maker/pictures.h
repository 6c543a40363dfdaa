#pragma once
// The pictures, resources of the core (":/pictures/<name>.jpg"): the factory photograph and
// the product pictures, these drawn at three times the size of their boxes on the main
// window for the reports, and for the main window at the size of the box and twice that
// (":/pictures/screen/<name>.jpg", "<name>@2x.jpg").

#include <QString>

namespace core {

QString picturePath(const QString& name);
QString screenPicturePath(const QString& name);

} // namespace core
