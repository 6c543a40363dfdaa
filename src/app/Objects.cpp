/*
 * Shows the customer objects beside the documents of the chosen one and carries out the commands
 * on both. A choice flows one way, from object to documents to versions: each step reads the
 * selection of the list before it, fills the next list, and the last one sets which buttons are
 * enabled. The library holds the current object and document, so a refilled list can choose the
 * same row again. While code fills a list, a flag keeps its selection handler from taking the
 * change for the user's choice. Opening, printing, importing and making a proposal are handed in
 * from outside as functions, and a button without its function stays disabled.
 */
#include "Objects.h"

#include "clientarea.h"
#include "controls.h"
#include "keyboard.h"
#include "messages.h"
#include "keptdocuments.h"
#include "objectlistmodel.h"
#include "objectslibrary.h"

#include "core/base/clock.h"
#include "core/documents/documentkind.h"

#include <QColor>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kClientWidth = 1000;
constexpr int kClientHeight = 520;

const char16_t* const kNameMissingMessage = u"Введите название объекта";
// %1: the field, as the window labels it.
const char16_t* const kNulMessage = u"В поле «%1» есть символ с кодом 0: такой текст не сохраняется. Уберите его.";
const char16_t* const kReadOnlyState = u"База открыта только для чтения: %1";
const char16_t* const kNoObjectChosenMessage = u"Выберите объект в списке";
// %1: the object's name, %2: how many documents go with it.
const char16_t* const kDeleteQuestion = u"Удалить объект \"%1\" и все его документы (%2)?";
const char16_t* const kTitleMissingMessage = u"Введите название документа";
// %1: the document («its title»), %2: how many versions it has.
const char16_t* const kDeleteDocumentQuestion = u"Удалить документ %1 со всеми его версиями (%2)?";

// The caption of a stored kind name. A name that is no known document kind is returned as it is,
// so such a document still has something in its first column.
QString kindCaption(const QString& kind)
{
    // The value -1 stands for an unknown name: it matches no case, and control drops to the return
    // after the switch.
    switch (core::documentKindOf(kind).value_or(core::DocumentKind(-1))) {
    case core::DocumentKind::Selection:
        return QStringLiteral("Подбор");
    case core::DocumentKind::Questionnaire:
        return QStringLiteral("Опросный лист");
    case core::DocumentKind::Feasibility:
        return QStringLiteral("ТЭО");
    case core::DocumentKind::Proposal:
        return QStringLiteral("КП");
    }
    return kind;
}

// How the list shows a document's title: the title itself, its number where it has none.
QString shownTitle(const store::DocumentSummary& document)
{
    // Blanks alone count as no title: document 17 titled "  " is listed as "Документ № 17". The
    // trimming is for the test only; a real title is shown with its blanks.
    return document.title.trimmed().isEmpty() ? QStringLiteral("Документ № %1").arg(document.documentId)
                                              : document.title;
}

// How the list shows a document: its title, and for a damaged one why it is damaged; its kind
// reads "поврежден" then.
QString listedTitle(const store::DocumentSummary& document, const QString& damage)
{
    // An empty `damage` means a sound document, so a caller may pass the reason without testing it
    // first.
    const QString title = shownTitle(document);
    return damage.isEmpty() ? title : title + QStringLiteral(" — ") + damage;
}

using app::momentText;

// A list of rows chosen one at a time, its columns as wide as their texts, the one that
// `stretched` names taking the rest.
void setUpList(QTableView* list, const QString& name, int columns, int stretched)
{
    // Takes the view's base class, so the object list, which has a model of its own, and the two
    // table widgets get the same behaviour.
    list->setObjectName(name);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->verticalHeader()->setVisible(false);
    list->setWordWrap(false);
    // Tab leaves the list for the next control instead of walking through its cells.
    list->setTabKeyNavigation(false);
    // The columns must exist by now, because a resize mode is set on an existing header section.
    // The list therefore needs its model, or its column count, before this function is called.
    for (int column = 0; column < columns; ++column)
        list->horizontalHeader()->setSectionResizeMode(
            column, column == stretched ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
}

// An empty list with one column for each heading. It has no parent yet; the layout it is put into
// gives it one.
QTableWidget* makeList(const QString& name, const QStringList& headings, int stretched)
{
    auto* list = new QTableWidget(0, int(headings.size()));
    list->setHorizontalHeaderLabels(headings);
    setUpList(list, name, int(headings.size()), stretched);
    return list;
}

// Chooses the row of `list` whose items carry `value`, if there is one.
void selectRowOf(QTableWidget* list, qint64 value)
{
    // Zero is what the callers pass when nothing was chosen before, so the present selection is
    // left alone.
    if (value == 0)
        return;
    // The first cell is enough to test, since the fill loops put the same value on every cell of a
    // row. When no row matches, the selection stays as it was.
    for (int row = 0; row < list->rowCount(); ++row)
        if (list->item(row, 0)->data(Qt::UserRole).toLongLong() == value) {
            list->selectRow(row);
            return;
        }
}

} // namespace

