#pragma once
// The selection report: one sheet "Подбор ЭНС" with the product family, the date and time
// of the selection, the inputs as the window shows them (the numbers with their units, the
// medium, the pressures' basis and the family's own list) and the lines of the result list,
// and the family's picture at the top right. The workbook's file is named after the family.

#include "core/report/reportsheet.h"
#include "core/selection/sizing.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace core {

inline const char16_t* const kSelectionSheetName = u"Подбор ЭНС";
// The row of the heading "Промежуточные расчеты: " (counted from 1), after an empty row below
// the inputs; the result lines follow it, one row each.
inline constexpr int kResultHeadingRow = 15;

// The selection window at the moment of the report: its mode and its inputs as the window
// shows them, unconverted, and the lines of its result list.
struct SelectionReportInput {
    SelectionTexts inputs;                             // the texts and chosen list items; the medium list tells steam
    QStringList resultLines;                           // the result list, one entry per line
    QDateTime moment;                                  // date and time of the report
    SelectionMode mode = SelectionMode::Hydroelevator; // the family: caption, picture, file name
};

// The picture of a family, as the main window shows it (a Qt resource).
QString selectionPicture(SelectionMode mode);
// The start of a selection workbook's file name: "Подбор " and the family's code.
QString selectionFileNameStem(SelectionMode mode);

ReportSheet buildSelectionReport(const SelectionReportInput& in);

} // namespace core
