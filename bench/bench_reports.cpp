// Time per workbook of each report the user can ask for: the selection report (with its
// picture), the three questionnaires and the feasibility report (with its payback chart and
// data table), each built from typical inputs and written to an .xlsx file; beside each,
// libxlsxwriter writing the same cells, numbers, merges, formats, column widths, page setup,
// chart and picture directly (everything the report decides worked out beforehand), so the
// ratio shows what the report sheet and its writer add to the bare library.
//
// PODBOR_BENCH_KEEP=<dir> keeps one workbook of each kind there (<report>.xlsx and
// <report>-direct.xlsx), so both can be read back and compared (bench/compare_direct.sh).

#include "app/questionnairecontrols.h"
#include "core/questionnaire/questionnaire.h"
#include "core/report/reportsheet.h"
#include "core/selection/selectionreport.h"
#include "core/selection/sizing.h"
#include "core/teo/teoreport.h"
#include "spreadsheet/spreadsheet.h"
#include "teodefaults.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using core::CellRange;
using core::HAlign;
using core::ReportSheet;

// The selection report and the questionnaires take this fixed moment instead of the clock, so
// every run builds and writes the same contents.
const QDateTime kMoment(QDate(2024, 3, 15), QTime(9, 5, 7));

// ---- the reports' inputs -------------------------------------------------------------------

core::SelectionReportInput selectionInput()
{
    core::SelectionReportInput in;
    using In = core::SelectionInput;
    in.inputs[In::InletPressure] = {QStringLiteral("6"), 3, QStringLiteral("кг/см2")};
    in.inputs[In::OutletPressure] = {QStringLiteral("3"), 3, QStringLiteral("кг/см2")};
    in.inputs[In::SupplyTemperature].text = QStringLiteral("150");
    in.inputs[In::ReturnTemperature].text = QStringLiteral("70");
    in.inputs[In::Load] = {QStringLiteral("0,5"), 2, QStringLiteral("Гкал/час")};
    in.inputs[In::Resistance] = {QStringLiteral("1,5"), 1, QStringLiteral("м")};
    // The result lines come from the real calculation. Its six numbers repeat the typed texts
    // above in the order supply, return, load, inlet, outlet, resistance (150, 70, 0.5, 6, 3,
    // 1.5), and nothing ties the two together, so a change to one needs the same change to the
    // other.
    in.resultLines = core::PodborTVU({150, 70, 0.5, 6, 3, 1.5}, core::Medium::Water).lines;
    in.moment = kMoment;
    in.mode = core::SelectionMode::ControlValve;
    return in;
}

// Every control of every panel answered: all edits typed, every list on its first real
// item, every check box on, five lines of free text.
template <class Answers>
Answers questionnaireAnswers()
{
    // The control names are made from running numbers, so one set of values serves all three
    // questionnaires; answersFrom turns it into the answers type asked for. The free text and the
    // moment of filling in are set on the answers afterwards.
    app::ControlValues c;
    for (int i = 1; i <= 80; ++i)
        c.texts.insert(QStringLiteral("Edit%1").arg(i), QStringLiteral("Значение поля %1").arg(i));
    for (int i = 1; i <= 40; ++i) {
        c.texts.insert(QStringLiteral("ComboBox%1").arg(i), QStringLiteral("Пункт списка %1").arg(i));
        c.chosen.insert(QStringLiteral("ComboBox%1").arg(i), 1);
    }
    for (int i = 1; i <= 30; ++i)
        c.checked.insert(QStringLiteral("CheckBox%1").arg(i), true);
    Answers a = app::answersFrom<Answers>(c);
    for (int i = 1; i <= 5; ++i)
        a.freeText << QStringLiteral("Дополнительные сведения заказчика, строка %1").arg(i);
    a.filledAt = kMoment;
    return a;
}

