#pragma once
// The program's style: the platform's own style, except that the standard icons the windows
// ask for while the program starts are read with their image format named. Qt reads its
// standard icons from PNG files without naming the format, and then asks every image plugin
// installed on the system whether it knows PNG, loading each of them and its libraries (a
// dozen with the usual desktop image formats) before the main window can show.

#include <QProxyStyle>

namespace app {

class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    ProgramStyle();
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace app
