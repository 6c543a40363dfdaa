// What the reports add for print beside their cells: the page setup every report gets from
// the sheet frame, numbers, the used range, the feasibility report's payback chart with its
// data table (figures worked out by hand), the selection report's picture, file name stem
// and steam rows.

#include "core/questionnaire/questionnaire.h"
#include "core/report/reportsheet.h"
#include "core/selection/selectionreport.h"
#include "core/teo/teoreport.h"
#include "reportinputs.h"

#include <QFile>
#include <QTest>

using core::CellRange;
using core::HAlign;
using core::ReportSheet;

Q_DECLARE_METATYPE(core::SelectionMode)

namespace {

using testsupport::reportLines;
using testsupport::selectionInput;

} // namespace

class TestPrintedReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyReportPrintsAlike();
    void numbersInCells();
    void usedRangeCoversEverything();
    void paybackFigures_data();
    void paybackFigures();
    void paybackChartLayout_data();
    void paybackChartLayout();
    void noChartWithoutPayback_data();
    void noChartWithoutPayback();
    void selectionPictureAndFileName_data();
    void selectionPictureAndFileName();
    void steamRows();
};

// One sheet frame: every report prints on A4 portrait, one page wide, centred, with the
// page footer and only its used cells.
void TestPrintedReport::everyReportPrintsAlike()
{
    const core::PageSetup expected = core::reportPageSetup();
    QCOMPARE(expected.paper, core::PageSetup::Paper::A4);
    QCOMPARE(expected.orientation, core::PageSetup::Orientation::Portrait);
    QCOMPARE(expected.pagesWide, 1);
    QCOMPARE(expected.pagesTall, 0);
    QVERIFY(expected.centredHorizontally);
    QVERIFY(expected.printUsedRange);
    QCOMPARE(expected.footer, QStringLiteral("Страница {page} из {pages}"));

    const ReportSheet sheets[] = {
        core::buildSelectionReport(selectionInput(core::SelectionMode::Hydroelevator, core::Medium::Water)),
        core::buildQuestionnaireSheet(core::IndividualHeatPointAnswers{}),
        core::buildQuestionnaireSheet(core::BlockHeatPointAnswers{}),
        core::buildQuestionnaireSheet(core::PlateHeatExchangerAnswers{}),
        core::teoReportSheet(QStringLiteral("Объект"), reportLines(10)),
    };
    for (const ReportSheet& sheet : sheets) {
        QVERIFY2(sheet.pageSetup().has_value(), qPrintable(sheet.sheetName()));
        QVERIFY2(*sheet.pageSetup() == expected, qPrintable(sheet.sheetName()));
    }
    QVERIFY(!ReportSheet().pageSetup()); // a bare sheet prints as the application likes
}

void TestPrintedReport::numbersInCells()
{
    ReportSheet s;
    s.SetCellText(QStringLiteral("A1"), QStringLiteral("текст"));
    s.setCellNumber(CellRange::cell(0, 0), 1234.5, 2);
    QCOMPARE(s.text(0, 0), QStringLiteral("1234,50"));
    QVERIFY(!s.hasText(0, 0));
    QCOMPARE(s.textCells().size(), 0);
    QCOMPARE(s.numberCells(), (QList<std::pair<int, int>>{{0, 0}}));
    QCOMPARE(s.number(0, 0)->value, 1234.5);
    QCOMPARE(s.number(0, 0)->decimals, 2);

    // A text replaces the number.
    s.SetCellText(QStringLiteral("A1"), QStringLiteral("снова текст"));
    QVERIFY(!s.number(0, 0));
    QCOMPARE(s.text(0, 0), QStringLiteral("снова текст"));

    // A merge keeps the number of its first cell only; a covered cell takes none.
    s.setCellNumber(CellRange::cell(5, 1), 7, 0);
    s.setCellNumber(CellRange::cell(5, 2), 8, 0);
    s.MergeRange(QStringLiteral("B6:C6"));
    QCOMPARE(s.numberCells(), (QList<std::pair<int, int>>{{5, 1}}));
    s.setCellNumber(CellRange::cell(5, 2), 9, 0);
    QVERIFY(!s.number(5, 2));
    QCOMPARE(s.rowCount(), 6);
    QVERIFY(!s.number(-1, 0));
    QVERIFY(!s.number(0, CellRange::kMaxCol + 1));
}

