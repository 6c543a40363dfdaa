#include "workingwindows.h"

#include "Gidroelevator.h"
#include "InfoZavod.h"
#include "Kontakts.h"
#include "Oprosnik.h"
#include "Teo.h"
#include "handoff.h"
#include "keyboard.h"

#include <QCloseEvent>
#include <QWidget>

namespace app {

namespace {
// Set on a window once it has been placed, so that it is centred on its first showing only.
constexpr char kPlacedProperty[] = "podborPlaced";
} // namespace

WorkingWindows::WorkingWindows(QWidget* mainWindow)
    : m_main(mainWindow)
{
}

// The windows go before the main window: nothing of theirs may outlive it.
WorkingWindows::~WorkingWindows() = default;

template <class Window>
Window* WorkingWindows::made(std::unique_ptr<Window>& slot)
{
    if (!slot) {
        slot = std::make_unique<Window>();
        slot->installEventFilter(this);
    }
    return slot.get();
}

TSelectRtForm* WorkingWindows::selection() { return made(m_selection); }
TOprList* WorkingWindows::questionnaires() { return made(m_questionnaires); }
TTexOb* WorkingWindows::feasibility() { return made(m_feasibility); }
TInfoForm* WorkingWindows::factoryInfo() { return made(m_factoryInfo); }
TKontakt* WorkingWindows::contacts() { return made(m_contacts); }

int WorkingWindows::madeCount() const
{
    return int(bool(m_selection)) + int(bool(m_questionnaires)) + int(bool(m_feasibility))
        + int(bool(m_factoryInfo)) + int(bool(m_contacts));
}

void WorkingWindows::openSelection(core::SelectionMode mode)
{
    TSelectRtForm* window = selection();
    window->setMode(mode);
    open(window, window);
}

void WorkingWindows::openQuestionnaire(core::QuestionnaireKind kind)
{
    TOprList* window = questionnaires();
    window->setKind(kind);
    open(window, window);
}

void WorkingWindows::openFeasibility()
{
    TTexOb* window = feasibility();
    open(window, window);
}

void WorkingWindows::openFactoryInfo()
{
    TInfoForm* window = factoryInfo();
    open(window, window);
}

void WorkingWindows::openContacts()
{
    TKontakt* window = contacts();
    open(window, window);
}

void WorkingWindows::open(QWidget* window, WorkingWindow* own)
{
    if (m_main)
        m_main->setEnabled(false);
    own->FormShow();
    if (!window->property(kPlacedProperty).toBool()) {
        window->setProperty(kPlacedProperty, true);
        const QWidget* over = own->placement() == Placement::OverMainWindow ? m_main.data() : nullptr;
        centreWindow(window, over);
    }
    window->show();
    window->raise();
    window->activateWindow();
    focusFirstControl(window);
}

void WorkingWindows::closed(QWidget* window, WorkingWindow* own)
{
    own->FormClose();
    window->hide();
    if (!m_main)
        return;
    m_main->setEnabled(true);
    if (m_main->isVisible()) {
        m_main->raise();
        m_main->activateWindow();
    }
}

bool WorkingWindows::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close) {
        auto* window = qobject_cast<QWidget*>(watched);
        if (auto* own = dynamic_cast<WorkingWindow*>(watched); window && own && window->isWindow()) {
            // Closing only hides the window; the main window takes over again.
            event->accept();
            closed(window, own);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace app
