#pragma once
// The feasibility study: its working record and its modes. The reading of the window's
// inputs is in teoinputs.h, the calculations and their report lines in teocalc.h, the report
// sheet in teoreport.h. Everything here works on plain values, so it runs and is tested
// without windows.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace core {

// The building a study is for: its type decides how far and how long the heating may be set
// back at night.
enum class TeoBuilding : quint8 { Public = 0, Residential = 1 };

// In a residential building the housing rules allow the indoor temperature to fall at night
// from 0 to 5 hours on every day, by at most 3 degrees below the required one.
inline constexpr int kResidentialSetbackFromHour = 0;
inline constexpr int kResidentialSetbackToHour = 5;
inline constexpr double kResidentialSetbackHours = kResidentialSetbackToHour - kResidentialSetbackFromHour;
inline constexpr double kResidentialSetbackDegrees = 3;

// In a public building with the set-back on, the weekends of the whole weeks of the heating
// period (heatingDays) are days of set-back all day long: 2 a week.
inline constexpr int kWeekendDaysPerWeek = 2;
constexpr int weekendSetbackDays(int heatingDays)
{
    return kWeekendDaysPerWeek * (heatingDays / 7);
}

// The study's working record: the inputs in working units (loads in Gcal/h, temperatures
// in degrees C, the price in roubles per Gcal, costs in thousand roubles, days).
// A fresh record is the zero record: empty name, all numbers 0, both flags off.
struct TTeoBlank {
    QString ObjectName; // at most kTeoNameLength characters
    double GcalPrice = 0;
    double CombinedWorksCost = 0;
    qint32 HeatingDays = 0;
    double HeatLoad = 0;
    double IndoorTempExisting = 0;
    double IndoorTempRequired = 0;
    double IndoorTempNight = 0;
    double OutdoorTempAverage = 0;
    double OutdoorTempColdest = 0;
    bool HeatingNightSetback = false;
    double NightHours = 0;
    double HolidayCount = 0;
    double HeatingWorksCost = 0;
    double HotWaterLoad = 0;
    double HotWaterTemp = 0;
    double ColdWaterTempSummer = 0;
    double ColdWaterTempWinter = 0;
    bool HotWaterNightSetback = false;
    double HotWaterWorksCost = 0;
    // Kept in the tail of a blank file (teoblanktail.h), not in its 256-byte record.
    TeoBuilding BuildingType = TeoBuilding::Public;

    friend bool operator==(const TTeoBlank&, const TTeoBlank&) = default;
};

inline constexpr int kTeoNameLength = 100;

// The modes: the selected item of the system list.
enum class TeoMode { NoSystem = 0, Heating = 1, HotWater = 2, Both = 3 };

// Items of the system list, prompt first; the item's index is the mode.
QStringList teoSystemItems();
// The item of the system list that names a mode, and the mode an item names (no system
// for an index outside the list).
QString teoSystemItem(TeoMode mode);
TeoMode teoModeOfItem(int item);

// Items of the building type list, the public building first; the item's index is the type.
QStringList teoBuildingItems();
QString teoBuildingItem(TeoBuilding building);
TeoBuilding teoBuildingOfItem(int item);

// Which systems a mode studies.
constexpr bool studiesHeating(TeoMode mode)
{
    return mode == TeoMode::Heating || mode == TeoMode::Both;
}
constexpr bool studiesHotWater(TeoMode mode)
{
    return mode == TeoMode::HotWater || mode == TeoMode::Both;
}

} // namespace core
