#pragma once
// The four sizing methods of the selection window: hydroelevator (ЭНС), shut-off and
// control valve (ТВУ, water and steam), three-way mixing valve (ДМВ) and direct-acting
// regulator (ЛДН, ЛМ-1, ЛМ-2), and the one way from the window's inputs to their answer.
// Each method returns its answer as values (sizingresult.h) and the lines of the result list
// rendered from them; a step whose value is infinite or undefined stops the method, and what
// it worked out before, with its lines, stays.

#include "core/base/outcome.h"
#include "core/selection/selectioninputs.h"
#include "core/selection/sizingresult.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace core {

// What a refusal is about, and so where the keyboard goes: an input's field or list, or the
// unit list of a number (its unit not chosen). An input alone names its field or list.
struct KeyboardTarget {
    constexpr KeyboardTarget(SelectionInput input, bool unitList = false) : input(input), unitList(unitList) {}
    SelectionInput input;
    bool unitList = false;
    friend bool operator==(const KeyboardTarget&, const KeyboardTarget&) = default;
};

// The answer of a selection: its result and the lines rendered from it, or a refusal naming
// what it is about, or a fault (with what was worked out before it).
using SelectionOutcome = Outcome<KeyboardTarget, SizingResult>;

// The message of an arithmetic fault during conversion or sizing.
inline const char16_t* const kArithmeticFaultMessage = u"Неправильный ввод данных.!!!";
// The regulator's message when its type or setting range is not chosen.
inline const char16_t* const kRegulatorNotChosenMessage = u"Выбраны не все параметры!";

// Inputs no sizing can work with, refused before any line is written.
inline const char16_t* const kLoadNegativeMessage = u"Тепловая нагрузка не может быть отрицательной";
inline const char16_t* const kSteamFlowNotPositiveMessage = u"Весовой расход пара должен быть больше нуля";
inline const char16_t* const kSupplyNotAboveReturnMessage =
    u"Температура подачи должна быть выше температуры обратной воды";
inline const char16_t* const kResistanceNegativeMessage = u"Сопротивление системы не может быть отрицательным";
inline const char16_t* const kInletNotAboveOutletMessage =
    u"Давление на входе системы должно быть больше давления на выходе";
inline const char16_t* const kSteamPressureNotPositiveMessage = u"Давление пара должно быть больше нуля";
inline const char16_t* const kNoDifferenceLeftMessage =
    u"Сопротивление системы забирает весь перепад давления между входом и выходом: на клапан или регулятор "
    u"перепада не остается";

// The second line of an arithmetic fault's message: what made the calculation impossible.
inline const char16_t* const kOutOfRangeCause =
    u"Введенные числа слишком велики или слишком малы: результат расчета выходит за пределы вычислимых значений.";
// The whole message of an arithmetic fault with its cause.
QString arithmeticFaultMessage(const char16_t* cause);

// The reason when no model fits (the conclusion's line is in sizingresult.h): the required
// nominal coefficient R above the largest Kvy of the family's table (%1 R, %2 that Kvy, %3 its
// model), or not above 0 (%1 R).
inline const char16_t* const kAboveLargestKvyReason = u"Требуемая R = %1 м3/час больше наибольшей Kvy= %2 м3/час (%3)";
inline const char16_t* const kNotPositiveKvReason = u"Требуемая R = %1 м3/час не больше нуля";

// A valve whose authority is below this cannot control steadily.
inline constexpr double kLeastAuthority = 0.5;
// %1: the authority of the listed model.
inline const char16_t* const kLowAuthorityWarning =
    u"Внимание: авторитет %1 < 0,5, клапан велик: меньший клапан или регулятор перепада";

// The hydroelevator: the reasons when it does not fit. %1/%2: the supply and return temperatures.
inline const char16_t* const kNoMixingReason =
    u"Нет смешения: нужна подача выше 95 °C и обратная ниже 95 °C, задано %1/%2";
// %1: the available head.
inline const char16_t* const kHeadOutsideReason = u"Перепад на вводе %1 м вне пределов работы элеватора (от 6 до 40 м)";
// %1: the available head, %2: the required head.
inline const char16_t* const kHeadBelowRequiredReason = u"Перепад на вводе %1 м меньше необходимого напора %2 м";
// %1: the nozzle diameter.
inline const char16_t* const kNozzleOutsideReason = u"Диаметр сопла %1 мм вне ряда сопел ЭНС (больше 0 и до 18 мм)";

