#include "Oprosnik.h"

#include "asuser.h"
#include "clientarea.h"
#include "reports.h"
#include "keyboard.h"
#include "messages.h"
#include "questionnairecontrols.h"
#include "textlines.h"
#include "ui_Oprosnik.h"

#include "core/base/clock.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// The text area is made wide enough that its lines written at the start show unbroken.
void fitTextAreaToItsLines(QPlainTextEdit* memo)
{
    int widest = 0;
    const QFontMetrics metrics(memo->font());
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
        widest = std::max(widest, metrics.horizontalAdvance(block.text()));
    if (widest == 0)
        return;
    const int chrome = 2 * static_cast<int>(memo->document()->documentMargin()) + 2 * memo->frameWidth()
        + memo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, memo) + 8;
    memo->setMinimumWidth(widest + chrome);
}

// Free-text edits show their whole start text.
void fitEditsToTheirTexts(QWidget* window)
{
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        if (edit->maximumWidth() < QWIDGETSIZE_MAX)
            continue;                                                                // the short value fields
        const int needed = edit->fontMetrics().horizontalAdvance(edit->text()) + 16; // frame and text margins
        edit->setMinimumWidth(std::max(edit->minimumWidth(), needed));
    }
}

// The inputs of a panel, in a frameless area that scrolls them where the window is smaller than
// they need (a small screen) and is as large as they need otherwise.
class InputsArea : public QScrollArea {
public:
    explicit InputsArea(QWidget* inputs)
    {
        setObjectName(inputs->objectName() + QStringLiteral("Area"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        // Tab walks the controls inside, not the area.
        setFocusPolicy(Qt::NoFocus);
        viewport()->setFocusProxy(nullptr);
        setWidget(inputs);
    }
    QSize sizeHint() const override { return widget()->sizeHint(); }
    QSize minimumSizeHint() const override { return {0, 0}; }
};

const QGroupBox* groupOf(const QWidget* control)
{
    for (QWidget* w = control->parentWidget(); w; w = w->parentWidget())
        if (auto* group = qobject_cast<const QGroupBox*>(w))
            return group;
    return nullptr;
}

// What names a control of a panel as the user reads it: the label that is its buddy, else the
// leftmost label on its line left of it (or check box, `withBoxes`, whose caption then names
// it: the edit beside "Установка приборов учета тепловой энергии"); none on a line without one.
std::optional<QString> lineCaption(const QWidget* control, bool withBoxes)
{
    const QGroupBox* group = groupOf(control);
    if (!group)
        return std::nullopt;
    const QRect place(control->mapTo(group, QPoint(0, 0)), control->size());
    std::optional<QString> caption;
    int captionLeft = 0;
    for (const QWidget* w : group->findChildren<const QWidget*>()) {
        const auto* label = qobject_cast<const QLabel*>(w);
        const auto* box = withBoxes ? qobject_cast<const QCheckBox*>(w) : nullptr;
        const QString text = label ? label->text() : box ? box->text() : QString();
        if (text.trimmed().isEmpty() || w->isHidden())
            continue;
        if (label && label->buddy() == control)
            return text;
        const QRect at(w->mapTo(group, QPoint(0, 0)), w->size());
        const bool sameLine = at.top() < place.bottom() && place.top() < at.bottom();
        if (sameLine && at.right() < place.left() && (!caption || at.left() < captionLeft)) {
            caption = label ? text : text.trimmed();
            captionLeft = at.left();
        }
    }
    return caption;
}

// "Выбраны не все пункты!" naming the list by what the user sees: the label of its line (its
// own buddy, else the leftmost label on its line), or, on a line without a label, the caption
// of its group.
QString notChosenMessage(const QComboBox* list)
{
    const QGroupBox* group = groupOf(list);
    if (!group)
        return core::notAllItemsChosen(list->accessibleName());
    if (const std::optional<QString> label = lineCaption(list, false))
        return core::notAllItemsChosen(*label);
    return core::notAllItemsChosenInGroup(group->title());
}

} // namespace

TOprList::TOprList() : ui(std::make_unique<Ui::TOprList>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("OprList"));
    app::applyWindowFont(this);

