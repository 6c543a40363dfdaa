// The questionnaire window as the user meets it: opened from the main window's menu, filled
// in, "Сформировать заявку" pressed, the workbook read back with the independent reader,
// closed and reopened.

#include "app/Main.h"
#include "app/Oprosnik.h"
#include "core/base/clock.h"
#include "core/questionnaire/questionnaire.h"
#include "core/tst_questionnaire_rows.h"
#include "testsupport.h"
#include "xlsxreader.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using core::QuestionnaireKind;
using namespace questionnairerows;

namespace {

// The window titles, compared letter by letter with what the program shows. Spellings such as
// "индивидульного" are part of the expected text: a change here has to go together with the same
// change in the program.
const QString kIndividual = QStringLiteral("Опросный лист индивидульного теплового пункта");
const QString kBlock = QStringLiteral("Опросный лист блочного теплового пункта");
const QString kExchanger = QStringLiteral("Опросный лист пластинчатого теплообменника");

// The time that init sets on the clock, as the sheet writes it: day and month with a leading zero,
// the hour without one, so 09:07:05 reads "9:07:05".
const QString kDateLine = QStringLiteral("Дата заполнения 05.03.2024 время заполнения 9:07:05");

// The lines Memo3 holds at the start. Joined with line breaks they are the text of the area, and
// taken one by one they are the free lines expected in the sheet. The empty entries and the spaces
// at the ends of lines are therefore part of the comparison.
const QStringList kMemo3StartLines{
    QStringLiteral("1. Атоматическое регулирование систем отопления( если да - вид и количество "),
    QStringLiteral("систем в одном теплопункте."),
    QString(),
    QString(),
    QStringLiteral("2. Необходимость установки контрольных датчиков температуры в "),
    QStringLiteral("помещениях( да/нет)"),
    QString(),
    QString(),
    QStringLiteral("3.Автоматическое регулирование систем ГВС(если да -вид и количество "),
    QStringLiteral("систем в одном теплопункте)"),
    QString(),
    QString(),
    QStringLiteral("4. Необходимость в шкафах управления(уточнить количство - для насосов "),
    QStringLiteral("отопления и ГВС)"),
    QString(),
    QString(),
    QStringLiteral("5. Диспетчиризация систем регулирования(при возможности указать вид "),
    QStringLiteral("связи - радио, GSM, выделенная линия и т.п.)"),
    QString(),
    QString(),
    QStringLiteral("6. дополнительные требования:"),
};

// The start texts of the edits that reach the sheets.
QHash<QString, QString> startTexts()
{
    // The customer and object texts are the same on all three panels, so each is written once
    // here. The third panel has them in Edit38 to Edit41, Edit48 and Edit49; the other two are
    // filled in by the loop at the end.
    const QString org = QStringLiteral("ООО \"Организация №1\"");
    const QString head = QStringLiteral("Иванов Иван Иванович");
    const QString filler = QStringLiteral("Петров Петр Петрович, менеджер по продажам");
    const QString phone = QStringLiteral("+0-(000)000-00-00, +000-(0000)0-00-00");
    const QString object = QStringLiteral("Производственный корпус ОАО \"Завод Доркан\"");
    const QString address = QStringLiteral("г. Энск, ул. Заводская 1");
    const QString producer = QStringLiteral("Введите производителя");
    QHash<QString, QString> t{
        {"Edit38", org},
        {"Edit39", head},
        {"Edit40", filler},
        {"Edit41", phone},
        {"Edit48", object},
        {"Edit49", address},
        {"Edit42", "100"},
        {"Edit43", "5"},
        {"Edit44", "4"},
        {"Edit45", "Укажите вид объекта регулирования"},
        {"Edit46", "Альтернативный тип теплоисточника"},
        {"Edit47", "115"},
        {"Edit50", "70"},
        {"Edit51", "4"},
        {"Edit52", producer},
        {"Edit53", "3"},
        {"Edit54", "4"},
        {"Edit55", "2"},
        {"Edit57", "3"},
        {"Edit56", "4"},
        {"Edit58", "1"},
        {"Edit59", "15"},
        {"Edit60", "50"},
        {"Edit61", "55"},
        {"Edit62", "4"},
        {"Edit63", "50"},
        {"Edit7", "0,08"},
        {"Edit8", "0,08"},
        {"Edit9", "115"},
        {"Edit10", "70"},
        {"Edit11", "4"},
        {"Edit12", "3,8"},
        {"Edit13", "55"},
        {"Edit14", "4"},
        {"Edit15", producer},
        {"Edit16", "3"},
        {"Edit17", "4"},
        {"Edit18", "2"},
        {"Edit20", "3"},
        {"Edit19", "4"},
        {"Edit27", "0,08"},
        {"Edit28", "0,08"},
        {"Edit29", "115"},
        {"Edit30", "115"},
        {"Edit31", "0,08"},
        {"Edit34", "115"},
        {"Edit33", "115"},
        {"Edit32", "0,08"},
        {"Edit35", "4"},
        {"Edit36", "115"},
        {"Edit37", "20"},
    };
    // Puts the six shared texts into Edit1 to Edit6 and Edit21 to Edit26. For i = 0 the
    // organisation goes to Edit1 and Edit21, for i = 5 the address goes to Edit6 and Edit26. The
    // order of `v` must follow the order of the edits.
    for (int i = 0; i < 6; ++i) {
        const QString v[] = {org, head, filler, phone, object, address};
        t.insert(QStringLiteral("Edit%1").arg(1 + i), v[i]);
        t.insert(QStringLiteral("Edit%1").arg(21 + i), v[i]);
    }
    return t;
}

// A list item given twice, by position and by text. `fill` compares the two before choosing, so an
// item added or moved in the program fails there and not later as a puzzling difference in the
// sheet.
struct Choice {
    QString list;
    // Counted from 0, where item 0 is the prompt, such as "Выберите величину", and counts as
    // nothing chosen.
    int index;
    QString text; // the item the user sees
};

// Each questionnaire as the user meets it: the menu command that opens it, the caption, its
// panel, generate button and text area, and a choice for every one of its lists.
struct Case {
    QuestionnaireKind kind;
    // The name by which the fixture finds the menu command, for instance "N35".
    const char* command;
    QString caption;
    const char* panel;
    const char* generateButton;
    const char* memo;
    // No choice here stands at item 0: a list left at its prompt stops the sheet from being made.
    // Fillings change single entries of this set.
    QList<Choice> choices;
};

// The one table of questionnaires that the tests share. It is built at the first call and then
// kept, so references into it, such as those `caseOf` returns, stay valid to the end of the run.
const QList<Case>& cases()
{
    static const QList<Case> all{
        {QuestionnaireKind::IndividualHeatPoint,
         "N35",
         kIndividual,
         "Panel3",
         "Button3",
         "Memo3",
         {{"ComboBox17", 2, "ЦТП"},
          {"ComboBox18", 1, "Вода"},
          {"ComboBox19", 2, "Котельная"},
          {"ComboBox20", 1, "Бар"},
          {"ComboBox21", 2, "Зависимая с элеватором"},
          {"ComboBox22", 4, "Двухступенчатая смешанная"},
          {"ComboBox23", 1, "Циркуляция есть"},
          {"ComboBox24", 3, "кг/см2"}}},
        {QuestionnaireKind::BlockHeatPoint,
         "N36",
         kBlock,
         "Panel1",
         "Button1",
         "Memo1",
         {{"ComboBox1", 2, "Пар"},
          {"ComboBox2", 2, "Гкал/час"},
          {"ComboBox3", 1, "Бар"},
          {"ComboBox4", 1, "МВт"},
          {"ComboBox5", 2, "Мпа"},
          {"ComboBox6", 2, "Зависимая"},
          {"ComboBox7", 2, "С насосами смешения"},
          {"ComboBox8", 3, "Двухступенчатая смешанная"},
          {"ComboBox9", 3, "кг/см2"},
          {"ComboBox10", 1, "Да"}}},
        {QuestionnaireKind::PlateHeatExchanger,
         "N2",
         kExchanger,
         "Panel2",
         "Button2",
         "Memo2",
         {{"ComboBox11", 1, "МВт"},
          {"ComboBox12", 2, "Гкал/час"},
          {"ComboBox13", 1, "М.в,стб."},
          {"ComboBox14", 1, "М.в,стб."},
          {"ComboBox15", 4, "Наличие циркуляционного патрубка для ГВС"},
          {"ComboBox16", 2, "Мпа"}}},
    };
    return all;
}

// The entry for a questionnaire, returned by reference into `cases()`. A kind added to the
// enumeration needs an entry there as well: without one, a debug build stops at the assertion.
const Case& caseOf(QuestionnaireKind kind)
{
    const auto found = std::find_if(cases().begin(), cases().end(), [kind](const Case& c) { return c.kind == kind; });
    Q_ASSERT(found != cases().end());
    return *found;
}

// Every caption of the three panels as the user reads it, panel by panel.
struct Caption {
    const char* control;
    // Cyrillic text, read as UTF-8 by `captions_data`, while the control name is plain ASCII and
    // read as Latin-1.
    const char* text;
};

// The expected texts follow the program exactly, down to spellings such as "Длинна", abbreviations
// and the single "/" labels between two edits. They are compared as whole strings, so a missing
// full stop fails the row.
const Caption kPanel3Captions[] = {
    {"GroupBox11", "СВЕДЕНИЯ О ЗАКАЗЧИКЕ"},
    {"Label41", "Организация (предприятие)"},
    {"Label42", "ФИО руководителя"},
    {"Label43", "ФИО, должность заполнившего опросный лист"},
    {"Label44", "Контактный телефон, факс"},
    {"GroupBox12", "СВЕДЕНИЯ ОБ ОБЪЕКТЕ"},
    {"Label51", "Наименование объекта"},
    {"Label52", "Адрес объекта"},
    {"Label45", "Количество квартир"},
    {"Label46", "Количество этажей"},
    {"Label47", "Количество подъездов"},
    {"GroupBox13", "РЕГУЛИРУЮЩАЯ СРЕДА"},
    {"Label48", "Вид теплоносителя"},
    {"Label49", "Тип теплоисточника"},
    {"Label50", "Температурный график тепловой сети на вводе в объект"},
    {"Label53", "/"},
    {"Label54", "Перепад давления между под. и обр. трубопроводами на вводе"},
    {"GroupBox14", "ДОПОЛНИТЕЛЬНЫЕ СВЕДЕНИЯ"},
    {"CheckBox6", "Установка приборов учета тепловой энергии"},
    {"CheckBox7", "Организация контроля систем регулирования с ПК, находящейся на объекте"},
    {"Label55", "Габариты помещения для установки (Длинна/Ширина/Высота) в метрах"},
    {"Label56", "/"},
    {"Label57", "/"},
    {"Label58", "Мин. габариты проемов для доставки к месту установки (ширина/высота) в метрах"},
    {"Label59", "/"},
    {"GroupBox15", "СВЕДЕНИЯ О СИСТЕМАХ ТЕПЛОСНАБЖЕНИЯ ОБЪЕКТА"},
    {"Label60", "Вид системы отопления"},
    {"Label61", "Стат. давление системы отопления относительно теплопункта, м.вод.сб."},
    {"Label62", "Расчетная температура наружного воздуха для системы отопления, С"},
    {"Label63", "Ду трубопроводов в месте монтажа клапанов для системы отопления"},
    {"Label64", "Вид системы ГВС"},
    {"Label65", "Температура горячей воды, С"},
    {"Label66", "Наличие циркуляции в системе ГВС"},
    {"Label67", "Давление на вводе водопровода"},
    {"Label68", "Ду трубопроводов в месте монтажа клапанов для системы ГВС"},
    {"GroupBox16", "ПРЕДЛОЖЕНИЕ ЗАКАЗЧИКА ПО СИСТЕМАМ РЕГУЛИРОВАНИЯ"},
    {"Button3", "Сформировать заявку"},
    {"BitBtn3", "Выход"},
};

// The first panel's captions. CheckBox1 has the same words as CheckBox6 on the third panel, which
// is why controls are looked up by name and then checked to lie on the right panel.
const Caption kPanel1Captions[] = {
    {"GroupBox1", "СВЕДЕНИЯ О ЗАКАЗЧИКЕ"},
    {"Label1", "Организация (предприятие)"},
    {"Label2", "ФИО руководителя"},
    {"Label3", "ФИО, должность заполнившего опросный лист"},
    {"Label4", "Контактный телефон, факс"},
    {"Label5", "Наименование объекта"},
    {"Label6", "Адрес объекта"},
    {"GroupBox2", "ТЕПЛОВЫЕ НАГРУЗКИ"},
    {"Label7", "На отопление"},
    {"Label8", "На горячее водоснабжение"},
    {"Label9", "Греющая среда"},
    {"Label10", "Температурный график"},
    {"Label11", "/"},
    {"Label12", "Давление в подающей линии"},
    {"Label13", "Давление в обратной линии"},
    {"Label14", "Система отопления"},
    {"Label15", "Система горячего водоснабжения"},
    {"Label16", "Температура горячей воды, С"},
    {"Label17", "Давление на вводе водопровода"},
    {"Label18", "Наличие циркуляции в системе ГВС"},
    {"GroupBox3", "ДОПОЛНИТЕЛЬНЫЕ ПАРАМЕТРЫ"},
    {"CheckBox1", "Установка приборов учета тепловой энергии"},
    {"CheckBox2", "Автоматическое регулирование в системе отопления"},
    {"CheckBox3", "Автоматическое снижение расхода тепла на отопление в \"нерабочее\" время"},
    {"CheckBox4", "Автоматическое поддержание температуры горячей воды"},
    {"CheckBox5", "Автоматическое отключение циркуляционных насосов ГВС по времени"},
    {"Label19", "Габариты помещения для установки БТП (Длинна/Ширина/Высота) в метрах"},
    {"Label20", "/"},
    {"Label21", "/"},
    {"Label22", "Минимальные габариты проемов для доставки БТП к месту установки (ширина/высота) в метрах"},
    {"Label23", "/"},
    {"GroupBox4", "ДОПОЛНИТЕЛЬНЫЕ ТРЕБОВАНИЯ"},
    {"Button1", "Сформировать заявку"},
    {"BitBtn1", "Выход"},
};

// Label24 ... Label29 repeat Label1 ... Label6.
const Caption kPanel2Captions[] = {
    {"Label24", "Организация (предприятие)"},
    {"Label25", "ФИО руководителя"},
    {"Label26", "ФИО, должность заполнившего опросный лист"},
    {"Label27", "Контактный телефон, факс"},
    {"Label28", "Наименование объекта"},
    {"Label29", "Адрес объекта"},
    {"GroupBox5", "СВЕДЕНИЯ О ЗАКАЗЧИКЕ"},
    {"GroupBox6", "ТЕПЛОНОСИТЕЛЬ"},
    {"Label30", "Тепловая нагрузка на отопление"},
    {"Label31", "Тепловая нагрузка на горячее водоснабжение"},
    {"GroupBox7", "ГРЕЮЩАЯ СРЕДА"},
    {"Label32", "Температура в подающем трубопроводе, С"},
    {"Label33", "Температура в обратном трубопроводе, С"},
    {"Label34", "Допустимые потери напора в теплообменнике"},
    {"GroupBox8", "НАГРЕВАЕМАЯ СРЕДА"},
    {"Label37", "Начальна температура, С"},
    {"Label36", "Конечная температура, С"},
    {"Label35", "Допустимые потери напора в теплообменнике"},
    {"GroupBox9", "ТРЕБОВАНИЯ К ТЕПЛООБМЕННИКУ"},
    {"Label38", "Максимальное рабочее давление"},
    {"Label39", "Максимальная рабочаа температура, С"},
    {"Label40", "Запас теплообменника по поверхности, не менее %"},
    {"GroupBox10", "ДОПОЛНИТЕЛЬНЫЕ ТРЕБОВАНИЯ"},
    {"Button2", "Сформировать заявку"},
    {"BitBtn2", "Выход"},
};

// A list with all its items in order, the prompt first. The whole sequence is compared, so an item
// added, dropped or moved fails.
struct ListItems {
    const char* list;
    QStringList items;
};

// The positions here are the ones the choices use: in ComboBox17 "ЦТП" is item 2 and "Другое" item
// 4. Changing an order means changing the indexes in `cases()` and in the fillings too.
const QList<ListItems> kPanel3Lists{
    {"ComboBox17", {"Выберите вид объекта регулирования", "ИТП", "ЦТП", "Технологическое оборудование", "Другое"}},
    {"ComboBox18", {"Выберите вид теплоносителя", "Вода", "Пар"}},
    {"ComboBox19", {"Выберите тип теплоисточника", "ТЭЦ", "Котельная", "ЦТП", "Другое"}},
    {"ComboBox20", {"Выберите величину", "Бар", "Мпа", "кг/см2"}},
    {"ComboBox21",
     {"Выберите вид системы отопления", "Независимая", "Зависимая с элеватором", "Зависимая без элеватора"}},
    {"ComboBox22", {"Выберите вид системы ГВС", "Открытая", "От ЦТП", "Параллельная", "Двухступенчатая смешанная"}},
    {"ComboBox23", {"Выберите наличие циркуляции", "Циркуляция есть", "Циркуляции нет"}},
    {"ComboBox24", {"Выберите величину", "Бар", "Мпа", "кг/см2"}},
};

const QList<ListItems> kPanel1Lists{
    {"ComboBox4", {"Выберите величину", "МВт", "Гкал/час"}},
    {"ComboBox2", {"Выберите величину", "МВт", "Гкал/час"}},
    {"ComboBox1", {"Выберите среду", "Вода", "Пар"}},
    {"ComboBox3", {"Выберите величину", "Бар", "Мпа", "кг/см2"}},
    {"ComboBox5", {"Выберите величину", "Бар", "Мпа", "кг/см2"}},
    {"ComboBox6", {"Выберите систему", "Независимая", "Зависимая"}},
    {"ComboBox7", {"Выберите тип системы", "С элеваторным узлом", "С насосами смешения"}},
    {"ComboBox8", {"Выберите тип системы", "Открытая", "Параллельная", "Двухступенчатая смешанная"}},
    {"ComboBox9", {"Выберите величину", "Бар", "Мпа", "кг/см2"}},
    {"ComboBox10", {"Выберите параметр", "Да", "Нет"}},
};

// ComboBox13 and ComboBox14 offer a single unit, yet still start at a prompt, so the user has to
// choose that one unit.
const QList<ListItems> kPanel2Lists{
    {"ComboBox11", {"Выберите величину", "МВт", "Гкал/час"}},
    {"ComboBox12", {"Выберите величину", "МВт", "Гкал/час"}},
    {"ComboBox13", {"Выберите величину", "М.в,стб."}},
    {"ComboBox14", {"Выберите величину", "М.в,стб."}},
    {"ComboBox15",
     {"Выберите схему присоединения системы ГВС к тепловым сетям.", "Параллельная", "Двухступенчатая смешанная",
      "Двухступенчатая последовательная", "Наличие циркуляционного патрубка для ГВС"}},
    {"ComboBox16", {"Выберите величину", "Бар", "Мпа", "кг/см2"}},
};

// How the user fills a panel beyond choosing every list.
struct Filling {
    // For example, {"ComboBox17", 4, "Другое"} takes the place of the standard "ЦТП"; lists not
    // named here keep their standard choice.
    QList<Choice> choices;         // replace the standard choice of these lists
    // A hash has no fixed order, so the edits of one filling are typed in an arbitrary order and
    // must not depend on each other.
    QHash<QString, QString> typed; // edits typed over
    // The boxes start checked, so a single click turns each of these off.
    QStringList unchecked;         // check boxes clicked off
    // Tells "leave the text area as it is" from "make it empty": an empty `memo` alone could mean
    // either. The row with the emptied text area sets this to true and gives an empty text.
    bool setMemo = false;
    QString memo; // typed into the panel's text area when setMemo
};

using Pairs = QList<ExpectedRow>;

} // namespace

