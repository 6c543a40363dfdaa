// The four sizing methods: the result lines of known selections, the model-selection rule at
// its boundaries, the inputs each method refuses, the conclusion of every sizing, and where
// an arithmetic fault stops a method and why.

#include "core/water/if97.h"
#include "core/selection/sizing.h"
#include "core/base/units.h"
#include "sizingcases.h"

#include <QTest>

using core::SelectionOutcome;
using core::SizingInput;

namespace {

using Inputs = QList<double>; // T1, T2, Q, P1, P2, H

// Runs the method by its short name: "ENS", "TVU" (water), "steam", "DMV", "LDN".
SelectionOutcome run(const QString& method, const Inputs& v, int type = 1, int range = 2)
{
    // The six numbers are positional, in the order of the Inputs comment, so swapping two of them
    // changes the case without a compile error. The pressures' basis and the valve's place keep
    // their defaults here; the expected lists of these runs end with the line for absolute
    // pressures. For steam the third number is the flow in kg/h, not a heat load, and the
    // temperatures and the resistance do not affect the result.
    const SizingInput in{v[0], v[1], v[2], v[3], v[4], v[5]};
    if (method == QLatin1String("ENS"))
        return core::PodborENS(in);
    if (method == QLatin1String("TVU"))
        return core::PodborTVU(in, core::Medium::Water);
    if (method == QLatin1String("steam"))
        return core::PodborTVU(in, core::Medium::Steam);
    if (method == QLatin1String("DMV"))
        return core::PodborDMV(in);
    // Type and range reach this method alone. Rows that leave the defaults get type 1 and range 2,
    // which is the ЛДН regulator with the range from 0,1 to 0,4 MPa; the regulator rows of
    // conclusions_data count on that in their model name and setting lines.
    if (method == QLatin1String("LDN"))
        return core::PodborLdn(in, type, range);
    // A misspelt method name in a data row must not pass as an empty outcome, so qFatal ends the
    // whole test program. The return after it is there for the signature.
    qFatal("unknown method");
    return {};
}

// Turns the row numbers given by selectModels back into names, so that the expected values can be
// read as models. The numbers must come from coefficients() called with the same table name. A
// table name other than TVU or DMV means the regulator sizes.
QStringList modelNames(const QString& table, const QList<int>& chosen)
{
    QStringList names;
    for (int i : chosen) {
        if (table == QLatin1String("TVU"))
            names << core::valveModelTable().at(i).name;
        else if (table == QLatin1String("DMV"))
            names << core::mixingValveModelTable().at(i).name;
        else
            names << core::regulatorSizeTable().at(i).size;
    }
    return names;
}

// Copies the whole column, including the leading row that holds the family prefix and no model.
// Leaving that row out would shift each index by one, and modelNames would then report the
// neighbour of the model really chosen.
QList<double> coefficients(const QString& table)
{
    QList<double> kvy;
    if (table == QLatin1String("TVU"))
        for (const auto& e : core::valveModelTable())
            kvy << e.Kvy;
    else if (table == QLatin1String("DMV"))
        for (const auto& e : core::mixingValveModelTable())
            kvy << e.Kvy;
    else
        for (const auto& e : core::regulatorSizeTable())
            kvy << e.Kvy;
    return kvy;
}

using sizingcases::kAuthority;

// A sizing with the pressures' basis and the valve's place chosen.
SelectionOutcome runWith(const QString& method, const Inputs& v, core::PressureBasis basis,
                         core::ValvePlace place = core::ValvePlace::Supply, int type = 1, int range = 2)
{
    // The same positional order as in run(), but with the basis and the place set by the caller.
    // Results that depend on absolute pressure (flashing, steam volumes, ratings, regulator
    // settings) are tested through this function, because the same typed numbers give different
    // answers for gauge and absolute pressures.
    SizingInput in{v[0], v[1], v[2], v[3], v[4], v[5]};
    in.basis = basis;
    in.place = place;
    if (method == QLatin1String("ENS"))
        return core::PodborENS(in);
    if (method == QLatin1String("TVU"))
        return core::PodborTVU(in, core::Medium::Water);
    if (method == QLatin1String("steam"))
        return core::PodborTVU(in, core::Medium::Steam);
    if (method == QLatin1String("DMV"))
        return core::PodborDMV(in);
    if (method == QLatin1String("LDN"))
        return core::PodborLdn(in, type, range);
    qFatal("unknown method");
    return {};
}

// The closing line of a sizing whose pressures were typed as gauge; sizingcases::kAbsoluteBasis is
// its counterpart. The text is written out here rather than taken from the core's constant, so a
// change of the printed wording makes the comparisons fail.
const QString kGaugeBasis = QStringLiteral("Давления приняты избыточными (по манометру), кгс/см2.");
// Expected right after the flashing warning of a control valve on the supply pipe. A valve already
// on the return pipe and the mixing valve get the warning without this advice, as the rows of
// flashing_data show.
const QString kFlashingAdvice = QStringLiteral(
    "Поставьте клапан на обратный трубопровод или поднимите давление за ним");

} // namespace

// Data columns are stored and fetched through Qt's meta-type system, so an enum used as a column
// type is declared to it. The macro specialises a template and has to stay at global scope,
// outside the unnamed namespace above.
Q_DECLARE_METATYPE(core::PressureBasis)
Q_DECLARE_METATYPE(core::ValvePlace)

Q_DECLARE_METATYPE(core::SelectionInput)

class TestSizing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs the private slots in the order of declaration and pairs a slot with the one of
    // the same name ending in _data, which fills the table first. Renaming one of the two without
    // the other leaves the test with no rows, and its QFETCH calls then have nothing to read.
    void fullResults_data();
    void fullResults();
    void keyLines_data();
    void keyLines();
    void modelSelection_data();
    void modelSelection();
    void everyModel_data();
    void everyModel();
    void hydroelevatorSizes_data();
    void hydroelevatorSizes();
    void faults_data();
    void faults();
    void refusals_data();
    void refusals();
    void hydroelevator_data();
    void hydroelevator();
    void requiredHead_data();
    void requiredHead();
    void conclusions_data();
    void conclusions();
    void regulatorNotChosen_data();
    void regulatorNotChosen();
    // This slot has no data function and runs once. It stands after slots that have already run
    // many sizings in the same process, so it also shows that those runs left no marks in the
    // tables.
    void tablesAsBuiltForEveryRun();
    void selectionFromTheWindowsTexts_data();
    void selectionFromTheWindowsTexts();
    void saturationLine_data();
    void saturationLine();
    void flashing_data();
    void flashing();
    void pressureBasis_data();
    void pressureBasis();
    void authority_data();
    void authority();
    void steamVelocity_data();
    void steamVelocity();
    void ratings_data();
    void ratings();
    void regulatorSetting_data();
    void regulatorSetting();
    void newLinesPrintWhole_data();
    void newLinesPrintWhole();
};

