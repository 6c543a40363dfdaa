// The questionnaire sheets built from panel answers, read through the window's control tables:
// every row of each sheet, the rows that depend on check boxes and on "Другое", the free-text
// block and the closing line.

#include "app/questionnairecontrols.h"
#include "core/maker/makertexts.h"
#include "core/questionnaire/questionnaire.h"
#include "core/tst_questionnaire_rows.h"

#include <QTest>

using core::QuestionnaireKind;
using namespace questionnairerows;

// Builds questionnaire sheets from made-up control values and compares them with expected rows,
// with no window involved. Each test starts from distinctValues, which controlsWith turns into a
// full set of texts, chosen items and checked boxes; the test then alters the few entries it is
// about. sheetOf converts that set into the answers type of the questionnaire kind and has the
// core lay out the sheet, while other tests ask the core or the control tables directly which
// lists are unchosen. No test keeps state for another, so they can run in any order. Declaring the
// metatype lets a kind travel as a test data column.
Q_DECLARE_METATYPE(core::QuestionnaireKind)

namespace {

// Every control answers with a text of its own, so each cell shows where it came from.
QHash<QString, QString> distinctValues()
{
    // Keys are control names. Check boxes are absent because they carry a state, not a text;
    // controlsWith sets them.
    QHash<QString, QString> values;
    for (int i = 1; i <= 63; ++i)
        values.insert(QStringLiteral("Edit%1").arg(i), QStringLiteral("значение Edit%1").arg(i));
    for (int i = 1; i <= 24; ++i)
        values.insert(QStringLiteral("ComboBox%1").arg(i), QStringLiteral("пункт ComboBox%1").arg(i));
    return values;
}

using Controls = app::ControlValues;

// Day, month, hour, minute and second are all single digits, so a change in zero padding shows up
// in the date line.
const QDateTime kFilledAt(QDate(2024, 3, 5), QTime(9, 7, 5));

// Every list chosen (item 1; the block heat point's heating system item 2, "Зависимая", so
// that its elevator/mixing-pump list applies) and every check box checked.
Controls controlsWith(const QHash<QString, QString>& values)
{
    // A list is described twice, by its text in texts and by its item number in chosen, and the
    // two are independent here: ComboBox6 keeps the text "пункт ComboBox6" whatever item is
    // chosen. Item 0 is the prompt, so 1 is the lowest real choice.
    Controls c;
    c.texts = values;
    for (int i = 1; i <= 24; ++i)
        c.chosen.insert(QStringLiteral("ComboBox%1").arg(i), 1);
    // Has to follow the loop, which put 1 here; inserting again replaces that value. Left at 1,
    // the heating system would be independent and the text expected in C17 would not be written.
    c.chosen.insert(QStringLiteral("ComboBox6"), 2);
    for (int i = 1; i <= 7; ++i)
        c.checked.insert(QStringLiteral("CheckBox%1").arg(i), true);
    return c;
}

// The sheet a panel with these controls gives.
core::ReportSheet sheetOf(QuestionnaireKind kind, const Controls& c, const QStringList& freeText = {},
                          const QDateTime& filledAt = kFilledAt)
{
    // withAnswersOf turns the run-time kind into a compile-time type: the generic lambda uses its
    // argument only for decltype. The free text and the moment are set afterwards because they are
    // not among the control values.
    return core::withAnswersOf(kind, [&](auto empty) {
        auto a = app::answersFrom<decltype(empty)>(c);
        a.freeText = freeText;
        a.filledAt = filledAt;
        return core::buildQuestionnaireSheet(a);
    });
}

// The same dispatch from kind to type as in sheetOf, around the core function of the same name;
// the core:: inside the lambda keeps the two apart.
bool allListsChosen(QuestionnaireKind kind, const Controls& c)
{
    return core::withAnswersOf(kind,
                               [&](auto empty) { return core::allListsChosen(app::answersFrom<decltype(empty)>(c)); });
}

QStringList listsOf(QuestionnaireKind kind)
{
    // Names come in the order of the control table. requiredLists takes the last of them.
    return core::withAnswersOf(kind, [](auto empty) {
        QStringList names;
        for (const auto& row : app::questionnaireControls<decltype(empty)>().lists)
            names << row.control.toString();
        return names;
    });
}

// Must state the same moment as kFilledAt. It is spelled out rather than made with
// core::questionnaireDateLine, so that a change of format fails the sheet comparisons. Day, month,
// minutes and seconds are padded to two digits, the hour is not.
const QString kDateLine = QStringLiteral("Дата заполнения 05.03.2024 время заполнения 9:07:05");

QList<ExpectedRow> ownRows(QuestionnaireKind kind)
{
    // These rows have to describe the state controlsWith sets up: every box checked and a
    // dependent heating system. Tests that depart from it replace single rows.
    return layoutOf(kind).rows();
}

} // namespace

