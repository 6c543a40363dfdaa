/*
 * Builds a commercial proposal from an object's kept documents, lets the user edit it, then
 * numbers, saves and outputs it. startNew() and showDocument() load through readDocuments(), fill
 * m_rows and redraw with showTerms(), showRows() and showFormed(). The cell widgets write into
 * m_rows, and showRow() and showTotals() redraw from it. form() turns the window into a stored
 * proposal; m_formed holds that one, or a kept one that was opened, and printing and the PDF work
 * from it. One of the two loads must come first, because readDocuments() sets the object form()
 * saves under.
 */
#include "Proposal.h"

#include "clientarea.h"
#include "controls.h"
#include "interaction.h"
#include "keptdocuments.h"
#include "keyboard.h"
#include "messages.h"
#include "objectslibrary.h"
#include "reports.h"

#include "core/base/clock.h"
#include "core/base/numbers.h"
#include "core/documents/proposalnumber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kClientWidth = 920;
constexpr int kClientHeight = 520;

// The columns of the offer's table.
enum Column { Included, Product, Model, Quantity, Price, Sum, kColumnCount };

// The user's settings of a proposal: its terms and who signs it.
const QString kTermsKey = QStringLiteral("proposal/terms");
const QString kManagerKey = QStringLiteral("proposal/manager");
const QString kManagerPositionKey = QStringLiteral("proposal/managerPosition");
const QString kManagerPhoneKey = QStringLiteral("proposal/managerPhone");
const QString kManagerEmailKey = QStringLiteral("proposal/managerEmail");

// The terms of a proposal until the user writes others.
const char16_t* const kDefaultTerms =
    u"Срок поставки: 20 рабочих дней с даты поступления оплаты.\n"
    u"Условия оплаты: 100 % предоплата по счету.\n"
    u"Гарантия: 24 месяца с даты ввода в эксплуатацию, но не более 30 месяцев с даты отгрузки.\n"
    u"Доставка: самовывоз со склада завода; доставка до объекта оплачивается отдельно.";

const char16_t* const kDiscountMessage = u"Скидка: введите число процентов от 0 до 100 (например, 5 или 2,5).";
const char16_t* const kVatMessage = u"НДС: введите число процентов от 0 до 100 (например, 20).";
const char16_t* const kValidDaysMessage = u"Срок действия: введите целое число дней от 1 до %1.";
const char16_t* const kTermsLengthMessage = u"Условия поставки, оплаты и гарантии длиннее %1 знаков.";
// %1: the row, %2: the text.
const char16_t* const kPriceMessage =
    u"Цена в строке %1 («%2») не прочитана: введите цену без НДС в рублях (например, 12 345,60) "
    u"или оставьте поле пустым (цена по запросу).";
const char16_t* const kNothingIncludedMessage = u"Отметьте в спецификации хотя бы одну строку (столбец «В КП»).";
// %1: the number, %2: why.
const char16_t* const kNotKeptMessage = u"Коммерческое предложение № %1 не сохранено в объекте: %2";
const char16_t* const kNotFormedMessage = u"Коммерческое предложение не сформировано: %1";

// Checked in proposalOfWindow(), because a QPlainTextEdit has no maximum length of its own as the
// line edits have.
constexpr int kTermsLimit = 10000;
constexpr int kLineLimit = 200;

// A line edit of the window that takes at most `maxLength` characters.
QLineEdit* makeEdit(const QString& name, int maxLength = kLineLimit)
{
    // The qualifier matters: a plain makeEdit(name) would find this function, with its default
    // length, and recurse without end.
    QLineEdit* edit = app::makeEdit(name);
    edit->setMaxLength(maxLength);
    return edit;
}

// No price gives an empty text, which lets the price field show its «по запросу» placeholder.
QString priceText(const std::optional<core::Kopecks>& price)
{
    return price ? core::formatMoney(*price) : QString();
}

