// Every window used from the keyboard alone: Tab walks the controls in the order the eye
// reads them, skipping what is hidden or disabled; Space and Enter press the focused button;
// every label beside a field is that field's buddy and every field has a name a screen
// reader can speak; pictures are made for the screen's pixel density and nothing is cut off.
// Also run with QT_SCALE_FACTOR=2 (app.tst_keyboard_dpr2).

#include "app/Gidroelevator.h"
#include "app/InfoZavod.h"
#include "app/Kontakts.h"
#include "app/Main.h"
#include "app/Oprosnik.h"
#include "app/Teo.h"
#include "core/questionnaire/questionnaire.h"
#include "core/teo/teoreport.h"
#include "testsupport.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The selection's first refusal at a first start: the resistance's one unit is chosen, the
// pressures' units are not.
const QString kSelectPressureUnit = QStringLiteral("Выберите величину измерения давления");

// The selection window's inputs column, the same in every mode, and its commands; the inputs
// of steam alone, and of the control valve with water alone.
const QStringList kSelectionInputs{"ComboBox7",
                                   "Edit1",
                                   "ComboBox2",
                                   "Edit2",
                                   "ComboBox3",
                                   "ComboBoxPressureBasis",
                                   "Edit3",
                                   "Edit4",
                                   "Edit5",
                                   "ComboBox4",
                                   "ComboBoxSteamFlowUnit",
                                   "ComboBoxSteamState",
                                   "EditSteamDryness",
                                   "EditSteamTemperature",
                                   "Edit6",
                                   "ComboBox1",
                                   "ComboBoxValvePlace",
                                   "EditMinLoad"};
const QStringList kSteamInputs{"ComboBoxSteamFlowUnit", "ComboBoxSteamState", "EditSteamDryness",
                               "EditSteamTemperature"};
const QStringList kValveWaterInputs{"ComboBoxValvePlace", "EditMinLoad"};
const QStringList kSelectionCommands{"Button1", "Button2", "BitBtn1"};
const QStringList kTeoLeftColumn{"Edit2",
                                 "Edit3",
                                 "Edit4",
                                 "Edit14",
                                 "ComboBox3",
                                 "EditDiscountRate",
                                 "EditTariffGrowth",
                                 "EditHorizon",
                                 "ComboBoxBuildingType"};
const QStringList kTeoCommands{"ButtonTakeProposalCost", "Button2", "Button1", "Memo1"};
const QStringList kTeoHeating{"Edit11", "ComboBox4", "Edit16", "Edit17",    "Edit8",     "Edit9",
                              "Edit10", "CheckBox2", "Edit15", "ComboBox2", "ComboBox5", "Edit13"};
const QStringList kTeoHotWater{"Edit12", "ComboBox1", "Edit1", "Edit5", "Edit6", "CheckBox1", "Edit7"};

QStringList without(QStringList names, const QStringList& skipped)
{
    for (const QString& name : skipped)
        names.removeAll(name);
    return names;
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void tabOrder_data();
    void tabOrder();
    void focusOnOpening_data();
    void focusOnOpening();
    void buttonKeys_data();
    void buttonKeys();
    void selectionByKeyboardOnly();
    void textAreasLetTabThrough_data();
    void textAreasLetTabThrough();
    void readOnlyAreasByKeyboard_data();
    void readOnlyAreasByKeyboard();
    void buddies_data();
    void buddies();
    void everyFieldNamed_data();
    void everyFieldNamed();
    void mainMenuByKeyboard_data();
    void mainMenuByKeyboard();
    void menuMnemonics_data();
    void menuMnemonics();
    void menuBarByF10_data();
    void menuBarByF10();
    void escapeCloses_data();
    void escapeCloses();
    void picturesForThePixelDensity_data();
    void picturesForThePixelDensity();
    void nothingCutOff_data();
    void nothingCutOff();

private:
    QWidget* open(const QString& command);
    void prepare(QWidget* window, const QString& combo, int index);
    QStringList walk(QWidget* window, QWidget* start, bool backwards);
    void addWindowRows();

    std::unique_ptr<testsupport::ProgramFixture> fixture;
    testsupport::MessageRecorder* messages = nullptr;
    testsupport::SpreadsheetCapture* capture = nullptr;
    app::Program* program = nullptr;
};

void TestKeyboard::init()
{
    fixture = std::make_unique<testsupport::ProgramFixture>();
    messages = &fixture->messages;
    capture = &fixture->workbooks;
    program = fixture->program.get();
    QVERIFY(QTest::qWaitForWindowActive(program->MainForm.get()));
}

void TestKeyboard::cleanup()
{
    fixture.reset();
}

// Opens a window by the main window's menu command and waits until it has the keyboard.
QWidget* TestKeyboard::open(const QString& command)
{
    QWidget* window = fixture->open(command);
    if (!window)
        qFatal("command %s opens no window", qPrintable(command));
    return window;
}

// Chooses a list item as the user does, so that the list's handler runs.
void TestKeyboard::prepare(QWidget* window, const QString& combo, int index)
{
    if (combo.isEmpty())
        return;
    auto* list = window->findChild<QComboBox*>(combo);
    QVERIFY(list);
    list->setCurrentIndex(index);
    Q_EMIT list->activated(index);
}

