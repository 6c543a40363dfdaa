#include "Gidroelevator.h"

#include "asuser.h"
#include "clientarea.h"
#include "reports.h"
#include "keyboard.h"
#include "messages.h"
#include "rememberedchoices.h"
#include "selectioncontrols.h"
#include "ui_Gidroelevator.h"

#include "core/base/clock.h"
#include "core/maker/makertexts.h"
#include "core/selection/selectionlists.h"
#include "core/selection/sizing.h"
#include "core/base/units.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTextBlock>

const QString TSelectRtForm::kLoadCaption = QStringLiteral("Тепловая нагрузка");
const QString TSelectRtForm::kSteamFlowCaption = QStringLiteral("Весовой расход G1, кг/час");

namespace {
constexpr int kClientWidth = 946;
constexpr int kClientHeight = 445;
constexpr int kLabelPixelSize = 16;
} // namespace

TSelectRtForm::TSelectRtForm() : ui(std::make_unique<Ui::TSelectRtForm>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("SelectRtForm"));
    setMode(mode());
    app::applyWindowFont(this);

    QMenuBar* menu = menuBar();
    menu->setObjectName(QStringLiteral("MainMenu1"));
    N4 = menu->addAction(QStringLiteral("&Выход"));
    N4->setObjectName(QStringLiteral("N4"));

    for (QLabel* label : ui->centralwidget->findChildren<QLabel*>()) {
        QFont f = label->font();
        f.setPixelSize(kLabelPixelSize);
        label->setFont(f);
    }
    // The pressures' basis has a hint under its list, in the window's font: what a gauge shows.
    ui->LabelPressureBasisHint->setFont(font());
    ui->LabelPressureBasisHint->setForegroundRole(QPalette::PlaceholderText);

    for (const core::SelectionFamily& family : core::kSelectionFamilies) {
        QPlainTextEdit* memo = descriptionOf(family.mode);
        memo->setPlainText(core::makerText(QString::fromUtf16(family.descriptionText)));
        memo->setVisible(false);
        memo->raise();
    }
    for (const app::SelectionControl& row : app::kSelectionControls)
        if (row.belowDescription)
            for (QWidget* w : namedControls(row))
                w->setVisible(false);
    // Every list and unit list holds the items the core gives its input, a unit list with one
    // unit has it chosen; a number without a text of the window's design starts at its table's.
    for (const core::SelectionInputRow& input : core::kSelectionInputs) {
        if (const char16_t* list = app::listOf(input.id)) {
            auto* items = control<QComboBox>(list);
            items->addItems(core::selectionListItems(input.id));
            if (input.unitKind)
                items->setCurrentIndex(core::startingUnitItem(*input.unitKind));
        }
        if (input.defaultText)
            control<QLineEdit>(app::selectionControl(input.id).control)->setText(QString::fromUtf16(input.defaultText));
    }
    for (QLineEdit* edit : {ui->Edit3, ui->Edit4})
        edit->setMaximumWidth(70);
    for (QLineEdit* edit : {ui->EditSteamDryness, ui->EditSteamTemperature})
        edit->setMaximumWidth(70);

    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

    connect(ui->ComboBox7, &QComboBox::activated, this, &TSelectRtForm::ComboBox7Change);
    // A list decides which inputs are read (the medium, the regulator's type, the steam's
    // state and unit), as it is chosen or put back.
    for (const core::SelectionInputRow& input : core::kSelectionInputs)
        if (input.kind == core::ControlKind::List)
            connect(control<QComboBox>(app::selectionControl(input.id).control), &QComboBox::currentIndexChanged, this,
                    &TSelectRtForm::showInputs);
    connect(ui->Button1, &QPushButton::clicked, this, &TSelectRtForm::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TSelectRtForm::Button2Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    connect(N4, &QAction::triggered, this, &TSelectRtForm::N4Click);

    // The exit button stands below the description, inside the description column: the
    // column reaches down to the button's lower edge so that the button is never cut off.
    ui->BitBtn1->resize(ui->BitBtn1->width(), std::max(ui->BitBtn1->height(), ui->BitBtn1->sizeHint().height()));
    ui->descriptionArea->setMinimumHeight(ui->BitBtn1->geometry().bottom() + 1);

    // The design's client area; wider or taller where this platform's fonts need it.
    const QSize needed = ui->centralwidget->minimumSizeHint();
    app::setUpClientArea(this, QSize(std::max(kClientWidth, needed.width()), std::max(kClientHeight, needed.height())));
    // The exit button along the bottom edge, however tall the inputs column makes the window.
    ui->centralwidget->layout()->activate();
    ui->BitBtn1->move(ui->BitBtn1->x(), ui->descriptionArea->height() - ui->BitBtn1->height());
    app::setUpKeyboard(this);
    setUpTabOrder();
    QList<QLineEdit*> numberFields;
    for (const core::SelectionInputRow& input : core::kSelectionInputs)
        if (input.kind == core::ControlKind::NumberField)
            numberFields.append(control<QLineEdit>(app::selectionControl(input.id).control));
    app::typeCommaOnKeypadDecimal(numberFields);
}

