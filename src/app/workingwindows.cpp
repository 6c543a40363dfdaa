#include "workingwindows.h"

#include "Gidroelevator.h"
#include "InfoZavod.h"
#include "Kontakts.h"
#include "Objects.h"
#include "Oprosnik.h"
#include "Teo.h"
#include "clientarea.h"
#include "documentcontrols.h"
#include "keyboard.h"
#include "messages.h"
#include "objectslibrary.h"
#include "proposal.h"
#include "reports.h"

#include "core/base/clock.h"
#include "core/documents/documentkind.h"

#include <QAction>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace app {

namespace {
// Set on a window once it has been placed, so that it is centred on its first showing only.
constexpr char kPlacedProperty[] = "podborPlaced";
} // namespace

WorkingWindows::WorkingWindows(QWidget* mainWindow) : m_main(mainWindow), m_library(std::make_unique<ObjectsLibrary>())
{
    if (m_main)
        m_main->installEventFilter(this);
}

// The windows go before the main window: nothing of theirs may outlive it.
WorkingWindows::~WorkingWindows() = default;

template <class Window>
Window* WorkingWindows::made(std::unique_ptr<Window>& slot)
{
    if (!slot) {
        slot = std::make_unique<Window>();
        slot->installEventFilter(this);
        closeOnEscape(slot.get());
        addSaveToObject(slot.get(), slot.get());
    }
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
    if (!m_objects) {
        m_objects = std::make_unique<TObjectsForm>(m_library.get());
        m_objects->installEventFilter(this);
        closeOnEscape(m_objects.get());
        m_objects->setOpenDocument([this](const store::DocumentVersion& document) { openDocument(document); });
        m_objects->setPrintDocument([this](const store::DocumentVersion& document) { printDocument(document); });
        m_objects->setImportBlank([this] { importBlank(); });
        m_objects->setMakeProposal([this] { presentProposal(); });
    }
    return m_objects.get();
}

int WorkingWindows::madeCount() const
{
    return int(bool(m_selection)) + int(bool(m_questionnaires)) + int(bool(m_feasibility)) + int(bool(m_factoryInfo))
        + int(bool(m_contacts)) + int(bool(m_objects));
}

bool WorkingWindows::mayClose()
{
    if (!mayLeaveObjectWork())
        return false;
    const std::initializer_list<WorkingWindow*> made{m_selection.get(), m_questionnaires.get(), m_feasibility.get(),
                                                     m_factoryInfo.get(), m_contacts.get()};
    return std::all_of(made.begin(), made.end(), [](WorkingWindow* w) { return !w || w->mayClose(); });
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

void WorkingWindows::openObjects()
{
    TObjectsForm* window = objects();
    open(window, window);
}

namespace {
const char16_t* const kSaveToObjectCaption = u"Сохранить в &объект";
// %1: the object, %2: the version.
const char16_t* const kSavedMessage = u"Документ сохранен в объект \"%1\" (версия %2).";
const char16_t* const kNotSavedMessage = u"Документ не сохранен, введенные данные остались в окне.";
// %1: the document's title, %2: the object.
const char16_t* const kUnsavedObjectWorkQuestion =
    u"Документ \"%1\" объекта \"%2\" изменен после сохранения. Сохранить изменения в объекте?";

// The document a window's work is kept as: one per kind and mode (the family sized, the
// questionnaire filled).
QString keptKey(const store::DocumentContent& content)
{
    const QJsonObject states = statesOf(content.inputs);
    return content.kind + QLatin1Char('/') + states.value(u"mode").toString() + states.value(u"kind").toString();
}
} // namespace

void WorkingWindows::addSaveToObject(QWidget* window, WorkingWindow* own)
{
    auto* main = qobject_cast<QMainWindow*>(window);
    if (!main || !own->documentContent())
        return;
    own->setReportHandedOver([this, window] { keepAfterReport(window); });
    auto* action = new QAction(QString::fromUtf16(kSaveToObjectCaption), window);
    action->setObjectName(QStringLiteral("NSaveToObject"));
    action->setShortcut(QKeySequence::Save);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, window] { saveToObject(window); });
    // In the window's first menu, before its closing items; a window without menus gets it
    // on its menu bar.
    QMenuBar* bar = main->menuBar();
    QMenu* first = nullptr;
    for (QAction* item : bar->actions())
        if (item->menu()) {
            first = item->menu();
            break;
        }
    if (first) {
        QAction* before = nullptr;
        for (QAction* item : first->actions())
            if (item->isSeparator()) {
                before = item;
                break;
            }
        first->insertAction(before, action);
    } else {
        bar->insertAction(bar->actions().value(0), action);
    }
}