// The names of the controls Tab (or Shift+Tab) visits from `start` until it comes back.
QStringList TestKeyboard::walk(QWidget* window, QWidget* start, bool backwards)
{
    start->setFocus(Qt::TabFocusReason);
    QStringList seen;
    if (QApplication::focusWidget() != start)
        return seen;
    seen << start->objectName();
    for (int i = 0; i < 200; ++i) {
        QWidget* current = QApplication::focusWidget();
        QTest::keyClick(current, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget* next = QApplication::focusWidget();
        if (!next || next == start || next == current || next->window() != window)
            break;
        seen << next->objectName();
    }
    return seen;
}

// ---------------------------------------------------------------------------------------

void TestKeyboard::tabOrder_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("combo"); // a list chosen before the walk, if any
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("expected");

    // The selection window: the inputs in the order the user fills them (the regulator's lists
    // below the description first, then the inputs column), the commands, the description and
    // the result list last. The medium list and the valve's place only for the control valve,
    // the place only for water.
    // The steam's own inputs, and the least load of the control valve with water, only there;
    // of the steam's dryness and temperature, the dryness of the wet steam first chosen.
    const QStringList inputsWithoutMedium = without(kSelectionInputs,
                                                    QStringList{"ComboBox7"} + kValveWaterInputs + kSteamInputs);
    QTest::newRow("hydroelevator") << "N12"
                                   << "" << 0
                                   << inputsWithoutMedium + kSelectionCommands + QStringList{"Memo1", "Memo2"};
    QTest::newRow("control valve") << "N13"
                                   << "" << 0
                                   << without(kSelectionInputs, kSteamInputs) + kSelectionCommands
            + QStringList{"Memo3", "Memo2"};
    QTest::newRow("control valve, steam")
        << "N13"
        << "ComboBox7" << 1
        << without(kSelectionInputs,
                   QStringList{"Edit3", "Edit4", "ComboBox4", "EditSteamTemperature", "Edit6", "ComboBox1"}
                       + kValveWaterInputs)
            + kSelectionCommands + QStringList{"Memo3", "Memo2"};
    QTest::newRow("mixing valve") << "N14"
                                  << "" << 0
                                  << inputsWithoutMedium + kSelectionCommands + QStringList{"Memo4", "Memo2"};
    QTest::newRow("regulator") << "N27"
                               << "" << 0
                               << QStringList{"ComboBox5", "ComboBox6"} + inputsWithoutMedium + kSelectionCommands
            + QStringList{"Memo5", "Memo2"};
    // the drop across the control valve below the lists, for the differential regulator
    QTest::newRow("regulator ЛДН") << "N27"
                                   << "ComboBox5" << 1
                                   << QStringList{"ComboBox5", "ComboBox6", "EditValveDrop"} + inputsWithoutMedium
            + kSelectionCommands + QStringList{"Memo5", "Memo2"};

    // The questionnaires: group by group down the left column, then the right column.
    QTest::newRow("individual heat point")
        << "N35"
        << "" << 0
        << QStringList{"Edit38",     "Edit39",     "Edit40",     "Edit41",     "Edit48",     "Edit49", "Edit42",
                       "Edit43",     "Edit44",     "ComboBox17", "ComboBox18", "ComboBox19", "Edit47", "Edit50",
                       "Edit51",     "ComboBox20", "CheckBox6",  "Edit52",     "CheckBox7",  "Edit53", "Edit54",
                       "Edit55",     "Edit57",     "Edit56",     "ComboBox21", "Edit58",     "Edit59", "Edit60",
                       "ComboBox22", "Edit61",     "ComboBox23", "Edit62",     "ComboBox24", "Edit63", "Memo3",
                       "Button3",    "BitBtn3"};
    QTest::newRow("individual heat point, other object and source")
        << "N35"
        << "ComboBox17" << 4
        << QStringList{"Edit38", "Edit39",     "Edit40",     "Edit41",     "Edit48",     "Edit49",     "Edit42",
                       "Edit43", "Edit44",     "ComboBox17", "Edit45",     "ComboBox18", "ComboBox19", "Edit47",
                       "Edit50", "Edit51",     "ComboBox20", "CheckBox6",  "Edit52",     "CheckBox7",  "Edit53",
                       "Edit54", "Edit55",     "Edit57",     "Edit56",     "ComboBox21", "Edit58",     "Edit59",
                       "Edit60", "ComboBox22", "Edit61",     "ComboBox23", "Edit62",     "ComboBox24", "Edit63",
                       "Memo3",  "Button3",    "BitBtn3"};
    // The block heat point: the left column (the customer, the loads), then the right one
    // (the requirements, the parameters), then the buttons.
    QTest::newRow("block heat point") << "N36"
                                      << "" << 0
                                      << QStringList{"Edit1",     "Edit2",     "Edit3",     "Edit4",      "Edit5",
                                                     "Edit6",     "Edit7",     "ComboBox4", "Edit8",      "ComboBox2",
                                                     "ComboBox1", "Edit9",     "Edit10",    "Edit11",     "ComboBox3",
                                                     "Edit12",    "ComboBox5", "ComboBox6", "ComboBox7",  "ComboBox8",
                                                     "Edit13",    "Edit14",    "ComboBox9", "ComboBox10", "Memo1",
                                                     "CheckBox1", "Edit15",    "CheckBox2", "CheckBox3",  "CheckBox4",
                                                     "CheckBox5", "Edit16",    "Edit17",    "Edit18",     "Edit20",
                                                     "Edit19",    "Button1",   "BitBtn1"};
    // An independent heating system: the elevator/mixing-pump list is passed over.
    QTest::newRow("block heat point, independent system")
        << "N36"
        << "ComboBox6" << 1
        << QStringList{"Edit1",     "Edit2",      "Edit3",     "Edit4",     "Edit5",     "Edit6",     "Edit7",
                       "ComboBox4", "Edit8",      "ComboBox2", "ComboBox1", "Edit9",     "Edit10",    "Edit11",
                       "ComboBox3", "Edit12",     "ComboBox5", "ComboBox6", "ComboBox8", "Edit13",    "Edit14",
                       "ComboBox9", "ComboBox10", "Memo1",     "CheckBox1", "Edit15",    "CheckBox2", "CheckBox3",
                       "CheckBox4", "CheckBox5",  "Edit16",    "Edit17",    "Edit18",    "Edit20",    "Edit19",
                       "Button1",   "BitBtn1"};
    QTest::newRow("plate heat exchanger")
        << "N2"
        << "" << 0
        << QStringList{"Edit21",     "Edit22", "Edit23",     "Edit24",     "Edit25",     "Edit26", "Edit27",
                       "ComboBox11", "Edit28", "ComboBox12", "Edit29",     "Edit30",     "Edit31", "ComboBox13",
                       "Edit34",     "Edit33", "Edit32",     "ComboBox14", "ComboBox15", "Edit35", "ComboBox16",
                       "Edit36",     "Edit37", "Memo2",      "Button2",    "BitBtn2"};

    // The feasibility window in the order its inputs are filled: the inputs of the left column
    // with the economic figures (enabled in every mode), the building type, then the heating
    // group, then the hot-water group, then the commands and the report; the groups and the
    // fields of the other modes are passed over.
    QTest::newRow("feasibility, nothing chosen") << "N44"
                                                 << "" << 0 << without(kTeoLeftColumn, {"Edit14"}) + kTeoCommands;
    QTest::newRow("feasibility, heating")
        << "N44"
        << "ComboBox3" << 1 << without(kTeoLeftColumn, {"Edit14"}) + kTeoHeating + kTeoCommands;
    QTest::newRow("feasibility, hot water")
        << "N44"
        << "ComboBox3" << 2 << without(kTeoLeftColumn, {"Edit14"}) + kTeoHotWater + kTeoCommands;
    QTest::newRow("feasibility, both") << "N44"
                                       << "ComboBox3" << 3
                                       << kTeoLeftColumn + without(kTeoHeating, {"Edit13"})
            + without(kTeoHotWater, {"Edit7"}) + kTeoCommands;

    QTest::newRow("factory information") << "N5"
                                         << "" << 0 << QStringList{"Memo1", "BitBtn1"};
    QTest::newRow("contacts") << "N10"
                              << "" << 0 << QStringList{"Memo1", "Memo2"};
}