// Defined here, where the included ui header makes Ui::TSelectRtForm complete; unique_ptr cannot
// delete an incomplete type.
TSelectRtForm::~TSelectRtForm() = default;

// Changes only the document and the title. The lists and descriptions follow at the next FormShow.
void TSelectRtForm::setMode(core::SelectionMode mode)
{
    m_document.setMode(mode);
    setWindowTitle(core::selectionCaption(mode));
}

// Tab walks the inputs in the order the user fills them (the regulator's lists below the
// description, then the inputs column top to bottom), then the commands, then the text areas
// to read, the result list last.
void TSelectRtForm::setUpTabOrder()
{
    // Buttons and text areas are left out of the reading order here because they are appended
    // below in a fixed order; otherwise they would appear twice.
    QList<QWidget*> order;
    for (QWidget* w : app::readingOrder(this))
        if (!qobject_cast<QPushButton*>(w) && !qobject_cast<QPlainTextEdit*>(w))
            order.append(w);
    order << ui->Button1 << ui->Button2 << ui->BitBtn1;
    for (const core::SelectionFamily& family : core::kSelectionFamilies)
        order << descriptionOf(family.mode);
    order << ui->Memo2;
    app::setTabOrder(this, order);
}

// An input's field or list and the labels that name it (whose buddy it is).
QList<QWidget*> TSelectRtForm::namedControls(const app::SelectionControl& row) const
{
    auto* field = control<QWidget>(row.control);
    QList<QWidget*> named{field};
    for (QLabel* label : findChildren<QLabel*>())
        if (label->buddy() == field)
            named.append(label);
    return named;
}

// What the mode reads with the lists as they stand is enabled, the rest greyed (their contents
// stay); the inputs below the description show in their families' modes only. The medium's
// caption stays as it is: the list names the window's medium, fixed to water outside the
// control valve. Label8 names the steam's mass flow where the steam is given by it.
void TSelectRtForm::showInputs()
{
    const core::SelectionTexts lists = texts();
    const core::SelectionFamily& family = core::selectionFamily(mode());
    for (const app::SelectionControl& row : app::kSelectionControls) {
        const core::InputUse use = core::inputUse(mode(), lists, row.id);
        QList<QWidget*> named = namedControls(row);
        if (row.id == core::SelectionInput::Medium)
            named = {named.first()};
        if (row.belowDescription) {
            const bool shown = family.lists.contains(row.id);
            for (QWidget* w : named)
                w->setVisible(shown);
            if (!shown)
                continue;
        }
        for (QWidget* w : named)
            w->setEnabled(use.read);
        if (row.unitList)
            control<QWidget>(row.unitList)->setEnabled(use.unitRead);
    }
    const bool steamFlow = medium() == core::Medium::Steam
        && lists[core::SelectionInput::SteamFlowUnit].item == static_cast<int>(core::SteamFlowUnit::KgPerHour);
    ui->Label8->setText(steamFlow ? kSteamFlowCaption : kLoadCaption);
}

// Finds a child by its object name and type, and gives null when none fits. Callers use the result
// unchecked, so the names in the control tables must match those in the form.
template <typename T>
T* TSelectRtForm::control(const char16_t* objectName) const
{
    return findChild<T*>(QString::fromUtf16(objectName));
}

QPlainTextEdit* TSelectRtForm::descriptionOf(core::SelectionMode mode) const
{
    return control<QPlainTextEdit>(app::descriptionMemo(mode));
}

QPlainTextEdit* TSelectRtForm::description() const
{
    return descriptionOf(mode());
}

void TSelectRtForm::FormShow()
{
    ui->ComboBox7->setCurrentIndex(0);
    showInputs();
    for (const core::SelectionFamily& family : core::kSelectionFamilies)
        descriptionOf(family.mode)->setVisible(family.mode == mode());
    m_document.forgetOutcome();
    showLines();
}

void TSelectRtForm::FormClose()
{
    description()->setVisible(false);
}

