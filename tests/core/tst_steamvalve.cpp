// The steam control valve against an independent reference: the flow coefficient that
// IEC 60534-2-1 requires for dry saturated steam (tests/core/iec_steam_kv.py, python3-fluids
// with the steam state of python3-iapws, IAPWS-IF97), over the inlet pressures and pressure
// ratios the valves are sold for. The required nominal coefficient R = 1,2 x Kv of the
// program must never fall below the IEC coefficient (the valve would not pass the flow) and
// must not exceed it by more than the safety factor and a little more (a valve too large).
//
// Pressures are what the user types, kgf/cm2; the reference reads them as absolute
// pressures (1 kgf/cm2 = 98066,5 Pa), as the program's steam volumes are those of saturated
// steam at the absolute pressure (see the script).

#include "core/selection/sizing.h"
#include "xlsxreader.h" // the system's python3, which has the distribution's packages

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <utility>

namespace {

constexpr double kFlow = 500; // kg/h
// The grid: every inlet pressure with every outlet pressure P2 = ratio x P1.
constexpr double kInlet[] = {1.5, 2, 3, 4, 5, 6, 8, 10, 12, 14, 16}; // kgf/cm2
constexpr double kOutletRatio[] = {0.1, 0.2, 0.3, 0.4, 0.45, 0.5, 0.55, 0.6, 0.7, 0.8, 0.9, 0.95};
// Bounds of R / Kv(IEC).
constexpr double kLowest = 1.0;
constexpr double kHighest = 1.35;

using Point = std::pair<double, double>; // P1, P2

struct Reference {
    double kv = 0;
    bool choked = false;
};

// The flow coefficient the program works out, as its result keeps it (the lines print it
// from there).
double programKv(const core::SelectionOutcome& r)
{
    return r.value && r.value->figures.Kv ? *r.value->figures.Kv : -1;
}

} // namespace

class TestSteamValve : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void againstIec_data();
    void againstIec();
    void cleanupTestCase();

private:
    QMap<Point, Reference> reference_;
    QMap<Point, double> ratios_; // R / Kv(IEC) of the rows that ran
};

void TestSteamValve::initTestCase()
{
    QStringList args{QStringLiteral(TESTS_SOURCE_DIR "/core/iec_steam_kv.py"), QString::number(kFlow, 'g', 17)};
    for (double p1 : kInlet)
        for (double ratio : kOutletRatio)
            args << QString::number(p1, 'g', 17) << QString::number(p1 * ratio, 'g', 17);
    QProcess script;
    script.start(testsupport::pythonForReader(), args);
    QVERIFY2(script.waitForStarted(-1), qPrintable(script.errorString()));
    script.closeWriteChannel();
    QVERIFY(script.waitForFinished(-1));
    const QByteArray errors = script.readAllStandardError();
    QVERIFY2(script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0, errors.constData());
    const QJsonArray points = QJsonDocument::fromJson(script.readAllStandardOutput()).array();
    QCOMPARE(points.size(), qsizetype(std::size(kInlet) * std::size(kOutletRatio)));
    for (const QJsonValue& v : points) {
        const QJsonObject p = v.toObject();
        reference_.insert({p.value("P1").toDouble(), p.value("P2").toDouble()},
                          {p.value("kv").toDouble(), p.value("choked").toBool()});
    }
}

void TestSteamValve::againstIec_data()
{
    QTest::addColumn<double>("P1");
    QTest::addColumn<double>("P2");
    for (double p1 : kInlet)
        for (double ratio : kOutletRatio)
            QTest::addRow("P1=%g P2=%g", p1, p1 * ratio) << p1 << p1 * ratio;
}

void TestSteamValve::againstIec()
{
    QFETCH(double, P1);
    QFETCH(double, P2);
    const auto ref = reference_.constFind({P1, P2});
    QVERIFY(ref != reference_.constEnd());
    QVERIFY(ref->kv > 0);

    const core::SelectionOutcome r = core::PodborTVU(core::SizingInput{0, 0, kFlow, P1, P2, 0}, core::Medium::Steam);
    QVERIFY(r.done());
    const double kv = programKv(r);
    QVERIFY(kv > 0);
    const double ratio = 1.2 * kv / ref->kv;
    ratios_.insert({P1, P2}, ratio);
    QVERIFY2(ratio >= kLowest && ratio <= kHighest,
             qPrintable(QStringLiteral("Kv %1, R %2, IEC %3%4: R / IEC = %5")
                            .arg(kv)
                            .arg(1.2 * kv)
                            .arg(ref->kv)
                            .arg(ref->choked ? QStringLiteral(" (choked)") : QString())
                            .arg(ratio)));
}

// The table of R / Kv(IEC): one line per inlet pressure, one column per outlet ratio.
void TestSteamValve::cleanupTestCase()
{
    if (ratios_.isEmpty())
        return;
    QString table = QStringLiteral("R / Kv(IEC) at %1 kg/h\nP1 \\ P2/P1").arg(kFlow);
    for (double ratio : kOutletRatio)
        table += QStringLiteral("%1").arg(ratio, 7, 'f', 2);
    for (double p1 : kInlet) {
        table += QStringLiteral("\n%1     ").arg(p1, 6, 'f', 1);
        for (double ratio : kOutletRatio) {
            const auto it = ratios_.constFind({p1, p1 * ratio});
            table += it == ratios_.constEnd() ? QStringLiteral("      -") : QStringLiteral("%1").arg(*it, 7, 'f', 3);
        }
    }
    const auto [lo, hi] = std::minmax_element(ratios_.cbegin(), ratios_.cend());
    table += QStringLiteral("\nlowest %1, highest %2").arg(*lo, 0, 'f', 3).arg(*hi, 0, 'f', 3);
    qInfo("%s", qPrintable(table));
}

QTEST_GUILESS_MAIN(TestSteamValve)
#include "tst_steamvalve.moc"