void TestKeyboard::tabOrder()
{
    QFETCH(QString, command);
    QFETCH(QString, combo);
    QFETCH(int, index);
    QFETCH(QStringList, expected);

    QWidget* window = open(command);
    QVERIFY(window);
    prepare(window, combo, index);
    QWidget* first = window->findChild<QWidget*>(expected.first());
    QVERIFY(first);

    QCOMPARE(walk(window, first, false), expected);

    // Shift+Tab walks the same circle the other way round.
    QStringList back = expected.mid(1);
    std::reverse(back.begin(), back.end());
    back.prepend(expected.first());
    QCOMPARE(walk(window, first, true), back);
}

// ---------------------------------------------------------------------------------------

void TestKeyboard::focusOnOpening_data()
{
    QTest::addColumn<QStringList>("commands"); // windows opened and closed before the last
    QTest::addColumn<QString>("focused");

    // the selection window at its first input: the regulator's type, the medium of the valve
    QTest::newRow("hydroelevator") << QStringList{"N12"} << "Edit1";
    QTest::newRow("control valve") << QStringList{"N13"} << "ComboBox7";
    QTest::newRow("regulator after the mixing valve") << QStringList{"N14", "N27"} << "ComboBox5";
    QTest::newRow("hydroelevator after the regulator") << QStringList{"N27", "N12"} << "Edit1";
    QTest::newRow("individual heat point") << QStringList{"N35"} << "Edit38";
    QTest::newRow("block heat point after the exchanger") << QStringList{"N2", "N36"} << "Edit1";
    QTest::newRow("feasibility") << QStringList{"N44"} << "Edit2";
    QTest::newRow("factory information") << QStringList{"N5"} << "Memo1";
    QTest::newRow("contacts") << QStringList{"N10"} << "Memo1";
}

// A window opens with the keyboard on its first control, never on one that the previous
// mode left focused (such as the exit button).
void TestKeyboard::focusOnOpening()
{
    QFETCH(QStringList, commands);
    QFETCH(QString, focused);

    QWidget* window = nullptr;
    for (const QString& command : commands) {
        if (window) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // the focus somewhere else
            window->close();
        }
        window = open(command);
        QVERIFY(window);
    }
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->window(), window);
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
}

void TestKeyboard::buttonKeys_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("message"); // the message the command shows, if any
    QTest::addColumn<int>("workbooks");   // workbooks handed to the spreadsheet application
    QTest::addColumn<bool>("closes");

    // Every list at its prompt: the message names the first one as the panel shows it.
    const QString notAllChosen = QStringLiteral("Выбраны не все пункты!\n");
    const QString individualFirstList = notAllChosen + QStringLiteral("Не выбрано в группе «СВЕДЕНИЯ ОБ ОБЪЕКТЕ».");
    const QString blockFirstList = notAllChosen + QStringLiteral("Не выбрано: «На отопление».");
    const QString exchangerFirstList = notAllChosen + QStringLiteral("Не выбрано: «Тепловая нагрузка на отопление».");
    const QString chooseSystem = QString::fromUtf16(core::kChooseSystemMessage);
    const QString calculateFirst = QString::fromUtf16(core::kCalculateFirstMessage);
    for (const int key : {int(Qt::Key_Space), int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        const QByteArray k = key == Qt::Key_Space ? "Space" : key == Qt::Key_Return ? "Return" : "Enter";
        QTest::newRow("Подобрать, " + k) << "N12"
                                         << "Button1" << key << kSelectPressureUnit << 0 << false;
        QTest::newRow("Подобрать, regulator, " + k) << "N27"
                                                    << "Button1" << key << kSelectPressureUnit << 0 << false;
        // A printout follows only a selection that ran to its end.
        QTest::newRow("Распечатать результат подбора, " + k) << "N13"
                                                             << "Button2" << key << kSelectPressureUnit << 0 << false;
        QTest::newRow("Выход, selection, " + k) << "N14"
                                                << "BitBtn1" << key << "" << 0 << true;
        QTest::newRow("Рассчитать ТЭО, " + k) << "N44"
                                              << "Button2" << key << chooseSystem << 0 << false;
        QTest::newRow("Экспорт в Excel, " + k) << "N44"
                                               << "Button1" << key << calculateFirst << 0 << false;
        QTest::newRow("Сформировать заявку, individual, " + k) << "N35"
                                                               << "Button3" << key << individualFirstList << 0 << false;
        QTest::newRow("Сформировать заявку, block, " + k) << "N36"
                                                          << "Button1" << key << blockFirstList << 0 << false;
        QTest::newRow("Сформировать заявку, exchanger, " + k) << "N2"
                                                              << "Button2" << key << exchangerFirstList << 0 << false;
        QTest::newRow("Выход, individual, " + k) << "N35"
                                                 << "BitBtn3" << key << "" << 0 << true;
        QTest::newRow("Выход, block, " + k) << "N36"
                                            << "BitBtn1" << key << "" << 0 << true;
        QTest::newRow("Выход, exchanger, " + k) << "N2"
                                                << "BitBtn2" << key << "" << 0 << true;
        QTest::newRow("Close, factory, " + k) << "N5"
                                              << "BitBtn1" << key << "" << 0 << true;
    }
}