// What an offer totals as a line of the window.
QString totalsText(const core::Result<core::OfferTotals>& totals)
{
    // A failed total puts its reason in the label in place of the sums, so totals can be redrawn
    // on each keystroke without opening a message.
    if (!totals)
        return totals.reason();
    return QStringLiteral("Итого без НДС: %1 руб.; скидка: %2; НДС: %3; итого с НДС: %4 руб.")
        .arg(core::formatMoney(totals->subtotal), core::formatMoney(totals->discount), core::formatMoney(totals->vat),
             core::formatMoney(totals->total));
}

} // namespace

// The library is kept as a plain pointer and not owned, so it must outlive the window.
TProposalForm::TProposalForm(app::ObjectsLibrary* library) : m_library(library)
{
    setObjectName(QStringLiteral("ProposalForm"));
    setWindowTitle(QStringLiteral("Коммерческое предложение"));
    app::applyWindowFont(this);

    LabelProposal = new QLabel;
    LabelProposal->setObjectName(QStringLiteral("LabelProposal"));
    LabelProposal->setWordWrap(true);
    LabelProposal->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LabelPrices = new QLabel;
    LabelPrices->setObjectName(QStringLiteral("LabelPrices"));
    LabelPrices->setWordWrap(true);

    SpecificationTable = new QTableWidget(0, kColumnCount);
    SpecificationTable->setObjectName(QStringLiteral("SpecificationTable"));
    SpecificationTable->setHorizontalHeaderLabels({QStringLiteral("В КП"), QStringLiteral("Изделие"),
                                                   QStringLiteral("Обозначение"), QStringLiteral("Кол-во"),
                                                   QStringLiteral("Цена без НДС"), QStringLiteral("Сумма")});
    SpecificationTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SpecificationTable->setSelectionMode(QAbstractItemView::NoSelection);
    SpecificationTable->verticalHeader()->setVisible(false);
    // Each row as high as its texts at the columns' widths of the moment.
    SpecificationTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    SpecificationTable->setTabKeyNavigation(false);
    QHeaderView* header = SpecificationTable->horizontalHeader();
    for (int column = 0; column < kColumnCount; ++column)
        header->setSectionResizeMode(column, column == Product ? QHeaderView::Stretch : QHeaderView::Interactive);
    // Overrides the mode the loop has just given this column, so it has to come after the loop.
    // The widths set below belong to columns left Interactive, which the user can still drag.
    header->setSectionResizeMode(Included, QHeaderView::ResizeToContents);
    SpecificationTable->setColumnWidth(Model, 170);
    SpecificationTable->setColumnWidth(Quantity, 70);
    SpecificationTable->setColumnWidth(Price, 120);
    SpecificationTable->setColumnWidth(Sum, 120);

    EditDiscount = makeEdit(QStringLiteral("EditDiscount"), 12);
    EditVat = makeEdit(QStringLiteral("EditVat"), 12);
    EditValidDays = makeEdit(QStringLiteral("EditValidDays"), 12);
    MemoTerms = new QPlainTextEdit;
    MemoTerms->setObjectName(QStringLiteral("MemoTerms"));
    // Tab leaves the terms for the next control instead of inserting a tab character.
    MemoTerms->setTabChangesFocus(true);
    MemoTerms->setMaximumHeight(84);
    EditManager = makeEdit(QStringLiteral("EditManager"));
    EditManagerPosition = makeEdit(QStringLiteral("EditManagerPosition"));
    EditManagerPhone = makeEdit(QStringLiteral("EditManagerPhone"));
    EditManagerEmail = makeEdit(QStringLiteral("EditManagerEmail"));
    LabelTotals = new QLabel;
    LabelTotals->setObjectName(QStringLiteral("LabelTotals"));
    LabelTotals->setWordWrap(true);
    ButtonMakeProposal = app::makeButton(QStringLiteral("ButtonMakeProposal"), QStringLiteral("Сформировать"));
    ButtonProposalPdf = app::makeButton(QStringLiteral("ButtonProposalPdf"), QStringLiteral("Сохранить PDF…"));
    ButtonExit = app::makeButton(QStringLiteral("ButtonExit"), QStringLiteral("Выход"));
    ButtonExit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

    auto* offer = new QFormLayout;
    offer->addRow(QStringLiteral("Скидка, %:"), EditDiscount);
    offer->addRow(QStringLiteral("НДС, %:"), EditVat);
    offer->addRow(QStringLiteral("Срок действия, дней:"), EditValidDays);
    auto* offerBox = new QGroupBox(QStringLiteral("Предложение"));
    offerBox->setLayout(offer);
    auto* signature = new QFormLayout;
    signature->addRow(QStringLiteral("Менеджер:"), EditManager);
    signature->addRow(QStringLiteral("Должность:"), EditManagerPosition);
    signature->addRow(QStringLiteral("Телефон:"), EditManagerPhone);
    signature->addRow(QStringLiteral("E-mail:"), EditManagerEmail);
    auto* signatureBox = new QGroupBox(QStringLiteral("Подпись"));
    signatureBox->setLayout(signature);
    // The ampersand makes a keyboard shortcut, and the buddy set below is the field that gets the
    // focus from it.
    auto* termsLabel = new QLabel(QStringLiteral("&Условия поставки, оплаты и гарантии:"));
    termsLabel->setBuddy(MemoTerms);
    auto* termsColumn = new QVBoxLayout;
    termsColumn->addWidget(termsLabel);
    termsColumn->addWidget(MemoTerms);
    termsColumn->addWidget(LabelTotals);
    auto* under = new QHBoxLayout;
    under->addWidget(offerBox);
    under->addLayout(termsColumn, 1);
    under->addWidget(signatureBox);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonMakeProposal);
    buttons->addWidget(ButtonProposalPdf);
    buttons->addStretch();
    buttons->addWidget(ButtonExit);

    auto* central = new QWidget;
    central->setObjectName(QStringLiteral("centralwidget"));
    auto* column = new QVBoxLayout(central);
    column->addWidget(LabelProposal);
    column->addWidget(LabelPrices);
    column->addWidget(SpecificationTable, 1);
    column->addLayout(under);
    column->addLayout(buttons);
    setCentralWidget(central);

    // textChanged also fires on setText(), so showTerms() triggers showTotals() as well. That is
    // why startNew() and showDocument() replace m_rows before they call showTerms(): the totals
    // would otherwise be counted over the previous rows.
    for (QLineEdit* edit : {EditDiscount, EditVat})
        connect(edit, &QLineEdit::textChanged, this, &TProposalForm::showTotals);
    connect(ButtonMakeProposal, &QPushButton::clicked, this, &TProposalForm::ButtonMakeProposalClick);
    connect(ButtonProposalPdf, &QPushButton::clicked, this, &TProposalForm::ButtonProposalPdfClick);
    connect(ButtonExit, &QPushButton::clicked, this, &QWidget::close);
    app::setUpClientArea(this, QSize(kClientWidth, kClientHeight), app::Border::Resizable);
    app::setUpKeyboard(this);
}