// Test data travels through the test library as meta types, so the enumeration and the filling are
// declared as such before any column uses them.
Q_DECLARE_METATYPE(core::QuestionnaireKind)
Q_DECLARE_METATYPE(Filling)

class TestOprosnik : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    // A slot whose name ends in _data supplies the rows for the slot named without it. The test
    // slot then runs once for each row, with init and cleanup around every run.
    void menuShowsItsPanelAlone_data();
    void menuShowsItsPanelAlone();
    void closeWays_data();
    void closeWays();
    void startState();
    void captions_data();
    void captions();
    void listItems_data();
    void listItems();
    void controlsOfEachPanel_data();
    void controlsOfEachPanel();
    void windowFrame();
    void nothingClipped_data();
    void nothingClipped();
    void heatMeterBoxes_data();
    void heatMeterBoxes();
    void otherItemEnablesItsEdit_data();
    void otherItemEnablesItsEdit();
    void entriesSurviveReopeningAndSwitching();
    void sheets_data();
    void sheets();
    void longParagraphGivesSeveralRows();
    void requiredListAtPrompt_data();
    void requiredListAtPrompt();
    void unchosenListTakesTheKeyboard_data();
    void unchosenListTakesTheKeyboard();
    void heatingSystemDecidesTheMixingList_data();
    void heatingSystemDecidesTheMixingList();
    void secondPressGivesSecondWorkbook();
    void spreadsheetFailureKeepsTheWindow();
    void screenshots();