bool WorkingWindows::keep(QWidget* window, const store::DocumentContent& content)
{
    store::ObjectStore* objects = m_library->store(window);
    if (!objects)
        return false;
    const qint64 object = m_library->currentObject();
    const QString key = keptKey(content);
    const Kept kept = m_kept.value(key);
    const core::Result<store::DocumentVersion> saved = objects->saveDocument(
        object, kept.object == object ? kept.document : 0, content);
    if (!saved) {
        showMessage(window, saved.reason() + QLatin1Char('\n') + QString::fromUtf16(kNotSavedMessage),
                    MessageKind::Critical);
        return false;
    }
    m_kept.insert(key, {object, saved->documentId, content.inputs});
    if (auto* own = dynamic_cast<WorkingWindow*>(window))
        own->markWorkSettled();
    return true;
}

bool WorkingWindows::saveToObject(QWidget* window)
{
    auto* own = dynamic_cast<WorkingWindow*>(window);
    const std::optional<store::DocumentContent> content = own ? own->documentContent() : std::nullopt;
    if (!content || !m_library->store(window))
        return false;
    if (m_library->currentObject() == 0 && !m_library->askForObject(window))
        return false;
    if (!keep(window, *content))
        return false;
    const Kept kept = m_kept.value(keptKey(*content));
    const core::Result<store::DocumentVersion> saved = m_library->store(window)->document(kept.document);
    showMessage(window,
                QString::fromUtf16(kSavedMessage).arg(m_library->currentName()).arg(saved ? saved->version : 0));
    return true;
}

WorkingWindow* WorkingWindows::openedWith(const store::DocumentVersion& document)
{
    // The objects window hands over to the document's window.
    if (m_open)
        m_open->close();
    QWidget* window = nullptr;
    switch (core::documentKindOf(document.content.kind).value_or(core::DocumentKind(-1))) {
    case core::DocumentKind::Selection:
        if (const std::optional<core::SelectionMode> mode = TSelectRtForm::modeOfDocument(document.content)) {
            openSelection(*mode);
            window = selection();
        }
        break;
    case core::DocumentKind::Feasibility:
        openFeasibility();
        window = feasibility();
        break;
    case core::DocumentKind::Questionnaire:
        if (const std::optional<core::QuestionnaireKind> kind = TOprList::kindOfDocument(document.content)) {
            openQuestionnaire(*kind);
            window = questionnaires();
        }
        break;
    default:
        break;
    }
    auto* own = dynamic_cast<WorkingWindow*>(window);
    if (!own)
        return nullptr;
    own->showDocument(document.content);
    // What the window shows now is the kept document, as the window reads its inputs.
    const std::optional<store::DocumentContent> shown = own->documentContent();
    m_kept.insert(keptKey(document.content),
                  {m_library->currentObject(), document.documentId, shown ? shown->inputs : document.content.inputs});
    return own;
}

void WorkingWindows::openDocument(const store::DocumentVersion& document)
{
    static_cast<void>(openedWith(document));
}

void WorkingWindows::printDocument(const store::DocumentVersion& document)
{
    if (WorkingWindow* own = openedWith(document))
        own->printDocument();
}

void WorkingWindows::keepAfterReport(QWidget* window)
{
    if (m_library->currentObject() == 0 || !m_library->isOpen())
        return;
    auto* own = dynamic_cast<WorkingWindow*>(window);
    if (const std::optional<store::DocumentContent> content = own ? own->documentContent() : std::nullopt)
        static_cast<void>(keep(window, *content));
}

