// The sizing at depth against an independent reference, one table per subject: water and steam
// by IAPWS-IF97 (python3-iapws), a choked flow sized on the largest useful drop and the model
// recommended for it (the critical pressure ratio and the choking of IEC 60534-2-1 by
// python3-fluids), the regulators checked as the valves are, the incipient cavitation of IEC
// 60534-8-4, the lift at part load, the water's velocity, the noise (python3-fluids'
// control_valve_noise_l_2015 for water, control_valve_noise_g_2011 for steam, within 2 dB(A))
// and steam as it comes: its state, its flow from a heat load. Every reference figure comes
// from tests/core/sizing_reference.py, run once for all the cases. The choice among models of
// one Kvy and the differential regulator's drop are rules, worked by hand.

#include "core/base/numbers.h"
#include "core/selection/sizing.h"
#include "core/selection/valvenoise.h"
#include "core/water/if97.h"
#include "xlsxreader.h" // the system's python3, which has the distribution's packages

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <cmath>

using core::NoteKind;
using core::SelectionInput;
using core::SelectionOutcome;

namespace {

// A state of IF97 asked of the reference: region 1 or 2 at p (MPa) and t (°C), the saturation
// line at p, or steam of an enthalpy at p.
struct If97Case {
    const char* name;
    const char* kind; // "liquid", "steam", "saturated", "throttled"
    double p;
    double t; // or the enthalpy, kJ/kg, of "throttled"
};
constexpr If97Case kIf97Cases[] = {
    {"water 5 C 0,1 MPa", "liquid", 0.1, 5},
    {"water 70 C 0,3 MPa", "liquid", 0.3, 70},
    {"water 95 C 0,6 MPa", "liquid", 0.6, 95},
    {"water 130 C 0,9 MPa", "liquid", 0.9, 130},
    {"water 150 C 0,59 MPa", "liquid", 0.59, 150},
    {"water 150 C 1,6 MPa", "liquid", 1.6, 150},
    {"water 200 C 2,5 MPa", "liquid", 2.5, 200},
    {"steam 120 C 0,1 MPa", "steam", 0.1, 120},
    {"steam 180 C 0,5 MPa", "steam", 0.5, 180},
    {"steam 250 C 0,6 MPa", "steam", 0.6, 250},
    {"steam 300 C 1,6 MPa", "steam", 1.6, 300},
    {"steam 400 C 3 MPa", "steam", 3, 400},
    {"saturated 0,1 MPa", "saturated", 0.1, 0},
    {"saturated 0,4 MPa", "saturated", 0.4, 0},
    {"saturated 0,8 MPa", "saturated", 0.8, 0},
    {"saturated 1,5 MPa", "saturated", 1.5, 0},
    {"throttled to 0,2 MPa, 2855 kJ/kg", "throttled", 0.2, 2855.9},
    {"throttled to 0,3 MPa, 2800 kJ/kg", "throttled", 0.3, 2800},
    {"throttled to 0,15 MPa, 2650 kJ/kg (wet)", "throttled", 0.15, 2650},
};

// A sizing of water: the method (control valve, mixing valve, regulator), the six numbers with
// the pressures absolute, the valve's place, the regulator's type and range, the drop across
// the control valve after a differential regulator and the least load, %.
enum class Method { Valve, Mixing, Regulator };
struct WaterCase {
    const char* name;
    Method method;
    double T1, T2, Q, P1, P2, H;
    bool onReturn = false;
    int type = 1;
    int range = 1;
    double drop = 0;
    int minLoad = 30;
};
const WaterCase kWaterCases[] = {
    {"ТВУ example, supply: flashes", Method::Valve, 150, 70, 0.5, 6, 3, 1.5},
    {"ТВУ example, return", Method::Valve, 150, 70, 0.5, 6, 3, 1.5, true},
    {"ТВУ 130/70 6/3: chokes", Method::Valve, 130, 70, 0.5, 6, 3, 1.5},
    {"ТВУ 130/70 10/6: cavitation", Method::Valve, 130, 70, 0.5, 10, 6, 1.5},
    {"ТВУ 95/70 0,3 Gcal/h 5/4", Method::Valve, 95, 70, 0.3, 5, 4, 2},
    {"ТВУ 150/70 25 Gcal/h: none passes the choked flow", Method::Valve, 150, 70, 25, 6, 3, 1.5},
    {"ТВУ 105/70 2 Gcal/h 8/4, return", Method::Valve, 105, 70, 2, 8, 4, 5, true},
    {"ТВУ, least load 5 %", Method::Valve, 150, 70, 0.5, 10, 6, 1.5, false, 1, 1, 0, 5},
    {"ТВУ, least load 100 %", Method::Valve, 130, 70, 0.5, 10, 6, 1.5, false, 1, 1, 0, 100},
    {"ТВУ 115/70 1 Gcal/h 7/6,5", Method::Valve, 115, 70, 1, 7, 6.5, 1},
    {"ДМВ three of one Kvy", Method::Mixing, 150, 70, 1.5, 6, 3, 1.5},
    {"ДМВ 130/70 0,72 Gcal/h 10/8,8", Method::Mixing, 130, 70, 0.72, 10, 8.8, 1.5},
    {"ЛДН example", Method::Regulator, 150, 70, 0.5, 6, 3, 1.5, false, 1, 2},
    {"ЛДН drop 1, 10 m", Method::Regulator, 130, 70, 0.5, 10, 6, 10, false, 1, 2, 1.0},
    {"ЛМ-1 example, range 1", Method::Regulator, 150, 70, 0.5, 6, 3, 1.5, false, 2, 1},
    {"ЛМ-1 130/70 10/6, range 2", Method::Regulator, 130, 70, 0.5, 10, 6, 1.5, false, 2, 2},
    {"ЛМ-2 example, range 2", Method::Regulator, 150, 70, 0.5, 6, 3, 1.5, true, 3, 2},
    {"ЛМ-2 150/120 6/1, range 3: the return flashes", Method::Regulator, 150, 120, 0.5, 6, 1, 1.5, true, 3, 3},
    {"ДМВ 130/70 1,5 Gcal/h 10/6: three fast", Method::Mixing, 130, 70, 1.5, 10, 6, 1.5},
};

// A sizing of steam: its flow (kg/h) or heat load (Gcal/h, or MW), absolute pressures, state.
struct SteamCase {
    const char* name;
    double number; // as typed: the flow, or the load in its unit
    core::SteamFlowUnit unit;
    double P1, P2;
    core::SteamState state;
    double x = 0.9;
    double t = 0;
};
using U = core::SteamFlowUnit;
using St = core::SteamState;
const SteamCase kSteamCases[] = {
    {"500 kg/h 6/2, wet", 500, U::KgPerHour, 6, 2, St::Wet},
    {"500 kg/h 6/4, wet", 500, U::KgPerHour, 6, 4, St::Wet},
    {"500 kg/h 6/2, dryness 0,7", 500, U::KgPerHour, 6, 2, St::Wet, 0.7},
    {"500 kg/h 6/2, dry", 500, U::KgPerHour, 6, 2, St::Dry},
    {"500 kg/h 6/2, superheated 190 C", 500, U::KgPerHour, 6, 2, St::Superheated, 1, 190},
    {"800 kg/h 10/7, superheated 200 C", 800, U::KgPerHour, 10, 7, St::Superheated, 1, 200},
    {"0,3 Gcal/h 6/2, wet", 0.3, U::GcalPerHour, 6, 2, St::Wet},
    {"0,5 MW 8/3, dry", 0.5, U::MW, 8, 3, St::Dry},
    {"1 Gcal/h 12/5, superheated 195 C", 1, U::GcalPerHour, 12, 5, St::Superheated, 1, 195},
    {"4000 kg/h 12/1,5, wet", 4000, U::KgPerHour, 12, 1.5, St::Wet},
};

core::SizingInput waterInput(const WaterCase& c)
{
    core::SizingInput in{c.T1, c.T2, c.Q, c.P1, c.P2, c.H};
    in.place = c.onReturn && c.method == Method::Valve ? core::ValvePlace::Return : core::ValvePlace::Supply;
    in[SelectionInput::ValveDrop] = c.drop;
    in[SelectionInput::MinLoad] = c.minLoad;
    return in;
}

SelectionOutcome size(const WaterCase& c)
{
    const core::SizingInput in = waterInput(c);
    switch (c.method) {
    case Method::Valve:
        return core::PodborTVU(in, core::Medium::Water);
    case Method::Mixing:
        return core::PodborDMV(in);
    case Method::Regulator:
        return core::PodborLdn(in, c.type, c.range);
    }
    return {};
}

core::SizingInput steamInput(const SteamCase& c)
{
    core::SizingInput in{0, 0, c.number, c.P1, c.P2, 0};
    in.steamFlowUnit = c.unit;
    in.steamState = c.state;
    in[SelectionInput::SteamDryness] = c.x;
    in[SelectionInput::SteamTemperature] = c.t;
    return in;
}

SelectionOutcome size(const SteamCase& c)
{
    return core::PodborTVU(steamInput(c), core::Medium::Steam);
}

// The family's table as the reference takes it: designation, Kvy and DN of each row.
QJsonArray catalogue(const WaterCase& c)
{
    QJsonArray rows;
    if (c.method == Method::Regulator) {
        const QString family = QString::fromUtf16(core::kRegulatorFamilies[c.type - 1]);
        const QString range = QString::fromUtf16(core::kSettingRanges[c.range - 1].suffix);
        for (const core::TLdn& e : core::regulatorSizeTable().mid(1))
            rows.append(QJsonArray{family + e.size + range, e.Kvy, e.DN});
        return rows;
    }
    const QList<core::Ttvu> table = c.method == Method::Valve ? core::valveModelTable() : core::mixingValveModelTable();
    for (const core::Ttvu& e : table.mid(1))
        rows.append(QJsonArray{e.name, e.Kvy, e.DN});
    return rows;
}

QJsonObject request(const WaterCase& c)
{
    const bool onReturn = c.onReturn && (c.method == Method::Valve || c.type == 3);
    return {{"kind", "water"},
            {"T1", c.T1},
            {"T2", c.T2},
            {"Q", c.Q},
            {"P1", c.P1},
            {"P2", c.P2},
            {"H", c.H},
            {"place", onReturn ? "return" : "supply"},
            {"drop", c.method == Method::Regulator && c.type == 1 ? c.drop : 0},
            {"minLoad", c.minLoad},
            {"catalogue", catalogue(c)}};
}

QJsonObject request(const SteamCase& c)
{
    QJsonArray rows;
    for (const core::Ttvu& e : core::valveModelTable().mid(1))
        rows.append(QJsonArray{e.name, e.Kvy, e.DN});
    const char* states[] = {"wet", "dry", "superheated"};
    QJsonObject r{
        {"kind", "steamvalve"}, {"P1", c.P1}, {"P2", c.P2}, {"state", states[int(c.state)]}, {"x", c.x}, {"t", c.t},
        {"catalogue", rows}};
    if (c.unit == U::KgPerHour) {
        r.insert("flow", c.number);
        r.insert("load", QJsonValue());
    } else {
        r.insert("flow", QJsonValue());
        r.insert("load",
                 c.unit == U::MW ? core::Translate(core::LoadUnitMW, core::UnitKind::Load, c.number) : c.number);
    }
    return r;
}

bool near(double value, double reference, double share)
{
    return std::abs(value - reference) <= share * std::abs(reference);
}
#define QVERIFY_NEAR(value, reference, share)                                                                          \
    QVERIFY2(near((value), (reference), (share)),                                                                      \
             qPrintable(QStringLiteral("%1 against %2").arg((value), 0, 'g', 10).arg((reference), 0, 'g', 10)))

// The notes of a kind a model keeps, and the lines of a kind the listing prints.
QStringList linesOf(const core::SizingResult& r, NoteKind kind)
{
    QStringList lines;
    for (const core::SizingNote& note : r.notes)
        if (note.kind == kind)
            lines << note.line;
    return lines;
}

// The models a result weighs: the listed ones and those that pass a choked flow.
QList<core::ListedModel> weighed(const core::SizingResult& r)
{
    return r.models + r.candidates;
}

} // namespace

