#include "Oprosnik.h"

#include "handoff.h"
#include "keyboard.h"
#include "messages.h"
#include "textlines.h"
#include "ui_Oprosnik.h"

#include "core/clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>

namespace {

constexpr int kOtherItem = 4; // "Другое"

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
            continue; // the short value fields
        const int needed = edit->fontMetrics().horizontalAdvance(edit->text()) + 16; // frame and text margins
        edit->setMinimumWidth(std::max(edit->minimumWidth(), needed));
    }
}

} // namespace

TOprList::TOprList()
    : ui(std::make_unique<Ui::TOprList>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("OprList"));
    app::applyWindowFont(this);

    const QIcon closeIcon = style()->standardIcon(QStyle::SP_DialogCloseButton);
    for (QPushButton* exitButton : {ui->BitBtn1, ui->BitBtn2, ui->BitBtn3}) {
        exitButton->setIcon(closeIcon);
        connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
    }
    connect(ui->CheckBox1, &QCheckBox::clicked, this, &TOprList::CheckBox1Click);
    connect(ui->CheckBox6, &QCheckBox::clicked, this, &TOprList::CheckBox1Click);
    connect(ui->ComboBox17, &QComboBox::activated, this, &TOprList::ComboBox17Change);
    connect(ui->ComboBox19, &QComboBox::activated, this, &TOprList::ComboBox19Change);
    connect(ui->Button3, &QPushButton::clicked, this, &TOprList::Button3Click);
    connect(ui->Button1, &QPushButton::clicked, this, &TOprList::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TOprList::Button2Click);

    fitEditsToTheirTexts(this);
    fitTextAreaToItsLines(ui->Memo3);
    fitWindowToPanels();
    app::setUpKeyboard(this);
}

TOprList::~TOprList() = default;

// One client area for all three panels, as large as the largest needs.
void TOprList::fitWindowToPanels()
{
    QSize needed;
    for (QWidget* panel : {ui->Panel3, ui->Panel1, ui->Panel2}) {
        panel->ensurePolished();
        needed = needed.expandedTo(panel->sizeHint());
    }
    const QMargins margins = ui->centralLayout->contentsMargins();
    needed += QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    app::makeFixedToolWindow(this, needed.width(), needed.height());
}

QWidget* TOprList::panelOf(core::QuestionnaireKind kind) const
{
    switch (kind) {
    case core::QuestionnaireKind::IndividualHeatPoint:
        return ui->Panel3;
    case core::QuestionnaireKind::BlockHeatPoint:
        return ui->Panel1;
    case core::QuestionnaireKind::PlateHeatExchanger:
        break;
    }
    return ui->Panel2;
}

void TOprList::setKind(core::QuestionnaireKind kind)
{
    m_kind = kind;
    setWindowTitle(core::questionnaireCaption(kind));
}

void TOprList::FormShow()
{
    for (const auto kind : {core::QuestionnaireKind::IndividualHeatPoint, core::QuestionnaireKind::BlockHeatPoint,
                            core::QuestionnaireKind::PlateHeatExchanger})
        panelOf(kind)->setVisible(kind == m_kind);
    ui->centralLayout->activate(); // the chosen panel fills the client area before it is painted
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
    ui->Edit45->setEnabled(ui->ComboBox17->currentIndex() == kOtherItem);
}

void TOprList::ComboBox19Change()
{
    ui->Edit46->setEnabled(ui->ComboBox19->currentIndex() == kOtherItem);
}

void TOprList::Button3Click()
{
    generate(core::QuestionnaireKind::IndividualHeatPoint);
}

void TOprList::Button1Click()
{
    generate(core::QuestionnaireKind::BlockHeatPoint);
}

void TOprList::Button2Click()
{
    generate(core::QuestionnaireKind::PlateHeatExchanger);
}

core::QuestionnaireAnswers TOprList::panelAnswers(core::QuestionnaireKind kind) const
{
    const QWidget* panel = panelOf(kind);
    core::QuestionnaireAnswers answers;
    for (const QLineEdit* edit : panel->findChildren<QLineEdit*>()) {
        if (!edit->objectName().isEmpty() && !qobject_cast<const QComboBox*>(edit->parent()))
            answers.texts.insert(edit->objectName(), edit->text());
    }
    for (const QComboBox* list : panel->findChildren<QComboBox*>()) {
        answers.texts.insert(list->objectName(), list->currentText());
        answers.chosen.insert(list->objectName(), list->currentIndex());
    }
    for (const QCheckBox* box : panel->findChildren<QCheckBox*>())
        answers.checked.insert(box->objectName(), box->isChecked());
    const QString area = core::questionnaireParams(kind).textArea;
    if (const auto* memo = panel->findChild<QPlainTextEdit*>(area))
        answers.freeText = app::displayedLines(memo);
    answers.filledAt = core::now();
    return answers;
}

void TOprList::generate(core::QuestionnaireKind kind)
{
    const core::QuestionnaireAnswers answers = panelAnswers(kind);
    if (!core::allListsChosen(kind, answers)) {
        app::ShowMessage(this, core::kNotAllItemsChosen);
        return;
    }
    app::presentReport(this, core::buildQuestionnaireSheet(kind, answers));
}
