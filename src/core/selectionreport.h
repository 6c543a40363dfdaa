#pragma once
// The selection report: one sheet "Подбор ЭНС" with the product family, the date and time
// of the selection, the inputs as the window shows them and the lines of the result list.

#include "reportsheet.h"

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
};

ReportSheet buildSelectionReport(const SelectionReportInput& in);

} // namespace core
