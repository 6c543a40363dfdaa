#pragma once
// The noise of a control valve, A-weighted, 1 m from the pipe's wall 1 m downstream of the
// valve: of a liquid by IEC 60534-8-4 (hydrodynamic noise, turbulent and cavitating), of a gas
// or vapour by IEC 60534-8-3 (aerodynamic noise). The valve's outlet and the pipe after it
// have the valve's nominal diameter; the pipe's wall, its steel and the air around it are
// those of kPipeAfterValve.

namespace core {

// The pipe after the valve and the air around it.
struct PipeWall {
    double thickness;     // m
    double density;       // kg/m3
    double soundSpeed;    // longitudinal speed of sound in the wall, m/s
    double airDensity;    // kg/m3
    double airSoundSpeed; // m/s
};
// A steel pipe of a 4 mm wall (7 800 kg/m3, 5 000 m/s) in air of 1,2 kg/m3 and 343 m/s.
inline constexpr PipeWall kPipeAfterValve{0.004, 7800, 5000, 1.2, 343};

// The valve style modifier Fd of a single-seat globe valve (the typical value of IEC 60534,
// taken until the maker's own figures replace it).
inline constexpr double kValveStyleFd = 0.46;

// The coefficient of incipient cavitation of a valve, IEC 60534-8-4: xFz = 0,90 /
// sqrt(1 + 3 Fd sqrt(C / (N34 FL))) for the valve's flow coefficient C (Kv, m3/h; N34 = 1,00
// for Kv), and xFz at the inlet pressure p1 (bar, absolute): xFz (6 / p1)^0,125.
double incipientCavitation(double Kv, double FL, double Fd);
double incipientCavitationAt(double xFz, double p1Bar);

// A liquid through the valve: its mass flow (kg/s), the absolute pressures before and after
// the valve and the liquid's saturation pressure (Pa), its density (kg/m3) and speed of sound
// (m/s) at the inlet, the valve's flow coefficient Kv (m3/h), its outlet's and the pipe's
// inner diameter (m), its FL and Fd.
struct LiquidNoiseInput {
    double massFlow;
    double inlet;
    double outlet;
    double saturation;
    double density;
    double soundSpeed;
    double Kv;
    double diameter;
    double FL;
    double Fd;
};
// The sound pressure level, dB(A), by IEC 60534-8-4 (2015); for a flow that flashes the
// standard holds no more and the figure means nothing.
double liquidValveNoise(const LiquidNoiseInput& in);

// A gas or vapour: its mass flow (kg/s), the absolute pressures before and after the valve
// (Pa), its temperature (K) and density (kg/m3) at the inlet, its ratio of specific heats and
// molar mass (g/mol), the valve's Kv (m3/h), diameter (m), FL and Fd.
struct GasNoiseInput {
    double massFlow;
    double inlet;
    double outlet;
    double temperature;
    double density;
    double gamma;
    double molarMass;
    double Kv;
    double diameter;
    double FL;
    double Fd;
};
// The sound pressure level, dB(A), by IEC 60534-8-3 (2010).
double gasValveNoise(const GasNoiseInput& in);

} // namespace core
