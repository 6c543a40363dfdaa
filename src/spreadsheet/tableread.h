#pragma once
// Reads the table a file holds, as a price list comes: the first sheet of an .xlsx workbook
// (its archive read with minizip, unz.h; its sheet, shared strings and the relations between
// them with Qt's XML reader), or a .csv file (core/documents/pricelist.h). Numbers a workbook
// keeps are given as it keeps them (their decimal digits), texts as typed.

#include "core/base/result.h"
#include "core/documents/pricelist.h"

#include <QList>
#include <QString>

namespace spreadsheet {

// The rows of the first sheet of a workbook, each with its number in the sheet; the reason
// (Russian, naming the part of the workbook) when the file is not a workbook or is damaged.
core::Result<QList<core::TableRow>> readFirstSheet(const QString& path);

// The rows of a price list's file: a workbook where the file is a zip archive, else a .csv
// file; a workbook of the old binary format (.xls) is refused with what to do.
core::Result<QList<core::TableRow>> readTableFile(const QString& path);

} // namespace spreadsheet
