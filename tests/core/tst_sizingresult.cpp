// A sizing's answer as values: the figures, the conclusion and the listed models agree with
// the printed lines of the known selections (the lines are rendered from them, also when a
// fault stops the sizing); each verdict and warning is kept with the model it concerns; the
// nominal diameter of every table row is the one its designation names; a refusal says itself
// where the keyboard goes; the proposal's cover takes its model from the result.

#include "core/base/numbers.h"
#include "core/documents/proposal.h"
#include "core/selection/sizing.h"
#include "sizingcases.h"

#include <QTest>

#include <utility>

using core::ConclusionKind;
using core::NoteKind;
using core::SelectionOutcome;

namespace {

using Inputs = QList<double>; // T1, T2, Q, P1, P2, H

// A sizing by the method's short name: "ENS", "TVU" (water), "steam", "DMV", "LDN".
struct Sizing {
    QString method;
    Inputs in;
    int type = 1; // the regulator's type and range
    int range = 2;
    core::PressureBasis basis = core::PressureBasis::Absolute;
};

SelectionOutcome run(const Sizing& s)
{
    core::SizingInput in{s.in[0], s.in[1], s.in[2], s.in[3], s.in[4], s.in[5]};
    in.basis = s.basis;
    if (s.method == QLatin1String("ENS"))
        return core::PodborENS(in);
    if (s.method == QLatin1String("TVU"))
        return core::PodborTVU(in, core::Medium::Water);
    if (s.method == QLatin1String("steam"))
        return core::PodborTVU(in, core::Medium::Steam);
    if (s.method == QLatin1String("DMV"))
        return core::PodborDMV(in);
    if (s.method == QLatin1String("LDN"))
        return core::PodborLdn(in, s.type, s.range);
    qFatal("unknown method");
    return {};
}

const Inputs kExample{150, 70, 0.5, 6, 3, 1.5};

// A listed model as the test expects it: designation, DN (0: none), Kvy or nozzle and the
// authority, as printed ("" where it has none).
struct Model {
    QString designation;
    int dn = 0;
    QString figure;
    QString authority;
};
using Models = QList<Model>;

// A figure of the result by name, as the lines print it; empty where it was not worked out.
using Figures = QList<std::pair<QString, QString>>;
QString figureText(const core::SizingFigures& f, const QString& name)
{
    const std::pair<const char*, std::pair<const std::optional<double>*, int>> figures[] = {
        {"G", {&f.networkFlow, 2}},
        {"u", {&f.mixing, 2}},
        {"dH", {&f.availableHead, 2}},
        {"throat", {&f.throat, 2}},
        {"nozzle", {&f.nozzle, 2}},
        {"required", {&f.requiredHead, 2}},
        {"dP", {&f.difference, 2}},
        {"Kv", {&f.Kv, 2}},
        {"Kv4", {&f.Kv, 4}},
        {"R", {&f.R, 2}},
        {"vp1", {&f.steamVolumeIn, 4}},
        {"vw1", {&f.waterVolumeIn, 4}},
        {"x", {&f.dryness, 4}},
        {"vp2", {&f.steamVolumeOut, 4}},
        {"vw2", {&f.waterVolumeOut, 4}},
        {"vm1", {&f.wetVolumeIn, 4}},
        {"vm2", {&f.wetVolumeOut, 4}},
        {"V1", {&f.volumeFlowIn, 4}},
        {"V2", {&f.volumeFlowOut, 4}},
        {"setting", {&f.setting, 3}},
    };
    for (const auto& [key, figure] : figures)
        if (name == QLatin1String(key))
            return *figure.first ? core::formatFixed(**figure.first, figure.second) : QString();
    qFatal("unknown figure");
    return {};
}

// Where a model's note line is printed: every note of the listing, and the per-model Mach
// warning where not every listed model needs it.
using Kinds = QList<NoteKind>;
using ModelKinds = QList<Kinds>;

} // namespace

Q_DECLARE_METATYPE(Sizing)
Q_DECLARE_METATYPE(Models)
Q_DECLARE_METATYPE(Figures)
Q_DECLARE_METATYPE(ConclusionKind)
Q_DECLARE_METATYPE(ModelKinds)
Q_DECLARE_METATYPE(core::SelectionInput)
using Target = std::optional<core::KeyboardTarget>;
Q_DECLARE_METATYPE(Target)
using Equipment = std::optional<core::ProposalEquipment>;
Q_DECLARE_METATYPE(Equipment)

class TestSizingResult : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void valuesAgreeWithLines_data();
    void valuesAgreeWithLines();
    void faultKeepsWhatWasWorkedOut_data();
    void faultKeepsWhatWasWorkedOut();
    void notesOfEachModel_data();
    void notesOfEachModel();
    void tableDiameters_data();
    void tableDiameters();
    void refusalTarget_data();
    void refusalTarget();
    void refusalTargetIsNotReadFromItsMessage();
    void proposalEquipment_data();
    void proposalEquipment();
    void recommendedModelIsOffered();
    void offeredModel_data();
    void offeredModel();
};

