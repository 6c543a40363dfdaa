// Time per call of each sizing method of the selection window and of each mode of the
// feasibility calculation, on the inputs the windows start with (the known selections of the
// tests): everything the command computes and the result lines it writes, nothing of the
// windows. A well-behaved call stays far below the 2 microseconds the user could notice in a
// long batch of selections; the figures show how far.

#include "core/selection/sizing.h"
#include "core/teo/teocalc.h"
#include "core/base/units.h"
#include "teodefaults.h"

#include <benchmark/benchmark.h>

namespace {

// Supply/return temperature, heat load, inlet/outlet pressure, system resistance.
const core::SizingInput kWater{150, 70, 0.5, 6, 3, 1.5};
// The steam valve: saturated steam, mass flow in kg/h.
const core::SizingInput kSteam{115, 70, 500, 6, 2, 1};
// The valve on the return pipe, where the water does not flash: the noise of each of its two
// models is worked out (IEC 60534-8-4), and the one of fewer warnings recommended.
const core::SizingInput kWaterOnReturn = [] {
    core::SizingInput in = kWater;
    in.place = core::ValvePlace::Return;
    return in;
}();
// Superheated steam of 190 C: its volumes by IAPWS-IF97 after throttling.
const core::SizingInput kSuperheated = [] {
    core::SizingInput in = kSteam;
    in.steamState = core::SteamState::Superheated;
    in[core::SelectionInput::SteamTemperature] = 190;
    return in;
}();

// A method that stops on a fault or refuses would time a shorter path than the user meets.
template <typename Method>
void runSizing(benchmark::State& state, Method method)
{
    const core::SelectionOutcome first = method();
    if (!first.done() || first.lines.size() < 5) {
        state.SkipWithError("the inputs do not give a full selection");
        return;
    }
    for (auto _ : state) {
        core::SelectionOutcome r = method();
        benchmark::DoNotOptimize(r);
    }
}

void BM_PodborENS(benchmark::State& state)
{
    runSizing(state, [] { return core::PodborENS(kWater); });
}
BENCHMARK(BM_PodborENS);

void BM_PodborTVU_Water(benchmark::State& state)
{
    runSizing(state, [] { return core::PodborTVU(kWater, core::Medium::Water); });
}
BENCHMARK(BM_PodborTVU_Water);

void BM_PodborTVU_Steam(benchmark::State& state)
{
    runSizing(state, [] { return core::PodborTVU(kSteam, core::Medium::Steam); });
}
BENCHMARK(BM_PodborTVU_Steam);

void BM_PodborTVU_WaterOnReturn(benchmark::State& state)
{
    runSizing(state, [] { return core::PodborTVU(kWaterOnReturn, core::Medium::Water); });
}
BENCHMARK(BM_PodborTVU_WaterOnReturn);

void BM_PodborTVU_Superheated(benchmark::State& state)
{
    runSizing(state, [] { return core::PodborTVU(kSuperheated, core::Medium::Steam); });
}
BENCHMARK(BM_PodborTVU_Superheated);

void BM_PodborDMV(benchmark::State& state)
{
    runSizing(state, [] { return core::PodborDMV(kWater); });
}
BENCHMARK(BM_PodborDMV);

void BM_PodborLdn(benchmark::State& state)
{
    runSizing(state, [] { return core::PodborLdn(kWater, 1, 2); });
}
BENCHMARK(BM_PodborLdn);

// The feasibility window's inputs as they stand at start, both load units in Gcal/h.
core::TeoInputs teoInputs(core::TeoMode mode)
{
    return testsupport::defaultTeoInputs(mode);
}

core::TeoMode teoMode(const benchmark::State& state)
{
    return core::teoModeOfItem(static_cast<int>(state.range(0)));
}

// The whole command "Рассчитать ТЭО": reading the inputs, the calculation and the report.
void BM_calculateTeo(benchmark::State& state)
{
    const core::TeoInputs in = teoInputs(teoMode(state));
    core::TTeoBlank blank;
    const core::TeoAnswer first = core::calculateTeo(in, blank);
    if (!first.done() || first.lines.size() < 10) {
        state.SkipWithError("the inputs do not give a full report");
        return;
    }
    for (auto _ : state) {
        core::TeoAnswer out = core::calculateTeo(in, blank);
        benchmark::DoNotOptimize(out);
    }
    state.SetLabel(core::teoSystemItem(teoMode(state)).toStdString());
}
BENCHMARK(BM_calculateTeo)->ArgName("mode")->Arg(1)->Arg(2)->Arg(3);

// The calculation alone on a record already read: the parameter blocks, savings and payback.
void BM_appendTeoBody(benchmark::State& state)
{
    const core::TeoMode mode = teoMode(state);
    core::TTeoBlank blank;
    if (!core::ReadData(teoInputs(mode), mode, blank).done()) {
        state.SkipWithError("inputs do not read");
        return;
    }
    for (auto _ : state) {
        QStringList lines;
        core::appendTeoBody(blank, mode, core::TeoEconomics{}, lines);
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_appendTeoBody)->ArgName("mode")->Arg(1)->Arg(2)->Arg(3);

} // namespace

BENCHMARK_MAIN();