class TestSizingDepth : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void if97_data();
    void if97();
    void chokedFlow_data();
    void chokedFlow();
    void regulators_data();
    void regulators();
    void cavitation_data();
    void cavitation();
    void lift_data();
    void lift();
    void velocity_data();
    void velocity();
    void waterNoise_data();
    void waterNoise();
    void steamAsItComes_data();
    void steamAsItComes();
    void steamNoise_data();
    void steamNoise();
    void fewerWarnings_data();
    void fewerWarnings();
    void valveDrop_data();
    void valveDrop();
    void newLinesPrintWhole_data();
    void newLinesPrintWhole();
    void cleanupTestCase();

private:
    double waterNoiseDifference_ = 0; // the largest, dB(A)
    double steamNoiseDifference_ = 0;
    QList<QJsonObject> if97_;
    QList<QJsonObject> water_;
    QList<QJsonObject> steam_;
};

void TestSizingDepth::initTestCase()
{
    QJsonArray requests;
    for (const If97Case& c : kIf97Cases) {
        QJsonObject r{{"kind", c.kind}, {"p", c.p}};
        r.insert(QLatin1String(c.kind) == QLatin1String("throttled") ? "h" : "t", c.t);
        requests.append(r);
    }
    for (const WaterCase& c : kWaterCases)
        requests.append(request(c));
    for (const SteamCase& c : kSteamCases)
        requests.append(request(c));
    QProcess script;
    script.start(testsupport::pythonForReader(), {QStringLiteral(TESTS_SOURCE_DIR "/core/sizing_reference.py")});
    QVERIFY2(script.waitForStarted(-1), qPrintable(script.errorString()));
    script.write(QJsonDocument(requests).toJson(QJsonDocument::Compact));
    script.closeWriteChannel();
    QVERIFY(script.waitForFinished(-1));
    const QByteArray errors = script.readAllStandardError();
    QVERIFY2(script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0, errors.constData());
    const QJsonArray answers = QJsonDocument::fromJson(script.readAllStandardOutput()).array();
    QCOMPARE(answers.size(), requests.size());
    qsizetype i = 0;
    for (qsizetype n = 0; n < qsizetype(std::size(kIf97Cases)); ++n)
        if97_.append(answers[i++].toObject());
    for (qsizetype n = 0; n < qsizetype(std::size(kWaterCases)); ++n)
        water_.append(answers[i++].toObject());
    for (qsizetype n = 0; n < qsizetype(std::size(kSteamCases)); ++n)
        steam_.append(answers[i++].toObject());
}

