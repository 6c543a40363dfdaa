#pragma once
// The result lines of known selections, kept once for the sizing tests of the core and the
// tests of the selection window, which reach the same lines by typing the inputs.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace sizingcases {

inline const QString kAuthority = QStringLiteral(" \"авторитет\" =");
// The last line of every sizing with the pressures taken as typed.
inline const QString kAbsoluteBasis = QStringLiteral("Давления приняты абсолютными (кгс/см2).");
// The example's valve on the supply pipe: after it 3 + 0,15 kgf/cm2, below the 4,85 at which
// water of 150 C boils (IAPWS-IF97).
inline const QString kExampleFlashing = QStringLiteral(
    "Внимание: вода вскипает за клапаном: 3,15 < 4,85 кгс/см2 (абс.) при 150 °C");
inline const QString kNoRegulatorWarning = QStringLiteral(
    "Внимание: без ЛДН на вводе клапан не регулирует; подберите ЛДН");

// The lines a sizing adds after the lines of the maker's method and of the earlier checks, and
// before the basis line: the choked flow sized, the regulator's pipe and its water's checks,
// incipient cavitation, the lift, the water's velocity, the noise, the steam from a heat load,
// the drop across the valve a ЛДН protects and the model recommended. From the first of them
// to the basis line every line is one of these (the regulator's flashing and choking among
// them).
inline bool isAddedLine(const QString& line)
{
    static const QRegularExpression added(QStringLiteral(
        "^(Расчет на предельный перепад |С учетом запирания потока |Внимание: начало кавитации |Ход штока: |"
        "Внимание: при минимальной нагрузке ход штока |Внимание: скорость воды выше |Внимание: шум выше |"
        "Расход пара по тепловой нагрузке |Перепад на регулирующем клапане = |Регулятор установлен на |Рекомендуется |"
        "Для Ваших параметров регулятор не подобран: настройка )|: скорость воды [0-9,]+ м/с$|: шум [0-9]+ дБА на 1 "
        "м$"));
    return added.match(line).hasMatch();
}
// The lines of a sizing as they were before the added ones: up to the first added line, and the
// basis line.
inline QStringList specifiedLines(const QStringList& lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (isAddedLine(lines[i]))
            return lines.mid(0, i) + QStringList{lines.last()};
    return lines;
}
// The added lines: from the first of them to the basis line.
inline QStringList addedLines(const QStringList& lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (isAddedLine(lines[i]))
            return lines.mid(i, lines.size() - 1 - i);
    return {};
}
// A known selection's specified lines (the basis line last) followed by the added ones.
inline QStringList withAdded(const QStringList& specified, const QStringList& added)
{
    return specified.mid(0, specified.size() - 1) + added + QStringList{specified.last()};
}

// The added lines' figures come from tests/core/sizing_reference.py (python3-iapws,
// python3-fluids); tst_sizingdepth checks them against it case by case.
inline const QString kFast = QStringLiteral("Внимание: скорость воды выше 3 м/с: шум и эрозия");
inline const QString kOnSupply = QStringLiteral("Регулятор установлен на подающем трубопроводе");
// The example's water of 150 C, 6 kgf/cm2 before the valve on the supply: dp_max = 0,81 (6 -
// FF 4,855) = 1,25 with FF = 0,919; G / sqrt(1,25) = 5,58, R = 6,70.
inline const QString kExampleChokedSizing = QStringLiteral(
    "Расчет на предельный перепад 1,25 кгс/см2: Kv = 5,58, R = 6,70 м3/час");

// The maker's example: 150/70 C, 0,5 Gcal/h, 6 -> 3 kgf/cm2, 1,5 m of water column.
inline QStringList hydroelevatorExample()
{
    return {"Расход сетевой воды на отопление = 6,23 т/час", "Расчетный коэффициент смешения = 2,20",
            "Распологаемый перепад на вводе = 30,00 м", "Диаметр горловины (камеры смешения) = 34,29 мм",
            "Диаметр сопла (воронки) = 10,24 мм",
            // 1,4 x 1,5 x (1 + 2,2)^2 = 21,504
            "Необходимый напор перед элеватором = 21,50 м", "", "Результат подбора:", "",
            "Для Ваших параметров подходит регулирующий гидроэлеватор ЭНС-03", kAbsoluteBasis};
}

