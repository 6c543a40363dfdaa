#include "core/selection/sizing.h"

#include "core/base/arith.h"
#include "core/base/numbers.h"
#include "core/base/units.h"
#include "core/selection/valvenoise.h"
#include "core/water/if97.h"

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
// The steam flow-coefficient divisor.
constexpr double kSteamDivisor = 31.62;
// kgf/cm2 in bar.
constexpr double kKgfPerCm2InBar = 0.980665;
constexpr double kPi = 3.14159265358979323846;

SelectionOutcome refuse(const char16_t* message, SelectionInput input)
{
    return SelectionOutcome::refusal(QString::fromUtf16(message), input);
}

// A number outside the values its row allows, refused on its field.
std::optional<SelectionOutcome> refusalOfRange(const SizingInput& in, SelectionInput id)
{
    const std::optional<NumberRange>& range = selectionInputRow(id).range;
    if (range && !range->holds(in[id]))
        return refuse(range->message, id);
    return std::nullopt;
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

QString f0(double v)
{
    return formatFixed(v, 0);
}
QString f1(double v)
{
    return formatFixed(v, 1);
}
QString f2(double v)
{
    return formatFixed(v, 2);
}

// Steam needs a flow and absolute pressures falling from inlet to outlet; wet steam a dryness
// above 0 and up to 1, superheated steam a temperature above the saturation temperature at
// the inlet.
std::optional<SelectionOutcome> refusalOfSteam(const SizingInput& in)
{
    if (!(in.Q() > 0))
        return refuse(in.steamFlowUnit == SteamFlowUnit::KgPerHour ? kSteamFlowNotPositiveMessage
                                                                   : kSteamLoadNotPositiveMessage,
                      SelectionInput::Load);
    if (!(in.P1() > in.P2()))
        return refuse(kInletNotAboveOutletMessage, SelectionInput::InletPressure);
    if (!(in.P1() > 0))
        return refuse(kSteamPressureNotPositiveMessage, SelectionInput::InletPressure);
    if (!(in.P2() > 0))
        return refuse(kSteamPressureNotPositiveMessage, SelectionInput::OutletPressure);
    if (in.steamState == SteamState::Wet)
        return refusalOfRange(in, SelectionInput::SteamDryness);
    if (in.steamState == SteamState::Superheated) {
        const double ts = saturationTemperature(in.P1() * kKgfPerCm2InMPa);
        // (above the critical pressure there is no saturation line to be above: far outside the
        // ratings, which the sizing then says)
        if (std::isfinite(ts) && !(in[SelectionInput::SteamTemperature] > ts))
            return SelectionOutcome::refusal(QStringView(kSteamNotSuperheatedMessage).arg(f1(ts)),
                                             SelectionInput::SteamTemperature);
    }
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

// The notes written after the models, each printed in the order made and kept with the models
// it concerns. A note on what passes the valve or regulator (its authority, the water's
// flashing and cavitation, a choked flow, the regulator's place and setting) concerns every
// listed model and every model the listing weighs beyond them (the candidates: those that pass
// a choked flow); a note on one model (its velocity, its noise) that model; a note on a group
// of one Kvy (the lift) the models of the group.
class Notes {
public:
    explicit Notes(SizingResult& result) : m_result(result), m_candidates(result.candidates)
    {
        m_result.notes.reserve(12); // a sizing's notes in one allocation
    }

    void flow(NoteKind kind, const QString& line)
    {
        const SizingNote note{kind, line};
        m_result.notes.append(note);
        m_flow.append(note);
        for (ListedModel& model : m_result.models)
            model.notes.append(note);
        for (ListedModel& model : m_candidates)
            model.notes.append(note);
    }
    void own(ListedModel& model, NoteKind kind, const QString& line)
    {
        const SizingNote note{kind, line};
        m_result.notes.append(note);
        model.notes.append(note);
    }
    void group(QList<ListedModel>& models, NoteKind kind, const QString& line)
    {
        const SizingNote note{kind, line};
        m_result.notes.append(note);
        for (ListedModel& model : models)
            model.notes.append(note);
    }
    // A candidate, with the notes on the flow made so far.
    void addCandidate(ListedModel model)
    {
        model.notes = m_flow;
        m_candidates.append(std::move(model));
    }

private:
    SizingResult& m_result;
    QList<ListedModel>& m_candidates;
    QList<SizingNote> m_flow;
};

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
// the water's supply temperature, or the steam's temperature at the inlet (that of superheated
// steam, else the saturation temperature), then the inlet pressure as a gauge reading against
// the nominal pressure.
QString ratingReason(const SizingInput& in, const Rating& rating, const QString& family, Medium medium)
{
    if (medium == Medium::Water && in.T1() > rating.water)
        return QStringView(kTemperatureAboveRatingReason).arg(f0(in.T1()), family, formatGeneral(rating.water));
    if (medium == Medium::Steam) {
        if (in.steamState == SteamState::Superheated) {
            const double t = in[SelectionInput::SteamTemperature];
            if (t > rating.steam)
                return QStringView(kSuperheatedTemperatureAboveRatingReason)
                    .arg(f0(t), family, formatGeneral(rating.steam));
        } else {
            const double inlet = checked(checked(in.P1() + toAbsolute(in)) * kKgfPerCm2InMPa);
            const double t = saturationTemperature(inlet);
            if (t > rating.steam)
                return QStringView(kSteamTemperatureAboveRatingReason).arg(f0(t), family, formatGeneral(rating.steam));
        }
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
        model.notes.reserve(12); // a model's notes in one allocation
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

// A family's table as models to choose from (the sentinel first): each row's designation,
// Kvy and DN.
struct ModelTable {
    QList<ListedModel> rows;
    QList<double> kvy;
};
// Made once for each family: the valves' tables and the regulators' sizes (a regulator's row
// is its size text, its designation made with the family's code and the range).
const ModelTable& modelRows(SelectionMode family)
{
    static const std::array<ModelTable, 4> tables = [] {
        std::array<ModelTable, 4> built;
        const auto valves = [&built](SelectionMode family, const QList<Ttvu>& table) {
            ModelTable& rows = built[static_cast<int>(family)];
            for (const Ttvu& e : table)
                rows.rows.append(
                    ListedModel{.designation = e.name, .family = family, .nominalDiameter = e.DN, .Kvy = e.Kvy});
            rows.kvy = coefficients(table);
        };
        valves(SelectionMode::ControlValve, valveModelTable());
        valves(SelectionMode::MixingValve, mixingValveModelTable());
        ModelTable& sizes = built[static_cast<int>(SelectionMode::Regulator)];
        for (const TLdn& e : regulatorSizeTable()) {
            sizes.rows.append(ListedModel{
                .designation = e.size, .family = SelectionMode::Regulator, .nominalDiameter = e.DN, .Kvy = e.Kvy});
            sizes.kvy.append(e.Kvy);
        }
        return built;
    }();
    return tables[static_cast<int>(family)];
}

// Where water passes a valve or regulator: its temperature (°C) and the absolute pressures
// before and after it (kgf/cm2).
struct Passage {
    double t;
    double pIn;
    double pOut;
};

// The passage of water with absolute pressures: on the supply pipe the water has the supply
// temperature and after the valve the outlet pressure plus the system's resistance (and the
// drop across a control valve after a differential regulator); on the return pipe the return
// temperature, and before the valve the inlet pressure less the system's resistance.
Passage passageOf(const SizingInput& in, bool onReturn, double drop = 0)
{
    const double system = checked(in.H() / 10);
    const double t = onReturn ? in.T2() : in.T1();
    const double pIn = checked(checked(onReturn ? in.P1() - system : in.P1()) + toAbsolute(in));
    const double pOut = checked(checked(onReturn ? in.P2() : checked(in.P2() + system) + drop) + toAbsolute(in));
    return {t, pIn, pOut};
}

// Flashing and choked flow of water in the valve (IEC 60534-2-1): the saturation pressure at
// the water's temperature, the largest useful drop FL^2 (p_in - FF pv) and, after the models,
// the water boiling after the valve or the flow choking (with the advice of the other pipe
// where `advice`). None for water below 0 °C, which has no saturation line to boil on.
std::optional<SizingFigures::Flashing> noteFlashing(Notes& notes, SizingResult& result, const Passage& p, bool advice)
{
    const double pvMPa = saturationPressureMPa(p.t);
    if (!std::isfinite(pvMPa))
        return std::nullopt;
    const double pv = pvMPa / kKgfPerCm2InMPa;
    const double FF = 0.96 - 0.28 * std::sqrt(pvMPa / kCriticalPressureMPa);
    const double dpMax = checked(kPressureRecoveryFL * kPressureRecoveryFL * checked(p.pIn - FF * pv));
    const double dp = checked(p.pIn - p.pOut);
    const SizingFigures::Flashing flashing{p.t, p.pIn, p.pOut, pv, dpMax};
    result.figures.flashing = flashing;
    if (p.pOut < pv) {
        notes.flow(NoteKind::Flashing, QStringView(kFlashingWarning).arg(f2(p.pOut), f2(pv), f0(p.t)));
        if (advice)
            notes.flow(NoteKind::FlashingAdvice, QString::fromUtf16(kFlashingAdvice));
    } else if (dp > dpMax) {
        notes.flow(NoteKind::ChokedFlow, QStringView(kChokedFlowWarning).arg(f2(dp), f2(dpMax)));
    }
    return flashing;
}

bool flashes(const SizingFigures::Flashing& f)
{
    return f.outlet < f.saturation;
}
bool chokes(const SizingFigures::Flashing& f)
{
    return f.inlet - f.outlet > f.largestDrop;
}

// A flow that chokes, sized again: where the drop is above the largest useful one (flashing or
// not), Kv = G / sqrt(dp_max) and R = 1,2 Kv, and the first model of the table whose Kvy is
// not below R with the models of its Kvy (those not listed become the candidates), or that
// none passes it (the listing then offers none). `designation` makes a table row's designation.
// True where a model was found.
template <typename Designation>
bool sizeChokedFlow(Notes& notes, SizingResult& result, const ModelTable& table, double G,
                    const SizingFigures::Flashing& flashing, const char16_t* noneLine, Designation designation)
{
    if (!chokes(flashing))
        return false;
    const double Kv = checked(G / checkedSqrt(flashing.largestDrop));
    const double R = checked(kSafety * Kv);
    result.figures.chokedKv = Kv;
    result.figures.chokedR = R;
    notes.flow(NoteKind::ChokedSizing, QStringView(kChokedSizingLine).arg(f2(flashing.largestDrop), f2(Kv), f2(R)));
    const QList<int> chosen = selectModels(table.kvy, R);
    if (chosen.isEmpty()) {
        notes.flow(NoteKind::ChokedNoModel, QString::fromUtf16(noneLine));
        const ListedModel& largest = table.rows.last();
        notes.flow(NoteKind::ChokedNoModelReason, noModelFits(R, designation(largest), largest.Kvy).reason);
        result.withheld = true;
        return false;
    }
    const ListedModel& first = table.rows[chosen.first()];
    notes.flow(NoteKind::ChokedModel, QStringView(kChokedModelLine).arg(designation(first), f2(first.Kvy)));
    if (!result.models.isEmpty() && result.models.first().Kvy == first.Kvy)
        return true; // the listed models pass it
    for (int i : chosen) {
        ListedModel model = table.rows[i];
        model.designation = designation(model);
        notes.addCandidate(std::move(model));
    }
    return true;
}

// Incipient cavitation (IEC 60534-8-4) where the water neither flashes nor chokes: xF = dp /
// (p_in - pv) against the incipient ratio at the inlet pressure, for the flow coefficient Kv
// of the operating point.
void noteCavitation(Notes& notes, SizingResult& result, const SizingFigures::Flashing& f, double Kv)
{
    if (flashes(f) || chokes(f))
        return;
    const double xFz = incipientCavitation(Kv, kPressureRecoveryFL, kValveStyleFd);
    const double xFzInlet = checked(incipientCavitationAt(xFz, f.inlet * kKgfPerCm2InBar));
    const double xF = checked(checked(f.inlet - f.outlet) / checked(f.inlet - f.saturation));
    result.figures.cavitation = SizingFigures::Cavitation{xF, xFzInlet};
    if (xF > xFzInlet)
        notes.flow(NoteKind::IncipientCavitation, QStringView(kIncipientCavitationWarning).arg(f2(xF), f2(xFzInlet)));
}

// The lift of a valve of an equal-percentage characteristic of rangeability 50, a share of the
// stroke, passing the coefficient Kv: 1 + ln(Kv / Kvy) / ln 50, nothing below Kvy / 50.
double liftOf(double Kv, double Kvy)
{
    const double share = Kv / Kvy;
    if (share <= 1 / kRangeability)
        return 0;
    return 1 + std::log(share) / std::log(kRangeability);
}

// The lift of the valves of one Kvy (`group`) at the design flow and at the least load, a share
// f of it: the valve's difference at f is (P1 - P2) - (H/10) f^2, the system's resistance
// falling with the flow's square, up to the largest useful drop; Kv(f) = f G / sqrt(dp(f)).
void noteLift(Notes& notes, SizingResult& result, QList<ListedModel>& group, const SizingInput& in, double G,
              const std::optional<SizingFigures::Flashing>& flashing)
{
    const double Kvy = group.first().Kvy;
    const auto liftAt = [&](double f) {
        double dp = checked(checked(in.P1() - in.P2()) - checked(in.H() / 10 * f * f));
        if (flashing)
            dp = std::min(dp, flashing->largestDrop);
        return liftOf(checked(f * G / checkedSqrt(dp)), Kvy);
    };
    const double design = 100 * liftAt(1);
    const double least = 100 * liftAt(in[SelectionInput::MinLoad] / 100);
    result.figures.lift = SizingFigures::Lift{design, least};
    notes.group(group, NoteKind::Lift, QStringView(kLiftLine).arg(f0(design), f0(least)));
    if (least < 100 * kLeastSteadyLift)
        notes.group(group, NoteKind::LowLift, QStringView(kLowLiftWarning).arg(f0(least)));
}

// A model's noise line, and its warning above kHighestNoise.
void noteNoise(Notes& notes, ListedModel& model, double noise)
{
    model.noise = noise;
    notes.own(model, NoteKind::Noise, QStringView(kNoiseLine).arg(model.designation, f0(noise)));
    if (noise > kHighestNoise)
        notes.own(model, NoteKind::LoudNoise, QString::fromUtf16(kLoudNoiseWarning));
}

// The water's velocity in each model's nominal diameter, with its density at its temperature
// and the inlet pressure, and each model's noise by IEC 60534-8-4 for the coefficient Kv of the
// operating point (none where the water flashes, which the standard does not cover). Nothing
// where the water's state is outside IAPWS-IF97's region 1.
void noteWaterModels(Notes& notes, QList<ListedModel>& models, double G, double Kv,
                     const std::optional<SizingFigures::Flashing>& flashing)
{
    if (!flashing || models.isEmpty())
        return;
    const WaterState water = liquidWater(flashing->inlet * kKgfPerCm2InMPa, flashing->temperature);
    if (!std::isfinite(water.volume) || !std::isfinite(water.soundSpeed))
        return;
    const double volumeFlow = G * 1000 / water.density() / 3600; // m3/s
    for (ListedModel& model : models) {
        const double d = *model.nominalDiameter / 1000.0;
        const double w = volumeFlow / (kPi * d * d / 4);
        if (!std::isfinite(w))
            continue;
        model.waterVelocity = w;
        notes.own(
            model, NoteKind::WaterVelocity,
            QStringView(kWaterVelocityLine).arg(model.designation, QString::number(*model.nominalDiameter), f1(w)));
        if (w > kHighestWaterVelocity)
            notes.own(model, NoteKind::HighVelocity, QString::fromUtf16(kHighVelocityWarning));
    }
    if (flashes(*flashing) || !(G > 0))
        return;
    for (ListedModel& model : models) {
        const double noise = liquidValveNoise({.massFlow = G / 3.6,
                                               .inlet = flashing->inlet * kKgfPerCm2InPa,
                                               .outlet = flashing->outlet * kKgfPerCm2InPa,
                                               .saturation = flashing->saturation * kKgfPerCm2InPa,
                                               .density = water.density(),
                                               .soundSpeed = water.soundSpeed,
                                               .Kv = Kv,
                                               .diameter = *model.nominalDiameter / 1000.0,
                                               .FL = kPressureRecoveryFL,
                                               .Fd = kValveStyleFd});
        if (std::isfinite(noise))
            noteNoise(notes, model, noise);
    }
}

// The warnings that tell models of one Kvy apart: the outlet's Mach number, the water's
// velocity, the noise, and the cavitation (the same for them all).
int warningsOf(const ListedModel& model)
{
    int warnings = 0;
    for (const SizingNote& note : model.notes) {
        switch (note.kind) {
        case NoteKind::Mach:
        case NoteKind::HighVelocity:
        case NoteKind::LoudNoise:
        case NoteKind::IncipientCavitation:
            ++warnings;
            break;
        default:
            break;
        }
    }
    return warnings;
}

// Of models of one Kvy, the one recommended where a later one has fewer warnings than the
// first: the one with the fewest (of equals the larger diameter, then the first in the list),
// with its line; none where the first has no more than any other.
std::optional<qsizetype> fewerWarnings(Notes& notes, QList<ListedModel>& group)
{
    if (group.size() < 2)
        return std::nullopt;
    std::optional<qsizetype> best;
    for (qsizetype i = 1; i < group.size(); ++i) {
        const int w = warningsOf(group[i]);
        if (w >= warningsOf(group.first()))
            continue;
        if (!best || w < warningsOf(group[*best])
            || (w == warningsOf(group[*best]) && *group[i].nominalDiameter > *group[*best].nominalDiameter))
            best = i;
    }
    if (best)
        notes.own(group[*best], NoteKind::FewerWarnings, QStringView(kFewerWarningsLine).arg(group[*best].designation));
    return best;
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

// Specific volume of wet steam of the dryness x.
double wetVolume(double steam, double water, double x)
{
    const double steamPart = checked(steam * x);
    const double waterPart = checked(checked(1 - x) * water);
    return checked(steamPart + waterPart);
}

// The velocity and Mach number of steam leaving through a pipe of nominal diameter dn (mm) at
// the volume flow V2 (m3/h), with the speed of sound c = sqrt(k p v) of steam of the
// isentropic exponent k at the absolute outlet pressure p (kgf/cm2) and its specific volume v.
OutletFlow outletFlow(double V2, double p, double v, double k, int dn)
{
    const double d = dn / 1000.0;
    const double area = kPi * d * d / 4;
    const double velocity = checked(checked(V2 / 3600) / area);
    const double sound = checkedSqrt(checked(k * checked(p * kKgfPerCm2InPa) * v));
    return {velocity, checked(velocity / sound)};
}

// The steam leaving the valve: its volume flow, absolute pressure, specific volume and
// isentropic exponent.
struct SteamOutlet {
    double V2;
    double p;
    double v;
    double k;
};

// Above the Mach limit: the least pipe of the row, not narrower than `from` (mm), that keeps the
// steam after the valve below the limit, or that none of the row does.
QString machWarning(const SteamOutlet& out, int from)
{
    for (int dn : kPipeDiameters)
        if (dn >= from && outletFlow(out.V2, out.p, out.v, out.k, dn).mach <= kMachLimit)
            return QStringView(kSteamMachWarning).arg(QString::number(dn));
    return QStringView(kSteamMachNoPipeWarning).arg(QString::number(std::end(kPipeDiameters)[-1]));
}

// Velocity and Mach number at the outlet of every listed model, each with the model; each
// model above the limit gets its warning with the least pipe after it, and where every one is
// above, the listing gets the least pipe after the valve (the same pipe for each of them).
void noteOutletVelocity(Notes& notes, SizingResult& result, const SteamOutlet& out)
{
    bool allAbove = true;
    for (ListedModel& model : result.models) {
        const OutletFlow flow = outletFlow(out.V2, out.p, out.v, out.k, *model.nominalDiameter);
        model.outlet = flow;
        notes.own(
            model, NoteKind::OutletVelocity,
            QStringView(kSteamVelocityLine)
                .arg(model.designation, QString::number(*model.nominalDiameter), f0(flow.velocity), f2(flow.mach)));
        allAbove = allAbove && flow.mach > kMachLimit;
    }
    if (allAbove) {
        notes.flow(NoteKind::Mach, machWarning(out, 0));
        return;
    }
    // A pipe not narrower than the valve's own outlet cannot overflow where the outlet did not.
    for (ListedModel& model : result.models)
        if (model.outlet->mach > kMachLimit)
            model.notes.append({NoteKind::Mach, machWarning(out, *model.nominalDiameter)});
}

// The steam's state at the inlet as IAPWS-IF97 gives it: superheated at its temperature,
// else dry saturated (wet steam taken as dry where the noise asks for a vapour); its enthalpy
// is that of the steam as it comes, of its dryness x where wet. Not numbers outside the
// formulation's range (the steam's method itself does not need them).
struct SteamInlet {
    WaterState state;
    double enthalpy;
};
SteamInlet steamInlet(const SizingInput& in, double x)
{
    const double p = in.P1() * kKgfPerCm2InMPa;
    if (in.steamState == SteamState::Superheated) {
        const WaterState state = steam(p, in[SelectionInput::SteamTemperature]);
        return {state, state.enthalpy};
    }
    const WaterState dry = saturatedSteam(p);
    const WaterState water = saturatedWater(p);
    return {dry, water.enthalpy + x * (dry.enthalpy - water.enthalpy)};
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
    Notes notes(result);
    SizingFigures& f = result.figures;
    QList<Ttvu> table = valveModelTable();
    const bool superheated = in.steamState == SteamState::Superheated;
    // Superheated steam has no water in it; dry saturated steam none either.
    const double x = in.steamState == SteamState::Wet ? in[SelectionInput::SteamDryness] : 1.0;
    const double k = superheated ? kSteamGamma : kWetSteamExponentBase + kWetSteamExponentPerDryness * x;
    try {
        const SteamInlet inlet = steamInlet(in, x);
        if (superheated)
            f.steamTemperature = in[SelectionInput::SteamTemperature];
        // The steam's mass flow, kg/h: typed, or from its heat load Q (Gcal/h; a load in MW
        // converted as every load is) over what a kilogram gives up from the inlet down to
        // water boiling at the outlet pressure.
        double G1 = in.Q();
        if (in.steamFlowUnit != SteamFlowUnit::KgPerHour) {
            const double Q = in.steamFlowUnit == SteamFlowUnit::MW ? Translate(LoadUnitMW, UnitKind::Load, in.Q())
                                                                   : in.Q();
            const double condensate = checked(saturatedWater(in.P2() * kKgfPerCm2InMPa).enthalpy);
            G1 = checked(checked(Q * kKilojoulesPerGcal) / checked(inlet.enthalpy - condensate));
            f.steamLoad = SizingFigures::SteamLoad{Q, G1};
        }
        // The specific volumes of steam: the maker's formula of saturated steam, or for
        // superheated steam IAPWS-IF97's, at the outlet after throttling at constant enthalpy.
        const auto steamAt = [&](double p) {
            return superheated ? checked(steamVolumeOfEnthalpy(p * kKgfPerCm2InMPa, inlet.enthalpy)) : steamVolume(p);
        };
        f.steamVolumeIn = superheated ? checked(inlet.state.volume) : steamVolume(in.P1());
        const double vw1 = waterVolume(in.P1());
        f.waterVolumeIn = vw1;
        f.dryness = x;
        const double vp2 = steamAt(in.P2());
        const double vw2 = waterVolume(in.P2());
        f.steamVolumeOut = vp2;
        f.waterVolumeOut = vw2;
        const double vm1 = wetVolume(*f.steamVolumeIn, vw1, x);
        const double vm2 = wetVolume(vp2, vw2, x);
        f.wetVolumeIn = vm1;
        f.wetVolumeOut = vm2;
        const double V1 = checked(vm1 * G1);
        const double V2 = checked(vm2 * G1);
        f.volumeFlowIn = V1;
        f.volumeFlowOut = V2;
        // Kv = sqrt(v / dP) x G1 / sqrt(1000). At or below half the inlet pressure the flow is
        // critical: the drop is P1/2 and v the steam's volume at P1/2, so v / dP = 2 v* / P1.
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
            const double vmCritical = wetVolume(steamAt(critical), waterVolume(critical), x);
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
            noteOutletVelocity(notes, result, {V2, in.P2(), vm2, k});
        }
        if (f.steamLoad)
            notes.flow(NoteKind::SteamFromLoad,
                       QStringView(kSteamFromLoadLine).arg(formatFixed(f.steamLoad->load, 3), f1(f.steamLoad->flow)));
        // The noise of each listed model by IEC 60534-8-3, for the steam at the inlet taken as
        // a dry vapour.
        for (ListedModel& model : result.models) {
            const double noise = gasValveNoise({.massFlow = G1 / 3600,
                                                .inlet = in.P1() * kKgfPerCm2InPa,
                                                .outlet = in.P2() * kKgfPerCm2InPa,
                                                .temperature = inlet.state.temperature + kZeroCelsiusK,
                                                .density = inlet.state.density(),
                                                .gamma = kSteamGamma,
                                                .molarMass = kWaterMolarMass,
                                                .Kv = Kv,
                                                .diameter = *model.nominalDiameter / 1000.0,
                                                .FL = kPressureRecoveryFL,
                                                .Fd = kValveStyleFd});
            if (std::isfinite(noise))
                noteNoise(notes, model, noise);
        }
        if (const std::optional<qsizetype> chosen = fewerWarnings(notes, result.models))
            result.recommended = result.models[*chosen];
        return finished(result, typed);
    } catch (const ArithmeticFault&) {
        return faulted(result);
    }
}

// What a valve or a regulator passes with water: the network flow G (t/h), the difference dP
// left for it after the system (and after the control valve a differential regulator
// protects, `drop`) (kgf/cm2), its flow coefficient Kv = G / sqrt(dP) and the nominal
// coefficient R it needs, with the safety factor (m3/h), each kept as it is worked out.
struct WaterFlow {
    double G;
    double dP;
    double R;
};
WaterFlow waterFlow(SizingFigures& figures, const SizingInput& in, double drop = 0)
{
    const double G = networkFlow(in);
    figures.networkFlow = G;
    const double dP = checked(pressureDifference(in) - drop);
    figures.difference = dP;
    const double Kv = checked(G / checkedSqrt(dP));
    const double R = checked(kSafety * Kv);
    figures.Kv = Kv;
    figures.R = R;
    return {G, dP, R};
}

// The water calculation shared by the control valves and the mixing valves of the family: the
// maker's lines, the authority, the water's flashing and choked flow (the valve sized again
// for a choked flow), its cavitation, the lift of the control valve at part load, each
// model's velocity and noise, and of models of one Kvy the one with fewer warnings.
SelectionOutcome sizeWaterValve(const SizingInput& in, QList<Ttvu> table, SelectionMode family, const Rating& rating)
{
    if (auto refusal = refusalOfWater(in, true))
        return *refusal;
    const bool controlValve = family == SelectionMode::ControlValve;
    if (controlValve)
        if (auto refusal = refusalOfRange(in, SelectionInput::MinLoad))
            return *refusal;
    SizingResult result{.family = family, .medium = Medium::Water};
    QList<ListedModel>& candidates = result.candidates;
    Notes notes(result);
    try {
        const auto [G, dP, R] = waterFlow(result.figures, in);
        const QString outside = ratingReason(in, rating, familyCode(family), Medium::Water);
        if (!outside.isEmpty()) {
            result.conclusion = Conclusion{ConclusionKind::OutsideRatings, outside};
            return finished(result, in);
        }
        const ModelTable& rows = modelRows(family);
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
                notes.flow(
                    smallDifference ? NoteKind::SmallDifference : NoteKind::LowAuthority,
                    QStringView(smallDifference ? kSmallDifferenceWarning : kLowAuthorityWarning).arg(f2(authority)));
            }
            // Without a differential regulator at the inlet the network's whole difference
            // stands on the closed valve (the same for every listed model: they share the Kvy).
            const double Kvy = result.models.first().Kvy;
            const double dpv = checked(checked(G * G) / checked(Kvy * Kvy));
            const double unregulated = checked(dpv / checked(in.P1() - in.P2()));
            for (ListedModel& model : result.models)
                model.authorityWithoutRegulator = unregulated;
            notes.flow(NoteKind::AuthorityWithoutRegulator,
                       QStringView(kAuthorityWithoutRegulatorLine).arg(f2(unregulated)));
            if (unregulated < kLeastAuthority)
                notes.flow(NoteKind::NoRegulator, QString::fromUtf16(kNoRegulatorWarning));
        }
        const bool onReturn = controlValve && in.place == ValvePlace::Return;
        const std::optional<SizingFigures::Flashing> flashing = noteFlashing(notes, result, passageOf(in, onReturn),
                                                                             controlValve && !onReturn);
        bool choked = false; // a model passes the choked flow: it is the one recommended
        if (flashing) {
            choked = sizeChokedFlow(notes, result, rows, G, *flashing, kChokedNoValveLine,
                                    [](const ListedModel& row) { return row.designation; });
            noteCavitation(notes, result, *flashing, *result.figures.Kv);
        }
        // The models of the Kvy the listing offers: those that pass a choked flow, else the listed.
        QList<ListedModel>& offered = candidates.isEmpty() ? result.models : candidates;
        if (controlValve && !result.withheld && !offered.isEmpty())
            noteLift(notes, result, offered, in, G, flashing);
        noteWaterModels(notes, result.models, G, *result.figures.Kv, flashing);
        noteWaterModels(notes, candidates, G, *result.figures.Kv, flashing);
        if (!result.withheld) {
            const std::optional<qsizetype> chosen = fewerWarnings(notes, offered);
            if (chosen || choked)
                result.recommended = offered[chosen.value_or(0)];
        }
        return finished(result, in);
    } catch (const ArithmeticFault&) {
        return faulted(result);
    }
}

// The value a regulator holds, MPa: the differential regulator the system's difference and the
// drop across the control valve it protects; the regulator "after itself" the gauge pressure
// after it (the outlet plus the system's resistance); the regulator "before itself" the gauge
// pressure before it on the return pipe (the inlet less the system's resistance). Where it
// lies outside the chosen range, the range that holds it, if one does: that range (none where
// none does).
const SettingRange* noteSetting(Notes& notes, SizingResult& result, const SizingInput& in, int regulatorType,
                                const SettingRange& chosen, double drop)
{
    double setting = 0;
    if (regulatorType == 1)
        setting = checked(checked(in.H() / 10 + drop) * kKgfPerCm2InMPa);
    else if (regulatorType == 2)
        setting = checked(gaugeOf(in, checked(in.P2() + in.H() / 10)) * kKgfPerCm2InMPa);
    else
        setting = checked(gaugeOf(in, checked(in.P1() - in.H() / 10)) * kKgfPerCm2InMPa);
    result.figures.setting = setting;
    notes.flow(NoteKind::Setting, QStringView(kRegulatorSettingLine).arg(formatFixed(setting, 3)));
    const auto holds = [setting](const SettingRange& r) { return setting >= r.from && setting <= r.to; };
    if (holds(chosen))
        return &chosen;
    notes.flow(NoteKind::SettingOutsideRange, QStringView(kSettingOutsideRangeWarning).arg(QStringView(chosen.text)));
    const auto fitting = std::find_if(std::begin(kSettingRanges), std::end(kSettingRanges), holds);
    if (fitting != std::end(kSettingRanges)) {
        notes.flow(NoteKind::FittingRange, QStringView(kFittingRangeLine).arg(QStringView(fitting->text)));
        return &*fitting;
    }
    notes.flow(NoteKind::NoFittingRange, QString::fromUtf16(kNoFittingRangeLine));
    return nullptr;
}

} // namespace

// The six numbers lead the inputs, in the order of the maker's methods.
static_assert(static_cast<int>(SelectionInput::SupplyTemperature) == 0
              && static_cast<int>(SelectionInput::Resistance) == 5);

namespace {
// The numbers the maker's methods do not know, at the text their table starts them with.
const std::array<double, kSelectionInputCount>& defaultNumbers()
{
    static const std::array<double, kSelectionInputCount> values = [] {
        std::array<double, kSelectionInputCount> v{};
        for (const SelectionInputRow& row : kSelectionInputs)
            if (row.defaultText)
                v[static_cast<int>(row.id)] = parseNumber(QStringView(row.defaultText)).value_or(0);
        return v;
    }();
    return values;
}
} // namespace

SizingInput::SizingInput() : values(defaultNumbers()) {}

SizingInput::SizingInput(double T1, double T2, double Q, double P1, double P2, double H) : values(defaultNumbers())
{
    values[0] = T1;
    values[1] = T2;
    values[2] = Q;
    values[3] = P1;
    values[4] = P2;
    values[5] = H;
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
    // The differential regulator holds the difference across the system and the control valve
    // it protects: the valve's drop comes off the regulator's own.
    const bool differential = regulatorType == 1;
    const double drop = differential ? in[SelectionInput::ValveDrop] : 0;
    if (differential) {
        if (auto refusal = refusalOfRange(in, SelectionInput::ValveDrop))
            return *refusal;
        if (!((in.P1() - in.P2()) - in.H() / 10 - drop > 0)) // (an overflow faults in the sizing)
            return refuse(kValveDropTooLargeMessage, SelectionInput::ValveDrop);
    }
    SizingResult result{.family = SelectionMode::Regulator, .medium = Medium::Water};
    QList<ListedModel>& candidates = result.candidates;
    Notes notes(result);
    try {
        const auto [G, dP, R] = waterFlow(result.figures, in, drop);
        const QString family = QString::fromUtf16(kRegulatorFamilies[regulatorType - 1]);
        const SettingRange& chosenRange = kSettingRanges[settingRange - 1];
        const QString range = QString::fromUtf16(chosenRange.suffix);
        const QString outside = ratingReason(in, kRegulatorRating, family, Medium::Water);
        if (!outside.isEmpty()) {
            result.conclusion = Conclusion{ConclusionKind::OutsideRatings, outside};
            return finished(result, in);
        }
        const ModelTable& rows = modelRows(SelectionMode::Regulator);
        const auto designation = [&](const ListedModel& row) -> QString { return family + row.designation + range; };
        for (int i : selectModels(rows.kvy, R)) {
            ListedModel model = rows.rows[i];
            model.designation = designation(model);
            result.models.append(std::move(model));
        }
        if (result.models.isEmpty())
            result.conclusion = noModelFits(R, designation(rows.rows.last()), rows.rows.last().Kvy);
        else
            result.conclusion = Conclusion{};
        const SettingRange* holding = noteSetting(notes, result, in, regulatorType, chosenRange, drop);
        if (drop != 0) {
            result.figures.valveDrop = drop;
            notes.flow(NoteKind::ValveDrop, QStringView(kValveDropLine).arg(f2(drop)));
        }
        // The regulator "before itself" stands on the return pipe, the others on the supply.
        const bool onReturn = regulatorType == 3;
        notes.flow(NoteKind::RegulatorPlace,
                   QString::fromUtf16(onReturn ? kRegulatorOnReturnLine : kRegulatorOnSupplyLine));
        bool choked = false; // a regulator passes the choked flow: it is the one recommended
        if (const auto flashing = noteFlashing(notes, result, passageOf(in, onReturn, drop), false)) {
            choked = sizeChokedFlow(notes, result, rows, G, *flashing, kChokedNoRegulatorLine, designation);
            noteCavitation(notes, result, *flashing, *result.figures.Kv);
        }
        // The range decides the regulator offered: the one that holds the setting, else none.
        if (!holding) {
            result.withheld = true;
            notes.flow(NoteKind::NoRangeHoldsSetting,
                       QStringView(kNoRangeHoldsSettingLine).arg(formatFixed(*result.figures.setting, 3)));
        } else if (!result.withheld) {
            const QList<ListedModel>& offered = candidates.isEmpty() ? result.models : candidates;
            if (!offered.isEmpty()) {
                ListedModel recommended = offered.first();
                if (holding != &chosenRange) {
                    recommended.designation = recommended.designation.chopped(range.size())
                        + QString::fromUtf16(holding->suffix);
                    notes.own(recommended, NoteKind::RecommendedRange,
                              QStringView(kRecommendedLine).arg(recommended.designation));
                }
                if (holding != &chosenRange || choked)
                    result.recommended = std::move(recommended);
            }
        }
        return finished(result, in);
    } catch (const ArithmeticFault&) {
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
     {SelectionInput::Medium, SelectionInput::ValvePlace, SelectionInput::MinLoad, SelectionInput::SteamState,
      SelectionInput::SteamDryness, SelectionInput::SteamTemperature, SelectionInput::SteamFlowUnit},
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
     {SelectionInput::RegulatorType, SelectionInput::SettingRange, SelectionInput::ValveDrop},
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

InputUse inputUse(SelectionMode mode, const SelectionTexts& texts, SelectionInput id)
{
    const SelectionInputRow& row = selectionInputRow(id);
    const auto familySpecific = [id] {
        return std::any_of(kSelectionFamilies.begin(), kSelectionFamilies.end(),
                           [id](const SelectionFamily& family) { return family.lists.contains(id); });
    };
    if (familySpecific() && !selectionFamily(mode).lists.contains(id))
        return {false, false};
    const bool steam = selectionFamily(mode).lists.contains(SelectionInput::Medium) && mediumOf(texts) == Medium::Steam;
    const MediumUse use = steam ? row.steam : row.water;
    if (use == MediumUse::NotUsed)
        return {false, false};
    if (row.readWith && texts[row.readWith->list].item != row.readWith->item)
        return {false, false};
    return {true, use == MediumUse::Used};
}

SelectionOutcome runSelection(SelectionMode mode, const SelectionTexts& texts)
{
    std::vector<const SelectionInputRow*> unitLists;
    for (const SelectionInputRow& row : kSelectionInputs)
        if (row.unitKind)
            unitLists.push_back(&row);
    std::sort(unitLists.begin(), unitLists.end(),
              [](const SelectionInputRow* a, const SelectionInputRow* b) { return a->unitCheck < b->unitCheck; });
    for (const SelectionInputRow* row : unitLists) {
        if (!inputUse(mode, texts, row->id).unitRead)
            continue;
        if (texts[row->id].item == 0)
            return SelectionOutcome::refusal(QString::fromUtf16(row->unitNotChosen), KeyboardTarget{row->id, true});
    }

    // The numbers in working units, read in their order; each converted by its unit list
    // where it has one and the list is read.
    SizingInput in;
    for (const SelectionInputRow& row : kSelectionInputs) {
        if (row.kind != ControlKind::NumberField)
            continue;
        const InputUse use = inputUse(mode, texts, row.id);
        if (!use.read)
            continue;
        const std::optional<double> typed = parseNumber(texts[row.id].text);
        if (!typed)
            return SelectionOutcome::refusal(QString::fromUtf16(kBadNumberMessage), row.id);
        const bool converted = row.unitKind && use.unitRead;
        const double value = converted ? Translate(texts[row.id].item, *row.unitKind, *typed) : *typed;
        if (!std::isfinite(value))
            return SelectionOutcome::refusal(arithmeticFaultMessage(kOutOfRangeCause), row.id);
        in[row.id] = value;
    }
    const auto item = [&texts](SelectionInput id, int count) { return std::clamp(texts[id].item, 0, count - 1); };
    in.basis = texts[SelectionInput::PressureBasis].item == 0 ? PressureBasis::Absolute : PressureBasis::Gauge;
    in.place = texts[SelectionInput::ValvePlace].item == 0 ? ValvePlace::Supply : ValvePlace::Return;
    in.steamState = static_cast<SteamState>(item(SelectionInput::SteamState, int(std::size(kSteamStateItems))));
    in.steamFlowUnit = static_cast<SteamFlowUnit>(
        item(SelectionInput::SteamFlowUnit, int(std::size(kSteamFlowUnitItems))));
    return selectionFamily(mode).size(in, texts);
}

std::optional<KeyboardTarget> keyboardTarget(const SelectionOutcome& outcome)
{
    if (!outcome.refused())
        return std::nullopt;
    return outcome.input;
}

} // namespace core