void TestKeyboard::buttonKeys()
{
    QFETCH(QString, command);
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, message);
    QFETCH(int, workbooks);
    QFETCH(bool, closes);

    QWidget* window = open(command);
    QVERIFY(window);
    auto* target = window->findChild<QPushButton*>(button);
    QVERIFY(target);

    // Reached by Tab from the window's first control, not only by a mouse.
    QWidget* start = QApplication::focusWidget();
    QVERIFY(start && start->window() == window);
    for (int i = 0; i < 100 && QApplication::focusWidget() != target; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), target);

    messages->clear();
    QTest::keyClick(target, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(messages->texts, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(capture->opened.size(), workbooks);
    QCOMPARE(window->isVisible(), !closes);
    QCOMPARE(program->MainForm->isEnabled(), closes);
}

// A whole selection without the mouse: values typed, units chosen with the arrow keys,
// "Подобрать" pressed with Space.
void TestKeyboard::selectionByKeyboardOnly()
{
    QWidget* window = open(QStringLiteral("N12"));
    QVERIFY(window);
    auto tabTo = [&](const char* name) {
        for (int i = 0; i < 40 && QApplication::focusWidget()->objectName() != QLatin1String(name); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget();
    };
    auto chooseByArrows = [&](const char* name, int downs) {
        QWidget* list = tabTo(name);
        QCOMPARE(list->objectName(), QLatin1String(name));
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(list, Qt::Key_Down);
    };
    chooseByArrows("ComboBox2", 3); // kgf/cm2
    chooseByArrows("ComboBox3", 3);
    chooseByArrows("ComboBox4", 2); // Gcal/h
    chooseByArrows("ComboBox1", 1); // m of water column
    QCOMPARE(window->findChild<QComboBox*>("ComboBox2")->currentIndex(), 3);
    QCOMPARE(window->findChild<QComboBox*>("ComboBox4")->currentIndex(), 2);
    QCOMPARE(window->findChild<QComboBox*>("ComboBox1")->currentIndex(), 1);

    QWidget* select = tabTo("Button1");
    QCOMPARE(select->objectName(), QStringLiteral("Button1"));
    messages->clear();
    QTest::keyClick(select, Qt::Key_Space);
    QCOMPARE(messages->texts, QStringList());
    const QString result = window->findChild<QPlainTextEdit*>("Memo2")->toPlainText();
    QVERIFY2(result.count(QLatin1Char('\n')) >= 3, qPrintable(result));

    // The result list can be reached and read from the keyboard.
    QCOMPARE(tabTo("Memo2")->objectName(), QStringLiteral("Memo2"));
}

// ---------------------------------------------------------------------------------------

void TestKeyboard::textAreasLetTabThrough_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("next");

    QTest::newRow("questionnaire, proposals") << "N35"
                                              << "Memo3"
                                              << "Button3";
    QTest::newRow("questionnaire, block requirements") << "N36"
                                                       << "Memo1"
                                                       << "CheckBox1";
    QTest::newRow("questionnaire, exchanger requirements") << "N2"
                                                           << "Memo2"
                                                           << "Button2";
    QTest::newRow("regulator description") << "N27"
                                           << "Memo5"
                                           << "Memo2";
    QTest::newRow("selection result, back to the first input") << "N12"
                                                               << "Memo2"
                                                               << "Edit1";
    QTest::newRow("feasibility report") << "N44"
                                        << "Memo1"
                                        << "Edit2"; // the report is last: round to the first input
}

// Tab leaves a text area, even one the user types into, instead of typing a tab.
void TestKeyboard::textAreasLetTabThrough()
{
    QFETCH(QString, command);
    QFETCH(QString, area);
    QFETCH(QString, next);

    QWidget* window = open(command);
    QVERIFY(window);
    auto* memo = window->findChild<QPlainTextEdit*>(area);
    QVERIFY(memo);
    const QString before = memo->toPlainText();
    memo->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), memo);
    QTest::keyClick(memo, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), next);
    QCOMPARE(memo->toPlainText(), before);
}

void TestKeyboard::readOnlyAreasByKeyboard_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("area");

    QTest::newRow("hydroelevator description") << "N12"
                                               << "Memo1";
    QTest::newRow("control valve description") << "N13"
                                               << "Memo3";
    QTest::newRow("mixing valve description") << "N14"
                                              << "Memo4";
    QTest::newRow("factory information") << "N5"
                                         << "Memo1";
    QTest::newRow("contacts") << "N10"
                              << "Memo1";
    QTest::newRow("representations") << "N10"
                                     << "Memo2";
}