// The hydroelevator cannot be sized without the system's resistance.
inline const char16_t* const kResistanceNotPositiveMessage = u"Сопротивление системы должно быть больше нуля";

// The authority warning where the inlet's difference is small against the system's
// resistance: a smaller valve would not help (%1: the authority).
inline const char16_t* const kSmallDifferenceWarning =
    u"Внимание: авторитет %1 < 0,5: мал перепад на вводе для этой системы";

// The authority of the first listed valve when no differential regulator holds the
// difference across valve and system: the network's whole difference stands on it (%1).
inline const char16_t* const kAuthorityWithoutRegulatorLine = u"Авторитет без регулятора перепада на вводе = %1";
inline const char16_t* const kNoRegulatorWarning = u"Внимание: без ЛДН на вводе клапан не регулирует; подберите ЛДН";

// Water boiling after the valve: the pressure after it (%1) below the saturation pressure
// (%2, kgf/cm2 absolute) at the water's temperature (%3).
inline const char16_t* const kFlashingWarning =
    u"Внимание: вода вскипает за клапаном: %1 < %2 кгс/см2 (абс.) при %3 °C";
inline const char16_t* const kFlashingAdvice =
    u"Поставьте клапан на обратный трубопровод или поднимите давление за ним";
// The drop across the valve (%1) above the largest useful drop (%2), kgf/cm2.
inline const char16_t* const kChokedFlowWarning = u"Внимание: кавитация, запирание потока: перепад %1 > %2 кгс/см2";

// Steam at the valve's outlet: model (%1), its nominal diameter (%2), velocity (%3, m/s) and
// Mach number (%4); above the Mach limit for every listed model, the least pipe after the
// valve (%1: its nominal diameter), or that none of the row is enough (%1: the largest).
inline const char16_t* const kSteamVelocityLine = u"%1 (Ду %2): скорость пара на выходе %3 м/с, M = %4";
inline const char16_t* const kSteamMachWarning = u"Внимание: M > 0,3 — шум и эрозия; за клапаном труба не меньше Ду %1";
inline const char16_t* const kSteamMachNoPipeWarning =
    u"Внимание: M > 0,3 — шум и эрозия; за клапаном труба больше Ду %1";

// A sizing outside the family's ratings: the supply temperature (%1) above the family's (%2)
// limit (%3); the saturation temperature of the steam (%1) likewise; the inlet pressure as
// gauge (%1, MPa) above the nominal pressure (%2, MPa).
inline const char16_t* const kTemperatureAboveRatingReason = u"Температура подачи %1 °C выше допустимой для %2 %3 °C";
inline const char16_t* const kSteamTemperatureAboveRatingReason =
    u"Температура насыщения пара %1 °C выше допустимой для %2 %3 °C";
inline const char16_t* const kPressureAboveRatingReason = u"Давление на входе %1 МПа выше условного давления %2 МПа";

// Superheated steam: its temperature (%1) above the family's (%2) limit (%3); a temperature
// not above the saturation temperature (%1) at the inlet is no superheated steam.
inline const char16_t* const kSuperheatedTemperatureAboveRatingReason =
    u"Температура пара %1 °C выше допустимой для %2 %3 °C";
inline const char16_t* const kSteamNotSuperheatedMessage =
    u"Температура пара должна быть выше температуры насыщения %1 °C";
// A steam flow given as a heat load needs a load.
inline const char16_t* const kSteamLoadNotPositiveMessage = u"Тепловая нагрузка пара должна быть больше нуля";
// The steam's mass flow from its heat load: the load (%1, Gcal/h) and the flow (%2, kg/h).
inline const char16_t* const kSteamFromLoadLine = u"Расход пара по тепловой нагрузке %1 Гкал/час = %2 кг/час";

// The drop across the control valve a differential regulator protects (%1, kgf/cm2); one that
// leaves the regulator nothing is refused.
inline const char16_t* const kValveDropLine = u"Перепад на регулирующем клапане = %1 кгс/см2";
inline const char16_t* const kValveDropTooLargeMessage =
    u"Перепад на регулирующем клапане забирает весь перепад на регуляторе";