private:
    // The helpers from here on are private methods and not slots, so the test library does not run
    // them as tests.
    void open(QuestionnaireKind kind);
    void choose(const QString& list, int index);
    void type(const QString& edit, const QString& text);
    void click(const QString& name);
    void fill(QuestionnaireKind kind, const Filling& filling);
    QJsonObject generateAndRead(QuestionnaireKind kind);
    // Looks a control up by its object name within the questionnaire window. The panels that are
    // hidden are searched as well.
    template <class T>
    T* child(const QString& name) const
    {
        return testsupport::child<T>(window, name);
    }

    // Owns the whole program under test. The three pointers below lead into it and hold only from
    // init to cleanup.
    std::unique_ptr<testsupport::ProgramFixture> fixture;
    testsupport::MessageRecorder* messages = nullptr;
    app::Program* program = nullptr;
    // The one window that serves all three questionnaires; `open` checks that every menu command
    // brings up this same object.
    TOprList* window = nullptr;
};

// Builds a fresh program for every test and every data row, so texts, choices and recorded
// messages of one run cannot reach the next. The pointers are taken anew each time because they
// belong to the new fixture.
void TestOprosnik::init()
{
    fixture = std::make_unique<testsupport::ProgramFixture>();
    messages = &fixture->messages;
    program = fixture->program.get();
    window = program->windows->questionnaires();
    // A standing clock, which makes the date line of every sheet predictable: it has to agree with
    // `kDateLine`.
    core::setClockForTesting([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 7, 5)); });
}

// Destroys the program with its windows. `messages`, `program` and `window` point to nothing valid
// after this until the next init.
void TestOprosnik::cleanup()
{
    fixture.reset();
}

// Opens a questionnaire by its menu command, the way the user does, and checks that the right
// title appears. A failed comparison here leaves only this helper, not the test that called it: a
// test that must not go on has to ask `currentTestFailed`.
void TestOprosnik::open(QuestionnaireKind kind)
{
    QCOMPARE(fixture->open(QLatin1String(caseOf(kind).command)), window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), caseOf(kind).caption);
}

// Chooses an item as the user would. That is not the same as setting the index from code, which
// leaves dependent edits as they were; `otherItemEnablesItsEdit` shows the difference.
void TestOprosnik::choose(const QString& list, int index)
{
    testsupport::choose(child<QComboBox>(list), index);
}

// Replaces the text of an edit and then checks that it arrived whole, so a disabled edit or one
// that refuses some characters fails here. The helper of the same name is called with its
// namespace because this method hides it.
void TestOprosnik::type(const QString& edit, const QString& text)
{
    auto* e = child<QLineEdit>(edit);
    testsupport::type(e, text);
    QCOMPARE(e->text(), text);
}

