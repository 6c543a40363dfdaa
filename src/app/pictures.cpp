#include "pictures.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

namespace app {

namespace {

// The file of a picture for a screen of the given pixel ratio: on a dense screen its
// "name@2x" version where there is one.
QString fileForRatio(const QString& file, qreal dpr)
{
    if (dpr <= 1)
        return file;
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    const QString dense = file.left(dot) + QStringLiteral("@2x") + file.mid(dot);
    return QFile::exists(dense) ? dense : file;
}

} // namespace

void showPicture(QLabel* label, const QString& file, Qt::AspectRatioMode mode)
{
    const qreal dpr = label->devicePixelRatioF();
    // The JPEG decoder scales while it reads: faster and lighter than decoding the whole
    // picture and scaling it afterwards. The format is told, so that the reader does not
    // load every image plugin of the system to ask which one knows the file.
    const QString chosen = fileForRatio(file, dpr);
    QImageReader reader(chosen, QFileInfo(chosen).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    reader.setScaledSize(reader.size().scaled(label->size() * dpr, mode));
    QPixmap picture = QPixmap::fromImage(reader.read());
    picture.setDevicePixelRatio(dpr);
    label->setPixmap(picture);
}

QIcon applicationIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64}) {
        QImageReader reader(QStringLiteral(":/icons/hicolor/%1x%1/apps/podbor.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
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