// The feasibility calculation of both systems on the window's start values.
core::TeoAnswer teoOutcome()
{
    core::TeoInputs in = testsupport::defaultTeoInputs(core::TeoMode::Both);
    // The record is only working space for the calculation and ends with this function; the report
    // is built from the lines and the value of the returned answer.
    core::TTeoBlank blank;
    return core::calculateTeo(in, blank);
}

// The name goes into both the benchmark names and the file names, so it must be unique and fit for
// a file name. Each call of build makes a new sheet from inputs already worked out.
struct Report {
    const char* name;
    std::function<ReportSheet()> build;
};

// The list is made on the first call and never changes, so the address of an element stays good
// until the program ends; main hands such addresses to the registered benchmarks.
const std::vector<Report>& reports()
{
    // Inputs are calculated once here and captured by value, because the builders outlive these
    // locals. This also keeps the sizing and feasibility calculations out of every timed loop: a
    // build only lays out the sheet.
    static const std::vector<Report> all = [] {
        const core::SelectionReportInput selection = selectionInput();
        const auto individual = questionnaireAnswers<core::IndividualHeatPointAnswers>();
        const auto block = questionnaireAnswers<core::BlockHeatPointAnswers>();
        const auto exchanger = questionnaireAnswers<core::PlateHeatExchangerAnswers>();
        const core::TeoAnswer teo = teoOutcome();
        return std::vector<Report>{
            {"Selection", [selection] { return core::buildSelectionReport(selection); }},
            {"QuestionnaireITP", [individual] { return core::buildQuestionnaireSheet(individual); }},
            {"QuestionnaireBTP", [block] { return core::buildQuestionnaireSheet(block); }},
            {"QuestionnairePlate", [exchanger] { return core::buildQuestionnaireSheet(exchanger); }},
            {"Feasibility",
             [teo] {
                 return core::teoReportSheet(QStringLiteral("г. Город  ул. Улица д. 10"), teo.lines,
                                             core::TeoMode::Both, teo.value);
             }},
        };
    }();
    return all;
}

// ---- the same workbook, worked out beforehand for libxlsxwriter ------------------------------

struct Look {
    bool bold = false;
    std::optional<HAlign> align;
    int decimals = -1;
    bool shrink = false;
    friend bool operator==(const Look&, const Look&) = default;
};

// Neighbouring columns, both ends included, that share a width and a look and so take a single
// call to the library.
struct ColumnRun {
    int first, last;
    double width;
    int look; // index into Plan::looks, -1: none
};
// When number is set, text is empty; writeDirect then puts the number into the first cell of the
// range after merging it.
struct MergePlan {
    CellRange range;
    std::string text;
    std::optional<double> number;
    int look;
};
struct CellPlan {
    int row, col;
    std::optional<std::string> text; // none: a number, or a formatted blank
    std::optional<double> number;
    int look;
};
// Owns the bytes of the image and its description. The description pointer inside options is left
// unset by planOf, since the string may still move while plans are copied into the list;
// writeDirect sets it.
struct PicturePlan {
    int row, col;
    QByteArray data;
    lxw_image_options options{};
    std::string description;
};
struct SeriesPlan {
    CellRange name, values;
    bool dashed, markers;
};
// The scales are factors on the library's default chart of 480 by 288 pixels, and the x values are
// the limits and step of the horizontal axis.
struct ChartPlan {
    std::string title, xTitle, yTitle;
    int row, col;
    double xScale, yScale;
    CellRange categories;
    double xMin, xMax, xStep;
    std::vector<SeriesPlan> series;
};

// Everything writeDirect needs, so that it never asks the report sheet. Cells, merges and columns
// refer to their format by position in looks, so that list may only grow at its end.
struct Plan {
    std::string sheetName;
    std::vector<Look> looks;
    std::vector<ColumnRun> columns;
    std::vector<MergePlan> merges;
    std::vector<CellPlan> cells;
    std::optional<CellRange> printArea;
    std::set<int> rows;            // the rows holding cells
    std::vector<lxw_row_t> breaks; // ending in 0
    std::string footer;
    std::vector<ChartPlan> charts;
    std::vector<PicturePlan> pictures;