// A read-only text area reached by Tab shows where the focus is (its text cursor) and its
// text can be walked and selected with the keyboard, but not changed.
void TestKeyboard::readOnlyAreasByKeyboard()
{
    QFETCH(QString, command);
    QFETCH(QString, area);

    QWidget* window = open(command);
    QVERIFY(window);
    auto* memo = window->findChild<QPlainTextEdit*>(area);
    QVERIFY(memo);
    QVERIFY(memo->isReadOnly());
    memo->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), memo);
    const QString text = memo->toPlainText();
    QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Down);
    QVERIFY(memo->textCursor().position() > 0); // the cursor went down a line
    QTest::keyClick(memo, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClicks(memo, QStringLiteral("x"));
    QTest::keyClick(memo, Qt::Key_Delete);
    QCOMPARE(memo->toPlainText(), text);
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(memo->textCursor().hasSelection());
}

// ---------------------------------------------------------------------------------------

void TestKeyboard::buddies_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("input");

    const std::pair<const char*, const char*> selection[] = {{"Label3", "ComboBox7"},
                                                             {"Label4", "Edit1"},
                                                             {"Label5", "Edit2"},
                                                             {"Label6", "Edit3"},
                                                             {"Label8", "Edit5"},
                                                             {"Label1", "Edit6"},
                                                             {"LabelSteamFlowUnit", "ComboBoxSteamFlowUnit"},
                                                             {"LabelSteamState", "ComboBoxSteamState"},
                                                             {"LabelSteamDryness", "EditSteamDryness"},
                                                             {"LabelSteamTemperature", "EditSteamTemperature"},
                                                             {"LabelMinLoad", "EditMinLoad"}};
    for (const auto& [label, input] : selection)
        QTest::addRow("selection %s", label) << "N12" << label << input;
    QTest::newRow("selection LabelValveDrop") << "N27"
                                              << "LabelValveDrop"
                                              << "EditValveDrop";

    const std::pair<const char*, const char*> individual[] = {
        {"Label41", "Edit38"}, {"Label42", "Edit39"},     {"Label43", "Edit40"},     {"Label44", "Edit41"},
        {"Label51", "Edit48"}, {"Label52", "Edit49"},     {"Label45", "Edit42"},     {"Label46", "Edit43"},
        {"Label47", "Edit44"}, {"Label48", "ComboBox18"}, {"Label49", "ComboBox19"}, {"Label50", "Edit47"},
        {"Label54", "Edit51"}, {"Label55", "Edit53"},     {"Label58", "Edit57"},     {"Label60", "ComboBox21"},
        {"Label61", "Edit58"}, {"Label62", "Edit59"},     {"Label63", "Edit60"},     {"Label64", "ComboBox22"},
        {"Label65", "Edit61"}, {"Label66", "ComboBox23"}, {"Label67", "Edit62"},     {"Label68", "Edit63"}};
    for (const auto& [label, input] : individual)
        QTest::addRow("individual %s", label) << "N35" << label << input;

    const std::pair<const char*, const char*> block[] = {
        {"Label1", "Edit1"},       {"Label2", "Edit2"},      {"Label3", "Edit3"},   {"Label4", "Edit4"},
        {"Label5", "Edit5"},       {"Label6", "Edit6"},      {"Label7", "Edit7"},   {"Label8", "Edit8"},
        {"Label9", "ComboBox1"},   {"Label10", "Edit9"},     {"Label12", "Edit11"}, {"Label13", "Edit12"},
        {"Label14", "ComboBox6"},  {"Label15", "ComboBox8"}, {"Label16", "Edit13"}, {"Label17", "Edit14"},
        {"Label18", "ComboBox10"}, {"Label19", "Edit16"},    {"Label22", "Edit20"}};
    for (const auto& [label, input] : block)
        QTest::addRow("block %s", label) << "N36" << label << input;

    const std::pair<const char*, const char*> exchanger[] = {
        {"Label24", "Edit21"}, {"Label25", "Edit22"}, {"Label26", "Edit23"}, {"Label27", "Edit24"},
        {"Label28", "Edit25"}, {"Label29", "Edit26"}, {"Label30", "Edit27"}, {"Label31", "Edit28"},
        {"Label32", "Edit29"}, {"Label33", "Edit30"}, {"Label34", "Edit31"}, {"Label37", "Edit34"},
        {"Label36", "Edit33"}, {"Label35", "Edit32"}, {"Label38", "Edit35"}, {"Label39", "Edit36"},
        {"Label40", "Edit37"}};
    for (const auto& [label, input] : exchanger)
        QTest::addRow("exchanger %s", label) << "N2" << label << input;

    const std::pair<const char*, const char*> feasibility[] = {
        {"Label1", "Edit2"},      {"Label2", "Edit3"},   {"Label3", "Edit4"},   {"Label14", "Edit14"},
        {"Label10", "Edit11"},    {"Label16", "Edit16"}, {"Label17", "Edit17"}, {"Label7", "Edit8"},
        {"Label8", "Edit9"},      {"Label9", "Edit10"},  {"Label19", "Edit15"}, {"Label15", "ComboBox2"},
        {"Label18", "ComboBox5"}, {"Label12", "Edit13"}, {"Label11", "Edit12"}, {"Label13", "Edit1"},
        {"Label4", "Edit5"},      {"Label5", "Edit6"},   {"Label6", "Edit7"}};
    for (const auto& [label, input] : feasibility)
        QTest::addRow("feasibility %s", label) << "N44" << label << input;
}

