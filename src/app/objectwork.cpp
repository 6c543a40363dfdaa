#include "objectwork.h"

#include "Gidroelevator.h"
#include "Objects.h"
#include "Oprosnik.h"
#include "Proposal.h"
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

#include <variant>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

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
    if (auto* proposal = qobject_cast<TProposalForm*>(window)) {
        // Long lines are broken as the windows break them, each window made when it is needed.
        core::ProposalLineWraps wraps;
        wraps.study = [this](const QStringList& lines) { return m_windows.feasibility()->reportWrap()(lines); };
        wraps.freeText = [this](core::QuestionnaireKind kind) {
            return m_windows.questionnaires()->freeTextWrap(kind);
        };
        proposal->setLineWraps(wraps);
        return;
    }
    if (auto* study = qobject_cast<TTexOb*>(window))
        study->setProposalCost([this] { return lastProposalTotal(); });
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

WorkingWindow* ObjectWork::openedWith(const store::DocumentVersion& version)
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
    } else if (std::holds_alternative<core::KeptProposal>(document->inputs)) {
        m_windows.openProposal();
        window = m_windows.proposal();
    } else {
        m_windows.openFeasibility();
        window = m_windows.feasibility();
    }
    auto* own = dynamic_cast<WorkingWindow*>(window);
    own->showDocument(*document);
    if (window == m_windows.proposal())
        return own; // a proposal is kept when it is formed, never as a window's work
    // What the window shows now is the kept document, as the window reads its inputs.
    const std::optional<core::KeptDocument> shown = own->keptDocument();
    m_kept.insert(keptKey(*document),
                  {m_library.currentObject(), version.documentId, shown ? shown->inputs : document->inputs});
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
    if (m_library.currentObject() == 0)
        return;
    // The objects window hands over to the proposal's window, filled before it shows.
    QWidget* over = m_windows.openWindow();
    TProposalForm* window = m_windows.proposal();
    if (over)
        over->close();
    if (window->startNew())
        m_windows.openProposal();
    else if (over == m_windows.objects())
        m_windows.openObjects();
}

core::Result<core::Kopecks> ObjectWork::lastProposalTotal()
{
    const qint64 object = m_library.currentObject();
    if (object == 0)
        return core::fail(QStringLiteral("Объект не выбран: выберите его в окне «Объекты»."));
    store::ObjectStore* objects = m_library.store(m_windows.openWindow());
    if (!objects)
        return core::fail(QStringLiteral("База объектов не открыта."));
    const core::Result<QList<store::DocumentSummary>> listed = objects->documents(object);
    if (!listed)
        return core::fail(listed.reason());
    // The documents are listed the last saved first: the first proposal is the last one.
    for (const store::DocumentSummary& summary : *listed) {
        if (core::documentKindOf(summary.kind) != core::DocumentKind::Proposal)
            continue;
        const core::Result<store::DocumentVersion> version = objects->document(summary.documentId);
        const core::Result<core::KeptDocument> kept = version
            ? keptOf(version->content)
            : core::Result<core::KeptDocument>(core::fail(version.reason()));
        if (!kept)
            return core::fail(QStringLiteral("Последнее коммерческое предложение объекта не читается: ")
                              + kept.reason());
        const core::Result<core::OfferTotals> totals = core::proposalTotals(std::get<core::KeptProposal>(kept->inputs));
        if (!totals)
            return core::fail(totals.reason());
        return totals->total;
    }
    return core::fail(QStringLiteral("У объекта «%1» нет коммерческого предложения.").arg(m_library.currentName()));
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