void TestPrintedReport::usedRangeCoversEverything()
{
    ReportSheet s;
    QVERIFY(!s.usedRange());
    core::setSheetDefaults(s); // whole-sheet formats use no cells
    QVERIFY(!s.usedRange());
    s.SetCellText(QStringLiteral("B3"), QStringLiteral("x"));
    QCOMPARE(*s.usedRange(), (CellRange{2, 1, 2, 1}));
    s.MergeRange(QStringLiteral("C5:E5"));
    QCOMPARE(*s.usedRange(), (CellRange{2, 1, 4, 4}));
    s.setCellNumber(CellRange::cell(7, 0), 1, 0);
    QCOMPARE(*s.usedRange(), (CellRange{2, 0, 7, 4}));
    s.insertPicture({QStringLiteral(":/pictures/hydroelevator.jpg"), CellRange{0, 6, 3, 6}, {}});
    QCOMPARE(*s.usedRange(), (CellRange{0, 0, 7, 6}));
    core::SheetChart chart;
    chart.box = CellRange{9, 1, 20, 2};
    s.insertChart(chart);
    QCOMPARE(*s.usedRange(), (CellRange{0, 0, 20, 6}));
}

// The chart runs to the later of the two paybacks rounded down plus 2 years, 5 at least and 30
// at most, and at least to the horizon (1 year in the rows that show the paybacks' rule). With
// no discount and no growth both paybacks are the simple one.
void TestPrintedReport::paybackFigures_data()
{
    QTest::addColumn<double>("yearlySaving");
    QTest::addColumn<double>("worksCost");
    QTest::addColumn<bool>("discounted"); // at the window's defaults 12 % and 5 %, else at 0 and 0
    QTest::addColumn<QList<double>>("expected");
    QTest::addColumn<int>("horizon");

    const auto upTo = [](double saving, int years) {
        QList<double> savings;
        for (int year = 0; year <= years; ++year)
            savings << year * saving;
        return savings;
    };
    // Paid back in 2,67 years: five years at least.
    QTest::newRow("short payback, five years")
        << 150.0 << 400.0 << false << QList<double>{0, 150, 300, 450, 600, 750} << 1;
    // Paid back in 5,5 years: up to year 7.
    QTest::newRow("payback inside a year") << 200.0 << 1100.0 << false << upTo(200, 7) << 1;
    // Paid back in exactly 6 years: up to 8, the crossing clear of the right edge.
    QTest::newRow("payback on a whole year") << 125.0 << 750.0 << false << upTo(125, 8) << 1;
    // 0,1 * 70 is not exactly 7 in binary, yet 7 years it is: up to 9.
    QTest::newRow("whole year through rounding") << 0.1 << 0.7 << false << upTo(0.1, 9) << 1;
    // Simple payback 5,5 years, discounted 7,54: the later one gives 9 years.
    QTest::newRow("the discounted payback is the later") << 200.0 << 1100.0 << true << upTo(200, 9) << 1;
    // 40 years: never within 30, the chart stops at 30 (300 of 400).
    QList<double> thirty;
    for (int year = 0; year <= 30; ++year)
        thirty << year * 10.0;
    QTest::newRow("never paid back within 30 years") << 10.0 << 400.0 << false << thirty << 1;
    // Exactly 30 years: still 30 at most, the line reaches the cost in the last year.
    QTest::newRow("payback in exactly 30 years") << 10.0 << 300.0 << false << thirty << 1;
    QTest::newRow("discounted: not within 30 years") << 20.0 << 300.0 << true << upTo(20, 30) << 1;
    QTest::newRow("nothing saved") << 0.0 << 400.0 << false << QList<double>{} << 1;
    QTest::newRow("a loss") << -50.0 << 400.0 << true << QList<double>{} << 1;
    // The table gives the net present value: the chart runs to the horizon, 30 at most.
    QTest::newRow("horizon 15 beyond the payback") << 150.0 << 400.0 << false << upTo(150, 15) << 15;
    QTest::newRow("horizon 25, discounted") << 200.0 << 1100.0 << true << upTo(200, 25) << 25;
    QTest::newRow("payback beyond the horizon") << 200.0 << 1100.0 << true << upTo(200, 9) << 3;
    QTest::newRow("no works cost: five years")
        << 100.0 << 0.0 << true << QList<double>{0, 100, 200, 300, 400, 500} << 1;
}

