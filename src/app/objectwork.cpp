#include "objectwork.h"

#include "Gidroelevator.h"
#include "Objects.h"
#include "Oprosnik.h"
#include "Proposal.h"
#include "Teo.h"
#include "interaction.h"
#include "keptdocuments.h"
#include "messages.h"
#include "objectlistmodel.h"
#include "objectslibrary.h"
#include "reports.h"
#include "workingwindows.h"

#include "core/base/clock.h"
#include "core/documents/documentkind.h"
#include "core/documents/proposal.h"

#include <variant>

#include <QAction>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace app {

ObjectWork::ObjectWork(WorkingWindows& windows, ObjectsLibrary& library) : m_windows(windows), m_library(library)
{
    m_windows.setWindowMade([this](QWidget* window, WorkingWindow* own) { joined(window, own); });
    m_windows.setWindowOpening(
        [this](QWidget* window, WorkingWindow* own) { own->takeObject(m_library.currentFields(window)); });
    m_windows.setBeforeEnd([this] { return mayLeaveObjectWork(); });
    connect(&m_library, &ObjectsLibrary::objectDeleted, this, [this](qint64 id) { forget(id); });
    connect(&m_library, &ObjectsLibrary::documentDeleted, this, [this](qint64 id) { forgetDocument(id); });
    connect(&m_library, &ObjectsLibrary::databaseReplaced, this, [this] { forget(0); });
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
        objects->setImportBlank([this](qint64 study) { importBlank(study); });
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
    if (own->keptDocument())
        window->installEventFilter(this);
}

bool ObjectWork::eventFilter(QObject* watched, QEvent* event)
{
    auto* window = qobject_cast<QWidget*>(watched);
    // A window shown with nothing waiting to be kept starts from what it shows (a sizing of
    // another family, say); hidden, it remembers whether work was left in it.
    if (window && event->type() == QEvent::Show && !m_leftChanged.value(window))
        settle(window);
    else if (window && event->type() == QEvent::Hide)
        m_leftChanged.insert(window, changedSinceSettled(window));
    return QObject::eventFilter(watched, event);
}

bool ObjectWork::changedSinceSettled(QWidget* window) const
{
    auto* own = dynamic_cast<WorkingWindow*>(window);
    const std::optional<core::KeptDocument> document = own ? own->keptDocument() : std::nullopt;
    const auto settled = m_settled.constFind(window);
    return document && settled != m_settled.cend() && !(document->inputs == *settled);
}

void ObjectWork::settle(QWidget* window)
{
    auto* own = dynamic_cast<WorkingWindow*>(window);
    if (const std::optional<core::KeptDocument> document = own ? own->keptDocument() : std::nullopt)
        m_settled.insert(window, document->inputs);
    m_leftChanged.remove(window);
}

void ObjectWork::forget(qint64 object)
{
    for (auto it = m_kept.begin(); it != m_kept.end();)
        it = object == 0 || it->object == object ? m_kept.erase(it) : std::next(it);
}

void ObjectWork::forgetDocument(qint64 document)
{
    for (auto it = m_kept.begin(); it != m_kept.end();)
        it = it->document == document ? m_kept.erase(it) : std::next(it);
}

