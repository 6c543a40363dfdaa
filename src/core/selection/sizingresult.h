#pragma once
// The answer of a sizing as values: the figures it worked out, its conclusion, each model it
// lists (designation, family, nominal diameter, Kvy or nozzle) with the verdicts and warnings
// that concern that model, and the notes it writes after the models. The result lines are
// rendered from it (sizingLines()); nothing reads a value back out of them.
//
// A sizing fills its result step by step, a figure at the moment it is worked out; a sizing
// stopped by an arithmetic fault keeps what it had, and its lines are those of the steps
// before the fault.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace core {

// The four product families the selection window sizes: its mode.
enum class SelectionMode { Hydroelevator, ControlValve, MixingValve, Regulator };
enum class Medium { Water, Steam };
// How the pressures are typed: absolute, or read on a gauge (excess over the atmosphere).
enum class PressureBasis { Absolute, Gauge };

// The texts of the figures' and the conclusion's lines (%1: the figure).
inline const char16_t* const kRequiredHeadLine = u"Необходимый напор перед элеватором = %1 м";
inline const char16_t* const kNominalFlowLine = u"Условная пропускная способность клапана = %1 м3/час";
inline const char16_t* const kHydroelevatorFitsLine = u"Для Ваших параметров подходит регулирующий гидроэлеватор ";
inline const char16_t* const kHydroelevatorUnfitLine = u"Для Ваших параметров регулирующий гидроэлеватор не подходит";
inline const char16_t* const kValveNotChosenLine = u"Для Ваших параметров клапан не подобран";
inline const char16_t* const kMixingValveNotChosenLine = u"Для Ваших параметров смесительный клапан не подобран";
inline const char16_t* const kRegulatorNotChosenLine = u"Для Ваших параметров регулятор не подобран";
// The last line of every sizing: how the pressures were taken.
inline const char16_t* const kAbsolutePressureLine = u"Давления приняты абсолютными (кгс/см2).";
inline const char16_t* const kGaugePressureLine = u"Давления приняты избыточными (по манометру), кгс/см2.";

// What a note of a sizing is about. A warning ("Внимание: …") points out a risk; the other
// notes state a figure or a verdict.
enum class NoteKind {
    LowAuthority,              // warning: authority below 0,5, the valve too large
    SmallDifference,           // warning: authority below 0,5, the inlet's difference too small
    AuthorityWithoutRegulator, // the authority without a differential regulator at the inlet
    NoRegulator,               // warning: without a differential regulator the valve does not regulate
    Flashing,                  // warning: the water boils after the valve
    FlashingAdvice,            // where the valve should go instead
    ChokedFlow,                // warning: cavitation, the flow chokes
    OutletVelocity,            // the steam's velocity and Mach number at a valve's outlet
    Mach,                      // warning: above the Mach limit, the pipe after the valve
    Setting,                   // the value the regulator holds
    SettingOutsideRange,       // warning: the setting lies outside the chosen range
    FittingRange,              // the range that holds the setting
    NoFittingRange,            // no range holds it
    SteamFromLoad,             // the steam's mass flow from its heat load
    ValveDrop,                 // the drop across the control valve the differential regulator protects
    RegulatorPlace,            // the pipe a regulator stands on
    ChokedSizing,              // the coefficient worked out again on the largest useful drop
    ChokedModel,               // the model that passes the choked flow
    ChokedNoModel,             // none passes it
    ChokedNoModelReason,       // and why
    IncipientCavitation,       // warning: the water starts to cavitate
    Lift,                      // the stem's lift at the design and at the least load
    LowLift,                   // warning: too small a lift at the least load
    WaterVelocity,             // the water's velocity in a valve's nominal diameter
    HighVelocity,              // warning: above 3 m/s
    Noise,                     // a valve's noise 1 m after it
    LoudNoise,                 // warning: above 85 dB(A)
    RecommendedRange,          // the regulator recommended: the range that holds its setting
    NoRangeHoldsSetting,       // no regulator is offered: no range holds its setting
    FewerWarnings,             // the model recommended among those of one Kvy: fewer warnings
};

constexpr bool isWarning(NoteKind kind)
{
    switch (kind) {
    case NoteKind::LowAuthority:
    case NoteKind::SmallDifference:
    case NoteKind::NoRegulator:
    case NoteKind::Flashing:
    case NoteKind::ChokedFlow:
    case NoteKind::Mach:
    case NoteKind::SettingOutsideRange:
    case NoteKind::IncipientCavitation:
    case NoteKind::LowLift:
    case NoteKind::HighVelocity:
    case NoteKind::LoudNoise:
        return true;
    default:
        return false;
    }
}

// A note: its kind and its line as printed.
struct SizingNote {
    NoteKind kind;
    QString line{};
    friend bool operator==(const SizingNote&, const SizingNote&) = default;
};

// Steam leaving a valve: its velocity (m/s) and Mach number at the outlet.
struct OutletFlow {
    double velocity = 0;
    double mach = 0;
    friend bool operator==(const OutletFlow&, const OutletFlow&) = default;
};

