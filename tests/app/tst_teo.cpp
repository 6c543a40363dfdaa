// The feasibility study window as the user meets it: opened from the main window, the
// system list enabling the groups, the calculation into the report area, the export of the
// report to a workbook (read back with openpyxl) and the blank files.

#include "teodefaults.h"
#include "testsupport.h"
#include "xlsxreader.h"

#include "app/Main.h"
#include "app/Teo.h"
#include "app/textlines.h"
#include "core/base/numbers.h"
#include "core/teo/teoblank.h"
#include "core/teo/teoblanktail.h"
#include "core/teo/teocalc.h"
#include "core/teo/teoreport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QFileDialog>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <cstring>
#include <limits>

using testsupport::MessageRecorder;

namespace {

// The name the window shows before anyone types. It is 25 characters long, two blanks after the
// town included, and tests compare it exactly: as the length byte of a saved blank, as the offered
// file name and, behind "ТЭО", as a sheet name of 28 characters, which still fits the 31 that
// Excel allows.
const QString kDefaultName = QStringLiteral("г. Город  ул. Улица д. 10");

// Reads one real of a saved blank. There is no bounds check, so the caller must know that eight
// bytes follow the offset; the tests compare the file's size first or read from a blank whose save
// they have already verified.
double realAt(const QByteArray& bytes, int offset)
{
    // The bytes are put together as a little-endian integer, so the result does not depend on the
    // byte order of the machine, and the offset need not be aligned for a double.
    const quint64 bits = qFromLittleEndian<quint64>(bytes.constData() + offset);
    double v = 0;
    // Copying the bits is the defined way to view an integer as a double; a cast of the pointer
    // would break the aliasing rules.
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// A file that cannot be opened and an empty file both give an empty array. Callers that compare
// the size therefore fail on a missing file without a separate check.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Drives the study window through the program's own controls, as a user would, and reads the
// results back from the report area, the saved blanks and the exported workbooks. Qt Test calls
// init() before each test or data row and cleanup() after it, so a row starts with a new program,
// a new folder and empty dialog scripts. A test queues the answers to dialogs and questions before
// the click that brings them up, because those calls block; afterwards it checks what was asked.
// Private slots ending in _data supply the rows of the test with the same name.
class TestTeoWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void opensAndCloses_data();
    void opensAndCloses();
    void controlsAtStart_data();
    void controlsAtStart();
    void systemListEnablesGroups_data();
    void systemListEnablesGroups();
    void settingSystemFromCodeRunsNoHandler();
    void calculatesEachMode_data();
    void calculatesEachMode();
    void noSystemKeepsReport();
    void divisionByZeroShowsErrorAndKeepsLines();
    void exportNeedsReport();
    void exportRowsAreDisplayedLines();
    void exportChartOfLastCalculation_data();
    void exportChartOfLastCalculation();
    void exportWithoutPaybackHasNoChart();
    void exportOnlyAfterCompletedCalculation();
    void exportKeepsNameOfCalculation_data();
    void exportKeepsNameOfCalculation();
    void exportShowsHotWaterFigures();
    void exportWithLongObjectName();
    void exportWrappedNamePushesPriceLine();
    void saveWritesWholeRecordAndRestoresMode();
    void saveRefusedForBadNumber();
    void cancelledSaveWritesNothing();
    void loadRestoresEveryInput();
    void loadOfUnlistedHoursKeepsHourLists();
    void cancelledLoadChangesNothing();
    void objectNameTakesWhatBlankKeeps();
    void fileMenuSeparatorShowsNoText();
    void keypadDecimalTypesComma();
    void messageTakesUserToField_data();
    void messageTakesUserToField();
    void shortFileRefused();
    void impossibleInputTakesUserToField_data();
    void impossibleInputTakesUserToField();
    void emptyGreyedFieldNeverBlocks();
    void blankKeepsEconomicFigures();
    void recordAloneLoadsDefaultFigures();
    void brokenTailRefused_data();
    void brokenTailRefused();
    void loadRefusesWhatIsNoBlank_data();
    void loadRefusesWhatIsNoBlank();
    void saveAsksBeforeLosingCharacters_data();
    void saveAsksBeforeLosingCharacters();
    void dialogsRememberOwnFiles();
    void realFileDialogs();
    void buildingTypeGreysSetbackInputs();
    void buildingTypeKeepsNightTemperatureInBand_data();
    void buildingTypeKeepsNightTemperatureInBand();
    void residentialRefusalTakesUserToNightTemperature();
    void residentialBlankRoundTrip();
    void wholeNumberFieldsNamed_data();
    void wholeNumberFieldsNamed();
    void staleExportAsks_data();
    void staleExportAsks();
    void closeAsksToSaveChangedStudy_data();
    void closeAsksToSaveChangedStudy();
    void programCloseAsksToSaveChangedStudy();
    void saveOffersObjectName();
    void tabFollowsFillingOrder_data();
    void tabFollowsFillingOrder();
    void residentialStudyExported();

private:
    // Finds a control of the study window by its object name. The name is taken as Latin-1, so a
    // test holding a QString passes toLatin1().constData(); the temporary lives until the end of
    // the statement, which is long enough for the lookup.
    template <typename T>
    T* w(const char* name) const
    {
        return testsupport::child<T>(teo, QString::fromLatin1(name));
    }
    // Chooses a system the way the user does, so the window's handler runs and the groups are
    // enabled or greyed. Setting the list's index directly skips that handler, as
    // settingSystemFromCodeRunsNoHandler() shows, and a test doing so would work on a window in
    // the wrong state.
    void chooseSystem(core::TeoMode mode);
    // Takes the list's item number, which suits data rows: 0 for no system, 1 heating, 2 hot
    // water, 3 both.
    void chooseSystem(int item);
    void chooseUnits();
    void click(const char* button) { QTest::mouseClick(w<QPushButton>(button), Qt::LeftButton); }
    void trigger(const char* action) { w<QAction>(action)->trigger(); }
    QStringList reportLines() const;
    QHash<QString, QString> shownInputs() const;

    // Owns the program under test. The raw pointers below are taken from it in init() and dangle
    // once cleanup() has reset it, so they must not be used between two rows.
    std::unique_ptr<testsupport::ProgramFixture> fixture;
    app::Program* program = nullptr;
    TMainForm* main = nullptr;
    TTexOb* teo = nullptr;
    MessageRecorder* messages = nullptr;
    // A folder of its own for each row, removed with its contents when the pointer is reset. Tests
    // can therefore reuse names such as "object.teo" and can expect the folder to be empty at the
    // start.
    std::unique_ptr<QTemporaryDir> dir;
    QStringList dialogCalls; // "save:<offered file>" / "open:<offered file>"
    // The paths the next file dialogs return, taken from the front. An empty list, like an empty
    // string in it, stands for a cancelled dialog, so a test that expects a file must queue one
    // answer per dialog.
    QStringList dialogAnswers;
};

// Builds the state each row starts from. The test object itself lives through the whole run, so
// the lists filled by the previous row have to be cleared here. When one of the QVERIFY checks
// fails, Qt Test does not run the test function, which would otherwise use a null or unexposed
// window.
void TestTeoWindow::init()
{
    dir = std::make_unique<QTemporaryDir>();
    dialogCalls.clear();
    dialogAnswers.clear();
    fixture = std::make_unique<testsupport::ProgramFixture>();
    // Stands in for both file dialogs. The call is noted before the answer is looked up, so a
    // cancelled dialog appears in dialogCalls too, and a test can tell "asked and cancelled" from
    // "never asked".
    fixture->fileDialog = [this](QWidget*, bool saving, const QString& lastFile) {
        // The plus binds tighter than the stream operator, so the prefix and the offered file go
        // in as one entry, such as "open:" when no file is offered.
        dialogCalls << (saving ? QStringLiteral("save:") : QStringLiteral("open:")) + lastFile;
        return dialogAnswers.isEmpty() ? QString() : dialogAnswers.takeFirst();
    };
    program = fixture->program.get();
    messages = &fixture->messages;
    main = fixture->main();
    teo = fixture->open<TTexOb>(QStringLiteral("N44"));
    QVERIFY(teo);
    // Waiting for the window to be exposed matters because later steps send mouse and key events
    // and compare control widths, which need a window that is really shown and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(teo));
}

// The order counts: the program goes first, and with it whatever may still use the folder, and
// then the folder is deleted.
void TestTeoWindow::cleanup()
{
    fixture.reset();
    dir.reset();
}

void TestTeoWindow::chooseSystem(core::TeoMode mode)
{
    // The number of the mode is used directly as the item index, so the order of the items in
    // ComboBox3 has to match the values of core::TeoMode. If one is reordered, the tests choose
    // the wrong system.
    testsupport::choose(w<QComboBox>("ComboBox3"), static_cast<int>(mode));
}

void TestTeoWindow::chooseSystem(int item)
{
    // Going through teoModeOfItem() and back to an index makes the tests use the program's own
    // mapping of items to modes rather than a second one kept here.
    chooseSystem(core::teoModeOfItem(item));
}

// Sets both units, whatever the mode, so one helper serves heating, hot water and both. Item 0 is
// the prompt "Выберите величину", which the calculation refuses; item 2 is Gcal/h, the unit in
// which a loaded blank shows its loads.
void TestTeoWindow::chooseUnits()
{
    w<QComboBox>("ComboBox4")->setCurrentIndex(2);
    w<QComboBox>("ComboBox1")->setCurrentIndex(2);
}

// Gives the report as lines, before any wrapping in the report area. "a", "b" and a closing line
// break split into three parts, the last one empty, and that part is dropped. One part at most
// goes, so a report that itself ends with an empty line still shows it as its last entry. An empty
// report area gives an empty list.
QStringList TestTeoWindow::reportLines() const
{
    QStringList lines = teo->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // every report line ends with a line break
    return lines;
}

void TestTeoWindow::opensAndCloses_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("menu Выход") << true;
    QTest::newRow("close box") << false;
}

// Checks that both ways of closing behave alike: the main window is disabled while the study is
// open and comes back afterwards. The window is hidden rather than destroyed, which is why the
// pointer teo is still good after closing and the typed name is there when it is reopened.
void TestTeoWindow::opensAndCloses()
{
    QFETCH(bool, byMenu);
    QVERIFY(teo->isVisible());
    QVERIFY(!main->isEnabled());
    QCOMPARE(teo->windowTitle(), QStringLiteral("Технико-экономическое обоснование"));
    // Changes an input on purpose. Without a change the close would ask nothing, and the answer
    // queued below would stay unused.
    w<QLineEdit>("Edit2")->setText(QStringLiteral("объект"));
    messages->choiceAnswers << 1; // "Нет": do not save the blank
    if (byMenu) {
        QCOMPARE(testsupport::caption(w<QAction>("N5")), QStringLiteral("Выход"));
        trigger("N5");
    } else {
        teo->close();
    }
    QVERIFY(!teo->isVisible());
    QVERIFY(main->isEnabled());
    // Reopened, it shows what the user left.
    main->findChild<QAction*>(QStringLiteral("N44"))->trigger();
    QVERIFY(teo->isVisible());
    QCOMPARE(w<QLineEdit>("Edit2")->text(), QStringLiteral("объект"));
}

// Texts are compared character for character, trailing blanks and spelling included, so a
// corrected caption has to be corrected here as well. The enabled column is the effective state: a
// field inside a greyed group counts as disabled even if nobody disabled the field itself.
void TestTeoWindow::controlsAtStart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("Edit2") << "Edit2" << kDefaultName << true;
    QTest::newRow("Edit3") << "Edit3"
                           << "1606,29" << true;
    QTest::newRow("Edit4") << "Edit4"
                           << "220" << true;
    QTest::newRow("Edit14") << "Edit14"
                            << "573,82" << false;
    QTest::newRow("Label14") << "Label14"
                             << "Стоимость работ по установке системы регулирования (тыс. руб)." << false;
    QTest::newRow("Edit9") << "Edit9"
                           << "-4,6" << false;
    QTest::newRow("Edit11") << "Edit11"
                            << "0,15" << false;
    QTest::newRow("Edit12") << "Edit12"
                            << "0,11" << false;
    QTest::newRow("Label4") << "Label4"
                            << "Температура холодно (водопроводной) воды в летний период" << false;
    QTest::newRow("CheckBox2") << "CheckBox2"
                               << "Снижать температуру    " << false;
    QTest::newRow("GroupBox1") << "GroupBox1"
                               << "Ситема отопления" << false;
    QTest::newRow("GroupBox2") << "GroupBox2"
                               << "Система горячего водоснабжения" << false;
    // The set-back runs from 17 to 09, that is 7 hours to midnight and 9 after it. The blank saved
    // from these defaults holds the resulting 16 hours, not the two list entries.
    QTest::newRow("ComboBox2") << "ComboBox2"
                               << "17" << false;
    QTest::newRow("ComboBox5") << "ComboBox5"
                               << "09" << false;
    QTest::newRow("ComboBox3") << "ComboBox3"
                               << "Выберите систему для расчета" << true;
    QTest::newRow("ComboBox4") << "ComboBox4"
                               << "Выберите величину" << false;
    QTest::newRow("ComboBox1") << "ComboBox1"
                               << "Выберите величину" << false;
    QTest::newRow("Button1") << "Button1"
                             << "Экспорт в Excel" << true;
    QTest::newRow("Button2") << "Button2"
                             << "Рассчитать ТЭО" << true;
}

