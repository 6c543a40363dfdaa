// The reports' workbooks as a printer and a spreadsheet application read them, read back
// with the independent reader (openpyxl): page setup, print area, the used range the file
// states, the font, the payback chart with its data table and the product picture.

#include "core/base/clock.h"
#include "core/questionnaire/questionnaire.h"
#include "core/report/reportsheet.h"
#include "core/selection/selectionreport.h"
#include "core/teo/teoreport.h"
#include "reportinputs.h"
#include "spreadsheet/spreadsheet.h"
#include "sheetcapture.h"
#include "xlsxreader.h"
#include "sheetwrite.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using core::CellRange;
using core::ReportSheet;

Q_DECLARE_METATYPE(core::SelectionMode)
Q_DECLARE_METATYPE(core::ReportSheet)

namespace {

// The economic figures with a horizon of one year: the chart runs as far as the paybacks take it.
const core::TeoEconomics kOneYearHorizon{12, 5, 1};
// A heating study paid back in 2,67 years.
const core::TeoPayback kShortStudy{150, 400, kOneYearHorizon};

using testsupport::reportLines;
using testsupport::selectionInput;
using testsupport::writeAndRead;

// Pixels of the sheet's columns as the applications draw them (7 per character and 5).
int columnPixels(double characters)
{
    return static_cast<int>(characters * 7 + 0.5) + 5;
}

} // namespace

class TestReportPrint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pageSetup_data();
    void pageSetup();
    void bareSheetKeepsApplicationDefaults();
    void numbers();
    void paybackChart_data();
    void paybackChart();
    void chartKeptWholeOnAPage();
    void picture_data();
    void picture();
    void fileNames_data();
    void fileNames();
};

void TestReportPrint::pageSetup_data()
{
    QTest::addColumn<ReportSheet>("sheet");
    QTest::addColumn<QString>("printArea");
    QTest::addColumn<QString>("dimension"); // the cells holding something

    QTest::newRow("selection, with its picture in D")
        // 15 rows of the heading and the inputs, then 2 result lines
        << core::buildSelectionReport(selectionInput(core::SelectionMode::Hydroelevator)) << "$A$1:$D$17"
        << "A1:C17";
    core::IndividualHeatPointAnswers answers;
    answers.freeText = QStringList{QStringLiteral("строка")};
    const ReportSheet itp = core::buildQuestionnaireSheet(answers);
    QTest::newRow("questionnaire") << itp << QStringLiteral("$A$1:$C$%1").arg(itp.rowCount())
                                   << QStringLiteral("A1:C%1").arg(itp.rowCount());
    QTest::newRow("feasibility without chart")
        << core::teoReportSheet(QStringLiteral("Объект"), reportLines(9)) << "$A$1:$E$9"
        << "A1:E9";
    // 9 lines, an empty row, 18 rows of chart, caption, heading, years 0 to 5.
    QTest::newRow("feasibility with chart")
        << core::teoReportSheet(QStringLiteral("Объект"), reportLines(9), core::TeoMode::Heating, kShortStudy)
        << "$A$1:$E$36"
        << "A1:E36";
}