TProposalForm::~TProposalForm() = default;

// Loads the object's fields, the latest price list and the documents: the versions named by
// `kept`, or the latest ones when it is null. False means the window must not be filled; failed
// reads have then been reported here, while a missing store or object returns without a message of
// its own.
bool TProposalForm::readDocuments(const core::KeptProposal* kept)
{
    m_documents.clear();
    store::ObjectStore* objects = m_library->store(this);
    // The object is fixed here. form() later saves under m_object without asking the library
    // again, so the proposal goes to the object whose documents are in the table.
    m_object = m_library->currentObject();
    if (!objects || m_object == 0)
        return false;
    const auto failed = [this](const QString& reason) {
        app::showMessage(this, reason, app::MessageKind::Critical);
        return false;
    };
    const core::Result<store::ObjectRecord> object = objects->object(m_object);
    if (!object)
        return failed(object.reason());
    const store::ObjectFields& fields = object->fields;
    m_objectFields = {fields.name, fields.address, fields.customer, fields.contact};
    const core::Result<core::PriceList> prices = objects->priceList();
    if (!prices)
        return failed(prices.reason());
    // Read for a kept proposal too: choosing another model in its table prices the row from this
    // list.
    m_prices = *prices;
    const auto taken = [](const store::DocumentVersion& version) {
        return core::ProposalDocument{app::nameOf(version), app::keptOf(version.content), version.documentId,
                                      version.version, version.saved};
    };
    // An unreadable version does not stop a kept proposal from opening. Its place is taken by an
    // entry that carries the reason, so m_documents has one entry per kept row, in the same order.
    if (kept) {
        // The versions the proposal took, each as it was kept then.
        for (const core::KeptProposalRow& row : kept->rows) {
            const core::Result<store::DocumentVersion> version = objects->document(row.document, row.version);
            if (version)
                m_documents << taken(*version);
            else
                m_documents << core::ProposalDocument{core::keptDocumentName({}, row.document),
                                                      core::fail(version.reason()),
                                                      row.document,
                                                      row.version,
                                                      {}};
        }
        return true;
    }
    // The latest version of every document, in the order they were first made.
    const core::Result<QList<store::DocumentSummary>> listed = objects->documents(m_object);
    if (!listed)
        return failed(listed.reason());
    // Walks the listing from its end, which reverses its order. Unlike the kept branch above, a
    // single unreadable document fails the whole load here.
    for (auto it = listed->crbegin(); it != listed->crend(); ++it) {
        const core::Result<store::DocumentVersion> version = objects->document(it->documentId);
        if (!version)
            return failed(version.reason());
        m_documents << taken(*version);
    }
    return true;
}