// Reads the text in the way that fits the kind of control. A control of another kind leaves the
// text empty and so fails the comparison; a new kind in the rows needs its own branch here.
void TestTeoWindow::controlsAtStart()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QWidget* widget = teo->findChild<QWidget*>(name);
    QVERIFY(widget);
    QString shown;
    if (auto* e = qobject_cast<QLineEdit*>(widget))
        shown = e->text();
    else if (auto* l = qobject_cast<QLabel*>(widget))
        shown = l->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(widget))
        shown = b->text();
    else if (auto* g = qobject_cast<QGroupBox*>(widget))
        shown = g->title();
    else if (auto* c = qobject_cast<QComboBox*>(widget))
        shown = c->currentText();
    QCOMPARE(shown, text);
    QCOMPARE(widget->isEnabled(), enabled);
    // Nothing is cut off: every caption fits its control.
    if (auto* l = qobject_cast<QLabel*>(widget))
        QVERIFY2(l->sizeHint().width() <= l->width() || l->wordWrap(), qPrintable(name));
    // Check boxes are covered as well, since QAbstractButton is their base class. The size hint is
    // the width the caption needs in the current font and style, so this fails when a caption
    // grows without its control growing.
    if (auto* b = qobject_cast<QAbstractButton*>(widget))
        QVERIFY2(b->sizeHint().width() <= b->width(), qPrintable(name));
    if (auto* c = qobject_cast<QComboBox*>(widget))
        QVERIFY2(c->sizeHint().width() <= c->width(), qPrintable(name));
}

// Each cost field belongs to a single mode: Edit13 to heating, Edit7 to hot water and Edit14 to
// both together. In mode 3 the two separate costs are therefore greyed although both groups are
// enabled. The last two rows choose twice, to show that a new choice also takes back what the
// earlier one enabled.
void TestTeoWindow::systemListEnablesGroups_data()
{
    QTest::addColumn<QList<int>>("modes");     // chosen in turn
    QTest::addColumn<QList<bool>>("expected"); // GroupBox1, GroupBox2, Edit14, Edit13, Edit7
    QTest::newRow("heating") << QList<int>{1} << QList<bool>{true, false, false, true, false};
    QTest::newRow("hot water") << QList<int>{2} << QList<bool>{false, true, false, false, true};
    QTest::newRow("both") << QList<int>{3} << QList<bool>{true, true, true, false, false};
    QTest::newRow("both, then none") << QList<int>{3, 0} << QList<bool>{false, false, false, false, false};
    QTest::newRow("heating, then hot water") << QList<int>{1, 2} << QList<bool>{false, true, false, false, true};
}

void TestTeoWindow::systemListEnablesGroups()
{
    QFETCH(QList<int>, modes);
    QFETCH(QList<bool>, expected);
    for (int mode : modes)
        chooseSystem(mode);
    // The list has the same order as the expected column; the labels below are checked by index
    // against it, so an entry added in the middle would shift them.
    const QList<bool> actual{w<QGroupBox>("GroupBox1")->isEnabled(), w<QGroupBox>("GroupBox2")->isEnabled(),
                             w<QLineEdit>("Edit14")->isEnabled(), w<QLineEdit>("Edit13")->isEnabled(),
                             w<QLineEdit>("Edit7")->isEnabled()};
    QCOMPARE(actual, expected);
    // A cost's caption is greyed with its field: entry 2 is Edit14, entry 3 Edit13 and entry 4
    // Edit7.
    QCOMPARE(w<QLabel>("Label14")->isEnabled(), expected[2]);
    QCOMPARE(w<QLabel>("Label12")->isEnabled(), expected[3]);
    QCOMPARE(w<QLabel>("Label6")->isEnabled(), expected[4]);
}

void TestTeoWindow::settingSystemFromCodeRunsNoHandler()
{
    // The index really moves from 0 to 3 here, so a handler tied to any change of the index would
    // enable the groups and fail the two checks below. Code in the program can thus set the list
    // without side effects, but must do the enabling itself.
    w<QComboBox>("ComboBox3")->setCurrentIndex(3);
    QVERIFY(!w<QGroupBox>("GroupBox1")->isEnabled());
    QVERIFY(!w<QLineEdit>("Edit14")->isEnabled());
    // The keyboard is the user's choice.
    auto* combo = w<QComboBox>("ComboBox3");
    // Back to item 0 first, so that one press of the Down key lands on item 1, heating.
    combo->setCurrentIndex(0);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), 1);
    QVERIFY(w<QGroupBox>("GroupBox1")->isEnabled());
}

// The figures come from the window's default inputs with loads in Gcal/h. A change of a default,
// of a formula or of the number of report lines has to be carried into these rows.
void TestTeoWindow::calculatesEachMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<QString>("paybackLine"); // followed by the three discounted lines
    QTest::addColumn<QString>("lastFigureLine");
    QTest::newRow("heating") << 1 << 41
                             << "4.     Срок окупаемости комплекса работ  по внедрению регуляторов расхода тепловой "
                                "энергии в системе отопления: 1,48 лет."
                             << "    Внутренняя норма доходности (ВНД) за 15 лет: 72,5 %";
    QTest::newRow("hot water") << 2 << 29
                               << "4.     Срок окупаемости комплекса работ  по внедрению регуляторов расхода тепловой "
                                  "энергии в системе ГВС: 2,98 лет."
                               << "    Внутренняя норма доходности (ВНД) за 15 лет: 38,1 %";
    QTest::newRow("both") << 3 << 59
                          << " Срок окупаемости комплекса работ  по внедрению регуляторов расхода тепловой энергии: "
                             "0,99 лет."
                          << "    Внутренняя норма доходности (ВНД) за 15 лет: 106,1 %";
}

// Addresses the closing block from the end, because the number of lines before it differs by mode.
// In the heating report of 41 lines the payback is at index 35, the three discounted figures at 36
// to 38, and index 40 is the empty last line.
void TestTeoWindow::calculatesEachMode()
{
    QFETCH(int, mode);
    QFETCH(int, lineCount);
    QFETCH(QString, paybackLine);
    QFETCH(QString, lastFigureLine);
    chooseSystem(mode);
    chooseUnits();
    click("Button2");
    QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->last()));
    const QStringList lines = reportLines();
    QCOMPARE(lines.size(), lineCount);
    QCOMPARE(lines.at(0), QStringLiteral("Технико-экономическое обоснование реконструкции ИТП"));
    QCOMPARE(lines.at(1), w<QComboBox>("ComboBox3")->itemText(mode));
    QCOMPARE(lines.at(lineCount - 6), paybackLine);
    QVERIFY(lines.at(lineCount - 5).startsWith(QStringLiteral("    Дисконтированный срок окупаемости (ставка 12,0 %")));
    QVERIFY(lines.at(lineCount - 4).startsWith(QStringLiteral("    Чистый дисконтированный доход за 15 лет: ")));
    QCOMPARE(lines.at(lineCount - 3), lastFigureLine);
    QCOMPARE(lines.at(lineCount - 1), QString());
    // The calculation also fills the window's record: the object name has arrived there without
    // any save.
    QCOMPARE(teo->teoBlank().ObjectName, kDefaultName);

    // A second press replaces the report.
    click("Button2");
    // Equal counts prove that the report area was cleared first; a report appended to the old one
    // would give 82 lines in the heating row.
    QCOMPARE(reportLines().size(), lineCount);
}

// A refusal for want of a system must come before the report area is cleared, so the earlier
// report is still there to read and export. This differs from a refusal for a bad input, which
// leaves just the header.
void TestTeoWindow::noSystemKeepsReport()
{
    chooseSystem(1);
    chooseUnits();
    click("Button2");
    const QStringList before = reportLines();
    chooseSystem(0);
    click("Button2");
    // Comparing the whole list, not just its last entry, also proves that no second message
    // followed.
    QCOMPARE(messages->texts, QStringList{QString::fromUtf16(core::kChooseSystemMessage)});
    QCOMPARE(reportLines(), before);
}

void TestTeoWindow::divisionByZeroShowsErrorAndKeepsLines()
{
    chooseSystem(1);
    chooseUnits();
    // A price of 0 is refused before the calculation now; an overflow still stops it.
    w<QLineEdit>("Edit11")->setText(QStringLiteral("1E305"));
    // 366 is the largest number of heating days the input check accepts, so the calculation starts
    // and fails later, in its arithmetic. 1E305 is likewise a valid finite number; it is a product
    // further on that passes the limit of a double, about 1.8E308.
    w<QLineEdit>("Edit4")->setText(QStringLiteral("366"));
    click("Button2");
    // The kind is compared as a list of one, so the failure must be reported once and as an error.
    QCOMPARE(messages->kinds, QList<app::MessageKind>{app::MessageKind::Critical});
    QVERIFY(messages->last().contains(QStringLiteral("деление на ноль")));
    QVERIFY(messages->last().contains(QStringLiteral("расход тепла")));
    const QStringList lines = reportLines();
    // The lines written before the failing step stay in the report area. The last one shows how
    // far the report got, which helps the user find the quantity named in the message.
    QCOMPARE(lines.last(), QStringLiteral(" -   ночное снижение температуры теплоносителя;"));
    QCOMPARE(lines.at(3), QStringLiteral("при стоимости одной Гкал 1606,29"));
    QVERIFY(teo->isVisible());
}

// The capture collects the workbooks the program opens after an export. An empty list shows that
// the refusal came before anything was opened.
void TestTeoWindow::exportNeedsReport()
{
    testsupport::SpreadsheetCapture& capture = fixture->workbooks;
    click("Button1");
    QCOMPARE(messages->texts, QStringList{QStringLiteral("Расчитайте ТЭО.")});
    QVERIFY(capture.opened.isEmpty());
}

// A workbook row is a displayed line, not a report line, so the expected rows are taken from the
// report area with its current wrapping. A change of the area's width or font changes the number
// of rows but should not break this test.
void TestTeoWindow::exportRowsAreDisplayedLines()
{
    testsupport::SpreadsheetCapture& capture = fixture->workbooks;
    chooseSystem(1);
    chooseUnits();
    click("Button2");
    click("Button1");
    QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->last()));
    QCOMPARE(capture.opened.size(), 1);

    const QStringList shown = app::displayedLines(w<QPlainTextEdit>("Memo1"));
    // Long report lines wrap in the report area, so there are more rows than report lines.
    QVERIFY(shown.size() > reportLines().size());

    // The file is read back by an independent reader, so what is checked is what was stored and
    // not what the program meant to store.
    const QJsonObject sheet = testsupport::firstSheet(testsupport::readWorkbook(capture.opened.first()));
    QCOMPARE(sheet.value("name").toString(), QStringLiteral("ТЭО") + kDefaultName);
    const QJsonObject cells = sheet.value("cells").toObject();
    const QJsonArray merges = sheet.value("merges").toArray();
    // The report's rows; below them, after one empty row, only the payback chart's table.
    const auto rowOf = [](const QString& a1) { return a1.section(QLatin1Char(':'), 0, 0).mid(1).toInt(); };
    // Counts the names that lie within the report's rows. The table of the chart is further down
    // the sheet and would otherwise upset the totals.
    const auto reportRows = [&](const QStringList& names) {
        int n = 0;
        for (const QString& name : names)
            n += rowOf(name) <= shown.size() ? 1 : 0;
        return n;
    };
    QStringList mergeNames;
    for (const QJsonValue& m : merges)
        mergeNames << m.toString();
    // Together with the check of "A:E" for each row in the loop below, the equal count means one
    // merged range per report row and no other.
    QCOMPARE(reportRows(mergeNames), shown.size());
    for (const QString& name : mergeNames + cells.keys())
        QVERIFY2(rowOf(name) != shown.size() + 1, qPrintable(name));
    // Empty lines have no cell text in the reader's result. Counting the non-empty ones lets the
    // check after the loop show that the report rows hold no text besides the one in column A.
    int textRows = 0;
    for (int i = 0; i < shown.size(); ++i) {
        const QString a = QStringLiteral("A%1").arg(i + 1);
        QVERIFY(merges.contains(QStringLiteral("A%1:E%1").arg(i + 1)));
        const QJsonObject cell = cells.value(a).toObject();
        QCOMPARE(cell.value("text").toString(), shown.at(i));
        if (!shown.at(i).isEmpty()) {
            ++textRows;
            // Centring goes by row number: the first four rows are the heading, the rest is
            // left-aligned. With the default name the fourth row is the price line.
            QCOMPARE(cell.value("align").toString(), i < 4 ? QStringLiteral("center") : QStringLiteral("left"));
            QVERIFY(cell.value("bold").toBool());
        }
    }
    QCOMPARE(reportRows(cells.keys()), textRows);
    QCOMPARE(sheet.value("widths").toObject().value("C").toDouble(), 14.0);
    // The 236-character bullet occupies several rows.
    const QString bullet = QStringLiteral(" -   экономия тепловой энергии за счет поддержания комфортной");
    // Looks for the first row of the long bullet. The bound stops the search when the bullet is
    // missing, and the check after the loop then reports it instead of reading past the end.
    int first = 0;
    while (first < shown.size() && !shown.at(first).startsWith(bullet))
        ++first;
    QVERIFY(first < shown.size());
    // The bullet's last word is not in its first row, so the text was really wrapped and not cut
    // or written whole.
    QVERIFY(!shown.at(first).endsWith(QStringLiteral("воздуха;")));
}

