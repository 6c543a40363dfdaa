/*
 * Sizes windows around a fixed area of controls and keeps them within the screen, scrolling the
 * controls when they do not fit. The setup calls store the content size and border kind as dynamic
 * properties on the window, and the sizing functions read them back; without a stored size the
 * window's size hint serves. Fitting compares the full size with the room left inside the frame,
 * wraps the controls if either dimension is too large, then sizes and places the window. Separate
 * helpers centre a window, set its font and lay out a hidden widget.
 */
#include "clientarea.h"

#include <QCoreApplication>
#include <QLayout>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace app {

namespace {

constexpr char kFixedBorder[] = "podborFixedBorder";
constexpr char kContentSize[] = "podborContentSize";

// The scroll area a client area goes into when the window is smaller than the area: it asks
// for the whole size of the controls.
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
    // No lower limit, so a layout can make the area as small as the screen requires.
    QSize minimumSizeHint() const override { return {0, 0}; }
};

bool hasFixedBorder(const QWidget* window)
{
    return window->property(kFixedBorder).toBool();
}

// A fixed border: only the close box in the title bar, unless the window chose its buttons.
void setBorder(QWidget* window, Border border)
{
    // Stored before any sizing, because setSize reads it to choose between a fixed and a resizable
    // window.
    window->setProperty(kFixedBorder, border == Border::Fixed);
    if (border == Border::Fixed && !(window->windowFlags() & Qt::CustomizeWindowHint))
        window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void setSize(QWidget* window, QSize size)
{
    if (hasFixedBorder(window))
        window->setFixedSize(size);
    else
        window->resize(size);
}

// Puts the window's controls into a scroll area, once.
void makeScrollable(QWidget* window)
{
    if (window->findChild<QScrollArea*>(QStringLiteral("clientArea"), Qt::FindDirectChildrenOnly))
        return;
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        // takeCentralWidget releases the controls without deleting them; replacing the central
        // widget while it still held them would delete them.
        if (main->centralWidget()->objectName() != QLatin1String("clientArea"))
            main->setCentralWidget(new ClientArea(main->takeCentralWidget()));
        return;
    }
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("clientContent"));
    // The layout has to leave the window first: a widget holds one layout, and the frame below
    // needs that place.
    if (QLayout* layout = window->layout())
        content->setLayout(layout); // takes the layout and the controls it holds
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == content || child->isWindow())
            continue;
        // setParent hides a child and moves it to the origin, so place and visibility are saved
        // first. isHidden reports explicit hiding; isVisible would also be false merely because
        // the window is not shown yet.
        const QRect place = child->geometry();
        const bool shown = !child->isHidden();
        child->setParent(content);
        child->setGeometry(place);
        child->setVisible(shown);
    }
    content->setFixedSize(window->property(kContentSize).toSize());
    auto* frame = new QVBoxLayout(window);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new ClientArea(content));
}

} // namespace

void centreWindow(QWidget* window, const QWidget* over)
{
    window->winId(); // its frame is known once it has its platform window
    QRect frame = window->frameGeometry();
    if (over && over->isVisible())
        frame.moveCenter(over->frameGeometry().center());
    else if (const QScreen* screen = window->screen())
        frame.moveCenter(screen->availableGeometry().center());
    else
        return;
    window->move(frame.topLeft());
}

void applyWindowFont(QWidget* window, int pixelSize)
{
    QFont f = window->font();
    f.setPixelSize(pixelSize);
    window->setFont(f);
}

void setUpClientArea(QMainWindow* window, QSize contentSize, Border border)
{
    window->setProperty(kContentSize, contentSize);
    window->centralWidget()->setFixedSize(contentSize);
    setBorder(window, border);
    setSize(window, fullSize(window));
}

void setUpClientArea(QWidget* window, QSize contentSize, Border border)
{
    window->setProperty(kContentSize, contentSize);
    setBorder(window, border);
    setSize(window, fullSize(window));
}