// Makes the controls first, then the layouts, then the connections, and sets the buttons last. The
// controls are made without a parent and come to belong to the window through the group boxes and
// the central widget.
TObjectsForm::TObjectsForm(app::ObjectsLibrary* library) : m_library(library)
{
    setObjectName(QStringLiteral("ObjectsForm"));
    setWindowTitle(QStringLiteral("Объекты"));
    app::applyWindowFont(this);

    EditSearch = app::makeEdit(QStringLiteral("EditSearch"));
    EditSearch->setPlaceholderText(QStringLiteral("название, адрес или заказчик"));
    EditSearch->setClearButtonEnabled(true);
    m_objects = new app::ObjectListModel(this);
    ObjectList = new QTableView;
    // The model goes in before setUpList, which needs its columns, and before the selection
    // handler is connected below: setting a model gives the view a new selection model.
    ObjectList->setModel(m_objects);
    setUpList(ObjectList, QStringLiteral("ObjectList"), app::ObjectListModel::ColumnCount,
              app::ObjectListModel::Address);
    LabelDatabaseState = new QLabel;
    LabelDatabaseState->setObjectName(QStringLiteral("LabelDatabaseState"));
    LabelDatabaseState->setWordWrap(true);
    LabelDatabaseState->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Hidden until showObjects finds a reason why the database is read-only.
    LabelDatabaseState->setVisible(false);
    EditObjectName = app::makeEdit(QStringLiteral("EditObjectName"));
    EditObjectAddress = app::makeEdit(QStringLiteral("EditObjectAddress"));
    EditCustomer = app::makeEdit(QStringLiteral("EditCustomer"));
    EditContact = app::makeEdit(QStringLiteral("EditContact"));
    MemoNotes = new QPlainTextEdit;
    MemoNotes->setObjectName(QStringLiteral("MemoNotes"));
    MemoNotes->setMaximumHeight(60);
    ButtonNewObject = app::makeButton(QStringLiteral("ButtonNewObject"), QStringLiteral("Новый объект"));
    ButtonSaveObject = app::makeButton(QStringLiteral("ButtonSaveObject"), QStringLiteral("Сохранить изменения"));
    ButtonDeleteObject = app::makeButton(QStringLiteral("ButtonDeleteObject"), QStringLiteral("Удалить объект"));
    // The last argument is the index of the stretched column, counted from 0: here 1, the title,
    // which also carries the text of any damage.
    DocumentList = makeList(
        QStringLiteral("DocumentList"),
        {QStringLiteral("Документ"), QStringLiteral("Название"), QStringLiteral("Версия"), QStringLiteral("Сохранен")},
        1);
    LabelDocumentDamage = new QLabel;
    LabelDocumentDamage->setObjectName(QStringLiteral("LabelDocumentDamage"));
    LabelDocumentDamage->setWordWrap(true);
    LabelDocumentDamage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Shown by showVersions, and only while the chosen document has an entry in m_damage.
    LabelDocumentDamage->setVisible(false);
    EditDocumentTitle = app::makeEdit(QStringLiteral("EditDocumentTitle"));
    ButtonRenameDocument = app::makeButton(QStringLiteral("ButtonRenameDocument"), QStringLiteral("Переименовать"));
    ButtonDeleteDocument = app::makeButton(QStringLiteral("ButtonDeleteDocument"), QStringLiteral("Удалить документ"));
    // Who saved each version, where the database knows its users (the login on a server).
    VersionList = makeList(QStringLiteral("VersionList"),
                           {QStringLiteral("Версия"), QStringLiteral("Сохранена"), QStringLiteral("Сохранил")}, 2);
    VersionList->setMaximumHeight(110);
    ButtonOpenDocument = app::makeButton(QStringLiteral("ButtonOpenDocument"), QStringLiteral("Открыть"));
    ButtonPrintDocument = app::makeButton(QStringLiteral("ButtonPrintDocument"), QStringLiteral("Распечатать"));
    ButtonImportTeo = app::makeButton(QStringLiteral("ButtonImportTeo"), QStringLiteral("Импорт заготовки ТЭО…"));
    ButtonProposal = app::makeButton(QStringLiteral("ButtonProposal"), QStringLiteral("Коммерческое предложение"));
    ButtonCheckDatabase = app::makeButton(QStringLiteral("ButtonCheckDatabase"), QStringLiteral("Проверить базу"));
    ButtonRestoreCopy = app::makeButton(QStringLiteral("ButtonRestoreCopy"), QStringLiteral("Восстановить из копии…"));
    ButtonExit = app::makeButton(QStringLiteral("ButtonExit"), QStringLiteral("Выход"));
    ButtonExit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

    auto* searchLabel = new QLabel(QStringLiteral("&Найти:"));
    searchLabel->setBuddy(EditSearch);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(EditSearch);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Название:"), EditObjectName);
    fields->addRow(QStringLiteral("Адрес:"), EditObjectAddress);
    fields->addRow(QStringLiteral("Заказчик:"), EditCustomer);
    fields->addRow(QStringLiteral("Контакт:"), EditContact);
    fields->addRow(QStringLiteral("Заметки:"), MemoNotes);
    auto* objectButtons = new QHBoxLayout;
    objectButtons->addWidget(ButtonNewObject);
    objectButtons->addWidget(ButtonSaveObject);
    objectButtons->addWidget(ButtonDeleteObject);
    objectButtons->addStretch();

    auto* databaseButtons = new QHBoxLayout;
    databaseButtons->addWidget(ButtonCheckDatabase);
    databaseButtons->addWidget(ButtonRestoreCopy);
    databaseButtons->addStretch();

    auto* objectColumn = new QVBoxLayout;
    objectColumn->addLayout(searchRow);
    objectColumn->addWidget(ObjectList, 1);
    objectColumn->addWidget(LabelDatabaseState);
    objectColumn->addLayout(fields);
    objectColumn->addLayout(objectButtons);
    objectColumn->addLayout(databaseButtons);
    auto* objects = new QGroupBox(QStringLiteral("Объекты"));
    objects->setLayout(objectColumn);

    auto* titleLabel = new QLabel(QStringLiteral("На&звание:"));
    titleLabel->setBuddy(EditDocumentTitle);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(titleLabel);
    titleRow->addWidget(EditDocumentTitle, 1);
    titleRow->addWidget(ButtonRenameDocument);
    auto* documentButtons = new QHBoxLayout;
    documentButtons->addWidget(ButtonOpenDocument);
    documentButtons->addWidget(ButtonPrintDocument);
    documentButtons->addStretch();
    documentButtons->addWidget(ButtonDeleteDocument);
    auto* objectCommands = new QHBoxLayout;
    objectCommands->addWidget(ButtonProposal);
    objectCommands->addWidget(ButtonImportTeo);
    objectCommands->addStretch();
    objectCommands->addWidget(ButtonExit);
    auto* documentColumn = new QVBoxLayout;
    documentColumn->addWidget(DocumentList, 1);
    documentColumn->addWidget(LabelDocumentDamage);
    documentColumn->addLayout(titleRow);
    auto* historyLabel = new QLabel(QStringLiteral("&История документа:"));
    historyLabel->setBuddy(VersionList);
    documentColumn->addWidget(historyLabel);
    documentColumn->addWidget(VersionList);
    documentColumn->addLayout(documentButtons);
    documentColumn->addLayout(objectCommands);
    auto* documents = new QGroupBox(QStringLiteral("Документы объекта"));
    documents->setLayout(documentColumn);

    auto* central = new QWidget;
    central->setObjectName(QStringLiteral("centralwidget"));
    auto* columns = new QHBoxLayout(central);
    columns->addWidget(objects, 1);
    columns->addWidget(documents, 1);
    setCentralWidget(central);

    connect(EditSearch, &QLineEdit::textChanged, this, &TObjectsForm::EditSearchChange);
    // A plain table view has no selection signal of its own, so the handler listens to the
    // selection model that setModel made above.
    connect(ObjectList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TObjectsForm::ObjectListChange);
    connect(DocumentList, &QTableWidget::itemSelectionChanged, this, &TObjectsForm::DocumentListChange);
    // The row and column of the double click are dropped: the slot works from the selection,
    // exactly as it does for the button.
    connect(VersionList, &QTableWidget::cellDoubleClicked, this, &TObjectsForm::ButtonOpenDocumentClick);
    connect(DocumentList, &QTableWidget::cellDoubleClicked, this, &TObjectsForm::ButtonOpenDocumentClick);
    connect(ButtonNewObject, &QPushButton::clicked, this, &TObjectsForm::ButtonNewObjectClick);
    connect(ButtonSaveObject, &QPushButton::clicked, this, &TObjectsForm::ButtonSaveObjectClick);
    connect(ButtonDeleteObject, &QPushButton::clicked, this, &TObjectsForm::ButtonDeleteObjectClick);
    connect(ButtonRenameDocument, &QPushButton::clicked, this, &TObjectsForm::ButtonRenameDocumentClick);
    // Enter in the title field renames as the button does. It does not pass through the button, so
    // the slot tests for itself whether the button is enabled.
    connect(EditDocumentTitle, &QLineEdit::returnPressed, this, &TObjectsForm::ButtonRenameDocumentClick);
    connect(ButtonDeleteDocument, &QPushButton::clicked, this, &TObjectsForm::ButtonDeleteDocumentClick);
    connect(ButtonOpenDocument, &QPushButton::clicked, this, &TObjectsForm::ButtonOpenDocumentClick);
    connect(ButtonPrintDocument, &QPushButton::clicked, this, &TObjectsForm::ButtonPrintDocumentClick);
    connect(ButtonImportTeo, &QPushButton::clicked, this, &TObjectsForm::ButtonImportTeoClick);
    connect(ButtonProposal, &QPushButton::clicked, this, &TObjectsForm::ButtonProposalClick);
    connect(ButtonCheckDatabase, &QPushButton::clicked, this, &TObjectsForm::ButtonCheckDatabaseClick);
    connect(ButtonRestoreCopy, &QPushButton::clicked, this, &TObjectsForm::ButtonRestoreCopyClick);
    connect(ButtonExit, &QPushButton::clicked, this, &QWidget::close);

    // A colleague's change is shown at once, what is chosen and typed kept; so is the server's
    // database once connected.
    connect(library, &app::ObjectsLibrary::changedElsewhere, this, &TObjectsForm::refreshLists);
    // A hidden window is left as it is, so the arrival of a database does not read lists nobody
    // sees.
    connect(library, &app::ObjectsLibrary::storeOpened, this, [this] {
        if (isVisible())
            showObjects();
    });

    app::setUpClientArea(this, QSize(kClientWidth, kClientHeight), app::Border::Resizable);
    app::setUpKeyboard(this);
    // No action has been handed in yet, so the buttons that need one start disabled; each setter
    // below calls updateButtons again.
    updateButtons();
}

