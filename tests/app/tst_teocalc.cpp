// The feasibility study without its window: reading the inputs, the heating and hot-water
// calculations with every report line, the checks of the command, and the report sheet. The
// cases name the inputs by the controls of the window's table (app/teocontrols.h), as the
// user meets them, so the test lives with the window's library.

#include "app/teocontrols.h"
#include "core/base/numbers.h"
#include "core/teo/teocalc.h"
#include "core/teo/teoinputs.h"
#include "core/teo/teoreport.h"
#include "teodefaults.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cmath>

using core::TeoInputs;
using core::TTeoBlank;

Q_DECLARE_METATYPE(core::HAlign)

namespace {

// A no-break space looks like an ordinary one in an editor and in failure output, so it is built
// from its code here, and hotWaterBulletsUseNoBreakSpaces can then ask for an exact run of them.
const QChar kNbsp(0x00A0);

// The window's inputs as they stand at start, with "Гкал/час" chosen in both unit lists.
TeoInputs defaults(int mode)
{
    // The mode is an item index of the system list: 0 for no system, 1 for heating, 2 for hot
    // water, 3 for both. The data rows keep this number because it also indexes teoSystemItems(),
    // while the calculation works with core::TeoMode.
    return testsupport::defaultTeoInputs(core::teoModeOfItem(mode));
}

// Sets one input, named by its control as the window's table has it: a text, a list item (an
// hour for the set-back lists), or "1" for a checked box.
void setInput(TeoInputs& in, const QString& control, const QString& value)
{
    // The name is looked up in the window's own table and only then turned into the study's input
    // id, so the rest of the tests never touch ids of controls. The kind in the input's row
    // decides how the text after "=" is understood.
    for (const app::TeoControlRow& named : app::kTeoControls) {
        if (control != QString::fromUtf16(named.control))
            continue;
        const core::TeoInputRow& row = core::teoInputRow(named.input);
        switch (row.kind) {
        case core::TeoControl::Check:
            // Only the exact text "1" checks the box; "0", an empty value or a mistyped word
            // clears it.
            in.setChecked(row.id, value == "1");
            break;
        case core::TeoControl::SetbackStart:
        case core::TeoControl::SetbackEnd:
            // For these two lists the value is the hour of the clock, not the item index:
            // "ComboBox2=12" means 12 o'clock, and nightHourItem() finds the item that shows it.
            in.setItem(row.id, core::nightHourItem(value.toInt()));
            break;
        case core::TeoControl::SystemList:
        case core::TeoControl::BuildingList:
        case core::TeoControl::UnitList:
            // Here the value is the item index itself. In the unit lists 0 leaves the unit
            // unchosen, 1 is MW and 2 is Gcal/h, so "ComboBox4=0" is how a row provokes the
            // request to choose a unit.
            in.setItem(row.id, value.toInt());
            break;
        default:
            // Names and numbers go in exactly as written, malformed ones included. Nothing is
            // parsed here, so "0.15" or "x" reaches the reader under test just as if it had been
            // typed.
            in.setText(row.id, value);
        }
        return;
    }
    // Reached only when no row of the table has this name. Stopping the whole run is deliberate:
    // if a mistyped control were skipped, the case would quietly run on the defaults and could
    // pass without testing its change.
    qFatal("no input in the control %s", qPrintable(control));
}

// Changes given as "Edit3=0;CheckBox2=0".
TeoInputs withChanges(int mode, const QString& changes)
{
    // Changes are applied from left to right on top of the defaults, so a later change of the same
    // control wins. Empty parts are skipped, which lets a row give "" for no change and lets a
    // prefix such as "ComboBoxBuildingType=1;" end in a semicolon. Everything after the first "="
    // is the value, so "Edit13=" empties the field.
    TeoInputs in = defaults(mode);
    for (const QString& change : changes.split(';', Qt::SkipEmptyParts))
        setInput(in, change.section('=', 0, 0), change.section('=', 1));
    return in;
}

// The control of the input a refusal is about; empty for none.
QString controlOf(const std::optional<core::TeoInput>& input)
{
    return input ? QString::fromUtf16(app::teoControlName(*input)) : QString();
}

core::TeoMode modeOf(int mode)
{
    return core::teoModeOfItem(mode);
}

// A record whose every field differs from what the defaults give.
TTeoBlank marked()
{
    TTeoBlank b;
    b.ObjectName = QStringLiteral("старое");
    // The number fields get -1, a value none of the default inputs has. After a read, a field
    // still at -1 was not written, which is how the reading tests tell skipped fields from stored
    // ones.
    b.GcalPrice = b.CombinedWorksCost = b.HeatLoad = b.IndoorTempExisting = b.IndoorTempRequired = -1;
    b.IndoorTempNight = b.OutdoorTempAverage = b.OutdoorTempColdest = b.NightHours = b.HolidayCount = -1;
    b.HeatingWorksCost = b.HotWaterLoad = b.HotWaterTemp = b.ColdWaterTempSummer = b.ColdWaterTempWinter = -1;
    b.HotWaterWorksCost = -1;
    b.HeatingDays = -1;
    return b;
}

// The five lines that open a heating report on the default inputs, the empty line included.
// Refused commands return just these, so tests compare with the whole list or with its size of 5;
// a change in the header's length shifts every index used on report lines below.
const QStringList kHeader{QStringLiteral("Технико-экономическое обоснование реконструкции ИТП"),
                          QStringLiteral("Система отопления"), QStringLiteral("г. Город  ул. Улица д. 10"),
                          QStringLiteral("при стоимости одной Гкал 1606,29"), QString()};

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot named like another
// with "_data" added fills the rows the other one is run on. Most cases go one way: withChanges()
// builds inputs from the defaults, calculateTeo() fills a TTeoBlank and returns an answer that is
// done, refused or faulted, and the test compares report lines, the message, the named input or
// the figures. The others call the reader, the hour helpers, the payback helpers or the sheet
// builder directly.
class TestTeo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyNumberHasAPlace();
    void heatingReportLineByLine();
    void weekendsCountedAsSetbackDays_data();
    void weekendsCountedAsSetbackDays();
    void figures_data();
    void figures();
    void hotWaterBulletsUseNoBreakSpaces();
    void yearlyHotWaterHeat_data();
    void yearlyHotWaterHeat();
    void bothSystemsReport();
    void commandChecks_data();
    void commandChecks();
    void commandNamesTheInput_data();
    void commandNamesTheInput();
    void readData_data();
    void readData();
    void readDataKeepsEarlierFieldsOnFailure();
    void readDataCutsNameAndConvertsLoad_data();
    void readDataCutsNameAndConvertsLoad();
    void nightHours_data();
    void nightHours();
    void nightHoursGiving_data();
    void nightHoursGiving();
    void nightHoursGivingEveryNumber();
    void divisionByZero_data();
    void divisionByZero();
    void overflowFaults();
    void paybackFigures_data();
    void paybackFigures();
    void reportSheet();
    void discountedFigures_data();
    void discountedFigures();
    void discountedPaybackOnWholeYear();
    void holidaysUpToTheDaysLeft();
    void residentialBuilding_data();
    void residentialBuilding();
    void internalRate_data();
    void internalRate();
    void figuresBehindTheLines();
};

