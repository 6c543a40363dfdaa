// The sizing methods over any values: every method returns its result lines, stops at a
// reported fault, or refuses (the regulator without type or range, inputs no sizing can work
// with) naming an input and writing nothing; a line never shows a value that is not a number,
// and a finished result ends with its conclusion and then the line of the pressures' basis.
// The lines, finished or stopped, are those rendered from the result the method returns; every
// model it lists or recommends is of its family, has a positive Kvy (a hydroelevator: a
// positive nozzle) and the nominal diameter of its row in the family's table; the one offered
// is the recommended one, else the first listed, none where the listing withholds it. The
// values of the least load, the steam's state, unit, dryness and temperature and the drop
// across the control valve are any too.

#include "fuzzinput.h"

#include "core/selection/sizing.h"
#include "core/base/units.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace {

enum Method { Ens, TvuWater, TvuSteam, Dmv, Ldn, MethodCount };

// The nominal diameter of every designation a valve or regulator table lists.
const QHash<QString, int>& tableDiameters(core::SelectionMode family)
{
    static const auto tables = [] {
        std::array<QHash<QString, int>, 4> built;
        for (const core::Ttvu& e : core::valveModelTable())
            built[int(core::SelectionMode::ControlValve)].insert(e.name, e.DN);
        for (const core::Tdmv& e : core::mixingValveModelTable())
            built[int(core::SelectionMode::MixingValve)].insert(e.name, e.DN);
        for (const char16_t* code : core::kRegulatorFamilies)
            for (const core::SettingRange& range : core::kSettingRanges)
                for (const core::TLdn& e : core::regulatorSizeTable())
                    built[int(core::SelectionMode::Regulator)].insert(
                        QString::fromUtf16(code) + e.size + QString::fromUtf16(range.suffix), e.DN);
        return built;
    }();
    return tables[int(family)];
}

// The result behind the lines: they are rendered from it; its models are its family's, with
// the figures and the diameter of their table rows.
void checkResult(const core::SelectionOutcome& r, Method method)
{
    if (!r.value)
        fuzz::fail("a sizing without its result", r.message);
    const core::SizingResult& result = *r.value;
    if (core::sizingLines(result) != r.lines)
        fuzz::fail("lines other than the result's", r.lines.join(QLatin1Char('\n')));
    const core::SelectionMode family = method == Ens ? core::SelectionMode::Hydroelevator
        : method == Dmv                              ? core::SelectionMode::MixingValve
        : method == Ldn                              ? core::SelectionMode::Regulator
                                                     : core::SelectionMode::ControlValve;
    if (result.family != family)
        fuzz::fail("a result of another family");
    if (r.faulted())
        return;
    if (!result.conclusion || (result.conclusion->kind == core::ConclusionKind::ModelFits) == result.models.isEmpty())
        fuzz::fail("a conclusion that does not match the models listed");
    const core::ListedModel* offered = result.withheld ? nullptr
        : result.recommended                           ? &*result.recommended
        : result.models.isEmpty()                      ? nullptr
                                                       : &result.models.first();
    if (result.offered() != offered)
        fuzz::fail("the model offered is not the recommended one, nor the first listed");
    QList<core::ListedModel> models = result.models + result.candidates;
    // The one recommended is listed or weighed (a regulator's of such a size, with the range
    // that holds its setting).
    const auto sameModel = [&](const core::ListedModel& m) {
        return family == core::SelectionMode::Regulator
            ? m.designation.chopped(4) == result.recommended->designation.chopped(4)
            : m.designation == result.recommended->designation;
    };
    if (result.recommended && std::none_of(models.begin(), models.end(), sameModel))
        fuzz::fail("a model recommended neither listed nor weighed", result.recommended->designation);
    if (result.recommended)
        models.append(*result.recommended);
    for (const core::ListedModel& model : models) {
        if (model.family != family)
            fuzz::fail("a model of another family", model.designation);
        if (family == core::SelectionMode::Hydroelevator) {
            if (model.nominalDiameter || !(model.nozzle > 0))
                fuzz::fail("a hydroelevator without its nozzle", model.designation);
            continue;
        }
        const auto row = tableDiameters(family).constFind(model.designation);
        if (row == tableDiameters(family).constEnd() || model.nominalDiameter != *row || !(*row > 0))
            fuzz::fail("a model without the diameter of its table row", model.designation);
        if (!(model.Kvy > 0))
            fuzz::fail("a model without a positive Kvy", model.designation);
    }
    // A note of the listing on what passes the valve is kept with every model listed; a note on
    // one model (its outlet, velocity, noise and their warnings, its recommendation) and the
    // lift of the models offered are kept by some model.
    for (const core::SizingNote& note : result.notes) {
        using K = core::NoteKind;
        switch (note.kind) {
        case K::OutletVelocity:
        case K::WaterVelocity:
        case K::HighVelocity:
        case K::Noise:
        case K::LoudNoise:
        case K::FewerWarnings:
        case K::RecommendedRange:
        case K::Lift:
        case K::LowLift:
            if (std::none_of(models.begin(), models.end(), [&](const auto& m) { return m.notes.contains(note); }))
                fuzz::fail("a note of a model no model keeps", note.line);
            break;
        default:
            for (const core::ListedModel& model : result.models)
                if (!model.notes.contains(note))
                    fuzz::fail("a note of the listing its model does not keep", note.line);
        }
    }
}

