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

// Reads a picture file, scaled to fit `box` keeping or not its proportions where a box is
// given. The format is told, so that the reader does not load every image plugin of the
// system to ask which one knows the file; the JPEG decoder scales while it reads, faster
// and lighter than decoding the whole picture and scaling it afterwards.
QImage readPicture(const QString& file, QSize box = {}, Qt::AspectRatioMode mode = Qt::KeepAspectRatio)
{
    QImageReader reader(file, QFileInfo(file).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    if (box.isValid())
        reader.setScaledSize(reader.size().scaled(box, mode));
    return reader.read();
}

} // namespace

PicturesAhead::PicturesAhead(const QStringList& files, qreal dpr)
    : m_dpr(dpr), m_reading(std::async(std::launch::async, [files, dpr] {
          QHash<QString, QImage> read;
          for (const QString& file : files)
              read.insert(file, readPicture(fileForRatio(file, dpr)));
          return read;
      }))
{
}

PicturesAhead::~PicturesAhead()
{
    if (m_reading.valid())
        m_reading.wait();
}

QImage PicturesAhead::take(const QString& file, qreal dpr)
{
    if (m_reading.valid())
        m_read = m_reading.get();
    return dpr == m_dpr ? m_read.take(file) : QImage();
}

void showPicture(QLabel* label, const QString& file, Qt::AspectRatioMode mode, PicturesAhead* ahead)
{
    const qreal dpr = label->devicePixelRatioF();
    const QSize box = label->size() * dpr;
    if (QImage image = ahead ? ahead->take(file, dpr) : QImage(); !image.isNull()) {
        const QSize size = image.size().scaled(box, mode);
        if (size != image.size())
            image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QPixmap picture = QPixmap::fromImage(std::move(image));
        picture.setDevicePixelRatio(dpr);
        label->setPixmap(picture);
        return;
    }
    QPixmap picture = QPixmap::fromImage(readPicture(fileForRatio(file, dpr), box, mode));
    picture.setDevicePixelRatio(dpr);
    label->setPixmap(picture);
}

QIcon applicationIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(
            QPixmap::fromImage(readPicture(QStringLiteral(":/icons/hicolor/%1x%1/apps/podbor.png").arg(size))));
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
