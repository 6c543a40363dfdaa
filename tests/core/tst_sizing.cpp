// The four sizing methods: the result lines of known selections, the model-selection rule at
// its boundaries, the inputs each method refuses, the conclusion of every sizing, and where
// an arithmetic fault stops a method and why.

#include "core/sizing.h"
#include "core/units.h"
#include "sizingcases.h"

#include <QTest>

using core::SelectionOutcome;
using core::SizingInput;

namespace {

using Inputs = QList<double>; // T1, T2, Q, P1, P2, H

// Runs the method by its short name: "ENS", "TVU" (water), "steam", "DMV", "LDN".
SelectionOutcome run(const QString& method, const Inputs& v, int type = 1, int range = 2)
{
    const SizingInput in{v[0], v[1], v[2], v[3], v[4], v[5]};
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

} // namespace

Q_DECLARE_METATYPE(core::SelectionInput)

class TestSizing : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
    void tablesAsBuiltForEveryRun();
    void selectionFromTheWindowsTexts_data();
    void selectionFromTheWindowsTexts();
};

void TestSizing::fullResults_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<Inputs>("in");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("range");
    QTest::addColumn<QStringList>("expected");

    const Inputs example{150, 70, 0.5, 6, 3, 1.5};

    QTest::newRow("hydroelevator ЭНС-03") << "ENS" << example << 0 << 0 << sizingcases::hydroelevatorExample();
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
                       "Диаметр сопла 20,48 мм вне ряда сопел ЭНС (больше 0 и до 18 мм)"};
    QTest::newRow("hydroelevator window defaults in bar")
        << "ENS" << Inputs{115,
                           70,
                           0.08,
                           core::Translate(1, core::UnitKind::Pressure, 4),
                           core::Translate(1, core::UnitKind::Pressure, 3.8),
                           1}
        << 0 << 0 << sizingcases::hydroelevatorDefaultsInBar();
    QTest::newRow("control valve, water") << "TVU" << example << 0 << 0 << sizingcases::controlValveExample();
    QTest::newRow("control valve, water, no resistance")
        << "TVU" << Inputs{150, 70, 0.5, 6, 3, 0} << 0 << 0
        << QStringList{"Расход сетевой воды = 6,23 т/час",
                       "Перепад давления на клапане с учетом падения давления = 3,00 кгс/см2",
                       "Пропускная способность клапана = 3,60 м3/час",
                       "Условная пропускная способность клапана = 4,32 м3/час",
                       "",
                       "Вам подходит ТВУ-25/17 Kvy= 6,30" + kAuthority + "1,00",
                       "Вам подходит ТВУ-32/16 Kvy= 6,30" + kAuthority + "1,00"};
    QTest::newRow("control valve, steam, P2 below P1/2")
        << "steam" << Inputs{115, 70, 500, 6, 2, 1} << 0 << 0 << sizingcases::steamBelowHalfInlet();
    QTest::newRow("control valve, steam, P2 above P1/2")
        << "steam" << Inputs{115, 70, 500, 6, 4, 1} << 0 << 0
        << QStringList{
               " Справочные данные ", " Объемный вес пара при исходном давлении = 0,3135 м3/кг",
               " Объемный вес воды при исходном давлении = 0,0014 м3/кг", " тепень сухости пара Х,частей = 0,9000",
               " Объемный вес пара при выходном давлении = 0,4590 м3/кг",
               " Объемный вес воды при выходном давлении = 0,0012 м3/кг", " Расчетные данные ",
               " Объемный вес вход (уд.объем расчетный) = 0,2823 м3/кг",
               " Объемный вес выход (уд.объем расчетный) = 0,4133 м3/кг", " Объемный расход входа V1 = 141,1478 м3/час",
               " ООбъемный расход выхода V2 = 206,6311 м3/час",
               // sqrt(0,4133 / (6 - 4)) x 500 / 31,62; R = 8,63.
               " Пропускная способность  Кv при Р2 более Р1/2 = 7,1880 м3/час", "", "Вам подходит ТВУ-32/23 Kvy= 10,00",
               "Вам подходит ТВУ-50/17.5 Kvy= 10,00", "Давления пара приняты абсолютными (кгс/см2)."};

    const QStringList dmvHead{"Перепад давления на клапане с учетом падения давления = 2,85 кгс/см2"};
    QTest::newRow("mixing valve Q 0,5") << "DMV" << example << 0 << 0
                                        << QStringList{"Расход сетевой воды = 6,23 т/час",
                                                       dmvHead[0],
                                                       "Пропускная способность клапана = 3,69 м3/час",
                                                       "Условная пропускная способность клапана = 4,43 м3/час",
                                                       "",
                                                       "Вам подходит ДМВ-50/14 Kvy= 5,00" + kAuthority + "0,91"};
    QTest::newRow("mixing valve Q 1,5") << "DMV" << Inputs{150, 70, 1.5, 6, 3, 1.5} << 0 << 0
                                        << sizingcases::mixingValveThreeModels();
    QTest::newRow("mixing valve Q 2") << "DMV" << Inputs{150, 70, 2, 6, 3, 1.5} << 0 << 0
                                      << QStringList{"Расход сетевой воды = 24,92 т/час",
                                                     dmvHead[0],
                                                     "Пропускная способность клапана = 14,76 м3/час",
                                                     "Условная пропускная способность клапана = 17,71 м3/час",
                                                     "",
                                                     "Вам подходит ДМВ-50/34 Kvy= 24,00" + kAuthority + "0,88"};

    QTest::newRow("regulator ЛДН range 2")
        << "LDN" << example << 1 << 2 << sizingcases::regulatorExample("ЛДН-32.6,3.2.1");
    QTest::newRow("regulator ЛДН range 3")
        << "LDN" << example << 1 << 3 << sizingcases::regulatorExample("ЛДН-32.6,3.3.1");
    QTest::newRow("regulator ЛМ-1 range 1")
        << "LDN" << example << 2 << 1 << sizingcases::regulatorExample("ЛМ-1-32.6,3.1.1");
    QTest::newRow("regulator ЛМ-2 range 2")
        << "LDN" << example << 3 << 2 << sizingcases::regulatorExample("ЛМ-2-32.6,3.2.1");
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
    for (int i = 0; i < std::min(r.lines.size(), expected.size()); ++i)
        QCOMPARE(r.lines[i], expected[i]);
    QCOMPARE(r.lines.size(), expected.size());
}