TObjectsForm::~TObjectsForm() = default;

// Opening is done by the caller's function, which receives the version read by chosenVersion. An
// empty function disables the button again.
void TObjectsForm::setOpenDocument(DocumentAction action)
{
    m_openDocument = std::move(action);
    updateButtons();
}

void TObjectsForm::setPrintDocument(DocumentAction action)
{
    m_printDocument = std::move(action);
    updateButtons();
}

// `study` is the number of the feasibility study chosen in the document list, or 0 when the choice
// is something else or nothing.
void TObjectsForm::setImportBlank(std::function<void(qint64 study)> action)
{
    m_importBlank = std::move(action);
    updateButtons();
}

void TObjectsForm::setMakeProposal(std::function<void()> action)
{
    m_makeProposal = std::move(action);
    updateButtons();
}

// The result can be null, and the callers test it before use. This window is passed along as the
// one on whose behalf the database is asked for.
store::ObjectStore* TObjectsForm::store()
{
    return m_library->store(this);
}

void TObjectsForm::FormShow()
{
    showObjects();
}

// Fills the object list by the search text and chooses the current object in it. Returns the row
// of that object, or -1 when there is no current object or its row was not found. The fields and
// the documents are left to the caller.
int TObjectsForm::listObjects(store::ObjectStore* objects, bool seekCurrent)
{
    // Raised so that refilling and selecting do not reach ObjectListChange, which would overwrite
    // the fields and the library's current object.
    m_filling = true;
    const core::Result<> found = m_objects->show(objects, EditSearch->text());
    const qint64 currentObject = m_library->currentObject();
    // With `seekCurrent` the model reads on until it has the object's row; without it only the
    // rows already read are searched. Object number 0 means none is current and gives -1 without a
    // search.
    const int current = currentObject == 0 ? -1
        : seekCurrent                      ? m_objects->readUpTo(currentObject)
                                           : m_objects->rowOf(currentObject);
    if (current >= 0)
        ObjectList->selectRow(current);
    else
        ObjectList->clearSelection();
    // Lowered before the message can appear, so the flag covers nothing but the changes made
    // above.
    m_filling = false;
    if (!found)
        app::showMessage(this, found.reason(), app::MessageKind::Critical);
    return current;
}