// The one case that pins the heating report in full, word by word and in order, so any changed
// wording, spacing or rounding shows here first. The odd spellings and missing spaces are part of
// the expected text and must match what the calculation prints.
void TestTeo::heatingReportLineByLine()
{
    TTeoBlank blank;
    const core::TeoAnswer out = core::calculateTeo(defaults(1), blank);
    QVERIFY(out.done());
    // The savings split the period's 5280 hours. Weekends and holidays are set back all day and
    // the other days for 16 hours: T_n = (62 + 16) x 24 + 142 x 16 = 4144, T_d = 1136. The day
    // saving is 0,15 x (26 - 22) / (26 + 4,6) x 1136 = 22,275 and the night saving 0,15 x (26 -
    // 16) / 30,6 x 4144 = 203,137. Over 792 Gcal they are 2,8 % and 25,6 %; with the fixed 2 %
    // that makes 30,5 %.
    const QStringList expected = kHeader
        + QStringList{
            "ИСХОДНЫЕ ПАРАМЕТРЫ ОТОПЛЕНИЯ",
            "Тип здания: Общественное здание (школа, офис, цех)",
            "Среднечасовой расход тепла за отопительный период 0,15 Гкал/час",
            "Существующая температура внутреннего воздуха отапливаемых зданий 26,00 C",
            "Требуемая температура внутреннего воздуха отапливаемых зданий 22,00 C",
            "Температура внутреннего воздуха в ночной период 16,00 C",
            "Средняя температура наружного воздуха за отопительный период -4,60 C",
            "Средняя температуры воздуха наиболее холодной пятидневки -27,00 C",
            "Продолжительность отопительного периода: 220 сут.",
            "С автоматическим снижением температуры теплоносителя в ночной период",
            "Ночное снижение с 17 до 9 ч",
            "Праздничных дней: 16",
            "Выходные дни (2 в неделю) считаются днями снижения: 62 дней", // 2 x the 31 whole weeks of 220 days
            "Стоимость работ по установке системы регулирования отопления (тыс. руб.)573,82 тыс. руб.",
            "",
            "Расчет ТЭО.",
            "ОТОПЛЕНИЕ.",
            "1. Экономический эффект от внедрения регуляторов расхода тепловой энергии на отопление в здании "
            "г. Город  ул. Улица д. 10 имеет следующие составляющие:",
            " -   экономия тепловой энергии за счет поддержания комфортной температуры воздуха в помещениях путём "
            "соблюдения заданного графика зависимости температуры теплоносителя, поступающего в систему отопления, от "
            "температуры наружного воздуха;",
            " -   ликвидация весенне-осенних перетопов зданий;",
            " -   ограничение температуры теплоносителя, возвращаемого в тепловую сеть",
            " -   ночное снижение температуры теплоносителя;",
            "2.   При работе без системы регулирования данное здание потребляет за отопительный период : 792,00 "
            "Гкал/год",
            "3.    Расчет годовой экономии тепловой энергии.",
            "      Снизив температуру в помещении до требуемой 22,00 Cполучим экономию тепловой энергии: 22,275 "
            "Гкал/год "
            "что составляет 2,8 %",
            "      Снизив температуру в помещении до ночной 16,00 C получим экономию тепловой энергии: 203,137 "
            "Гкал/год "
            "что составляет 25,6 %",
            "             Кроме того, экономия тепловой энергии за счет поддержания комфортной температуры воздуха в "
            "помещении путем соблюдения заданного графика зависимости температуры теплоносителя от температуры",
            "наружного воздуха составит минимум 2% (принимается на основании практических наработок)",
            "             Таки образом, суммарный эффект от установки регулятора на объекте составит 30,5% экономии "
            "тепловой энергии",
            "    Годовая экономия денежных средств составит:387,52 тыс. руб.",
            "4.     Срок окупаемости комплекса работ  по внедрению регуляторов расхода тепловой энергии в системе "
            "отопления: 1,48 лет.",
            "    Дисконтированный срок окупаемости (ставка 12,0 %, рост тарифа 5,0 % в год): 1,70 лет.",
            "    Чистый дисконтированный доход за 15 лет: 2859,54 тыс. руб., индекс доходности 5,98",
            "    Внутренняя норма доходности (ВНД) за 15 лет: 72,5 %",
            "    Экономия в ценах первого года, рост тарифа со второго года; ставка номинальная.",
            "",
        };
    // Lines are compared before the sizes, so a failure names the first line that differs instead
    // of only two counts. The bound is the shorter list, which keeps at() inside both when a line
    // is missing or extra.
    for (int i = 0; i < std::min(expected.size(), out.lines.size()); ++i)
        QCOMPARE(out.lines.at(i), expected.at(i));
    // Without this, a report cut short, or one with extra lines at its end, would pass the loop
    // above.
    QCOMPARE(out.lines.size(), expected.size());
    // The bullet of the first saving line is 236 characters long; " C" is the Latin letter.
    QCOMPARE(out.lines.at(23).size(), 236);
    // With the set-back on, the temperature runs straight into the next word; with it off there is
    // a space between them. figures_data holds both forms, so a change of this spacing has to be
    // made there as well.
    QVERIFY(out.lines.at(29).contains(QStringLiteral("22,00 C") + QStringLiteral("получим")));
}

// Each row changes a few inputs and lists whole lines the report must hold and fragments it must
// not. The expected numbers are worked out from the same default study as heatingReportLineByLine,
// so a change of the defaults invalidates nearly all of them.
void TestTeo::figures_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QStringList>("expectedLines");
    QTest::addColumn<QStringList>("absentParts");

    // The long fixed parts are held once and joined with each row's number. The payback texts also
    // serve without a number, as fragments that must be absent when both systems are studied and
    // only the total has a payback.
    const QString heatingPayback = QStringLiteral(
        "4.     Срок окупаемости комплекса работ  по внедрению регуляторов расхода тепловой энергии в системе "
        "отопления: ");
    const QString hotWaterPayback = QStringLiteral(
        "4.     Срок окупаемости комплекса работ  по внедрению регуляторов расхода тепловой энергии в системе ГВС: ");
    const QString money = QStringLiteral("    Годовая экономия денежных средств составит:");
    const QString total = QStringLiteral("             Таки образом, суммарный эффект от установки регулятора на "
                                         "объекте составит ");
    const QString hotWaterYear = QStringLiteral("2.   Годовой расход теплоты на нужды горячего водоснабжения на "
                                                "объекте г. Город  ул. Улица д. 10  составляет :");

    QTest::newRow("heating, set-back on")
        << 1 << ""
        << QStringList{"2.   При работе без системы регулирования данное здание потребляет за отопительный период : "
                       "792,00 Гкал/год",
                       total + "30,5% экономии тепловой энергии", money + "387,52 тыс. руб.",
                       heatingPayback + "1,48 лет."}
        << QStringList{"ГОРЯЧЕЕ", "ОБЩИЙ ИТОГ."};
    // Without the set-back the whole period counts at the required temperature: 792 x 4 / 30,6 =
    // 103,529 Gcal, or 13,1 %, and with the fixed 2 % that gives 15,1 %. At 1606,29 per Gcal this
    // is 191,74 thousand a year, and 573,82 / 191,74 = 2,99 years. The absent parts make sure that
    // no set-back line is left in either the parameters or the calculation.
    QTest::newRow("heating, set-back off")
        << 1 << "CheckBox2=0"
        << QStringList{"      Снизив температуру в помещении до требуемой 22,00 C получим экономию тепловой энергии: "
                       "103,529 Гкал/год что составляет 13,1 %",
                       "Без автоматического снижения температуры теплоносителя в ночной период",
                       total + "15,1% экономии тепловой энергии", money + "191,74 тыс. руб.",
                       heatingPayback + "2,99 лет."}
        << QStringList{"до ночной", "Температура внутреннего воздуха в ночной период", "Cполучим", "Ночное снижение",
                       "Праздничных дней"};
    // Equal start and end hours mean no set-back hours on working days, not a full day of them;
    // the nights left are those of weekends and holidays.
    QTest::newRow("heating, set-back on, equal hours")
        << 1
        << "ComboBox2=12;ComboBox5=12"
        // Only weekends and holidays at night: T_n = 78 * 24 = 1872, T_d = 3408.
        << QStringList{"      Снизив температуру в помещении до требуемой 22,00 Cполучим экономию тепловой энергии: "
                       "66,824 Гкал/год что составляет 8,4 %",
                       "      Снизив температуру в помещении до ночной 16,00 C получим экономию тепловой энергии: "
                       "91,765 Гкал/год что составляет 11,6 %"}
        << QStringList{};
    // A zero saving by day is a normal result and not a refusal: the night part of 25,6 % and the
    // fixed 2 % remain, 27,6 % in all. The warning about a required temperature above the existing
    // one must not appear when they are equal.
    QTest::newRow("heating, required equals existing")
        << 1 << "Edit17=26"
        << QStringList{"      Снизив температуру в помещении до требуемой 26,00 Cполучим экономию тепловой энергии: "
                       "0,000 Гкал/год что составляет 0,0 %",
                       total + "27,6% экономии тепловой энергии"}
        << QStringList{"Требуемая температура выше"};
    // A required temperature above the existing one is accepted, and its part turns negative: 0,15
    // x (26 - 27) / 30,6 x 1136 = -5,569. The study goes on with a warning line, because the night
    // saving can still outweigh the loss.
    QTest::newRow("heating, required above existing")
        << 1 << "Edit17=27"
        << QStringList{"      Снизив температуру в помещении до требуемой 27,00 Cполучим экономию тепловой энергии: "
                       "-5,569 Гкал/год что составляет -0,7 %",
                       "Требуемая температура выше существующей: отопление потребует больше тепла"}
        << QStringList{};
    QTest::newRow("heating, one MW")
        // Shown rounded, computed as 0.8598: W = 24 * 0.8598 * 220 = 4539,74.
        << 1 << "ComboBox4=1;Edit11=1"
        << QStringList{"Среднечасовой расход тепла за отопительный период 0,86 Гкал/час",
                       "2.   При работе без системы регулирования данное здание потребляет за отопительный период : "
                       "4539,74 Гкал/год"}
        << QStringList{};
    // The holidays are cut to 6 along with the period, since the default 16 would not fit into it
    // and the command would be refused.
    QTest::newRow("heating, period shorter than a week")
        // w = 0 and every day a holiday: T_n = 6 * 24 = 144, the whole period, so T_d = 0 and never below.
        << 1 << "Edit4=6;Edit15=6"
        << QStringList{"      Снизив температуру в помещении до требуемой 22,00 Cполучим экономию тепловой энергии: "
                       "0,000 Гкал/год что составляет 0,0 %"}
        << QStringList{};
    // With the set-back on, hot water saves 15 % of the yearly heat: 800,45 x 0,15 = 120,07 Gcal,
    // which at 1606,29 is 192,86 thousand, and 573,82 / 192,86 gives 2,98 years. The absent
    // "ОТОПЛЕНИ" stops before the ending so that it catches the heading in either of its
    // grammatical forms.
    QTest::newRow("hot water, set-back on")
        << 2 << ""
        << QStringList{"ИСХОДНЫЙ ПАРАМЕТРЫ ГОРЯЧЕГО ВОДОСНАБЖЕНИЯ",
                       "Тип здания: Общественное здание (школа, офис, цех)",
                       "РАСЧЕТ ТЭО.",
                       hotWaterYear + "800,45 Гкал/год",
                       "    Годовая экономия тепловой энергии составит:120,07 Гкал",
                       money + "192,86 тыс. руб.",
                       hotWaterPayback + "2,98 лет.",
                       "Стоимость работ по установке системы регулирования ГВС (тыс. руб.)573,82 тыс. руб."}
        << QStringList{"ОТОПЛЕНИ", "Расчет ТЭО.", "ОБЩИЙ ИТОГ."};
    // Without the set-back only 2 % is saved: 800,45 x 0,02 = 16,01 Gcal, 25,72 thousand a year.
    // The payback of 22,31 years is longer than the 15-year horizon, which discountedFigures uses
    // for its own row.
    QTest::newRow("hot water, set-back off")
        << 2 << "CheckBox1=0"
        << QStringList{"Без автоматического снижения температуры горячей воды в ночной период",
                       "    Годовая экономия тепловой энергии составит:16,01 Гкал", money + "25,72 тыс. руб.",
                       hotWaterPayback + "22,31 лет."}
        << QStringList{"С автоматическим снижением"};
    QTest::newRow("hot water, no summer")
        // 350 days: W_w = 24 * 0,11 * 350 = 924,00.
        << 2 << "Edit4=350" << QStringList{hotWaterYear + "924,00 Гкал/год"} << QStringList{};
    QTest::newRow("hot water, period over 350 days")
        // No summer left, and the summer term never turns negative: 24 * 0,11 * 360 = 950,40.
        << 2 << "Edit4=360" << QStringList{hotWaterYear + "950,40 Гкал/год"} << QStringList{};
    // The total divides one combined cost by the sum of both savings: 573,82 / (387,52 + 192,86) =
    // 0,99 years. Each system still prints its own yearly money, but neither prints a payback of
    // its own.
    QTest::newRow("both systems")
        << 3 << ""
        << QStringList{"ОБЩИЙ ИТОГ.",
                       " Срок окупаемости комплекса работ  по внедрению регуляторов расхода тепловой энергии: 0,99 "
                       "лет.",
                       "Стоимость работ по установке системы регулирования ОТОМЛЕНИЯ И ГВС (тыс. руб.)573,82 тыс. руб.",
                       money + "387,52 тыс. руб.", money + "192,86 тыс. руб."}
        << QStringList{heatingPayback, hotWaterPayback, "(тыс. руб.)573,82 тыс. руб.Стоимость"};
}