// Prepares a fresh proposal without numbering or saving anything; a number is taken only in
// form().
bool TProposalForm::startNew()
{
    // Without this the PDF button would write out the proposal formed earlier instead of forming a
    // new one.
    m_formed.reset();
    if (!readDocuments(nullptr))
        return false;
    m_rows = core::offerRowsOf(m_documents, m_prices);
    const std::unique_ptr<QSettings> settings = app::userSettings(this);
    core::ProposalTerms terms;
    // The default terms apply only while the setting is absent, so terms the user has emptied stay
    // empty. The discount, VAT and validity are not read from the settings: they keep the values a
    // new ProposalTerms starts with.
    terms.terms = settings->value(kTermsKey, QString::fromUtf16(kDefaultTerms)).toString();
    terms.manager = settings->value(kManagerKey).toString();
    terms.managerPosition = settings->value(kManagerPositionKey).toString();
    terms.managerPhone = settings->value(kManagerPhoneKey).toString();
    terms.managerEmail = settings->value(kManagerEmailKey).toString();
    showTerms(terms);
    showRows();
    showFormed();
    return true;
}

// A document of another kind is ignored and the window stays as it is.
void TProposalForm::showDocument(const core::KeptDocument& document)
{
    const auto* kept = std::get_if<core::KeptProposal>(&document.inputs);
    if (!kept)
        return;
    m_formed.reset();
    if (!readDocuments(kept))
        return;
    m_rows = core::offerRowsOf(*kept, m_documents);
    // Set after the documents were read, so a failed load leaves nothing for printDocument() to
    // print, and before showFormed(), which takes the number and dates from it.
    m_formed = *kept;
    showTerms(kept->terms);
    showRows();
    showFormed();
}

void TProposalForm::showTerms(const core::ProposalTerms& terms)
{
    EditDiscount->setText(core::formatPercent(terms.discount));
    EditVat->setText(core::formatPercent(terms.vat));
    EditValidDays->setText(QString::number(terms.validDays));
    MemoTerms->setPlainText(terms.terms);
    EditManager->setText(terms.manager);
    EditManagerPosition->setText(terms.managerPosition);
    EditManagerPhone->setText(terms.managerPhone);
    EditManagerEmail->setText(terms.managerEmail);
}