// Works for buttons and check boxes alike, as it looks for any widget of that name and clicks its
// middle.
void TestOprosnik::click(const QString& name)
{
    auto* w = child<QWidget>(name);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Fills a panel in a fixed order: lists, then edits, then check boxes, then the text area. Lists
// come first because "Другое" is what enables Edit45 and Edit46. Boxes come after the typing
// because switching CheckBox1 or CheckBox6 off disables the edit that belongs to it.
void TestOprosnik::fill(QuestionnaireKind kind, const Filling& filling)
{
    QHash<QString, Choice> choices;
    // The filling's choices come second and overwrite the standard ones of the same list. With
    // ComboBox17 at 2 in the standard set and 4 in the filling, only 4 is chosen.
    for (const Choice& c : caseOf(kind).choices + filling.choices)
        choices.insert(c.list, c);
    for (const Choice& c : std::as_const(choices)) {
        // Stops at a table that no longer matches the program's items before a wrong item is
        // chosen.
        QCOMPARE(child<QComboBox>(c.list)->itemText(c.index), c.text);
        choose(c.list, c.index);
    }
    for (auto it = filling.typed.begin(); it != filling.typed.end(); ++it)
        type(it.key(), it.value());
    for (const QString& box : filling.unchecked) {
        click(box);
        QVERIFY(!child<QCheckBox>(box)->isChecked());
    }
    if (filling.setMemo)
        child<QPlainTextEdit>(QLatin1String(caseOf(kind).memo))->setPlainText(filling.memo);
}

// Presses the generate button and returns the first sheet of the workbook, or an empty object when
// there is not exactly one workbook. All workbooks opened since init are counted, so it serves
// only for the first press in a test. Callers check the result for emptiness.
QJsonObject TestOprosnik::generateAndRead(QuestionnaireKind kind)
{
    testsupport::SpreadsheetCapture& capture = fixture->workbooks;
    // Text answers still holding their samples are asked about: "Да", they are left so.
    const qsizetype asked = messages->questions.size();
    messages->answers = {true};
    click(QLatin1String(caseOf(kind).generateButton));
    // If nothing was asked, the prepared "Да" is still waiting and would answer some later,
    // unrelated question.
    messages->answers.clear();
    // An unexpected question does not fail the test here. It goes to the log, where it helps to
    // explain a sheet that is missing or different.
    for (const QString& question : messages->questions.mid(asked))
        if (!question.startsWith(QStringLiteral("Поля с образцом текста: ")))
            qWarning("question: %s", qPrintable(question));
    if (!messages->texts.isEmpty())
        qWarning("message: %s", qPrintable(messages->last()));
    // Returned without a failure of its own, because in some tests no workbook is the expected
    // outcome.
    if (capture.opened.size() != 1)
        return {};
    return testsupport::firstSheet(testsupport::readWorkbook(capture.opened.first()));
}

// One row for each questionnaire, named after its panel. `nothingClipped` uses the same rows.
void TestOprosnik::menuShowsItsPanelAlone_data()
{
    QTest::addColumn<QuestionnaireKind>("kind");
    QTest::addColumn<QString>("panel");
    for (const Case& c : cases())
        QTest::newRow(c.panel) << c.kind << QString::fromLatin1(c.panel);
}

void TestOprosnik::menuShowsItsPanelAlone()
{
    QFETCH(QuestionnaireKind, kind);
    QFETCH(QString, panel);
    // Another questionnaire first, so the panel really switches.
    open(kind == QuestionnaireKind::BlockHeatPoint ? QuestionnaireKind::PlateHeatExchanger
                                                   : QuestionnaireKind::BlockHeatPoint);
    window->close();
    open(kind);
    // The questionnaire blocks the main window for as long as it is open.
    QVERIFY(!program->MainForm->isEnabled());
    // All three panels are looked at, so a panel left visible from before fails just as a missing
    // one does.
    for (const char* name : {"Panel1", "Panel2", "Panel3"})
        QCOMPARE(child<QWidget>(QLatin1String(name))->isVisible(), panel == QLatin1String(name));
}

void TestOprosnik::closeWays_data()
{
    QTest::addColumn<QuestionnaireKind>("kind");
    QTest::addColumn<QString>("exitButton"); // empty: the close box
    QTest::newRow("close box") << QuestionnaireKind::BlockHeatPoint << "";
    QTest::newRow("BitBtn3") << QuestionnaireKind::IndividualHeatPoint << "BitBtn3";
    QTest::newRow("BitBtn1") << QuestionnaireKind::BlockHeatPoint << "BitBtn1";
    QTest::newRow("BitBtn2") << QuestionnaireKind::PlateHeatExchanger << "BitBtn2";
}

// Each way out must hide the window and give the main window back. The window is only hidden, so
// it can still be asked about afterwards.
void TestOprosnik::closeWays()
{
    QFETCH(QuestionnaireKind, kind);
    QFETCH(QString, exitButton);
    open(kind);
    QVERIFY(!program->MainForm->isEnabled());
    if (exitButton.isEmpty()) {
        QVERIFY(window->close());
    } else {
        auto* button = child<QPushButton>(exitButton);
        QCOMPARE(button->text(), QStringLiteral("Выход"));
        // Only the presence of an icon is checked, not which one it is.
        QVERIFY(!button->icon().isNull());
        click(exitButton);
    }
    QVERIFY(!window->isVisible());
    QVERIFY(program->MainForm->isEnabled());
}

// Checks the controls of all three panels although only one is open: the hidden ones exist from
// the start and can be read in the same way.
void TestOprosnik::startState()
{
    open(QuestionnaireKind::IndividualHeatPoint);
    // Both edits belong to the item "Другое" of a list, and the lists still stand at their
    // prompts.
    QVERIFY(!child<QLineEdit>("Edit45")->isEnabled());
    QVERIFY(!child<QLineEdit>("Edit46")->isEnabled());
    // All 63 edits are walked through. An edit inside a disabled group or panel also counts as
    // disabled, so this covers what encloses them too.
    for (int i = 1; i <= 63; ++i) {
        const QString name = QStringLiteral("Edit%1").arg(i);
        if (name != QLatin1String("Edit45") && name != QLatin1String("Edit46"))
            QVERIFY2(child<QLineEdit>(name)->isEnabled(), qPrintable(name));
    }
    const QHash<QString, QString> texts = startTexts();
    for (auto it = texts.begin(); it != texts.end(); ++it)
        QCOMPARE(child<QLineEdit>(it.key())->text(), it.value());
    for (int i = 1; i <= 24; ++i) {
        auto* list = child<QComboBox>(QStringLiteral("ComboBox%1").arg(i));
        QCOMPARE(list->currentIndex(), 0);
        QVERIFY(!list->isEditable());
    }
    for (int i = 1; i <= 7; ++i)
        QVERIFY(child<QCheckBox>(QStringLiteral("CheckBox%1").arg(i))->isChecked());
    // The whole text is compared, so the blank lines left for the answers have to be there as
    // well.
    QCOMPARE(child<QPlainTextEdit>("Memo3")->toPlainText(), kMemo3StartLines.join(QLatin1Char('\n')));
    QVERIFY(child<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
    QVERIFY(child<QPlainTextEdit>("Memo2")->toPlainText().isEmpty());
    QCOMPARE(child<QPushButton>("Button3")->text(), QStringLiteral("Сформировать заявку"));
}

void TestOprosnik::captions_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    // A generic lambda because the three arrays differ in length. Taking the array by reference
    // keeps its size, which the loop over it needs.
    const auto add = [](const char* panel, const auto& captions) {
        for (const Caption& c : captions)
            QTest::addRow("%s", c.control)
                << QString::fromLatin1(panel) << QString::fromLatin1(c.control) << QString::fromUtf8(c.text);
    };
    add("Panel3", kPanel3Captions);
    add("Panel1", kPanel1Captions);
    add("Panel2", kPanel2Captions);
}

// Reads the texts without opening the window, since the controls carry them from the start.
void TestOprosnik::captions()
{
    QFETCH(QString, panel);
    QFETCH(QString, control);
    QFETCH(QString, text);
    auto* w = child<QWidget>(control);
    // The same words occur on several panels, so the right text on the wrong panel has to fail as
    // well.
    QVERIFY2(child<QWidget>(panel)->isAncestorOf(w), qPrintable(control + " is not on " + panel));
    QString shown;
    // A caption is kept differently by each sort of control: a label and a button have a text, a
    // group box a title. Check boxes and push buttons both go through QAbstractButton.
    if (auto* label = qobject_cast<QLabel*>(w))
        shown = label->text();
    else if (auto* box = qobject_cast<QGroupBox*>(w))
        shown = box->title();
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        shown = button->text();
    else
        QFAIL(qPrintable(control + " is no label, group box or button"));
    QCOMPARE(shown, text);
}

void TestOprosnik::listItems_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("items");
    const auto add = [](const char* panel, const QList<ListItems>& lists) {
        for (const ListItems& l : lists)
            QTest::addRow("%s", l.list) << QString::fromLatin1(panel) << QString::fromLatin1(l.list) << l.items;
    };
    add("Panel3", kPanel3Lists);
    add("Panel1", kPanel1Lists);
    add("Panel2", kPanel2Lists);
}

// Items are gathered in order and compared as a whole, so one item too many is noticed too. Every
// list must also stand at its prompt and take no typed text.
void TestOprosnik::listItems()
{
    QFETCH(QString, panel);
    QFETCH(QString, list);
    QFETCH(QStringList, items);
    auto* combo = child<QComboBox>(list);
    QVERIFY2(child<QWidget>(panel)->isAncestorOf(combo), qPrintable(list + " is not on " + panel));
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i)
        shown.append(combo->itemText(i));
    QCOMPARE(shown, items);
    QCOMPARE(combo->currentIndex(), 0);
    QVERIFY(!combo->isEditable());
}

