#include "Gidroelevator.h"

#include "Main.h"
#include "handoff.h"
#include "keyboard.h"
#include "messages.h"
#include "ui_Gidroelevator.h"

#include "core/arith.h"
#include "core/clock.h"
#include "core/makertexts.h"
#include "core/numbers.h"
#include "core/selectionreport.h"
#include "core/sizing.h"
#include "core/units.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QShowEvent>
#include <QStyle>
#include <QTextBlock>

const QString TSelectRtForm::kLoadCaption = QStringLiteral("Тепловая нагрузка");
const QString TSelectRtForm::kSteamFlowCaption = QStringLiteral("Весовой расход G1, кг/час");

namespace {
constexpr int kClientWidth = 946;
constexpr int kClientHeight = 445;
constexpr int kLabelPixelSize = 16;
} // namespace

TSelectRtForm::TSelectRtForm(QWidget* mainForm)
    : QMainWindow(nullptr)
    , ui(std::make_unique<Ui::TSelectRtForm>())
    , m_mainForm(mainForm)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("SelectRtForm"));
    setWindowTitle(QString());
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

    ui->ComboBox2->addItems(core::unitItems(core::PressureUnit));
    ui->ComboBox3->addItems(core::unitItems(core::PressureUnit));
    ui->ComboBox4->addItems(core::unitItems(core::LoadUnit));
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
    const int width = std::max(kClientWidth, needed.width());
    const int height = std::max(kClientHeight, needed.height()) + menu->sizeHint().height();
    app::makeFixedToolWindow(this, width, height);
    app::setUpKeyboard(this);
}

TSelectRtForm::~TSelectRtForm() = default;

QPlainTextEdit* TSelectRtForm::currentDescription() const
{
    const QString mode = windowTitle();
    if (mode == TMainForm::kHydroelevatorMode)
        return ui->Memo1;
    if (mode == TMainForm::kControlValveMode)
        return ui->Memo3;
    if (mode == TMainForm::kMixingValveMode)
        return ui->Memo4;
    if (mode == TMainForm::kRegulatorMode)
        return ui->Memo5;
    return nullptr;
}

void TSelectRtForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (event->spontaneous())
        return; // shown again after being minimised: not an opening
    if (!m_centred) {
        app::centreWindow(this);
        m_centred = true;
    }
    FormShow();
    app::focusFirstControl(this);
}

void TSelectRtForm::FormShow()
{
    ui->ComboBox7->setCurrentIndex(0);
    setMediumControls(true);
    ui->ComboBox7->setEnabled(windowTitle() == TMainForm::kControlValveMode);
    QPlainTextEdit* description = currentDescription();
    for (QPlainTextEdit* memo : {ui->Memo1, ui->Memo3, ui->Memo4, ui->Memo5})
        memo->setVisible(memo == description);
    const bool regulator = description == ui->Memo5;
    ui->ComboBox5->setVisible(regulator);
    ui->ComboBox6->setVisible(regulator);
    ui->Memo2->clear();
}

void TSelectRtForm::setMediumControls(bool water)
{
    ui->Label8->setText(water ? kLoadCaption : kSteamFlowCaption);
    ui->ComboBox4->setEnabled(water);
    ui->Label6->setEnabled(water);
    ui->Edit3->setEnabled(water);
    ui->Edit4->setEnabled(water);
}

void TSelectRtForm::ComboBox7Change(int index)
{
    setMediumControls(index == 0);
}

