#pragma once
// Pictures of the windows: decoded from the resources at the size they are shown, in the
// device pixels of the screen the window is on, so that they stay sharp on dense screens.

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <Qt>

#include <future>

class QEvent;
class QIcon;
class QLabel;

namespace app {

// Pictures read on another thread while the window that shows them is being made, each at
// the size it was drawn at for a screen of the given pixel ratio.
class PicturesAhead {
public:
    PicturesAhead(const QStringList& files, qreal dpr);
    ~PicturesAhead();
    PicturesAhead(const PicturesAhead&) = delete;
    PicturesAhead& operator=(const PicturesAhead&) = delete;

    // The picture read ahead for a file at a pixel ratio; a null image when none was.
    QImage take(const QString& file, qreal dpr);

private:
    qreal m_dpr;
    std::future<QHash<QString, QImage>> m_reading;
    QHash<QString, QImage> m_read;
};

// Shows the picture `file` in `label`, scaled into the label's box (keeping its proportions
// or filling the box) at the label's device pixel ratio. On a dense screen the file's
// "name@2x" version is taken where there is one. A picture read ahead is taken from `ahead`.
void showPicture(QLabel* label, const QString& file, Qt::AspectRatioMode mode = Qt::KeepAspectRatio,
                 PicturesAhead* ahead = nullptr);

// The program's icon, in the sizes title bars and task lists show.
QIcon applicationIcon();

// True for an event after which a window's device pixel ratio may differ: the window moved
// to another screen, or its screen changed its scale. The window then shows its pictures again.
bool devicePixelRatioMayHaveChanged(const QEvent* event);

} // namespace app