void TestTeo::figures()
{
    QFETCH(int, mode);
    QFETCH(QString, changes);
    QFETCH(QStringList, expectedLines);
    QFETCH(QStringList, absentParts);
    TTeoBlank blank;
    const core::TeoAnswer out = core::calculateTeo(withChanges(mode, changes), blank);
    // The message is printed on failure, because a refused or faulted command explains itself
    // there and the missing lines below would not.
    QVERIFY2(out.done(), qPrintable(out.message));
    // An expected line must equal a whole report line, so its spacing and end are checked too. The
    // absent parts are searched as fragments of the joined text, which also catches them in the
    // middle of a line.
    for (const QString& line : expectedLines)
        QVERIFY2(out.lines.contains(line), qPrintable(line));
    const QString all = out.lines.join('\n');
    for (const QString& part : absentParts)
        QVERIFY2(!all.contains(part), qPrintable(part));
    // Whatever the system, a completed report ends with an empty line.
    QCOMPARE(out.lines.last(), QString());
}

void TestTeo::hotWaterBulletsUseNoBreakSpaces()
{
    TTeoBlank blank;
    const core::TeoAnswer out = core::calculateTeo(defaults(2), blank);
    // The dash follows one ordinary space; then come nine no-break spaces and one more ordinary
    // space. Replacing the run with ordinary spaces would look the same on screen but fail here.
    const QString bullet = QStringLiteral(" -") + QString(9, kNbsp) + QStringLiteral(" ");
    const int first = out.lines.indexOf(QStringLiteral("ГОРЯЧЕЕ ВОДОСНАБЖЕНИЕ."));
    // indexOf() gives -1 when the heading is missing, and first + 1 would then quietly point at
    // the start of the report.
    QVERIFY(first > 0);
    QCOMPARE(out.lines.at(first + 1),
             QStringLiteral("1.  Экономический эффект от внедрения регуляторов расхода тепловой энергии на горячее "
                            "водоснабжение в здании г. Город  ул. Улица д. 10 имеет следующие составляющие:"));
    QCOMPARE(out.lines.at(first + 2),
             bullet
                 + "экономия тепловой энергии за счет поддержание требуемой температуры горячей воды в системе ГВС;");
    QCOMPARE(out.lines.at(first + 3), bullet + "автоматическое снижение температуры горячей воды в ночное время.");
    QCOMPARE(out.lines.at(1), QStringLiteral("Система горячего водоснабжения"));
}

// The yearly hot-water heat is the average hourly load over the whole heating period,
// 24 x Q_w x N, plus the summer term 24 x Q_w x 0,8 x (t_h - t_s) / (t_h - t_c) x max(0, 350 - N),
// both worked out by hand here.
void TestTeo::yearlyHotWaterHeat_data()
{
    QTest::addColumn<double>("load");
    QTest::addColumn<int>("days");
    QTest::addColumn<QList<double>>("temps"); // hot, cold in summer, cold in winter
    QTest::addColumn<double>("heatingTerm");
    QTest::addColumn<double>("summerTerm");
    QTest::addColumn<QString>("shown");

    // 24 x 0,5 x 200 = 2400; 24 x 0,5 x 0,8 x 40/50 x 150 = 1152.
    QTest::newRow("0,5 Gcal/h, 200 days") << 0.5 << 200 << QList<double>{60, 20, 10} << 2400.0 << 1152.0 << "3552,00";
    // 24 x 0,11 x 220 = 580,8; 24 x 0,11 x 0,8 x 40/50 x 130 = 219,648.
    QTest::newRow("window defaults") << 0.11 << 220 << QList<double>{55, 15, 5} << 580.8 << 219.648 << "800,45";
    // Summer as warm as winter for the tap water: 24 x 1 x 0,8 x 1 x 100 = 1920.
    QTest::newRow("same cold water all year")
        << 1.0 << 250 << QList<double>{60, 10, 10} << 6000.0 << 1920.0 << "7920,00";
    QTest::newRow("350 days: no summer") << 0.11 << 350 << QList<double>{55, 15, 5} << 924.0 << 0.0 << "924,00";
    // A longer period leaves no summer: the summer term is 0, never negative.
    QTest::newRow("360 days") << 0.11 << 360 << QList<double>{55, 15, 5} << 950.4 << 0.0 << "950,40";
}

void TestTeo::yearlyHotWaterHeat()
{
    QFETCH(double, load);
    QFETCH(int, days);
    QFETCH(QList<double>, temps);
    QFETCH(double, heatingTerm);
    QFETCH(double, summerTerm);
    QFETCH(QString, shown);
    // The two hand-worked terms are checked against the row's own text first, so a slip in the
    // data is not mistaken for an error in the calculation. For the defaults 580,8 + 219,648 =
    // 800,448, shown as 800,45.
    QCOMPARE(core::formatFixed(heatingTerm + summerTerm, 2), shown);

    TTeoBlank b;
    // The record is filled by hand and TeoGvs called directly, so neither the reader nor the
    // command's checks take part. Only what the hot-water calculation needs is set; the set-back
    // flag decides the 15 % used below.
    b.ObjectName = QStringLiteral("дом");
    b.HotWaterLoad = load;
    b.HeatingDays = days;
    b.HotWaterTemp = temps[0];
    b.ColdWaterTempSummer = temps[1];
    b.ColdWaterTempWinter = temps[2];
    b.GcalPrice = 1000;
    b.HotWaterWorksCost = 100;
    b.HotWaterNightSetback = true;
    QStringList lines;
    const double saving = core::TeoGvs(b, core::TeoMode::HotWater, core::TeoEconomics{}, lines);
    QVERIFY(lines.contains(QStringLiteral("2.   Годовой расход теплоты на нужды горячего водоснабжения на объекте дом  "
                                          "составляет :")
                           + shown + QStringLiteral(" Гкал/год")));
    // The returned value is the yearly heat saved in Gcal, before rounding: 15 % with the set-back
    // on. The tolerance is scaled by the yearly heat, so rows of 800 and of 7920 Gcal are held to
    // the same relative precision.
    QVERIFY(qAbs(saving - 0.15 * (heatingTerm + summerTerm)) < 1e-9 * (heatingTerm + summerTerm));
}

// The parameter block says how many weekend days the study counts as set-back days: 2 for
// each whole week of the heating period, in a public building with the set-back on; nothing
// for a residential building (it sets back a few hours every day) or without the set-back.
void TestTeo::weekendsCountedAsSetbackDays_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("line"); // empty: no such line
    const QString weekends = QStringLiteral("Выходные дни (2 в неделю) считаются днями снижения: %1 дней");
    QTest::newRow("220 days: 31 whole weeks") << 1 << "Edit4=220" << weekends.arg(62);
    QTest::newRow("both systems") << 3 << "Edit4=220" << weekends.arg(62);
    // The short periods set the holidays to 0. The default 16 would exceed the days left after the
    // weekends, for example 14 - 4 = 10, and the command would be refused before any line could be
    // checked. A part of a week adds nothing: 13 days still count 2 weekend days, and 6 days print
    // the line with 0.
    QTest::newRow("6 days: no whole week") << 1 << "Edit4=6;Edit15=0" << weekends.arg(0);
    QTest::newRow("7 days") << 1 << "Edit4=7;Edit15=0" << weekends.arg(2);
    QTest::newRow("13 days") << 1 << "Edit4=13;Edit15=0" << weekends.arg(2);
    QTest::newRow("14 days") << 1 << "Edit4=14;Edit15=0" << weekends.arg(4);
    QTest::newRow("366 days: 52 whole weeks") << 1 << "Edit4=366" << weekends.arg(104);
    // The night temperature is raised to 19 because the default 16 lies more than 3 degrees below
    // the required 22, and a residential study would be refused.
    QTest::newRow("residential") << 1 << "ComboBoxBuildingType=1;Edit8=19" << QString();
    QTest::newRow("no set-back") << 1 << "CheckBox2=0" << QString();
    QTest::newRow("hot water alone") << 2 << "" << QString();
}