// Writes the caption from m_formed: number, date and validity when there is a formed proposal,
// otherwise the note that this is a new one. It must run after each change of m_formed.
void TProposalForm::showFormed()
{
    QString text = QStringLiteral("Объект: ") + m_objectFields.name;
    if (m_formed)
        text += QStringLiteral(" — КП № %1 от %2, действительно до %3")
                    .arg(m_formed->number, core::shortDate(m_formed->formed.date()),
                         core::shortDate(core::validUntil(*m_formed)));
    else
        text += QStringLiteral(" — новое коммерческое предложение");
    LabelProposal->setText(text);
    LabelPrices->setText(
        m_prices.version == 0
            ? QStringLiteral("Прайс-лист не загружен: цены по запросу, их можно ввести в таблице.")
            : QStringLiteral("Цены без НДС из прайс-листа от %1, файл «%2»; их можно изменить в таблице.")
                  .arg(core::shortDate(m_prices.imported.date()), m_prices.fileName));
}

// Rebuilds the table from m_rows in two passes: the first creates the cell controls, the second
// lets showRow() fill in prices and sums.
void TProposalForm::showRows()
{
    // While this is set, showRow() also writes prices the user typed, since the new fields start
    // empty, and showTotals() does nothing. It has to stay set until the second pass is over.
    m_filling = true;
    // Removes the old cell controls, whose handlers hold row indexes of the previous m_rows.
    // m_rows is assigned only in startNew() and showDocument(), and both rebuild the table
    // afterwards, so a captured index keeps pointing at its own row.
    SpecificationTable->setRowCount(0);
    SpecificationTable->setRowCount(int(m_rows.size()));
    for (int i = 0; i < m_rows.size(); ++i) {
        const core::OfferRow& row = m_rows[i];
        // Only an available document of kind Selection gets model, quantity and price controls;
        // other rows have just the tick, the product and the sum.
        const bool sizing = row.kind == core::DocumentKind::Selection && row.unavailable.isEmpty();
        auto* tick = new QCheckBox;
        tick->setChecked(row.kept.included);
        tick->setEnabled(row.unavailable.isEmpty());
        SpecificationTable->setCellWidget(i, Included, tick);
        // Connected after setChecked(), so filling the table does not run the handler.
        connect(tick, &QCheckBox::toggled, this, [this, i](bool on) {
            m_rows[i].kept.included = on;
            showRow(i);
            showTotals();
        });
        auto* product = new QTableWidgetItem(
            row.unavailable.isEmpty() ? row.product : row.product + QStringLiteral(" — ") + row.unavailable);
        product->setToolTip(row.name);
        SpecificationTable->setItem(i, Product, product);
        // Created before the `continue` below because showRow() uses this item in each row without
        // checking that it exists.
        auto* sum = new QTableWidgetItem;
        sum->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        SpecificationTable->setItem(i, Sum, sum);
        if (!sizing || row.models.isEmpty())
            continue;
        // When the kept model is not among row.models, findText() gives -1 and the box shows no
        // choice, while the row itself still holds the kept model.
        auto* models = new QComboBox;
        for (const core::OfferedModel& model : row.models)
            models->addItem(model.designation);
        // None chosen where the sizing offers none (the user may still choose one).
        models->setCurrentIndex(row.kept.model.isEmpty() ? -1 : models->findText(row.kept.model));
        SpecificationTable->setCellWidget(i, Model, models);
        // activated() comes from the user's choice and not from setCurrentIndex(), so opening a
        // kept proposal does not choose its models anew.
        connect(models, &QComboBox::activated, this, [this, i, models](int item) {
            core::chooseModel(m_rows[i], models->itemText(item), m_prices);
            showRow(i);
            showTotals();
        });
        auto* quantity = new QSpinBox;
        // The range must come before the value: setValue() clamps to the range in force, and a new
        // spin box stops at 99.
        quantity->setRange(1, core::kMaxProposalQuantity);
        quantity->setValue(row.kept.quantity);
        SpecificationTable->setCellWidget(i, Quantity, quantity);
        connect(quantity, &QSpinBox::valueChanged, this, [this, i](int value) {
            m_rows[i].kept.quantity = value;
            showRow(i);
            showTotals();
        });
        auto* price = new QLineEdit;
        price->setPlaceholderText(QStringLiteral("по запросу"));
        price->setAlignment(Qt::AlignRight);
        SpecificationTable->setCellWidget(i, Price, price);
        // textEdited() fires for the user's typing but not for setText(), so showRow() can write a
        // list price here without marking it as typed.
        connect(price, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            core::KeptProposalRow& kept = m_rows[i].kept;
            // Clearing the field counts as typing too: the row then has no price by the user's
            // choice, and showRow() no longer writes into the field.
            kept.priceTyped = true;
            // Empty and unreadable texts both leave no price. showRow() and proposalOfWindow()
            // tell them apart by looking at the text in the field.
            kept.price = text.trimmed().isEmpty() ? std::nullopt : core::parseMoney(text);
            showRow(i);
            showTotals();
        });
    }
    for (int i = 0; i < m_rows.size(); ++i)
        showRow(i);
    m_filling = false;
    showTotals();
}