// The pipe a regulator stands on.
inline const char16_t* const kRegulatorOnSupplyLine = u"Регулятор установлен на подающем трубопроводе";
inline const char16_t* const kRegulatorOnReturnLine = u"Регулятор установлен на обратном трубопроводе";

// A choked flow sized on the largest useful drop (%1, kgf/cm2): the coefficient (%2) and the
// nominal one (%3, m3/h); the model that passes it (%1) with its Kvy (%2), or that none does.
inline const char16_t* const kChokedSizingLine = u"Расчет на предельный перепад %1 кгс/см2: Kv = %2, R = %3 м3/час";
inline const char16_t* const kChokedModelLine = u"С учетом запирания потока подходит %1 Kvy= %2";
inline const char16_t* const kChokedNoValveLine = u"С учетом запирания потока клапан не подобран";
inline const char16_t* const kChokedNoRegulatorLine = u"С учетом запирания потока регулятор не подобран";

// Incipient cavitation (IEC 60534-8-4): the pressure ratio xF (%1) above the incipient ratio
// at the inlet pressure xFz (%2).
inline const char16_t* const kIncipientCavitationWarning =
    u"Внимание: начало кавитации xF = %1 > xFz = %2: шум и износ затвора";

// The stem's lift of the recommended valve, %: at the design flow (%1) and at the least load
// (%2); below 10 % at the least load (%1) the valve regulates unsteadily.
inline const char16_t* const kLiftLine = u"Ход штока: при расчетном расходе %1 %, при минимальном %2 %";
inline const char16_t* const kLowLiftWarning =
    u"Внимание: при минимальной нагрузке ход штока %1 %: регулирование неустойчиво";
// The rangeability of the valves' equal-percentage characteristic, and the least lift that
// regulates steadily (a share of the stroke).
inline constexpr double kRangeability = 50;
inline constexpr double kLeastSteadyLift = 0.10;

// Water in a valve's nominal diameter: the model (%1), its DN (%2) and the velocity (%3, m/s);
// above kHighestWaterVelocity its warning.
inline const char16_t* const kWaterVelocityLine = u"%1 (Ду %2): скорость воды %3 м/с";
inline const char16_t* const kHighVelocityWarning = u"Внимание: скорость воды выше 3 м/с: шум и эрозия";
inline constexpr double kHighestWaterVelocity = 3.0;

// A valve's noise 1 m after it (%1 the model, %2 dB(A)); above kHighestNoise its warning.
inline const char16_t* const kNoiseLine = u"%1: шум %2 дБА на 1 м";
inline const char16_t* const kLoudNoiseWarning = u"Внимание: шум выше 85 дБА: глушитель или клапан больше";
inline constexpr double kHighestNoise = 85;
// Steam in the noise of IEC 60534-8-3, which knows dry gases and vapours (wet steam is taken as
// dry): its ratio of specific heats, also the Mach number's of superheated steam, and its
// molar mass, g/mol.
inline constexpr double kSteamGamma = 1.3;
inline constexpr double kWaterMolarMass = 18.015;
// The isentropic exponent of wet steam (Zeuner): 1,035 + 0,1 x for the dryness x.
inline constexpr double kWetSteamExponentBase = 1.035;
inline constexpr double kWetSteamExponentPerDryness = 0.1;
// kJ in one Gcal (the international table calorie).
inline constexpr double kKilojoulesPerGcal = 4.1868e6;

// The regulator recommended with the range that holds its setting (%1, its designation), and
// the end of the list where no range holds it (%1, MPa).
inline const char16_t* const kRecommendedLine = u"Рекомендуется %1";
inline const char16_t* const kNoRangeHoldsSettingLine =
    u"Для Ваших параметров регулятор не подобран: настройка %1 МПа вне диапазонов";
// Of models of one Kvy, the one recommended (%1) for its fewer warnings.
inline const char16_t* const kFewerWarningsLine = u"Рекомендуется %1: у него меньше предупреждений";

// The value a regulator holds (%1, MPa), and where it lies against the setting ranges (%1:
// the text of a range).
inline const char16_t* const kRegulatorSettingLine = u"Настройка регулятора = %1 МПа";
inline const char16_t* const kSettingOutsideRangeWarning = u"Внимание: настройка вне диапазона %1";
inline const char16_t* const kFittingRangeLine = u"Подходит диапазон %1";
inline const char16_t* const kNoFittingRangeLine = u"Ни один диапазон не подходит";