// A model a sizing lists (or recommends).
struct ListedModel {
    QString designation{}; // as printed: "ТВУ-25/12", "ЛДН-32.6,3.1.1", "ЭНС-03"
    SelectionMode family = SelectionMode::Hydroelevator;
    std::optional<int> nominalDiameter{};              // DN, mm, from its table; none for a hydroelevator
    double Kvy = 0;                                    // nominal flow coefficient, m3/h (valves, regulators)
    double nozzle = 0;                                 // nozzle diameter, mm (the hydroelevator)
    std::optional<double> authority{};                 // a water valve's authority
    std::optional<double> authorityWithoutRegulator{}; // and without a differential regulator
    std::optional<OutletFlow> outlet{};                // a steam valve's outlet
    std::optional<double> waterVelocity{};             // a water valve's: in its nominal diameter, m/s
    std::optional<double> noise{};                     // a valve's noise 1 m after it, dB(A)
    QList<SizingNote> notes{};                         // the verdicts and warnings that concern it

    // Whether a note about it is a warning.
    bool hasWarning() const;
};

enum class ConclusionKind {
    ModelFits,          // the models listed fit
    NoModelFits,        // none of the family's table fits the required coefficient
    OutsideRatings,     // the sizing lies outside the family's ratings
    HydroelevatorUnfit, // the hydroelevator does not fit these parameters
};
struct Conclusion {
    ConclusionKind kind = ConclusionKind::ModelFits;
    QString reason{}; // why, as printed; empty where a model fits
};

// The figures a sizing works out, each once it is worked out.
struct SizingFigures {
    std::optional<double> networkFlow{};   // G, t/h
    std::optional<double> mixing{};        // the hydroelevator's mixing coefficient u
    std::optional<double> availableHead{}; // the hydroelevator's head at the inlet, m
    std::optional<double> throat{};        // its throat diameter, mm
    std::optional<double> nozzle{};        // its nozzle diameter, mm
    std::optional<double> requiredHead{};  // the head it needs, m
    std::optional<double> difference{};    // the pressure difference across a valve or regulator, kgf/cm2
    std::optional<double> Kv{};            // flow coefficient, m3/h
    std::optional<double> R{};             // nominal coefficient required, with the safety factor, m3/h
    // Steam: specific volumes (m3/kg) of steam and water at the inlet and the outlet, the
    // dryness, those of the wet steam, the volume flows (m3/h); whether the flow is critical
    // (the outlet at or below half the inlet pressure).
    std::optional<double> steamVolumeIn{};
    std::optional<double> waterVolumeIn{};
    std::optional<double> dryness{};
    std::optional<double> steamVolumeOut{};
    std::optional<double> waterVolumeOut{};
    std::optional<double> wetVolumeIn{};
    std::optional<double> wetVolumeOut{};
    std::optional<double> volumeFlowIn{};
    std::optional<double> volumeFlowOut{};
    bool criticalFlow = false;
    // Water in a valve: the absolute pressures before and after it, the saturation pressure at
    // the water's temperature (kgf/cm2), that temperature (°C) and the largest useful drop.
    struct Flashing {
        double temperature;
        double inlet;
        double outlet;
        double saturation;
        double largestDrop;
    };
    std::optional<Flashing> flashing{};
    std::optional<double> setting{}; // the value a regulator holds, MPa
    // Steam given as a heat load: the load (Gcal/h) and the mass flow it makes (kg/h).
    struct SteamLoad {
        double load;
        double flow;
    };
    std::optional<SteamLoad> steamLoad{};
    std::optional<double> steamTemperature{}; // the steam's own temperature at the inlet, °C
    std::optional<double> valveDrop{};        // the drop across the control valve a ЛДН protects, kgf/cm2
    // The choked flow sized: its coefficient on the largest useful drop and the nominal one.
    std::optional<double> chokedKv{};
    std::optional<double> chokedR{};
    // Cavitation (IEC 60534-8-4): the pressure ratio xF and the incipient ratio xFz at the inlet.
    struct Cavitation {
        double xF;
        double xFz;
    };
    std::optional<Cavitation> cavitation{};
    // The stem's lift of the recommended valve, % of its stroke: at the design flow and at the
    // least load.
    struct Lift {
        double design;
        double least;
    };
    std::optional<Lift> lift{};
};

struct SizingResult {
    SelectionMode family = SelectionMode::Hydroelevator;
    Medium medium = Medium::Water;
    SizingFigures figures{};
    std::optional<Conclusion> conclusion{};
    QList<ListedModel> models{}; // in the order listed
    // The models weighed beyond the listed ones: those of the first Kvy that passes a choked
    // flow, each with its notes (the recommended one among them).
    QList<ListedModel> candidates{};
    QList<SizingNote> notes{};                // written after the models, in their order
    std::optional<ListedModel> recommended{}; // the model the result recommends beyond the listed order
    // No model is offered although models are listed: none passes the choked flow, or no
    // setting range holds the regulator's setting.
    bool withheld = false;
    std::optional<PressureBasis> basis{}; // the sizing ran to its end; its last line states the basis

    // The model a proposal offers: the recommended one, else the first listed without a warning,
    // else the first listed; none when none fits or the listing withholds it.
    const ListedModel* offered() const;
};

// The result list of a sizing, line by line.
QStringList sizingLines(const SizingResult& result);

} // namespace core
