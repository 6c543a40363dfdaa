#include "clientarea.h"

#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWindow>

namespace app {

namespace {

constexpr char kFixedBorder[] = "podborFixedBorder";

// The scroll area of a client area: it asks for the whole size of its controls.
class ClientArea : public QScrollArea {
public:
    explicit ClientArea(QWidget* content)
    {
        setObjectName(QStringLiteral("clientArea"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(false);
        // Tab walks the controls inside, not the area.
        setFocusPolicy(Qt::NoFocus);
        viewport()->setFocusProxy(nullptr);
        setWidget(content);
    }
    QSize sizeHint() const override { return widget() ? widget()->size() : QScrollArea::sizeHint(); }
    QSize minimumSizeHint() const override { return {0, 0}; }
};

// A fixed border: only the close box in the title bar, unless the window chose its buttons.
void setBorder(QWidget* window, Border border)
{
    window->setProperty(kFixedBorder, border == Border::Fixed);
    if (border == Border::Fixed && !(window->windowFlags() & Qt::CustomizeWindowHint))
        window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void sizeToFull(QWidget* window)
{
    const QSize full = fullSize(window);
    if (window->property(kFixedBorder).toBool())
        window->setFixedSize(full);
    else
        window->resize(full);
}

} // namespace

void setUpClientArea(QMainWindow* window, QSize contentSize, Border border)
{
    QWidget* content = window->takeCentralWidget();
    content->setFixedSize(contentSize);
    window->setCentralWidget(new ClientArea(content));
    setBorder(window, border);
    sizeToFull(window);
}

void setUpClientArea(QWidget* window, QSize contentSize, Border border)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("clientContent"));
    if (QLayout* layout = window->layout())
        content->setLayout(layout); // takes the layout and the controls it holds
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == content || child->isWindow())
            continue;
        const QRect place = child->geometry();
        const bool shown = !child->isHidden();
        child->setParent(content);
        child->setGeometry(place);
        child->setVisible(shown);
    }
    content->setFixedSize(contentSize);
    auto* frame = new QVBoxLayout(window);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new ClientArea(content));
    setBorder(window, border);
    sizeToFull(window);
}

QSize fullSize(const QWidget* window)
{
    const auto* area = window->findChild<const QScrollArea*>(QStringLiteral("clientArea"));
    QSize size = area && area->widget() ? area->widget()->size() : window->sizeHint();
    if (const auto* main = qobject_cast<const QMainWindow*>(window)) {
        if (const QWidget* menu = main->menuWidget())
            size.rheight() += menu->sizeHint().height();
        for (const QWidget* bar : main->findChildren<const QWidget*>(Qt::FindDirectChildrenOnly))
            if (bar->inherits("QStatusBar"))
                size.rheight() += std::max(bar->height(), bar->sizeHint().height());
    }
    return size;
}

void fitToScreen(QWidget* window, const QScreen* screen)
{
    if (!screen)
        screen = window->screen();
    if (!screen)
        return;
    window->winId(); // the frame is known once the window has its platform window
    QMargins frame = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    if (frame.isNull())
        frame = QMargins(4, 30, 4, 4); // a title bar and borders, before the window manager tells
    const QRect free = screen->availableGeometry();
    const QSize room(free.width() - frame.left() - frame.right(), free.height() - frame.top() - frame.bottom());
    const QSize size = fullSize(window).boundedTo(room);
    if (window->property(kFixedBorder).toBool())
        window->setFixedSize(size);
    else
        window->resize(size);

    // Within the free area, frame included.
    QRect placed(window->pos(), size + QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
    placed.moveLeft(std::clamp(placed.left(), free.left(), std::max(free.left(), free.right() + 1 - placed.width())));
    placed.moveTop(std::clamp(placed.top(), free.top(), std::max(free.top(), free.bottom() + 1 - placed.height())));
    if (placed.topLeft() != window->pos())
        window->move(placed.topLeft());
}

} // namespace app