// Reads the lists again after a change made elsewhere. It calls listObjects and showDocuments
// instead of showObjects, because showObjects would write the stored record over what the user is
// typing in the object's fields.
void TObjectsForm::refreshLists()
{
    // A hidden window, or a library with no open database, has nothing to refresh; the test also
    // comes before store() is called.
    if (!isVisible() || !m_library->isOpen())
        return;
    // The choices are taken down as numbers, not rows: the lists are emptied below, and a row may
    // hold something else afterwards.
    const qint64 document = chosenDocument();
    const QList<QTableWidgetItem*> version = VersionList->selectedItems();
    const qint64 versionShown = version.isEmpty() ? 0 : version.first()->data(Qt::UserRole).toLongLong();
    listObjects(store(), true);
    showDocuments();
    // The document comes before the version. Choosing another document refills the version list,
    // which would drop a version selected earlier.
    selectRowOf(DocumentList, document);
    selectRowOf(VersionList, versionShown);
}

// Fills the whole window: the object list, the read-only notice, then the fields, documents and
// versions of the current object. The commands that change the database end here, so the window
// shows what is stored and not what was typed.
void TObjectsForm::showObjects(bool seekCurrent)
{
    store::ObjectStore* objects = store();
    const int current = listObjects(objects, seekCurrent);
    const qint64 currentObject = m_library->currentObject();
    // An empty reason, also used when there is no database, hides the notice.
    const QString readOnly = objects ? objects->readOnlyReason() : QString();
    LabelDatabaseState->setText(QString::fromUtf16(kReadOnlyState).arg(readOnly));
    LabelDatabaseState->setVisible(!readOnly.isEmpty());

    // `shown` points into `chosen`, so `chosen` is declared out here to outlive the block that
    // fills it. It starts as a failure only to have a value until the record is read.
    const store::ObjectRecord* shown = nullptr;
    core::Result<store::ObjectRecord> chosen = core::fail(QString());
    // The record is read only when its row is in the list: a current object that the search leaves
    // out is not put into the fields.
    if (current >= 0 && objects) {
        chosen = objects->object(currentObject);
        if (chosen)
            shown = &chosen.value();
    }
    showObject(shown);
}

