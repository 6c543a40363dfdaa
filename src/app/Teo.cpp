#include "Teo.h"

#include "ui_Teo.h"

#include "core/base/numbers.h"
#include "core/teo/teoreport.h"
#include "core/teo/teoblank.h"
#include "core/teo/teoblanktail.h"
#include "core/base/units.h"
#include "asuser.h"
#include "clientarea.h"
#include "interaction.h"
#include "reports.h"
#include "keyboard.h"
#include "teocontrols.h"
#include "messages.h"
#include "rememberedchoices.h"
#include "textlines.h"

#include <QDir>
#include <QFileInfo>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTextCursor>

namespace {

// The hours the set-back runs at first: from 17 to 09.
constexpr int kFirstNightFromHour = 17;
constexpr int kFirstNightToHour = 9;

} // namespace

TTexOb::TTexOb() : ui(std::make_unique<Ui::TTexOb>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("TexOb"));
    setWindowTitle(QStringLiteral("Технико-экономическое обоснование"));
    ui->N1->menuAction()->setObjectName(QStringLiteral("N1"));
    app::applyWindowFont(this);
    ui->Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    ui->Edit2->setMaxLength(core::kTeoNameLength); // what a blank keeps of the name
    ui->ComboBox3->addItems(core::teoSystemItems());
    ui->ComboBoxBuildingType->addItems(core::teoBuildingItems());
    ui->ComboBox4->addItems(core::unitItems(core::UnitKind::Load));
    ui->ComboBox1->addItems(core::unitItems(core::UnitKind::Load));
    ui->ComboBox2->addItems(core::nightHourItems());
    ui->ComboBox5->addItems(core::nightHourItems());
    ui->ComboBox2->setCurrentIndex(core::nightHourItem(kFirstNightFromHour));
    ui->ComboBox5->setCurrentIndex(core::nightHourItem(kFirstNightToHour));

    // The report area and the input groups fix the client area; the menu comes on top.
    app::setUpClientArea(this, QSize(953, 530));

    connect(ui->ComboBox3, &QComboBox::activated, this, [this](int) { ComboBox3Change(); });
    connect(ui->ComboBoxBuildingType, &QComboBox::activated, this, [this](int) { ComboBoxBuildingTypeChange(); });
    connect(ui->Button1, &QPushButton::clicked, this, &TTexOb::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TTexOb::Button2Click);
    connect(ui->N2, &QAction::triggered, this, &TTexOb::N2Click);
    connect(ui->N3, &QAction::triggered, this, &TTexOb::N3Click);
    connect(ui->N5, &QAction::triggered, this, &TTexOb::N5Click);
    connect(ui->ButtonTakeProposalCost, &QPushButton::clicked, this, &TTexOb::ButtonTakeProposalCostClick);
    app::setUpKeyboard(this);
    // Tab goes through the inputs in the order they are filled (the left column, then the
    // building and the two groups on the right), then the commands, the report last.
    QWidget* previous = nullptr;
    for (const char* name : {"Edit2",
                             "Edit3",
                             "Edit4",
                             "Edit14",
                             "ComboBox3",
                             "EditDiscountRate",
                             "EditTariffGrowth",
                             "EditHorizon",
                             "ComboBoxBuildingType",
                             "Edit11",
                             "ComboBox4",
                             "Edit16",
                             "Edit17",
                             "Edit8",
                             "Edit9",
                             "Edit10",
                             "CheckBox2",
                             "Edit15",
                             "ComboBox2",
                             "ComboBox5",
                             "Edit13",
                             "Edit12",
                             "ComboBox1",
                             "Edit1",
                             "Edit5",
                             "Edit6",
                             "CheckBox1",
                             "Edit7",
                             "ButtonTakeProposalCost",
                             "Button2",
                             "Button1",
                             "Memo1"}) {
        QWidget* control = findChild<QWidget*>(QString::fromLatin1(name));
        Q_ASSERT(control);
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
    QList<QLineEdit*> numberFields;
    for (const core::TeoInputRow& row : core::kTeoInputTable)
        if (core::holdsNumber(row.kind))
            numberFields << qobject_cast<QLineEdit*>(controlOf(row.id));
    app::typeCommaOnKeypadDecimal(numberFields);
    takeInputs();
    m_document.settle();
    for (const core::TeoObjectInput& taken : core::kTeoObjectInputs)
        m_objectEdits.emplace_back(qobject_cast<QLineEdit*>(controlOf(taken.input)), taken.field);
}

TTexOb::~TTexOb() = default;

