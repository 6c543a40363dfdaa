#include "core/selection/valvenoise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace core {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The centre frequencies of the third-octave bands from 12,5 Hz to 20 kHz (Hz), and the
// A-weighting of each (dB), as both parts of IEC 60534-8 sum them.
constexpr double kBands[] = {12.5, 16,   20,   25,   31.5, 40,   50,   63,    80,    100,   125,
                             160,  200,  250,  315,  400,  500,  630,  800,   1000,  1250,  1600,
                             2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
constexpr double kAWeighting[] = {-63.4, -56.7, -50.5, -44.7, -39.4, -34.6, -30.2, -26.2, -22.5, -19.1, -16.1,
                                  -13.4, -10.9, -8.6,  -6.6,  -4.8,  -3.2,  -1.9,  -0.8,  0.0,   0.6,   1.0,
                                  1.2,   1.3,   1.2,   1.0,   0.5,   -0.1,  -1.1,  -2.5,  -4.3,  -6.6,  -9.3};
static_assert(std::size(kBands) == std::size(kAWeighting));

// The numerical constants of IEC 60534-8 for a flow coefficient in Kv (m3/h): N14 of the jet
// diameter and N34 of the liquid's coefficients.
constexpr double kN14 = 4.9e-3;
constexpr double kN34 = 1.00;
// The acoustic efficiency factors of a globe valve: of a liquid's turbulence (8-4) and of a
// gas (8-3); the Strouhal number of a gas's peak frequency and the contraction coefficient of
// its outlet (8-3).
constexpr double kLiquidAcousticFactor = -4.6;
constexpr double kGasAcousticFactor = -3.8;
constexpr double kGasStrouhal = 0.2;
constexpr double kOutletContraction = 0.93;
// The molar gas constant, J/(mol K).
constexpr double kMolarGasConstant = 8.314462618;

double lg(double x)
{
    return std::log10(x);
}
// x^1,5
double powOneAndHalf(double x)
{
    return x * std::sqrt(x);
}

// The A-weighting of each band as a factor of power.
const std::array<double, std::size(kBands)>& aWeightingFactors()
{
    static const auto factors = [] {
        std::array<double, std::size(kBands)> f{};
        for (size_t i = 0; i < f.size(); ++i)
            f[i] = std::pow(10.0, kAWeighting[i] / 10);
        return f;
    }();
    return factors;
}

// From the internal sound of each band to the A-weighted level 1 m from the pipe's wall:
// `internal` and `transmission` give, for a band's frequency, the internal sound pressure and
// what the wall lets through as factors of power (10^(L/10)); the spreading to 1 m follows.
// (The standards' per-band levels in dB, summed as powers, without a logarithm per band.)
template <typename Internal, typename Transmission>
double levelAtOneMetre(double diameter, Internal internal, Transmission transmission)
{
    const double wall = kPipeAfterValve.thickness;
    const double spreading = -10 * lg((diameter + 2 * wall + 2) / (diameter + 2 * wall));
    const auto& weights = aWeightingFactors();
    double sum = 0;
    for (size_t i = 0; i < std::size(kBands); ++i) {
        const double f = kBands[i];
        sum += internal(f) * transmission(f) * weights[i];
    }
    return 10 * lg(sum) + spreading;
}

} // namespace

double incipientCavitation(double Kv, double FL, double Fd)
{
    return 0.90 / std::sqrt(1 + 3 * Fd * std::sqrt(Kv / (kN34 * FL)));
}

double incipientCavitationAt(double xFz, double p1Bar)
{
    return xFz * std::pow(6 / p1Bar, 0.125);
}