// IAPWS-IF97 against python3-iapws within 0,1 %: density (specific volume), enthalpy and the
// speed of sound of water and steam, the saturation line's water and steam, steam of an
// enthalpy after throttling.
void TestSizingDepth::if97_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(kIf97Cases)); ++i)
        QTest::newRow(kIf97Cases[i].name) << i;
}

void TestSizingDepth::if97()
{
    QFETCH(int, index);
    const If97Case& c = kIf97Cases[index];
    const QJsonObject ref = if97_[index];
    const QString kind = QString::fromLatin1(c.kind);
    if (kind == QLatin1String("liquid") || kind == QLatin1String("steam")) {
        const core::WaterState s = kind == QLatin1String("liquid") ? core::liquidWater(c.p, c.t)
                                                                   : core::steam(c.p, c.t);
        QVERIFY_NEAR(s.volume, ref["v"].toDouble(), 0.001);
        QVERIFY_NEAR(s.density(), ref["rho"].toDouble(), 0.001);
        QVERIFY_NEAR(s.enthalpy, ref["h"].toDouble(), 0.001);
        QVERIFY_NEAR(s.soundSpeed, ref["w"].toDouble(), 0.001);
    } else if (kind == QLatin1String("saturated")) {
        QVERIFY_NEAR(core::saturationTemperature(c.p), ref["t"].toDouble(), 0.001);
        QVERIFY_NEAR(core::saturatedWater(c.p).volume, ref["v_water"].toDouble(), 0.001);
        QVERIFY_NEAR(core::saturatedWater(c.p).enthalpy, ref["h_water"].toDouble(), 0.001);
        QVERIFY_NEAR(core::saturatedSteam(c.p).volume, ref["v_steam"].toDouble(), 0.001);
        QVERIFY_NEAR(core::saturatedSteam(c.p).enthalpy, ref["h_steam"].toDouble(), 0.001);
    } else {
        QVERIFY_NEAR(core::steamVolumeOfEnthalpy(c.p, c.t), ref["v"].toDouble(), 0.001);
    }
    // Outside the equations: not numbers.
    QVERIFY(std::isnan(core::liquidWater(c.p, 400).volume));
    QVERIFY(std::isnan(core::steam(-1, 200).volume));
}

QList<QString> strings(const QJsonValue& v)
{
    QList<QString> list;
    for (const QJsonValue& s : v.toArray())
        list << s.toString();
    return list;
}

void TestSizingDepth::chokedFlow_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(kWaterCases)); ++i)
        QTest::newRow(kWaterCases[i].name) << i;
}