void TSelectRtForm::Button1Click()
{
    ui->Memo2->clear();
    if (ui->ComboBox1->currentIndex() == 0) {
        app::ShowMessage(this, QStringLiteral("Выберите величину сопротивления системы"));
        return;
    }
    if (ui->ComboBox2->currentIndex() == 0 || ui->ComboBox3->currentIndex() == 0) {
        app::ShowMessage(this, QStringLiteral("Выберите величину измерения давления"));
        return;
    }
    const bool water = ui->ComboBox7->currentIndex() == 0;
    if (ui->ComboBox4->currentIndex() == 0 && water) {
        app::ShowMessage(this, QStringLiteral("Выберите величину измерения нагрузки"));
        return;
    }

    // Every error of the selection ends here, whatever step raised it.
    try {
        const double T1 = core::readNumber(ui->Edit3->text());
        const double T2 = core::readNumber(ui->Edit4->text());
        double Q = core::readNumber(ui->Edit5->text());
        if (water)
            Q = core::checked(core::Translate(ui->ComboBox4->currentIndex(), core::LoadUnit, Q));
        const double P1 = core::checked(
            core::Translate(ui->ComboBox2->currentIndex(), core::PressureUnit, core::readNumber(ui->Edit1->text())));
        const double P2 = core::checked(
            core::Translate(ui->ComboBox3->currentIndex(), core::PressureUnit, core::readNumber(ui->Edit2->text())));
        const double H = core::readNumber(ui->Edit6->text());

        const QString mode = windowTitle();
        if (mode == TMainForm::kHydroelevatorMode)
            PodborENS(T1, T2, Q, P1, P2, H);
        if (mode == TMainForm::kControlValveMode)
            PodborTVU(T1, T2, Q, P1, P2, H);
        if (mode == TMainForm::kMixingValveMode)
            PodborDMV(T1, T2, Q, P1, P2, H);
        if (mode == TMainForm::kRegulatorMode)
            PodborLdn(T1, T2, Q, P1, P2, H);
    } catch (const core::InputError&) {
        app::ShowMessage(this, QString::fromUtf16(core::kBadNumberMessage));
    } catch (const core::ArithmeticFault&) {
        app::ShowMessage(this, QString::fromUtf16(core::kArithmeticFaultMessage));
    }
}

void TSelectRtForm::writeResult(const core::SizingResult& result)
{
    for (const QString& line : result.lines)
        ui->Memo2->appendPlainText(line);
    if (!result.refusal.isEmpty())
        app::ShowMessage(this, result.refusal);
    if (result.fault)
        throw core::ArithmeticFault();
}

void TSelectRtForm::PodborENS(double T1, double T2, double Q, double P1, double P2, double H)
{
    ui->Memo2->clear();
    writeResult(core::PodborENS({T1, T2, Q, P1, P2, H}));
}

void TSelectRtForm::PodborTVU(double T1, double T2, double Q, double P1, double P2, double H)
{
    ui->Memo2->clear();
    const core::Medium medium = ui->Label8->text() == kSteamFlowCaption ? core::Medium::Steam : core::Medium::Water;
    writeResult(core::PodborTVU({T1, T2, Q, P1, P2, H}, medium));
}

void TSelectRtForm::PodborDMV(double T1, double T2, double Q, double P1, double P2, double H)
{
    ui->Memo2->clear();
    writeResult(core::PodborDMV({T1, T2, Q, P1, P2, H}));
}

void TSelectRtForm::PodborLdn(double T1, double T2, double Q, double P1, double P2, double H)
{
    ui->Memo2->clear();
    writeResult(core::PodborLdn({T1, T2, Q, P1, P2, H}, ui->ComboBox5->currentIndex(), ui->ComboBox6->currentIndex()));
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
    if (ui->Memo2->toPlainText().isEmpty())
        Button1Click();

    core::SelectionReportInput in;
    in.caption = windowTitle();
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
    for (core::SelectionMode mode : core::kSelectionModes)
        if (core::selectionCaption(mode) == windowTitle())
            in.mode = mode;
    in.medium = ui->ComboBox7->currentIndex() == 1 ? core::Medium::Steam : core::Medium::Water;
    app::presentReport(this, core::buildSelectionReport(in));
}

void TSelectRtForm::N4Click()
{
    if (QPlainTextEdit* description = currentDescription())
        description->setVisible(false);
    close();
}

void TSelectRtForm::closeEvent(QCloseEvent* event)
{
    if (QPlainTextEdit* description = currentDescription())
        description->setVisible(false);
    event->accept();
    hide();
    app::returnToMainWindow(m_mainForm);
}