// Null leaves the fields untouched, so text typed for a new object survives a search; the
// documents are shown again in either case.
void TObjectsForm::showObject(const store::ObjectRecord* object)
{
    if (object) {
        EditObjectName->setText(object->fields.name);
        EditObjectAddress->setText(object->fields.address);
        EditCustomer->setText(object->fields.customer);
        EditContact->setText(object->fields.contact);
        MemoNotes->setPlainText(object->fields.notes);
    }
    showDocuments();
}

// Rebuilds the document list together with m_listed and m_damage. Row number n of the list is
// element n of m_listed, which chosenLine relies on, so the three are emptied and filled together
// and the widget must not sort its rows by itself.
void TObjectsForm::showDocuments()
{
    // Without the flag, emptying the list would reach DocumentListChange, which would record 0 as
    // the current document, and the choice could not be restored below.
    m_fillingDocuments = true;
    DocumentList->setRowCount(0);
    m_listed.clear();
    m_damage.clear();
    // Only a database that is already open is asked; otherwise the list stays empty.
    store::ObjectStore* objects = m_library->isOpen() ? store() : nullptr;
    const qint64 object = chosenObject();
    if (objects && object != 0) {
        const core::Result<QList<store::DocumentSummary>> documents = objects->documents(object);
        if (!documents)
            app::showMessage(this, documents.reason(), app::MessageKind::Critical);
        else
            m_listed = *documents;
    }
    // Sorted by kind, title and number as the shared order compares them. The sort is stable, so
    // entries it holds equal keep the order in which the store gave them.
    const core::DocumentListOrder order;
    std::stable_sort(m_listed.begin(), m_listed.end(),
                     [&order](const store::DocumentSummary& a, const store::DocumentSummary& b) {
                         return order({a.kind, a.title, a.documentId}, {b.kind, b.title, b.documentId});
                     });
    int chosen = -1;
    // m_listed has entries only when `objects` was found above, so the loop may use the pointer
    // without testing it.
    for (const store::DocumentSummary& document : std::as_const(m_listed)) {
        // Each document is read as "Открыть" reads it: a damaged one is marked with why (a
        // line the database could not read at all, too).
        const core::Result<store::DocumentVersion> stored = document.unreadable.isEmpty()
            ? objects->document(document.documentId)
            : core::Result<store::DocumentVersion>(core::fail(document.unreadable));
        // The content must also be readable as a kept document. A failure of either step ends up
        // in `kept` with its reason, so a single test below tells damaged from sound.
        const core::Result<core::KeptDocument> kept = stored
            ? app::keptOf(stored->content)
            : core::Result<core::KeptDocument>(core::fail(stored.reason()));
        // The count before the insertion is the index of the new row: 0 for the first document, 1
        // for the second.
        const int row = DocumentList->rowCount();
        DocumentList->insertRow(row);
        if (!kept)
            m_damage.insert(document.documentId, kept.reason());
        if (document.documentId == m_library->currentDocument())
            chosen = row;
        // A damaged document still gets a full row, so it can be chosen and deleted; only its kind
        // gives way to the word for damaged.
        const QStringList cells{kept ? kindCaption(document.kind) : QStringLiteral("поврежден"),
                                listedTitle(document, kept.reason()), QString::number(document.version),
                                momentText(document.saved)};
        // Each cell carries the document's number: chosenDocument reads it from whichever selected
        // cell comes first, and selectRowOf reads it from column 0.
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            item->setData(Qt::UserRole, document.documentId);
            if (!kept) {
                item->setToolTip(QStringLiteral("Документ поврежден: ") + kept.reason());
                item->setForeground(QColor(Qt::darkRed));
            }
            DocumentList->setItem(row, column, item);
        }
    }
    // The document last saved or chosen stays chosen.
    if (chosen >= 0)
        DocumentList->selectRow(chosen);
    // The handler was silenced during the fill, so the versions are shown by a direct call,
    // whether or not a row was chosen.
    m_fillingDocuments = false;
    showVersions();
}

// Runs for the user's own choice. The library remembers it, and showDocuments selects the same
// document after the next fill; an empty selection is recorded as 0.
void TObjectsForm::DocumentListChange()
{
    if (m_fillingDocuments)
        return;
    m_library->setCurrentDocument(chosenDocument());
    showVersions();
}