    // Gives each distinct look one number, in order of first use: a first bold look gets 0, a
    // different one 1, and bold again gives 0. A look with nothing special gets -1 and is not
    // listed, which stands for the workbook's default format.
    int lookIndex(const Look& l)
    {
        if (!l.bold && !l.align && l.decimals < 0 && !l.shrink)
            return -1;
        auto it = std::find(looks.begin(), looks.end(), l);
        if (it != looks.end())
            return static_cast<int>(it - looks.begin());
        looks.push_back(l);
        return static_cast<int>(looks.size()) - 1;
    }
};

// Turns column widths in characters into pixels: 7 for each character, rounded, plus 5 of padding.
// A width of 8.43 gives 59.01, rounded to 59, and so 64 pixels. Rounding is done for each column
// before adding, as columns take whole pixels on the screen; both end columns count.
int columnPixels(const ReportSheet& sheet, int first, int last)
{
    int pixels = 0;
    for (int col = first; col <= last; ++col)
        pixels += static_cast<int>(sheet.columnWidth(col) * 7 + 0.5) + 5;
    return pixels;
}

// What the user sees in the sheet, read through the sheet's queries: column widths and the
// look of never-written cells, merged cells, texts, numbers, and blanks formatted unlike
// their column; the page setup; the chart and picture sizes in pixels of rows of 17.
Plan planOf(const ReportSheet& sheet)
{
    Plan p;
    p.sheetName = sheet.sheetName().toStdString();
    const auto lookAt = [&](int row, int col) {
        const auto number = sheet.number(row, col);
        return Look{sheet.isBold(row, col), sheet.explicitAlignment(row, col), number ? number->decimals : -1, false};
    };
    // Texts shrink to fit where they would be cut: merged, or running off the last printed column.
    const int lastPrintedCol = sheet.pageSetup() && sheet.usedRange() ? sheet.usedRange()->lastCol : -1;
    // Without a page setup lastPrintedCol is -1, which no column equals, so only merged texts
    // shrink. Right-aligned text in the last printed column is left alone because it overflows to
    // the left, inside the page; an alignment left unset does shrink.
    const auto textLookAt = [&](int row, int col, bool merged) {
        Look l = lookAt(row, col);
        l.shrink = merged || (col == lastPrintedCol && l.align != HAlign::Right);
        return l;
    };
    // Never-written cells: the last row of the sheet is far below anything a report writes.
    std::vector<int> columnLook(CellRange::kMaxCol + 1);
    // Each column's look is kept for the cell scan below, where a blank is compared with it. A
    // column equal to its left neighbour in width and look extends that run: three columns of
    // width 12 followed by one of 20 give the runs 0 to 2 and 3 to 3.
    for (int col = 0; col <= CellRange::kMaxCol; ++col) {
        columnLook[col] = p.lookIndex(lookAt(CellRange::kMaxRow, col));
        const double width = sheet.columnWidth(col);
        if (!p.columns.empty() && p.columns.back().last == col - 1 && p.columns.back().width == width
            && p.columns.back().look == columnLook[col])
            p.columns.back().last = col;
        else
            p.columns.push_back({col, col, width, columnLook[col]});
    }
    // A run with the default width and no look tells the library nothing, so it is dropped. This
    // waits until the loop is over, because the loop compares each column with the last run in the
    // list.
    std::erase_if(p.columns,
                  [](const ColumnRun& r) { return r.look < 0 && r.width == ReportSheet::kApplicationDefaultWidth; });

    // The bounds of the cell scan. Merges may reach past the last written row or column and
    // stretch them. For a sheet with no rows and no merges usedRow stays -1, and the scan does
    // nothing.
    int usedRow = sheet.rowCount() - 1;
    int usedCol = 0;
    for (const auto& [row, col] : sheet.textCells())
        usedCol = std::max(usedCol, col);
    for (const auto& [row, col] : sheet.numberCells())
        usedCol = std::max(usedCol, col);
    for (const CellRange& m : sheet.merges()) {
        usedRow = std::max(usedRow, m.lastRow);
        usedCol = std::max(usedCol, m.lastCol);
        const auto number = sheet.number(m.firstRow, m.firstCol);
        p.merges.push_back(
            {m, number ? std::string() : sheet.text(m.firstRow, m.firstCol).toStdString(),
             number ? std::optional<double>(number->value) : std::nullopt,
             p.lookIndex(number ? lookAt(m.firstRow, m.firstCol) : textLookAt(m.firstRow, m.firstCol, true))});
    }
    for (int row = 0; row <= usedRow; ++row)
        for (int col = 0; col <= usedCol; ++col) {
            // The merge call writes every cell of its range itself, so a merged cell planned here
            // as well would be written twice.
            if (sheet.mergeAt(row, col))
                continue;
            const int look = p.lookIndex(lookAt(row, col));
            if (sheet.hasText(row, col))
                p.cells.push_back({row, col, sheet.text(row, col).toStdString(), std::nullopt,
                                   p.lookIndex(textLookAt(row, col, false))});
            else if (const auto number = sheet.number(row, col))
                p.cells.push_back({row, col, std::nullopt, number->value, look});
            else if (look != columnLook[col])
                p.cells.push_back({row, col, std::nullopt, std::nullopt, look});
        }

    // Every row with a planned cell, and every row a merge spans, gets its height set by
    // writeDirect. The set drops the repeats that come from several cells in one row.
    for (const CellPlan& c : p.cells)
        p.rows.insert(c.row);
    for (const MergePlan& m : p.merges)
        for (int row = m.range.firstRow; row <= m.range.lastRow; ++row)
            p.rows.insert(row);
    if (sheet.pageSetup()) {
        p.printArea = sheet.usedRange();
        p.footer = "&C" + sheet.pageSetup()->footer.toStdString();
        // Puts in the spreadsheet codes for page number and page count, turning "{page} / {pages}"
        // into "&P / &N". The first search cannot hit "{pages}", because the closing brace must
        // follow the e. The footer must hold both marks, since replace throws when find gives no
        // position.
        p.footer.replace(p.footer.find("{page}"), 6, "&P");
        p.footer.replace(p.footer.find("{pages}"), 7, "&N");
    }
    // A chart that would run over the foot of a page starts the next one (an A4 page less
    // the margins is counted as 56 rows of 12,75 points at full size, as the writer does).
    // The reports' charts are kept together with their data tables below them.
    int pageTop = 0;
    for (const core::SheetChart& c : sheet.charts()) {
        // The foot of the data table is taken from the last series, so each chart needs at least
        // one series.
        const int last = c.series.back().values.lastRow;
        // Moves pageTop to the top of the page where the chart starts. It only ever goes forward,
        // so the charts must come in the order of their rows.
        while (c.box.firstRow >= pageTop + 56)
            pageTop += 56;
        // A chart from row 30 with a table down to row 70 crosses the foot at 56: a break goes in
        // at 30, and the next page runs from there to 86. A chart already at the top of its page
        // gets no break, since moving it would gain no room.
        if (last >= pageTop + 56 && c.box.firstRow > pageTop) {
            p.breaks.push_back(static_cast<lxw_row_t>(c.box.firstRow));
            pageTop = c.box.firstRow;
        }
    }
    p.breaks.push_back(0);
    for (const core::SheetChart& c : sheet.charts()) {
        // The height counts 17 pixels a row, which is 12.75 points at 96 dots per inch, less 4 for
        // a gap of 2 above and below: 20 rows give 336 / 288, about 1.17. The axis runs from the
        // first category to the last, so both cells must hold numbers and the categories must
        // rise. Up to 16 points the axis step is 1, from 17 on it is 2.
        ChartPlan chart{c.title.toStdString(),
                        c.categoryAxisTitle.toStdString(),
                        c.valueAxisTitle.toStdString(),
                        c.box.firstRow,
                        c.box.firstCol,
                        columnPixels(sheet, c.box.firstCol, c.box.lastCol) / 480.0,
                        ((c.box.lastRow - c.box.firstRow + 1) * 17 - 4) / 288.0,
                        c.categories,
                        sheet.number(c.categories.firstRow, c.categories.firstCol)->value,
                        sheet.number(c.categories.lastRow, c.categories.firstCol)->value,
                        c.categories.lastRow - c.categories.firstRow + 1 > 16 ? 2.0 : 1.0,
                        {}};
        for (const auto& s : c.series)
            chart.series.push_back({s.name, s.values, s.line == core::SheetChart::Line::Dashed, s.markers});
        p.charts.push_back(chart);
    }
    for (const core::SheetPicture& pic : sheet.pictures()) {
        // The image is read into memory here, so the timed writing does not read it from disk
        // again.
        QFile file(pic.file);
        file.open(QIODevice::ReadOnly);
        PicturePlan plan{pic.box.firstRow, pic.box.firstCol, file.readAll(), {}, pic.description.toStdString()};
        QBuffer buffer(&plan.data);
        // The reader takes the size from the image's header and does not decode the picture.
        const QSize size = QImageReader(&buffer).size();
        const int width = columnPixels(sheet, pic.box.firstCol, pic.box.lastCol);
        const int height = (pic.box.lastRow - pic.box.firstRow + 1) * 17;
        // The smaller ratio keeps the proportions and leaves at least 3 pixels free at each side.
        // In a box 206 wide and 6 rows (102 pixels) high, an image of 400 by 100 gets min(0.5,
        // 0.96) = 0.5 and an x offset of 3. One of 100 by 192 also gets 0.5, is 50 wide, and is
        // centred with an offset of 78.
        const double scale = std::min(double(width - 6) / size.width(), double(height - 6) / size.height());
        plan.options.x_offset = static_cast<int32_t>(std::lround((width - size.width() * scale) / 2));
        plan.options.y_offset = 3;
        plan.options.x_scale = scale;
        plan.options.y_scale = scale;
        // The picture moves with its cells but keeps its size when rows or columns are resized.
        plan.options.object_position = LXW_OBJECT_MOVE_DONT_SIZE;
        p.pictures.push_back(plan);
    }
    return p;
}

