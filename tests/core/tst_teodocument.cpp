// The feasibility study's document: when its inputs count as changed since its calculation,
// and the report sheet it makes from that calculation and the line breaking handed in.

#include "core/teo/teodocument.h"
#include "teodefaults.h"

#include <QTest>

using core::TeoInput;
using core::TeoMode;

namespace {

// Breaks every line into pieces of at most 25 characters, as a narrow report area would.
QStringList narrow(const QStringList& lines)
{
    QStringList shown;
    for (const QString& line : lines) {
        if (line.isEmpty())
            shown << line;
        for (qsizetype at = 0; at < line.size(); at += 25)
            shown << line.mid(at, 25);
    }
    return shown;
}

core::TeoDocument calculated(TeoMode mode)
{
    core::TeoDocument document;
    document.setInputs(testsupport::defaultTeoInputs(mode));
    if (!document.calculate().done())
        qFatal("the defaults do not calculate");
    return document;
}

} // namespace

class TestTeoDocument : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void changedSinceOutcome_data();
    void changedSinceOutcome();
    void noSystemKeepsTheOutcome();
    void refusalIsNoCompleteReport();
    void reportRowsFromTheWrap();
};

// Only an input the calculated mode reads makes the report stale; the inputs count as settled
// when a calculation runs to its end, until any of them changes.
void TestTeoDocument::changedSinceOutcome_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("input");
    QTest::addColumn<bool>("changed");
    QTest::newRow("heating: its load") << int(TeoMode::Heating) << int(TeoInput::HeatLoad) << true;
    QTest::newRow("heating: the name") << int(TeoMode::Heating) << int(TeoInput::ObjectName) << true;
    QTest::newRow("heating: the horizon") << int(TeoMode::Heating) << int(TeoInput::Horizon) << true;
    QTest::newRow("heating: the hot-water load") << int(TeoMode::Heating) << int(TeoInput::HotWaterLoad) << false;
    QTest::newRow("hot water: the heating cost") << int(TeoMode::HotWater) << int(TeoInput::HeatingWorksCost) << false;
    QTest::newRow("both: the combined cost") << int(TeoMode::Both) << int(TeoInput::CombinedWorksCost) << true;
    QTest::newRow("both: the heating cost") << int(TeoMode::Both) << int(TeoInput::HeatingWorksCost) << false;
}

void TestTeoDocument::changedSinceOutcome()
{
    QFETCH(int, mode);
    QFETCH(int, input);
    QFETCH(bool, changed);
    core::TeoDocument document = calculated(static_cast<TeoMode>(mode));
    QVERIFY(!document.changedSinceOutcome());
    QVERIFY(!document.changedSinceSettled());

    core::TeoInputs edited = document.inputs();
    const auto id = static_cast<TeoInput>(input);
    edited.setText(id, edited.text(id) + QStringLiteral("1"));
    document.setInputs(edited);
    QCOMPARE(document.changedSinceOutcome(), changed);
    QVERIFY(document.changedSinceSettled()); // any change asks about the blank
    QVERIFY(document.hasCompleteReport());   // the report stays until the next calculation

    document.setInputs(testsupport::defaultTeoInputs(static_cast<TeoMode>(mode)));
    QVERIFY(!document.changedSinceOutcome());
    QVERIFY(!document.changedSinceSettled());
}

// No system chosen: no lines, the report and its figures stay those of the earlier calculation.
void TestTeoDocument::noSystemKeepsTheOutcome()
{
    core::TeoDocument document = calculated(TeoMode::Heating);
    const core::TeoOutcome before = *document.outcome();
    document.setInputs(testsupport::defaultTeoInputs(TeoMode::NoSystem));
    QVERIFY(document.calculate().refused());
    QCOMPARE(document.outcome()->lines, before.lines);
    QCOMPARE(document.outcome()->payback, before.payback);
    QVERIFY(document.hasCompleteReport());
    QVERIFY(document.changedSinceOutcome());
    QVERIFY(document.changedSinceSettled());
}

// A refused calculation shows its header, but it is no report to export; dropping the outcome
// leaves none either.
void TestTeoDocument::refusalIsNoCompleteReport()
{
    core::TeoDocument document = calculated(TeoMode::Heating);
    core::TeoInputs bad = document.inputs();
    bad.setText(TeoInput::GcalPrice, QStringLiteral("0"));
    document.setInputs(bad);
    QVERIFY(document.calculate().refused());
    QCOMPARE(document.outcome()->lines.size(), 5);
    QVERIFY(!document.hasCompleteReport());
    QVERIFY(document.changedSinceSettled()); // a refusal settles nothing

    document = calculated(TeoMode::Heating);
    document.dropOutcome();
    QVERIFY(!document.outcome());
    QVERIFY(!document.hasCompleteReport());
}

// One row per line as the wrap breaks them, the chart below those rows; the object name is the
// one the calculation read, whatever was typed after it.
void TestTeoDocument::reportRowsFromTheWrap()
{
    core::TeoDocument document = calculated(TeoMode::Both);
    const core::TeoOutcome outcome = *document.outcome();
    core::TeoInputs renamed = document.inputs();
    renamed.setText(TeoInput::ObjectName, QStringLiteral("другой"));
    document.setInputs(renamed);

    const QStringList rows = narrow(outcome.lines);
    QVERIFY(rows.size() > outcome.lines.size());
    const core::ReportSheet sheet = document.reportSheet(narrow);
    QCOMPARE(sheet.sheetName(), QStringLiteral("ТЭОг. Город  ул. Улица д. 10"));
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(sheet.text(i, 0), rows.at(i));
    QCOMPARE(sheet.charts().size(), size_t(1));
    QCOMPARE(sheet.charts().front().box.firstRow, static_cast<int>(rows.size()) + 1);

    // The figures are those the calculation worked out; without a wrap, a row per line.
    QCOMPARE(outcome.chart, core::paybackChart(*outcome.payback));
    const core::ReportSheet unwrapped = document.reportSheet();
    QCOMPARE(unwrapped.text(static_cast<int>(outcome.lines.size()) - 2, 0), outcome.lines.at(outcome.lines.size() - 2));
    QCOMPARE(unwrapped.charts().front().box.firstRow, static_cast<int>(outcome.lines.size()) + 1);
}

QTEST_GUILESS_MAIN(TestTeoDocument)
#include "tst_teodocument.moc"