// The worked examples: the printed lines (tst_sizing checks them line by line), and the
// figures, conclusion and models of the result behind them.
void TestSizingResult::valuesAgreeWithLines_data()
{
    QTest::addColumn<Sizing>("sizing");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Figures>("figures");
    QTest::addColumn<ConclusionKind>("conclusion");
    QTest::addColumn<Models>("models");

    using C = ConclusionKind;
    QTest::newRow("ЭНС-03") << Sizing{"ENS", kExample} << sizingcases::hydroelevatorExample()
                            << Figures{{"G", "6,23"},       {"u", "2,20"},         {"dH", "30,00"}, {"throat", "34,29"},
                                       {"nozzle", "10,24"}, {"required", "21,50"}, {"dP", ""},      {"R", ""}}
                            << C::ModelFits << Models{{"ЭНС-03", 0, "10,24", ""}};
    QTest::newRow("ЭНС, defaults in bar: head below 6 m")
        << Sizing{"ENS",
                  {115, 70, 0.08, core::Translate(1, core::UnitKind::Pressure, 4),
                   core::Translate(1, core::UnitKind::Pressure, 3.8), 1}}
        << sizingcases::hydroelevatorDefaultsInBar()
        << Figures{{"G", "1,77"}, {"u", "0,80"}, {"dH", "2,04"}, {"throat", "15,18"}, {"nozzle", "10,69"}}
        << C::HydroelevatorUnfit << Models{};
    QTest::newRow("ЭНС, no mixing")
        << Sizing{"ENS", {90, 70, 0.1, 6, 3, 1.5}} << QStringList{}
        << Figures{{"G", "4,98"}, {"u", ""}, {"dH", "30,00"}, {"throat", ""}, {"nozzle", ""}} << C::HydroelevatorUnfit
        << Models{};
    QTest::newRow("ЭНС 170 C") << Sizing{"ENS", {170, 70, 0.5, 20.5, 17, 1.5}} << QStringList{}
                               << Figures{{"dH", "35,00"}} << C::OutsideRatings << Models{};

    QTest::newRow("ТВУ, water") << Sizing{"TVU", kExample}
                                << sizingcases::withAdded(sizingcases::controlValveExample(),
                                                          sizingcases::controlValveExampleAdded())
                                << Figures{{"G", "6,23"}, {"dP", "2,85"}, {"Kv", "3,69"}, {"R", "4,43"}, {"u", ""}}
                                << C::ModelFits
                                << Models{{"ТВУ-25/17", 25, "6,30", "0,87"}, {"ТВУ-32/16", 32, "6,30", "0,87"}};
    QTest::newRow("ТВУ, water, 50 Gcal/h: none fits") << Sizing{"TVU", {150, 70, 50, 6, 3, 1.5}} << QStringList{}
                                                      << Figures{{"R", "442,87"}} << C::NoModelFits << Models{};
    // G = 0,5 x 1,163 x 3,6 / (81 x 4,2) = 6,153 t/h; R = 1,2 x 6,153 / sqrt(2,85) = 4,37
    QTest::newRow("ТВУ 151 C") << Sizing{"TVU", {151, 70, 0.5, 6, 3, 1.5}} << QStringList{} << Figures{{"R", "4,37"}}
                               << C::OutsideRatings << Models{};
    QTest::newRow("ТВУ, steam, P2 below P1/2")
        << Sizing{"steam", {115, 70, 500, 6, 2, 1}}
        << sizingcases::withAdded(sizingcases::steamBelowHalfInlet(), sizingcases::steamBelowHalfInletAdded())
        << Figures{{"vp1", "0,3135"},  {"vw1", "0,0014"}, {"x", "0,9000"},   {"vp2", "0,8810"},
                   {"vw2", "0,0011"},  {"vm1", "0,2823"}, {"vm2", "0,7930"}, {"V1", "141,1478"},
                   {"V2", "396,5020"}, {"Kv4", "6,7188"}, {"R", "8,06"},     {"G", ""}}
        << C::ModelFits << Models{{"ТВУ-25/24.5", 25, "8,40", ""}};
    QTest::newRow("ТВУ, steam, P2 above P1/2")
        << Sizing{"steam", {115, 70, 500, 6, 4, 1}} << QStringList{}
        << Figures{{"vp2", "0,4590"}, {"vm2", "0,4133"}, {"V2", "206,6311"}, {"Kv4", "7,1880"}, {"R", "8,63"}}
        << C::ModelFits << Models{{"ТВУ-32/23", 32, "10,00", ""}, {"ТВУ-50/17.5", 50, "10,00", ""}};
    QTest::newRow("ТВУ, steam 20 000 kg/h: none fits") << Sizing{"steam", {0, 0, 20000, 6, 2, 0}} << QStringList{}
                                                       << Figures{{"R", "322,50"}} << C::NoModelFits << Models{};

    QTest::newRow("ДМВ, three of one Kvy")
        << Sizing{"DMV", {150, 70, 1.5, 6, 3, 1.5}}
        << sizingcases::withAdded(sizingcases::mixingValveThreeModels(), sizingcases::mixingValveThreeModelsAdded())
        << Figures{{"G", "18,69"}, {"dP", "2,85"}, {"Kv", "11,07"}, {"R", "13,29"}} << C::ModelFits
        << Models{{"ДМВ-32/31.5", 32, "16,00", "0,90"},
                  {"ДМВ-50/28", 50, "16,00", "0,90"},
                  {"ДМВ-50/26", 50, "16,00", "0,90"}};
    QTest::newRow("ДМВ 0,5") << Sizing{"DMV", kExample} << QStringList{} << Figures{{"R", "4,43"}} << C::ModelFits
                             << Models{{"ДМВ-50/14", 50, "5,00", "0,91"}};

    QTest::newRow("ЛДН, range 2")
        << Sizing{"LDN", kExample, 1, 2}
        << sizingcases::withAdded(
               sizingcases::regulatorExample("ЛДН-32.6,3.2.1", sizingcases::ldnExampleSetting("от 0,1 МПа до 0,4 МПа")),
               sizingcases::ldnExampleAdded(".2.1"))
        << Figures{{"G", "6,23"}, {"dP", "2,85"}, {"Kv", "3,69"}, {"R", "4,43"}, {"setting", "0,015"}} << C::ModelFits
        << Models{{"ЛДН-32.6,3.2.1", 32, "6,30", ""}};
    QTest::newRow("ЛМ-2, range 2") << Sizing{"LDN", kExample, 3, 2}
                                   << sizingcases::withAdded(
                                          sizingcases::regulatorExample("ЛМ-2-32.6,3.2.1",
                                                                        sizingcases::lm2ExampleSettingInRange2()),
                                          sizingcases::lm2ExampleAddedInRange2())
                                   << Figures{{"setting", "0,472"}} << C::ModelFits
                                   << Models{{"ЛМ-2-32.6,3.2.1", 32, "6,30", ""}};
    QTest::newRow("ЛДН, 10 Gcal/h: none fits")
        << Sizing{"LDN", {150, 70, 10, 6, 3, 1.5}} << QStringList{} << Figures{{"R", "88,57"}, {"setting", "0,015"}}
        << C::NoModelFits << Models{};
}