void TestKeyboard::buddies()
{
    QFETCH(QString, command);
    QFETCH(QString, label);
    QFETCH(QString, input);

    QWidget* window = open(command);
    QVERIFY(window);
    auto* caption = window->findChild<QLabel*>(label);
    QVERIFY(caption);
    QVERIFY(caption->buddy());
    QCOMPARE(caption->buddy()->objectName(), input);
    // A buddy label stands beside its field: on the same line, or just above it.
    const QRect l(caption->mapTo(window, QPoint(0, 0)), caption->size());
    const QRect f(caption->buddy()->mapTo(window, QPoint(0, 0)), caption->buddy()->size());
    const bool sameLine = l.top() < f.bottom() && f.top() < l.bottom() && l.right() <= f.left();
    const bool above = l.bottom() <= f.top() && f.top() - l.bottom() < 12 && l.left() <= f.left() + 2;
    QVERIFY2(sameLine || above, qPrintable(label));
}

// ---------------------------------------------------------------------------------------

void TestKeyboard::addWindowRows()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("hydroelevator") << "N12";
    QTest::newRow("control valve") << "N13";
    QTest::newRow("mixing valve") << "N14";
    QTest::newRow("regulator") << "N27";
    QTest::newRow("individual heat point") << "N35";
    QTest::newRow("block heat point") << "N36";
    QTest::newRow("plate heat exchanger") << "N2";
    QTest::newRow("feasibility") << "N44";
    QTest::newRow("factory information") << "N5";
    QTest::newRow("contacts") << "N10";
}

void TestKeyboard::everyFieldNamed_data()
{
    addWindowRows();
}

// What a screen reader says for each field: the caption of its buddy label or its own
// accessible name; never nothing, and the name of its buddy where it has one.
void TestKeyboard::everyFieldNamed()
{
    QFETCH(QString, command);
    QWidget* window = open(command);
    QVERIFY(window);
    QHash<const QWidget*, std::pair<QString, QString>> captions; // field -> label's name and caption
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy())
            captions.insert(label->buddy(), {label->objectName(), label->text()});
    }
    int fields = 0;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!(qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w)
              || qobject_cast<QCheckBox*>(w) || qobject_cast<QPushButton*>(w)))
            continue;
        if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget()))
            continue;
        ++fields;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        QVERIFY(face);
        const QString name = face->text(QAccessible::Name).trimmed();
        QVERIFY2(!name.isEmpty(), qPrintable(w->objectName()));
        if (!captions.contains(w)) {
            // No label of its own beside it ("/" separators, unit lists, text areas in a
            // titled group): it carries its own name.
            QVERIFY2(!w->accessibleName().isEmpty() || qobject_cast<QAbstractButton*>(w), qPrintable(w->objectName()));
            continue;
        }
        // Labelled by its buddy: the relation a screen reader follows, and for an edit the
        // caption as its name.
        bool labelled = false;
        for (const auto& [other, relation] : face->relations(QAccessible::Label))
            labelled = labelled || (other->object() && other->object()->objectName() == captions.value(w).first);
        QVERIFY2(labelled, qPrintable(w->objectName()));
        if (qobject_cast<QLineEdit*>(w) && w->accessibleName().isEmpty())
            QCOMPARE(name, captions.value(w).second);
    }
    QVERIFY(fields > 0);
}

// ---------------------------------------------------------------------------------------

// The main window has no fields; every command is in its menu, which the Alt key hands to
// the arrow keys: Alt, Right to the menu, Down into it, Down to the item, Enter.
void TestKeyboard::mainMenuByKeyboard_data()
{
    QTest::addColumn<int>("rights");
    QTest::addColumn<int>("downs"); // -1: the menu bar's own command
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");

    QTest::newRow("hydroelevator") << 1 << 0 << "SelectRtForm"
                                   << core::selectionCaption(core::SelectionMode::Hydroelevator);
    QTest::newRow("control valve") << 1 << 1 << "SelectRtForm"
                                   << core::selectionCaption(core::SelectionMode::ControlValve);
    QTest::newRow("regulator") << 1 << 3 << "SelectRtForm" << core::selectionCaption(core::SelectionMode::Regulator);
    QTest::newRow("individual heat point")
        << 2 << 0 << "OprList" << core::questionnaireCaption(core::QuestionnaireKind::IndividualHeatPoint);
    QTest::newRow("plate heat exchanger")
        << 2 << 2 << "OprList" << core::questionnaireCaption(core::QuestionnaireKind::PlateHeatExchanger);
    QTest::newRow("feasibility") << 3 << -1 << "TexOb" << QStringLiteral("Технико-экономическое обоснование");
    QTest::newRow("objects") << 4 << 0 << "ObjectsForm" << QStringLiteral("Объекты");
    QTest::newRow("version") << 5 << 0 << "" << TMainForm::kVersionMessage;
}

void TestKeyboard::mainMenuByKeyboard()
{
    QFETCH(int, rights);
    QFETCH(int, downs);
    QFETCH(QString, window);
    QFETCH(QString, caption);

    TMainForm* main = program->MainForm.get();
    auto* bar = main->findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
    QVERIFY(bar);
    QTest::keyClick(main, Qt::Key_Alt, Qt::AltModifier);
    QVERIFY(bar->activeAction());
    for (int i = 0; i < rights; ++i)
        QTest::keyClick(bar, Qt::Key_Right);
    if (downs >= 0) {
        QTest::keyClick(bar, Qt::Key_Down);
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
    } else {
        QTest::keyClick(bar, Qt::Key_Return);
    }
    if (window.isEmpty()) {
        QCOMPARE(messages->texts, QStringList{caption});
        return;
    }
    QWidget* opened = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == window)
            opened = w;
    }
    QVERIFY(opened);
    QVERIFY(opened->isVisible());
    QCOMPARE(opened->windowTitle(), caption);
    QVERIFY(!main->isEnabled());
}