    const QIcon closeIcon = style()->standardIcon(QStyle::SP_DialogCloseButton);
    for (const core::QuestionnaireKind kind : core::questionnaireKinds()) {
        const app::PanelControls names = app::panelControls(kind);
        auto* exitButton = control<QPushButton>(names.exit);
        exitButton->setIcon(closeIcon);
        connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
        connect(control<QPushButton>(names.generate), &QPushButton::clicked, this, [this, kind] { generate(kind); });
    }
    // Every list holds the items of its list in the questionnaire's definition.
    for (const core::QuestionnaireKind kind : core::questionnaireKinds())
        core::withAnswersOf(kind, [this](auto empty) {
            using Answers = decltype(empty);
            for (const auto& [name, field] : app::questionnaireControls<Answers>().lists)
                if (const core::QuestionnaireList<Answers>* list = core::questionnaireList(field))
                    control<QComboBox>(name)->addItems(list->items);
        });

    connect(ui->CheckBox1, &QCheckBox::clicked, this, &TOprList::CheckBox1Click);
    connect(ui->CheckBox6, &QCheckBox::clicked, this, &TOprList::CheckBox1Click);
    connect(ui->ComboBox17, &QComboBox::activated, this, &TOprList::ComboBox17Change);
    connect(ui->ComboBox19, &QComboBox::activated, this, &TOprList::ComboBox19Change);
    connect(ui->ComboBox6, &QComboBox::activated, this, &TOprList::ComboBox6Change);

    // The menu bar, for the command that keeps the questionnaire with an object, is there
    // before the window takes its size.
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));

    for (const core::QuestionnaireKind kind : core::questionnaireKinds()) {
        const app::PanelControls names = app::panelControls(kind);
        separateCommandButtons(control<QWidget>(names.panel), control<QPushButton>(names.generate),
                               control<QPushButton>(names.exit));
    }
    fitEditsToTheirTexts(this);
    fitTextAreaToItsLines(ui->Memo3);
    fitWindowToPanels();
    app::setUpKeyboard(this);

    // The samples each panel starts with, and its edits that take the current object's fields
    // (which answer takes which field is the core's, which edit holds the answer the table's).
    for (const core::QuestionnaireKind kind : core::questionnaireKinds()) {
        m_samples.emplace(kind, answers(kind, false));
        core::withAnswersOf(kind, [this](auto empty) {
            using Answers = decltype(empty);
            for (const core::ObjectAnswer& taken : core::kObjectAnswers)
                for (const auto& [name, field] : app::questionnaireControls<Answers>().texts)
                    if (field == static_cast<QString Answers::*>(taken.answer))
                        m_objectEdits.emplace_back(control<QLineEdit>(name), taken.field);
        });
    }
}

TOprList::~TOprList() = default;

// A panel's inputs stand in two columns over its command buttons, which stay in view however
// small the window: the inputs scroll above them where the screen is too small to show them.
void TOprList::separateCommandButtons(QWidget* panel, QPushButton* generate, QPushButton* exit)
{
    auto* columns = qobject_cast<QBoxLayout*>(panel->layout());
    Q_ASSERT(columns); // the form sets the panels' columns side by side
    m_columns.append(columns);
    auto* commands = new QWidget(panel);
    commands->setObjectName(panel->objectName() + QStringLiteral("Commands"));
    auto* row = new QHBoxLayout(commands);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1); // under the right column
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(0);
    buttons->addWidget(generate); // out of the column that held them
    buttons->addWidget(exit);
    row->addLayout(buttons, 1);

    auto* inputs = new QWidget;
    inputs->setObjectName(panel->objectName() + QStringLiteral("Inputs"));
    inputs->setLayout(columns); // takes the columns and their controls from the panel
    auto* stack = new QVBoxLayout(panel);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(new InputsArea(inputs), 1);
    stack->addWidget(commands);
}