// A report whose calculation stopped with a message (a unit not chosen, a division by zero)
// is not exported: the export answers as it does for an empty report. A completed
// calculation afterwards is exported again.
void TestTeoWindow::exportOnlyAfterCompletedCalculation()
{
    // Runs through three states in one window: refused for a missing unit, stopped by an overflow,
    // completed. The order matters, since the last part shows that the two failures do not block a
    // later export.
    testsupport::SpreadsheetCapture& capture = fixture->workbooks;
    const QString calculateFirst = QString::fromUtf16(core::kCalculateFirstMessage);
    // With both systems chosen both units are needed. Setting just the hot-water unit lets the
    // calculation write the header and then stop at the heating unit.
    chooseSystem(3);
    w<QComboBox>("ComboBox1")->setCurrentIndex(2); // ComboBox4 stays at "Выберите величину"
    click("Button2");
    QCOMPARE(messages->texts, QStringList{QStringLiteral("Выберите величину измерения нагрузки")});
    QCOMPARE(reportLines().size(), 5); // the header stays in the report area
    messages->clear();
    click("Button1");
    QCOMPARE(messages->texts, QStringList{calculateFirst});
    QVERIFY(capture.opened.isEmpty());

    w<QComboBox>("ComboBox4")->setCurrentIndex(2);
    w<QLineEdit>("Edit11")->setText(QStringLiteral("1E305")); // an overflow stops the calculation
    w<QLineEdit>("Edit4")->setText(QStringLiteral("366"));
    messages->clear();
    click("Button2");
    QCOMPARE(messages->kinds, QList<app::MessageKind>{app::MessageKind::Critical});
    messages->clear();
    click("Button1");
    QCOMPARE(messages->texts, QStringList{calculateFirst});
    QVERIFY(capture.opened.isEmpty());

    // Puts the defaults back so that the calculation can complete; nothing but the two changed
    // fields stood in its way.
    w<QLineEdit>("Edit11")->setText(QStringLiteral("0,15"));
    w<QLineEdit>("Edit4")->setText(QStringLiteral("220"));
    messages->clear();
    click("Button2");
    QVERIFY(messages->texts.isEmpty());
    // Choosing no system leaves the completed report, which stays exportable.
    chooseSystem(0);
    // This press is refused for want of a system. It must not discard the completed state, or the
    // export below would ask for a calculation again.
    click("Button2");
    QCOMPARE(messages->texts, QStringList{QString::fromUtf16(core::kChooseSystemMessage)});
    messages->clear();
    messages->choiceAnswers << 1; // the system list changed: "Экспортировать прежний расчет"
    click("Button1");
    QVERIFY(messages->texts.isEmpty());
    QCOMPARE(capture.opened.size(), 1);
}

// The workbook of a report carries the name of the calculation that made the report: its
// file, its sheet and row 3 alike, whatever is typed or loaded after the calculation.
void TestTeoWindow::exportKeepsNameOfCalculation_data()
{
    // In all three rows the name in the window differs from the calculated one at the time of the
    // export, once by a load, once by typing and once by both.
    QTest::addColumn<bool>("loadBlank");
    QTest::addColumn<QString>("typedAfter");
    QTest::newRow("after a load") << true << QString();
    QTest::newRow("after typing a new name") << false << QStringLiteral("Больница");
    QTest::newRow("after a load and typing") << true << QStringLiteral("Больница");
}

// Calculates under one name, changes the name afterwards and then exports the old calculation. The
// export has to use the name stored with the report; reading the field or the record at that
// moment would give the kindergarten or the hospital.
void TestTeoWindow::exportKeepsNameOfCalculation()
{
    QFETCH(bool, loadBlank);
    QFETCH(QString, typedAfter);
    const QString school = QStringLiteral("Объект А — школа");
    const QString kindergarten = QStringLiteral("Детский сад № 7 «Солнышко»");
    testsupport::SpreadsheetCapture& capture = fixture->workbooks;
    chooseSystem(2);
    chooseUnits();
    testsupport::type(w<QLineEdit>("Edit2"), school);
    click("Button2");
    if (loadBlank) {
        // A copy of the current record with another name, so the load changes the name while the
        // figures stay those of the calculation.
        core::TTeoBlank other = teo->teoBlank();
        other.ObjectName = kindergarten;
        const QString path = dir->filePath("sad.teo");
        QVERIFY(core::saveTeoBlankFile(path, other));
        dialogAnswers << path;
        trigger("N3");
        // Confirms that the load took effect in both the field and the record. Without this the
        // checks on the workbook could pass for the wrong reason.
        QCOMPARE(w<QLineEdit>("Edit2")->text(), kindergarten);
        QCOMPARE(teo->teoBlank().ObjectName, kindergarten);
    }
    if (!typedAfter.isEmpty())
        testsupport::type(w<QLineEdit>("Edit2"), typedAfter);
    messages->choiceAnswers << 1; // the inputs changed: "Экспортировать прежний расчет"
    click("Button1");
    QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->last()));
    QCOMPARE(capture.opened.size(), 1);
    const QString fileName = QFileInfo(capture.opened.first()).fileName();
    // The file name is stricter than the sheet name: a run of blanks and the dash becomes one
    // underscore, while the sheet below keeps the name as typed. The comparison stops at the
    // underscore after the name because more text follows it.
    QVERIFY2(fileName.startsWith(QStringLiteral("ТЭООбъект_А_школа_")), qPrintable(fileName));
    const QJsonObject sheet = testsupport::firstSheet(testsupport::readWorkbook(capture.opened.first()));
    QCOMPARE(sheet.value("name").toString(), QStringLiteral("ТЭО") + school);
    // Row 3 of the sheet is the report's name line, after the title and the system.
    QCOMPARE(sheet.value("cells").toObject().value("A3").toObject().value("text").toString(), school);
}

// The figures hang together without rounding in between: 15 % of 800,45 is 120,0675, shown as
// 120,07, and 120,0675 times the price of 1606,29 gives 192,86 thousand. Multiplying the rounded
// 120,07 would give 192,87 and fail here.
void TestTeoWindow::exportShowsHotWaterFigures()
{
    // The yearly hot-water heat and what follows from it, as the workbook shows them (a long
    // line may wrap over several rows, so the rows are read as one text without blanks).
    testsupport::SpreadsheetCapture& capture = fixture->workbooks;
    chooseSystem(2);
    chooseUnits();
    click("Button2");
    click("Button1");
    QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->last()));
    QCOMPARE(capture.opened.size(), 1);
    const QJsonObject cells =
        testsupport::firstSheet(testsupport::readWorkbook(capture.opened.first())).value("cells").toObject();
    // The JSON object sorts its keys as text, which puts A10 before A2. The map sorts by row
    // number, so the joined text has the order of the sheet.
    QMap<int, QString> rows;
    for (auto cell = cells.begin(); cell != cells.end(); ++cell)
        if (cell.key().startsWith(QLatin1Char('A')))
            rows.insert(cell.key().mid(1).toInt(), cell.value().toObject().value("text").toString());
    QString all = QStringList(rows.values()).join(QString());
    // Where a line wraps, it is uncertain whether a blank stands at the break. Removing the blanks
    // on both sides makes the search independent of where the rows end.
    all.remove(QLatin1Char(' '));
    for (const char* figure :
         {"составляет:800,45Гкал/год", "составит:120,07Гкал", "составит:192,86тыс.руб.", "системеГВС:2,98лет."})
        QVERIFY2(all.contains(QString::fromUtf8(figure)), figure);
}

void TestTeoWindow::exportWithLongObjectName()
{
    // A real address does not fit the 31 characters of a sheet name: the workbook is still
    // made, its sheet named by the cut name with the forbidden characters replaced.
    testsupport::SpreadsheetCapture& capture = fixture->workbooks;
    chooseSystem(1);
    chooseUnits();
    // Behind the three letters "ТЭО" there is room for 28 characters of the name. These end with
    // the slash, which becomes the underscore; the square brackets, forbidden too, fall behind the
    // cut.
    w<QLineEdit>("Edit2")->setText(QStringLiteral("г. Город, ул. Садовая д. 10/2 [корпус 3]"));
    click("Button2");
    click("Button1");
    QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->last()));
    QCOMPARE(capture.opened.size(), 1);
    const QJsonObject sheet = testsupport::firstSheet(testsupport::readWorkbook(capture.opened.first()));
    QCOMPARE(sheet.value("name").toString(), QStringLiteral("ТЭОг. Город, ул. Садовая д. 10_"));
}

void TestTeoWindow::exportWrappedNamePushesPriceLine()
{
    // A name wider than the report area takes two displayed lines: the price line moves to
    // row 5 and is left-aligned with the body.
    testsupport::SpreadsheetCapture& capture = fixture->workbooks;
    chooseSystem(2);
    chooseUnits();
    const QString name = QStringLiteral("г. Город  ул. Улица Академика Сергея Павловича Королева д. 10 корп. 2 стр. 1");
    // The name has to be wider than the report area in the font the tests run with; the checks on
    // rows 3 and 4 below fail if it ever fits on one line.
    w<QLineEdit>("Edit2")->setText(name);
    click("Button2");
    click("Button1");
    QCOMPARE(capture.opened.size(), 1);
    const QStringList shown = app::displayedLines(w<QPlainTextEdit>("Memo1"));
    // The two rows joined give the name back exactly, so the wrap loses nothing, not even the
    // blank at the break.
    QCOMPARE(shown.at(2) + shown.at(3), name);
    QCOMPARE(shown.at(4), QStringLiteral("при стоимости одной Гкал 1606,29"));
    const QJsonObject cells =
        testsupport::firstSheet(testsupport::readWorkbook(capture.opened.first())).value("cells").toObject();
    QCOMPARE(cells.value("A4").toObject().value("text").toString(), shown.at(3));
    QCOMPARE(cells.value("A4").toObject().value("align").toString(), QStringLiteral("center"));
    QCOMPARE(cells.value("A5").toObject().value("text").toString(), shown.at(4));
    // The price line would be centred in row 4. Pushed to row 5 it falls outside the first four
    // rows and takes the alignment of the body, because the alignment follows the position and not
    // the content.
    QCOMPARE(cells.value("A5").toObject().value("align").toString(), QStringLiteral("left"));
}

// Pins the layout of the file byte by byte, so that blanks saved earlier stay readable. The
// offsets count from the start of the record, and a failure here means that the format has
// changed, which calls for care and not for a new number in the test.
void TestTeoWindow::saveWritesWholeRecordAndRestoresMode()
{
    chooseSystem(1);
    const QString path = dir->filePath("object.teo");
    dialogAnswers << path;
    trigger("N2");
    QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->last()));
    const QByteArray bytes = readFile(path);
    QCOMPARE(bytes.size(), core::kTeoBlankSize + core::kTeoTailSize); // the record and the economic figures' tail
    // The record starts with the length of the name in one byte: 25 for the default name. The
    // characters follow from byte 1.
    QCOMPARE(static_cast<int>(bytes[0]), 25);
    QCOMPARE(realAt(bytes, 104), 1606.29);
    // The heating days are a four-byte integer, unlike the reals around them.
    QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 120), 220);
    QCOMPARE(realAt(bytes, 128), 0.15); // unit not chosen: stored as typed
    QCOMPARE(static_cast<int>(bytes[176]), 1);
    QCOMPARE(static_cast<int>(bytes[240]), 1);
    // The hot-water inputs and the combined cost are written in mode 1 too.
    QCOMPARE(realAt(bytes, 208), 0.11);
    QCOMPARE(realAt(bytes, 112), 573.82);
    // The set-back is stored as a number of hours, 16 for the lists' 17 to 09. The two hours
    // themselves are not in the record.
    QCOMPARE(realAt(bytes, 184), 16.0);
    // The system list is back at heating, with the heating enabling.
    QCOMPARE(w<QComboBox>("ComboBox3")->currentIndex(), 1);
    QVERIFY(w<QGroupBox>("GroupBox1")->isEnabled());
    QVERIFY(!w<QGroupBox>("GroupBox2")->isEnabled());
    QVERIFY(w<QLineEdit>("Edit13")->isEnabled());
    QVERIFY(!w<QLineEdit>("Edit14")->isEnabled());
}

// Unlike the calculation, a save takes in the fields of greyed groups too, because the record
// holds the whole study. A wrong number there stops it, before the file dialog comes up and with
// the chosen system unchanged.
void TestTeoWindow::saveRefusedForBadNumber()
{
    chooseSystem(1);
    // The decimal sign is the comma, so a number written with a point does not count as one.
    w<QLineEdit>("Edit6")->setText(QStringLiteral("5.5")); // in the disabled hot-water group
    trigger("N2");
    QCOMPARE(messages->texts,
             (QStringList{QString::fromUtf16(core::kBadNumberMessage),
                          QStringLiteral("Не удалось сохранить. Неправильный ввод данных.")}));
    QVERIFY(dialogCalls.isEmpty());
    QCOMPARE(w<QComboBox>("ComboBox3")->currentIndex(), 1);
}

// With no answer queued the dialog returns an empty path. The save then ends without a message and
// without creating a file, and the chosen system is still none.
void TestTeoWindow::cancelledSaveWritesNothing()
{
    trigger("N2");
    QCOMPARE(dialogCalls, QStringList{"save:" + kDefaultName + ".teo"});
    QVERIFY(messages->texts.isEmpty());
    QVERIFY(QDir(dir->path()).isEmpty());
    QCOMPARE(w<QComboBox>("ComboBox3")->currentIndex(), 0);
}

