#include "objectwork.h"

#include "Gidroelevator.h"
#include "Objects.h"
#include "Oprosnik.h"
#include "Teo.h"
#include "interaction.h"
#include "keptdocuments.h"
#include "messages.h"
#include "objectslibrary.h"
#include "reports.h"
#include "workingwindows.h"

#include "core/base/clock.h"
#include "core/documents/documentkind.h"
#include "core/documents/proposal.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace app {

ObjectWork::ObjectWork(WorkingWindows& windows, ObjectsLibrary& library) : m_windows(windows), m_library(library)
{
    m_windows.setWindowMade([this](QWidget* window, WorkingWindow* own) { joined(window, own); });
    m_windows.setWindowOpening(
        [this](QWidget* window, WorkingWindow* own) { own->takeObject(m_library.currentFields(window)); });
    m_windows.setBeforeEnd([this] { return mayLeaveObjectWork(); });
}

ObjectWork::~ObjectWork()
{
    m_windows.setWindowMade({});
    m_windows.setWindowOpening({});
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
// %1: how the document is named (keptDocumentName), %2: why it cannot be read.
const char16_t* const kDamagedDocumentMessage = u"Документ %1 поврежден: %2. Он не открывается и не печатается.";
// %1: how the document is named.
const char16_t* const kResultChangedMessage =
    u"Документ %1 рассчитан заново: результат отличается от сохраненного с ним. В окне показан новый результат.";

// The document a window's work is kept as: one per kind and mode (the family sized, the
// questionnaire filled).
QString keptKey(const core::KeptDocument& document)
{
    return core::documentKindName(core::keptKind(document)) + QLatin1Char('/') + core::keptSubject(document);
}
} // namespace

void ObjectWork::addSaveToObject(QWidget* window, WorkingWindow* own)
{
    auto* main = qobject_cast<QMainWindow*>(window);
    if (!main || !own->keptDocument())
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

std::optional<int> ObjectWork::keep(QWidget* window, const core::KeptDocument& document)
{
    store::ObjectStore* objects = m_library.store(window);
    if (!objects)
        return std::nullopt;
    const qint64 object = m_library.currentObject();
    const QString key = keptKey(document);
    const Kept kept = m_kept.value(key);
    const qint64 id = kept.object == object ? kept.document : 0;
    auto* own = dynamic_cast<WorkingWindow*>(window);
    // The same document as its latest version (kept by an older release, say) adds none.
    if (id != 0) {
        const core::Result<store::DocumentVersion> latest = objects->document(id);
        if (const core::Result<core::KeptDocument> read = latest ? keptOf(latest->content) : core::fail(QString());
            read && *read == document) {
            m_kept.insert(key, {object, id, document.inputs});
            if (own)
                own->markWorkSettled();
            return latest->version;
        }
    }
    const core::Result<store::DocumentVersion> saved = objects->saveDocument(object, id, storedOf(document));
    if (!saved) {
        showMessage(window, saved.reason() + QLatin1Char('\n') + QString::fromUtf16(kNotSavedMessage),
                    MessageKind::Critical);
        return std::nullopt;
    }
    m_kept.insert(key, {object, saved->documentId, document.inputs});
    if (own)
        own->markWorkSettled();
    return saved->version;
}

bool ObjectWork::saveToObject(QWidget* window)
{
    auto* own = dynamic_cast<WorkingWindow*>(window);
    const std::optional<core::KeptDocument> document = own ? own->keptDocument() : std::nullopt;
    if (!document || !m_library.store(window))
        return false;
    if (m_library.currentObject() == 0 && !m_library.askForObject(window))
        return false;
    const std::optional<int> version = keep(window, *document);
    if (!version)
        return false;
    showMessage(window, QString::fromUtf16(kSavedMessage).arg(m_library.currentName()).arg(*version));
    return true;
}

WorkingWindow* ObjectWork::openedWith(const store::DocumentVersion& version, void (WorkingWindow::*command)())
{
    // A damaged document is refused before any window changes.
    const core::Result<core::KeptDocument> document = keptOf(version.content);
    if (!document) {
        showMessage(m_windows.openWindow(),
                    QString::fromUtf16(kDamagedDocumentMessage).arg(nameOf(version), document.reason()),
                    MessageKind::Warning);
        return nullptr;
    }
    // The objects window hands over to the document's window.
    if (QWidget* open = m_windows.openWindow())
        open->close();
    QWidget* window = nullptr;
    if (const auto* sizing = std::get_if<core::KeptSelection>(&document->inputs)) {
        m_windows.openSelection(sizing->family);
        window = m_windows.selection();
    } else if (const auto* questionnaire = std::get_if<core::KeptQuestionnaire>(&document->inputs)) {
        m_windows.openQuestionnaire(core::kindOf(questionnaire->answers));
        window = m_windows.questionnaires();
    } else {
        m_windows.openFeasibility();
        window = m_windows.feasibility();
    }
    auto* own = dynamic_cast<WorkingWindow*>(window);
    own->showDocument(*document);
    // What the window shows now is the kept document, as the window reads its inputs.
    const std::optional<core::KeptDocument> shown = own->keptDocument();
    m_kept.insert(keptKey(*document),
                  {m_library.currentObject(), version.documentId, shown ? shown->inputs : document->inputs});
    // Worked out again: the lines kept with it are for comparison only (a mend of the method
    // since, say, changes them).
    (own->*command)();
    const std::optional<core::KeptDocument> worked = own->keptDocument();
    if (worked && !document->lines.isEmpty() && worked->lines != document->lines)
        showMessage(window, QString::fromUtf16(kResultChangedMessage).arg(nameOf(version)), MessageKind::Information);
    return own;
}

void ObjectWork::openDocument(const store::DocumentVersion& document)
{
    static_cast<void>(openedWith(document, &WorkingWindow::workOut));
}

void ObjectWork::printDocument(const store::DocumentVersion& document)
{
    static_cast<void>(openedWith(document, &WorkingWindow::printDocument));
}

void ObjectWork::keepAfterReport(QWidget* window)
{
    if (m_library.currentObject() == 0 || !m_library.isOpen())
        return;
    auto* own = dynamic_cast<WorkingWindow*>(window);
    if (const std::optional<core::KeptDocument> document = own ? own->keptDocument() : std::nullopt)
        static_cast<void>(keep(window, *document));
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
    // The documents in the order they were first made, each read (or found damaged).
    QList<core::ProposalDocument> documents;
    for (auto it = listed->crbegin(); it != listed->crend(); ++it) {
        const core::Result<store::DocumentVersion> document = objects->document(it->documentId);
        if (!document) {
            interaction.message(over, document.reason(), MessageKind::Critical, {});
            return;
        }
        documents.append({nameOf(*document), keptOf(document->content)});
    }
    // Long lines are broken as the windows break them, each window made when it is needed.
    core::ProposalLineWraps wraps;
    wraps.study = [this](const QStringList& lines) { return m_windows.feasibility()->reportWrap()(lines); };
    wraps.freeText = [this](core::QuestionnaireKind kind) { return m_windows.questionnaires()->freeTextWrap(kind); };
    static_cast<void>(presentReport(
        interaction, over, core::proposalSheets(customerObjectOf(object->fields), documents, core::now(), wraps)));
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
        const std::optional<core::KeptDocument> content = own ? own->keptDocument() : std::nullopt;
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
