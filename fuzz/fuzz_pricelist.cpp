// The price list's reading over any file: any bytes as a .csv file, its rows as a price table;
// and any text as a price and as a number a workbook keeps. A file is refused with a reason, or
// gives rows numbered in the order of its lines; a table is refused with a reason, or gives
// prices of designations found once each, every price within the largest amount, every row
// read or unread with a reason, below the header; a price read prints and reads back the same.

#include "fuzzinput.h"

#include "core/base/money.h"
#include "core/documents/pricelist.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const core::Result<QList<core::TableRow>> rows = core::readCsvTable(bytes);
    if (!rows) {
        if (rows.reason().isEmpty())
            fuzz::fail("a file refused without a reason", QString::fromLatin1(bytes.toHex()));
    } else {
        int line = 0;
        for (const core::TableRow& row : *rows) {
            if (row.number <= line || row.cells.isEmpty())
                fuzz::fail("rows not numbered by their lines", QString::fromLatin1(bytes.toHex()));
            line = row.number;
        }
        const core::Result<core::PriceTable> table = core::readPriceTable(*rows);
        if (!table) {
            if (table.reason().isEmpty())
                fuzz::fail("a table refused without a reason", QString::fromLatin1(bytes.toHex()));
        } else {
            QSet<QString> designations;
            for (const core::PriceEntry& entry : table->entries) {
                if (entry.price < 0 || entry.price > core::kMaxAmount || entry.row <= table->headerRow
                    || entry.designation.isEmpty() || entry.unit.isEmpty())
                    fuzz::fail("a price out of its bounds", QString::fromLatin1(bytes.toHex()));
                const QString key = core::designationKey(entry.designation);
                if (designations.contains(key))
                    fuzz::fail("a designation priced twice", entry.designation);
                designations.insert(key);
            }
            for (const core::UnreadRow& unread : table->unread)
                if (unread.reason.isEmpty() || unread.number <= table->headerRow)
                    fuzz::fail("a row unread without a reason", QString::fromLatin1(bytes.toHex()));
        }
    }
    // The bytes' text as a price, as typed and as a workbook keeps a number.
    const QString text = QString::fromUtf8(bytes.left(40));
    for (const std::optional<core::Kopecks> price : {core::parseMoney(text), core::moneyOfStoredNumber(text)})
        if (price) {
            if (*price < 0 || *price > core::kMaxAmount)
                fuzz::fail("a price out of its bounds", text);
            if (core::parseMoney(core::formatMoney(*price)) != price)
                fuzz::fail("a price printed does not read back", text);
        }
    return 0;
}