// One client area for all three panels, as large as the largest needs, and no larger than the
// screen's room: where the two columns are wider than the screen they stand one under the
// other, and where the panel is higher, its inputs scroll.
void TOprList::fitWindowToPanels()
{
    // The client area has the screen's room less the menu bar's line.
    QSize room = app::roomOnScreen(this);
    if (QWidget* bar = menuWidget())
        room.rheight() -= bar->sizeHint().height();
    const QMargins margins = ui->centralLayout->contentsMargins();
    const QSize frame(margins.left() + margins.right(), margins.top() + margins.bottom());
    QSize needed;
    for (const QBoxLayout::Direction direction : {QBoxLayout::LeftToRight, QBoxLayout::TopToBottom}) {
        for (QBoxLayout* columns : std::as_const(m_columns))
            columns->setDirection(direction);
        needed = QSize();
        for (const core::QuestionnaireKind kind : core::questionnaireKinds()) {
            QWidget* panel = panelOf(kind);
            panel->ensurePolished();
            for (QScrollArea* inputs : panel->findChildren<QScrollArea*>())
                inputs->updateGeometry(); // its size is that of the columns
            needed = needed.expandedTo(panel->sizeHint());
        }
        needed += frame;
        if (needed.width() <= room.width())
            break;
    }
    if (needed.height() > room.height())
        needed.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    app::setUpClientArea(this, needed.boundedTo(room));
}

QWidget* TOprList::panelOf(core::QuestionnaireKind kind) const
{
    return control<QWidget>(app::panelControls(kind).panel);
}

void TOprList::setKind(core::QuestionnaireKind kind)
{
    m_kind = kind;
    setWindowTitle(core::questionnaireCaption(kind));
}

void TOprList::FormShow()
{
    fitWindowToPanels(); // for the screen it opens on
    for (const core::QuestionnaireKind kind : core::questionnaireKinds())
        panelOf(kind)->setVisible(kind == m_kind);
    ui->centralLayout->activate(); // the chosen panel fills the client area before it is painted
}

void TOprList::takeObject(const std::optional<core::CustomerObject>& object)
{
    m_object = object;
    for (app::ObjectFilledEdit& edit : m_objectEdits)
        edit.take(object);
}

bool TOprList::samplesLeftAsTheyAre(core::QuestionnaireKind kind)
{
    const QList<int> left = core::samplesLeft(m_document.answers(), m_samples.at(kind));
    if (left.isEmpty())
        return true;
    // The edits of the text answers, by the control table, each named as the user reads it (an
    // edit on a line of its own by its sample).
    QList<QLineEdit*> edits;
    core::withAnswersOf(kind, [this, &left, &edits](auto empty) {
        using Answers = decltype(empty);
        const auto& texts = core::definitionOf<Answers>().texts;
        for (const int place : left)
            for (const auto& [name, field] : app::questionnaireControls<Answers>().texts)
                if (field == texts[place].field)
                    edits << control<QLineEdit>(name);
    });
    QStringList labels;
    for (const QLineEdit* edit : std::as_const(edits))
        labels << lineCaption(edit, true).value_or(edit->text());
    if (app::askYesNo(this, core::samplesLeftQuestion(labels)))
        return true;
    app::takeUserTo(edits.value(0));
    return false;
}

void TOprList::CheckBox1Click()
{
    auto* box = qobject_cast<QCheckBox*>(sender());
    if (box == ui->CheckBox1)
        ui->Edit15->setEnabled(box->isChecked());
    else if (box == ui->CheckBox6)
        ui->Edit52->setEnabled(box->isChecked());
}

void TOprList::ComboBox17Change()
{
    ui->Edit45->setEnabled(ui->ComboBox17->currentIndex() == core::kOtherItem);
}

void TOprList::ComboBox19Change()
{
    ui->Edit46->setEnabled(ui->ComboBox19->currentIndex() == core::kOtherItem);
}

// The elevator/mixing-pump list is for a dependent heating system only.
void TOprList::ComboBox6Change()
{
    ui->ComboBox7->setEnabled(core::heatingSystemTypeApplies(ui->ComboBox6->currentIndex()));
}