// A sheet reads the controls of its own panel only, so every input must lie on it.
void TestOprosnik::controlsOfEachPanel_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QStringList>("controls");
    // Names from first to last, both included: numbered("CheckBox", 6, 7) gives CheckBox6 and
    // CheckBox7.
    const auto numbered = [](const char* kind, int first, int last) {
        QStringList names;
        for (int i = first; i <= last; ++i)
            names.append(QStringLiteral("%1%2").arg(QLatin1String(kind)).arg(i));
        return names;
    };
    // Together the three rows place each of the 63 edits and seven check boxes on exactly one
    // panel: edits 38 to 63 here, 1 to 20 and 21 to 37 in the rows below.
    QTest::newRow("Panel3") << "Panel3"
                            << numbered("Edit", 38, 63) + numbered("CheckBox", 6, 7) + QStringList{"Memo3", "Button3"};
    QTest::newRow("Panel1") << "Panel1"
                            << numbered("Edit", 1, 20) + numbered("CheckBox", 1, 5) + QStringList{"Memo1", "Button1"};
    QTest::newRow("Panel2") << "Panel2" << numbered("Edit", 21, 37) + QStringList{"Memo2", "Button2"};
}

void TestOprosnik::controlsOfEachPanel()
{
    QFETCH(QString, panel);
    QFETCH(QStringList, controls);
    for (const QString& name : controls)
        QVERIFY2(child<QWidget>(panel)->isAncestorOf(child<QWidget>(name)), qPrintable(name));
    // One text area on each panel and no more, so there is no doubt where the free lines of its
    // sheet come from.
    QCOMPARE(child<QWidget>(panel)->findChildren<QPlainTextEdit*>().size(), 1);
}

void TestOprosnik::windowFrame()
{
    open(QuestionnaireKind::BlockHeatPoint);
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    // Equal smallest and largest sizes mean that the user cannot resize the window.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    // Centred over the main window.
    const QPoint offset = window->frameGeometry().center() - program->MainForm->frameGeometry().center();
    // The centre of a rectangle is rounded to whole pixels, so windows of odd and even sizes may
    // be off by one in each direction. Two pixels in all are allowed.
    QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));
}

void TestOprosnik::nothingClipped_data()
{
    menuShowsItsPanelAlone_data();
}

// Catches texts that a different font or a longer wording would cut off. Each panel is measured
// while open, because only then do its controls have their real sizes.
void TestOprosnik::nothingClipped()
{
    QFETCH(QuestionnaireKind, kind);
    QFETCH(QString, panel);
    open(kind);
    auto* shown = child<QWidget>(panel);
    // The panel itself has to fit first; the controls are checked one by one below.
    QVERIFY(shown->width() <= window->width() && shown->height() <= window->height());
    for (QWidget* w : shown->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        // The width is held to the full size hint, since a narrower control cuts its text. For the
        // height the smaller minimum hint is enough.
        if (qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QPushButton*>(w)
            || qobject_cast<QComboBox*>(w)) {
            QVERIFY2(w->width() >= w->sizeHint().width() && w->height() >= w->minimumSizeHint().height(),
                     qPrintable(w->objectName()));
        }
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // An edit's size hint says nothing about the text in it, so the text is measured. The
            // 8 pixels leave room for the frame and margins at the sides.
            QVERIFY2(edit->width() >= edit->fontMetrics().horizontalAdvance(edit->text()) + 8,
                     qPrintable(edit->objectName()));
        }
        // Positions are relative to the parent, so they are brought to window coordinates first. A
        // control deep inside group boxes is compared with the window directly.
        const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
        QVERIFY2(window->rect().contains(inWindow), qPrintable(w->objectName()));
    }
}

void TestOprosnik::heatMeterBoxes_data()
{
    QTest::addColumn<QuestionnaireKind>("kind");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("otherEdit");
    // The last column names the corresponding edit on the other questionnaire's panel, which must
    // not react to this box.
    QTest::newRow("CheckBox1") << QuestionnaireKind::BlockHeatPoint << "CheckBox1"
                               << "Edit15"
                               << "Edit52";
    QTest::newRow("CheckBox6") << QuestionnaireKind::IndividualHeatPoint << "CheckBox6"
                               << "Edit52"
                               << "Edit15";
}

// Switching the box off disables its edit but keeps the text, so nothing typed is lost when the
// box is switched on again.
void TestOprosnik::heatMeterBoxes()
{
    QFETCH(QuestionnaireKind, kind);
    QFETCH(QString, box);
    QFETCH(QString, edit);
    QFETCH(QString, otherEdit);
    open(kind);
    QVERIFY(child<QLineEdit>(edit)->isEnabled());
    type(edit, QStringLiteral("Теплоучет"));
    click(box);
    QVERIFY(!child<QCheckBox>(box)->isChecked());
    QVERIFY(!child<QLineEdit>(edit)->isEnabled());
    QCOMPARE(child<QLineEdit>(edit)->text(), QStringLiteral("Теплоучет"));
    // The two boxes carry the same words on different panels; this shows that each governs only
    // its own edit.
    QVERIFY(child<QLineEdit>(otherEdit)->isEnabled());
    click(box);
    QVERIFY(child<QLineEdit>(edit)->isEnabled());
    QVERIFY(child<QLineEdit>(otherEdit)->isEnabled());
}

void TestOprosnik::otherItemEnablesItsEdit_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("edit");
    QTest::newRow("ComboBox17") << "ComboBox17"
                                << "Edit45";
    QTest::newRow("ComboBox19") << "ComboBox19"
                                << "Edit46";
}

void TestOprosnik::otherItemEnablesItsEdit()
{
    QFETCH(QString, list);
    QFETCH(QString, edit);
    open(QuestionnaireKind::IndividualHeatPoint);
    auto* e = child<QLineEdit>(edit);
    // Makes sure that item 4, used below, is still the one meant.
    QCOMPARE(child<QComboBox>(list)->itemText(4), QStringLiteral("Другое"));
    // Setting the list from code is no choice of the user.
    child<QComboBox>(list)->setCurrentIndex(4);
    QVERIFY(!e->isEnabled());
    // Every item other than "Другое" is tried, the prompt last. The list is put back to item 4 at
    // the start of each round, so the edit has to be enabled again each time.
    for (int other : {1, 2, 3, 0}) {
        // In the first round the list already stands at 4, set from code. The edit is therefore
        // enabled by the choosing itself, not by a change of index.
        choose(list, 4);
        QVERIFY(e->isEnabled());
        // The text differs from round to round, so a text left from an earlier round would not
        // pass for the one that has to be kept.
        type(edit, QStringLiteral("Своя котельная %1").arg(other));
        choose(list, other);
        QVERIFY2(!e->isEnabled(), qPrintable(QString::number(other)));
        QCOMPARE(e->text(), QStringLiteral("Своя котельная %1").arg(other));
    }
}

// Fills something on each of the three panels, leaving each by a button or the close box, and then
// opens them all again. An edit, a list, a check box and a text area are covered, since each kind
// of control could be reset on its own.
void TestOprosnik::entriesSurviveReopeningAndSwitching()
{
    open(QuestionnaireKind::BlockHeatPoint);
    type("Edit1", QStringLiteral("ЗАО \"Тепло\""));
    choose("ComboBox6", 2);
    click("CheckBox2");
    child<QPlainTextEdit>("Memo1")->setPlainText(QStringLiteral("Шкаф управления насосами"));
    click("BitBtn1");

    open(QuestionnaireKind::PlateHeatExchanger);
    // The questionnaire left before must not show through while another one is open.
    QVERIFY(!child<QWidget>("Panel1")->isVisible());
    type("Edit37", QStringLiteral("25"));
    choose("ComboBox15", 3);
    window->close();

    open(QuestionnaireKind::IndividualHeatPoint);
    choose("ComboBox17", 4);
    type("Edit45", QStringLiteral("Котельная цеха"));
    click("BitBtn3");

    open(QuestionnaireKind::BlockHeatPoint);
    QCOMPARE(child<QLineEdit>("Edit1")->text(), QStringLiteral("ЗАО \"Тепло\""));
    QCOMPARE(child<QComboBox>("ComboBox6")->currentText(), QStringLiteral("Зависимая"));
    QVERIFY(!child<QCheckBox>("CheckBox2")->isChecked());
    QCOMPARE(child<QPlainTextEdit>("Memo1")->toPlainText(), QStringLiteral("Шкаф управления насосами"));
    window->close();
    open(QuestionnaireKind::PlateHeatExchanger);
    QCOMPARE(child<QLineEdit>("Edit37")->text(), QStringLiteral("25"));
    QCOMPARE(child<QComboBox>("ComboBox15")->currentIndex(), 3);
    window->close();
    open(QuestionnaireKind::IndividualHeatPoint);
    // The edit was enabled by choosing "Другое" before the window was closed. Its enabled state
    // has to come back with the text, or the user could not correct it.
    QVERIFY(child<QLineEdit>("Edit45")->isEnabled());
    QCOMPARE(child<QLineEdit>("Edit45")->text(), QStringLiteral("Котельная цеха"));
}

