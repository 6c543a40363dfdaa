#include "Gidroelevator.h"

#include "clientarea.h"
#include "reports.h"
#include "keyboard.h"
#include "messages.h"
#include "ui_Gidroelevator.h"

#include "core/clock.h"
#include "core/makertexts.h"
#include "core/numbers.h"
#include "core/selectionreport.h"
#include "core/sizing.h"
#include "core/units.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QStyle>
#include <QTextBlock>

#include <cmath>

const QString TSelectRtForm::kLoadCaption = QStringLiteral("Тепловая нагрузка");
const QString TSelectRtForm::kSteamFlowCaption = QStringLiteral("Весовой расход G1, кг/час");

namespace {
constexpr int kClientWidth = 946;
constexpr int kClientHeight = 445;
constexpr int kLabelPixelSize = 16;
} // namespace

TSelectRtForm::TSelectRtForm()
    : ui(std::make_unique<Ui::TSelectRtForm>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("SelectRtForm"));
    setMode(m_mode);
    app::applyWindowFont(this);

    QMenuBar* menu = menuBar();
    menu->setObjectName(QStringLiteral("MainMenu1"));
    N4 = menu->addAction(QStringLiteral("Выход"));
    N4->setObjectName(QStringLiteral("N4"));

    for (QLabel* label : ui->centralwidget->findChildren<QLabel*>()) {
        QFont f = label->font();
        f.setPixelSize(kLabelPixelSize);
        label->setFont(f);
    }

    ui->Memo1->setPlainText(core::makerText(QStringLiteral("description_ens")));
    ui->Memo3->setPlainText(core::makerText(QStringLiteral("description_tvu")));
    ui->Memo4->setPlainText(core::makerText(QStringLiteral("description_dmv")));
    ui->Memo5->setPlainText(core::makerText(QStringLiteral("description_ldn")));
    for (QPlainTextEdit* memo : {ui->Memo1, ui->Memo3, ui->Memo4, ui->Memo5}) {
        memo->setVisible(false);
        memo->raise();
    }
    ui->ComboBox5->setVisible(false);
    ui->ComboBox6->setVisible(false);

    ui->ComboBox2->addItems(core::unitItems(core::UnitKind::Pressure));
    ui->ComboBox3->addItems(core::unitItems(core::UnitKind::Pressure));
    ui->ComboBox4->addItems(core::unitItems(core::UnitKind::Load));
    for (QLineEdit* edit : {ui->Edit3, ui->Edit4})
        edit->setMaximumWidth(70);

    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

    connect(ui->ComboBox7, &QComboBox::activated, this, &TSelectRtForm::ComboBox7Change);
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
    app::setUpKeyboard(this);
    app::typeCommaOnKeypadDecimal({ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6});
}

TSelectRtForm::~TSelectRtForm() = default;

void TSelectRtForm::setMode(core::SelectionMode mode)
{
    m_mode = mode;
    setWindowTitle(core::selectionCaption(mode));
}

QPlainTextEdit* TSelectRtForm::description() const
{
    switch (m_mode) {
    case core::SelectionMode::Hydroelevator:
        return ui->Memo1;
    case core::SelectionMode::ControlValve:
        return ui->Memo3;
    case core::SelectionMode::MixingValve:
        return ui->Memo4;
    case core::SelectionMode::Regulator:
        break;
    }
    return ui->Memo5;
}

void TSelectRtForm::FormShow()
{
    ui->ComboBox7->setCurrentIndex(0);
    setMediumControls(core::Medium::Water);
    ui->ComboBox7->setEnabled(m_mode == core::SelectionMode::ControlValve);
    QPlainTextEdit* shown = description();
    for (QPlainTextEdit* memo : {ui->Memo1, ui->Memo3, ui->Memo4, ui->Memo5})
        memo->setVisible(memo == shown);
    const bool regulator = m_mode == core::SelectionMode::Regulator;
    ui->ComboBox5->setVisible(regulator);
    ui->ComboBox6->setVisible(regulator);
    ui->Memo2->clear();
}

void TSelectRtForm::FormClose()
{
    description()->setVisible(false);
}

core::Medium TSelectRtForm::medium() const
{
    return ui->ComboBox7->currentIndex() == 0 ? core::Medium::Water : core::Medium::Steam;
}

void TSelectRtForm::setMediumControls(core::Medium medium)
{
    const bool water = medium == core::Medium::Water;
    ui->Label8->setText(water ? kLoadCaption : kSteamFlowCaption);
    ui->ComboBox4->setEnabled(water);
    ui->Label6->setEnabled(water);
    ui->Edit3->setEnabled(water);
    ui->Edit4->setEnabled(water);
}

