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

SelectionOutcome arithmeticFault(const QStringList& linesSoFar, const char16_t* cause = kOutOfRangeCause)
{
    return SelectionOutcome::fault(arithmeticFaultMessage(cause), linesSoFar);
}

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

QString f2(double v)
{
    return formatFixed(v, 2);
}
QString f4(double v)
{
    return formatFixed(v, 4);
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

// The last line of every sizing.
QString basisLine(const SizingInput& in)
{
    return QString::fromUtf16(in.basis == PressureBasis::Gauge ? kGaugePressureLine : kAbsolutePressureLine);
}

// Why a sizing lies outside the family's ratings (`family` its code), empty when it does not:
// the water's supply temperature, or the saturation temperature of the steam at the inlet,
// then the inlet pressure as a gauge reading against the nominal pressure.
QString ratingReason(const SizingInput& in, const Rating& rating, const QString& family, Medium medium)
{
    if (medium == Medium::Water && in.T1() > rating.water)
        return QString::fromUtf16(kTemperatureAboveRatingReason).arg(f0(in.T1()), family, formatGeneral(rating.water));
    if (medium == Medium::Steam) {
        const double inlet = checked(checked(in.P1() + toAbsolute(in)) * kKgfPerCm2InMPa);
        const double t = saturationTemperature(inlet);
        if (t > rating.steam)
            return QString::fromUtf16(kSteamTemperatureAboveRatingReason)
                .arg(f0(t), family, formatGeneral(rating.steam));
    }
    const double pressure = checked(gaugeOf(in, in.P1()) * kKgfPerCm2InMPa);
    if (pressure > rating.nominalPressure)
        return QString::fromUtf16(kPressureAboveRatingReason).arg(f2(pressure), formatGeneral(rating.nominalPressure));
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

// The conclusion when no model is listed for R: that nothing fits, and why. `largest` names
// the model of the table's largest Kvy.
void appendNoModel(QStringList& lines, const char16_t* conclusion, double R, const QString& largest, double largestKvy)
{
    lines << QString::fromUtf16(conclusion);
    if (R > 0)
        lines << QString::fromUtf16(kAboveLargestKvyReason).arg(f2(R), f2(largestKvy), largest);
    else
        lines << QString::fromUtf16(kNotPositiveKvReason).arg(f2(R));
}

QString modelLine(const Ttvu& entry, bool withAuthority)
{
    QString line = QString::fromUtf16(kModelLinePrefix) + entry.name + QString::fromUtf16(kModelKvyMarker)
        + f2(entry.Kvy);
    if (withAuthority)
        line += QStringLiteral(" \"авторитет\" =") + f2(entry.authority);
    return line;
}

// Flashing and choked flow of water in the valve (IEC 60534-2-1), with absolute pressures: on
// the supply pipe the water has the supply temperature and after the valve the outlet
// pressure plus the system's resistance; on the return pipe the return temperature, and
// before the valve the inlet pressure less the system's resistance. A valve of the mixing
// family stands on the supply.
void appendFlashing(QStringList& lines, const SizingInput& in, bool controlValve)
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
    if (pOut < pv) {
        lines << QString::fromUtf16(kFlashingWarning).arg(f2(pOut), f2(pv), f0(t));
        if (controlValve && !onReturn)
            lines << QString::fromUtf16(kFlashingAdvice);
    } else if (dp > dpMax) {
        lines << QString::fromUtf16(kChokedFlowWarning).arg(f2(dp), f2(dpMax));
    }
}

// The words of the flow lines for a valve and for a regulator: the difference across it (%1,
// kgf/cm2), its flow coefficient and its nominal one (%1, m3/h).
struct FlowWords {
    const char16_t* difference;
    const char16_t* coefficient;
    const char16_t* nominal;
};
const FlowWords kValveFlowWords{u"Перепад давления на клапане с учетом падения давления = %1 кгс/см2",
                                u"Пропускная способность клапана = %1 м3/час", kNominalFlowLine};
const FlowWords kRegulatorFlowWords{u"Перепад давления на регуляторе с учетом падения давления = %1 кгс/см2",
                                    u"Пропускная способность регулятора = %1 м3/час",
                                    u"Условная пропускная способность регулятора = %1 м3/час"};

// What a valve or a regulator passes with water: the network flow G (t/h), the difference dP
// left for it after the system (kgf/cm2), its flow coefficient Kv = G / sqrt(dP) and the
// nominal coefficient R it needs, with the safety factor (m3/h). Their lines and an empty one
// are written as each is worked out.
struct WaterFlow {
    double G;
    double dP;
    double R;
};
WaterFlow waterFlow(QStringList& lines, const SizingInput& in, const FlowWords& words)
{
    const double G = networkFlow(in);
    lines << QStringLiteral("Расход сетевой воды = ") + f2(G) + QStringLiteral(" т/час");
    const double dP = pressureDifference(in);
    lines << QString::fromUtf16(words.difference).arg(f2(dP));
    const double Kv = checked(G / checkedSqrt(dP));
    const double R = checked(kSafety * Kv);
    lines << QString::fromUtf16(words.coefficient).arg(f2(Kv));
    lines << QString::fromUtf16(words.nominal).arg(f2(R));
    lines << QString();
    return {G, dP, R};
}

// The water calculation shared by the control valves and the mixing valves; `noModel` is the
// family's conclusion when none fits, `family` its code and `rating` its ratings.
SelectionOutcome sizeWaterValve(const SizingInput& in, QList<Ttvu> table, const char16_t* noModel,
                                const QString& family, const Rating& rating, bool controlValve)
{
    if (auto refusal = refusalOfWater(in, true))
        return *refusal;
    QStringList lines;
    try {
        const auto [G, dP, R] = waterFlow(lines, in, kValveFlowWords);
        const QString outside = ratingReason(in, rating, family, Medium::Water);
        if (!outside.isEmpty()) {
            lines << QString::fromUtf16(noModel) << outside << basisLine(in);
            return SelectionOutcome::doneWith(lines);
        }
        markChosen(table, R, true, G, in.H());
        double authority = 1;
        const Ttvu* first = nullptr;
        for (const Ttvu& entry : table) {
            if (entry.chosen) {
                lines << modelLine(entry, true);
                authority = entry.authority;
                if (!first)
                    first = &entry;
            }
        }
        if (!first) {
            appendNoModel(lines, noModel, R, table.last().name, table.last().Kvy);
        } else {
            // Below half the authority the valve cannot control steadily: too large a valve, or
            // too small a difference at the inlet for this system (a smaller valve would not help).
            if (authority < kLeastAuthority) {
                const bool smallDifference = dP < checked(kResistanceFactor * in.H());
                lines << QString::fromUtf16(smallDifference ? kSmallDifferenceWarning : kLowAuthorityWarning)
                             .arg(f2(authority));
            }
            // Without a differential regulator at the inlet the network's whole difference
            // stands on the closed valve.
            const double dpv = checked(checked(G * G) / checked(first->Kvy * first->Kvy));
            const double unregulated = checked(dpv / checked(in.P1() - in.P2()));
            lines << QString::fromUtf16(kAuthorityWithoutRegulatorLine).arg(f2(unregulated));
            if (unregulated < kLeastAuthority)
                lines << QString::fromUtf16(kNoRegulatorWarning);
        }
        appendFlashing(lines, in, controlValve);
        lines << basisLine(in);
    } catch (const ArithmeticFault&) {
        return arithmeticFault(lines);
    }
    return SelectionOutcome::doneWith(lines);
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

// The nominal diameter of a valve, mm: the number after the family code in its name
// ("ТВУ-25/12": 25, "ТВУм-100/95": 100).
int nominalDiameter(const QString& model)
{
    int dn = 0;
    for (qsizetype i = model.indexOf(QLatin1Char('-')) + 1; i > 0 && i < model.size() && model[i].isDigit(); ++i)
        dn = dn * 10 + model[i].digitValue();
    return dn;
}

// The Mach number of steam leaving through a pipe of nominal diameter dn (mm) at the volume
// flow V2 (m3/h), with the speed of sound c = sqrt(k p v) of wet steam at the absolute outlet
// pressure p (kgf/cm2) and its specific volume v.
struct OutletFlow {
    double velocity = 0; // m/s
    double mach = 0;
};
OutletFlow outletFlow(double V2, double p, double v, int dn)
{
    const double d = dn / 1000.0;
    const double area = kPi * d * d / 4;
    const double velocity = checked(checked(V2 / 3600) / area);
    const double sound = checkedSqrt(checked(kWetSteamExponent * checked(p * kKgfPerCm2InPa) * v));
    return {velocity, checked(velocity / sound)};
}

// Velocity and Mach number at the outlet of every listed model, and, where every one is above
// the limit, the least pipe after the valve that keeps below it.
void appendOutletVelocity(QStringList& lines, const QList<Ttvu>& table, double V2, double p, double v)
{
    bool allAbove = true;
    for (const Ttvu& entry : table) {
        if (!entry.chosen)
            continue;
        const int dn = nominalDiameter(entry.name);
        const OutletFlow flow = outletFlow(V2, p, v, dn);
        lines << QString::fromUtf16(kSteamVelocityLine)
                     .arg(entry.name, QString::number(dn), f0(flow.velocity), f2(flow.mach));
        allAbove = allAbove && flow.mach > kMachLimit;
    }
    if (!allAbove)
        return;
    for (int dn : kPipeDiameters) {
        if (outletFlow(V2, p, v, dn).mach <= kMachLimit) {
            lines << QString::fromUtf16(kSteamMachWarning).arg(dn);
            return;
        }
    }
    lines << QString::fromUtf16(kSteamMachNoPipeWarning).arg(std::end(kPipeDiameters)[-1]);
}

SelectionOutcome sizeSteamValve(const SizingInput& typed)
{
    // The steam tables and the flow formulas work with absolute pressures.
    SizingInput in = typed;
    in[SelectionInput::InletPressure] = typed.P1() + toAbsolute(typed);
    in[SelectionInput::OutletPressure] = typed.P2() + toAbsolute(typed);
    if (auto refusal = refusalOfSteam(in))
        return *refusal;
    QStringList lines;
    QList<Ttvu> table = valveModelTable();
    const double G1 = in.Q();
    try {
        lines << QStringLiteral(" Справочные данные ");
        const double vp1 = steamVolume(in.P1());
        lines << QStringLiteral(" Объемный вес пара при исходном давлении = ") + f4(vp1) + QStringLiteral(" м3/кг");
        const double vw1 = waterVolume(in.P1());
        lines << QStringLiteral(" Объемный вес воды при исходном давлении = ") + f4(vw1) + QStringLiteral(" м3/кг");
        lines << QStringLiteral(" тепень сухости пара Х,частей = ") + f4(kDryness);
        const double vp2 = steamVolume(in.P2());
        const double vw2 = waterVolume(in.P2());
        lines << QStringLiteral(" Объемный вес пара при выходном давлении = ") + f4(vp2) + QStringLiteral(" м3/кг");
        lines << QStringLiteral(" Объемный вес воды при выходном давлении = ") + f4(vw2) + QStringLiteral(" м3/кг");
        lines << QStringLiteral(" Расчетные данные ");
        const double vm1 = wetVolume(vp1, vw1);
        const double vm2 = wetVolume(vp2, vw2);
        lines << QStringLiteral(" Объемный вес вход (уд.объем расчетный) = ") + f4(vm1) + QStringLiteral(" м3/кг");
        lines << QStringLiteral(" Объемный вес выход (уд.объем расчетный) = ") + f4(vm2) + QStringLiteral(" м3/кг");
        const double V1 = checked(vm1 * G1);
        const double V2 = checked(vm2 * G1);
        lines << QStringLiteral(" Объемный расход входа V1 = ") + f4(V1) + QStringLiteral(" м3/час");
        lines << QStringLiteral(" ООбъемный расход выхода V2 = ") + f4(V2) + QStringLiteral(" м3/час");
        // Kv = sqrt(v / dP) x G1 / sqrt(1000). At or below half the inlet pressure the flow is
        // critical: the drop is P1/2 and v the wet-steam volume at P1/2, so v / dP = 2 v* / P1.
        // A negative quantity under the root (outlet above inlet) is an arithmetic fault.
        const auto steamKv = [G1](double volumeByDrop) {
            double Kv = checkedSqrt(volumeByDrop);
            Kv = checked(Kv * G1);
            return checked(Kv / kSteamDivisor);
        };
        double Kv = 0;
        const double critical = checked(in.P1() / 2);
        if (critical >= in.P2()) {
            const double vmCritical = wetVolume(steamVolume(critical), waterVolume(critical));
            Kv = steamKv(checked(checked(2 * vmCritical) / in.P1()));
            lines << QStringLiteral(" Пропускная способность  Кv при Р2 менее Р1/2 = ") + f4(Kv)
                    + QStringLiteral(" м3/час");
        } else {
            Kv = steamKv(checked(vm2 / checked(in.P1() - in.P2())));
            lines << QStringLiteral(" Пропускная способность  Кv при Р2 более Р1/2 = ") + f4(Kv)
                    + QStringLiteral(" м3/час");
        }
        const double R = checked(kSafety * Kv);
        lines << QString::fromUtf16(kNominalFlowLine).arg(f2(R));
        lines << QString();
        const QString outside = ratingReason(typed, kControlValveRating,
                                             QString::fromUtf16(selectionFamily(SelectionMode::ControlValve).code),
                                             Medium::Steam);
        if (!outside.isEmpty()) {
            lines << QString::fromUtf16(kValveNotChosenLine) << outside << basisLine(typed);
            return SelectionOutcome::doneWith(lines);
        }
        markChosen(table, R, false, 0, 0);
        bool listed = false;
        for (const Ttvu& entry : table) {
            if (entry.chosen) {
                lines << modelLine(entry, false);
                listed = true;
            }
        }
        if (!listed)
            appendNoModel(lines, kValveNotChosenLine, R, table.last().name, table.last().Kvy);
        else
            appendOutletVelocity(lines, table, V2, in.P2(), vm2);
        lines << basisLine(typed);
    } catch (const ArithmeticFault&) {
        return arithmeticFault(lines);
    }
    return SelectionOutcome::doneWith(lines);
}

// The value a regulator holds, MPa: the differential regulator the system's difference; the
// regulator "after itself" the gauge pressure after it (the outlet plus the system's
// resistance); the regulator "before itself" the gauge pressure at the inlet. Where it lies
// outside the chosen range, the range that holds it, if one does.
void appendSetting(QStringList& lines, const SizingInput& in, int regulatorType, const SettingRange& chosen)
{
    double setting = 0;
    if (regulatorType == 1)
        setting = checked(in.H() * kKgfPerCm2InMPa / 10);
    else if (regulatorType == 2)
        setting = checked(gaugeOf(in, checked(in.P2() + in.H() / 10)) * kKgfPerCm2InMPa);
    else
        setting = checked(gaugeOf(in, in.P1()) * kKgfPerCm2InMPa);
    lines << QString::fromUtf16(kRegulatorSettingLine).arg(formatFixed(setting, 3));
    const auto holds = [setting](const SettingRange& r) { return setting >= r.from && setting <= r.to; };
    if (holds(chosen))
        return;
    lines << QString::fromUtf16(kSettingOutsideRangeWarning).arg(QString::fromUtf16(chosen.text));
    const auto fitting = std::find_if(std::begin(kSettingRanges), std::end(kSettingRanges), holds);
    if (fitting != std::end(kSettingRanges))
        lines << QString::fromUtf16(kFittingRangeLine).arg(QString::fromUtf16(fitting->text));
    else
        lines << QString::fromUtf16(kNoFittingRangeLine);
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
    } rows[] = {
        {u"ТВУ-", 0.0},           {u"ТВУ-15.Б-1", 1.0}, {u"ТВУ-15.Б-1,6", 1.6}, {u"ТВУ-25/6.5", 1.6},
        {u"ТВУ-25/8", 2.5},       {u"ТВУ-25/12", 4.0},  {u"ТВУ-25/17", 6.3},    {u"ТВУ-32/16", 6.3},
        {u"ТВУ-25/24.5", 8.4},    {u"ТВУ-32/23", 10.0}, {u"ТВУ-50/17.5", 10.0}, {u"ТВУ-50/20", 14.0},
        {u"ТВУ-32/29", 16.0},     {u"ТВУ-50/28", 19.0}, {u"ТВУ-32/31.5", 20.0}, {u"ТВУ-50/30", 24.0},
        {u"ТВУ-50/40", 36.0},     {u"ТВУ-80/37", 36.0}, {u"ТВУ-50/49.5", 40.0}, {u"ТВУ-80/40", 40.0},
        {u"ТВУ-80/47", 50.0},     {u"ТВУ-80/55", 63.0}, {u"ТВУ-80/76", 100.0},  {u"ТВУм-100/95", 125.0},
        {u"ТВУм-150/145", 250.0},
    };
    // Made once; every run gets its own copy of the pristine table to mark.
    static const QList<Ttvu> table = [] {
        QList<Ttvu> built;
        built.reserve(std::size(rows));
        for (const auto& row : rows)
            built.append(Ttvu{QString::fromUtf16(row.name), row.kvy});
        return built;
    }();
    return table;
}

QList<Tdmv> mixingValveModelTable()
{
    static const struct {
        const char16_t* name;
        double kvy;
    } rows[] = {
        {u"ДМВ-", 0.0},       {u"ДМВ-15.Б-1", 1.0}, {u"ДМВ-15.Б-1,6", 1.6}, {u"ДМВ-25/12", 4.0},
        {u"ДМВ-50/14", 5.0},  {u"ДМВ-25/17", 6.3},  {u"ДМВ-32/23", 8.4},    {u"ДМВ-25/24.5", 10.0},
        {u"ДМВ-50/19", 10.0}, {u"ДМВ-32/29", 12.0}, {u"ДМВ-32/31.5", 16.0}, {u"ДМВ-50/28", 16.0},
        {u"ДМВ-50/26", 16.0}, {u"ДМВ-50/34", 24.0}, {u"ДМВ-50/40", 25.0},   {u"ДМВ-50/49.5", 36.0},
        {u"ДМВ-80/42", 36.0}, {u"ДМВ-80/52", 45.0}, {u"ДМВ-100/65", 65.0},
    };
    // Made once; every run gets its own copy of the pristine table to mark.
    static const QList<Tdmv> table = [] {
        QList<Tdmv> built;
        built.reserve(std::size(rows));
        for (const auto& row : rows)
            built.append(Tdmv{QString::fromUtf16(row.name), row.kvy});
        return built;
    }();
    return table;
}

QList<TLdn> regulatorSizeTable()
{
    return {
        {QStringLiteral("-"), 0.0},       {QStringLiteral("-25.2,5"), 2.5}, {QStringLiteral("-25.4"), 4.0},
        {QStringLiteral("-32.6,3"), 6.3}, {QStringLiteral("-32.10"), 10.0}, {QStringLiteral("-50.16"), 16.0},
        {QStringLiteral("-50.25"), 25.0}, {QStringLiteral("-80.63"), 63.0},
    };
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
    QStringList lines;
    try {
        const double G = networkFlow(in);
        lines << QStringLiteral("Расход сетевой воды на отопление = ") + f2(G) + QStringLiteral(" т/час");

        // The elevator mixes return water into network water hotter than the design supply;
        // otherwise there is no mixing coefficient and nothing for it to do.
        const bool mixing = in.T1() > kDesignSupply && in.T2() < kDesignSupply;
        double u = 0;
        if (mixing) {
            u = checked(checked(in.T1() - kDesignSupply) / checked(kDesignSupply - in.T2()));
            lines << QStringLiteral("Расчетный коэффициент смешения = ") + f2(u);
        }

        const double dH = checked(checked(in.P1() - in.P2()) * 10);
        lines << QStringLiteral("Распологаемый перепад на вводе = ") + f2(dH) + QStringLiteral(" м");

        const QString outside = ratingReason(in, kHydroelevatorRating,
                                             QString::fromUtf16(selectionFamily(SelectionMode::Hydroelevator).code),
                                             Medium::Water);
        if (!mixing) {
            lines << QString() << QStringLiteral("Результат подбора:") << QString()
                  << QString::fromUtf16(kHydroelevatorUnfitLine)
                  << (outside.isEmpty() ? QString::fromUtf16(kNoMixingReason).arg(f2(in.T1()), f2(in.T2())) : outside)
                  << basisLine(in);
            return SelectionOutcome::doneWith(lines);
        }

        const double onePlusU = checked(1 + u);
        double throat = checked(G * G);
        throat = checked(throat * onePlusU);
        throat = checked(throat * onePlusU);
        throat = checked(throat / in.H());
        throat = checkedSqrt(checkedSqrt(throat));
        const double dThroat = checked(8.5 * throat);
        lines << QStringLiteral("Диаметр горловины (камеры смешения) = ") + f2(dThroat) + QStringLiteral(" мм");

        double nozzle = checked(G * G);
        nozzle = checked(nozzle / dH);
        nozzle = checkedSqrt(checkedSqrt(nozzle));
        const double dNozzle = checked(9.6 * nozzle);
        lines << QString::fromUtf16(kNozzleLinePrefix) + f2(dNozzle) + QStringLiteral(" мм");

        const double required = checked(requiredHead(in.H(), u));
        lines << QString::fromUtf16(kRequiredHeadLine).arg(f2(required));

        // The first rule the elevator fails, if any: its ratings first.
        const QString size = hydroelevatorSize(dH, dNozzle);
        QString reason;
        if (!outside.isEmpty())
            reason = outside;
        else if (!(dH > 6 && dH < 40))
            reason = QString::fromUtf16(kHeadOutsideReason).arg(f2(dH));
        else if (dH < required)
            reason = QString::fromUtf16(kHeadBelowRequiredReason).arg(f2(dH), f2(required));
        else if (size.isEmpty())
            reason = QString::fromUtf16(kNozzleOutsideReason).arg(f2(dNozzle));

        lines << QString() << QStringLiteral("Результат подбора:") << QString();
        if (reason.isEmpty())
            lines << QString::fromUtf16(kHydroelevatorFitsLine) + size;
        else
            lines << QString::fromUtf16(kHydroelevatorUnfitLine) << reason;
        lines << basisLine(in);
    } catch (const ArithmeticFault&) {
        return arithmeticFault(lines);
    }
    return SelectionOutcome::doneWith(lines);
}

SelectionOutcome PodborTVU(const SizingInput& in, Medium medium)
{
    if (medium == Medium::Steam)
        return sizeSteamValve(in);
    return sizeWaterValve(in, valveModelTable(), kValveNotChosenLine,
                          QString::fromUtf16(selectionFamily(SelectionMode::ControlValve).code), kControlValveRating,
                          true);
}

SelectionOutcome PodborDMV(const SizingInput& in)
{
    return sizeWaterValve(in, mixingValveModelTable(), kMixingValveNotChosenLine,
                          QString::fromUtf16(selectionFamily(SelectionMode::MixingValve).code), kMixingValveRating,
                          false);
}

SelectionOutcome PodborLdn(const SizingInput& in, int regulatorType, int settingRange)
{
    const bool typeChosen = regulatorType >= 1 && regulatorType <= int(std::size(kRegulatorFamilies));
    if (!typeChosen || settingRange < 1 || settingRange > int(std::size(kSettingRanges)))
        return SelectionOutcome::refusal(QString::fromUtf16(kRegulatorNotChosenMessage),
                                         typeChosen ? SelectionInput::SettingRange : SelectionInput::RegulatorType);
    if (auto refusal = refusalOfWater(in, true))
        return *refusal;
    QStringList lines;
    const QList<TLdn> table = regulatorSizeTable();
    try {
        const double R = waterFlow(lines, in, kRegulatorFlowWords).R;
        const QString family = QString::fromUtf16(kRegulatorFamilies[regulatorType - 1]);
        const SettingRange& chosenRange = kSettingRanges[settingRange - 1];
        const QString range = QString::fromUtf16(chosenRange.suffix);
        const QString outside = ratingReason(in, kRegulatorRating, family, Medium::Water);
        if (!outside.isEmpty()) {
            lines << QString::fromUtf16(kRegulatorNotChosenLine) << outside << basisLine(in);
            return SelectionOutcome::doneWith(lines);
        }
        QList<double> kvy;
        for (const TLdn& e : table)
            kvy.append(e.Kvy);
        const QList<int> chosen = selectModels(kvy, R);
        for (int i : chosen)
            lines << QString::fromUtf16(kModelLinePrefix) + family + table[i].size + range
                    + QString::fromUtf16(kModelKvyMarker) + f2(table[i].Kvy);
        if (chosen.isEmpty())
            appendNoModel(lines, kRegulatorNotChosenLine, R, family + table.last().size + range, table.last().Kvy);
        appendSetting(lines, in, regulatorType, chosenRange);
        lines << basisLine(in);
    } catch (const ArithmeticFault&) {
        return arithmeticFault(lines);
    }
    return SelectionOutcome::doneWith(lines);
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
            return SelectionOutcome::refusal(QString::fromUtf16(row->unitNotChosen), row->id);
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
    if (!outcome.input)
        return std::nullopt;
    const SelectionInputRow& row = selectionInputRow(*outcome.input);
    const bool unitList = row.unitKind && row.unitNotChosen && outcome.message == QString::fromUtf16(row.unitNotChosen);
    return KeyboardTarget{*outcome.input, unitList};
}

} // namespace core