// Each row holds the complete printed list, compared character by character, so the expected
// strings keep the program's own spelling, leading spaces and decimal commas. Longer known lists
// live in sizingcases; withAdded joins the lines of the method with those added later and keeps
// the basis line at the end.
void TestSizing::fullResults_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<Inputs>("in");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("range");
    QTest::addColumn<QStringList>("expected");

    // The case most tests vary: 150/70 °C, 0,5 Gcal/h, 6 to 3 kgf/cm2, 1,5 m of resistance. The
    // drop of 3 kgf/cm2 counts as 30 m of head, and the 1,5 m take 0,15 kgf/cm2, which leaves 2,85
    // for a valve.
    const Inputs example{150, 70, 0.5, 6, 3, 1.5};

    QTest::newRow("hydroelevator ЭНС-03") << "ENS" << example << 0 << 0 << sizingcases::hydroelevatorExample();
    // Only the nozzle fails here. The head of 30 m lies between 6 and 40 m and is above the
    // required 21,50 m, while four times the example's load gives 24,92 t/h and a nozzle of 20,48
    // mm, beyond the largest size of 18 mm. The conclusion is therefore followed by the nozzle's
    // reason.
    QTest::newRow("hydroelevator nozzle above 18 mm")
        << "ENS" << Inputs{150, 70, 2, 6, 3, 1.5} << 0 << 0
        << QStringList{"Расход сетевой воды на отопление = 24,92 т/час",
                       "Расчетный коэффициент смешения = 2,20",
                       "Распологаемый перепад на вводе = 30,00 м",
                       "Диаметр горловины (камеры смешения) = 68,59 мм",
                       "Диаметр сопла (воронки) = 20,48 мм",
                       "Необходимый напор перед элеватором = 21,50 м",
                       "",
                       "Результат подбора:",
                       "",
                       "Для Ваших параметров регулирующий гидроэлеватор не подходит",
                       "Диаметр сопла 20,48 мм вне ряда сопел ЭНС (больше 0 и до 18 мм)",
                       sizingcases::kAbsoluteBasis};
    // The first argument of Translate is the unit's place in the window's list and the last is the
    // value, so these are 4 and 3,8 bar. Their difference of 0,2 bar is about 2 m of head, below
    // the 6 m an elevator needs and also below the required 1,4 x 1 x 1,8^2 = 4,54 m.
    QTest::newRow("hydroelevator window defaults in bar")
        << "ENS" << Inputs{115,
                           70,
                           0.08,
                           core::Translate(1, core::UnitKind::Pressure, 4),
                           core::Translate(1, core::UnitKind::Pressure, 3.8),
                           1}
        << 0 << 0 << sizingcases::hydroelevatorDefaultsInBar();
    // (each known selection: its lines, then the lines added after them, before the basis line)
    QTest::newRow("control valve, water")
        << "TVU" << example << 0 << 0
        << sizingcases::withAdded(sizingcases::controlValveExample(), sizingcases::controlValveExampleAdded());
    // Zero resistance is accepted for a valve: the full 3,00 kgf/cm2 falls on it and the authority
    // is 1,00. Kv = 6,23 / sqrt(3) = 3,60 and R = 1,2 x 3,60 = 4,32, which passes 4,0 and takes
    // both models of 6,3. Without a differential regulator the authority is (6,23 / 6,3)^2 / 3 =
    // 0,33, hence the warning. The speed warning follows the lines of 3,8 m/s and not that of 2,3
    // m/s.
    QTest::newRow("control valve, water, no resistance")
        << "TVU" << Inputs{150, 70, 0.5, 6, 3, 0} << 0 << 0
        << QStringList{"Расход сетевой воды = 6,23 т/час",
                       "Перепад давления на клапане с учетом падения давления = 3,00 кгс/см2",
                       "Пропускная способность клапана = 3,60 м3/час",
                       "Условная пропускная способность клапана = 4,32 м3/час", "",
                       "Вам подходит ТВУ-25/17 Kvy= 6,30" + kAuthority + "1,00",
                       "Вам подходит ТВУ-32/16 Kvy= 6,30" + kAuthority + "1,00",
                       "Авторитет без регулятора перепада на вводе = 0,33", sizingcases::kNoRegulatorWarning,
                       "Внимание: вода вскипает за клапаном: 3,00 < 4,85 кгс/см2 (абс.) при 150 °C",
                       "Поставьте клапан на обратный трубопровод или поднимите давление за ним",
                       // the same passage as the example's (6 before, 3 after the valve)
                       sizingcases::kExampleChokedSizing, "С учетом запирания потока подходит ТВУ-25/24.5 Kvy= 8,40",
                       "Ход штока: при расчетном расходе 90 %, при минимальном 59 %",
                       "ТВУ-25/17 (Ду 25): скорость воды 3,8 м/с", sizingcases::kFast,
                       "ТВУ-32/16 (Ду 32): скорость воды 2,3 м/с", "ТВУ-25/24.5 (Ду 25): скорость воды 3,8 м/с",
                       sizingcases::kFast, sizingcases::kAbsoluteBasis};
    // With 2 kgf/cm2 after the valve, less than half of 6, the steam coefficient comes from the
    // formula for large drops; the next row, with 4, takes the other one. The two branches also
    // print different texts on the coefficient's line.
    QTest::newRow("control valve, steam, P2 below P1/2")
        << "steam" << Inputs{115, 70, 500, 6, 2, 1} << 0 << 0
        << sizingcases::withAdded(sizingcases::steamBelowHalfInlet(), sizingcases::steamBelowHalfInletAdded());
    // The printed numbers can be followed by hand. Dryness 0,9 gives 0,9 x 0,3135 + 0,1 x 0,0014 =
    // 0,2823 m3/kg at the inlet, and 500 kg/h make 141,15 m3/h of it. R = 1,2 x 7,188 = 8,63 is
    // just above the model of 8,4, so the two models of 10,0 are listed. Velocities use the outlet
    // volume flow: 206,63 m3/h through Ду 32 is 71 m/s.
    QTest::newRow("control valve, steam, P2 above P1/2")
        << "steam" << Inputs{115, 70, 500, 6, 4, 1} << 0 << 0
        << QStringList{" Справочные данные ", " Объемный вес пара при исходном давлении = 0,3135 м3/кг",
                       " Объемный вес воды при исходном давлении = 0,0014 м3/кг",
                       " тепень сухости пара Х,частей = 0,9000",
                       " Объемный вес пара при выходном давлении = 0,4590 м3/кг",
                       " Объемный вес воды при выходном давлении = 0,0012 м3/кг", " Расчетные данные ",
                       " Объемный вес вход (уд.объем расчетный) = 0,2823 м3/кг",
                       " Объемный вес выход (уд.объем расчетный) = 0,4133 м3/кг",
                       " Объемный расход входа V1 = 141,1478 м3/час", " ООбъемный расход выхода V2 = 206,6311 м3/час",
                       // sqrt(0,4133 / (6 - 4)) x 500 / 31,62; R = 8,63.
                       " Пропускная способность  Кv при Р2 более Р1/2 = 7,1880 м3/час",
                       "Условная пропускная способность клапана = 8,63 м3/час", "", "Вам подходит ТВУ-32/23 Kvy= 10,00",
                       "Вам подходит ТВУ-50/17.5 Kvy= 10,00",
                       // c = sqrt(1,125 x 4 x 98066,5 x 0,4133) = 427 m/s
                       "ТВУ-32/23 (Ду 32): скорость пара на выходе 71 м/с, M = 0,17",
                       "ТВУ-50/17.5 (Ду 50): скорость пара на выходе 29 м/с, M = 0,07",
                       // IEC 60534-8-3 (python3-fluids)
                       "ТВУ-32/23: шум 65 дБА на 1 м", "ТВУ-50/17.5: шум 69 дБА на 1 м", sizingcases::kAbsoluteBasis};

    // The drop left for the valve depends on the pressures and the resistance alone, 3 - 1,5 / 10
    // = 2,85, so rows that differ in load share this line.
    const QStringList dmvHead{"Перепад давления на клапане с учетом падения давления = 2,85 кгс/см2"};
    // Kv = 6,23 / sqrt(2,85) = 3,69 and R = 4,43 select Kvy 5. At full opening that valve drops
    // (6,23 / 5)^2 = 1,55 kgf/cm2, so the authority is 1,55 / (1,55 + 0,15) = 0,91, and 1,55 / 3 =
    // 0,52 without a regulator, which is above 0,5 and brings no warning. Sized on the limited
    // drop of 1,25 instead, Kv is 5,58 and R is 6,70, which needs Kvy 8,4.
    QTest::newRow("mixing valve Q 0,5") << "DMV" << example << 0 << 0
                                        << QStringList{"Расход сетевой воды = 6,23 т/час",
                                                       dmvHead[0],
                                                       "Пропускная способность клапана = 3,69 м3/час",
                                                       "Условная пропускная способность клапана = 4,43 м3/час",
                                                       "",
                                                       "Вам подходит ДМВ-50/14 Kvy= 5,00" + kAuthority + "0,91",
                                                       "Авторитет без регулятора перепада на вводе = 0,52",
                                                       sizingcases::kExampleFlashing,
                                                       sizingcases::kExampleChokedSizing,
                                                       "С учетом запирания потока подходит ДМВ-32/23 Kvy= 8,40",
                                                       "ДМВ-50/14 (Ду 50): скорость воды 1,0 м/с",
                                                       "ДМВ-32/23 (Ду 32): скорость воды 2,3 м/с",
                                                       sizingcases::kAbsoluteBasis};
    // Three times the load gives R of about 13,3, between 12 and 16, and three mixing valves share
    // Kvy 16. The row checks that all of them are listed and each gets its added lines.
    QTest::newRow("mixing valve Q 1,5") << "DMV" << Inputs{150, 70, 1.5, 6, 3, 1.5} << 0 << 0
                                        << sizingcases::withAdded(sizingcases::mixingValveThreeModels(),
                                                                  sizingcases::mixingValveThreeModelsAdded());
    // Four times the load: R = 17,71 selects Kvy 24, but on the limited drop R is 26,79, just past
    // the model of 25, so the two models of 36 come into play. The Ду 80 one is recommended
    // because its 1,5 m/s brings no speed warning, while both Ду 50 valves run at 3,8 m/s.
    QTest::newRow("mixing valve Q 2") << "DMV" << Inputs{150, 70, 2, 6, 3, 1.5} << 0 << 0
                                      << QStringList{"Расход сетевой воды = 24,92 т/час", dmvHead[0],
                                                     "Пропускная способность клапана = 14,76 м3/час",
                                                     "Условная пропускная способность клапана = 17,71 м3/час", "",
                                                     "Вам подходит ДМВ-50/34 Kvy= 24,00" + kAuthority + "0,88",
                                                     "Авторитет без регулятора перепада на вводе = 0,36",
                                                     sizingcases::kNoRegulatorWarning, sizingcases::kExampleFlashing,
                                                     // the choked flow needs Kvy 36: Ду 80 of the two
                                                     "Расчет на предельный перепад 1,25 кгс/см2: Kv = 22,32, "
                                                     "R = 26,79 м3/час",
                                                     "С учетом запирания потока подходит ДМВ-50/49.5 Kvy= 36,00",
                                                     "ДМВ-50/34 (Ду 50): скорость воды 3,8 м/с", sizingcases::kFast,
                                                     "ДМВ-50/49.5 (Ду 50): скорость воды 3,8 м/с", sizingcases::kFast,
                                                     "ДМВ-80/42 (Ду 80): скорость воды 1,5 м/с",
                                                     "Рекомендуется ДМВ-80/42: у него меньше предупреждений",
                                                     sizingcases::kAbsoluteBasis};

    // The regulator's size depends on the flow and the drop, so the four regulator rows share R =
    // 4,43 and the size 32.6,3. What changes is the full name, built from the type, the size, the
    // range number and a final .1, and the setting lines, since each type holds a different
    // pressure.
    QTest::newRow("regulator ЛДН range 2")
        << "LDN" << example << 1 << 2
        << sizingcases::withAdded(
               sizingcases::regulatorExample("ЛДН-32.6,3.2.1", sizingcases::ldnExampleSetting("от 0,1 МПа до 0,4 МПа")),
               sizingcases::ldnExampleAdded(".2.1"));
    QTest::newRow("regulator ЛДН range 3")
        << "LDN" << example << 1 << 3
        << sizingcases::withAdded(
               sizingcases::regulatorExample("ЛДН-32.6,3.3.1", sizingcases::ldnExampleSetting("от 0,3 МПа до 0,7 МПа")),
               sizingcases::ldnExampleAdded(".3.1"));
    QTest::newRow("regulator ЛМ-1 range 1")
        << "LDN" << example << 2 << 1
        << sizingcases::withAdded(
               sizingcases::regulatorExample("ЛМ-1-32.6,3.1.1", sizingcases::lm1ExampleSettingInRange1()),
               sizingcases::lm1ExampleAddedInRange1());
    QTest::newRow("regulator ЛМ-2 range 2")
        << "LDN" << example << 3 << 2
        << sizingcases::withAdded(
               sizingcases::regulatorExample("ЛМ-2-32.6,3.2.1", sizingcases::lm2ExampleSettingInRange2()),
               sizingcases::lm2ExampleAddedInRange2());
}

void TestSizing::fullResults()
{
    QFETCH(QString, method);
    QFETCH(Inputs, in);
    QFETCH(int, type);
    QFETCH(int, range);
    QFETCH(QStringList, expected);

    const SelectionOutcome r = run(method, in, type, range);
    QVERIFY(r.done());
    // Lines are compared one by one up to the shorter list before the counts are compared. A
    // failure then shows the first line that differs, and a missing or extra line at the end is
    // still caught by the count.
    for (int i = 0; i < std::min(r.lines.size(), expected.size()); ++i)
        QCOMPARE(r.lines[i], expected[i]);
    QCOMPARE(r.lines.size(), expected.size());
}

// These rows check one line at a chosen place together with the length of the list. The length
// guards against a line appearing or vanishing elsewhere, which a single comparison would not
// notice.
void TestSizing::keyLines_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<Inputs>("in");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("index"); // negative: counted from the end
    QTest::addColumn<QString>("expected");

    // An unfit result is the third line from the end, because its reason and the basis line follow
    // it; a fitting size is the second from the end, as it has no reason line. That is also why
    // the unfit lists have 12 lines and the fitting one 11.
    const QString noSize = QStringLiteral("Для Ваших параметров регулирующий гидроэлеватор не подходит");
    // Head exactly 6 m and 40 m (P2 = 0 keeps the difference exact), nozzle within a size.
    // (The hydroelevator's list ends with the line of the pressure basis.)
    QTest::newRow("head exactly 6 m") << "ENS" << Inputs{150, 70, 0.5, 0.6, 0, 1.5} << 12 << -3 << noSize;
    QTest::newRow("head exactly 40 m") << "ENS" << Inputs{150, 70, 0.5, 4, 0, 1.5} << 12 << -3 << noSize;
    // One metre inside the upper limit the elevator is offered. Together with the rows at exactly
    // 6 and 40 m this shows that both limits are exclusive; the higher head also makes the nozzle
    // small enough for ЭНС-02.
    QTest::newRow("head 39 m") << "ENS" << Inputs{150, 70, 0.5, 3.9, 0, 1.5} << 11 << -2
                               << "Для Ваших параметров подходит регулирующий гидроэлеватор ЭНС-02";
    // A zero load is a valid input: the calculation runs to the end with a nozzle of 0,00 mm and
    // concludes that no size fits. The three rows on it look at the conclusion, the nozzle line
    // and the reason of the same list.
    QTest::newRow("no load") << "ENS" << Inputs{150, 70, 0, 6, 3, 1.5} << 12 << -3 << noSize;
    QTest::newRow("no load nozzle") << "ENS" << Inputs{150, 70, 0, 6, 3, 1.5} << 12 << 4
                                    << "Диаметр сопла (воронки) = 0,00 мм";
    QTest::newRow("no load, its reason") << "ENS" << Inputs{150, 70, 0, 6, 3, 1.5} << 12 << -2
                                         << "Диаметр сопла 0,00 мм вне ряда сопел ЭНС (больше 0 и до 18 мм)";
    // (steam: the nominal coefficient after Kv, the outlet's velocity and its warning after the model)
    QTest::newRow("steam P2 exactly P1/2") << "steam" << Inputs{0, 0, 500, 6, 3, 0} << 18 << 11
                                           << " Пропускная способность  Кv при Р2 менее Р1/2 = 6,7188 м3/час";
    // R = 1,2 x 6,7188 = 8,06, so the model of 8,4 is next. It is the fourth line from the end,
    // since its velocity, the Mach warning and the basis line come after it.
    QTest::newRow("steam P2 exactly P1/2, model")
        << "steam" << Inputs{0, 0, 500, 6, 3, 0} << 18 << -4 << "Вам подходит ТВУ-25/24.5 Kvy= 8,40";
    // Just above P1/2 the other formula gives the same coefficient: the two meet at P1/2.
    QTest::newRow("steam P2 just above P1/2") << "steam" << Inputs{0, 0, 500, 6, 3.0001, 0} << 18 << 11
                                              << " Пропускная способность  Кv при Р2 более Р1/2 = 6,7188 м3/час";
    // Lowering the outlet pressure below half the inlet pressure does not raise the flow any
    // further, so 0,5 kgf/cm2 needs the same coefficient as 3. A result that kept changing here
    // would mean that the large-drop formula still used the outlet pressure.
    QTest::newRow("steam P2 far below P1/2: as at P1/2")
        << "steam" << Inputs{0, 0, 500, 6, 0.5, 0} << 18 << 11
        << " Пропускная способность  Кv при Р2 менее Р1/2 = 6,7188 м3/час";
    // Twenty times the flow of 500 kg/h gives R = 161,25, between 125 and 250. The list is one
    // line shorter than in the neighbouring rows because the outlet stays just under the Mach
    // limit and there is no warning.
    QTest::newRow("steam flow of the largest model")
        << "steam" << Inputs{0, 0, 10000, 6, 2, 0} << 17 << -3 << "Вам подходит ТВУм-150/145 Kvy= 250,00";
    // The temperatures are equal and the resistance is negative, inputs the water methods refuse.
    // Steam sizing must neither check nor use them.
    QTest::newRow("steam temperatures and resistance play no part")
        << "steam" << Inputs{70, 70, 500, 6, 2, -5} << 18 << -4 << "Вам подходит ТВУ-25/24.5 Kvy= 8,40";
}

void TestSizing::keyLines()
{
    QFETCH(QString, method);
    QFETCH(Inputs, in);
    QFETCH(int, lineCount);
    QFETCH(int, index);
    QFETCH(QString, expected);

    const SelectionOutcome r = run(method, in);
    QVERIFY(r.done());
    // the lines of the maker's method and the earlier checks; those added follow them
    const QStringList lines = sizingcases::specifiedLines(r.lines);
    QCOMPARE(lines.size(), lineCount);
    // A negative index is counted from the end, so -1 is the basis line. The length is compared
    // first, which makes sure that the index falls inside the list.
    QCOMPARE(lines.at(index < 0 ? lines.size() + index : index), expected);
}