// Engineering figures of the sizing, in one place.
// One physical atmosphere, kgf/cm2: added to a gauge reading to make it absolute.
inline constexpr double kAtmosphere = 1.0332;
// kgf/cm2 in MPa and in Pa.
inline constexpr double kKgfPerCm2InMPa = 0.0980665;
inline constexpr double kKgfPerCm2InPa = 98066.5;
// Liquid pressure recovery factor FL of a single-seat globe valve (the typical value of
// IEC 60534-2-1, taken until the maker's own figures replace it).
inline constexpr double kPressureRecoveryFL = 0.9;
// The Mach number at the valve's outlet that steam valves keep below (IEC 60534-8-3's range).
inline constexpr double kMachLimit = 0.3;
// The nominal pipe diameters offered after a steam valve, mm.
inline constexpr int kPipeDiameters[] = {15, 20, 25, 32, 40, 50, 65, 80, 100, 125, 150, 200, 250, 300};

// A product family's ratings, from its description: the highest water temperature, the
// highest steam temperature (0: not for steam) and the nominal pressure (gauge, MPa).
struct Rating {
    double water = 150;
    double steam = 0;
    double nominalPressure = 1.6;
};
inline constexpr Rating kHydroelevatorRating{150, 0, 1.6};
inline constexpr Rating kControlValveRating{150, 200, 1.6};
inline constexpr Rating kMixingValveRating{150, 0, 1.6};
inline constexpr Rating kRegulatorRating{150, 0, 1.6};

// The regulator families of the type list (items 1 to 3) and the setting ranges of the
// range list (items 1 to 3): the range's text, its bounds (MPa) and its designation suffix.
inline const char16_t* const kRegulatorFamilies[] = {u"ЛДН", u"ЛМ-1", u"ЛМ-2"};
struct SettingRange {
    const char16_t* text;
    double from;
    double to;
    const char16_t* suffix;
};
inline constexpr SettingRange kSettingRanges[] = {
    {u"от 0,04 МПа до 0,16 МПа", 0.04, 0.16, u".1.1"},
    {u"от 0,1 МПа до 0,4 МПа", 0.1, 0.4, u".2.1"},
    {u"от 0,3 МПа до 0,7 МПа", 0.3, 0.7, u".3.1"},
};

// Where the control valve stands: on the supply pipe or on the return pipe.
enum class ValvePlace { Supply, Return };

// The numbers of a sizing, by input, in working units: temperatures in °C, the heat load in
// Gcal/h (for steam the number typed: its mass flow in kg/h, or its heat load in the unit of
// its unit list), pressures in kgf/cm2 as typed (absolute or gauge, by the basis), the system
// resistance in metres of water column, the least load in % of the design load, the drop
// across the valve a differential regulator protects in kgf/cm2; a list input's place stays
// 0. Besides them the pressures' basis, the place of a control valve for water, the steam's
// state and its unit. The numbers the maker's methods do not know start at their table's text.
struct SizingInput {
    SizingInput();
    // The six numbers of the maker's methods, in their order.
    SizingInput(double T1, double T2, double Q, double P1, double P2, double H);

    double& operator[](SelectionInput id) { return values[static_cast<int>(id)]; }
    double operator[](SelectionInput id) const { return values[static_cast<int>(id)]; }

    // The numbers by the names of the maker's formulas.
    double T1() const { return (*this)[SelectionInput::SupplyTemperature]; }
    double T2() const { return (*this)[SelectionInput::ReturnTemperature]; }
    double Q() const { return (*this)[SelectionInput::Load]; } // steam: the mass flow
    double P1() const { return (*this)[SelectionInput::InletPressure]; }
    double P2() const { return (*this)[SelectionInput::OutletPressure]; }
    double H() const { return (*this)[SelectionInput::Resistance]; }

    std::array<double, kSelectionInputCount> values{};
    PressureBasis basis = PressureBasis::Absolute;
    ValvePlace place = ValvePlace::Supply; // the control valve with water
    SteamState steamState = SteamState::Wet;
    SteamFlowUnit steamFlowUnit = SteamFlowUnit::KgPerHour;
};