// libxlsxwriter alone: the workbook, its formats and the planned cells.
bool writeDirect(Plan& p, const char* path)
{
    lxw_workbook* wb = workbook_new(path);
    if (!wb)
        return false;
    // The first format in the workbook's list is the one the library makes for cells without a
    // format of their own. Changing its font gives those cells Arial 10 too.
    lxw_format* standard = STAILQ_FIRST(wb->formats);
    format_set_font_name(standard, "Arial");
    format_set_font_size(standard, 10);
    lxw_worksheet* ws = workbook_add_worksheet(wb, p.sheetName.c_str());
    worksheet_set_default_row(ws, 12.75, LXW_FALSE);
    std::vector<lxw_format*> formats;
    formats.reserve(p.looks.size());
    // Formats are made in the order of looks, so a look's number is also its format's position.
    // The workbook owns them and frees them on closing.
    for (const Look& l : p.looks) {
        lxw_format* f = workbook_add_format(wb);
        format_set_font_name(f, "Arial");
        format_set_font_size(f, 10);
        if (l.bold)
            format_set_bold(f);
        if (l.align)
            format_set_align(f,
                             *l.align == HAlign::Left         ? LXW_ALIGN_LEFT
                                 : *l.align == HAlign::Center ? LXW_ALIGN_CENTER
                                                              : LXW_ALIGN_RIGHT);
        if (l.decimals >= 0)
            format_set_num_format(f, l.decimals == 0 ? "0" : "0.00");
        if (l.shrink)
            format_set_shrink(f);
        formats.push_back(f);
    }
    // A look of -1 becomes a null format, which the library takes as the default one.
    const auto fmt = [&](int look) { return look < 0 ? nullptr : formats[static_cast<size_t>(look)]; };
    // Setting column formats and row heights also widens the used range the library records for
    // the sheet. The range is saved here and put back before the first cell is written, so only
    // merges and cells make it grow.
    const lxw_row_t rowMin = ws->dim_rowmin, rowMax = ws->dim_rowmax;
    const lxw_col_t colMin = ws->dim_colmin, colMax = ws->dim_colmax;
    for (const ColumnRun& c : p.columns)
        worksheet_set_column(ws, static_cast<lxw_col_t>(c.first), static_cast<lxw_col_t>(c.last), c.width, fmt(c.look));
    for (int row : p.rows)
        worksheet_set_row(ws, static_cast<lxw_row_t>(row), 12.75, nullptr);
    ws->dim_rowmin = rowMin; // the columns' looks and the rows' heights leave the used range alone
    ws->dim_rowmax = rowMax;
    ws->dim_colmin = colMin;
    ws->dim_colmax = colMax;
    for (const MergePlan& m : p.merges) {
        worksheet_merge_range(ws, static_cast<lxw_row_t>(m.range.firstRow), static_cast<lxw_col_t>(m.range.firstCol),
                              static_cast<lxw_row_t>(m.range.lastRow), static_cast<lxw_col_t>(m.range.lastCol),
                              m.text.c_str(), fmt(m.look));
        // The merge call takes only text, so a number is written over the first cell afterwards,
        // with the same format so the merged range keeps one look.
        if (m.number)
            worksheet_write_number(ws, static_cast<lxw_row_t>(m.range.firstRow),
                                   static_cast<lxw_col_t>(m.range.firstCol), *m.number, fmt(m.look));
    }
    for (const CellPlan& c : p.cells) {
        if (c.text)
            worksheet_write_string(ws, static_cast<lxw_row_t>(c.row), static_cast<lxw_col_t>(c.col), c.text->c_str(),
                                   fmt(c.look));
        else if (c.number)
            worksheet_write_number(ws, static_cast<lxw_row_t>(c.row), static_cast<lxw_col_t>(c.col), *c.number,
                                   fmt(c.look));
        else
            worksheet_write_blank(ws, static_cast<lxw_row_t>(c.row), static_cast<lxw_col_t>(c.col), fmt(c.look));
    }
    // The print area also tells that the sheet has a page setup, since planOf fills it only then;
    // without it, paper, margins, footer and breaks are left at the library's defaults.
    if (p.printArea) {
        worksheet_set_paper(ws, 9);
        worksheet_set_portrait(ws);
        // One page wide, and with 0 for the height as many pages long as the rows need.
        worksheet_fit_to_pages(ws, 1, 0);
        worksheet_center_horizontally(ws);
        worksheet_set_margins(ws, 0.7, 0.7, 0.75, 0.75);
        lxw_header_footer_options margin{};
        margin.margin = 0.3;
        worksheet_set_header_opt(ws, "", &margin);
        worksheet_set_footer_opt(ws, p.footer.c_str(), &margin);
        worksheet_print_area(
            ws, static_cast<lxw_row_t>(p.printArea->firstRow), static_cast<lxw_col_t>(p.printArea->firstCol),
            static_cast<lxw_row_t>(p.printArea->lastRow), static_cast<lxw_col_t>(p.printArea->lastCol));
        // The list always ends in its closing 0, so a size of 1 means there are no breaks to set.
        if (p.breaks.size() > 1)
            worksheet_set_h_pagebreaks(ws, p.breaks.data());
    }
    for (const ChartPlan& c : p.charts) {
        // A scatter chart has a numeric horizontal axis, which the limits and step set below
        // depend on; the vertical axis is left to scale itself.
        lxw_chart* chart = workbook_add_chart(wb, LXW_CHART_SCATTER_STRAIGHT);
        // Each font starts as a copy of an earlier one, so the order matters: the title is 12
        // bold, axis titles 10 bold, axis labels 9 plain and the legend 10 plain.
        lxw_chart_font title{};
        title.name = const_cast<char*>("Arial");
        title.size = 12;
        title.bold = LXW_TRUE;
        lxw_chart_font axisTitle = title;
        axisTitle.size = 10;
        lxw_chart_font label = title;
        label.size = 9;
        label.bold = LXW_FALSE;
        lxw_chart_font legend = label;
        legend.size = 10;
        chart_title_set_name(chart, c.title.c_str());
        chart_title_set_name_font(chart, &title);
        chart_axis_set_name(chart->x_axis, c.xTitle.c_str());
        chart_axis_set_name(chart->y_axis, c.yTitle.c_str());
        for (lxw_chart_axis* axis : {chart->x_axis, chart->y_axis}) {
            chart_axis_set_name_font(axis, &axisTitle);
            chart_axis_set_num_font(axis, &label);
        }
        chart_axis_set_min(chart->x_axis, c.xMin);
        chart_axis_set_max(chart->x_axis, c.xMax);
        chart_axis_set_major_unit(chart->x_axis, c.xStep);
        lxw_chart_line grid{};
        grid.color = 0xBFBFBF;
        grid.width = 0.75;
        chart_axis_major_gridlines_set_line(chart->y_axis, &grid);
        chart_legend_set_position(chart, LXW_CHART_LEGEND_BOTTOM);
        chart_legend_set_font(chart, &legend);
        for (const SeriesPlan& s : c.series) {
            // The series starts without ranges because they are set next from row and column
            // numbers, which saves building formula strings.
            lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
            chart_series_set_categories(series, p.sheetName.c_str(), c.categories.firstRow, c.categories.firstCol,
                                        c.categories.lastRow, c.categories.lastCol);
            chart_series_set_values(series, p.sheetName.c_str(), s.values.firstRow, s.values.firstCol, s.values.lastRow,
                                    s.values.lastCol);
            chart_series_set_name_range(series, p.sheetName.c_str(), s.name.firstRow, s.name.firstCol);
            lxw_chart_line line{};
            line.color = s.dashed ? 0x404040 : LXW_COLOR_BLACK;
            line.width = 2.25;
            line.dash_type = s.dashed ? LXW_CHART_LINE_DASH_DASH : LXW_CHART_LINE_DASH_SOLID;
            chart_series_set_line(series, &line);
            if (s.markers) {
                chart_series_set_marker_type(series, LXW_CHART_MARKER_CIRCLE);
                chart_series_set_marker_size(series, 5);
                lxw_chart_fill fill{};
                fill.color = LXW_COLOR_WHITE;
                chart_series_set_marker_fill(series, &fill);
                lxw_chart_line border{};
                border.color = LXW_COLOR_BLACK;
                border.width = 1.25;
                chart_series_set_marker_line(series, &border);
            } else {
                chart_series_set_marker_type(series, LXW_CHART_MARKER_NONE);
            }
        }
        lxw_chart_options options{};
        // Half of the 4 pixels planOf took off the chart's height, so the same gap is left below
        // it.
        options.y_offset = 2;
        options.x_scale = c.xScale;
        options.y_scale = c.yScale;
        worksheet_insert_chart_opt(ws, static_cast<lxw_row_t>(c.row), static_cast<lxw_col_t>(c.col), chart, &options);
    }
    for (PicturePlan& pic : p.pictures) {
        // The pointer is set here, where the plan no longer moves, and must point into the plan's
        // own string. This assignment is why the plan is passed as non-const; repeating it on the
        // next iteration gives the same result.
        pic.options.description = const_cast<char*>(pic.description.c_str());
        worksheet_insert_image_buffer_opt(ws, static_cast<lxw_row_t>(pic.row), static_cast<lxw_col_t>(pic.col),
                                          reinterpret_cast<const unsigned char*>(pic.data.constData()),
                                          static_cast<size_t>(pic.data.size()), &pic.options);
    }
    // The file is put together and written only on closing, so the result of this call tells
    // whether the workbook was made. Closing also frees the workbook with its sheets, formats and
    // charts, so none of those pointers may be used afterwards.
    return workbook_close(wb) == LXW_NO_ERROR;
}