void TestReportPrint::pageSetup()
{
    QFETCH(ReportSheet, sheet);
    QFETCH(QString, printArea);
    QFETCH(QString, dimension);
    QTemporaryDir dir;
    const QJsonObject read = writeAndRead(sheet, dir);
    QVERIFY(!read.isEmpty());
    const QJsonObject page = read.value("page").toObject();
    QCOMPARE(page.value("paper").toInt(), 9); // A4
    QCOMPARE(page.value("orientation").toString(), QStringLiteral("portrait"));
    QVERIFY(page.value("fit_to_page").toBool());
    QCOMPARE(page.value("fit_width").toInt(), 1);
    QCOMPARE(page.value("fit_height").toInt(), 0);
    QVERIFY(page.value("horizontally_centered").toBool());
    QCOMPARE(page.value("print_area").toString(), printArea);
    const QJsonObject margins = page.value("margins").toObject();
    QCOMPARE(margins.value("left").toDouble(), 0.7);
    QCOMPARE(margins.value("right").toDouble(), 0.7);
    QCOMPARE(margins.value("top").toDouble(), 0.75);
    QCOMPARE(margins.value("bottom").toDouble(), 0.75);
    QCOMPARE(margins.value("header").toDouble(), 0.3);
    QCOMPARE(margins.value("footer").toDouble(), 0.3);
    QCOMPARE(page.value("footer").toString(), QStringLiteral("Страница &P из &N"));

    // The used range the file states is the cells in use, never up to column XFD, though
    // every column keeps its look for cells never written.
    QCOMPARE(read.value("dimension").toString(), dimension);
    QCOMPARE(read.value("column_styles").toObject().value("Z").toObject().value("align").toString(),
             QStringLiteral("right"));

    // One font everywhere, the standard style's too: Arial 10, rows of its height.
    QCOMPARE(read.value("fonts").toArray(), QJsonArray{"Arial"});
    QCOMPARE(read.value("standard_font").toObject().value("name").toString(), QStringLiteral("Arial"));
    QCOMPARE(read.value("standard_font").toObject().value("size").toDouble(), 10.0);
    QCOMPARE(read.value("row_height").toObject().value("points").toDouble(), 12.75);
    QVERIFY(read.value("row_height").toObject().value("custom").toBool());
}

void TestReportPrint::bareSheetKeepsApplicationDefaults()
{
    ReportSheet s;
    s.SetCellText(QStringLiteral("B2"), QStringLiteral("x"));
    QTemporaryDir dir;
    const QJsonObject read = writeAndRead(s, dir);
    const QJsonObject page = read.value("page").toObject();
    QVERIFY(page.value("print_area").isNull());
    QVERIFY(!page.value("fit_to_page").toBool());
    QVERIFY(page.value("footer").isNull());
    QCOMPARE(read.value("dimension").toString(), QStringLiteral("B2"));
    QVERIFY(read.value("charts").toArray().isEmpty());
    QVERIFY(read.value("images").toArray().isEmpty());
}

void TestReportPrint::numbers()
{
    ReportSheet s;
    core::setSheetDefaults(s);
    s.setCellNumber(CellRange::cell(0, 0), 3, 0);
    s.setCellNumber(CellRange::cell(1, 1), 1234.5678, 2);
    s.setCellNumber(CellRange::cell(2, 1), -0.5, 2);
    s.MergeRange(QStringLiteral("B3:C3"));
    QTemporaryDir dir;
    const QJsonObject read = writeAndRead(s, dir);
    const QJsonObject numbers = read.value("numbers").toObject();
    QCOMPARE(numbers.keys(), (QStringList{"A1", "B2", "B3"}));
    QCOMPARE(numbers.value("A1").toObject().value("value").toDouble(), 3.0);
    QCOMPARE(numbers.value("A1").toObject().value("format").toString(), QStringLiteral("0"));
    QCOMPARE(numbers.value("B2").toObject().value("value").toDouble(), 1234.5678);
    QCOMPARE(numbers.value("B2").toObject().value("format").toString(), QStringLiteral("0.00"));
    QCOMPARE(numbers.value("B3").toObject().value("value").toDouble(), -0.5);
    QCOMPARE(read.value("merges").toArray(), QJsonArray{"B3:C3"});
    const QJsonObject b2 = read.value("cells").toObject().value("B2").toObject();
    QVERIFY(b2.value("bold").toBool());
    QCOMPARE(b2.value("align").toString(), QStringLiteral("right"));
}

// The chart a spreadsheet application shows: straight lines reading the data table's cells,
// in the sheet below the report; the table's figures worked out by hand.
void TestReportPrint::paybackChart_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("yearlySaving");
    QTest::addColumn<double>("worksCost");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QList<double>>("savings");

    QTest::newRow("heating, 2,67 years") << int(core::TeoMode::Heating) << 150.0 << 400.0
                                         << "Окупаемость работ. Система отопления"
                                         << QList<double>{0, 150, 300, 450, 600, 750};
    // Paid back in exactly 6 years, discounted in 8,45: up to year 10.
    QTest::newRow("hot water, discounted 8,45 years")
        << int(core::TeoMode::HotWater) << 125.0 << 750.0 << "Окупаемость работ. Система горячего водоснабжения"
        << QList<double>{0, 125, 250, 375, 500, 625, 750, 875, 1000, 1125, 1250};
    QList<double> thirty;
    for (int year = 0; year <= 30; ++year)
        thirty << year * 20.0; // 600 after 30 years, the works cost 1000
    QTest::newRow("both systems, not within 30 years")
        << int(core::TeoMode::Both) << 20.0 << 1000.0 << "Окупаемость работ. Система отопления и горячего водоснабжения"
        << thirty;
}