void TestPrintedReport::paybackFigures()
{
    QFETCH(double, yearlySaving);
    QFETCH(double, worksCost);
    QFETCH(bool, discounted);
    QFETCH(QList<double>, expected);
    QFETCH(int, horizon);
    const core::TeoEconomics economics = discounted ? core::TeoEconomics{12, 5, horizon}
                                                    : core::TeoEconomics{0, 0, horizon};
    const QList<double> savings = core::paybackChartSavings({yearlySaving, worksCost, economics});
    QCOMPARE(savings.size(), expected.size());
    for (int year = 0; year < savings.size(); ++year)
        QVERIFY2(qAbs(savings.at(year) - expected.at(year)) < 1e-9,
                 qPrintable(QStringLiteral("year %1: %2").arg(year).arg(savings.at(year))));
}

// The chart one empty row below the report, the caption and table below the chart; the
// series read the table's cells. Figures worked out by hand, one case per mode.
void TestPrintedReport::paybackChartLayout_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("yearlySaving");
    QTest::addColumn<double>("worksCost");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("savingTexts");

    // Paid back within 5 years: up to the horizon, 15 years.
    const auto texts = [](double saving, int years) {
        QStringList t;
        for (int year = 0; year <= years; ++year)
            t << QString::number(year * saving, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
        return t;
    };
    QTest::newRow("heating") << int(core::TeoMode::Heating) << 150.0 << 400.0 << "Окупаемость работ. Система отопления"
                             << texts(150, 15);
    // Simple payback 6 years, discounted 8,45: still up to the horizon.
    QTest::newRow("hot water, discounted later")
        << int(core::TeoMode::HotWater) << 125.0 << 750.0 << "Окупаемость работ. Система горячего водоснабжения"
        << texts(125, 15);
    // 80 years to pay back: 30 years shown, the last saving 375 of 1000.
    QStringList never;
    for (int year = 0; year <= 30; ++year)
        never << QString::number(year * 12.5, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    QCOMPARE(never.last(), QStringLiteral("375,00"));
    QTest::newRow("both systems, never paid back")
        << int(core::TeoMode::Both) << 12.5 << 1000.0 << "Окупаемость работ. Система отопления и горячего водоснабжения"
        << never;
}

void TestPrintedReport::paybackChartLayout()
{
    QFETCH(int, mode);
    QFETCH(double, yearlySaving);
    QFETCH(double, worksCost);
    QFETCH(QString, title);
    QFETCH(QStringList, savingTexts);

    const QStringList lines = reportLines(12);
    const ReportSheet sheet = core::teoReportSheet(QStringLiteral("Объект"), lines, core::teoModeOfItem(mode),
                                                   core::TeoPayback{yearlySaving, worksCost, {}});
    // The report itself as before.
    for (int i = 0; i < lines.size(); ++i) {
        QCOMPARE(sheet.text(i, 0), lines.at(i));
        QCOMPARE(sheet.mergeAt(i, 0), (CellRange{i, 0, i, 4}));
    }
    for (int col = 0; col <= 4; ++col)
        QVERIFY(sheet.text(12, col).isEmpty()); // the empty row below the report

    QCOMPARE(sheet.charts().size(), size_t(1));
    const core::SheetChart& chart = sheet.charts().front();
    QCOMPARE(chart.title, title);
    QCOMPARE(chart.categoryAxisTitle, QStringLiteral("Годы"));
    QCOMPARE(chart.valueAxisTitle, QStringLiteral("тыс. руб."));
    QCOMPARE(chart.box.firstRow, 13);
    QCOMPARE(chart.box.firstCol, 0);
    QCOMPARE(chart.box.lastCol, 4);

    const int caption = chart.box.lastRow + 1;
    QCOMPARE(sheet.text(caption, 0), QStringLiteral("Данные графика окупаемости, тыс. руб."));
    QCOMPARE(sheet.mergeAt(caption, 0), (CellRange{caption, 0, caption, 4}));
    const int heading = caption + 1;
    QCOMPARE(sheet.text(heading, 0), QStringLiteral("Год"));
    QCOMPARE(sheet.text(heading, 1), QStringLiteral("Экономия нарастающим итогом"));
    QCOMPARE(sheet.text(heading, 2), QStringLiteral("Дисконтированная экономия нарастающим итогом"));
    QCOMPARE(sheet.text(heading, 3), QStringLiteral("Стоимость работ"));
    const int first = heading + 1;
    const int last = first + static_cast<int>(savingTexts.size()) - 1;
    for (int year = 0; year < savingTexts.size(); ++year) {
        const int row = first + year;
        QCOMPARE(sheet.number(row, 0)->value, double(year));
        QCOMPARE(sheet.text(row, 1), savingTexts.at(year));
        QCOMPARE(sheet.number(row, 3)->value, worksCost);
        // Each saving in its own column; the discounted one from the same figures.
        QCOMPARE(sheet.mergeAt(row, 1), std::nullopt);
        QCOMPARE(sheet.mergeAt(row, 2), std::nullopt);
        QCOMPARE(sheet.number(row, 2)->value,
                 core::discountedSaving(core::TeoPayback{yearlySaving, worksCost, {}}, year));
        QCOMPARE(sheet.mergeAt(row, 3), (CellRange{row, 3, row, 4}));
        QCOMPARE(sheet.alignment(row, 1), HAlign::Center);
        QCOMPARE(sheet.alignment(row, 2), HAlign::Center);
    }
    QCOMPARE(sheet.rowCount(), last + 1); // nothing below the table

    QCOMPARE(chart.categories, (CellRange{first, 0, last, 0}));
    QCOMPARE(chart.series.size(), size_t(3));
    QCOMPARE(chart.series[0].name, CellRange::cell(heading, 1));
    QCOMPARE(chart.series[0].values, (CellRange{first, 1, last, 1}));
    QCOMPARE(chart.series[0].line, core::SheetChart::Line::Solid);
    QCOMPARE(chart.series[1].name, CellRange::cell(heading, 2));
    QCOMPARE(chart.series[1].values, (CellRange{first, 2, last, 2}));
    QCOMPARE(chart.series[1].line, core::SheetChart::Line::Dotted);
    QCOMPARE(chart.series[2].name, CellRange::cell(heading, 3));
    QCOMPARE(chart.series[2].values, (CellRange{first, 3, last, 3}));
    QCOMPARE(chart.series[2].line, core::SheetChart::Line::Dashed);
    QCOMPARE(*sheet.usedRange(), (CellRange{0, 0, last, 4}));
}

void TestPrintedReport::noChartWithoutPayback_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("withPayback");
    QTest::addColumn<double>("yearlySaving");
    QTest::newRow("calculation stopped by a fault") << int(core::TeoMode::Heating) << false << 0.0;
    QTest::newRow("nothing saved") << int(core::TeoMode::HotWater) << true << 0.0;
    QTest::newRow("a loss") << int(core::TeoMode::Both) << true << -10.0;
    QTest::newRow("no system") << int(core::TeoMode::NoSystem) << true << 100.0;
}