// Redraws the price and the sum of one row from m_rows[i], leaving the other controls alone; the
// row must already have its Sum item.
void TProposalForm::showRow(int i)
{
    const core::KeptProposalRow& kept = m_rows[i].kept;
    // A price typed as the user typed it stays; one of the list shows as the list has it.
    if (auto* price = qobject_cast<QLineEdit*>(SpecificationTable->cellWidget(i, Price));
        price && (!kept.priceTyped || m_filling))
        price->setText(priceText(kept.price));
    // The sum stays blank for a row left out or without a model. Otherwise a price of 12 345,60
    // with quantity 2 gives 24 691,20, a text that could not be read gives «?», and an empty price
    // field gives «по запросу».
    QString sum;
    if (kept.included && !kept.model.isEmpty()) {
        const auto* price = qobject_cast<QLineEdit*>(SpecificationTable->cellWidget(i, Price));
        const bool unread = price && !price->text().trimmed().isEmpty() && !kept.price;
        sum = unread     ? QStringLiteral("?")
            : kept.price ? core::formatMoney(*kept.price * kept.quantity)
                         : QStringLiteral("по запросу");
    }
    SpecificationTable->item(i, Sum)->setText(sum);
}

// Totals a temporary proposal made of the rows in m_rows and the two percentages, without the
// other terms. It runs on every edit, so an unreadable percentage only changes the label; the
// message comes from proposalOfWindow().
void TProposalForm::showTotals()
{
    if (m_filling)
        return;
    core::KeptProposal shown;
    for (const core::OfferRow& row : m_rows)
        shown.rows << row.kept;
    const std::optional<core::Percent> discount = core::parsePercent(EditDiscount->text());
    const std::optional<core::Percent> vat = core::parsePercent(EditVat->text());
    if (!discount || !vat) {
        LabelTotals->setText(QStringLiteral("Итого: проверьте скидку и НДС."));
        return;
    }
    shown.terms.discount = *discount;
    shown.terms.vat = *vat;
    LabelTotals->setText(totalsText(core::proposalTotals(shown)));
}

