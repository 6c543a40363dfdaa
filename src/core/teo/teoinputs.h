#pragma once
// The feasibility study's inputs: one table with a row per input the study reads (how it is
// given, which modes read it, where the record keeps it, what it must be), and the reading of
// the typed texts and chosen items into the working record. Which control of the window gives
// an input is the window's own table (app/teocontrols.h).

#include "core/base/customerobject.h"
#include "core/base/numbers.h"
#include "core/base/outcome.h"
#include "core/teo/teo.h"
#include "core/base/units.h"

#include <array>
#include <optional>
#include <span>

namespace core {

// The inputs of a study, in the order the study reads them.
enum class TeoInput {
    System,
    BuildingType,
    ObjectName,
    GcalPrice,
    HeatingDays,
    // heating
    HeatLoadUnit,
    HeatLoad,
    IndoorTempExisting,
    IndoorTempRequired,
    IndoorTempNight,
    HolidayCount,
    OutdoorTempAverage,
    OutdoorTempColdest,
    HeatingNightSetback,
    NightFromHour,
    NightToHour,
    HeatingWorksCost,
    // hot water
    HotWaterLoadUnit,
    HotWaterLoad,
    HotWaterTemp,
    ColdWaterTempSummer,
    ColdWaterTempWinter,
    HotWaterNightSetback,
    HotWaterWorksCost,
    // both systems
    CombinedWorksCost,
    // economic figures
    DiscountRate,
    TariffGrowth,
    Horizon,
};
inline constexpr int kTeoInputCount = static_cast<int>(TeoInput::Horizon) + 1;

// How an input is given.
enum class TeoControl {
    SystemList,   // the system list: its chosen item is the mode
    BuildingList, // the building type list: its chosen item is the type
    Name,         // a line edit whose text is kept as typed
    Real,         // a line edit holding a real number
    Whole,        // a line edit holding a whole number
    UnitList,     // a unit list: its chosen item
    Check,        // a check box
    SetbackStart, // the hour list where the night set-back starts
    SetbackEnd,   // the hour list where it ends; with the start it gives the set-back hours
};

// Which modes read an input: every mode; the modes that study heating, hot water; heating
// alone, hot water alone, both systems; every mode that studies a system (the economic
// figures, which the blank keeps beside its record).
enum class TeoGroup { Common, Heating, HotWater, HeatingAlone, HotWaterAlone, BothSystems, Economics };

// The economic figures of a study: the discount rate and the yearly growth of the heat tariff,
// per cent, and the horizon of the discounted figures, whole years.
struct TeoEconomics {
    double discountRate = 12;
    double tariffGrowth = 5;
    int horizon = 15;

