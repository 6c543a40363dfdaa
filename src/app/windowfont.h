#pragma once
// The one font of the program's windows: Liberation Sans, Arial's metric twin on Debian, at
// the design's pixel sizes. The yardstick of the start-up benchmark uses it too.

#include <QFont>
#include <QString>

namespace app {

inline constexpr int kWindowFontPixelSize = 12;

inline QFont windowFont(int pixelSize = kWindowFontPixelSize)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace app
