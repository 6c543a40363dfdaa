// The selection window as the user meets it: opened from the main window's pictures, typed
// into, "Подобрать" and "Распечатать результат подбора" clicked, closed and reopened.

#include "app/Gidroelevator.h"
#include "app/Main.h"
#include "app/selectioncontrols.h"
#include "app/textlines.h"
#include "core/base/clock.h"
#include "core/base/numbers.h"
#include "core/selection/selectioninputs.h"
#include "core/selection/selectionreport.h"
#include "sizingcases.h"
#include "testsupport.h"
#include "xlsxreader.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <map>

namespace {

// These captions serve as the key of a mode in the data tables and in pictureOf(), as the window
// title that open() expects, and as cell A1 of the printout. A caption changed in the program has
// to change here too, or the tests of that mode fail as soon as they open the window.
const QString kHydro = QStringLiteral("Регулирующий гидроэлеватор");
const QString kValve = QStringLiteral("Запорно-регулирующий клапан");
const QString kMixing = QStringLiteral("Клапан смесительный трехходовой");
const QString kRegulator = QStringLiteral("Регулятор давления и перепада");
// First line of the two-line message for a failed calculation. The tests join it to the cause
// below with a line feed and compare the whole text.
const QString kFault = QStringLiteral("Неправильный ввод данных.!!!");
const QString kOutOfRange = QStringLiteral(
    "Введенные числа слишком велики или слишком малы: результат расчета выходит за пределы вычислимых значений.");
// Compared character for character with the recorded message, so the spelling here has to stay
// exactly as the window shows it.
const QString kBadNumber = QStringLiteral("Неправильный ввод данных. Дробные числа вводяться через запятую!!!");

// The picture of the main window that opens each mode.
QString pictureOf(const QString& mode)
{
    // The last mode is the fall-through: any text that is not one of the first three captions
    // leads to Image10. A mistyped mode would therefore open the regulator and be caught only by
    // the title check in open().
    if (mode == kHydro)
        return QStringLiteral("Image5");
    if (mode == kValve)
        return QStringLiteral("Image1");
    if (mode == kMixing)
        return QStringLiteral("Image4");
    return QStringLiteral("Image10");
}

using In = core::SelectionInput;

// The printout's rows (counted from 1): the heading of the result lines and the first line.
constexpr int kHeadingRow = core::kResultHeadingRow;
constexpr int kFirstLineRow = core::kResultHeadingRow + 1;

// Typed values and list choices of a selection, by input: the text of its field and the item
// of its list (a number's unit list); an input not named, or an item of -1, is left alone.
struct Setup {
    // A std::map is walked in the order of its keys, so the texts are typed in the order of the
    // enumerators, however the setup was written. A key that is absent leaves the field with its
    // present content, which at a first opening is the window's default.
    std::map<In, QString> texts;
    // In a unit list and in the two regulator lists item 0 is the prompt, so the real choices
    // start at 1: bar, MPa and kgf/cm2 are 1, 2 and 3. In lists without a prompt, such as the
    // medium or the pressure basis, item 0 is already a real choice.
    std::map<In, int> items;
    // An absent medium counts as water, the choice the window opens with. The count comes first
    // because at() throws for a missing key.
    bool steam() const { return items.count(In::Medium) && items.at(In::Medium) == 1; }
};

// The maker's example as the user types it: 6 -> 3 kgf/cm2, 150/70 °C, 0,5 Gcal/h, 1,5 m of
// water column, every unit chosen.
Setup typicalSelection()
{
    // Most cases copy this setup and change one or two entries, so a case shows only what makes it
    // special. A change here moves the expected lines and numbers of many tests at once.
    Setup s;
    s.texts = {{In::InletPressure, "6"},      {In::OutletPressure, "3"}, {In::SupplyTemperature, "150"},
               {In::ReturnTemperature, "70"}, {In::Load, "0,5"},         {In::Resistance, "1,5"}};
    // Item 3 of a pressure list is kgf/cm2, item 2 of the load list is Gcal/h and item 1 of the
    // resistance list is metres of water column. The medium is not named, so the selection runs
    // for water.
    s.items = {{In::Resistance, 1}, {In::InletPressure, 3}, {In::OutletPressure, 3}, {In::Load, 2}};
    return s;
}

} // namespace

// The columns of a test table are stored as variants, which need both types declared as metatypes.
// The macro specialises a template of the global namespace, so it has to stand outside the
// anonymous namespace that holds Setup.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(core::SelectionInput)

class TestGidroelevator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init() before and cleanup() after each test function and each row of its data
    // table, so no row sees the values, units or messages left by another.
    void init();
    void cleanup();

    // Qt Test pairs a slot with its table by name: X_data() fills the rows and X() then runs once
    // for each of them. Renaming one without the other breaks the pair.
    void controlsAtStart_data();
    void controlsAtStart();
    void openModes_data();
    void openModes();
    void descriptionsFit();
    void nothingClipped_data();
    void nothingClipped();
    void steamSwitchAndReopening();
    void valuesSurviveReopening();
    void closeWays_data();
    void closeWays();
    void unitChecks_data();
    void unitChecks();
    void badNumbers_data();
    void badNumbers();
    void arithmeticFaults_data();
    void arithmeticFaults();
    void refusedBeforeSizing_data();
    void refusedBeforeSizing();
    void steamReadsOnlyWhatItUses();
    void conclusions_data();
    void conclusions();
    void newSelectionAfterError();
    void keypadDecimalTypesComma();
    void messageTakesUserToField_data();
    void messageTakesUserToField();
    void selections_data();
    void selections();
    void report_data();
    void report();
    void printAfterChangingInputSizesAgain();
    void steamReport();
    void reportNamedAfterFamily_data();
    void reportNamedAfterFamily();
    void basisAndPlaceByKeyboard_data();
    void basisAndPlaceByKeyboard();
    void basisAndPlaceKeptWhileOpen();
    void regulatorReport_data();
    void regulatorReport();
    void newInputsFollowTheLists();
    void newInputsAsTyped_data();
    void newInputsAsTyped();
    void steamHeatLoadReport();

private:
    // The helpers below use the checking macros of Qt Test. A failed check there marks the test as
    // failed but returns from the helper alone, so the calling test still runs on with its next
    // statement.
    void open(const QString& mode);
    void chooseByKeyboard(In id, int item);
    void apply(const Setup& s);
    void clickSelect();
    // Finds a control of the window by its object name, the name that the data tables and failure
    // messages also use.
    template <class T>
    T* child(const char* name) const
    {
        return testsupport::child<T>(window, QLatin1String(name));
    }
    // The field of a number, the list of a list input, by the window's input table.
    QLineEdit* edit(In id) const
    {
        return testsupport::child<QLineEdit>(window, QString::fromUtf16(app::selectionControl(id).control));
    }
    // For a number input this is the list of its unit, while edit() gives its field: for the load,
    // list() is ComboBox4 and edit() is Edit5. For an input that is itself a list, such as the
    // medium, it is that list.
    QComboBox* list(In id) const { return testsupport::child<QComboBox>(window, QString::fromUtf16(app::listOf(id))); }
    // The result list as the user sees it, one entry per line. Empty lines inside the text are
    // kept, because the tests match the position of a line to a row of the printout.
    QStringList memoLines() const
    {
        const QString text = child<QPlainTextEdit>("Memo2")->toPlainText();
        // Splitting an empty text would give one empty string, not an empty list. Without this
        // case the isEmpty() checks after a refusal would fail, and the row count of an empty
        // result would be 1 instead of 0.
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }

    // Owns the program under test together with the recorder of messages and the capture of
    // workbooks. The three pointers below are borrowed from it and are valid only between init()
    // and cleanup().
    std::unique_ptr<testsupport::ProgramFixture> fixture;
    app::Program* program = nullptr;
    testsupport::MessageRecorder* messages = nullptr;
    // The same window object serves each opening within a test. That is why tests may keep
    // pointers to its controls across a close and a reopening, in another mode as well.
    TSelectRtForm* window = nullptr;
};

void TestGidroelevator::init()
{
    // A new fixture for each row: choices outlive the closing of the window while the program
    // runs, so a shared program would carry the units of one row into the next.
    fixture = std::make_unique<testsupport::ProgramFixture>();
    program = fixture->program.get();
    messages = &fixture->messages;
    // The window can be had before it is opened. A test still has to call open(), which brings it
    // up in a mode.
    window = program->windows->selection();
}

void TestGidroelevator::cleanup()
{
    // From here the borrowed pointers dangle until the next init() sets them again, so nothing may
    // use them after this call.
    fixture.reset();
}

// Opens the window the way a user does, by clicking the picture of the mode in the main window.
// The main window is disabled while the selection window is open, so a test that changes the mode
// closes the window first.
void TestGidroelevator::open(const QString& mode)
{
    auto* picture = program->MainForm->findChild<QLabel*>(pictureOf(mode));
    QVERIFY(picture);
    QTest::mouseClick(picture, Qt::LeftButton);
    QVERIFY(window->isVisible());
    // The title proves that the click reached the right mode and not merely that some window
    // appeared.
    QCOMPARE(window->windowTitle(), mode);
}

using testsupport::choose;

// Types through the shared helper and then checks what the field holds, so a field that refuses or
// alters the text fails here and not later as a puzzling result.
static void type(QLineEdit* edit, const QString& text)
{
    testsupport::type(edit, text);
    QCOMPARE(edit->text(), text);
}

// Types the texts, then chooses the items in the order of the inputs (the medium after the
// load's unit, which steam turns off).
void TestGidroelevator::apply(const Setup& s)
{
    // The texts come before the lists because steam greys some fields. steamReadsOnlyWhatItUses()
    // types "abc" into the return temperature this way, which could not be typed once steam was
    // chosen.
    for (const auto& [id, text] : s.texts)
        type(edit(id), text);
    // An item of -1 is skipped, so a table can name a list that the mode does not show.
    // reportNamedAfterFamily() does so for the regulator's two lists in the other three modes.
    for (const auto& [id, index] : s.items)
        if (index >= 0)
            choose(list(id), index);
}

// Presses "Подобрать" with the mouse. The outcome is then read from memoLines() on success or from
// messages->texts on a refusal.
void TestGidroelevator::clickSelect()
{
    QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
}

// ---------------------------------------------------------------------------------------

void TestGidroelevator::controlsAtStart_data()
{
    // Each row describes one control of the hydroelevator mode by its object name. Enabled is not
    // the same as visible: the regulator's lists are expected enabled here although this mode
    // hides them, which openModes() checks.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("texts"); // caption or default text; the items of a list
    QTest::addColumn<bool>("enabled");

    // The order of the items is part of the expectation, since the setups choose units by index.
    // Swapping two units in the window would silently change the meaning of the other tests.
    const QStringList pressure{"Выберите величину", "Бар", "Мпа", "кг/см2"};
    QTest::newRow("Label2") << "Label2" << QStringList{"Введите исходные переметры"} << true;
    QTest::newRow("Label3") << "Label3" << QStringList{"Среда для подбора"} << true;
    QTest::newRow("Label4") << "Label4" << QStringList{"Давление на входе системы"} << true;
    QTest::newRow("Label5") << "Label5" << QStringList{"Давление на выходе системы"} << true;
    QTest::newRow("Label6") << "Label6" << QStringList{"Температурный график"} << true;
    QTest::newRow("Label7") << "Label7" << QStringList{"/"} << true;
    QTest::newRow("Label8") << "Label8" << QStringList{"Тепловая нагрузка"} << true;
    QTest::newRow("Label1") << "Label1" << QStringList{"Сопротивление системы"} << true;
    // The default numbers, written with a decimal comma. Tests that set only units rely on them: 4
    // and 3,8 for the pressures, 115/70 for the schedule, 0,08 for the load and 1 for the
    // resistance.
    QTest::newRow("Edit1") << "Edit1" << QStringList{"4"} << true;
    QTest::newRow("Edit2") << "Edit2" << QStringList{"3,8"} << true;
    QTest::newRow("Edit3") << "Edit3" << QStringList{"115"} << true;
    QTest::newRow("Edit4") << "Edit4" << QStringList{"70"} << true;
    QTest::newRow("Edit5") << "Edit5" << QStringList{"0,08"} << true;
    QTest::newRow("Edit6") << "Edit6" << QStringList{"1"} << true;
    QTest::newRow("ComboBox7") << "ComboBox7" << QStringList{"Вода", "Пар"} << false;
    QTest::newRow("ComboBox2") << "ComboBox2" << pressure << true;
    QTest::newRow("ComboBox3") << "ComboBox3" << pressure << true;
    QTest::newRow("ComboBox4") << "ComboBox4" << QStringList{"Выберите величину", "МВт", "Гкал/час"} << true;
    QTest::newRow("ComboBox1") << "ComboBox1" << QStringList{"Выберите величину", "М.в,стб."} << true;
    QTest::newRow("ComboBox5") << "ComboBox5"
                               << QStringList{"Выберите регулятор давления и перепада",
                                              "РЕГУЛЯТОР ПЕРЕПАДА ДАВЛЕНИЯ ПРЯМОГО ДЕЙСТВИЯ ЛДН",
                                              "РЕГУЛЯТОР ДАВЛЕНИЯ ПРЯМОГО ДЕЙСТВИЯ \"ПОСЛЕ СЕБЯ\" ЛМ-1",
                                              "РЕГУЛЯТОР ДАВЛЕНИЯ ПРЯМОГО ДЕЙСТВИЯ \"ДО СЕБЯ\" ЛМ-2"}
                               << true;
    QTest::newRow("ComboBox6") << "ComboBox6"
                               << QStringList{"Выберите диапазон настройки", "от 0,04 МПа до 0,16 МПа",
                                              "от 0,1 МПа до 0,4 МПа", "от 0,3 МПа до 0,7 МПа"}
                               << true;
    QTest::newRow("LabelPressureBasis") << "LabelPressureBasis" << QStringList{"Давления заданы"} << true;
    QTest::newRow("ComboBoxPressureBasis")
        << "ComboBoxPressureBasis" << QStringList{"абсолютные", "избыточные (по манометру)"} << true;
    // the valve's place is the control valve's alone
    QTest::newRow("LabelValvePlace") << "LabelValvePlace" << QStringList{"Клапан установлен"} << false;
    QTest::newRow("ComboBoxValvePlace") << "ComboBoxValvePlace"
                                        << QStringList{"на подающем трубопроводе", "на обратном трубопроводе"} << false;
    // the control valve's least load and the steam's inputs, greyed outside their mode
    QTest::newRow("LabelMinLoad") << "LabelMinLoad" << QStringList{"Минимальная нагрузка, % от расчетной"} << false;
    QTest::newRow("EditMinLoad") << "EditMinLoad" << QStringList{"30"} << false;
    QTest::newRow("LabelSteamFlowUnit") << "LabelSteamFlowUnit" << QStringList{"Единицы расхода пара"} << false;
    QTest::newRow("ComboBoxSteamFlowUnit")
        << "ComboBoxSteamFlowUnit" << QStringList{"кг/час", "Гкал/час", "МВт"} << false;
    QTest::newRow("LabelSteamState") << "LabelSteamState" << QStringList{"Состояние пара"} << false;
    QTest::newRow("ComboBoxSteamState") << "ComboBoxSteamState"
                                        << QStringList{"влажный насыщенный", "сухой насыщенный", "перегретый"} << false;
    QTest::newRow("LabelSteamDryness") << "LabelSteamDryness" << QStringList{"Степень сухости пара"} << false;
    QTest::newRow("EditSteamDryness") << "EditSteamDryness" << QStringList{"0,9"} << false;
    QTest::newRow("LabelSteamTemperature") << "LabelSteamTemperature" << QStringList{"t пара, °C"} << false;
    QTest::newRow("EditSteamTemperature") << "EditSteamTemperature" << QStringList{"180"} << false;
    QTest::newRow("Button1") << "Button1" << QStringList{"Подобрать"} << true;
    QTest::newRow("Button2") << "Button2" << QStringList{"Распечатать результат подбора"} << true;
    QTest::newRow("BitBtn1") << "BitBtn1" << QStringList{"Выход"} << true;
}