void TTexOb::takeObject(const std::optional<core::CustomerObject>& object)
{
    m_object = object;
    // What the object fills in is no work of the user's to save as a blank.
    takeInputs();
    const bool settled = !m_document.changedSinceSettled();
    for (app::ObjectFilledEdit& edit : m_objectEdits)
        edit.take(object);
    takeInputs();
    if (settled)
        m_document.settle();
}

void TTexOb::ComboBox3Change()
{
    // What the mode reads is the input table's rule: the boxes of a system's inputs, and the
    // inputs of one system alone or of both (the works costs) with the labels naming them.
    const core::TeoMode mode = core::teoModeOfItem(ui->ComboBox3->currentIndex());
    for (const app::TeoGroupBox& box : app::kTeoGroupBoxes)
        findChild<QWidget*>(QString::fromUtf16(box.box))->setEnabled(core::readsGroup(mode, box.group));
    const QList<QLabel*> labels = findChildren<QLabel*>();
    for (const core::TeoInputRow& row : core::kTeoInputTable) {
        if (row.group != core::TeoGroup::HeatingAlone && row.group != core::TeoGroup::HotWaterAlone
            && row.group != core::TeoGroup::BothSystems)
            continue;
        QWidget* control = controlOf(row.id);
        const bool read = core::readsGroup(mode, row.group);
        control->setEnabled(read);
        for (QLabel* label : labels)
            if (label->buddy() == control)
                label->setEnabled(read);
    }
}

void TTexOb::ComboBoxBuildingTypeChange()
{
    showBuildingType();
    // A residential building's night temperature lies within the band the housing rules allow.
    if (core::teoBuildingOfItem(ui->ComboBoxBuildingType->currentIndex()) != core::TeoBuilding::Residential)
        return;
    const std::optional<double> required = core::parseNumber(ui->Edit17->text());
    const std::optional<double> night = core::parseNumber(ui->Edit8->text());
    if (required && !(night && core::residentialNightAllowed(*night, *required)))
        ui->Edit8->setText(core::formatGeneral(*required - core::kResidentialSetbackDegrees));
}

void TTexOb::showBuildingType()
{
    const bool publicBuilding = core::teoBuildingOfItem(ui->ComboBoxBuildingType->currentIndex())
        == core::TeoBuilding::Public;
    for (const core::TeoInputRow& row : core::kTeoInputTable) {
        if (!core::setbackOfPublicBuilding(row.id))
            continue;
        QWidget* control = controlOf(row.id);
        control->setEnabled(publicBuilding);
        for (auto* label : findChildren<QLabel*>())
            if (label->buddy() == control)
                label->setEnabled(publicBuilding);
    }
}

QWidget* TTexOb::controlOf(core::TeoInput input) const
{
    return findChild<QWidget*>(QString::fromUtf16(app::teoControlName(input)));
}

core::TeoInputs TTexOb::inputs() const
{
    core::TeoInputs in;
    for (const app::TeoControlRow& row : app::kTeoControls) {
        QWidget* control = controlOf(row.input);
        if (const auto* list = qobject_cast<const QComboBox*>(control))
            in.setItem(row.input, list->currentIndex());
        else if (const auto* box = qobject_cast<const QCheckBox*>(control))
            in.setChecked(row.input, box->isChecked());
        else
            in.setText(row.input, qobject_cast<const QLineEdit*>(control)->text());
    }
    return in;
}

void TTexOb::takeInputs()
{
    m_document.setInputs(inputs());
}

void TTexOb::refuse(const QString& message, std::optional<core::TeoInput> input)
{
    app::showMessage(this, message);
    if (input)
        app::takeUserTo(controlOf(*input));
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
    takeInputs();
    const core::TeoAnswer answer = m_document.calculate();
    // A command that writes no lines (no system chosen) leaves the report as it was.
    if (!answer.lines.isEmpty()) {
        ui->Memo1->clear();
        for (const QString& line : m_document.outcome()->lines)
            appendReportLine(line);
    }
    if (answer.refused())
        refuse(answer.message, answer.input);
    else if (answer.faulted())
        app::showMessage(this, answer.message, app::MessageKind::Critical);
}