void TestPrintedReport::noChartWithoutPayback()
{
    QFETCH(int, mode);
    QFETCH(bool, withPayback);
    QFETCH(double, yearlySaving);
    const QStringList lines = reportLines(7);
    std::optional<core::TeoPayback> payback;
    if (withPayback)
        payback = core::TeoPayback{yearlySaving, 300, {}};
    const ReportSheet sheet = core::teoReportSheet(QStringLiteral("Объект"), lines, core::teoModeOfItem(mode), payback);
    QVERIFY(sheet.charts().empty());
    QCOMPARE(sheet.rowCount(), 7);
    QCOMPARE(sheet.merges().size(), 7);
    QVERIFY(sheet.numberCells().isEmpty());
    QCOMPARE(*sheet.usedRange(), (CellRange{0, 0, 6, 4}));
}

void TestPrintedReport::selectionPictureAndFileName_data()
{
    QTest::addColumn<core::SelectionMode>("mode");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("stem");
    QTest::newRow("hydroelevator") << core::SelectionMode::Hydroelevator << ":/pictures/hydroelevator.jpg"
                                   << "Подбор ЭНС";
    QTest::newRow("control valve") << core::SelectionMode::ControlValve << ":/pictures/control_valve.jpg"
                                   << "Подбор ТВУ";
    QTest::newRow("mixing valve") << core::SelectionMode::MixingValve << ":/pictures/mixing_valve.jpg"
                                  << "Подбор ДМВ";
    QTest::newRow("regulator") << core::SelectionMode::Regulator << ":/pictures/pressure_regulator.jpg"
                               << "Подбор ЛДН";
}