// The rule under test: a zero or negative R selects nothing; otherwise the smallest Kvy not below
// R is found and every model having it is listed in table order. R = 6,3 still takes the models of
// 6,3, R = 7,0 goes to 8,4, and an R above the last Kvy gives an empty list.
void TestSizing::modelSelection_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<double>("R");
    QTest::addColumn<QStringList>("expected");

    // The table starts with a row whose coefficient is 0. Without the demand that R be above zero,
    // R = 0 would equal that row, and a name made of the bare prefix ТВУ- would be offered as a
    // model.
    QTest::newRow("valve R 0") << "TVU" << 0.0 << QStringList{};
    QTest::newRow("valve R negative") << "TVU" << -3.0 << QStringList{};
    QTest::newRow("valve below first Kvy") << "TVU" << 0.5 << QStringList{"ТВУ-15.Б-1"};
    QTest::newRow("valve equal to first Kvy") << "TVU" << 1.0 << QStringList{"ТВУ-15.Б-1"};
    QTest::newRow("valve just above first Kvy") << "TVU" << 1.0000001 << QStringList{"ТВУ-15.Б-1,6", "ТВУ-25/6.5"};
    QTest::newRow("valve equal to shared Kvy 1,6") << "TVU" << 1.6 << QStringList{"ТВУ-15.Б-1,6", "ТВУ-25/6.5"};
    QTest::newRow("valve between 4 and 6,3") << "TVU" << 4.43 << QStringList{"ТВУ-25/17", "ТВУ-32/16"};
    QTest::newRow("valve equal to 6,3") << "TVU" << 6.3 << QStringList{"ТВУ-25/17", "ТВУ-32/16"};
    QTest::newRow("valve between 6,3 and 8,4") << "TVU" << 7.0 << QStringList{"ТВУ-25/24.5"};
    QTest::newRow("valve equal to 36") << "TVU" << 36.0 << QStringList{"ТВУ-50/40", "ТВУ-80/37"};
    QTest::newRow("valve between 36 and 40") << "TVU" << 38.0 << QStringList{"ТВУ-50/49.5", "ТВУ-80/40"};
    QTest::newRow("valve between 125 and 250") << "TVU" << 200.0 << QStringList{"ТВУм-150/145"};
    QTest::newRow("valve equal to largest") << "TVU" << 250.0 << QStringList{"ТВУм-150/145"};
    QTest::newRow("valve above largest") << "TVU" << 250.5 << QStringList{};

    QTest::newRow("mixing below first") << "DMV" << 0.2 << QStringList{"ДМВ-15.Б-1"};
    QTest::newRow("mixing equal to 4") << "DMV" << 4.0 << QStringList{"ДМВ-25/12"};
    QTest::newRow("mixing between 4 and 5") << "DMV" << 4.5 << QStringList{"ДМВ-50/14"};
    QTest::newRow("mixing between 10 and 12") << "DMV" << 11.0 << QStringList{"ДМВ-32/29"};
    QTest::newRow("mixing equal to 10") << "DMV" << 10.0 << QStringList{"ДМВ-25/24.5", "ДМВ-50/19"};
    // Three models share 16,0, and the expected order is that of the table, with 50/28 before
    // 50/26. The comparison takes order into account, so sorting the table by name would break
    // this row.
    QTest::newRow("mixing between 12 and 16") << "DMV" << 13.0 << QStringList{"ДМВ-32/31.5", "ДМВ-50/28", "ДМВ-50/26"};
    QTest::newRow("mixing equal to 16") << "DMV" << 16.0 << QStringList{"ДМВ-32/31.5", "ДМВ-50/28", "ДМВ-50/26"};
    QTest::newRow("mixing between 45 and 65") << "DMV" << 50.0 << QStringList{"ДМВ-100/65"};
    QTest::newRow("mixing equal to largest") << "DMV" << 65.0 << QStringList{"ДМВ-100/65"};
    QTest::newRow("mixing above largest") << "DMV" << 65.01 << QStringList{};
    QTest::newRow("mixing R 0") << "DMV" << 0.0 << QStringList{};

    // Regulator sizes are stored without the type's name, so the expected strings begin with a
    // dash. The type, range and ending are joined on only when a sizing prints its model line.
    QTest::newRow("regulator below first") << "LDN" << 1.0 << QStringList{"-25.2,5"};
    QTest::newRow("regulator equal to first") << "LDN" << 2.5 << QStringList{"-25.2,5"};
    QTest::newRow("regulator between 4 and 6,3") << "LDN" << 4.43 << QStringList{"-32.6,3"};
    QTest::newRow("regulator equal to 10") << "LDN" << 10.0 << QStringList{"-32.10"};
    QTest::newRow("regulator between 25 and 63") << "LDN" << 30.0 << QStringList{"-80.63"};
    QTest::newRow("regulator equal to largest") << "LDN" << 63.0 << QStringList{"-80.63"};
    QTest::newRow("regulator above largest") << "LDN" << 63.5 << QStringList{};
    QTest::newRow("regulator R 0") << "LDN" << 0.0 << QStringList{};
}

void TestSizing::modelSelection()
{
    QFETCH(QString, table);
    QFETCH(double, R);
    QFETCH(QStringList, expected);
    QCOMPARE(modelNames(table, core::selectModels(coefficients(table), R)), expected);
}

// The catalogue as the maker publishes it: every model with its nominal coefficient.
using Catalogue = QList<std::pair<QString, double>>;

// The order matters twice: it is the order in which the models are listed, and everyModel_data
// forms its groups from neighbours, so models of equal coefficient must stand side by side and the
// coefficients must not decrease. The prefix row of the program's own table is left out here.
const Catalogue kValveCatalogue{
    {"ТВУ-15.Б-1", 1.0}, {"ТВУ-15.Б-1,6", 1.6}, {"ТВУ-25/6.5", 1.6},    {"ТВУ-25/8", 2.5},      {"ТВУ-25/12", 4.0},
    {"ТВУ-25/17", 6.3},  {"ТВУ-32/16", 6.3},    {"ТВУ-25/24.5", 8.4},   {"ТВУ-32/23", 10.0},    {"ТВУ-50/17.5", 10.0},
    {"ТВУ-50/20", 14.0}, {"ТВУ-32/29", 16.0},   {"ТВУ-50/28", 19.0},    {"ТВУ-32/31.5", 20.0},  {"ТВУ-50/30", 24.0},
    {"ТВУ-50/40", 36.0}, {"ТВУ-80/37", 36.0},   {"ТВУ-50/49.5", 40.0},  {"ТВУ-80/40", 40.0},    {"ТВУ-80/47", 50.0},
    {"ТВУ-80/55", 63.0}, {"ТВУ-80/76", 100.0},  {"ТВУм-100/95", 125.0}, {"ТВУм-150/145", 250.0}};
// Nominal coefficients are not shared between the families. The mixing valves have 5,0 and 12,0,
// which the control valves lack, and 25/24.5 has 10,0 here against 8,4 there, so neither list can
// stand in for the other.
const Catalogue kMixingCatalogue{{"ДМВ-15.Б-1", 1.0}, {"ДМВ-15.Б-1,6", 1.6}, {"ДМВ-25/12", 4.0},    {"ДМВ-50/14", 5.0},
                                 {"ДМВ-25/17", 6.3},  {"ДМВ-32/23", 8.4},    {"ДМВ-25/24.5", 10.0}, {"ДМВ-50/19", 10.0},
                                 {"ДМВ-32/29", 12.0}, {"ДМВ-32/31.5", 16.0}, {"ДМВ-50/28", 16.0},   {"ДМВ-50/26", 16.0},
                                 {"ДМВ-50/34", 24.0}, {"ДМВ-50/40", 25.0},   {"ДМВ-50/49.5", 36.0}, {"ДМВ-80/42", 36.0},
                                 {"ДМВ-80/52", 45.0}, {"ДМВ-100/65", 65.0}};
const Catalogue kRegulatorCatalogue{{"-25.2,5", 2.5}, {"-25.4", 4.0},   {"-32.6,3", 6.3}, {"-32.10", 10.0},
                                    {"-50.16", 16.0}, {"-50.25", 25.0}, {"-80.63", 63.0}};

// For every nominal coefficient of a catalogue: R equal to it lists the models of that
// coefficient, R a hair above it the models of the next one (none after the last).
void TestSizing::everyModel_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<double>("R");
    QTest::addColumn<QStringList>("expected");

    // The tables are named by plain C strings because addRow formats its row name in the manner of
    // printf, and the catalogues are taken by pointer to avoid copying them.
    const std::pair<const char*, const Catalogue*> catalogues[] = {
        {"TVU", &kValveCatalogue}, {"DMV", &kMixingCatalogue}, {"LDN", &kRegulatorCatalogue}};
    for (const auto& [table, catalogue] : catalogues) {
        QList<std::pair<double, QStringList>> groups;
        for (const auto& [name, kvy] : *catalogue) {
            // A new group starts when the coefficient differs from that of the last group. The
            // exact comparison of doubles holds because equal coefficients are written as the same
            // literal. For the control valves 24 models fall into 19 groups, for example {6,3:
            // ТВУ-25/17, ТВУ-32/16}.
            if (groups.isEmpty() || groups.last().first != kvy)
                groups.append(std::make_pair(kvy, QStringList{}));
            groups.last().second << name;
        }
        for (int g = 0; g < groups.size(); ++g) {
            const double kvy = groups[g].first;
            // The last group has no successor, so an R above the largest coefficient must find
            // nothing, and the empty list states exactly that.
            const QStringList next = g + 1 < groups.size() ? groups[g + 1].second : QStringList{};
            QTest::addRow("%s equal to %g", table, kvy) << table << kvy << groups[g].second;
            // The step is relative, so it is tiny for 1,0 and for 250 alike and yet larger than
            // the rounding of a double. R = 6,3 x (1 + 1e-9) must skip both models of 6,3 and give
            // ТВУ-25/24.5. A selection with a tolerance for near equality would fail here.
            QTest::addRow("%s just above %g", table, kvy) << table << kvy * (1 + 1e-9) << next;
        }
    }
}

void TestSizing::everyModel()
{
    QFETCH(QString, table);
    QFETCH(double, R);
    QFETCH(QStringList, expected);
    // The same check as in modelSelection, but run over whole catalogues. A wrong coefficient in
    // the program's table moves its model into another group, so this comparison checks the
    // table's data as well as the selection rule.
    QCOMPARE(modelNames(table, core::selectModels(coefficients(table), R)), expected);
}

void TestSizing::hydroelevatorSizes_data()
{
    // The size is chosen from the head and the nozzle alone. The upper end of each nozzle step
    // belongs to the step: 8,0 is still ЭНС-01 and 8,000001 is ЭНС-02, while 18,0 is the last that
    // fits. The head must lie strictly between 6 and 40 m. An empty string means that no size
    // fits.
    QTest::addColumn<double>("head");
    QTest::addColumn<double>("nozzle");
    QTest::addColumn<QString>("expected");

    QTest::newRow("nozzle 0") << 30.0 << 0.0 << "";
    QTest::newRow("nozzle 0,1") << 30.0 << 0.1 << "ЭНС-00";
    QTest::newRow("nozzle exactly 6") << 30.0 << 6.0 << "ЭНС-00";
    QTest::newRow("nozzle exactly 8") << 30.0 << 8.0 << "ЭНС-01";
    QTest::newRow("nozzle just above 8") << 30.0 << 8.000001 << "ЭНС-02";
    QTest::newRow("nozzle 10,24") << 30.0 << 10.24 << "ЭНС-03";
    QTest::newRow("nozzle 13") << 30.0 << 13.0 << "ЭНС-04";
    QTest::newRow("nozzle 15") << 30.0 << 15.0 << "ЭНС-05";
    QTest::newRow("nozzle exactly 18") << 30.0 << 18.0 << "ЭНС-06";
    QTest::newRow("nozzle above 18") << 30.0 << 18.01 << "";
    QTest::newRow("head exactly 6") << 6.0 << 10.0 << "";
    QTest::newRow("head just above 6") << 6.001 << 10.0 << "ЭНС-02";
    QTest::newRow("head just below 40") << 39.999 << 10.0 << "ЭНС-02";
    QTest::newRow("head exactly 40") << 40.0 << 10.0 << "";
}

void TestSizing::hydroelevatorSizes()
{
    QFETCH(double, head);
    QFETCH(double, nozzle);
    QFETCH(QString, expected);
    QCOMPARE(core::hydroelevatorSize(head, nozzle), expected);
}

