#pragma once
// The four sizing methods of the selection window: hydroelevator (ЭНС), shut-off and
// control valve (ТВУ, water and steam), three-way mixing valve (ДМВ) and direct-acting
// regulator (ЛДН, ЛМ-1, ЛМ-2), and the one way from the window's inputs to their answer.
// Each method returns the lines of the result list; a step whose value is infinite or
// undefined stops the method, and the lines written before it stay.

#include "outcome.h"
#include "selectioninputs.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace core {

// The four product families the selection window sizes: its mode.
enum class SelectionMode { Hydroelevator, ControlValve, MixingValve, Regulator };

// The answer of a selection: its lines, or a refusal naming the input it is about, or a fault.
using SelectionOutcome = Outcome<SelectionInput>;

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
inline const char16_t* const kZeroResistanceCause =
    u"Сопротивление системы равно нулю: диаметр горловины элеватора не определен.";
inline const char16_t* const kOutOfRangeCause =
    u"Введенные числа слишком велики или слишком малы: результат расчета выходит за пределы вычислимых значений.";
// The whole message of an arithmetic fault with its cause.
QString arithmeticFaultMessage(const char16_t* cause);

// The conclusion when no model fits, and its reason: the required nominal coefficient R above
// the largest Kvy of the family's table (%1 R, %2 that Kvy, %3 its model), or not above 0 (%1 R).
inline const char16_t* const kValveNotChosenLine = u"Для Ваших параметров клапан не подобран";
inline const char16_t* const kMixingValveNotChosenLine = u"Для Ваших параметров смесительный клапан не подобран";
inline const char16_t* const kRegulatorNotChosenLine = u"Для Ваших параметров регулятор не подобран";
inline const char16_t* const kAboveLargestKvyReason = u"Требуемая R = %1 м3/час больше наибольшей Kvy= %2 м3/час (%3)";
inline const char16_t* const kNotPositiveKvReason = u"Требуемая R = %1 м3/час не больше нуля";

// A valve whose authority is below this cannot control steadily.
inline constexpr double kLeastAuthority = 0.5;
// %1: the authority of the listed model.
inline const char16_t* const kLowAuthorityWarning =
    u"Внимание: авторитет %1 < 0,5, клапан велик: меньший клапан или регулятор перепада";

// The hydroelevator: the head it needs (%1, m), its verdict, and the reason when it does not fit.
inline const char16_t* const kRequiredHeadLine = u"Необходимый напор перед элеватором = %1 м";
inline const char16_t* const kHydroelevatorFitsLine = u"Для Ваших параметров подходит регулирующий гидроэлеватор ";
inline const char16_t* const kHydroelevatorUnfitLine = u"Для Ваших параметров регулирующий гидроэлеватор не подходит";
// %1/%2: the supply and return temperatures.
inline const char16_t* const kNoMixingReason =
    u"Нет смешения: нужна подача выше 95 °C и обратная ниже 95 °C, задано %1/%2";
// %1: the available head.
inline const char16_t* const kHeadOutsideReason = u"Перепад на вводе %1 м вне пределов работы элеватора (от 6 до 40 м)";
// %1: the available head, %2: the required head.
inline const char16_t* const kHeadBelowRequiredReason = u"Перепад на вводе %1 м меньше необходимого напора %2 м";
// %1: the nozzle diameter.
inline const char16_t* const kNozzleOutsideReason = u"Диаметр сопла %1 мм вне ряда сопел ЭНС (больше 0 и до 18 мм)";

// The last line of a steam sizing.
inline const char16_t* const kSteamAbsolutePressureLine = u"Давления пара приняты абсолютными (кгс/см2).";

// The six values of every sizing method, in working units: temperatures in °C, the heat
// load in Gcal/h (for steam the steam mass flow in kg/h), pressures in kgf/cm2, the
// system resistance in metres of water column.
struct SizingInput {
    double T1 = 0; // supply temperature
    double T2 = 0; // return temperature
    double Q = 0;  // heat load (steam: mass flow)
    double P1 = 0; // inlet pressure
    double P2 = 0; // outlet pressure
    double H = 0;  // system resistance
};

enum class Medium { Water, Steam };

// An entry of a valve model table (`Ttvu` for the control valves, `Tdmv` for the mixing
// valves). Entry 0 of a table is the sentinel with Kvy 0.
struct Ttvu {
    QString name;
    double Kvy = 0;        // nominal flow coefficient, m3/h
    double authority = -1; // valve authority of a chosen entry (water only)
    bool chosen = false;   // listed in the result
};
using Tdmv = Ttvu;

// An entry of the regulator size table.
struct TLdn {
    QString size; // size text, as "-32.6,3"
    double Kvy = 0;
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
// maker's catalogue, its picture (pictures.h), the description the window shows (the memo
// by objectName and its text among the maker's texts), and its sizing method, which takes
// the six values and the window's lists (the medium, the regulator's type and range).
struct SelectionFamily {
    SelectionMode mode;
    const char16_t* caption;
    const char16_t* code;
    const char16_t* picture;
    const char16_t* descriptionMemo;
    const char16_t* descriptionText;
    SelectionOutcome (*size)(const SizingInput& in, const SelectionForm& lists);
};

// One row per mode, in the order of SelectionMode.
extern const std::array<SelectionFamily, 4> kSelectionFamilies;
const SelectionFamily& selectionFamily(SelectionMode mode);

// The caption of the selection window in a mode; the selection report's first row shows it.
QString selectionCaption(SelectionMode mode);

// The medium chosen in the window's medium list: item 0 water, else steam.
Medium mediumOf(const SelectionForm& form);

// The selection as "Подобрать" makes it: the unit lists checked (the resistance, the inlet
// and the outlet pressure, the load), the numbers read and converted to working units, and
// the method of the mode run on them; for steam the inputs it does not use are neither read
// nor checked. A refusal names the input it is about.
SelectionOutcome runSelection(SelectionMode mode, const SelectionForm& form);

// The control the keyboard goes to after a refusal: the unit list of the input when the
// message is about its unit, else its field or list; empty when the refusal names no input.
QString keyboardTarget(const SelectionOutcome& outcome);

} // namespace core