void TestOprosnik::sheets_data()
{
    QTest::addColumn<QuestionnaireKind>("kind");
    QTest::addColumn<Filling>("filling");
    // Rows that differ from the plain sheet of the questionnaire. Each gives the row number, the
    // texts of columns A, B and C, the merged range (empty for none) and the alignment.
    QTest::addColumn<Pairs>("changedRows");
    QTest::addColumn<QStringList>("freeLines");
    const QString L = QStringLiteral("left");
    const auto ind = QuestionnaireKind::IndividualHeatPoint;
    const auto blk = QuestionnaireKind::BlockHeatPoint;
    const auto exc = QuestionnaireKind::PlateHeatExchanger;

    // No differences at all: standard choices and start texts must give the plain sheet, with
    // Memo3's start lines as its free lines.
    QTest::newRow("individual, start texts") << ind << Filling{} << Pairs{} << kMemo3StartLines;
    // An emptied text area gives no free lines, not a single empty one.
    QTest::newRow("individual, emptied text area")
        << ind << Filling{{}, {}, {}, true, QString()} << Pairs{} << QStringList();
    // With "Другое" chosen, the text of the edit takes the item's place in rows 14 and 17. With
    // the boxes off, rows 31 and 32 turn to their "Без ..." wording, and the maker typed into
    // Edit52 stays out. The emptied Edit53 leaves a blank before the first slash in row 33. The
    // line break that ends the text adds no further free line, while the empty line in the middle
    // is kept.
    QTest::newRow("individual, other items, boxes off")
        << ind
        << Filling{{{"ComboBox17", 4, "Другое"}, {"ComboBox19", 4, "Другое"}},
                   {{"Edit45", "Котельная цеха №2"},
                    {"Edit46", "Блочная котельная"},
                    {"Edit52", "Теплоучет"},
                    {"Edit53", ""}},
                   {"CheckBox6", "CheckBox7"},
                   true,
                   "Две системы отопления.\n\nДиспетчеризация по GSM.\n"}
        << Pairs{{14, "Вид объекта регулирования", "Котельная цеха №2", "", "B14:C14", L},
                 {17, "Тип теплоисточника", "Блочная котельная", "", "B17:C17", L},
                 {31, "Без приборов учета тепловой энергии", "", "", "B31:C31", L},
                 {32, "Без организации контроля систем регулирования с ПК, находящейся на объекте", "", "", "A32:C32",
                  L},
                 {33, "Габариты помещения для установки (Длинна/Ширина/Высота) в метрах", "", "  / 4 / 2", "A33:B33",
                  L}}
        << QStringList{"Две системы отопления.", "", "Диспетчеризация по GSM."};
    // Edit45 and Edit46 keep their start texts, which do not reach the sheet.
    QTest::newRow("individual, other items not chosen")
        << ind
        << Filling{{{"ComboBox17", 3, "Технологическое оборудование"}, {"ComboBox19", 1, "ТЭЦ"}}, {}, {}, false, {}}
        << Pairs{{14, "Вид объекта регулирования", "Технологическое оборудование", "", "B14:C14", L},
                 {17, "Тип теплоисточника", "ТЭЦ", "", "B17:C17", L}}
        << kMemo3StartLines;
    // A line that looks like a formula lands as the text the customer typed.
    QTest::newRow("block, three lines")
        << blk << Filling{{}, {{"Edit4", "+7-(000)000-00-00"}}, {}, true, "Резервный насос.\n=2*3\nШкаф управления."}
        << Pairs{{7, "Контактный телефон, факс", "+7-(000)000-00-00", "", "B7:C7", L}}
        << QStringList{"Резервный насос.", "=2*3", "Шкаф управления."};
    QTest::newRow("block, empty text area") << blk << Filling{} << Pairs{} << QStringList();
    // Each of the five boxes changes its own row, 23 to 27, to the "Без ..." wording. Edit15 is
    // typed before CheckBox1 goes off, so its text must be absent from row 23.
    QTest::newRow("block, boxes off")
        << blk
        << Filling{{{"ComboBox6", 1, "Независимая"}, {"ComboBox7", 1, "С элеваторным узлом"}},
                   {{"Edit15", "Теплоучет"}},
                   {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5"},
                   false,
                   {}}
        << Pairs{{17, "Система отопления", "Независимая", "", "", L}, // an independent system has no elevator
                 {23, "Без приборов учета.", "", "", "A23:C23", L},
                 {24, "Без автоматической системой регулирования в системе отопления.", "", "", "A24:C24", L},
                 {25, "Без автоматического снижения расхода тепла на отопление в \"нерабочее\" время.", "", "",
                  "A25:C25", L},
                 {26, "Без автоматического поддержания температуры горячей воды.", "", "", "A26:C26", L},
                 {27, "Без автоматического отключения циркуляционных насосов ГВС по времени.", "", "", "A27:C27", L}}
        << QStringList();
    QTest::newRow("exchanger, empty text area") << exc << Filling{} << Pairs{} << QStringList();
    // The start text of Edit37 is "20", so the "15" in row 25 shows that the sheet takes what was
    // typed.
    QTest::newRow("exchanger, one line, parallel scheme")
        << exc << Filling{{{"ComboBox15", 1, "Параллельная"}}, {{"Edit37", "15"}}, {}, true, "Пластины AISI 316"}
        << Pairs{{22, "Схема присодинения ГВС к тепловым сетям", "Параллельная", "", "", L},
                 {25, "Запас теплообменника по поверхности, не менее %", "15", "", "", L}}
        << QStringList{"Пластины AISI 316"};
}

void TestOprosnik::sheets()
{
    QFETCH(QuestionnaireKind, kind);
    QFETCH(Filling, filling);
    QFETCH(Pairs, changedRows);
    QFETCH(QStringList, freeLines);
    open(kind);
    fill(kind, filling);
    // A failed check inside `open` or `fill` returns only from that helper. Without this the test
    // would go on with a half-filled panel and report a misleading sheet.
    if (QTest::currentTestFailed())
        return;

    // What the sheet is expected to draw from, keyed by control name: start texts for the edits,
    // chosen item texts for the lists. Only the standard choices are entered; whatever a filling
    // changes is described by `changedRows`.
    QHash<QString, QString> values = startTexts();
    for (const Choice& c : caseOf(kind).choices)
        values.insert(c.list, c.text);
    const QJsonObject sheet = generateAndRead(kind);
    QVERIFY2(!sheet.isEmpty(), "no workbook");
    QVERIFY(messages->texts.isEmpty());
    compareSheet(viewOf(sheet), kind,
                 wholeSheet(kind, withRows(layoutOf(kind).rows(), changedRows), values, freeLines, kDateLine));
    // The window stays open with its inputs.
    QVERIFY(window->isVisible());
    QVERIFY(!program->MainForm->isEnabled());
    for (const Choice& c : caseOf(kind).choices + filling.choices) {
        if (!filling.choices.isEmpty() && c.index != child<QComboBox>(c.list)->currentIndex())
            continue; // replaced by the filling
        QCOMPARE(child<QComboBox>(c.list)->currentText(), c.text);
    }
}

// Follows one paragraph, too long for the width of the area, into the sheet. Its pieces have to
// fill consecutive rows, break where the area breaks them, lose no character and be followed by
// the next paragraph and the closing line.
void TestOprosnik::longParagraphGivesSeveralRows()
{
    open(QuestionnaireKind::IndividualHeatPoint);
    fill(QuestionnaireKind::IndividualHeatPoint, {});
    auto* memo = child<QPlainTextEdit>("Memo3");
    QString paragraph;
    for (int i = 1; i <= 12; ++i)
        paragraph += QStringLiteral("Требование номер %1 к системе регулирования отопления. ").arg(i);
    // The loop leaves a space after the last sentence. It is removed so that the pieces put
    // together can be compared with the paragraph exactly.
    paragraph = paragraph.trimmed();
    // The short second paragraph marks the end: the loop below reads pieces until it meets this
    // line.
    memo->setPlainText(paragraph + QStringLiteral("\nПоследняя строка"));

    const QJsonObject sheet = generateAndRead(QuestionnaireKind::IndividualHeatPoint);
    QVERIFY2(!sheet.isEmpty(), "no workbook");
    const SheetView view = viewOf(sheet);
    // The paragraph's pieces, row after row from row 36, each as wide as the area shows it.
    QString joined;
    int row = 36;
    // The width of the visible part of the area, without its frame. This is the width the line
    // breaks depend on.
    const int areaWidth = memo->viewport()->width();
    for (; view.texts.value(QStringLiteral("A%1").arg(row)) != QStringLiteral("Последняя строка"); ++row) {
        const QString piece = view.texts.value(QStringLiteral("A%1").arg(row));
        // A missing row reads as an empty text, so the loop ends here with a failure if the last
        // line never comes.
        QVERIFY2(!piece.isEmpty(), qPrintable(QStringLiteral("row %1").arg(row)));
        // Trimmed, because the space at a break stays with the piece but takes no visible room.
        QVERIFY(memo->fontMetrics().horizontalAdvance(piece.trimmed()) <= areaWidth);
        QVERIFY(view.merges.contains(QStringLiteral("A%1:C%1").arg(row)));
        QCOMPARE(view.aligns.value(QStringLiteral("A%1").arg(row)), QStringLiteral("left"));
        joined += piece;
        QVERIFY(row < 80);
    }
    // The rows used from 36 on, the last line included. If "Последняя строка" is in row 40, n is
    // 5: four pieces in rows 36 to 39 and the line itself.
    const int n = row - 36 + 1;
    QVERIFY2(n >= 4, qPrintable(QString::number(n)));
    // The pieces are joined as they are, untrimmed, so a space lost or doubled at a break is
    // noticed.
    QCOMPARE(joined, paragraph);
    // Each piece is as long as the area lets it be: the next word would not have fitted.
    const qreal lineRoom = areaWidth - 2 * memo->document()->documentMargin();
    // The last piece is left out, as no word of the paragraph follows it. With n = 5 the rows 36,
    // 37 and 38 are checked, each against the first word of the row below.
    for (int r = 36; r < 36 + n - 2; ++r) {
        const QString piece = view.texts.value(QStringLiteral("A%1").arg(r)).trimmed();
        const QString nextWord = view.texts.value(QStringLiteral("A%1").arg(r + 1)).section(QLatin1Char(' '), 0, 0);
        const qreal withNext = memo->fontMetrics().horizontalAdvance(piece + QLatin1Char(' ') + nextWord);
        // Allows 8 pixels of difference between the width measured here and the one the area
        // itself used when breaking the line.
        QVERIFY2(withNext > lineRoom - 8, qPrintable(QStringLiteral("row %1 broken early").arg(r)));
    }
    // One row is left blank after the free lines and the closing line stands in the one after it:
    // with n = 5 the last line is in row 40, row 41 is blank and row 42 closes the sheet.
    QVERIFY(!view.texts.contains(QStringLiteral("A%1").arg(36 + n)));
    QCOMPARE(view.texts.value(QStringLiteral("A%1").arg(37 + n)), questionnairerows::closingLine());
    QCOMPARE(view.aligns.value(QStringLiteral("A%1").arg(37 + n)), QStringLiteral("center"));
}

void TestOprosnik::requiredListAtPrompt_data()
{
    QTest::addColumn<QuestionnaireKind>("kind");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("named"); // the second line of the message
    // The two wordings of the message's second line: one names the label of the list, the other
    // the group it stands in.
    const auto line = [](const char* label) {
        return QStringLiteral("Не выбрано: «%1».").arg(QString::fromUtf8(label));
    };
    const auto group = [](const char* caption) {
        return QStringLiteral("Не выбрано в группе «%1».").arg(QString::fromUtf8(caption));
    };
    const QuestionnaireKind ind = QuestionnaireKind::IndividualHeatPoint;
    const QuestionnaireKind blk = QuestionnaireKind::BlockHeatPoint;
    const QuestionnaireKind exc = QuestionnaireKind::PlateHeatExchanger;
    // A list on a line without a label: the caption of its group.
    QTest::newRow("ComboBox17") << ind << "ComboBox17" << group("СВЕДЕНИЯ ОБ ОБЪЕКТЕ");
    QTest::newRow("ComboBox15") << exc << "ComboBox15" << group("ТРЕБОВАНИЯ К ТЕПЛООБМЕННИКУ");
    // A list with a label of its own.
    QTest::newRow("ComboBox18") << ind << "ComboBox18" << line("Вид теплоносителя");
    QTest::newRow("ComboBox21") << ind << "ComboBox21" << line("Вид системы отопления");
    QTest::newRow("ComboBox1") << blk << "ComboBox1" << line("Греющая среда");
    QTest::newRow("ComboBox10") << blk << "ComboBox10" << line("Наличие циркуляции в системе ГВС");
    // A unit list, or the second list of a line: the label the line begins with.
    QTest::newRow("ComboBox20") << ind << "ComboBox20"
                                << line("Перепад давления между под. и обр. трубопроводами на вводе");
    QTest::newRow("ComboBox24") << ind << "ComboBox24" << line("Давление на вводе водопровода");
    QTest::newRow("ComboBox7") << blk << "ComboBox7" << line("Система отопления");
    QTest::newRow("ComboBox5") << blk << "ComboBox5" << line("Давление в обратной линии");
    QTest::newRow("ComboBox13") << exc << "ComboBox13" << line("Допустимые потери напора в теплообменнике");
    QTest::newRow("ComboBox16") << exc << "ComboBox16" << line("Максимальное рабочее давление");
}

// A list left at its prompt: "Выбраны не все пункты!", then the list named as the user sees
// it; nothing is written and the keyboard is on that list.
void TestOprosnik::requiredListAtPrompt()
{
    QFETCH(QuestionnaireKind, kind);
    QFETCH(QString, list);
    QFETCH(QString, named);
    open(kind);
    // The focus widget is known only while the window is the active one, so the check of the
    // keyboard at the end depends on this wait.
    QVERIFY(testsupport::waitForActive(window));
    // Every list is chosen first and then a single one put back, so the list under test is the
    // only possible reason for the refusal.
    fill(kind, {});
    choose(list, 0); // back to the prompt
    testsupport::SpreadsheetCapture& capture = fixture->workbooks;
    click(QLatin1String(caseOf(kind).generateButton));
    QCOMPARE(messages->texts, QStringList{QStringLiteral("Выбраны не все пункты!\n") + named});
    QVERIFY(capture.opened.isEmpty());
    // Looks into the folder as well: a workbook that was written but not opened would not show in
    // `opened`.
    QVERIFY(QDir(capture.dir.path()).isEmpty());
    QVERIFY(window->isVisible());
    QCOMPARE(child<QComboBox>(list)->currentIndex(), 0);
    QWidget* focused = QApplication::focusWidget();
    // With no widget in focus the pointer is null, so it is tested before its name is read, both
    // in the check and in its message.
    QVERIFY2(focused && focused->objectName() == list, qPrintable(focused ? focused->objectName() : "nothing"));
}

void TestOprosnik::unchosenListTakesTheKeyboard_data()
{
    QTest::addColumn<QuestionnaireKind>("kind");
    QTest::addColumn<QStringList>("atPrompt");
    QTest::addColumn<QString>("first"); // the first of them in the panel's reading order
    QTest::newRow("one list") << QuestionnaireKind::IndividualHeatPoint << QStringList{"ComboBox22"} << "ComboBox22";
    // The lists are given in the opposite order to the panel on purpose of the check: ComboBox24
    // is put back first, yet the keyboard has to go to ComboBox18.
    QTest::newRow("two lists, the earlier one")
        << QuestionnaireKind::IndividualHeatPoint << QStringList{"ComboBox24", "ComboBox18"} << "ComboBox18";
    QTest::newRow("block heat point") << QuestionnaireKind::BlockHeatPoint << QStringList{"ComboBox9", "ComboBox5"}
                                      << "ComboBox5";
    // No list named here means that the panel is not filled at all. Every list is then at its
    // prompt and the first on the panel is ComboBox11.
    QTest::newRow("exchanger, at start") << QuestionnaireKind::PlateHeatExchanger << QStringList{} << "ComboBox11";
}

// "Выбраны не все пункты!" takes the keyboard to the first list of the panel still at its
// prompt, and names that one.
void TestOprosnik::unchosenListTakesTheKeyboard()
{
    QFETCH(QuestionnaireKind, kind);
    QFETCH(QStringList, atPrompt);
    QFETCH(QString, first);
    open(kind);
    QVERIFY(testsupport::waitForActive(window));
    // Filling would choose every list, so the row that tests the untouched panel goes without it.
    if (!atPrompt.isEmpty())
        fill(kind, {});
    for (const QString& list : atPrompt)
        choose(list, 0);
    testsupport::SpreadsheetCapture& capture = fixture->workbooks;
    click(QLatin1String(caseOf(kind).generateButton));
    QCOMPARE(messages->texts.size(), 1);
    // Only the first line is compared in full. The exact wording of the second is covered by
    // `requiredListAtPrompt`.
    QCOMPARE(messages->last().section(QLatin1Char('\n'), 0, 0), QStringLiteral("Выбраны не все пункты!"));
    QWidget* focused = QApplication::focusWidget();
    QVERIFY2(focused && focused->objectName() == first, qPrintable(focused ? focused->objectName() : "nothing"));
    // The second line names that list as its line or group shows it.
    const QString named = messages->last().section(QLatin1Char('\n'), 1);
    QVERIFY2(named.startsWith(QStringLiteral("Не выбрано")), qPrintable(named));
    QVERIFY(capture.opened.isEmpty());
}

void TestOprosnik::heatingSystemDecidesTheMixingList_data()
{
    QTest::addColumn<QList<int>>("systems"); // items of "Система отопления" chosen one after another
    QTest::addColumn<int>("type");           // the item of the elevator/mixing-pump list
    QTest::addColumn<bool>("typeEnabled");
    // An empty text and a null one mean different things here. The literal "" is empty but not
    // null: a sheet is made and C17 stays blank. QString() is null: no sheet is made.
    QTest::addColumn<QString>("c17"); // the answer cell; empty: not written, and no sheet when null
    QTest::newRow("independent, type at prompt") << QList<int>{1} << 0 << false << "";
    // The type is chosen while the system is still dependent, then the system becomes independent.
    // The list keeps item 2, yet its answer must not reach the sheet.
    QTest::newRow("independent, type chosen before") << QList<int>{2, 1} << 2 << false << "";
    QTest::newRow("dependent, type at prompt") << QList<int>{2} << 0 << true << QString();
    QTest::newRow("dependent, elevator") << QList<int>{2} << 1 << true << "С элеваторным узлом";
    QTest::newRow("independent, then dependent again") << QList<int>{1, 2} << 0 << true << QString();
    // Going back to the prompt enables the list again, and the sheet is refused because of the
    // system list, not because of the type.
    QTest::newRow("no system chosen: the list stays") << QList<int>{1, 0} << 2 << true << QString();
}

// In the block heat point sheet an independent heating system has no elevator or mixing pumps:
// the list of those is disabled and not asked for, and its answer cell stays empty; a dependent
// one needs it, as does the sheet while no system is chosen.
void TestOprosnik::heatingSystemDecidesTheMixingList()
{
    QFETCH(QList<int>, systems);
    QFETCH(int, type);
    QFETCH(bool, typeEnabled);
    QFETCH(QString, c17);
    open(QuestionnaireKind::BlockHeatPoint);
    QVERIFY(testsupport::waitForActive(window));
    fill(QuestionnaireKind::BlockHeatPoint, {});
    auto* system = child<QComboBox>("ComboBox6");
    auto* mixing = child<QComboBox>("ComboBox7");
    // `fill` has left the system at "Зависимая", so the list is enabled at this point and can be
    // set as the user would set it.
    choose("ComboBox7", type);
    for (int item : systems) {
        // Chosen by the keyboard, as the user does: the list has the focus, arrow keys move.
        system->setFocus();
        // Each key press moves the list by one item. From "Зависимая", item 2, one press of the up
        // key reaches "Независимая".
        while (system->currentIndex() < item)
            QTest::keyClick(system, Qt::Key_Down);
        while (system->currentIndex() > item)
            QTest::keyClick(system, Qt::Key_Up);
    }
    QCOMPARE(system->currentIndex(), systems.last());
    QCOMPARE(mixing->isEnabled(), typeEnabled);
    QCOMPARE(mixing->currentIndex(), type); // a disabled list keeps its item

    const QJsonObject sheet = generateAndRead(QuestionnaireKind::BlockHeatPoint);
    if (c17.isNull()) {
        // The list is still needed: the message names it and the keyboard goes to it (the
        // system list, where that is the one at its prompt).
        QVERIFY(sheet.isEmpty());
        QCOMPARE(messages->texts.size(), 1);
        // Both lists stand on the line "Система отопления", so the message reads the same
        // whichever is missing. Only the keyboard focus tells which list was meant.
        const QString list = systems.last() == 0 ? QStringLiteral("ComboBox6") : QStringLiteral("ComboBox7");
        QCOMPARE(messages->last(), QStringLiteral("Выбраны не все пункты!\nНе выбрано: «Система отопления»."));
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(list));
        return;
    }
    QVERIFY2(!sheet.isEmpty(), "no workbook");
    QVERIFY(messages->texts.isEmpty());
    const SheetView view = viewOf(sheet);
    QCOMPARE(view.texts.value("A17"), QStringLiteral("Система отопления"));
    QCOMPARE(view.texts.value("B17"), system->currentText());
    QCOMPARE(view.texts.value("C17"), c17);
}

