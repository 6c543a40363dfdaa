#include "core/water/if97.h"

#include <algorithm>
#include <array>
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
    const double T = (n10 + D - std::sqrt((n10 + D) * (n10 + D) - 4 * (n9 + n10 * D))) / 2;
    return T - kZeroCelsiusK;
}

namespace {

// A term of a basic equation: its coefficient n and its exponents I (of the pressure's
// variable) and J (of the temperature's).
struct Term {
    int I;
    int J;
    double n;
};

// Region 1, the Gibbs free energy of liquid water (IAPWS-IF97, table 2): pi = p / 16,53 MPa,
// tau = 1386 K / T.
constexpr Term kRegion1[] = {
    {0, -2, 1.4632971213167e-01},    {0, -1, -8.4548187169114e-01},   {0, 0, -3.7563603672040e+00},
    {0, 1, 3.3855169168385e+00},     {0, 2, -9.5791963387872e-01},    {0, 3, 1.5772038513228e-01},
    {0, 4, -1.6616417199501e-02},    {0, 5, 8.1214629983568e-04},     {1, -9, 2.8319080123804e-04},
    {1, -7, -6.0706301565874e-04},   {1, -1, -1.8990068218419e-02},   {1, 0, -3.2529748770505e-02},
    {1, 1, -2.1841717175414e-02},    {1, 3, -5.2838357969930e-05},    {2, -3, -4.7184321073267e-04},
    {2, 0, -3.0001780793026e-04},    {2, 1, 4.7661393906987e-05},     {2, 3, -4.4141845330846e-06},
    {2, 17, -7.2694996297594e-16},   {3, -4, -3.1679644845054e-05},   {3, 0, -2.8270797985312e-06},
    {3, 6, -8.5205128120103e-10},    {4, -5, -2.2425281908000e-06},   {4, -2, -6.5171222895601e-07},
    {4, 10, -1.4341729937924e-13},   {5, -8, -4.0516996860117e-07},   {8, -11, -1.2734301741641e-09},
    {8, -6, -1.7424871230634e-10},   {21, -29, -6.8762131295531e-19}, {23, -31, 1.4478307828521e-20},
    {29, -38, 2.6335781662795e-23},  {30, -39, -1.1947622640071e-23}, {31, -40, 1.8228094581404e-24},
    {32, -41, -9.3537087292458e-26},
};

// Region 2, the ideal-gas part of the Gibbs free energy of steam (table 10): its exponents J
// and coefficients n, of tau = 540 K / T.
constexpr Term kRegion2Ideal[] = {
    {0, 0, -9.6927686500217e+00},  {0, 1, 1.0086655968018e+01},   {0, -5, -5.6087911283020e-03},
    {0, -4, 7.1452738081455e-02},  {0, -3, -4.0710498223928e-01}, {0, -2, 1.4240819171444e+00},
    {0, -1, -4.3839511319450e+00}, {0, 2, -2.8408632460772e-01},  {0, 3, 2.1268463753307e-02},
};

// Region 2, the residual part (table 11): pi = p / 1 MPa, of (tau - 0,5).
constexpr Term kRegion2Residual[] = {
    {1, 0, -1.7731742473213e-03},   {1, 1, -1.7834862292358e-02},   {1, 2, -4.5996013696365e-02},
    {1, 3, -5.7581259083432e-02},   {1, 6, -5.0325278727930e-02},   {2, 1, -3.3032641670203e-05},
    {2, 2, -1.8948987516315e-04},   {2, 4, -3.9392777243355e-03},   {2, 7, -4.3797295650573e-02},
    {2, 36, -2.6674547914087e-05},  {3, 0, 2.0481737692309e-08},    {3, 1, 4.3870667284435e-07},
    {3, 3, -3.2277677238570e-05},   {3, 6, -1.5033924542148e-03},   {3, 35, -4.0668253562649e-02},
    {4, 1, -7.8847309559367e-10},   {4, 2, 1.2790717852285e-08},    {4, 3, 4.8225372718507e-07},
    {5, 7, 2.2922076337661e-06},    {6, 3, -1.6714766451061e-11},   {6, 16, -2.1171472321355e-03},
    {6, 35, -2.3895741934104e+01},  {7, 0, -5.9059564324270e-18},   {7, 11, -1.2621808899101e-06},
    {7, 25, -3.8946842435739e-02},  {8, 8, 1.1256211360459e-11},    {8, 36, -8.2311340897998e+00},
    {9, 13, 1.9809712802088e-08},   {10, 4, 1.0406965210174e-19},   {10, 10, -1.0234747095929e-13},
    {10, 14, -1.0018179379511e-09}, {16, 29, -8.0882908646985e-11}, {16, 50, 1.0693031879409e-01},
    {18, 57, -3.3662250574171e-01}, {20, 20, 8.9185845355421e-25},  {20, 35, 3.0629316876232e-13},
    {20, 48, -4.2002467698208e-06}, {21, 21, -5.9056029685639e-26}, {22, 53, 3.7826947613457e-06},
    {23, 39, -1.2768608934681e-15}, {24, 26, 7.3087610595061e-29},  {24, 40, 5.5414715350778e-17},
    {24, 58, -9.4369707241210e-07},
};

// A dimensionless Gibbs free energy's derivatives by its pressure variable (p) and its
// temperature variable (t): g_p, g_pp, g_t, g_tt, g_pt.
struct Derivatives {
    double p = 0;
    double pp = 0;
    double t = 0;
    double tt = 0;
    double pt = 0;
};

// The least and the greatest exponent of a table's terms.
template <size_t N>
constexpr int leastI(const Term (&terms)[N])
{
    int v = terms[0].I;
    for (const Term& t : terms)
        v = std::min(v, t.I);
    return v;
}
template <size_t N>
constexpr int greatestI(const Term (&terms)[N])
{
    int v = terms[0].I;
    for (const Term& t : terms)
        v = std::max(v, t.I);
    return v;
}
template <size_t N>
constexpr int leastJ(const Term (&terms)[N])
{
    int v = terms[0].J;
    for (const Term& t : terms)
        v = std::min(v, t.J);
    return v;
}
template <size_t N>
constexpr int greatestJ(const Term (&terms)[N])
{
    int v = terms[0].J;
    for (const Term& t : terms)
        v = std::max(v, t.J);
    return v;
}

// The whole powers of x from `least` to `greatest` (least <= 0 <= greatest), by multiplication.
template <int Least, int Greatest>
std::array<double, Greatest - Least + 1> powers(double x)
{
    static_assert(Least <= 0 && Greatest >= 0);
    std::array<double, Greatest - Least + 1> p;
    p[-Least] = 1;
    for (int k = 1; k <= Greatest; ++k)
        p[k - Least] = p[k - 1 - Least] * x;
    const double inverse = 1 / x;
    for (int k = -1; k >= Least; --k)
        p[k - Least] = p[k + 1 - Least] * inverse;
    return p;
}

// The sum of a table's terms n x^I y^J and its derivatives by x and y.
template <const auto& Terms>
Derivatives sumOf(double x, double y)
{
    constexpr int I0 = std::min(0, leastI(Terms));
    constexpr int J0 = std::min(0, leastJ(Terms));
    const auto xp = powers<I0, greatestI(Terms)>(x);
    const auto yp = powers<J0, std::max(0, greatestJ(Terms))>(y);
    const double ix = 1 / x;
    const double iy = 1 / y;
    Derivatives d;
    for (const Term& term : Terms) {
        const double v = term.n * xp[term.I - I0] * yp[term.J - J0];
        const double vx = v * term.I * ix;
        const double vy = v * term.J * iy;
        d.p += vx;
        d.pp += vx * (term.I - 1) * ix;
        d.t += vy;
        d.tt += vy * (term.J - 1) * iy;
        d.pt += vx * term.J * iy;
    }
    return d;
}

// The range of the equations: region 1 up to 350 °C, region 2 up to 800 °C, both up to 100 MPa.
constexpr double kRegion1HighestK = 623.15;
constexpr double kRegion2HighestK = 1073.15;
constexpr double kHighestPressureMPa = 100;

} // namespace