// ---- the benchmarks ------------------------------------------------------------------------

QString scratchPath(const QString& file)
{
    // One folder is shared by all benchmarks and removed with its files when the program ends.
    // Each iteration writes over its own file again, so the names must differ between benchmarks.
    static QTemporaryDir dir;
    return dir.filePath(file);
}

// Building the sheet from the inputs and writing it, as "print" does minus opening the file.
void BM_Report(benchmark::State& state, const Report* report)
{
    const QString path = scratchPath(QString::fromLatin1(report->name) + QStringLiteral(".xlsx"));
    for (auto _ : state) {
        // The sheet is built again in each iteration, so the time covers both building and
        // writing; comparing it with BuildOnly for the same report shows the share of each.
        const core::Result<> written = spreadsheet::writeXlsx(report->build(), path);
        if (!written) {
            state.SkipWithError(qPrintable(written.reason()));
            break;
        }
    }
    // Built once more outside the loop, so counting rows and merges adds nothing to the measured
    // time.
    const ReportSheet sheet = report->build();
    state.counters["rows"] = sheet.rowCount();
    state.counters["merges"] = static_cast<double>(sheet.merges().size());
}

// Building the sheet alone, no file.
void BM_BuildOnly(benchmark::State& state, const Report* report)
{
    for (auto _ : state) {
        ReportSheet sheet = report->build();
        benchmark::DoNotOptimize(sheet);
    }
}

