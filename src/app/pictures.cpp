#include "pictures.h"

#include <QEvent>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

namespace app {

void showPicture(QLabel* label, const QString& file, Qt::AspectRatioMode mode)
{
    const qreal dpr = label->devicePixelRatioF();
    // The JPEG decoder scales while it reads: faster and lighter than decoding the whole
    // picture and scaling it afterwards.
    QImageReader reader(file);
    reader.setScaledSize(reader.size().scaled(label->size() * dpr, mode));
    QPixmap picture = QPixmap::fromImage(reader.read());
    picture.setDevicePixelRatio(dpr);
    label->setPixmap(picture);
}

bool devicePixelRatioMayHaveChanged(const QEvent* event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    if (event->type() == QEvent::DevicePixelRatioChange)
        return true;
#endif
    return event->type() == QEvent::ScreenChangeInternal;
}

} // namespace app