void TestSizing::faults_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<Inputs>("in");
    QTest::addColumn<QString>("cause"); // the second line of the message
    QTest::addColumn<QStringList>("linesLeft");

    // A fault differs from a refusal: the typed numbers are finite and pass the input checks, and
    // the calculation itself leaves the range of a double, whose largest value is about 1,8e308.
    // The water rows stop before their first line is written, so nothing is left to show.
    const QString outOfRange = QStringLiteral(
        "Введенные числа слишком велики или слишком малы: результат расчета выходит за пределы вычислимых значений.");
    QTest::newRow("ENS overflow of the load")
        << "ENS" << Inputs{150, 70, 1e305, 6, 3, 1.5} << outOfRange << QStringList{};
    QTest::newRow("TVU overflow of the load")
        << "TVU" << Inputs{150, 70, 1e305, 6, 3, 1.5} << outOfRange << QStringList{};
    // At 1 kgf/cm2 the wet steam's volume is above 1 m3/kg: the inlet volume flow overflows.
    QTest::newRow("steam overflow of the flow")
        << "steam" << Inputs{0, 0, 1e308, 1, 0.5, 0} << outOfRange << QStringList{};
}

void TestSizing::faults()
{
    QFETCH(QString, method);
    QFETCH(Inputs, in);
    QFETCH(QString, cause);
    QFETCH(QStringList, linesLeft);

    const SelectionOutcome r = run(method, in);
    QVERIFY(r.faulted());
    // The message has two parts, a fixed first line and the cause on the second. The rows give the
    // cause alone, and the line break is part of the expected text.
    QCOMPARE(r.message, QStringLiteral("Неправильный ввод данных.!!!\n") + cause);
    // Steam writes lines before it fails: two headings, the five reference values and the two
    // specific volumes, nine in all. For steam that count is checked instead of the row's
    // linesLeft, which is left empty.
    if (method == QLatin1String("steam"))
        QCOMPARE(r.lines.size(), 9); // up to the specific volumes of the wet steam
    else
        QCOMPARE(r.lines, linesLeft);
}

// Inputs no sizing can work with: refused before any line, naming the input.
void TestSizing::refusals_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<Inputs>("in");
    QTest::addColumn<QString>("message");
    QTest::addColumn<core::SelectionInput>("input");

    const QString load = QStringLiteral("Тепловая нагрузка не может быть отрицательной");
    const QString temperatures = QStringLiteral("Температура подачи должна быть выше температуры обратной воды");
    const QString resistance = QStringLiteral("Сопротивление системы не может быть отрицательным");
    const QString pressures = QStringLiteral("Давление на входе системы должно быть больше давления на выходе");
    const QString noDifference = QStringLiteral("Сопротивление системы забирает весь перепад давления между входом и "
                                                "выходом: на клапан или регулятор перепада не остается");
    using In = core::SelectionInput;
    // These checks are common to the four water methods. A refusal names one input even when a
    // pair is wrong: the supply temperature for the temperatures, the inlet pressure for the
    // pressures. Equal values are refused as well as reversed ones, since a zero difference leaves
    // nothing to size with.
    for (const char* method : {"ENS", "TVU", "DMV", "LDN"}) {
        QTest::addRow("%s load -0,35", method) << method << Inputs{150, 70, -0.35, 6, 3, 1.5} << load << In::Load;
        QTest::addRow("%s schedule 70/150", method)
            << method << Inputs{70, 150, 0.5, 6, 3, 1.5} << temperatures << In::SupplyTemperature;
        QTest::addRow("%s equal temperatures", method)
            << method << Inputs{70, 70, 0.5, 6, 3, 1.5} << temperatures << In::SupplyTemperature;
        QTest::addRow("%s resistance -1,5", method)
            << method << Inputs{150, 70, 0.5, 6, 3, -1.5} << resistance << In::Resistance;
        QTest::addRow("%s equal pressures", method)
            << method << Inputs{150, 70, 0.5, 3, 3, 1.5} << pressures << In::InletPressure;
        QTest::addRow("%s outlet above inlet", method)
            << method << Inputs{150, 70, 0.5, 3, 6, 1.5} << pressures << In::InletPressure;
        // the order: the load first, then the temperatures, the resistance, the pressures
        QTest::addRow("%s everything wrong", method) << method << Inputs{70, 150, -1, 3, 6, -1} << load << In::Load;
    }
    // Ten metres of resistance take 1 kgf/cm2. With 30 m the difference of 6 - 3 is used up
    // exactly, and with 20 m the difference of 6 - 5 is exceeded; both are refused, so what is
    // left must be above zero. The resistance is the input named, although the pressures play
    // their part.
    for (const char* method : {"TVU", "DMV", "LDN"}) {
        QTest::addRow("%s difference eaten by the resistance", method)
            << method << Inputs{150, 70, 0.5, 6, 3, 30} << noDifference << In::Resistance;
        QTest::addRow("%s difference below nothing", method)
            << method << Inputs{150, 70, 0.5, 6, 5, 20} << noDifference << In::Resistance;
    }
    // The hydroelevator needs no difference left: it works from the whole head; but its throat
    // is sized from the system's resistance, which must be there.
    const QString noResistance = QStringLiteral("Сопротивление системы должно быть больше нуля");
    // Zero resistance gets a message of its own, apart from the one for a negative value. The rows
    // with no load and with no mixing show that this check comes before those cases, which would
    // otherwise end as a finished sizing with an unfit conclusion.
    QTest::newRow("ENS H = 0") << "ENS" << Inputs{150, 70, 0.5, 6, 3, 0} << noResistance << In::Resistance;
    QTest::newRow("ENS H = 0, Q = 0") << "ENS" << Inputs{150, 70, 0, 6, 3, 0} << noResistance << In::Resistance;
    QTest::newRow("ENS H = 0, no mixing") << "ENS" << Inputs{90, 70, 0.1, 6, 3, 0} << noResistance << In::Resistance;
    const QString flow = QStringLiteral("Весовой расход пара должен быть больше нуля");
    const QString steamPressure = QStringLiteral("Давление пара должно быть больше нуля");
    // Steam needs a flow above zero, whereas the water methods accept a load of 0 and finish with
    // a conclusion. The temperatures and the resistance are zero in these rows and bring no
    // refusal of their own.
    QTest::newRow("steam flow -500") << "steam" << Inputs{0, 0, -500, 6, 2, 0} << flow << In::Load;
    QTest::newRow("steam flow 0") << "steam" << Inputs{0, 0, 0, 6, 2, 0} << flow << In::Load;
    QTest::newRow("steam equal pressures") << "steam" << Inputs{0, 0, 500, 6, 6, 0} << pressures << In::InletPressure;
    QTest::newRow("steam outlet above inlet")
        << "steam" << Inputs{0, 0, 500, 4, 6, 0} << pressures << In::InletPressure;
    // Steam pressures must themselves be above zero. The water rows of keyLines_data, in contrast,
    // run with an outlet pressure of 0. In the next row -2 is above -6, so the difference is in
    // order and the inlet is the first to be named for its sign.
    QTest::newRow("steam outlet 0") << "steam" << Inputs{0, 0, 500, 6, 0, 0} << steamPressure << In::OutletPressure;
    QTest::newRow("steam both negative") << "steam" << Inputs{0, 0, 500, -2, -6, 0} << steamPressure
                                         << In::InletPressure;
}

void TestSizing::refusals()
{
    QFETCH(QString, method);
    QFETCH(Inputs, in);
    QFETCH(QString, message);
    QFETCH(core::SelectionInput, input);

    const SelectionOutcome r = run(method, in);
    QVERIFY(r.refused());
    QCOMPARE(r.message, message);
    // The outcome's input is optional, so the expected value is wrapped to match. The comparison
    // fails both when another input is named and when none is.
    QCOMPARE(r.input, std::optional(input));
    QVERIFY(r.lines.isEmpty());
}

// The hydroelevator's required head 1,4 x H x (1 + u)^2 worked by hand, and the heads just
// below and just above it.
void TestSizing::hydroelevator_data()
{
    QTest::addColumn<Inputs>("in");
    QTest::addColumn<QStringList>("tail"); // the last lines, from the required head on

    const QString unfit = QStringLiteral("Для Ваших параметров регулирующий гидроэлеватор не подходит");
    const QString fits = QStringLiteral("Для Ваших параметров подходит регулирующий гидроэлеватор ");
    const QStringList result{"", "Результат подбора:", ""};
    const QString basis = sizingcases::kAbsoluteBasis;
    // Builds the line of the required head from the number as printed, so the rounding to two
    // decimals is part of what is compared: 21,504 appears as 21,50.
    auto required = [](const char* head) {
        return QStringLiteral("Необходимый напор перед элеватором = %1 м").arg(head);
    };
    // u = 55 / 25 = 2,2; 1,4 x 1,5 x 3,2^2 = 21,504
    QTest::newRow("150/70, H 1,5: 21,50 m, ЭНС-03")
        << Inputs{150, 70, 0.5, 6, 3, 1.5}
        << (QStringList{required("21,50")} + result + QStringList{fits + "ЭНС-03", basis});
    // The nozzle of 13,47 mm is within the row of sizes and 10 m is within the elevator's limits,
    // so the required head is the sole ground for the unfit result. The tail begins one line
    // earlier here to show that nozzle.
    QTest::newRow("P2 5: head 10 m below 21,50 m")
        << Inputs{150, 70, 0.5, 6, 5, 1.5}
        << (QStringList{"Диаметр сопла (воронки) = 13,47 мм", required("21,50")} + result
            + QStringList{unfit, "Перепад на вводе 10,00 м меньше необходимого напора 21,50 м", basis});
    // The head is ten times the pressure difference: 5,14 - 3 gives 21,40 m, short of the required
    // 21,504 m, and 5,16 - 3 in the next row gives 21,60 m and passes. The pair encloses the limit
    // from both sides.
    QTest::newRow("head 21,40 m, just below 21,50 m")
        << Inputs{150, 70, 0.5, 5.14, 3, 1.5}
        << (QStringList{required("21,50")} + result
            + QStringList{unfit, "Перепад на вводе 21,40 м меньше необходимого напора 21,50 м", basis});
    QTest::newRow("head 21,60 m, just above 21,50 m")
        << Inputs{150, 70, 0.5, 5.16, 3, 1.5}
        << (QStringList{required("21,50")} + result + QStringList{fits + "ЭНС-03", basis});
    // u = 35 / 25 = 1,4; 1,4 x 1,5 x 2,4^2 = 12,096
    QTest::newRow("130/70: 12,10 m") << Inputs{130, 70, 0.5, 6, 3, 1.5}
                                     << (QStringList{required("12,10")} + result + QStringList{fits + "ЭНС-03", basis});
    QTest::newRow("130/70, head 12,00 m, just below 12,10 m")
        << Inputs{130, 70, 0.5, 4.2, 3, 1.5}
        << (QStringList{required("12,10")} + result
            + QStringList{unfit, "Перепад на вводе 12,00 м меньше необходимого напора 12,10 м", basis});
    // The load is the same as in the 130/70 row that gives ЭНС-03, but with 12,20 m instead of 30
    // m of head the nozzle must be wider to pass the flow, and the size goes up to ЭНС-05.
    QTest::newRow("130/70, head 12,20 m, just above 12,10 m")
        << Inputs{130, 70, 0.5, 4.22, 3, 1.5}
        << (QStringList{required("12,10")} + result + QStringList{fits + "ЭНС-05", basis});
    // u = 10 / 25 = 0,4; 1,4 x 2 x 1,4^2 = 5,488: the head's own limit of 6 m fails first
    QTest::newRow("105/70, H 2: 5,49 m, head below 6 m")
        << Inputs{105, 70, 0.5, 3.55, 3, 2}
        << (QStringList{required("5,49")} + result
            + QStringList{unfit, "Перепад на вводе 5,50 м вне пределов работы элеватора (от 6 до 40 м)", basis});
    // No mixing: no coefficient, no diameters, no fault.
    QTest::newRow("90/70, Q 0,1: no mixing")
        << Inputs{90, 70, 0.1, 6, 3, 1.5}
        << QStringList{"Расход сетевой воды на отопление = 4,98 т/час",
                       "Распологаемый перепад на вводе = 30,00 м",
                       "",
                       "Результат подбора:",
                       "",
                       unfit,
                       "Нет смешения: нужна подача выше 95 °C и обратная ниже 95 °C, задано 90,00/70,00",
                       basis};
    // The mixing coefficient is (T1 - 95) / (95 - T2), so a return temperature of 95 would make
    // the divisor zero. The method has to leave before that division, which is why the lines of
    // the coefficient, both diameters and the required head are absent.
    QTest::newRow("return at 95")
        << Inputs{150, 95, 0.5, 6, 3, 1.5}
        << QStringList{"Расход сетевой воды на отопление = 9,06 т/час",
                       "Распологаемый перепад на вводе = 30,00 м",
                       "",
                       "Результат подбора:",
                       "",
                       unfit,
                       "Нет смешения: нужна подача выше 95 °C и обратная ниже 95 °C, задано 150,00/95,00",
                       basis};
}

