/*
 * Draws sheets on A4 pages and writes them as one PDF file. writePdf lays out the sheets that have
 * a used range before it draws anything, because a footer on the first page may already name the
 * total of pages. SheetPages holds a sheet's geometry in unscaled points, and a PageMapping made
 * for each page turns those points into device units for the cells, borders, pictures and charts;
 * the footer alone is placed straight on the paper. Row heights and wrapped texts come from the
 * same estimate, so the drawn lines and the rows that hold them agree.
 */
#include "pdf.h"

#include "pagelayout.h"
#include "workbook.h"

#include "core/base/numbers.h"

#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSet>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace spreadsheet {

namespace {

using core::CellRange;
using core::HAlign;
using core::ReportSheet;
using namespace layout;

// The PDF's device: 720 dots an inch, ten to a point.
constexpr int kResolution = 720;
constexpr double kUnitsPerPoint = kResolution / 72.0;
// The workbook's pixels (96 an inch) in points.
constexpr double kPointsPerPixel = 0.75;
// The room between a cell's text and its edges, and between a drawing and its box, in points.
constexpr double kCellMargin = 3 * kPointsPerPixel;
constexpr double kPictureInsetPoints = kPictureInset * kPointsPerPixel;
constexpr double kChartInsetPoints = kChartInset * kPointsPerPixel;
// A text is never shrunk below this share of its size.
constexpr double kLeastShrink = 0.3;

// A sheet as its pages print it: the print area's columns and rows in points from its corner
// (unscaled), the scale that makes it one page wide, and each page's first and last row.
struct SheetPages {
    // Points into the caller's list of sheets and owns nothing, so that list must outlive the
    // layout and its pages.
    const ReportSheet* sheet = nullptr;
    core::PageSetup page;
    CellRange printed;
    Wrapping wrapping;
    std::vector<double> columnX; // the left edge of each column of the area, and its right end
    std::vector<double> rowY;    // the top of each row of the area, and its foot
    double scale = 1;
    std::vector<std::pair<int, int>> pages;