void TestSizingResult::valuesAgreeWithLines()
{
    QFETCH(Sizing, sizing);
    QFETCH(QStringList, lines);
    QFETCH(Figures, figures);
    QFETCH(ConclusionKind, conclusion);
    QFETCH(Models, models);

    const SelectionOutcome r = run(sizing);
    QVERIFY2(r.done(), qPrintable(r.message));
    QVERIFY(r.value);
    const core::SizingResult& result = *r.value;
    QCOMPARE(core::sizingLines(result), r.lines);
    if (!lines.isEmpty())
        QCOMPARE(r.lines, lines);
    QCOMPARE(result.basis, std::optional(sizing.basis));
    for (const auto& [name, text] : figures)
        QCOMPARE(figureText(result.figures, name), text);
    QVERIFY(result.conclusion);
    QCOMPARE(result.conclusion->kind, conclusion);
    QCOMPARE(result.conclusion->reason.isEmpty(), conclusion == ConclusionKind::ModelFits);
    if (conclusion != ConclusionKind::ModelFits)
        QVERIFY(r.lines.contains(result.conclusion->reason));

    QCOMPARE(result.models.size(), models.size());
    for (qsizetype i = 0; i < models.size(); ++i) {
        const core::ListedModel& model = result.models[i];
        QCOMPARE(model.designation, models[i].designation);
        QCOMPARE(model.family, result.family);
        QCOMPARE(model.nominalDiameter.value_or(0), models[i].dn);
        const bool hydroelevator = model.family == core::SelectionMode::Hydroelevator;
        QCOMPARE(core::formatFixed(hydroelevator ? model.nozzle : model.Kvy, 2), models[i].figure);
        QCOMPARE(model.authority ? core::formatFixed(*model.authority, 2) : QString(), models[i].authority);
        // the model's own line among the printed ones
        const QString line = hydroelevator
            ? QStringLiteral("Для Ваших параметров подходит регулирующий гидроэлеватор ") + models[i].designation
            : QStringLiteral("Вам подходит ") + models[i].designation + QStringLiteral(" Kvy= ") + models[i].figure
                + (models[i].authority.isEmpty() ? QString() : sizingcases::kAuthority + models[i].authority);
        QVERIFY2(r.lines.contains(line), qPrintable(line));
    }
    // Where nothing is recommended beyond the listed order, the first listed is offered (what
    // is recommended or withheld: offeredModel).
    if (!result.recommended && !result.withheld)
        QCOMPARE(result.offered(), models.isEmpty() ? nullptr : &result.models.first());
}