// ---------------------------------------------------------------------------------------

namespace {

// Alt and a letter, as the keyboard sends them with the Russian layout: the key of the
// capital letter, the small letter as text.
void altLetter(QWidget* target, QChar letter)
{
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key(letter.toUpper().unicode()), QString(letter.toLower()),
                        Qt::AltModifier);
}

// A letter typed in an open menu: its item with that letter marked.
void letter(QWidget* target, QChar letter)
{
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key(letter.toUpper().unicode()), QString(letter.toLower()),
                        Qt::NoModifier);
}

// Where the keys go: the control that has the focus, or the window itself.
QWidget* keyTarget(QWidget* window)
{
    QWidget* focused = QApplication::focusWidget();
    return focused && focused->window() == window ? focused : window;
}

QWidget* topLevel(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name)
            return w;
    }
    return nullptr;
}

} // namespace

void TestKeyboard::menuMnemonics_data()
{
    QTest::addColumn<QString>("command"); // the window: empty for the main window
    QTest::addColumn<QString>("keys");    // Alt with the first letter, then letters typed in the menu
    QTest::addColumn<QString>("menu");    // the menu that opens, if any
    QTest::addColumn<QString>("opens");   // the window that opens, if any
    QTest::addColumn<bool>("closes");     // the working window closes

    QTest::newRow("main, Файл") << ""
                                << "ф"
                                << "N1"
                                << "" << false;
    QTest::newRow("main, Подбор оборудования") << ""
                                               << "п"
                                               << "N3"
                                               << "" << false;
    QTest::newRow("main, Заполнение опросноых листов") << ""
                                                       << "з"
                                                       << "N4"
                                                       << "" << false;
    QTest::newRow("main, Помощь") << ""
                                  << "м"
                                  << "hhhhhhh1"
                                  << "" << false;
    QTest::newRow("main, ТЭО") << ""
                               << "т"
                               << ""
                               << "TexOb" << false;
    QTest::newRow("feasibility, Файл") << "N44"
                                       << "ф"
                                       << "N1"
                                       << "" << false;
    QTest::newRow("feasibility, Файл, Выход") << "N44"
                                              << "фв"
                                              << ""
                                              << "" << true;
    QTest::newRow("selection, Выход") << "N12"
                                      << "в"
                                      << ""
                                      << "" << true;
}

// Alt and the marked letter of a menu opens it (or runs the command of an item without a
// menu); a letter typed in the open menu runs its item.
void TestKeyboard::menuMnemonics()
{
    QFETCH(QString, command);
    QFETCH(QString, keys);
    QFETCH(QString, menu);
    QFETCH(QString, opens);
    QFETCH(bool, closes);

    QWidget* window = command.isEmpty() ? program->MainForm.get() : open(command);
    QVERIFY(window);
    QVERIFY(testsupport::waitForActive(window));
    altLetter(keyTarget(window), keys.at(0));
    for (QChar c : keys.mid(1)) {
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        letter(popup, c);
    }
    if (!menu.isEmpty()) {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(popup);
        QCOMPARE(popup->objectName(), menu);
        QCOMPARE(popup->menuAction()->text().remove(QLatin1Char('&')).size(),
                 popup->menuAction()->text().size() - 1); // one letter marked
        QTest::keyClick(popup, Qt::Key_Escape);
    }
    if (!opens.isEmpty()) {
        QWidget* opened = topLevel(opens);
        QVERIFY(opened);
        QVERIFY(opened->isVisible());
        QVERIFY(!program->MainForm->isEnabled());
    }
    if (!command.isEmpty()) {
        QCOMPARE(window->isVisible(), !closes);
        QCOMPARE(program->MainForm->isEnabled(), closes);
    }
}

void TestKeyboard::menuBarByF10_data()
{
    QTest::addColumn<QString>("command"); // the window: empty for the main window
    QTest::addColumn<QString>("first");   // the menu bar's item marked by F10
    QTest::addColumn<int>("rights");      // then Right so many times, Down (or Enter) and Enter
    QTest::addColumn<int>("downs");       // Down so many times in the menu; -1: Enter on the bar item
    QTest::addColumn<QString>("opens");   // the window that opens; empty: the working window closes
    QTest::newRow("main, feasibility") << ""
                                       << "N1" << 3 << -1 << "TexOb";
    QTest::newRow("main, block heat point") << ""
                                            << "N1" << 2 << 1 << "OprList";
    QTest::newRow("feasibility, Выход") << "N44"
                                        << "N1" << 0 << 3 << "";
    QTest::newRow("selection, Выход") << "N13"
                                      << "NSaveToObject" << 1 << -1 << "";
}

// F10 hands the menu bar to the keyboard, its first item marked; the arrow keys and Enter go
// on from there, as after the Alt key.
void TestKeyboard::menuBarByF10()
{
    QFETCH(QString, command);
    QFETCH(QString, first);
    QFETCH(int, rights);
    QFETCH(int, downs);
    QFETCH(QString, opens);

    QWidget* window = command.isEmpty() ? program->MainForm.get() : open(command);
    QVERIFY(window);
    QVERIFY(testsupport::waitForActive(window));
    auto* bar = window->findChild<QMenuBar*>();
    QVERIFY(bar);
    QTest::keyClick(keyTarget(window), Qt::Key_F10);
    QVERIFY(bar->activeAction());
    QCOMPARE(bar->activeAction()->objectName(), first);
    QVERIFY(!QApplication::activePopupWidget()); // marked, not yet opened
    QCOMPARE(QApplication::focusWidget(), bar);

    for (int i = 0; i < rights; ++i)
        QTest::keyClick(bar, Qt::Key_Right);
    if (downs >= 0) {
        QTest::keyClick(bar, Qt::Key_Down);
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
    } else {
        QTest::keyClick(bar, Qt::Key_Return);
    }
    if (opens.isEmpty()) {
        QVERIFY(!window->isVisible());
        QVERIFY(program->MainForm->isEnabled());
        return;
    }
    QWidget* opened = topLevel(opens);
    QVERIFY(opened);
    QVERIFY(opened->isVisible());
    QVERIFY(!program->MainForm->isEnabled());
}