void TestReportPrint::paybackChart()
{
    QFETCH(int, mode);
    QFETCH(double, yearlySaving);
    QFETCH(double, worksCost);
    QFETCH(QString, title);
    QFETCH(QList<double>, savings);

    const QString name = QStringLiteral("ТЭОг. Город  ул. Улица д'10"); // quoted in references
    const int lines = 20;
    const ReportSheet sheet = core::teoReportSheet(name.mid(3), reportLines(lines), core::teoModeOfItem(mode),
                                                   core::TeoPayback{yearlySaving, worksCost, kOneYearHorizon});
    QTemporaryDir dir;
    const QJsonObject read = writeAndRead(sheet, dir);
    QVERIFY(!read.isEmpty());
    const QJsonArray charts = read.value("charts").toArray();
    QCOMPARE(charts.size(), 1);
    const QJsonObject chart = charts.first().toObject();
    QCOMPARE(chart.value("type").toString(), QStringLiteral("scatterChart"));
    QCOMPARE(chart.value("title").toString(), title);
    QCOMPARE(chart.value("x_title").toString(), QStringLiteral("Годы"));
    QCOMPARE(chart.value("y_title").toString(), QStringLiteral("тыс. руб."));
    QCOMPARE(chart.value("legend").toString(), QStringLiteral("b"));
    // The years as numbers from 0 to the last, up to 16 labels: 31 years every second year.
    const QJsonObject years = chart.value("x_axis").toObject();
    QCOMPARE(years.value("min").toDouble(), 0.0);
    QCOMPARE(years.value("max").toDouble(), double(savings.size() - 1));
    QCOMPARE(years.value("major_unit").toDouble(), savings.size() > 16 ? 2.0 : 1.0);
    // Over A:E from the second row below the report (one empty row between).
    QCOMPARE(chart.value("from").toString(), QStringLiteral("A%1").arg(lines + 2));
    const QJsonArray rect = chart.value("rect").toArray();
    QCOMPARE(rect.at(0).toDouble(), 0.0);
    QCOMPARE(rect.at(1).toDouble(), (lines + 1) * 17.0 + 2); // clear of the box's edges
    QCOMPARE(rect.at(2).toDouble(), 5.0 * columnPixels(14));
    QCOMPARE(rect.at(3).toDouble(), 18 * 17.0 - 4);

    const int caption = lines + 2 + 18;
    const int heading = caption + 1;
    const int first = heading + 1;
    const int last = first + static_cast<int>(savings.size()) - 1;
    const QJsonObject cells = read.value("cells").toObject();
    QCOMPARE(cells.value(QStringLiteral("A%1").arg(caption)).toObject().value("text").toString(),
             QStringLiteral("Данные графика окупаемости, тыс. руб."));
    QCOMPARE(cells.value(QStringLiteral("B%1").arg(heading)).toObject().value("text").toString(),
             QStringLiteral("Экономия нарастающим итогом"));
    QCOMPARE(cells.value(QStringLiteral("C%1").arg(heading)).toObject().value("text").toString(),
             QStringLiteral("Дисконтированная экономия нарастающим итогом"));
    QCOMPARE(cells.value(QStringLiteral("D%1").arg(heading)).toObject().value("text").toString(),
             QStringLiteral("Стоимость работ"));
    const QJsonObject numbers = read.value("numbers").toObject();
    double discounted = 0; // at 12 % with the tariff growing 5 % a year
    for (int year = 0; year < savings.size(); ++year) {
        const int row = first + year;
        if (year > 0)
            discounted += yearlySaving * std::pow(1.05, year - 1) / std::pow(1.12, year);
        QCOMPARE(numbers.value(QStringLiteral("A%1").arg(row)).toObject().value("value").toDouble(), double(year));
        QCOMPARE(numbers.value(QStringLiteral("B%1").arg(row)).toObject().value("value").toDouble(), savings.at(year));
        QVERIFY(qAbs(numbers.value(QStringLiteral("C%1").arg(row)).toObject().value("value").toDouble() - discounted)
                < 1e-9 * (1 + discounted));
        QCOMPARE(numbers.value(QStringLiteral("D%1").arg(row)).toObject().value("value").toDouble(), worksCost);
    }
    QCOMPARE(numbers.size(), 4 * static_cast<int>(savings.size()));

    const QString ref = QStringLiteral("'ТЭОг. Город  ул. Улица д''10'!");
    const QJsonArray series = chart.value("series").toArray();
    QCOMPARE(series.size(), 3);
    const QJsonObject saving = series.at(0).toObject();
    QCOMPARE(saving.value("name").toString(), ref + QStringLiteral("$B$%1").arg(heading));
    QCOMPARE(saving.value("categories").toString(), ref + QStringLiteral("$A$%1:$A$%2").arg(first).arg(last));
    QCOMPARE(saving.value("values").toString(), ref + QStringLiteral("$B$%1:$B$%2").arg(first).arg(last));
    QCOMPARE(saving.value("dash").toString(), QStringLiteral("solid"));
    QCOMPARE(saving.value("marker").toString(), QStringLiteral("circle"));
    const QJsonObject discountedSeries = series.at(1).toObject();
    QCOMPARE(discountedSeries.value("name").toString(), ref + QStringLiteral("$C$%1").arg(heading));
    QCOMPARE(discountedSeries.value("categories").toString(), saving.value("categories").toString());
    QCOMPARE(discountedSeries.value("values").toString(), ref + QStringLiteral("$C$%1:$C$%2").arg(first).arg(last));
    QCOMPARE(discountedSeries.value("dash").toString(), QStringLiteral("sysDot"));
    QCOMPARE(discountedSeries.value("marker").toString(), QStringLiteral("none"));
    const QJsonObject cost = series.at(2).toObject();
    QCOMPARE(cost.value("name").toString(), ref + QStringLiteral("$D$%1").arg(heading));
    QCOMPARE(cost.value("categories").toString(), saving.value("categories").toString());
    QCOMPARE(cost.value("values").toString(), ref + QStringLiteral("$D$%1:$D$%2").arg(first).arg(last));
    QCOMPARE(cost.value("dash").toString(), QStringLiteral("dash"));
    QCOMPARE(cost.value("marker").toString(), QStringLiteral("none"));

    // The saving crosses the cost where the payback is, and not within 30 years.
    const bool crosses = savings.last() > worksCost;
    QCOMPARE(crosses, worksCost / yearlySaving < 30);

    QCOMPARE(read.value("page").toObject().value("print_area").toString(), QStringLiteral("$A$1:$E$%1").arg(last));
}

