/*
 * Makes the working windows on demand and passes control between them and the main window. Each
 * open command gets its window through made(), sets a mode where there is one, and goes through
 * open(), which disables the main window. The way back starts with a close event, which
 * eventFilter() catches on the window and turns into closed(). Both ends share m_open, the window
 * in use, and the main window's enabled state, so they must change together.
 */
#include "workingwindows.h"

#include "Gidroelevator.h"
#include "InfoZavod.h"
#include "Kontakts.h"
#include "Objects.h"
#include "Oprosnik.h"
#include "PriceList.h"
#include "Proposal.h"
#include "StoreSettings.h"
#include "Teo.h"
#include "clientarea.h"
#include "interaction.h"
#include "keyboard.h"

#include <QCloseEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace app {

namespace {
// Set on a window once it has been placed, so that it is centred on its first showing only.
constexpr char kPlacedProperty[] = "podborPlaced";
} // namespace

WorkingWindows::WorkingWindows(QWidget* mainWindow, ObjectsLibrary* library, const Interaction& interaction,
                               RememberedChoices* choices)
    : m_main(mainWindow), m_library(library), m_interaction(interaction), m_choices(choices)
{
    // Lets eventFilter() see the main window being activated while it is disabled.
    if (m_main)
        m_main->installEventFilter(this);
}

// The windows go before the main window: nothing of theirs may outlive it.
WorkingWindows::~WorkingWindows() = default;

template <class Window, class... Arguments>
Window* WorkingWindows::made(std::unique_ptr<Window>& slot, Arguments... arguments)
{
    // The slot is filled before the steps below run, so a step that asks for the same window gets
    // this one and does not make a second.
    if (!slot) {
        slot = std::make_unique<Window>(arguments...);
        giveInteraction(slot.get(), m_interaction);
        if (m_choices)
            slot->rememberChoices(*m_choices);
        // Without this filter a close event would not reach closed(), and the main window would
        // stay disabled.
        slot->installEventFilter(this);
        closeOnEscape(slot.get());
        if (m_windowMade)
            m_windowMade(slot.get(), slot.get());
    }
    // A later call returns the same window and ignores its arguments.
    return slot.get();
}

TSelectRtForm* WorkingWindows::selection()
{
    return made(m_selection);
}
TOprList* WorkingWindows::questionnaires()
{
    return made(m_questionnaires);
}
TTexOb* WorkingWindows::feasibility()
{
    return made(m_feasibility);
}
TInfoForm* WorkingWindows::factoryInfo()
{
    return made(m_factoryInfo);
}
TKontakt* WorkingWindows::contacts()
{
    return made(m_contacts);
}

TObjectsForm* WorkingWindows::objects()
{
    return made(m_objects, m_library);
}

TPriceListForm* WorkingWindows::priceList()
{
    return made(m_priceList, m_library);
}

TProposalForm* WorkingWindows::proposal()
{
    return made(m_proposal, m_library);
}

TStoreSettingsForm* WorkingWindows::storeSettings()
{
    return made(m_storeSettings, m_library);
}

QWidget* WorkingWindows::madeSelection() const
{
    return m_selection.get();
}
QWidget* WorkingWindows::madeQuestionnaires() const
{
    return m_questionnaires.get();
}
QWidget* WorkingWindows::madeFeasibility() const
{
    return m_feasibility.get();
}

int WorkingWindows::madeCount() const
{
    // Each slot counts as 1 once filled: with only the selection and the contacts made, the sum is
    // 2.
    return int(bool(m_selection)) + int(bool(m_questionnaires)) + int(bool(m_feasibility)) + int(bool(m_factoryInfo))
        + int(bool(m_contacts)) + int(bool(m_objects)) + int(bool(m_priceList)) + int(bool(m_proposal))
        + int(bool(m_storeSettings));
}

