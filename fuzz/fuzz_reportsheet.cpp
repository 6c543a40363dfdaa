// The report sheet over any sequence of operations on any ranges: an operation either
// takes effect or raises SheetError (a range text that names no cells, an overlapping
// merge, text into too large a range), and afterwards the sheet still answers as a
// spreadsheet would: merges never overlap, covered cells show no text, a range reads back
// from its own A1 text, the name is one the applications accept.

#include "fuzzinput.h"

#include "core/report/reportsheet.h"

namespace {

// A range text: mostly well-formed ones near the top left (where the reports write),
// sometimes far out or whole columns, sometimes any text at all.
QString rangeText(fuzz::Input& in)
{
    // Near cells lie in columns 0 to 11 and rows 0 to 63, so the ranges of different steps can
    // meet and overlap. A far cell is one of the last four columns or rows, or anything up to
    // column 255 * 64 + 63 = 16383 and row 0x1FFFFF = 2097151. The mask also clears the sign bit,
    // so a negative int32 still gives a row of 0 or more.
    const auto cell = [&](bool far) {
        const int col = far ? in.choice(2) ? core::CellRange::kMaxCol - in.choice(4) : in.byte() * 64 + in.byte() % 64
                            : in.choice(12);
        const int row = far ? in.choice(2) ? core::CellRange::kMaxRow - in.choice(4) : in.int32() & 0x1FFFFF
                            : in.choice(64);
        return core::cellName(row, col);
    };
    switch (in.choice(6)) {
    case 0:
        return cell(false);
    case 1:
        return cell(false) + QLatin1Char(':') + cell(false);
    case 2:
        // The first corner is far while the second may be near, so the corners can come in reverse
        // order; checkRangeText accepts only a range whose first row and column do not exceed the
        // last.
        return cell(true) + QLatin1Char(':') + cell(in.choice(2));
    case 3:
        // The second column is at times kMaxCol - 1, kMaxCol or kMaxCol + 1, so these texts fall
        // on both sides of the sheet's edge.
        return core::columnName(in.choice(30)) + QLatin1Char(':')
            + core::columnName(in.choice(2) ? in.choice(30) : core::CellRange::kMaxCol + in.choice(3) - 1);
    case 4: {
        // A well-formed text spoiled in one place.
        QString t = cell(false) + QLatin1Char(':') + cell(false);
        // The colon alone keeps the text from being empty, so there is at least one position to
        // choose.
        const int at = in.choice(static_cast<int>(t.size()));
        // On one choice of four the 0x400 bit moves the character into the Cyrillic block: byte
        // 0x10 becomes U+0410, which looks like the Latin A but is another character.
        t[at] = QChar(static_cast<char16_t>(in.byte() | (in.choice(4) == 0 ? 0x400 : 0)));
        return t;
    }
    default:
        return in.text(24);
    }
}

// Refusing a text is a fair answer and ends the check. An accepted one must give ordered corners
// inside the sheet, whatever order they were written in.
void checkRangeText(const QString& text)
{
    const std::optional<core::CellRange> r = core::CellRange::parse(text);
    if (!r)
        return;
    if (r->firstRow < 0 || r->firstCol < 0 || r->firstRow > r->lastRow || r->firstCol > r->lastCol
        || r->lastRow > core::CellRange::kMaxRow || r->lastCol > core::CellRange::kMaxCol)
        fuzz::fail("parsed range out of the sheet", text);
    // Both sides are optionals, so this one comparison catches an A1 text that is refused as well
    // as one that reads back as another range.
    if (core::CellRange::parse(r->toA1()) != r)
        fuzz::fail("range does not read back from its A1 text", text + QLatin1String(" -> ") + r->toA1());
}

// Compares the sheet's own answers with each other and keeps no record of the operations, so it
// holds for a sheet reached by any sequence of them.
void checkSheet(const core::ReportSheet& sheet)
{
    const QString name = sheet.sheetName();
    if (name.size() > core::kMaxSheetNameLength)
        fuzz::fail("sheet name too long", name);
    for (QChar ch : name)
        if (QStringLiteral("[]:*?/\\").contains(ch))
            fuzz::fail("sheet name with a forbidden character", name);
    if (name.startsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char('\'')))
        fuzz::fail("sheet name starts or ends with an apostrophe", name);
    // A character outside the basic plane takes two UTF-16 units, so cutting a name to the length
    // limit could keep only the first. The emptiness test comes first because back() needs a
    // character.
    if (!name.isEmpty() && name.back().isHighSurrogate())
        fuzz::fail("sheet name ends in half a character", name);

    const QList<core::CellRange> merges = sheet.merges();
    for (int i = 0; i < merges.size(); ++i) {
        if (merges[i].isSingleCell())
            fuzz::fail("a merge of one cell", merges[i].toA1());
        if (core::CellRange::parse(merges[i].toA1()) != merges[i])
            fuzz::fail("merge does not read back from its A1 text", merges[i].toA1());
        for (int j = i + 1; j < merges.size(); ++j)
            if (merges[i].intersects(merges[j]))
                fuzz::fail("overlapping merges", merges[i].toA1() + QLatin1Char(' ') + merges[j].toA1());
    }

