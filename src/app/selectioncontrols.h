#pragma once
// The controls of the selection window, by what they hold: the field or list of each input
// with its unit list, and the memo with each family's description. The window reads, greys,
// keeps and restores its inputs, sets up their keys and takes the keyboard to one by walking
// these tables; the core knows the inputs and families only by their ids.

#include "core/selection/selectioninputs.h"
#include "app/rememberedchoices.h"
#include "core/selection/sizing.h"

#include <QString>

#include <array>
#include <optional>
#include <tuple>

namespace app {

struct SelectionControl {
    core::SelectionInput id;
    const char16_t* control;            // objectName of its field or list
    const char16_t* unitList = nullptr; // objectName of its unit list, if it has one
    // Below the description, shown only in the modes of the families that take it (the
    // regulator's lists and the drop across its valve); the inputs column shows every input and
    // greys what a mode does not read.
    bool belowDescription = false;
    Remembered remembered = Remembered::No; // its list's choice (its unit list's for a number)
};

// Rows in the order of core::SelectionInput. The units (the steam's too), the pressures' basis,
// the valve's place and the steam's state are the user's habits and are remembered; the medium,
// the regulator and its range go with the job.
inline constexpr std::array<SelectionControl, core::kSelectionInputCount> kSelectionControls{{
    {core::SelectionInput::SupplyTemperature, u"Edit3"},
    {core::SelectionInput::ReturnTemperature, u"Edit4"},
    {core::SelectionInput::Load, u"Edit5", u"ComboBox4", false, Remembered::Yes},
    {core::SelectionInput::InletPressure, u"Edit1", u"ComboBox2", false, Remembered::Yes},
    {core::SelectionInput::OutletPressure, u"Edit2", u"ComboBox3", false, Remembered::Yes},
    {core::SelectionInput::Resistance, u"Edit6", u"ComboBox1", false, Remembered::Yes},
    {core::SelectionInput::Medium, u"ComboBox7"},
    {core::SelectionInput::RegulatorType, u"ComboBox5", nullptr, true},
    {core::SelectionInput::SettingRange, u"ComboBox6", nullptr, true},
    {core::SelectionInput::PressureBasis, u"ComboBoxPressureBasis", nullptr, false, Remembered::Yes},
    {core::SelectionInput::ValvePlace, u"ComboBoxValvePlace", nullptr, false, Remembered::Yes},
    {core::SelectionInput::MinLoad, u"EditMinLoad"},
    {core::SelectionInput::SteamState, u"ComboBoxSteamState", nullptr, false, Remembered::Yes},
    {core::SelectionInput::SteamDryness, u"EditSteamDryness"},
    {core::SelectionInput::SteamTemperature, u"EditSteamTemperature"},
    {core::SelectionInput::SteamFlowUnit, u"ComboBoxSteamFlowUnit", nullptr, false, Remembered::Yes},
    {core::SelectionInput::ValveDrop, u"EditValveDrop", nullptr, true},
}};

// Every row stands at its input's place, an input has a unit list here exactly when the core
// gives it a kind of unit, and what is remembered is a list.
static_assert([] {
    for (int i = 0; i < core::kSelectionInputCount; ++i) {
        const SelectionControl& row = kSelectionControls[i];
        const core::SelectionInputRow& input = core::kSelectionInputs[i];
        if (row.id != input.id || (row.unitList != nullptr) != input.unitKind.has_value())
            return false;
        if (row.remembered == Remembered::Yes && !row.unitList && input.kind != core::ControlKind::List)
            return false;
    }
    return true;
}());

constexpr const SelectionControl& selectionControl(core::SelectionInput id)
{
    return kSelectionControls[static_cast<int>(id)];
}

// The objectName of an input's list: the list itself, or a number's unit list (none for a
// number without one).
constexpr const char16_t* listOf(core::SelectionInput id)
{
    const SelectionControl& row = selectionControl(id);
    return core::selectionInputRow(id).kind == core::ControlKind::List ? row.control : row.unitList;
}

// The objectName of the control the keyboard goes to after a refusal; empty for none.
inline QString keyboardControl(const std::optional<core::KeyboardTarget>& target)
{
    if (!target)
        return {};
    const SelectionControl& row = selectionControl(target->input);
    return QString::fromUtf16(target->unitList ? row.unitList : row.control);
}

// The memo that shows a family's description, in the order of core::SelectionMode.
inline constexpr std::array<const char16_t*, std::tuple_size_v<decltype(core::kSelectionFamilies)>> kDescriptionMemos{
    u"Memo1", u"Memo3", u"Memo4", u"Memo5"};

constexpr const char16_t* descriptionMemo(core::SelectionMode mode)
{
    return kDescriptionMemos[static_cast<int>(mode)];
}

} // namespace app