void check(const core::SelectionOutcome& full, Method method, int type, int range, bool finiteInputs,
           core::PressureBasis basis)
{
    core::SelectionOutcome r = full;
    const bool chosen = type >= 1 && type <= 3 && range >= 1 && range <= 3;
    if (method == Ldn && !chosen) {
        if (!r.refused() || r.message != QString::fromUtf16(core::kRegulatorNotChosenMessage) || !r.lines.isEmpty()
            || !r.input)
            fuzz::fail("regulator without type or range not refused");
        return;
    }
    if (r.refused()) {
        if (!r.lines.isEmpty() || !r.input || r.message.isEmpty())
            fuzz::fail("a refusal with lines or without its input", r.message);
        return;
    }
    for (const QString& line : r.lines)
        if (finiteInputs && fuzz::showsNonFinite(line))
            fuzz::fail("a result line shows a value that is not a number", line);
    checkResult(r, method);
    if (r.faulted()) {
        if (!r.message.startsWith(QString::fromUtf16(core::kArithmeticFaultMessage) + QLatin1Char('\n')))
            fuzz::fail("a fault without its cause", r.message);
        return;
    }
    if (r.lines.isEmpty())
        fuzz::fail("neither result lines nor a fault");
    const QString basisLine = QString::fromUtf16(basis == core::PressureBasis::Gauge ? core::kGaugePressureLine
                                                                                     : core::kAbsolutePressureLine);
    if (r.lines.last() != basisLine)
        fuzz::fail("a result without the line of the pressures' basis", r.lines.last());
    r.lines.removeLast();
    if (r.lines.isEmpty())
        fuzz::fail("nothing but the line of the pressures' basis");

    // A finished result: the verdict of the hydroelevator, or after the blank line the
    // models that fit (none when the coefficient is beyond the table).
    // The hydroelevator: its verdict last, or before the reason of "не подходит".
    if (method == Ens) {
        const QString fits = QString::fromUtf16(core::kHydroelevatorFitsLine);
        const QString unfit = QString::fromUtf16(core::kHydroelevatorUnfitLine);
        const bool concluded = r.lines.last().startsWith(fits)
            || (r.lines.size() >= 2 && r.lines[r.lines.size() - 2] == unfit);
        if (!concluded)
            fuzz::fail("hydroelevator result without its verdict", r.lines.join(QLatin1Char('\n')));
        return;
    }
    // Valves and regulators: after the blank line the models, or the conclusion that none fits
    // and its reason; then the warnings.
    const qsizetype blank = r.lines.indexOf(QString());
    if (blank < 0 || blank + 1 >= r.lines.size())
        fuzz::fail("valve result without its conclusion", r.lines.join(QLatin1Char('\n')));
    const QString& first = r.lines[blank + 1];
    const bool models = first.startsWith(QStringLiteral("Вам подходит "));
    if (!models && !first.startsWith(QStringLiteral("Для Ваших параметров")))
        fuzz::fail("valve result without models or conclusion", first);
    if (!models && blank + 2 >= r.lines.size())
        fuzz::fail("a conclusion without its reason", r.lines.join(QLatin1Char('\n')));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    const Method method = static_cast<Method>(in.choice(MethodCount));
    const int type = in.choice(5); // 0 and 4: nothing or no such item
    const int range = in.choice(5);

    // The values as the window reads them: pressures through their unit, the load (water)
    // through its unit; index 0 and unknown indexes leave a value as it is.
    core::SizingInput v;
    using core::SelectionInput;
    v[SelectionInput::SupplyTemperature] = in.real();
    v[SelectionInput::ReturnTemperature] = in.real();
    const double q = in.real();
    const int loadUnit = in.choice(4);
    v[SelectionInput::Load] = method == TvuSteam ? q : core::ConvertLoad(loadUnit, q);
    const int pressureUnit = in.choice(5);
    v[SelectionInput::InletPressure] = core::Translate(pressureUnit, core::UnitKind::Pressure, in.real());
    v[SelectionInput::OutletPressure] = core::Translate(pressureUnit, core::UnitKind::Pressure, in.real());
    v[SelectionInput::Resistance] = in.real();
    v.basis = in.choice(2) == 1 ? core::PressureBasis::Gauge : core::PressureBasis::Absolute;
    v.place = in.choice(2) == 1 ? core::ValvePlace::Return : core::ValvePlace::Supply;
    v.steamState = static_cast<core::SteamState>(in.choice(3));
    v.steamFlowUnit = static_cast<core::SteamFlowUnit>(in.choice(3));
    for (SelectionInput id : {SelectionInput::MinLoad, SelectionInput::SteamDryness, SelectionInput::SteamTemperature,
                              SelectionInput::ValveDrop})
        if (in.choice(2) == 1) // else at its start
            v[id] = in.real();
    bool finite = true;
    for (double value : v.values)
        finite = finite && std::isfinite(value);

    core::SelectionOutcome r;
    switch (method) {
    case Ens:
        r = core::PodborENS(v);
        break;
    case TvuWater:
        r = core::PodborTVU(v, core::Medium::Water);
        break;
    case TvuSteam:
        r = core::PodborTVU(v, core::Medium::Steam);
        break;
    case Dmv:
        r = core::PodborDMV(v);
        break;
    case Ldn:
        r = core::PodborLdn(v, type, range);
        break;
    case MethodCount:
        break;
    }
    check(r, method, type, range, finite, v.basis);

    // The model rule on its own, with any coefficient: entries in table order, all of one Kvy.
    const double R = in.real();
    QList<double> kvy;
    for (const core::Ttvu& e : core::valveModelTable())
        kvy.append(e.Kvy);
    const QList<int> models = core::selectModels(kvy, R);
    for (int i = 0; i < models.size(); ++i) {
        if (models[i] < 1 || models[i] >= kvy.size() || (i > 0 && models[i] <= models[i - 1]))
            fuzz::fail("model numbers out of the table or out of order");
        if (kvy[models[i]] != kvy[models[0]] || !(R > kvy[models[0] - 1] && R <= kvy[models[0]]))
            fuzz::fail("a chosen model does not fit the coefficient");
    }
    (void)core::hydroelevatorSize(in.real(), in.real());
    return 0;
}