namespace {
const char16_t* const kSaveToObjectCaption = u"Сохранить в &объект";
// %1: the object, %2: the version.
const char16_t* const kSavedMessage = u"Документ сохранен в объект \"%1\" (версия %2).";
const char16_t* const kNotSavedMessage = u"Документ не сохранен, введенные данные остались в окне.";
const char16_t* const kDocumentGoneMessage =
    u"Документа больше нет в объекте: следующее сохранение сохранит данные окна как новый документ.";
// %1: the object, %2: the document (nameOf), %3: its latest version, %4: when it was saved.
const char16_t* const kAlikeQuestion = u"В объекте «%1» уже есть документ %2 (версия %3 от %4). Сохранить данные "
                                       u"окна как новую версию этого документа или как новый документ?";
// %1: the object, %2: how many such documents it has, %3–%5: the last saved of them, as above.
const char16_t* const kAlikeManyQuestion =
    u"В объекте «%1» уже есть такие документы (%2), последним сохранен %3 (версия %4 от %5). Сохранить данные "
    u"окна как новую версию этого документа или как новый документ?";
// %1: the document (nameOf).
const char16_t* const kNewVersionOf = u"Новая версия документа %1";
const char16_t* const kNewDocument = u"Новый документ";
// %1: the version saved meanwhile, %2: when, %3: by whom (kSavedBy, or nothing where the
// database does not know).
const char16_t* const kChangedSinceOpenedQuestion =
    u"Документ изменен после открытия: версия %1 от %2%3. Сохранить введенные данные как новую версию? Обе "
    u"версии останутся в истории документа.";
const char16_t* const kSavedBy = u", сохранил %1";
const char16_t* const kSaveAsNewVersion = u"Сохранить как новую версию";
const char16_t* const kCancel = u"Отмена";
// %1: the windows, each named «…»; %2: the current object (kIntoObject), or nothing.
const char16_t* const kUnsavedWorkQuestion =
    u"Не сохранены изменения в окнах: %1. Сохранить их в объект%2 перед выходом?";
const char16_t* const kIntoObject = u" «%1»";
// %1: the window, %2: the document to be opened (keptDocumentName).
const char16_t* const kOpenOverChangesQuestion =
    u"В окне «%1» есть несохраненные изменения. Открыть документ %2 вместо них?";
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

std::optional<store::SaveTarget> ObjectWork::askWhereToKeep(QWidget* window, store::ObjectStore& objects,
                                                            const core::KeptDocument& document, qint64 offered)
{
    const qint64 object = m_library.currentObject();
    const core::Result<QList<store::DocumentSummary>> listed = objects.documents(object);
    if (!listed) {
        showMessage(window, listed.reason() + QLatin1Char('\n') + QString::fromUtf16(kNotSavedMessage),
                    MessageKind::Critical);
        return std::nullopt;
    }
    // The document offered, else the object's documents of the same kind and family or
    // questionnaire, the last saved first.
    const QString kind = core::documentKindName(core::keptKind(document));
    const QString subject = core::keptSubject(document);
    QList<store::DocumentVersion> alike;
    for (const store::DocumentSummary& line : *listed) {
        if (line.kind != kind || !line.unreadable.isEmpty() || (offered != 0 && line.documentId != offered))
            continue;
        const core::Result<store::DocumentVersion> latest = objects.document(line.documentId);
        if (!latest)
            continue;
        const core::Result<core::KeptDocument> read = keptOf(latest->content);
        if (line.documentId == offered || (read && core::keptSubject(*read) == subject))
            alike.append(*latest);
    }
    const store::SaveTarget asNew{object, 0, 0};
    if (alike.isEmpty())
        return asNew;
    const store::DocumentVersion& latest = alike.first();
    const QString name = nameOf(latest);
    const QString question = alike.size() == 1 ? QString::fromUtf16(kAlikeQuestion)
                                                     .arg(m_library.currentName(), name)
                                                     .arg(latest.version)
                                                     .arg(momentText(latest.saved))
                                               : QString::fromUtf16(kAlikeManyQuestion)
                                                     .arg(m_library.currentName())
                                                     .arg(alike.size())
                                                     .arg(name)
                                                     .arg(latest.version)
                                                     .arg(momentText(latest.saved));
    switch (askChoice(
        window, question,
        {QString::fromUtf16(kNewVersionOf).arg(name), QString::fromUtf16(kNewDocument), QString::fromUtf16(kCancel)})) {
    case 0:
        return store::SaveTarget{object, latest.documentId, latest.version};
    case 1:
        return asNew;
    default:
        return std::nullopt;
    }
}

std::optional<ObjectWork::Saved> ObjectWork::keep(QWidget* window, const core::KeptDocument& document, qint64 offered)
{
    store::ObjectStore* objects = m_library.store(window);
    if (!objects)
        return std::nullopt;
    const qint64 object = m_library.currentObject();
    const QString key = keptKey(document);
    const Kept kept = m_kept.value(key);
    // The work of a document opened from the object (or kept there) goes into its next version;
    // other work where the user says.
    const std::optional<store::SaveTarget> where = kept.object == object && kept.document != 0
        ? store::SaveTarget{object, kept.document, kept.version}
        : askWhereToKeep(window, *objects, document, offered);
    if (!where)
        return std::nullopt;
    store::SaveTarget target = *where;
    // The same document as its latest version (kept by an older release, say) adds none.
    if (target.document != 0) {
        const core::Result<store::DocumentVersion> latest = objects->document(target.document);
        if (const core::Result<core::KeptDocument> read = latest ? keptOf(latest->content) : core::fail(QString());
            read && *read == document) {
            m_kept.insert(key, {object, target.document, latest->version, document.inputs});
            m_library.setCurrentDocument(target.document);
            settle(window);
            if (auto* own = dynamic_cast<WorkingWindow*>(window))
                own->markWorkSettled();
            return Saved{latest->version, m_library.currentName()};
        }
    }
    for (;;) {
        const core::Result<store::SaveOutcome> outcome = objects->saveDocument(target, storedOf(document));
        if (!outcome) {
            QString told = outcome.reason() + QLatin1Char('\n') + QString::fromUtf16(kNotSavedMessage);
            if (!objects->object(object)) {
                // An object deleted meanwhile (by another copy of the program) is current no more.
                forget(object);
                m_library.setCurrentObject(0, {});
            } else if (const core::Result<QList<store::DocumentSummary>> listed = objects->documents(object);
                       target.document != 0 && listed
                       && std::none_of(listed->cbegin(), listed->cend(), [&target](const store::DocumentSummary& line) {
                              return line.documentId == target.document;
                          })) {
                // So is a document deleted meanwhile: the next save keeps the work anew.
                forgetDocument(target.document);
                told += QLatin1Char(' ') + QString::fromUtf16(kDocumentGoneMessage);
            }
            showMessage(window, told, MessageKind::Critical);
            return std::nullopt;
        }
        if (outcome->newer) {
            // Saved by someone else since the window's version: both are kept, or nothing.
            const store::DocumentSummary& newer = *outcome->newer;
            const QString question = QString::fromUtf16(kChangedSinceOpenedQuestion)
                                         .arg(newer.version)
                                         .arg(momentText(newer.saved),
                                              newer.author.isEmpty() ? QString()
                                                                     : QString::fromUtf16(kSavedBy).arg(newer.author));
            if (askChoice(window, question, {QString::fromUtf16(kSaveAsNewVersion), QString::fromUtf16(kCancel)}) != 0)
                return std::nullopt;
            target.basedOn = newer.version;
            continue;
        }
        m_kept.insert(key, {object, outcome->saved->documentId, outcome->saved->version, document.inputs});
        m_library.setCurrentDocument(outcome->saved->documentId);
        settle(window);
        if (auto* own = dynamic_cast<WorkingWindow*>(window))
            own->markWorkSettled();
        m_library.tellNotice(window);
        return Saved{outcome->saved->version, outcome->objectName};
    }
}

bool ObjectWork::saveToObject(QWidget* window, qint64 offered)
{
    auto* own = dynamic_cast<WorkingWindow*>(window);
    const std::optional<core::KeptDocument> document = own ? own->keptDocument() : std::nullopt;
    if (!document || !m_library.store(window))
        return false;
    if (m_library.currentObject() == 0 && !m_library.askForObject(window))
        return false;
    const std::optional<Saved> saved = keep(window, *document, offered);
    if (!saved)
        return false;
    showMessage(window, QString::fromUtf16(kSavedMessage).arg(saved->objectName).arg(saved->version));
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
    // Work not kept in the window the document goes to is asked about first (a proposal's
    // window keeps no work of its own: a proposal is kept when it is formed).
    QWidget* target = std::holds_alternative<core::KeptSelection>(document->inputs) ? m_windows.madeSelection()
        : std::holds_alternative<core::KeptQuestionnaire>(document->inputs)         ? m_windows.madeQuestionnaires()
        : std::holds_alternative<core::KeptStudy>(document->inputs)                 ? m_windows.madeFeasibility()
                                                                                    : nullptr;
    if (target && changedSinceSettled(target)) {
        switch (askChoice(m_windows.openWindow(),
                          QString::fromUtf16(kOpenOverChangesQuestion).arg(target->windowTitle(), nameOf(version)),
                          {QStringLiteral("Сохранить и открыть"), QStringLiteral("Открыть без сохранения"),
                           QString::fromUtf16(kCancel)})) {
        case 0: {
            // The document chosen at its latest version is opened at its latest once the work is
            // kept (the work kept as its next version, say).
            store::ObjectStore* objects = m_library.store(m_windows.openWindow());
            const core::Result<store::DocumentVersion> latest = objects ? objects->document(version.documentId)
                                                                        : core::fail(QString());
            const bool wasLatest = latest && latest->version == version.version;
            if (!saveToObject(target))
                return nullptr;
            if (const core::Result<store::DocumentVersion> now = objects->document(version.documentId);
                wasLatest && now && now->version != version.version)
                return openedWith(*now, command);
            break;
        }
        case 1:
            break;
        default:
            return nullptr;
        }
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
    if (window == m_windows.proposal()) {
        // A proposal is kept when it is formed, never as a window's work; it shows what it
        // printed, and prints it again as it was (its window has nothing to work out).
        m_library.setCurrentDocument(version.documentId);
        (own->*command)();
        return own;
    }
    // What the window shows now is the kept document, as the window reads its inputs.
    const std::optional<core::KeptDocument> shown = own->keptDocument();
    m_kept.insert(
        keptKey(*document),
        {m_library.currentObject(), version.documentId, version.version, shown ? shown->inputs : document->inputs});
    m_library.setCurrentDocument(version.documentId);
    settle(window);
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
    // Printed, the work is settled, with an object or not; a database open for reading only
    // keeps nothing (the user was told when it was opened).
    if (m_library.currentObject() == 0 || !m_library.store(window) || !m_library.isWritable()) {
        settle(window);
        return;
    }
    auto* own = dynamic_cast<WorkingWindow*>(window);
    if (const std::optional<core::KeptDocument> document = own ? own->keptDocument() : std::nullopt)
        if (!keep(window, *document))
            settle(window);
}

void ObjectWork::importBlank(qint64 study)
{
    if (m_library.currentObject() == 0)
        return;
    if (QWidget* open = m_windows.openWindow())
        open->close();
    m_windows.openFeasibility();
    TTexOb* window = m_windows.feasibility();
    if (!window->loadBlank())
        return;
    // The window holds the blank now, no longer a study it was opened from: the blank goes
    // where the user says.
    if (const std::optional<core::KeptDocument> document = window->keptDocument())
        m_kept.remove(keptKey(*document));
    saveToObject(window, study);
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
    QList<QWidget*> changed;
    for (QWidget* window : {m_windows.madeSelection(), m_windows.madeQuestionnaires(), m_windows.madeFeasibility()})
        if (window && changedSinceSettled(window))
            changed.append(window);
    if (changed.isEmpty())
        return true;
    QStringList names;
    for (const QWidget* window : std::as_const(changed))
        names.append(QStringLiteral("«%1»").arg(window->windowTitle()));
    const QString into = m_library.currentObject() == 0 ? QString()
                                                        : QString::fromUtf16(kIntoObject).arg(m_library.currentName());
    switch (askChoice(changed.first(),
                      QString::fromUtf16(kUnsavedWorkQuestion).arg(names.join(QStringLiteral(", ")), into),
                      {QStringLiteral("Сохранить"), QStringLiteral("Не сохранять"), QString::fromUtf16(kCancel)})) {
    case 0:
        if (!m_library.store(changed.first()))
            return false;
        if (m_library.currentObject() == 0 && !m_library.askForObject(changed.first()))
            return false;
        for (QWidget* window : std::as_const(changed)) {
            const std::optional<core::KeptDocument> document = dynamic_cast<WorkingWindow*>(window)->keptDocument();
            if (!keep(window, *document))
                return false;
        }
        return true;
    case 1:
        // Let go: the windows' own questions are not asked again.
        for (QWidget* window : std::as_const(changed)) {
            settle(window);
            dynamic_cast<WorkingWindow*>(window)->markWorkSettled();
        }
        return true;
    default:
        return false;
    }
}

} // namespace app
