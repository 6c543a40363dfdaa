/*
 * Estimates, in whole pixels and lines of text, how a sheet will look on paper. wrappingOf
 * compares the width of a text with the room of its cell and gives the lines its row grows to;
 * drawingPageBreaks takes that result, turns the page into a number of lines and moves blocks from
 * wholeBlocks to a new page where they would cross a foot. Nothing is kept between calls and the
 * sheet is only read, but the Wrapping handed to drawingPageBreaks has to come from the same
 * sheet, or its line counts belong to other rows.
 */
#include "pagelayout.h"

#include "textfit.h"

#include <algorithm>

namespace spreadsheet::layout {

using core::CellRange;
using core::HAlign;
using core::ReportSheet;

namespace {

// The room for text inside a cell, in pixels: its columns less the cell's margins, which
// the applications keep at 2 to 3 pixels a side.
constexpr int kCellMarginPixels = 3;

// The room of the empty cells a text not merged runs on over, in pixels.
int runOnRoom(const ReportSheet& sheet, int row, int col, int lastPrintedCol)
{
    if (sheet.explicitAlignment(row, col) == HAlign::Right || sheet.explicitAlignment(row, col) == HAlign::Center)
        return 0;
    const int last = lastPrintedCol < 0 ? CellRange::kMaxCol : lastPrintedCol;
    int pixels = 0;
    for (int next = col + 1; next <= last; ++next) {
        if (sheet.hasText(row, next) || sheet.number(row, next) || sheet.mergeAt(row, next))
            break;
        pixels += columnPixels(sheet.columnWidth(next));
    }
    return pixels;
}

} // namespace

PrintableSize printableSize(const core::PageSetup& page)
{
    const bool portrait = page.orientation == core::PageSetup::Orientation::Portrait;
    const double width = portrait ? kA4ShortInches : kA4LongInches;
    const double height = portrait ? kA4LongInches : kA4ShortInches;
    return {width - page.margins.left - page.margins.right, height - page.margins.top - page.margins.bottom};
}

int columnPixels(double width)
{
    // Adding 0.5 before the cast rounds to the nearest pixel: a width of 14 gives 98 + 5 = 103. A
    // column of no width gets no padding either, so it adds nothing to a box.
    return width <= 0 ? 0 : static_cast<int>(width * kDigitPixels + 0.5) + kColumnPaddingPixels;
}

int boxWidthPixels(const ReportSheet& sheet, const CellRange& box)
{
    int pixels = 0;
    for (int col = box.firstCol; col <= box.lastCol; ++col)
        pixels += columnPixels(sheet.columnWidth(col));
    return pixels;
}

int boxHeightPixels(const CellRange& box)
{
    return (box.lastRow - box.firstRow + 1) * kRowPixels;
}

int lastPrintedColumn(const ReportSheet& sheet)
{
    const std::optional<core::PageSetup> page = sheet.pageSetup();
    const std::optional<CellRange> used = sheet.usedRange();
    return page && page->printUsedRange && used ? used->lastCol : -1;
}

Wrapping wrappingOf(const ReportSheet& sheet)
{
    Wrapping w;
    const int lastPrintedCol = lastPrintedColumn(sheet);
    for (const auto& [row, col] : sheet.textCells()) {
        if (!sheet.longTextsWrapIn(row))
            continue;
        const QString text = sheet.text(row, col);
        const std::optional<CellRange> merge = sheet.mergeAt(row, col);
        if (text.isEmpty() || (merge && merge->lastRow != merge->firstRow))
            continue;
        const int room = boxWidthPixels(sheet, merge ? *merge : CellRange::cell(row, col)) - 2 * kCellMarginPixels;
        const double width = textWidthPixels(text, kFontSize);
        // A merged text has only its merge, so the neighbours count for the others alone. Where
        // they are too narrow as well, the lines below are counted in the cell's own room.
        if (width <= room || (!merge && width <= room + runOnRoom(sheet, row, col, lastPrintedCol)))
            continue;
        const int lines = wrappedLineCount(text, room, kFontSize);
        w.cells.insert({row, col});
        // The text with the most lines sets the height: texts of 2 and 3 lines leave the row at 3.
        w.rowLines[row] = std::max(w.rowLines[row], lines);
    }
    return w;
}

std::vector<std::pair<int, int>> wholeBlocks(const ReportSheet& sheet,
                                             const std::function<bool(int first, int last)>& fitOnAPage)
{
    std::vector<std::pair<int, int>> blocks; // first and last row to keep on one page
    for (const core::SheetChart& c : sheet.charts()) {
        int last = std::max(c.box.lastRow, c.categories.lastRow);
        for (const core::SheetChart::Series& s : c.series)
            last = std::max({last, s.values.lastRow, s.name.lastRow});
        blocks.emplace_back(c.box.firstRow, fitOnAPage(c.box.firstRow, last) ? last : c.box.lastRow);
    }
    for (const core::SheetPicture& p : sheet.pictures())
        blocks.emplace_back(p.box.firstRow, p.box.lastRow);
    for (const auto& [first, last] : sheet.rowsKeptTogether())
        blocks.emplace_back(first, last);
    std::sort(blocks.begin(), blocks.end());
    return blocks;
}

std::vector<int> drawingPageBreaks(const ReportSheet& sheet, const core::PageSetup& page, const CellRange& printed,
                                   const Wrapping& wrapping)
{
    const PrintableSize size = printableSize(page);
    double scale = 1;
    if (page.pagesWide == 1)
        scale = std::min(1.0, size.width * 96 / boxWidthPixels(sheet, printed));
    // Scaling down lets more rows on: 10.69 printable inches are 769.68 points, or 60 rows of
    // 12.75, counted as 59; at a scale of 0.7 they hold 86, counted as 85.
    const int rowsPerPage = static_cast<int>(size.height * 72 / (kRowHeightPoints * scale)) - 1;
    if (rowsPerPage < 1)
        return {};

    // The top of a row and the foot of a row, in lines of the standard row height from the top
    // of the print area.
    const auto top = [&](int row) {
        int lines = 0;
        for (int r = printed.firstRow; r < row; ++r)
            lines += wrapping.lines(r);
        return lines;
    };
    const auto foot = [&](int row) { return top(row) + wrapping.lines(row) - 1; };

    const std::vector<std::pair<int, int>> blocks = wholeBlocks(
        sheet, [&](int first, int last) { return foot(last) - top(first) < rowsPerPage; });

    std::vector<int> breaks;
    int pageTop = 0; // in lines, as top() counts them
    for (const auto& [firstRow, lastRow] : blocks) {
        const int first = top(firstRow);
        const int last = foot(lastRow);
        // Passes the pages that fill up by themselves before this block; it relies on the blocks
        // coming in order of their first rows.
        while (first >= pageTop + rowsPerPage)
            pageTop += rowsPerPage;
        if (last >= pageTop + rowsPerPage && first > pageTop && last - first < rowsPerPage) {
            breaks.push_back(firstRow);
            pageTop = first;
        }
    }
    return breaks;
}

} // namespace spreadsheet::layout
