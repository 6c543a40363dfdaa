#pragma once
// Writes ReportSheets as one PDF document drawn by the program itself (Qt's PDF writer), with no
// spreadsheet application: each sheet laid out as its workbook prints (pagelayout.h: its print
// area, column widths, rows of the fixed height grown by wrapped texts, merges, alignment, bold,
// scaled down to one page wide, centred, page breaks that keep pictures, charts and the rows a
// sheet keeps together whole), its texts in Liberation Sans (Arial's metric twin, embedded, so
// that the text is selectable and Cyrillic everywhere), the lines of its tables, its pictures
// and charts; every page's footer numbered over the whole document ("Страница N из M").

#include "core/base/result.h"
#include "core/report/reportsheet.h"

#include <QList>
#include <QString>

namespace spreadsheet {

// The font of the PDF's texts.
inline constexpr const char* kPdfFontName = "Liberation Sans";

// Writes the sheets, in their order, to `path` as A4 pages; `title` is the document's title.
// On failure nothing usable is left there, and the reason names the file.
core::Result<> writePdf(const QList<core::ReportSheet>& sheets, const QString& path, const QString& title);

} // namespace spreadsheet