// The last step of every refill: the title field, the damage notice, the history and finally the
// buttons, which depend on the choices made before.
void TObjectsForm::showVersions()
{
    VersionList->setRowCount(0);
    const qint64 document = chosenDocument();
    // The chosen document's title, unless the user is typing a new one for it (the lists
    // refreshed when another program changed the database).
    const store::DocumentSummary* line = chosenLine();
    // The field is rewritten when another document is chosen or when the user has not touched it.
    // With document 12 shown and its title half typed, a refresh that keeps 12 chosen leaves the
    // text; choosing 15 replaces it.
    if (!line || line->documentId != m_titleShown || !EditDocumentTitle->isModified()) {
        // Setting the text also clears the field's modified mark, so the new title counts as
        // untouched until the user types.
        EditDocumentTitle->setText(line ? line->title : QString());
        // Zero stands for no document, so the next one chosen always differs and gets its title
        // shown.
        m_titleShown = line ? line->documentId : 0;
    }
    // The iterator is compared with the end before it is read: a sound document, or none, has no
    // entry here.
    const auto damage = m_damage.constFind(document);
    LabelDocumentDamage->setText(damage == m_damage.cend() ? QString()
                                                           : QStringLiteral("Документ поврежден: ") + *damage);
    LabelDocumentDamage->setVisible(damage != m_damage.cend());
    // With no document chosen the database is not asked for, and the history stays empty.
    store::ObjectStore* objects = document != 0 && m_library->isOpen() ? store() : nullptr;
    if (objects) {
        const core::Result<QList<store::DocumentSummary>> versions = objects->history(document);
        if (!versions)
            app::showMessage(this, versions.reason(), app::MessageKind::Critical);
        else
            for (const store::DocumentSummary& version : *versions) {
                const int row = VersionList->rowCount();
                VersionList->insertRow(row);
                const QStringList cells{QString::number(version.version), momentText(version.saved), version.author};
                for (int column = 0; column < cells.size(); ++column) {
                    auto* item = new QTableWidgetItem(cells[column]);
                    // The number of the version, not of the document: chosenVersion and
                    // refreshLists read it back from the selected row. No row is selected after
                    // the fill.
                    item->setData(Qt::UserRole, version.version);
                    VersionList->setItem(row, column, item);
                }
            }
    }
    updateButtons();
}

// The number of the selected object, 0 for none. The row is turned into a number by the model,
// because this list has no cell items to carry it.
qint64 TObjectsForm::chosenObject() const
{
    const QModelIndexList chosen = ObjectList->selectionModel()->selectedRows();
    return chosen.isEmpty() ? 0 : m_objects->objectAt(chosen.first().row());
}

// The number of the selected document, 0 for none.
qint64 TObjectsForm::chosenDocument() const
{
    const QList<QTableWidgetItem*> chosen = DocumentList->selectedItems();
    return chosen.isEmpty() ? 0 : chosen.first()->data(Qt::UserRole).toLongLong();
}

// The summary behind the selected row, or null. It points into m_listed and is valid only until
// showDocuments fills that list again, so a caller that needs it longer must copy it.
const store::DocumentSummary* TObjectsForm::chosenLine() const
{
    const QList<QTableWidgetItem*> chosen = DocumentList->selectedItems();
    const int row = chosen.isEmpty() ? -1 : chosen.first()->row();
    return row >= 0 && row < m_listed.size() ? &m_listed[row] : nullptr;
}

// Sets each button from the present choices, the handed-in actions and the state of the database.
// It has to run after any of these change. A library that is not open yet counts as writable, so a
// new object can be started before the first use of the database.
void TObjectsForm::updateButtons()
{
    // A database open for reading only takes no change: what can be read is opened and printed.
    const bool writable = !m_library->isOpen() || m_library->isWritable();
    const bool object = chosenObject() != 0;
    ButtonNewObject->setEnabled(writable);
    ButtonSaveObject->setEnabled(object && writable);
    ButtonDeleteObject->setEnabled(object && writable);
    const bool document = object && chosenDocument() != 0;
    EditDocumentTitle->setEnabled(document && writable);
    ButtonRenameDocument->setEnabled(document && writable);
    ButtonDeleteDocument->setEnabled(document && writable);
    // The function itself is tested here: one that was never set is false. Opening and printing do
    // not ask for `writable`.
    ButtonOpenDocument->setEnabled(document && m_openDocument);
    ButtonPrintDocument->setEnabled(document && m_printDocument);
    ButtonImportTeo->setEnabled(object && m_importBlank && writable);
    // A proposal needs at least one document in the list, though none has to be chosen.
    ButtonProposal->setEnabled(object && DocumentList->rowCount() > 0 && m_makeProposal);
}

// The fields as they would be stored, or nothing when one holds a character with code 0; the user
// has then been told and taken to that field, so the caller just returns. The four lines are
// trimmed, the notes are kept as typed. An empty name is left to the callers to refuse.
std::optional<store::ObjectFields> TObjectsForm::typedFields()
{
    const store::ObjectFields fields{EditObjectName->text().trimmed(), EditObjectAddress->text().trimmed(),
                                     EditCustomer->text().trimmed(), EditContact->text().trimmed(),
                                     MemoNotes->toPlainText()};
    if (const std::optional<store::ObjectField> field = store::fieldWithNul(fields)) {
        // Indexed by the number of the field, so the controls must stand in the order of
        // store::ObjectField; a field added there needs its control in the same place here.
        QWidget* const controls[] = {EditObjectName, EditObjectAddress, EditCustomer, EditContact, MemoNotes};
        app::showMessage(this, QString::fromUtf16(kNulMessage).arg(store::fieldCaption(*field)),
                         app::MessageKind::Warning);
        app::takeUserTo(controls[int(*field)]);
        return std::nullopt;
    }
    return fields;
}