// Qt Test pairs each slot with the slot of the same name ending in _data and runs it once per data
// row. A new test needs both names to match, or its QFETCH finds no data.
class TestQuestionnaire : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sheetRows_data();
    void sheetRows();
    void otherItem_data();
    void otherItem();
    void checkBoxesOff_data();
    void checkBoxesOff();
    void requiredLists_data();
    void requiredLists();
    void everyListHasItsControl();
    void mixingListFollowsTheHeatingSystem_data();
    void mixingListFollowsTheHeatingSystem();
    void closingLine();
    void dateLine_data();
    void dateLine();
};

void TestQuestionnaire::sheetRows_data()
{
    QTest::addColumn<QuestionnaireKind>("kind");
    QTest::addColumn<QStringList>("freeText");
    // The empty middle line and the spaces around the last text would reveal free text that is
    // skipped or trimmed differently from what wholeSheet expects. The empty line still takes up a
    // row.
    const QStringList three{QStringLiteral("первая строка"), QString(), QStringLiteral("  третья, после пустой ")};
    const struct {
        const char* name;
        QuestionnaireKind kind;
    } kinds[] = {{"individual", QuestionnaireKind::IndividualHeatPoint},
                 {"block", QuestionnaireKind::BlockHeatPoint},
                 {"exchanger", QuestionnaireKind::PlateHeatExchanger}};
    for (const auto& k : kinds) {
        QTest::addRow("%s, no free text", k.name) << k.kind << QStringList();
        QTest::addRow("%s, three lines", k.name) << k.kind << three;
        // A line starting with "=" is one a spreadsheet could take for a formula; here it has to
        // come out as wholeSheet expects of free text.
        QTest::addRow("%s, one line", k.name) << k.kind << QStringList{QStringLiteral("=1+1")};
    }
}

void TestQuestionnaire::sheetRows()
{
    QFETCH(QuestionnaireKind, kind);
    QFETCH(QStringList, freeText);
    const QHash<QString, QString> values = distinctValues();
    const core::ReportSheet sheet = sheetOf(kind, controlsWith(values), freeText);
    compareSheet(viewOf(sheet), kind, wholeSheet(kind, ownRows(kind), values, freeText, kDateLine));
    // A failed check inside compareSheet returns only from that helper, so the test has to stop
    // itself here before the row arithmetic below.
    if (QTest::currentTestFailed())
        return;
    // The row after the free text stays empty; the closing line follows.
    const SheetLayout layout = layoutOf(kind);
    // For example, with a first free row of 40 and one empty row before the footer, three lines
    // fill rows 40 to 42, row 43 stays empty and the closing line is in row 44.
    const int footerRow = layout.firstFreeRow + int(freeText.size()) + layout.emptyRowsBeforeFooter; // 1-based
    for (int row = layout.firstFreeRow + int(freeText.size()); row < footerRow; ++row)
        QVERIFY(sheet.text(row - 1, 0).isEmpty());
    // The qualifier is needed: inside this class the plain name closingLine finds the test slot.
    // The layout counts rows from 1 and text(row, column) from 0, hence the minus one.
    QCOMPARE(sheet.text(footerRow - 1, 0), questionnairerows::closingLine());
    // Nothing may follow the closing line.
    QCOMPARE(sheet.rowCount(), footerRow);
}