// The hydroelevator mode at the first opening: every row's caption, default text and list.
void TestGidroelevator::controlsAtStart()
{
    // One body checks every kind of control. The texts column holds a single caption or default
    // text for labels, fields and buttons, and the complete list of items for a combo box.
    QFETCH(QString, name);
    QFETCH(QStringList, texts);
    QFETCH(bool, enabled);

    open(kHydro);
    // Looked up as a plain QWidget because the row does not say what kind of control the name
    // belongs to; the casts below find that out.
    QWidget* w = window->findChild<QWidget*>(name);
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(w->isEnabled(), enabled);
    if (auto* label = qobject_cast<QLabel*>(w)) {
        QCOMPARE(label->text(), texts.value(0));
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        QCOMPARE(edit->text(), texts.value(0));
        QVERIFY(!edit->isReadOnly());
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        QCOMPARE(button->text(), texts.value(0));
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        QVERIFY(!combo->isEditable());
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        // Compares the whole list with its order, so an added, missing or moved item shows up here
        // before it shifts the indices used elsewhere.
        QCOMPARE(items, texts);
        // Each list at its first item; the resistance's unit list, which has one unit, has it
        // chosen at a first start.
        QCOMPARE(combo->currentIndex(), name == QLatin1String("ComboBox1") ? 1 : 0);
    } else {
        // Without this branch a row naming another kind of control would pass with its text never
        // compared.
        QFAIL("unexpected kind of control");
    }
    // Memo2 is the result list. It has to start empty and read-only, since later tests take any
    // text in it as the outcome of a selection.
    auto* memo2 = child<QPlainTextEdit>("Memo2");
    QVERIFY(memo2->isReadOnly());
    QVERIFY(memo2->toPlainText().isEmpty());
}

void TestGidroelevator::openModes_data()
{
    // The memo column names the description that belongs to the mode, and the catalogue code is a
    // text that this description has to contain. nothingClipped_data() reuses this table for its
    // modes.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("catalogueCode");
    QTest::addColumn<bool>("mediumEnabled");
    QTest::addColumn<bool>("regulatorLists");

    QTest::newRow("hydroelevator") << kHydro << "Memo1"
                                   << "ЭНС" << false << false;
    QTest::newRow("control valve") << kValve << "Memo3"
                                   << "ТВУ" << true << false;
    QTest::newRow("mixing valve") << kMixing << "Memo4"
                                  << "ДМВ" << false << false;
    QTest::newRow("regulator") << kRegulator << "Memo5"
                               << "ЛДН" << false << true;
}

void TestGidroelevator::openModes()
{
    QFETCH(QString, mode);
    QFETCH(QString, memo);
    QFETCH(QString, catalogueCode);
    QFETCH(bool, mediumEnabled);
    QFETCH(bool, regulatorLists);

    open(mode);
    // While the selection window is open the main window takes no input. closeWays() checks the
    // other half, that closing enables it again.
    QVERIFY(!program->MainForm->isEnabled());
    // All four descriptions are visited, so the test fails both when the right one is missing and
    // when a second one shows at the same time.
    for (const char* name : {"Memo1", "Memo3", "Memo4", "Memo5"}) {
        auto* m = child<QPlainTextEdit>(name);
        QCOMPARE(m->isVisible(), memo == QLatin1String(name));
    }
    auto* description = window->findChild<QPlainTextEdit*>(memo);
    QVERIFY(description->toPlainText().contains(catalogueCode));
    // Of the four descriptions only Memo5, the regulator's, is expected to be editable.
    QCOMPARE(description->isReadOnly(), memo != QLatin1String("Memo5"));
    QCOMPARE(list(In::Medium)->isEnabled(), mediumEnabled);
    QCOMPARE(list(In::Medium)->currentText(), QStringLiteral("Вода"));
    QCOMPARE(list(In::RegulatorType)->isVisible(), regulatorLists);
    QCOMPARE(list(In::SettingRange)->isVisible(), regulatorLists);
    QVERIFY(memoLines().isEmpty());
    if (regulatorLists) {
        // the lists lie below the description, not under it
        const QRect text = description->geometry();
        // QRect::bottom() is the last pixel row inside the rectangle, so the list may begin on
        // that row at the earliest.
        QVERIFY(list(In::RegulatorType)->geometry().top() >= text.bottom());
    }
}

// A description is a fixed text: all of it shows in its area, without a scroll bar, in every
// mode and whatever mode was open before.
void TestGidroelevator::descriptionsFit()
{
    // The control valve comes twice, the second time straight after the regulator, to show that a
    // mode opened earlier leaves nothing behind that shrinks the description.
    const std::pair<QString, const char*> modes[] = {
        {kHydro, "Memo1"}, {kValve, "Memo3"}, {kMixing, "Memo4"}, {kRegulator, "Memo5"}, {kValve, "Memo3"}};
    for (const auto& [mode, memo] : modes) {
        open(mode);
        // Showing and laying out a window is partly done through queued events. Several rounds let
        // events that post further events finish before anything is measured.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        auto* description = child<QPlainTextEdit>(memo);
        QVERIFY(description->isVisible());
        QVERIFY2(!description->verticalScrollBar()->isVisible(), memo);
        QCOMPARE(description->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // Counts the lines after wrapping, not the paragraphs, because it is the wrapped text that
        // has to fit. The check for more than five lines keeps an empty description from passing
        // as one that fits.
        const int lines = app::displayedLines(description).size();
        QVERIFY(lines > 5);
        const int margin = int(description->document()->documentMargin());
        // The height needed is the wrapped lines at the font's line spacing plus the document's
        // margin above and below. With 20 lines of 15 px and a margin of 4 px, for example, it is
        // 20 x 15 + 2 x 4 = 308 px.
        const int needed = lines * description->fontMetrics().lineSpacing() + 2 * margin;
        QVERIFY2(
            needed <= description->viewport()->height(),
            qPrintable(QStringLiteral("%1: %2 of %3 px").arg(memo).arg(needed).arg(description->viewport()->height())));
        // Closing gives the main window back its input, which the next open() needs for its click
        // on a picture.
        window->close();
    }
}

void TestGidroelevator::nothingClipped_data()
{
    // The same four modes; the test fetches only the mode column and ignores the others.
    openModes_data();
}

// Checks two things for each visible control: that it lies wholly inside the window, and that
// captions and buttons have room for their own text.
void TestGidroelevator::nothingClipped()
{
    QFETCH(QString, mode);
    open(mode);
    // Outside the control valve's mode the medium list is greyed. It is enabled by hand so that
    // the longest caption of Label8 is measured in every mode.
    list(In::Medium)->setEnabled(true);
    choose(list(In::Medium), 1); // the longer caption of Label8
    const QRect client = window->rect();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Skips what the user cannot see, together with the unnamed helpers and the "qt_" children
        // that Qt makes inside its own widgets, whose geometry is not the window's concern.
        if (!w->isVisible() || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (!(qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w) || qobject_cast<QComboBox*>(w)
              || qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)))
            continue;
        // A control's position is relative to its parent, which need not be the window itself, so
        // the rectangle is mapped into window coordinates before the comparison.
        const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
        QVERIFY2(client.contains(inWindow), qPrintable(w->objectName()));
        if (qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w)) {
            // The size hint of a label or button covers its whole caption, so a smaller width
            // means cut text. The height is held only to the minimum hint. Fields, lists and memos
            // may be narrower than their hints, so they are checked for position alone.
            QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(w->objectName()));
            QVERIFY2(w->height() >= w->minimumSizeHint().height(), qPrintable(w->objectName()));
        }
    }
}

// Walks through water, steam and water again, then closes the window with steam chosen and reopens
// it. The control pointers taken at the start stay in use after the reopening.
void TestGidroelevator::steamSwitchAndReopening()
{
    open(kValve);
    auto* medium = list(In::Medium);
    auto* label8 = child<QLabel>("Label8");
    auto* loadUnit = list(In::Load);
    // What steam does not use: the temperatures, and the system's resistance with its unit.
    QWidget* temperatures[] = {child<QLabel>("Label6"), edit(In::SupplyTemperature), edit(In::ReturnTemperature),
                               child<QLabel>("Label1"), edit(In::Resistance),        list(In::Resistance)};

    // 130 differs from the default 115, so finding it after the switch proves that the field kept
    // its content and was not reset.
    type(edit(In::SupplyTemperature), QStringLiteral("130"));
    choose(medium, 1);
    QCOMPARE(label8->text(), QStringLiteral("Весовой расход G1, кг/час"));
    // Steam is given here as a mass flow in kg/h, so the heat load's unit has no meaning and its
    // list is greyed.
    QVERIFY(!loadUnit->isEnabled());
    for (QWidget* w : temperatures)
        QVERIFY(!w->isEnabled());
    QCOMPARE(edit(In::SupplyTemperature)->text(), QStringLiteral("130")); // contents stay

    choose(medium, 0);
    QCOMPARE(label8->text(), QStringLiteral("Тепловая нагрузка"));
    QVERIFY(loadUnit->isEnabled());
    for (QWidget* w : temperatures)
        QVERIFY(w->isEnabled());

    // The window is closed with steam chosen on purpose: only then does finding water at the next
    // opening show that the medium is reset and not merely unchanged.
    choose(medium, 1);
    QTest::mouseClick(child<QPushButton>("BitBtn1"), Qt::LeftButton);
    QVERIFY(!window->isVisible());
    QVERIFY(program->MainForm->isEnabled());

    open(kValve);
    // The medium is the exception among the inputs: other choices survive a reopening, as
    // valuesSurviveReopening() shows, while this one returns to water and takes the caption and
    // the greyed controls with it.
    QCOMPARE(medium->currentIndex(), 0);
    QCOMPARE(label8->text(), QStringLiteral("Тепловая нагрузка"));
    QVERIFY(loadUnit->isEnabled());
    for (QWidget* w : temperatures)
        QVERIFY(w->isEnabled());
}

void TestGidroelevator::valuesSurviveReopening()
{
    open(kHydro);
    Setup s = typicalSelection();
    s.texts.erase(In::ReturnTemperature); // the window's 70
    apply(s);
    // The list has to hold something before the window closes, otherwise finding it empty after
    // the reopening would prove nothing.
    clickSelect();
    QVERIFY(!memoLines().isEmpty());
    window->close();

    // Reopened in another mode, which shows that the fields and units belong to the window and not
    // to one mode.
    open(kMixing);
    QVERIFY(memoLines().isEmpty()); // the result list is emptied on every opening
    QCOMPARE(edit(In::InletPressure)->text(), QStringLiteral("6"));
    QCOMPARE(edit(In::SupplyTemperature)->text(), QStringLiteral("150"));
    QCOMPARE(edit(In::Load)->text(), QStringLiteral("0,5"));
    QCOMPARE(list(In::InletPressure)->currentText(), QStringLiteral("кг/см2"));
    QCOMPARE(list(In::Load)->currentText(), QStringLiteral("Гкал/час"));
    // No unit is chosen again here: a sizing without any message shows that the kept values are
    // really used and not just displayed.
    clickSelect();
    QVERIFY(messages->texts.isEmpty());
    QCOMPARE(memoLines().at(5), QStringLiteral("Вам подходит ДМВ-50/14 Kvy= 5,00 \"авторитет\" =0,91"));
}

