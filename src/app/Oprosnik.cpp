#include "Oprosnik.h"

#include "clientarea.h"
#include "reports.h"
#include "keyboard.h"
#include "messages.h"
#include "textlines.h"
#include "ui_Oprosnik.h"

#include "core/clock.h"
#include "core/units.h"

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

core::Choice choiceOf(const QComboBox* list)
{
    return {list->currentIndex(), list->currentText()};
}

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
    for (QComboBox* list : {ui->ComboBox20, ui->ComboBox24, ui->ComboBox3, ui->ComboBox5, ui->ComboBox9, ui->ComboBox16})
        list->addItems(core::unitItems(core::UnitKind::Pressure));
    for (QComboBox* list : {ui->ComboBox4, ui->ComboBox2, ui->ComboBox11, ui->ComboBox12})
        list->addItems(core::unitItems(core::UnitKind::Load));
    for (QComboBox* list : {ui->ComboBox13, ui->ComboBox14})
        list->addItems(core::unitItems(core::UnitKind::Resistance));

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
    app::setUpClientArea(this, needed);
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
    ui->Edit45->setEnabled(ui->ComboBox17->currentIndex() == core::kOtherItem);
}

void TOprList::ComboBox19Change()
{
    ui->Edit46->setEnabled(ui->ComboBox19->currentIndex() == core::kOtherItem);
}

void TOprList::Button3Click()
{
    generate(individualHeatPointAnswers(), ui->Panel3);
}

void TOprList::Button1Click()
{
    generate(blockHeatPointAnswers(), ui->Panel1);
}

void TOprList::Button2Click()
{
    generate(plateHeatExchangerAnswers(), ui->Panel2);
}

template <class Answers>
void TOprList::generate(const Answers& answers, QWidget* panel)
{
    if (!core::allListsChosen(answers)) {
        app::ShowMessage(this, core::kNotAllItemsChosen);
        // The keyboard goes to the first list of the panel that still shows its prompt.
        for (QWidget* control : app::readingOrder(this)) {
            auto* list = qobject_cast<QComboBox*>(control);
            if (list && list->currentIndex() == 0 && panel->isAncestorOf(list)) {
                app::takeUserTo(list);
                break;
            }
        }
        return;
    }
    app::presentReport(this, core::buildQuestionnaireSheet(answers));
}

// Which control of each panel holds which answer.

core::IndividualHeatPointAnswers TOprList::individualHeatPointAnswers() const
{
    core::IndividualHeatPointAnswers a;
    a.organisation = ui->Edit38->text();
    a.head = ui->Edit39->text();
    a.filledBy = ui->Edit40->text();
    a.phone = ui->Edit41->text();
    a.objectName = ui->Edit48->text();
    a.objectAddress = ui->Edit49->text();
    a.flats = ui->Edit42->text();
    a.floors = ui->Edit43->text();
    a.entrances = ui->Edit44->text();
    a.objectKind = choiceOf(ui->ComboBox17);
    a.otherObjectKind = ui->Edit45->text();
    a.heatCarrier = choiceOf(ui->ComboBox18);
    a.heatSource = choiceOf(ui->ComboBox19);
    a.otherHeatSource = ui->Edit46->text();
    a.networkSupplyTemperature = ui->Edit47->text();
    a.networkReturnTemperature = ui->Edit50->text();
    a.inletPressureDifference = ui->Edit51->text();
    a.inletPressureDifferenceUnit = choiceOf(ui->ComboBox20);
    a.heatingSystem = choiceOf(ui->ComboBox21);
    a.heatingStaticPressure = ui->Edit58->text();
    a.heatingDesignOutdoorTemperature = ui->Edit59->text();
    a.heatingPipeDiameter = ui->Edit60->text();
    a.hotWaterSystem = choiceOf(ui->ComboBox22);
    a.hotWaterTemperature = ui->Edit61->text();
    a.circulation = choiceOf(ui->ComboBox23);
    a.mainsPressure = ui->Edit62->text();
    a.mainsPressureUnit = choiceOf(ui->ComboBox24);
    a.hotWaterPipeDiameter = ui->Edit63->text();
    a.heatMeter = ui->CheckBox6->isChecked();
    a.heatMeterMaker = ui->Edit52->text();
    a.pcControl = ui->CheckBox7->isChecked();
    a.roomLength = ui->Edit53->text();
    a.roomWidth = ui->Edit54->text();
    a.roomHeight = ui->Edit55->text();
    a.doorwayWidth = ui->Edit57->text();
    a.doorwayHeight = ui->Edit56->text();
    a.freeText = app::displayedLines(ui->Memo3);
    a.filledAt = core::now();
    return a;
}

