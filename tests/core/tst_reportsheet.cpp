// The report sheet answers what the spreadsheet application would show, whatever the order
// in which a report sets texts, merges, alignments, bold and widths.

#include "core/report/reportsheet.h"

#include <QtTest>

using core::CellRange;
using core::HAlign;
using core::ReportSheet;

namespace {

// Runs a little script of operations:
//   "defaults"            setSheetDefaults
//   "T <range> <text>"    SetCellText (the text is the rest of the line, may be empty)
//   "M <range>"           MergeRange
//   "L|C|R <range>"       AlignRange left / centre / right ("*" is the whole sheet)
//   "B <range>"           SetRangeBold
//   "W <range> <width>"   SetColumnWidth
ReportSheet run(const QStringList& ops)
{
    // The script starts on the sheet OpenReportSheet returns, without the report defaults, so a
    // script that needs bold, right alignment and width 14 has to name "defaults" itself, at the
    // point where it should take effect.
    ReportSheet s = core::OpenReportSheet();
    for (const QString& op : ops) {
        if (op == QLatin1String("defaults")) {
            core::setSheetDefaults(s);
            continue;
        }
        // section cuts at each single blank and keeps empty fields, so further blanks stay in the
        // text. For "T A1  two blanks  " kind is "T", rangeText is "A1" and rest is " two blanks
        // ": the first blank after A1 separates, the second belongs to the text.
        const QString kind = op.section(u' ', 0, 0);
        const QString rangeText = op.section(u' ', 1, 1);
        const QString rest = op.section(u' ', 2);
        // "*" becomes the whole sheet here and never reaches parse. Any other range must be one
        // that parse accepts, because the optional is dereferenced without a check; ranges meant
        // to be refused are tested directly in badRangeRefused, not through a script.
        const CellRange range = rangeText == QLatin1String("*") ? CellRange::all() : *CellRange::parse(rangeText);
        if (kind == QLatin1String("T"))
            s.SetCellText(range, rest);
        else if (kind == QLatin1String("M"))
            s.MergeRange(range);
        else if (kind == QLatin1String("L"))
            s.AlignRange(range, HAlign::Left);
        else if (kind == QLatin1String("C"))
            s.AlignRange(range, HAlign::Center);
        else if (kind == QLatin1String("R"))
            s.AlignRange(range, HAlign::Right);
        else if (kind == QLatin1String("B"))
            s.SetRangeBold(range);
        else if (kind == QLatin1String("W"))
            s.SetColumnWidth(range, rest.toDouble());
        else
            qFatal("unknown operation %s", qPrintable(op));
    }
    return s;
}

// The data rows state the expected alignment as a word, and QCOMPARE prints both words when they
// differ. A value that is neither Left nor Center comes out as "right".
QString alignName(HAlign a)
{
    return a == HAlign::Left  ? QStringLiteral("left")
        : a == HAlign::Center ? QStringLiteral("center")
                              : QStringLiteral("right");
}

QStringList mergeNames(const ReportSheet& s)
{
    QStringList names;
    for (const CellRange& m : s.merges())
        names << m.toA1();
    return names;
}

} // namespace

class TestReportSheet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls a _data slot first and then runs the slot of the same name once for each of
    // its rows, so the two names have to stay in step.
    void cells_data();
    void cells();
    void widths_data();
    void widths();
    void overlappingMergeRefused_data();
    void overlappingMergeRefused();
    void badRangeRefused_data();
    void badRangeRefused();
    void sheetName_data();
    void sheetName();
    void rangeTexts_data();
    void rangeTexts();
    void cellsOutsideShowNothing_data();
    void cellsOutsideShowNothing();
};

