/*
 * Holds one worksheet in memory as a report builds it and answers what each cell would show. Range
 * texts pass through CellRange::parse into 0-based rectangles, and a text that does not parse ends
 * in a SheetError. Texts and numbers are stored per cell under a combined row and column key,
 * while bold, alignment and width are kept as lists of operations that the queries search. Merges
 * tie these together: writes skip covered cells, a new merge drops what it covers, and format
 * queries look at the merge's first cell.
 */
#include "core/report/reportsheet.h"

#include "core/base/numbers.h"

#include <QRegularExpression>

#include <algorithm>

namespace core {

namespace {
// Reads the letters as a base-26 number whose digits run from 1 to 26, then shifts to a 0-based
// index: "AA" gives 1, then 1 * 26 + 1 = 27, so 26. It expects Latin letters only, which the
// patterns in parse ensure.
int columnIndex(QStringView letters)
{
    int col = 0;
    for (QChar ch : letters)
        col = col * 26 + (ch.toUpper().unicode() - 'A' + 1);
    return col - 1;
}
} // namespace

// The inverse of columnIndex. There is no zero digit, so 1 is taken off before each division: for
// col 27, n is 28, giving "B" and n = 1, then "A" in front, so "AB". A col of -1 gives an empty
// string.
QString columnName(int col)
{
    QString name;
    int n = col + 1;
    while (n > 0) {
        const int rem = (n - 1) % 26;
        name.prepend(QChar(u'A' + rem));
        n = (n - 1) / 26;
    }
    return name;
}

QString cellName(int row, int col)
{
    return columnName(col) + QString::number(row + 1);
}

std::optional<CellRange> CellRange::parse(QStringView a1)
{
    // At most three letters and seven digits, so neither number can overflow an int. The limits of
    // the sheet are still checked afterwards, as "ZZZ" matches but lies beyond the last column.
    static const QRegularExpression cellRx(QStringLiteral(R"(^([A-Za-z]{1,3})([0-9]{1,7})$)"));
    static const QRegularExpression colRx(QStringLiteral(R"(^([A-Za-z]{1,3})$)"));
    const QString text = a1.trimmed().toString();
    if (text.isEmpty())
        return std::nullopt;
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() > 2)
        return std::nullopt;

    // Leaves row untouched for a bare column name and reports it through wholeColumn, so the
    // caller must fill in the rows.
    auto parseCell = [&](const QString& s, int& row, int& col, bool& wholeColumn) -> bool {
        if (auto m = cellRx.match(s); m.hasMatch()) {
            col = columnIndex(m.captured(1));
            bool ok = false;
            row = m.captured(2).toInt(&ok) - 1;
            wholeColumn = false;
            return ok && row >= 0 && row <= kMaxRow && col >= 0 && col <= kMaxCol;
        }
        if (auto m = colRx.match(s); m.hasMatch()) {
            col = columnIndex(m.captured(1));
            wholeColumn = true;
            return col >= 0 && col <= kMaxCol;
        }
        return false;
    };

    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    bool w1 = false, w2 = false;
    if (!parseCell(parts[0], r1, c1, w1))
        return std::nullopt;
    if (parts.size() == 1) {
        // A column alone is refused; a whole column has to be written as "B:B".
        if (w1)
            return std::nullopt;
        return CellRange{r1, c1, r1, c1};
    }
    // Both ends must be of the same kind: "A:B3" is refused.
    if (!parseCell(parts[1], r2, c2, w2) || w1 != w2)
        return std::nullopt;
    if (w1) {
        r1 = 0;
        r2 = kMaxRow;
    }
    // The corners may come in any order: "C3:A1" becomes rows 0 to 2 and columns 0 to 2. Loops and
    // contains() rely on first never exceeding last.
    CellRange r{std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)};
    return r;
}

CellRange CellRange::all()
{
    return {0, 0, kMaxRow, kMaxCol};
}

