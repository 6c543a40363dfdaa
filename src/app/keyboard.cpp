#include "keyboard.h"

#include <QAction>
#include <QBoxLayout>
#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <climits>

namespace app {

namespace {

bool takesTabFocus(const QWidget* w)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

bool mirrored(const QLayout* layout)
{
    const QWidget* owner = layout->parentWidget();
    return owner && owner->layoutDirection() == Qt::RightToLeft;
}

// The widgets of a layout and of its nested layouts, in the order they are shown.
void layoutOrder(QLayout* layout, QList<QWidget*>& out)
{
    QList<QLayoutItem*> items;
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        struct Placed {
            int row, column;
            QLayoutItem* item;
        };
        QList<Placed> placed;
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            if (mirrored(grid))
                column = -(column + columnSpan - 1);
            placed.append({row, column, grid->itemAt(i)});
        }
        std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        });
        for (const Placed& p : placed)
            items.append(p.item);
    } else if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        struct Placed {
            int row, role;
            QLayoutItem* item;
        };
        QList<Placed> placed;
        for (int i = 0; i < form->count(); ++i) {
            int row = 0;
            QFormLayout::ItemRole role = QFormLayout::LabelRole;
            form->getItemPosition(i, &row, &role);
            placed.append({row, int(role), form->itemAt(i)});
        }
        std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
            return a.row != b.row ? a.row < b.row : a.role < b.role;
        });
        for (const Placed& p : placed)
            items.append(p.item);
    } else {
        for (int i = 0; i < layout->count(); ++i)
            items.append(layout->itemAt(i));
        if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
            const QBoxLayout::Direction d = box->direction();
            const bool horizontal = d == QBoxLayout::LeftToRight || d == QBoxLayout::RightToLeft;
            const bool backwards = d == QBoxLayout::BottomToTop
                || (horizontal && ((d == QBoxLayout::RightToLeft) != mirrored(box)));
            if (backwards)
                std::reverse(items.begin(), items.end());
        }
    }
    for (QLayoutItem* item : items) {
        if (QWidget* w = item->widget())
            out.append(w);
        else if (QLayout* nested = item->layout())
            layoutOrder(nested, out);
    }
}

// Splits widgets into the bands (or columns) that no widget straddles.
QList<QList<QWidget*>> bands(QList<QWidget*> widgets, Qt::Orientation across)
{
    const auto from = [across](const QWidget* w) { return across == Qt::Vertical ? w->y() : w->x(); };
    const auto to = [across](const QWidget* w) {
        return across == Qt::Vertical ? w->y() + w->height() : w->x() + w->width();
    };
    std::stable_sort(widgets.begin(), widgets.end(),
                     [&](const QWidget* a, const QWidget* b) { return from(a) < from(b); });
    QList<QList<QWidget*>> result;
    int end = INT_MIN;
    for (QWidget* w : widgets) {
        if (result.isEmpty() || from(w) >= end)
            result.append(QList<QWidget*>());
        result.last().append(w);
        end = std::max(end, to(w));
    }
    return result;
}

// Widgets placed by position: bands from top to bottom; a band that holds columns,
// column by column from the left; widgets that overlap, top left first.
QList<QWidget*> positionOrder(const QList<QWidget*>& widgets, bool rightToLeft)
{
    if (widgets.size() < 2)
        return widgets;
    QList<QList<QWidget*>> parts = bands(widgets, Qt::Vertical);
    if (parts.size() < 2) {
        parts = bands(widgets, Qt::Horizontal);
        if (rightToLeft)
            std::reverse(parts.begin(), parts.end());
    }
    if (parts.size() < 2) {
        QList<QWidget*> overlapping = widgets;
        std::stable_sort(overlapping.begin(), overlapping.end(), [](const QWidget* a, const QWidget* b) {
            return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
        });
        return overlapping;
    }
    QList<QWidget*> result;
    for (const QList<QWidget*>& part : parts)
        result += positionOrder(part, rightToLeft);
    return result;
}

void collect(QWidget* widget, QList<QWidget*>& out);

// The children of a container: those its layout manages in the layout's order, the others
// (placed by position) after them.
void collectChildren(QWidget* container, QList<QWidget*>& out)
{
    if (auto* window = qobject_cast<QMainWindow*>(container)) {
        if (QWidget* central = window->centralWidget())
            collect(central, out);
        return;
    }
    QList<QWidget*> children;
    for (QObject* object : container->children()) {
        auto* w = qobject_cast<QWidget*>(object);
        if (w && !w->isWindow())
            children.append(w);
    }
    QList<QWidget*> ordered;
    if (QLayout* layout = container->layout()) {
        QList<QWidget*> laidOut;
        layoutOrder(layout, laidOut);
        for (QWidget* w : laidOut) {
            if (children.removeOne(w))
                ordered.append(w);
        }
    }
    ordered += positionOrder(children, container->layoutDirection() == Qt::RightToLeft);
    for (QWidget* w : ordered)
        collect(w, out);
}

