#include "Teo.h"

#include "ui_Teo.h"

#include "core/numbers.h"
#include "core/teoblank.h"
#include "core/units.h"
#include "clientarea.h"
#include "reports.h"
#include "keyboard.h"
#include "messages.h"
#include "textlines.h"

#include <QFileDialog>
#include <QScopeGuard>
#include <QTextCursor>

namespace {

TTexOb::FileDialog& fileDialogOverride()
{
    static TTexOb::FileDialog dialog;
    return dialog;
}

// The file dialog of the blanks; offers the file last chosen in this same dialog.
QString runFileDialog(QWidget* parent, bool saving, const QString& lastFile)
{
    QFileDialog dialog(parent);
    dialog.setNameFilters({QStringLiteral("Файл ТЭО (*.teo)"), QStringLiteral("Все файлы (*)")});
    dialog.setDefaultSuffix(QStringLiteral("teo"));
    if (saving) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        // A name typed into the open dialog is taken as it is; a file that is not there
        // is reported by the load with the system's reason.
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    if (!lastFile.isEmpty())
        dialog.selectFile(lastFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

// The hours the set-back runs at first: from 17 to 09.
constexpr int kFirstNightFromHour = 17;
constexpr int kFirstNightToHour = 9;

// Which edit holds which input of the study, and which value of the working record a loaded
// blank shows in it. Heating days and the object name are not real numbers: see inputs() and
// showBlank().
struct NumberField {
    QLineEdit* Ui::TTexOb::*edit;
    QString core::TeoInputs::*input;
    double core::TTeoBlank::*stored;
};
constexpr NumberField kNumberFields[] = {
    {&Ui::TTexOb::Edit3, &core::TeoInputs::gcalPrice, &core::TTeoBlank::GcalPrice},
    {&Ui::TTexOb::Edit14, &core::TeoInputs::combinedWorksCost, &core::TTeoBlank::CombinedWorksCost},
    {&Ui::TTexOb::Edit11, &core::TeoInputs::heatLoad, &core::TTeoBlank::HeatLoad},
    {&Ui::TTexOb::Edit16, &core::TeoInputs::indoorTempExisting, &core::TTeoBlank::IndoorTempExisting},
    {&Ui::TTexOb::Edit17, &core::TeoInputs::indoorTempRequired, &core::TTeoBlank::IndoorTempRequired},
    {&Ui::TTexOb::Edit8, &core::TeoInputs::indoorTempNight, &core::TTeoBlank::IndoorTempNight},
    {&Ui::TTexOb::Edit9, &core::TeoInputs::outdoorTempAverage, &core::TTeoBlank::OutdoorTempAverage},
    {&Ui::TTexOb::Edit10, &core::TeoInputs::outdoorTempColdest, &core::TTeoBlank::OutdoorTempColdest},
    {&Ui::TTexOb::Edit15, &core::TeoInputs::holidayCount, &core::TTeoBlank::HolidayCount},
    {&Ui::TTexOb::Edit13, &core::TeoInputs::heatingWorksCost, &core::TTeoBlank::HeatingWorksCost},
    {&Ui::TTexOb::Edit12, &core::TeoInputs::hotWaterLoad, &core::TTeoBlank::HotWaterLoad},
    {&Ui::TTexOb::Edit1, &core::TeoInputs::hotWaterTemp, &core::TTeoBlank::HotWaterTemp},
    {&Ui::TTexOb::Edit5, &core::TeoInputs::coldWaterTempSummer, &core::TTeoBlank::ColdWaterTempSummer},
    {&Ui::TTexOb::Edit6, &core::TeoInputs::coldWaterTempWinter, &core::TTeoBlank::ColdWaterTempWinter},
    {&Ui::TTexOb::Edit7, &core::TeoInputs::hotWaterWorksCost, &core::TTeoBlank::HotWaterWorksCost},
};

} // namespace

TTexOb::TTexOb()
    : ui(std::make_unique<Ui::TTexOb>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("TexOb"));
    setWindowTitle(QStringLiteral("Технико-экономическое обоснование"));
    ui->N1->menuAction()->setObjectName(QStringLiteral("N1"));
    app::applyWindowFont(this);
    ui->Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    ui->Edit2->setMaxLength(core::kTeoNameLength); // what a blank keeps of the name
    ui->ComboBox3->addItems(core::teoSystemItems());
    ui->ComboBox4->addItems(core::unitItems(core::UnitKind::Load));
    ui->ComboBox1->addItems(core::unitItems(core::UnitKind::Load));
    ui->ComboBox2->addItems(core::nightHourItems());
    ui->ComboBox5->addItems(core::nightHourItems());
    ui->ComboBox2->setCurrentIndex(core::nightHourItem(kFirstNightFromHour));
    ui->ComboBox5->setCurrentIndex(core::nightHourItem(kFirstNightToHour));

    // The report area and the input groups fix the client area; the menu comes on top.
    app::setUpClientArea(this, QSize(953, 484));

    connect(ui->ComboBox3, &QComboBox::activated, this, [this](int) { ComboBox3Change(); });
    connect(ui->Button1, &QPushButton::clicked, this, &TTexOb::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TTexOb::Button2Click);
    connect(ui->N2, &QAction::triggered, this, &TTexOb::N2Click);
    connect(ui->N3, &QAction::triggered, this, &TTexOb::N3Click);
    connect(ui->N5, &QAction::triggered, this, &TTexOb::N5Click);
    app::setUpKeyboard(this);
    QList<QLineEdit*> numberFields{ui->Edit4};
    for (const NumberField& field : kNumberFields)
        numberFields << ui.get()->*field.edit;
    app::typeCommaOnKeypadDecimal(numberFields);
}

TTexOb::~TTexOb() = default;

void TTexOb::setFileDialogForTesting(FileDialog dialog)
{
    fileDialogOverride() = std::move(dialog);
}

void TTexOb::ComboBox3Change()
{
    const int mode = ui->ComboBox3->currentIndex();
    const bool heating = mode == core::TeoHeating || mode == core::TeoBoth;
    const bool hotWater = mode == core::TeoHotWater || mode == core::TeoBoth;
    ui->GroupBox1->setEnabled(heating);
    ui->GroupBox2->setEnabled(hotWater);
    ui->Label14->setEnabled(mode == core::TeoBoth);
    ui->Edit14->setEnabled(mode == core::TeoBoth);
    ui->Label12->setEnabled(mode == core::TeoHeating);
    ui->Edit13->setEnabled(mode == core::TeoHeating);
    ui->Label6->setEnabled(mode == core::TeoHotWater);
    ui->Edit7->setEnabled(mode == core::TeoHotWater);
}

core::TeoInputs TTexOb::inputs() const
{
    core::TeoInputs in;
    in.mode = ui->ComboBox3->currentIndex();
    in.objectName = ui->Edit2->text();
    in.heatingDays = ui->Edit4->text();
    for (const NumberField& field : kNumberFields)
        in.*field.input = (ui.get()->*field.edit)->text();
    in.heatLoadUnit = ui->ComboBox4->currentIndex();
    in.hotWaterLoadUnit = ui->ComboBox1->currentIndex();
    in.heatingNightSetback = ui->CheckBox2->isChecked();
    in.hotWaterNightSetback = ui->CheckBox1->isChecked();
    in.nightFromHour = core::nightHourOfItem(ui->ComboBox2->currentIndex());
    in.nightToHour = core::nightHourOfItem(ui->ComboBox5->currentIndex());
    return in;
}

QWidget* TTexOb::controlOf(core::TeoText text) const
{
    if (text == &core::TeoInputs::objectName)
        return ui->Edit2;
    if (text == &core::TeoInputs::heatingDays)
        return ui->Edit4;
    for (const NumberField& field : kNumberFields)
        if (field.input == text)
            return ui.get()->*field.edit;
    return nullptr;
}

QWidget* TTexOb::controlOf(core::TeoChoice item) const
{
    if (item == &core::TeoInputs::mode)
        return ui->ComboBox3;
    if (item == &core::TeoInputs::heatLoadUnit)
        return ui->ComboBox4;
    if (item == &core::TeoInputs::hotWaterLoadUnit)
        return ui->ComboBox1;
    return nullptr;
}

bool TTexOb::ReadData()
{
    const core::TeoInputs in = inputs();
    core::TeoText stoppedAt = nullptr;
    if (core::ReadData(in, in.mode, m_blank, &stoppedAt))
        return true;
    app::ShowMessage(this, QString::fromUtf16(core::kBadNumberMessage));
    app::takeUserTo(controlOf(stoppedAt));
    return false;
}

void TTexOb::appendReportLine(const QString& line)
{
    // Every line ends with a line break, so an empty line of the report is a line of its own.
    QTextCursor cursor(ui->Memo1->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(line + QLatin1Char('\n'));
}

void TTexOb::Button2Click()
{
    const core::TeoInputs in = inputs();
    const core::TeoOutcome outcome = core::CalculateTeo(in, m_blank);
    if (outcome.reportReplaced) {
        m_reportMode = in.mode;
        m_reportPayback = outcome.payback;
        m_reportComplete = outcome.message.isEmpty();
        m_reportObjectName = m_blank.ObjectName;
        ui->Memo1->clear();
        for (const QString& line : outcome.lines)
            appendReportLine(line);
    }
    if (!outcome.message.isEmpty()) {
        app::ShowMessage(this, outcome.message,
                         outcome.fault ? app::MessageKind::Critical : app::MessageKind::Information);
        app::takeUserTo(outcome.badText ? controlOf(outcome.badText) : controlOf(outcome.unchosen));
    }
}

void TTexOb::Button1Click()
{
    // Only the report of a calculation that ran to its end is exported.
    if (ui->Memo1->toPlainText().isEmpty() || !m_reportComplete) {
        app::ShowMessage(this, QString::fromUtf16(core::kCalculateFirstMessage));
        return;
    }
    static_cast<void>(app::presentReport(this, core::TeoReportSheet(m_reportObjectName, app::displayedLines(ui->Memo1),
                                                                    m_reportMode, m_reportPayback)));
}

QString TTexOb::chooseFile(bool saving)
{
    QString& last = saving ? m_lastSaveFile : m_lastOpenFile;
    const QString chosen = fileDialogOverride() ? fileDialogOverride()(this, saving, last)
                                                : runFileDialog(this, saving, last);
    if (!chosen.isEmpty())
        last = chosen;
    return chosen;
}

void TTexOb::N2Click()
{
    // Everything is read for a blank: the system list shows both systems meanwhile
    // (without the enabling of its handler) and returns to the user's choice in any case.
    const int mode = ui->ComboBox3->currentIndex();
    ui->ComboBox3->setCurrentIndex(core::TeoBoth);
    const auto restore = qScopeGuard([this, mode] { ui->ComboBox3->setCurrentIndex(mode); });

    if (!ReadData()) {
        app::ShowMessage(this, QString::fromUtf16(core::kSaveFailedInputMessage));
        return;
    }
    // The user decides whether characters the blank cannot keep are lost.
    if (const QStringList lost = core::charactersBlankCannotKeep(m_blank.ObjectName);
        !lost.isEmpty() && !app::askYesNo(this, core::nameCharactersLostQuestion(lost)))
        return;
    const QString path = chooseFile(true);
    if (path.isEmpty())
        return;
    const core::Result<> saved = core::saveTeoBlankFile(path, m_blank);
    if (!saved)
        app::ShowMessage(this, saved.reason(), app::MessageKind::Critical);
}

void TTexOb::N3Click()
{
    const QString path = chooseFile(false);
    if (path.isEmpty())
        return; // cancelled: the window keeps what the user typed
    const core::Result<core::TTeoBlank> loaded = core::loadTeoBlankFile(path);
    if (!loaded) {
        app::ShowMessage(this, loaded.reason(), app::MessageKind::Critical);
        return;
    }
    m_blank = loaded.value();
    showBlank();
}

void TTexOb::showBlank()
{
    const core::TTeoBlank& b = m_blank;
    ui->Edit2->setText(b.ObjectName);
    ui->Edit4->setText(QString::number(b.HeatingDays));
    for (const NumberField& field : kNumberFields)
        (ui.get()->*field.edit)->setText(core::formatGeneral(b.*field.stored));
    // The record holds the loads in Gcal/h.
    ui->ComboBox4->setCurrentIndex(core::LoadUnitGcalPerHour);
    ui->ComboBox1->setCurrentIndex(core::LoadUnitGcalPerHour);
    ui->CheckBox2->setChecked(b.HeatingNightSetback);
    ui->CheckBox1->setChecked(b.HotWaterNightSetback);
    // The hour lists give the stored number of set-back hours (a number no two hours give
    // leaves them as they are).
    const auto hours = core::nightHoursGiving(b.NightHours, core::nightHourOfItem(ui->ComboBox2->currentIndex()),
                                              core::nightHourOfItem(ui->ComboBox5->currentIndex()));
    if (hours) {
        ui->ComboBox2->setCurrentIndex(core::nightHourItem(hours->from));
        ui->ComboBox5->setCurrentIndex(core::nightHourItem(hours->to));
    }
}

void TTexOb::N5Click()
{
    close();
}