QString CellRange::toA1() const
{
    if (*this == all())
        return QStringLiteral("A:XFD");
    // Tested before the single cell and plain forms, so a range over all rows is written by its
    // columns, such as "B:C", which parse reads back to the same range.
    if (firstRow == 0 && lastRow == kMaxRow)
        return columnName(firstCol) + QLatin1Char(':') + columnName(lastCol);
    if (isSingleCell())
        return cellName(firstRow, firstCol);
    return cellName(firstRow, firstCol) + QLatin1Char(':') + cellName(lastRow, lastCol);
}

CellRange ReportSheet::parseOrThrow(const QString& range)
{
    auto r = CellRange::parse(range);
    if (!r)
        throw SheetError("not a cell range: " + range.toStdString());
    return *r;
}

QString sanitizeSheetName(const QString& name)
{
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    QString result = name;
    for (QChar& ch : result)
        if (forbidden.contains(ch))
            ch = u'_';
    if (result.size() > kMaxSheetNameLength) {
        int cut = kMaxSheetNameLength;
        // The limit counts UTF-16 units. If unit 31 is the first half of a surrogate pair, the
        // name is cut to 30 units.
        if (result.at(cut - 1).isHighSurrogate())
            --cut; // never split a character in two
        result.truncate(cut);
    }
    if (result.startsWith(u'\''))
        result[0] = u'_';
    // Must follow the cut, which can bring an inner apostrophe to the end.
    if (result.endsWith(u'\''))
        result[result.size() - 1] = u'_';
    return result;
}

void ReportSheet::SetSheetName(const QString& name)
{
    m_name = sanitizeSheetName(name);
}

void ReportSheet::setText(int row, int col, const QString& text)
{
    // A cell holds either a text or a number. Without this removal text() would go on showing the
    // old number, since it looks there first. An empty text is stored too, and so counts as a cell
    // with text.
    m_numbers.remove(key(row, col));
    m_texts.insert(key(row, col), text);
}

void ReportSheet::setCellNumber(const CellRange& range, double value, int decimals, bool grouped)
{
    // The product is taken in 64 bits because the whole sheet has 2^34 cells, too many for an int.
    // One whole column, at 1048576 cells, is already over the limit.
    if (static_cast<qint64>(range.lastRow - range.firstRow + 1) * (range.lastCol - range.firstCol + 1) > 100000)
        throw SheetError("number into too large a range: " + range.toA1().toStdString());
    for (int r = range.firstRow; r <= range.lastRow; ++r)
        for (int c = range.firstCol; c <= range.lastCol; ++c) {
            // With A1:C1 merged, a number written to A1:C1 is stored in A1 alone.
            if (auto m = mergeAt(r, c); m && (m->firstRow != r || m->firstCol != c))
                continue;
            m_texts.remove(key(r, c));
            m_numbers.insert(key(r, c), CellNumber{value, decimals, grouped});
        }
}

void ReportSheet::SetCellText(const QString& range, const QString& text)
{
    SetCellText(parseOrThrow(range), text);
}

void ReportSheet::SetCellText(const CellRange& range, const QString& text)
{
    // Every cell of the range gets the text, as if typed into each. A merged cell shows
    // only its first cell: text aimed at its other cells is not shown, and so not kept.
    if (static_cast<qint64>(range.lastRow - range.firstRow + 1) * (range.lastCol - range.firstCol + 1) > 100000)
        throw SheetError("text into too large a range: " + range.toA1().toStdString());
    for (int r = range.firstRow; r <= range.lastRow; ++r)
        for (int c = range.firstCol; c <= range.lastCol; ++c) {
            if (auto m = mergeAt(r, c); m && (m->firstRow != r || m->firstCol != c))
                continue;
            setText(r, c, text);
        }
}

void ReportSheet::MergeRange(const QString& range)
{
    MergeRange(parseOrThrow(range));
}

