// The selection report sheet built from the window's texts and the result lines.

#include "core/report/reportsheet.h"
#include "core/selection/selectionreport.h"

#include <QTest>

using core::HAlign;

namespace {

// The common input of the tests, with the result lines left to the caller. The medium, the
// pressures' basis and the valve's place are not set, so cells() also checks what the report shows
// for their initial values: water and absolute pressures.
core::SelectionReportInput sampleInput(const QStringList& lines)
{
    core::SelectionReportInput in;
    using In = core::SelectionInput;
    in.mode = core::SelectionMode::Hydroelevator;
    in.inputs[In::InletPressure] = {QStringLiteral("6"), 3, QStringLiteral("кг/см2")};
    // The outlet has a different unit from the inlet, so a report that took the unit of the wrong
    // row would fail at C6 or C7.
    in.inputs[In::OutletPressure] = {QStringLiteral("3"), 1, QStringLiteral("Бар")};
    // The temperatures get a text but no unit; the report joins them as "150/70" in B8 and leaves
    // C8 empty.
    in.inputs[In::SupplyTemperature].text = QStringLiteral("150");
    in.inputs[In::ReturnTemperature].text = QStringLiteral("70");
    in.inputs[In::Load] = {QStringLiteral("0,5"), 2, QStringLiteral("Гкал/час")};
    in.inputs[In::Resistance] = {QStringLiteral("1,5"), 1, QStringLiteral("М.в,стб.")};
    in.resultLines = lines;
    // The one-digit day, month and hour show the format: day and month are padded to 05.03, the
    // hour stays 9, minutes and seconds are padded to 07:03.
    in.moment = QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3));
    return in;
}

// The second line is empty on purpose of the row count: it must keep a merged row of its own, not
// be skipped.
const QStringList kLines{"Расход сетевой воды на отопление = 6,23 т/час", "",
                         "Результат подбора:", "Для Ваших параметров подходит регулирующий гидроэлеватор ЭНС-03"};

} // namespace

class TestSelectionReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cells_data();
    void cells();
    void resultRows();
    void emptyResult();
    void listRows_data();
    void listRows();
    void layout();
};

void TestSelectionReport::cells_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("align");

    // The expected alignment travels through the data table as an int, and cells() converts the
    // sheet's answer the same way before comparing.
    const int L = int(HAlign::Left), C = int(HAlign::Center), R = int(HAlign::Right);
    QTest::newRow("A1") << "A1"
                        << "Регулирующий гидроэлеватор" << C;
    QTest::newRow("A2") << "A2"
                        << "Дата подбора 05.03.2024 время подбора 9:07:03" << C;
    // An empty cell still has a format: where the report sets none, the sheet's default right
    // alignment shows, here as in C8.
    QTest::newRow("A3") << "A3"
                        << "" << R;
    QTest::newRow("A4") << "A4"
                        << "Исходные параметры: " << R;
    QTest::newRow("A5") << "A5"
                        << "" << R;
    QTest::newRow("A6") << "A6"
                        << "Давление на входе системы: " << R;
    // In the rows of numbers the label stays right, the value is centred and the unit is left, so
    // each column needs its own check.
    QTest::newRow("B6") << "B6"
                        << "6" << C;
    QTest::newRow("C6") << "C6"
                        << "кг/см2" << L;
    QTest::newRow("A7") << "A7"
                        << "Давление на выходе системы: " << R;
    QTest::newRow("B7") << "B7"
                        << "3" << C;
    QTest::newRow("C7") << "C7"
                        << "Бар" << L;
    QTest::newRow("A8") << "A8"
                        << "Температурный график: " << R;
    QTest::newRow("B8") << "B8"
                        << "150/70" << C;
    QTest::newRow("C8") << "C8"
                        << "" << R;
    QTest::newRow("A9") << "A9"
                        << "Тепловая нагрузка: " << R;
    QTest::newRow("B9") << "B9"
                        << "0,5" << C;
    QTest::newRow("C9") << "C9"
                        << "Гкал/час" << L;
    QTest::newRow("A10") << "A10"
                         << "Сопротивление системы: " << R;
    QTest::newRow("B10") << "B10"
                         << "1,5" << C;
    QTest::newRow("C10") << "C10"
                         << "М.в,стб." << L;
    // The lists after the numbers: the medium and the pressures' basis in every family, each
    // chosen item across B:C; the family's own row (13) is empty for the hydroelevator.
    QTest::newRow("A11") << "A11"
                         << "Среда для подбора: " << R;
    QTest::newRow("B11") << "B11"
                         << "Вода" << L;
    QTest::newRow("A12") << "A12"
                         << "Давления заданы: " << R;
    QTest::newRow("B12") << "B12"
                         << "абсолютные" << L;
    QTest::newRow("A13") << "A13"
                         << "" << R;
    QTest::newRow("A14") << "A14"
                         << "" << R;
    // This heading is the last fixed row; the result lines follow from A16.
    QTest::newRow("A15") << "A15"
                         << "Промежуточные расчеты: " << R;
}