void TestGidroelevator::closeWays_data()
{
    // For the first two rows the value is the object name of the control to use. The third falls
    // through to a direct close() of the window.
    QTest::addColumn<QString>("way");
    QTest::newRow("Выход button") << "BitBtn1";
    QTest::newRow("menu Выход") << "N4";
    QTest::newRow("close box") << "close";
}

// The three ways out have to leave the same state: the window and the description hidden, the main
// window visible and taking input.
void TestGidroelevator::closeWays()
{
    QFETCH(QString, way);
    open(kRegulator);
    auto* description = child<QPlainTextEdit>("Memo5");
    QVERIFY(description->isVisible());
    if (way == QLatin1String("BitBtn1")) {
        auto* button = child<QPushButton>("BitBtn1");
        QCOMPARE(button->text(), QStringLiteral("Выход"));
        QVERIFY(!button->icon().isNull());
        QTest::mouseClick(button, Qt::LeftButton);
    } else if (way == QLatin1String("N4")) {
        auto* action = window->findChild<QAction*>(QStringLiteral("N4"));
        QVERIFY(action);
        QCOMPARE(testsupport::caption(action), QStringLiteral("Выход"));
        // Triggers the action directly, without opening the menu, so this covers what the menu
        // item does and not the menu itself.
        action->trigger();
    } else {
        window->close();
    }
    QVERIFY(!window->isVisible());
    // isHidden() is stricter than not being visible: a child of a closed window is invisible
    // anyway, but counts as hidden only when it was hidden itself. A description left merely
    // invisible would reappear at the next opening.
    QVERIFY(description->isHidden());
    QVERIFY(program->MainForm->isEnabled());
    QVERIFY(program->MainForm->isVisible());
}

void TestGidroelevator::unitChecks_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("message"); // empty: the selection runs

    // The arguments are the units of the resistance, the inlet pressure, the outlet pressure and
    // the load, in that order; 0 stands for the prompt. units(1, 3, 0, 2), for example, leaves
    // only the outlet pressure without a unit.
    auto units = [](int u1, int u2, int u3, int u4, bool steam = false) {
        Setup s;
        s.items[In::Resistance] = u1;
        s.items[In::InletPressure] = u2;
        s.items[In::OutletPressure] = u3;
        s.items[In::Load] = u4;
        if (steam)
            s.items[In::Medium] = 1;
        return s;
    };
    const QString resistance = QStringLiteral("Выберите величину сопротивления системы");
    const QString pressure = QStringLiteral("Выберите величину измерения давления");
    const QString load = QStringLiteral("Выберите величину измерения нагрузки");
    // At a first start the resistance's one unit is chosen: the pressures' units are asked for.
    QTest::newRow("defaults") << kHydro << Setup{} << pressure;
    QTest::newRow("defaults, regulator") << kRegulator << Setup{} << pressure;
    QTest::newRow("resistance unit back at its prompt") << kHydro << units(0, 1, 1, 2) << resistance;
    QTest::newRow("resistance unit back at its prompt, regulator") << kRegulator << units(0, 1, 1, 2) << resistance;
    QTest::newRow("pressures unchosen") << kHydro << units(1, 0, 0, 2) << pressure;
    QTest::newRow("inlet unchosen") << kValve << units(1, 0, 2, 2) << pressure;
    QTest::newRow("outlet unchosen") << kMixing << units(1, 3, 0, 2) << pressure;
    QTest::newRow("load unchosen, water") << kValve << units(1, 1, 1, 0) << load;
    // Every unit is missing here, and the message about the resistance is expected alone. Together
    // with the rows above this fixes the order of the checks: the resistance before the pressures.
    QTest::newRow("resistance first") << kHydro << units(0, 0, 0, 0) << resistance;
    // The load's list stands at its prompt and the selection still runs, because steam does not
    // use that unit.
    QTest::newRow("load unchosen, steam") << kValve << units(1, 1, 1, 0, true) << "";
    QTest::newRow("all chosen") << kHydro << units(1, 1, 1, 2) << "";
    const QString notAll = QStringLiteral("Выбраны не все параметры!");
    // One setup is changed step by step between the rows. Each row stores a copy at the moment it
    // is added, so the order of these statements matters.
    Setup regulator = units(1, 1, 1, 2);
    QTest::newRow("regulator, neither list chosen") << kRegulator << regulator << notAll;
    // A regulator needs both its type and its setting range. Each is left out in turn, and the
    // same message is expected whichever is missing.
    regulator.items[In::RegulatorType] = 2;
    QTest::newRow("regulator, no setting range") << kRegulator << regulator << notAll;
    regulator.items[In::RegulatorType] = 0;
    regulator.items[In::SettingRange] = 3;
    QTest::newRow("regulator, no type") << kRegulator << regulator << notAll;
    regulator.items[In::RegulatorType] = 3;
    QTest::newRow("regulator, both chosen") << kRegulator << regulator << "";
}

void TestGidroelevator::unitChecks()
{
    QFETCH(QString, mode);
    QFETCH(Setup, setup);
    QFETCH(QString, message);

    open(mode);
    apply(setup);
    clickSelect();
    // An empty message means that the selection has to run: nothing recorded and at least one
    // result line. Otherwise exactly one message is expected, since the whole list of messages is
    // compared, and the result list has to stay empty.
    if (message.isEmpty()) {
        QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->last()));
        QVERIFY(!memoLines().isEmpty());
    } else {
        QCOMPARE(messages->texts, QStringList{message});
        QVERIFY(memoLines().isEmpty());
    }
}

void TestGidroelevator::badNumbers_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<Setup>("setup");

    // Chooses every unit, so the check of the units passes and the bad number is what stops the
    // selection.
    auto chosen = [](bool steam = false) {
        Setup s;
        s.items[In::Resistance] = 1;
        s.items[In::InletPressure] = 1;
        s.items[In::OutletPressure] = 1;
        s.items[In::Load] = 2;
        if (steam)
            s.items[In::Medium] = 1;
        return s;
    };
    Setup s = chosen();
    s.texts[In::OutletPressure] = "3.8";
    QTest::newRow("3.8 with a point") << kHydro << s;
    s = chosen();
    // An empty field is refused like a wrong number and is not read as zero.
    s.texts[In::InletPressure] = "";
    QTest::newRow("empty inlet pressure") << kMixing << s;
    s = chosen();
    s.texts[In::Resistance] = "abc";
    QTest::newRow("letters in resistance") << kHydro << s;
    s = chosen(true);
    // With steam chosen the same field holds the mass flow, and a decimal point is refused there
    // just as in a heat load.
    s.texts[In::Load] = "500.5";
    QTest::newRow("steam flow with a point") << kValve << s;
    s = chosen();
    s.texts[In::Load] = "0.5";
    QTest::newRow("load with a point") << kValve << s;
    s = chosen();
    // The second character is a letter, not a zero. The regulator's two lists are left at their
    // prompts as well, so the number message shows that numbers are checked before those lists.
    s.texts[In::ReturnTemperature] = "7O";
    QTest::newRow("regulator, numbers before its lists") << kRegulator << s;
}

void TestGidroelevator::badNumbers()
{
    QFETCH(QString, mode);
    QFETCH(Setup, setup);
    open(mode);
    apply(setup);
    // Taken after the setup is applied, so it holds the text as typed, such as "3.8". The
    // comparison after the click shows that the refusal neither corrected nor cleared it.
    const QString before = edit(In::OutletPressure)->text();
    clickSelect();
    QCOMPARE(messages->texts, QStringList{kBadNumber});
    QVERIFY(memoLines().isEmpty());
    QCOMPARE(edit(In::OutletPressure)->text(), before); // inputs unchanged
    QVERIFY(window->isVisible());
}

// A fault that can still happen after the checks: its message says why on a second line, and
// the lines written before the faulty step stay.
void TestGidroelevator::arithmeticFaults_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QStringList>("linesLeft");

    Setup s = typicalSelection();
    // The text is a valid number just below the largest double, about 1,8E308. From MPa to kgf/cm2
    // it is multiplied by about 10,2, and the product no longer fits.
    s.texts[In::InletPressure] = "1E308";
    s.items[In::InletPressure] = 2; // МПа: the conversion overflows
    QTest::newRow("conversion overflow") << kMixing << s << QString(kOutOfRange) << QStringList{};
    s = typicalSelection();
    // 1E305 fits a double, so it passes the check of the numbers and the failure arises only in
    // the calculation that follows.
    s.texts[In::Load] = "1E305";
    QTest::newRow("flow overflow") << kValve << s << QString(kOutOfRange) << QStringList{};
}

void TestGidroelevator::arithmeticFaults()
{
    QFETCH(QString, mode);
    QFETCH(Setup, setup);
    QFETCH(QString, cause);
    QFETCH(QStringList, linesLeft);
    open(mode);
    apply(setup);
    clickSelect();
    // The general text and its cause have to come as one message of two lines, not as two
    // messages.
    QCOMPARE(messages->texts, QStringList{kFault + "\n" + cause});
    QCOMPARE(memoLines(), linesLeft);
}

// Inputs no sizing can work with: refused before any line, the keyboard on the field the
// message names with its text selected.
void TestGidroelevator::refusedBeforeSizing_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("message");
    QTest::addColumn<In>("field");

    Setup s = typicalSelection();
    s.texts[In::Load] = "-0,35";
    QTest::newRow("negative load") << kHydro << s << "Тепловая нагрузка не может быть отрицательной" << In::Load;
    s = typicalSelection();
    // The schedule is turned round, 70/150. The message names the supply temperature, so the
    // keyboard is expected there and not on the return temperature.
    s.texts[In::SupplyTemperature] = "70";
    s.texts[In::ReturnTemperature] = "150";
    QTest::newRow("schedule 70/150") << kHydro << s << "Температура подачи должна быть выше температуры обратной воды"
                                     << In::SupplyTemperature;
    s = typicalSelection();
    s.texts[In::Resistance] = "0";
    QTest::newRow("hydroelevator without resistance")
        << kHydro << s << "Сопротивление системы должно быть больше нуля" << In::Resistance;
    s = typicalSelection();
    s.texts[In::Resistance] = "-1,5";
    QTest::newRow("negative resistance") << kMixing << s << "Сопротивление системы не может быть отрицательным"
                                         << In::Resistance;
    s = typicalSelection();
    // Inlet and outlet are both 6, the boundary case: equal pressures leave no drop and are
    // refused like an outlet above the inlet.
    s.texts[In::OutletPressure] = "6";
    QTest::newRow("outlet not below inlet")
        << kValve << s << "Давление на входе системы должно быть больше давления на выходе" << In::InletPressure;
    s = typicalSelection();
    // 30 m of water column are 3 kgf/cm2, exactly the drop from 6 to 3. Nothing is left for the
    // regulator, so this too is a boundary case and not an overshoot.
    s.texts[In::Resistance] = "30";
    s.items[In::RegulatorType] = 1;
    s.items[In::SettingRange] = 2;
    QTest::newRow("difference taken by the resistance")
        << kRegulator << s
        << "Сопротивление системы забирает весь перепад давления между входом и выходом: на клапан или регулятор "
           "перепада не остается"
        << In::Resistance;
    // The steam cases share this setup: the first row has a negative flow, and the next puts the
    // flow right before it sets the outlet pressure to 0. Each row thus has a single fault.
    s = typicalSelection();
    s.items[In::Medium] = 1;
    s.texts[In::Load] = "-500";
    QTest::newRow("steam, negative flow") << kValve << s << "Весовой расход пара должен быть больше нуля" << In::Load;
    s.texts[In::Load] = "500";
    s.texts[In::OutletPressure] = "0";
    QTest::newRow("steam, outlet pressure 0")
        << kValve << s << "Давление пара должно быть больше нуля" << In::OutletPressure;
}

void TestGidroelevator::refusedBeforeSizing()
{
    QFETCH(QString, mode);
    QFETCH(Setup, setup);
    QFETCH(QString, message);
    QFETCH(In, field);
    open(mode);
    // QApplication::focusWidget() reports a widget only while a window of the program is active,
    // so the focus checks below need the window to be activated first.
    QVERIFY(testsupport::waitForActive(window));
    apply(setup);
    clickSelect();
    QCOMPARE(messages->texts, QStringList{message});
    QVERIFY(memoLines().isEmpty());
    QLineEdit* named = edit(field);
    QCOMPARE(QApplication::focusWidget(), named);
    // Guards the next comparison: with an empty field the selected text would equal the field's
    // text without anything being selected.
    QVERIFY(!named->text().isEmpty());
    QCOMPARE(named->selectedText(), named->text());
}

// Steam works from the pressures and the mass flow alone: the greyed temperatures, the load
// unit and the resistance with its unit are neither read nor checked, the list ends with the
// note on absolute pressures, and the printout leaves the resistance row empty as it leaves
// the schedule's.
void TestGidroelevator::steamReadsOnlyWhatItUses()
{
    testsupport::SpreadsheetCapture& capture = fixture->workbooks;
    open(kValve);
    Setup s;
    // Texts that would be refused with water stand in the fields that steam does not use. Any
    // attempt to read one of them would show up as a message.
    s.texts = {{In::InletPressure, "6"},    {In::OutletPressure, "2"},      {In::Load, "500"},
               {In::SupplyTemperature, ""}, {In::ReturnTemperature, "abc"}, {In::Resistance, "x"}};
    // The units of the resistance and the load are at their prompts, which would stop a water
    // selection. The medium is chosen last, after the lists that it greys.
    s.items = {{In::Resistance, 0}, {In::InletPressure, 3}, {In::OutletPressure, 3}, {In::Load, 0}, {In::Medium, 1}};
    apply(s);
    clickSelect();
    QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->last()));
    // The whole list is compared: the lines of the basic method with the further lines merged in
    // by the helper.
    QCOMPARE(memoLines(),
             sizingcases::withAdded(sizingcases::steamBelowHalfInlet(), sizingcases::steamBelowHalfInletAdded()));
    QCOMPARE(memoLines().last(), QStringLiteral("Давления приняты абсолютными (кгс/см2)."));

    QTest::mouseClick(child<QPushButton>("Button2"), Qt::LeftButton);
    QCOMPARE(capture.opened.size(), 1);
    const QJsonObject cells =
        testsupport::firstSheet(testsupport::readWorkbook(capture.opened.first())).value("cells").toObject();
    // These cells have to be absent from the sheet altogether, captions included, not merely
    // blank.
    for (const char* empty : {"A8", "B8", "C8", "A10", "B10", "C10"})
        QVERIFY2(!cells.contains(empty), empty);
    // The lines start one row below the heading, so n lines end in row 15 + n. With 19 lines the
    // last one is in A34.
    const int last = kHeadingRow + int(memoLines().size());
    QCOMPARE(cells.value(QStringLiteral("A%1").arg(last)).toObject().value("text").toString(), memoLines().last());
}

