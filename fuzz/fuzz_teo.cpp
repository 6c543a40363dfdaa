// The feasibility study over any record: each mode writes its report lines or stops at a
// reported fault naming the inputs to check; with finite inputs no line shows a value
// that is not a number. The same values typed into the window's inputs, and the report
// sheet of the lines, take the same care.

#include "fuzzinput.h"

#include "core/numbers.h"
#include "core/teo.h"

namespace {

core::TTeoBlank record(fuzz::Input& in)
{
    core::TTeoBlank b;
    b.GcalPrice = in.real();
    b.CombinedWorksCost = in.real();
    b.HeatingDays = in.choice(2) ? in.int32() : in.choice(400) - 20;
    b.HeatLoad = in.real();
    b.IndoorTempExisting = in.real();
    b.IndoorTempRequired = in.real();
    b.IndoorTempNight = in.real();
    b.OutdoorTempAverage = in.real();
    b.OutdoorTempColdest = in.real();
    b.HeatingNightSetback = in.choice(2);
    b.NightHours = in.real();
    b.HolidayCount = in.real();
    b.HeatingWorksCost = in.real();
    b.HotWaterLoad = in.real();
    b.HotWaterTemp = in.real();
    b.ColdWaterTempSummer = in.real();
    b.ColdWaterTempWinter = in.real();
    b.HotWaterNightSetback = in.choice(2);
    b.HotWaterWorksCost = in.real();
    b.ObjectName = in.text(120);
    return b;
}

bool allFinite(const core::TTeoBlank& b)
{
    for (double v : {b.GcalPrice, b.CombinedWorksCost, b.HeatLoad, b.IndoorTempExisting, b.IndoorTempRequired,
                     b.IndoorTempNight, b.OutdoorTempAverage, b.OutdoorTempColdest, b.NightHours, b.HolidayCount,
                     b.HeatingWorksCost, b.HotWaterLoad, b.HotWaterTemp, b.ColdWaterTempSummer,
                     b.ColdWaterTempWinter, b.HotWaterWorksCost})
        if (!std::isfinite(v))
            return false;
    return true;
}

void checkLines(const QStringList& lines, bool check)
{
    if (!check)
        return;
    for (const QString& line : lines)
        if (fuzz::showsNonFinite(line))
            fuzz::fail("a report line shows a value that is not a number", line);
}

void checkSheet(const QString& name, const QStringList& lines)
{
    const core::ReportSheet sheet = core::TeoReportSheet(name, lines);
    if (sheet.sheetName().size() > core::kMaxSheetNameLength)
        fuzz::fail("sheet name too long", sheet.sheetName());
    for (int i = 0; i < lines.size(); ++i)
        if (sheet.text(i, 0) != lines[i])
            fuzz::fail("report line not in its row", lines[i]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    const int mode = in.choice(5); // 0 and 4: no such study
    const core::TTeoBlank b = record(in);
    const bool plainName = !fuzz::showsNonFinite(b.ObjectName);

    // The calculation on the record itself.
    QStringList lines;
    bool fault = false;
    try {
        core::AppendTeoBody(b, mode, lines);
    } catch (const core::TeoFault& f) {
        fault = true;
        if (f.inputsToCheck().isEmpty() || f.message().isEmpty())
            fuzz::fail("fault without the inputs to check");
    }
    checkLines(lines, plainName && allFinite(b));
    if (mode >= core::TeoHeating && mode <= core::TeoBoth && !fault) {
        if (lines.isEmpty() || !lines.last().isEmpty())
            fuzz::fail("finished report does not end with its blank line");
        if (!lines.filter(QStringLiteral("Срок окупаемости")).size())
            fuzz::fail("finished report without the payback");
    }
    if (mode < core::TeoHeating || mode > core::TeoBoth) {
        if (!lines.isEmpty() || fault)
            fuzz::fail("no study, but lines or a fault");
    }

    // The same values typed into the window (as the general form shows them), units and
    // hours chosen from the bytes.
    core::TeoInputs t;
    t.mode = mode;
    t.objectName = b.ObjectName;
    t.gcalPrice = core::formatGeneral(b.GcalPrice);
    t.heatingDays = QString::number(b.HeatingDays);
    t.combinedWorksCost = core::formatGeneral(b.CombinedWorksCost);
    t.heatLoad = core::formatGeneral(b.HeatLoad);
    t.heatLoadUnit = in.choice(3);
    t.indoorTempExisting = core::formatGeneral(b.IndoorTempExisting);
    t.indoorTempRequired = core::formatGeneral(b.IndoorTempRequired);
    t.indoorTempNight = core::formatGeneral(b.IndoorTempNight);
    t.outdoorTempAverage = core::formatGeneral(b.OutdoorTempAverage);
    t.outdoorTempColdest = core::formatGeneral(b.OutdoorTempColdest);
    t.heatingNightSetback = b.HeatingNightSetback;
    t.nightFromHour = in.choice(24);
    t.nightToHour = in.choice(24);
    t.holidayCount = core::formatGeneral(b.HolidayCount);
    t.heatingWorksCost = core::formatGeneral(b.HeatingWorksCost);
    t.hotWaterLoad = core::formatGeneral(b.HotWaterLoad);
    t.hotWaterLoadUnit = in.choice(3);
    t.hotWaterTemp = core::formatGeneral(b.HotWaterTemp);
    t.coldWaterTempSummer = core::formatGeneral(b.ColdWaterTempSummer);
    t.coldWaterTempWinter = core::formatGeneral(b.ColdWaterTempWinter);
    t.hotWaterNightSetback = b.HotWaterNightSetback;
    t.hotWaterWorksCost = core::formatGeneral(b.HotWaterWorksCost);

    core::TTeoBlank read;
    const core::TeoOutcome out = core::CalculateTeo(t, read);
    if (!out.reportReplaced) {
        if (out.message.isEmpty())
            fuzz::fail("report kept without a message");
    } else {
        checkLines(out.lines, plainName && allFinite(b));
        if (out.fault && out.message.isEmpty())
            fuzz::fail("fault without a message");
        if (out.lines.size() < 5)
            fuzz::fail("report without its header");
        checkSheet(b.ObjectName, out.lines);
    }
    return 0;
}