// The selection window's start values with the pressures in bar (4 and 3,8 bar).
inline QStringList hydroelevatorDefaultsInBar()
{
    return {"Расход сетевой воды на отопление = 1,77 т/час", "Расчетный коэффициент смешения = 0,80",
            "Распологаемый перепад на вводе = 2,04 м", "Диаметр горловины (камеры смешения) = 15,18 мм",
            "Диаметр сопла (воронки) = 10,69 мм",
            // 1,4 x 1 x (1 + 0,8)^2 = 4,536
            "Необходимый напор перед элеватором = 4,54 м", "", "Результат подбора:", "",
            "Для Ваших параметров регулирующий гидроэлеватор не подходит",
            "Перепад на вводе 2,04 м вне пределов работы элеватора (от 6 до 40 м)", kAbsoluteBasis};
}

inline QStringList controlValveExample()
{
    return {"Расход сетевой воды = 6,23 т/час", "Перепад давления на клапане с учетом падения давления = 2,85 кгс/см2",
            "Пропускная способность клапана = 3,69 м3/час", "Условная пропускная способность клапана = 4,43 м3/час", "",
            "Вам подходит ТВУ-25/17 Kvy= 6,30" + kAuthority + "0,87",
            "Вам подходит ТВУ-32/16 Kvy= 6,30" + kAuthority + "0,87",
            // 6,23^2 / 6,3^2 / (6 - 3)
            "Авторитет без регулятора перепада на вводе = 0,33", kNoRegulatorWarning, kExampleFlashing,
            "Поставьте клапан на обратный трубопровод или поднимите давление за ним", kAbsoluteBasis};
}
// Its added lines: the choked flow needs ТВУ-25/24.5, whose lift at the design flow and at the
// window's 30 % follow; the velocities of the listed models and of ТВУ-25/24.5 (917,1 kg/m3);
// no noise, the water flashing.
inline QStringList controlValveExampleAdded()
{
    return {kExampleChokedSizing,
            "С учетом запирания потока подходит ТВУ-25/24.5 Kvy= 8,40",
            "Ход штока: при расчетном расходе 90 %, при минимальном 59 %",
            "ТВУ-25/17 (Ду 25): скорость воды 3,8 м/с",
            kFast,
            "ТВУ-32/16 (Ду 32): скорость воды 2,3 м/с",
            "ТВУ-25/24.5 (Ду 25): скорость воды 3,8 м/с",
            kFast};
}

// Steam, 500 kg/h, 6 -> 2 kgf/cm2: critical flow, the volume taken at P1/2 = 3.
inline QStringList steamBelowHalfInlet()
{
    return {" Справочные данные ", " Объемный вес пара при исходном давлении = 0,3135 м3/кг",
            " Объемный вес воды при исходном давлении = 0,0014 м3/кг", " тепень сухости пара Х,частей = 0,9000",
            " Объемный вес пара при выходном давлении = 0,8810 м3/кг",
            " Объемный вес воды при выходном давлении = 0,0011 м3/кг", " Расчетные данные ",
            " Объемный вес вход (уд.объем расчетный) = 0,2823 м3/кг",
            " Объемный вес выход (уд.объем расчетный) = 0,7930 м3/кг", " Объемный расход входа V1 = 141,1478 м3/час",
            " ООбъемный расход выхода V2 = 396,5020 м3/час",
            // sqrt(2 x 0,5416 / 6) x 500 / 31,62
            " Пропускная способность  Кv при Р2 менее Р1/2 = 6,7188 м3/час",
            "Условная пропускная способность клапана = 8,06 м3/час", "", "Вам подходит ТВУ-25/24.5 Kvy= 8,40",
            // V2 / 3600 / (pi 0,025^2 / 4); c = sqrt(1,125 x 2 x 98066,5 x 0,7930) = 418 m/s
            "ТВУ-25/24.5 (Ду 25): скорость пара на выходе 224 м/с, M = 0,54",
            // Ду 32: M = 0,33; Ду 40: 88 m/s, M = 0,21
            "Внимание: M > 0,3 — шум и эрозия; за клапаном труба не меньше Ду 40", kAbsoluteBasis};
}
inline QStringList steamBelowHalfInletAdded()
{
    return {"ТВУ-25/24.5: шум 71 дБА на 1 м"};
}