void TObjectsForm::EditSearchChange()
{
    // A keystroke reads the first page only: the current object is chosen where it is on it.
    showObjects(false);
}

// Runs for the user's own choice in the object list: makes the object current and shows its record
// and documents.
void TObjectsForm::ObjectListChange()
{
    if (m_filling)
        return;
    const qint64 id = chosenObject();
    store::ObjectStore* objects = store();
    // With nothing chosen the documents are emptied, while the fields keep their text.
    if (id == 0 || !objects) {
        showDocuments();
        return;
    }
    const core::Result<store::ObjectRecord> object = objects->object(id);
    if (!object) {
        app::showMessage(this, object.reason(), app::MessageKind::Critical);
        return;
    }
    // The object becomes current only once its record has been read, and under the name just read,
    // not the one in the list.
    m_library->setCurrentObject(id, object->fields.name);
    showObject(&object.value());
}

void TObjectsForm::ButtonNewObjectClick()
{
    // With an object chosen, the command starts a new one: nothing chosen (no object is
    // current), the fields empty and the keyboard in the name; made from the fields when
    // pressed again.
    if (chosenObject() != 0) {
        // Clearing the selection would otherwise run ObjectListChange; what is needed from it is
        // done by the lines below.
        m_filling = true;
        ObjectList->clearSelection();
        m_filling = false;
        // With 0 as the current object, a refresh finds nothing to choose again and the window
        // stays ready for the new object.
        m_library->setCurrentObject(0, {});
        for (QLineEdit* field : {EditObjectName, EditObjectAddress, EditCustomer, EditContact})
            field->clear();
        MemoNotes->clear();
        // Nothing is chosen now, so this empties the documents and versions and, through
        // showVersions, disables the buttons that need an object.
        showDocuments();
        app::takeUserTo(EditObjectName);
        return;
    }
    const std::optional<store::ObjectFields> typed = typedFields();
    if (!typed)
        return;
    const store::ObjectFields& fields = *typed;
    // The name is already trimmed, so one made of blanks is refused as well.
    if (fields.name.isEmpty()) {
        app::showMessage(this, QString::fromUtf16(kNameMissingMessage));
        app::takeUserTo(EditObjectName);
        return;
    }
    store::ObjectStore* objects = store();
    if (!objects)
        return;
    const core::Result<qint64> made = objects->createObject(fields);
    if (!made) {
        app::showMessage(this, made.reason(), app::MessageKind::Critical);
        return;
    }
    // Made current before the lists are read again, so that showObjects can look for its row and
    // choose it.
    m_library->setCurrentObject(*made, fields.name);
    m_library->tellNotice(this);
    // The new object is listed whatever the search holds.
    EditSearch->blockSignals(true);
    // Signals are blocked around this so that clearing does not start a search of its own;
    // showObjects below reads the list once.
    EditSearch->clear();
    EditSearch->blockSignals(false);
    showObjects();
}

// Writes the typed fields over the chosen object. The checks are those for a new object, and after
// a refusal or a failure nothing is read again, so the typed text stays for correction.
void TObjectsForm::ButtonSaveObjectClick()
{
    const qint64 id = chosenObject();
    store::ObjectStore* objects = store();
    if (id == 0 || !objects) {
        app::showMessage(this, QString::fromUtf16(kNoObjectChosenMessage));
        return;
    }
    const std::optional<store::ObjectFields> typed = typedFields();
    if (!typed)
        return;
    const store::ObjectFields& fields = *typed;
    if (fields.name.isEmpty()) {
        app::showMessage(this, QString::fromUtf16(kNameMissingMessage));
        app::takeUserTo(EditObjectName);
        return;
    }
    const core::Result<> saved = objects->updateObject(id, fields);
    if (!saved) {
        app::showMessage(this, saved.reason(), app::MessageKind::Critical);
        return;
    }
    // The name may have just changed, so the library is given the new one for the same number.
    m_library->setCurrentObject(id, fields.name);
    m_library->tellNotice(this);
    showObjects();
}

// Deletes the chosen object with its documents after a question that gives its name and the number
// of documents.
void TObjectsForm::ButtonDeleteObjectClick()
{
    const qint64 id = chosenObject();
    store::ObjectStore* objects = store();
    if (id == 0 || !objects)
        return;
    // Both are read afresh for the question. If either fails nothing is deleted, and the object's
    // reason is shown first when both fail.
    const core::Result<store::ObjectRecord> object = objects->object(id);
    const core::Result<QList<store::DocumentSummary>> documents = objects->documents(id);
    if (!object || !documents) {
        app::showMessage(this, object ? documents.reason() : object.reason(), app::MessageKind::Critical);
        return;
    }
    if (!app::askYesNo(this, QString::fromUtf16(kDeleteQuestion).arg(object->fields.name).arg(documents->size())))
        return;
    const core::Result<> deleted = m_library->deleteObject(id);
    if (!deleted) {
        app::showMessage(this, deleted.reason(), app::MessageKind::Critical);
        return;
    }
    m_library->tellNotice(this);
    showObjects();
}