// A row is a script, one cell to ask about, and the answers: text, bold and alignment for that
// cell, merges and written cells for the whole sheet. The values must follow the order of the
// addColumn calls.
void TestReportSheet::cells_data()
{
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("align");
    QTest::addColumn<QStringList>("merges");
    QTest::addColumn<QStringList>("textCells");

    QTest::newRow("fresh sheet: general alignment shows text left, not bold")
        << QStringList{"T A1 x"} << "A1"
        << "x" << false << "left" << QStringList{} << QStringList{"A1"};
    // Z100 has no entry of its own, yet it is bold and right aligned: the defaults reach the whole
    // sheet, while textCells still lists A1 alone.
    QTest::newRow("defaults hold for a cell never written")
        << QStringList{"defaults", "T A1 x"} << "Z100"
        << "" << true << "right" << QStringList{} << QStringList{"A1"};
    // This row and the next two put text, merge and alignment in three different orders. The
    // merged cell must end up with its text and the alignment asked for each time, not with the
    // default right.
    QTest::newRow("text, then merge, then align (result list line)")
        << QStringList{"defaults", "T A13 строка", "M A13:C13", "L A13:C13"} << "A13"
        << "строка" << true << "left" << QStringList{"A13:C13"} << QStringList{"A13"};
    QTest::newRow("align, merge, then text into the first cell (title)")
        << QStringList{"defaults", "C A1:C1", "M A1:C1", "T A1 Заголовок"} << "A1"
        << "Заголовок" << true << "center" << QStringList{"A1:C1"} << QStringList{"A1"};
    QTest::newRow("merge, align, then text (heading row)")
        << QStringList{"defaults", "M A3:C3", "C A3:C3", "T A3 СВЕДЕНИЯ"} << "A3"
        << "СВЕДЕНИЯ" << true << "center" << QStringList{"A3:C3"} << QStringList{"A3"};
    QTest::newRow("text into the merged range fills the merged cell")
        << QStringList{"M A1:C1", "T A1:C1 Заголовок"} << "A1"
        << "Заголовок" << false << "left" << QStringList{"A1:C1"} << QStringList{"A1"};
    // C1 answers centre although only A1 was centred and the defaults put C1 on the right, so a
    // covered cell takes its format from the first cell of the merge.
    QTest::newRow("a covered cell shows nothing of its own")
        << QStringList{"defaults", "T A1 t", "C A1", "M A1:C1"} << "C1"
        << "" << true << "center" << QStringList{"A1:C1"} << QStringList{"A1"};
    QTest::newRow("alignment of the first cell after merging is the merged cell's")
        << QStringList{"defaults", "M A5:E5", "T A5 x", "L A5"} << "E5"
        << "" << true << "left" << QStringList{"A5:E5"} << QStringList{"A5"};
    // The merge drops B1's "b", while C1 lies outside it and keeps its text.
    QTest::newRow("merging keeps the first cell's text only")
        << QStringList{"T A1 a", "T B1 b", "T C1 c", "M A1:B1"} << "A1"
        << "a" << false << "left" << QStringList{"A1:B1"} << QStringList{"A1", "C1"};
    QTest::newRow("text aimed at a covered cell is not shown")
        << QStringList{"M A1:C1", "T B1 потеряно"} << "B1"
        << "" << false << "left" << QStringList{"A1:C1"} << QStringList{};
    QTest::newRow("later alignment overrides earlier")
        << QStringList{"defaults", "T B6 0,08", "C B6", "L B6"} << "B6"
        << "0,08" << true << "left" << QStringList{} << QStringList{"B6"};
    // The last call wins however wide its range is: right for the whole sheet replaces the centre
    // set on B6 before it.
    QTest::newRow("whole-sheet alignment after a cell's overrides it")
        << QStringList{"T B6 0,08", "C B6", "R *"} << "B6"
        << "0,08" << false << "right" << QStringList{} << QStringList{"B6"};
    QTest::newRow("bold on a cell only") << QStringList{"T A1 a", "T A2 b", "B A2"} << "A1"
                                         << "a" << false << "left" << QStringList{} << QStringList{"A1", "A2"};
    QTest::newRow("identical merge kept once") << QStringList{"M A1:C1", "T A1 x", "M A1:C1"} << "A1"
                                               << "x" << false << "left" << QStringList{"A1:C1"} << QStringList{"A1"};
    QTest::newRow("merging one cell changes nothing") << QStringList{"T A1 x", "M A1"} << "A1"
                                                      << "x" << false << "left" << QStringList{} << QStringList{"A1"};
    QTest::newRow("later text replaces earlier, blanks kept")
        << QStringList{"T A1 x", "T A1  two blanks  "} << "A1"
        << " two blanks  " << false << "left" << QStringList{} << QStringList{"A1"};
}

void TestReportSheet::cells()
{
    QFETCH(QStringList, ops);
    QFETCH(QString, cell);
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(QString, align);
    QFETCH(QStringList, merges);
    QFETCH(QStringList, textCells);

    const ReportSheet s = run(ops);
    // parse gives zero-based indices, A1 being row 0 and column 0. The lookup by number and the
    // lookup by name must return the same text.
    const CellRange c = *CellRange::parse(cell);
    QCOMPARE(s.text(c.firstRow, c.firstCol), text);
    QCOMPARE(s.text(cell), text);
    QCOMPARE(s.isBold(c.firstRow, c.firstCol), bold);
    QCOMPARE(alignName(s.alignment(c.firstRow, c.firstCol)), align);
    QCOMPARE(mergeNames(s), merges);
    // The names are compared as a list, so the order in which textCells gives the cells counts
    // too.
    QStringList written;
    for (const auto& [row, col] : s.textCells())
        written << core::cellName(row, col);
    QCOMPARE(written, textCells);
}