void TestQuestionnaire::otherItem_data()
{
    // In both lists item 4 is "Другое", and only then does the edit beside the list supply the
    // cell. ComboBox17 goes with Edit45 and B14, ComboBox19 with Edit46 and B17.
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("listText");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("expected");
    QTest::newRow("object: other") << "ComboBox17" << 4 << "Другое"
                                   << "Edit45"
                                   << "Котельная цеха №2"
                                   << "B14"
                                   << "Котельная цеха №2";
    // The edit is filled in on purpose: its text must be ignored while an ordinary item is chosen.
    QTest::newRow("object: ЦТП") << "ComboBox17" << 2 << "ЦТП"
                                 << "Edit45"
                                 << "Котельная цеха №2"
                                 << "B14"
                                 << "ЦТП";
    // With nothing typed the cell is empty; the word "Другое" itself must not appear.
    QTest::newRow("object: other, empty edit") << "ComboBox17" << 4 << "Другое"
                                               << "Edit45"
                                               << ""
                                               << "B14"
                                               << "";
    QTest::newRow("source: other") << "ComboBox19" << 4 << "Другое"
                                   << "Edit46"
                                   << "Котельная цеха №2"
                                   << "B17"
                                   << "Котельная цеха №2";
    QTest::newRow("source: Котельная") << "ComboBox19" << 2 << "Котельная"
                                       << "Edit46"
                                       << "Котельная цеха №2"
                                       << "B17"
                                       << "Котельная";
    QTest::newRow("source: ЦТП") << "ComboBox19" << 3 << "ЦТП"
                                 << "Edit46"
                                 << ""
                                 << "B17"
                                 << "ЦТП";
}

void TestQuestionnaire::otherItem()
{
    QFETCH(QString, list);
    QFETCH(int, index);
    QFETCH(QString, listText);
    QFETCH(QString, edit);
    QFETCH(QString, editText);
    QFETCH(QString, cell);
    QFETCH(QString, expected);
    QHash<QString, QString> values = distinctValues();
    values.insert(list, listText);
    values.insert(edit, editText);
    Controls controls = controlsWith(values);
    // Comes after controlsWith, which sets this list to item 1. The text set above and this number
    // must describe the same item.
    controls.chosen.insert(list, index);
    const core::ReportSheet sheet = sheetOf(QuestionnaireKind::IndividualHeatPoint, controls);
    QCOMPARE(sheet.text(cell), expected);
    // "B14" becomes "B14:C14": everything after the first character is taken as the row, so the
    // cell must have a one-letter column. The merge has to stand exactly once whichever source
    // filled the cell.
    const auto merge = core::CellRange::parse(cell + QStringLiteral(":C") + cell.mid(1));
    QCOMPARE(sheet.merges().count(*merge), 1);
}

void TestQuestionnaire::checkBoxesOff_data()
{
    // Each changed entry starts with its row number, counted from 1, and takes the place of that
    // row in the layout. An empty list means the sheet must equal the one with all boxes checked.
    QTest::addColumn<QuestionnaireKind>("kind");
    QTest::addColumn<QStringList>("unchecked");
    QTest::addColumn<QList<ExpectedRow>>("changed");
    const QString L = QStringLiteral("left");
    const auto ind = QuestionnaireKind::IndividualHeatPoint;
    const auto blk = QuestionnaireKind::BlockHeatPoint;
    QTest::newRow("meter off (individual)")
        << ind << QStringList{"CheckBox6"}
        << QList<ExpectedRow>{{31, "Без приборов учета тепловой энергии", "", "", "B31:C31", L}};
    QTest::newRow("PC control off")
        << ind << QStringList{"CheckBox7"}
        << QList<ExpectedRow>{{32, "Без организации контроля систем регулирования с ПК, находящейся на объекте", "", "",
                               "A32:C32", L}};
    QTest::newRow("meter off (block)") << blk << QStringList{"CheckBox1"}
                                       << QList<ExpectedRow>{{23, "Без приборов учета.", "", "", "A23:C23", L}};
    QTest::newRow("all off (block)")
        << blk << QStringList{"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5"}
        << QList<ExpectedRow>{
               {23, "Без приборов учета.", "", "", "A23:C23", L},
               {24, "Без автоматической системой регулирования в системе отопления.", "", "", "A24:C24", L},
               {25, "Без автоматического снижения расхода тепла на отопление в \"нерабочее\" время.", "", "", "A25:C25",
                L},
               {26, "Без автоматического поддержания температуры горячей воды.", "", "", "A26:C26", L},
               {27, "Без автоматического отключения циркуляционных насосов ГВС по времени.", "", "", "A27:C27", L}};
    // The boxes of the other panel do not reach this sheet.
    QTest::newRow("block boxes off, individual sheet")
        << ind << QStringList{"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5"} << QList<ExpectedRow>{};
}