// A chart that would run over the foot of the first page starts the second one, and so
// does one whose data table would.
void TestReportPrint::chartKeptWholeOnAPage()
{
    // A4 less the margins holds 10,19 inches: 57 rows of 12,75 points at full size, 56 of
    // them counted so that the applications' rounding never tips a chart over. The chart
    // with its table (years 0 to 5) takes 26 rows below the report's empty row, and its
    // heading row, whose headings wrap, counts as the 5 lines it holds: 30 lines.
    const struct {
        int lines;
        QJsonArray breaks; // rows that start a page
    } cases[] = {
        {10, {}},             // the chart in rows 12 to 29, the table down to row 37
        {25, {}},             // down to line 56: still on the first page
        {26, {28}},           // the table's last year would be on page 2: the chart starts page 2
        {40, {42}},           // the chart itself would cross
        {54, {56}}, {55, {}}, // the chart starts page 2 by itself
        {60, {}},             // the report runs onto page 2, the chart and table whole below it
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QJsonObject read = writeAndRead(
            core::teoReportSheet(QStringLiteral("Объект"), reportLines(c.lines), core::TeoMode::Heating, kShortStudy),
            dir);
        QCOMPARE(read.value("page").toObject().value("row_breaks").toArray(), c.breaks);
    }
}