// The model offered by the result of each sizing above: the recommended one (for a choked
// flow, of the range that holds a regulator's setting, of fewer warnings among models of one
// Kvy), else the first listed; none where none fits or the listing withholds it.
void TestSizingResult::offeredModel_data()
{
    QTest::addColumn<Sizing>("sizing");
    QTest::addColumn<QString>("recommended"); // empty: none beyond the listed order
    QTest::addColumn<QString>("offered");     // empty: none

    QTest::newRow("ЭНС-03") << Sizing{"ENS", kExample} << ""
                            << "ЭНС-03";
    QTest::newRow("ЭНС unfit") << Sizing{"ENS", {90, 70, 0.1, 6, 3, 1.5}} << ""
                               << "";
    QTest::newRow("ТВУ, water: the choked flow's") << Sizing{"TVU", kExample} << "ТВУ-25/24.5"
                                                   << "ТВУ-25/24.5";
    // 130/70: the choked flow needs Kvy 6,3, the listed models' (both faster than 3 m/s)
    QTest::newRow("ТВУ 130/70: the listed pass the choked flow")
        << Sizing{"TVU", {130, 70, 0.5, 6, 3, 1.5}} << "ТВУ-25/17"
        << "ТВУ-25/17";
    QTest::newRow("ТВУ, water, 50 Gcal/h: none fits") << Sizing{"TVU", {150, 70, 50, 6, 3, 1.5}} << ""
                                                      << "";
    // R = 221 lists ТВУм-150/145; the choked flow needs 335: none
    QTest::newRow("ТВУ, 25 Gcal/h: none passes the choked flow") << Sizing{"TVU", {150, 70, 25, 6, 3, 1.5}} << ""
                                                                 << "";
    QTest::newRow("ТВУ 151 C") << Sizing{"TVU", {151, 70, 0.5, 6, 3, 1.5}} << ""
                               << "";
    QTest::newRow("ТВУ, steam, P2 below P1/2") << Sizing{"steam", {115, 70, 500, 6, 2, 1}} << ""
                                               << "ТВУ-25/24.5";
    // ТВУ-32/23 M 0,17 and 65 dB(A), ТВУ-50/17.5 M 0,07 and 69: no warnings either
    QTest::newRow("ТВУ, steam, P2 above P1/2") << Sizing{"steam", {115, 70, 500, 6, 4, 1}} << ""
                                               << "ТВУ-32/23";
    // ТВУ-32/23 above Mach 0,3
    QTest::newRow("ТВУ, steam, 550 kg/h") << Sizing{"steam", {0, 0, 550, 6, 2, 0}} << "ТВУ-50/17.5"
                                          << "ТВУ-50/17.5";
    QTest::newRow("ДМВ, three of one Kvy") << Sizing{"DMV", {150, 70, 1.5, 6, 3, 1.5}} << "ДМВ-50/34"
                                           << "ДМВ-50/34";
    QTest::newRow("ДМВ 0,5") << Sizing{"DMV", kExample} << "ДМВ-32/23"
                             << "ДМВ-32/23";
    QTest::newRow("ЛДН, range 2: no range holds 0,015 MPa") << Sizing{"LDN", kExample, 1, 2} << ""
                                                            << "";
    QTest::newRow("ЛМ-2, range 2: range 3") << Sizing{"LDN", kExample, 3, 2} << "ЛМ-2-32.6,3.3.1"
                                            << "ЛМ-2-32.6,3.3.1";
    QTest::newRow("ЛМ-2, range 3: as listed") << Sizing{"LDN", kExample, 3, 3} << ""
                                              << "ЛМ-2-32.6,3.3.1";
    // the choked flow's size with the range that holds 0,208 MPa
    QTest::newRow("ЛМ-1, range 3") << Sizing{"LDN", kExample, 2, 3} << "ЛМ-1-32.10.2.1"
                                   << "ЛМ-1-32.10.2.1";
    QTest::newRow("ЛДН, 10 Gcal/h: none fits") << Sizing{"LDN", {150, 70, 10, 6, 3, 1.5}} << ""
                                               << "";
}

void TestSizingResult::offeredModel()
{
    QFETCH(Sizing, sizing);
    QFETCH(QString, recommended);
    QFETCH(QString, offered);
    const SelectionOutcome r = run(sizing);
    QVERIFY2(r.done(), qPrintable(r.message));
    const core::SizingResult& result = *r.value;
    QCOMPARE(result.recommended ? result.recommended->designation : QString(), recommended);
    QCOMPARE(result.offered() ? result.offered()->designation : QString(), offered);
    if (!result.models.isEmpty())
        QCOMPARE(result.withheld, offered.isEmpty());
    if (result.recommended) {
        QCOMPARE(result.offered(), &*result.recommended);
        QVERIFY(result.recommended->nominalDiameter);
        QVERIFY(result.recommended->Kvy > 0);
    } else if (!offered.isEmpty()) {
        QCOMPARE(result.offered(), &result.models.first());
    }
}

// A fault keeps the figures worked out before it, and its lines are theirs.
void TestSizingResult::faultKeepsWhatWasWorkedOut_data()
{
    QTest::addColumn<Sizing>("sizing");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<Figures>("figures");

    QTest::newRow("ЭНС, overflow of the load") << Sizing{"ENS", {150, 70, 1e305, 6, 3, 1.5}} << 0 << Figures{{"G", ""}};
    // at 1 kgf/cm2 the wet steam's volume is above 1 m3/kg: the inlet volume flow overflows;
    // at 0,5 it is 0,9 x 1,6908 x 0,5^-0,9405 + 0,1 x 0,0010 = 2,9206
    QTest::newRow("steam, overflow of the flow")
        << Sizing{"steam", {0, 0, 1e308, 1, 0.5, 0}} << 9 << Figures{{"vm2", "2,9206"}, {"V1", ""}, {"V2", ""}};
    QTest::newRow("ЛДН, overflow of the load") << Sizing{"LDN", {150, 70, 1e305, 6, 3, 1.5}} << 0 << Figures{{"G", ""}};
}