// Every sizing ends with its conclusion and, where nothing fits, the reason; in the window and
// in its printout, whose rows hold the new lines whole.
void TestGidroelevator::conclusions_data()
{
    // Only the end of the answer is listed, as many lines as matter to the case; the test lines
    // them up with the last lines shown.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("tail");

    // An outlet of 5 leaves 6 - 5 = 1 kgf/cm2, which is 10 m of head, less than the 21,50 m the
    // elevator needs for this load.
    Setup s = typicalSelection();
    s.texts[In::OutletPressure] = "5";
    QTest::newRow("hydroelevator, head below the required head")
        << kHydro << s
        << QStringList{"Диаметр сопла (воронки) = 13,47 мм",
                       "Необходимый напор перед элеватором = 21,50 м",
                       "",
                       "Результат подбора:",
                       "",
                       "Для Ваших параметров регулирующий гидроэлеватор не подходит",
                       "Перепад на вводе 10,00 м меньше необходимого напора 21,50 м",
                       sizingcases::kAbsoluteBasis};
    // With 90/70 the supply is below the 95 °C named in the message, so there is nothing to mix
    // down and the nozzle lines are absent from the answer.
    s = typicalSelection();
    s.texts[In::SupplyTemperature] = "90";
    s.texts[In::Load] = "0,1";
    QTest::newRow("hydroelevator, no mixing at 90/70")
        << kHydro << s
        << QStringList{"Расход сетевой воды на отопление = 4,98 т/час",
                       "Распологаемый перепад на вводе = 30,00 м",
                       "",
                       "Результат подбора:",
                       "",
                       "Для Ваших параметров регулирующий гидроэлеватор не подходит",
                       "Нет смешения: нужна подача выше 95 °C и обратная ниже 95 °C, задано 90,00/70,00",
                       sizingcases::kAbsoluteBasis};
    // Too large a load: the required capacity of 70,86 m3/h exceeds the largest model's 65,00, and
    // the reason names both numbers and that model.
    s = typicalSelection();
    s.texts[In::Load] = "8";
    QTest::newRow("mixing valve, 8 Gcal/h")
        << kMixing << s
        << QStringList{"", "Для Ваших параметров смесительный клапан не подобран",
                       "Требуемая R = 70,86 м3/час больше наибольшей Kvy= 65,00 м3/час (ДМВ-100/65)",
                       sizingcases::kExampleFlashing, sizingcases::kAbsoluteBasis};
    // Too small a load: a valve is still chosen, but at authority 0,03 it is far too large for the
    // flow, so warnings follow the model instead of a refusal.
    s = typicalSelection();
    s.texts[In::Load] = "0,005";
    QTest::newRow("control valve, authority 0,03")
        << kValve << s
        << QStringList{"Вам подходит ТВУ-15.Б-1 Kvy= 1,00 \"авторитет\" =0,03",
                       "Внимание: авторитет 0,03 < 0,5, клапан велик: меньший клапан или регулятор перепада",
                       "Авторитет без регулятора перепада на вводе = 0,00",
                       sizingcases::kNoRegulatorWarning,
                       sizingcases::kExampleFlashing,
                       "Поставьте клапан на обратный трубопровод или поднимите давление за ним",
                       sizingcases::kAbsoluteBasis};
    s = typicalSelection();
    s.texts[In::OutletPressure] = "2";
    s.texts[In::Load] = "100000";
    s.items[In::Medium] = 1;
    QTest::newRow("steam, 100 000 kg/h")
        << kValve << s
        << QStringList{"", "Для Ваших параметров клапан не подобран",
                       "Требуемая R = 1612,52 м3/час больше наибольшей Kvy= 250,00 м3/час (ТВУм-150/145)",
                       sizingcases::kAbsoluteBasis};
    // The same steam setup with the flow cut from 100 000 to 500 kg/h. A valve now fits, and the
    // answer ends with the velocity at its outlet.
    s.texts[In::Load] = "500";
    QTest::newRow("steam, 500 kg/h: the outlet's velocity")
        << kValve << s
        << QStringList{
               "Вам подходит ТВУ-25/24.5 Kvy= 8,40", "ТВУ-25/24.5 (Ду 25): скорость пара на выходе 224 м/с, M = 0,54",
               "Внимание: M > 0,3 — шум и эрозия; за клапаном труба не меньше Ду 40", sizingcases::kAbsoluteBasis};
    s = typicalSelection();
    s.texts[In::Load] = "10";
    // Range 3 is 0,3 to 0,7 MPa. The outlet of 3 plus 0,15 for the resistance is 3,15 kgf/cm2 or
    // 0,309 MPa absolute; less about 0,101 of atmosphere it is 0,208 MPa, below that range but
    // inside 0,1 to 0,4, the range the answer proposes.
    s.items[In::RegulatorType] = 2;
    s.items[In::SettingRange] = 3;
    QTest::newRow("regulator, 10 Gcal/h")
        << kRegulator << s
        << QStringList{"", "Для Ваших параметров регулятор не подобран",
                       "Требуемая R = 88,57 м3/час больше наибольшей Kvy= 63,00 м3/час (ЛМ-1-80.63.3.1)",
                       // the pressure after the regulator, 3,15 kgf/cm2 absolute, is 0,208 MPa gauge
                       "Настройка регулятора = 0,208 МПа", "Внимание: настройка вне диапазона от 0,3 МПа до 0,7 МПа",
                       "Подходит диапазон от 0,1 МПа до 0,4 МПа", sizingcases::kAbsoluteBasis};
}

void TestGidroelevator::conclusions()
{
    QFETCH(QString, mode);
    QFETCH(Setup, setup);
    QFETCH(QStringList, tail);
    testsupport::SpreadsheetCapture& capture = fixture->workbooks;
    open(mode);
    apply(setup);
    clickSelect();
    QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->last()));
    const QStringList lines = memoLines();
    // The tail is compared after the added lines are taken out, so a row here does not have to
    // repeat them. The printout below is compared with the unfiltered list.
    const QStringList specified = sizingcases::specifiedLines(lines); // the added lines follow
    QCOMPARE(specified.mid(specified.size() - tail.size()), tail);

    QTest::mouseClick(child<QPushButton>("Button2"), Qt::LeftButton);
    QCOMPARE(capture.opened.size(), 1);
    // PODBOR_KEEP_REPORTS=<folder> keeps the workbooks for a look at the printed lines.
    if (const QString keep = qEnvironmentVariable("PODBOR_KEEP_REPORTS"); !keep.isEmpty())
        QFile::copy(capture.opened.first(), QDir(keep).filePath(QString::fromUtf8(QTest::currentDataTag()) + ".xlsx"));
    const QJsonObject cells =
        testsupport::firstSheet(testsupport::readWorkbook(capture.opened.first())).value("cells").toObject();
    // Each line that is not empty has to stand whole in column A of its own row: lines[0] in A16,
    // lines[1] in A17 and so on. Empty lines are passed over but still count as a row.
    for (int k = 0; k < lines.size(); ++k) {
        if (lines[k].isEmpty())
            continue;
        QCOMPARE(cells.value(QStringLiteral("A%1").arg(kFirstLineRow + k)).toObject().value("text").toString(),
                 lines[k]);
    }
}

// After a refusal the user corrects one field and presses again. Everything else typed before has
// to be still there, since only the supply temperature is typed anew.
void TestGidroelevator::newSelectionAfterError()
{
    open(kHydro);
    Setup s = typicalSelection();
    // 70 equals the return temperature of the setup, so this also covers the boundary: the supply
    // has to be above the return, not level with it.
    s.texts[In::SupplyTemperature] = "70";
    apply(s);
    clickSelect();
    QCOMPARE(messages->texts, QStringList{"Температура подачи должна быть выше температуры обратной воды"});
    QCOMPARE(edit(In::SupplyTemperature)->text(), QStringLiteral("70"));

    // The recorder collects messages for the whole test. Without clearing it, the first refusal
    // would fail the check that the second press gives none.
    messages->clear();
    type(edit(In::SupplyTemperature), QStringLiteral("150"));
    clickSelect();
    QVERIFY(messages->texts.isEmpty());
    QCOMPARE(memoLines().size(), 11);
    QCOMPARE(memoLines().at(9), QStringLiteral("Для Ваших параметров подходит регулирующий гидроэлеватор ЭНС-03"));

    // a second press gives the same list, not a longer one
    clickSelect();
    QCOMPARE(memoLines().size(), 11);
}

// The keypad's decimal key types the decimal comma in every value field; the point of the
// main keyboard stays refused with its message.
void TestGidroelevator::keypadDecimalTypesComma()
{
    // Every number field where it takes input: the control valve with water, with wet and with
    // superheated steam, and the differential regulator.
    QStringList typed;
    // Called again after each change of mode or list. It tests the number fields that can take
    // input at that moment and remembers them by name, so each field is tested once, in the first
    // state that offers it.
    const auto typeIntoEachField = [&] {
        // Goes through the program's own table of inputs. A number field added there is picked up
        // here by itself, and the count at the end fails if no state visited by this test enables
        // it.
        for (const core::SelectionInputRow& input : core::kSelectionInputs) {
            const QString name = QString::fromUtf16(app::selectionControl(input.id).control);
            auto* field = input.kind == core::ControlKind::NumberField ? edit(input.id) : nullptr;
            if (!field || !field->isVisible() || !field->isEnabled() || typed.contains(name))
                continue;
            field->setText(QStringLiteral("3"));
            // The cursor is put behind the 3, so the keypad's decimal key and the 8 have to give
            // "3,8". Both keys carry the keypad modifier, which tells them from the keys of the
            // main keyboard.
            field->setCursorPosition(1);
            QTest::keyClick(field, Qt::Key_Period, Qt::KeypadModifier);
            QTest::keyClick(field, Qt::Key_8, Qt::KeypadModifier);
            QVERIFY2(field->text() == QStringLiteral("3,8"), qPrintable(name + ": " + field->text()));
            typed << name;
        }
    };
    open(kRegulator);
    // Type 1 is the differential regulator, the only one that enables the field for the drop
    // across the control valve.
    choose(list(In::RegulatorType), 1);
    typeIntoEachField();
    window->close();
    open(kValve);
    typeIntoEachField();
    // Steam starts as wet, which opens the dryness field. The superheated state chosen next opens
    // the temperature field in its place, so both states have to be visited.
    choose(list(In::Medium), 1);
    typeIntoEachField();
    choose(list(In::SteamState), 2);
    typeIntoEachField();
    choose(list(In::Medium), 0);
    // Proves the coverage: as many different fields were tested as the table has number fields.
    QCOMPARE(typed.size(),
             std::count_if(core::kSelectionInputs.begin(), core::kSelectionInputs.end(),
                           [](const auto& row) { return row.kind == core::ControlKind::NumberField; }));
    // The pass above left 3,8 in the least load, which takes whole numbers only. It is put right
    // so that the pressure typed next is the field at fault.
    type(edit(In::MinLoad), QStringLiteral("30"));
    auto* outlet = edit(In::OutletPressure);
    outlet->setText(QStringLiteral("3"));
    outlet->setCursorPosition(1);
    // The same two keys without the keypad modifier: the point stays a point, and pressing
    // "Подобрать" then brings the message about the decimal comma.
    QTest::keyClick(outlet, Qt::Key_Period);
    QTest::keyClick(outlet, Qt::Key_8);
    QCOMPARE(outlet->text(), QStringLiteral("3.8"));
    Setup units;
    units.items[In::Resistance] = 1;
    units.items[In::InletPressure] = 1;
    units.items[In::OutletPressure] = 1;
    units.items[In::Load] = 2;
    apply(units);
    clickSelect();
    QCOMPARE(messages->texts, QStringList{kBadNumber});
}