void TestTeo::weekendsCountedAsSetbackDays()
{
    QFETCH(int, mode);
    QFETCH(QString, changes);
    QFETCH(QString, line);
    TTeoBlank blank;
    const core::TeoAnswer out = core::calculateTeo(withChanges(mode, changes), blank);
    QVERIFY2(out.done(), qPrintable(out.message));
    // Filtering by the start of the line finds it with any number in it, so a row that expects no
    // line also fails on one with a wrong count, and a line printed twice does not equal the
    // single expected one.
    const QStringList found = out.lines.filter(QStringLiteral("Выходные дни"));
    if (line.isEmpty()) {
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'|')));
        return;
    }
    QCOMPARE(found, QStringList{line});
    // Right after the holidays, inside the heating parameters.
    const qsizetype at = out.lines.indexOf(line);
    // The line just before must be the holidays, so a weekend line printed in another block fails
    // even though its text is right. Going back by one is possible because the comparison above
    // has already shown that the line exists.
    QVERIFY(out.lines.at(at - 1).startsWith(QStringLiteral("Праздничных дней: ")));
}

// Checks the joined report by position: which block follows which, what is printed once for both
// systems, and what each block leaves out. The indexes build on each other, so one line added to
// the parameters moves every index after it.
void TestTeo::bothSystemsReport()
{
    TTeoBlank blank;
    const core::TeoAnswer out = core::calculateTeo(defaults(3), blank);
    QVERIFY(out.done());
    const QStringList& l = out.lines;
    QCOMPARE(l.at(1), QStringLiteral("Система отопления и горячего водоснабжения"));
    // Heating block without its cost (the weekends counted as set-back days last), an empty
    // line, hot-water block without its cost, the combined cost, an empty line and the title.
    QCOMPARE(l.at(5), QStringLiteral("ИСХОДНЫЕ ПАРАМЕТРЫ ОТОПЛЕНИЯ"));
    QCOMPARE(l.at(14), QStringLiteral("С автоматическим снижением температуры теплоносителя в ночной период"));
    QCOMPARE(l.at(16), QStringLiteral("Праздничных дней: 16"));
    QCOMPARE(l.at(17), QStringLiteral("Выходные дни (2 в неделю) считаются днями снижения: 62 дней"));
    QCOMPARE(l.at(18), QString());
    // The building is named once, in the heating block.
    QCOMPARE(l.at(19), QStringLiteral("ИСХОДНЫЙ ПАРАМЕТРЫ ГОРЯЧЕГО ВОДОСНАБЖЕНИЯ"));
    // The heading of hot water comes straight after the empty line, and the count makes sure that
    // the building type is not repeated anywhere else in the report.
    QCOMPARE(l.filter(QStringLiteral("Тип здания: ")).size(), 1);
    QCOMPARE(l.at(25),
             QStringLiteral(
                 "Стоимость работ по установке системы регулирования ОТОМЛЕНИЯ И ГВС (тыс. руб.)573,82 тыс. руб."));
    QCOMPARE(l.at(26), QString());
    QCOMPARE(l.at(27), QStringLiteral("РАСЧЕТ ТЭО."));
    QCOMPARE(l.at(28), QStringLiteral("ОТОПЛЕНИЕ."));
    // Heating without its payback line: 15 lines; hot water without its payback: 9 lines.
    QCOMPARE(l.at(28 + 15), QStringLiteral("ГОРЯЧЕЕ ВОДОСНАБЖЕНИЕ."));
    QCOMPARE(l.at(28 + 15 - 1), QString());
    // Heating starts at 28 and takes 15 lines with its closing empty one, so hot water starts at
    // 43; its 9 lines put the total at 52 and the payback at 53.
    QCOMPARE(l.at(43 + 9), QStringLiteral("ОБЩИЙ ИТОГ."));
    QCOMPARE(l.at(53),
             QStringLiteral(
                 " Срок окупаемости комплекса работ  по внедрению регуляторов расхода тепловой энергии: 0,99 лет."));
    // The discounted figures follow the total's payback alone.
    QCOMPARE(
        l.at(54),
        QStringLiteral("    Дисконтированный срок окупаемости (ставка 12,0 %, рост тарифа 5,0 % в год): 1,11 лет."));
    // Both yearly savings together, 580,38, are discounted at 12 % with the tariff growing by 5 %.
    // The first year is worth 580,38 / 1,12 = 518,20 and each later one 1,05 / 1,12 = 0,9375 of
    // the year before. Fifteen years add up to 5142,09; less the cost of 573,82 this leaves
    // 4568,27, and 5142,09 / 573,82 = 8,96.
    QCOMPARE(l.at(55),
             QStringLiteral("    Чистый дисконтированный доход за 15 лет: 4568,27 тыс. руб., индекс доходности 8,96"));
    QCOMPARE(l.at(56), QStringLiteral("    Внутренняя норма доходности (ВНД) за 15 лет: 106,1 %"));
    QCOMPARE(l.at(58), QString());
    QCOMPARE(l.size(), 59);
    // The record holds the inputs the calculation reads: the greyed costs keep what it held.
    QCOMPARE(blank.CombinedWorksCost, 573.82);
    // The two separate costs are compared with those of a fresh record, which shows that the
    // reader did not store them although the inputs hold values.
    QCOMPARE(blank.HotWaterWorksCost, TTeoBlank{}.HotWaterWorksCost);
    QCOMPARE(blank.HeatingWorksCost, TTeoBlank{}.HeatingWorksCost);
}

// The order of the checks depends on the system. For a single system the load unit is asked for
// before anything is read, so the record stays untouched even when a number is bad too. For both
// systems the numbers are read first and the units checked afterwards, so the record is already
// filled when the unit is asked for.
void TestTeo::commandChecks_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("recordRead");

    const QString choose = QString::fromUtf16(core::kChooseLoadUnitMessage);
    const QString bad = QString::fromUtf16(core::kBadNumberMessage);
    QTest::newRow("heating, unit first") << 1 << "ComboBox4=0;Edit11=0.15" << choose << false;
    QTest::newRow("heating, bad number") << 1 << "Edit11=0.15" << bad << true;
    // A unit matters only for the system being studied; the list of the other one may stay
    // unchosen.
    QTest::newRow("heating ignores the hot-water unit") << 1 << "ComboBox1=0" << QString() << true;
    QTest::newRow("hot water, unit first") << 2 << "ComboBox1=0;Edit12=x" << choose << false;
    QTest::newRow("hot water ignores the heating unit") << 2 << "ComboBox4=0" << QString() << true;
    QTest::newRow("both, numbers first") << 3 << "ComboBox4=0;Edit3=x" << bad << true;
    QTest::newRow("both, heating unit") << 3 << "ComboBox4=0" << choose << true;
    QTest::newRow("both, hot-water unit") << 3 << "ComboBox1=0" << choose << true;
    QTest::newRow("both, greyed heating cost not read") << 3 << "Edit13=" << QString() << true;
    QTest::newRow("days fractional") << 2 << "Edit4=220,5" << QString::fromUtf16(core::kHeatingDaysWholeMessage)
                                     << true;
}

void TestTeo::commandChecks()
{
    QFETCH(int, mode);
    QFETCH(QString, changes);
    QFETCH(QString, message);
    QFETCH(bool, recordRead);
    // Starting from marked values lets the test see whether the reader ran at all: a refusal
    // before reading leaves the old object name in place.
    TTeoBlank blank = marked();
    const core::TeoAnswer out = core::calculateTeo(withChanges(mode, changes), blank);
    QCOMPARE(out.message, message);
    // A refusal is something the user has to correct and is kept apart from a fault, which is a
    // calculation that broke down. Every message in these rows must count as a refusal.
    QVERIFY(!out.faulted());
    QCOMPARE(out.refused(), !message.isEmpty());
    if (message.isEmpty()) {
        QVERIFY(out.lines.size() > 5);
    } else {
        // The report holds the header alone.
        QCOMPARE(out.lines.size(), 5);
        QCOMPARE(out.lines.at(1), core::teoSystemItems().at(mode));
    }
    // The object name stands for the whole record because it is among the first fields stored; it
    // is there even when a later number is refused.
    QCOMPARE(blank.ObjectName == QStringLiteral("г. Город  ул. Улица д. 10"), recordRead);
}