core::BlockHeatPointAnswers TOprList::blockHeatPointAnswers() const
{
    core::BlockHeatPointAnswers a;
    a.organisation = ui->Edit1->text();
    a.head = ui->Edit2->text();
    a.filledBy = ui->Edit3->text();
    a.phone = ui->Edit4->text();
    a.objectName = ui->Edit5->text();
    a.objectAddress = ui->Edit6->text();
    a.heatingLoad = ui->Edit7->text();
    a.heatingLoadUnit = choiceOf(ui->ComboBox4);
    a.hotWaterLoad = ui->Edit8->text();
    a.hotWaterLoadUnit = choiceOf(ui->ComboBox2);
    a.heatingMedium = choiceOf(ui->ComboBox1);
    a.supplyTemperature = ui->Edit9->text();
    a.returnTemperature = ui->Edit10->text();
    a.supplyPressure = ui->Edit11->text();
    a.supplyPressureUnit = choiceOf(ui->ComboBox3);
    a.returnPressure = ui->Edit12->text();
    a.returnPressureUnit = choiceOf(ui->ComboBox5);
    a.heatingSystem = choiceOf(ui->ComboBox6);
    a.heatingSystemType = choiceOf(ui->ComboBox7);
    a.hotWaterSystem = choiceOf(ui->ComboBox8);
    a.hotWaterTemperature = ui->Edit13->text();
    a.mainsPressure = ui->Edit14->text();
    a.mainsPressureUnit = choiceOf(ui->ComboBox9);
    a.circulation = choiceOf(ui->ComboBox10);
    a.heatMeter = ui->CheckBox1->isChecked();
    a.heatMeterMaker = ui->Edit15->text();
    a.heatingControl = ui->CheckBox2->isChecked();
    a.offHoursSetback = ui->CheckBox3->isChecked();
    a.hotWaterTemperatureControl = ui->CheckBox4->isChecked();
    a.circulationPumpTimer = ui->CheckBox5->isChecked();
    a.roomLength = ui->Edit16->text();
    a.roomWidth = ui->Edit17->text();
    a.roomHeight = ui->Edit18->text();
    a.doorwayWidth = ui->Edit20->text();
    a.doorwayHeight = ui->Edit19->text();
    a.freeText = app::displayedLines(ui->Memo1);
    a.filledAt = core::now();
    return a;
}

core::PlateHeatExchangerAnswers TOprList::plateHeatExchangerAnswers() const
{
    core::PlateHeatExchangerAnswers a;
    a.organisation = ui->Edit21->text();
    a.head = ui->Edit22->text();
    a.filledBy = ui->Edit23->text();
    a.phone = ui->Edit24->text();
    a.objectName = ui->Edit25->text();
    a.objectAddress = ui->Edit26->text();
    a.heatingLoad = ui->Edit27->text();
    a.heatingLoadUnit = choiceOf(ui->ComboBox11);
    a.hotWaterLoad = ui->Edit28->text();
    a.hotWaterLoadUnit = choiceOf(ui->ComboBox12);
    a.heatingSupplyTemperature = ui->Edit29->text();
    a.heatingReturnTemperature = ui->Edit30->text();
    a.heatingHeadLoss = ui->Edit31->text();
    a.heatingHeadLossUnit = choiceOf(ui->ComboBox13);
    a.heatedInletTemperature = ui->Edit34->text();
    a.heatedOutletTemperature = ui->Edit33->text();
    a.heatedHeadLoss = ui->Edit32->text();
    a.heatedHeadLossUnit = choiceOf(ui->ComboBox14);
    a.hotWaterConnection = choiceOf(ui->ComboBox15);
    a.maxPressure = ui->Edit35->text();
    a.maxPressureUnit = choiceOf(ui->ComboBox16);
    a.maxTemperature = ui->Edit36->text();
    a.surfaceReserve = ui->Edit37->text();
    a.freeText = app::displayedLines(ui->Memo2);
    a.filledAt = core::now();
    return a;
}