QSize fullSize(const QWidget* window)
{
    // The menu and status bar add to the content height: 953 by 530 with a menu 22 high gives 953
    // by 552.
    QSize size = window->property(kContentSize).toSize();
    if (!size.isValid())
        return window->sizeHint();
    if (const auto* main = qobject_cast<const QMainWindow*>(window)) {
        if (const QWidget* menu = main->menuWidget())
            size.rheight() += menu->sizeHint().height();
        if (const auto* status = main->findChild<const QStatusBar*>(QString(), Qt::FindDirectChildrenOnly))
            size.rheight() += std::max(status->height(), status->sizeHint().height());
    }
    return size;
}

namespace {

QMargins frameOf(QWidget* window)
{
    window->winId(); // the frame is known once the window has its platform window
    QMargins frame = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    if (frame.isNull())
        frame = QMargins(4, 30, 4, 4); // a title bar and borders, before the window manager tells
    return frame;
}

} // namespace

QSize roomOnScreen(QWidget* window, const QScreen* screen)
{
    // The window's own screen stands in for a null one; with neither, the room is practically
    // unlimited. For example, a free area of 1920 by 1040 with margins 4, 30, 4, 4 leaves 1912 by
    // 1006.
    if (!screen)
        screen = window->screen();
    if (!screen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    const QMargins frame = frameOf(window);
    const QRect free = screen->availableGeometry();
    return {free.width() - frame.left() - frame.right(), free.height() - frame.top() - frame.bottom()};
}

void fitToScreen(QWidget* window, const QScreen* screen)
{
    if (!screen)
        screen = window->screen();
    if (!screen)
        return;
    const QMargins frame = frameOf(window);
    const QRect free = screen->availableGeometry();
    const QSize room = roomOnScreen(window, screen);
    const QSize full = fullSize(window);
    if (full.width() > room.width() || full.height() > room.height())
        makeScrollable(window);
    // Each dimension is cut separately: 953 by 552 in a room of 800 by 600 becomes 800 by 552.
    const QSize size = full.boundedTo(room);
    setSize(window, size);

    // Within the free area, frame included.
    QRect placed(window->pos(), size + QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
    // QRect::right() is left plus width minus one, hence the added 1: a free area from 0 to 1919
    // and a framed width of 961 allow a left edge up to 959. The inner max keeps the upper bound
    // from falling below the lower, which std::clamp requires.
    placed.moveLeft(std::clamp(placed.left(), free.left(), std::max(free.left(), free.right() + 1 - placed.width())));
    placed.moveTop(std::clamp(placed.top(), free.top(), std::max(free.top(), free.bottom() + 1 - placed.height())));
    if (placed.topLeft() != window->pos())
        window->move(placed.topLeft());
}

namespace {

// Qt holds back move and resize events for hidden widgets and marks them pending until the show.
// This sends them now and clears the marks so that showing does not repeat them. A parent goes
// before its children, since its resize may lay them out and leave new events pending on them.
void deliverHeldEvents(QWidget* widget)
{
    if (widget->testAttribute(Qt::WA_PendingMoveEvent)) {
        QMoveEvent moved(widget->pos(), QPoint());
        QCoreApplication::sendEvent(widget, &moved);
        widget->setAttribute(Qt::WA_PendingMoveEvent, false);
    }
    if (widget->testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent resized(widget->size(), QSize());
        QCoreApplication::sendEvent(widget, &resized);
        widget->setAttribute(Qt::WA_PendingResizeEvent, false);
    }
    for (QObject* child : widget->children())
        if (auto* inner = qobject_cast<QWidget*>(child); inner && !inner->isWindow())
            deliverHeldEvents(inner);
}

} // namespace

void layOutHidden(QWidget* widget, const QRect& geometry)
{
    // Polishing comes first, so that style and font are settled before the layout measures
    // anything.
    widget->ensurePolished();
    widget->setGeometry(geometry);
    deliverHeldEvents(widget);
}

} // namespace app