void TestGidroelevator::messageTakesUserToField_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field"); // empty: no field is to blame

    // Every unit is chosen. Each case below copies this and spoils a single input, so it is clear
    // which control has to receive the keyboard.
    Setup chosen;
    chosen.items[In::Resistance] = 1;
    chosen.items[In::InletPressure] = 1;
    chosen.items[In::OutletPressure] = 1;
    chosen.items[In::Load] = 2;
    const QString pressure = QStringLiteral("Выберите величину измерения давления");
    // The other units are also at their prompts; the resistance is asked for first, so its list is
    // the one named.
    Setup noResistanceUnit;
    noResistanceUnit.items[In::Resistance] = 0;
    QTest::newRow("resistance unit") << kHydro << noResistanceUnit << "Выберите величину сопротивления системы"
                                     << "ComboBox1";
    Setup s = chosen;
    s.items[In::InletPressure] = 0;
    QTest::newRow("inlet pressure unit") << kValve << s << pressure << "ComboBox2";
    s = chosen;
    s.items[In::OutletPressure] = 0;
    QTest::newRow("outlet pressure unit") << kMixing << s << pressure << "ComboBox3";
    s = chosen;
    s.items[In::Load] = 0;
    QTest::newRow("load unit") << kValve << s << "Выберите величину измерения нагрузки"
                               << "ComboBox4";
    // Each entry calls its lambda at once to build a copy of the common setup with one wrong text.
    // One by one they cover the six number fields of the water modes.
    const std::pair<const char*, Setup> badTexts[] = {
        {"Edit3",
         [&] {
             Setup b = chosen;
             b.texts[In::SupplyTemperature] = "115.5";
             return b;
         }()},
        {"Edit4",
         [&] {
             Setup b = chosen;
             b.texts[In::ReturnTemperature] = "";
             return b;
         }()},
        {"Edit5",
         [&] {
             Setup b = chosen;
             b.texts[In::Load] = "0,08 Гкал";
             return b;
         }()},
        {"Edit1",
         [&] {
             Setup b = chosen;
             b.texts[In::InletPressure] = "4.2";
             return b;
         }()},
        {"Edit2",
         [&] {
             Setup b = chosen;
             b.texts[In::OutletPressure] = "3,8,1";
             return b;
         }()},
        {"Edit6",
         [&] {
             Setup b = chosen;
             b.texts[In::Resistance] = "x";
             return b;
         }()},
    };
    // The field's name becomes part of the row's name, so a failure tells at once which control
    // did not get the keyboard.
    for (const auto& [field, setup] : badTexts)
        QTest::addRow("not a number in %s", field) << kHydro << setup << QString(kBadNumber) << field;
    s = chosen;
    // An overflow while converting an input can be traced to that input, so the keyboard goes to
    // its field. The last row overflows later, in the sizing, where no single field is to blame.
    s.texts[In::InletPressure] = "1E308";
    s.items[In::InletPressure] = 2; // the conversion to kgf/cm2 overflows
    QTest::newRow("overflowing pressure") << kValve << s << kFault + "\n" + kOutOfRange << "Edit1";
    s = chosen;
    s.items[In::RegulatorType] = 0;
    s.items[In::SettingRange] = 2;
    QTest::newRow("regulator type") << kRegulator << s << "Выбраны не все параметры!"
                                    << "ComboBox5";
    // The same message as in the row above but with the other list missing: the text does not tell
    // the two apart, the keyboard's position does.
    s.items[In::RegulatorType] = 1;
    s.items[In::SettingRange] = 0;
    QTest::newRow("setting range") << kRegulator << s << "Выбраны не все параметры!"
                                   << "ComboBox6";
    s = chosen;
    s.texts[In::Resistance] = "0"; // the hydroelevator's throat needs the system's resistance
    QTest::newRow("no resistance") << kHydro << s << "Сопротивление системы должно быть больше нуля"
                                   << "Edit6";
    s = chosen;
    s.texts[In::Load] = "1E305"; // the flow overflows: the sizing itself fails
    QTest::newRow("sizing fault") << kValve << s << kFault + "\n" + kOutOfRange << "";
}

// After a message about an input the keyboard is on the control the message is about, an
// edit's text selected for typing over; the message itself stays as it is.
void TestGidroelevator::messageTakesUserToField()
{
    QFETCH(QString, mode);
    QFETCH(Setup, setup);
    QFETCH(QString, message);
    QFETCH(QString, field);
    open(mode);
    QVERIFY(testsupport::waitForActive(window));
    apply(setup);
    auto* button = child<QPushButton>("Button1");
    // The button gets the focus and is pressed with the space bar, so the starting place of the
    // keyboard is known. If it is elsewhere afterwards, the message has moved it.
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(messages->texts, QStringList{message});
    QWidget* focused = QApplication::focusWidget();
    // With no field to blame the keyboard has to stay on the button that was pressed.
    if (field.isEmpty()) {
        QCOMPARE(focused, button);
        return;
    }
    // The focus widget may be null, so it is tested before its name is read, both in the condition
    // and in the text of the failure.
    QVERIFY2(focused && focused->objectName() == field, qPrintable(focused ? focused->objectName() : "nothing"));
    if (auto* edit = qobject_cast<QLineEdit*>(focused))
        QCOMPARE(edit->selectedText(), edit->text());
}

void TestGidroelevator::selections_data()
{
    // Complete answers are compared here, line for line, unlike in conclusions(), which looks at
    // the end of the answer alone.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("expected");

    Setup kgf = typicalSelection();

    QTest::newRow("hydroelevator ЭНС-03") << kHydro << kgf << sizingcases::hydroelevatorExample();

    // No texts are given, so the sizing works on the window's default numbers; only the units are
    // chosen.
    Setup bar; // the window's defaults, pressures in bar
    bar.items[In::Resistance] = 1;
    bar.items[In::InletPressure] = 1;
    bar.items[In::OutletPressure] = 1;
    bar.items[In::Load] = 2;
    QTest::newRow("hydroelevator, defaults in bar") << kHydro << bar << sizingcases::hydroelevatorDefaultsInBar();

    // The typical selection expressed in other units. The converted values differ from the
    // originals only beyond the printed decimals, so the expected lines are those of the example
    // in kgf/cm2 and Gcal/h.
    Setup mw = kgf; // 0,5815 MW are 0,49997 Gcal/h
    mw.texts[In::Load] = "0,5815";
    mw.items[In::Load] = 1;
    mw.texts[In::InletPressure] = "0,588399"; // MPa: 5,99999 kgf/cm2
    mw.items[In::InletPressure] = 2;
    QTest::newRow("control valve, MW and MPa")
        << kValve << mw
        << sizingcases::withAdded(sizingcases::controlValveExample(), sizingcases::controlValveExampleAdded());

    // An outlet of 2 is below half the inlet of 6, so this takes the branch of the steam sizing
    // for a low outlet pressure.
    Setup steam = kgf;
    steam.texts[In::OutletPressure] = "2";
    steam.texts[In::Load] = "500";
    steam.items[In::Load] = 0;
    steam.items[In::Medium] = 1;
    QTest::newRow("control valve, steam")
        << kValve << steam
        << sizingcases::withAdded(sizingcases::steamBelowHalfInlet(), sizingcases::steamBelowHalfInletAdded());

    Setup mixing = kgf;
    mixing.texts[In::Load] = "1,5";
    QTest::newRow("mixing valve, three models")
        << kMixing << mixing
        << sizingcases::withAdded(sizingcases::mixingValveThreeModels(), sizingcases::mixingValveThreeModelsAdded());

    // The type and the setting range appear in the model's name: type 1 with range 2 gives
    // ЛДН-32.6,3.2.1, type 3 with range 3 gives ЛМ-2-32.6,3.3.1. The number before the range is
    // the capacity, Kvy= 6,30 in the first.
    Setup ldn = kgf;
    ldn.items[In::RegulatorType] = 1;
    ldn.items[In::SettingRange] = 2;
    QTest::newRow("regulator ЛДН")
        << kRegulator << ldn
        << sizingcases::withAdded(
               sizingcases::regulatorExample("ЛДН-32.6,3.2.1", sizingcases::ldnExampleSetting("от 0,1 МПа до 0,4 МПа")),
               sizingcases::ldnExampleAdded(".2.1"));
    ldn.items[In::RegulatorType] = 3;
    // Range 3 covers 0,3 to 0,7 MPa. The pressure before the regulator is 5,85 kgf/cm2 or 0,574
    // MPa absolute, which is 0,472 MPa gauge: inside the range, so no warning about the setting is
    // expected.
    ldn.items[In::SettingRange] = 3;
    // the setting is the pressure before it on the return: 6 - 0,15 kgf/cm2
    QTest::newRow("regulator ЛМ-2, third range")
        << kRegulator << ldn
        << sizingcases::withAdded(
               sizingcases::regulatorExample("ЛМ-2-32.6,3.3.1", QStringList{"Настройка регулятора = 0,472 МПа"}),
               QStringList{"Регулятор установлен на обратном трубопроводе",
                           "Внимание: начало кавитации xF = 0,52 > xFz = 0,46: шум и износ затвора"});
}

void TestGidroelevator::selections()
{
    QFETCH(QString, mode);
    QFETCH(Setup, setup);
    QFETCH(QStringList, expected);
    open(mode);
    apply(setup);
    clickSelect();
    QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->last()));
    QCOMPARE(memoLines(), expected);
    // resultLines() has to agree with the text on the screen, so the window's own copy of the
    // result cannot drift from what the user reads.
    QCOMPARE(window->resultLines(), expected);
}

// ---------------------------------------------------------------------------------------

void TestGidroelevator::report_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<Setup>("setup");
    // False means that "Распечатать результат подбора" is pressed without a selection before it,
    // so the printing itself has to run the sizing and fill the list.
    QTest::addColumn<bool>("selectFirst"); // press "Подобрать" before the report
    QTest::addColumn<QStringList>("message");
    QTest::addColumn<int>("resultRows");

    Setup kgf = typicalSelection();
    // the control valve's 12 lines and the 8 added after them
    QTest::newRow("after a selection") << kValve << kgf << true << QStringList{} << 20;
    QTest::newRow("selection run by the report") << kHydro << kgf << false << QStringList{} << 11;
    // A selection that stops with a message gives no printout; the list shows what it wrote.
    QTest::newRow("bad input: no workbook")
        << kHydro << Setup{} << false << QStringList{"Выберите величину измерения давления"} << 0;
    // The sizing fails in the middle of its calculation, which has to stop the printing just as a
    // refused input does.
    Setup fault = kgf;
    fault.texts[In::Load] = "1E305";
    QTest::newRow("fault: no workbook") << kValve << fault << false << QStringList{kFault + "\n" + kOutOfRange} << 0;
    // The outlet stays at 3 here, exactly half the inlet of 6. The other steam cases use 2, below
    // half.
    Setup steam = kgf;
    steam.items[In::Load] = 0;
    steam.texts[In::Load] = "500";
    steam.items[In::Medium] = 1;
    QTest::newRow("steam") << kValve << steam << false << QStringList{} << 19; // 18 and the noise
}