    friend bool operator==(const TeoEconomics&, const TeoEconomics&) = default;
};

// What an input must be for a study to be worked out; checked after the inputs of the mode
// are read, in the order of the table.
enum class TeoRule {
    None,
    AboveZero,           // a price, a load, a cost
    HeatingDays,         // whole, from 1 to 366
    AboveOutdoorAverage, // the existing indoor temperature
    Holidays,            // from 0 to the days of the period without its weekends
    AboveColdWater,      // the hot-water temperature, above both cold-water ones
    DiscountRate,        // from 0 to below 100
    TariffGrowth,        // above -100 and below 100
    Horizon,             // whole, from 1 to 30
    ResidentialNight,    // the night temperature of a residential building with the set-back
};

// The messages of the command.
inline const char16_t* const kChooseSystemMessage = u"Выберите систему для расчета ТЭО.";
inline const char16_t* const kSaveFailedInputMessage = u"Не удалось сохранить. Неправильный ввод данных.";
inline const char16_t* const kPriceRule = u"Стоимость одной Гкал должна быть больше нуля.";
inline const char16_t* const kHeatingDaysRule =
    u"Продолжительность отопительного периода должна быть от 1 до 366 суток.";
inline const char16_t* const kHeatLoadRule = u"Средний часовой расход тепла на отопление должен быть больше нуля.";
inline const char16_t* const kHotWaterLoadRule = u"Среднечасовой расход тепла на ГВС должен быть больше нуля.";
inline const char16_t* const kHeatingCostRule =
    u"Стоимость работ по установке системы регулирования на отопление должна быть больше нуля.";
inline const char16_t* const kHotWaterCostRule =
    u"Стоимость работ по установке системы регулирования на ГВС должна быть больше нуля.";
inline const char16_t* const kCombinedCostRule =
    u"Стоимость работ по установке системы регулирования должна быть больше нуля.";
inline const char16_t* const kIndoorTempRule = u"Существующая температура внутреннего воздуха должна быть выше "
                                               u"средней температуры наружного воздуха за отопительный период.";
inline const char16_t* const kHolidaysRule = u"Количество праздничных дней должно быть от 0 до %1 "
                                             u"(дни отопительного периода без выходных).";
inline const char16_t* const kHotWaterTempRule =
    u"Температура горячей воды должна быть выше температуры холодной воды в летний и в зимний период.";
inline const char16_t* const kDiscountRateRule = u"Ставка дисконтирования должна быть от 0 до 100 % (меньше 100).";
inline const char16_t* const kTariffGrowthRule = u"Рост тарифа на тепловую энергию должен быть больше -100 % "
                                                 u"и меньше 100 % в год.";
inline const char16_t* const kHorizonRule = u"Срок расчета должен быть целым числом лет от 1 до 30.";
inline const char16_t* const kResidentialNightRule =
    u"В жилом доме ночная температура не ниже требуемой более чем на 3 °C (ПП РФ № 354)";
// A whole-number field holding a fraction or other text.
inline const char16_t* const kHeatingDaysWholeMessage =
    u"Продолжительность отопительного периода должна быть целым числом дней";
inline const char16_t* const kHorizonWholeMessage = u"Срок расчета должен быть целым числом лет";

struct TeoInputRow {
    TeoInput id;
    TeoControl kind;
    TeoGroup group;
    std::optional<TeoInput> unitList;         // a load: the list of its unit
    const char16_t* message;                  // when its text is not a number, or nothing is chosen
    double TTeoBlank::*real = nullptr;        // a real number: where the record keeps it
    bool TTeoBlank::*flag = nullptr;          // a check box: where the record keeps it
    TeoRule rule = TeoRule::None;             // what it must be for a study...
    const char16_t* ruleMessage = nullptr;    // ...and the message when it is not
    double TeoEconomics::*economic = nullptr; // an economic figure: where the study keeps it...
    int TeoEconomics::*years = nullptr;       // ...or, for a whole number of years, there
};

inline const TeoInputRow kTeoInputTable[] = {
    {TeoInput::System, TeoControl::SystemList, TeoGroup::Common, {}, kChooseSystemMessage},
    {TeoInput::BuildingType, TeoControl::BuildingList, TeoGroup::Common, {}, nullptr},
    {TeoInput::ObjectName, TeoControl::Name, TeoGroup::Common, {}, nullptr, nullptr, nullptr},
    {TeoInput::GcalPrice,
     TeoControl::Real,
     TeoGroup::Common,
     {},
     kBadNumberMessage,
     &TTeoBlank::GcalPrice,
     nullptr,
     TeoRule::AboveZero,
     kPriceRule},
    {TeoInput::HeatingDays,
     TeoControl::Whole,
     TeoGroup::Common,
     {},
     kHeatingDaysWholeMessage,
     nullptr,
     nullptr,
     TeoRule::HeatingDays,
     kHeatingDaysRule},

    {TeoInput::HeatLoadUnit, TeoControl::UnitList, TeoGroup::Heating, {}, kChooseLoadUnitMessage, nullptr, nullptr},
    {TeoInput::HeatLoad, TeoControl::Real, TeoGroup::Heating, TeoInput::HeatLoadUnit, kBadNumberMessage,
     &TTeoBlank::HeatLoad, nullptr, TeoRule::AboveZero, kHeatLoadRule},
    {TeoInput::IndoorTempExisting,
     TeoControl::Real,
     TeoGroup::Heating,
     {},
     kBadNumberMessage,
     &TTeoBlank::IndoorTempExisting,
     nullptr,
     TeoRule::AboveOutdoorAverage,
     kIndoorTempRule},
    {TeoInput::IndoorTempRequired,
     TeoControl::Real,
     TeoGroup::Heating,
     {},
     kBadNumberMessage,
     &TTeoBlank::IndoorTempRequired},
    {TeoInput::IndoorTempNight,
     TeoControl::Real,
     TeoGroup::Heating,
     {},
     kBadNumberMessage,
     &TTeoBlank::IndoorTempNight,
     nullptr,
     TeoRule::ResidentialNight,
     kResidentialNightRule},
    {TeoInput::HolidayCount,
     TeoControl::Real,
     TeoGroup::Heating,
     {},
     kBadNumberMessage,
     &TTeoBlank::HolidayCount,
     nullptr,
     TeoRule::Holidays,
     kHolidaysRule},
    {TeoInput::OutdoorTempAverage,
     TeoControl::Real,
     TeoGroup::Heating,
     {},
     kBadNumberMessage,
     &TTeoBlank::OutdoorTempAverage},
    {TeoInput::OutdoorTempColdest,
     TeoControl::Real,
     TeoGroup::Heating,
     {},
     kBadNumberMessage,
     &TTeoBlank::OutdoorTempColdest},
    {TeoInput::HeatingNightSetback,
     TeoControl::Check,
     TeoGroup::Heating,
     {},
     nullptr,
     nullptr,
     &TTeoBlank::HeatingNightSetback},
    {TeoInput::NightFromHour, TeoControl::SetbackStart, TeoGroup::Heating, {}, nullptr},
    {TeoInput::NightToHour, TeoControl::SetbackEnd, TeoGroup::Heating, {}, nullptr},
    {TeoInput::HeatingWorksCost,
     TeoControl::Real,
     TeoGroup::HeatingAlone,
     {},
     kBadNumberMessage,
     &TTeoBlank::HeatingWorksCost,
     nullptr,
     TeoRule::AboveZero,
     kHeatingCostRule},

    {TeoInput::HotWaterLoadUnit,
     TeoControl::UnitList,
     TeoGroup::HotWater,
     {},
     kChooseLoadUnitMessage,
     nullptr,
     nullptr},
    {TeoInput::HotWaterLoad, TeoControl::Real, TeoGroup::HotWater, TeoInput::HotWaterLoadUnit, kBadNumberMessage,
     &TTeoBlank::HotWaterLoad, nullptr, TeoRule::AboveZero, kHotWaterLoadRule},
    {TeoInput::HotWaterTemp,
     TeoControl::Real,
     TeoGroup::HotWater,
     {},
     kBadNumberMessage,
     &TTeoBlank::HotWaterTemp,
     nullptr,
     TeoRule::AboveColdWater,
     kHotWaterTempRule},
    {TeoInput::ColdWaterTempSummer,
     TeoControl::Real,
     TeoGroup::HotWater,
     {},
     kBadNumberMessage,
     &TTeoBlank::ColdWaterTempSummer},
    {TeoInput::ColdWaterTempWinter,
     TeoControl::Real,
     TeoGroup::HotWater,
     {},
     kBadNumberMessage,
     &TTeoBlank::ColdWaterTempWinter},
    {TeoInput::HotWaterNightSetback,
     TeoControl::Check,
     TeoGroup::HotWater,
     {},
     nullptr,
     nullptr,
     &TTeoBlank::HotWaterNightSetback},
    {TeoInput::HotWaterWorksCost,
     TeoControl::Real,
     TeoGroup::HotWaterAlone,
     {},
     kBadNumberMessage,
     &TTeoBlank::HotWaterWorksCost,
     nullptr,
     TeoRule::AboveZero,
     kHotWaterCostRule},

    {TeoInput::CombinedWorksCost,
     TeoControl::Real,
     TeoGroup::BothSystems,
     {},
     kBadNumberMessage,
     &TTeoBlank::CombinedWorksCost,
     nullptr,
     TeoRule::AboveZero,
     kCombinedCostRule},

    {TeoInput::DiscountRate,
     TeoControl::Real,
     TeoGroup::Economics,
     {},
     kBadNumberMessage,
     nullptr,
     nullptr,
     TeoRule::DiscountRate,
     kDiscountRateRule,
     &TeoEconomics::discountRate},
    {TeoInput::TariffGrowth,
     TeoControl::Real,
     TeoGroup::Economics,
     {},
     kBadNumberMessage,
     nullptr,
     nullptr,
     TeoRule::TariffGrowth,
     kTariffGrowthRule,
     &TeoEconomics::tariffGrowth},
    {TeoInput::Horizon,
     TeoControl::Whole,
     TeoGroup::Economics,
     {},
     kHorizonWholeMessage,
     nullptr,
     nullptr,
     TeoRule::Horizon,
     kHorizonRule,
     nullptr,
     &TeoEconomics::horizon},
};

// The row of an input.
const TeoInputRow& teoInputRow(TeoInput id);
// Whether a control is a line edit that holds a number.
constexpr bool holdsNumber(TeoControl kind)
{
    return kind == TeoControl::Real || kind == TeoControl::Whole;
}
// The inputs of the night set-back that only a public building has: its hours and the
// holidays; a residential building runs the set-back the housing rules fix, and they are not read.
constexpr bool setbackOfPublicBuilding(TeoInput id)
{
    return id == TeoInput::NightFromHour || id == TeoInput::NightToHour || id == TeoInput::HolidayCount;
}
// Which input of the study takes which field of the current object when the window opens: the
// object's name.
struct TeoObjectInput {
    ObjectField field;
    TeoInput input;
};
inline constexpr TeoObjectInput kTeoObjectInputs[] = {{ObjectField::Name, TeoInput::ObjectName}};
// The night temperature a residential building is allowed, from the required one.
bool residentialNightAllowed(double night, double required);
// Whether a mode reads the inputs of a group.
bool readsGroup(TeoMode mode, TeoGroup group);
// The input of the works cost a mode reads: of heating alone, of hot water alone, or the one of
// both systems (the inputs of those groups); none without a system.
std::optional<TeoInput> worksCostInput(TeoMode mode);

// The inputs of a study as the user typed and chose them, by input: the texts of the line
// edits, the chosen items of the lists, the states of the check boxes.
class TeoInputs {
public:
    const QString& text(TeoInput id) const { return m_texts[at(id)]; }
    int item(TeoInput id) const { return m_items[at(id)]; }
    bool checked(TeoInput id) const { return m_checks[at(id)]; }
    void setText(TeoInput id, const QString& text) { m_texts[at(id)] = text; }
    void setItem(TeoInput id, int item) { m_items[at(id)] = item; }
    void setChecked(TeoInput id, bool on) { m_checks[at(id)] = on; }