void TestReportPrint::picture_data()
{
    QTest::addColumn<core::SelectionMode>("mode");
    QTest::addColumn<int>("width"); // of the picture file
    QTest::addColumn<int>("height");
    QTest::newRow("hydroelevator") << core::SelectionMode::Hydroelevator << 219 << 531;
    QTest::newRow("control valve") << core::SelectionMode::ControlValve << 243 << 579;
    QTest::newRow("mixing valve") << core::SelectionMode::MixingValve << 267 << 603;
    QTest::newRow("regulator") << core::SelectionMode::Regulator << 243 << 339;
}

// The family's picture inside D1:D10, beside the header and the inputs, proportions kept.
void TestReportPrint::picture()
{
    QFETCH(core::SelectionMode, mode);
    QFETCH(int, width);
    QFETCH(int, height);
    QTemporaryDir dir;
    const QJsonObject read = writeAndRead(core::buildSelectionReport(selectionInput(mode)), dir);
    const QJsonArray images = read.value("images").toArray();
    QCOMPARE(images.size(), 1);
    const QJsonObject image = images.first().toObject();
    QCOMPARE(image.value("format").toString(), QStringLiteral("jpeg"));
    QCOMPARE(image.value("size").toArray(), (QJsonArray{width, height}));
    QCOMPARE(image.value("from").toString(), QStringLiteral("D1"));
    const QJsonArray rect = image.value("rect").toArray();
    const double x = rect.at(0).toDouble(), y = rect.at(1).toDouble();
    const double w = rect.at(2).toDouble(), h = rect.at(3).toDouble();
    const double left = columnPixels(31) + columnPixels(14) + columnPixels(20); // A, B, C
    const double right = left + columnPixels(14);
    QVERIFY2(x >= left && x + w <= right, qPrintable(QStringLiteral("%1 %2").arg(x).arg(w)));
    QVERIFY2(y >= 0 && y + h <= 10 * 17, qPrintable(QStringLiteral("%1 %2").arg(y).arg(h)));
    QVERIFY2(qAbs(w / h - double(width) / height) < 0.02, qPrintable(QStringLiteral("%1x%2").arg(w).arg(h)));
    // As large as the box allows: it fills the box's height or its width.
    QVERIFY(h >= 10 * 17 - 8 || w >= columnPixels(14) - 8);
    QCOMPARE(qAbs((x - left) - (right - x - w)) <= 1.0, true); // centred across D
}

void TestReportPrint::fileNames_data()
{
    QTest::addColumn<core::SelectionMode>("mode");
    QTest::addColumn<QString>("start");
    QTest::newRow("hydroelevator") << core::SelectionMode::Hydroelevator << "Подбор_ЭНС_";
    QTest::newRow("control valve") << core::SelectionMode::ControlValve << "Подбор_ТВУ_";
    QTest::newRow("mixing valve") << core::SelectionMode::MixingValve << "Подбор_ДМВ_";
    QTest::newRow("regulator") << core::SelectionMode::Regulator << "Подбор_ЛДН_";
}

void TestReportPrint::fileNames()
{
    QFETCH(core::SelectionMode, mode);
    QFETCH(QString, start);
    testsupport::WorkbookCapture capture;
    core::setClockForTesting([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); });
    const core::Result<QString> shown = spreadsheet::ShowSpreadsheet(core::buildSelectionReport(selectionInput(mode)),
                                                                     {}, capture.handOff);
    core::setClockForTesting({});
    QVERIFY2(shown.ok(), qPrintable(shown.reason()));
    const QString file = QFileInfo(*shown).fileName();
    QVERIFY2(
        QRegularExpression(QStringLiteral("^") + start + QStringLiteral("2024-03-05_14-07-09_[a-z0-9]{10}\\.xlsx$"))
            .match(file)
            .hasMatch(),
        qPrintable(file));
    QCOMPARE(testsupport::firstSheet(testsupport::readWorkbook(*shown)).value("name").toString(),
             QStringLiteral("Подбор ЭНС"));
}

QTEST_MAIN(TestReportPrint)
#include "tst_reportprint.moc"