double liquidValveNoise(const LiquidNoiseInput& in)
{
    const double FL = in.FL;
    const double C = in.Kv;
    const double D = in.diameter;
    const double drop = in.inlet - in.outlet;
    const double xF = drop / (in.inlet - in.saturation);
    // The differential pressure that makes noise: the drop, up to where the flow chokes.
    const double dPc = std::min(drop, FL * FL * (in.inlet - in.saturation));
    const double xFzp1 = incipientCavitationAt(incipientCavitation(C, FL, in.Fd), in.inlet / 1e5);
    const double jet = kN14 * in.Fd * std::sqrt(C * FL);
    const double vc = std::sqrt(2 * dPc / in.density) / FL; // velocity at the vena contracta
    const double mechanical = 0.5 * in.massFlow * vc * vc * FL * FL;
    const bool cavitating = xF > xFzp1;
    const double etaTurbulent = std::pow(10, kLiquidAcousticFactor) * vc / in.soundSpeed;
    double etaCavitation = 0;
    if (cavitating) {
        const double over = xF - xFzp1;
        etaCavitation = 0.32 * etaTurbulent * std::sqrt(drop / (dPc * xFzp1)) * std::exp(5 * xFzp1)
            * std::sqrt((1 - xFzp1) / (1 - xF)) * std::pow(xF / xFzp1, 5) * over * std::sqrt(over);
    }
    const double acoustic = (etaTurbulent + etaCavitation) * mechanical;
    // The internal sound power (10^(Lpi/10)) and its spectrum: turbulence peaking at
    // peakTurbulent, cavitation at peakCavitation, each share by its acoustic efficiency.
    const double internalPower = 3.2e9 * acoustic * in.density * in.soundSpeed / (D * D);
    const double strouhal = 0.036 * FL * FL * C * std::pow(in.Fd, 0.75) / (kN34 * xFzp1 * std::sqrt(xFzp1) * D * D)
        * std::pow(1 / (in.inlet - in.saturation), 0.57);
    const double peakTurbulent = strouhal * vc / jet;
    double peakCavitation = 0;
    if (cavitating) {
        const double a = (1 - xF) / (1 - xFzp1);
        peakCavitation = 6 * peakTurbulent * a * a * std::pow(xFzp1 / xF, 2.5);
    }
    const double shareTurbulent = etaTurbulent / (etaTurbulent + etaCavitation);
    const double shareCavitation = etaCavitation / (etaTurbulent + etaCavitation);
    constexpr double kTurbulentPeak = 0.15848931924611134;  // 10^(-0,8)
    constexpr double kCavitationPeak = 0.12589254117941673; // 10^(-0,9)
    const auto internal = [&](double f) {
        const double t = f / peakTurbulent;
        const double turbulent = kTurbulentPeak / (0.25 * t * t * t + 1 / t);
        if (!cavitating)
            return internalPower * turbulent;
        const double c = powOneAndHalf(f / peakCavitation);
        const double cavitation = kCavitationPeak / (0.25 * c + 1 / c);
        return internalPower * (shareTurbulent * turbulent + shareCavitation * cavitation);
    };
    // The wall's transmission: 10^(TL(fr)/10) at its ring frequency, falling off on both sides.
    const PipeWall& pipe = kPipeAfterValve;
    const double ring = pipe.soundSpeed / (kPi * D);
    const double atRing = 0.1 * pipe.airSoundSpeed * pipe.airDensity * D
        / (pipe.soundSpeed * pipe.density * pipe.thickness);
    const auto transmission = [&](double f) {
        const double off = ring / f + powOneAndHalf(f / ring);
        return atRing / (off * off);
    };
    return levelAtOneMetre(D, internal, transmission);
}