// Where several inputs are wrong, the one named is the first that the command meets, since that is
// where the keyboard goes. The rows with two bad inputs fix that order: the heating unit before
// the hot-water one, summer water before winter water, and numbers before units when both systems
// are studied.
void TestTeo::commandNamesTheInput_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("control"); // the control of the input the message is about
    QTest::newRow("no system") << 0 << ""
                               << "ComboBox3";
    QTest::newRow("heating unit") << 1 << "ComboBox4=0"
                                  << "ComboBox4";
    QTest::newRow("hot-water unit") << 2 << "ComboBox1=0"
                                    << "ComboBox1";
    QTest::newRow("both, both units: heating first") << 3 << "ComboBox4=0;ComboBox1=0"
                                                     << "ComboBox4";
    QTest::newRow("price") << 1 << "Edit3=x"
                           << "Edit3";
    QTest::newRow("days") << 3 << "Edit4=1,5"
                          << "Edit4";
    QTest::newRow("holidays") << 1 << "Edit15="
                              << "Edit15";
    QTest::newRow("summer water, not the later winter one") << 2 << "Edit5=a;Edit6=b"
                                                            << "Edit5";
    QTest::newRow("both: numbers before units") << 3 << "ComboBox4=0;Edit14=?"
                                                << "Edit14";
    QTest::newRow("completed") << 3 << ""
                               << "";
    QTest::newRow("an impossible price") << 1 << "Edit3=0"
                                         << "Edit3";
    // Of 220 days 62 are weekends, so 158 remain; 159 is the first whole number of holidays that
    // is refused.
    QTest::newRow("holidays beyond the days left after weekends") << 1 << "Edit15=159"
                                                                  << "Edit15";
    QTest::newRow("discount rate") << 3 << "EditDiscountRate=100"
                                   << "EditDiscountRate";
    // An overflow comes from several inputs multiplied together, so no single control can be
    // blamed and the answer leaves the input empty.
    QTest::newRow("a fault names no single input") << 1 << "Edit11=1E305;Edit4=366"
                                                   << "";
}

void TestTeo::commandNamesTheInput()
{
    QFETCH(int, mode);
    QFETCH(QString, changes);
    QFETCH(QString, control);
    TTeoBlank blank;
    const core::TeoAnswer out = core::calculateTeo(withChanges(mode, changes), blank);
    QCOMPARE(controlOf(out.input), control);
}

// These rows call the reader alone, without the command around it. They show which fields each
// system reads: a bad text in a field that is skipped does no harm. Numbers take a decimal comma,
// so a point is refused, and so is a space between thousands.
void TestTeo::readData_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("changes");
    QTest::addColumn<bool>("ok");

    QTest::newRow("defaults, heating") << 1 << "" << true;
    QTest::newRow("point in load") << 1 << "Edit11=0.15" << false;
    QTest::newRow("fractional days") << 1 << "Edit4=220,5" << false;
    QTest::newRow("empty days") << 2 << "Edit4=" << false;
    // With no system chosen the reader still takes the object name, the price and the length of
    // the period, and a bad one among them fails. The command itself asks for the system instead.
    QTest::newRow("empty days, no system") << 0 << "Edit4=" << false;
    // Holidays may be fractional, unlike the days of the heating period, which must be a whole
    // number. The stored 16,5 is checked in the test below.
    QTest::newRow("fractional holidays") << 1 << "Edit15=16,5" << true;
    QTest::newRow("coldest read in heating") << 1 << "Edit10=a" << false;
    QTest::newRow("hot water skips heating load") << 2 << "Edit11=abc;Edit16=x;Edit13=y" << true;
    QTest::newRow("heating skips hot water") << 1 << "Edit12=x;Edit7=y;Edit14=z" << true;
    QTest::newRow("both skips greyed heating cost") << 3 << "Edit13=abc" << true;
    QTest::newRow("both skips greyed hot-water cost") << 3 << "Edit7=abc" << true;
    QTest::newRow("both reads combined cost") << 3 << "Edit14=1 000" << false;
    QTest::newRow("heating skips combined cost") << 1 << "Edit14=x" << true;
    QTest::newRow("no system reads the common three only") << 0 << "Edit11=x;Edit12=y;Edit14=z" << true;
    QTest::newRow("bad price") << 0 << "Edit3=1606.29" << false;
}

void TestTeo::readData()
{
    QFETCH(int, mode);
    QFETCH(QString, changes);
    QFETCH(bool, ok);
    TTeoBlank blank;
    QCOMPARE(core::ReadData(withChanges(mode, changes), modeOf(mode), blank).done(), ok);
    // The count is looked at only after a successful heating read, since a failed one may stop
    // before the holidays are stored.
    if (ok && modeOf(mode) == core::TeoMode::Heating)
        QCOMPARE(blank.HolidayCount, changes.contains("16,5") ? 16.5 : 16.0);
}

// The reader writes each field as soon as it is read and does not roll back. With the required
// temperature bad, the name, price, days, load and existing temperature are already new, while the
// fields after it keep their old values. The expected values therefore also fix the reading order:
// moving a field in it changes what a failed read leaves behind.
void TestTeo::readDataKeepsEarlierFieldsOnFailure()
{
    TTeoBlank blank = marked();
    QVERIFY(!core::ReadData(withChanges(1, "Edit17=x"), modeOf(1), blank).done());
    QCOMPARE(blank.ObjectName, QStringLiteral("г. Город  ул. Улица д. 10"));
    QCOMPARE(blank.GcalPrice, 1606.29);
    QCOMPARE(blank.HeatingDays, 220);
    QCOMPARE(blank.HeatLoad, 0.15);
    QCOMPARE(blank.IndoorTempExisting, 26.0);
    QCOMPARE(blank.IndoorTempRequired, -1.0); // the failing field and all after it: old values
    QCOMPARE(blank.IndoorTempNight, -1.0);
    QCOMPARE(blank.NightHours, -1.0);
    QCOMPARE(blank.HeatingWorksCost, -1.0);
    QCOMPARE(blank.HotWaterLoad, -1.0);

    // Mode 2 leaves the heating fields alone.
    blank = marked();
    // The mark is set again first, as the failed read above has already stored some of the heating
    // fields. The combined cost stays at -1 too, because it is read only when both systems are
    // studied.
    QVERIFY(core::ReadData(defaults(2), modeOf(2), blank).done());
    QCOMPARE(blank.HeatLoad, -1.0);
    QCOMPARE(blank.HotWaterLoad, 0.11);
    QCOMPARE(blank.HotWaterWorksCost, 573.82);
    QCOMPARE(blank.CombinedWorksCost, -1.0);
    QVERIFY(blank.HotWaterNightSetback);
}

void TestTeo::readDataCutsNameAndConvertsLoad_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("load");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<double>("storedLoad");

    // The name mixes 60 Cyrillic and 60 Latin letters, so the cut at 100 must fall after the 40th
    // Latin one. A limit counted in UTF-8 bytes, where a Cyrillic letter takes two, would cut it
    // elsewhere. The row with exactly 100 characters shows that the limit itself is still allowed.
    const QString long120 = QString(60, QChar(u'Ж')) + QString(60, QChar(u'z'));
    QTest::newRow("MW") << "a" << 1 << "1"
                        << "a" << 0.8598;
    QTest::newRow("Gcal/h") << "a" << 2 << "1"
                            << "a" << 1.0;
    // The reader does not insist on a unit: with none chosen it stores the number as typed. Asking
    // for the unit is up to the command, as commandChecks shows.
    QTest::newRow("no unit: as typed") << "a" << 0 << "1,5"
                                       << "a" << 1.5;
    QTest::newRow("120 characters") << long120 << 2 << "1" << long120.left(100) << 1.0;
    QTest::newRow("100 characters") << long120.left(100) << 2 << "1" << long120.left(100) << 1.0;
}

void TestTeo::readDataCutsNameAndConvertsLoad()
{
    QFETCH(QString, name);
    QFETCH(int, unit);
    QFETCH(QString, load);
    QFETCH(QString, storedName);
    QFETCH(double, storedLoad);
    // Both systems are chosen so that one read covers the two loads, each converted by its own
    // unit list.
    TeoInputs in = defaults(3);
    in.setText(core::TeoInput::ObjectName, name);
    in.setItem(core::TeoInput::HeatLoadUnit, unit);
    in.setText(core::TeoInput::HeatLoad, load);
    in.setItem(core::TeoInput::HotWaterLoadUnit, unit);
    in.setText(core::TeoInput::HotWaterLoad, load);
    TTeoBlank blank;
    QVERIFY(core::ReadData(in, modeOf(3), blank).done());
    QCOMPARE(blank.ObjectName, storedName);
    QCOMPARE(blank.HeatLoad, storedLoad);
    QCOMPARE(blank.HotWaterLoad, storedLoad);
}

void TestTeo::nightHours_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<double>("hours");
    QTest::newRow("17 to 09") << 17 << 9 << 16.0;
    QTest::newRow("09 to 17") << 9 << 17 << 8.0;
    QTest::newRow("12 to 12") << 12 << 12 << 0.0;
    QTest::newRow("23 to 01") << 23 << 1 << 2.0;
    QTest::newRow("01 to 23") << 1 << 23 << 22.0;
}

void TestTeo::nightHours()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(double, hours);
    // The span runs from the start forward to the end and over midnight if need be: 17 to 9 is 7 +
    // 9 = 16 hours. Swapping the arguments gives the other part of the day, 8 hours, so their
    // order matters.
    QCOMPARE(core::nightHoursBetween(from, to), hours);
    // Read with the heating inputs, whether or not the set-back is on.
    TTeoBlank blank;
    QVERIFY(core::ReadData(withChanges(1, QStringLiteral("CheckBox2=0;ComboBox2=%1;ComboBox5=%2").arg(from).arg(to)),
                           modeOf(1), blank)
                .done());
    QCOMPARE(blank.NightHours, hours);
}