void TestReportSheet::widths_data()
{
    QTest::addColumn<QStringList>("ops");
    // The four widths stand for columns A to D; a column the script does not name shows what the
    // sheet falls back to.
    QTest::addColumn<QList<double>>("widthsAtoD");

    QTest::newRow("application default") << QStringList{} << QList<double>{8.43, 8.43, 8.43, 8.43};
    QTest::newRow("sheet defaults") << QStringList{"defaults"} << QList<double>{14, 14, 14, 14};
    QTest::newRow("selection report widths")
        << QStringList{"defaults", "W A:A 31", "W C:C 20"} << QList<double>{31, 14, 20, 14};
    QTest::newRow("questionnaire widths by cell")
        << QStringList{"defaults", "W A1 70", "W B1 20", "W C1 31"} << QList<double>{70, 20, 31, 14};
    // The rows of the range play no part: B2:C9 sets B and C, while A and D stay at 8.43.
    QTest::newRow("a range sets each of its columns") << QStringList{"W B2:C9 20"} << QList<double>{8.43, 20, 20, 8.43};
    // The defaults also cover columns set earlier, so A falls from 31 back to 14. A report has to
    // set the defaults before its own widths.
    QTest::newRow("later whole-sheet width overrides")
        << QStringList{"W A:A 31", "defaults"} << QList<double>{14, 14, 14, 14};
}

void TestReportSheet::widths()
{
    QFETCH(QStringList, ops);
    QFETCH(QList<double>, widthsAtoD);
    const ReportSheet s = run(ops);
    // The index in the list is the zero-based column number. QCOMPARE allows doubles a small
    // relative difference.
    for (int col = 0; col < widthsAtoD.size(); ++col)
        QCOMPARE(s.columnWidth(col), widthsAtoD[col]);
}

// Two ranges that share a cell are refused unless they are identical; ranges that merely touch
// share no cell and both stay.
void TestReportSheet::overlappingMergeRefused_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("refused");

    QTest::newRow("shifted") << "A1:C1"
                             << "B1:D1" << true;
    QTest::newRow("inside") << "A1:C1"
                            << "A1:B1" << true;
    // The second range holds the first whole while none of its own corners lies in B2:B3, so a
    // check of those corners alone would miss the overlap.
    QTest::newRow("around") << "B2:B3"
                            << "A1:C5" << true;
    QTest::newRow("corner") << "A1:C2"
                            << "C2:D3" << true;
    QTest::newRow("next row") << "A1:C1"
                              << "A2:C2" << false;
    QTest::newRow("next column") << "A1:C1"
                                 << "D1:E1" << false;
    QTest::newRow("same range") << "A13:C13"
                                << "A13:C13" << false;
}

void TestReportSheet::overlappingMergeRefused()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, refused);
    ReportSheet s;
    s.MergeRange(first);
    if (refused) {
        QVERIFY_THROWS_EXCEPTION(core::SheetError, s.MergeRange(second));
        QCOMPARE(mergeNames(s), QStringList{first}); // the sheet stays as it was
    } else {
        s.MergeRange(second);
        // Repeating the first merge leaves one entry, a neighbouring range adds a second.
        QCOMPARE(mergeNames(s).size(), first == second ? 1 : 2);
    }
}

void TestReportSheet::badRangeRefused_data()
{
    QTest::addColumn<QString>("range");
    QTest::newRow("empty") << "";
    QTest::newRow("digits first") << "1A";
    QTest::newRow("row zero") << "A0";
    QTest::newRow("cell and column mixed") << "A1:B";
    QTest::newRow("three parts") << "A1:B2:C3";
    QTest::newRow("too many letters") << "AAAA1";
    // XFD is column 16384, the last one, so XFE would be 16385.
    QTest::newRow("column beyond XFD") << "XFE1";
    QTest::newRow("row beyond the sheet") << "A1048577";
    QTest::newRow("Cyrillic letters") << "А1"; // Cyrillic А
}

void TestReportSheet::badRangeRefused()
{
    QFETCH(QString, range);
    ReportSheet s;
    // The three setters get the same text and each must throw by itself; a check in one of them
    // would not cover the others.
    QVERIFY_THROWS_EXCEPTION(core::SheetError, s.SetCellText(range, QStringLiteral("x")));
    QVERIFY_THROWS_EXCEPTION(core::SheetError, s.MergeRange(range));
    QVERIFY_THROWS_EXCEPTION(core::SheetError, s.AlignRange(range, HAlign::Left));
    QVERIFY(s.textCells().isEmpty());
}

