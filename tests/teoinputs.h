#pragma once
// The feasibility window's inputs as they stand at start, with "Гкал/час" chosen in both unit
// lists: the common fixture of the feasibility tests and benchmarks.

#include "core/teo.h"

namespace testsupport {

inline core::TeoInputs defaultTeoInputs(int mode)
{
    core::TeoInputs in;
    in.mode = mode;
    in.objectName = QStringLiteral("г. Город  ул. Улица д. 10");
    in.gcalPrice = QStringLiteral("1606,29");
    in.heatingDays = QStringLiteral("220");
    in.combinedWorksCost = QStringLiteral("573,82");
    in.heatLoad = QStringLiteral("0,15");
    in.heatLoadUnit = 2;
    in.indoorTempExisting = QStringLiteral("26");
    in.indoorTempRequired = QStringLiteral("22");
    in.indoorTempNight = QStringLiteral("16");
    in.outdoorTempAverage = QStringLiteral("-4,6");
    in.outdoorTempColdest = QStringLiteral("-27");
    in.heatingNightSetback = true;
    in.nightFromHour = 17;
    in.nightToHour = 9;
    in.holidayCount = QStringLiteral("16");
    in.heatingWorksCost = QStringLiteral("573,82");
    in.hotWaterLoad = QStringLiteral("0,11");
    in.hotWaterLoadUnit = 2;
    in.hotWaterTemp = QStringLiteral("55");
    in.coldWaterTempSummer = QStringLiteral("15");
    in.coldWaterTempWinter = QStringLiteral("5");
    in.hotWaterNightSetback = true;
    in.hotWaterWorksCost = QStringLiteral("573,82");
    return in;
}

} // namespace testsupport