    // The system to study: the chosen item of the system list.
    TeoMode mode() const { return teoModeOfItem(item(TeoInput::System)); }
    void setMode(TeoMode mode) { setItem(TeoInput::System, static_cast<int>(mode)); }

    friend bool operator==(const TeoInputs&, const TeoInputs&) = default;

private:
    static std::size_t at(TeoInput id) { return static_cast<std::size_t>(id); }
    std::array<QString, kTeoInputCount> m_texts;
    std::array<int, kTeoInputCount> m_items{};
    std::array<bool, kTeoInputCount> m_checks{};
};

// Whether a calculation on `b` reads the same inputs as one on `a`: the same mode and the
// same texts, items and checks of every input that mode reads.
bool sameCalculationInputs(const TeoInputs& a, const TeoInputs& b);

// Hours per day of the heating set-back, from the hour it starts to the hour it ends.
double nightHoursBetween(int fromHour, int toHour);

// The hour lists of the set-back: items "01" to "23", item i naming hour i + 1.
QStringList nightHourItems();
int nightHourOfItem(int item);
// The item of an hour; -1 when no item names it.
int nightHourItem(int hour);

// The start and end hours that give a number of set-back hours, as near the hours shown now
// (from, to) as possible: the start hour kept where an end hour gives the number; else the
// end hour kept; else the earliest start hour that gives it. Nothing for a number that no two
// hours of the lists give (one that is not whole, or not from 0 to 23).
struct NightHourRange {
    int from = 0;
    int to = 0;
};
std::optional<NightHourRange> nightHoursGiving(double hours, int from, int to);

// Reads the inputs of the given mode into the record in the order of the table, storing
// every value as soon as it converts. Refused at the first text that is not a number (the
// fields before it keep their new values), naming that input. The unit lists are not checked.
Outcome<TeoInput> ReadData(const TeoInputs& inputs, TeoMode mode, TTeoBlank& blank);

// Reads the economic figures; refused at a text that is not a number, or at a figure its rule
// does not allow.
Outcome<TeoInput, TeoEconomics> readEconomics(const TeoInputs& inputs);

// Reads every input a blank keeps, whatever the mode, as ReadData does, and the economic
// figures (which a blank keeps only when they are allowed).
Outcome<TeoInput, TeoEconomics> readBlankInputs(const TeoInputs& inputs, TTeoBlank& blank);

// The first input of the mode that its rule does not allow, with the message naming it.
Outcome<TeoInput> checkInputs(const TTeoBlank& blank, TeoMode mode);
// The economic figure an input of the economic figures gives.
double economicFigure(const TeoEconomics& economics, const TeoInputRow& row);
// Whether an economic figure is allowed.
bool economicFigureAllowed(TeoRule rule, double value);
// Whether all three are; a blank keeps only such.
bool economicsAllowed(const TeoEconomics& economics);

// The holidays a heating period can hold: its days without the weekends of its whole weeks.
int holidaysAllowed(int heatingDays);

// The first unit list among the inputs of the mode that holds no choice.
std::optional<TeoInput> unchosenUnit(const TeoInputs& inputs, TeoMode mode);

} // namespace core