// Every input of a study, as the window shows it: the edits' texts, the lists' items, the
// boxes' states.
QHash<QString, QString> TestTeoWindow::shownInputs() const
{
    QHash<QString, QString> shown;
    // Qt may keep line edits of its own inside other controls. The prefix leaves those out and
    // takes in the program's own, EditDiscountRate, EditTariffGrowth and EditHorizon among them.
    for (const QLineEdit* edit : teo->findChildren<QLineEdit*>())
        if (edit->objectName().startsWith(QLatin1String("Edit")))
            shown.insert(edit->objectName(), edit->text());
    // The list of systems is left out because a load does not change it, and the building type
    // because it has tests of its own.
    for (const char* list : {"ComboBox4", "ComboBox1", "ComboBox2", "ComboBox5"})
        shown.insert(QString::fromLatin1(list), w<QComboBox>(list)->currentText());
    for (const char* box : {"CheckBox2", "CheckBox1"})
        shown.insert(QString::fromLatin1(box), w<QCheckBox>(box)->isChecked() ? "on" : "off");
    return shown;
}

// A study saved, changed in every input and loaded back shows again every input it was saved
// with, the loads in Gcal/h; a recalculation then works on the loaded study alone.
void TestTeoWindow::loadRestoresEveryInput()
{
    const QString path = dir->filePath("object.teo");
    // Values that differ from the window's defaults, with negative numbers and fractions among
    // them. A field the save or the load forgets therefore shows up, instead of matching by
    // chance.
    const QList<std::pair<const char*, QString>> typed{{"Edit2", "ул. Садовая д. 5"},
                                                       {"Edit3", "2100,5"},
                                                       {"Edit4", "210"},
                                                       {"Edit11", "0,2"},
                                                       {"Edit16", "24"},
                                                       {"Edit17", "20,5"},
                                                       {"Edit8", "15"},
                                                       {"Edit9", "-3,1"},
                                                       {"Edit10", "-25"},
                                                       {"Edit15", "12,5"},
                                                       {"Edit13", "410"},
                                                       {"Edit12", "0,09"},
                                                       {"Edit1", "60"},
                                                       {"Edit5", "12"},
                                                       {"Edit6", "4"},
                                                       {"Edit7", "380,25"},
                                                       {"Edit14", "700"}};
    for (const auto& [name, text] : typed)
        testsupport::type(w<QLineEdit>(name), text);
    w<QComboBox>("ComboBox4")->setCurrentIndex(2);
    w<QComboBox>("ComboBox1")->setCurrentIndex(2);
    w<QComboBox>("ComboBox2")->setCurrentText(QStringLiteral("22"));
    w<QComboBox>("ComboBox5")->setCurrentText(QStringLiteral("06")); // 8 set-back hours
    w<QCheckBox>("CheckBox2")->setChecked(false);
    w<QCheckBox>("CheckBox1")->setChecked(true);
    // Taken before the save, so it is the window's own text that is expected back, formatting
    // included: "2100,5" must not return as "2100,50".
    const QHash<QString, QString> saved = shownInputs();
    dialogAnswers << path;
    trigger("N2");
    QVERIFY(QFile::exists(path));

    // The user changes everything...
    for (const auto& [name, text] : typed)
        w<QLineEdit>(name)->setText(QStringLiteral("77"));
    w<QCheckBox>("CheckBox2")->setChecked(true);
    w<QCheckBox>("CheckBox1")->setChecked(false);
    w<QComboBox>("ComboBox2")->setCurrentText(QStringLiteral("20")); // the start hour the load keeps
    w<QComboBox>("ComboBox5")->setCurrentText(QStringLiteral("23"));
    w<QComboBox>("ComboBox4")->setCurrentIndex(1);
    w<QComboBox>("ComboBox1")->setCurrentIndex(0);

    // ...and loads the blank back.
    dialogAnswers << path;
    trigger("N3");
    QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->last()));
    // The blank knows the number of hours and not when they begin. The load keeps the start hour
    // on show, 20, and moves the end: 20 plus 8 is 28, which past midnight is 04.
    QHash<QString, QString> expected = saved;
    expected.insert("ComboBox2", "20"); // 8 hours from the hour shown
    expected.insert("ComboBox5", "04");
    const QHash<QString, QString> shown = shownInputs();
    // Compared one by one, so that a failure names the control and both texts.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(shown.value(it.key()) == it.value(),
                 qPrintable(it.key() + ": " + shown.value(it.key()) + ", expected " + it.value()));
    QCOMPARE(shown.size(), expected.size());
    QCOMPARE(w<QComboBox>("ComboBox3")->currentIndex(), 0); // the system list stays
    QCOMPARE(teo->teoBlank().NightHours, 8.0);

    // The next read keeps the loaded study as it was saved.
    const core::TTeoBlank loaded = teo->teoBlank();
    // The calculation reads the window again and writes the record anew. If showing a value had
    // rounded it, or if the mode dropped a cost it does not use, the record would no longer equal
    // the loaded one.
    chooseSystem(core::TeoMode::Both);
    click("Button2");
    QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->last()));
    QVERIFY(teo->teoBlank() == loaded);
}

// A load of a blank that holds a number of set-back hours no two hours give (24: the lists
// run from 01 to 23) leaves the hour lists as they were; everything else is shown.
void TestTeoWindow::loadOfUnlistedHoursKeepsHourLists()
{
    // Starts from the window's own record, so nothing but the three values set here is unusual.
    core::TTeoBlank odd = teo->teoBlank();
    odd.ObjectName = QStringLiteral("объект");
    odd.NightHours = 24;
    odd.IndoorTempExisting = 25;
    const QString path = dir->filePath("odd.teo");
    QVERIFY(core::saveTeoBlankFile(path, odd));
    // A start hour other than the default, to show that the load does not simply reset the lists.
    w<QComboBox>("ComboBox2")->setCurrentText(QStringLiteral("18"));
    dialogAnswers << path;
    trigger("N3");
    QVERIFY(messages->texts.isEmpty());
    QCOMPARE(w<QComboBox>("ComboBox2")->currentText(), QStringLiteral("18"));
    QCOMPARE(w<QComboBox>("ComboBox5")->currentText(), QStringLiteral("09"));
    QCOMPARE(w<QLineEdit>("Edit16")->text(), QStringLiteral("25"));
    // The lists show 18 to 09, which would be 15 hours, while the record goes on holding the
    // loaded 24. Window and record differ on purpose here: the value is kept, not replaced by one
    // the lists can show.
    QCOMPARE(teo->teoBlank().NightHours, 24.0);
}

// Cancelling the open dialog changes nothing: every text the user typed stays.
void TestTeoWindow::cancelledLoadChangesNothing()
{
    // A name, a number and a unit are changed, so that a load that resets any of these kinds of
    // input is noticed.
    testsupport::type(w<QLineEdit>("Edit2"), QStringLiteral("набранный объект"));
    testsupport::type(w<QLineEdit>("Edit3"), QStringLiteral("1999,9"));
    w<QComboBox>("ComboBox4")->setCurrentIndex(1);
    const QHash<QString, QString> before = shownInputs();
    const core::TTeoBlank record = teo->teoBlank();
    trigger("N3");
    QCOMPARE(dialogCalls, QStringList{"open:"});
    QVERIFY(messages->texts.isEmpty());
    QCOMPARE(shownInputs(), before);
    QVERIFY(teo->teoBlank() == record);
}

// The object name takes what a blank keeps of it: 100 characters.
void TestTeoWindow::objectNameTakesWhatBlankKeeps()
{
    auto* name = w<QLineEdit>("Edit2");
    // The blank stores one byte per character and gives the name 100 of them; a length byte of 101
    // is refused on loading. The limit in the field keeps a typed name from being cut without
    // notice.
    QCOMPARE(name->maxLength(), 100);
    name->setFocus();
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Delete);
    // The letter is sent as the text of a key event because the test has no key code for it. 120
    // letters are sent and 20 must be ignored.
    for (int i = 0; i < 120; ++i)
        QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QString(QChar(u'я')), Qt::NoModifier);
    QCOMPARE(name->text(), QString(100, QChar(u'я')));
}

void TestTeoWindow::fileMenuSeparatorShowsNoText()
{
    // Collects the menu's entries with the separator's own text in brackets. "[]" proves that the
    // text is empty; some styles would draw a separator's text as a heading.
    QStringList items;
    for (const QAction* action : w<QMenu>("N1")->actions())
        items << (action->isSeparator() ? QStringLiteral("[%1]").arg(action->text()) : testsupport::caption(action));
    QCOMPARE(items, (QStringList{"Сохранить заготовку", "Загрузить заготовку", "Сохранить в объект", "[]", "Выход"}));
    QCOMPARE(w<QAction>("N4")->objectName(), QStringLiteral("N4"));
}

// In every number field the keypad's decimal key types the decimal comma; a point typed on
// the main keyboard stays a point and the calculation refuses it.
void TestTeoWindow::keypadDecimalTypesComma()
{
    // The fields are grouped by the mode that enables them, because a greyed field takes no key
    // presses and would stay at "1".
    const std::pair<core::TeoMode, QStringList> fieldsByMode[] = {
        {core::TeoMode::Heating,
         {"Edit3", "Edit4", "Edit11", "Edit16", "Edit17", "Edit8", "Edit9", "Edit10", "Edit15", "Edit13"}},
        {core::TeoMode::HotWater, {"Edit12", "Edit1", "Edit5", "Edit6", "Edit7"}},
        {core::TeoMode::Both, {"Edit14"}}};
    for (const auto& [mode, fields] : fieldsByMode) {
        chooseSystem(mode);
        for (const QString& name : fields) {
            auto* field = w<QLineEdit>(name.toLatin1().constData());
            field->setText(QStringLiteral("1"));
            field->setCursorPosition(1);
            // The keypad modifier is the one difference from a point typed on the main keyboard.
            // After "1" the keypad's point and 5 must give "1,5", which the program reads as a
            // number.
            QTest::keyClick(field, Qt::Key_Period, Qt::KeypadModifier);
            QTest::keyClick(field, Qt::Key_5, Qt::KeypadModifier);
            QVERIFY2(field->text() == QStringLiteral("1,5"), qPrintable(name + ": " + field->text()));
        }
    }
    chooseSystem(core::TeoMode::Heating);
    chooseUnits();
    // The object name is not a number: the key types what it types.
    auto* name = w<QLineEdit>("Edit2");
    name->clear();
    QTest::keyClick(name, Qt::Key_Period, Qt::KeypadModifier);
    QCOMPARE(name->text(), QStringLiteral("."));

    // The heat load is read in heating mode, chosen above, so the point typed into it reaches the
    // calculation's check.
    auto* load = w<QLineEdit>("Edit11");
    load->setText(QStringLiteral("0"));
    QTest::keyClick(load, Qt::Key_Period);
    QTest::keyClick(load, Qt::Key_1);
    QCOMPARE(load->text(), QStringLiteral("0.1"));
    // The loop left 1,5 in the days, which would be refused first with the message about whole
    // numbers.
    w<QLineEdit>("Edit4")->setText(QStringLiteral("220"));
    click("Button2");
    QCOMPARE(messages->texts, QStringList{QString::fromUtf16(core::kBadNumberMessage)});
}

// The columns set up a window in which one thing is wrong, so the message and the control it leads
// to are not in doubt. The heating days have a message of their own for text; other number fields
// share the general one.
void TestTeoWindow::messageTakesUserToField_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("heatingUnit");
    QTest::addColumn<int>("hotWaterUnit");
    QTest::addColumn<QString>("edit");    // typed over with a text that is not a number
    QTest::addColumn<QString>("command"); // Button2 (calculate) or N2 (save)
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("field");

    const QString bad = QString::fromUtf16(core::kBadNumberMessage);
    const QString unit = QString::fromUtf16(core::kChooseLoadUnitMessage);
    QTest::newRow("no system") << 0 << 2 << 2 << ""
                               << "Button2" << QStringList{QString::fromUtf16(core::kChooseSystemMessage)}
                               << "ComboBox3";
    QTest::newRow("heating load unit") << 1 << 0 << 2 << ""
                                       << "Button2" << QStringList{unit} << "ComboBox4";
    QTest::newRow("hot-water load unit") << 2 << 2 << 0 << ""
                                         << "Button2" << QStringList{unit} << "ComboBox1";
    QTest::newRow("both, hot-water load unit") << 3 << 2 << 0 << ""
                                               << "Button2" << QStringList{unit} << "ComboBox1";
    QTest::newRow("price") << 1 << 2 << 2 << "Edit3"
                           << "Button2" << QStringList{bad} << "Edit3";
    QTest::newRow("heating days") << 2 << 2 << 2 << "Edit4"
                                  << "Button2" << QStringList{QString::fromUtf16(core::kHeatingDaysWholeMessage)}
                                  << "Edit4";
    QTest::newRow("night temperature") << 1 << 2 << 2 << "Edit8"
                                       << "Button2" << QStringList{bad} << "Edit8";
    // Saving gives two messages, the reason and then the failure. The keyboard has to be on the
    // field after the second one as well.
    QTest::newRow("existing indoor temperature, saving")
        << 1 << 2 << 2 << "Edit16"
        << "N2" << QStringList{bad, QString::fromUtf16(core::kSaveFailedInputMessage)} << "Edit16";
    // A greyed field is not read by the calculation: no message, the keyboard stays where it was.
    QTest::newRow("greyed heating cost, both") << 3 << 2 << 2 << "Edit13"
                                               << "Button2" << QStringList{} << "Button2";
}