void TTexOb::Button1Click()
{
    // Only the report of a calculation that ran to its end is exported.
    if (!m_document.hasCompleteReport()) {
        app::showMessage(this, QString::fromUtf16(core::kCalculateFirstMessage));
        return;
    }
    // A report of other inputs than those shown now is exported only as the user decides.
    takeInputs();
    if (m_document.changedSinceOutcome()) {
        const int answer = app::askChoice(this, QStringLiteral("Исходные данные изменены после расчета."),
                                          {QStringLiteral("Пересчитать и экспортировать"),
                                           QStringLiteral("Экспортировать прежний расчет"), QStringLiteral("Отмена")});
        if (answer == 0) {
            Button2Click();
            if (!m_document.hasCompleteReport() || m_document.changedSinceOutcome())
                return; // the calculation said why
        } else if (answer != 1) {
            return;
        }
    }
    exportReport();
}

void TTexOb::exportReport()
{
    // A row per line as the report area shows the document's report.
    if (app::presentReport(this, m_document.reportSheet(reportWrap())))
        reportHandedOver();
}

QString TTexOb::chooseFile(bool saving)
{
    QString& last = saving ? m_lastSaveFile : m_lastOpenFile;
    // The save offers the object name as the file name, in the folder of the last file.
    QString offered = last;
    if (const QString name = core::teoBlankFileName(m_document.blank().ObjectName); saving && !name.isEmpty())
        offered = last.isEmpty() ? name : QFileInfo(last).dir().filePath(name);
    const QStringList fileTypes{QStringLiteral("Файл ТЭО (*.teo)"), QStringLiteral("Все файлы (*)")};
    const QString chosen = app::chooseFile(this, {saving, offered, fileTypes, QStringLiteral("teo")});
    if (!chosen.isEmpty())
        last = chosen;
    return chosen;
}

void TTexOb::N2Click()
{
    static_cast<void>(saveBlank());
}

bool TTexOb::saveBlank()
{
    // A blank keeps every input, whatever the system chosen.
    takeInputs();
    const core::Outcome<core::TeoInput, core::TeoEconomics> read = m_document.readBlank();
    if (!read.done()) {
        refuse(read.message, read.input);
        app::showMessage(this, QString::fromUtf16(core::kSaveFailedInputMessage));
        return false;
    }
    // The user decides whether characters the blank cannot keep are lost.
    const core::TTeoBlank& blank = m_document.blank();
    if (const QStringList lost = core::charactersBlankCannotKeep(blank.ObjectName);
        !lost.isEmpty() && !app::askYesNo(this, core::nameCharactersLostQuestion(lost)))
        return false;
    const QString path = chooseFile(true);
    if (path.isEmpty())
        return false;
    const core::Result<> saved = core::saveTeoBlankFile(path, blank,
                                                        core::encodeTeoTail({*read.value, blank.BuildingType}));
    if (!saved) {
        app::showMessage(this, saved.reason(), app::MessageKind::Critical);
        return false;
    }
    m_document.settle();
    return true;
}

bool TTexOb::mayClose()
{
    takeInputs();
    if (!m_document.changedSinceSettled())
        return true;
    switch (app::askChoice(this, QStringLiteral("Сохранить заготовку ТЭО?"),
                           {QStringLiteral("Да"), QStringLiteral("Нет"), QStringLiteral("Отмена")})) {
    case 0:
        return saveBlank();
    case 1:
        return true;
    default:
        return false;
    }
}

void TTexOb::N3Click()
{
    static_cast<void>(loadBlank());
}

bool TTexOb::loadBlank()
{
    const QString path = chooseFile(false);
    if (path.isEmpty())
        return false; // cancelled: the window keeps what the user typed
    const core::Result<core::TTeoBlank> loaded = core::loadTeoBlankFile(path);
    if (!loaded) {
        app::showMessage(this, loaded.reason(), app::MessageKind::Critical);
        return false;
    }
    const core::Result<core::TeoTail> tail = core::loadTeoTail(path);
    if (!tail) {
        app::showMessage(this, tail.reason(), app::MessageKind::Critical);
        return false;
    }
    core::TTeoBlank blank = loaded.value();
    blank.BuildingType = tail.value().building;
    m_document.takeBlank(blank);
    showBlank(tail.value().economics);
    for (app::ObjectFilledEdit& edit : m_objectEdits)
        edit.documentShown(m_object);
    takeInputs();
    m_document.settle();
    return true;
}

core::LineWrap TTexOb::reportWrap() const
{
    return app::lineWrapOf(ui->Memo1);
}

void TTexOb::rememberChoices(app::RememberedChoices& choices)
{
    for (const app::TeoControlRow& row : app::kTeoControls)
        if (row.remembered == app::Remembered::Yes)
            choices.remember(qobject_cast<QComboBox*>(controlOf(row.input)),
                             app::choiceKey(objectName(), QString::fromUtf16(row.control)));
    // What the last run chose is where the window starts: nothing to save yet.
    takeInputs();
    m_document.settle();
}

