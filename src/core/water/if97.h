#pragma once
// Water and steam by the industrial formulation IAPWS-IF97: region 1 (liquid water), region 2
// (steam, superheated and on its saturation line) and region 4 (the saturation line). Pressures
// are absolute, in MPa; temperatures in °C. A state outside an equation's range gives values
// that are not numbers, which the sizing's checked arithmetic refuses.

namespace core {

// The critical point of water, IAPWS-IF97.
inline constexpr double kCriticalPressureMPa = 22.064;
inline constexpr double kCriticalTemperatureK = 647.096;
// 0 °C in kelvin.
inline constexpr double kZeroCelsiusK = 273.15;
// The specific gas constant of water of IAPWS-IF97, kJ/(kg K).
inline constexpr double kWaterGasConstant = 0.461526;

// Saturation pressure, MPa (absolute), of water at t °C; not a number outside the
// equation's range, from 0 °C to the critical temperature.
double saturationPressureMPa(double t);

// Saturation temperature, °C, of water at the absolute pressure p (MPa); not a number
// outside the equation's range, from 611,213 Pa to the critical pressure.
double saturationTemperature(double pMPa);

// What the basic equations give of a state.
struct WaterState {
    double temperature = 0;  // °C
    double volume = 0;       // specific volume, m3/kg
    double enthalpy = 0;     // specific enthalpy, kJ/kg
    double soundSpeed = 0;   // m/s
    double heatCapacity = 0; // isobaric, kJ/(kg K)
    double density() const { return 1 / volume; }
};

// Liquid water at p (MPa) and t (°C), region 1: from 0 °C to 350 °C, from the saturation
// pressure to 100 MPa (below the saturation pressure the equation holds a little way on, as
// for water that has not yet boiled).
WaterState liquidWater(double pMPa, double t);

// Steam at p (MPa) and t (°C), region 2: from the saturation temperature (the steam of the
// saturation line up to 350 °C) to 800 °C, up to the boundary with region 3.
WaterState steam(double pMPa, double t);

// Water and steam of the saturation line at p (MPa), regions 1 and 2 at the saturation
// temperature (up to 16,5 MPa, where the line leaves regions 1 and 2).
WaterState saturatedWater(double pMPa);
WaterState saturatedSteam(double pMPa);

// The specific volume (m3/kg) of steam of the enthalpy h (kJ/kg) at p (MPa): superheated
// steam (region 2, its temperature found from the enthalpy) where h is that of dry saturated
// steam or above it, wet steam of the saturation line where it is below. This is the steam
// after a throttling from a state of that enthalpy.
double steamVolumeOfEnthalpy(double pMPa, double h);

} // namespace core