void TestSizing::keyLines_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<Inputs>("in");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("index"); // negative: counted from the end
    QTest::addColumn<QString>("expected");

    const QString noSize = QStringLiteral("Для Ваших параметров регулирующий гидроэлеватор не подходит");
    // Head exactly 6 m and 40 m (P2 = 0 keeps the difference exact), nozzle within a size.
    QTest::newRow("head exactly 6 m") << "ENS" << Inputs{150, 70, 0.5, 0.6, 0, 1.5} << 11 << -2 << noSize;
    QTest::newRow("head exactly 40 m") << "ENS" << Inputs{150, 70, 0.5, 4, 0, 1.5} << 11 << -2 << noSize;
    QTest::newRow("head 39 m") << "ENS" << Inputs{150, 70, 0.5, 3.9, 0, 1.5} << 10 << -1
                               << "Для Ваших параметров подходит регулирующий гидроэлеватор ЭНС-02";
    QTest::newRow("no load") << "ENS" << Inputs{150, 70, 0, 6, 3, 1.5} << 11 << -2 << noSize;
    QTest::newRow("no load nozzle") << "ENS" << Inputs{150, 70, 0, 6, 3, 1.5} << 11 << 4
                                    << "Диаметр сопла (воронки) = 0,00 мм";
    QTest::newRow("no load, its reason") << "ENS" << Inputs{150, 70, 0, 6, 3, 1.5} << 11 << -1
                                         << "Диаметр сопла 0,00 мм вне ряда сопел ЭНС (больше 0 и до 18 мм)";
    QTest::newRow("steam P2 exactly P1/2") << "steam" << Inputs{0, 0, 500, 6, 3, 0} << 15 << 11
                                           << " Пропускная способность  Кv при Р2 менее Р1/2 = 6,7188 м3/час";
    QTest::newRow("steam P2 exactly P1/2, model")
        << "steam" << Inputs{0, 0, 500, 6, 3, 0} << 15 << -2 << "Вам подходит ТВУ-25/24.5 Kvy= 8,40";
    // Just above P1/2 the other formula gives the same coefficient: the two meet at P1/2.
    QTest::newRow("steam P2 just above P1/2") << "steam" << Inputs{0, 0, 500, 6, 3.0001, 0} << 15 << 11
                                              << " Пропускная способность  Кv при Р2 более Р1/2 = 6,7188 м3/час";
    QTest::newRow("steam P2 far below P1/2: as at P1/2")
        << "steam" << Inputs{0, 0, 500, 6, 0.5, 0} << 15 << 11
        << " Пропускная способность  Кv при Р2 менее Р1/2 = 6,7188 м3/час";
    QTest::newRow("steam flow of the largest model")
        << "steam" << Inputs{0, 0, 10000, 6, 2, 0} << 15 << -2 << "Вам подходит ТВУм-150/145 Kvy= 250,00";
    QTest::newRow("steam temperatures and resistance play no part")
        << "steam" << Inputs{70, 70, 500, 6, 2, -5} << 15 << -2 << "Вам подходит ТВУ-25/24.5 Kvy= 8,40";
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
    QCOMPARE(r.lines.size(), lineCount);
    QCOMPARE(r.lines.at(index < 0 ? r.lines.size() + index : index), expected);
}

