#pragma once
// The saturation line of water and steam by IAPWS-IF97 (region 4): the pressure at which
// water boils at a temperature, and the temperature at which it boils at a pressure.

namespace core {

// The critical point of water, IAPWS-IF97.
inline constexpr double kCriticalPressureMPa = 22.064;
inline constexpr double kCriticalTemperatureK = 647.096;
// 0 °C in kelvin.
inline constexpr double kZeroCelsiusK = 273.15;

// Saturation pressure, MPa (absolute), of water at t °C; not a number outside the
// equation's range, from 0 °C to the critical temperature.
double saturationPressureMPa(double t);

// Saturation temperature, °C, of water at the absolute pressure p (MPa); not a number
// outside the equation's range, from 611,213 Pa to the critical pressure.
double saturationTemperature(double pMPa);

} // namespace core
