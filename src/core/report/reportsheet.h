#pragma once
// The single worksheet of a new workbook, as the reports fill it: texts, merges,
// horizontal alignment, bold and column widths, addressed in A1 style. Operations may come
// in any order; every query answers what the spreadsheet application would show.
// Beside the cells a sheet may carry what a printed document needs: the page setup, numbers
// that a chart reads, charts and pictures placed over boxes of cells, and the stem of the
// workbook's file name. Writers translate all of it to their file format.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringView>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace core {

enum class HAlign { Left, Center, Right };

// A rectangle of cells, rows and columns counted from 0 ("A1" is row 0, column 0).
struct CellRange {
    int firstRow = 0;
    int firstCol = 0;
    int lastRow = 0;
    int lastCol = 0;

    static constexpr int kMaxRow = 1048575;
    static constexpr int kMaxCol = 16383;

    // "A12", "A13:C13", "B:B" / "A:C" (whole columns), "3:3" is not used by the reports.
    static std::optional<CellRange> parse(QStringView a1);
    static CellRange all();
    static CellRange cell(int row, int col) { return {row, col, row, col}; }

    bool isSingleCell() const { return firstRow == lastRow && firstCol == lastCol; }
    bool contains(int row, int col) const
    {
        return row >= firstRow && row <= lastRow && col >= firstCol && col <= lastCol;
    }
    bool intersects(const CellRange& o) const
    {
        return firstRow <= o.lastRow && o.firstRow <= lastRow && firstCol <= o.lastCol && o.firstCol <= lastCol;
    }
    QString toA1() const;
    friend bool operator==(const CellRange&, const CellRange&) = default;
};

// Column letters: 0 -> "A", 25 -> "Z", 26 -> "AA".
QString columnName(int col);
// A1 name of one cell: cellName(12, 0) == "A13".
QString cellName(int row, int col);

// A range text that does not name cells, or a merge that overlaps another one: a
// programming error of the report that builds the sheet.
class SheetError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// How the sheet prints. Margins in inches, as the spreadsheet applications count them.
struct PageSetup {
    enum class Paper { A4 };
    enum class Orientation { Portrait, Landscape };
    struct Margins {
        double left = 0.7, right = 0.7, top = 0.75, bottom = 0.75, header = 0.3, footer = 0.3;
        friend bool operator==(const Margins&, const Margins&) = default;
    };

    Paper paper = Paper::A4;
    Orientation orientation = Orientation::Portrait;
    int pagesWide = 1; // scaled down to at most this many pages wide; 0: never scaled for width
    int pagesTall = 0; // the same for the height; 0: as many pages as the content needs
    bool centredHorizontally = true;
    Margins margins;
    // The centred footer: "{page}" stands for the page number, "{pages}" for the page count.
    QString footer;
    // Print exactly the used cells (usedRange()), never the sheet's empty columns and rows.
    bool printUsedRange = true;

    friend bool operator==(const PageSetup&, const PageSetup&) = default;
};

// A number in a cell, shown with a fixed count of decimals, its whole part grouped in threes
// or not (money: "123 456,78", a no-break space between the groups).
struct CellNumber {
    double value = 0;
    int decimals = 0;
    bool grouped = false;
    friend bool operator==(const CellNumber&, const CellNumber&) = default;
};

// A picture over a box of cells: scaled to fit inside the box with its proportions kept,
// centred across the box and at its top.
struct SheetPicture {
    QString file; // a file or a Qt resource (":/pictures/...") in JPEG or PNG form
    CellRange box;
    QString description; // for those who cannot see it
};

// A chart of straight lines over a box of cells, whose series read cells of the sheet: the
// points' x values are the numbers of `categories` (years, say), their y values a series'
// `values`.
struct SheetChart {
    enum class Line { Solid, Dashed, Dotted };
    struct Series {
        CellRange name;   // the cell holding the series' name (the legend shows it)
        CellRange values; // one column of numbers, as long as the categories
        Line line = Line::Solid;
        bool markers = false; // a mark on every point
    };

    QString title;
    QString categoryAxisTitle;
    QString valueAxisTitle;
    CellRange box;
    CellRange categories; // one column of numbers, ascending: the points' x values
    std::vector<Series> series;
};

class ReportSheet {
public:
    // A fresh sheet as the application opens it: no name, no cells, default format.
    ReportSheet() = default;

    // The operations. A range is an A1 text ("A1", "A1:C1", "A:A") or CellRange::all().
    // The name is made acceptable to the spreadsheet applications (see sanitizeSheetName).
    void SetSheetName(const QString& name);
    void SetCellText(const QString& range, const QString& text);
    void SetCellText(const CellRange& range, const QString& text);
    void MergeRange(const QString& range);
    void MergeRange(const CellRange& range);
    void AlignRange(const QString& range, HAlign alignment);
    void AlignRange(const CellRange& range, HAlign alignment);
    void SetColumnWidth(const QString& range, double width);
    void SetColumnWidth(const CellRange& range, double width);
    void SetRangeBold(const QString& range);
    void SetRangeBold(const CellRange& range);
    // A number into every cell of the range (as SetCellText, a cell covered by a merge keeps
    // nothing). A number replaces the cell's text and a text its number.
    void setCellNumber(const CellRange& range, double value, int decimals, bool grouped = false);
    // Thin lines around every cell of the range, as a table is drawn.
    void setBorders(const CellRange& range) { m_borders.push_back(range); }
    // Rows a page break never divides (a block of totals, a signature): the rows from `first`
    // to `last` (0-based) print on one page where they fit on one.
    void keepRowsTogether(int first, int last) { m_keptTogether.emplace_back(first, last); }
    void setPageSetup(const PageSetup& setup) { m_pageSetup = setup; }
    void insertPicture(const SheetPicture& picture) { m_pictures.push_back(picture); }
    void insertChart(const SheetChart& chart) { m_charts.push_back(chart); }
    // What the workbook's file name starts with; empty: the sheet's name.
    void setFileNameStem(const QString& stem) { m_fileNameStem = stem; }
    // A text too long for its cell wraps there onto as many lines as it needs and its row
    // grows, in place of shrinking to fit (rows otherwise stay one line high, which pictures
    // and charts rely on).
    void setLongTextsWrap(bool wrap) { m_longTextsWrap = wrap; }
    // The same for the texts of one row only (0-based), on a sheet whose other rows keep
    // their height.
    void setLongTextsWrapInRow(int row) { m_wrappingRows.append(row); }