void TestSizing::modelSelection_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<double>("R");
    QTest::addColumn<QStringList>("expected");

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
    QTest::newRow("mixing between 12 and 16") << "DMV" << 13.0 << QStringList{"ДМВ-32/31.5", "ДМВ-50/28", "ДМВ-50/26"};
    QTest::newRow("mixing equal to 16") << "DMV" << 16.0 << QStringList{"ДМВ-32/31.5", "ДМВ-50/28", "ДМВ-50/26"};
    QTest::newRow("mixing between 45 and 65") << "DMV" << 50.0 << QStringList{"ДМВ-100/65"};
    QTest::newRow("mixing equal to largest") << "DMV" << 65.0 << QStringList{"ДМВ-100/65"};
    QTest::newRow("mixing above largest") << "DMV" << 65.01 << QStringList{};
    QTest::newRow("mixing R 0") << "DMV" << 0.0 << QStringList{};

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

const Catalogue kValveCatalogue{
    {"ТВУ-15.Б-1", 1.0}, {"ТВУ-15.Б-1,6", 1.6}, {"ТВУ-25/6.5", 1.6},    {"ТВУ-25/8", 2.5},      {"ТВУ-25/12", 4.0},
    {"ТВУ-25/17", 6.3},  {"ТВУ-32/16", 6.3},    {"ТВУ-25/24.5", 8.4},   {"ТВУ-32/23", 10.0},    {"ТВУ-50/17.5", 10.0},
    {"ТВУ-50/20", 14.0}, {"ТВУ-32/29", 16.0},   {"ТВУ-50/28", 19.0},    {"ТВУ-32/31.5", 20.0},  {"ТВУ-50/30", 24.0},
    {"ТВУ-50/40", 36.0}, {"ТВУ-80/37", 36.0},   {"ТВУ-50/49.5", 40.0},  {"ТВУ-80/40", 40.0},    {"ТВУ-80/47", 50.0},
    {"ТВУ-80/55", 63.0}, {"ТВУ-80/76", 100.0},  {"ТВУм-100/95", 125.0}, {"ТВУм-150/145", 250.0}};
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

    const std::pair<const char*, const Catalogue*> catalogues[] = {
        {"TVU", &kValveCatalogue}, {"DMV", &kMixingCatalogue}, {"LDN", &kRegulatorCatalogue}};
    for (const auto& [table, catalogue] : catalogues) {
        QList<std::pair<double, QStringList>> groups;
        for (const auto& [name, kvy] : *catalogue) {
            if (groups.isEmpty() || groups.last().first != kvy)
                groups.append(std::make_pair(kvy, QStringList{}));
            groups.last().second << name;
        }
        for (int g = 0; g < groups.size(); ++g) {
            const double kvy = groups[g].first;
            const QStringList next = g + 1 < groups.size() ? groups[g + 1].second : QStringList{};
            QTest::addRow("%s equal to %g", table, kvy) << table << kvy << groups[g].second;
            QTest::addRow("%s just above %g", table, kvy) << table << kvy * (1 + 1e-9) << next;
        }
    }
}

void TestSizing::everyModel()
{
    QFETCH(QString, table);
    QFETCH(double, R);
    QFETCH(QStringList, expected);
    QCOMPARE(modelNames(table, core::selectModels(coefficients(table), R)), expected);
}