// Where the drop is above the largest useful one, flashing or not: Δp_max of python3-fluids'
// critical pressure ratio FF with the saturation pressure of python3-iapws, Kv and R on it, the
// line of the model that passes the choked flow (the first of the table whose Kvy is not below
// R) and that it is the model recommended (one of its Kvy) and offered; or that none passes it
// and none is offered. Where the flow does not choke, none of these lines.
void TestSizingDepth::chokedFlow()
{
    QFETCH(int, index);
    const WaterCase& c = kWaterCases[index];
    const QJsonObject ref = water_[index];
    const SelectionOutcome o = size(c);
    QVERIFY2(o.done(), qPrintable(o.message));
    const core::SizingResult& r = *o.value;
    QVERIFY(r.figures.flashing);
    QVERIFY_NEAR(r.figures.flashing->largestDrop, ref["dpMax"].toDouble(), 0.001);
    QVERIFY_NEAR(r.figures.flashing->saturation, ref["pv"].toDouble(), 0.001);
    QCOMPARE(strings(ref["listed"]), [&] {
        QList<QString> names;
        for (const core::ListedModel& m : r.models)
            names << m.designation;
        return names;
    }());
    const QStringList sizing = linesOf(r, NoteKind::ChokedSizing);
    if (!ref["chokes"].toBool()) {
        QVERIFY(sizing.isEmpty());
        QVERIFY(!r.figures.chokedKv);
        QVERIFY(linesOf(r, NoteKind::ChokedModel).isEmpty());
        QVERIFY(!r.withheld || r.figures.setting); // a regulator may withhold for its setting
        return;
    }
    QVERIFY_NEAR(*r.figures.chokedKv, ref["chokedKv"].toDouble(), 0.001);
    QVERIFY_NEAR(*r.figures.chokedR, ref["chokedR"].toDouble(), 0.001);
    QCOMPARE(sizing,
             QStringList{QStringLiteral("Расчет на предельный перепад %1 кгс/см2: Kv = %2, R = %3 м3/час")
                             .arg(core::formatFixed(ref["dpMax"].toDouble(), 2),
                                  core::formatFixed(ref["chokedKv"].toDouble(), 2),
                                  core::formatFixed(ref["chokedR"].toDouble(), 2))});
    const QList<QString> passing = strings(ref["chokedModels"]);
    if (passing.isEmpty()) {
        const QString none = c.method == Method::Regulator
            ? QStringLiteral("С учетом запирания потока регулятор не подобран")
            : QStringLiteral("С учетом запирания потока клапан не подобран");
        QCOMPARE(linesOf(r, NoteKind::ChokedNoModel), QStringList{none});
        QCOMPARE(linesOf(r, NoteKind::ChokedNoModelReason).size(), 1);
        QVERIFY(linesOf(r, NoteKind::ChokedNoModelReason).first().startsWith(QStringLiteral("Требуемая R = ")));
        QVERIFY(r.withheld);
        QVERIFY(!r.offered());
        return;
    }
    const QString first = passing.first();
    double kvy = 0;
    for (const QJsonValue& row : request(c)["catalogue"].toArray())
        if (row.toArray()[0].toString() == first)
            kvy = row.toArray()[1].toDouble();
    QCOMPARE(
        linesOf(r, NoteKind::ChokedModel),
        QStringList{
            QStringLiteral("С учетом запирания потока подходит %1 Kvy= %2").arg(first, core::formatFixed(kvy, 2))});
    // The sizing's choked lines follow the flashing or choked warning.
    const qsizetype warning = o.lines.indexOf(
        linesOf(r, NoteKind::Flashing).value(0, linesOf(r, NoteKind::ChokedFlow).value(0)));
    QVERIFY(warning > 0);
    QVERIFY(o.lines.indexOf(sizing.first()) > warning);
    if (c.method == Method::Regulator && r.withheld)
        return; // the setting decides (valveDrop, regulators)
    const core::ListedModel* offered = r.offered();
    QVERIFY(offered);
    QCOMPARE(offered->Kvy, kvy);
    if (c.method != Method::Regulator)
        QVERIFY(passing.contains(offered->designation));
    // a model not listed comes with its velocity (and noise) lines (valves)
    if (c.method != Method::Regulator && !strings(ref["listed"]).contains(first))
        QVERIFY(!linesOf(r, NoteKind::WaterVelocity).filter(first + QStringLiteral(" (Ду ")).isEmpty());
}

void TestSizingDepth::regulators_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(kWaterCases)); ++i)
        if (kWaterCases[i].method == Method::Regulator)
            QTest::newRow(kWaterCases[i].name) << i;
}

