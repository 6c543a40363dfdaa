/*
 * Reads a table of prices and answers what a designation costs. The bytes of a .csv file are
 * decoded to text, the text is split into rows with each separator in turn, and the first split
 * that shows a header row is taken. Rows then go to readPriceTable(), which finds the header
 * again, takes the columns it names and puts each row with text under it into the entries or the
 * unread rows. Reading and lookup share designationKey(), so a duplicate in a file and a match in
 * find() follow one rule.
 */
#include "core/documents/pricelist.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace core {

namespace {

// The longest designation and unit a list may give.
constexpr int kDesignationLimit = 100;
constexpr int kUnitLimit = 20;

const char16_t* const kNoHeaderReason = u"не найдена строка заголовка со столбцами «Обозначение» (или "
                                        u"«Наименование», «Модель») и «Цена»";

// A text as the header's words are looked for in it: lower case, "ё" as "е", blanks of any
// kind as one.
QString headerWords(const QString& text)
{
    // Lower case comes first, so one replacement of "ё" serves the capital letter too.
    QString words = text.toLower();
    words.replace(u'ё', u'е');
    words.replace(QChar(0x00A0), u' ');
    return words.simplified();
}

bool namesPrice(const QString& words)
{
    return words.contains(QStringLiteral("цена"));
}
// A price with VAT, which an offer never takes as one without.
bool withVat(const QString& words)
{
    return words.contains(QStringLiteral("ндс")) && !words.contains(QStringLiteral("без"));
}
bool namesUnit(const QString& words)
{
    // The abbreviation is matched whole or at the start, not anywhere in the text: "предел" also
    // has "ед" inside it.
    return words == QStringLiteral("ед") || words.startsWith(QStringLiteral("ед."))
        || words.startsWith(QStringLiteral("ед ")) || words.startsWith(QStringLiteral("единиц"));
}

// The columns of a header row: the designation's, the price's (none where the row names only
// a price with VAT), the unit's (none where it names none).
struct Header {
    int designation = -1;
    int price = -1;
    int unit = -1;
};

// Each cell is tested in a fixed order (designation, name, price, unit) and counts for one of them
// only; of several cells of one sort the leftmost is kept.
std::optional<Header> headerOf(const TableRow& row)
{
    Header header;
    int named = -1;      // "наименование" or "модель"
    int anyPrice = -1;   // a price column, with VAT or not
    int withoutVat = -1; // a price said to be without VAT
    int plainPrice = -1; // a price that says nothing of VAT
    for (int col = 0; col < row.cells.size(); ++col) {
        if (row.cells[col].number)
            continue;
        const QString words = headerWords(row.cells[col].text);
        if (words.contains(QStringLiteral("обозначение"))) {
            if (header.designation < 0)
                header.designation = col;
        } else if (words.contains(QStringLiteral("наименование")) || words.contains(QStringLiteral("модель"))) {
            if (named < 0)
                named = col;
        } else if (namesPrice(words)) {
            // Noted before the VAT test, so a row whose only price is with VAT still passes as a
            // header. readPriceTable() can then refuse it with a reason of its own instead of
            // saying there is no header.
            if (anyPrice < 0)
                anyPrice = col;
            if (withVat(words))
                continue;
            int& kind = words.contains(QStringLiteral("без")) ? withoutVat : plainPrice;
            if (kind < 0)
                kind = col;
        } else if (namesUnit(words) && header.unit < 0) {
            header.unit = col;
        }
    }
    // With "Цена с НДС" in column 2, "Цена" in 3 and "Цена без НДС" in 4, plainPrice is 3 and
    // withoutVat is 4, so column 4 is taken; without that last column it would be 3.
    header.price = withoutVat >= 0 ? withoutVat : plainPrice;
    if (header.designation < 0)
        header.designation = named;
    if (header.designation < 0 || anyPrice < 0)
        return std::nullopt;
    return header;
}

// The first header row: its place among the rows, and its columns.
std::optional<std::pair<qsizetype, Header>> findHeader(const QList<TableRow>& rows)
{
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (const std::optional<Header> header = headerOf(rows[i]))
            return std::pair{i, *header};
    return std::nullopt;
}

QString cellText(const TableRow& row, int col)
{
    // A column the header lacks (-1) and a row shorter than the header both read as an empty cell.
    return col >= 0 && col < row.cells.size() ? row.cells[col].text : QString();
}

QString quoted(const QString& text)
{
    return QStringLiteral("«") + text + QStringLiteral("»");
}

} // namespace

