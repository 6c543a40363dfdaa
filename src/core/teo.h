#pragma once
// The feasibility study: its working record, the reading of the window's inputs into it,
// the heating and hot-water savings calculations with their report lines, and the report
// sheet. Everything here works on plain values, so it runs and is tested without windows.

#include "core/arith.h"
#include "core/reportsheet.h"
#include "core/units.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace core {

// The study's working record: the inputs in working units (loads in Gcal/h, temperatures
// in degrees C, the price in roubles per Gcal, costs in thousand roubles, days).
// A fresh record is the zero record: empty name, all numbers 0, both flags off.
struct TTeoBlank {
    QString ObjectName;            // at most kTeoNameLength characters
    double GcalPrice = 0;
    double CombinedWorksCost = 0;
    qint32 HeatingDays = 0;
    double HeatLoad = 0;
    double IndoorTempExisting = 0;
    double IndoorTempRequired = 0;
    double IndoorTempNight = 0;
    double OutdoorTempAverage = 0;
    double OutdoorTempColdest = 0;
    bool HeatingNightSetback = false;
    double NightHours = 0;
    double HolidayCount = 0;
    double HeatingWorksCost = 0;
    double HotWaterLoad = 0;
    double HotWaterTemp = 0;
    double ColdWaterTempSummer = 0;
    double ColdWaterTempWinter = 0;
    bool HotWaterNightSetback = false;
    double HotWaterWorksCost = 0;

    friend bool operator==(const TTeoBlank&, const TTeoBlank&) = default;
};

inline constexpr int kTeoNameLength = 100;

// The modes: the selected item of the system list.
enum TeoMode { TeoNoSystem = 0, TeoHeating = 1, TeoHotWater = 2, TeoBoth = 3 };

// Items of the system list, prompt first; the item's index is the mode.
QStringList teoSystemItems();

// The inputs of a study as the user typed and chose them: the texts of the numbers, the
// chosen items of the lists, the states of the check boxes.
struct TeoInputs {
    int mode = TeoNoSystem;        // the system to study
    QString objectName;
    QString gcalPrice;             // price of one Gcal with VAT, roubles
    QString heatingDays;           // heating period, whole days
    QString combinedWorksCost;     // cost of the works for both systems, thousand roubles
    // heating
    QString heatLoad;              // average hourly heat load, in its unit
    int heatLoadUnit = 0;          // item of the load unit list (LoadUnitItem)
    QString indoorTempExisting, indoorTempRequired, indoorTempNight;
    QString outdoorTempAverage, outdoorTempColdest;
    bool heatingNightSetback = false;
    int nightFromHour = 0;         // set-back from this hour
    int nightToHour = 0;           // to this hour
    QString holidayCount;
    QString heatingWorksCost;      // thousand roubles
    // hot water
    QString hotWaterLoad;          // average hourly heat load, in its unit
    int hotWaterLoadUnit = 0;      // item of the load unit list (LoadUnitItem)
    QString hotWaterTemp, coldWaterTempSummer, coldWaterTempWinter;
    bool hotWaterNightSetback = false;
    QString hotWaterWorksCost;     // thousand roubles
};

// Hours per day of the heating set-back, from the hour it starts to the hour it ends.
double NightHours(int fromHour, int toHour);

// The hour lists of the set-back: items "01" to "23", item i naming hour i + 1.
QStringList nightHourItems();
int nightHourOfItem(int item);
// The item of an hour; -1 when no item names it.
int nightHourItem(int hour);

// The start and end hours that give a number of set-back hours, as near the hours shown now
// (from, to) as possible: the start hour kept where an end hour gives the number; else the
// end hour kept; else the earliest start hour that gives it. Nothing for a number that no two
// hours of the lists give (one that is not whole, or not from 0 to 23).
struct NightHourRange {
    int from = 0;
    int to = 0;
};
std::optional<NightHourRange> nightHoursGiving(double hours, int from, int to);

// A typed text of the inputs, and a chosen item, by the field of the record that holds it.
using TeoText = QString TeoInputs::*;
using TeoChoice = int TeoInputs::*;

