#include "core/selection/sizing.h"

#include "core/base/arith.h"
#include "core/base/numbers.h"
#include "core/selection/saturation.h"
#include "core/base/units.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

namespace core {

namespace {

// Fixed design supply temperature of the heating system, °C.
constexpr double kDesignSupply = 95.0;
// Safety factor of the nominal flow coefficient.
constexpr double kSafety = 1.2;
// Factor of the system resistance in the valve authority.
constexpr double kResistanceFactor = 0.0980665;
// Steam dryness and the steam flow-coefficient divisor.
constexpr double kDryness = 0.9;
constexpr double kSteamDivisor = 31.62;
// Isentropic exponent of wet steam (Zeuner): 1,035 + 0,1 x.
constexpr double kWetSteamExponent = 1.035 + 0.1 * kDryness;
constexpr double kPi = 3.14159265358979323846;

SelectionOutcome refuse(const char16_t* message, SelectionInput input)
{
    return SelectionOutcome::refusal(QString::fromUtf16(message), input);
}

// The inputs of a water sizing that no sizing can work with; the valves and regulators also
// need some of the pressure difference left after the system's resistance.
std::optional<SelectionOutcome> refusalOfWater(const SizingInput& in, bool needsDifference)
{
    if (!(in.Q() >= 0))
        return refuse(kLoadNegativeMessage, SelectionInput::Load);
    if (!(in.T1() > in.T2()))
        return refuse(kSupplyNotAboveReturnMessage, SelectionInput::SupplyTemperature);
    if (!(in.H() >= 0))
        return refuse(kResistanceNegativeMessage, SelectionInput::Resistance);
    if (!(in.P1() > in.P2()))
        return refuse(kInletNotAboveOutletMessage, SelectionInput::InletPressure);
    if (needsDifference && !((in.P1() - in.P2()) - in.H() / 10 > 0))
        return refuse(kNoDifferenceLeftMessage, SelectionInput::Resistance);
    return std::nullopt;
}

// Steam needs a flow and absolute pressures falling from inlet to outlet.
std::optional<SelectionOutcome> refusalOfSteam(const SizingInput& in)
{
    if (!(in.Q() > 0))
        return refuse(kSteamFlowNotPositiveMessage, SelectionInput::Load);
    if (!(in.P1() > in.P2()))
        return refuse(kInletNotAboveOutletMessage, SelectionInput::InletPressure);
    if (!(in.P1() > 0))
        return refuse(kSteamPressureNotPositiveMessage, SelectionInput::InletPressure);
    if (!(in.P2() > 0))
        return refuse(kSteamPressureNotPositiveMessage, SelectionInput::OutletPressure);
    return std::nullopt;
}

// A sizing run to its end, and one stopped by an arithmetic fault: the result so far and its lines.
SelectionOutcome finished(SizingResult& result, const SizingInput& in)
{
    result.basis = in.basis;
    QStringList lines = sizingLines(result);
    return SelectionOutcome::doneWith(std::move(lines), std::move(result));
}
SelectionOutcome faulted(SizingResult& result)
{
    QStringList lines = sizingLines(result);
    return SelectionOutcome::fault(arithmeticFaultMessage(kOutOfRangeCause), std::move(lines), std::move(result));
}

// A note written after the models.
void note(SizingResult& result, NoteKind kind, const QString& line)
{
    if (result.notes.isEmpty())
        result.notes.reserve(8); // a sizing's few notes in one allocation
    result.notes.append(SizingNote{kind, line});
}

// The notes written after the models, kept with every listed model: the models a valve or
// regulator lists together share their Kvy, and with it their authority, and the valve's
// place and the regulator's setting concern whichever is taken.
void shareNotes(SizingResult& result)
{
    for (ListedModel& model : result.models)
        model.notes = result.notes;
}

QString f2(double v)
{
    return formatFixed(v, 2);
}
QString f0(double v)
{
    return formatFixed(v, 0);
}

// What a typed pressure (kgf/cm2) is short of its absolute value.
double toAbsolute(const SizingInput& in)
{
    return in.basis == PressureBasis::Gauge ? kAtmosphere : 0.0;
}

// A typed pressure as a gauge reading, kgf/cm2.
double gaugeOf(const SizingInput& in, double p)
{
    return checked(p + toAbsolute(in) - kAtmosphere);
}

QString familyCode(SelectionMode mode)
{
    return QString::fromUtf16(selectionFamily(mode).code);
}

// Why a sizing lies outside the family's ratings (`family` its code), empty when it does not:
// the water's supply temperature, or the saturation temperature of the steam at the inlet,
// then the inlet pressure as a gauge reading against the nominal pressure.
QString ratingReason(const SizingInput& in, const Rating& rating, const QString& family, Medium medium)
{
    if (medium == Medium::Water && in.T1() > rating.water)
        return QStringView(kTemperatureAboveRatingReason).arg(f0(in.T1()), family, formatGeneral(rating.water));
    if (medium == Medium::Steam) {
        const double inlet = checked(checked(in.P1() + toAbsolute(in)) * kKgfPerCm2InMPa);
        const double t = saturationTemperature(inlet);
        if (t > rating.steam)
            return QStringView(kSteamTemperatureAboveRatingReason).arg(f0(t), family, formatGeneral(rating.steam));
    }
    const double pressure = checked(gaugeOf(in, in.P1()) * kKgfPerCm2InMPa);
    if (pressure > rating.nominalPressure)
        return QStringView(kPressureAboveRatingReason).arg(f2(pressure), formatGeneral(rating.nominalPressure));
    return {};
}

// Network water flow, t/h, evaluated left to right.
double networkFlow(const SizingInput& in)
{
    double numerator = checked(in.Q() * 1000000);
    numerator = checked(numerator * 1.163);
    numerator = checked(numerator * 3.6);
    double denominator = checked(in.T1() - in.T2());
    denominator = checked(denominator * 4.2);
    const double g = checked(numerator / denominator);
    return checked(g / 1000);
}

// Pressure difference left for a valve or regulator, kgf/cm2.
double pressureDifference(const SizingInput& in)
{
    const double drop = checked(in.P1() - in.P2());
    const double resistance = checked(in.H() / 10);
    return checked(drop - resistance);
}

double checkedSqrt(double v)
{
    return checked(std::sqrt(v));
}

// Valve authority of a fully open valve of the given Kvy.
double authorityOf(double G, double kvy, double H)
{
    const double flow2 = checked(G * G);
    const double kvy2 = checked(kvy * kvy);
    const double dpv = checked(flow2 / kvy2);
    const double system = checked(kResistanceFactor * H);
    const double denominator = checked(system + dpv);
    return checked(dpv / denominator);
}

QList<double> coefficients(const QList<Ttvu>& table)
{
    QList<double> kvy;
    kvy.reserve(table.size());
    for (const Ttvu& e : table)
        kvy.append(e.Kvy);
    return kvy;
}

// Marks the entries chosen for R; for water computes the authority of every chosen entry
// whose Kvy differs from its predecessor's, the neighbours of the same Kvy share it.
void markChosen(QList<Ttvu>& table, double R, bool withAuthority, double G, double H)
{
    for (int i : selectModels(coefficients(table), R)) {
        Ttvu& entry = table[i];
        entry.chosen = true;
        if (!withAuthority)
            continue;
        const Ttvu& previous = table[i - 1];
        if (previous.chosen && previous.Kvy == entry.Kvy)
            entry.authority = previous.authority;
        else
            entry.authority = authorityOf(G, entry.Kvy, H);
    }
}

// The chosen entries of a valve table as listed models, with their authority for water.
QList<ListedModel> listedValves(const QList<Ttvu>& table, SelectionMode family, bool withAuthority)
{
    QList<ListedModel> models;
    models.reserve(3); // neighbours of one Kvy
    for (const Ttvu& entry : table) {
        if (!entry.chosen)
            continue;
        ListedModel model{.designation = entry.name, .family = family, .nominalDiameter = entry.DN, .Kvy = entry.Kvy};
        if (withAuthority)
            model.authority = entry.authority;
        models.append(std::move(model));
    }
    return models;
}

// The conclusion when no model is listed for R: that nothing fits, and why. `largest` names
// the model of the table's largest Kvy.
Conclusion noModelFits(double R, const QString& largest, double largestKvy)
{
    if (R > 0)
        return {ConclusionKind::NoModelFits, QStringView(kAboveLargestKvyReason).arg(f2(R), f2(largestKvy), largest)};
    return {ConclusionKind::NoModelFits, QStringView(kNotPositiveKvReason).arg(f2(R))};
}

// Flashing and choked flow of water in the valve (IEC 60534-2-1), with absolute pressures: on
// the supply pipe the water has the supply temperature and after the valve the outlet
// pressure plus the system's resistance; on the return pipe the return temperature, and
// before the valve the inlet pressure less the system's resistance. A valve of the mixing
// family stands on the supply.
void noteFlashing(SizingResult& result, const SizingInput& in, bool controlValve)
{
    const bool onReturn = controlValve && in.place == ValvePlace::Return;
    const double t = onReturn ? in.T2() : in.T1();
    const double system = checked(in.H() / 10);
    const double pIn = checked(checked(onReturn ? in.P1() - system : in.P1()) + toAbsolute(in));
    const double pOut = checked(checked(onReturn ? in.P2() : in.P2() + system) + toAbsolute(in));
    const double pvMPa = saturationPressureMPa(t);
    if (!std::isfinite(pvMPa))
        return; // water below 0 °C: no saturation line to boil on
    const double pv = pvMPa / kKgfPerCm2InMPa;
    const double FF = 0.96 - 0.28 * std::sqrt(pvMPa / kCriticalPressureMPa);
    const double dpMax = checked(kPressureRecoveryFL * kPressureRecoveryFL * checked(pIn - FF * pv));
    const double dp = checked(pIn - pOut);
    result.figures.flashing = SizingFigures::Flashing{t, pIn, pOut, pv, dpMax};
    if (pOut < pv) {
        note(result, NoteKind::Flashing, QStringView(kFlashingWarning).arg(f2(pOut), f2(pv), f0(t)));
        if (controlValve && !onReturn)
            note(result, NoteKind::FlashingAdvice, QString::fromUtf16(kFlashingAdvice));
    } else if (dp > dpMax) {
        note(result, NoteKind::ChokedFlow, QStringView(kChokedFlowWarning).arg(f2(dp), f2(dpMax)));
    }
}

// What a valve or a regulator passes with water: the network flow G (t/h), the difference dP
// left for it after the system (kgf/cm2), its flow coefficient Kv = G / sqrt(dP) and the
// nominal coefficient R it needs, with the safety factor (m3/h), each kept as it is worked out.
struct WaterFlow {
    double G;
    double dP;
    double R;
};
WaterFlow waterFlow(SizingFigures& figures, const SizingInput& in)
{
    const double G = networkFlow(in);
    figures.networkFlow = G;
    const double dP = pressureDifference(in);
    figures.difference = dP;
    const double Kv = checked(G / checkedSqrt(dP));
    const double R = checked(kSafety * Kv);
    figures.Kv = Kv;
    figures.R = R;
    return {G, dP, R};
}

// The water calculation shared by the control valves and the mixing valves of the family.
SelectionOutcome sizeWaterValve(const SizingInput& in, QList<Ttvu> table, SelectionMode family, const Rating& rating)
{
    if (auto refusal = refusalOfWater(in, true))
        return *refusal;
    const bool controlValve = family == SelectionMode::ControlValve;
    SizingResult result{.family = family, .medium = Medium::Water};
    try {
        const auto [G, dP, R] = waterFlow(result.figures, in);
        const QString outside = ratingReason(in, rating, familyCode(family), Medium::Water);
        if (!outside.isEmpty()) {
            result.conclusion = Conclusion{ConclusionKind::OutsideRatings, outside};
            return finished(result, in);
        }
        markChosen(table, R, true, G, in.H());
        result.models = listedValves(table, family, true);
        if (result.models.isEmpty()) {
            result.conclusion = noModelFits(R, table.last().name, table.last().Kvy);
        } else {
            result.conclusion = Conclusion{};
            // Below half the authority the valve cannot control steadily: too large a valve, or
            // too small a difference at the inlet for this system (a smaller valve would not help).
            const double authority = *result.models.last().authority;
            if (authority < kLeastAuthority) {
                const bool smallDifference = dP < checked(kResistanceFactor * in.H());
                note(result, smallDifference ? NoteKind::SmallDifference : NoteKind::LowAuthority,
                     QStringView(smallDifference ? kSmallDifferenceWarning : kLowAuthorityWarning).arg(f2(authority)));
            }
            // Without a differential regulator at the inlet the network's whole difference
            // stands on the closed valve (the same for every listed model: they share the Kvy).
            const double Kvy = result.models.first().Kvy;
            const double dpv = checked(checked(G * G) / checked(Kvy * Kvy));
            const double unregulated = checked(dpv / checked(in.P1() - in.P2()));
            for (ListedModel& model : result.models)
                model.authorityWithoutRegulator = unregulated;
            note(result, NoteKind::AuthorityWithoutRegulator,
                 QStringView(kAuthorityWithoutRegulatorLine).arg(f2(unregulated)));
            if (unregulated < kLeastAuthority)
                note(result, NoteKind::NoRegulator, QString::fromUtf16(kNoRegulatorWarning));
        }
        noteFlashing(result, in, controlValve);
        shareNotes(result);
        return finished(result, in);
    } catch (const ArithmeticFault&) {
        shareNotes(result);
        return faulted(result);
    }
}

// Specific volume of dry saturated steam, m3/kg, at the pressure p (kgf/cm2).
double steamVolume(double p)
{
    const double power = checked(std::pow(p, -0.9405));
    return checked(1.6908 * power);
}

// Specific volume of water, m3/kg, at the pressure p (kgf/cm2); summed in this order.
double waterVolume(double p)
{
    const double p2 = checked(p * p);
    const double p3 = checked(p2 * p);
    const double p4 = checked(p3 * p);
    double v = checked(5e-6 * p2);
    const double linear = checked(checked(3e-5 * p) + 0.001);
    v = checked(v + linear);
    v = checked(v + checked(3e-7 * p3));
    v = checked(v + checked(7e-9 * p4));
    return v;
}

// Specific volume of wet steam of the fixed dryness.
double wetVolume(double steam, double water)
{
    const double steamPart = checked(steam * kDryness);
    const double waterPart = checked(checked(1 - kDryness) * water);
    return checked(steamPart + waterPart);
}

// The velocity and Mach number of steam leaving through a pipe of nominal diameter dn (mm) at
// the volume flow V2 (m3/h), with the speed of sound c = sqrt(k p v) of wet steam at the
// absolute outlet pressure p (kgf/cm2) and its specific volume v.
OutletFlow outletFlow(double V2, double p, double v, int dn)
{
    const double d = dn / 1000.0;
    const double area = kPi * d * d / 4;
    const double velocity = checked(checked(V2 / 3600) / area);
    const double sound = checkedSqrt(checked(kWetSteamExponent * checked(p * kKgfPerCm2InPa) * v));
    return {velocity, checked(velocity / sound)};
}

// Above the Mach limit: the least pipe of the row, not narrower than `from` (mm), that keeps the
// steam after the valve below the limit, or that none of the row does.
QString machWarning(double V2, double p, double v, int from)
{
    for (int dn : kPipeDiameters)
        if (dn >= from && outletFlow(V2, p, v, dn).mach <= kMachLimit)
            return QStringView(kSteamMachWarning).arg(QString::number(dn));
    return QStringView(kSteamMachNoPipeWarning).arg(QString::number(std::end(kPipeDiameters)[-1]));
}

// Velocity and Mach number at the outlet of every listed model, each with the model; each
// model above the limit gets its warning with the least pipe after it, and where every one is
// above, the listing gets the least pipe after the valve (the same pipe for each of them).
void noteOutletVelocity(SizingResult& result, double V2, double p, double v)
{
    bool allAbove = true;
    for (ListedModel& model : result.models) {
        const OutletFlow flow = outletFlow(V2, p, v, *model.nominalDiameter);
        model.outlet = flow;
        const QString line = QStringView(kSteamVelocityLine)
                                 .arg(model.designation, QString::number(*model.nominalDiameter), f0(flow.velocity),
                                      f2(flow.mach));
        model.notes.reserve(2);
        model.notes.append({NoteKind::OutletVelocity, line});
        note(result, NoteKind::OutletVelocity, line);
        allAbove = allAbove && flow.mach > kMachLimit;
    }
    if (allAbove) {
        const QString warning = machWarning(V2, p, v, 0);
        note(result, NoteKind::Mach, warning);
        for (ListedModel& model : result.models)
            model.notes.append({NoteKind::Mach, warning});
        return;
    }
    // A pipe not narrower than the valve's own outlet cannot overflow where the outlet did not.
    for (ListedModel& model : result.models)
        if (model.outlet->mach > kMachLimit)
            model.notes.append({NoteKind::Mach, machWarning(V2, p, v, *model.nominalDiameter)});
}

SelectionOutcome sizeSteamValve(const SizingInput& typed)
{
    // The steam tables and the flow formulas work with absolute pressures.
    SizingInput in = typed;
    in[SelectionInput::InletPressure] = typed.P1() + toAbsolute(typed);
    in[SelectionInput::OutletPressure] = typed.P2() + toAbsolute(typed);
    if (auto refusal = refusalOfSteam(in))
        return *refusal;
    SizingResult result{.family = SelectionMode::ControlValve, .medium = Medium::Steam};
    SizingFigures& f = result.figures;
    QList<Ttvu> table = valveModelTable();
    const double G1 = in.Q();
    try {
        f.steamVolumeIn = steamVolume(in.P1());
        const double vw1 = waterVolume(in.P1());
        f.waterVolumeIn = vw1;
        f.dryness = kDryness;
        const double vp2 = steamVolume(in.P2());
        const double vw2 = waterVolume(in.P2());
        f.steamVolumeOut = vp2;
        f.waterVolumeOut = vw2;
        const double vm1 = wetVolume(*f.steamVolumeIn, vw1);
        const double vm2 = wetVolume(vp2, vw2);
        f.wetVolumeIn = vm1;
        f.wetVolumeOut = vm2;
        const double V1 = checked(vm1 * G1);
        const double V2 = checked(vm2 * G1);
        f.volumeFlowIn = V1;
        f.volumeFlowOut = V2;
        // Kv = sqrt(v / dP) x G1 / sqrt(1000). At or below half the inlet pressure the flow is
        // critical: the drop is P1/2 and v the wet-steam volume at P1/2, so v / dP = 2 v* / P1.
        // A negative quantity under the root (outlet above inlet) is an arithmetic fault.
        const auto steamKv = [G1](double volumeByDrop) {
            double Kv = checkedSqrt(volumeByDrop);
            Kv = checked(Kv * G1);
            return checked(Kv / kSteamDivisor);
        };
        const double critical = checked(in.P1() / 2);
        const bool criticalFlow = critical >= in.P2();
        double Kv = 0;
        if (criticalFlow) {
            const double vmCritical = wetVolume(steamVolume(critical), waterVolume(critical));
            Kv = steamKv(checked(checked(2 * vmCritical) / in.P1()));
        } else {
            Kv = steamKv(checked(vm2 / checked(in.P1() - in.P2())));
        }
        f.Kv = Kv;
        f.criticalFlow = criticalFlow;
        const double R = checked(kSafety * Kv);
        f.R = R;
        const QString outside = ratingReason(typed, kControlValveRating, familyCode(SelectionMode::ControlValve),
                                             Medium::Steam);
        if (!outside.isEmpty()) {
            result.conclusion = Conclusion{ConclusionKind::OutsideRatings, outside};
            return finished(result, typed);
        }
        markChosen(table, R, false, 0, 0);
        result.models = listedValves(table, SelectionMode::ControlValve, false);
        if (result.models.isEmpty()) {
            result.conclusion = noModelFits(R, table.last().name, table.last().Kvy);
        } else {
            result.conclusion = Conclusion{};
            noteOutletVelocity(result, V2, in.P2(), vm2);
        }
        return finished(result, typed);
    } catch (const ArithmeticFault&) {
        return faulted(result);
    }
}

// The value a regulator holds, MPa: the differential regulator the system's difference; the
// regulator "after itself" the gauge pressure after it (the outlet plus the system's
// resistance); the regulator "before itself" the gauge pressure at the inlet. Where it lies
// outside the chosen range, the range that holds it, if one does.
void noteSetting(SizingResult& result, const SizingInput& in, int regulatorType, const SettingRange& chosen)
{
    double setting = 0;
    if (regulatorType == 1)
        setting = checked(in.H() * kKgfPerCm2InMPa / 10);
    else if (regulatorType == 2)
        setting = checked(gaugeOf(in, checked(in.P2() + in.H() / 10)) * kKgfPerCm2InMPa);
    else
        setting = checked(gaugeOf(in, in.P1()) * kKgfPerCm2InMPa);
    result.figures.setting = setting;
    note(result, NoteKind::Setting, QStringView(kRegulatorSettingLine).arg(formatFixed(setting, 3)));
    const auto holds = [setting](const SettingRange& r) { return setting >= r.from && setting <= r.to; };
    if (holds(chosen))
        return;
    note(result, NoteKind::SettingOutsideRange, QStringView(kSettingOutsideRangeWarning).arg(QStringView(chosen.text)));
    const auto fitting = std::find_if(std::begin(kSettingRanges), std::end(kSettingRanges), holds);
    if (fitting != std::end(kSettingRanges))
        note(result, NoteKind::FittingRange, QStringView(kFittingRangeLine).arg(QStringView(fitting->text)));
    else
        note(result, NoteKind::NoFittingRange, QString::fromUtf16(kNoFittingRangeLine));
}

} // namespace

// The six numbers lead the inputs, in the order of the maker's methods.
static_assert(static_cast<int>(SelectionInput::SupplyTemperature) == 0
              && static_cast<int>(SelectionInput::Resistance) == 5);
SizingInput::SizingInput(double T1, double T2, double Q, double P1, double P2, double H) : values{T1, T2, Q, P1, P2, H}
{
}

QList<Ttvu> valveModelTable()
{
    static const struct {
        const char16_t* name;
        double kvy;
        int dn;
    } rows[] = {
        {u"ТВУ-", 0.0, 0},
        {u"ТВУ-15.Б-1", 1.0, 15},
        {u"ТВУ-15.Б-1,6", 1.6, 15},
        {u"ТВУ-25/6.5", 1.6, 25},
        {u"ТВУ-25/8", 2.5, 25},
        {u"ТВУ-25/12", 4.0, 25},
        {u"ТВУ-25/17", 6.3, 25},
        {u"ТВУ-32/16", 6.3, 32},
        {u"ТВУ-25/24.5", 8.4, 25},
        {u"ТВУ-32/23", 10.0, 32},
        {u"ТВУ-50/17.5", 10.0, 50},
        {u"ТВУ-50/20", 14.0, 50},
        {u"ТВУ-32/29", 16.0, 32},
        {u"ТВУ-50/28", 19.0, 50},
        {u"ТВУ-32/31.5", 20.0, 32},
        {u"ТВУ-50/30", 24.0, 50},
        {u"ТВУ-50/40", 36.0, 50},
        {u"ТВУ-80/37", 36.0, 80},
        {u"ТВУ-50/49.5", 40.0, 50},
        {u"ТВУ-80/40", 40.0, 80},
        {u"ТВУ-80/47", 50.0, 80},
        {u"ТВУ-80/55", 63.0, 80},
        {u"ТВУ-80/76", 100.0, 80},
        {u"ТВУм-100/95", 125.0, 100},
        {u"ТВУм-150/145", 250.0, 150},
    };
    // Made once; every run gets its own copy of the pristine table to mark.
    static const QList<Ttvu> table = [] {
        QList<Ttvu> built;
        built.reserve(std::size(rows));
        for (const auto& row : rows)
            built.append(Ttvu{QString::fromUtf16(row.name), row.kvy, row.dn});
        return built;
    }();
    return table;
}

QList<Tdmv> mixingValveModelTable()
{
    static const struct {
        const char16_t* name;
        double kvy;
        int dn;
    } rows[] = {
        {u"ДМВ-", 0.0, 0},        {u"ДМВ-15.Б-1", 1.0, 15}, {u"ДМВ-15.Б-1,6", 1.6, 15}, {u"ДМВ-25/12", 4.0, 25},
        {u"ДМВ-50/14", 5.0, 50},  {u"ДМВ-25/17", 6.3, 25},  {u"ДМВ-32/23", 8.4, 32},    {u"ДМВ-25/24.5", 10.0, 25},
        {u"ДМВ-50/19", 10.0, 50}, {u"ДМВ-32/29", 12.0, 32}, {u"ДМВ-32/31.5", 16.0, 32}, {u"ДМВ-50/28", 16.0, 50},
        {u"ДМВ-50/26", 16.0, 50}, {u"ДМВ-50/34", 24.0, 50}, {u"ДМВ-50/40", 25.0, 50},   {u"ДМВ-50/49.5", 36.0, 50},
        {u"ДМВ-80/42", 36.0, 80}, {u"ДМВ-80/52", 45.0, 80}, {u"ДМВ-100/65", 65.0, 100},
    };
    // Made once; every run gets its own copy of the pristine table to mark.
    static const QList<Tdmv> table = [] {
        QList<Tdmv> built;
        built.reserve(std::size(rows));
        for (const auto& row : rows)
            built.append(Tdmv{QString::fromUtf16(row.name), row.kvy, row.dn});
        return built;
    }();
    return table;
}

QList<TLdn> regulatorSizeTable()
{
    // Made once, as the valve tables.
    static const QList<TLdn> table{
        {QStringLiteral("-"), 0.0, 0},        {QStringLiteral("-25.2,5"), 2.5, 25},
        {QStringLiteral("-25.4"), 4.0, 25},   {QStringLiteral("-32.6,3"), 6.3, 32},
        {QStringLiteral("-32.10"), 10.0, 32}, {QStringLiteral("-50.16"), 16.0, 50},
        {QStringLiteral("-50.25"), 25.0, 50}, {QStringLiteral("-80.63"), 63.0, 80},
    };
    return table;
}

QList<int> selectModels(const QList<double>& kvy, double R)
{
    QList<int> chosen;
    bool previousChosen = false;
    for (int i = 1; i < kvy.size(); ++i) {
        bool take = false;
        if (kvy[i] == kvy[i - 1])
            take = previousChosen; // a neighbour of the same Kvy follows its predecessor
        else
            take = R > kvy[i - 1] && R <= kvy[i];
        if (take)
            chosen.append(i);
        previousChosen = take;
    }
    return chosen;
}

double requiredHead(double H, double u)
{
    return 1.4 * H * (1 + u) * (1 + u);
}

QString arithmeticFaultMessage(const char16_t* cause)
{
    return QString::fromUtf16(kArithmeticFaultMessage) + QLatin1Char('\n') + QString::fromUtf16(cause);
}

QString hydroelevatorSize(double dH, double dNozzle)
{
    static const struct {
        const char16_t* size;
        double above;
        double atMost;
    } sizes[] = {
        {u"ЭНС-00", 0, 6},   {u"ЭНС-01", 6, 8},   {u"ЭНС-02", 8, 10},  {u"ЭНС-03", 10, 12},
        {u"ЭНС-04", 12, 14}, {u"ЭНС-05", 14, 16}, {u"ЭНС-06", 16, 18},
    };
    QString size;
    if (dH > 6 && dH < 40) {
        for (const auto& row : sizes)
            if (dNozzle > row.above && dNozzle <= row.atMost)
                size = QString::fromUtf16(row.size);
    }
    return size;
}

SelectionOutcome PodborENS(const SizingInput& in)
{
    if (auto refusal = refusalOfWater(in, false))
        return *refusal;
    if (in.H() == 0)
        return refuse(kResistanceNotPositiveMessage, SelectionInput::Resistance);
    SizingResult result{.family = SelectionMode::Hydroelevator, .medium = Medium::Water};
    SizingFigures& f = result.figures;
    try {
        const double G = networkFlow(in);
        f.networkFlow = G;

        // The elevator mixes return water into network water hotter than the design supply;
        // otherwise there is no mixing coefficient and nothing for it to do.
        const bool mixing = in.T1() > kDesignSupply && in.T2() < kDesignSupply;
        double u = 0;
        if (mixing) {
            u = checked(checked(in.T1() - kDesignSupply) / checked(kDesignSupply - in.T2()));
            f.mixing = u;
        }

        const double dH = checked(checked(in.P1() - in.P2()) * 10);
        f.availableHead = dH;

        const QString outside = ratingReason(in, kHydroelevatorRating, familyCode(SelectionMode::Hydroelevator),
                                             Medium::Water);
        if (!mixing) {
            result.conclusion = outside.isEmpty()
                ? Conclusion{ConclusionKind::HydroelevatorUnfit,
                             QStringView(kNoMixingReason).arg(f2(in.T1()), f2(in.T2()))}
                : Conclusion{ConclusionKind::OutsideRatings, outside};
            return finished(result, in);
        }

        const double onePlusU = checked(1 + u);
        double throat = checked(G * G);
        throat = checked(throat * onePlusU);
        throat = checked(throat * onePlusU);
        throat = checked(throat / in.H());
        throat = checkedSqrt(checkedSqrt(throat));
        f.throat = checked(8.5 * throat);

        double nozzle = checked(G * G);
        nozzle = checked(nozzle / dH);
        nozzle = checkedSqrt(checkedSqrt(nozzle));
        const double dNozzle = checked(9.6 * nozzle);
        f.nozzle = dNozzle;

        const double required = checked(requiredHead(in.H(), u));
        f.requiredHead = required;

        // The first rule the elevator fails, if any: its ratings first.
        const QString size = hydroelevatorSize(dH, dNozzle);
        if (!outside.isEmpty())
            result.conclusion = Conclusion{ConclusionKind::OutsideRatings, outside};
        else if (!(dH > 6 && dH < 40))
            result.conclusion = Conclusion{ConclusionKind::HydroelevatorUnfit,
                                           QStringView(kHeadOutsideReason).arg(f2(dH))};
        else if (dH < required)
            result.conclusion = Conclusion{ConclusionKind::HydroelevatorUnfit,
                                           QStringView(kHeadBelowRequiredReason).arg(f2(dH), f2(required))};
        else if (size.isEmpty())
            result.conclusion = Conclusion{ConclusionKind::HydroelevatorUnfit,
                                           QStringView(kNozzleOutsideReason).arg(f2(dNozzle))};
        if (result.conclusion)
            return finished(result, in);
        result.models.append(
            ListedModel{.designation = size, .family = SelectionMode::Hydroelevator, .nozzle = dNozzle});
        result.conclusion = Conclusion{};
        return finished(result, in);
    } catch (const ArithmeticFault&) {
        return faulted(result);
    }
}

SelectionOutcome PodborTVU(const SizingInput& in, Medium medium)
{
    if (medium == Medium::Steam)
        return sizeSteamValve(in);
    return sizeWaterValve(in, valveModelTable(), SelectionMode::ControlValve, kControlValveRating);
}

SelectionOutcome PodborDMV(const SizingInput& in)
{
    return sizeWaterValve(in, mixingValveModelTable(), SelectionMode::MixingValve, kMixingValveRating);
}

SelectionOutcome PodborLdn(const SizingInput& in, int regulatorType, int settingRange)
{
    const bool typeChosen = regulatorType >= 1 && regulatorType <= int(std::size(kRegulatorFamilies));
    if (!typeChosen || settingRange < 1 || settingRange > int(std::size(kSettingRanges)))
        return SelectionOutcome::refusal(QString::fromUtf16(kRegulatorNotChosenMessage),
                                         typeChosen ? SelectionInput::SettingRange : SelectionInput::RegulatorType);
    if (auto refusal = refusalOfWater(in, true))
        return *refusal;
    SizingResult result{.family = SelectionMode::Regulator, .medium = Medium::Water};
    const QList<TLdn> table = regulatorSizeTable();
    try {
        const double R = waterFlow(result.figures, in).R;
        const QString family = QString::fromUtf16(kRegulatorFamilies[regulatorType - 1]);
        const SettingRange& chosenRange = kSettingRanges[settingRange - 1];
        const QString range = QString::fromUtf16(chosenRange.suffix);
        const QString outside = ratingReason(in, kRegulatorRating, family, Medium::Water);
        if (!outside.isEmpty()) {
            result.conclusion = Conclusion{ConclusionKind::OutsideRatings, outside};
            return finished(result, in);
        }
        QList<double> kvy;
        kvy.reserve(table.size());
        for (const TLdn& e : table)
            kvy.append(e.Kvy);
        for (int i : selectModels(kvy, R))
            result.models.append(ListedModel{.designation = family + table[i].size + range,
                                             .family = SelectionMode::Regulator,
                                             .nominalDiameter = table[i].DN,
                                             .Kvy = table[i].Kvy});
        if (result.models.isEmpty())
            result.conclusion = noModelFits(R, family + table.last().size + range, table.last().Kvy);
        else
            result.conclusion = Conclusion{};
        noteSetting(result, in, regulatorType, chosenRange);
        shareNotes(result);
        return finished(result, in);
    } catch (const ArithmeticFault&) {
        shareNotes(result);
        return faulted(result);
    }
}

namespace {
SelectionOutcome sizeHydroelevator(const SizingInput& in, const SelectionTexts&)
{
    return PodborENS(in);
}
SelectionOutcome sizeControlValve(const SizingInput& in, const SelectionTexts& lists)
{
    return PodborTVU(in, mediumOf(lists));
}
SelectionOutcome sizeMixingValve(const SizingInput& in, const SelectionTexts&)
{
    return PodborDMV(in);
}
SelectionOutcome sizeRegulator(const SizingInput& in, const SelectionTexts& lists)
{
    return PodborLdn(in, lists[SelectionInput::RegulatorType].item, lists[SelectionInput::SettingRange].item);
}
} // namespace

const std::array<SelectionFamily, 4> kSelectionFamilies{{
    {SelectionMode::Hydroelevator,
     u"Регулирующий гидроэлеватор",
     u"ЭНС",
     u"hydroelevator",
     u"description_ens",
     {},
     sizeHydroelevator},
    {SelectionMode::ControlValve,
     u"Запорно-регулирующий клапан",
     u"ТВУ",
     u"control_valve",
     u"description_tvu",
     {SelectionInput::Medium, SelectionInput::ValvePlace},
     sizeControlValve},
    {SelectionMode::MixingValve,
     u"Клапан смесительный трехходовой",
     u"ДМВ",
     u"mixing_valve",
     u"description_dmv",
     {},
     sizeMixingValve},
    {SelectionMode::Regulator,
     u"Регулятор давления и перепада",
     u"ЛДН",
     u"pressure_regulator",
     u"description_ldn",
     {SelectionInput::RegulatorType, SelectionInput::SettingRange},
     sizeRegulator},
}};

const SelectionFamily& selectionFamily(SelectionMode mode)
{
    return kSelectionFamilies[static_cast<int>(mode)];
}

QString selectionCaption(SelectionMode mode)
{
    return QString::fromUtf16(selectionFamily(mode).caption);
}

QString familyPictureName(SelectionMode mode)
{
    return QString::fromUtf16(selectionFamily(mode).picture);
}

Medium mediumOf(const SelectionTexts& texts)
{
    return texts[SelectionInput::Medium].item == 0 ? Medium::Water : Medium::Steam;
}

SelectionOutcome runSelection(SelectionMode mode, const SelectionTexts& texts)
{
    const bool steam = mediumOf(texts) == Medium::Steam;
    std::vector<const SelectionInputRow*> unitLists;
    for (const SelectionInputRow& row : kSelectionInputs)
        if (row.unitKind)
            unitLists.push_back(&row);
    std::sort(unitLists.begin(), unitLists.end(),
              [](const SelectionInputRow* a, const SelectionInputRow* b) { return a->unitCheck < b->unitCheck; });
    for (const SelectionInputRow* row : unitLists) {
        if (steam && row->steam != SteamUse::Used)
            continue;
        if (texts[row->id].item == 0)
            return SelectionOutcome::refusal(QString::fromUtf16(row->unitNotChosen), KeyboardTarget{row->id, true});
    }

    // The numbers in working units, read in their order; each converted by its unit list
    // where it has one.
    SizingInput in;
    for (const SelectionInputRow& row : kSelectionInputs) {
        if (row.kind != ControlKind::NumberField || (steam && row.steam == SteamUse::NotUsed))
            continue;
        const std::optional<double> typed = parseNumber(texts[row.id].text);
        if (!typed)
            return SelectionOutcome::refusal(QString::fromUtf16(kBadNumberMessage), row.id);
        const bool converted = row.unitKind && !(steam && row.steam == SteamUse::NumberOnly);
        const double value = converted ? Translate(texts[row.id].item, *row.unitKind, *typed) : *typed;
        if (!std::isfinite(value))
            return SelectionOutcome::refusal(arithmeticFaultMessage(kOutOfRangeCause), row.id);
        in[row.id] = value;
    }
    in.basis = texts[SelectionInput::PressureBasis].item == 0 ? PressureBasis::Absolute : PressureBasis::Gauge;
    in.place = texts[SelectionInput::ValvePlace].item == 0 ? ValvePlace::Supply : ValvePlace::Return;
    return selectionFamily(mode).size(in, texts);
}

std::optional<KeyboardTarget> keyboardTarget(const SelectionOutcome& outcome)
{
    if (!outcome.refused())
        return std::nullopt;
    return outcome.input;
}

} // namespace core
