// The selection window's document: the answer it keeps, its changed mark, and the report it
// builds from the inputs that answer was made with.

#include "core/selection/selectiondocument.h"
#include "core/selection/selectionreport.h"

#include <QTest>

namespace {

using In = core::SelectionInput;

// The maker's example: 6 -> 3 kgf/cm2, 150/70 °C, 0,5 Gcal/h, 1,5 m of water column.
core::SelectionTexts example()
{
    core::SelectionTexts texts;
    texts[In::InletPressure] = {"6", 3, "кг/см2"};
    texts[In::OutletPressure] = {"3", 3, "кг/см2"};
    texts[In::SupplyTemperature].text = "150";
    texts[In::ReturnTemperature].text = "70";
    texts[In::Load] = {"0,5", 2, "Гкал/час"};
    texts[In::Resistance] = {"1,5", 1, "М.в,стб."};
    return texts;
}

const QDateTime kMoment(QDate(2024, 3, 5), QTime(9, 7, 3));

} // namespace

class TestSelectionDocument : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void changedAfterAnEdit();
    void reportOfTheLastAnswer();
    void noReportWithoutADoneAnswer();
};

void TestSelectionDocument::changedAfterAnEdit()
{
    core::SelectionDocument document(core::SelectionMode::Hydroelevator, example());
    QVERIFY(!document.outcome());
    QVERIFY(document.lines().isEmpty());
    QVERIFY(document.select().done());
    QVERIFY(!document.changedSinceOutcome());

    document.setInputs(example()); // the same texts again: nothing changed
    QVERIFY(!document.changedSinceOutcome());
    core::SelectionTexts edited = example();
    edited[In::Load].text = "0,6";
    document.setInputs(edited);
    QVERIFY(document.changedSinceOutcome());
    QVERIFY(document.select().done());
    QVERIFY(!document.changedSinceOutcome());
    edited[In::Load].item = 1; // another unit is an edit too
    document.setInputs(edited);
    QVERIFY(document.changedSinceOutcome());
    document.select();
    document.setMode(core::SelectionMode::MixingValve);
    QVERIFY(document.changedSinceOutcome());

    document.forgetOutcome();
    QVERIFY(!document.outcome());
    QVERIFY(document.lines().isEmpty());
}

// The report shows the inputs and lines of the answer, whatever a later edit typed, and is
// the same each time it is built from the kept answer.
void TestSelectionDocument::reportOfTheLastAnswer()
{
    core::SelectionDocument document(core::SelectionMode::Hydroelevator, example());
    const QStringList lines = document.select().lines;
    QCOMPARE(document.lines(), lines);
    const std::optional<core::ReportSheet> report = document.report(kMoment);
    QVERIFY(report);
    QCOMPARE(report->text(QStringLiteral("A1")), QStringLiteral("Регулирующий гидроэлеватор"));
    QCOMPARE(report->text(QStringLiteral("B9")), QStringLiteral("0,5"));
    QCOMPARE(report->text(QStringLiteral("C9")), QStringLiteral("Гкал/час"));
    for (int k = 0; k < lines.size(); ++k)
        QCOMPARE(report->text(core::kResultHeadingRow + k, 0), lines.at(k));
    QCOMPARE(report->text(core::kResultHeadingRow + int(lines.size()), 0), QString());
    QCOMPARE(document.report(kMoment)->textCells(), report->textCells());

    // An edit outdates the answer; sized again, the report follows the new inputs.
    core::SelectionTexts edited = example();
    edited[In::Load].text = "0,7";
    document.setInputs(edited);
    QVERIFY(!document.report(kMoment));
    QVERIFY(document.select().done());
    QCOMPARE(document.report(kMoment)->text(QStringLiteral("B9")), QStringLiteral("0,7"));
}

void TestSelectionDocument::noReportWithoutADoneAnswer()
{
    core::SelectionDocument document(core::SelectionMode::Hydroelevator, example());
    QVERIFY(!document.report(kMoment)); // never sized
    core::SelectionTexts noUnit = example();
    noUnit[In::Resistance].item = 0;
    document.setInputs(noUnit);
    QVERIFY(document.select().refused());
    QVERIFY(!document.report(kMoment));
}

QTEST_APPLESS_MAIN(TestSelectionDocument)
#include "tst_selectiondocument.moc"