void TestGidroelevator::report()
{
    QFETCH(QString, mode);
    QFETCH(Setup, setup);
    QFETCH(bool, selectFirst);
    QFETCH(QStringList, message);
    QFETCH(int, resultRows);

    testsupport::SpreadsheetCapture& capture = fixture->workbooks;
    open(mode);
    apply(setup);
    if (selectFirst)
        clickSelect();
    QTest::mouseClick(child<QPushButton>("Button2"), Qt::LeftButton);
    QCOMPARE(messages->texts, message);
    // One workbook on success and none after a message, which rules out both a second file and a
    // printout of an incomplete selection.
    QCOMPARE(capture.opened.size(), message.isEmpty() ? 1 : 0);

    const QStringList lines = memoLines();
    QCOMPARE(lines.size(), resultRows);
    if (!message.isEmpty()) {
        // The folder has to be empty too, so a refused printout does not leave behind a file that
        // was written but never opened.
        QVERIFY(QDir(capture.dir.path()).isEmpty());
        return;
    }
    const QJsonObject sheet = testsupport::firstSheet(testsupport::readWorkbook(capture.opened.first()));
    QVERIFY(!sheet.isEmpty());
    QCOMPARE(sheet.value("name").toString(), QStringLiteral("Подбор ЭНС"));
    const QJsonObject cells = sheet.value("cells").toObject();
    // A missing cell reads as an empty text here. Where a cell has to be absent, the test asks
    // contains() instead.
    auto text = [&](const char* cell) { return cells.value(cell).toObject().value("text").toString(); };
    auto align = [&](const char* cell) { return cells.value(cell).toObject().value("align").toString(); };

    // The expected values are read from the window's own controls, so the sheet has to repeat what
    // the user typed, such as "0,5", and not a converted or reformatted number. The date row
    // relies on the fixed clock of the fixture.
    const struct {
        const char* cell;
        QString text;
        const char* align;
    } expected[] = {
        {"A1", mode, "center"},
        {"A2", QStringLiteral("Дата подбора 05.03.2024 время подбора 9:07:03"), "center"},
        {"A4", QStringLiteral("Исходные параметры: "), "right"},
        {"A6", QStringLiteral("Давление на входе системы: "), "right"},
        {"B6", edit(In::InletPressure)->text(), "center"},
        {"C6", list(In::InletPressure)->currentText(), "left"},
        {"A7", QStringLiteral("Давление на выходе системы: "), "right"},
        {"B7", edit(In::OutletPressure)->text(), "center"},
        {"C7", list(In::OutletPressure)->currentText(), "left"},
        {"A8", QStringLiteral("Температурный график: "), "right"},
        {"B8", edit(In::SupplyTemperature)->text() + "/" + edit(In::ReturnTemperature)->text(), "center"},
        // steam: the steam mass flow (row 8 stays empty, see steamReport)
        {"A9", setup.steam() ? QStringLiteral("Весовой расход G1: ") : QStringLiteral("Тепловая нагрузка: "), "right"},
        {"B9", edit(In::Load)->text(), "center"},
        {"C9", setup.steam() ? QStringLiteral("кг/час") : list(In::Load)->currentText(), "left"},
        {"A10", QStringLiteral("Сопротивление системы: "), "right"},
        {"B10", edit(In::Resistance)->text(), "center"},
        {"C10", list(In::Resistance)->currentText(), "left"},
        // The lists after the numbers: the medium and the pressures' basis, and the control
        // valve's place for water (an empty row for steam).
        {"A11", QStringLiteral("Среда для подбора: "), "right"},
        {"B11", list(In::Medium)->currentText(), "left"},
        {"A12", QStringLiteral("Давления заданы: "), "right"},
        {"B12", list(In::PressureBasis)->currentText(), "left"},
        {"A15", QStringLiteral("Промежуточные расчеты: "), "right"},
    };
    for (const auto& e : expected) {
        // steam: no schedule (row 8) and no resistance (row 10)
        if (setup.steam() && (QByteArray(e.cell).mid(1) == "8" || QByteArray(e.cell).mid(1) == "10")) {
            // For steam these rows have to be absent, captions and units included. The rows below
            // them still keep their numbers, so the rest of the table holds unchanged.
            QVERIFY2(!cells.contains(e.cell), e.cell);
            continue;
        }
        QVERIFY2(cells.value(e.cell).toObject().value("bold").toBool(), e.cell);
        // An entry without a text is checked for its bold type and alignment only.
        if (!e.text.isEmpty())
            QCOMPARE(text(e.cell), e.text);
        QCOMPARE(align(e.cell), QString::fromLatin1(e.align));
    }
    // Rows 3, 5 and 14 separate the blocks of the sheet. C8 is empty because the temperature
    // schedule is printed without a unit.
    for (const char* empty : {"A3", "A5", "A14", "B15", "C8"})
        QVERIFY2(!cells.contains(empty), empty);
    // The valve's place is an input of the control valve with water alone. In the other cases of
    // this table row 13 has to stay empty and is not merged either.
    const bool placed = mode == kValve && !setup.steam();
    if (placed) {
        QCOMPARE(text("A13"), QStringLiteral("Клапан установлен: "));
        QCOMPARE(text("B13"), list(In::ValvePlace)->currentText());
        QCOMPARE(align("B13"), QStringLiteral("left"));
    } else {
        QVERIFY(!cells.contains("A13") && !cells.contains("B13"));
    }

    // The title, the date and the values of the list inputs run across several columns, and each
    // result line gets a merge of its own in the loop below.
    QStringList expectedMerges{"A1:C1", "A2:C2", "B11:C11", "B12:C12"};
    if (placed)
        expectedMerges << "B13:C13";
    for (int k = 0; k < lines.size(); ++k) {
        const QByteArray cell = "A" + QByteArray::number(kFirstLineRow + k);
        if (lines[k].isEmpty()) {
            // An empty result line may be printed as a blank cell or as none at all, but its row
            // is merged and counted in either case.
            QVERIFY(!cells.contains(cell) || text(cell).isEmpty());
        } else {
            QCOMPARE(text(cell), lines[k]);
            QCOMPARE(align(cell), QStringLiteral("left"));
        }
        expectedMerges << QStringLiteral("A%1:C%1").arg(kFirstLineRow + k);
    }
    // Nothing may stand below the last result line. The row number is read after the first
    // character, which is enough while the column names are single letters.
    for (const QString& cell : cells.keys()) {
        const int row = cell.mid(1).toInt();
        QVERIFY2(row <= kHeadingRow + lines.size(), qPrintable(cell));
    }
    QStringList merges;
    for (const QJsonValue& m : sheet.value("merges").toArray())
        merges << m.toString();
    // The order in which a workbook lists its merges carries no meaning, so both lists are sorted
    // before they are compared.
    merges.sort();
    expectedMerges.sort();
    QCOMPARE(merges, expectedMerges);

    const QJsonObject widths = sheet.value("widths").toObject();
    QCOMPARE(widths.value("A").toDouble(), 31.0);
    QCOMPARE(widths.value("B").toDouble(), 14.0);
    QCOMPARE(widths.value("C").toDouble(), 20.0);
    QCOMPARE(widths.value("D").toDouble(), 14.0);

    if (setup.steam()) {
        // P2 = 3 is exactly P1/2: the coefficient of critical flow and its model.
        QCOMPARE(text("A27"), QStringLiteral(" Пропускная способность  Кv при Р2 менее Р1/2 = 6,7188 м3/час"));
        // The required capacity is the computed one with a margin of a fifth: 6,7188 x 1,2 = 8,06.
        // The model in row 30 is the one whose 8,40 covers it.
        QCOMPARE(text("A28"), QStringLiteral("Условная пропускная способность клапана = 8,06 м3/час"));
        QCOMPARE(text("A30"), QStringLiteral("Вам подходит ТВУ-25/24.5 Kvy= 8,40"));
    }
    if (mode == kValve && !setup.steam()) {
        // long lines wrap in the list, but every result line is one row of the sheet
        QVERIFY(app::displayedLines(child<QPlainTextEdit>("Memo2")).size() > lines.size());
    }
}

// A printout always shows a selection made with the inputs it prints: after an input changes,
// "Распечатать результат подбора" sizes again, and the list and the workbook show the new
// result beside the new input.
void TestGidroelevator::printAfterChangingInputSizesAgain()
{
    testsupport::SpreadsheetCapture& capture = fixture->workbooks;
    open(kRegulator);
    Setup s = typicalSelection();
    // Type 1 with range 2, so the first selection ends in a regulator that can be told from the
    // result for the larger load.
    s.items[In::RegulatorType] = 1;
    s.items[In::SettingRange] = 2;
    apply(s);
    clickSelect();
    QCOMPARE(memoLines().at(5), QStringLiteral("Вам подходит ЛДН-32.6,3.2.1 Kvy= 6,30"));
    // The load is changed and "Подобрать" is not pressed. From here the list on the screen no
    // longer belongs to the inputs, and printing has to notice it.
    type(edit(In::Load), QStringLiteral("7"));
    QTest::mouseClick(child<QPushButton>("Button2"), Qt::LeftButton);
    // The second press finds the inputs unchanged and has to give the same result again, not a
    // longer list or a refusal.
    QTest::mouseClick(child<QPushButton>("Button2"), Qt::LeftButton);
    QVERIFY(messages->texts.isEmpty());
    const QStringList lines = memoLines();
    QCOMPARE(lines.first(), QStringLiteral("Расход сетевой воды = 87,22 т/час"));
    QCOMPARE(capture.opened.size(), 2);
    // Both workbooks are made at the same moment of the fixture's fixed clock, so their names have
    // to differ by something other than the time; otherwise the second would replace the first.
    QVERIFY(capture.opened[0] != capture.opened[1]);
    for (const QString& path : capture.opened) {
        const QJsonObject sheet = testsupport::firstSheet(testsupport::readWorkbook(path));
        QCOMPARE(sheet.value("name").toString(), QStringLiteral("Подбор ЭНС"));
        const QJsonObject cells = sheet.value("cells").toObject();
        // The new load stands beside the new lines in both files, which is what ties a printout to
        // its inputs.
        QCOMPARE(cells.value("B9").toObject().value("text").toString(), QStringLiteral("7"));
        for (int k = 0; k < lines.size(); ++k) {
            const QString cell = QStringLiteral("A%1").arg(kFirstLineRow + k);
            QCOMPARE(cells.value(cell).toObject().value("text").toString(), lines.at(k));
        }
    }

    // An input the selection refuses: its message, and no workbook.
    type(edit(In::Load), QStringLiteral("7.5"));
    QTest::mouseClick(child<QPushButton>("Button2"), Qt::LeftButton);
    QCOMPARE(messages->texts, QStringList{kBadNumber});
    // Still the two files from before: the refused input added none.
    QCOMPARE(capture.opened.size(), 2);
}

// A steam sizing printed: the window's own words for the steam flow in row 9, rows 8 and 10
// (no temperature schedule, no system resistance for steam) empty, every other row in its place.
void TestGidroelevator::steamReport()
{
    testsupport::SpreadsheetCapture& capture = fixture->workbooks;
    open(kValve);
    Setup steam = typicalSelection();
    steam.texts[In::OutletPressure] = "2";
    steam.texts[In::Load] = "500";
    // Without this entry the load's unit is left at its prompt, which a water selection would
    // refuse; for steam the printout has to go through.
    steam.items.erase(In::Load); // the load's unit stays at its prompt
    steam.items[In::Medium] = 1;
    apply(steam);
    QCOMPARE(child<QLabel>("Label8")->text(), QStringLiteral("Весовой расход G1, кг/час"));
    QTest::mouseClick(child<QPushButton>("Button2"), Qt::LeftButton);
    QCOMPARE(messages->texts, QStringList{});
    QCOMPARE(capture.opened.size(), 1);
    QVERIFY(!memoLines().isEmpty());

    const QJsonObject sheet = testsupport::firstSheet(testsupport::readWorkbook(capture.opened.first()));
    const QJsonObject cells = sheet.value("cells").toObject();
    auto cell = [&](const char* name) { return cells.value(name).toObject(); };
    for (const char* empty : {"A8", "B8", "C8", "A10", "B10", "C10"})
        QVERIFY2(!cells.contains(empty), empty);
    // The window's caption "Весовой расход G1, кг/час" is split on the sheet: the name goes to
    // column A and the unit to column C, like the other rows.
    QCOMPARE(cell("A9").value("text").toString(), QStringLiteral("Весовой расход G1: "));
    QCOMPARE(cell("A9").value("align").toString(), QStringLiteral("right"));
    QCOMPARE(cell("B9").value("text").toString(), QStringLiteral("500"));
    QCOMPARE(cell("B9").value("align").toString(), QStringLiteral("center"));
    QCOMPARE(cell("C9").value("text").toString(), QStringLiteral("кг/час"));
    QCOMPARE(cell("C9").value("align").toString(), QStringLiteral("left"));
    QCOMPARE(cell("A7").value("text").toString(), QStringLiteral("Давление на выходе системы: "));
    // Row 16 is the first result row. The two empty rows above must not pull the results upwards.
    QCOMPARE(cell("A16").value("text").toString(), memoLines().first());
    QVERIFY2(QFileInfo(capture.opened.first()).fileName().startsWith(QStringLiteral("Подбор_ТВУ_")),
             qPrintable(capture.opened.first()));

    // Back to water: the report reads as before.
    choose(list(In::Medium), 0);
    // Water reads the load's unit again, and this test has not chosen one so far, so it has to be
    // set before the next selection.
    choose(list(In::Load), 2);
    clickSelect();
    QTest::mouseClick(child<QPushButton>("Button2"), Qt::LeftButton);
    QCOMPARE(capture.opened.size(), 2);
    // Reads the second workbook: rows 8 and 9 have to be back in their water form, with nothing
    // kept from the steam printout.
    const QJsonObject water =
        testsupport::firstSheet(testsupport::readWorkbook(capture.opened.last())).value("cells").toObject();
    QCOMPARE(water.value("A8").toObject().value("text").toString(), QStringLiteral("Температурный график: "));
    QCOMPARE(water.value("B8").toObject().value("text").toString(), QStringLiteral("150/70"));
    QCOMPARE(water.value("A9").toObject().value("text").toString(), QStringLiteral("Тепловая нагрузка: "));
    QCOMPARE(water.value("C9").toObject().value("text").toString(), QStringLiteral("Гкал/час"));
}

void TestGidroelevator::reportNamedAfterFamily_data()
{
    QTest::addColumn<QString>("mode");
    // The file name carries the family's code and the time of the fixed clock. What follows the
    // last underscore is left open, so only the start of the name is compared.
    QTest::addColumn<QString>("fileStart");
    QTest::addColumn<int>("pictureWidth"); // of the family's picture file
    QTest::newRow("hydroelevator") << kHydro << "Подбор_ЭНС_2024-03-05_09-07-03_" << 219;
    QTest::newRow("control valve") << kValve << "Подбор_ТВУ_2024-03-05_09-07-03_" << 243;
    QTest::newRow("mixing valve") << kMixing << "Подбор_ДМВ_2024-03-05_09-07-03_" << 267;
    QTest::newRow("regulator") << kRegulator << "Подбор_ЛДН_2024-03-05_09-07-03_" << 243;
}

// Each family's workbook is named after it and shows its picture; the sheet keeps its name.
void TestGidroelevator::reportNamedAfterFamily()
{
    QFETCH(QString, mode);
    QFETCH(QString, fileStart);
    QFETCH(int, pictureWidth);
    testsupport::SpreadsheetCapture& capture = fixture->workbooks;
    open(mode);
    // No texts are given: the default numbers are enough, because this test looks at the file's
    // name and picture and not at the result.
    Setup units; // the window's values, every unit chosen
    units.items[In::Resistance] = 1;
    units.items[In::InletPressure] = 1;
    units.items[In::OutletPressure] = 1;
    units.items[In::Load] = 2;
    // Outside the regulator's mode its two lists are hidden, and -1 tells apply() to leave them
    // alone.
    units.items[In::RegulatorType] = mode == kRegulator ? 1 : -1;
    units.items[In::SettingRange] = mode == kRegulator ? 1 : -1;
    apply(units);
    QTest::mouseClick(child<QPushButton>("Button2"), Qt::LeftButton);
    QCOMPARE(capture.opened.size(), 1);
    const QString file = QFileInfo(capture.opened.first()).fileName();
    QVERIFY2(file.startsWith(fileStart), qPrintable(file));
    const QJsonObject sheet = testsupport::firstSheet(testsupport::readWorkbook(capture.opened.first()));
    QCOMPARE(sheet.value("name").toString(), QStringLiteral("Подбор ЭНС"));
    const QJsonArray images = sheet.value("images").toArray();
    QCOMPARE(images.size(), 1);
    // The picture's width stands for its identity. The control valve and the regulator share the
    // width 243, so for these two the file's name is what tells them apart.
    QCOMPARE(images.first().toObject().value("size").toArray().first().toInt(), pictureWidth);
    // The picture begins in column D, to the right of the three columns that hold the text.
    QCOMPARE(images.first().toObject().value("from").toString(), QStringLiteral("D1"));
}