void TestKeyboard::escapeCloses_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("focused"); // the control that has the keyboard when Esc is pressed
    QTest::newRow("hydroelevator") << "N12"
                                   << "Edit1";
    QTest::newRow("regulator, a list") << "N27"
                                       << "ComboBox5";
    QTest::newRow("individual heat point, text area") << "N35"
                                                      << "Memo3";
    QTest::newRow("block heat point") << "N36"
                                      << "Edit1";
    QTest::newRow("plate heat exchanger, a button") << "N2"
                                                    << "Button2";
    QTest::newRow("feasibility") << "N44"
                                 << "Edit2";
    QTest::newRow("factory information") << "N5"
                                         << "Memo1";
    QTest::newRow("contacts") << "N10"
                              << "Memo2";
    QTest::newRow("objects") << "NObjects"
                             << "EditSearch";
}

// Esc closes a working window as its exit command does, wherever the keyboard is in it: the
// main window takes over, and what was typed is there at the next opening.
void TestKeyboard::escapeCloses()
{
    QFETCH(QString, command);
    QFETCH(QString, focused);
    QWidget* window = open(command);
    QVERIFY(window);
    auto* control = window->findChild<QWidget*>(focused);
    QVERIFY(control);
    control->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), control);
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (edit)
        QTest::keyClicks(edit, QStringLiteral("7"));
    const QString typed = edit ? edit->text() : QString();

    // A changed study asks whether to save its blank first, as "Выход" does: "Нет".
    messages->choiceAnswers = {1};
    QTest::keyClick(control, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QVERIFY(program->MainForm->isEnabled());
    QVERIFY(messages->texts.isEmpty());

    QCOMPARE(fixture->open(command), window);
    if (edit)
        QCOMPARE(edit->text(), typed);
}

// ---------------------------------------------------------------------------------------

void TestKeyboard::picturesForThePixelDensity_data()
{
    QTest::addColumn<QString>("command"); // empty: the main window
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("file");

    const std::pair<const char*, const char*> map[] = {{"Image2", "temperature_controller"},
                                                       {"Image5", "hydroelevator"},
                                                       {"Image1", "control_valve"},
                                                       {"Image4", "mixing_valve"},
                                                       {"Image6", "plate_exchanger"},
                                                       {"Image8", "mesh_filter"},
                                                       {"Image3", "control_cabinet"},
                                                       {"Image11", "mud_separator"},
                                                       {"Image12", "block_heat_point"},
                                                       {"Image7", "ball_valve"},
                                                       {"Image9", "check_valve"},
                                                       {"Image10", "pressure_regulator"}};
    for (const auto& [picture, file] : map)
        QTest::newRow(picture) << "" << picture << QStringLiteral(":/pictures/%1.jpg").arg(QLatin1String(file));
    QTest::newRow("factory") << "N5"
                             << "Image1"
                             << ":/pictures/factory.jpg";
}

// Each picture has a pixel for every device pixel of its box: made for the screen's pixel
// ratio and drawn from a picture at least that large (never enlarged, which blurs).
void TestKeyboard::picturesForThePixelDensity()
{
    QFETCH(QString, command);
    QFETCH(QString, picture);
    QFETCH(QString, file);

    QWidget* window = command.isEmpty() ? program->MainForm.get() : open(command);
    QVERIFY(window);
    auto* label = window->findChild<QLabel*>(picture);
    QVERIFY(label);
    const QPixmap shown = label->pixmap();
    QVERIFY(!shown.isNull());
    const qreal dpr = label->devicePixelRatioF();
    QCOMPARE(shown.devicePixelRatio(), dpr);
    const QSizeF box = QSizeF(label->size()) * dpr;
    const QSize pixels = shown.size();
    QVERIFY2(qAbs(pixels.width() - box.width()) <= 1 || qAbs(pixels.height() - box.height()) <= 1,
             qPrintable(QStringLiteral("%1x%2 in %3x%4")
                            .arg(pixels.width())
                            .arg(pixels.height())
                            .arg(box.width())
                            .arg(box.height())));
    QVERIFY(pixels.width() <= box.width() + 1 && pixels.height() <= box.height() + 1);
    const QSize source = QImageReader(file).size();
    QVERIFY2(pixels.width() <= source.width() && pixels.height() <= source.height(),
             qPrintable(
                 QStringLiteral("%1 enlarged from %2 px to %3 px").arg(file).arg(source.width()).arg(pixels.width())));
}

void TestKeyboard::nothingCutOff_data()
{
    addWindowRows();
}

// Every visible control lies wholly inside the control that holds it and inside the window.
void TestKeyboard::nothingCutOff()
{
    QFETCH(QString, command);
    QWidget* window = open(command);
    QVERIFY(window);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (!(qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w) || qobject_cast<QComboBox*>(w)
              || qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QCheckBox*>(w)))
            continue;
        if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget()))
            continue;
        QWidget* holder = w->parentWidget();
        QVERIFY2(holder->rect().contains(w->geometry()),
                 qPrintable(QStringLiteral("%1 outside %2").arg(w->objectName(), holder->objectName())));
        const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
        QVERIFY2(window->rect().contains(inWindow), qPrintable(w->objectName()));
        if (qobject_cast<QPushButton*>(w) || qobject_cast<QCheckBox*>(w))
            QVERIFY2(w->height() >= w->minimumSizeHint().height(), qPrintable(w->objectName()));
    }
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