// Reads the inputs of the given mode into the record, storing every value as soon as it
// converts. False at the first text that is not a number (the fields before it keep their
// new values), and that text in `stoppedAt` when asked; the caller then shows
// kBadNumberMessage. The unit lists are not checked.
bool ReadData(const TeoInputs& inputs, int mode, TTeoBlank& blank, TeoText* stoppedAt = nullptr);

// A calculation step whose result is infinite or undefined (a division by zero): which
// inputs the user should check. The lines appended before the step stay.
class TeoFault : public ArithmeticFault {
public:
    explicit TeoFault(QString inputsToCheck) : m_inputs(std::move(inputsToCheck)) {}
    const QString& inputsToCheck() const { return m_inputs; }
    // The whole text of the error box.
    QString message() const;

private:
    QString m_inputs;
};

// The five header lines of the report.
QStringList TeoHeader(const QString& systemItem, const QString& objectNameText, const QString& priceText);

// The parameter blocks; the cost line only when withCost.
void AppendHeatingParameters(const TTeoBlank& blank, bool withCost, QStringList& lines);
void AppendHotWaterParameters(const TTeoBlank& blank, bool withCost, QStringList& lines);

// The calculations: each appends its lines and returns the yearly heat saving in Gcal.
// The payback line is written in the mode of that calculation alone. Throw TeoFault.
double TeoOt(const TTeoBlank& blank, int mode, QStringList& lines);
double TeoGvs(const TTeoBlank& blank, int mode, QStringList& lines);

// The money side of a completed calculation: the yearly money saving of the studied
// system(s) and the cost of the works it pays back. The payback in years is
// worksCost / yearlySaving.
struct TeoPayback {
    double yearlySaving = 0; // thousand roubles a year
    double worksCost = 0;    // thousand roubles
};

// The report after the header, once the checks passed and the record was read: the
// parameter blocks, the calculations and, for both systems, the total. Returns the money
// figures of the study. Throws TeoFault with the lines so far already in `lines`.
TeoPayback AppendTeoBody(const TTeoBlank& blank, int mode, QStringList& lines);

// The whole command "Рассчитать ТЭО" on the given inputs.
struct TeoOutcome {
    bool reportReplaced = false; // false: the report stays as it was (mode 0)
    QStringList lines;           // the new report, line by line
    QString message;             // a message to show after the lines, if any
    bool fault = false;          // the message is a calculation fault (an error box)
    TeoText badText = nullptr;   // the message is about this text of the inputs...
    TeoChoice unchosen = nullptr; // ...or about this list, which holds no choice
    std::optional<TeoPayback> payback; // present when the calculation ran to its end
};
TeoOutcome CalculateTeo(const TeoInputs& inputs, TTeoBlank& blank);

// The messages of the command.
inline const char16_t* const kChooseSystemMessage = u"Выберите систему для расчета ТЭО.";
inline const char16_t* const kCalculateFirstMessage = u"Расчитайте ТЭО.";
inline const char16_t* const kSaveFailedInputMessage = u"Не удалось сохранить. Неправильный ввод данных.";

// The payback chart's figures: the cumulative money saving (thousand roubles) at the end of
// each year from year 0 (nothing saved yet) to the first whole year after the payback, at
// least 5 and at most 30 years. Empty when nothing is saved (yearlySaving <= 0).
QList<double> paybackChartSavings(const TeoPayback& payback);
inline constexpr int kPaybackChartMinYears = 5;
inline constexpr int kPaybackChartMaxYears = 30;

// The report sheet: one row per displayed line of the report, merged over A:E, the first
// four rows centred and the rest left; named "ТЭО" followed by the record's object name.
// With the payback of the calculation those lines came from (and its mode), one empty row
// below the report holds the payback chart (the saving of the mode's system(s) by year
// against the cost of its works), and below the chart its data table under a caption.
ReportSheet TeoReportSheet(const QString& objectName, const QStringList& displayedLines, int mode = TeoNoSystem,
                           const std::optional<TeoPayback>& payback = std::nullopt);

} // namespace core