void TOprList::generate(core::QuestionnaireKind kind)
{
    m_document.setAnswers(answers(kind));
    const QStringList unchosen = app::unchosenListControls(m_document);
    if (!unchosen.isEmpty()) {
        // The message names the first of them as the user reads the panel, and the keyboard
        // goes to it.
        const QWidget* panel = panelOf(kind);
        QComboBox* first = nullptr;
        for (QWidget* control : app::readingOrder(this)) {
            auto* list = qobject_cast<QComboBox*>(control);
            if (list && panel->isAncestorOf(list) && unchosen.contains(list->objectName())) {
                first = list;
                break;
            }
        }
        Q_ASSERT(first); // the control tables name the lists of the panel
        app::showMessage(this, first ? notChosenMessage(first) : core::kNotAllItemsChosen);
        app::takeUserTo(first);
        return;
    }
    if (!samplesLeftAsTheyAre(kind))
        return;
    if (app::presentReport(this, m_document.reportSheet(core::now()))) { // failures shown there
        m_document.markReported();
        reportHandedOver();
    }
}

// The answers a panel holds, read by walking its questionnaire's control table.
core::QuestionnaireAnswers TOprList::answers(core::QuestionnaireKind kind, bool lines) const
{
    app::ControlReading read;
    read.text = [this](const QString& name) {
        if (const auto* list = qobject_cast<const QComboBox*>(control<QWidget>(name)))
            return list->currentText();
        return control<QLineEdit>(name)->text();
    };
    read.item = [this](const QString& name) { return control<QComboBox>(name)->currentIndex(); };
    read.checked = [this](const QString& name) { return control<QCheckBox>(name)->isChecked(); };
    const core::LineWrap wrap = lines ? freeTextWrap(kind) : core::LineWrap();
    read.lines = [this, &wrap](const QString& name) {
        return wrap ? wrap(core::paragraphsOf(app::textOf(control<QPlainTextEdit>(name)))) : QStringList();
    };
    return app::readAnswers(kind, read);
}

core::LineWrap TOprList::freeTextWrap(core::QuestionnaireKind kind) const
{
    // A panel not shown now is laid out where it shows: alone in the client area.
    if (QWidget* panel = panelOf(kind); !panel->isVisible())
        app::layOutHidden(panel, ui->centralwidget->rect().marginsRemoved(ui->centralLayout->contentsMargins()));
    return app::lineWrapOf(control<QPlainTextEdit>(app::panelControls(kind).textArea));
}

template <class T>
T* TOprList::control(QStringView name) const
{
    T* found = findChild<T*>(name.toString());
    Q_ASSERT(found); // the control tables name the controls of this window's form
    return found;
}

std::optional<core::KeptDocument> TOprList::keptDocument() const
{
    const QString freeText = app::textOf(control<QPlainTextEdit>(app::panelControls(m_kind).textArea));
    return core::KeptDocument{
        core::questionnaireCaption(m_kind), core::KeptQuestionnaire{answers(m_kind, false), freeText}, {}};
}

void TOprList::showDocument(const core::KeptDocument& document)
{
    const auto* kept = std::get_if<core::KeptQuestionnaire>(&document.inputs);
    if (!kept)
        return;
    std::visit(
        [this, kept](const auto& answers) {
            using Answers = std::decay_t<decltype(answers)>;
            const app::QuestionnaireControls<Answers>& controls = app::questionnaireControls<Answers>();
            // The lists and boxes first, chosen as the user chooses them (their handlers enable
            // the fields that go with them), then the texts, which no handler changes after them.
            for (const auto& [name, field] : controls.lists)
                app::chooseAsUser(control<QComboBox>(name), (answers.*field).item);
            for (const auto& [name, field] : controls.boxes)
                app::checkAsUser(control<QCheckBox>(name), answers.*field);
            for (const auto& [name, field] : controls.texts)
                control<QLineEdit>(name)->setText(answers.*field);
            control<QPlainTextEdit>(controls.textArea)->setPlainText(kept->freeText);
        },
        kept->answers);
    for (app::ObjectFilledEdit& edit : m_objectEdits)
        edit.documentShown(m_object);
}

void TOprList::printDocument()
{
    generate(m_kind);
}
