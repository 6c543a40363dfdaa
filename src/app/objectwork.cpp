#include "objectwork.h"

#include "Gidroelevator.h"
#include "Objects.h"
#include "Oprosnik.h"
#include "Teo.h"
#include "documentcontrols.h"
#include "interaction.h"
#include "messages.h"
#include "objectslibrary.h"
#include "proposal.h"
#include "reports.h"
#include "workingwindows.h"

#include "core/base/clock.h"
#include "core/documents/documentkind.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace app {

ObjectWork::ObjectWork(WorkingWindows& windows, ObjectsLibrary& library) : m_windows(windows), m_library(library)
{
    m_windows.setWindowMade([this](QWidget* window, WorkingWindow* own) { joined(window, own); });
    m_windows.setBeforeEnd([this] { return mayLeaveObjectWork(); });
}

ObjectWork::~ObjectWork()
{
    m_windows.setWindowMade({});
    m_windows.setBeforeEnd({});
}

void ObjectWork::joined(QWidget* window, WorkingWindow* own)
{
    if (auto* objects = qobject_cast<TObjectsForm*>(window)) {
        objects->setOpenDocument([this](const store::DocumentVersion& document) { openDocument(document); });
        objects->setPrintDocument([this](const store::DocumentVersion& document) { printDocument(document); });
        objects->setImportBlank([this] { importBlank(); });
        objects->setMakeProposal([this] { presentProposal(); });
        return;
    }
    addSaveToObject(window, own);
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

void ObjectWork::addSaveToObject(QWidget* window, WorkingWindow* own)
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

bool ObjectWork::keep(QWidget* window, const store::DocumentContent& content)
{
    store::ObjectStore* objects = m_library.store(window);
    if (!objects)
        return false;
    const qint64 object = m_library.currentObject();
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

bool ObjectWork::saveToObject(QWidget* window)
{
    auto* own = dynamic_cast<WorkingWindow*>(window);
    const std::optional<store::DocumentContent> content = own ? own->documentContent() : std::nullopt;
    if (!content || !m_library.store(window))
        return false;
    if (m_library.currentObject() == 0 && !m_library.askForObject(window))
        return false;
    if (!keep(window, *content))
        return false;
    const Kept kept = m_kept.value(keptKey(*content));
    const core::Result<store::DocumentVersion> saved = m_library.store(window)->document(kept.document);
    showMessage(window, QString::fromUtf16(kSavedMessage).arg(m_library.currentName()).arg(saved ? saved->version : 0));
    return true;
}

WorkingWindow* ObjectWork::openedWith(const store::DocumentVersion& document)
{
    // The objects window hands over to the document's window.
    if (QWidget* open = m_windows.openWindow())
        open->close();
    QWidget* window = nullptr;
    switch (core::documentKindOf(document.content.kind).value_or(core::DocumentKind(-1))) {
    case core::DocumentKind::Selection:
        if (const std::optional<core::SelectionMode> mode = TSelectRtForm::modeOfDocument(document.content)) {
            m_windows.openSelection(*mode);
            window = m_windows.selection();
        }
        break;
    case core::DocumentKind::Feasibility:
        m_windows.openFeasibility();
        window = m_windows.feasibility();
        break;
    case core::DocumentKind::Questionnaire:
        if (const std::optional<core::QuestionnaireKind> kind = TOprList::kindOfDocument(document.content)) {
            m_windows.openQuestionnaire(*kind);
            window = m_windows.questionnaires();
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
                  {m_library.currentObject(), document.documentId, shown ? shown->inputs : document.content.inputs});
    return own;
}

void ObjectWork::openDocument(const store::DocumentVersion& document)
{
    static_cast<void>(openedWith(document));
}

void ObjectWork::printDocument(const store::DocumentVersion& document)
{
    if (WorkingWindow* own = openedWith(document))
        own->printDocument();
}

void ObjectWork::keepAfterReport(QWidget* window)
{
    if (m_library.currentObject() == 0 || !m_library.isOpen())
        return;
    auto* own = dynamic_cast<WorkingWindow*>(window);
    if (const std::optional<store::DocumentContent> content = own ? own->documentContent() : std::nullopt)
        static_cast<void>(keep(window, *content));
}

void ObjectWork::importBlank()
{
    if (m_library.currentObject() == 0)
        return;
    if (QWidget* open = m_windows.openWindow())
        open->close();
    m_windows.openFeasibility();
    TTexOb* window = m_windows.feasibility();
    if (window->loadBlank())
        saveToObject(window);
}

void ObjectWork::presentProposal()
{
    // Over the window in use, if any (the objects window, whose command this is).
    QWidget* over = m_windows.openWindow();
    const Interaction& interaction = m_windows.interaction();
    store::ObjectStore* objects = m_library.store(over);
    const qint64 id = m_library.currentObject();
    if (!objects || id == 0)
        return;
    const core::Result<store::ObjectRecord> object = objects->object(id);
    const core::Result<QList<store::DocumentSummary>> listed = objects->documents(id);
    if (!object || !listed) {
        interaction.message(over, object ? listed.reason() : object.reason(), MessageKind::Critical, {});
        return;
    }
    // The documents in the order they were first made: sizings, order sheets, the study.
    QList<store::DocumentVersion> documents;
    for (auto it = listed->crbegin(); it != listed->crend(); ++it) {
        const core::Result<store::DocumentVersion> document = objects->document(it->documentId);
        if (!document) {
            interaction.message(over, document.reason(), MessageKind::Critical, {});
            return;
        }
        documents.append(*document);
    }
    const auto order = [](const store::DocumentVersion& document) {
        return static_cast<int>(core::documentKindOf(document.content.kind).value_or(core::DocumentKind(-1)));
    };
    std::stable_sort(documents.begin(), documents.end(),
                     [&order](const auto& a, const auto& b) { return order(a) < order(b); });
    TTexOb* study = m_windows.feasibility();
    const LineWrap wrap = [study](const QStringList& lines) { return study->linesAsShown(lines); };
    static_cast<void>(presentReport(interaction, over, proposalSheets(*object, documents, core::now(), wrap)));
}

bool ObjectWork::mayLeaveObjectWork()
{
    const qint64 object = m_library.currentObject();
    if (object == 0 || !m_library.isOpen())
        return true;
    const std::initializer_list<QWidget*> made{m_windows.madeSelection(), m_windows.madeQuestionnaires(),
                                               m_windows.madeFeasibility()};
    for (QWidget* window : made) {
        auto* own = dynamic_cast<WorkingWindow*>(window);
        const std::optional<store::DocumentContent> content = own ? own->documentContent() : std::nullopt;
        if (!content)
            continue;
        const Kept kept = m_kept.value(keptKey(*content));
        if (kept.object != object || kept.inputs == content->inputs)
            continue;
        const QString question = QString::fromUtf16(kUnsavedObjectWorkQuestion)
                                     .arg(content->title, m_library.currentName());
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

} // namespace app