// An entry of a valve model table (`Ttvu` for the control valves, `Tdmv` for the mixing
// valves). Entry 0 of a table is the sentinel with Kvy 0 and DN 0.
struct Ttvu {
    QString name;
    double Kvy = 0;        // nominal flow coefficient, m3/h
    int DN = 0;            // nominal diameter, mm
    double authority = -1; // valve authority of a chosen entry (water only)
    bool chosen = false;   // listed in the result
};
using Tdmv = Ttvu;

// An entry of the regulator size table.
struct TLdn {
    QString size; // size text, as "-32.6,3"
    double Kvy = 0;
    int DN = 0; // nominal diameter, mm
};

// The tables as they are built for every run, sentinel first.
QList<Ttvu> valveModelTable();
QList<Tdmv> mixingValveModelTable();
QList<TLdn> regulatorSizeTable();

// The one rule of model selection: the entry whose Kvy is the first one not below the
// required coefficient R (R above the predecessor's Kvy and not above its own), followed by
// its neighbours of the same Kvy. `kvy` holds the table's coefficients with the sentinel at
// index 0; the result holds the chosen entry numbers in table order (empty when R is not
// above 0 or above the largest Kvy).
QList<int> selectModels(const QList<double>& kvy, double R);

// The head the hydroelevator needs before it, m: 1,4 x H x (1 + u)^2 for the system
// resistance H (m) and the mixing coefficient u.
double requiredHead(double H, double u);

// The hydroelevator size for the available head dH (m) and the nozzle diameter (mm):
// "ЭНС-00" to "ЭНС-06" when dH lies strictly between 6 and 40 m and the diameter in a size's
// interval (lower bound excluded, upper bound included); empty otherwise.
QString hydroelevatorSize(double dH, double dNozzle);

SelectionOutcome PodborENS(const SizingInput& in);
SelectionOutcome PodborTVU(const SizingInput& in, Medium medium);
SelectionOutcome PodborDMV(const SizingInput& in);
// regulatorType: item of the type list (1 ЛДН, 2 ЛМ-1, 3 ЛМ-2); settingRange: item of the
// range list (1..3); item 0 of either means nothing chosen.
SelectionOutcome PodborLdn(const SizingInput& in, int regulatorType, int settingRange);

// The facts of a product family: the window's caption in its mode, the family's code in the
// maker's catalogue, its picture (pictures.h), the description the window shows (its text
// among the maker's texts), the lists besides the pressures' basis
// and numbers only it takes (the medium, the regulator's type and range, the valve's place,
// the least load, the steam's state, dryness, temperature and unit, the drop across the
// control valve), and its sizing method, which takes the numbers and the window's lists.
struct SelectionFamily {
    SelectionMode mode;
    const char16_t* caption;
    const char16_t* code;
    const char16_t* picture;
    const char16_t* descriptionText;
    SelectionInputSet lists;
    SelectionOutcome (*size)(const SizingInput& in, const SelectionTexts& lists);
};

// One row per mode, in the order of SelectionMode.
extern const std::array<SelectionFamily, 4> kSelectionFamilies;
const SelectionFamily& selectionFamily(SelectionMode mode);

// The caption of the selection window in a mode; the selection report's first row shows it.
QString selectionCaption(SelectionMode mode);

// The picture of the product family a selection mode sizes (maker/pictures.h).
QString familyPictureName(SelectionMode mode);

// The medium chosen in the window's medium list: item 0 water, else steam.
Medium mediumOf(const SelectionTexts& texts);

// Whether a selection in a mode, with the window's lists as they stand, reads an input (its
// field or list) and a number's unit list: an input of some families only in theirs (the
// medium list only where the family has it), as the medium uses it, with the list item it is
// read with. The window enables what is read and greys the rest.
struct InputUse {
    bool read = true;
    bool unitRead = true;
};
InputUse inputUse(SelectionMode mode, const SelectionTexts& texts, SelectionInput id);

// The selection as "Подобрать" makes it: the unit lists checked (the resistance, the inlet
// and the outlet pressure, the load), the numbers read and converted to working units, and
// the method of the mode run on them; for steam the inputs it does not use are neither read
// nor checked. A refusal names what it is about: an input's field or list, or the unit list
// whose unit is not chosen.
SelectionOutcome runSelection(SelectionMode mode, const SelectionTexts& texts);

// Where the keyboard goes after a refusal: what the refusal names; none when it names nothing
// or the outcome is no refusal.
std::optional<KeyboardTarget> keyboardTarget(const SelectionOutcome& outcome);

} // namespace core
