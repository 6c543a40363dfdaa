/*
 * Builds one complete set of inputs through setters keyed by `TeoInput`: numbers go in as text,
 * list choices as item indexes, check boxes as booleans. The set is returned by value, so a test
 * can change single fields of its own without affecting another's.
 */
#pragma once
// The feasibility window's inputs as they stand at start, with "Гкал/час" chosen in both unit
// lists: the common fixture of the feasibility tests and benchmarks.

#include "core/teo/teoinputs.h"

namespace testsupport {

inline core::TeoInputs defaultTeoInputs(core::TeoMode mode)
{
    using core::TeoInput;
    core::TeoInputs in;
    in.setMode(mode);
    in.setText(TeoInput::ObjectName, QStringLiteral("г. Город  ул. Улица д. 10"));
    // Numbers are text with a decimal comma, as typed in a Russian locale; a changed value should
    // keep that form.
    in.setText(TeoInput::GcalPrice, QStringLiteral("1606,29"));
    in.setText(TeoInput::HeatingDays, QStringLiteral("220"));
    in.setText(TeoInput::CombinedWorksCost, QStringLiteral("573,82"));
    in.setText(TeoInput::HeatLoad, QStringLiteral("0,15"));
    // The unit gives the load text its meaning: 0,15 is read as Гкал/час, so changing one alone
    // changes the load.
    in.setItem(TeoInput::HeatLoadUnit, core::LoadUnitGcalPerHour);
    in.setText(TeoInput::IndoorTempExisting, QStringLiteral("26"));
    in.setText(TeoInput::IndoorTempRequired, QStringLiteral("22"));
    in.setText(TeoInput::IndoorTempNight, QStringLiteral("16"));
    in.setText(TeoInput::OutdoorTempAverage, QStringLiteral("-4,6"));
    in.setText(TeoInput::OutdoorTempColdest, QStringLiteral("-27"));
    in.setChecked(TeoInput::HeatingNightSetback, true);
    // `nightHourItem` turns an hour into its list item, so hours aren't passed as indexes. From 17
    // to 9 the night crosses midnight: 7 + 9 = 16 hours.
    in.setItem(TeoInput::NightFromHour, core::nightHourItem(17));
    in.setItem(TeoInput::NightToHour, core::nightHourItem(9));
    in.setText(TeoInput::HolidayCount, QStringLiteral("16"));
    in.setText(TeoInput::HeatingWorksCost, QStringLiteral("573,82"));
    in.setText(TeoInput::HotWaterLoad, QStringLiteral("0,11"));
    in.setItem(TeoInput::HotWaterLoadUnit, core::LoadUnitGcalPerHour);
    in.setText(TeoInput::HotWaterTemp, QStringLiteral("55"));
    in.setText(TeoInput::ColdWaterTempSummer, QStringLiteral("15"));
    in.setText(TeoInput::ColdWaterTempWinter, QStringLiteral("5"));
    in.setChecked(TeoInput::HotWaterNightSetback, true);
    in.setText(TeoInput::HotWaterWorksCost, QStringLiteral("573,82"));
    in.setText(TeoInput::DiscountRate, QStringLiteral("12"));
    in.setText(TeoInput::TariffGrowth, QStringLiteral("5"));
    in.setText(TeoInput::Horizon, QStringLiteral("15"));
    return in;
}

} // namespace testsupport
