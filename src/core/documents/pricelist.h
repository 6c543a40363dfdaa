#pragma once
// The maker's price list as the sales department keeps it, and its reading: a table (the first
// sheet of a workbook, or a .csv file) whose header row is found by its words, a price for
// each designation, without VAT, in roubles and kopecks.

#include "core/base/money.h"
#include "core/base/result.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace core {

// A price of the list: the designation as the sizing names the model ("ТВУ-25/12"), the price
// without VAT, the unit it is sold in, and the row of the file it was read from.
struct PriceEntry {
    QString designation;
    Kopecks price = 0;
    QString unit;
    int row = 0;
    friend bool operator==(const PriceEntry&, const PriceEntry&) = default;
};

// The unit of a designation whose list names none.
inline const char16_t* const kDefaultUnit = u"шт.";

// A version of the price list as the objects database keeps it: every import is one, with the
// moment it was imported and the file it came from; version 0 is no list at all.
struct PriceList {
    qint64 version = 0;
    QDateTime imported;
    QString fileName;
    QList<PriceEntry> entries;

    // The entry of a designation: the same text, blanks at its ends and runs of blanks inside
    // aside, letters of either case; none when the list has no price for it.
    const PriceEntry* find(const QString& designation) const;
};

// How the designations of a list are compared.
QString designationKey(const QString& designation);

// A cell of a table as the file holds it: its text, and whether it is a number a workbook
// keeps (its decimal digits as written, "1234.5"), not a text as typed.
struct TableCell {
    QString text;
    bool number = false;
    friend bool operator==(const TableCell&, const TableCell&) = default;
};
// A row of a table with its number in the file (from 1) and its cells from the first column.
struct TableRow {
    int number = 0;
    QList<TableCell> cells;
    friend bool operator==(const TableRow&, const TableRow&) = default;
};

// A row under the header that could not be read, and why.
struct UnreadRow {
    int number = 0;
    QString reason;
    friend bool operator==(const UnreadRow&, const UnreadRow&) = default;
};

// What a table gives: the prices of the rows read, the rows that could not be, and the row of
// the header.
struct PriceTable {
    QList<PriceEntry> entries;
    QList<UnreadRow> unread;
    int headerRow = 0;
};

// Reads the prices of a table. Its header is the first row with a cell naming the designation
// ("обозначение"; else "наименование" or "модель") and a cell naming the price ("цена"; of
// several, the one "без НДС"; a price "с НДС" is never taken), letters of either case; a cell
// naming the unit ("ед.", "единица") is read where there is one. Below it every row with any
// text is a price: its designation and a price as parseMoney() reads it (or as a workbook
// keeps a number), else it is unread with the reason (no designation, no price, a price that is
// not one, a designation already priced above). Refused, naming why, without such a header.
Result<PriceTable> readPriceTable(const QList<TableRow>& rows);

// The rows of a .csv file: UTF-8 (with or without its mark) or, where it is not UTF-8,
// Windows-1251; values apart by ";" or by ",", as the header is found with (";" first); in
// double quotes where they hold either or a line break ("" for a quote). Each row numbered by
// the line of the file it starts on. Refused with the reason: a file that is not text, a quote
// not closed, no header row with either separator.
Result<QList<TableRow>> readCsvTable(const QByteArray& bytes);

// The text of Windows-1251 bytes.
QString fromWindows1251(const QByteArray& bytes);

} // namespace core