// A regulator checked as the valves are: the pipe it stands on (ЛДН and ЛМ-1 the supply, ЛМ-2
// the return), the water's flashing or choking there (python3-iapws, python3-fluids), its
// setting (ЛМ-2 the gauge pressure before it on the return, P1 - H/10), and the regulator
// offered: of the range that holds the setting (the first of several), none where none does.
void TestSizingDepth::regulators()
{
    QFETCH(int, index);
    const WaterCase& c = kWaterCases[index];
    const QJsonObject ref = water_[index];
    const SelectionOutcome o = size(c);
    QVERIFY2(o.done(), qPrintable(o.message));
    const core::SizingResult& r = *o.value;
    QCOMPARE(linesOf(r, NoteKind::RegulatorPlace),
             QStringList{c.type == 3 ? QStringLiteral("Регулятор установлен на обратном трубопроводе")
                                     : QStringLiteral("Регулятор установлен на подающем трубопроводе")});
    QCOMPARE(r.figures.flashing->temperature, ref["t"].toDouble());
    QVERIFY_NEAR(r.figures.flashing->inlet, ref["pIn"].toDouble(), 1e-9);
    QVERIFY_NEAR(r.figures.flashing->outlet, ref["pOut"].toDouble(), 1e-9);
    QCOMPARE(linesOf(r, NoteKind::Flashing).size(), ref["flashes"].toBool() ? 1 : 0);
    QCOMPARE(linesOf(r, NoteKind::ChokedFlow).size(), ref["chokes"].toBool() && !ref["flashes"].toBool() ? 1 : 0);
    QVERIFY(linesOf(r, NoteKind::FlashingAdvice).isEmpty());
    // the regulators have no lift, velocity or noise
    for (NoteKind kind : {NoteKind::Lift, NoteKind::WaterVelocity, NoteKind::Noise})
        QVERIFY(linesOf(r, kind).isEmpty());

    const double gauge = 1.0332;
    const double setting = c.type == 1 ? (c.H / 10 + c.drop) * 0.0980665
        : c.type == 2                  ? (c.P2 + c.H / 10 - gauge) * 0.0980665
                                       : (c.P1 - c.H / 10 - gauge) * 0.0980665;
    QVERIFY_NEAR(*r.figures.setting, setting, 1e-12);
    const core::SettingRange* holding = nullptr;
    for (const core::SettingRange& range : core::kSettingRanges)
        if (!holding && setting >= range.from && setting <= range.to)
            holding = &range;
    if (!holding) {
        QVERIFY(r.withheld);
        QVERIFY(!r.offered());
        QCOMPARE(o.lines.at(o.lines.size() - 2),
                 QStringLiteral("Для Ваших параметров регулятор не подобран: настройка %1 МПа вне диапазонов")
                     .arg(core::formatFixed(setting, 3)));
        return;
    }
    const QString size = [&] {
        const QList<QString> passing = strings(ref["chokedModels"]);
        const QString model = passing.isEmpty() ? strings(ref["listed"]).value(0) : passing.first();
        return model.chopped(4);
    }();
    const QString expected = size + QString::fromUtf16(holding->suffix);
    QVERIFY(r.offered());
    QCOMPARE(r.offered()->designation, expected);
    const bool other = holding != &core::kSettingRanges[c.range - 1];
    QCOMPARE(linesOf(r, NoteKind::RecommendedRange), other ? QStringList{"Рекомендуется " + expected} : QStringList{});
    QVERIFY(!r.withheld);
}

void TestSizingDepth::cavitation_data()
{
    chokedFlow_data();
}

// Incipient cavitation by IEC 60534-8-4: xFz = 0,90 / sqrt(1 + 3 Fd sqrt(C / (N34 FL))) for the
// operating point's Kv (N34 = 1,00 for Kv), at the inlet pressure, and the warning where the
// water neither flashes nor chokes and xF is above it, as the reference computes them.
void TestSizingDepth::cavitation()
{
    QFETCH(int, index);
    const QJsonObject ref = water_[index];
    const SelectionOutcome o = size(kWaterCases[index]);
    QVERIFY2(o.done(), qPrintable(o.message));
    const core::SizingResult& r = *o.value;
    QVERIFY_NEAR(core::incipientCavitation(*r.figures.Kv, core::kPressureRecoveryFL, core::kValveStyleFd),
                 ref["xFz"].toDouble(), 0.001);
    const QStringList warnings = linesOf(r, NoteKind::IncipientCavitation);
    if (ref["flashes"].toBool() || ref["chokes"].toBool()) {
        QVERIFY(!r.figures.cavitation);
        QVERIFY(warnings.isEmpty());
        return;
    }
    QVERIFY(r.figures.cavitation);
    QVERIFY_NEAR(r.figures.cavitation->xF, ref["xF"].toDouble(), 0.001);
    QVERIFY_NEAR(r.figures.cavitation->xFz, ref["xFzp1"].toDouble(), 0.001);
    if (ref["cavitates"].toBool())
        QCOMPARE(warnings,
                 QStringList{QStringLiteral("Внимание: начало кавитации xF = %1 > xFz = %2: шум и износ затвора")
                                 .arg(core::formatFixed(ref["xF"].toDouble(), 2),
                                      core::formatFixed(ref["xFzp1"].toDouble(), 2))});
    else
        QVERIFY(warnings.isEmpty());
    // the warning is one of the model's own warnings
    for (const core::ListedModel& m : r.models)
        QCOMPARE(std::count_if(m.notes.begin(), m.notes.end(),
                               [](const core::SizingNote& n) { return n.kind == NoteKind::IncipientCavitation; }),
                 qsizetype(warnings.size()));
}

void TestSizingDepth::lift_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(kWaterCases)); ++i)
        if (kWaterCases[i].method == Method::Valve)
            QTest::newRow(kWaterCases[i].name) << i;
}

// The control valve's lift with an equal-percentage characteristic of rangeability 50, for the
// model offered, at the design flow and at the least load: its difference (P1 - P2) - (H/10) f^2
// up to the largest useful drop, Kv(f) = f G / sqrt(dp(f)), h = 1 + ln(Kv / Kvy) / ln 50; below
// 10 % at the least load the warning. The mixing valves and the regulators have none.
void TestSizingDepth::lift()
{
    QFETCH(int, index);
    const QJsonObject ref = water_[index];
    const SelectionOutcome o = size(kWaterCases[index]);
    QVERIFY2(o.done(), qPrintable(o.message));
    const core::SizingResult& r = *o.value;
    const QStringList lines = linesOf(r, NoteKind::Lift);
    if (!r.offered()) {
        QVERIFY(lines.isEmpty());
        QVERIFY(!r.figures.lift);
        return;
    }
    const QJsonArray lift = ref["lift"].toArray();
    QVERIFY(r.figures.lift);
    QVERIFY(std::abs(r.figures.lift->design - lift[0].toDouble()) < 1e-6);
    QVERIFY(std::abs(r.figures.lift->least - lift[1].toDouble()) < 1e-6);
    QCOMPARE(lines,
             QStringList{QStringLiteral("Ход штока: при расчетном расходе %1 %, при минимальном %2 %")
                             .arg(core::formatFixed(lift[0].toDouble(), 0), core::formatFixed(lift[1].toDouble(), 0))});
    QCOMPARE(linesOf(r, NoteKind::LowLift),
             lift[1].toDouble() < 10 ? QStringList{QStringLiteral("Внимание: при минимальной нагрузке ход штока %1 %: "
                                                                  "регулирование неустойчиво")
                                                       .arg(core::formatFixed(lift[1].toDouble(), 0))}
                                     : QStringList{});
}