    // Takes printed.firstCol to printed.lastCol + 1; the extra one gives the right end of the
    // area, so a box's right edge is x(lastCol + 1). y() does the same with rows.
    double x(int col) const { return columnX[static_cast<size_t>(col - printed.firstCol)]; }
    double y(int row) const { return rowY[static_cast<size_t>(row - printed.firstRow)]; }
    double width() const { return columnX.back(); }
};

// Sums up column widths and row heights into edges, takes the scale from them, then fills pages
// from the top, row by row. The scale has to come before the paging because the height a page
// holds, counted in unscaled points, depends on it.
SheetPages laidOut(const ReportSheet& sheet, const CellRange& printed)
{
    SheetPages s;
    s.sheet = &sheet;
    s.page = sheet.pageSetup().value_or(core::reportPageSetup());
    s.printed = printed;
    s.wrapping = wrappingOf(sheet);
    s.columnX.push_back(0);
    for (int col = printed.firstCol; col <= printed.lastCol; ++col)
        s.columnX.push_back(s.columnX.back() + columnPixels(sheet.columnWidth(col)) * kPointsPerPixel);
    s.rowY.push_back(0);
    for (int row = printed.firstRow; row <= printed.lastRow; ++row)
        s.rowY.push_back(s.rowY.back() + kRowHeightPoints * s.wrapping.lines(row));
    const PrintableSize room = printableSize(s.page);
    // A sheet is scaled down but not up: 700 points of columns in 7.27 printable inches (523.44
    // points) give about 0.75. An area without width keeps scale 1, as there is nothing to divide
    // by.
    if (s.page.pagesWide == 1 && s.width() > 0)
        s.scale = std::min(1.0, room.width * 72 / s.width());
    // The rows a page holds, in the sheet's unscaled points; a block kept whole that fits on a
    // page starts a new one rather than run over the foot of one.
    const double pageHeight = room.height * 72 / s.scale;
    const auto height = [&s](int first, int last) { return s.y(last + 1) - s.y(first); };
    std::map<int, int> blocks; // first row -> last row
    // The row limits are tested before height(), whose y() knows only the area's rows. They are
    // tested again on the result, since picture boxes and rows kept together come back without
    // passing the callback; blocks with the same first row become one, up to the lowest last row.
    for (const auto& [first, last] : wholeBlocks(sheet, [&](int f, int l) {
             return f >= printed.firstRow && l <= printed.lastRow && height(f, l) <= pageHeight;
         }))
        if (first >= printed.firstRow && last <= printed.lastRow && height(first, last) <= pageHeight)
            blocks[first] = std::max(blocks[first], last);
    int pageFirst = printed.firstRow;
    for (int row = printed.firstRow; row <= printed.lastRow; ++row) {
        const auto block = blocks.find(row);
        const int last = block == blocks.end() ? row : std::max(row, block->second);
        // At the first row of a block the whole block is measured, so the page closes before it:
        // with room for 60 single rows and a block on rows 55 to 70 of a page begun at 0, the page
        // ends at row 54. The test row > pageFirst gives every page at least one row, also when
        // that row is higher than the page.
        if (row > pageFirst && height(pageFirst, last) > pageHeight) {
            s.pages.emplace_back(pageFirst, row - 1);
            pageFirst = row;
        }
    }
    s.pages.emplace_back(pageFirst, printed.lastRow);
    return s;
}

// Where a page draws: the sheet's points of one page mapped to the PDF's units.
class PageMapping {
public:
    // Keeps a reference to the layout, which must outlive the mapping. firstRow is the page's
    // first row: its top lands on the top margin.
    PageMapping(const SheetPages& s, int firstRow) : m_s(s)
    {
        const PrintableSize room = printableSize(s.page);
        const double printable = room.width * 72;
        m_left = s.page.margins.left * 72
            + (s.page.centredHorizontally ? std::max(0.0, (printable - s.width() * s.scale) / 2) : 0.0);
        m_top = s.page.margins.top * 72;
        m_firstY = s.y(firstRow);
    }
    // A rectangle of the sheet (its points from the area's corner), in the PDF's units.
    QRectF rect(double x0, double y0, double x1, double y1) const
    {
        // Only distances on the sheet are scaled, the margins are not: at scale 0.5, with a left
        // margin of 36 points, x0 = 100 lands at (36 + 50) * 10 = 860 units.
        const double k = kUnitsPerPoint * m_s.scale;
        return QRectF(
            QPointF((m_left + x0 * m_s.scale) * kUnitsPerPoint, (m_top + (y0 - m_firstY) * m_s.scale) * kUnitsPerPoint),
            QSizeF((x1 - x0) * k, (y1 - y0) * k));
    }
    QRectF cells(const CellRange& r) const
    {
        return rect(m_s.x(r.firstCol), m_s.y(r.firstRow), m_s.x(r.lastCol + 1), m_s.y(r.lastRow + 1));
    }
    // A length of the sheet in the PDF's units.
    double length(double points) const { return points * m_s.scale * kUnitsPerPoint; }

private:
    const SheetPages& m_s;
    double m_left = 0;
    double m_top = 0;
    double m_firstY = 0;
};

QFont pdfFont(double points, bool bold)
{
    QFont font(QString::fromLatin1(kPdfFontName));
    font.setPointSizeF(points);
    font.setBold(bold);
    // Hinting would fit the glyphs to whole device dots; without it widths stay in proportion to
    // the size, which the shrinking of texts counts on.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The cells a text not merged may run on over: the empty ones beside it, within the area.
CellRange runOn(const ReportSheet& sheet, int row, int col, HAlign align, const CellRange& printed)
{
    const auto empty = [&](int c) { return !sheet.hasText(row, c) && !sheet.number(row, c) && !sheet.mergeAt(row, c); };
    int first = col;
    int last = col;
    if (align != HAlign::Right)
        while (last < printed.lastCol && empty(last + 1))
            ++last;
    if (align != HAlign::Left)
        while (first > printed.firstCol && empty(first - 1))
            --first;
    if (align == HAlign::Center) { // as much room on either side
        // Columns are counted here, not their widths: a text in column 5 with empty cells from 3
        // to 9 has 2 to the left and 4 to the right, and gets columns 3 to 7.
        const int side = std::min(col - first, last - col);
        first = col - side;
        last = col + side;
    }
    return {row, first, row, last};
}

void drawCellText(QPainter& painter, const SheetPages& s, const PageMapping& map, int row, int col)
{
    const ReportSheet& sheet = *s.sheet;
    const QString text = sheet.text(row, col);
    if (text.isEmpty())
        return;
    const std::optional<CellRange> merge = sheet.mergeAt(row, col);
    const bool number = sheet.number(row, col).has_value();
    const HAlign align = sheet.explicitAlignment(row, col).value_or(number ? HAlign::Right : HAlign::Left);
    const bool wraps = s.wrapping.wraps(row, col);
    // Once a text has made the row higher than one line, all its cells are set at the top, so
    // short texts stand level with the first line of the long one.
    const bool top = s.wrapping.lines(row) > 1;
    const double fontPoints = kFontSize * s.scale;
    QFont font = pdfFont(fontPoints, sheet.isBold(row, col));
    Qt::Alignment flags = align == HAlign::Left ? Qt::AlignLeft
        : align == HAlign::Right                ? Qt::AlignRight
                                                : Qt::AlignHCenter;
    flags |= top ? Qt::AlignTop : Qt::AlignVCenter;
    CellRange box = merge ? *merge : CellRange::cell(row, col);
    const double margin = map.length(kCellMargin);
    // A wrapped text stays in its own cell: it neither runs on nor shrinks, because the row's
    // height was worked out from its lines at full size.
    if (wraps) {
        // Broken at blanks, a word longer than a line where the line ends, as the estimate of
        // the row's lines breaks it (textfit.h).
        QTextOption option(flags & Qt::AlignHorizontal_Mask);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        painter.setFont(font);
        painter.drawText(map.cells(box).adjusted(margin, 0, -margin, 0), text, option);
        return;
    }
    // Measured on the painter's device, so that the width comes in the same units as the
    // rectangles of the map.
    QFontMetricsF metrics(font, painter.device());
    const double width = metrics.horizontalAdvance(text);
    QRectF room = map.cells(box).adjusted(margin, 0, -margin, 0);
    // Running on comes before shrinking, and a text that fits keeps its own cell, so it is aligned
    // within that cell. A merged text has only its merge.
    if (width > room.width() && !merge) {
        box = runOn(sheet, row, col, align, s.printed);
        room = map.cells(box).adjusted(margin, 0, -margin, 0);
    }
    // A text that would be cut shrinks to fit, as the workbook's does.
    if (width > room.width() && width > 0)
        font.setPointSizeF(fontPoints * std::max(kLeastShrink, room.width() / width));
    // By now the font has its final size: a text 200 units wide in a room of 150 is drawn at 0.75
    // of its size, and one that would need less than 0.3 stays at 0.3.
    painter.setFont(font);
    painter.drawText(room, flags | Qt::TextSingleLine, text);
}

void drawBorders(QPainter& painter, const SheetPages& s, const PageMapping& map, int firstRow, int lastRow)
{
    const ReportSheet& sheet = *s.sheet;
    painter.setPen(QPen(Qt::black, map.length(0.5)));
    painter.setBrush(Qt::NoBrush);
    // Ranges may overlap, and a merge is reached from each of its cells; keyed by the top left
    // cell, a frame is drawn once on the page.
    QSet<QPair<int, int>> drawn;
    for (const CellRange& range : sheet.borders())
        for (int row = std::max(range.firstRow, firstRow); row <= std::min(range.lastRow, lastRow); ++row)
            for (int col = std::max(range.firstCol, s.printed.firstCol);
                 col <= std::min(range.lastCol, s.printed.lastCol); ++col) {
                const CellRange cell = sheet.mergeAt(row, col).value_or(CellRange::cell(row, col));
                if (drawn.contains({cell.firstRow, cell.firstCol}))
                    continue;
                drawn.insert({cell.firstRow, cell.firstCol});
                painter.drawRect(map.cells(cell));
            }
}

void drawPicture(QPainter& painter, const PageMapping& map, const core::SheetPicture& picture)
{
    const QImage image(picture.file);
    if (image.isNull())
        return;
    const double inset = map.length(kPictureInsetPoints);
    const QRectF box = map.cells(picture.box).adjusted(inset, inset, -inset, -inset);
    // The smaller ratio keeps the proportions and may enlarge: 400 by 200 pixels in a box of 1000
    // by 1000 units become 1000 by 500, set at the box's top.
    const double scale = std::min(box.width() / image.width(), box.height() / image.height());
    const QSizeF size(image.width() * scale, image.height() * scale);
    painter.drawImage(QRectF(QPointF(box.left() + (box.width() - size.width()) / 2, box.top()), size), image);
}

// --- Charts: lines read from the sheet's numbers, told apart by their dashes and marks ---------

// Round steps of a value axis: 1, 2 or 5 times a power of ten, about six of them.
double niceStep(double span)
{
    // Written as a negation so that a NaN also ends here; the logarithm below needs a positive
    // number.
    if (!(span > 0))
        return 1;
    const double raw = span / 6;
    // A span of 70 gives raw = 11.67 and magnitude = 10; 10 is too small, so the step is 20.
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * magnitude >= raw)
            return factor * magnitude;
    return 10 * magnitude;
}

Qt::PenStyle penOf(core::SheetChart::Line line)
{
    switch (line) {
    case core::SheetChart::Line::Solid:
        return Qt::SolidLine;
    case core::SheetChart::Line::Dashed:
        return Qt::DashLine;
    case core::SheetChart::Line::Dotted:
        return Qt::DotLine;
    }
    return Qt::SolidLine;
}

// Works from measures to marks: the numbers fix the value axis, the fonts and the legend's rows
// fix what is left for the plot, and only then are the axes, lines and legend drawn. Lengths and
// fonts follow the sheet's scale, so a chart shrinks with its sheet.
void drawChart(QPainter& painter, const SheetPages& s, const PageMapping& map, const core::SheetChart& chart)
{
    const ReportSheet& sheet = *s.sheet;
    const double inset = map.length(kChartInsetPoints);
    const QRectF box = map.cells(chart.box).adjusted(0, inset, 0, -inset);
    const auto point = [&](double points) { return map.length(points); };
    // A cell without a number stays distinct from 0: a series skips it below, while a category
    // takes 0 instead.
    const auto valueAt = [&sheet](int row, int col) -> std::optional<double> {
        if (const std::optional<core::CellNumber> n = sheet.number(row, col))
            return n->value;
        return std::nullopt;
    };
    std::vector<double> categories;
    for (int row = chart.categories.firstRow; row <= chart.categories.lastRow; ++row)
        categories.push_back(valueAt(row, chart.categories.firstCol).value_or(0));
    if (categories.size() < 2)
        return;
    double lowest = 0;
    double highest = 0;
    for (const core::SheetChart::Series& series : chart.series)
        for (int row = series.values.firstRow; row <= series.values.lastRow; ++row)
            if (const std::optional<double> v = valueAt(row, series.values.firstCol)) {
                lowest = std::min(lowest, *v);
                highest = std::max(highest, *v);
            }
    const double step = niceStep(highest - lowest);
    // Both ends move out to whole steps: values from -5 to 70 span 75, so the step is 20 and the
    // axis runs from -20 to 80. If the values are all 0, the ends meet and one step is added, as
    // yOf divides by their distance.
    lowest = std::floor(lowest / step) * step;
    highest = std::ceil(highest / step) * step;
    if (!(highest > lowest))
        highest = lowest + step;

    painter.setPen(QPen(QColor(0xBF, 0xBF, 0xBF), point(0.75)));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    const double pad = point(6);
    // The title in one line across the box, smaller where it would not fit.
    QFont titleFont = pdfFont(12 * s.scale, true);
    if (const double width = QFontMetricsF(titleFont, painter.device()).horizontalAdvance(chart.title);
        width > box.width() - 2 * pad)
        titleFont.setPointSizeF(titleFont.pointSizeF() * (box.width() - 2 * pad) / width);
    const QFont axisFont = pdfFont(10 * s.scale, true);
    const QFont labelFont = pdfFont(9 * s.scale, false);
    const QFont legendFont = pdfFont(10 * s.scale, false);
    const double titleHeight = QFontMetricsF(titleFont, painter.device()).height();
    const double axisHeight = QFontMetricsF(axisFont, painter.device()).height();
    const double labelHeight = QFontMetricsF(labelFont, painter.device()).height();
    const double legendHeight = QFontMetricsF(legendFont, painter.device()).height();
    QFontMetricsF labels(labelFont, painter.device());
    double labelWidth = 0;
    // The half step covers the rounding that builds up in v, so the top label is not lost. The
    // loop that draws the labels runs the same way, and the two must stay alike for this width to
    // hold.
    for (double v = lowest; v <= highest + step / 2; v += step)
        labelWidth = std::max(labelWidth, labels.horizontalAdvance(core::formatGeneral(v)));
    // The legend's entries (a sample of the line, the series' name) in as many rows under the
    // axis as the box's width needs.
    QFontMetricsF legend(legendFont, painter.device());
    struct Entry {
        const core::SheetChart::Series* series;
        QString name;
        double x;
        int row;
    };
    std::vector<Entry> entries;
    std::vector<double> rowWidths{0};
    for (const core::SheetChart::Series& series : chart.series) {
        const QString name = sheet.text(series.name.firstRow, series.name.firstCol);
        const double width = point(24) + legend.horizontalAdvance(name) + pad;
        // An entry goes to a new row only if the current one already holds something, so a name
        // wider than the box does not leave an empty row above it. With room for 300, three
        // entries of 140 take two rows: at 0 and 140, then at 0.
        if (rowWidths.back() > 0 && rowWidths.back() + width > box.width() - 2 * pad)
            rowWidths.push_back(0);
        entries.push_back({&series, name, rowWidths.back(), int(rowWidths.size()) - 1});
        rowWidths.back() += width;
    }
    const double legendRows = double(rowWidths.size());
    const QRectF plot(
        QPointF(box.left() + pad + axisHeight + labelWidth + pad / 2, box.top() + pad + titleHeight + pad / 2),
        QPointF(box.right() - pad * 2,
                box.bottom() - pad - legendHeight * legendRows - axisHeight - labelHeight - pad));
    if (plot.width() <= 0 || plot.height() <= 0)
        return;
    const auto xOf = [&](double category) {
        return plot.left() + (category - categories.front()) / (categories.back() - categories.front()) * plot.width();
    };
    const auto yOf = [&](double value) {
        return plot.bottom() - (value - lowest) / (highest - lowest) * plot.height();
    };

    painter.setPen(Qt::black);
    painter.setFont(titleFont);
    painter.drawText(QRectF(box.left(), box.top() + pad / 2, box.width(), titleHeight), Qt::AlignCenter, chart.title);
    // The value axis: grey lines across at each step, labelled at the left.
    painter.setFont(labelFont);
    for (double v = lowest; v <= highest + step / 2; v += step) {
        painter.setPen(QPen(QColor(0xBF, 0xBF, 0xBF), point(0.75)));
        painter.drawLine(QPointF(plot.left(), yOf(v)), QPointF(plot.right(), yOf(v)));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(plot.left() - labelWidth - pad / 2, yOf(v) - labelHeight / 2, labelWidth, labelHeight),
                         Qt::AlignRight | Qt::AlignVCenter, core::formatGeneral(v));
    }
    // The category axis along the foot, labelled in steps.
    painter.setPen(QPen(Qt::black, point(0.75)));
    painter.drawLine(QPointF(plot.left(), plot.bottom()), QPointF(plot.right(), plot.bottom()));
    const int labelStep = categoryLabelStep(static_cast<int>(categories.size()));
    for (double c = categories.front(); c <= categories.back() + 0.5; c += labelStep) {
        painter.drawLine(QPointF(xOf(c), plot.bottom()), QPointF(xOf(c), plot.bottom() + point(3)));
        painter.drawText(QRectF(xOf(c) - labelWidth * 2, plot.bottom() + point(3), labelWidth * 4, labelHeight),
                         Qt::AlignHCenter | Qt::AlignTop, core::formatGeneral(c));
    }
    painter.setFont(axisFont);
    painter.drawText(QRectF(plot.left(), plot.bottom() + point(3) + labelHeight, plot.width(), axisHeight),
                     Qt::AlignCenter, chart.categoryAxisTitle);
    // After the turn by -90 degrees the text runs up the page and x measures along the plot's
    // height, so a rectangle starting at minus half that height centres the title on the plot. The
    // restore undoes both moves for what follows.
    painter.save();
    painter.translate(box.left() + pad, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-plot.height() / 2, 0, plot.height(), axisHeight), Qt::AlignCenter, chart.valueAxisTitle);
    painter.restore();
    // The series, and the legend under the axis.
    const double legendTop = box.bottom() - pad - legendHeight * legendRows;
    painter.setFont(legendFont);
    for (const Entry& entry : entries) {
        const core::SheetChart::Series& series = *entry.series;
        const double legendX = box.center().x() - rowWidths[size_t(entry.row)] / 2 + entry.x;
        const double legendY = legendTop + legendHeight * (entry.row + 0.5);
        QPen pen(series.line == core::SheetChart::Line::Solid ? QColor(Qt::black) : QColor(0x40, 0x40, 0x40),
                 point(1.5), penOf(series.line), Qt::RoundCap);
        QPainterPath path;
        std::vector<QPointF> points;
        for (int row = series.values.firstRow; row <= series.values.lastRow; ++row) {
            // Values and categories are paired by their distance from the first row of their
            // ranges. A row without a number is skipped, so the line joins its neighbours across
            // the gap, and values beyond the last category are dropped.
            const size_t i = static_cast<size_t>(row - series.values.firstRow);
            const std::optional<double> v = valueAt(row, series.values.firstCol);
            if (!v || i >= categories.size())
                continue;
            const QPointF p(xOf(categories[i]), yOf(*v));
            if (points.empty())
                path.moveTo(p);
            else
                path.lineTo(p);
            points.push_back(p);
        }
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        painter.drawLine(QPointF(legendX, legendY), QPointF(legendX + point(18), legendY));
        // Marks come after the line, so their white middles cover it; the sample in the legend
        // carries one at 9, half of its 18 points.
        if (series.markers) {
            painter.setPen(QPen(Qt::black, point(1)));
            painter.setBrush(Qt::white);
            for (const QPointF& p : points)
                painter.drawEllipse(p, point(2.5), point(2.5));
            painter.drawEllipse(QPointF(legendX + point(9), legendY), point(2.5), point(2.5));
        }
        painter.setPen(Qt::black);
        painter.drawText(QRectF(legendX + point(22), legendY - legendHeight / 2,
                                legend.horizontalAdvance(entry.name) + pad, legendHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, entry.name);
    }
}