void ReportSheet::MergeRange(const CellRange& range)
{
    if (range.isSingleCell())
        return; // merging one cell changes nothing
    // The whole list is checked before anything changes, so a refused merge leaves the sheet as it
    // was. Merges therefore never overlap, and mergeAt can return the first match.
    for (const CellRange& m : std::as_const(m_merges)) {
        if (m == range)
            return; // merged already
        if (m.intersects(range))
            throw SheetError("merge " + range.toA1().toStdString() + " overlaps " + m.toA1().toStdString());
    }
    m_merges.append(range);
    // Merging keeps the text or number of the first cell only.
    const auto dropCovered = [&range](auto& cells) {
        // Walks the stored cells, not the cells of the range, so merging whole columns costs no
        // more than the sheet's content. The low 16 bits of a key are the column and the rest is
        // the row.
        for (auto it = cells.begin(); it != cells.end();) {
            const int row = static_cast<int>(it.key() >> 16);
            const int col = static_cast<int>(it.key() & 0xFFFF);
            if (range.contains(row, col) && (row != range.firstRow || col != range.firstCol))
                it = cells.erase(it);
            else
                ++it;
        }
    };
    dropCovered(m_texts);
    dropCovered(m_numbers);
}

void ReportSheet::AlignRange(const QString& range, HAlign alignment)
{
    AlignRange(parseOrThrow(range), alignment);
}

void ReportSheet::AlignRange(const CellRange& range, HAlign alignment)
{
    // Operations are only appended. Where they overlap the latest one counts, which
    // explicitAlignment gets by searching from the end.
    m_align.push_back({range, alignment});
}

void ReportSheet::SetColumnWidth(const QString& range, double width)
{
    SetColumnWidth(parseOrThrow(range), width);
}

void ReportSheet::SetColumnWidth(const CellRange& range, double width)
{
    // The rows of the range are ignored: "B2:C5" sets the width of columns B and C as a whole.
    m_widths.push_back({range.firstCol, range.lastCol, width});
}

void ReportSheet::SetRangeBold(const QString& range)
{
    SetRangeBold(parseOrThrow(range));
}

void ReportSheet::SetRangeBold(const CellRange& range)
{
    // Bold can only be added; no later operation takes it off a cell.
    m_bold.push_back({range});
}

std::optional<CellRange> ReportSheet::mergeAt(int row, int col) const
{
    for (const CellRange& m : m_merges)
        if (m.contains(row, col))
            return m;
    return std::nullopt;
}

QString ReportSheet::text(int row, int col) const
{
    // A position outside the sheet must not reach key(), where a column above 65535 would run into
    // the row bits and name another cell.
    if (!inSheet(row, col))
        return {};
    if (auto m = mergeAt(row, col); m && (m->firstRow != row || m->firstCol != col))
        return {};
    if (auto n = m_numbers.constFind(key(row, col)); n != m_numbers.cend())
        return n->grouped ? groupedThousands(formatFixed(n->value, n->decimals), QChar(0x00A0))
                          : formatFixed(n->value, n->decimals);
    return m_texts.value(key(row, col));
}

bool ReportSheet::hasBorders(int row, int col) const
{
    return std::any_of(m_borders.cbegin(), m_borders.cend(),
                       [row, col](const CellRange& range) { return range.contains(row, col); });
}

std::optional<CellNumber> ReportSheet::number(int row, int col) const
{
    if (!inSheet(row, col))
        return std::nullopt;
    // No merge check is needed here, since covered cells never keep a number.
    if (auto n = m_numbers.constFind(key(row, col)); n != m_numbers.cend())
        return *n;
    return std::nullopt;
}

// Given a range of several cells, reads its top left one. Throws SheetError if the name does not
// parse.
QString ReportSheet::text(const QString& cell) const
{
    const CellRange r = parseOrThrow(cell);
    return text(r.firstRow, r.firstCol);
}

bool ReportSheet::isBold(int row, int col) const
{
    // A merged cell shows the format of its first cell.
    if (auto m = mergeAt(row, col)) {
        row = m->firstRow;
        col = m->firstCol;
    }
    for (const BoldOp& op : m_bold)
        if (op.range.contains(row, col))
            return true;
    return false;
}

