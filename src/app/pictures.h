#pragma once
// Pictures of the windows: decoded from the resources at the size they are shown, in the
// device pixels of the screen the window is on, so that they stay sharp on dense screens.

#include <QString>
#include <Qt>

class QEvent;
class QIcon;
class QLabel;

namespace app {

// Shows the picture `file` in `label`, scaled into the label's box (keeping its proportions
// or filling the box) at the label's device pixel ratio. On a dense screen the file's
// "name@2x" version is taken where there is one.
void showPicture(QLabel* label, const QString& file, Qt::AspectRatioMode mode = Qt::KeepAspectRatio);

// The program's icon, in the sizes title bars and task lists show.
QIcon applicationIcon();

// True for an event after which a window's device pixel ratio may differ: the window moved
// to another screen, or its screen changed its scale. The window then shows its pictures again.
bool devicePixelRatioMayHaveChanged(const QEvent* event);

} // namespace app