// Checks the fields one after another and stops at the first that fails, with a message and the
// user taken to that field. The result still lacks its number and date, which form() adds.
std::optional<core::KeptProposal> TProposalForm::proposalOfWindow()
{
    const auto refuse = [this](const QString& message, QWidget* field) {
        app::showMessage(this, message);
        if (field)
            app::takeUserTo(field);
        return std::nullopt;
    };
    core::KeptProposal proposal;
    const std::optional<core::Percent> discount = core::parsePercent(EditDiscount->text());
    if (!discount)
        return refuse(QString::fromUtf16(kDiscountMessage), EditDiscount);
    const std::optional<core::Percent> vat = core::parsePercent(EditVat->text());
    if (!vat)
        return refuse(QString::fromUtf16(kVatMessage), EditVat);
    const std::optional<int> days = core::parseWholeNumber(EditValidDays->text().trimmed());
    // The accepted range includes both ends: 1 and kMaxProposalValidDays pass, 0 does not.
    if (!days || *days < 1 || *days > core::kMaxProposalValidDays)
        return refuse(QString::fromUtf16(kValidDaysMessage).arg(core::kMaxProposalValidDays), EditValidDays);
    if (MemoTerms->toPlainText().size() > kTermsLimit)
        return refuse(QString::fromUtf16(kTermsLengthMessage).arg(kTermsLimit), MemoTerms);
    proposal.terms = {*discount,
                      *vat,
                      *days,
                      MemoTerms->toPlainText(),
                      EditManager->text().trimmed(),
                      EditManagerPosition->text().trimmed(),
                      EditManagerPhone->text().trimmed(),
                      EditManagerEmail->text().trimmed()};
    bool anyIncluded = false;
    for (int i = 0; i < m_rows.size(); ++i) {
        // A copy, so reading the price again below leaves m_rows unchanged.
        core::KeptProposalRow row = m_rows[i].kept;
        anyIncluded = anyIncluded || row.included;
        // Only included rows have their price text checked; an unreadable price in a row left out
        // does not block the proposal.
        if (auto* price = qobject_cast<QLineEdit*>(SpecificationTable->cellWidget(i, Price)); price && row.included) {
            const QString text = price->text().trimmed();
            row.price = text.isEmpty() ? std::nullopt : core::parseMoney(text);
            // The message counts rows from 1, as the user does: index 0 is reported as row 1.
            if (!text.isEmpty() && !row.price)
                return refuse(QString::fromUtf16(kPriceMessage).arg(i + 1).arg(text), price);
        }
        // Rows left out are stored as well, with their tick off, so the reopened proposal shows
        // them and they can be told from included ones.
        proposal.rows << row;
    }
    if (!anyIncluded)
        return refuse(QString::fromUtf16(kNothingIncludedMessage), SpecificationTable);
    // Records the version of the list in m_prices, which form() has refreshed just before calling
    // this method.
    proposal.priceList = m_prices.version;
    return proposal;
}

// Refreshes prices, reads the window, checks the totals, takes a number and saves, in that order.
// Any failure is reported on the way and returns nothing, leaving m_formed as it was; with no
// store or object it returns without a message here.
std::optional<core::KeptProposal> TProposalForm::form()
{
    store::ObjectStore* objects = m_library->store(this);
    if (!objects || m_object == 0)
        return std::nullopt;
    // The prices of the list as it is now, where none was typed for this proposal.
    const core::Result<core::PriceList> prices = objects->priceList();
    if (!prices) {
        app::showMessage(this, prices.reason(), app::MessageKind::Critical);
        return std::nullopt;
    }
    m_prices = *prices;
    core::takePrices(m_rows, m_prices);
    // proposalOfWindow() reads prices from the fields, not from m_rows, so the refreshed ones must
    // be written there first or the old texts would be used. Typed prices stay as they are, since
    // m_filling is off.
    for (int i = 0; i < m_rows.size(); ++i)
        showRow(i);
    showTotals();
    std::optional<core::KeptProposal> proposal = proposalOfWindow();
    if (!proposal)
        return std::nullopt;
    // Checked before the number is requested, so a proposal that cannot be totalled does not take
    // one.
    if (const core::Result<core::OfferTotals> totals = core::proposalTotals(*proposal); !totals) {
        app::showMessage(this, QString::fromUtf16(kNotFormedMessage).arg(totals.reason()), app::MessageKind::Warning);
        return std::nullopt;
    }
    // One moment, cut to whole seconds (14:05:09.731 becomes 14:05:09), supplies the year of the
    // number and the date of the proposal. Reading the clock twice around New Year could give them
    // different years.
    QDateTime moment = core::now();
    moment.setTime(QTime(moment.time().hour(), moment.time().minute(), moment.time().second()));
    const int year = moment.date().year();
    const core::Result<int> sequence = objects->giveProposalNumber(year);
    if (!sequence) {
        app::showMessage(this, QString::fromUtf16(kNotFormedMessage).arg(sequence.reason()),
                         app::MessageKind::Critical);
        return std::nullopt;
    }
    proposal->number = core::proposalNumberText({year, *sequence});
    proposal->formed = moment;
    // Read below without a check because the same rows and terms were totalled successfully above;
    // only the number and the time have been added since.
    const core::Result<core::OfferTotals> totals = core::proposalTotals(*proposal);
    const core::KeptDocument kept{
        core::proposalTitle(proposal->number),
        *proposal,
        {QStringLiteral("Коммерческое предложение № ") + proposal->number + QStringLiteral(" от ")
             + core::shortDate(moment.date()),
         QStringLiteral("Итого с НДС: ") + core::formatMoney(totals->total, u' ') + QStringLiteral(" руб.")}};
    const core::Result<store::DocumentVersion> saved = objects->saveDocument(m_object, 0, app::storedOf(kept));
    if (!saved) {
        app::showMessage(this, QString::fromUtf16(kNotKeptMessage).arg(proposal->number, saved.reason()),
                         app::MessageKind::Critical);
        return std::nullopt;
    }
    // Reached only after the save succeeded, so a proposal that was not kept in the object is
    // neither printed later nor allowed to change the user's settings.
    m_formed = *proposal;
    keepSettings(proposal->terms);
    showFormed();
    return proposal;
}

