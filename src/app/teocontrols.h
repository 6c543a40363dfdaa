#pragma once
// The controls of the feasibility window: the objectName of the control that gives each input
// of the study (core/teoinputs.h). The window walks this table to read its inputs, to keep and
// restore them, to show a loaded blank, to take the keyboard to the input a message is about
// and to set up the keypad.

#include "app/rememberedchoices.h"
#include "core/teo/teoinputs.h"

#include <algorithm>
#include <iterator>

namespace app {

struct TeoControlRow {
    core::TeoInput input;
    const char16_t* control;                // the control's objectName
    Remembered remembered = Remembered::No; // a list's choice, from one start to the next
};

// One row per input, in the order of the inputs. The building type is remembered: a user
// mostly studies buildings of one kind.
inline constexpr TeoControlRow kTeoControls[] = {
    {core::TeoInput::System, u"ComboBox3"},
    {core::TeoInput::BuildingType, u"ComboBoxBuildingType", Remembered::Yes},
    {core::TeoInput::ObjectName, u"Edit2"},
    {core::TeoInput::GcalPrice, u"Edit3"},
    {core::TeoInput::HeatingDays, u"Edit4"},
    {core::TeoInput::HeatLoadUnit, u"ComboBox4"},
    {core::TeoInput::HeatLoad, u"Edit11"},
    {core::TeoInput::IndoorTempExisting, u"Edit16"},
    {core::TeoInput::IndoorTempRequired, u"Edit17"},
    {core::TeoInput::IndoorTempNight, u"Edit8"},
    {core::TeoInput::HolidayCount, u"Edit15"},
    {core::TeoInput::OutdoorTempAverage, u"Edit9"},
    {core::TeoInput::OutdoorTempColdest, u"Edit10"},
    {core::TeoInput::HeatingNightSetback, u"CheckBox2"},
    {core::TeoInput::NightFromHour, u"ComboBox2"},
    {core::TeoInput::NightToHour, u"ComboBox5"},
    {core::TeoInput::HeatingWorksCost, u"Edit13"},
    {core::TeoInput::HotWaterLoadUnit, u"ComboBox1"},
    {core::TeoInput::HotWaterLoad, u"Edit12"},
    {core::TeoInput::HotWaterTemp, u"Edit1"},
    {core::TeoInput::ColdWaterTempSummer, u"Edit5"},
    {core::TeoInput::ColdWaterTempWinter, u"Edit6"},
    {core::TeoInput::HotWaterNightSetback, u"CheckBox1"},
    {core::TeoInput::HotWaterWorksCost, u"Edit7"},
    {core::TeoInput::CombinedWorksCost, u"Edit14"},
    {core::TeoInput::DiscountRate, u"EditDiscountRate"},
    {core::TeoInput::TariffGrowth, u"EditTariffGrowth"},
    {core::TeoInput::Horizon, u"EditHorizon"},
};

// Every input has its row, at the place of its value.
static_assert(std::size(kTeoControls) == core::kTeoInputCount);
static_assert(std::ranges::all_of(kTeoControls, [](const TeoControlRow& row) {
    return &row - std::begin(kTeoControls) == static_cast<int>(row.input);
}));

// The boxes that hold the inputs of one system: greyed in the modes that do not read that
// group, as the inputs of a system alone or of both are (each with the label that names it).
struct TeoGroupBox {
    core::TeoGroup group;
    const char16_t* box; // the group box's objectName
};
inline constexpr TeoGroupBox kTeoGroupBoxes[] = {
    {core::TeoGroup::Heating, u"GroupBox1"},
    {core::TeoGroup::HotWater, u"GroupBox2"},
};

// The objectName of the control that gives an input.
constexpr const char16_t* teoControlName(core::TeoInput input)
{
    return kTeoControls[static_cast<int>(input)].control;
}

} // namespace app