void TestSizing::hydroelevatorSizes_data()
{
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

    const QString zeroResistance = QStringLiteral(
        "Сопротивление системы равно нулю: диаметр горловины элеватора не определен.");
    const QString outOfRange = QStringLiteral(
        "Введенные числа слишком велики или слишком малы: результат расчета выходит за пределы вычислимых значений.");
    QTest::newRow("ENS H = 0") << "ENS" << Inputs{150, 70, 0.5, 6, 3, 0} << zeroResistance
                               << QStringList{"Расход сетевой воды на отопление = 6,23 т/час",
                                              "Расчетный коэффициент смешения = 2,20",
                                              "Распологаемый перепад на вводе = 30,00 м"};
    QTest::newRow("ENS H = 0, Q = 0") << "ENS" << Inputs{150, 70, 0, 6, 3, 0} << zeroResistance
                                      << QStringList{"Расход сетевой воды на отопление = 0,00 т/час",
                                                     "Расчетный коэффициент смешения = 2,20",
                                                     "Распологаемый перепад на вводе = 30,00 м"};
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
    QCOMPARE(r.message, QStringLiteral("Неправильный ввод данных.!!!\n") + cause);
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
    for (const char* method : {"TVU", "DMV", "LDN"}) {
        QTest::addRow("%s difference eaten by the resistance", method)
            << method << Inputs{150, 70, 0.5, 6, 3, 30} << noDifference << In::Resistance;
        QTest::addRow("%s difference below nothing", method)
            << method << Inputs{150, 70, 0.5, 6, 5, 20} << noDifference << In::Resistance;
    }
    // The hydroelevator needs no difference left: it works from the whole head.
    const QString flow = QStringLiteral("Весовой расход пара должен быть больше нуля");
    const QString steamPressure = QStringLiteral("Давление пара должно быть больше нуля");
    QTest::newRow("steam flow -500") << "steam" << Inputs{0, 0, -500, 6, 2, 0} << flow << In::Load;
    QTest::newRow("steam flow 0") << "steam" << Inputs{0, 0, 0, 6, 2, 0} << flow << In::Load;
    QTest::newRow("steam equal pressures") << "steam" << Inputs{0, 0, 500, 6, 6, 0} << pressures << In::InletPressure;
    QTest::newRow("steam outlet above inlet")
        << "steam" << Inputs{0, 0, 500, 4, 6, 0} << pressures << In::InletPressure;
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
    auto required = [](const char* head) {
        return QStringLiteral("Необходимый напор перед элеватором = %1 м").arg(head);
    };
    // u = 55 / 25 = 2,2; 1,4 x 1,5 x 3,2^2 = 21,504
    QTest::newRow("150/70, H 1,5: 21,50 m, ЭНС-03")
        << Inputs{150, 70, 0.5, 6, 3, 1.5} << (QStringList{required("21,50")} + result + QStringList{fits + "ЭНС-03"});
    QTest::newRow("P2 5: head 10 m below 21,50 m")
        << Inputs{150, 70, 0.5, 6, 5, 1.5}
        << (QStringList{"Диаметр сопла (воронки) = 13,47 мм", required("21,50")} + result
            + QStringList{unfit, "Перепад на вводе 10,00 м меньше необходимого напора 21,50 м"});
    QTest::newRow("head 21,40 m, just below 21,50 m")
        << Inputs{150, 70, 0.5, 5.14, 3, 1.5}
        << (QStringList{required("21,50")} + result
            + QStringList{unfit, "Перепад на вводе 21,40 м меньше необходимого напора 21,50 м"});
    QTest::newRow("head 21,60 m, just above 21,50 m")
        << Inputs{150, 70, 0.5, 5.16, 3, 1.5}
        << (QStringList{required("21,50")} + result + QStringList{fits + "ЭНС-03"});
    // u = 35 / 25 = 1,4; 1,4 x 1,5 x 2,4^2 = 12,096
    QTest::newRow("130/70: 12,10 m") << Inputs{130, 70, 0.5, 6, 3, 1.5}
                                     << (QStringList{required("12,10")} + result + QStringList{fits + "ЭНС-03"});
    QTest::newRow("130/70, head 12,00 m, just below 12,10 m")
        << Inputs{130, 70, 0.5, 4.2, 3, 1.5}
        << (QStringList{required("12,10")} + result
            + QStringList{unfit, "Перепад на вводе 12,00 м меньше необходимого напора 12,10 м"});
    QTest::newRow("130/70, head 12,20 m, just above 12,10 m")
        << Inputs{130, 70, 0.5, 4.22, 3, 1.5}
        << (QStringList{required("12,10")} + result + QStringList{fits + "ЭНС-05"});
    // u = 10 / 25 = 0,4; 1,4 x 2 x 1,4^2 = 5,488: the head's own limit of 6 m fails first
    QTest::newRow("105/70, H 2: 5,49 m, head below 6 m")
        << Inputs{105, 70, 0.5, 3.55, 3, 2}
        << (QStringList{required("5,49")} + result
            + QStringList{unfit, "Перепад на вводе 5,50 м вне пределов работы элеватора (от 6 до 40 м)"});
    // No mixing: no coefficient, no diameters, no fault.
    QTest::newRow("90/70, Q 0,1: no mixing")
        << Inputs{90, 70, 0.1, 6, 3, 1.5}
        << QStringList{"Расход сетевой воды на отопление = 4,98 т/час",
                       "Распологаемый перепад на вводе = 30,00 м",
                       "",
                       "Результат подбора:",
                       "",
                       unfit,
                       "Нет смешения: нужна подача выше 95 °C и обратная ниже 95 °C, задано 90,00/70,00"};
    QTest::newRow("return at 95")
        << Inputs{150, 95, 0.5, 6, 3, 1.5}
        << QStringList{"Расход сетевой воды на отопление = 9,06 т/час",
                       "Распологаемый перепад на вводе = 30,00 м",
                       "",
                       "Результат подбора:",
                       "",
                       unfit,
                       "Нет смешения: нужна подача выше 95 °C и обратная ниже 95 °C, задано 150,00/95,00"};
}