// Works without `generateAndRead`, which accepts only a single workbook. One answer is queued for
// each press.
void TestOprosnik::secondPressGivesSecondWorkbook()
{
    open(QuestionnaireKind::PlateHeatExchanger);
    fill(QuestionnaireKind::PlateHeatExchanger, {});
    testsupport::SpreadsheetCapture& capture = fixture->workbooks;
    messages->answers = {true, true}; // the samples left as they are, each time
    click("Button2");
    // Changed between the presses, so that the two workbooks can be told apart: B24 holds 115 in
    // the first and 130 in the second.
    type("Edit36", QStringLiteral("130"));
    click("Button2");
    QCOMPARE(capture.opened.size(), 2);
    // The paths must differ. Both workbooks are read only after the second press, so a first one
    // that had been overwritten would show 130 as well.
    QVERIFY(capture.opened.at(0) != capture.opened.at(1));
    const SheetView first = viewOf(testsupport::firstSheet(testsupport::readWorkbook(capture.opened.at(0))));
    const SheetView second = viewOf(testsupport::firstSheet(testsupport::readWorkbook(capture.opened.at(1))));
    QCOMPARE(first.texts.value("B24"), QStringLiteral("115"));
    QCOMPARE(second.texts.value("B24"), QStringLiteral("130"));
    QVERIFY(messages->texts.isEmpty());
}