// After a message about an input the keyboard is on the control the message is about, an
// edit's text selected for typing over.
void TestTeoWindow::messageTakesUserToField()
{
    QFETCH(int, mode);
    QFETCH(int, heatingUnit);
    QFETCH(int, hotWaterUnit);
    QFETCH(QString, edit);
    QFETCH(QString, command);
    QFETCH(QStringList, messages);
    QFETCH(QString, field);
    // Without an active window the application has no focus widget, and the checks below would
    // find nothing.
    QVERIFY(testsupport::waitForActive(teo));
    chooseSystem(mode);
    w<QComboBox>("ComboBox4")->setCurrentIndex(heatingUnit);
    w<QComboBox>("ComboBox1")->setCurrentIndex(hotWaterUnit);
    // "1.5" is text for the program because of the point, so one value serves as a wrong number in
    // any of the fields.
    if (!edit.isEmpty())
        w<QLineEdit>(edit.toLatin1().constData())->setText(QStringLiteral("1.5"));
    if (command == QLatin1String("N2"))
        trigger("N2");
    else
        click("Button2");
    // The fetched list hides the member of the same name, hence the explicit this.
    QCOMPARE(this->messages->texts, messages);
    // In the row without a message the click itself has put the keyboard on Button2, and it stays
    // there because nothing moved it.
    QWidget* focused = QApplication::focusWidget();
    QVERIFY2(focused && focused->objectName() == field, qPrintable(focused ? focused->objectName() : "nothing"));
    if (auto* typed = qobject_cast<QLineEdit*>(focused))
        QCOMPARE(typed->selectedText(), typed->text());
}

// Two ways of failing to read: a file shorter than the record's 256 bytes and a file that is not
// there. The two answers queued below are used up by the two loads in that order.
void TestTeoWindow::shortFileRefused()
{
    const QString path = dir->filePath("short.teo");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(200, '\x01'));
    f.close();
    dialogAnswers << path << dir->filePath("missing.teo");
    trigger("N3");
    QCOMPARE(messages->kinds, QList<app::MessageKind>{app::MessageKind::Critical});
    QVERIFY(messages->last().contains(QStringLiteral("256 байт")));
    trigger("N3");
    QCOMPARE(messages->kinds.size(), 2);
    QVERIFY(messages->last().contains(QStringLiteral("missing.teo")));
    // Neither the window nor the record changed.
    QCOMPARE(w<QLineEdit>("Edit2")->text(), kDefaultName);
    QCOMPARE(w<QLineEdit>("Edit3")->text(), QStringLiteral("1606,29"));
    QCOMPARE(w<QComboBox>("ComboBox4")->currentIndex(), 0);
    // Nothing has been calculated, saved or loaded in this window, so its record is still the
    // default one, and a refused load must leave it so.
    QCOMPARE(teo->teoBlank(), core::TTeoBlank());
}

// Each input the chosen mode uses is checked before the calculation: the message names the
// quantity, the keyboard goes to its field and the report holds the header alone.
void TestTeoWindow::impossibleInputTakesUserToField_data()
{
    // The rows take values at or just past a limit, since that is where a wrong comparison shows.
    // The limits themselves belong to the core; a change there moves these rows.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    const auto rule = [](const char16_t* text) { return QString::fromUtf16(text); };
    // 220 days hold 31 whole weeks, so 62 days are weekends and 158 remain for holidays. The rows
    // below try -1 and 159, the first values outside the range on either side.
    const QString holidays = rule(core::kHolidaysRule).arg(158); // 220 days less 31 weekends
    QTest::newRow("price 0") << 1 << "Edit3"
                             << "0" << rule(core::kPriceRule);
    QTest::newRow("days 0") << 2 << "Edit4"
                            << "0" << rule(core::kHeatingDaysRule);
    QTest::newRow("days 367") << 1 << "Edit4"
                              << "367" << rule(core::kHeatingDaysRule);
    QTest::newRow("days 2,5") << 3 << "Edit4"
                              << "2,5" << rule(core::kHeatingDaysWholeMessage);
    QTest::newRow("heat load 0") << 1 << "Edit11"
                                 << "0" << rule(core::kHeatLoadRule);
    QTest::newRow("hot-water load 0") << 2 << "Edit12"
                                      << "0" << rule(core::kHotWaterLoadRule);
    QTest::newRow("heating cost 0") << 1 << "Edit13"
                                    << "0" << rule(core::kHeatingCostRule);
    QTest::newRow("hot-water cost 0") << 2 << "Edit7"
                                      << "0" << rule(core::kHotWaterCostRule);
    QTest::newRow("combined cost 0") << 3 << "Edit14"
                                     << "0" << rule(core::kCombinedCostRule);
    // The outdoor average is -4,6 by default. An indoor temperature equal to it would leave no
    // difference to heat for, so equality is refused along with anything lower.
    QTest::newRow("indoor as outdoor") << 1 << "Edit16"
                                       << "-4,6" << rule(core::kIndoorTempRule);
    QTest::newRow("holidays -1") << 1 << "Edit15"
                                 << "-1" << holidays;
    QTest::newRow("holidays N - 2w + 1") << 3 << "Edit15"
                                         << "159" << holidays;
    // Here too equality is refused: the hot water must be warmer than the cold water in summer,
    // not just as warm.
    QTest::newRow("hot water as summer cold water") << 2 << "Edit1"
                                                    << "15" << rule(core::kHotWaterTempRule);
    QTest::newRow("rate 100") << 1 << "EditDiscountRate"
                              << "100" << rule(core::kDiscountRateRule);
    QTest::newRow("growth -100") << 2 << "EditTariffGrowth"
                                 << "-100" << rule(core::kTariffGrowthRule);
    QTest::newRow("horizon 0") << 3 << "EditHorizon"
                               << "0" << rule(core::kHorizonRule);
    QTest::newRow("horizon 31") << 1 << "EditHorizon"
                                << "31" << rule(core::kHorizonRule);
    // A fraction is refused for not being whole, with another message than 0 or 31, which are
    // whole numbers out of range.
    QTest::newRow("horizon 2,5") << 2 << "EditHorizon"
                                 << "2,5" << rule(core::kHorizonWholeMessage);
}

void TestTeoWindow::impossibleInputTakesUserToField()
{
    QFETCH(int, mode);
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QVERIFY(testsupport::waitForActive(teo));
    chooseSystem(mode);
    chooseUnits();
    // Set after the system and the units, so the field is enabled and the value under test is the
    // one thing left to complain about.
    w<QLineEdit>(edit.toLatin1().constData())->setText(text);
    click("Button2");
    QCOMPARE(messages->texts, QStringList{message});
    QWidget* focused = QApplication::focusWidget();
    QVERIFY2(focused && focused->objectName() == edit, qPrintable(focused ? focused->objectName() : "nothing"));
    // The five header lines are written before the inputs are checked, and no line of the
    // calculation follows them.
    QCOMPARE(reportLines().size(), 5);
}

// The calculation reads only the inputs of its mode: emptied greyed fields never stop it.
void TestTeoWindow::emptyGreyedFieldNeverBlocks()
{
    chooseSystem(3);
    chooseUnits();
    // With both systems calculated together the combined cost is used and these two are greyed. An
    // empty field is not a number, so reading either of them would bring a message.
    for (const char* field : {"Edit13", "Edit7"})
        w<QLineEdit>(field)->clear();
    click("Button2");
    QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->last()));
    QCOMPARE(reportLines().size(), 59);
}

// The rate, the growth and the horizon are stored behind the record, in the tail. This checks
// their way there and back, with a fraction, a negative number and a whole number.
void TestTeoWindow::blankKeepsEconomicFigures()
{
    chooseSystem(1);
    chooseUnits();
    w<QLineEdit>("EditDiscountRate")->setText(QStringLiteral("8,5"));
    w<QLineEdit>("EditTariffGrowth")->setText(QStringLiteral("-3"));
    w<QLineEdit>("EditHorizon")->setText(QStringLiteral("25"));
    const QString path = dir->filePath("economics.teo");
    dialogAnswers << path;
    trigger("N2");
    QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->last()));
    // Overwrites the three fields, so that the values found after the load must come from the
    // file.
    for (const char* field : {"EditDiscountRate", "EditTariffGrowth", "EditHorizon"})
        w<QLineEdit>(field)->setText(QStringLiteral("1"));
    dialogAnswers << path;
    trigger("N3");
    QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->last()));
    QCOMPARE(w<QLineEdit>("EditDiscountRate")->text(), QStringLiteral("8,5"));
    QCOMPARE(w<QLineEdit>("EditTariffGrowth")->text(), QStringLiteral("-3"));
    QCOMPARE(w<QLineEdit>("EditHorizon")->text(), QStringLiteral("25"));
}

// A blank of the record alone, as every blank was before the tail, holds 12, 5 and 15.
void TestTeoWindow::recordAloneLoadsDefaultFigures()
{
    const QString path = dir->filePath("record.teo");
    dialogAnswers << path;
    trigger("N2");
    // Takes a blank the program has just written and cuts it down to the record. The record part
    // is thus valid beyond doubt, and the missing tail is the one difference.
    QByteArray bytes = readFile(path);
    QCOMPARE(bytes.size(), core::kTeoBlankSize + core::kTeoTailSize);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes.left(core::kTeoBlankSize));
    f.close();
    // The fields must not show the defaults already, or a load that leaves them alone would pass
    // unnoticed.
    for (const char* field : {"EditDiscountRate", "EditTariffGrowth", "EditHorizon"})
        w<QLineEdit>(field)->setText(QStringLiteral("1"));
    dialogAnswers << path;
    trigger("N3");
    QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->last()));
    QCOMPARE(w<QLineEdit>("EditDiscountRate")->text(), QStringLiteral("12"));
    QCOMPARE(w<QLineEdit>("EditTariffGrowth")->text(), QStringLiteral("5"));
    QCOMPARE(w<QLineEdit>("EditHorizon")->text(), QStringLiteral("15"));
}

// The rows break the tail in two ways: by cutting it off or by overwriting some of its bytes.
// Offsets count from the start of the tail, so the building type at 28 is byte 284 of the file.
void TestTeoWindow::brokenTailRefused_data()
{
    QTest::addColumn<int>("cut");    // the tail's bytes kept; the whole tail when 0
    QTest::addColumn<int>("offset"); // a byte of the tail changed, -1 for none
    QTest::addColumn<QByteArray>("bytes");

    // The horizon as the file stores it, four bytes with the lowest first. 40 is a readable number
    // but lies beyond the 30 years the program allows.
    QByteArray horizon40(4, '\0');
    qToLittleEndian<qint32>(40, horizon40.data());
    QTest::newRow("tag and short") << 10 << -1 << QByteArray();
    QTest::newRow("tag alone") << 4 << -1 << QByteArray();
    // The length is given because the bytes contain a zero, at which a plain string would end.
    QTest::newRow("another version") << 0 << 4 << QByteArray("\x03\x00", 2);
    QTest::newRow("building type 2") << 0 << 28 << QByteArray("\x02", 1);
    QTest::newRow("horizon 40") << 0 << 24 << horizon40;
}

// A tail that starts with the tag but is broken is refused, and nothing in the window changes.
void TestTeoWindow::brokenTailRefused()
{
    QFETCH(int, cut);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    // The file gets another system and name than the window has at the time of the load, so a load
    // that takes over part of the file before refusing it would be seen.
    chooseSystem(2);
    w<QLineEdit>("Edit2")->setText(QStringLiteral("Другой объект"));
    const QString path = dir->filePath("broken.teo");
    dialogAnswers << path;
    trigger("N2");
    QByteArray file = readFile(path);
    if (cut > 0)
        file.truncate(core::kTeoBlankSize + cut);
    // As many bytes are taken out as are put in, so the file keeps its length and the tail is
    // wrong in its content alone.
    if (offset >= 0)
        file.replace(core::kTeoBlankSize + offset, bytes.size(), bytes);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(file);
    f.close();

    // Brings the window to a state different from both the file and the defaults. A refusal that
    // resets the window, or one that fills it from the file, fails the checks at the end.
    chooseSystem(1);
    w<QLineEdit>("Edit2")->setText(kDefaultName);
    w<QLineEdit>("EditHorizon")->setText(QStringLiteral("20"));
    const core::TTeoBlank before = teo->teoBlank();
    messages->clear();
    dialogAnswers << path;
    trigger("N3");
    QCOMPARE(messages->texts, QStringList{QString::fromUtf16(core::kBrokenTailMessage).arg(path)});
    QCOMPARE(w<QComboBox>("ComboBox3")->currentIndex(), 1);
    QCOMPARE(w<QLineEdit>("Edit2")->text(), kDefaultName);
    QCOMPARE(w<QLineEdit>("EditHorizon")->text(), QStringLiteral("20"));
    QCOMPARE(teo->teoBlank(), before);
}