void TestReportSheet::sheetName_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("expected");
    // The letter takes one UTF-16 unit, so left(31) has exactly the length the sheet name may
    // have.
    const QString letters120 = QString(120, QChar(u'Щ'));
    QTest::newRow("selection unchanged") << "Подбор ЭНС"
                                         << "Подбор ЭНС";
    QTest::newRow("feasibility default unchanged") << "ТЭОг. Город  ул. Улица д. 10"
                                                   << "ТЭОг. Город  ул. Улица д. 10";
    QTest::newRow("exactly 31 unchanged") << letters120.left(31) << letters120.left(31);
    QTest::newRow("120 cut to 31") << letters120 << letters120.left(31);
    // Each forbidden character becomes one underscore and the length stays the same: "]:" turns
    // into two.
    QTest::newRow("forbidden characters") << "[a]:b*c?d/e\\f"
                                          << "_a__b_c_d_e_f";
    // Three letters and 40 slashes make 43 characters; the cut to 31 leaves the letters and 28
    // underscores.
    QTest::newRow("replaced, then cut") << "ТЭО" + QString(40, QChar(u'/')) << "ТЭО" + QString(28, QChar(u'_'));
    QTest::newRow("apostrophe at an end") << "'ТЭО'"
                                          << "_ТЭО_";
    // Thirty letters and a character of two UTF-16 units make 32. A cut at 31 would leave half of
    // the pair, so the whole character goes and 30 remain.
    QTest::newRow("character outside the BMP not split")
        << QString(30, QChar(u'a')) + QString::fromUtf8("\xF0\x9F\x8F\xA0") << QString(30, QChar(u'a'));
}

void TestReportSheet::sheetName()
{
    QFETCH(QString, given);
    QFETCH(QString, expected);
    ReportSheet s;
    s.SetSheetName(given);
    QCOMPARE(s.sheetName(), expected);
    QCOMPARE(core::sanitizeSheetName(expected), expected); // stable
}

void TestReportSheet::rangeTexts_data()
{
    QTest::addColumn<QString>("a1");
    QTest::addColumn<QString>("normal");
    QTest::newRow("cell") << "a12"
                          << "A12";
    // The corners are put in order, so firstRow and firstCol hold the smaller indices whichever
    // corner was typed first.
    QTest::newRow("range reversed") << "C13:A13"
                                    << "A13:C13";
    QTest::newRow("whole column") << "B:B"
                                  << "B:B";
    QTest::newRow("two letters") << "AA1:AB2"
                                 << "AA1:AB2";
    QTest::newRow("blanks around") << " A1 "
                                   << "A1";
}

void TestReportSheet::rangeTexts()
{
    QFETCH(QString, a1);
    QFETCH(QString, normal);
    const auto r = CellRange::parse(a1);
    // A failed parse ends the case here, before r is dereferenced.
    QVERIFY(r.has_value());
    QCOMPARE(r->toA1(), normal);
}

void TestReportSheet::cellsOutsideShowNothing_data()
{
    // Cells past the sheet's edges, among them ones whose place in the cell store would
    // otherwise fall on a written cell (A1, B2, XFD1048576).
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    // With 65536 places to a row, row 0 and column 65536 would give the same place as row 1 and
    // column 0, which is A2.
    QTest::newRow("column 65536 past A2") << 0 << 65536;
    QTest::newRow("column 37*65536+1 past B38") << 0 << 37 * 65536 + 1;
    QTest::newRow("column 65537 in row 2 past B2") << 1 << 65537;
    // kMaxCol and kMaxRow are the last valid zero-based indices, so one more is the first outside.
    QTest::newRow("first column past the last") << 0 << CellRange::kMaxCol + 1;
    QTest::newRow("row past the last") << CellRange::kMaxRow + 1 << 0;
    QTest::newRow("negative column") << 1 << -1;
    QTest::newRow("negative row") << -1 << 0;
    QTest::newRow("both negative") << -1 << -1;
}

void TestReportSheet::cellsOutsideShowNothing()
{
    QFETCH(int, row);
    QFETCH(int, col);
    ReportSheet s;
    // These cells hold text so that a lookup landing on the wrong place finds something and fails,
    // instead of passing by chance.
    for (const char* cell : {"A1", "A2", "B2", "B3", "B38", "XFD1048576"})
        s.SetCellText(QString::fromLatin1(cell), QStringLiteral("текст"));
    // A null and an empty QString compare equal, so this line checks what is shown and hasText
    // checks that no text is recorded there.
    QCOMPARE(s.text(row, col), QString());
    QVERIFY(!s.hasText(row, col));
    QCOMPARE(s.textCells().size(), 6);
}

// The tests need no window, so a QCoreApplication is enough. The .moc include has to follow,
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestReportSheet)
#include "tst_reportsheet.moc"