double gasValveNoise(const GasNoiseInput& in)
{
    const double k = in.gamma;
    const double FL = in.FL;
    const double D = in.diameter; // the valve's outlet and the pipe's inner diameter
    const double x = (in.inlet - in.outlet) / in.inlet;
    // The regimes of the flow by the pressure ratio: subsonic, then sonic at the vena
    // contracta, then the jet's shocks, up to the constant acoustic efficiency of regime V.
    const double xVcc = 1 - std::pow(2 / (k + 1), k / (k - 1));
    const double xC = FL * FL * xVcc;
    const double alpha = (1 - xVcc) / (1 - xC);
    const double xB = 1 - 1 / alpha * std::pow(1 / k, k / (k - 1));
    const double xCE = 1 - 1 / (22 * alpha);
    const int regime = x <= xC ? 1 : x <= xVcc ? 2 : x <= xB ? 3 : x <= xCE ? 4 : 5;

    const double jet = kN14 * in.Fd * std::sqrt(in.Kv * FL);
    const double machV = std::sqrt(2 / (k - 1) * (std::pow(22, (k - 1) / k) - 1));
    const double An = std::pow(10, kGasAcousticFactor);
    const double shocks = std::pow(std::sqrt(2.0), 6.6 * FL * FL);
    double mechanical = 0;
    double peak = 0;
    double eta = 0;
    if (regime == 1) {
        const double ratio = 1 - x / (FL * FL);
        const double machVc = std::sqrt(2 / (k - 1) * (std::pow(ratio, (1 - k) / k) - 1));
        const double soundVc = std::sqrt(k * in.inlet / in.density * std::pow(ratio, (k - 1) / k));
        mechanical = 0.5 * in.massFlow * machVc * soundVc * machVc * soundVc;
        peak = kGasStrouhal * machVc * soundVc / jet;
        eta = An * FL * FL * std::pow(machVc, 3);
    } else {
        const double soundVcc = std::sqrt(2 * k * in.inlet / ((k + 1) * in.density));
        mechanical = 0.5 * in.massFlow * soundVcc * soundVcc;
        const double machJet = std::min(std::sqrt(2 / (k - 1) * (std::pow(1 / (alpha * (1 - x)), (k - 1) / k) - 1)),
                                        machV);
        if (regime == 2) {
            peak = kGasStrouhal * machJet * soundVcc / jet;
            eta = An * x / xVcc * std::pow(machJet, 6.6 * FL * FL);
        } else if (regime == 3) {
            peak = kGasStrouhal * machJet * soundVcc / jet;
            eta = An * std::pow(machJet, 6.6 * FL * FL);
        } else if (regime == 4) {
            peak = 1.4 * kGasStrouhal * soundVcc / jet / std::sqrt(machJet * machJet - 1);
            eta = 0.5 * An * machJet * machJet * shocks;
        } else {
            peak = 1.4 * kGasStrouhal * soundVcc / jet / std::sqrt(machV * machV - 1);
            eta = 0.5 * An * machV * machV * shocks;
        }
    }
    const double acoustic = eta * mechanical;

    // Downstream: the density after the valve at the inlet's temperature, its speed of sound
    // and Mach number in the pipe; above Mach 0,3 the outlet adds its own noise.
    const double densityOut = in.density * in.outlet / in.inlet;
    const double soundOut = std::sqrt(k * kMolarGasConstant * in.temperature / (in.molarMass / 1000));
    const double machPipe = 4 * in.massFlow / (kPi * D * D * densityOut * soundOut);
    // 10^(Lg/10), Lg = 16 lg(1 / (1 - M)) with M up to 0,3
    const double Lg = std::pow(1 / (1 - std::min(machPipe, 0.3)), 1.6);
    const double internalPower = 3.2e9 * acoustic * densityOut * soundOut / (D * D) * Lg;
    const bool outletNoise = machPipe > 0.3;
    double outletPower = 0;
    double outletPeak = 0;
    if (outletNoise) {
        const double pipeVelocity = 4 * in.massFlow / (kPi * densityOut * D * D);
        const double outletVelocity = pipeVelocity / kOutletContraction; // the outlet's diameter is the pipe's
        const double outletMechanical = 0.5 * in.massFlow * outletVelocity * outletVelocity * 0.2;
        outletPeak = kGasStrouhal * outletVelocity / D;
        const double outletEta = An * std::pow(outletVelocity / soundOut, 3);
        outletPower = 3.2e9 * outletEta * outletMechanical * densityOut * soundOut / (D * D) * Lg;
    }
    // The spectrum about a peak fp: 10^(-0,8) / ((1 + (f / 2 fp)^2,5) (1 + (fp / 2 f)^1,7)).
    const auto spectrum = [](double power, double fp, double f) {
        const double above = 0.5 * f / fp;
        const double below = 0.5 * fp / f;
        return power * 0.15848931924611134 / ((1 + above * above * std::sqrt(above)) * (1 + std::pow(below, 1.7)));
    };
    const auto internal = [&](double f) {
        const double valve = spectrum(internalPower, peak, f);
        return outletNoise ? valve + spectrum(outletPower, outletPeak, f) : valve;
    };

    const PipeWall& pipe = kPipeAfterValve;
    const double ring = pipe.soundSpeed / (kPi * D);
    const double cutOff = 0.25 * ring * soundOut / pipe.airSoundSpeed;
    const double coincidence = std::sqrt(3.0) * pipe.airSoundSpeed * pipe.airSoundSpeed
        / (kPi * pipe.thickness * pipe.soundSpeed);
    // The correction of the transmission loss for small valves, dB, as a factor.
    const double smallValve = D > 0.15 ? 0.0 : D >= 0.05 ? -16660 * D * D * D + 6370 * D * D - 813 * D + 35.8 : 9.0;
    const double smallValveFactor = std::pow(10, -smallValve / 10);
    const double belowCutOff = std::pow(cutOff / ring, 2.0 / 3.0);
    const auto transmission = [&](double f) {
        double Gx = 1;
        double Gy = 1;
        if (f < cutOff) {
            const double r = f / cutOff;
            Gx = belowCutOff * r * r * r * r;
            Gy = cutOff < coincidence ? cutOff / coincidence : 1;
        } else {
            Gx = f < ring ? std::sqrt(f / ring) : 1;
            Gy = f < coincidence ? f / coincidence : 1;
        }
        const double loss = std::sqrt(0.01 / f); // the wall's structural loss factor
        const double den = (densityOut * soundOut + 2 * kPi * pipe.thickness * f * pipe.density * loss) / (415 * Gy)
            + 1;
        const double a = soundOut / (pipe.thickness * f);
        return 8.25e-7 * a * a * Gx / den * smallValveFactor;
    };
    return levelAtOneMetre(D, internal, transmission);
}

} // namespace core