bool WorkingWindows::mayClose()
{
    // Asked first: a refusal here ends the matter before a window puts its own question.
    if (m_beforeEnd && !m_beforeEnd())
        return false;
    const std::initializer_list<WorkingWindow*> made{m_selection.get(), m_questionnaires.get(), m_feasibility.get(),
                                                     m_factoryInfo.get(), m_contacts.get()};
    // A window not made yet is null and has no objection. The first refusal stops the walk, so the
    // user is not asked about the windows after it.
    return std::all_of(made.begin(), made.end(), [](WorkingWindow* w) { return !w || w->mayClose(); });
}

void WorkingWindows::openSelection(core::SelectionMode mode)
{
    TSelectRtForm* window = selection();
    // The mode is set before open(), so FormShow() and the opening step already find the window in
    // it.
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

void WorkingWindows::openObjects()
{
    TObjectsForm* window = objects();
    open(window, window);
}

void WorkingWindows::openPriceList()
{
    TPriceListForm* window = priceList();
    open(window, window);
}

void WorkingWindows::openProposal()
{
    TProposalForm* window = proposal();
    open(window, window);
}

void WorkingWindows::openStoreSettings()
{
    TStoreSettingsForm* window = storeSettings();
    open(window, window);
}

void WorkingWindows::open(QWidget* window, WorkingWindow* own)
{
    // The main window is a QPointer: it reads as null once that widget is destroyed, hence the
    // test before each use.
    if (m_main)
        m_main->setEnabled(false);
    // The window's own step comes before the shared one, which hands over the current object and
    // relies on the fields being ready.
    own->FormShow();
    if (m_windowOpening)
        m_windowOpening(window, own);
    fitToScreen(window, m_main ? m_main->screen() : nullptr);
    // The mark stays on the window, so a second opening skips the centring and keeps the place the
    // user gave it.
    if (!window->property(kPlacedProperty).toBool()) {
        window->setProperty(kPlacedProperty, true);
        // A null widget stands for the other placement, on the screen instead of over the main
        // window.
        const QWidget* over = own->placement() == Placement::OverMainWindow ? m_main.data() : nullptr;
        centreWindow(window, over);
    }
    // Kept above the main window by the window manager, as a dialog of it is.
    window->winId();
    // windowHandle() is null until the native window exists, which is why winId() is called first.
    if (m_main && window->windowHandle())
        window->windowHandle()->setTransientParent(m_main->window()->windowHandle());
    // Set before showing, so an activation of the main window during the steps below already finds
    // the window to bring forward.
    m_open = window;
    window->show();
    window->raise();
    window->activateWindow();
    focusFirstControl(window);
}

void WorkingWindows::closed(QWidget* window, WorkingWindow* own)
{
    // Runs while the window is still shown.
    own->FormClose();
    window->hide();
    // Another window may have been opened since; its entry is then left alone.
    if (m_open == window)
        m_open = nullptr;
    if (!m_main)
        return;
    // Enabled before it is activated, otherwise eventFilter() could take the activation for a
    // click on a disabled window.
    m_main->setEnabled(true);
    // A hidden main window is not raised.
    if (m_main->isVisible()) {
        m_main->raise();
        m_main->activateWindow();
    }
}

bool WorkingWindows::eventFilter(QObject* watched, QEvent* event)
{
    // A click on the visible part of the disabled main window brings it forward; the working
    // window comes forward again, above it.
    if (watched == m_main && event->type() == QEvent::WindowActivate && !m_main->isEnabled() && m_open
        && m_open->isVisible()) {
        m_open->raise();
        m_open->activateWindow();
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Close) {
        auto* window = qobject_cast<QWidget*>(watched);
        // The filter also sits on the main window, so the cast picks out working windows, and
        // isWindow() leaves out one embedded in another widget.
        if (auto* own = dynamic_cast<WorkingWindow*>(watched); window && own && window->isWindow()) {
            // Closing only hides the window; the main window takes over again.
            if (!own->mayClose()) {
                event->ignore();
                // Returning true keeps the ignored event from the window's own handler, which
                // could accept it again.
                return true;
            }
            event->accept();
            // The hiding is done here, so the event goes no further.
            closed(window, own);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace app