void TestQuestionnaire::checkBoxesOff()
{
    QFETCH(QuestionnaireKind, kind);
    QFETCH(QStringList, unchecked);
    QFETCH(QList<ExpectedRow>, changed);
    const QHash<QString, QString> values = distinctValues();
    Controls controls = controlsWith(values);
    for (const QString& box : unchecked)
        controls.checked.insert(box, false);
    const QList<ExpectedRow> expected = withRows(ownRows(kind), changed);
    compareSheet(viewOf(sheetOf(kind, controls)), kind, wholeSheet(kind, expected, values, {}, kDateLine));
}

void TestQuestionnaire::requiredLists_data()
{
    // The three loops cover separate ranges: block 1 to 10, exchanger 11 to 16, individual 17 to
    // 24. A list added to a questionnaire needs its range extended here.
    QTest::addColumn<QuestionnaireKind>("kind");
    QTest::addColumn<QString>("atPrompt");
    QTest::addColumn<bool>("chosen");
    for (int i = 17; i <= 24; ++i)
        QTest::addRow("individual, ComboBox%d", i)
            << QuestionnaireKind::IndividualHeatPoint << QStringLiteral("ComboBox%1").arg(i) << false;
    // ComboBox7 counts as required here only because controlsWith chooses the dependent heating
    // system.
    for (int i = 1; i <= 10; ++i)
        QTest::addRow("block, ComboBox%d", i)
            << QuestionnaireKind::BlockHeatPoint << QStringLiteral("ComboBox%1").arg(i) << false;
    for (int i = 11; i <= 16; ++i)
        QTest::addRow("exchanger, ComboBox%d", i)
            << QuestionnaireKind::PlateHeatExchanger << QStringLiteral("ComboBox%1").arg(i) << false;
    // A list of another panel at its prompt does not stop the sheet.
    QTest::newRow("individual, block list") << QuestionnaireKind::IndividualHeatPoint << "ComboBox1" << true;
    QTest::newRow("block, exchanger list") << QuestionnaireKind::BlockHeatPoint << "ComboBox16" << true;
    QTest::newRow("exchanger, individual list") << QuestionnaireKind::PlateHeatExchanger << "ComboBox17" << true;
    // An empty name leaves every list chosen.
    QTest::newRow("all chosen") << QuestionnaireKind::PlateHeatExchanger << QString() << true;
}

// The block heat point's elevator/mixing-pump list (ComboBox7) is asked for and printed for a
// dependent heating system (ComboBox6 item 2) or none chosen, never for an independent one
// (item 1).
void TestQuestionnaire::mixingListFollowsTheHeatingSystem_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("unchosen");
    QTest::addColumn<QString>("c17"); // the list's text where it is written; null: not written
    QTest::newRow("independent, type at prompt") << 1 << 0 << QStringList{} << QString();
    QTest::newRow("independent, type chosen") << 1 << 2 << QStringList{} << QString();
    QTest::newRow("dependent, type at prompt") << 2 << 0 << QStringList{"ComboBox7"} << "пункт ComboBox7";
    QTest::newRow("dependent, type chosen") << 2 << 2 << QStringList{} << "пункт ComboBox7";
    // Both lists are expected in this order, as the comparison is of whole lists. C17 still gets a
    // text because the made-up texts do not change when a list goes back to its prompt.
    QTest::newRow("no system, type at prompt") << 0 << 0 << QStringList{"ComboBox6", "ComboBox7"} << "пункт ComboBox7";
}