QString designationKey(const QString& designation)
{
    QString key = designation;
    key.replace(QChar(0x00A0), u' ');
    return key.simplified().toLower();
}

const PriceEntry* PriceList::find(const QString& designation) const
{
    // The pointer returned points into `entries`, so it holds only while that list is neither
    // changed nor destroyed.
    const QString key = designationKey(designation);
    for (const PriceEntry& entry : entries)
        if (designationKey(entry.designation) == key)
            return &entry;
    return nullptr;
}

Result<PriceTable> readPriceTable(const QList<TableRow>& rows)
{
    const std::optional<std::pair<qsizetype, Header>> found = findHeader(rows);
    if (!found)
        return fail(QString::fromUtf16(kNoHeaderReason));
    const auto [at, header] = *found;
    PriceTable table;
    table.headerRow = rows[at].number;
    if (header.price < 0)
        return fail(QStringLiteral("в строке заголовка %1 цена указана только с НДС, а нужна цена без НДС")
                        .arg(table.headerRow));
    // Filled only once a row's price has been read, so a row left unread does not block a later
    // row of the same designation.
    QHash<QString, int> priced; // the row of each designation read
    for (qsizetype i = at + 1; i < rows.size(); ++i) {
        const TableRow& row = rows[i];
        const bool empty = std::all_of(row.cells.cbegin(), row.cells.cend(),
                                       [](const TableCell& cell) { return cell.text.trimmed().isEmpty(); });
        if (empty)
            continue;
        const auto unread = [&table, &row](const QString& reason) { table.unread.append({row.number, reason}); };
        QString designation = cellText(row, header.designation);
        designation.replace(QChar(0x00A0), u' ');
        designation = designation.simplified();
        if (designation.isEmpty()) {
            unread(QStringLiteral("нет обозначения"));
            continue;
        }
        // Measured after the blanks are reduced: 100 characters pass, 101 leave the row unread.
        if (designation.size() > kDesignationLimit) {
            unread(QStringLiteral("обозначение длиннее %1 знаков").arg(kDesignationLimit));
            continue;
        }
        const TableCell price = header.price < row.cells.size() ? row.cells[header.price] : TableCell{};
        if (price.text.trimmed().isEmpty()) {
            unread(QStringLiteral("нет цены"));
            continue;
        }
        // A workbook's number and a typed text are written differently, so each has its own
        // parser.
        const std::optional<Kopecks> amount = price.number ? moneyOfStoredNumber(price.text) : parseMoney(price.text);
        if (!amount) {
            unread(QStringLiteral("цена %1 не прочитана").arg(quoted(price.text.trimmed())));
            continue;
        }
        const QString key = designationKey(designation);
        // The first price stands. If rows 5 and 9 give the same designation, row 9 is unread and
        // its reason names row 5.
        if (const auto before = priced.constFind(key); before != priced.cend()) {
            unread(QStringLiteral("обозначение %1 уже есть в строке %2").arg(quoted(designation)).arg(*before));
            continue;
        }
        // A unit never costs a row its price: one too long is cut, and an empty one, or a header
        // without a unit column, gives kDefaultUnit.
        QString unit = cellText(row, header.unit).simplified();
        if (unit.size() > kUnitLimit)
            unit = unit.left(kUnitLimit);
        priced.insert(key, row.number);
        table.entries.append(
            {designation, *amount, unit.isEmpty() ? QString::fromUtf16(kDefaultUnit) : unit, row.number});
    }
    // A header with no price read under it is a failure, not an empty list; the first unread row
    // is quoted to show what went wrong.
    if (table.entries.isEmpty()) {
        QString reason = QStringLiteral("под строкой заголовка %1 нет ни одной прочитанной цены").arg(table.headerRow);
        if (!table.unread.isEmpty())
            reason +=
                QStringLiteral(" (строка %1: %2)").arg(table.unread.first().number).arg(table.unread.first().reason);
        return fail(reason);
    }
    return table;
}