// Reached from the button and from Enter in the title field. The trimmed title is stored, and an
// empty one is refused.
void TObjectsForm::ButtonRenameDocumentClick()
{
    const qint64 object = chosenObject();
    const qint64 document = chosenDocument();
    store::ObjectStore* objects = store();
    if (object == 0 || document == 0 || !objects || !ButtonRenameDocument->isEnabled())
        return;
    const QString title = EditDocumentTitle->text().trimmed();
    if (title.isEmpty()) {
        app::showMessage(this, QString::fromUtf16(kTitleMissingMessage));
        app::takeUserTo(EditDocumentTitle);
        return;
    }
    const core::Result<> renamed = objects->renameDocument(object, document, title);
    if (!renamed) {
        app::showMessage(this, renamed.reason(), app::MessageKind::Critical);
        app::takeUserTo(EditDocumentTitle);
        return;
    }
    // Recorded as current so that the refill below chooses the renamed document again, even if its
    // new title moves it to another row.
    m_library->setCurrentDocument(document);
    m_library->tellNotice(this);
    // Otherwise showVersions would take the field for one still being edited and keep its text:
    // after typing " Котельная " the field would hold the blanks, although "Котельная" was stored.
    EditDocumentTitle->setModified(false);
    showObjects();
}

void TObjectsForm::ButtonDeleteDocumentClick()
{
    const qint64 object = chosenObject();
    const store::DocumentSummary* line = chosenLine();
    store::ObjectStore* objects = store();
    if (object == 0 || !line || !objects)
        return;
    // A copy, because the pointer leads into m_listed, which a refresh empties; the summary is
    // still needed after the question has been answered.
    const store::DocumentSummary document = *line;
    // Read only to tell the user how many versions go with the document; if that cannot be read,
    // nothing is deleted.
    const core::Result<QList<store::DocumentSummary>> versions = objects->history(document.documentId);
    if (!versions) {
        app::showMessage(this, versions.reason(), app::MessageKind::Critical);
        return;
    }
    if (!app::askYesNo(this,
                       QString::fromUtf16(kDeleteDocumentQuestion).arg(app::nameOf(document)).arg(versions->size())))
        return;
    const core::Result<> deleted = m_library->deleteDocument(object, document.documentId);
    if (!deleted) {
        app::showMessage(this, deleted.reason(), app::MessageKind::Critical);
        return;
    }
    m_library->tellNotice(this);
    showObjects();
}

// Reads what opening and printing work on: the version chosen in the history, or the document with
// version number 0 when none is chosen there. Nothing is returned when there is no document or it
// could not be read, and a failed reading has been reported by then.
std::optional<store::DocumentVersion> TObjectsForm::chosenVersion()
{
    const qint64 id = chosenDocument();
    store::ObjectStore* objects = store();
    if (id == 0 || !objects)
        return std::nullopt;
    const QList<QTableWidgetItem*> version = VersionList->selectedItems();
    core::Result<store::DocumentVersion> document = objects->document(
        id, version.isEmpty() ? 0 : version.first()->data(Qt::UserRole).toLongLong());
    if (!document) {
        app::showMessage(this, document.reason(), app::MessageKind::Critical);
        return std::nullopt;
    }
    // The result is local, so its content is moved out instead of copied.
    return std::move(document).value();
}

void TObjectsForm::ButtonOpenDocumentClick()
{
    // A double click in either list gets here even when the button is disabled, so the action is
    // tested again.
    if (!m_openDocument)
        return;
    if (const std::optional<store::DocumentVersion> document = chosenVersion())
        m_openDocument(*document);
}

void TObjectsForm::ButtonPrintDocumentClick()
{
    // The same test as for opening; calling an empty function would throw.
    if (!m_printDocument)
        return;
    if (const std::optional<store::DocumentVersion> document = chosenVersion())
        m_printDocument(*document);
}

void TObjectsForm::ButtonImportTeoClick()
{
    if (!m_importBlank || chosenObject() == 0)
        return;
    // The study chosen in the list is offered for the blank's new version.
    const store::DocumentSummary* line = chosenLine();
    // The kind is compared by its stored name. With feasibility study 7 chosen the action receives
    // 7; with a document of another kind, or none, it receives 0. `line` is read only when `study`
    // is true, so it is not null there.
    const bool study = line && line->kind == core::documentKindName(core::DocumentKind::Feasibility);
    m_importBlank(study ? line->documentId : 0);
}

void TObjectsForm::ButtonProposalClick()
{
    // The function takes no arguments; the choice is tested here only to make sure that there is
    // an object.
    if (m_makeProposal && chosenObject() != 0)
        m_makeProposal();
}

void TObjectsForm::ButtonCheckDatabaseClick()
{
    // The lists are read again whatever the check came to.
    m_library->checkDatabase(this);
    showObjects();
}

void TObjectsForm::ButtonRestoreCopyClick()
{
    // Read again only when the library reports that a copy was restored; otherwise the lists and
    // the typed fields stay as they are.
    if (m_library->restoreFromCopy(this))
        showObjects();
}