void TestQuestionnaire::mixingListFollowsTheHeatingSystem()
{
    QFETCH(int, system);
    QFETCH(int, type);
    QFETCH(QStringList, unchosen);
    QFETCH(QString, c17);
    Controls controls = controlsWith(distinctValues());
    controls.chosen.insert(QStringLiteral("ComboBox6"), system);
    controls.chosen.insert(QStringLiteral("ComboBox7"), type);
    const auto answers = app::answersFrom<core::BlockHeatPointAnswers>(controls);
    QCOMPARE(app::unchosenListControls(core::QuestionnaireDocument(answers)), unchosen);
    // The yes-or-no answer of the core and the names found through the control tables must agree,
    // or the window could refuse a sheet without naming a list.
    QCOMPARE(core::allListsChosen(answers), unchosen.isEmpty());
    const core::ReportSheet sheet = sheetOf(QuestionnaireKind::BlockHeatPoint, controls);
    QCOMPARE(sheet.text(QStringLiteral("B17")), QStringLiteral("пункт ComboBox6"));
    // Tests for null, not empty: a null string means the cell must not be written at all. Indices
    // count from 0, so 16, 2 is row 17, column C.
    if (c17.isNull())
        QVERIFY(!sheet.hasText(16, 2)); // C17
    else
        QCOMPARE(sheet.text(QStringLiteral("C17")), c17);
}

// Checks a list at item 0 first, then one with no entry at all. The second check expects false for
// every data row, including those whose lists were all chosen until then.
void TestQuestionnaire::requiredLists()
{
    QFETCH(QuestionnaireKind, kind);
    QFETCH(QString, atPrompt);
    QFETCH(bool, chosen);
    Controls controls = controlsWith(distinctValues());
    if (!atPrompt.isEmpty())
        controls.chosen.insert(atPrompt, 0);
    QCOMPARE(allListsChosen(kind, controls), chosen);
    // A list that gives no item at all is no choice either.
    controls.chosen.remove(listsOf(kind).constLast());
    QVERIFY(!allListsChosen(kind, controls));
}

// The window names the lists the core finds unchosen through its control tables: each list of a
// questionnaire has its control there, and no other list does.
void TestQuestionnaire::everyListHasItsControl()
{
    for (const QuestionnaireKind kind : core::questionnaireKinds()) {
        core::withAnswersOf(kind, [](auto empty) {
            using Answers = decltype(empty);
            // Pointers to members identify the answer fields themselves, so a control tied to the
            // wrong field is caught even when the counts agree.
            QList<core::Choice Answers::*> asked;
            for (const auto& list : core::definitionOf<Answers>().lists)
                asked << list.field;
            QList<core::Choice Answers::*> named;
            for (const auto& row : app::questionnaireControls<Answers>().lists)
                named << row.field;
            // Order counts as well as content. A failure leaves only the lambda, so the loop goes
            // on to the next kind.
            QVERIFY(named == asked);
        });
    }
}

void TestQuestionnaire::closingLine()
{
    const QString fax = core::makerText(QStringLiteral("questionnaire_fax"));
    const QString email = core::makerText(QStringLiteral("questionnaire_email"));
    QVERIFY(!fax.isEmpty());
    QVERIFY(email.contains(QLatin1Char('@')));
    const QString line = core::questionnaireClosingLine();
    QCOMPARE(line,
             QStringLiteral("ДАННЫЙ ОПРОСНЫЙ ЛИСТ НАПРАВТЕ ПО ФАКСУ") + fax + QStringLiteral(" ИЛИ ПО АДРЕСУ ")
                 + email.toUpper());
    // The fax text is joined as it stands, unlike the address, so this fails if the maker's text
    // for it contains lower-case letters.
    QCOMPARE(line, line.toUpper());
}

// The morning row has a one-digit hour, which stays unpadded; the evening row has two digits in
// every part.
void TestQuestionnaire::dateLine_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("expected");
    QTest::newRow("morning") << QDateTime(QDate(2024, 3, 5), QTime(9, 7, 5))
                             << "Дата заполнения 05.03.2024 время заполнения 9:07:05";
    QTest::newRow("evening") << QDateTime(QDate(2013, 12, 31), QTime(23, 59, 59))
                             << "Дата заполнения 31.12.2013 время заполнения 23:59:59";
}

void TestQuestionnaire::dateLine()
{
    QFETCH(QDateTime, moment);
    QFETCH(QString, expected);
    QCOMPARE(core::questionnaireDateLine(moment), expected);
    // The same text must reach the sheet, in A2, from the moment given with the answers.
    QCOMPARE(sheetOf(QuestionnaireKind::BlockHeatPoint, controlsWith(distinctValues()), {}, moment).text("A2"),
             expected);
}

// Runs without a GUI application, so nothing tested here may create a widget.
QTEST_GUILESS_MAIN(TestQuestionnaire)
#include "tst_questionnaire.moc"
