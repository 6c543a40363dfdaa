// The yardstick of the start-up measurement: a Qt Widgets program that shows one empty
// window, started and measured exactly as the real program (bench/startup_podbor.cpp).
// With --label the window holds one line of Cyrillic text in the program's font instead,
// which shows what any window with text pays at start for the font machinery.

#include "startup_probe.h"

#include "app/windowfont.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[])
{
    const long long mainNs = startupprobe::monotonicNs();
    const bool withLabel = argc > 1 && std::strcmp(argv[1], "--label") == 0;
    QApplication application(argc, argv);
    QWidget window;
    window.resize(400, 300);
    if (withLabel) {
        QApplication::setFont(app::windowFont());
        auto* label = new QLabel(QStringLiteral("Подбор оборудования теплового пункта"), &window);
        label->move(10, 10);
    }
    new startupprobe::FirstPaint(&window, mainNs, [] { QCoreApplication::quit(); });
    window.show();
    return application.exec();
}