void TestSizing::hydroelevator()
{
    QFETCH(Inputs, in);
    QFETCH(QStringList, tail);
    const SelectionOutcome r = run("ENS", in);
    QVERIFY2(r.done(), qPrintable(r.message));
    QCOMPARE(r.lines.mid(r.lines.size() - tail.size()), tail);
    // The tail comparison says nothing about the lines above it. Counting the heading makes sure
    // that the result block is printed once and not again by another path.
    QCOMPARE(r.lines.count(QStringLiteral("Результат подбора:")), 1);
}

void TestSizing::requiredHead_data()
{
    // The function is tested here without the checks that surround it. For example 1,4 x 1 x (1 +
    // 0,8)^2 = 4,536. A resistance of 0 simply gives a head of 0; refusing such an input is left
    // to the sizing method.
    QTest::addColumn<double>("H");
    QTest::addColumn<double>("u");
    QTest::addColumn<double>("head");
    QTest::newRow("H 1,5, u 2,2") << 1.5 << 2.2 << 21.504;
    QTest::newRow("H 1, u 0,8") << 1.0 << 0.8 << 4.536;
    QTest::newRow("H 1,5, u 1,4") << 1.5 << 1.4 << 12.096;
    QTest::newRow("H 2, u 0,4") << 2.0 << 0.4 << 5.488;
    QTest::newRow("H 0") << 0.0 << 2.2 << 0.0;
}

void TestSizing::requiredHead()
{
    QFETCH(double, H);
    QFETCH(double, u);
    QFETCH(double, head);
    // An absolute tolerance is used because one expected value is 0, where a relative one has no
    // scale. It is tight enough to tell the unrounded head from its printed two decimals.
    QVERIFY(qAbs(core::requiredHead(H, u) - head) < 1e-12);
}

// When no model is listed the list ends with the family's conclusion and its reason; an
// authority below 0,5 is pointed out after the models.
void TestSizing::conclusions_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<Inputs>("in");
    QTest::addColumn<QStringList>("tail");

    // The reason quotes both numbers and the largest model of the family, so a row proves the
    // limit used as well as the wording. The values are passed as text in their printed form.
    auto above = [](const char* R, const char* kvy, const char* model) {
        return QStringLiteral("Требуемая R = %1 м3/час больше наибольшей Kvy= %2 м3/час (%3)").arg(R, kvy, model);
    };
    const QString notPositive = QStringLiteral("Требуемая R = 0,00 м3/час не больше нуля");
    const QString valve = QStringLiteral("Для Ваших параметров клапан не подобран");
    const QString mixing = QStringLiteral("Для Ваших параметров смесительный клапан не подобран");
    const QString regulator = QStringLiteral("Для Ваших параметров регулятор не подобран");
    const QString absolute = sizingcases::kAbsoluteBasis;
    auto warning = [](const char* authority) {
        return QStringLiteral("Внимание: авторитет %1 < 0,5, клапан велик: меньший клапан или регулятор перепада")
            .arg(authority);
    };
    // After the conclusion or the models: the example's 150 C water boils after a valve on the
    // supply pipe; the differential regulator's 1,5 m lie below every setting range.
    const QStringList valveTail{sizingcases::kExampleFlashing,
                                "Поставьте клапан на обратный трубопровод или поднимите давление за ним", absolute};
    // The mixing valve gets the flashing warning without the advice that the control valve's tail
    // has. The regulator's tail has no flashing line at all and carries its setting lines instead.
    const QStringList mixingTail{sizingcases::kExampleFlashing, absolute};
    const QStringList regulatorTail = sizingcases::ldnExampleSetting("от 0,1 МПа до 0,4 МПа") + QStringList{absolute};
    auto unregulated = [](const char* authority) {
        return QStringList{QStringLiteral("Авторитет без регулятора перепада на вводе = %1").arg(authority),
                           sizingcases::kNoRegulatorWarning};
    };

    // The coefficient grows in proportion to the load: 100 times the example's 4,4287 is 442,87,
    // above the largest 250. The flashing lines are still expected although no model was chosen,
    // since they follow from the pressures and the temperature.
    QTest::newRow("valve Q 50") << "TVU" << Inputs{150, 70, 50, 6, 3, 1.5}
                                << QStringList{"", valve, above("442,87", "250,00", "ТВУм-150/145")} + valveTail;
    // A load of zero gives R = 0,00, which the selection rule rejects, so the reason speaks of a
    // value not above zero instead of one too large. The flashing lines do not depend on the flow
    // and stay.
    QTest::newRow("valve no load") << "TVU" << Inputs{150, 70, 0, 6, 3, 1.5}
                                   << QStringList{"", valve, notPositive} + valveTail;
    // 16 times the example's load gives R = 70,86, above the 65 of the largest mixing valve. The
    // largest control valve, with 250, would pass it, so the row also shows that the search stays
    // within its own family.
    QTest::newRow("mixing valve 8 Gcal/h") << "DMV" << Inputs{150, 70, 8, 6, 3, 1.5}
                                           << QStringList{"Условная пропускная способность клапана = 70,86 м3/час", "",
                                                          mixing, above("70,86", "65,00", "ДМВ-100/65")}
            + mixingTail;
    QTest::newRow("mixing valve Q 10") << "DMV" << Inputs{150, 70, 10, 6, 3, 1.5}
                                       << QStringList{"", mixing, above("88,57", "65,00", "ДМВ-100/65")} + mixingTail;
    QTest::newRow("mixing valve no load")
        << "DMV" << Inputs{150, 70, 0, 6, 3, 1.5} << QStringList{"", mixing, notPositive} + mixingTail;
    // The largest regulator is quoted with its full name. The ending .2.1 comes from range 2, and
    // ЛДН from type 1, both being the defaults of run().
    QTest::newRow("regulator Q 10") << "LDN" << Inputs{150, 70, 10, 6, 3, 1.5}
                                    << QStringList{"", regulator, above("88,57", "63,00", "ЛДН-80.63.2.1")}
            + regulatorTail;
    QTest::newRow("regulator no load") << "LDN" << Inputs{150, 70, 0, 6, 3, 1.5}
                                       << QStringList{"", regulator, notPositive} + regulatorTail;
    // Kv = 1343,7685, R = 1612,52
    QTest::newRow("steam 100 000 kg/h") << "steam" << Inputs{0, 0, 100000, 6, 2, 0}
                                        << QStringList{"", valve, above("1612,52", "250,00", "ТВУм-150/145"), absolute};
    // R is proportional to the steam flow, a fifth of that in the row above: 1612,52 / 5 = 322,50,
    // still above 250. Steam has no flashing lines, so the basis line follows the reason directly.
    QTest::newRow("steam 20 000 kg/h") << "steam" << Inputs{0, 0, 20000, 6, 2, 0}
                                       << QStringList{"", valve, above("322,50", "250,00", "ТВУм-150/145"), absolute};
    // G = 0,06 t/h, R = 0,04: the smallest valve, far too large
    QTest::newRow("valve 0,005 Gcal/h, authority 0,03")
        << "TVU" << Inputs{150, 70, 0.005, 6, 3, 1.5}
        << QStringList{"", "Вам подходит ТВУ-15.Б-1 Kvy= 1,00" + kAuthority + "0,03", warning("0,03")}
            + unregulated("0,00") + valveTail;
    QTest::newRow("mixing valve 0,02 Gcal/h, authority 0,30")
        << "DMV" << Inputs{150, 70, 0.02, 6, 3, 1.5}
        << QStringList{"", "Вам подходит ДМВ-15.Б-1 Kvy= 1,00" + kAuthority + "0,30", warning("0,30")}
            + unregulated("0,02") + mixingTail;
    QTest::newRow("valve, two models of authority 0,87: no warning")
        << "TVU" << Inputs{150, 70, 0.5, 6, 3, 1.5}
        << QStringList{"", "Вам подходит ТВУ-25/17 Kvy= 6,30" + kAuthority + "0,87",
                       "Вам подходит ТВУ-32/16 Kvy= 6,30" + kAuthority + "0,87"}
            + unregulated("0,33") + valveTail;
}

void TestSizing::conclusions()
{
    QFETCH(QString, method);
    QFETCH(Inputs, in);
    QFETCH(QStringList, tail);
    const SelectionOutcome r = run(method, in);
    QVERIFY2(r.done(), qPrintable(r.message));
    // Choked sizing, stroke, speed and noise lines follow the ones checked here and have their own
    // expected values. Taking them out keeps the tails the same when such a line is added or
    // changed; the basis line remains last.
    const QStringList lines = sizingcases::specifiedLines(r.lines); // the added lines follow
    QCOMPARE(lines.mid(lines.size() - tail.size()), tail);
}

void TestSizing::regulatorNotChosen_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("range");
    // Zero is the list's state before anything is chosen. With both lists at zero the type is the
    // one reported.
    QTest::newRow("neither") << 0 << 0;
    QTest::newRow("no type") << 0 << 2;
    QTest::newRow("no range") << 1 << 0;
}

void TestSizing::regulatorNotChosen()
{
    QFETCH(int, type);
    QFETCH(int, range);
    // Even inputs that would fault are not looked at.
    const SelectionOutcome r = core::PodborLdn({70, 70, 0.5, 6, 3, 1.5}, type, range);
    QVERIFY(r.refused());
    QCOMPARE(r.message, QStringLiteral("Выбраны не все параметры!"));
    // The temperatures given above are equal, which would be refused on other grounds, so naming
    // the type or the range proves that these two are checked first. The type goes before the
    // range.
    QCOMPARE(r.input, type == 0 ? core::SelectionInput::RegulatorType : core::SelectionInput::SettingRange);
    QVERIFY(r.lines.isEmpty());
}

void TestSizing::tablesAsBuiltForEveryRun()
{
    const auto valves = core::valveModelTable();
    // One more than the 24 models of the catalogue: the first row holds the family prefix with a
    // coefficient of 0 and is not a model. The mixing valves have 18 + 1 rows and the regulators 7
    // + 1.
    QCOMPARE(valves.size(), 25);
    QCOMPARE(valves.first().name, QStringLiteral("ТВУ-"));
    QCOMPARE(valves.first().Kvy, 0.0);
    // The coefficients must not decrease, since the models of the next size up are expected from
    // the order of the table. The authority of -1 and the cleared mark are the state before a
    // sizing; a table shared between runs would show marks from the earlier tests here.
    for (int i = 1; i < valves.size(); ++i) {
        QVERIFY(valves[i].Kvy >= valves[i - 1].Kvy);
        QCOMPARE(valves[i].authority, -1.0);
        QVERIFY(!valves[i].chosen);
    }
    const auto mixing = core::mixingValveModelTable();
    QCOMPARE(mixing.size(), 19);
    QCOMPARE(mixing.first().name, QStringLiteral("ДМВ-"));
    const auto regulators = core::regulatorSizeTable();
    QCOMPARE(regulators.size(), 8);
    QCOMPARE(regulators.first().size, QStringLiteral("-"));
}

using In = core::SelectionInput;
using Texts = QList<std::pair<In, QString>>; // texts typed over the example's
using Items = QList<std::pair<In, int>>;     // list items chosen over the example's

// The window's inputs as the user leaves them for the maker's example (6 -> 3 kgf/cm2,
// 150/70, 0,5 Gcal/h, 1,5 m), with some texts and items changed.
core::SelectionTexts exampleTexts(const Texts& texts, const Items& items)
{
    // Each input holds a text and the position of its list, with the unit's name beside it.
    // Position 0 means that nothing is chosen. For pressures 3 is kgf/cm2 and 2 is MPa; for the
    // load 2 is Gcal/h and 1 is MW.
    core::SelectionTexts example;
    example[In::InletPressure] = {"6", 3, "кг/см2"};
    example[In::OutletPressure] = {"3", 3, "кг/см2"};
    example[In::SupplyTemperature].text = "150";
    example[In::ReturnTemperature].text = "70";
    example[In::Load] = {"0,5", 2, "Гкал/час"};
    example[In::Resistance] = {"1,5", 1, "М.в,стб."};
    example[In::RegulatorType].item = 1;
    example[In::SettingRange].item = 2;
    // A change replaces the text or the list position alone, and the unit's name stays as it was.
    // The row with MW and MPa still gives the example's answer, so the conversion goes by the
    // position and not by the name.
    for (const auto& [id, text] : texts)
        example[id].text = text;
    for (const auto& [id, item] : items)
        example[id].item = item;
    return example;
}

Q_DECLARE_METATYPE(core::SelectionMode)
using Target = std::optional<core::KeyboardTarget>;
Q_DECLARE_METATYPE(Target)
Target controlOf(In id)
{
    // The flag tells the two controls of one input apart: false is the input itself, true is its
    // unit list. A missing unit must send the keyboard to the list, and a bad number to the field.
    return core::KeyboardTarget{id, false};
}
Target unitListOf(In id)
{
    return core::KeyboardTarget{id, true};
}