void TestSizing::hydroelevator()
{
    QFETCH(Inputs, in);
    QFETCH(QStringList, tail);
    const SelectionOutcome r = run("ENS", in);
    QVERIFY2(r.done(), qPrintable(r.message));
    QCOMPARE(r.lines.mid(r.lines.size() - tail.size()), tail);
    QCOMPARE(r.lines.count(QStringLiteral("Результат подбора:")), 1);
}

void TestSizing::requiredHead_data()
{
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
    QVERIFY(qAbs(core::requiredHead(H, u) - head) < 1e-12);
}

// When no model is listed the list ends with the family's conclusion and its reason; an
// authority below 0,5 is pointed out after the models.
void TestSizing::conclusions_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<Inputs>("in");
    QTest::addColumn<QStringList>("tail");

    auto above = [](const char* R, const char* kvy, const char* model) {
        return QStringLiteral("Требуемая R = %1 м3/час больше наибольшей Kvy= %2 м3/час (%3)").arg(R, kvy, model);
    };
    const QString notPositive = QStringLiteral("Требуемая R = 0,00 м3/час не больше нуля");
    const QString valve = QStringLiteral("Для Ваших параметров клапан не подобран");
    const QString mixing = QStringLiteral("Для Ваших параметров смесительный клапан не подобран");
    const QString regulator = QStringLiteral("Для Ваших параметров регулятор не подобран");
    const QString absolute = QStringLiteral("Давления пара приняты абсолютными (кгс/см2).");
    auto warning = [](const char* authority) {
        return QStringLiteral("Внимание: авторитет %1 < 0,5, клапан велик: меньший клапан или регулятор перепада")
            .arg(authority);
    };

    QTest::newRow("valve Q 50") << "TVU" << Inputs{150, 70, 50, 6, 3, 1.5}
                                << QStringList{"", valve, above("442,87", "250,00", "ТВУм-150/145")};
    QTest::newRow("valve no load") << "TVU" << Inputs{150, 70, 0, 6, 3, 1.5} << QStringList{"", valve, notPositive};
    QTest::newRow("mixing valve 8 Gcal/h") << "DMV" << Inputs{150, 70, 8, 6, 3, 1.5}
                                           << QStringList{"Условная пропускная способность клапана = 70,86 м3/час", "",
                                                          mixing, above("70,86", "65,00", "ДМВ-100/65")};
    QTest::newRow("mixing valve Q 10") << "DMV" << Inputs{150, 70, 10, 6, 3, 1.5}
                                       << QStringList{"", mixing, above("88,57", "65,00", "ДМВ-100/65")};
    QTest::newRow("mixing valve no load")
        << "DMV" << Inputs{150, 70, 0, 6, 3, 1.5} << QStringList{"", mixing, notPositive};
    QTest::newRow("regulator Q 10") << "LDN" << Inputs{150, 70, 10, 6, 3, 1.5}
                                    << QStringList{"", regulator, above("88,57", "63,00", "ЛДН-80.63.2.1")};
    QTest::newRow("regulator no load") << "LDN" << Inputs{150, 70, 0, 6, 3, 1.5}
                                       << QStringList{"", regulator, notPositive};
    // Kv = 1343,7685, R = 1612,52
    QTest::newRow("steam 100 000 kg/h") << "steam" << Inputs{0, 0, 100000, 6, 2, 0}
                                        << QStringList{"", valve, above("1612,52", "250,00", "ТВУм-150/145"), absolute};
    QTest::newRow("steam 20 000 kg/h") << "steam" << Inputs{0, 0, 20000, 6, 2, 0}
                                       << QStringList{"", valve, above("322,50", "250,00", "ТВУм-150/145"), absolute};
    // G = 0,06 t/h, R = 0,04: the smallest valve, far too large
    QTest::newRow("valve 0,005 Gcal/h, authority 0,03")
        << "TVU" << Inputs{150, 70, 0.005, 6, 3, 1.5}
        << QStringList{"", "Вам подходит ТВУ-15.Б-1 Kvy= 1,00" + kAuthority + "0,03", warning("0,03")};
    QTest::newRow("mixing valve 0,02 Gcal/h, authority 0,30")
        << "DMV" << Inputs{150, 70, 0.02, 6, 3, 1.5}
        << QStringList{"", "Вам подходит ДМВ-15.Б-1 Kvy= 1,00" + kAuthority + "0,30", warning("0,30")};
    QTest::newRow("valve, two models of authority 0,87: no warning")
        << "TVU" << Inputs{150, 70, 0.5, 6, 3, 1.5}
        << QStringList{"", "Вам подходит ТВУ-25/17 Kvy= 6,30" + kAuthority + "0,87",
                       "Вам подходит ТВУ-32/16 Kvy= 6,30" + kAuthority + "0,87"};
}