void drawFooter(QPainter& painter, const core::PageSetup& page, int number, int count)
{
    if (page.footer.isEmpty())
        return;
    QString text = page.footer;
    // The closing brace keeps {page} from matching inside {pages}, so the order of the two
    // replacements does not matter.
    text.replace(QStringLiteral("{pages}"), QString::number(count));
    text.replace(QStringLiteral("{page}"), QString::number(number));
    // The footer is placed on the whole paper, without the side margins or the sheet's scale, so
    // its text has the same size on every sheet.
    const bool portrait = page.orientation == core::PageSetup::Orientation::Portrait;
    const double width = (portrait ? kA4ShortInches : kA4LongInches) * 72 * kUnitsPerPoint;
    const double height = (portrait ? kA4LongInches : kA4ShortInches) * 72 * kUnitsPerPoint;
    const QFont font = pdfFont(kFontSize, false);
    const double lineHeight = QFontMetricsF(font, painter.device()).height();
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, height - page.margins.footer * 72 * kUnitsPerPoint - lineHeight, width, lineHeight),
                     Qt::AlignHCenter | Qt::AlignBottom, text);
}

void drawPage(QPainter& painter, const SheetPages& s, int firstRow, int lastRow)
{
    const ReportSheet& sheet = *s.sheet;
    const PageMapping map(s, firstRow);
    drawBorders(painter, s, map, firstRow, lastRow);
    painter.setPen(Qt::black);
    const auto onPage = [&](int row, int col) {
        return row >= firstRow && row <= lastRow && col >= s.printed.firstCol && col <= s.printed.lastCol;
    };
    for (const auto& cells : {sheet.textCells(), sheet.numberCells()})
        for (const auto& [row, col] : cells)
            if (onPage(row, col))
                drawCellText(painter, s, map, row, col);
    // A drawing belongs to the page that holds its box's first row, so it is drawn once.
    for (const core::SheetPicture& picture : sheet.pictures())
        if (picture.box.firstRow >= firstRow && picture.box.firstRow <= lastRow)
            drawPicture(painter, map, picture);
    for (const core::SheetChart& chart : sheet.charts())
        if (chart.box.firstRow >= firstRow && chart.box.firstRow <= lastRow)
            drawChart(painter, s, map, chart);
}

} // namespace