// From the texts and list items of the window to the answer: the unit lists checked in their
// order, the numbers read in theirs and converted, the method of the mode run; a refusal names
// its input and the control the keyboard goes to.
void TestSizing::selectionFromTheWindowsTexts_data()
{
    QTest::addColumn<core::SelectionMode>("mode");
    QTest::addColumn<Texts>("texts");
    QTest::addColumn<Items>("items");
    QTest::addColumn<QString>("message"); // empty: done
    QTest::addColumn<Target>("target");   // where the keyboard goes: the input, or its unit list
    QTest::addColumn<QString>("line");    // a line of the answer; its last line states the pressure basis

    using M = core::SelectionMode;
    const QString resistance = QStringLiteral("Выберите величину сопротивления системы");
    const QString pressure = QStringLiteral("Выберите величину измерения давления");
    const QString load = QStringLiteral("Выберите величину измерения нагрузки");
    const QString badNumber = QStringLiteral("Неправильный ввод данных. Дробные числа вводяться через запятую!!!");
    const QString hydroFits = QStringLiteral("Для Ваших параметров подходит регулирующий гидроэлеватор ЭНС-03");

    // With no changes the window's texts must lead to the same result as the numbers given
    // directly to the method. An empty message marks a row that is expected to finish, and for
    // such rows the target is not compared.
    QTest::newRow("example") << M::Hydroelevator << Texts{} << Items{} << "" << Target{} << hydroFits;
    QTest::newRow("every unit unchosen: resistance first")
        << M::Hydroelevator << Texts{}
        << Items{{In::Resistance, 0}, {In::InletPressure, 0}, {In::OutletPressure, 0}, {In::Load, 0}} << resistance
        << unitListOf(In::Resistance) << "";
    QTest::newRow("pressures and load unchosen: inlet first")
        << M::ControlValve << Texts{} << Items{{In::InletPressure, 0}, {In::OutletPressure, 0}, {In::Load, 0}}
        << pressure << unitListOf(In::InletPressure) << "";
    QTest::newRow("outlet unchosen") << M::MixingValve << Texts{} << Items{{In::OutletPressure, 0}} << pressure
                                     << unitListOf(In::OutletPressure) << "";
    QTest::newRow("load unchosen, water")
        << M::ControlValve << Texts{} << Items{{In::Load, 0}} << load << unitListOf(In::Load) << "";
    // The second list position of the medium is steam. Its load is a flow in kg/h, so no load unit
    // is asked for and the same unchosen list that stops water sizing in the row above is passed
    // over here.
    QTest::newRow("load unchosen, steam")
        << M::ControlValve << Texts{{In::Load, "500"}, {In::OutletPressure, "2"}}
        << Items{{In::Load, 0}, {In::Medium, 1}} << "" << Target{} << "Давления приняты абсолютными (кгс/см2).";
    // Three texts are wrong: a letter, a decimal point where a comma is required, and an empty
    // field. The return temperature is reported, so it is read before the inlet pressure and the
    // resistance.
    QTest::newRow("bad numbers: the first in reading order")
        << M::Hydroelevator << Texts{{In::Resistance, "x"}, {In::InletPressure, "6.0"}, {In::ReturnTemperature, ""}}
        << Items{} << badNumber << controlOf(In::ReturnTemperature) << "";
    // The load is written with a point and would be refused as a number, yet the missing outlet
    // unit is reported. All unit lists are therefore checked before any text is read.
    QTest::newRow("unit before number") << M::Hydroelevator << Texts{{In::Load, "0.5"}}
                                        << Items{{In::OutletPressure, 0}} << pressure << unitListOf(In::OutletPressure)
                                        << "";
    // 1E308 is a valid number in itself and overflows when MPa are turned into kgf/cm2, a factor
    // of about 10,2. Because it happens while the inputs are being read, the outcome is a refusal
    // that names the inlet pressure, unlike an overflow inside a sizing, which is a fault without
    // lines of its own kind.
    QTest::newRow("conversion overflows")
        << M::MixingValve << Texts{{In::InletPressure, "1E308"}} << Items{{In::InletPressure, 2}}
        << "Неправильный ввод данных.!!!\nВведенные числа слишком велики или слишком малы: результат расчета выходит "
           "за "
           "пределы вычислимых значений."
        << controlOf(In::InletPressure) << "";
    // 0,5815 MW is 0,5 Gcal/h at 1,163 MW each, and 0,588399 MPa is 6 x 0,0980665, so the
    // example's own model and authority of 0,87 must come out.
    QTest::newRow("MW and MPa converted")
        << M::ControlValve << Texts{{In::Load, "0,5815"}, {In::InletPressure, "0,588399"}}
        << Items{{In::Load, 1}, {In::InletPressure, 2}} << "" << Target{}
        << "Вам подходит ТВУ-32/16 Kvy= 6,30" + kAuthority + "0,87";
    QTest::newRow("regulator lists") << M::Regulator << Texts{} << Items{} << "" << Target{}
                                     << "Вам подходит ЛДН-32.6,3.2.1 Kvy= 6,30";
    // The two lists of the pressures' basis and the valve's place reach the sizing.
    QTest::newRow("gauge pressures") << M::ControlValve << Texts{} << Items{{In::PressureBasis, 1}} << "" << Target{}
                                     << "Внимание: вода вскипает за клапаном: 4,18 < 4,85 кгс/см2 (абс.) при 150 °C";
    QTest::newRow("valve on the return pipe") << M::ControlValve << Texts{} << Items{{In::ValvePlace, 1}} << ""
                                              << Target{} << "Авторитет без регулятора перепада на вводе = 0,33";
    // Steam at 6 kgf/cm2 gauge is denser than at 6 absolute: 0,2700 m3/kg against 0,3135 in the
    // row of fullResults. The line thus proves that the chosen basis reached the steam volumes.
    QTest::newRow("gauge steam") << M::ControlValve << Texts{{In::Load, "500"}, {In::OutletPressure, "2"}}
                                 << Items{{In::Medium, 1}, {In::PressureBasis, 1}} << "" << Target{}
                                 << " Объемный вес пара при исходном давлении = 0,2700 м3/кг";
    // The lists of type and range are inputs in their own right and have no unit, so the keyboard
    // goes to the input itself and not to a unit list.
    QTest::newRow("regulator without type") << M::Regulator << Texts{} << Items{{In::RegulatorType, 0}}
                                            << "Выбраны не все параметры!" << controlOf(In::RegulatorType) << "";
    QTest::newRow("regulator without range") << M::Regulator << Texts{} << Items{{In::SettingRange, 0}}
                                             << "Выбраны не все параметры!" << controlOf(In::SettingRange) << "";
}

void TestSizing::selectionFromTheWindowsTexts()
{
    QFETCH(core::SelectionMode, mode);
    QFETCH(Texts, texts);
    QFETCH(Items, items);
    QFETCH(QString, message);
    QFETCH(Target, target);
    QFETCH(QString, line);

    const core::SelectionOutcome r = core::runSelection(mode, exampleTexts(texts, items));
    if (message.isEmpty()) {
        QVERIFY2(r.done(), qPrintable(r.message));
        QVERIFY2(r.lines.contains(line), qPrintable(r.lines.join('\n')));
        // The expected closing line is worked out from the same list that the selection read, so a
        // row that chooses the gauge basis needs no extra column for it.
        const bool gauge = exampleTexts(texts, items)[In::PressureBasis].item == 1;
        QCOMPARE(r.lines.last(),
                 gauge ? QStringLiteral("Давления приняты избыточными (по манометру), кгс/см2.")
                       : sizingcases::kAbsoluteBasis);
        return;
    }
    QVERIFY(r.refused());
    QCOMPARE(r.message, message);
    QVERIFY(r.lines.isEmpty());
    // The target is derived from the outcome by the core, so this checks that a refusal carries
    // enough to tell a unit list from a field.
    QCOMPARE(core::keyboardTarget(r), target);
}

// The saturation pressure of water against IAPWS-IF97 as python3-iapws computes it
// (iapws.iapws97._PSat_T(T), MPa), within 0,1 %; and the saturation temperature back.
void TestSizing::saturationLine_data()
{
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("reference");
    QTest::newRow("70 C") << 70.0 << 0.031200635696061855;
    QTest::newRow("100 C") << 100.0 << 0.10141797792131013;
    QTest::newRow("130 C") << 130.0 << 0.2702596065599985;
    QTest::newRow("150 C") << 150.0 << 0.476101381081492;
    QTest::newRow("180 C") << 180.0 << 1.0026345688120957;
    QTest::newRow("200 C") << 200.0 << 1.5546718682698253;
}

void TestSizing::saturationLine()
{
    QFETCH(double, t);
    QFETCH(double, reference);
    const double p = core::saturationPressureMPa(t);
    QVERIFY2(qAbs(p / reference - 1) < 0.001, qPrintable(QString::number(p, 'g', 12)));
    // The way back starts from the reference pressure and not from the p just computed. Otherwise
    // an error in one function could be cancelled by the same error in its inverse.
    QVERIFY2(qAbs(core::saturationTemperature(reference) - t) < 0.01,
             qPrintable(QString::number(core::saturationTemperature(reference), 'g', 12)));
    // Outside the saturation line both functions give NaN instead of a number that looks
    // plausible: below 0 °C, and at 23 MPa, which is above water's critical pressure of 22,064
    // MPa. NaN is equal to nothing, itself included, so it is asked for with isnan.
    QVERIFY(std::isnan(core::saturationPressureMPa(-1)));
    QVERIFY(std::isnan(core::saturationTemperature(23)));
}

// Flashing and choked flow of water in the valve, after its model lines (and its authority
// lines) and before the basis line. The saturation pressures are those of IAPWS-IF97: 150 C
// 4,855, 130 C 2,756, 120 C 2,025, 70 C 0,318 kgf/cm2; FF = 0,96 - 0,28 sqrt(pv / 22,064 MPa);
// largest useful drop 0,81 (p_in - FF pv).
void TestSizing::flashing_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<Inputs>("in");
    QTest::addColumn<core::PressureBasis>("basis");
    QTest::addColumn<core::ValvePlace>("place");
    QTest::addColumn<QStringList>("tail"); // the lines from the authority without a regulator on

    using B = core::PressureBasis;
    using P = core::ValvePlace;
    const Inputs example{150, 70, 0.5, 6, 3, 1.5};
    const QString a033 = QStringLiteral("Авторитет без регулятора перепада на вводе = 0,33");
    const QString noLdn = sizingcases::kNoRegulatorWarning;
    const QString boils = QStringLiteral("Внимание: вода вскипает за клапаном: %1 < %2 кгс/см2 (абс.) при %3 °C");
    const QString chokes = QStringLiteral("Внимание: кавитация, запирание потока: перепад %1 > %2 кгс/см2");
    const QString absolute = sizingcases::kAbsoluteBasis;

    // The pressure after a valve on the supply is P2 plus the system's resistance, 3 + 0,15 =
    // 3,15, below the 4,85 at which 150 °C water boils. The drop of 2,85 is also above the useful
    // limit of 1,25 here, yet no line on choking is expected in this part: the flashing warning
    // takes its place.
    QTest::newRow("supply, absolute: 3,15 < 4,85")
        << "TVU" << example << B::Absolute << P::Supply
        << QStringList{a033, noLdn, boils.arg("3,15", "4,85", "150"), kFlashingAdvice, absolute};
    // The gauge basis adds one atmosphere, 3,15 + 1,0332 = 4,18. That is nearer to 4,85 but still
    // below it, so the warning stays with another number and the closing line changes.
    QTest::newRow("supply, gauge: 4,18 < 4,85")
        << "TVU" << example << B::Gauge << P::Supply
        << QStringList{a033, noLdn, boils.arg("4,18", "4,85", "150"), kFlashingAdvice, kGaugeBasis};
    // at 70 C, 5,85 before the valve: drop 2,85 below 4,49
    QTest::newRow("return, absolute: no line")
        << "TVU" << example << B::Absolute << P::Return << QStringList{a033, noLdn, absolute};
    // 3,15 above 2,76; drop 2,85 above 0,81 (6 - 0,929 x 2,756) = 2,79; 8,31^2 / 6,3^2 / 3 = 0,58
    const QString a058 = QStringLiteral("Авторитет без регулятора перепада на вводе = 0,58");
    // Here the water does not boil after the valve, so the check of the drop comes to the fore:
    // 2,85 is only slightly above 2,79. The gauge row that follows raises the inlet by one
    // atmosphere, the limit grows to 3,62 and the warning disappears.
    QTest::newRow("130/70 supply, absolute: choked")
        << "TVU" << Inputs{130, 70, 0.5, 6, 3, 1.5} << B::Absolute << P::Supply
        << QStringList{a058, chokes.arg("2,85", "2,79"), absolute};
    // gauge: 0,81 (7,0332 - 2,560) = 3,62
    QTest::newRow("130/70 supply, gauge: no line")
        << "TVU" << Inputs{130, 70, 0.5, 6, 3, 1.5} << B::Gauge << P::Supply << QStringList{a058, kGaugeBasis};
    // 7,18 above 4,85; drop 3,85 below 5,32; ТВУ-25/12: 6,23^2 / 4^2 / 4 = 0,61
    QTest::newRow("10/6 gauge, supply: no line")
        << "TVU" << Inputs{150, 70, 0.5, 10, 6, 1.5} << B::Gauge << P::Supply
        << QStringList{"Авторитет без регулятора перепада на вводе = 0,61", kGaugeBasis};
    // return water of 120 C at 1 kgf/cm2 boils; no advice to move the valve
    QTest::newRow("150/120 return, 6/1: boils at 120 C")
        << "TVU" << Inputs{150, 120, 0.5, 6, 1, 1.5} << B::Absolute << P::Return
        << QStringList{boils.arg("1,00", "2,03", "120"), absolute};
    // the mixing valve on the supply, without the advice
    QTest::newRow("mixing valve, supply")
        << "DMV" << example << B::Absolute << P::Supply
        << QStringList{"Авторитет без регулятора перепада на вводе = 0,52", boils.arg("3,15", "4,85", "150"), absolute};
    // The mixing valve gives the same lines whatever place is asked for. The return pipe, where 70
    // °C water would not boil, must not silence its warning.
    QTest::newRow("mixing valve, the return place not its own")
        << "DMV" << example << B::Absolute << P::Return
        << QStringList{"Авторитет без регулятора перепада на вводе = 0,52", boils.arg("3,15", "4,85", "150"), absolute};
    QTest::newRow("mixing valve 130/70: choked") << "DMV" << Inputs{130, 70, 0.5, 6, 3, 1.5} << B::Absolute << P::Supply
                                                 << QStringList{a058, chokes.arg("2,85", "2,79"), absolute};
}

