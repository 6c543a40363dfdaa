#include "style.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QWidget>

namespace app {

namespace {

// An icon of the PNG files given, read as PNG; a null icon when none of them could be read.
QIcon pngIcon(const QString& stem, std::initializer_list<int> sizes)
{
    QIcon icon;
    for (int size : sizes) {
        QImageReader reader(stem + QString::number(size) + QStringLiteral(".png"), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace

ProgramStyle::ProgramStyle() = default;

QIcon ProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option, const QWidget* widget) const
{
    // The overflow button of a menu bar, made with every menu bar.
    const QString images = QStringLiteral(":/qt-project.org/styles/commonstyle/images/");
    QIcon icon;
    if (standardIcon == SP_ToolBarHorizontalExtensionButton) {
        const bool rightToLeft = (widget ? widget->layoutDirection() : QGuiApplication::layoutDirection())
            == Qt::RightToLeft;
        icon = pngIcon(images + (rightToLeft ? QStringLiteral("toolbar-ext-h-rtl-") : QStringLiteral("toolbar-ext-h-")),
                       {8, 16, 32});
    } else if (standardIcon == SP_ToolBarVerticalExtensionButton) {
        icon = pngIcon(images + QStringLiteral("toolbar-ext-v-"), {5, 10, 20});
    }
    // Anything else, and the same icons where a Qt of another version keeps them elsewhere,
    // as the platform's style gives them.
    return icon.isNull() ? QProxyStyle::standardIcon(standardIcon, option, widget) : icon;
}

} // namespace app