namespace {

// A study of another object, as a blank keeps it.
core::TTeoBlank kindergartenBlank()
{
    core::TTeoBlank b;
    b.ObjectName = QStringLiteral("Детский сад № 7 «Солнышко»");
    b.GcalPrice = 2000.5;
    b.CombinedWorksCost = 650;
    b.HeatingDays = 214;
    b.HeatLoad = 0.2;
    b.OutdoorTempAverage = -3.1;
    b.OutdoorTempColdest = -25;
    b.HeatingNightSetback = true;
    b.NightHours = 8;
    b.HolidayCount = 12;
    b.HeatingWorksCost = 410;
    b.HotWaterLoad = 0.09;
    b.HotWaterTemp = 60;
    b.ColdWaterTempSummer = 12;
    b.ColdWaterTempWinter = 4;
    b.HotWaterWorksCost = 380.25;
    return b;
}

// Filled with noise because an even picture would compress to very little, and the test needs a
// file of at least 256 bytes. The fixed seed gives the same picture in each run.
QByteArray pngBytes()
{
    QImage image(64, 64, QImage::Format_RGB32);
    QRandomGenerator noise(7);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, noise.generate());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// A file is loaded only when it is a blank; any other file is refused with a message that
// names it, and the window and the record stay as they were.
void TestTeoWindow::loadRefusesWhatIsNoBlank_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("loads");
    const QByteArray good = core::encodeTeoBlank(kindergartenBlank());
    // Gives a copy of the good blank with some bytes replaced at an offset and the length
    // unchanged. One wrong value is then the sole reason for a refusal.
    const auto with = [&](int offset, const QByteArray& value) {
        QByteArray bytes = good;
        bytes.replace(offset, value.size(), value);
        return bytes;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QByteArray random(256, '\0');
    // A fixed seed, so a failure can be repeated and the bytes cannot happen to form a valid blank
    // in some later run.
    QRandomGenerator noise(19);
    for (char& byte : random)
        byte = static_cast<char>(noise.bounded(256));

    // Repeated eight times to get past 256 bytes; a single line would be refused for its length
    // and test nothing new.
    QTest::newRow("text file")
        << QStringLiteral("Технико-экономическое обоснование: заметки к расчету школы.\n").repeated(8).toUtf8()
        << false;
    QTest::newRow("PNG") << pngBytes() << false;
    QTest::newRow("256 random bytes") << random << false;
    QTest::newRow("flag byte of 2") << with(176, QByteArray(1, '\x02')) << false;
    QTest::newRow("name length of 101") << with(0, QByteArray(1, char(101))) << false;
    // NaN is put where the heat load is stored. It compares unequal to and neither above nor below
    // any number, so a check written as "below the minimum or above the maximum" would let it
    // through.
    QTest::newRow("NaN in a real") << with(128, QByteArray(reinterpret_cast<const char*>(&nan), 8)) << false;
    QTest::newRow("good blank") << good << true;
    // Foreign bytes behind a good blank do not make it a bad one. This differs from a tail that
    // begins with the tag and is broken, which brokenTailRefused() covers.
    QTest::newRow("good blank with bytes after") << good + QByteArray("more bytes after the record") << true;
}

void TestTeoWindow::loadRefusesWhatIsNoBlank()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, loads);
    QVERIFY(bytes.size() >= 256); // each file is refused for what it holds, not for its length
    const QString path = dir->filePath("object.teo");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();

    // The user has typed and calculated a study of their own.
    testsupport::type(w<QLineEdit>("Edit2"), QStringLiteral("набранный объект"));
    testsupport::type(w<QLineEdit>("Edit3"), QStringLiteral("1999,9"));
    chooseSystem(1);
    chooseUnits();
    click("Button2");
    QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->last()));
    const QHash<QString, QString> before = shownInputs();
    const core::TTeoBlank record = teo->teoBlank();
    const QString report = w<QPlainTextEdit>("Memo1")->toPlainText();

    dialogAnswers << path;
    trigger("N3");
    // Checked before the two cases part, because neither a successful nor a refused load touches
    // the report.
    QCOMPARE(w<QPlainTextEdit>("Memo1")->toPlainText(), report);
    if (loads) {
        QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->last()));
        QVERIFY(teo->teoBlank() == kindergartenBlank());
        QCOMPARE(w<QLineEdit>("Edit2")->text(), kindergartenBlank().ObjectName);
        QCOMPARE(w<QLineEdit>("Edit3")->text(), QStringLiteral("2000,5"));
        return;
    }
    QCOMPARE(messages->kinds, QList<app::MessageKind>{app::MessageKind::Critical});
    // The message names the file first and gives the reason after it. Cutting the pattern at "%2"
    // compares the part with the path and leaves the wording of the reason open.
    const QString expectedStart = QString::fromUtf16(core::kNotTeoBlankMessage)
                                      .section(QStringLiteral("%2"), 0, 0)
                                      .arg(QDir::toNativeSeparators(path));
    QVERIFY2(messages->last().startsWith(expectedStart), qPrintable(messages->last()));
    QCOMPARE(shownInputs(), before);
    QCOMPARE(w<QComboBox>("ComboBox3")->currentIndex(), 1);
    QVERIFY(teo->teoBlank() == record);
}

// A name with characters the blank cannot keep: the save first asks, naming them; "Нет"
// saves nothing, "Да" writes "?" for each.
void TestTeoWindow::saveAsksBeforeLosingCharacters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("asked"); // the characters named, empty: no question
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QByteArray>("written"); // the name's bytes, empty: no file
    // The emoji takes two UTF-16 units but is one character for the user. It is named once and
    // gives one question mark, so the five characters of the name become five bytes.
    QTest::newRow("Да") << QStringLiteral("Ω≥ƒ 😀") << QStringLiteral("«Ω», «≥», «ƒ», «😀»") << true
                        << QByteArray("??? ?");
    QTest::newRow("Нет") << QStringLiteral("Ω≥ƒ 😀") << QStringLiteral("«Ω», «≥», «ƒ», «😀»") << false << QByteArray();
    // The tick occurs twice: the question names it once, while the file gets a question mark in
    // both places. The other bytes are the Russian letters in Windows-1251.
    QTest::newRow("each character once") << QStringLiteral("Школа ✓ и сад ✓") << QStringLiteral("«✓»") << true
                                         << QByteArray("\xd8\xea\xee\xeb\xe0 ? \xe8 \xf1\xe0\xe4 ?");
    // The number sign and the angle quotes exist in Windows-1251, so this name passes without a
    // question and its bytes show it whole.
    QTest::newRow("nothing lost")
        << QStringLiteral("Детский сад № 7 «Солнышко»") << QString() << false
        << QByteArray("\xc4\xe5\xf2\xf1\xea\xe8\xe9 \xf1\xe0\xe4 \xb9 7 \xab\xd1\xee\xeb\xed\xfb\xf8\xea\xee\xbb");
}

void TestTeoWindow::saveAsksBeforeLosingCharacters()
{
    QFETCH(QString, name);
    QFETCH(QString, asked);
    QFETCH(bool, answer);
    QFETCH(QByteArray, written);
    const QString path = dir->filePath("object.teo");
    w<QLineEdit>("Edit2")->setText(name); // the keyboard cannot type every character
    // Queued in the rows without a question too, where it stays unused; the check on the questions
    // shows whether it was needed.
    messages->answers << answer;
    dialogAnswers << path;
    trigger("N2");
    QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->last()));
    if (asked.isEmpty()) {
        QVERIFY(messages->questions.isEmpty());
    } else {
        QCOMPARE(messages->questions.size(), 1);
        QVERIFY2(messages->questions.first().contains(QStringLiteral("не может сохранить: ") + asked + "."),
                 qPrintable(messages->questions.first()));
        QVERIFY(messages->questions.first().contains(QStringLiteral("знак \"?\"")));
    }
    // The question comes before the dialog, so a "Нет" must leave no trace: no dialog and no file.
    if (written.isEmpty()) {
        // Nothing saved: the file dialog never came up.
        QVERIFY(dialogCalls.isEmpty());
        QVERIFY(!QFile::exists(path));
        return;
    }
    // The name is offered as typed, with characters the record cannot keep; replacing them by
    // question marks concerns the record and not the file name.
    QCOMPARE(dialogCalls, QStringList{"save:" + core::teoBlankFileName(name)});
    const QByteArray bytes = readFile(path);
    QCOMPARE(bytes.size(), core::kTeoBlankSize + core::kTeoTailSize);
    // The length byte counts the bytes written, not the UTF-16 units of the typed name.
    QCOMPARE(static_cast<int>(bytes[0]), written.size());
    QCOMPARE(bytes.mid(1, written.size()), written);
    QCOMPARE(w<QComboBox>("ComboBox3")->currentIndex(), 0);
}

// The two dialogs remember separately. Traced through the calls: the first save offers a bare
// name, later ones the same name in the folder of "a.teo"; the open dialog has nothing to offer
// until a file was chosen in it, and afterwards offers that file. A cancelled dialog changes
// neither memory.
void TestTeoWindow::dialogsRememberOwnFiles()
{
    const QString first = dir->filePath("a.teo");
    const QString second = dir->filePath("b.teo");
    dialogAnswers << first;
    trigger("N2");
    dialogAnswers << QString(); // cancelled: the dialog keeps its file
    trigger("N2");
    // The list of answers is empty by now, so this load is cancelled, and so are the last two
    // calls of the sequence.
    trigger("N3");
    dialogAnswers << second;
    trigger("N2");
    dialogAnswers << first;
    trigger("N3");
    trigger("N3");
    trigger("N2");
    // The save offers the object name as the file name, in the folder of its last file.
    const QString named = kDefaultName + ".teo";
    const QString inFolder = dir->filePath(named);
    QCOMPARE(dialogCalls,
             (QStringList{"save:" + named, "save:" + inFolder, "open:", "save:" + inFolder, "open:", "open:" + first,
                          "save:" + inFolder}));
}

namespace {

// What a file dialog offered when it came up.
struct DialogSeen {
    // Stays false if no dialog came up, which the tests check before they trust the other members;
    // those would still hold the values given here.
    bool found = false;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    QStringList nameFilters;
    QString defaultSuffix;
    bool confirmsOverwrite = false;
    QStringList offered;
    QString title;
    QStringList buttons; // the texts of the dialog's buttons, without their mnemonics
};

// Answers the next file dialog: notes what it offers, then chooses `file` (typed as the
// user would) or cancels for an empty one.
void answerDialog(DialogSeen& seen, const QString& file)
{
    // Has to be set up before the action that opens the dialog. The dialog then runs an event loop
    // of its own, in which the timer fires while the caller waits. The result is held by
    // reference, so it must outlive the dialog; the file name is copied.
    QTimer::singleShot(0, [&seen, file] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen.found = true;
        seen.acceptMode = dialog->acceptMode();
        seen.fileMode = dialog->fileMode();
        seen.nameFilters = dialog->nameFilters();
        seen.defaultSuffix = dialog->defaultSuffix();
        seen.confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        seen.offered = dialog->selectedFiles();
        // The title and the buttons are noted while the dialog is up, since it may be gone once
        // the action returns.
        seen.title = dialog->windowTitle();
        for (const QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->isVisible())
                seen.buttons << button->text().remove(QLatin1Char('&'));
        // An open dialog that insists on an existing file would ask about a missing one
        // in a box of its own: cancel it instead, the checks then fail.
        if (file.isEmpty() || (seen.acceptMode == QFileDialog::AcceptOpen && seen.fileMode != QFileDialog::AnyFile)) {
            dialog->reject();
        } else {
            dialog->selectFile(file);
            // accept() is protected in QFileDialog but public in its base class. The call is
            // virtual, so the file dialog's own version still runs, with the default suffix and
            // the checks that belong to it.
            static_cast<QDialog*>(dialog)->accept();
        }
    });
}

} // namespace

void TestTeoWindow::realFileDialogs()
{
    fixture->fileDialog = {}; // the real dialogs
    const QStringList filters{QStringLiteral("Файл ТЭО (*.teo)"), QStringLiteral("Все файлы (*)")};

    // Saving: a name typed without an extension gets ".teo"; overwriting is confirmed.
    DialogSeen save;
    // Chosen without an extension; the file is expected under "object.teo" below.
    answerDialog(save, dir->filePath("object"));
    trigger("N2");
    QVERIFY(save.found);
    QCOMPARE(save.acceptMode, QFileDialog::AcceptSave);
    QCOMPARE(save.nameFilters, filters);
    QCOMPARE(save.defaultSuffix, QStringLiteral("teo"));
    QVERIFY(save.confirmsOverwrite);
    // Qt's own texts speak Russian too.
    QCOMPARE(save.title, QStringLiteral("Сохранить как"));
    QVERIFY2(save.buttons.contains(QStringLiteral("Сохранить")) && save.buttons.contains(QStringLiteral("Отмена")),
             qPrintable(save.buttons.join(QLatin1Char('|'))));
    const QString saved = dir->filePath("object.teo");
    QCOMPARE(readFile(saved).size(), core::kTeoBlankSize + core::kTeoTailSize);
    QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->last()));

    // The open dialog takes a name that is not there; the load then reports it.
    DialogSeen missing;
    // The dialog itself must accept the missing name, which the file mode AnyFile allows. The
    // message then comes from the program and not from a box of Qt's that the test could not
    // answer.
    answerDialog(missing, dir->filePath("missing.teo"));
    trigger("N3");
    QVERIFY(missing.found);
    QCOMPARE(missing.acceptMode, QFileDialog::AcceptOpen);
    QCOMPARE(missing.fileMode, QFileDialog::AnyFile);
    QCOMPARE(missing.nameFilters, filters);
    QVERIFY2(missing.buttons.contains(QStringLiteral("Открыть")) && missing.buttons.contains(QStringLiteral("Отмена")),
             qPrintable(missing.buttons.join(QLatin1Char('|'))));
    QCOMPARE(messages->kinds, QList<app::MessageKind>{app::MessageKind::Critical});
    QVERIFY(messages->last().contains(QStringLiteral("missing.teo")));

    // The open dialog offers the file last chosen in it; the save dialog the object name in the
    // folder of its last file.
    DialogSeen again;
    // An empty name cancels the dialog, so this looks at what is offered without saving again.
    answerDialog(again, QString());
    trigger("N2");
    QVERIFY(again.found);
    QCOMPARE(again.offered.value(0), dir->filePath(kDefaultName + ".teo"));
    DialogSeen openAgain;
    answerDialog(openAgain, saved);
    trigger("N3");
    // The missing file was remembered although loading it failed: what counts is the choice in the
    // dialog, not the result of the load.
    QCOMPARE(openAgain.offered.value(0), dir->filePath("missing.teo"));
    // Still the one message from the missing file, so the second load went through.
    QCOMPARE(messages->texts.size(), 1);
    QCOMPARE(w<QLineEdit>("Edit2")->text(), kDefaultName);
}