void WorkingWindows::importBlank()
{
    if (m_library->currentObject() == 0)
        return;
    if (m_open)
        m_open->close();
    openFeasibility();
    TTexOb* window = feasibility();
    if (window->loadBlank())
        saveToObject(window);
}

void WorkingWindows::presentProposal()
{
    store::ObjectStore* objects = m_library->store(m_open);
    const qint64 id = m_library->currentObject();
    if (!objects || id == 0)
        return;
    const core::Result<store::ObjectRecord> object = objects->object(id);
    const core::Result<QList<store::DocumentSummary>> listed = objects->documents(id);
    if (!object || !listed) {
        showMessage(m_open, object ? listed.reason() : object.reason(), MessageKind::Critical);
        return;
    }
    // The documents in the order they were first made: sizings, order sheets, the study.
    QList<store::DocumentVersion> documents;
    for (auto it = listed->crbegin(); it != listed->crend(); ++it) {
        const core::Result<store::DocumentVersion> document = objects->document(it->documentId);
        if (!document) {
            showMessage(m_open, document.reason(), MessageKind::Critical);
            return;
        }
        documents.append(*document);
    }
    const auto order = [](const store::DocumentVersion& document) {
        return static_cast<int>(core::documentKindOf(document.content.kind).value_or(core::DocumentKind(-1)));
    };
    std::stable_sort(documents.begin(), documents.end(),
                     [&order](const auto& a, const auto& b) { return order(a) < order(b); });
    TTexOb* study = feasibility();
    const LineWrap wrap = [study](const QStringList& lines) { return study->linesAsShown(lines); };
    static_cast<void>(presentReport(m_open, proposalSheets(*object, documents, core::now(), wrap)));
}

bool WorkingWindows::mayLeaveObjectWork()
{
    const qint64 object = m_library->currentObject();
    if (object == 0 || !m_library->isOpen())
        return true;
    const std::initializer_list<QWidget*> made{m_selection.get(), m_questionnaires.get(), m_feasibility.get()};
    for (QWidget* window : made) {
        auto* own = dynamic_cast<WorkingWindow*>(window);
        const std::optional<store::DocumentContent> content = own ? own->documentContent() : std::nullopt;
        if (!content)
            continue;
        const Kept kept = m_kept.value(keptKey(*content));
        if (kept.object != object || kept.inputs == content->inputs)
            continue;
        const QString question = QString::fromUtf16(kUnsavedObjectWorkQuestion)
                                     .arg(content->title, m_library->currentName());
        switch (askChoice(window, question, {QStringLiteral("Да"), QStringLiteral("Нет"), QStringLiteral("Отмена")})) {
        case 0:
            if (!keep(window, *content))
                return false;
            break;
        case 1:
            own->markWorkSettled();
            break;
        default:
            return false;
        }
    }
    return true;
}

void WorkingWindows::open(QWidget* window, WorkingWindow* own)
{
    if (m_main)
        m_main->setEnabled(false);
    own->FormShow();
    fitToScreen(window, m_main ? m_main->screen() : nullptr);
    if (!window->property(kPlacedProperty).toBool()) {
        window->setProperty(kPlacedProperty, true);
        const QWidget* over = own->placement() == Placement::OverMainWindow ? m_main.data() : nullptr;
        centreWindow(window, over);
    }
    // Kept above the main window by the window manager, as a dialog of it is.
    window->winId();
    if (m_main && window->windowHandle())
        window->windowHandle()->setTransientParent(m_main->window()->windowHandle());
    m_open = window;
    window->show();
    window->raise();
    window->activateWindow();
    focusFirstControl(window);
}

void WorkingWindows::closed(QWidget* window, WorkingWindow* own)
{
    own->FormClose();
    window->hide();
    if (m_open == window)
        m_open = nullptr;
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
        if (auto* own = dynamic_cast<WorkingWindow*>(watched); window && own && window->isWindow()) {
            // Closing only hides the window; the main window takes over again.
            if (!own->mayClose()) {
                event->ignore();
                return true;
            }
            event->accept();
            closed(window, own);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace app