void TestSizingResult::faultKeepsWhatWasWorkedOut()
{
    QFETCH(Sizing, sizing);
    QFETCH(int, lineCount);
    QFETCH(Figures, figures);
    const SelectionOutcome r = run(sizing);
    QVERIFY(r.faulted());
    QVERIFY(r.value);
    QCOMPARE(r.lines.size(), lineCount);
    QCOMPARE(core::sizingLines(*r.value), r.lines);
    QVERIFY(!r.value->basis);
    QVERIFY(!r.value->conclusion);
    for (const auto& [name, text] : figures)
        QCOMPARE(figureText(r.value->figures, name), text);
}

// The verdicts and warnings of each listed model: the authority's for the valves with water,
// the flashing of the water, the outlet's Mach number for each steam valve, the setting range
// for the regulator. A note the listing prints is the one its models keep; a warning is what
// the line calls one.
void TestSizingResult::notesOfEachModel_data()
{
    QTest::addColumn<Sizing>("sizing");
    QTest::addColumn<ModelKinds>("kinds");        // the kinds of each listed model's notes
    QTest::addColumn<QStringList>("ownWarnings"); // notes of a model the listing does not print

    using K = NoteKind;
    // (after the notes of the maker's method and the earlier checks, those added: the choked
    // flow sized, the lift, each model's velocity and noise, ...)
    const Kinds exampleValve{K::AuthorityWithoutRegulator,
                             K::NoRegulator,
                             K::Flashing,
                             K::FlashingAdvice,
                             K::ChokedSizing,
                             K::ChokedModel,
                             K::WaterVelocity};
    QTest::newRow("ТВУ example: both models")
        << Sizing{"TVU", kExample} << ModelKinds{exampleValve + Kinds{K::HighVelocity}, exampleValve} << QStringList{};
    const Kinds mixing{
        K::AuthorityWithoutRegulator, K::NoRegulator, K::Flashing, K::ChokedSizing, K::ChokedModel, K::WaterVelocity};
    QTest::newRow("ДМВ three: no advice on the supply")
        << Sizing{"DMV", {150, 70, 1.5, 6, 3, 1.5}} << ModelKinds{mixing + Kinds{K::HighVelocity}, mixing, mixing}
        << QStringList{};
    QTest::newRow("ТВУ too large") << Sizing{"TVU", {150, 70, 0.005, 6, 3, 1.5}}
                                   << ModelKinds{{K::LowAuthority, K::AuthorityWithoutRegulator, K::NoRegulator,
                                                  K::Flashing, K::FlashingAdvice, K::ChokedSizing, K::ChokedModel,
                                                  K::Lift, K::LowLift, K::WaterVelocity}}
                                   << QStringList{};
    QTest::newRow("ТВУ, small difference")
        << Sizing{"TVU", {150, 70, 0.5, 6, 3, 20}, 1, 2, core::PressureBasis::Gauge}
        << ModelKinds{{K::SmallDifference, K::AuthorityWithoutRegulator, K::NoRegulator, K::IncipientCavitation,
                       K::Lift, K::WaterVelocity, K::HighVelocity, K::Noise}}
        << QStringList{};
    const Kinds choked{K::AuthorityWithoutRegulator,
                       K::ChokedFlow,
                       K::ChokedSizing,
                       K::ChokedModel,
                       K::Lift,
                       K::WaterVelocity,
                       K::HighVelocity,
                       K::Noise};
    QTest::newRow("ТВУ 130/70: choked") << Sizing{"TVU", {130, 70, 0.5, 6, 3, 1.5}} << ModelKinds{choked, choked}
                                        << QStringList{};
    QTest::newRow("steam 500 kg/h 6 -> 2: one model above Mach 0,3")
        << Sizing{"steam", {0, 0, 500, 6, 2, 0}} << ModelKinds{{K::OutletVelocity, K::Mach, K::Noise}} << QStringList{};
    QTest::newRow("steam 500 kg/h 6 -> 4: both below")
        << Sizing{"steam", {0, 0, 500, 6, 4, 0}}
        << ModelKinds{{K::OutletVelocity, K::Noise}, {K::OutletVelocity, K::Noise}} << QStringList{};
    // R = 8,87: ТВУ-32/23 at Ду 32 M = 0,36, ТВУ-50/17.5 at Ду 50 M = 0,15: only the first
    // is warned about, and the listing prints no pipe, the second being enough; the second is
    // recommended, with fewer warnings
    QTest::newRow("steam 550 kg/h 6 -> 2: the narrower of two above Mach 0,3")
        << Sizing{"steam", {0, 0, 550, 6, 2, 0}}
        << ModelKinds{{K::OutletVelocity, K::Mach, K::Noise}, {K::OutletVelocity, K::Noise, K::FewerWarnings}}
        << QStringList{"Внимание: M > 0,3 — шум и эрозия; за клапаном труба не меньше Ду 40"};
    QTest::newRow("ЛДН: below every range")
        << Sizing{"LDN", kExample, 1, 2}
        << ModelKinds{{K::Setting, K::SettingOutsideRange, K::NoFittingRange, K::RegulatorPlace, K::Flashing,
                       K::ChokedSizing, K::ChokedModel, K::NoRangeHoldsSetting}}
        << QStringList{};
    QTest::newRow("ЛМ-1 range 1: range 2 fits")
        << Sizing{"LDN", kExample, 2, 1}
        << ModelKinds{{K::Setting, K::SettingOutsideRange, K::FittingRange, K::RegulatorPlace, K::Flashing,
                       K::ChokedSizing, K::ChokedModel}}
        << QStringList{};
    QTest::newRow("ЛДН 10 m, range 1: in range")
        << Sizing{"LDN", {150, 70, 0.5, 6, 3, 10}, 1, 1}
        << ModelKinds{{K::Setting, K::RegulatorPlace, K::Flashing, K::ChokedSizing, K::ChokedModel}} << QStringList{};
}