// Uses the documents loaded when the window was filled, not newer versions saved since. The
// proposal must therefore belong to the current m_documents, which holds for m_formed and for the
// result of form().
std::optional<QList<core::ReportSheet>> TProposalForm::sheetsOf(const core::KeptProposal& proposal)
{
    const core::Result<QList<core::ReportSheet>> sheets = core::proposalSheets(m_objectFields, proposal, m_documents,
                                                                               m_wraps);
    if (!sheets) {
        app::showMessage(this, QString::fromUtf16(kNotFormedMessage).arg(sheets.reason()), app::MessageKind::Warning);
        return std::nullopt;
    }
    return *sheets;
}

// Keeps the terms text and the signature for the next startNew(). The discount, VAT and validity
// are left out, so they do not carry over from one proposal to the next.
void TProposalForm::keepSettings(const core::ProposalTerms& terms) const
{
    const std::unique_ptr<QSettings> settings = app::userSettings(this);
    settings->setValue(kTermsKey, terms.terms);
    settings->setValue(kManagerKey, terms.manager);
    settings->setValue(kManagerPositionKey, terms.managerPosition);
    settings->setValue(kManagerPhoneKey, terms.managerPhone);
    settings->setValue(kManagerEmailKey, terms.managerEmail);
}

// Forms a new proposal on every click, with its own number, even when one is already formed or
// opened. If its sheets then cannot be made, the proposal stays saved.
void TProposalForm::ButtonMakeProposalClick()
{
    const std::optional<core::KeptProposal> proposal = form();
    if (!proposal)
        return;
    if (const std::optional<QList<core::ReportSheet>> sheets = sheetsOf(*proposal))
        static_cast<void>(app::presentReport(this, *sheets));
}

// Prints m_formed as it was stored, so edits made in the window since then do not appear. With
// nothing formed it does nothing.
void TProposalForm::printDocument()
{
    if (!m_formed)
        return;
    if (const std::optional<QList<core::ReportSheet>> sheets = sheetsOf(*m_formed))
        static_cast<void>(app::presentReport(this, *sheets));
}

void TProposalForm::ButtonProposalPdfClick()
{
    // A formed or opened proposal is written out as it was stored and takes no new number; form()
    // runs only when there is none.
    const std::optional<core::KeptProposal> proposal = m_formed ? m_formed : form();
    if (!proposal)
        return;
    const std::optional<QList<core::ReportSheet>> sheets = sheetsOf(*proposal);
    if (!sheets)
        return;
    const QString name = QStringLiteral("КП ") + proposal->number + QStringLiteral(".pdf");
    // Keeps the folder of the last PDF but names the file after this proposal: after saving to
    // /docs/a.pdf, the next one is offered in /docs under its own number.
    const QString offered = m_lastPdf.isEmpty() ? name : QFileInfo(m_lastPdf).dir().filePath(name);
    const QString path = app::chooseFile(
        this, {true, offered, {QStringLiteral("Документ PDF (*.pdf)")}, QStringLiteral("pdf")});
    // Cancelling here does not undo form(): the proposal stays saved, and the next click offers
    // the same one again.
    if (path.isEmpty())
        return;
    m_lastPdf = path;
    static_cast<void>(
        app::presentPdf(this, *sheets, path, QStringLiteral("Коммерческое предложение № ") + proposal->number));
}
