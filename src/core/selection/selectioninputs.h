#pragma once
// The inputs of the selection window, one row each: whether it is typed or chosen, the kind
// of its unit list (if it has one), the message when its unit is not chosen, where the
// selection report prints it, how water and steam use it, the list item it is read with, the
// values it may take and the text it starts with. The core reads and checks the inputs and
// the report prints them by these rows; the window names the control of each input in its
// own table (app/selectioncontrols.h).

#include "core/base/units.h"

#include <QString>

#include <array>
#include <initializer_list>
#include <optional>

namespace core {

// The quantities the selection window takes, in the order in which they are read.
enum class SelectionInput {
    SupplyTemperature, // T1, °C
    ReturnTemperature, // T2, °C
    Load,              // Q: heat load (steam: the steam mass flow, kg/h)
    InletPressure,     // P1
    OutletPressure,    // P2
    Resistance,        // H, metres of water column
    Medium,            // water or steam
    RegulatorType,     // ЛДН, ЛМ-1, ЛМ-2
    SettingRange,      // the regulator's setting range
    PressureBasis,     // the pressures typed as absolute or as gauge readings
    ValvePlace,        // the control valve on the supply or on the return pipe
    MinLoad,           // the least load of the season, % of the design load (the control valve with water)
    SteamState,        // wet saturated, dry saturated or superheated steam
    SteamDryness,      // the dryness of wet steam, a share of 1
    SteamTemperature,  // the temperature of superheated steam, °C
    SteamFlowUnit,     // what the steam's number is: its mass flow (kg/h) or its heat load
    ValveDrop,         // the drop across the control valve a differential regulator protects, kgf/cm2
};
inline constexpr int kSelectionInputCount = static_cast<int>(SelectionInput::ValveDrop) + 1; // the last one

// The items of the steam's state list and of its unit list, in their order.
enum class SteamState { Wet, Dry, Superheated };
inline const char16_t* const kSteamStateItems[] = {u"влажный насыщенный", u"сухой насыщенный", u"перегретый"};
enum class SteamFlowUnit { KgPerHour, GcalPerHour, MW };
inline const char16_t* const kSteamFlowUnitItems[] = {u"кг/час", u"Гкал/час", u"МВт"};

inline constexpr const char16_t* kChooseResistanceUnitMessage = u"Выберите величину сопротивления системы";
inline constexpr const char16_t* kChoosePressureUnitMessage = u"Выберите величину измерения давления";

// Where the selection report prints an input: its row of the sheet (counted from 1) with the
// caption in column A, and for a number the typed text in B and the unit list's text in C, for
// a list its chosen item across B:C. A number without a caption shares the row of the input
// before it, its text joined to that one's with "/".
struct ReportPlace {
    int row = 0;
    const char16_t* caption = nullptr;
    const char16_t* steamCaption = nullptr; // in steam mode; none: the row stays empty for steam
    // In steam mode the unit printed instead of the input's unit list: the item of this list
    // (none: the unit list's own text).
    std::optional<SelectionInput> steamUnit = std::nullopt;
    bool familyOnly = false; // a list printed only where the family has it (SelectionFamily::lists)
};

// The row of the selection report that holds the family's own input: the control valve's place,
// or the regulator with its setting range.
inline constexpr int kFamilyReportRow = 13;

// How a medium's calculation uses an input: steam's works from the pressures and the steam
// alone, water's knows nothing of the steam.
enum class MediumUse {
    Used,       // read and checked
    NumberOnly, // the number is read as typed; its unit list is neither checked nor applied
    NotUsed,    // neither read nor checked, whatever its field and lists hold
};

// The item of a list that an input is read with (the dryness with wet steam).
struct ListItem {
    SelectionInput list;
    int item;
};

// The values a number may take: from `least` (itself excluded where `leastExcluded`) to
// `most`, whole numbers only where `whole`; `message` refuses any other.
struct NumberRange {
    double least;
    bool leastExcluded;
    double most;
    bool whole;
    const char16_t* message;
    constexpr bool holds(double v) const
    {
        return (leastExcluded ? v > least : v >= least) && v <= most && (!whole || v == static_cast<long long>(v));
    }
};
inline constexpr double kUnbounded = 1e300;

inline constexpr const char16_t* kMinLoadRangeMessage = u"Минимальная нагрузка должна быть целым числом от 1 до 100 %";
inline constexpr const char16_t* kDrynessRangeMessage = u"Степень сухости пара должна быть больше 0 и не больше 1";
inline constexpr const char16_t* kValveDropNegativeMessage =
    u"Перепад на регулирующем клапане не может быть отрицательным";

// What holds an input: a number field, or a list whose chosen item is the input.
enum class ControlKind { NumberField, List };

struct SelectionInputRow {
    SelectionInput id;
    ControlKind kind;
    std::optional<UnitKind> unitKind = std::nullopt; // the kind of its unit list; none: it has none
    const char16_t* unitNotChosen = nullptr;         // the message when its unit list stands at its prompt
    int unitCheck = 0;                               // its unit list's place among the checks (1 first)
    ReportPlace report = {};
    MediumUse steam = MediumUse::Used;
    MediumUse water = MediumUse::Used;
    std::optional<ListItem> readWith = std::nullopt; // read only with that item of that list
    std::optional<NumberRange> range = std::nullopt; // the values it may take; none: any number
    // The text a field starts with, which a kept document made before the input took; none:
    // the window's own (the six numbers of the maker's methods), or a list's first item.
    const char16_t* defaultText = nullptr;
};

// Rows in the order of SelectionInput, which is the order the numbers are read in; the unit
// lists are checked before any number is read, in the order of their unitCheck.
inline constexpr std::array<SelectionInputRow, kSelectionInputCount> kSelectionInputs{{
    {.id = SelectionInput::SupplyTemperature,
     .kind = ControlKind::NumberField,
     .report = {8, u"Температурный график: ", nullptr, std::nullopt},
     .steam = MediumUse::NotUsed},
    {.id = SelectionInput::ReturnTemperature,
     .kind = ControlKind::NumberField,
     .report = {8, nullptr, nullptr, std::nullopt},
     .steam = MediumUse::NotUsed},
    {.id = SelectionInput::Load,
     .kind = ControlKind::NumberField,
     .unitKind = UnitKind::Load,
     .unitNotChosen = kChooseLoadUnitMessage,
     .unitCheck = 4,
     .report = {9, u"Тепловая нагрузка: ", u"Весовой расход G1: ", SelectionInput::SteamFlowUnit},
     .steam = MediumUse::NumberOnly},
    {.id = SelectionInput::InletPressure,
     .kind = ControlKind::NumberField,
     .unitKind = UnitKind::Pressure,
     .unitNotChosen = kChoosePressureUnitMessage,
     .unitCheck = 2,
     .report = {6, u"Давление на входе системы: ", u"Давление на входе системы: ", std::nullopt}},
    {.id = SelectionInput::OutletPressure,
     .kind = ControlKind::NumberField,
     .unitKind = UnitKind::Pressure,
     .unitNotChosen = kChoosePressureUnitMessage,
     .unitCheck = 3,
     .report = {7, u"Давление на выходе системы: ", u"Давление на выходе системы: ", std::nullopt}},
    {.id = SelectionInput::Resistance,
     .kind = ControlKind::NumberField,
     .unitKind = UnitKind::Resistance,
     .unitNotChosen = kChooseResistanceUnitMessage,
     .unitCheck = 1,
     .report = {10, u"Сопротивление системы: ", nullptr, std::nullopt},
     .steam = MediumUse::NotUsed},
    // Every family has a medium (the others' is water) and a basis of its pressures.
    {.id = SelectionInput::Medium,
     .kind = ControlKind::List,
     .report = {11, u"Среда для подбора: ", u"Среда для подбора: ", std::nullopt}},
    {.id = SelectionInput::RegulatorType, .kind = ControlKind::List},
    {.id = SelectionInput::SettingRange, .kind = ControlKind::List},
    {.id = SelectionInput::PressureBasis,
     .kind = ControlKind::List,
     .report = {12, u"Давления заданы: ", u"Давления заданы: ", std::nullopt}},
    {.id = SelectionInput::ValvePlace,
     .kind = ControlKind::List,
     .report = {kFamilyReportRow, u"Клапан установлен: ", nullptr, std::nullopt, true},
     .steam = MediumUse::NotUsed},
    {.id = SelectionInput::MinLoad,
     .kind = ControlKind::NumberField,
     .steam = MediumUse::NotUsed,
     .range = NumberRange{1, false, 100, true, kMinLoadRangeMessage},
     .defaultText = u"30"},
    {.id = SelectionInput::SteamState, .kind = ControlKind::List, .water = MediumUse::NotUsed},
    {.id = SelectionInput::SteamDryness,
     .kind = ControlKind::NumberField,
     .water = MediumUse::NotUsed,
     .readWith = ListItem{SelectionInput::SteamState, static_cast<int>(SteamState::Wet)},
     .range = NumberRange{0, true, 1, false, kDrynessRangeMessage},
     .defaultText = u"0,9"},
    {.id = SelectionInput::SteamTemperature,
     .kind = ControlKind::NumberField,
     .water = MediumUse::NotUsed,
     .readWith = ListItem{SelectionInput::SteamState, static_cast<int>(SteamState::Superheated)},
     .defaultText = u"180"},
    {.id = SelectionInput::SteamFlowUnit, .kind = ControlKind::List, .water = MediumUse::NotUsed},
    {.id = SelectionInput::ValveDrop,
     .kind = ControlKind::NumberField,
     .readWith = ListItem{SelectionInput::RegulatorType, 1},
     .range = NumberRange{0, false, kUnbounded, false, kValveDropNegativeMessage},
     .defaultText = u"0"},
}};

// Every row stands at its input's place; every unit list, and only a unit list, has its
// message and its own place among the checks, 1 to their number; only a number has a range
// or a text to start with, and an input is read with an item of a list.
static_assert([] {
    int units = 0;
    for (const SelectionInputRow& row : kSelectionInputs)
        units += row.unitKind ? 1 : 0;
    bool taken[kSelectionInputCount + 1] = {};
    for (int i = 0; i < kSelectionInputCount; ++i) {
        const SelectionInputRow& row = kSelectionInputs[i];
        if (static_cast<int>(row.id) != i || row.unitKind.has_value() != (row.unitNotChosen != nullptr))
            return false;
        if (row.unitKind.has_value() != (row.unitCheck > 0) || row.unitCheck > units || taken[row.unitCheck])
            return false;
        if (row.unitKind)
            taken[row.unitCheck] = true;
        const bool number = row.kind == ControlKind::NumberField;
        if ((row.range || row.defaultText) && !number)
            return false;
        if (row.readWith && kSelectionInputs[static_cast<int>(row.readWith->list)].kind != ControlKind::List)
            return false;
    }
    return true;
}());

constexpr const SelectionInputRow& selectionInputRow(SelectionInput id)
{
    return kSelectionInputs[static_cast<int>(id)];
}

// A set of inputs.
class SelectionInputSet {
public:
    constexpr SelectionInputSet(std::initializer_list<SelectionInput> ids)
    {
        for (SelectionInput id : ids)
            m_bits |= 1u << static_cast<int>(id);
    }
    constexpr bool contains(SelectionInput id) const { return (m_bits >> static_cast<int>(id)) & 1u; }

private:
    unsigned m_bits = 0;
};
static_assert(kSelectionInputCount <= 32);

// What the window shows of an input: the text of its field, and the chosen item of its list
// (its unit list for a number) with that item's text.
struct InputState {
    QString text;
    int item = 0;
    QString itemText;
    friend bool operator==(const InputState&, const InputState&) = default;
};

// The texts and chosen items of every input of the selection window, by input: what the
// window shows, unread and unconverted. Made empty, every list stands at its first item and a
// number with a text to start with holds it (the numbers of the maker's methods hold nothing).
class SelectionTexts {
public:
    SelectionTexts()
    {
        for (const SelectionInputRow& row : kSelectionInputs)
            if (row.defaultText)
                m_states[static_cast<int>(row.id)].text = QString::fromUtf16(row.defaultText);
    }

    InputState& operator[](SelectionInput id) { return m_states[static_cast<int>(id)]; }
    const InputState& operator[](SelectionInput id) const { return m_states[static_cast<int>(id)]; }
    friend bool operator==(const SelectionTexts&, const SelectionTexts&) = default;

private:
    std::array<InputState, kSelectionInputCount> m_states;
};

} // namespace core