// The reverse of nightHoursBetween: a number of hours has to be shown in two lists that run from 1
// to 23 and have no midnight. The start on show is kept if possible, then the end, and otherwise a
// new pair is chosen.
void TestTeo::nightHoursGiving_data()
{
    QTest::addColumn<double>("hours");
    QTest::addColumn<int>("from"); // shown now
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("givenFrom"); // 0: nothing gives it
    QTest::addColumn<int>("givenTo");
    QTest::newRow("the start kept, over midnight") << 16.0 << 17 << 23 << 17 << 9;
    QTest::newRow("the start kept, same day") << 8.0 << 9 << 1 << 9 << 17;
    QTest::newRow("no set-back hours: the end is the start") << 0.0 << 12 << 3 << 12 << 12;
    // From 17, seven hours end at 24, which the list does not have. Keeping the end instead gives
    // 5 - 7 = -2, that is 22 o'clock.
    QTest::newRow("the start would end at midnight: the end kept") << 7.0 << 17 << 5 << 22 << 5;
    // From 1, 23 hours end at midnight, and counting back from 23 starts at midnight. The search
    // then takes the earliest start that works: 1 fails again, while 2 + 23 = 25 ends at 1.
    QTest::newRow("neither: the earliest start") << 23.0 << 1 << 23 << 2 << 1;
    // What the lists cannot show gives nothing: parts of an hour, a negative number, a full day or
    // a value that is not a number. A full day has to be refused, as equal hours already mean 0.
    QTest::newRow("not whole") << 16.5 << 17 << 9 << 0 << 0;
    QTest::newRow("negative") << -1.0 << 17 << 9 << 0 << 0;
    QTest::newRow("a whole day") << 24.0 << 17 << 9 << 0 << 0;
    QTest::newRow("not a number") << std::nan("") << 17 << 9 << 0 << 0;
}

void TestTeo::nightHoursGiving()
{
    QFETCH(double, hours);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, givenFrom);
    QFETCH(int, givenTo);
    const auto given = core::nightHoursGiving(hours, from, to);
    // Whether there is an answer is compared first, and the hours only when there is one; a
    // missing answer cannot be dereferenced.
    QCOMPARE(given.has_value(), givenFrom != 0);
    if (given) {
        QCOMPARE(given->from, givenFrom);
        QCOMPARE(given->to, givenTo);
    }
}

// Every number of hours the lists can give is given back, from whatever the lists show.
void TestTeo::nightHoursGivingEveryNumber()
{
    for (int hours = 0; hours <= 23; ++hours)
        for (int from = 1; from <= 23; ++from)
            for (int to = 1; to <= 23; ++to) {
                const auto given = core::nightHoursGiving(hours, from, to);
                // This guards the dereferences below. The item check then makes sure that both
                // hours are really in the lists, because nightHourItem() gives a negative index
                // for an hour they do not show.
                QVERIFY(given);
                QVERIFY(core::nightHourItem(given->from) >= 0 && core::nightHourItem(given->to) >= 0);
                QCOMPARE(core::nightHoursBetween(given->from, given->to), double(hours));
                if (core::nightHoursBetween(from, to) == hours)
                    QCOMPARE(given->from, from); // what the lists show already gives it
            }
}

// What used to divide by zero or give negative heat is refused before any calculation, with
// the keyboard on the input; the report keeps its header alone.
void TestTeo::divisionByZero_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("message");

    const auto rule = [](const char16_t* text) { return QString::fromUtf16(text); };
    // At -4,6 inside and outside the difference that every heating saving is divided by, 26 + 4,6
    // in the defaults, becomes zero.
    QTest::newRow("existing equals outdoor") << 1 << "Edit16=-4,6"
                                             << "Edit16" << rule(core::kIndoorTempRule);
    // A zero load makes the yearly heat zero, and the savings are shown as a share of that heat. A
    // zero heating period does the same.
    QTest::newRow("zero heat load") << 1 << "Edit11=0"
                                    << "Edit11" << rule(core::kHeatLoadRule);
    QTest::newRow("zero heating period") << 1 << "Edit4=0"
                                         << "Edit4" << rule(core::kHeatingDaysRule);
    QTest::newRow("zero heat load, no set-back") << 1 << "Edit11=0;CheckBox2=0"
                                                 << "Edit11" << rule(core::kHeatLoadRule);
    // A free Gcal saves no money, which would leave the payback dividing the cost by zero.
    QTest::newRow("zero price") << 1 << "Edit3=0"
                                << "Edit3" << rule(core::kPriceRule);
    QTest::newRow("zero price, both systems") << 3 << "Edit3=0"
                                              << "Edit3" << rule(core::kPriceRule);
    // The hot water and the winter tap water are both at 5 degrees here, so t_h - t_c, the divisor
    // of the summer term, is zero.
    QTest::newRow("hot water equals winter cold water") << 2 << "Edit1=5"
                                                        << "Edit1" << rule(core::kHotWaterTempRule);
    QTest::newRow("zero price, hot water") << 2 << "Edit3=0"
                                           << "Edit3" << rule(core::kPriceRule);
    QTest::newRow("zero hot-water load") << 2 << "Edit12=0"
                                         << "Edit12" << rule(core::kHotWaterLoadRule);
}

void TestTeo::divisionByZero()
{
    QFETCH(int, mode);
    QFETCH(QString, changes);
    QFETCH(QString, control);
    QFETCH(QString, message);
    TTeoBlank blank;
    const core::TeoAnswer out = core::calculateTeo(withChanges(mode, changes), blank);
    QVERIFY(out.refused());
    QCOMPARE(out.message, message);
    QCOMPARE(controlOf(out.input), control);
    QCOMPARE(out.lines.size(), 5);
    QCOMPARE(out.lines.first(), kHeader.first());
}

// An overflow is still a fault that names its inputs and keeps the lines so far.
void TestTeo::overflowFaults()
{
    TTeoBlank blank;
    // 24 x 1E305 x 366 is about 8,8E308, above the largest double of about 1,8E308, so the yearly
    // heat becomes infinite. Each input on its own passes the checks, and only the calculation can
    // notice it.
    const core::TeoAnswer out = core::calculateTeo(withChanges(1, "Edit11=1E305;Edit4=366"), blank);
    QVERIFY(out.faulted());
    QVERIFY2(out.message.contains(QStringLiteral("деление на ноль")), qPrintable(out.message));
    QVERIFY2(out.message.contains(QStringLiteral("расход тепла")), qPrintable(out.message));
    // The last bullet stands right before the line with the yearly heat, so the report stops just
    // before the first value that could not be worked out.
    QCOMPARE(out.lines.last(), QStringLiteral(" -   ночное снижение температуры теплоносителя;"));
    QCOMPARE(out.lines.first(), kHeader.first());

    // A works cost above zero but too small to divide by: the profitability index would be
    // infinite. The lines up to the payback stay; nothing prints a value that is not a number.
    const core::TeoAnswer tiny = core::calculateTeo(withChanges(1, "Edit13=1E-320"), blank);
    // The cost of 1E-320 is above zero and passes the check on inputs, but years of savings
    // divided by it exceed the range of a double.
    QVERIFY(tiny.faulted());
    QVERIFY2(tiny.message.contains(QStringLiteral("стоимость работ")), qPrintable(tiny.message));
    QVERIFY(tiny.lines.last().contains(QStringLiteral("окупаемости")));
    for (const QString& line : tiny.lines)
        QVERIFY2(!line.contains(QStringLiteral("INF")) && !line.contains(QStringLiteral("NAN")), qPrintable(line));
}

void TestTeo::paybackFigures_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("changes");
    QTest::addColumn<double>("worksCost");
    QTest::addColumn<QString>("paybackLinePart");

    // The payback the report prints is the cost over the yearly saving handed out with it.
    QTest::newRow("heating") << 1 << "Edit13=100" << 100.0 << "в системе отопления: ";
    QTest::newRow("hot water") << 2 << "Edit7=200" << 200.0 << "в системе ГВС: ";
    QTest::newRow("both") << 3 << "Edit14=300" << 300.0 << "регуляторов расхода тепловой энергии: ";
}

void TestTeo::paybackFigures()
{
    QFETCH(int, mode);
    QFETCH(QString, changes);
    QFETCH(double, worksCost);
    QFETCH(QString, paybackLinePart);
    TTeoBlank blank;
    const core::TeoAnswer out = core::calculateTeo(withChanges(mode, changes), blank);
    // The figures exist only for a completed calculation, and everything below reads them, so the
    // test stops here if there are none.
    QVERIFY(out.value);
    QCOMPARE(out.value->worksCost, worksCost);
    QVERIFY(out.value->yearlySaving > 0);
    const QString years = core::formatFixed(worksCost / out.value->yearlySaving, 2) + " лет.";
    // The line is found by the words that belong to its system alone: a heating or hot-water
    // payback names the system, while the total goes straight on to the number.
    const auto line = std::find_if(out.lines.begin(), out.lines.end(),
                                   [&](const QString& l) { return l.contains(paybackLinePart); });
    // This must come before the next check, which reads through the iterator.
    QVERIFY(line != out.lines.end());
    QVERIFY2(line->endsWith(paybackLinePart + years), qPrintable(*line));

    // A calculation stopped by a fault, or by a check, has no figures.
    QVERIFY(!core::calculateTeo(withChanges(mode, changes + ";Edit3=0"), blank).value);
    QVERIFY(!core::calculateTeo(withChanges(mode, changes + ";Edit4=x"), blank).value);
}