void TSelectRtForm::ComboBox7Change(int)
{
    setMediumControls(medium());
}

void TSelectRtForm::refuse(const QString& message, QWidget* control)
{
    app::ShowMessage(this, message);
    app::takeUserTo(control);
}

// The six values in working units, read in their order; each converted by its unit list
// where it has one. At a text that is not a number, or a conversion that overflows, the
// message is shown and there is nothing.
std::optional<core::SizingInput> TSelectRtForm::readInputs()
{
    const bool water = medium() == core::Medium::Water;
    const struct {
        QLineEdit* edit;
        double core::SizingInput::*value;
        const QComboBox* unitList; // none: taken as typed
        core::UnitKind unitKind;
    } fields[] = {
        {ui->Edit3, &core::SizingInput::T1, nullptr, core::UnitKind::Pressure},
        {ui->Edit4, &core::SizingInput::T2, nullptr, core::UnitKind::Pressure},
        // Water: the heat load in its unit; steam: the mass flow in kg/h as typed.
        {ui->Edit5, &core::SizingInput::Q, water ? ui->ComboBox4 : nullptr, core::UnitKind::Load},
        {ui->Edit1, &core::SizingInput::P1, ui->ComboBox2, core::UnitKind::Pressure},
        {ui->Edit2, &core::SizingInput::P2, ui->ComboBox3, core::UnitKind::Pressure},
        {ui->Edit6, &core::SizingInput::H, nullptr, core::UnitKind::Pressure},
    };
    core::SizingInput in;
    for (const auto& field : fields) {
        const std::optional<double> typed = core::parseNumber(field.edit->text());
        if (!typed) {
            refuse(QString::fromUtf16(core::kBadNumberMessage), field.edit);
            return std::nullopt;
        }
        const double value =
            field.unitList ? core::Translate(field.unitList->currentIndex(), field.unitKind, *typed) : *typed;
        if (!std::isfinite(value)) {
            refuse(QString::fromUtf16(core::kArithmeticFaultMessage), field.edit);
            return std::nullopt;
        }
        in.*field.value = value;
    }
    return in;
}

bool TSelectRtForm::select()
{
    ui->Memo2->clear();
    if (ui->ComboBox1->currentIndex() == 0) {
        refuse(QStringLiteral("Выберите величину сопротивления системы"), ui->ComboBox1);
        return false;
    }
    for (QComboBox* pressureUnit : {ui->ComboBox2, ui->ComboBox3}) {
        if (pressureUnit->currentIndex() == 0) {
            refuse(QStringLiteral("Выберите величину измерения давления"), pressureUnit);
            return false;
        }
    }
    if (ui->ComboBox4->currentIndex() == 0 && medium() == core::Medium::Water) {
        refuse(QStringLiteral("Выберите величину измерения нагрузки"), ui->ComboBox4);
        return false;
    }
    const std::optional<core::SizingInput> in = readInputs();
    if (!in)
        return false;

    const core::SizingResult result = core::runSizing(m_mode, *in, medium(), ui->ComboBox5->currentIndex(),
                                                      ui->ComboBox6->currentIndex());
    for (const QString& line : result.lines)
        ui->Memo2->appendPlainText(line);
    if (!result.refusal.isEmpty()) {
        // The regulator's type or setting range is not chosen.
        refuse(result.refusal, ui->ComboBox5->currentIndex() == 0 ? ui->ComboBox5 : ui->ComboBox6);
        return false;
    }
    if (result.fault) {
        app::ShowMessage(this, QString::fromUtf16(core::kArithmeticFaultMessage));
        return false;
    }
    return true;
}

void TSelectRtForm::Button1Click()
{
    select();
}

QStringList TSelectRtForm::resultLines() const
{
    QStringList lines;
    const QTextDocument* doc = ui->Memo2->document();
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

    core::SelectionReportInput in;
    in.caption = core::selectionCaption(m_mode);
    in.inletPressure = ui->Edit1->text();
    in.inletUnit = ui->ComboBox2->currentText();
    in.outletPressure = ui->Edit2->text();
    in.outletUnit = ui->ComboBox3->currentText();
    in.supplyTemperature = ui->Edit3->text();
    in.returnTemperature = ui->Edit4->text();
    in.load = ui->Edit5->text();
    in.loadUnit = ui->ComboBox4->currentText();
    in.resistance = ui->Edit6->text();
    in.resistanceUnit = ui->ComboBox1->currentText();
    in.resultLines = resultLines();
    in.moment = core::now();
    in.mode = m_mode;
    in.medium = medium();
    static_cast<void>(app::presentReport(this, core::buildSelectionReport(in))); // failures shown there
}

void TSelectRtForm::N4Click()
{
    close();
}