// The example with 1,5 Gcal/h: three mixing valves of the same Kvy.
inline QStringList mixingValveThreeModels()
{
    return {"Расход сетевой воды = 18,69 т/час", "Перепад давления на клапане с учетом падения давления = 2,85 кгс/см2",
            "Пропускная способность клапана = 11,07 м3/час", "Условная пропускная способность клапана = 13,29 м3/час",
            "", "Вам подходит ДМВ-32/31.5 Kvy= 16,00" + kAuthority + "0,90",
            "Вам подходит ДМВ-50/28 Kvy= 16,00" + kAuthority + "0,90",
            "Вам подходит ДМВ-50/26 Kvy= 16,00" + kAuthority + "0,90",
            // 18,69^2 / 16^2 / (6 - 3)
            "Авторитет без регулятора перепада на вводе = 0,45", kNoRegulatorWarning, kExampleFlashing, kAbsoluteBasis};
}
// Its added lines: the choked flow needs ДМВ-50/34 (24).
inline QStringList mixingValveThreeModelsAdded()
{
    return {"Расчет на предельный перепад 1,25 кгс/см2: Kv = 16,74, R = 20,09 м3/час",
            "С учетом запирания потока подходит ДМВ-50/34 Kvy= 24,00",
            "ДМВ-32/31.5 (Ду 32): скорость воды 7,0 м/с",
            kFast,
            "ДМВ-50/28 (Ду 50): скорость воды 2,9 м/с",
            "ДМВ-50/26 (Ду 50): скорость воды 2,9 м/с",
            "ДМВ-50/34 (Ду 50): скорость воды 2,9 м/с"};
}

// The example for a regulator of the given designation (family, size and range), followed by
// the lines of its setting.
inline QStringList regulatorExample(const QString& designation, const QStringList& setting)
{
    return QStringList{"Расход сетевой воды = 6,23 т/час",
                       "Перепад давления на регуляторе с учетом падения давления = 2,85 кгс/см2",
                       "Пропускная способность регулятора = 3,69 м3/час",
                       "Условная пропускная способность регулятора = 4,43 м3/час",
                       "",
                       "Вам подходит " + designation + " Kvy= 6,30"}
    + setting + QStringList{kAbsoluteBasis};
}

// The settings of the example's regulators: the differential regulator holds the system's
// 1,5 m (0,0147 MPa), below every range; the regulator "after itself" the 3,15 kgf/cm2 after
// it, 2,1168 as gauge (0,2076 MPa); the regulator "before itself" the 5,85 before it on the
// return, 4,8168 as gauge (0,4724 MPa).
inline QStringList ldnExampleSetting(const QString& range)
{
    return {"Настройка регулятора = 0,015 МПа", "Внимание: настройка вне диапазона " + range,
            "Ни один диапазон не подходит"};
}
inline QStringList lm1ExampleSettingInRange1()
{
    return {"Настройка регулятора = 0,208 МПа", "Внимание: настройка вне диапазона от 0,04 МПа до 0,16 МПа",
            "Подходит диапазон от 0,1 МПа до 0,4 МПа"};
}
inline QStringList lm2ExampleSettingInRange2()
{
    return {"Настройка регулятора = 0,472 МПа", "Внимание: настройка вне диапазона от 0,1 МПа до 0,4 МПа",
            "Подходит диапазон от 0,3 МПа до 0,7 МПа"};
}

// The example regulators' added lines: on the supply the water of 150 C flashes and chokes and
// the regulator of Kvy 10 (code `size`, "-32.10") passes it; the differential regulator's
// setting lies in no range, and none is offered; the regulator "after itself" is recommended
// with the range that holds its setting. On the return ("before itself") 70 C water starts to
// cavitate: xF = 2,85 / (5,85 - 0,318) = 0,52 above xFz = 0,46.
inline QStringList ldnExampleAdded(const QString& range)
{
    return {kOnSupply, kExampleFlashing, kExampleChokedSizing,
            "С учетом запирания потока подходит ЛДН-32.10" + range + " Kvy= 10,00",
            "Для Ваших параметров регулятор не подобран: настройка 0,015 МПа вне диапазонов"};
}
inline QStringList lm1ExampleAddedInRange1()
{
    return {kOnSupply, kExampleFlashing, kExampleChokedSizing,
            "С учетом запирания потока подходит ЛМ-1-32.10.1.1 Kvy= 10,00", "Рекомендуется ЛМ-1-32.10.2.1"};
}
inline QStringList lm2ExampleAddedInRange2()
{
    return {"Регулятор установлен на обратном трубопроводе",
            "Внимание: начало кавитации xF = 0,52 > xFz = 0,46: шум и износ затвора", "Рекомендуется ЛМ-2-32.6,3.3.1"};
}

} // namespace sizingcases