// When no application opens the workbook the user reads why and where it was written, and the
// window stays as it was.
void TestOprosnik::spreadsheetFailureKeepsTheWindow()
{
    open(QuestionnaireKind::BlockHeatPoint);
    fill(QuestionnaireKind::BlockHeatPoint, {});
    // Differs from the start text "55", so the check further down proves that the input was kept
    // and not put back to its start.
    type("Edit13", QStringLiteral("60"));
    testsupport::SpreadsheetCapture& capture = fixture->workbooks;
    // The workbook is still written and its path still recorded; only the opening reports failure.
    // That is why `opened` has one entry below.
    capture.openerSucceeds = false;
    messages->answers = {true, true}; // the samples left as they are, each time
    click("Button1");
    QCOMPARE(capture.opened.size(), 1);
    // Comparing the whole list shows that there was exactly one message and that it was a critical
    // one.
    QCOMPARE(messages->kinds, QList<app::MessageKind>{app::MessageKind::Critical});
    QVERIFY(!messages->last().isEmpty());
    // The workbook was written: the message says where.
    QVERIFY2(messages->last().contains(QDir::toNativeSeparators(capture.opened.first())), qPrintable(messages->last()));
    QVERIFY(window->isVisible());
    QVERIFY(!program->MainForm->isEnabled());
    QCOMPARE(child<QLineEdit>("Edit13")->text(), QStringLiteral("60"));
    QCOMPARE(child<QComboBox>("ComboBox10")->currentIndex(), 1);
    // The next press works again.
    messages->clear();
    capture.openerSucceeds = true;
    click("Button1");
    // The capture is not emptied between the presses, so the failed attempt is still counted: one
    // from before and one from now.
    QCOMPARE(capture.opened.size(), 2);
    QVERIFY(messages->texts.isEmpty());
}

// Renders each panel to a picture, for looking at by eye. It is skipped unless the environment
// variable names a folder, so an ordinary run writes nothing.
void TestOprosnik::screenshots()
{
    const QString dir = qEnvironmentVariable("OPROSNIK_SCREENSHOTS");
    if (dir.isEmpty())
        QSKIP("set OPROSNIK_SCREENSHOTS to a folder to render the panels");
    for (auto kind : {QuestionnaireKind::IndividualHeatPoint, QuestionnaireKind::BlockHeatPoint,
                      QuestionnaireKind::PlateHeatExchanger}) {
        open(kind);
        // The number in the file name is the value of the enumeration. `save` returns false when
        // the folder does not exist, which fails the test.
        QVERIFY(window->grab().save(QDir(dir).filePath(QStringLiteral("oprosnik_%1.png").arg(int(kind)))));
        // The main window is disabled while a questionnaire is open, so it has to be closed before
        // the next one is opened from the menu.
        window->close();
    }
}

QTEST_MAIN(TestOprosnik)
#include "tst_oprosnik.moc"