    // Starting at -1 makes the row count expected of an empty sheet -1 + 1 = 0.
    int lastRow = -1;
    // This pair sorts before every valid cell, so the first one passes. Pairs compare by row, then
    // column, and an equal pair fails too: after (2, 5), the cell (3, 0) is in order, while (2, 4)
    // or a second (2, 5) is not.
    std::pair<int, int> previous{-1, -1};
    for (const auto& [row, col] : sheet.textCells()) {
        if (row < 0 || row > core::CellRange::kMaxRow || col < 0 || col > core::CellRange::kMaxCol)
            fuzz::fail("text outside the sheet");
        if (std::pair(row, col) <= previous)
            fuzz::fail("text cells out of order");
        previous = {row, col};
        lastRow = std::max(lastRow, row);
        // Only the top left cell of a merge may hold content; any other cell for which mergeAt
        // finds a merge is covered.
        if (auto m = sheet.mergeAt(row, col); m && (m->firstRow != row || m->firstCol != col))
            fuzz::fail("a covered cell keeps text", core::cellName(row, col));
        if (!sheet.hasText(row, col))
            fuzz::fail("listed text cell has no text", core::cellName(row, col));
    }
    for (const auto& [row, col] : sheet.numberCells()) {
        if (!sheet.number(row, col))
            fuzz::fail("listed number cell has no number", core::cellName(row, col));
        if (sheet.hasText(row, col))
            fuzz::fail("a cell holds a text and a number", core::cellName(row, col));
        if (auto m = sheet.mergeAt(row, col); m && (m->firstRow != row || m->firstCol != col))
            fuzz::fail("a covered cell keeps a number", core::cellName(row, col));
        lastRow = std::max(lastRow, row);
    }
    // Rows count from 0 and lastRow runs on through both loops: a text in row 4 and a number in
    // row 7 require a count of 8. Merges and formats do not enter into it.
    if (sheet.rowCount() != lastRow + 1)
        fuzz::fail("row count does not match the last row with text or a number");

    // The used range holds every used cell and merge, and nothing when none is used.
    const std::optional<core::CellRange> used = sheet.usedRange();
    // Both sides are booleans, true for "nothing used", so the test fails when just one of them
    // says so.
    if (!used != (sheet.textCells().isEmpty() && sheet.numberCells().isEmpty() && merges.isEmpty()))
        fuzz::fail("used range of an empty sheet, or none of a used one");
    // Ranges are rectangles, so holding two opposite corners means holding the whole range. With
    // no used range the answer is false.
    const auto inUsed = [&](const core::CellRange& r) {
        return used && used->contains(r.firstRow, r.firstCol) && used->contains(r.lastRow, r.lastCol);
    };
    for (const auto& [row, col] : sheet.textCells() + sheet.numberCells())
        if (!inUsed(core::CellRange::cell(row, col)))
            fuzz::fail("a used cell outside the used range", core::cellName(row, col));
    for (const core::CellRange& m : merges)
        if (!inUsed(m))
            fuzz::fail("a merge outside the used range", m.toA1());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    // One sheet serves all the steps, so later operations meet the merges, texts and numbers left
    // by earlier ones.
    core::ReportSheet sheet = core::OpenReportSheet();
    for (int step = 0; step < 40 && !in.empty(); ++step) {
        const int op = in.choice(10);
        // Drawn and checked before the switch, so the parser is tried on each step, even when the
        // operation takes no range.
        const QString range = rangeText(in);
        checkRangeText(range);
        // The try is inside the loop, so a SheetError ends only its own step and the next one goes
        // on with the same sheet. Any other exception leaves the function and stops the run.
        try {
            switch (op) {
            case 0:
                sheet.SetSheetName(in.text(40));
                break;
            case 1:
                sheet.SetCellText(range, in.text(8));
                break;
            case 2:
                sheet.MergeRange(range);
                break;
            case 3:
                sheet.AlignRange(range, static_cast<core::HAlign>(in.choice(3)));
                break;
            case 4:
                sheet.SetColumnWidth(range, in.real());
                break;
            case 5:
                sheet.SetRangeBold(range);
                break;
            case 6:
                core::setSheetDefaults(sheet);
                break;
            case 7:
                (void)sheet.text(range);
                break;
            case 8:
                // This method takes a parsed range instead of a text, so a text that does not
                // parse is skipped here without an error.
                if (const auto r = core::CellRange::parse(range))
                    sheet.setCellNumber(*r, in.real(), in.choice(4));
                break;
            default: {
                // The queries on any cell, inside the sheet or not.
                // Far outside too: negative, past the last column, a multiple of 65536 away.
                const int row = in.choice(2) ? in.choice(70) - 2 : in.int32();
                int col = 0;
                switch (in.choice(4)) {
                case 0:
                    col = in.int32();
                    break;
                case 1:
                    // Kept in 16 bits, column 3 * 65536 + 5 would turn into 5 and answer for a
                    // cell near the top left, where the steps write.
                    col = in.choice(8) * 65536 + in.choice(14);
                    break;
                default:
                    col = in.choice(16) - 2;
                    break;
                }
                const bool inside = row >= 0 && row <= core::CellRange::kMaxRow && col >= 0
                    && col <= core::CellRange::kMaxCol;
                // Outside the sheet only the text has a required answer; the queries below need
                // only return without a fault.
                if (!inside && (!sheet.text(row, col).isEmpty() || sheet.hasText(row, col)))
                    fuzz::fail("a cell outside the sheet shows text",
                               QString::number(row) + QLatin1Char(',') + QString::number(col));
                (void)sheet.text(row, col);
                (void)sheet.isBold(row, col);
                (void)sheet.alignment(row, col);
                (void)sheet.columnWidth(col);
                (void)sheet.mergeAt(row, col);
                break;
            }
            }
        } catch (const core::SheetError&) {
            // The reported fault of a bad range or an overlapping merge.
        }
    }
    // Runs once, after the last step, so it also sees what refused operations left behind.
    checkSheet(sheet);
    return 0;
}