void TestSizing::flashing()
{
    QFETCH(QString, method);
    QFETCH(Inputs, in);
    QFETCH(core::PressureBasis, basis);
    QFETCH(core::ValvePlace, place);
    QFETCH(QStringList, tail);
    const SelectionOutcome r = runWith(method, in, basis, place);
    QVERIFY2(r.done(), qPrintable(r.message));
    const QStringList lines = sizingcases::specifiedLines(r.lines); // the added lines follow
    QCOMPARE(lines.mid(lines.size() - tail.size()), tail);
    // The tail comparison covers the end of the list alone. These two checks make sure that no
    // flashing or cavitation warning was printed earlier as well, for instance before the
    // authority lines.
    QVERIFY(lines.mid(0, lines.size() - tail.size()).filter(QStringLiteral("Внимание: вода")).isEmpty());
    QVERIFY(lines.mid(0, lines.size() - tail.size()).filter(QStringLiteral("кавитация")).isEmpty());
}

// The basis: water sizing works with differences and gives the same lines whatever the basis
// but the basis line (the flashing check aside); steam typed as gauge is steam at the typed
// pressures plus one atmosphere, 1,0332 kgf/cm2.
void TestSizing::pressureBasis_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<Inputs>("gauge");
    QTest::addColumn<Inputs>("absolute"); // the same state typed as absolute pressures
    QTest::addColumn<int>("sameLines");   // the lines both have alike, from the top

    QTest::newRow("steam 6/2") << "steam" << Inputs{0, 0, 500, 6, 2, 0} << Inputs{0, 0, 500, 7.0332, 3.0332, 0} << -1;
    QTest::newRow("steam 6/4") << "steam" << Inputs{0, 0, 500, 6, 4, 0} << Inputs{0, 0, 500, 7.0332, 5.0332, 0} << -1;
    // For water the same numbers are typed in both bases, because the method uses differences of
    // pressure. The elevator's 30 m of head, for example, does not change when both pressures move
    // by one atmosphere.
    QTest::newRow("hydroelevator") << "ENS" << Inputs{150, 70, 0.5, 6, 3, 1.5} << Inputs{150, 70, 0.5, 6, 3, 1.5} << -1;
    // 10/6 kgf/cm2 neither flashes nor chokes in either basis
    QTest::newRow("control valve") << "TVU" << Inputs{150, 70, 0.5, 10, 6, 1.5} << Inputs{150, 70, 0.5, 10, 6, 1.5}
                                   << -1;
    // The ЛДН is the type that can be compared in this way, as it holds a difference. The ЛМ-1 and
    // ЛМ-2 hold a pressure, so their setting lines change with the basis; regulatorSetting_data
    // covers them.
    QTest::newRow("regulator ЛДН") << "LDN" << Inputs{150, 70, 0.5, 6, 3, 1.5} << Inputs{150, 70, 0.5, 6, 3, 1.5} << -1;
}

void TestSizing::pressureBasis()
{
    QFETCH(QString, method);
    QFETCH(Inputs, gauge);
    QFETCH(Inputs, absolute);
    const SelectionOutcome g = runWith(method, gauge, core::PressureBasis::Gauge);
    const SelectionOutcome a = runWith(method, absolute, core::PressureBasis::Absolute);
    QVERIFY(g.done() && a.done());
    QCOMPARE(g.lines.last(), kGaugeBasis);
    QCOMPARE(a.lines.last(), sizingcases::kAbsoluteBasis);
    // (of the added lines, the water's cavitation and noise depend on the absolute pressures)
    const QStringList gaugeLines = method == QLatin1String("steam") ? g.lines : sizingcases::specifiedLines(g.lines);
    const QStringList absoluteLines = method == QLatin1String("steam") ? a.lines : sizingcases::specifiedLines(a.lines);
    // The last line names the basis and must differ, so it is left out of the comparison after
    // being checked on its own above.
    QCOMPARE(gaugeLines.mid(0, gaugeLines.size() - 1), absoluteLines.mid(0, absoluteLines.size() - 1));
}

// The authority of the first listed valve without a differential regulator at the inlet,
// ΔPv100 / (P1 - P2), and the advice where the inlet's difference is small for the system.
void TestSizing::authority_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<Inputs>("in");
    QTest::addColumn<QStringList>("lines"); // from the line after the models on, before the flashing

    QTest::newRow("example: 0,33") << "TVU" << Inputs{150, 70, 0.5, 6, 3, 1.5}
                                   << QStringList{"Авторитет без регулятора перепада на вводе = 0,33",
                                                  sizingcases::kNoRegulatorWarning};
    // 6,23^2 / 5^2 / 3 = 0,5176: no warning
    QTest::newRow("mixing valve: 0,52") << "DMV" << Inputs{150, 70, 0.5, 6, 3, 1.5}
                                        << QStringList{"Авторитет без регулятора перепада на вводе = 0,52"};
    // 1 kgf/cm2 left against the system's 20 m: ТВУ-25/24.5, 0,55 / (1,96 + 0,55) = 0,22
    QTest::newRow("small difference at the inlet")
        << "TVU" << Inputs{150, 70, 0.5, 6, 3, 20}
        << QStringList{"Внимание: авторитет 0,22 < 0,5: мал перепад на вводе для этой системы",
                       "Авторитет без регулятора перепада на вводе = 0,18", sizingcases::kNoRegulatorWarning};
    // the valve too large for the flow: the advice of a smaller valve stays
    QTest::newRow("valve too large")
        << "TVU" << Inputs{150, 70, 0.005, 6, 3, 1.5}
        << QStringList{"Внимание: авторитет 0,03 < 0,5, клапан велик: меньший клапан или регулятор перепада",
                       "Авторитет без регулятора перепада на вводе = 0,00", sizingcases::kNoRegulatorWarning};
}

void TestSizing::authority()
{
    QFETCH(QString, method);
    QFETCH(Inputs, in);
    QFETCH(QStringList, lines);
    const SelectionOutcome r = runWith(method, in, core::PressureBasis::Gauge);
    QVERIFY2(r.done(), qPrintable(r.message));
    // One or several models may be listed, so the position after them is searched for and not
    // fixed. The result stays -1 when no model is printed, and the check below then fails before a
    // wrong slice is compared.
    qsizetype last = -1;
    for (qsizetype i = 0; i < r.lines.size(); ++i)
        if (r.lines[i].startsWith(QStringLiteral("Вам подходит ")))
            last = i;
    QVERIFY(last > 0);
    // Exactly as many lines are taken as the row expects. What follows them, such as flashing or
    // the basis line, belongs to other tests and may differ.
    QCOMPARE(r.lines.mid(last + 1, lines.size()), lines);
}

// Steam at the valve's outlet (nominal diameter from the model table), against the Mach
// limit 0,3; c = sqrt(1,125 P2 v2) with P2 absolute in Pa.
void TestSizing::steamVelocity_data()
{
    QTest::addColumn<Inputs>("in");
    QTest::addColumn<QStringList>("tail");

    const QString absolute = sizingcases::kAbsoluteBasis;
    // The velocity falls with the square of the diameter, so the Mach number for a larger pipe
    // follows from that at the valve: 0,54 x (25 / 32)^2 = 0,33 is still above 0,3, and 0,54 x (25
    // / 40)^2 = 0,21 is within it. Ду 40 is therefore the smallest pipe advised.
    QTest::newRow("500 kg/h, 6 -> 2: Ду 40 after the valve")
        << Inputs{0, 0, 500, 6, 2, 0}
        << QStringList{"Вам подходит ТВУ-25/24.5 Kvy= 8,40",
                       "ТВУ-25/24.5 (Ду 25): скорость пара на выходе 224 м/с, M = 0,54",
                       "Внимание: M > 0,3 — шум и эрозия; за клапаном труба не меньше Ду 40", absolute};
    // Both listed models have the same coefficient and pass the same flow, but the wider outlet of
    // Ду 50 brings the velocity down from 71 to 29 m/s. One velocity line is expected for each
    // model and no warning.
    QTest::newRow("500 kg/h, 6 -> 4: below the limit")
        << Inputs{0, 0, 500, 6, 4, 0}
        << QStringList{"ТВУ-32/23 (Ду 32): скорость пара на выходе 71 м/с, M = 0,17",
                       "ТВУ-50/17.5 (Ду 50): скорость пара на выходе 29 м/с, M = 0,07", absolute};
    // 10 000 kg/h to 0,5 kgf/cm2: V2 = 29 206 m3/h; Ду 300: M = 1,14 / 4 = 0,285
    QTest::newRow("10 000 kg/h, 6 -> 0,5: Ду 300")
        << Inputs{0, 0, 10000, 6, 0.5, 0}
        << QStringList{"ТВУм-150/145 (Ду 150): скорость пара на выходе 459 м/с, M = 1,14",
                       "Внимание: M > 0,3 — шум и эрозия; за клапаном труба не меньше Ду 300", absolute};
    // 12 000 kg/h: Ду 300 gives M = 0,34
    QTest::newRow("12 000 kg/h, 6 -> 0,5: no pipe of the row")
        << Inputs{0, 0, 12000, 6, 0.5, 0}
        << QStringList{"ТВУм-150/145 (Ду 150): скорость пара на выходе 551 м/с, M = 1,37",
                       "Внимание: M > 0,3 — шум и эрозия; за клапаном труба больше Ду 300", absolute};
    // just within the limit, no warning: M = 0,298
    QTest::newRow("10 000 kg/h, 6 -> 2: M 0,30 at Ду 150")
        << Inputs{0, 0, 10000, 6, 2, 0}
        << QStringList{"ТВУм-150/145 (Ду 150): скорость пара на выходе 125 м/с, M = 0,30", absolute};
}

void TestSizing::steamVelocity()
{
    QFETCH(Inputs, in);
    QFETCH(QStringList, tail);
    const SelectionOutcome r = run("steam", in);
    QVERIFY2(r.done(), qPrintable(r.message));
    const QStringList lines = sizingcases::specifiedLines(r.lines); // the noise follows
    QCOMPARE(lines.mid(lines.size() - tail.size()), tail);
}