void BM_Direct(benchmark::State& state, const Report* report)
{
    // The plan is made once, before timing starts, so the loop measures the library's calls alone.
    Plan plan = planOf(report->build());
    // The library takes a plain C path, so the name is converted to the bytes the file system
    // expects.
    const QByteArray path = QFile::encodeName(
        scratchPath(QString::fromLatin1(report->name) + QStringLiteral("-direct.xlsx")));
    for (auto _ : state) {
        if (!writeDirect(plan, path.constData())) {
            state.SkipWithError("libxlsxwriter failed");
            break;
        }
    }
}

// Both workbooks of a pair come from the same sheet, so differences between them come from the
// writing. A failure ends the program at once, before any benchmark runs.
void keepWorkbooks(const QString& dir)
{
    QDir().mkpath(dir);
    for (const Report& r : reports()) {
        const ReportSheet sheet = r.build();
        const QString name = QString::fromLatin1(r.name);
        const core::Result<> written = spreadsheet::writeXlsx(sheet,
                                                              QDir(dir).filePath(name + QStringLiteral(".xlsx")));
        if (!written)
            qFatal("%s: %s", r.name, qPrintable(written.reason()));
        Plan plan = planOf(sheet);
        if (!writeDirect(plan, QFile::encodeName(QDir(dir).filePath(name + QStringLiteral("-direct.xlsx")))))
            qFatal("%s: libxlsxwriter failed", r.name);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (const QString keep = qEnvironmentVariable("PODBOR_BENCH_KEEP"); !keep.isEmpty())
        keepWorkbooks(keep);
    // Runs over the static list by reference, because the benchmarks keep the address of each
    // report and use it only later, when they run.
    for (const Report& r : reports()) {
        const std::string name = r.name;
        benchmark::RegisterBenchmark(("Report/" + name).c_str(), BM_Report, &r)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Direct/" + name).c_str(), BM_Direct, &r)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BuildOnly/" + name).c_str(), BM_BuildOnly, &r)->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    // Initialize takes the flags it knows out of the arguments, so whatever is left was mistyped
    // or unknown, and the program stops with 1 before measuring.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