void TestSizingDepth::velocity_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(kWaterCases)); ++i)
        if (kWaterCases[i].method != Method::Regulator)
            QTest::newRow(kWaterCases[i].name) << i;
}

// The water's velocity in each listed model's nominal diameter (and in the one recommended for a
// choked flow), with the density of python3-iapws at its temperature and inlet pressure; the
// warning above 3 m/s after its model's line.
void TestSizingDepth::velocity()
{
    QFETCH(int, index);
    const QJsonObject ref = water_[index];
    const SelectionOutcome o = size(kWaterCases[index]);
    QVERIFY2(o.done(), qPrintable(o.message));
    const QJsonObject models = ref["models"].toObject();
    const QList<core::ListedModel> weighedModels = weighed(*o.value);
    QVERIFY(!weighedModels.isEmpty() || models.isEmpty());
    for (const core::ListedModel& m : weighedModels) {
        QVERIFY2(models.contains(m.designation), qPrintable(m.designation));
        const double w = models[m.designation].toObject()["velocity"].toDouble();
        QVERIFY(m.waterVelocity);
        QVERIFY_NEAR(*m.waterVelocity, w, 0.001);
        const QString line = QStringLiteral("%1 (Ду %2): скорость воды %3 м/с")
                                 .arg(m.designation, QString::number(*m.nominalDiameter), core::formatFixed(w, 1));
        const qsizetype at = o.lines.indexOf(line);
        QVERIFY2(at > 0, qPrintable(line));
        const bool fast = w > 3;
        QCOMPARE(o.lines.value(at + 1) == QStringLiteral("Внимание: скорость воды выше 3 м/с: шум и эрозия"), fast);
        QCOMPARE(std::count_if(m.notes.begin(), m.notes.end(),
                               [](const core::SizingNote& n) { return n.kind == NoteKind::HighVelocity; }),
                 qsizetype(fast ? 1 : 0));
    }
}

void TestSizingDepth::waterNoise_data()
{
    velocity_data();
}

// The noise of each model with water by IEC 60534-8-4, within 2 dB(A) of python3-fluids'
// control_valve_noise_l_2015 on the same inputs (the pipe of the valve's DN, a 4 mm steel wall,
// FL 0,9, Fd 0,46, the operating point's Kv, IF97's density and speed of sound); none where the
// water flashes; the warning above 85 dB(A).
void TestSizingDepth::waterNoise()
{
    QFETCH(int, index);
    const QJsonObject ref = water_[index];
    const SelectionOutcome o = size(kWaterCases[index]);
    QVERIFY2(o.done(), qPrintable(o.message));
    const QJsonObject models = ref["models"].toObject();
    for (const core::ListedModel& m : weighed(*o.value)) {
        const QJsonObject model = models[m.designation].toObject();
        if (ref["flashes"].toBool()) {
            QVERIFY(!m.noise);
            QVERIFY(o.value->notes.end()
                    == std::find_if(o.value->notes.begin(), o.value->notes.end(),
                                    [](const core::SizingNote& n) { return n.kind == NoteKind::Noise; }));
            continue;
        }
        QVERIFY(m.noise);
        const double reference = model["noise"].toDouble();
        waterNoiseDifference_ = std::max(waterNoiseDifference_, std::abs(*m.noise - reference));
        QVERIFY2(std::abs(*m.noise - reference) <= 2,
                 qPrintable(QStringLiteral("%1: %2 against %3 dB(A)").arg(m.designation).arg(*m.noise).arg(reference)));
        const QString line = QStringLiteral("%1: шум %2 дБА на 1 м").arg(m.designation, core::formatFixed(*m.noise, 0));
        const qsizetype at = o.lines.indexOf(line);
        QVERIFY2(at > 0, qPrintable(line));
        QCOMPARE(o.lines.value(at + 1) == QStringLiteral("Внимание: шум выше 85 дБА: глушитель или клапан больше"),
                 *m.noise > 85);
    }
}

void TestSizingDepth::steamAsItComes_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(kSteamCases)); ++i)
        QTest::newRow(kSteamCases[i].name) << i;
}

// Steam as it comes: the dryness chosen (1 for dry steam), superheated steam's specific volumes
// by IAPWS-IF97 at the inlet and after throttling to the outlet (or to P1/2) at constant
// enthalpy (python3-iapws) with no water share, the flow from a heat load G = Q / (h1 - h'(P2))
// with its line, Kv by the maker's formula on those volumes, and the Mach number's exponent:
// 1,035 + 0,1 x, or 1,3 for superheated steam.
void TestSizingDepth::steamAsItComes()
{
    QFETCH(int, index);
    const SteamCase& c = kSteamCases[index];
    const QJsonObject ref = steam_[index];
    const SelectionOutcome o = size(c);
    QVERIFY2(o.done(), qPrintable(o.message));
    const core::SizingResult& r = *o.value;
    const double x = c.state == St::Wet ? c.x : 1.0;
    QCOMPARE(*r.figures.dryness, x);
    QVERIFY_NEAR(*r.figures.wetVolumeIn, ref["vIn"].toDouble(), 0.001);
    QVERIFY_NEAR(*r.figures.wetVolumeOut, ref["vOut"].toDouble(), 0.001);
    QVERIFY_NEAR(*r.figures.Kv, ref["Kv"].toDouble(), 0.001);
    if (c.state == St::Superheated) {
        QCOMPARE(*r.figures.steamVolumeIn, *r.figures.wetVolumeIn); // no water share
        QCOMPARE(*r.figures.steamVolumeOut, *r.figures.wetVolumeOut);
    }
    if (c.unit == U::KgPerHour) {
        QVERIFY(!r.figures.steamLoad);
        QVERIFY(linesOf(r, NoteKind::SteamFromLoad).isEmpty());
        QCOMPARE(*r.figures.volumeFlowIn, *r.figures.wetVolumeIn * c.number);
    } else {
        QVERIFY(r.figures.steamLoad);
        QVERIFY_NEAR(r.figures.steamLoad->flow, ref["flow"].toDouble(), 0.001);
        QCOMPARE(linesOf(r, NoteKind::SteamFromLoad),
                 QStringList{QStringLiteral("Расход пара по тепловой нагрузке %1 Гкал/час = %2 кг/час")
                                 .arg(core::formatFixed(r.figures.steamLoad->load, 3),
                                      core::formatFixed(ref["flow"].toDouble(), 1))});
    }
    QCOMPARE(strings(ref["listed"]), [&] {
        QList<QString> names;
        for (const core::ListedModel& m : r.models)
            names << m.designation;
        return names;
    }());
    // c = sqrt(k p2 v2) at the outlet
    const double k = c.state == St::Superheated ? 1.3 : 1.035 + 0.1 * x;
    for (const core::ListedModel& m : r.models) {
        const double d = *m.nominalDiameter / 1000.0;
        const double velocity = *r.figures.volumeFlowOut / 3600 / (3.14159265358979 * d * d / 4);
        QVERIFY_NEAR(m.outlet->velocity, velocity, 1e-9);
        QVERIFY_NEAR(m.outlet->mach, velocity / std::sqrt(k * c.P2 * 98066.5 * *r.figures.wetVolumeOut), 1e-9);
    }
}