// Takes the keyboard to a list with Tab from the first input, as the user does, and steps to
// the item with the arrow keys.
void TestGidroelevator::chooseByKeyboard(In id, int item)
{
    QComboBox* target = list(id);
    // Tab passes over a disabled control, so a greyed list could never be reached and is reported
    // here with a clear cause.
    QVERIFY(target->isEnabled());
    edit(In::InletPressure)->setFocus(Qt::TabFocusReason);
    // The bound of 30 steps ends the search when the list is not in the tab order. The comparison
    // after it then fails, where an open loop would hang the test.
    for (int i = 0; i < 30 && QApplication::focusWidget() != target; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), target);
    while (target->currentIndex() != item) {
        const int before = target->currentIndex();
        QTest::keyClick(target, item > before ? Qt::Key_Down : Qt::Key_Up);
        // Each key press has to move the choice. If one does not, the test stops here instead of
        // pressing the key for ever.
        QVERIFY(target->currentIndex() != before);
    }
}

// The pressures' basis and the valve's place, chosen from the keyboard: the lines they change.
// The valve's place is for the control valve with water only.
void TestGidroelevator::basisAndPlaceByKeyboard_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("basis");
    // The value does double duty: 0 or more is the item to choose, and -1 says that both the list
    // and its label have to be greyed.
    QTest::addColumn<int>("place"); // -1: the list is disabled
    QTest::addColumn<QStringList>("tail");

    const QString gauge = QStringLiteral("Давления приняты избыточными (по манометру), кгс/см2.");
    const QString a033 = QStringLiteral("Авторитет без регулятора перепада на вводе = 0,33");
    const Setup kgf = typicalSelection();
    // With gauge pressures the atmosphere is added: 3 plus 0,15 for the resistance plus 1,03 gives
    // the 4,18 kgf/cm2 of the warning, which is below the 4,85 at which water of 150 °C boils.
    QTest::newRow("control valve, gauge, supply")
        << kValve << kgf << 1 << 0
        << QStringList{a033, sizingcases::kNoRegulatorWarning,
                       "Внимание: вода вскипает за клапаном: 4,18 < 4,85 кгс/см2 (абс.) при 150 °C",
                       "Поставьте клапан на обратный трубопровод или поднимите давление за ним", gauge};
    // On the return pipe the valve passes the cooled water, so the warning about boiling has to be
    // gone although the pressures are the same.
    QTest::newRow("control valve, absolute, return")
        << kValve << kgf << 0 << 1 << QStringList{a033, sizingcases::kNoRegulatorWarning, sizingcases::kAbsoluteBasis};
    Setup steam = kgf;
    steam.texts[In::OutletPressure] = "2";
    steam.texts[In::Load] = "500";
    steam.items[In::Medium] = 1;
    // 7,0332 -> 3,0332 kgf/cm2 absolute
    QTest::newRow("steam, gauge") << kValve << steam << 1 << -1
                                  << QStringList{"Вам подходит ТВУ-25/24.5 Kvy= 8,40",
                                                 "ТВУ-25/24.5 (Ду 25): скорость пара на выходе 152 м/с, M = 0,36",
                                                 "Внимание: M > 0,3 — шум и эрозия; за клапаном труба не меньше Ду 32",
                                                 gauge};
    QTest::newRow("mixing valve, gauge")
        << kMixing << kgf << 1 << -1
        << QStringList{"Авторитет без регулятора перепада на вводе = 0,52",
                       "Внимание: вода вскипает за клапаном: 4,18 < 4,85 кгс/см2 (абс.) при 150 °C", gauge};
    // The basis is gauge, so 3,15 x 0,0980665 = 0,309 MPa is already the setting. With absolute
    // pressures the same regulator would show 0,208, as in conclusions_data().
    Setup lm1 = kgf;
    lm1.items[In::RegulatorType] = 2;
    lm1.items[In::SettingRange] = 2;
    QTest::newRow("regulator ЛМ-1, gauge: 3,15 kgf/cm2 is 0,309 MPa")
        << kRegulator << lm1 << 1 << -1
        << QStringList{"Вам подходит ЛМ-1-32.6,3.2.1 Kvy= 6,30", "Настройка регулятора = 0,309 МПа", gauge};
    // At 170 °C the supply is above the 150 °C allowed for this family, and that has to be the
    // reason given.
    Setup hot = kgf;
    hot.texts[In::SupplyTemperature] = "170";
    hot.texts[In::InletPressure] = "20,5";
    hot.texts[In::OutletPressure] = "17";
    QTest::newRow("hydroelevator, 170 C")
        << kHydro << hot << 1 << -1
        << QStringList{"Для Ваших параметров регулирующий гидроэлеватор не подходит",
                       "Температура подачи 170 °C выше допустимой для ЭНС 150 °C", gauge};
}

void TestGidroelevator::basisAndPlaceByKeyboard()
{
    QFETCH(QString, mode);
    QFETCH(Setup, setup);
    QFETCH(int, basis);
    QFETCH(int, place);
    QFETCH(QStringList, tail);
    open(mode);
    QVERIFY(testsupport::waitForActive(window));
    apply(setup);
    // Checked before any list is touched by the keyboard, so it shows the state that the mode and
    // the medium alone have produced.
    QCOMPARE(list(In::ValvePlace)->isEnabled(), place >= 0);
    QCOMPARE(child<QLabel>("LabelValvePlace")->isEnabled(), place >= 0);
    chooseByKeyboard(In::PressureBasis, basis);
    if (place >= 0)
        chooseByKeyboard(In::ValvePlace, place);
    // Pressed with the space bar, so from the basis onwards the whole case runs without the mouse.
    QTest::keyClick(child<QPushButton>("Button1"), Qt::Key_Space);
    QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->last()));
    const QStringList lines = sizingcases::specifiedLines(memoLines()); // the added lines follow
    QCOMPARE(lines.mid(lines.size() - tail.size()), tail);
}

// The two lists keep their choice while the program runs, like every other input; the medium
// switch takes the valve's place in and out of use.
void TestGidroelevator::basisAndPlaceKeptWhileOpen()
{
    open(kValve);
    QVERIFY(testsupport::waitForActive(window));
    QCOMPARE(list(In::PressureBasis)->currentText(), QStringLiteral("абсолютные"));
    QCOMPARE(list(In::ValvePlace)->currentText(), QStringLiteral("на подающем трубопроводе"));
    // Both lists are moved off their first item, because a choice of 0 could not be told from a
    // reset.
    chooseByKeyboard(In::PressureBasis, 1);
    chooseByKeyboard(In::ValvePlace, 1);
    // Steam greys the valve's place and water gives it back. The check after the last reopening
    // shows that the choice itself was not touched by this.
    choose(list(In::Medium), 1);
    QVERIFY(!list(In::ValvePlace)->isEnabled());
    choose(list(In::Medium), 0);
    QVERIFY(list(In::ValvePlace)->isEnabled());
    window->close();

    open(kMixing);
    QCOMPARE(list(In::PressureBasis)->currentText(), QStringLiteral("избыточные (по манометру)"));
    QVERIFY(list(In::PressureBasis)->isEnabled());
    // The mixing valve does not use the place, so the list is greyed in between; the control
    // valve's choice still has to be there afterwards.
    QVERIFY(!list(In::ValvePlace)->isEnabled());
    window->close();

    open(kValve);
    QCOMPARE(list(In::PressureBasis)->currentIndex(), 1);
    QCOMPARE(list(In::ValvePlace)->currentText(), QStringLiteral("на обратном трубопроводе"));
    QVERIFY(list(In::ValvePlace)->isEnabled());
}

// The regulator's printout names the regulator and its setting range in the family's row (13),
// after the medium and the pressures' basis.
void TestGidroelevator::regulatorReport_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("range");
    // The whole text of cell A13: the short name of the regulator and the words of the chosen
    // range, joined in one line.
    QTest::addColumn<QString>("row13");
    QTest::newRow("ЛДН, second range") << 1 << 2 << "Регулятор: ЛДН, от 0,1 МПа до 0,4 МПа";
    QTest::newRow("ЛМ-1, first range") << 2 << 1 << "Регулятор: ЛМ-1, от 0,04 МПа до 0,16 МПа";
    QTest::newRow("ЛМ-2, third range") << 3 << 3 << "Регулятор: ЛМ-2, от 0,3 МПа до 0,7 МПа";
}

void TestGidroelevator::regulatorReport()
{
    // This declares a local variable named type, which hides the helper type() in the rest of the
    // function. Texts are therefore typed through apply() here.
    QFETCH(int, type);
    QFETCH(int, range);
    QFETCH(QString, row13);
    testsupport::SpreadsheetCapture& capture = fixture->workbooks;
    open(kRegulator);
    Setup s = typicalSelection();
    s.items[In::RegulatorType] = type;
    s.items[In::SettingRange] = range;
    apply(s);
    QTest::mouseClick(child<QPushButton>("Button2"), Qt::LeftButton);
    QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->last()));
    QCOMPARE(capture.opened.size(), 1);
    // QFile::copy() does not replace an existing file, so a workbook kept by an earlier run has to
    // be removed before a new one can take its place.
    if (const QString keep = qEnvironmentVariable("PODBOR_KEEP_REPORTS"); !keep.isEmpty())
        QFile::copy(capture.opened.first(), QDir(keep).filePath(QString::fromUtf8(QTest::currentDataTag()) + ".xlsx"));
    const QJsonObject sheet = testsupport::firstSheet(testsupport::readWorkbook(capture.opened.first()));
    const QJsonObject cells = sheet.value("cells").toObject();
    QCOMPARE(cells.value("A13").toObject().value("text").toString(), row13);
    QCOMPARE(cells.value("A13").toObject().value("align").toString(), QStringLiteral("left"));
    QVERIFY(cells.value("A13").toObject().value("bold").toBool());
    QStringList merges;
    for (const QJsonValue& m : sheet.value("merges").toArray())
        merges << m.toString();
    // The regulator's row is one text across the three columns, unlike the rows above it, which
    // have a caption and a value.
    QVERIFY(merges.contains(QStringLiteral("A13:C13")));
    QCOMPARE(cells.value("A11").toObject().value("text").toString(), QStringLiteral("Среда для подбора: "));
    QCOMPARE(cells.value("A12").toObject().value("text").toString(), QStringLiteral("Давления заданы: "));
    QVERIFY(!cells.contains("A14"));
    QCOMPARE(cells.value("A15").toObject().value("text").toString(), QStringLiteral("Промежуточные расчеты: "));
}

// The new inputs take input where the mode reads them, and are greyed (their contents kept)
// where it does not: the least load for the control valve with water, the steam's unit and
// state for steam, its dryness for wet steam, its temperature for superheated steam; the drop
// across the control valve, below the regulator's lists, for the differential regulator.
void TestGidroelevator::newInputsFollowTheLists()
{
    open(kValve);
    QVERIFY(testsupport::waitForActive(window));
    // The new inputs of the inputs column that take input, and each label that names one
    // greyed with it: empty where they are those of `ids`, else what differs.
    const auto enabled = [this](std::initializer_list<In> ids) -> QString {
        QStringList on;
        QStringList labels;
        // The names are collected in this order and compared as lists, so each call has to name
        // its inputs in the same order: least load, state, dryness, temperature, flow unit.
        for (In id : {In::MinLoad, In::SteamState, In::SteamDryness, In::SteamTemperature, In::SteamFlowUnit}) {
            const bool isList = core::selectionInputRow(id).kind == core::ControlKind::List;
            // Fields and lists are different types, so one side is cast to QWidget to give the
            // conditional expression a common type.
            QWidget* control = isList ? static_cast<QWidget*>(list(id)) : edit(id);
            if (control->isEnabled())
                on << control->objectName();
            // A label belongs to an input through its buddy. One whose state differs from that of
            // its input is reported by name.
            for (QLabel* label : window->findChildren<QLabel*>())
                if (label->buddy() == control && label->isEnabled() != control->isEnabled())
                    labels << label->objectName();
        }
        QStringList expected;
        for (In id : ids)
            expected << QString::fromUtf16(app::selectionControl(id).control);
        if (on == expected && labels.isEmpty())
            return {};
        return on.join(' ') + " against " + expected.join(' ') + "; labels not as their input: " + labels.join(' ');
    };
    QCOMPARE(enabled({In::MinLoad}), QString());
    // 15 is not the default 30, so finding it again after the round through steam shows that the
    // greyed field kept what was typed.
    type(edit(In::MinLoad), QStringLiteral("15"));
    chooseByKeyboard(In::Medium, 1);
    // Steam starts as wet saturated, the first item of its list, so the dryness is open and the
    // temperature is not.
    QCOMPARE(enabled({In::SteamState, In::SteamDryness, In::SteamFlowUnit}), QString());
    QCOMPARE(child<QLabel>("Label8")->text(), QStringLiteral("Весовой расход G1, кг/час"));
    chooseByKeyboard(In::SteamState, 2);
    QCOMPARE(enabled({In::SteamState, In::SteamTemperature, In::SteamFlowUnit}), QString());
    chooseByKeyboard(In::SteamState, 1);
    // Dry saturated steam needs neither number: its dryness is 1 and its temperature follows from
    // the pressure.
    QCOMPARE(enabled({In::SteamState, In::SteamFlowUnit}), QString());
    // a heat load is named as a load
    chooseByKeyboard(In::SteamFlowUnit, 1);
    // With a heat unit chosen the caption returns to the words used for water, because the field
    // now holds a load and no longer a mass flow.
    QCOMPARE(child<QLabel>("Label8")->text(), QStringLiteral("Тепловая нагрузка"));
    chooseByKeyboard(In::SteamFlowUnit, 0);
    QCOMPARE(child<QLabel>("Label8")->text(), QStringLiteral("Весовой расход G1, кг/час"));
    choose(list(In::Medium), 0);
    QCOMPARE(enabled({In::MinLoad}), QString());
    QCOMPARE(edit(In::MinLoad)->text(), QStringLiteral("15"));
    // The steam's state stays at the dry item while it is greyed, so going back to steam would
    // find the earlier choice.
    QCOMPARE(list(In::SteamState)->currentIndex(), 1);
    QVERIFY(!edit(In::ValveDrop)->isVisible());
    window->close();

    // The steam's lists are the control valve's: elsewhere greyed, the water fixed.
    open(kMixing);
    QCOMPARE(enabled({}), QString());
    window->close();

    open(kRegulator);
    QVERIFY(testsupport::waitForActive(window));
    auto* drop = edit(In::ValveDrop);
    QVERIFY(drop->isVisible());
    QCOMPARE(drop->text(), QStringLiteral("0"));
    QCOMPARE(child<QLabel>("LabelValveDrop")->text(), QStringLiteral("Перепад на регулирующем клапане"));
    // The field shows in the regulator's mode from the start, but takes input only when the chosen
    // type reads it. The steps below go through no type, type 1 and type 2.
    QVERIFY(!drop->isEnabled()); // no regulator chosen yet
    QCOMPARE(enabled({}), QString());
    choose(list(In::RegulatorType), 1);
    QVERIFY(drop->isEnabled());
    QVERIFY(child<QLabel>("LabelValveDrop")->isEnabled());
    // below the lists, inside the description's column
    QVERIFY(drop->geometry().top() >= list(In::SettingRange)->geometry().bottom());
    choose(list(In::RegulatorType), 2);
    QVERIFY(!drop->isEnabled());
    QVERIFY(!child<QLabel>("LabelValveDrop")->isEnabled());
    window->close();
    open(kHydro);
    // The pointer was taken in the regulator's mode and is still good here, since the window keeps
    // its controls and only hides them.
    QVERIFY(!drop->isVisible());
    QVERIFY(!child<QLabel>("LabelValveDrop")->isVisible());
}

