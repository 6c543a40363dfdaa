#pragma once
// The inputs of the selection window, one row each: whether it is typed or chosen, the kind
// of its unit list (if it has one), the message when its unit is not chosen, where the
// selection report prints it and how steam uses it. The core reads and checks the inputs and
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
};
inline constexpr int kSelectionInputCount = static_cast<int>(SelectionInput::ValvePlace) + 1; // the last one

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
    const char16_t* steamUnit = nullptr;    // in steam mode the unit printed instead of the list's text
    bool familyOnly = false;                // a list printed only where the family has it (SelectionFamily::lists)
};

// The row of the selection report that holds the family's own input: the control valve's place,
// or the regulator with its setting range.
inline constexpr int kFamilyReportRow = 13;

// How the steam calculation, which works from the pressures and the steam mass flow alone,
// uses an input.
enum class SteamUse {
    Used,       // read and checked as for water
    NumberOnly, // the number is read as typed; its unit list is neither checked nor applied
    NotUsed,    // neither read nor checked, whatever its field and unit list hold
};

// What holds an input: a number field, or a list whose chosen item is the input.
enum class ControlKind { NumberField, List };

struct SelectionInputRow {
    SelectionInput id;
    ControlKind kind;
    std::optional<UnitKind> unitKind = std::nullopt; // the kind of its unit list; none: it has none
    const char16_t* unitNotChosen = nullptr;         // the message when its unit list stands at its prompt
    int unitCheck = 0;                               // its unit list's place among the checks (1 first)
    ReportPlace report = {};
    SteamUse steam = SteamUse::Used;
};

// Rows in the order of SelectionInput, which is the order the numbers are read in; the unit
// lists are checked before any number is read, in the order of their unitCheck.
inline constexpr std::array<SelectionInputRow, kSelectionInputCount> kSelectionInputs{{
    {.id = SelectionInput::SupplyTemperature,
     .kind = ControlKind::NumberField,
     .report = {8, u"Температурный график: ", nullptr, nullptr},
     .steam = SteamUse::NotUsed},
    {.id = SelectionInput::ReturnTemperature,
     .kind = ControlKind::NumberField,
     .report = {8, nullptr, nullptr, nullptr},
     .steam = SteamUse::NotUsed},
    {.id = SelectionInput::Load,
     .kind = ControlKind::NumberField,
     .unitKind = UnitKind::Load,
     .unitNotChosen = kChooseLoadUnitMessage,
     .unitCheck = 4,
     .report = {9, u"Тепловая нагрузка: ", u"Весовой расход G1: ", u"кг/час"},
     .steam = SteamUse::NumberOnly},
    {.id = SelectionInput::InletPressure,
     .kind = ControlKind::NumberField,
     .unitKind = UnitKind::Pressure,
     .unitNotChosen = kChoosePressureUnitMessage,
     .unitCheck = 2,
     .report = {6, u"Давление на входе системы: ", u"Давление на входе системы: ", nullptr}},
    {.id = SelectionInput::OutletPressure,
     .kind = ControlKind::NumberField,
     .unitKind = UnitKind::Pressure,
     .unitNotChosen = kChoosePressureUnitMessage,
     .unitCheck = 3,
     .report = {7, u"Давление на выходе системы: ", u"Давление на выходе системы: ", nullptr}},
    {.id = SelectionInput::Resistance,
     .kind = ControlKind::NumberField,
     .unitKind = UnitKind::Resistance,
     .unitNotChosen = kChooseResistanceUnitMessage,
     .unitCheck = 1,
     .report = {10, u"Сопротивление системы: ", nullptr, nullptr},
     .steam = SteamUse::NotUsed},
    // Every family has a medium (the others' is water) and a basis of its pressures.
    {.id = SelectionInput::Medium,
     .kind = ControlKind::List,
     .report = {11, u"Среда для подбора: ", u"Среда для подбора: ", nullptr}},
    {.id = SelectionInput::RegulatorType, .kind = ControlKind::List},
    {.id = SelectionInput::SettingRange, .kind = ControlKind::List},
    {.id = SelectionInput::PressureBasis,
     .kind = ControlKind::List,
     .report = {12, u"Давления заданы: ", u"Давления заданы: ", nullptr}},
    {.id = SelectionInput::ValvePlace,
     .kind = ControlKind::List,
     .report = {kFamilyReportRow, u"Клапан установлен: ", nullptr, nullptr, true},
     .steam = SteamUse::NotUsed},
}};

// Every row stands at its input's place; every unit list, and only a unit list, has its
// message and its own place among the checks, 1 to their number.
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
// window shows, unread and unconverted.
class SelectionTexts {
public:
    InputState& operator[](SelectionInput id) { return m_states[static_cast<int>(id)]; }
    const InputState& operator[](SelectionInput id) const { return m_states[static_cast<int>(id)]; }
    friend bool operator==(const SelectionTexts&, const SelectionTexts&) = default;

private:
    std::array<InputState, kSelectionInputCount> m_states;
};

} // namespace core