QString fromWindows1251(const QByteArray& bytes)
{
    // 0x80 to 0xBF; 0xC0 to 0xFF are А to я in order. 0x98 is no character.
    static const char16_t kHigh[64] = {
        0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
        0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
        0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
        0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
        0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    };
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        // Plain char may be signed, and a byte from 0x80 up would then be negative and pass the
        // first test below.
        const auto b = static_cast<unsigned char>(byte);
        if (b < 0x80)
            text += QChar(b);
        else if (b < 0xC0)
            text += QChar(kHigh[b - 0x80]);
        else
            text += QChar(static_cast<char16_t>(0x0410 + (b - 0xC0)));
    }
    return text;
}

namespace {

// The rows of a text with values apart by `separator`; the reason where a quote is not closed.
Result<QList<TableRow>> splitRows(const QString& text, QChar separator)
{
    QList<TableRow> rows;
    TableRow row;
    QString value;
    bool quoted = false;
    // Set by a row's first character, so a line break at the very end of the text starts no extra
    // empty row.
    bool rowStarted = false;
    int line = 1;
    int quoteLine = 0;
    const auto endValue = [&] {
        // Every value is marked as text, so prices from a .csv file are read by parseMoney().
        row.cells.append({value, false});
        value.clear();
    };
    const auto endRow = [&] {
        endValue();
        rows.append(row);
        row = TableRow{};
        rowStarted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!rowStarted) {
            row.number = line;
            rowStarted = true;
        }
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    value += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == u'\n')
                    ++line;
                value += c;
            }
            continue;
        }
        // A quote opens a quoted value only where nothing but blanks precedes it, and those blanks
        // are dropped; elsewhere it is an ordinary character.
        if (c == u'"' && value.trimmed().isEmpty()) {
            value.clear();
            quoted = true;
            quoteLine = line;
        } else if (c == separator) {
            endValue();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            endRow();
            ++line;
        } else {
            value += c;
        }
    }
    if (quoted)
        return fail(QStringLiteral("кавычка в строке %1 не закрыта").arg(quoteLine));
    // Closes a last row that has no line break after it.
    if (rowStarted)
        endRow();
    return rows;
}

} // namespace

Result<QList<TableRow>> readCsvTable(const QByteArray& bytes)
{
    if (bytes.contains('\0'))
        return fail(QStringLiteral("это не текстовый файл (в нем есть нулевые байты)"));
    QByteArray content = bytes;
    const bool marked = content.startsWith("\xEF\xBB\xBF");
    if (marked)
        content.remove(0, 3);
    // Stateless makes a sequence cut off at the end of the data an error instead of input to be
    // continued by a later call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(content);
    if (utf8.hasError() && !marked)
        text = fromWindows1251(content);
    else if (utf8.hasError())
        return fail(QStringLiteral("файл помечен как UTF-8, но не читается как UTF-8"));
    // "Обозначение,Цена" split by ";" is one cell, which counts as a designation with no price, so
    // it is no header and "," is tried next.
    for (const QChar separator : {u';', u','}) {
        Result<QList<TableRow>> rows = splitRows(text, separator);
        if (!rows)
            return rows;
        if (findHeader(*rows))
            return rows;
    }
    return fail(QString::fromUtf16(kNoHeaderReason));
}

} // namespace core