void TTexOb::markWorkSettled()
{
    takeInputs();
    m_document.settle();
}

std::optional<core::KeptDocument> TTexOb::keptDocument() const
{
    QStringList lines;
    if (const QString report = ui->Memo1->toPlainText(); !report.isEmpty())
        lines = report.split(QLatin1Char('\n'));
    return core::KeptDocument{QStringLiteral("ТЭО: ") + ui->Edit2->text().trimmed(), core::KeptStudy{inputs()}, lines};
}

void TTexOb::showDocument(const core::KeptDocument& document)
{
    const auto* kept = std::get_if<core::KeptStudy>(&document.inputs);
    if (!kept)
        return;
    // The lists and boxes first, chosen as the user chooses them (their handlers grey what the
    // choice does not read), then the texts, which no handler changes after them.
    for (const app::TeoControlRow& row : app::kTeoControls) {
        QWidget* control = controlOf(row.input);
        if (auto* list = qobject_cast<QComboBox*>(control))
            app::chooseAsUser(list, kept->inputs.item(row.input));
        else if (auto* box = qobject_cast<QCheckBox*>(control))
            app::checkAsUser(box, kept->inputs.checked(row.input));
    }
    for (const app::TeoControlRow& row : app::kTeoControls)
        if (auto* edit = qobject_cast<QLineEdit*>(controlOf(row.input)))
            edit->setText(kept->inputs.text(row.input));
    for (app::ObjectFilledEdit& edit : m_objectEdits)
        edit.documentShown(m_object);
    // A study taken from an object is kept there; its report is not the one kept with it but
    // the calculation's (workOut).
    ui->Memo1->clear();
    m_document.dropOutcome();
    takeInputs();
    m_document.settle();
}

void TTexOb::workOut()
{
    Button2Click();
}

void TTexOb::printDocument()
{
    Button2Click();
    if (m_document.hasCompleteReport())
        exportReport();
}

void TTexOb::showBlank(const core::TeoEconomics& economics)
{
    const core::TTeoBlank& b = m_document.blank();
    // A residential building's blank holds no set-back hours or holidays of its own: the
    // window keeps those of the public building as they were.
    const bool residential = b.BuildingType == core::TeoBuilding::Residential;
    for (const core::TeoInputRow& row : core::kTeoInputTable) {
        QWidget* control = controlOf(row.id);
        if (residential && core::setbackOfPublicBuilding(row.id))
            continue;
        switch (row.kind) {
        case core::TeoControl::BuildingList:
            qobject_cast<QComboBox*>(control)->setCurrentIndex(static_cast<int>(b.BuildingType));
            break;
        case core::TeoControl::Name:
            qobject_cast<QLineEdit*>(control)->setText(b.ObjectName);
            break;
        case core::TeoControl::Whole:
        case core::TeoControl::Real: {
            const double value = row.group == core::TeoGroup::Economics ? core::economicFigure(economics, row)
                : row.real                                              ? b.*row.real
                                                                        : b.HeatingDays;
            qobject_cast<QLineEdit*>(control)->setText(core::formatGeneral(value));
            break;
        }
        case core::TeoControl::Check:
            qobject_cast<QCheckBox*>(control)->setChecked(b.*row.flag);
            break;
        case core::TeoControl::UnitList: // the record holds the loads in Gcal/h
            qobject_cast<QComboBox*>(control)->setCurrentIndex(core::LoadUnitGcalPerHour);
            break;
        case core::TeoControl::SystemList:
        case core::TeoControl::SetbackStart:
        case core::TeoControl::SetbackEnd:
            break;
        }
    }
    showBuildingType();
    if (residential)
        return;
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

void TTexOb::ButtonTakeProposalCostClick()
{
    const std::optional<core::TeoInput> cost = core::worksCostInput(core::teoModeOfItem(ui->ComboBox3->currentIndex()));
    if (!cost) {
        refuse(QString::fromUtf16(core::kChooseSystemMessage), core::TeoInput::System);
        return;
    }
    if (!m_proposalCost)
        return;
    const core::Result<core::Kopecks> total = m_proposalCost();
    if (!total) {
        app::showMessage(this, total.reason());
        return;
    }
    if (*total <= 0) {
        app::showMessage(this,
                         QStringLiteral("В последнем коммерческом предложении объекта нет оборудования с ценой."));
        return;
    }
    auto* field = qobject_cast<QLineEdit*>(controlOf(*cost));
    field->setText(core::thousandRoubles(*total));
    app::takeUserTo(field);
}
