#pragma once
// A sheet written to a workbook and read back by the independent reader: the spreadsheet
// tests' round trip.

#include "spreadsheet/spreadsheet.h"
#include "xlsxreader.h"

#include <QJsonObject>
#include <QTemporaryDir>

namespace testsupport {

// The first sheet of the workbook the writer makes of `sheet` in `dir`; empty when it could
// not be written.
inline QJsonObject writeAndRead(const core::ReportSheet& sheet, QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    if (const core::Result<> written = spreadsheet::writeXlsx(sheet, path); !written) {
        qWarning("writeXlsx: %s", qPrintable(written.reason()));
        return {};
    }
    return firstSheet(readWorkbook(path));
}

} // namespace testsupport