// The new inputs as the user types them: the lines they give, after the specified ones, and
// the refusals on their field (the keyboard there, its text selected).
void TestGidroelevator::newInputsAsTyped_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<Setup>("setup");
    // Not the whole answer: the listed lines have to appear in this order, but others may stand
    // between them.
    QTest::addColumn<QStringList>("lines"); // lines of the answer, in their order
    QTest::addColumn<QString>("message");   // a refusal's, empty: none
    QTest::addColumn<QString>("field");     // the control the keyboard goes to

    const Setup kgf = typicalSelection();
    Setup least = kgf;
    // At 3 % the flow asks for 0,03 x 5,58 = 0,167 m3/h of capacity, just below the 8,40 / 50 =
    // 0,168 that the valve can still control, so the stroke is given as 0 %.
    least.texts[In::MinLoad] = "3";
    // at 3 % the valve passes 3 % of 5,58 m3/h: below Kvy / 50 of ТВУ-25/24.5
    QTest::newRow("least load 3 %")
        << kValve << least
        << QStringList{"Ход штока: при расчетном расходе 90 %, при минимальном 0 %",
                       "Внимание: при минимальной нагрузке ход штока 0 %: регулирование неустойчиво"}
        << ""
        << "";
    // "30,5" is a valid number but not a whole one, and 0 and 101 lie just outside the range of 1
    // to 100, so these three get the message about the range. "x" is no number at all and gets the
    // general message.
    for (const char* wrong : {"30,5", "0", "101", "x"}) {
        least.texts[In::MinLoad] = wrong;
        QTest::addRow("least load %s", wrong)
            << kValve << least << QStringList{}
            << (QLatin1String(wrong) == QLatin1String("x") ? kBadNumber
                                                           : QStringLiteral("Минимальная нагрузка должна быть целым "
                                                                            "числом от 1 до 100 %"))
            << "EditMinLoad";
    }
    Setup steam = kgf;
    steam.texts[In::OutletPressure] = "2";
    steam.texts[In::Load] = "500";
    steam.items[In::Medium] = 1;
    Setup wet = steam;
    // 0,7 replaces the default 0,9, so the line shows that the typed dryness reached the sizing.
    wet.texts[In::SteamDryness] = "0,7";
    QTest::newRow("dryness 0,7") << kValve << wet << QStringList{" тепень сухости пара Х,частей = 0,7000"} << ""
                                 << "";
    // A dryness is a share of the whole and cannot exceed 1, so 1,2 is refused on its own field.
    wet.texts[In::SteamDryness] = "1,2";
    QTest::newRow("dryness 1,2") << kValve << wet << QStringList{}
                                 << "Степень сухости пара должна быть больше 0 и не больше 1"
                                 << "EditSteamDryness";
    Setup superheated = steam;
    superheated.items[In::SteamState] = 2;
    superheated.texts[In::SteamTemperature] = "190";
    // IAPWS-IF97 (python3-iapws): 0,3505 m3/kg at 6 kgf/cm2 and 190 C, no water in it
    QTest::newRow("superheated 190 C") << kValve << superheated
                                       << QStringList{" Объемный вес пара при исходном давлении = 0,3505 м3/кг",
                                                      " тепень сухости пара Х,частей = 1,0000",
                                                      " Объемный вес вход (уд.объем расчетный) = 0,3505 м3/кг",
                                                      "Рекомендуется ТВУ-50/17.5: у него меньше предупреждений"}
                                       << ""
                                       << "";
    // Steam at this pressure cannot be superheated below its saturation temperature, so 150 °C
    // contradicts the chosen state and is refused.
    superheated.texts[In::SteamTemperature] = "150";
    // 6 kgf/cm2 saturate at 158,07 C (python3-iapws)
    QTest::newRow("superheated 150 C") << kValve << superheated << QStringList{}
                                       << "Температура пара должна быть выше температуры насыщения 158,1 °C"
                                       << "EditSteamTemperature";
    // A real steam temperature, but above the 200 °C allowed for the family. This is an answer in
    // the result list and not a message, so the field column stays empty.
    superheated.texts[In::SteamTemperature] = "250";
    QTest::newRow("superheated 250 C") << kValve << superheated
                                       << QStringList{"Для Ваших параметров клапан не подобран",
                                                      "Температура пара 250 °C выше допустимой для ТВУ 200 °C"}
                                       << ""
                                       << "";
    Setup load = steam;
    load.texts[In::Load] = "0,3";
    // Item 1 makes the number a heat load in Gcal/h, so the flow in kg/h has to be worked out and
    // is shown as a line of its own.
    load.items[In::SteamFlowUnit] = 1;
    // 0,3 Gcal/h over h'' - 0,1 r at 6 and h' at 2 kgf/cm2 (python3-iapws)
    QTest::newRow("steam of 0,3 Gcal/h")
        << kValve << load << QStringList{"Расход пара по тепловой нагрузке 0,300 Гкал/час = 614,4 кг/час"} << ""
        << "";
    load.texts[In::Load] = "0,5";
    // Item 2 is MW: 0,5 MW x 0,86 = 0,430 Gcal/h, the load named in the expected line.
    load.items[In::SteamFlowUnit] = 2;
    load.items[In::SteamState] = 1;
    QTest::newRow("dry steam of 0,5 MW")
        << kValve << load
        << QStringList{" тепень сухости пара Х,частей = 1,0000",
                       "Расход пара по тепловой нагрузке 0,430 Гкал/час = 798,8 кг/час"}
        << ""
        << "";
    // A zero load would give a zero flow. The message speaks of the load and not of the mass flow,
    // because a heat unit is chosen.
    load.texts[In::Load] = "0";
    QTest::newRow("steam of no load") << kValve << load << QStringList{}
                                      << "Тепловая нагрузка пара должна быть больше нуля"
                                      << "Edit5";
    Setup ldn = kgf;
    ldn.texts[In::InletPressure] = "10";
    ldn.texts[In::OutletPressure] = "6";
    ldn.texts[In::SupplyTemperature] = "130";
    // 10 m of water column are 1 kgf/cm2, so the drop of 4 from inlet to outlet shrinks to 3
    // before the control valve takes its share.
    ldn.texts[In::Resistance] = "10";
    ldn.items[In::RegulatorType] = 1;
    ldn.items[In::SettingRange] = 2;
    ldn.texts[In::ValveDrop] = "1";
    // 4 - 1 - 1 left for the regulator; its setting (1 + 1) x 0,0980665
    QTest::newRow("ЛДН, drop 1")
        << kRegulator << ldn
        << QStringList{"Перепад давления на регуляторе с учетом падения давления = 2,00 кгс/см2",
                       "Вам подходит ЛДН-32.10.2.1 Kvy= 10,00", "Настройка регулятора = 0,196 МПа",
                       "Перепад на регулирующем клапане = 1,00 кгс/см2",
                       "Регулятор установлен на подающем трубопроводе"}
        << ""
        << "";
    ldn.texts[In::ValveDrop] = "-1";
    QTest::newRow("ЛДН, drop -1") << kRegulator << ldn << QStringList{}
                                  << "Перепад на регулирующем клапане не может быть отрицательным"
                                  << "EditValveDrop";
    // The drop uses up exactly the 3 kgf/cm2 that are left, again the boundary: nothing remaining
    // is refused like less than nothing.
    ldn.texts[In::ValveDrop] = "3"; // of the 4 - 1 left after the system
    QTest::newRow("ЛДН, drop 3: nothing left")
        << kRegulator << ldn << QStringList{} << "Перепад на регулирующем клапане забирает весь перепад на регуляторе"
        << "EditValveDrop";
    // the other regulators do not read it
    ldn.texts[In::ValveDrop] = "x";
    // Type 2 greys the field, so the "x" in it must not be read, and the full 4 - 1 = 3,00 kgf/cm2
    // stays for the regulator.
    ldn.items[In::RegulatorType] = 2;
    QTest::newRow("ЛМ-1, the drop not read")
        << kRegulator << ldn << QStringList{"Перепад давления на регуляторе с учетом падения давления = 3,00 кгс/см2"}
        << ""
        << "";
}

void TestGidroelevator::newInputsAsTyped()
{
    QFETCH(QString, mode);
    QFETCH(Setup, setup);
    QFETCH(QStringList, lines);
    QFETCH(QString, message);
    QFETCH(QString, field);
    open(mode);
    QVERIFY(testsupport::waitForActive(window));
    // the lists first (they take their fields in and out of use), then the texts
    for (const auto& [id, index] : setup.items)
        choose(list(id), index);
    for (const auto& [id, text] : setup.texts) {
        QLineEdit* e = edit(id);
        // Typing needs an enabled field. For a greyed one the text is put in directly, which gives
        // the case of an unread input that holds a wrong text.
        if (e->isEnabled())
            type(e, text);
        else
            e->setText(text); // a greyed field keeps what it was left with
    }
    clickSelect();
    if (!message.isEmpty()) {
        QCOMPARE(messages->texts, QStringList{message});
        QVERIFY(memoLines().isEmpty());
        QWidget* focused = QApplication::focusWidget();
        QVERIFY2(focused && focused->objectName() == field, qPrintable(focused ? focused->objectName() : "nothing"));
        if (auto* e = qobject_cast<QLineEdit*>(focused))
            QCOMPARE(e->selectedText(), e->text());
        return;
    }
    QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->last()));
    const QStringList shown = memoLines();
    // Each search begins behind the previous match, so the lines have to come in the given order
    // and one shown line cannot answer for two expected ones.
    qsizetype from = 0;
    for (const QString& line : lines) {
        const qsizetype at = shown.indexOf(line, from);
        QVERIFY2(at >= 0, qPrintable(line + "\n in \n" + shown.join('\n')));
        from = at + 1;
    }
    // what a sizing adds follows the lines of the maker's method and the earlier checks
    QCOMPARE(sizingcases::withAdded(sizingcases::specifiedLines(shown), sizingcases::addedLines(shown)), shown);
    // Every case in this table leaves the pressure basis at absolute, so the note on it has to be
    // the last line, after anything the new inputs add.
    QCOMPARE(shown.last(), sizingcases::kAbsoluteBasis);
}

// A steam given as a heat load prints as a load, in the unit of the steam's unit list.
void TestGidroelevator::steamHeatLoadReport()
{
    testsupport::SpreadsheetCapture& capture = fixture->workbooks;
    open(kValve);
    Setup s = typicalSelection();
    // The load is a heat load here, 0,3 Gcal/h. With the default steam unit the same number would
    // be read as a flow in kg/h.
    s.texts[In::OutletPressure] = "2";
    s.texts[In::Load] = "0,3";
    s.items[In::Medium] = 1;
    s.items[In::SteamFlowUnit] = 1;
    apply(s);
    QTest::mouseClick(child<QPushButton>("Button2"), Qt::LeftButton);
    QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->last()));
    QCOMPARE(capture.opened.size(), 1);
    const QJsonObject cells =
        testsupport::firstSheet(testsupport::readWorkbook(capture.opened.first())).value("cells").toObject();
    auto text = [&](const char* cell) { return cells.value(cell).toObject().value("text").toString(); };
    // Compare steamReport(), where the same row names the mass flow: the caption follows the
    // steam's unit list and not the medium alone.
    QCOMPARE(text("A9"), QStringLiteral("Тепловая нагрузка: "));
    QCOMPARE(text("B9"), QStringLiteral("0,3"));
    QCOMPARE(text("C9"), QStringLiteral("Гкал/час"));
    // It is still steam, so no temperature schedule is printed, although row 9 now looks as it
    // does for water.
    QVERIFY(!cells.contains("A8"));
}

// Makes the main function with a QApplication and runs the slots of the class. The class with
// Q_OBJECT is defined in a source file, so its generated meta-object code has to be included below
// it.
QTEST_MAIN(TestGidroelevator)
#include "tst_gidroelevator.moc"