    // What the application shows.
    QString sheetName() const { return m_name; }
    // Text of a cell; a cell covered by a merge but not its first cell has none. A number
    // shows with its decimals and a decimal comma (and a no-break space between the groups of
    // a grouped one).
    QString text(int row, int col) const;
    QString text(const QString& cell) const;
    bool hasText(int row, int col) const { return inSheet(row, col) && m_texts.contains(key(row, col)); }
    bool isBold(int row, int col) const;
    HAlign alignment(int row, int col) const; // general alignment shows text on the left
    // The alignment set on the cell (or its merged cell), none for general alignment.
    std::optional<HAlign> explicitAlignment(int row, int col) const;
    double columnWidth(int col) const; // 8.43 where nothing set it
    QList<CellRange> merges() const { return m_merges; }
    std::optional<CellRange> mergeAt(int row, int col) const;
    // Number of rows up to the last one that holds text or a number (0 for an empty sheet).
    int rowCount() const;
    // Cells with text, in row-then-column order: (row, col).
    QList<std::pair<int, int>> textCells() const;
    // The number of a cell, if it holds one.
    std::optional<CellNumber> number(int row, int col) const;
    // Cells with a number, in row-then-column order.
    QList<std::pair<int, int>> numberCells() const;
    // The cells in use: texts, numbers, merges, bordered cells, and the boxes of pictures and
    // charts; none for a sheet without any.
    std::optional<CellRange> usedRange() const;
    std::optional<PageSetup> pageSetup() const { return m_pageSetup; } // none: the application's
    const std::vector<SheetPicture>& pictures() const { return m_pictures; }
    const std::vector<SheetChart>& charts() const { return m_charts; }
    const std::vector<CellRange>& borders() const { return m_borders; }
    // Whether the cell has the lines of a table around it.
    bool hasBorders(int row, int col) const;
    const std::vector<std::pair<int, int>>& rowsKeptTogether() const { return m_keptTogether; }
    QString fileNameStem() const { return m_fileNameStem.isEmpty() ? m_name : m_fileNameStem; }
    bool longTextsWrap() const { return m_longTextsWrap; }
    // Whether the long texts of a row wrap (on the whole sheet, or in that row).
    bool longTextsWrapIn(int row) const { return m_longTextsWrap || m_wrappingRows.contains(row); }

    // The stored operations, for writers.
    struct BoldOp {
        CellRange range;
    };
    struct AlignOp {
        CellRange range;
        HAlign alignment;
    };
    struct WidthOp {
        int firstCol;
        int lastCol;
        double width;
    };
    const std::vector<BoldOp>& boldOps() const { return m_bold; }
    const std::vector<AlignOp>& alignOps() const { return m_align; }
    const std::vector<WidthOp>& widthOps() const { return m_widths; }

    static constexpr double kApplicationDefaultWidth = 8.43;

private:
    // The key of a cell of the sheet; a cell outside it has none (its key would name another).
    static bool inSheet(int row, int col)
    {
        return row >= 0 && row <= CellRange::kMaxRow && col >= 0 && col <= CellRange::kMaxCol;
    }
    static qint64 key(int row, int col) { return (static_cast<qint64>(row) << 16) | col; }
    static CellRange parseOrThrow(const QString& range);
    void setText(int row, int col, const QString& text);

    QString m_name;
    QMap<qint64, QString> m_texts;
    QList<CellRange> m_merges;
    std::vector<BoldOp> m_bold;
    std::vector<AlignOp> m_align;
    std::vector<WidthOp> m_widths;
    QMap<qint64, CellNumber> m_numbers;
    std::optional<PageSetup> m_pageSetup;
    std::vector<SheetPicture> m_pictures;
    std::vector<SheetChart> m_charts;
    std::vector<CellRange> m_borders;
    std::vector<std::pair<int, int>> m_keptTogether;
    QString m_fileNameStem;
    bool m_longTextsWrap = false;
    QList<int> m_wrappingRows;
};

// A worksheet name the spreadsheet applications accept: each of [ ] : * ? / \ becomes "_",
// an apostrophe at the start or end too, and the name is cut to 31 characters. A name that
// is acceptable already is returned unchanged.
QString sanitizeSheetName(const QString& name);
constexpr int kMaxSheetNameLength = 31;

// A new one-sheet workbook's sheet, as the application opens it.
ReportSheet OpenReportSheet();
// The defaults every report sets first: the whole sheet bold, right-aligned and
// 14 characters per column; printed as reportPageSetup() says.
void setSheetDefaults(ReportSheet& sheet);
// How every report prints: A4 portrait, one page wide and as many tall as needed, centred
// across the page, ordinary margins, the page number and count in the footer, only the used
// cells.
PageSetup reportPageSetup();

} // namespace core