void TestSelectionReport::cells()
{
    QFETCH(QString, cell);
    QFETCH(QString, text);
    QFETCH(int, align);

    const core::ReportSheet sheet = core::buildSelectionReport(sampleInput(kLines));
    const auto range = core::CellRange::parse(cell);
    // A mistyped cell name in the data ends the case here, before range is dereferenced.
    QVERIFY(range);
    QCOMPARE(sheet.text(cell), text);
    QCOMPARE(int(sheet.alignment(range->firstRow, range->firstCol)), align);
    // Bold is expected of the empty cells too, since it comes from the whole sheet and not from
    // the text.
    QVERIFY(sheet.isBold(range->firstRow, range->firstCol));
}

void TestSelectionReport::resultRows()
{
    const core::ReportSheet sheet = core::buildSelectionReport(sampleInput(kLines));
    for (int k = 0; k < kLines.size(); ++k) {
        const int row = 15 + k; // A16 on
        QCOMPARE(sheet.text(row, 0), kLines[k]);
        // The line is written in column A alone and spreads over B and C through the merge checked
        // below.
        QVERIFY(!sheet.hasText(row, 1));
        QVERIFY(!sheet.hasText(row, 2));
        // mergeAt returns an optional, and QCOMPARE wants the same type on both sides. The range
        // is first row, first column, last row, last column: for k = 0 it is {15, 0, 15, 2}, or
        // A16:C16.
        QCOMPARE(sheet.mergeAt(row, 0), std::optional(core::CellRange{row, 0, row, 2}));
        QCOMPARE(sheet.alignment(row, 0), HAlign::Left);
        QVERIFY(sheet.isBold(row, 0));
    }
    // Fifteen fixed rows and four lines make 19, the empty line included.
    QCOMPARE(sheet.rowCount(), 15 + kLines.size());
    // nothing merged below the last line
    QVERIFY(!sheet.mergeAt(15 + kLines.size(), 0));
}

void TestSelectionReport::emptyResult()
{
    const core::ReportSheet sheet = core::buildSelectionReport(sampleInput({}));
    // Without result lines the sheet ends with the heading in row 15; no blank result row is
    // added.
    QCOMPARE(sheet.rowCount(), 15);
    QCOMPARE(sheet.merges().size(), 2 + 2); // the title, the date line, the two lists' items
    QCOMPARE(sheet.text("A15"), QStringLiteral("Промежуточные расчеты: "));
}

// The medium, the pressures' basis and the family's own list as the window shows them: the
// list's item across B:C, left; the valve's place only for the control valve with water, the
// regulator's type and range in the same row for the regulator.
void TestSelectionReport::listRows_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("medium");
    QTest::addColumn<int>("basis");
    QTest::addColumn<int>("place");
    QTest::addColumn<QStringList>("rows"); // A11 B11 A12 B12 A13 B13

    using M = core::SelectionMode;
    // The place is set to 1 here, as for the mixing valve below, yet row 13 must stay empty: the
    // report goes by the family, not by whether a place was chosen.
    QTest::newRow("hydroelevator") << int(M::Hydroelevator) << 0 << 1 << 1
                                   << QStringList{"Среда для подбора: ",       "Вода", "Давления заданы: ",
                                                  "избыточные (по манометру)", "",     ""};
    // The two water rows differ in basis and place, so both items of each list are seen: place 0
    // is the supply pipe, place 1 the return pipe.
    QTest::newRow("valve, water, supply")
        << int(M::ControlValve) << 0 << 0 << 0 << QStringList{"Среда для подбора: ", "Вода",
                                                              "Давления заданы: ",   "абсолютные",
                                                              "Клапан установлен: ", "на подающем трубопроводе"};
    QTest::newRow("valve, water, return")
        << int(M::ControlValve) << 0 << 1 << 1 << QStringList{"Среда для подбора: ", "Вода",
                                                              "Давления заданы: ",   "избыточные (по манометру)",
                                                              "Клапан установлен: ", "на обратном трубопроводе"};
    // The same family and place as the row above, but steam as the medium is enough to empty row
    // 13.
    QTest::newRow("valve, steam: no place")
        << int(M::ControlValve) << 1 << 1 << 1
        << QStringList{"Среда для подбора: ", "Пар", "Давления заданы: ", "избыточные (по манометру)", "", ""};
    QTest::newRow("mixing valve") << int(M::MixingValve) << 0 << 0 << 1
                                  << QStringList{
                                         "Среда для подбора: ", "Вода", "Давления заданы: ", "абсолютные", "", ""};
    // The regulator's type and range form one text in A13, so B13 is expected empty, unlike the
    // valve's row with its label and item apart.
    QTest::newRow("regulator") << int(M::Regulator) << 0 << 1 << 1
                               << QStringList{"Среда для подбора: ",
                                              "Вода",
                                              "Давления заданы: ",
                                              "избыточные (по манометру)",
                                              "Регулятор: ЛМ-1, от 0,1 МПа до 0,4 МПа",
                                              ""};
}