std::optional<HAlign> ReportSheet::explicitAlignment(int row, int col) const
{
    if (auto m = mergeAt(row, col)) {
        row = m->firstRow;
        col = m->firstCol;
    }
    for (auto it = m_align.rbegin(); it != m_align.rend(); ++it)
        if (it->range.contains(row, col))
            return it->alignment;
    return std::nullopt;
}

HAlign ReportSheet::alignment(int row, int col) const
{
    return explicitAlignment(row, col).value_or(HAlign::Left); // general: text on the left
}

double ReportSheet::columnWidth(int col) const
{
    // The latest width wins, so a narrower setting made after the sheet defaults overrides them
    // for its columns.
    for (auto it = m_widths.rbegin(); it != m_widths.rend(); ++it)
        if (col >= it->firstCol && col <= it->lastCol)
            return it->width;
    return kApplicationDefaultWidth;
}

int ReportSheet::rowCount() const
{
    // The maps are in row-then-column order: their last keys hold the last rows.
    int rows = 0;
    if (!m_texts.isEmpty())
        rows = static_cast<int>(m_texts.lastKey() >> 16) + 1;
    if (!m_numbers.isEmpty())
        rows = std::max(rows, static_cast<int>(m_numbers.lastKey() >> 16) + 1);
    return rows;
}

namespace {
// Splits the keys back into row and column. The map iterates by ascending key and the row is in
// the high bits, which gives row-then-column order.
template <typename Map>
QList<std::pair<int, int>> cellsOf(const Map& map)
{
    QList<std::pair<int, int>> cells;
    cells.reserve(map.size());
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        cells.append({static_cast<int>(it.key() >> 16), static_cast<int>(it.key() & 0xFFFF)});
    return cells;
}
} // namespace

QList<std::pair<int, int>> ReportSheet::textCells() const
{
    return cellsOf(m_texts);
}

QList<std::pair<int, int>> ReportSheet::numberCells() const
{
    return cellsOf(m_numbers);
}

std::optional<CellRange> ReportSheet::usedRange() const
{
    // Starts unset, not as an empty rectangle at A1, so that A1 is not drawn in: a lone text in C5
    // gives C5. Bold, alignment and widths do not count, so the defaults over the whole sheet
    // leave an unfilled sheet without a used range.
    std::optional<CellRange> used;
    const auto add = [&used](const CellRange& r) {
        if (!used) {
            used = r;
            return;
        }
        used->firstRow = std::min(used->firstRow, r.firstRow);
        used->firstCol = std::min(used->firstCol, r.firstCol);
        used->lastRow = std::max(used->lastRow, r.lastRow);
        used->lastCol = std::max(used->lastCol, r.lastCol);
    };
    for (const auto& [row, col] : textCells())
        add(CellRange::cell(row, col));
    for (const auto& [row, col] : numberCells())
        add(CellRange::cell(row, col));
    for (const CellRange& m : m_merges)
        add(m);
    for (const SheetPicture& p : m_pictures)
        add(p.box);
    for (const SheetChart& c : m_charts)
        add(c.box);
    for (const CellRange& r : m_borders)
        add(r);
    return used;
}

ReportSheet OpenReportSheet()
{
    return ReportSheet();
}

PageSetup reportPageSetup()
{
    PageSetup page;
    page.paper = PageSetup::Paper::A4;
    page.orientation = PageSetup::Orientation::Portrait;
    page.pagesWide = 1;
    // Zero leaves the height free, so a long report runs over more pages and is scaled by its
    // width alone.
    page.pagesTall = 0;
    page.centredHorizontally = true;
    page.footer = QStringLiteral("Страница {page} из {pages}");
    page.printUsedRange = true;
    return page;
}

// Call this before a report's own formatting: its alignment and width cover the whole sheet and,
// as later operations win, would hide any set earlier.
void setSheetDefaults(ReportSheet& sheet)
{
    sheet.SetRangeBold(CellRange::all());
    sheet.AlignRange(CellRange::all(), HAlign::Right);
    sheet.SetColumnWidth(CellRange::all(), 14);
    sheet.setPageSetup(reportPageSetup());
}

} // namespace core