void TestPrintedReport::selectionPictureAndFileName()
{
    QFETCH(core::SelectionMode, mode);
    QFETCH(QString, picture);
    QFETCH(QString, stem);
    const ReportSheet sheet = core::buildSelectionReport(selectionInput(mode, core::Medium::Water));
    QCOMPARE(sheet.sheetName(), QStringLiteral("Подбор ЭНС")); // the sheet keeps its one name
    QCOMPARE(sheet.fileNameStem(), stem);
    QCOMPARE(sheet.pictures().size(), size_t(1));
    const core::SheetPicture& p = sheet.pictures().front();
    QCOMPARE(p.file, picture);
    QVERIFY(QFile::exists(p.file));
    QCOMPARE(p.description, core::selectionCaption(mode));
    // Right of the header and the inputs (A:C, rows 1 to 10), over no text.
    QCOMPARE(p.box, (CellRange{0, 3, 9, 3}));
    for (int row = p.box.firstRow; row <= p.box.lastRow; ++row)
        QVERIFY(sheet.text(row, 3).isEmpty() && !sheet.mergeAt(row, 3));
    QCOMPARE(*sheet.usedRange(), (CellRange{0, 0, 13 + 3, 3})); // the medium, the basis, the family's row
}

// Steam: rows 8 and 10 (no temperature schedule, no resistance) stay empty, row 9 reads the
// steam mass flow.
void TestPrintedReport::steamRows()
{
    const ReportSheet steam = core::buildSelectionReport(
        selectionInput(core::SelectionMode::ControlValve, core::Medium::Steam));
    for (int col = 0; col <= 2; ++col)
        QVERIFY2(steam.text(7, col).isEmpty(), qPrintable(steam.text(7, col)));
    QCOMPARE(steam.text(QStringLiteral("A9")), QStringLiteral("Весовой расход G1: "));
    QCOMPARE(steam.text(QStringLiteral("B9")), QStringLiteral("500"));
    QCOMPARE(steam.text(QStringLiteral("C9")), QStringLiteral("кг/час"));
    QCOMPARE(steam.alignment(8, 1), HAlign::Center);
    QCOMPARE(steam.alignment(8, 2), HAlign::Left);
    // Every other row as for water.
    const ReportSheet water = core::buildSelectionReport(
        selectionInput(core::SelectionMode::ControlValve, core::Medium::Water));
    QCOMPARE(water.text(QStringLiteral("A8")), QStringLiteral("Температурный график: "));
    QCOMPARE(water.text(QStringLiteral("B8")), QStringLiteral("150/70"));
    QCOMPARE(water.text(QStringLiteral("A9")), QStringLiteral("Тепловая нагрузка: "));
    QCOMPARE(water.text(QStringLiteral("C9")), QStringLiteral("Выберите величину"));
    // No system resistance for steam either: row 10 stays empty too.
    for (int col = 0; col <= 2; ++col)
        QVERIFY2(steam.text(9, col).isEmpty(), qPrintable(steam.text(9, col)));
    // The medium reads steam, and the valve's place, which steam does not use, is not printed.
    QCOMPARE(steam.text(QStringLiteral("B11")), QStringLiteral("Пар"));
    QCOMPARE(water.text(QStringLiteral("B11")), QStringLiteral("Вода"));
    for (int col = 0; col <= 2; ++col)
        QVERIFY2(steam.text(12, col).isEmpty(), qPrintable(steam.text(12, col)));
    QCOMPARE(water.text(QStringLiteral("A13")), QStringLiteral("Клапан установлен: "));
    for (int row = 0; row < water.rowCount(); ++row) {
        if (row == 7 || row == 8 || row == 9 || row == 10 || row == 12)
            continue;
        for (int col = 0; col <= 2; ++col)
            QCOMPARE(steam.text(row, col), water.text(row, col));
    }
}

QTEST_GUILESS_MAIN(TestPrintedReport)
#include "tst_printedreport.moc"