void TestSelectionReport::listRows()
{
    QFETCH(int, mode);
    QFETCH(int, medium);
    QFETCH(int, basis);
    QFETCH(int, place);
    QFETCH(QStringList, rows);

    core::SelectionReportInput in = sampleInput(kLines);
    using In = core::SelectionInput;
    in.mode = core::SelectionMode(mode);
    in.inputs[In::Medium] = {{}, medium, medium ? QStringLiteral("Пар") : QStringLiteral("Вода")};
    // Only the item number is given for the basis, the place and the regulator's type. The wording
    // the rows expect, such as "ЛМ-1" for type 2, has to come from the report itself.
    in.inputs[In::PressureBasis].item = basis;
    in.inputs[In::ValvePlace].item = place;
    in.inputs[In::RegulatorType] = {{}, 2, {}};
    in.inputs[In::SettingRange] = {{}, 2, QStringLiteral("от 0,1 МПа до 0,4 МПа")};
    const core::ReportSheet sheet = core::buildSelectionReport(in);
    QStringList shown;
    // Zero-based rows 10 to 12 are sheet rows 11 to 13; columns A and B of each give the six texts
    // in the order of the data.
    for (int row = 10; row <= 12; ++row)
        shown << sheet.text(row, 0) << sheet.text(row, 1);
    QCOMPARE(shown, rows);
    for (int row = 10; row <= 12; ++row) {
        // Without an item in B there is no B:C merge to check. That holds for an unused row 13 and
        // for the regulator, whose merge starts in A and is checked after the loop.
        if (!sheet.hasText(row, 1))
            continue;
        QCOMPARE(sheet.mergeAt(row, 1), std::optional(core::CellRange{row, 1, row, 2}));
        QCOMPARE(sheet.alignment(row, 1), HAlign::Left);
        QCOMPARE(sheet.alignment(row, 0), HAlign::Right);
    }
    if (mode == int(core::SelectionMode::Regulator)) {
        QCOMPARE(sheet.mergeAt(12, 0), std::optional(core::CellRange{12, 0, 12, 2}));
        QCOMPARE(sheet.alignment(12, 0), HAlign::Left);
    }
    // The numbers' rows and the results stay where they are in every family.
    QCOMPARE(sheet.text("A6"), QStringLiteral("Давление на входе системы: "));
    // With steam the resistance label disappears, but its row stays as a blank, so the headings
    // and results below do not move up.
    QCOMPARE(sheet.text("A10"), medium ? QString() : QStringLiteral("Сопротивление системы: "));
    QCOMPARE(sheet.text("A14"), QString());
    QCOMPARE(sheet.text("A15"), QStringLiteral("Промежуточные расчеты: "));
    QCOMPARE(sheet.text("A16"), kLines.first());
}

void TestSelectionReport::layout()
{
    const core::ReportSheet sheet = core::buildSelectionReport(sampleInput(kLines));
    QCOMPARE(sheet.sheetName(), QStringLiteral("Подбор ЭНС"));
    // Widths are asked by zero-based column: A and C have widths of their own, B and D show the
    // default 14.
    QCOMPARE(sheet.columnWidth(0), 31.0);
    QCOMPARE(sheet.columnWidth(1), 14.0);
    QCOMPARE(sheet.columnWidth(2), 20.0);
    QCOMPARE(sheet.columnWidth(3), 14.0);
    QCOMPARE(sheet.mergeAt(0, 0), std::optional(core::CellRange{0, 0, 0, 2}));
    QCOMPARE(sheet.mergeAt(1, 0), std::optional(core::CellRange{1, 0, 1, 2}));
    // The title, the date line, two list items and four result lines make eight merges.
    QCOMPARE(sheet.merges().size(), 2 + 2 + kLines.size()); // the two lists' items too
    // Row 40 and column 10 is K41, far outside the report's texts, so bold and right alignment
    // there can come only from the sheet's defaults.
    QVERIFY(sheet.isBold(40, 10));                          // the whole sheet
    QCOMPARE(sheet.alignment(40, 10), HAlign::Right);
}

// Building a sheet needs no window, so the test runs with a QCoreApplication and no display.
QTEST_GUILESS_MAIN(TestSelectionReport)
#include "tst_selectionreport.moc"