void TestSizingResult::notesOfEachModel()
{
    QFETCH(Sizing, sizing);
    QFETCH(ModelKinds, kinds);
    QFETCH(QStringList, ownWarnings);
    const SelectionOutcome r = run(sizing);
    QVERIFY2(r.done(), qPrintable(r.message));
    const core::SizingResult& result = *r.value;
    QCOMPARE(result.models.size(), kinds.size());
    QStringList unprinted;
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        const core::ListedModel& model = result.models[i];
        Kinds own;
        for (const core::SizingNote& note : model.notes) {
            own << note.kind;
            QCOMPARE(core::isWarning(note.kind), note.line.startsWith(QStringLiteral("Внимание:")));
            if (result.notes.contains(note))
                QVERIFY(r.lines.contains(note.line));
            else
                unprinted << note.line;
            // an outlet's and a velocity's line names its own model, and a noise's
            if (note.kind == NoteKind::OutletVelocity || note.kind == NoteKind::WaterVelocity)
                QVERIFY(note.line.startsWith(model.designation + QStringLiteral(" (Ду ")
                                             + QString::number(*model.nominalDiameter) + QLatin1Char(')')));
            if (note.kind == NoteKind::Noise)
                QVERIFY(note.line.startsWith(model.designation + QStringLiteral(": шум ")));
        }
        QCOMPARE(own, kinds[i]);
        QCOMPARE(model.outlet.has_value(), result.medium == core::Medium::Steam);
        if (model.outlet)
            QCOMPARE(own.contains(NoteKind::Mach), model.outlet->mach > core::kMachLimit);
    }
    QCOMPARE(unprinted, ownWarnings);
    // A note of the listing is kept with every model it concerns: with all of them, apart from
    // each model's own lines (a steam valve's outlet, a valve's velocity and noise, each with
    // its warning, and the line that recommends it), and the lift, which is the offered
    // models' (the listed ones, or those that pass a choked flow, kept by the recommended).
    const bool candidates = !result.candidates.isEmpty();
    // (a regulator's of the size weighed, with the range that holds its setting)
    const auto sameModel = [&](const core::ListedModel& m) {
        return result.family == core::SelectionMode::Regulator
            ? m.designation.chopped(4) == result.recommended->designation.chopped(4)
            : m.designation == result.recommended->designation;
    };
    if (candidates && !result.withheld)
        QVERIFY(result.recommended && std::any_of(result.candidates.begin(), result.candidates.end(), sameModel));
    const QList<core::ListedModel> weighed = result.models + result.candidates;
    for (qsizetype i = 0; i < result.notes.size(); ++i) {
        const core::SizingNote& note = result.notes[i];
        qsizetype keeping = 0;
        for (const core::ListedModel& model : result.models)
            keeping += model.notes.contains(note) ? 1 : 0;
        const bool recommendedKeeps = result.recommended && result.recommended->notes.contains(note);
        switch (note.kind) {
        case NoteKind::OutletVelocity:
        case NoteKind::WaterVelocity:
        case NoteKind::Noise:
        case NoteKind::FewerWarnings:
            QCOMPARE(std::count_if(weighed.begin(), weighed.end(),
                                   [&](const core::ListedModel& m) { return m.notes.contains(note); }),
                     qsizetype(1));
            break;
        case NoteKind::RecommendedRange:
            QCOMPARE(keeping, qsizetype(0));
            QVERIFY(recommendedKeeps);
            break;
        case NoteKind::HighVelocity:
        case NoteKind::LoudNoise: {
            // with the model of the line before it
            const core::SizingNote& line = result.notes[i - 1];
            for (const core::ListedModel& model : result.models)
                if (model.notes.contains(line))
                    QVERIFY(model.notes.contains(note));
            break;
        }
        case NoteKind::Lift:
        case NoteKind::LowLift:
            QCOMPARE(keeping, candidates ? 0 : result.models.size());
            QCOMPARE(recommendedKeeps, result.recommended.has_value());
            break;
        default:
            QCOMPARE(keeping, result.models.size());
            QCOMPARE(recommendedKeeps, result.recommended.has_value());
        }
    }
}