void TestSizingDepth::steamNoise_data()
{
    steamAsItComes_data();
}

// The noise of each listed steam valve by IEC 60534-8-3, within 2 dB(A) of python3-fluids'
// control_valve_noise_g_2011 on the same inputs (the steam at the inlet taken as dry, its
// density and temperature by IF97, γ 1,3, 18,015 g/mol, the Kv of the Kv line); the warning
// above 85 dB(A).
void TestSizingDepth::steamNoise()
{
    QFETCH(int, index);
    const QJsonObject noise = steam_[index]["noise"].toObject();
    const SelectionOutcome o = size(kSteamCases[index]);
    QVERIFY2(o.done(), qPrintable(o.message));
    QCOMPARE(o.value->models.size(), noise.size());
    for (const core::ListedModel& m : o.value->models) {
        const double reference = noise[m.designation].toDouble();
        QVERIFY(m.noise);
        steamNoiseDifference_ = std::max(steamNoiseDifference_, std::abs(*m.noise - reference));
        QVERIFY2(std::abs(*m.noise - reference) <= 2,
                 qPrintable(QStringLiteral("%1: %2 against %3 dB(A)").arg(m.designation).arg(*m.noise).arg(reference)));
        const qsizetype at = o.lines.indexOf(
            QStringLiteral("%1: шум %2 дБА на 1 м").arg(m.designation, core::formatFixed(*m.noise, 0)));
        QVERIFY(at > 0);
        QCOMPARE(o.lines.value(at + 1) == QStringLiteral("Внимание: шум выше 85 дБА: глушитель или клапан больше"),
                 *m.noise > 85);
    }
}

using Names = QList<QString>;
Q_DECLARE_METATYPE(Names)

// Of models of one Kvy, the one with fewer warnings (Mach, velocity, noise, cavitation) than the
// first is recommended, with its line after the others, the larger diameter of equals.
void TestSizingDepth::fewerWarnings_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("recommended"); // empty: none beyond the first listed

    // ТВУ-25/17 at Ду 25 3,6 m/s, ТВУ-32/16 at Ду 32 2,2 m/s
    QTest::newRow("ТВУ example on the return: the Ду 32") << "water" << 1 << "ТВУ-32/16";
    // both above 3 m/s (5,0 and 3,1): equal warnings
    QTest::newRow("ТВУ 130/70 10/6: both fast") << "water" << 3 << "";
    // ДМВ-32/31.5 7,0 m/s, the two Ду 50 2,9 m/s; the choked flow needs ДМВ-50/34 (24), alone
    QTest::newRow("ДМВ three, choked: the one passing it") << "water" << 10 << "ДМВ-50/34";
    // ДМВ-32/31.5 at Ду 32 4,4 m/s against two Ду 50 of one Kvy at 1,8 m/s: the first of the larger
    QTest::newRow("ДМВ 130/70 0,72 Gcal/h: the first Ду 50") << "water" << 11 << "ДМВ-50/28";
    // 9,2 and twice 3,8 m/s: the same warnings
    QTest::newRow("ДМВ 130/70 1,5 Gcal/h: three fast") << "water" << 18 << "";
    // ТВУ-32/23 M 0,37 > 0,3, ТВУ-50/17.5 below
    QTest::newRow("steam superheated 190 C: the Ду 50") << "steam" << 4 << "ТВУ-50/17.5";
    QTest::newRow("steam 6/4: both below Mach 0,3, the first") << "steam" << 1 << "";
}

void TestSizingDepth::fewerWarnings()
{
    QFETCH(QString, method);
    QFETCH(int, index);
    QFETCH(QString, recommended);
    const SelectionOutcome o = method == QLatin1String("steam") ? size(kSteamCases[index]) : size(kWaterCases[index]);
    QVERIFY2(o.done(), qPrintable(o.message));
    const core::SizingResult& r = *o.value;
    QVERIFY(r.offered());
    const QStringList lines = linesOf(r, NoteKind::FewerWarnings);
    const bool twinChosen = !recommended.isEmpty() && r.models.first().designation != recommended
        && std::any_of(r.models.begin(), r.models.end(),
                       [&](const core::ListedModel& m) { return m.designation == recommended; });
    if (recommended.isEmpty()) {
        QVERIFY(lines.isEmpty());
        QCOMPARE(r.offered()->designation, r.models.first().designation);
        return;
    }
    QCOMPARE(r.offered()->designation, recommended);
    QVERIFY(r.recommended);
    QCOMPARE(r.recommended->designation, recommended);
    if (twinChosen) {
        QCOMPARE(lines, QStringList{"Рекомендуется " + recommended + ": у него меньше предупреждений"});
        // after every line of the models but the basis
        QCOMPARE(o.lines.at(o.lines.size() - 2), lines.first());
    }
}