void TestTeoWindow::exportChartOfLastCalculation_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("worksCost"); // the cost field of the mode, typed below
    QTest::newRow("heating: heating works") << 1 << 400.0;
    QTest::newRow("hot water: hot-water works") << 2 << 750.0;
    QTest::newRow("both: combined works") << 3 << 1000.0;
}

// The chart shows the calculation the report came from: its mode's saving and works cost,
// not what the fields say by the time of the export.
void TestTeoWindow::exportChartOfLastCalculation()
{
    QFETCH(int, mode);
    QFETCH(double, worksCost);
    testsupport::SpreadsheetCapture& capture = fixture->workbooks;
    // Three different costs, set whatever the mode, so a chart that takes the wrong field shows a
    // wrong number and not by chance the right one.
    w<QLineEdit>("Edit13")->setText(QStringLiteral("400"));
    w<QLineEdit>("Edit7")->setText(QStringLiteral("750"));
    w<QLineEdit>("Edit14")->setText(QStringLiteral("1000"));
    chooseSystem(mode);
    chooseUnits();
    click("Button2");
    QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->last()));

    // Repeats the calculation directly in the core with the same inputs. The workbook is thus
    // compared with unrounded figures, which cannot be read from the report.
    core::TeoInputs in = testsupport::defaultTeoInputs(core::teoModeOfItem(mode));
    in.setText(core::TeoInput::HeatingWorksCost, QStringLiteral("400"));
    in.setText(core::TeoInput::HotWaterWorksCost, QStringLiteral("750"));
    in.setText(core::TeoInput::CombinedWorksCost, QStringLiteral("1000"));
    core::TTeoBlank blank;
    const core::TeoAnswer expected = core::calculateTeo(in, blank);
    QVERIFY(expected.value);
    QCOMPARE(expected.value->worksCost, worksCost);
    QCOMPARE(reportLines().size(), expected.lines.size());

    // Changed afterwards, not recalculated: the earlier calculation exported as the user chooses.
    for (const char* field : {"Edit13", "Edit7", "Edit14", "Edit3"})
        w<QLineEdit>(field)->setText(QStringLiteral("1"));
    messages->choiceAnswers << 1; // "Экспортировать прежний расчет"
    click("Button1");
    QCOMPARE(capture.opened.size(), 1);
    const QJsonObject sheet = testsupport::firstSheet(testsupport::readWorkbook(capture.opened.first()));
    const QJsonArray charts = sheet.value("charts").toArray();
    QCOMPARE(charts.size(), 1);
    QCOMPARE(charts.first().toObject().value("title").toString(),
             QStringLiteral("Окупаемость работ. ") + core::teoSystemItems().at(mode));

    const int rows = static_cast<int>(app::displayedLines(w<QPlainTextEdit>("Memo1")).size());
    // Counts down the sheet to the first row of the table: the report, one empty row, 18 rows for
    // the chart, two rows for caption and heading. A report of 50 displayed lines puts year 0 in
    // row 72.
    const int first = rows + 1 + 18 + 2 + 1; // below: an empty row, the chart, caption and heading
    const QList<double> savings = core::paybackChartSavings(*expected.value);
    QVERIFY(savings.size() >= 6);
    const QJsonObject numbers = sheet.value("numbers").toObject();
    // Four numbers per year: the year, the plain saving, the discounted saving and the works cost.
    // The exact count also shows that no other numbers are in the sheet.
    QCOMPARE(numbers.size(), 4 * static_cast<int>(savings.size()));
    const QList<double> discounted = core::paybackChartDiscountedSavings(*expected.value);
    for (int year = 0; year < savings.size(); ++year) {
        const QString row = QString::number(first + year);
        QCOMPARE(numbers.value("A" + row).toObject().value("value").toDouble(), double(year));
        // The plain saving grows in a straight line from 0 in year 0, while the works cost in
        // column D stays level. Where the two meet is the payback.
        QCOMPARE(numbers.value("B" + row).toObject().value("value").toDouble(), year * expected.value->yearlySaving);
        QCOMPARE(numbers.value("C" + row).toObject().value("value").toDouble(), discounted.at(year));
        QCOMPARE(numbers.value("D" + row).toObject().value("value").toDouble(), worksCost);
    }
    // The third series, dotted, reads the discounted column; the report rows hold the two lines.
    const QJsonArray series = charts.first().toObject().value("series").toArray();
    QCOMPARE(series.size(), 3);
    // The last year is one row short of first plus the number of years, because the first row
    // already holds year 0.
    const QString last = QString::number(first + savings.size() - 1);
    QVERIFY2(series.at(1).toObject().value("values").toString().endsWith(
                 QStringLiteral("!$C$%1:$C$%2").arg(first).arg(last)),
             qPrintable(series.at(1).toObject().value("values").toString()));
    QCOMPARE(series.at(1).toObject().value("dash").toString(), QStringLiteral("sysDot"));
    QString texts;
    const QJsonObject cells = sheet.value("cells").toObject();
    for (int row = 1; row <= rows; ++row)
        texts += cells.value("A" + QString::number(row)).toObject().value("text").toString() + QLatin1Char(' ');
    texts = texts.simplified(); // the long lines wrap over rows as the report area shows them
    QVERIFY2(texts.contains(QStringLiteral("Дисконтированный срок окупаемости (ставка 12,0 %, рост тарифа 5,0 %")),
             qPrintable(texts.right(400)));
    QVERIFY(texts.contains(QStringLiteral("Чистый дисконтированный доход за 15 лет:")));
}

// A study that never pays back is still a completed one and can be exported, but a chart of its
// payback would have no point to show.
void TestTeoWindow::exportWithoutPaybackHasNoChart()
{
    testsupport::SpreadsheetCapture& capture = fixture->workbooks;
    chooseSystem(1);
    chooseUnits();
    // A required temperature above the existing one: the calculation completes with a yearly
    // saving below zero, which never pays back.
    w<QLineEdit>("Edit17")->setText(QStringLiteral("40"));
    // The night set-back is switched off so that its saving does not work against the loss from
    // the higher temperature.
    w<QCheckBox>("CheckBox2")->setChecked(false);
    click("Button2");
    QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->last()));
    // The empty closing line is the mark of a report written to its end; a stopped one breaks off
    // earlier.
    QVERIFY(reportLines().last().isEmpty());
    click("Button1");
    QCOMPARE(capture.opened.size(), 1);
    const QJsonObject sheet = testsupport::firstSheet(testsupport::readWorkbook(capture.opened.first()));
    QVERIFY(sheet.value("charts").toArray().isEmpty());
    QVERIFY(sheet.value("numbers").toObject().isEmpty());
    const int rows = static_cast<int>(app::displayedLines(w<QPlainTextEdit>("Memo1")).size());
    // One merged range for each displayed line and none below: the sheet holds the report and
    // nothing of the chart's table, and the print area ends with the report as well.
    QCOMPARE(sheet.value("merges").toArray().size(), rows);
    QCOMPARE(sheet.value("page").toObject().value("print_area").toString(), QStringLiteral("$A$1:$E$%1").arg(rows));
}

// "Жилой дом" greys the set-back hours and the holidays, which a residential building does not
// have; the public building brings them back with their choices as they were.
void TestTeoWindow::buildingTypeGreysSetbackInputs()
{
    // Heating comes first because the set-back inputs are greyed in other modes anyway; the effect
    // of the building type can be seen where they would be enabled.
    chooseSystem(1);
    auto* type = w<QComboBox>("ComboBoxBuildingType");
    QCOMPARE(type->count(), 2);
    QCOMPARE(type->itemText(0), QStringLiteral("Общественное здание (школа, офис, цех)"));
    QCOMPARE(type->itemText(1), QStringLiteral("Жилой дом"));
    QCOMPARE(type->currentIndex(), 0);
    // Hours and items do not share their numbers, so nightHourItem() translates the hour into the
    // list's index.
    w<QComboBox>("ComboBox2")->setCurrentIndex(core::nightHourItem(20));
    testsupport::type(w<QLineEdit>("Edit15"), QStringLiteral("12"));
    const QStringList greyed{"ComboBox2", "ComboBox5", "Edit15", "Label15", "Label18", "Label19"};

    testsupport::choose(type, 1);
    for (const QString& name : greyed)
        QVERIFY2(!testsupport::child<QWidget>(teo, name)->isEnabled(), qPrintable(name));
    QVERIFY(w<QLineEdit>("Edit8")->isEnabled());
    QVERIFY(w<QCheckBox>("CheckBox2")->isEnabled());
    // Enabled in every mode: it names the building in both calculations.
    chooseSystem(2);
    QVERIFY(type->isEnabled());
    // Choosing a system enables the heating group again. The inputs greyed by the building type
    // must stay greyed through that, or the order of the user's two choices would matter.
    chooseSystem(1);
    for (const QString& name : greyed)
        QVERIFY2(!testsupport::child<QWidget>(teo, name)->isEnabled(), qPrintable(name));

    testsupport::choose(type, 0);
    for (const QString& name : greyed)
        QVERIFY2(testsupport::child<QWidget>(teo, name)->isEnabled(), qPrintable(name));
    // Greying must not clear anything: the changed start hour and the typed holidays are back, not
    // the defaults.
    QCOMPARE(w<QComboBox>("ComboBox2")->currentText(), QStringLiteral("20"));
    QCOMPARE(w<QComboBox>("ComboBox5")->currentText(), QStringLiteral("09"));
    QCOMPARE(w<QLineEdit>("Edit15")->text(), QStringLiteral("12"));
}

// For a residential building the night temperature may lie at most 3 degrees below the required
// one. Whatever is outside that band is set to its lower end: 22 and 16 give 19, but 20 and 21
// give 17 too, not 20. Both limits are computed from the required temperature, so without a number
// there the field is left as it is.
void TestTeoWindow::buildingTypeKeepsNightTemperatureInBand_data()
{
    QTest::addColumn<QString>("required");
    QTest::addColumn<QString>("night");
    QTest::addColumn<QString>("shown"); // the night temperature after "Жилой дом"
    QTest::newRow("default 16 below the band") << "22"
                                               << "16"
                                               << "19";
    QTest::newRow("within the band") << "22"
                                     << "20,5"
                                     << "20,5";
    QTest::newRow("at t_r - 3") << "21,5"
                                << "18,5"
                                << "18,5";
    QTest::newRow("above the required") << "20"
                                        << "21"
                                        << "17";
    QTest::newRow("not a number") << "22"
                                  << "x"
                                  << "19";
    QTest::newRow("required not a number: left alone") << "x"
                                                       << "16"
                                                       << "16";
}

void TestTeoWindow::buildingTypeKeepsNightTemperatureInBand()
{
    QFETCH(QString, required);
    QFETCH(QString, night);
    QFETCH(QString, shown);
    chooseSystem(1);
    // Both temperatures are typed before the type is chosen, because it is the choice that
    // corrects the night temperature. A value typed afterwards is checked by the calculation
    // instead.
    testsupport::type(w<QLineEdit>("Edit17"), required);
    testsupport::type(w<QLineEdit>("Edit8"), night);
    testsupport::choose(w<QComboBox>("ComboBoxBuildingType"), 1);
    QCOMPARE(w<QLineEdit>("Edit8")->text(), shown);
}

void TestTeoWindow::residentialRefusalTakesUserToNightTemperature()
{
    chooseSystem(1);
    chooseUnits();
    testsupport::choose(w<QComboBox>("ComboBoxBuildingType"), 1);
    // Typed after the type was chosen, so it is not corrected and reaches the calculation half a
    // degree below the limit of 19.
    testsupport::type(w<QLineEdit>("Edit8"), QStringLiteral("18,5"));
    click("Button2");
    QCOMPARE(messages->texts, QStringList{QString::fromUtf16(core::kResidentialNightRule)});
    QCOMPARE(QApplication::focusWidget(), w<QLineEdit>("Edit8"));
    QCOMPARE(w<QLineEdit>("Edit8")->selectedText(), QStringLiteral("18,5"));

    messages->clear();
    // The limit itself is allowed. The return of 42,6 % against 72,5 % for a public building with
    // the default inputs shows that the residential formulas were used.
    testsupport::type(w<QLineEdit>("Edit8"), QStringLiteral("19"));
    click("Button2");
    QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->last()));
    QVERIFY(reportLines().contains(QStringLiteral("    Внутренняя норма доходности (ВНД) за 15 лет: 42,6 %")));
}

