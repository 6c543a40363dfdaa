#pragma once
// The result lines of known selections, kept once for the sizing tests of the core and the
// tests of the selection window, which reach the same lines by typing the inputs.

#include <QString>
#include <QStringList>

namespace sizingcases {

inline const QString kAuthority = QStringLiteral(" \"авторитет\" =");

// The maker's example: 150/70 C, 0,5 Gcal/h, 6 -> 3 kgf/cm2, 1,5 m of water column.
inline QStringList hydroelevatorExample()
{
    return {"Расход сетевой воды на отопление = 6,23 т/час",
            "Расчетный коэффициент смешения = 2,20",
            "Распологаемый перепад на вводе = 30,00 м",
            "Диаметр горловины (камеры смешения) = 34,29 мм",
            "Диаметр сопла (воронки) = 10,24 мм",
            "",
            "Результат подбора:",
            "",
            "Для Ваших параметров подходит регулирующий гидроэлеватор ЭНС-03"};
}

// The selection window's start values with the pressures in bar (4 and 3,8 bar).
inline QStringList hydroelevatorDefaultsInBar()
{
    return {"Расход сетевой воды на отопление = 1,77 т/час",
            "Расчетный коэффициент смешения = 0,80",
            "Распологаемый перепад на вводе = 2,04 м",
            "Диаметр горловины (камеры смешения) = 15,18 мм",
            "Диаметр сопла (воронки) = 10,69 мм",
            "",
            "Результат подбора:",
            "",
            "Для Ваших параметров регулирующий гидроэлеватор не подходит"};
}

inline QStringList controlValveExample()
{
    return {"Расход сетевой воды = 6,23 т/час",
            "Перепад давления на клапане с учетом падения давления = 2,85 кгс/см2",
            "Пропускная способность клапана = 3,69 м3/час",
            "Условная пропускная способность клапана = 4,43 м3/час",
            "",
            "Вам подходит ТВУ-25/17 Kvy= 6,30" + kAuthority + "0,87",
            "Вам подходит ТВУ-32/16 Kvy= 6,30" + kAuthority + "0,87"};
}

// Steam, 500 kg/h, 6 -> 2 kgf/cm2: critical flow, the volume taken at P1/2 = 3.
inline QStringList steamBelowHalfInlet()
{
    return {" Справочные данные ",
            " Объемный вес пара при исходном давлении = 0,3135 м3/кг",
            " Объемный вес воды при исходном давлении = 0,0014 м3/кг",
            " тепень сухости пара Х,частей = 0,9000",
            " Объемный вес пара при выходном давлении = 0,8810 м3/кг",
            " Объемный вес воды при выходном давлении = 0,0011 м3/кг",
            " Расчетные данные ",
            " Объемный вес вход (уд.объем расчетный) = 0,2823 м3/кг",
            " Объемный вес выход (уд.объем расчетный) = 0,7930 м3/кг",
            " Объемный расход входа V1 = 141,1478 м3/час",
            " ООбъемный расход выхода V2 = 396,5020 м3/час",
            // sqrt(2 x 0,5416 / 6) x 500 / 31,62
            " Пропускная способность  Кv при Р2 менее Р1/2 = 6,7188 м3/час",
            "",
            "Вам подходит ТВУ-25/24.5 Kvy= 8,40"};
}

// The example with 1,5 Gcal/h: three mixing valves of the same Kvy.
inline QStringList mixingValveThreeModels()
{
    return {"Расход сетевой воды = 18,69 т/час",
            "Перепад давления на клапане с учетом падения давления = 2,85 кгс/см2",
            "Пропускная способность клапана = 11,07 м3/час",
            "Условная пропускная способность клапана = 13,29 м3/час",
            "",
            "Вам подходит ДМВ-32/31.5 Kvy= 16,00" + kAuthority + "0,90",
            "Вам подходит ДМВ-50/28 Kvy= 16,00" + kAuthority + "0,90",
            "Вам подходит ДМВ-50/26 Kvy= 16,00" + kAuthority + "0,90"};
}

// The example for a regulator of the given designation (family, size and range).
inline QStringList regulatorExample(const QString& designation)
{
    return {"Расход сетевой воды = 6,23 т/час",
            "Перепад давления на регуляторе с учетом падения давления = 2,85 кгс/см2",
            "Пропускная способность регулятора = 3,69 м3/час",
            "Условная пропускная способность регулятора = 4,43 м3/час",
            "",
            "Вам подходит " + designation + " Kvy= 6,30"};
}

} // namespace sizingcases
