/*
 * Solves one equation in closed form in both directions, so the two functions share the
 * coefficients n1 to n10 and undo each other up to rounding. Each checks its range first and
 * returns a quiet NaN outside it, so callers can test the result with std::isfinite.
 */
#include "core/selection/saturation.h"

#include <cmath>
#include <limits>

namespace core {

namespace {

// The coefficients n1 to n10 of the saturation-pressure equation of IAPWS-IF97 (eq. 30).
constexpr double n[] = {
    0.11670521452767e4, -0.72421316703206e6, -0.17073846940092e2, 0.12020824702470e5,  -0.32325550322333e7,
    0.14915108613530e2, -0.48232657361591e4, 0.40511340542057e6,  -0.23855557567849e0, 0.65017534844798e3,
};
constexpr double n1 = n[0], n2 = n[1], n3 = n[2], n4 = n[3], n5 = n[4], n6 = n[5], n7 = n[6], n8 = n[7], n9 = n[8],
                 n10 = n[9];

// The lowest pressure of the equation, MPa: the saturation pressure at 0 °C.
constexpr double kLowestPressureMPa = 611.213e-6;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

double saturationPressureMPa(double t)
{
    const double T = t + kZeroCelsiusK;
    // The negated test also refuses a NaN argument, which fails both comparisons. At 374 °C, T is
    // 647.15 K, above 647.096, and the result is NaN.
    if (!(T >= kZeroCelsiusK && T <= kCriticalTemperatureK))
        return kNaN;
    const double theta = T + n9 / (T - n10);
    const double A = theta * theta + n1 * theta + n2;
    const double B = n3 * theta * theta + n4 * theta + n5;
    const double C = n6 * theta * theta + n7 * theta + n8;
    const double root = 2 * C / (-B + std::sqrt(B * B - 4 * A * C));
    return std::pow(root, 4);
}

double saturationTemperature(double pMPa)
{
    if (!(pMPa >= kLowestPressureMPa && pMPa <= kCriticalPressureMPa))
        return kNaN;
    const double beta = std::pow(pMPa, 0.25);
    const double E = beta * beta + n3 * beta + n6;
    const double F = n1 * beta * beta + n4 * beta + n7;
    const double G = n2 * beta * beta + n5 * beta + n8;
    const double D = 2 * G / (-F - std::sqrt(F * F - 4 * E * G));
    // D stands for theta. T is the smaller root of T² - (n10 + D)T + n9 + n10·D = 0, the one below
    // n10.
    const double T = (n10 + D - std::sqrt((n10 + D) * (n10 + D) - 4 * (n9 + n10 * D))) / 2;
    return T - kZeroCelsiusK;
}

} // namespace core
