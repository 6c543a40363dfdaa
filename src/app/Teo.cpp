#include "Teo.h"

#include "ui_Teo.h"

#include "core/numbers.h"
#include "core/teoblank.h"
#include "handoff.h"
#include "keyboard.h"
#include "messages.h"
#include "textlines.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QScopeGuard>
#include <QShowEvent>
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

} // namespace

TTexOb::TTexOb(QWidget* mainForm)
    : QMainWindow(nullptr)
    , ui(std::make_unique<Ui::TTexOb>())
    , m_mainForm(mainForm)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("TexOb"));
    setWindowTitle(QStringLiteral("Технико-экономическое обоснование"));
    ui->N1->menuAction()->setObjectName(QStringLiteral("N1"));
    app::applyWindowFont(this);
    ui->Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    // The report area and the input groups fix the client area; the menu comes on top.
    const int clientHeight = 484;
    app::makeFixedToolWindow(this, 953, clientHeight + ui->MainMenu1->sizeHint().height());

    connect(ui->ComboBox3, &QComboBox::activated, this, [this](int) { ComboBox3Change(); });
    connect(ui->Button1, &QPushButton::clicked, this, &TTexOb::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TTexOb::Button2Click);
    connect(ui->N2, &QAction::triggered, this, &TTexOb::N2Click);
    connect(ui->N3, &QAction::triggered, this, &TTexOb::N3Click);
    connect(ui->N5, &QAction::triggered, this, &TTexOb::N5Click);
    app::setUpKeyboard(this);
}

TTexOb::~TTexOb() = default;

void TTexOb::setFileDialogForTesting(FileDialog dialog)
{
    fileDialogOverride() = std::move(dialog);
}

void TTexOb::showEvent(QShowEvent* event)
{
    // Placed centred over the main window.
    if (m_mainForm && !event->spontaneous())
        app::centreWindow(this, m_mainForm);
    if (!event->spontaneous())
        app::focusFirstControl(this);
    QMainWindow::showEvent(event);
}

void TTexOb::closeEvent(QCloseEvent* event)
{
    event->accept();
    hide();
    app::returnToMainWindow(m_mainForm);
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
    in.Edit2 = ui->Edit2->text();
    in.Edit3 = ui->Edit3->text();
    in.Edit4 = ui->Edit4->text();
    in.Edit14 = ui->Edit14->text();
    in.Edit11 = ui->Edit11->text();
    in.ComboBox4 = ui->ComboBox4->currentIndex();
    in.Edit16 = ui->Edit16->text();
    in.Edit17 = ui->Edit17->text();
    in.Edit8 = ui->Edit8->text();
    in.Edit9 = ui->Edit9->text();
    in.Edit10 = ui->Edit10->text();
    in.CheckBox2 = ui->CheckBox2->isChecked();
    in.ComboBox2Hour = ui->ComboBox2->currentText().toInt();
    in.ComboBox5Hour = ui->ComboBox5->currentText().toInt();
    in.Edit15 = ui->Edit15->text();
    in.Edit13 = ui->Edit13->text();
    in.Edit12 = ui->Edit12->text();
    in.ComboBox1 = ui->ComboBox1->currentIndex();
    in.Edit1 = ui->Edit1->text();
    in.Edit5 = ui->Edit5->text();
    in.Edit6 = ui->Edit6->text();
    in.CheckBox1 = ui->CheckBox1->isChecked();
    in.Edit7 = ui->Edit7->text();
    return in;
}

bool TTexOb::ReadData()
{
    const core::TeoInputs in = inputs();
    if (core::ReadData(in, in.mode, m_blank))
        return true;
    app::ShowMessage(this, QString::fromUtf16(core::kBadNumberMessage));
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
        ui->Memo1->clear();
        for (const QString& line : outcome.lines)
            appendReportLine(line);
    }
    if (!outcome.message.isEmpty())
        app::ShowMessage(this, outcome.message,
                         outcome.fault ? app::MessageKind::Critical : app::MessageKind::Information);
}

void TTexOb::Button1Click()
{
    if (ui->Memo1->toPlainText().isEmpty()) {
        app::ShowMessage(this, QString::fromUtf16(core::kCalculateFirstMessage));
        return;
    }
    app::presentReport(this, core::TeoReportSheet(m_blank.ObjectName, app::displayedLines(ui->Memo1), m_reportMode,
                                                  m_reportPayback));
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
    const QString path = chooseFile(true);
    if (path.isEmpty())
        return;
    const QString error = core::saveTeoBlankFile(path, m_blank);
    if (!error.isEmpty())
        app::ShowMessage(this, error, app::MessageKind::Critical);
}

void TTexOb::N3Click()
{
    const QString path = chooseFile(false);
    if (!path.isEmpty()) {
        const QString error = core::loadTeoBlankFile(path, m_blank);
        if (!error.isEmpty()) {
            app::ShowMessage(this, error, app::MessageKind::Critical);
            return;
        }
    }
    showBlank();
}

void TTexOb::showBlank()
{
    const core::TTeoBlank& b = m_blank;
    const int gcalPerHour = 2;
    ui->Edit2->setText(b.ObjectName);
    ui->Edit3->setText(core::formatGeneral(b.GcalPrice));
    ui->Edit4->setText(QString::number(b.HeatingDays));
    ui->Edit11->setText(core::formatGeneral(b.HeatLoad));
    ui->ComboBox4->setCurrentIndex(gcalPerHour);
    ui->Edit9->setText(core::formatGeneral(b.OutdoorTempAverage));
    ui->Edit10->setText(core::formatGeneral(b.OutdoorTempColdest));
    ui->CheckBox2->setChecked(b.HeatingNightSetback);
    ui->Edit13->setText(core::formatGeneral(b.HeatingWorksCost));
    ui->Edit12->setText(core::formatGeneral(b.HotWaterLoad));
    ui->ComboBox1->setCurrentIndex(gcalPerHour);
    ui->Edit5->setText(core::formatGeneral(b.ColdWaterTempSummer));
    ui->Edit6->setText(core::formatGeneral(b.ColdWaterTempWinter));
    ui->CheckBox1->setChecked(b.HotWaterNightSetback);
    ui->Edit7->setText(core::formatGeneral(b.HotWaterWorksCost));
    ui->Edit1->setText(core::formatGeneral(b.HotWaterTemp));
    ui->Edit14->setText(core::formatGeneral(b.CombinedWorksCost));
}

void TTexOb::N5Click()
{
    close();
}
