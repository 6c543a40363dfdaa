#include "workbook.h"

#include "pagelayout.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImageReader>

#include "lxw.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace spreadsheet {

namespace {

using core::CellRange;
using core::HAlign;
using core::ReportSheet;
using namespace layout;

// The sheet name of a workbook that was never named: the one the application gives.
const QString kDefaultSheetName = QStringLiteral("Лист1");

// A bounded format range larger than this is written only where the sheet is in use.
constexpr qint64 kMaxFormattedCells = 65536;

QString systemReason(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

bool isWholeColumns(const CellRange& r)
{
    return r.firstRow == 0 && r.lastRow == CellRange::kMaxRow;
}

qint64 cellCount(const CellRange& r)
{
    return static_cast<qint64>(r.lastRow - r.firstRow + 1) * (r.lastCol - r.firstCol + 1);
}
// The format a cell shows: bold or not, an alignment or general, a count of decimals for a
// number and whether its thousands are grouped, whether a text too long for the cell is shrunk
// to fit it or wraps in it, whether it stands at the top of a row higher than one line, and
// whether the lines of a table are drawn around it.
struct CellFormat {
    bool bold = false;
    std::optional<HAlign> align;
    int decimals = -1; // none: general
    bool shrink = false;
    bool wrap = false;
    bool top = false;
    bool grouped = false;
    bool border = false;
    friend bool operator<(const CellFormat& a, const CellFormat& b)
    {
        const int aa = a.align ? static_cast<int>(*a.align) : -1;
        const int ba = b.align ? static_cast<int>(*b.align) : -1;
        return std::tie(a.bold, aa, a.decimals, a.shrink, a.wrap, a.top, a.grouped, a.border)
            < std::tie(b.bold, ba, b.decimals, b.shrink, b.wrap, b.top, b.grouped, b.border);
    }
    friend bool operator==(const CellFormat& a, const CellFormat& b)
    {
        return a.bold == b.bold && a.align == b.align && a.decimals == b.decimals && a.shrink == b.shrink
            && a.wrap == b.wrap && a.top == b.top && a.grouped == b.grouped && a.border == b.border;
    }
};

// Formats of one workbook, one per distinct look, all in the workbook's font.
class Formats {
public:
    explicit Formats(lxw_workbook* wb) : m_wb(wb) {}

    lxw_format* get(const CellFormat& f)
    {
        if (!f.bold && !f.align && f.decimals < 0 && !f.shrink && !f.wrap && !f.top && !f.border)
            return nullptr;
        auto it = m_cache.find(f);
        if (it != m_cache.end())
            return it->second;
        lxw_format* fmt = lxw::workbook_add_format(m_wb);
        if (!fmt)
            return nullptr;
        lxw::format_set_font_name(fmt, kFontName);
        lxw::format_set_font_size(fmt, kFontSize);
        if (f.bold)
            lxw::format_set_bold(fmt);
        if (f.align) {
            switch (*f.align) {
            case HAlign::Left:
                lxw::format_set_align(fmt, LXW_ALIGN_LEFT);
                break;
            case HAlign::Center:
                lxw::format_set_align(fmt, LXW_ALIGN_CENTER);
                break;
            case HAlign::Right:
                lxw::format_set_align(fmt, LXW_ALIGN_RIGHT);
                break;
            }
        }
        if (f.shrink)
            lxw::format_set_shrink(fmt);
        if (f.wrap)
            lxw::format_set_text_wrap(fmt);
        if (f.top)
            lxw::format_set_align(fmt, LXW_ALIGN_VERTICAL_TOP);
        if (f.decimals >= 0) {
            const std::string pattern = (f.grouped ? "#,##0" : "0")
                + (f.decimals == 0 ? std::string() : "." + std::string(static_cast<size_t>(f.decimals), '0'));
            lxw::format_set_num_format(fmt, pattern.c_str());
        }
        if (f.border)
            lxw::format_set_border(fmt, LXW_BORDER_THIN);
        m_cache.emplace(f, fmt);
        return fmt;
    }

private:
    lxw_workbook* m_wb;
    std::map<CellFormat, lxw_format*> m_cache;
};

// The look of a cell never written in a column: the whole-column settings in their order.
CellFormat columnFormat(const ReportSheet& sheet, int col)
{
    CellFormat f;
    for (const auto& op : sheet.boldOps())
        if (isWholeColumns(op.range) && col >= op.range.firstCol && col <= op.range.lastCol)
            f.bold = true;
    for (const auto& op : sheet.alignOps())
        if (isWholeColumns(op.range) && col >= op.range.firstCol && col <= op.range.lastCol)
            f.align = op.alignment;
    return f;
}

CellFormat cellFormat(const ReportSheet& sheet, int row, int col)
{
    const std::optional<core::CellNumber> number = sheet.number(row, col);
    CellFormat f{sheet.isBold(row, col), sheet.explicitAlignment(row, col), number ? number->decimals : -1};
    f.grouped = number && number->grouped;
    f.border = sheet.hasBorders(row, col);
    return f;
}
// A number stands at the top of a row higher than one line, as the texts of its row do.
CellFormat numberFormat(const ReportSheet& sheet, int row, int col, const Wrapping& wrapping)
{
    CellFormat f = cellFormat(sheet, row, col);
    f.top = wrapping.lines(row) > 1;
    return f;
}

// A text that would be cut shrinks to fit its cell instead, so that every line prints whole:
// the text of a merged cell (which never runs on into its neighbours), and a text in the
// last printed column that runs on to the right (over columns that are not printed). On a
// sheet whose long texts wrap, such a text wraps instead, and the texts of its row stand at
// the top.
CellFormat textFormat(const ReportSheet& sheet, int row, int col, bool merged, int lastPrintedCol,
                      const Wrapping& wrapping)
{
    CellFormat f = cellFormat(sheet, row, col);
    f.wrap = wrapping.wraps(row, col);
    f.shrink = !f.wrap && (merged || (col == lastPrintedCol && f.align != HAlign::Right));
    f.top = wrapping.lines(row) > 1;
    return f;
}

QString describe(lxw_error err)
{
    return QString::fromUtf8(lxw::lxw_strerror(err));
}

// A failure of one step of the writing, with the library's reason.
core::Failure failed(const QString& what, lxw_error err)
{
    return core::fail(QStringLiteral("%1 (%2)").arg(what, describe(err)));
}

// Releases a workbook that is not to be written.
struct WorkbookDiscarder {
    void operator()(lxw_workbook* wb) const { lxw::lxw_workbook_free(wb); }
};

// The font of the workbook's standard style, which the applications measure the column
// widths in: the first format of a new workbook is that style.
void setStandardFont(lxw_workbook* wb)
{
    if (lxw_format* standard = STAILQ_FIRST(wb->formats)) {
        lxw::format_set_font_name(standard, kFontName);
        lxw::format_set_font_size(standard, kFontSize);
    }
}

core::Result<lxw_worksheet*> addWorksheet(lxw_workbook* wb, const QString& name)
{
    const QByteArray nameUtf8 = name.toUtf8();
    if (lxw_error err = lxw::workbook_validate_sheet_name(wb, nameUtf8.constData()); err != LXW_NO_ERROR)
        return failed(QStringLiteral("недопустимое имя листа «%1»").arg(name), err);
    lxw_worksheet* ws = lxw::workbook_add_worksheet(wb, nameUtf8.constData());
    if (!ws)
        return core::fail(QStringLiteral("не удалось создать лист «%1»").arg(name));
    // Every row as high as one line of the workbook's font, whatever the application.
    lxw::worksheet_set_default_row(ws, kRowHeightPoints, LXW_FALSE);
    return ws;
}

// Keeps the used range the worksheet states to the cells that hold something, whatever the
// settings of whole columns and rows made while it lives claim.
class UsedRangeKept {
public:
    explicit UsedRangeKept(lxw_worksheet* ws)
        : m_ws(ws), m_rowMin(ws->dim_rowmin), m_rowMax(ws->dim_rowmax), m_colMin(ws->dim_colmin),
          m_colMax(ws->dim_colmax)
    {
    }
    ~UsedRangeKept()
    {
        m_ws->dim_rowmin = m_rowMin;
        m_ws->dim_rowmax = m_rowMax;
        m_ws->dim_colmin = m_colMin;
        m_ws->dim_colmax = m_colMax;
    }
    UsedRangeKept(const UsedRangeKept&) = delete;
    UsedRangeKept& operator=(const UsedRangeKept&) = delete;

private:
    lxw_worksheet* m_ws;
    lxw_row_t m_rowMin, m_rowMax;
    lxw_col_t m_colMin, m_colMax;
};

// Columns: width and the look of never-written cells, in runs of equal settings. The look of
// a whole column does not make its cells used.
core::Result<> writeColumns(lxw_worksheet* ws, const ReportSheet& sheet, Formats& formats)
{
    UsedRangeKept kept(ws);
    QList<int> bounds{0, CellRange::kMaxCol + 1};
    for (const auto& op : sheet.widthOps())
        bounds << op.firstCol << op.lastCol + 1;
    for (const auto& op : sheet.boldOps())
        if (isWholeColumns(op.range))
            bounds << op.range.firstCol << op.range.lastCol + 1;
    for (const auto& op : sheet.alignOps())
        if (isWholeColumns(op.range))
            bounds << op.range.firstCol << op.range.lastCol + 1;
    std::sort(bounds.begin(), bounds.end());
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
    for (int i = 0; i + 1 < bounds.size(); ++i) {
        const int first = bounds[i];
        const int last = bounds[i + 1] - 1;
        const double width = sheet.columnWidth(first);
        const CellFormat look = columnFormat(sheet, first);
        const bool widthSet = std::any_of(sheet.widthOps().begin(), sheet.widthOps().end(),
                                          [&](const auto& op) { return first >= op.firstCol && first <= op.lastCol; });
        lxw_format* fmt = formats.get(look);
        if (!widthSet && !fmt)
            continue;
        if (lxw_error err = lxw::worksheet_set_column(ws, static_cast<lxw_col_t>(first), static_cast<lxw_col_t>(last),
                                                      width, fmt);
            err != LXW_NO_ERROR)
            return failed(
                QStringLiteral("ширина столбцов %1").arg(CellRange{0, first, CellRange::kMaxRow, last}.toA1()), err);
    }
    return {};
}

// What a written cell holds.
enum class CellKind { Blank, Text, Number };
using CellPlan = std::map<std::pair<int, int>, CellKind>; // (row, col), in row-then-column order

// Every text and number, and every cell of a bounded formatted range, which is written as a
// blank with its look.
CellPlan collectCells(const ReportSheet& sheet)
{
    CellPlan cells;
    int usedRow = -1;
    int usedCol = -1;
    const auto use = [&](int row, int col, CellKind kind) {
        cells[{row, col}] = kind;
        usedRow = std::max(usedRow, row);
        usedCol = std::max(usedCol, col);
    };
    for (const auto& [row, col] : sheet.textCells())
        use(row, col, CellKind::Text);
    for (const auto& [row, col] : sheet.numberCells())
        use(row, col, CellKind::Number);
    for (const CellRange& m : sheet.merges()) {
        usedRow = std::max(usedRow, m.lastRow);
        usedCol = std::max(usedCol, m.lastCol);
    }
    QList<CellRange> formatted;
    for (const auto& op : sheet.boldOps())
        if (!isWholeColumns(op.range))
            formatted << op.range;
    for (const auto& op : sheet.alignOps())
        if (!isWholeColumns(op.range))
            formatted << op.range;
    for (const CellRange& r : sheet.borders())
        formatted << r;
    for (CellRange r : std::as_const(formatted)) {
        if (cellCount(r) > kMaxFormattedCells) {
            r.lastRow = std::min(r.lastRow, usedRow);
            r.lastCol = std::min(r.lastCol, usedCol);
            if (r.lastRow < r.firstRow || r.lastCol < r.firstCol || cellCount(r) > kMaxFormattedCells)
                continue;
        }
        for (int row = r.firstRow; row <= r.lastRow; ++row)
            for (int col = r.firstCol; col <= r.lastCol; ++col)
                cells.emplace(std::pair{row, col}, CellKind::Blank);
    }
    return cells;
}

// Every row that holds a cell at the fixed height (times the lines of its wrapped texts, on a
// sheet whose long texts wrap), set one by one: the library places
// pictures and charts by the heights it holds for the rows it writes (rows it does not write
// it counts at the default height already).
core::Result<> writeRows(lxw_worksheet* ws, const ReportSheet& sheet, const CellPlan& cells, const Wrapping& wrapping)
{
    std::set<int> rows;
    for (const auto& [pos, kind] : cells)
        rows.insert(pos.first);
    for (const CellRange& m : sheet.merges())
        for (int row = m.firstRow; row <= m.lastRow; ++row)
            rows.insert(row);
    UsedRangeKept kept(ws);
    for (int row : rows)
        if (lxw_error err = lxw::worksheet_set_row(ws, static_cast<lxw_row_t>(row),
                                                   kRowHeightPoints * wrapping.lines(row), nullptr);
            err != LXW_NO_ERROR)
            return failed(QStringLiteral("строка %1").arg(row + 1), err);
    return {};
}

// Merged cells with the text or number of their first cell.
core::Result<> writeMerges(lxw_worksheet* ws, const ReportSheet& sheet, Formats& formats, const Wrapping& wrapping)
{
    for (const CellRange& m : sheet.merges()) {
        const std::optional<core::CellNumber> number = sheet.number(m.firstRow, m.firstCol);
        lxw_format* fmt = formats.get(number ? numberFormat(sheet, m.firstRow, m.firstCol, wrapping)
                                             : textFormat(sheet, m.firstRow, m.firstCol, true, -1, wrapping));
        const QByteArray text = number ? QByteArray() : sheet.text(m.firstRow, m.firstCol).toUtf8();
        const auto firstRow = static_cast<lxw_row_t>(m.firstRow);
        const auto firstCol = static_cast<lxw_col_t>(m.firstCol);
        lxw_error err = lxw::worksheet_merge_range(ws, firstRow, firstCol, static_cast<lxw_row_t>(m.lastRow),
                                                   static_cast<lxw_col_t>(m.lastCol), text.constData(), fmt);
        if (err == LXW_NO_ERROR && number)
            err = lxw::worksheet_write_number(ws, firstRow, firstCol, number->value, fmt);
        if (err != LXW_NO_ERROR)
            return failed(QStringLiteral("объединение %1").arg(m.toA1()), err);
    }
    return {};
}

// The cells outside merges: texts, numbers, and blanks that look unlike their column.
core::Result<> writeCells(lxw_worksheet* ws, const ReportSheet& sheet, const CellPlan& cells, Formats& formats,
                          const Wrapping& wrapping)
{
    const QList<CellRange> merges = sheet.merges();
    const auto inMerge = [&](int row, int col) {
        return std::any_of(merges.begin(), merges.end(), [&](const CellRange& m) { return m.contains(row, col); });
    };
    const int lastPrintedCol = lastPrintedColumn(sheet);
    for (const auto& [pos, kind] : cells) {
        const auto [row, col] = pos;
        if (inMerge(row, col))
            continue; // written with its merged cell
        lxw_format* fmt = formats.get(kind == CellKind::Text
                                          ? textFormat(sheet, row, col, false, lastPrintedCol, wrapping)
                                          : kind == CellKind::Number ? numberFormat(sheet, row, col, wrapping)
                                                                     : cellFormat(sheet, row, col));
        const auto r = static_cast<lxw_row_t>(row);
        const auto c = static_cast<lxw_col_t>(col);
        lxw_error err = LXW_NO_ERROR;
        switch (kind) {
        case CellKind::Text: {
            // Always a text cell: "=..." or "0,08" stay exactly as typed.
            const QByteArray text = sheet.text(row, col).toUtf8();
            err = lxw::worksheet_write_string(ws, r, c, text.constData(), fmt);
            break;
        }
        case CellKind::Number:
            err = lxw::worksheet_write_number(ws, r, c, sheet.number(row, col)->value, fmt);
            break;
        case CellKind::Blank:
            if (fmt == formats.get(columnFormat(sheet, col)))
                continue; // looks as the column does
            err = lxw::worksheet_write_blank(ws, r, c, fmt);
            break;
        }
        if (err != LXW_NO_ERROR)
            return failed(QStringLiteral("ячейка %1").arg(core::cellName(row, col)), err);
    }
    return {};
}
// The footer in the applications' own codes: centred, "&P" the page, "&N" the page count.
QByteArray footerCodes(const QString& footer)
{
    QString codes = footer;
    codes.replace(QLatin1Char('&'), QStringLiteral("&&"));
    codes.replace(QStringLiteral("{pages}"), QStringLiteral("&N"));
    codes.replace(QStringLiteral("{page}"), QStringLiteral("&P"));
    return (QStringLiteral("&C") + codes).toUtf8();
}

core::Result<> writePageSetup(lxw_worksheet* ws, const ReportSheet& sheet, const Wrapping& wrapping)
{
    const std::optional<core::PageSetup> page = sheet.pageSetup();
    if (!page)
        return {};
    constexpr uint8_t kPaperA4 = 9;
    lxw::worksheet_set_paper(ws, kPaperA4);
    if (page->orientation == core::PageSetup::Orientation::Portrait)
        lxw::worksheet_set_portrait(ws);
    else
        lxw::worksheet_set_landscape(ws);
    if (page->pagesWide > 0 || page->pagesTall > 0)
        lxw::worksheet_fit_to_pages(ws, static_cast<uint16_t>(page->pagesWide), static_cast<uint16_t>(page->pagesTall));
    if (page->centredHorizontally)
        lxw::worksheet_center_horizontally(ws);
    const core::PageSetup::Margins& m = page->margins;
    lxw::worksheet_set_margins(ws, m.left, m.right, m.top, m.bottom);
    lxw_header_footer_options headerOptions{};
    headerOptions.margin = m.header;
    if (lxw_error err = lxw::worksheet_set_header_opt(ws, "", &headerOptions); err != LXW_NO_ERROR)
        return failed(QStringLiteral("верхний колонтитул"), err);
    if (!page->footer.isEmpty()) {
        lxw_header_footer_options footerOptions{};
        footerOptions.margin = m.footer;
        const QByteArray footer = footerCodes(page->footer);
        if (lxw_error err = lxw::worksheet_set_footer_opt(ws, footer.constData(), &footerOptions); err != LXW_NO_ERROR)
            return failed(QStringLiteral("нижний колонтитул"), err);
    }
    const std::optional<CellRange> used = sheet.usedRange();
    if (!page->printUsedRange || !used)
        return {};
    if (lxw_error err = lxw::worksheet_print_area(
            ws, static_cast<lxw_row_t>(used->firstRow), static_cast<lxw_col_t>(used->firstCol),
            static_cast<lxw_row_t>(used->lastRow), static_cast<lxw_col_t>(used->lastCol));
        err != LXW_NO_ERROR)
        return failed(QStringLiteral("область печати %1").arg(used->toA1()), err);
    const std::vector<int> pageStarts = drawingPageBreaks(sheet, *page, *used, wrapping);
    if (!pageStarts.empty()) {
        std::vector<lxw_row_t> breaks(pageStarts.begin(), pageStarts.end());
        breaks.push_back(0); // the list's end
        if (lxw_error err = lxw::worksheet_set_h_pagebreaks(ws, breaks.data()); err != LXW_NO_ERROR)
            return failed(QStringLiteral("разрывы страниц"), err);
    }
    return {};
}

// Chart texts in the workbook's font, black for black-and-white print.
lxw_chart_font chartFont(double size, bool bold)
{
    lxw_chart_font font{};
    font.name = const_cast<char*>(kFontName);
    font.size = size;
    font.bold = bold ? LXW_TRUE : LXW_FALSE;
    font.color = LXW_COLOR_BLACK;
    return font;
}

// The chart's title and its axes' titles, labels and legend in the workbook's font.
void setChartTexts(lxw_chart* chart, const core::SheetChart& c)
{
    const QByteArray title = c.title.toUtf8();
    const QByteArray categoryTitle = c.categoryAxisTitle.toUtf8();
    const QByteArray valueTitle = c.valueAxisTitle.toUtf8();
    lxw_chart_font titleFont = chartFont(12, true);
    lxw_chart_font axisTitleFont = chartFont(10, true);
    lxw_chart_font labelFont = chartFont(9, false);
    lxw_chart_font legendFont = chartFont(10, false);

    lxw::chart_title_set_name(chart, title.constData());
    lxw::chart_title_set_name_font(chart, &titleFont);
    lxw::chart_axis_set_name(chart->x_axis, categoryTitle.constData());
    lxw::chart_axis_set_name(chart->y_axis, valueTitle.constData());
    for (lxw_chart_axis* axis : {chart->x_axis, chart->y_axis}) {
        lxw::chart_axis_set_name_font(axis, &axisTitleFont);
        lxw::chart_axis_set_num_font(axis, &labelFont);
    }
    lxw::chart_legend_set_position(chart, LXW_CHART_LEGEND_BOTTOM);
    lxw::chart_legend_set_font(chart, &legendFont);
}

// The categories are numbers (years): the axis runs from the first to the last, labelled in
// steps of categoryLabelStep(); grey grid lines across the values.
void setChartAxes(lxw_chart* chart, const ReportSheet& sheet, const core::SheetChart& c)
{
    const auto categoryValue = [&sheet, &c](int row) {
        const std::optional<core::CellNumber> n = sheet.number(row, c.categories.firstCol);
        return n ? n->value : 0.0;
    };
    lxw::chart_axis_set_min(chart->x_axis, categoryValue(c.categories.firstRow));
    lxw::chart_axis_set_max(chart->x_axis, categoryValue(c.categories.lastRow));
    lxw::chart_axis_set_major_unit(chart->x_axis, categoryLabelStep(c.categories.lastRow - c.categories.firstRow + 1));
    lxw_chart_line grid{};
    grid.color = 0xBFBFBF;
    grid.width = 0.75;
    lxw::chart_axis_major_gridlines_set_line(chart->y_axis, &grid);
}

// Black lines told apart by their dashes and marks, not by colour.
void setSeriesLook(lxw_chart_series* series, const core::SheetChart::Series& s)
{
    lxw_chart_line line{};
    line.color = s.line == core::SheetChart::Line::Solid ? LXW_COLOR_BLACK : 0x404040;
    line.width = 2.25;
    line.dash_type = s.line == core::SheetChart::Line::Solid ? LXW_CHART_LINE_DASH_SOLID
        : s.line == core::SheetChart::Line::Dotted           ? LXW_CHART_LINE_DASH_ROUND_DOT
                                                             : LXW_CHART_LINE_DASH_DASH;
    lxw::chart_series_set_line(series, &line);
    if (!s.markers) {
        lxw::chart_series_set_marker_type(series, LXW_CHART_MARKER_NONE);
        return;
    }
    lxw::chart_series_set_marker_type(series, LXW_CHART_MARKER_CIRCLE);
    lxw::chart_series_set_marker_size(series, 5);
    lxw_chart_fill fill{};
    fill.color = LXW_COLOR_WHITE;
    lxw::chart_series_set_marker_fill(series, &fill);
    lxw_chart_line border{};
    border.color = LXW_COLOR_BLACK;
    border.width = 1.25;
    lxw::chart_series_set_marker_line(series, &border);
}

// A series reading its name, categories and values from the sheet.
core::Result<> addChartSeries(lxw_chart* chart, const QByteArray& sheetName, const core::SheetChart& c,
                              const core::SheetChart::Series& s)
{
    lxw_chart_series* series = lxw::chart_add_series(chart, nullptr, nullptr);
    if (!series)
        return core::fail(QStringLiteral("не удалось создать ряд диаграммы «%1»").arg(c.title));
    const auto range = [](const CellRange& r) {
        return std::tuple{static_cast<lxw_row_t>(r.firstRow), static_cast<lxw_col_t>(r.firstCol),
                          static_cast<lxw_row_t>(r.lastRow), static_cast<lxw_col_t>(r.lastCol)};
    };
    const auto [cr1, cc1, cr2, cc2] = range(c.categories);
    lxw::chart_series_set_categories(series, sheetName.constData(), cr1, cc1, cr2, cc2);
    const auto [vr1, vc1, vr2, vc2] = range(s.values);
    lxw::chart_series_set_values(series, sheetName.constData(), vr1, vc1, vr2, vc2);
    lxw::chart_series_set_name_range(series, sheetName.constData(), static_cast<lxw_row_t>(s.name.firstRow),
                                     static_cast<lxw_col_t>(s.name.firstCol));
    setSeriesLook(series, s);
    return {};
}

// The chart over its box, clear of the box's top and bottom edges, so that no page shows an
// edge of a chart that starts on the next.
core::Result<> placeChart(lxw_worksheet* ws, const ReportSheet& sheet, lxw_chart* chart, const core::SheetChart& c)
{
    lxw_chart_options options{};
    options.y_offset = kChartInset;
    options.x_scale = boxWidthPixels(sheet, c.box) / kChartWidthPixels;
    options.y_scale = (boxHeightPixels(c.box) - 2 * kChartInset) / kChartHeightPixels;
    if (lxw_error err = lxw::worksheet_insert_chart_opt(ws, static_cast<lxw_row_t>(c.box.firstRow),
                                                        static_cast<lxw_col_t>(c.box.firstCol), chart, &options);
        err != LXW_NO_ERROR)
        return failed(QStringLiteral("диаграмма %1").arg(c.box.toA1()), err);
    return {};
}

core::Result<> writeChart(lxw_workbook* wb, lxw_worksheet* ws, const ReportSheet& sheet, const QByteArray& sheetName,
                          const core::SheetChart& c)
{
    lxw_chart* chart = lxw::workbook_add_chart(wb, LXW_CHART_SCATTER_STRAIGHT);
    if (!chart)
        return core::fail(QStringLiteral("не удалось создать диаграмму «%1»").arg(c.title));
    setChartTexts(chart, c);
    setChartAxes(chart, sheet, c);
    for (const core::SheetChart::Series& s : c.series)
        if (core::Result<> added = addChartSeries(chart, sheetName, c, s); !added)
            return added;
    return placeChart(ws, sheet, chart, c);
}

// A picture's file contents and size in pixels.
struct Picture {
    QByteArray data;
    QSize size;
};

// Reads a picture; those of the program's own resources, which never change, only once.
core::Result<Picture> loadPicture(const QString& path)
{
    static std::mutex mutex;
    static QHash<QString, Picture> resources;
    const bool resource = path.startsWith(QLatin1Char(':'));
    if (resource) {
        const std::lock_guard lock(mutex);
        if (auto it = resources.constFind(path); it != resources.cend())
            return *it;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return core::fail(QStringLiteral("рисунок «%1»: %2").arg(path, file.errorString()));
    Picture picture{file.readAll(), {}};
    QBuffer buffer(&picture.data);
    picture.size = QImageReader(&buffer).size();
    if (picture.data.isEmpty() || !picture.size.isValid() || picture.size.isEmpty())
        return core::fail(QStringLiteral("рисунок «%1» не читается").arg(path));
    if (resource) {
        const std::lock_guard lock(mutex);
        resources.insert(path, picture);
    }
    return picture;
}

core::Result<> writePicture(lxw_worksheet* ws, const ReportSheet& sheet, const core::SheetPicture& p)
{
    const core::Result<Picture> picture = loadPicture(p.file);
    if (!picture)
        return core::fail(picture.reason());
    const QByteArray& data = picture->data;
    const QSize size = picture->size;

    const int boxWidth = boxWidthPixels(sheet, p.box);
    const int boxHeight = boxHeightPixels(p.box);
    const double scale = std::min(double(boxWidth - 2 * kPictureInset) / size.width(),
                                  double(boxHeight - 2 * kPictureInset) / size.height());
    if (!(scale > 0))
        return core::fail(QStringLiteral("рисунок «%1»: нет места в %2").arg(p.file, p.box.toA1()));
    const QByteArray description = p.description.toUtf8();
    lxw_image_options options{};
    options.x_offset = static_cast<int32_t>(std::lround((boxWidth - size.width() * scale) / 2));
    options.y_offset = kPictureInset;
    options.x_scale = scale;
    options.y_scale = scale;
    options.object_position = LXW_OBJECT_MOVE_DONT_SIZE;
    options.description = description.isEmpty() ? nullptr : const_cast<char*>(description.constData());
    if (lxw_error err = lxw::worksheet_insert_image_buffer_opt(
            ws, static_cast<lxw_row_t>(p.box.firstRow), static_cast<lxw_col_t>(p.box.firstCol),
            reinterpret_cast<const unsigned char*>(data.constData()), static_cast<size_t>(data.size()), &options);
        err != LXW_NO_ERROR)
        return failed(QStringLiteral("рисунок «%1»").arg(p.file), err);
    return {};
}

// The sheet, phase by phase; nothing is written to the file until the workbook closes.
core::Result<> writeSheet(lxw_workbook* wb, const ReportSheet& sheet)
{
    const QString name = sheet.sheetName().isEmpty() ? kDefaultSheetName : sheet.sheetName();
    const core::Result<lxw_worksheet*> added = addWorksheet(wb, name);
    if (!added)
        return core::fail(added.reason());
    lxw_worksheet* ws = *added;
    Formats formats(wb);
    if (core::Result<> done = writeColumns(ws, sheet, formats); !done)
        return done;
    const CellPlan cells = collectCells(sheet);
    const Wrapping wrapping = wrappingOf(sheet);
    if (core::Result<> done = writeRows(ws, sheet, cells, wrapping); !done)
        return done;
    if (core::Result<> done = writeMerges(ws, sheet, formats, wrapping); !done)
        return done;
    if (core::Result<> done = writeCells(ws, sheet, cells, formats, wrapping); !done)
        return done;
    if (core::Result<> done = writePageSetup(ws, sheet, wrapping); !done)
        return done;
    const QByteArray nameUtf8 = name.toUtf8();
    for (const core::SheetChart& chart : sheet.charts())
        if (core::Result<> done = writeChart(wb, ws, sheet, nameUtf8, chart); !done)
            return done;
    for (const core::SheetPicture& picture : sheet.pictures())
        if (core::Result<> done = writePicture(ws, sheet, picture); !done)
            return done;
    return {};
}

} // namespace

core::Result<> writeXlsx(const core::ReportSheet& sheet, const QString& path)
{
    return writeXlsx(QList<core::ReportSheet>{sheet}, path);
}

core::Result<> writeXlsx(const QList<core::ReportSheet>& sheets, const QString& path)
{
    if (core::Result<> loaded = lxw::load(); !loaded)
        return loaded;
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook_options options{};
    errno = 0;
    std::unique_ptr<lxw_workbook, WorkbookDiscarder> wb(lxw::workbook_new_opt(file.constData(), &options));
    if (!wb)
        return core::fail(QStringLiteral("не удалось начать книгу"));
    setStandardFont(wb.get());
    for (const core::ReportSheet& sheet : sheets)
        if (core::Result<> written = writeSheet(wb.get(), sheet); !written)
            return written; // nothing is written
    errno = 0;
    const lxw_error err = lxw::workbook_close(wb.release());
    if (err != LXW_NO_ERROR) {
        const int sysErr = errno;
        QString reason = describe(err);
        if (sysErr != 0)
            reason += QStringLiteral(": ") + systemReason(sysErr);
        return core::fail(reason);
    }
    return {};
}

int categoryLabelStep(int points)
{
    constexpr int kMostSteps = 16;
    for (int factor = 1;; factor *= 10)
        for (int step : {1, 2, 5})
            if (points <= kMostSteps * step * factor)
                return step * factor;
}

} // namespace spreadsheet
