#pragma once
// The selection report: one sheet "Подбор ЭНС" with the product family, the date and time
// of the selection, the inputs as the window shows them and the lines of the result list,
// and the family's picture at the top right. The workbook's file is named after the family.

#include "reportsheet.h"
#include "sizing.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace core {

inline const char16_t* const kSelectionSheetName = u"Подбор ЭНС";

// The texts of the selection window at the moment of the report, unconverted.
struct SelectionReportInput {
    QString caption;        // the window's caption (the product family)
    QString inletPressure;  // Edit1
    QString inletUnit;      // ComboBox2
    QString outletPressure; // Edit2
    QString outletUnit;     // ComboBox3
    QString supplyTemperature; // Edit3
    QString returnTemperature; // Edit4
    QString load;           // Edit5
    QString loadUnit;       // ComboBox4
    QString resistance;     // Edit6
    QString resistanceUnit; // ComboBox1
    QStringList resultLines; // the result list, one entry per line
    QDateTime moment;       // date and time of the report
    SelectionMode mode = SelectionMode::Hydroelevator; // the family sized: picture and file name
    Medium medium = Medium::Water; // ComboBox7; for steam row 9 holds the steam mass flow
};

// The picture of a family, as the main window shows it (a Qt resource).
QString selectionPicture(SelectionMode mode);
// The start of a selection workbook's file name: "Подбор " and the family's code.
QString selectionFileNameStem(SelectionMode mode);

ReportSheet buildSelectionReport(const SelectionReportInput& in);

} // namespace core