// The DN column of each table against the designation: the number after the family code
// ("ТВУ-25/12", "ТВУм-150/145", "ДМВ-15.Б-1") or the size text's first number ("-32.6,3").
void TestSizingResult::tableDiameters_data()
{
    QTest::addColumn<QString>("designation");
    QTest::addColumn<int>("dn");
    const auto rows = [](const char* table, const QString& name, int dn, bool sentinel) {
        if (!sentinel)
            QTest::addRow("%s %s", table, qPrintable(name)) << name << dn;
    };
    bool first = true;
    for (const core::Ttvu& e : core::valveModelTable())
        rows("ТВУ", e.name, e.DN, std::exchange(first, false));
    first = true;
    for (const core::Tdmv& e : core::mixingValveModelTable())
        rows("ДМВ", e.name, e.DN, std::exchange(first, false));
    first = true;
    for (const core::TLdn& e : core::regulatorSizeTable())
        rows("ЛДН", QStringLiteral("ЛДН") + e.size + QStringLiteral(".1.1"), e.DN, std::exchange(first, false));
}

void TestSizingResult::tableDiameters()
{
    QFETCH(QString, designation);
    QFETCH(int, dn);
    const qsizetype dash = designation.indexOf(QLatin1Char('-'));
    QVERIFY(dash > 0);
    qsizetype end = dash + 1;
    while (end < designation.size() && designation[end].isDigit())
        ++end;
    QVERIFY(end > dash + 1);
    QCOMPARE(designation.mid(dash + 1, end - dash - 1).toInt(), dn);
    QVERIFY(QList<int>({15, 20, 25, 32, 40, 50, 65, 80, 100, 125, 150}).contains(dn));
}

// Where the keyboard goes after a refusal: the unit list whose unit is not chosen; the field
// of an input (also one that has a unit list) whose number is wrong; the regulator's list.
void TestSizingResult::refusalTarget_data()
{
    QTest::addColumn<core::SelectionMode>("mode");
    QTest::addColumn<core::SelectionInput>("input");
    QTest::addColumn<QString>("text"); // typed over the example's
    QTest::addColumn<int>("item");     // the input's list item over the example's
    QTest::addColumn<Target>("target");

    using In = core::SelectionInput;
    using M = core::SelectionMode;
    const auto unitList = [](In id) { return Target(core::KeyboardTarget{id, true}); };
    const auto field = [](In id) { return Target(core::KeyboardTarget{id}); };
    for (In id : {In::Resistance, In::InletPressure, In::OutletPressure, In::Load})
        QTest::addRow("unit of %d not chosen", int(id)) << M::ControlValve << id << QString() << 0 << unitList(id);
    for (In id : {In::InletPressure, In::OutletPressure, In::Load, In::Resistance, In::SupplyTemperature})
        QTest::addRow("number of %d with a point", int(id)) << M::MixingValve << id << "1.5" << -1 << field(id);
    QTest::newRow("conversion overflows")
        << M::ControlValve << In::InletPressure << "1E308" << 2 << field(In::InletPressure);
    QTest::newRow("load negative") << M::Hydroelevator << In::Load << "-0,5" << -1 << field(In::Load);
    QTest::newRow("regulator type") << M::Regulator << In::RegulatorType << QString() << 0 << field(In::RegulatorType);
    QTest::newRow("setting range") << M::Regulator << In::SettingRange << QString() << 0 << field(In::SettingRange);
    QTest::newRow("done: none") << M::Regulator << In::Load << QString() << -1 << Target{};
}

void TestSizingResult::refusalTarget()
{
    QFETCH(core::SelectionMode, mode);
    QFETCH(core::SelectionInput, input);
    QFETCH(QString, text);
    QFETCH(int, item);
    QFETCH(Target, target);

    using In = core::SelectionInput;
    core::SelectionTexts texts;
    texts[In::InletPressure] = {"6", 3, "кг/см2"};
    texts[In::OutletPressure] = {"3", 3, "кг/см2"};
    texts[In::SupplyTemperature].text = "150";
    texts[In::ReturnTemperature].text = "70";
    texts[In::Load] = {"0,5", 2, "Гкал/час"};
    texts[In::Resistance] = {"1,5", 1, "М.в,стб."};
    texts[In::RegulatorType].item = 1;
    texts[In::SettingRange].item = 2;
    if (!text.isNull())
        texts[input].text = text;
    if (item >= 0)
        texts[input].item = item;
    const SelectionOutcome r = core::runSelection(mode, texts);
    QCOMPARE(r.refused(), target.has_value());
    QCOMPARE(r.input, target);
    QCOMPARE(core::keyboardTarget(r), target);
}