core::Medium TSelectRtForm::medium() const
{
    // Only index 0 means water. Any other index, including the -1 of a list with no choice, counts
    // as steam.
    return ui->ComboBox7->currentIndex() == 0 ? core::Medium::Water : core::Medium::Steam;
}

void TSelectRtForm::ComboBox7Change(int)
{
    showInputs();
}

core::SelectionTexts TSelectRtForm::texts() const
{
    core::SelectionTexts texts;
    for (const core::SelectionInputRow& input : core::kSelectionInputs) {
        core::InputState& state = texts[input.id];
        if (input.kind == core::ControlKind::NumberField)
            state.text = control<QLineEdit>(app::selectionControl(input.id).control)->text();
        if (const char16_t* name = app::listOf(input.id)) {
            const auto* list = control<QComboBox>(name);
            state.item = std::max(0, list->currentIndex());
            state.itemText = list->currentText();
        }
    }
    return texts;
}

void TSelectRtForm::showLines()
{
    ui->Memo2->clear();
    for (const QString& line : m_document.lines())
        ui->Memo2->appendPlainText(line);
}

bool TSelectRtForm::select()
{
    // The inputs go in before the run, and the lines are shown before the outcome is tested, so
    // Memo2 is refreshed even when the selection stops with a message.
    m_document.setInputs(texts());
    const core::SelectionOutcome& outcome = m_document.select();
    showLines();
    if (outcome.done())
        return true;
    app::showMessage(this, outcome.message);
    // Only a refused outcome leads the user to a control, and only after the message has been
    // shown. Other stops leave the focus alone.
    if (outcome.refused()) {
        if (QWidget* target = findChild<QWidget*>(app::keyboardControl(core::keyboardTarget(outcome))))
            app::takeUserTo(target);
    }
    return false;
}

void TSelectRtForm::Button1Click()
{
    select();
}

QStringList TSelectRtForm::resultLines() const
{
    QStringList lines;
    const QTextDocument* doc = ui->Memo2->document();
    // A QTextDocument holds at least one block even when empty, so without this test an empty list
    // would be returned as one blank line.
    if (doc->isEmpty())
        return lines;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    return lines;
}

void TSelectRtForm::Button2Click()
{
    // The printout shows a selection made with the inputs as they are now; a selection that
    // stopped with a message gives nothing to print.
    if (!select())
        return;

    // The report may be absent, and presenting it may fail; reportHandedOver() is called only when
    // both steps succeed.
    const std::optional<core::ReportSheet> report = m_document.report(core::now());
    if (report && app::presentReport(this, *report)) // failures shown there
        reportHandedOver();
}

void TSelectRtForm::rememberChoices(app::RememberedChoices& choices)
{
    for (const app::SelectionControl& row : app::kSelectionControls)
        if (row.remembered == app::Remembered::Yes)
            choices.remember(control<QComboBox>(app::listOf(row.id)),
                             app::choiceKey(objectName(), QString::fromUtf16(app::listOf(row.id))));
}

std::optional<core::KeptDocument> TSelectRtForm::keptDocument() const
{
    const QString code = QString::fromUtf16(core::selectionFamily(mode()).code);
    return core::KeptDocument{core::selectionCaption(mode()) + QStringLiteral(" (") + code + QLatin1Char(')'),
                              core::KeptSelection{mode(), texts()}, m_document.lines()};
}

void TSelectRtForm::showDocument(const core::KeptDocument& document)
{
    const auto* kept = std::get_if<core::KeptSelection>(&document.inputs);
    if (!kept)
        return;
    // The lists first, the medium before the others: it decides which fields take input. Then
    // the fields' texts, which no handler changes after them.
    const core::SelectionInput medium = core::SelectionInput::Medium;
    app::chooseAsUser(control<QComboBox>(app::listOf(medium)), kept->inputs[medium].item);
    for (const core::SelectionInputRow& input : core::kSelectionInputs)
        if (const char16_t* list = app::listOf(input.id); list && input.id != medium)
            app::chooseAsUser(control<QComboBox>(list), kept->inputs[input.id].item);
    for (const core::SelectionInputRow& input : core::kSelectionInputs)
        if (input.kind == core::ControlKind::NumberField)
            control<QLineEdit>(app::selectionControl(input.id).control)->setText(kept->inputs[input.id].text);
}

void TSelectRtForm::workOut()
{
    select();
}

void TSelectRtForm::printDocument()
{
    // Takes the same path as the print button, so the selection is run again before anything is
    // printed.
    Button2Click();
}

void TSelectRtForm::N4Click()
{
    close();
}