void collect(QWidget* widget, QList<QWidget*>& out)
{
    if (widget->focusProxy())
        return; // another control takes its focus
    if (takesTabFocus(widget)) {
        out.append(widget); // a control: what is inside it is its own affair
        return;
    }
    collectChildren(widget, out);
}

// Turns the keypad's decimal key into a comma in the edits it watches.
class KeypadDecimalComma : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool decimalKey = key->key() == Qt::Key_Period || key->key() == Qt::Key_Comma;
            if (decimalKey && (key->modifiers() & Qt::KeypadModifier)) {
                if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && !edit->isReadOnly()) {
                    edit->insert(QStringLiteral(","));
                    return true;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// The menu bar takes the keyboard with its first menu marked, as after a press and release of
// the Alt key (the bar's own way, so that the arrow keys, Enter, the mnemonic letters and Esc
// work as they do after Alt). Where the style has no such way, the first menu opens.
void handMenuBarToKeyboard(QMenuBar* bar)
{
    if (!bar->isVisible())
        return;
    if (bar->style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, bar)) {
        QWidget* focused = QApplication::focusWidget();
        QWidget* target = focused && focused->window() == bar->window() ? focused : bar->window();
        QKeyEvent altOverride(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
        QCoreApplication::sendEvent(target, &altOverride);
        QKeyEvent altPressed(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        QCoreApplication::sendEvent(target, &altPressed);
        QKeyEvent altReleased(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &altReleased);
        if (bar->activeAction())
            return;
    }
    for (QAction* action : bar->actions()) {
        if (action->isVisible() && action->isEnabled() && !action->isSeparator()) {
            bar->setActiveAction(action);
            return;
        }
    }
}

} // namespace

void typeCommaOnKeypadDecimal(const QList<QLineEdit*>& numberFields)
{
    if (numberFields.isEmpty())
        return;
    auto* filter = new KeypadDecimalComma(numberFields.constFirst()->window());
    for (QLineEdit* field : numberFields)
        field->installEventFilter(filter);
}

QList<QWidget*> readingOrder(QWidget* window)
{
    QList<QWidget*> order;
    if (window)
        collectChildren(window, order);
    return order;
}

void setUpKeyboard(QWidget* window)
{
    const QList<QWidget*> order = readingOrder(window);
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    // A read-only area that Tab reaches shows its text cursor, so that the user sees where the
    // focus is, and lets the arrow keys move through its text and select it for copying.
    for (QPlainTextEdit* area : window->findChildren<QPlainTextEdit*>()) {
        area->setTabChangesFocus(true);
        if (area->isReadOnly())
            area->setTextInteractionFlags(area->textInteractionFlags() | Qt::TextSelectableByKeyboard);
    }
    for (QTextEdit* area : window->findChildren<QTextEdit*>()) {
        area->setTabChangesFocus(true);
        if (area->isReadOnly())
            area->setTextInteractionFlags(area->textInteractionFlags() | Qt::TextSelectableByKeyboard);
    }
    for (QPushButton* button : window->findChildren<QPushButton*>())
        button->setAutoDefault(true);
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        if (auto* bar = qobject_cast<QMenuBar*>(main->menuWidget())) {
            auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), window);
            f10->setObjectName(QStringLiteral("menuBarByF10"));
            QObject::connect(f10, &QShortcut::activated, bar, [bar] { handMenuBarToKeyboard(bar); });
        }
    }
}

void closeOnEscape(QWidget* window)
{
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setObjectName(QStringLiteral("closeByEscape"));
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}

void takeUserTo(QWidget* control)
{
    if (!control)
        return;
    control->setFocus(Qt::OtherFocusReason);
    // Where the control stands in an area that scrolls, the area shows it.
    for (QWidget* w = control->parentWidget(); w; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(w))
            area->ensureWidgetVisible(control);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
}

namespace {
// The property of a window that holds the Tab order given by setTabOrder.
constexpr char kTabOrderProperty[] = "podborTabOrder";
} // namespace

void setTabOrder(QWidget* window, const QList<QWidget*>& order)
{
    QObjectList kept;
    for (qsizetype i = 0; i < order.size(); ++i) {
        if (i > 0)
            QWidget::setTabOrder(order[i - 1], order[i]);
        kept.append(order[i]);
    }
    window->setProperty(kTabOrderProperty, QVariant::fromValue(kept));
}

void focusFirstControl(QWidget* window)
{
    QList<QWidget*> order;
    const QVariant given = window->property(kTabOrderProperty);
    if (given.isValid()) {
        for (QObject* control : given.value<QObjectList>())
            order.append(static_cast<QWidget*>(control));
    } else {
        order = readingOrder(window);
    }
    for (QWidget* control : order) {
        if (control->isVisibleTo(window) && control->isEnabled()) {
            control->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

} // namespace app
