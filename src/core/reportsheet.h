#pragma once
// The single worksheet of a new workbook, as the reports fill it: texts, merges,
// horizontal alignment, bold and column widths, addressed in A1 style. Operations may come
// in any order; every query answers what the spreadsheet application would show.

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

    // What the application shows.
    QString sheetName() const { return m_name; }
    // Text of a cell; a cell covered by a merge but not its first cell has none.
    QString text(int row, int col) const;
    QString text(const QString& cell) const;
    bool hasText(int row, int col) const { return inSheet(row, col) && m_texts.contains(key(row, col)); }
    bool isBold(int row, int col) const;
    HAlign alignment(int row, int col) const; // general alignment shows text on the left
    // The alignment set on the cell (or its merged cell), none for general alignment.
    std::optional<HAlign> explicitAlignment(int row, int col) const;
    double columnWidth(int col) const;       // 8.43 where nothing set it
    QList<CellRange> merges() const { return m_merges; }
    std::optional<CellRange> mergeAt(int row, int col) const;
    // Number of rows up to the last one that holds text (0 for an empty sheet).
    int rowCount() const;
    // Cells with text, in row-then-column order: (row, col).
    QList<std::pair<int, int>> textCells() const;

    // The stored operations, for writers.
    struct BoldOp { CellRange range; };
    struct AlignOp { CellRange range; HAlign alignment; };
    struct WidthOp { int firstCol; int lastCol; double width; };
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
};

// A worksheet name the spreadsheet applications accept: each of [ ] : * ? / \ becomes "_",
// an apostrophe at the start or end too, and the name is cut to 31 characters. A name that
// is acceptable already is returned unchanged.
QString sanitizeSheetName(const QString& name);
constexpr int kMaxSheetNameLength = 31;

// A new one-sheet workbook's sheet, as the application opens it.
ReportSheet OpenReportSheet();
// The defaults every report sets first: the whole sheet bold, right-aligned and
// 14 characters per column.
void SetSheetDefaults(ReportSheet& sheet);

} // namespace core