// The differential regulator's drop across the control valve it protects: off its difference
// (its Kv on what is left), on its outlet in the flashing check, in its setting, and in a line
// of its own where it is not 0; refused where negative or where it leaves nothing; the other
// regulators do not read it.
void TestSizingDepth::valveDrop_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("drop");
    QTest::addColumn<QString>("refusal"); // empty: done

    QTest::newRow("ЛДН 0: no line") << 1 << 0.0 << "";
    QTest::newRow("ЛДН 1") << 1 << 1.0 << "";
    QTest::newRow("ЛДН 2,5") << 1 << 2.5 << "";
    QTest::newRow("ЛДН -0,5") << 1 << -0.5 << "Перепад на регулирующем клапане не может быть отрицательным";
    QTest::newRow("ЛДН 3,85: nothing left")
        << 1 << 3.85 << "Перепад на регулирующем клапане забирает весь перепад на регуляторе";
    QTest::newRow("ЛМ-1 ignores it") << 2 << 1.0 << "";
    QTest::newRow("ЛМ-2 ignores it") << 3 << 5.0 << "";
}

void TestSizingDepth::valveDrop()
{
    QFETCH(int, type);
    QFETCH(double, drop);
    QFETCH(QString, refusal);
    core::SizingInput in{130, 70, 0.5, 10, 6, 1.5};
    in[SelectionInput::ValveDrop] = drop;
    const SelectionOutcome o = core::PodborLdn(in, type, 2);
    if (!refusal.isEmpty()) {
        QVERIFY(o.refused());
        QCOMPARE(o.message, refusal);
        QCOMPARE(o.input, std::optional(core::KeyboardTarget{SelectionInput::ValveDrop}));
        return;
    }
    QVERIFY2(o.done(), qPrintable(o.message));
    const core::SizingResult& r = *o.value;
    const double used = type == 1 ? drop : 0;
    QVERIFY_NEAR(*r.figures.difference, 3.85 - used, 1e-12);
    QVERIFY_NEAR(*r.figures.Kv, *r.figures.networkFlow / std::sqrt(3.85 - used), 1e-12);
    if (type == 1) {
        QVERIFY_NEAR(*r.figures.setting, (0.15 + drop) * 0.0980665, 1e-12);
        QVERIFY_NEAR(r.figures.flashing->outlet, 6 + 0.15 + drop, 1e-12);
    }
    QCOMPARE(linesOf(r, NoteKind::ValveDrop),
             used != 0 ? QStringList{QStringLiteral("Перепад на регулирующем клапане = %1 кгс/см2")
                                         .arg(core::formatFixed(drop, 2))}
                       : QStringList{});
}

// Every new line with the widest figures it meets is at most 80 characters: the report prints
// it at full size.
void TestSizingDepth::newLinesPrintWhole_data()
{
    QTest::addColumn<QString>("line");
    const auto t = [](const char16_t* text) { return QString::fromUtf16(text); };
    QTest::newRow("steam from load") << t(core::kSteamFromLoadLine).arg("1000,000", "1234567,8");
    QTest::newRow("drop") << t(core::kValveDropLine).arg("100,00");
    QTest::newRow("on supply") << t(core::kRegulatorOnSupplyLine);
    QTest::newRow("on return") << t(core::kRegulatorOnReturnLine);
    QTest::newRow("choked sizing") << t(core::kChokedSizingLine).arg("12,34", "1234,56", "1234,56");
    QTest::newRow("choked model") << t(core::kChokedModelLine).arg("ТВУм-150/145", "250,00");
    QTest::newRow("choked regulator") << t(core::kChokedModelLine).arg("ЛМ-1-80.63.3.1", "63,00");
    QTest::newRow("no valve") << t(core::kChokedNoValveLine);
    QTest::newRow("no regulator") << t(core::kChokedNoRegulatorLine);
    QTest::newRow("cavitation") << t(core::kIncipientCavitationWarning).arg("0,99", "0,45");
    QTest::newRow("lift") << t(core::kLiftLine).arg("100", "100");
    QTest::newRow("low lift") << t(core::kLowLiftWarning).arg("0");
    QTest::newRow("velocity") << t(core::kWaterVelocityLine).arg("ТВУм-150/145", "150", "123,4");
    QTest::newRow("fast") << t(core::kHighVelocityWarning);
    QTest::newRow("noise") << t(core::kNoiseLine).arg("ТВУм-150/145", "123");
    QTest::newRow("loud") << t(core::kLoudNoiseWarning);
    QTest::newRow("recommended range") << t(core::kRecommendedLine).arg("ЛМ-1-80.63.3.1");
    QTest::newRow("no range") << t(core::kNoRangeHoldsSettingLine).arg("10,000");
    QTest::newRow("fewer warnings") << t(core::kFewerWarningsLine).arg("ТВУм-150/145");
    QTest::newRow("superheated rating") << t(core::kSuperheatedTemperatureAboveRatingReason).arg("800", "ТВУ", "200");
}

void TestSizingDepth::newLinesPrintWhole()
{
    QFETCH(QString, line);
    QVERIFY2(line.size() <= 80, qPrintable(QString::number(line.size()) + ": " + line));
}

// How far the noise came from python3-fluids' at most.
void TestSizingDepth::cleanupTestCase()
{
    qInfo("noise against python3-fluids: water within %.2f dB(A), steam within %.2f dB(A)", waterNoiseDifference_,
          steamNoiseDifference_);
}

QTEST_GUILESS_MAIN(TestSizingDepth)
#include "tst_sizingdepth.moc"