core::Result<> writePdf(const QList<core::ReportSheet>& sheets, const QString& path, const QString& title)
{
    std::vector<SheetPages> laid;
    int count = 0;
    // The loop variable has to stay a reference into the list: laidOut keeps the sheet's address,
    // and a copy would be gone before the pages are drawn.
    for (const ReportSheet& sheet : sheets)
        if (const std::optional<CellRange> used = sheet.usedRange()) {
            laid.push_back(laidOut(sheet, *used));
            count += static_cast<int>(laid.back().pages.size());
        }
    const auto failed = [&path](const QString& why) {
        return core::fail(
            QStringLiteral("Не удалось записать PDF в файл «%1»: %2").arg(QDir::toNativeSeparators(path), why));
    };
    if (laid.empty())
        return failed(QStringLiteral("в документе нет ни одной страницы"));
    // QSaveFile writes to a temporary file and replaces the target on commit; each early return
    // below leaves a file already at that path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    {
        // The writer lives in a block of its own, so it and the painter are finished with the file
        // before it is committed.
        QPdfWriter writer(&file);
        writer.setResolution(kResolution);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Подбор оборудования"));
        const auto orientation = [](const SheetPages& s) {
            return s.page.orientation == core::PageSetup::Orientation::Portrait ? QPageLayout::Portrait
                                                                                : QPageLayout::Landscape;
        };
        // Set before the painter begins, which starts the first page. The margins are zero because
        // PageMapping and drawFooter count from the corner of the paper and add the page's margins
        // themselves.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation(laid.front()), QMarginsF()));
        QPainter painter;
        if (!painter.begin(&writer))
            return failed(QStringLiteral("страницы PDF не начаты"));
        painter.setRenderHint(QPainter::Antialiasing);
        int number = 0;
        for (const SheetPages& s : laid)
            for (const auto& [first, last] : s.pages) {
                // begin() has opened the first page already. For the others the orientation is set
                // before newPage(), as it applies to pages started afterwards.
                if (number > 0) {
                    writer.setPageOrientation(orientation(s));
                    if (!writer.newPage())
                        return failed(QStringLiteral("новая страница не начата"));
                }
                ++number;
                drawPage(painter, s, first, last);
                drawFooter(painter, s.page, number, count);
            }
        painter.end();
    }
    if (!file.commit())
        return failed(file.errorString());
    return {};
}

} // namespace spreadsheet
