#pragma once
// The page layout of a written workbook as the spreadsheet applications will lay it out: the
// workbook's font and row height, column and box widths in pixels, which long texts wrap and
// how many lines their rows grow to, and the page breaks that keep drawings whole.

#include "core/report/reportsheet.h"

#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace spreadsheet::layout {

// The workbook's font. Arial 10 has the digit width of Calibri 11, the font of a new
// workbook (7 pixels, so a column of 14 characters stays as wide), and about its text width
// in bold; unlike Calibri, every office system has it or a font of its measures (Liberation
// Sans), where Calibri's stand-ins are far wider and push the columns off the page.
constexpr const char* kFontName = "Arial";
constexpr double kFontSize = 10;
// The height of every row: a row of that font, fixed so that every application lays out the
// rows, and the pictures and charts over them, alike.
constexpr double kRowHeightPoints = 12.75;
constexpr int kRowPixels = 17;
// Column widths in pixels as the applications count them: 7 per character and 5 of padding.
constexpr int kDigitPixels = 7;
constexpr int kColumnPaddingPixels = 5;
// A chart's size before scaling, in pixels.
constexpr double kChartWidthPixels = 480;
constexpr double kChartHeightPixels = 288;
// The room left between a picture or a chart and the edges of its box, in pixels.
constexpr int kPictureInset = 3;
constexpr int kChartInset = 2;

// The sides of an A4 sheet, in inches.
constexpr double kA4ShortInches = 8.27;
constexpr double kA4LongInches = 11.69;

// The page's printable size in inches: the paper in its orientation within the margins.
struct PrintableSize {
    double width;
    double height;
};
PrintableSize printableSize(const core::PageSetup& page);

// A column of the given width (in characters), in pixels.
int columnPixels(double width);
// The width of a box of cells and its height, in pixels.
int boxWidthPixels(const core::ReportSheet& sheet, const core::CellRange& box);
int boxHeightPixels(const core::CellRange& box);

// The last column of the print area; -1 when the sheet prints as the application likes.
int lastPrintedColumn(const core::ReportSheet& sheet);

// The texts of a sheet whose long texts wrap that need more than one line, and the lines of
// each row they make grow. A text fits when it fits its cell (merged or not), or, not merged
// and not right-aligned, the empty cells it runs on over up to the last printed column; the
// lines are those it needs within its own cell. A merge over several rows keeps their height.
struct Wrapping {
    std::set<std::pair<int, int>> cells;
    std::map<int, int> rowLines; // the rows higher than one line

    bool wraps(int row, int col) const { return cells.count({row, col}) > 0; }
    int lines(int row) const
    {
        const auto it = rowLines.find(row);
        return it == rowLines.end() ? 1 : it->second;
    }
};

Wrapping wrappingOf(const core::ReportSheet& sheet);

// The blocks of rows a page break does not divide, sorted by their first rows: the box of each
// picture, the box of each chart (with the rows of the cells its series read, where
// `fitOnAPage` says those rows fit on one page), and each block of rows the sheet keeps
// together.
std::vector<std::pair<int, int>> wholeBlocks(const core::ReportSheet& sheet,
                                             const std::function<bool(int first, int last)>& fitOnAPage);

// Page breaks that keep every chart and picture whole on one page, and every block of rows the
// sheet keeps together: a drawing (or block) that would run over the foot of a page starts the
// next one, and a chart together with the cells its series read, when they fit on a page
// together. The rows a page holds are worked out as the
// applications lay them out (one page wide: scaled down to the page's width), less one for
// their rounding. A row grown by wrapped texts counts as the lines it holds.
// The rows (counted from 0) that start a new page.
std::vector<int> drawingPageBreaks(const core::ReportSheet& sheet, const core::PageSetup& page,
                                   const core::CellRange& printed, const Wrapping& wrapping);

} // namespace spreadsheet::layout