// A residential blank keeps its type (and 5 set-back hours); loading it chooses "Жилой дом" and
// leaves the public building's hours and holidays as they were.
void TestTeoWindow::residentialBlankRoundTrip()
{
    chooseSystem(1);
    testsupport::choose(w<QComboBox>("ComboBoxBuildingType"), 1);
    const QString path = dir->filePath("dom.teo");
    dialogAnswers << path;
    trigger("N2");
    QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->last()));
    const QByteArray bytes = readFile(path);
    // 256 bytes of record and 32 of tail, written as a plain number here to pin the size of the
    // file and not just the sum of two constants.
    QCOMPARE(bytes.size(), 288);
    QCOMPARE(bytes.at(284), char(1));
    // The hours of the greyed lists, 17 to 09, would be 16. A residential blank stores the fixed 5
    // instead.
    QCOMPARE(realAt(bytes, 184), 5.0);

    // Back to the public building with another start hour, so the load has to change the type by
    // itself and has something it could wrongly overwrite.
    testsupport::choose(w<QComboBox>("ComboBoxBuildingType"), 0);
    w<QComboBox>("ComboBox2")->setCurrentIndex(core::nightHourItem(22));
    dialogAnswers << path;
    trigger("N3");
    QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->last()));
    QCOMPARE(w<QComboBox>("ComboBoxBuildingType")->currentIndex(), 1);
    QVERIFY(!w<QComboBox>("ComboBox2")->isEnabled());
    QCOMPARE(w<QComboBox>("ComboBox2")->currentText(), QStringLiteral("22"));
}

// A fraction, a word and an empty field get the same answer, since none of them is a whole number.
// For the days the three cases are tried, for the horizon two of them.
void TestTeoWindow::wholeNumberFieldsNamed_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString days = QString::fromUtf16(core::kHeatingDaysWholeMessage);
    const QString years = QString::fromUtf16(core::kHorizonWholeMessage);
    QTest::newRow("heating days 218,5") << "Edit4"
                                        << "218,5" << days;
    QTest::newRow("heating days text") << "Edit4"
                                       << "двести" << days;
    QTest::newRow("heating days empty") << "Edit4"
                                        << "" << days;
    QTest::newRow("horizon 2,5") << "EditHorizon"
                                 << "2,5" << years;
    QTest::newRow("horizon text") << "EditHorizon"
                                  << "десять" << years;
}

// A whole-number field holding a fraction or text is named in the message, and the keyboard
// goes to it.
void TestTeoWindow::wholeNumberFieldsNamed()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    chooseSystem(1);
    chooseUnits();
    // The field's name is a QString here, so the lookup goes to the support function directly and
    // not through w().
    auto* edit = testsupport::child<QLineEdit>(teo, field);
    testsupport::type(edit, text);
    click("Button2");
    QCOMPARE(messages->texts, QStringList{message});
    QCOMPARE(QApplication::focusWidget(), edit);
}

void TestTeoWindow::staleExportAsks_data()
{
    // The numbers are the positions of the three buttons: 0 recalculates and exports, 1 exports
    // the old report, 2 cancels. Recalculating also replaces the report on the screen, while
    // cancelling leaves it alone and makes no workbook.
    QTest::addColumn<int>("answer"); // -1: the inputs are as calculated, no question
    QTest::addColumn<int>("workbooks");
    QTest::addColumn<QString>("price"); // the price line of the exported report
    QTest::addColumn<QString>("reportPrice");
    const QString old = QStringLiteral("при стоимости одной Гкал 1606,29");
    const QString typed = QStringLiteral("при стоимости одной Гкал 2000");
    QTest::newRow("unchanged") << -1 << 1 << old << old;
    QTest::newRow("Пересчитать и экспортировать") << 0 << 1 << typed << typed;
    QTest::newRow("Экспортировать прежний расчет") << 1 << 1 << old << old;
    QTest::newRow("Отмена") << 2 << 0 << QString() << old;
}

// Inputs changed after the calculation: "Экспорт" asks before exporting a report of other inputs.
void TestTeoWindow::staleExportAsks()
{
    QFETCH(int, answer);
    QFETCH(int, workbooks);
    QFETCH(QString, price);
    QFETCH(QString, reportPrice);
    chooseSystem(1);
    chooseUnits();
    click("Button2");
    // An input the mode does not read changes nothing.
    testsupport::type(w<QLineEdit>("Edit12"), QStringLiteral("0,5"));
    if (answer >= 0) {
        testsupport::type(w<QLineEdit>("Edit3"), QStringLiteral("2000"));
        messages->choiceAnswers << answer;
    }
    click("Button1");
    QCOMPARE(messages->choices,
             answer >= 0 ? QStringList{QStringLiteral("Исходные данные изменены после расчета.")} : QStringList{});
    QCOMPARE(fixture->workbooks.opened.size(), workbooks);
    // Index 3 is the price line, the fourth row of the sheet, because the default name takes a
    // single line. This compares the screen, the check below the workbook.
    QCOMPARE(reportLines().at(3), reportPrice);
    if (workbooks > 0) {
        const QJsonObject sheet = testsupport::firstSheet(testsupport::readWorkbook(fixture->workbooks.opened.first()));
        QCOMPARE(sheet.value("cells").toObject().value("A4").toObject().value("text").toString(), price);
    }
}

void TestTeoWindow::closeAsksToSaveChangedStudy_data()
{
    QTest::addColumn<QString>("change"); // "type", "calculate" (type, then calculate), or none
    QTest::addColumn<int>("answer");     // "Да", "Нет", "Отмена"
    QTest::addColumn<bool>("saveChosen");
    QTest::addColumn<bool>("closes");
    // With an answer of -1 no question may appear. Two of the rows hold without one: inputs left
    // alone, and inputs calculated again after the change, since a completed calculation counts as
    // the study's new starting point.
    QTest::newRow("nothing typed") << "" << -1 << false << true;
    QTest::newRow("typed, then calculated") << "calculate" << -1 << false << true;
    QTest::newRow("Да, saved") << "type" << 0 << true << true;
    // Agreeing to save and then cancelling the file dialog must keep the window open, or the
    // changes would be lost although the user wanted them saved.
    QTest::newRow("Да, save cancelled") << "type" << 0 << false << false;
    QTest::newRow("Нет") << "type" << 1 << false << true;
    QTest::newRow("Отмена") << "type" << 2 << false << false;
}

// Closing the window with inputs changed since the last calculation, save or load asks whether
// to save the blank.
void TestTeoWindow::closeAsksToSaveChangedStudy()
{
    QFETCH(QString, change);
    QFETCH(int, answer);
    QFETCH(bool, saveChosen);
    QFETCH(bool, closes);
    const QString path = dir->filePath("study.teo");
    chooseSystem(1);
    chooseUnits();
    // Marks the inputs as they are as dealt with. What follows is then the sole change the close
    // can ask about.
    click("Button2");
    if (!change.isEmpty())
        testsupport::type(w<QLineEdit>("Edit11"), QStringLiteral("0,2"));
    if (change == QLatin1String("calculate"))
        click("Button2");
    if (answer >= 0)
        messages->choiceAnswers << answer;
    if (saveChosen)
        dialogAnswers << path;
    trigger("N5");
    QCOMPARE(messages->choices, answer >= 0 ? QStringList{QStringLiteral("Сохранить заготовку ТЭО?")} : QStringList{});
    QCOMPARE(teo->isVisible(), !closes);
    QCOMPARE(main->isEnabled(), closes);
    QCOMPARE(QFileInfo::exists(path), saveChosen);
    // The file dialog comes up after "Да" alone, once, whether a file is chosen in it or not.
    QCOMPARE(dialogCalls.size(), answer == 0 ? 1 : 0);
    // The stored load is the changed one, so the save took the window's present inputs and not
    // those of the last calculation.
    if (saveChosen)
        QCOMPARE(realAt(readFile(path), 128), 0.2);
}

// The program does not end with a changed study without the question; "Отмена" keeps it running.
// Ending, the program asks once about every window with work not kept, the study among them.
void TestTeoWindow::programCloseAsksToSaveChangedStudy()
{
    // Closing the study with "Нет" hides it without saving. The change is still there, and the
    // program has to remember it although the window is out of sight.
    testsupport::type(w<QLineEdit>("Edit2"), QStringLiteral("Новый объект"));
    messages->choiceAnswers << 1; // "Нет" for the window
    trigger("N5");
    QVERIFY(!teo->isVisible());
    messages->choices.clear();
    messages->choiceAnswers << 2; // "Отмена" for the program
    // close() returns false when the window refuses to close, so this checks the effect of
    // "Отмена" itself.
    QVERIFY(!main->close());
    QCOMPARE(messages->choices,
             QStringList{QStringLiteral("Не сохранены изменения в окнах: «Технико-экономическое обоснование». "
                                        "Сохранить их в объект перед выходом?")});
    QVERIFY(main->isVisible());
}

// The save dialog offers the object name as the file name, characters a file name cannot hold
// replaced by "_".
void TestTeoWindow::saveOffersObjectName()
{
    // The slash, the colon, the two quotes and the question mark are replaced one for one, so the
    // quote and question mark at the end give two underscores. The file name of a workbook, in
    // contrast, joins such a run into one.
    testsupport::type(w<QLineEdit>("Edit2"), QStringLiteral("ул. Ленина 5/7: корп. \"А\"?"));
    trigger("N2");
    QCOMPARE(dialogCalls, QStringList{QStringLiteral("save:ул. Ленина 5_7_ корп. _А__.teo")});
    dialogAnswers << dir->filePath("first.teo");
    trigger("N2");
    // The save before this one chose "first.teo". Its folder is kept for the offer, but its name
    // is not: the object name is offered again.
    trigger("N2");
    QCOMPARE(dialogCalls.last(),
             QStringLiteral("save:") + dir->filePath(QStringLiteral("ул. Ленина 5_7_ корп. _А__.teo")));
}

// Tab passes over greyed controls, so the expected order depends on the mode. Without a system
// both groups are missing; with both systems the combined cost follows the heating days, and the
// separate costs do not appear at all.
void TestTeoWindow::tabFollowsFillingOrder_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("order");
    const QStringList left{"Edit2", "Edit3", "Edit4"};
    const QStringList rest{"ComboBox3", "EditDiscountRate", "EditTariffGrowth", "EditHorizon", "ComboBoxBuildingType"};
    const QStringList heating{"Edit11", "ComboBox4", "Edit16", "Edit17",    "Edit8",    "Edit9",
                              "Edit10", "CheckBox2", "Edit15", "ComboBox2", "ComboBox5"};
    const QStringList hotWater{"Edit12", "ComboBox1", "Edit1", "Edit5", "Edit6", "CheckBox1"};
    const QStringList commands{"ButtonTakeProposalCost", "Button2", "Button1", "Memo1"};
    QTest::newRow("nothing chosen") << 0 << left + rest + commands;
    QTest::newRow("heating") << 1 << left + rest + heating + QStringList{"Edit13"} + commands;
    QTest::newRow("both") << 3 << left + QStringList{"Edit14"} + rest + heating + hotWater + commands;
}

// Tab goes from the first input through the inputs as a user fills them, then the commands,
// the report last, and round to the first input.
void TestTeoWindow::tabFollowsFillingOrder()
{
    QFETCH(int, mode);
    QFETCH(QStringList, order);
    chooseSystem(mode);
    QVERIFY(testsupport::waitForActive(teo));
    w<QLineEdit>("Edit2")->setFocus();
    // The walk starts with the control that has the keyboard. With no system chosen there are 12
    // stops, so 12 presses give 13 names, the last one being the first input again. That the
    // report area lets Tab through and does not insert a tab character is part of the check.
    QStringList walked{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(walked, order + QStringList{"Edit2"});
}

// The study of a residential building, both systems, as its workbook shows it: the new lines
// each in a row of their own, the chart's table running to the horizon.
void TestTeoWindow::residentialStudyExported()
{
    chooseSystem(3);
    chooseUnits();
    // Choosing the type also lifts the night temperature into the permitted band, so the
    // calculation below runs without a refusal.
    testsupport::choose(w<QComboBox>("ComboBoxBuildingType"), 1);
    click("Button2");
    QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->last()));
    click("Button1");
    QCOMPARE(fixture->workbooks.opened.size(), 1);
    const QJsonObject sheet = testsupport::firstSheet(testsupport::readWorkbook(fixture->workbooks.opened.first()));
    const QJsonObject cells = sheet.value("cells").toObject();
    QStringList rows;
    const int displayed = static_cast<int>(app::displayedLines(w<QPlainTextEdit>("Memo1")).size());
    for (int row = 1; row <= displayed; ++row)
        rows << cells.value("A" + QString::number(row)).toObject().value("text").toString();
    // A long line wraps over rows: the rows are read as one text without blanks.
    const QString squeezedRows = rows.join(QString()).remove(QLatin1Char(' '));
    for (const char* line : {"Тип здания: Жилой дом", "Продолжительность отопительного периода: 220 сут.",
                             "Ночное снижение с 0 до 5 ч", "    Внутренняя норма доходности (ВНД) за 15 лет: 76,5 %",
                             "    Экономия в ценах первого года, рост тарифа со второго года; ставка номинальная."})
        QVERIFY2(squeezedRows.contains(QString::fromUtf8(line).remove(QLatin1Char(' '))), line);
    // A residential building has no holidays in its calculation, so the line about them must be
    // gone and not show a zero.
    QVERIFY(!squeezedRows.contains(QStringLiteral("Праздничныхдней")));
    // The table: years 0 to 15.
    const QJsonObject numbers = sheet.value("numbers").toObject();
    // 16 years in four columns, 64 numbers. The table runs on to the horizon of 15 years, also
    // where the payback comes much earlier.
    QCOMPARE(numbers.size(), 4 * 16);
}

// Supplies main() with a QApplication, which the widgets need, and runs the private slots. The moc
// file is included below because the class with Q_OBJECT is declared in this source file and not
// in a header.
QTEST_MAIN(TestTeoWindow)
#include "tst_teo.moc"