WaterState liquidWater(double pMPa, double t)
{
    const double T = t + kZeroCelsiusK;
    if (!(T >= kZeroCelsiusK && T <= kRegion1HighestK && pMPa > 0 && pMPa <= kHighestPressureMPa))
        return {t, kNaN, kNaN, kNaN, kNaN};
    const double pi = pMPa / 16.53;
    const double tau = 1386 / T;
    // The equation's variables are 7,1 - pi and tau - 1,222: g_pi is minus the sum's first
    // derivative by its first variable, g_pipi its second, g_pitau minus the mixed one.
    const Derivatives s = sumOf<kRegion1>(7.1 - pi, tau - 1.222);
    const double gp = -s.p;
    const double gpp = s.pp;
    const double gt = s.t;
    const double gtt = s.tt;
    const double gpt = -s.pt;
    const double RT = kWaterGasConstant * T;
    WaterState state;
    state.temperature = t;
    state.volume = pi * gp * RT / pMPa / 1000;
    state.enthalpy = tau * gt * RT;
    state.heatCapacity = -kWaterGasConstant * tau * tau * gtt;
    const double a = gp - tau * gpt;
    state.soundSpeed = std::sqrt(RT * 1000 * gp * gp / (a * a / (tau * tau * gtt) - gpp));
    return state;
}