void TestTeo::reportSheet()
{
    const QStringList lines{"Технико-экономическое обоснование реконструкции ИТП",
                            "Система отопления",
                            "объект",
                            "при стоимости одной Гкал 1",
                            "",
                            "ИСХОДНЫЕ ПАРАМЕТРЫ ОТОПЛЕНИЯ"};
    // The sheet's name is the prefix and the object's name joined without a space.
    const core::ReportSheet sheet = core::teoReportSheet(QStringLiteral("г. Город  ул. Улица д. 10"), lines);
    QCOMPARE(sheet.sheetName(), QStringLiteral("ТЭОг. Город  ул. Улица д. 10"));
    QCOMPARE(sheet.rowCount(), 6);
    QCOMPARE(sheet.merges().size(), 6);
    for (int row = 0; row < lines.size(); ++row) {
        QCOMPARE(sheet.text(row, 0), lines.at(row));
        // Each line is one cell merged over columns 0 to 4 of its own row. Asking at column 4
        // shows that the merge reaches the last of them.
        QCOMPARE(sheet.mergeAt(row, 4), core::CellRange({row, 0, row, 4}));
        // Only the four title lines are centred. The empty line after them and all the rest are
        // aligned to the left, while bold applies to every row.
        QCOMPARE(sheet.alignment(row, 0), row < 4 ? core::HAlign::Center : core::HAlign::Left);
        QVERIFY(sheet.isBold(row, 0));
    }
    for (int col = 0; col < 8; ++col)
        QCOMPARE(sheet.columnWidth(col), 14.0);
    // No merge may be left on the row below the last line.
    QVERIFY(!sheet.mergeAt(6, 0));
}

// The payback and discounted lines, worked by hand (CF_t = M (1 + g)^(t - 1), PV_t = CF_t /
// (1 + r)^t) with the heating saving counting each holiday once.
void TestTeo::discountedFigures_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QStringList>("ends"); // the ends of the payback line and the two discounted lines

    const QString d = QStringLiteral("): ");
    // The first year is worth 387,52 / 1,12 = 346,00, which leaves 227,82 of the cost. The second
    // is worth 346,00 x 0,9375 = 324,38, and 227,82 / 324,38 = 0,70 of it is needed, so the
    // discounted payback is 1,70 years. The same part of a year is taken in the other rows.
    QTest::newRow("heating: M 387,52") << 1 << ""
                                       << QStringList{": 1,48 лет.", d + "1,70 лет.",
                                                      ": 2859,54 тыс. руб., индекс доходности 5,98"};
    QTest::newRow("hot water: M 192,86") << 2 << ""
                                         << QStringList{": 2,98 лет.", d + "3,63 лет.",
                                                        ": 1134,91 тыс. руб., индекс доходности 2,98"};
    QTest::newRow("both: M 580,38") << 3 << ""
                                    << QStringList{": 0,99 лет.", d + "1,11 лет.",
                                                   ": 4568,27 тыс. руб., индекс доходности 8,96"};
    // The yearly 25,72 discounted over 15 years comes to 227,83, which is less than the cost:
    // 227,83 - 573,82 = -345,99, with an index of 0,40. The payback is then given as more than the
    // horizon and not as a number of years.
    QTest::newRow("not within the horizon")
        << 2 << "CheckBox1=0"
        << QStringList{": 22,31 лет.", d + "более 15 лет.", ": -345,99 тыс. руб., индекс доходности 0,40"};
    // With both rates at zero every year is worth the same, so the discounted payback must equal
    // the simple one, and 15 x 387,52 - 573,82 = 5238,98.
    QTest::newRow("no discount, no growth: the simple payback, T M - C")
        << 1 << "EditDiscountRate=0;EditTariffGrowth=0"
        << QStringList{": 1,48 лет.", "(ставка 0,0 %, рост тарифа 0,0 % в год): 1,48 лет.",
                       ": 5238,98 тыс. руб., индекс доходности 10,13"};
    // Nothing saved: neither payback, the net present value without the profitability index.
    QTest::newRow("nothing saved") << 1 << "Edit17=30;CheckBox2=0"
                                   << QStringList{"в системе отопления: работы не окупаются.",
                                                  d + "работы не окупаются.", " тыс. руб.",
                                                  "(ВНД) за 15 лет: не определяется (экономии нет)."};
}

void TestTeo::discountedFigures()
{
    QFETCH(int, mode);
    QFETCH(QString, changes);
    QFETCH(QStringList, ends);
    TTeoBlank blank;
    const core::TeoAnswer out = core::calculateTeo(withChanges(mode, changes), blank);
    QVERIFY2(out.done(), qPrintable(out.message));
    // A regular expression has to match the whole line here, hence the ".*" on both sides. The
    // capital letter sets the plain payback apart from the discounted one, which has the word in
    // lower case, so the lines that follow can be reached by their offset.
    const int payback = static_cast<int>(out.lines.indexOf(QRegularExpression(".*Срок окупаемости.*")));
    QVERIFY(payback > 0);
    for (int i = 0; i < ends.size(); ++i)
        QVERIFY2(out.lines.at(payback + i).endsWith(ends.at(i)), qPrintable(out.lines.at(payback + i)));
    QVERIFY(out.lines.at(payback + 1).startsWith("    Дисконтированный срок окупаемости (ставка "));
    QVERIFY(out.lines.at(payback + 2).startsWith("    Чистый дисконтированный доход за 15 лет: "));
}

// With r = 25 %, g = 0 and M = 100: PV_1 = 80, PV_2 = 64, so a cost of 144 pays back at 2 years.
void TestTeo::discountedPaybackOnWholeYear()
{
    const core::TeoPayback p{100, 144, core::TeoEconomics{25, 0, 15}};
    // The cost runs out exactly at the end of the second year, 80 + 64 = 144. This edge must give
    // 2,0 and neither fall short of the year nor run into the third.
    QCOMPARE(core::discountedPayback(p, 15), std::optional<double>(2.0));
    QCOMPARE(core::discountedSaving(p, 2), 144.0);
}

// Holidays may fill the days left after the weekends (220 days: 31 weeks, 158 days) and no more.
void TestTeo::holidaysUpToTheDaysLeft()
{
    TTeoBlank blank;
    // With 158 holidays no working day is left: all 5280 hours are at the night temperature, and
    // 0,15 x 10 / 30,6 x 5280 = 258,824. The day part is then exactly zero.
    const core::TeoAnswer full = core::calculateTeo(withChanges(1, "Edit15=158"), blank);
    QVERIFY2(full.done(), qPrintable(full.message));
    QVERIFY(full.lines.contains("      Снизив температуру в помещении до требуемой 22,00 Cполучим экономию тепловой "
                                "энергии: 0,000 Гкал/год что составляет 0,0 %"));
    QVERIFY(full.lines.contains("      Снизив температуру в помещении до ночной 16,00 C получим экономию тепловой "
                                "энергии: 258,824 Гкал/год что составляет 32,7 %"));
    const core::TeoAnswer over = core::calculateTeo(withChanges(1, "Edit15=158,5"), blank);
    QVERIFY(over.refused());
    // The message is a pattern completed with the largest number of holidays allowed, which
    // depends on the period: 220 - 62 = 158.
    QCOMPARE(over.message, QString::fromUtf16(core::kHolidaysRule).arg(158));
    QCOMPARE(controlOf(over.input), QStringLiteral("Edit15"));
    QCOMPARE(over.lines.size(), 5);
}

// A residential building: the set-back from 0 to 5 hours on every day, the night temperature
// at most 3 degrees below the required one; the hour lists and holidays are not read.
void TestTeo::residentialBuilding_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QStringList>("expectedLines");
    QTest::addColumn<QStringList>("absentParts");
    QTest::addColumn<QString>("refusal"); // the message, empty when the study is worked out

    const QString residential = QStringLiteral("ComboBoxBuildingType=1;");
    const QString required = QStringLiteral("      Снизив температуру в помещении до требуемой 22,00 C");
    const QString night = QStringLiteral("      Снизив температуру в помещении до ночной 19,00 C получим экономию "
                                         "тепловой энергии: 37,745 Гкал/год что составляет 4,8 %");
    const QString setbackLine = QStringLiteral(
        "С автоматическим снижением температуры теплоносителя с 0 до 5 часов (не более 3 °C)");
    const QString rule = QString::fromUtf16(core::kResidentialNightRule);

    // T_n = 5 * 220 = 1100 h, T_d = 4180 h.
    QTest::newRow("heating, night at t_r - 3")
        << 1 << residential + "Edit8=19"
        << QStringList{"Тип здания: Жилой дом",
                       setbackLine,
                       "Ночное снижение с 0 до 5 ч",
                       "Продолжительность отопительного периода: 220 сут.",
                       "1. Экономический эффект от внедрения регуляторов расхода тепловой энергии на отопление в "
                       "жилом доме г. Город  ул. Улица д. 10 имеет следующие составляющие:",
                       required + "получим экономию тепловой энергии: 81,961 Гкал/год что составляет 10,3 %",
                       night,
                       "             Таки образом, суммарный эффект от установки регулятора на объекте составит "
                       "17,1% экономии тепловой энергии",
                       "    Годовая экономия денежных средств составит:217,73 тыс. руб.",
                       "4.     Срок окупаемости комплекса работ  по внедрению регуляторов расхода тепловой энергии в "
                       "системе отопления: 2,64 лет.",
                       "    Дисконтированный срок окупаемости (ставка 12,0 %, рост тарифа 5,0 % в год): 3,16 лет.",
                       "    Чистый дисконтированный доход за 15 лет: 1355,19 тыс. руб., индекс доходности 3,36",
                       "    Внутренняя норма доходности (ВНД) за 15 лет: 42,6 %"}
        << QStringList{"Праздничных дней", "в здании", "теплоносителя в ночной период"} << QString();
    // The unreadable holidays would stop a public building at the reader. Here they pass and the
    // night saving stays the same, which shows that neither they nor the hour lists are used.
    QTest::newRow("hour lists and holidays not read")
        << 1 << residential + "Edit8=19;ComboBox2=12;ComboBox5=12;Edit15=x" << QStringList{night}
        << QStringList{"Праздничных дней"} << QString();
    // The upper edge of the allowed range, 19 to 22 degrees. The night hours then save as much per
    // hour as the day hours do: 0,15 x 4 / 30,6 x 1100 = 21,569.
    QTest::newRow("night at the required temperature")
        << 1 << residential + "Edit8=22"
        << QStringList{"      Снизив температуру в помещении до ночной 22,00 C получим экономию тепловой энергии: "
                       "21,569 Гкал/год что составляет 2,7 %"}
        << QStringList{} << QString();
    QTest::newRow("night just below t_r - 3")
        << 1 << residential + "Edit8=18,99" << QStringList{} << QStringList{} << rule;
    QTest::newRow("night above the required")
        << 1 << residential + "Edit8=22,01" << QStringList{} << QStringList{} << rule;
    // The default night temperature suits a public building only, so switching the type alone
    // leads to a refusal. This is why the accepted residential rows with the set-back on set
    // Edit8.
    QTest::newRow("night at the default 16") << 1 << residential << QStringList{} << QStringList{} << rule;
    QTest::newRow("set-back off: the night temperature not used")
        << 1 << residential + "CheckBox2=0"
        << QStringList{"Без автоматического снижения температуры теплоносителя в ночной период",
                       required + " получим экономию тепловой энергии: 103,529 Гкал/год что составляет 13,1 %"}
        << QStringList{"Ночное снижение", "до ночной", "Праздничных дней"} << QString();
    QTest::newRow("both systems")
        << 3 << residential + "Edit8=19"
        << QStringList{"Тип здания: Жилой дом",
                       setbackLine,
                       night,
                       "1.  Экономический эффект от внедрения регуляторов расхода тепловой энергии на горячее "
                       "водоснабжение в жилом доме г. Город  ул. Улица д. 10 имеет следующие составляющие:",
                       " Срок окупаемости комплекса работ  по внедрению регуляторов расхода тепловой энергии: 1,40 "
                       "лет.",
                       "    Внутренняя норма доходности (ВНД) за 15 лет: 76,5 %"}
        << QStringList{"в здании"} << QString();
}