void TestSizing::conclusions()
{
    QFETCH(QString, method);
    QFETCH(Inputs, in);
    QFETCH(QStringList, tail);
    const SelectionOutcome r = run(method, in);
    QVERIFY2(r.done(), qPrintable(r.message));
    QCOMPARE(r.lines.mid(r.lines.size() - tail.size()), tail);
}

void TestSizing::regulatorNotChosen_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("range");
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
    QCOMPARE(r.input, type == 0 ? core::SelectionInput::RegulatorType : core::SelectionInput::SettingRange);
    QVERIFY(r.lines.isEmpty());
}

void TestSizing::tablesAsBuiltForEveryRun()
{
    const auto valves = core::valveModelTable();
    QCOMPARE(valves.size(), 25);
    QCOMPARE(valves.first().name, QStringLiteral("ТВУ-"));
    QCOMPARE(valves.first().Kvy, 0.0);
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
core::SelectionForm exampleForm(const Texts& texts, const Items& items)
{
    core::SelectionForm form;
    form[In::InletPressure] = {"6", 3, "кг/см2"};
    form[In::OutletPressure] = {"3", 3, "кг/см2"};
    form[In::SupplyTemperature].text = "150";
    form[In::ReturnTemperature].text = "70";
    form[In::Load] = {"0,5", 2, "Гкал/час"};
    form[In::Resistance] = {"1,5", 1, "М.в,стб."};
    form[In::RegulatorType].item = 1;
    form[In::SettingRange].item = 2;
    for (const auto& [id, text] : texts)
        form[id].text = text;
    for (const auto& [id, item] : items)
        form[id].item = item;
    return form;
}

Q_DECLARE_METATYPE(core::SelectionMode)

// From the texts and list items of the window to the answer: the unit lists checked in their
// order, the numbers read in theirs and converted, the method of the mode run; a refusal names
// its input and the control the keyboard goes to.
void TestSizing::selectionFromTheWindowsTexts_data()
{
    QTest::addColumn<core::SelectionMode>("mode");
    QTest::addColumn<Texts>("texts");
    QTest::addColumn<Items>("items");
    QTest::addColumn<QString>("message"); // empty: done
    QTest::addColumn<QString>("target");  // the control the keyboard goes to
    QTest::addColumn<QString>("lastLine");

    using M = core::SelectionMode;
    const QString resistance = QStringLiteral("Выберите величину сопротивления системы");
    const QString pressure = QStringLiteral("Выберите величину измерения давления");
    const QString load = QStringLiteral("Выберите величину измерения нагрузки");
    const QString badNumber = QStringLiteral("Неправильный ввод данных. Дробные числа вводяться через запятую!!!");
    const QString hydroFits = QStringLiteral("Для Ваших параметров подходит регулирующий гидроэлеватор ЭНС-03");

    QTest::newRow("example") << M::Hydroelevator << Texts{} << Items{} << ""
                             << "" << hydroFits;
    QTest::newRow("every unit unchosen: resistance first")
        << M::Hydroelevator << Texts{}
        << Items{{In::Resistance, 0}, {In::InletPressure, 0}, {In::OutletPressure, 0}, {In::Load, 0}} << resistance
        << "ComboBox1"
        << "";
    QTest::newRow("pressures and load unchosen: inlet first")
        << M::ControlValve << Texts{} << Items{{In::InletPressure, 0}, {In::OutletPressure, 0}, {In::Load, 0}}
        << pressure << "ComboBox2"
        << "";
    QTest::newRow("outlet unchosen") << M::MixingValve << Texts{} << Items{{In::OutletPressure, 0}} << pressure
                                     << "ComboBox3"
                                     << "";
    QTest::newRow("load unchosen, water") << M::ControlValve << Texts{} << Items{{In::Load, 0}} << load << "ComboBox4"
                                          << "";
    QTest::newRow("load unchosen, steam") << M::ControlValve << Texts{{In::Load, "500"}, {In::OutletPressure, "2"}}
                                          << Items{{In::Load, 0}, {In::Medium, 1}} << ""
                                          << ""
                                          << "Давления пара приняты абсолютными (кгс/см2).";
    QTest::newRow("bad numbers: the first in reading order")
        << M::Hydroelevator << Texts{{In::Resistance, "x"}, {In::InletPressure, "6.0"}, {In::ReturnTemperature, ""}}
        << Items{} << badNumber << "Edit4"
        << "";
    QTest::newRow("unit before number") << M::Hydroelevator << Texts{{In::Load, "0.5"}}
                                        << Items{{In::OutletPressure, 0}} << pressure << "ComboBox3"
                                        << "";
    QTest::newRow("conversion overflows")
        << M::MixingValve << Texts{{In::InletPressure, "1E308"}} << Items{{In::InletPressure, 2}}
        << "Неправильный ввод данных.!!!\nВведенные числа слишком велики или слишком малы: результат расчета выходит "
           "за "
           "пределы вычислимых значений."
        << "Edit1"
        << "";
    QTest::newRow("MW and MPa converted")
        << M::ControlValve << Texts{{In::Load, "0,5815"}, {In::InletPressure, "0,588399"}}
        << Items{{In::Load, 1}, {In::InletPressure, 2}} << ""
        << ""
        << "Вам подходит ТВУ-32/16 Kvy= 6,30" + kAuthority + "0,87";
    QTest::newRow("regulator lists") << M::Regulator << Texts{} << Items{} << ""
                                     << ""
                                     << "Вам подходит ЛДН-32.6,3.2.1 Kvy= 6,30";
    QTest::newRow("regulator without type")
        << M::Regulator << Texts{} << Items{{In::RegulatorType, 0}} << "Выбраны не все параметры!"
        << "ComboBox5"
        << "";
    QTest::newRow("regulator without range")
        << M::Regulator << Texts{} << Items{{In::SettingRange, 0}} << "Выбраны не все параметры!"
        << "ComboBox6"
        << "";
}

void TestSizing::selectionFromTheWindowsTexts()
{
    QFETCH(core::SelectionMode, mode);
    QFETCH(Texts, texts);
    QFETCH(Items, items);
    QFETCH(QString, message);
    QFETCH(QString, target);
    QFETCH(QString, lastLine);

    const core::SelectionOutcome r = core::runSelection(mode, exampleForm(texts, items));
    if (message.isEmpty()) {
        QVERIFY2(r.done(), qPrintable(r.message));
        QCOMPARE(r.lines.last(), lastLine);
        return;
    }
    QVERIFY(r.refused());
    QCOMPARE(r.message, message);
    QVERIFY(r.lines.isEmpty());
    QCOMPARE(core::keyboardTarget(r), target);
}

QTEST_GUILESS_MAIN(TestSizing)
#include "tst_sizing.moc"