WaterState steam(double pMPa, double t)
{
    const double T = t + kZeroCelsiusK;
    if (!(T >= kZeroCelsiusK && T <= kRegion2HighestK && pMPa > 0 && pMPa <= kHighestPressureMPa))
        return {t, kNaN, kNaN, kNaN, kNaN};
    const double pi = pMPa;
    const double tau = 540 / T;
    const Derivatives ideal = sumOf<kRegion2Ideal>(1, tau); // (the pressure's ideal part is ln pi, apart)
    const Derivatives r = sumOf<kRegion2Residual>(pi, tau - 0.5);
    const double RT = kWaterGasConstant * T;
    WaterState state;
    state.temperature = t;
    state.volume = pi * (1 / pi + r.p) * RT / pMPa / 1000;
    state.enthalpy = tau * (ideal.t + r.t) * RT;
    const double gtt = ideal.tt + r.tt;
    state.heatCapacity = -kWaterGasConstant * tau * tau * gtt;
    const double a = 1 + pi * r.p - tau * pi * r.pt;
    state.soundSpeed = std::sqrt(RT * 1000 * (1 + 2 * pi * r.p + pi * pi * r.p * r.p)
                                 / ((1 - pi * pi * r.pp) + a * a / (tau * tau * gtt)));
    return state;
}

WaterState saturatedWater(double pMPa)
{
    return liquidWater(pMPa, saturationTemperature(pMPa));
}

WaterState saturatedSteam(double pMPa)
{
    const double t = saturationTemperature(pMPa);
    if (!(t + kZeroCelsiusK <= kRegion1HighestK))
        return {t, kNaN, kNaN, kNaN, kNaN};
    return steam(pMPa, t);
}

double steamVolumeOfEnthalpy(double pMPa, double h)
{
    const WaterState dry = saturatedSteam(pMPa);
    if (!std::isfinite(dry.enthalpy) || !std::isfinite(h))
        return kNaN;
    if (h < dry.enthalpy) {
        // Wet steam: the dryness from the enthalpies of the saturation line.
        const WaterState water = saturatedWater(pMPa);
        const double x = (h - water.enthalpy) / (dry.enthalpy - water.enthalpy);
        if (!(x >= 0))
            return kNaN;
        return water.volume + x * (dry.volume - water.volume);
    }
    // Superheated: the temperature of that enthalpy by Newton's method, from the saturation
    // line up (the enthalpy grows with the temperature, at the rate cp).
    WaterState state = dry;
    for (int i = 0; i < 50; ++i) {
        const double step = (h - state.enthalpy) / state.heatCapacity;
        state = steam(pMPa, state.temperature + step);
        if (!std::isfinite(state.enthalpy))
            return kNaN;
        if (std::abs(step) < 1e-9)
            return state.volume;
    }
    return kNaN;
}

} // namespace core