// The target is the refusal's own: a refusal about a field keeps the keyboard on the field
// whatever its message says, and only a refusal or nothing names one.
void TestSizingResult::refusalTargetIsNotReadFromItsMessage()
{
    using In = core::SelectionInput;
    const QString unitMessage = QString::fromUtf16(core::kChoosePressureUnitMessage);
    QCOMPARE(core::keyboardTarget(SelectionOutcome::refusal(unitMessage, In::InletPressure)),
             Target(core::KeyboardTarget{In::InletPressure, false}));
    QCOMPARE(core::keyboardTarget(SelectionOutcome::refusal(QStringLiteral("?"), core::KeyboardTarget{In::Load, true})),
             Target(core::KeyboardTarget{In::Load, true}));
    QCOMPARE(core::keyboardTarget(SelectionOutcome::refusal(unitMessage, std::nullopt)), Target{});
    QCOMPARE(core::keyboardTarget(SelectionOutcome::fault(unitMessage, {})), Target{});
}

// The cover's line of a sizing: the family's caption, the model offered and the figure it was
// chosen by, as before: "Kvy = <x> м3/час", or the hydroelevator's "сопло <d> мм".
void TestSizingResult::proposalEquipment_data()
{
    QTest::addColumn<Sizing>("sizing");
    QTest::addColumn<Equipment>("equipment");
    const auto item = [](const char* family, const char* model, const char* figure) {
        return Equipment(core::ProposalEquipment{family, model, figure});
    };
    QTest::newRow("ЭНС-03") << Sizing{"ENS", kExample}
                            << item("Регулирующий гидроэлеватор", "ЭНС-03", "сопло 10,24 мм");
    // the example's choked flow needs ТВУ-25/24.5, which the result recommends
    QTest::newRow("ТВУ, the one the choked flow needs")
        << Sizing{"TVU", kExample} << item("Запорно-регулирующий клапан", "ТВУ-25/24.5", "Kvy = 8,40 м3/час");
    // gauge: the choked flow needs Kvy 6,3 (R = 5,18), where ТВУ-32/16 (2,3 m/s) has fewer
    // warnings than ТВУ-25/17 (3,8 m/s)
    QTest::newRow("ТВУ, gauge, the one of fewer warnings")
        << Sizing{"TVU", kExample, 1, 2, core::PressureBasis::Gauge}
        << item("Запорно-регулирующий клапан", "ТВУ-32/16", "Kvy = 6,30 м3/час");
    // 130/70 at 10/6: both of Kvy 6,3 faster than 3 m/s, and cavitating: the first of two
    QTest::newRow("ТВУ, the first of two") << Sizing{"TVU", {130, 70, 0.5, 10, 6, 1.5}}
                                           << item("Запорно-регулирующий клапан", "ТВУ-25/17", "Kvy = 6,30 м3/час");
    QTest::newRow("ТВУ, steam") << Sizing{"steam", {0, 0, 500, 6, 2, 0}}
                                << item("Запорно-регулирующий клапан", "ТВУ-25/24.5", "Kvy = 8,40 м3/час");
    // the choked flow of the three of Kvy 16 needs Kvy 24
    QTest::newRow("ДМВ") << Sizing{"DMV", {150, 70, 1.5, 6, 3, 1.5}}
                         << item("Клапан смесительный трехходовой", "ДМВ-50/34", "Kvy = 24,00 м3/час");
    // the choked flow needs Kvy 10, and 0,208 MPa the second range
    QTest::newRow("ЛМ-1") << Sizing{"LDN", kExample, 2, 3}
                          << item("Регулятор давления и перепада", "ЛМ-1-32.10.2.1", "Kvy = 10,00 м3/час");
    QTest::newRow("ЛДН, no range holds its setting") << Sizing{"LDN", kExample, 1, 2} << Equipment{};
    QTest::newRow("ТВУ, none passes the choked flow") << Sizing{"TVU", {150, 70, 25, 6, 3, 1.5}} << Equipment{};
    QTest::newRow("ЭНС unfit") << Sizing{"ENS", {150, 70, 2, 6, 3, 1.5}} << Equipment{};
    QTest::newRow("ТВУ none fits") << Sizing{"TVU", {150, 70, 50, 6, 3, 1.5}} << Equipment{};
    QTest::newRow("ДМВ outside the ratings") << Sizing{"DMV", {170, 70, 0.5, 6, 3, 1.5}} << Equipment{};
}

void TestSizingResult::proposalEquipment()
{
    QFETCH(Sizing, sizing);
    QFETCH(Equipment, equipment);
    const SelectionOutcome r = run(sizing);
    QVERIFY2(r.done(), qPrintable(r.message));
    QCOMPARE(core::proposalEquipment(*r.value), equipment);
}

// The model a result recommends is the one offered, before the first listed.
void TestSizingResult::recommendedModelIsOffered()
{
    core::SizingResult result = *run(Sizing{"TVU", kExample}).value;
    result.recommended = result.models.last();
    QCOMPARE(result.offered(), &*result.recommended);
    QCOMPARE(core::proposalEquipment(result),
             Equipment(core::ProposalEquipment{"Запорно-регулирующий клапан", "ТВУ-32/16", "Kvy = 6,30 м3/час"}));
}

QTEST_GUILESS_MAIN(TestSizingResult)
#include "tst_sizingresult.moc"