void TestTeo::residentialBuilding()
{
    QFETCH(int, mode);
    QFETCH(QString, changes);
    QFETCH(QStringList, expectedLines);
    QFETCH(QStringList, absentParts);
    QFETCH(QString, refusal);
    TTeoBlank blank;
    const core::TeoAnswer out = core::calculateTeo(withChanges(mode, changes), blank);
    QCOMPARE(out.message, refusal);
    if (!refusal.isEmpty()) {
        // All refusals in these rows come from the rule on the night temperature, so the input
        // named is the same for each of them.
        QCOMPARE(controlOf(out.input), QStringLiteral("Edit8"));
        QCOMPARE(out.lines, kHeader);
        return;
    }
    QVERIFY(out.done());
    QCOMPARE(blank.BuildingType, core::TeoBuilding::Residential);
    QCOMPARE(blank.NightHours, 5.0); // what a residential blank keeps
    for (const QString& line : expectedLines)
        QVERIFY2(out.lines.contains(line), qPrintable(line));
    const QString all = out.lines.join('\n');
    for (const QString& part : absentParts)
        QVERIFY2(!all.contains(part), qPrintable(part));
}

// The internal rate of return, checked against LibreOffice's IRR() on the same cash flows
// (-C, then M (1 + g)^(t - 1) for t = 1 to 15).
void TestTeo::internalRate_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("rate"); // the end of the line

    QTest::newRow("heating: 72,49 %") << 1 << ""
                                      << "72,5 %";
    QTest::newRow("hot water: 38,06 %") << 2 << ""
                                        << "38,1 %";
    QTest::newRow("both: 106,14 %") << 3 << ""
                                    << "106,1 %";
    QTest::newRow("heating, no tariff growth: 67,50 %") << 1 << "EditTariffGrowth=0"
                                                        << "67,5 %";
    QTest::newRow("residential heating: 42,56 %") << 1 << "ComboBoxBuildingType=1;Edit8=19"
                                                  << "42,6 %";
    // M 25,72, the undiscounted savings over 15 years 554,89 < 573,82: -0,37 %.
    QTest::newRow("not paid back undiscounted: negative") << 2 << "CheckBox1=0"
                                                          << "-0,4 %";
    // A cost of 0,01 against 387,52 saved in the first year alone needs a rate far above the 1000
    // % where the search ends, so the report gives that bound instead of a number.
    QTest::newRow("beyond the search") << 1 << "Edit13=0,01"
                                       << "более 1000 %";
    QTest::newRow("nothing saved") << 1 << "Edit17=30;CheckBox2=0"
                                   << "не определяется (экономии нет).";
}

void TestTeo::internalRate()
{
    QFETCH(int, mode);
    QFETCH(QString, changes);
    QFETCH(QString, rate);
    TTeoBlank blank;
    const core::TeoAnswer out = core::calculateTeo(withChanges(mode, changes), blank);
    QVERIFY2(out.done(), qPrintable(out.message));
    const QString line = QStringLiteral("    Внутренняя норма доходности (ВНД) за 15 лет: ") + rate;
    const qsizetype at = out.lines.indexOf(line);
    // The whole report is printed on failure, since the line is looked for with its rate and a
    // wrong rate shows up as a line not found.
    QVERIFY2(at > 0, qPrintable(out.lines.join('\n')));
    // After the net present value, the convention under it.
    QVERIFY(out.lines.at(at - 1).startsWith(QStringLiteral("    Чистый дисконтированный доход за 15 лет: ")));
    QCOMPARE(out.lines.at(at + 1),
             QStringLiteral("    Экономия в ценах первого года, рост тарифа со второго года; ставка номинальная."));
}

// A row of the input table that holds a number says where the study keeps it: the reader
// stores every number it reads, and a loaded blank shows it from there.
void TestTeo::everyNumberHasAPlace()
{
    for (const core::TeoInputRow& row : core::kTeoInputTable) {
        const QString name = QString::fromUtf16(app::teoControlName(row.id));
        // Exactly one of the two places must be set: a field of the record or one of the economic
        // figures. With neither, a number read would have nowhere to go; with both, it would be
        // unclear which one counts.
        if (row.kind == core::TeoControl::Real)
            QVERIFY2((row.real != nullptr) != (row.economic != nullptr), qPrintable(name));
        // The days of the heating period are the one whole number allowed to have no place named
        // in its row; any other must name where its years are kept.
        if (row.kind == core::TeoControl::Whole)
            QVERIFY2(row.id == core::TeoInput::HeatingDays || row.years, qPrintable(name));
        if (row.kind == core::TeoControl::Check)
            QVERIFY2(row.flag, qPrintable(name));
    }
}

// The figures behind the lines, unrounded: the whole saving is its parts and 2 %, the heat
// saving that share of the yearly heat, and the study's money figures come from them; the
// payback is worked out only for a system studied alone. Figures stopped by a fault keep it
// for the step they stopped at.
void TestTeo::figuresBehindTheLines()
{
    const core::TeoEconomics economics;
    // The record filled by calculateTeo() is handed to heatingFigures(), so the same inputs are
    // worked out twice: once for the report and once for the bare figures. Hot water alone is left
    // out because these checks start from the heating figures.
    for (const int mode : {1, 3}) {
        TTeoBlank blank;
        const core::TeoAnswer out = core::calculateTeo(defaults(mode), blank);
        QVERIFY(out.done());
        const core::TeoHeatingFigures h = core::heatingFigures(blank, modeOf(mode), economics);
        QVERIFY(!h.progress.fault());
        QCOMPARE(h.savingShare, h.daySavingShare + h.nightSavingShare + 2);
        QCOMPARE(h.heatSaving, h.yearlyHeat * h.savingShare / 100);
        QCOMPARE(h.payback.has_value(), mode == 1);
        double heat = h.heatSaving;
        if (mode == 3) {
            const core::TeoHotWaterFigures w = core::hotWaterFigures(blank, modeOf(mode), economics);
            QVERIFY(!w.progress.fault());
            QVERIFY(!w.payback);
            heat += w.heatSaving;
        }
        // The study's saving is in thousands, like the costs, so heat times price is divided by
        // 1000. For the heating defaults 241,25 Gcal x 1606,29 / 1000 = 387,52.
        QCOMPARE(out.value->yearlySaving, heat * blank.GcalPrice / 1000);
        if (h.payback)
            QCOMPARE(*h.payback->years, blank.HeatingWorksCost / h.moneySaving);
    }

    TTeoBlank blank;
    // The command stops at a fault, but it has read the inputs into the record by then. Working
    // out the figures from that record must therefore meet the same fault.
    QVERIFY(core::calculateTeo(withChanges(1, "Edit11=1E305;Edit4=366"), blank).faulted());
    const core::TeoHeatingFigures h = core::heatingFigures(blank, core::TeoMode::Heating, economics);
    QVERIFY(h.progress.fault());
    QVERIFY(h.progress.fault()->inputsToCheck().contains(QStringLiteral("расход тепла")));
    // The fault is kept and not thrown while the figures are worked out; need() throws it when the
    // step it stopped at is asked for. Code that prints a figure has to ask for its step first, or
    // it would use a value that was never worked out.
    QVERIFY_THROWS_EXCEPTION(core::TeoFault, h.progress.need(core::HeatingStep::YearlyHeat));
}

// This main creates a QCoreApplication only, so the test runs without a display although it links
// with the window's library. The moc output is included below because the class with Q_OBJECT is
// declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestTeo)
#include "tst_teocalc.moc"