// Outside the family's ratings (water 150 C, the valves' steam 200 C, 1,6 MPa gauge) no model
// is offered: the conclusion and the reason, then the basis line.
void TestSizing::ratings_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<Inputs>("in");
    QTest::addColumn<core::PressureBasis>("basis");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("tail");

    using B = core::PressureBasis;
    const QString hydro = QStringLiteral("Для Ваших параметров регулирующий гидроэлеватор не подходит");
    const QString valve = QStringLiteral("Для Ваших параметров клапан не подобран");
    const QString mixing = QStringLiteral("Для Ваших параметров смесительный клапан не подобран");
    const QString regulator = QStringLiteral("Для Ваших параметров регулятор не подобран");
    const QString absolute = sizingcases::kAbsoluteBasis;
    // Builds the reason for too hot a supply. Where the temperature and the pressure are both
    // above their limits, as for the elevator at 170 °C and 20,5 kgf/cm2, the rows expect the
    // temperature's reason and no second one.
    auto hot = [](const char* t, const char* family) {
        return QStringLiteral("Температура подачи %1 °C выше допустимой для %2 150 °C").arg(t, family);
    };
    // The limit is a gauge pressure in MPa, so an absolute inlet first loses one atmosphere. The
    // same typed 20,5 therefore gives 2,01 MPa as gauge and 1,91 MPa as absolute.
    auto pressure = [](const char* p) {
        return QStringLiteral("Давление на входе %1 МПа выше условного давления 1,6 МПа").arg(p);
    };

    // the new user's try: 170/70 at 20,5/17 gave ЭНС-01
    QTest::newRow("ЭНС 170 C") << "ENS" << Inputs{170, 70, 0.5, 20.5, 17, 1.5} << B::Gauge << 1
                               << QStringList{hydro, hot("170", "ЭНС"), kGaugeBasis};
    // 20,5 x 0,0980665 = 2,01 MPa
    QTest::newRow("ЭНС 20,5 gauge") << "ENS" << Inputs{150, 70, 0.5, 20.5, 17, 1.5} << B::Gauge << 1
                                    << QStringList{hydro, pressure("2,01"), kGaugeBasis};
    // as absolute: (20,5 - 1,0332) x 0,0980665 = 1,91 MPa
    QTest::newRow("ТВУ 20,5 absolute") << "TVU" << Inputs{150, 70, 0.5, 20.5, 17, 1.5} << B::Absolute << 1
                                       << QStringList{"", valve, pressure("1,91"), absolute};
    // One degree above the limit is enough to refuse the whole family, while exactly 150 °C, the
    // example's supply, is accepted. The two together fix the limit as inclusive.
    QTest::newRow("ТВУ 151 C") << "TVU" << Inputs{151, 70, 0.5, 6, 3, 1.5} << B::Absolute << 1
                               << QStringList{"", valve, hot("151", "ТВУ"), absolute};
    QTest::newRow("ДМВ 170 C") << "DMV" << Inputs{170, 70, 0.5, 6, 3, 1.5} << B::Absolute << 1
                               << QStringList{"", mixing, hot("170", "ДМВ"), absolute};
    QTest::newRow("ЛМ-2 170 C") << "LDN" << Inputs{170, 70, 0.5, 6, 3, 1.5} << B::Absolute << 3
                                << QStringList{"", regulator, hot("170", "ЛМ-2"), absolute};
    // 1,6 MPa gauge is 16,3155 kgf/cm2: just above it
    QTest::newRow("ЛДН 16,4 gauge") << "LDN" << Inputs{150, 70, 0.5, 16.4, 13, 1.5} << B::Gauge << 1
                                    << QStringList{"", regulator, pressure("1,61"), kGaugeBasis};
    // steam at 20 kgf/cm2 absolute saturates at 211,4 C (IAPWS-IF97)
    QTest::newRow("steam 20 absolute")
        << "steam" << Inputs{0, 0, 500, 20, 10, 0} << B::Absolute << 1
        << QStringList{"", valve, "Температура насыщения пара 211 °C выше допустимой для ТВУ 200 °C", absolute};
}

void TestSizing::ratings()
{
    QFETCH(QString, method);
    QFETCH(Inputs, in);
    QFETCH(core::PressureBasis, basis);
    QFETCH(int, type);
    QFETCH(QStringList, tail);
    const SelectionOutcome r = runWith(method, in, basis, core::ValvePlace::Supply, type, 2);
    QVERIFY2(r.done(), qPrintable(r.message));
    QCOMPARE(r.lines.mid(r.lines.size() - tail.size()), tail);
    // Neither the added lines nor an offered model may appear beside the conclusion. A valve sized
    // correctly for its flow would still be misleading when the water is hotter or the pressure
    // higher than it is rated for.
    QVERIFY(sizingcases::addedLines(r.lines).isEmpty()); // nothing is sized beyond the ratings
    QVERIFY(r.lines.filter(QStringLiteral("Вам подходит")).isEmpty());
    QVERIFY(r.lines.filter(QStringLiteral("Для Ваших параметров подходит")).isEmpty());

    // At the limits themselves the family is offered.
    Inputs atLimit = in;
    // Each value above its limit is brought down to it, and the others stay as they are. The 16,3
    // kgf/cm2 used for water is just below the 16,3155 that make 1,6 MPa gauge. For steam the
    // saturation temperature sets the limit sooner than the pressure does, hence the lower 14,8.
    atLimit[0] = std::min(in[0], 150.0);
    // (steam: 14,8 gauge is 15,83 absolute, saturated at 199,9 C)
    atLimit[3] = method == QLatin1String("steam") ? 14.8 : std::min(in[3], 16.3);
    // With the inlet lowered the outlet could end up above it and the run would be refused.
    // Keeping at least 3 kgf/cm2 between them avoids that: for 20,5 and 17 the pair becomes 16,3
    // and 13,3, while an outlet of 3 is left alone.
    atLimit[4] = std::min(in[4], atLimit[3] - 3);
    const SelectionOutcome fits = runWith(method, atLimit, core::PressureBasis::Gauge, core::ValvePlace::Supply, type,
                                          2);
    QVERIFY(fits.done());
    // no rating's reason (the added warnings of velocity and noise may say "выше" of theirs)
    QVERIFY2(fits.lines.filter(QStringLiteral("выше допустимой")).isEmpty()
                 && fits.lines.filter(QStringLiteral("выше условного давления")).isEmpty(),
             qPrintable(fits.lines.join('\n')));
    // Whether a model is found is not asked here, since another reason may still prevent it. The
    // kind of conclusion is read after done() has been checked, as the value belongs to a finished
    // sizing.
    QVERIFY(fits.value->conclusion->kind != core::ConclusionKind::OutsideRatings);
}

// The value a regulator holds against its setting range.
void TestSizing::regulatorSetting_data()
{
    // Each type holds a different quantity: the ЛДН the system's drop, the ЛМ-1 the pressure after
    // itself, the ЛМ-2 the pressure before itself on the return pipe. The ranges are in MPa of
    // gauge pressure, so for the last two an absolute input loses one atmosphere before the
    // comparison.
    QTest::addColumn<Inputs>("in");
    QTest::addColumn<core::PressureBasis>("basis");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("range");
    QTest::addColumn<QStringList>("lines"); // after the model line, before the basis line

    using B = core::PressureBasis;
    const Inputs example{150, 70, 0.5, 6, 3, 1.5};
    QTest::newRow("ЛДН 1,5 m: no range") << example << B::Absolute << 1 << 2
                                         << sizingcases::ldnExampleSetting("от 0,1 МПа до 0,4 МПа");
    // 10 m: 0,098 MPa in the first range
    QTest::newRow("ЛДН 10 m, range 1") << Inputs{150, 70, 0.5, 6, 3, 10} << B::Absolute << 1 << 1
                                       << QStringList{"Настройка регулятора = 0,098 МПа"};
    // The setting does not depend on the chosen range: 10 m are 1 kgf/cm2, or 0,098 MPa, in both
    // rows. When the range does not contain it, a warning and the range that does follow; 0,098
    // misses the second range, which starts at 0,1, and lies in the first.
    QTest::newRow("ЛДН 10 m, range 3") << Inputs{150, 70, 0.5, 6, 3, 10} << B::Absolute << 1 << 3
                                       << QStringList{"Настройка регулятора = 0,098 МПа",
                                                      "Внимание: настройка вне диапазона от 0,3 МПа до 0,7 МПа",
                                                      "Подходит диапазон от 0,04 МПа до 0,16 МПа"};
    QTest::newRow("ЛМ-1 absolute, range 1")
        << example << B::Absolute << 2 << 1 << sizingcases::lm1ExampleSettingInRange1();
    // gauge: 3,15 x 0,0980665 = 0,309
    QTest::newRow("ЛМ-1 gauge, range 2") << example << B::Gauge << 2 << 2
                                         << QStringList{"Настройка регулятора = 0,309 МПа"};
    QTest::newRow("ЛМ-2 absolute, range 2")
        << example << B::Absolute << 3 << 2 << sizingcases::lm2ExampleSettingInRange2();
    // gauge: the pressure before it on the return, (6 - 0,15) x 0,0980665 = 0,574
    QTest::newRow("ЛМ-2 gauge, range 3") << example << B::Gauge << 3 << 3
                                         << QStringList{"Настройка регулятора = 0,574 МПа"};
    // 10 kgf/cm2 gauge: 9,85 before it, 0,966 MPa, above every range
    QTest::newRow("ЛМ-2 10 gauge") << Inputs{150, 70, 0.5, 10, 7, 1.5} << B::Gauge << 3 << 3
                                   << QStringList{"Настройка регулятора = 0,966 МПа",
                                                  "Внимание: настройка вне диапазона от 0,3 МПа до 0,7 МПа",
                                                  "Ни один диапазон не подходит"};
}

void TestSizing::regulatorSetting()
{
    QFETCH(Inputs, in);
    QFETCH(core::PressureBasis, basis);
    QFETCH(int, type);
    QFETCH(int, range);
    QFETCH(QStringList, lines);
    const SelectionOutcome r = runWith("LDN", in, basis, core::ValvePlace::Supply, type, range);
    QVERIFY2(r.done(), qPrintable(r.message));
    const QStringList specified = sizingcases::specifiedLines(r.lines); // the added lines follow
    // The slice leaves out the last line, the basis, and takes the expected number of lines before
    // it.
    QCOMPARE(specified.mid(specified.size() - lines.size() - 1, lines.size()), lines);
    // The line just above the slice must be the model's. Without this check a further setting
    // line, printed before the expected ones, would go unnoticed.
    QVERIFY(specified.at(specified.size() - lines.size() - 2).startsWith(QStringLiteral("Вам подходит ")));
}

// The lines of the basis, flashing, authority, velocity, ratings and settings, with the
// widest numbers they meet, are at most 80 characters: the report prints them at full size.
void TestSizing::newLinesPrintWhole_data()
{
    QTest::addColumn<QString>("line");
    // The texts are the core's own UTF-16 constants, so this test measures what is really printed
    // and needs no change when the wording does, as long as the line still fits.
    const auto t = [](const char16_t* text) { return QString::fromUtf16(text); };
    QTest::newRow("absolute") << t(core::kAbsolutePressureLine);
    QTest::newRow("gauge") << t(core::kGaugePressureLine);
    QTest::newRow("nominal flow") << t(core::kNominalFlowLine).arg("1612,52");
    QTest::newRow("small difference") << t(core::kSmallDifferenceWarning).arg("0,49");
    QTest::newRow("without regulator") << t(core::kAuthorityWithoutRegulatorLine).arg("0,49");
    QTest::newRow("no regulator") << t(core::kNoRegulatorWarning);
    QTest::newRow("flashing") << t(core::kFlashingWarning).arg("15,18", "14,86", "150");
    QTest::newRow("flashing advice") << t(core::kFlashingAdvice);
    QTest::newRow("choked") << t(core::kChokedFlowWarning).arg("15,85", "14,32");
    // The arguments are chosen for their width and not as a likely result: the longest model name
    // with more digits in the velocity and the Mach number than the other tests meet.
    QTest::newRow("velocity") << t(core::kSteamVelocityLine).arg("ТВУм-150/145", "150", "1234", "12,34");
    QTest::newRow("Mach") << t(core::kSteamMachWarning).arg(300);
    QTest::newRow("Mach, no pipe") << t(core::kSteamMachNoPipeWarning).arg(300);
    QTest::newRow("temperature") << t(core::kTemperatureAboveRatingReason).arg("1000", "ЛМ-2", "150");
    QTest::newRow("steam temperature") << t(core::kSteamTemperatureAboveRatingReason).arg("370", "ТВУ", "200");
    QTest::newRow("pressure") << t(core::kPressureAboveRatingReason).arg("100,00", "1,6");
    QTest::newRow("setting") << t(core::kRegulatorSettingLine).arg("10,000");
    QTest::newRow("outside range") << t(core::kSettingOutsideRangeWarning).arg("от 0,04 МПа до 0,16 МПа");
    QTest::newRow("fitting range") << t(core::kFittingRangeLine).arg("от 0,04 МПа до 0,16 МПа");
    QTest::newRow("no range") << t(core::kNoFittingRangeLine);
}

void TestSizing::newLinesPrintWhole()
{
    QFETCH(QString, line);
    // size() counts UTF-16 units, and a Cyrillic letter is one unit, so for these texts it equals
    // the number of characters. The message gives the length first and then the line, which shows
    // how much has to be cut.
    QVERIFY2(line.size() <= 80, qPrintable(QString::number(line.size()) + ": " + line));
}

// The tests need an event loop at most and no windows, so this main creates a QCoreApplication and
// runs without a display. The class with Q_OBJECT is defined in a source file, which is why its
// generated moc code is included after it.
QTEST_GUILESS_MAIN(TestSizing)
#include "tst_sizing.moc"
