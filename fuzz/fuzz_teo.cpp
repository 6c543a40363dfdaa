// The feasibility study over any record: each mode writes its report lines or stops at a
// reported fault naming the inputs to check; with finite inputs no line shows a value
// that is not a number. The same values typed into the window's inputs, and the report
// sheet of the lines, take the same care.

#include "fuzzinput.h"

#include "core/base/numbers.h"
#include "core/teo/teocalc.h"
#include "core/teo/teoinputs.h"
#include "core/teo/teoreport.h"

namespace {

// Each field takes its bytes in the order of these statements. Adding, removing or moving a draw
// changes what every later field gets from the same input, and so what a saved input reproduces.
core::TTeoBlank record(fuzz::Input& in)
{
    core::TTeoBlank b;
    b.GcalPrice = in.real();
    b.CombinedWorksCost = in.real();
    // The narrow choice gives -20 to 379 days, so it covers negative counts, zero and more than a
    // year; the other gives any int.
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
    b.BuildingType = in.choice(2) ? core::TeoBuilding::Residential : core::TeoBuilding::Public;
    return b;
}

// Lists the record's real fields by hand. HeatingDays is an int and cannot be infinite or NaN. A
// real field added to the record belongs here too, or its infinite value would count as finite
// input.
bool allFinite(const core::TTeoBlank& b)
{
    for (double v :
         {b.GcalPrice, b.CombinedWorksCost, b.HeatLoad, b.IndoorTempExisting, b.IndoorTempRequired, b.IndoorTempNight,
          b.OutdoorTempAverage, b.OutdoorTempColdest, b.NightHours, b.HolidayCount, b.HeatingWorksCost, b.HotWaterLoad,
          b.HotWaterTemp, b.ColdWaterTempSummer, b.ColdWaterTempWinter, b.HotWaterWorksCost})
        if (!std::isfinite(v))
            return false;
    return true;
}

// With check false nothing is tested, since an infinite input or the object's name may rightly put
// such a value in a line.
void checkLines(const QStringList& lines, bool check)
{
    if (!check)
        return;
    for (const QString& line : lines)
        if (fuzz::showsNonFinite(line))
            fuzz::fail("a report line shows a value that is not a number", line);
}

// Line i must stand unchanged in row i of the first column, blank lines included.
void checkSheet(const QString& name, const QStringList& lines)
{
    const core::ReportSheet sheet = core::teoReportSheet(name, lines);
    if (sheet.sheetName().size() > core::kMaxSheetNameLength)
        fuzz::fail("sheet name too long", sheet.sheetName());
    for (int i = 0; i < lines.size(); ++i)
        if (sheet.text(i, 0) != lines[i])
            fuzz::fail("report line not in its row", lines[i]);
}

// The typed text of a record's value, as a loaded blank shows it.
QString typedText(const core::TTeoBlank& b, const core::TeoInputRow& row)
{
    // Economic values are not part of the record, so their rows show the defaults, the same ones
    // the direct calculation uses. This is settled before the kind is looked at.
    if (row.economic)
        return core::formatGeneral(core::TeoEconomics{}.*row.economic);
    switch (row.kind) {
    case core::TeoControl::Name:
        return b.ObjectName;
    case core::TeoControl::Whole:
        return QString::number(b.HeatingDays);
    // The general form keeps 15 significant digits, so the typed value can differ slightly from
    // the record's. The two calculations are therefore never compared line by line.
    case core::TeoControl::Real:
        return core::formatGeneral(b.*row.real);
    default:
        return QString();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    const int item = in.choice(5); // 0 and 4: no such study
    const core::TeoMode mode = core::teoModeOfItem(item);
    const core::TTeoBlank b = record(in);
    // A name can itself spell a value that is not a number and would then trip the check wherever
    // a line shows it.
    const bool plainName = !fuzz::showsNonFinite(b.ObjectName);

    // The calculation on the record itself.
    QStringList lines;
    // Lines appended before a fault stay in the list and are checked below like those of a
    // finished report.
    bool fault = false;
    try {
        core::appendTeoBody(b, mode, core::TeoEconomics{}, lines);
    } catch (const core::TeoFault& f) {
        fault = true;
        if (f.inputsToCheck().isEmpty() || f.message().isEmpty())
            fuzz::fail("fault without the inputs to check");
    }
    checkLines(lines, plainName && allFinite(b));
    // Only a study that ran to its end owes the closing blank line and the payback; a fault may
    // stop it before either.
    if (mode != core::TeoMode::NoSystem && !fault) {
        if (lines.isEmpty() || !lines.last().isEmpty())
            fuzz::fail("finished report does not end with its blank line");
        if (!lines.filter(QStringLiteral("Срок окупаемости")).size())
            fuzz::fail("finished report without the payback");
    }
    if (mode == core::TeoMode::NoSystem) {
        if (!lines.isEmpty() || fault)
            fuzz::fail("no study, but lines or a fault");
    }

    // The same values typed into the window (as the general form shows them), units and
    // hours chosen from the bytes.
    core::TeoInputs t;
    // Set once here, from the same item as the direct calculation; the SystemList case in the loop
    // leaves it alone.
    t.setItem(core::TeoInput::System, item);
    // Going by the table fills each listed input through the setter its kind needs, and a kind
    // without a case of its own is typed as text.
    for (const core::TeoInputRow& row : core::kTeoInputTable) {
        switch (row.kind) {
        case core::TeoControl::Check:
            t.setChecked(row.id, b.*row.flag);
            break;
        case core::TeoControl::UnitList:
            t.setItem(row.id, in.choice(3));
            break;
        case core::TeoControl::SetbackStart:
        case core::TeoControl::SetbackEnd:
            // Start and end are drawn independently from 0 to 22, so the end may equal the start
            // or come before it.
            t.setItem(row.id, in.choice(23));
            break;
        case core::TeoControl::BuildingList:
            t.setItem(row.id, static_cast<int>(b.BuildingType));
            break;
        case core::TeoControl::SystemList:
            break;
        default:
            t.setText(row.id, typedText(b, row));
        }
    }

    core::TTeoBlank read;
    const core::TeoAnswer out = core::calculateTeo(t, read);
    // An answer without lines must be a refusal with a message. One with lines is either done or
    // stopped partway, and a stopped one must say why.
    if (out.lines.isEmpty()) {
        if (!out.refused() || out.message.isEmpty())
            fuzz::fail("report kept without a message");
    } else {
        checkLines(out.lines, plainName && allFinite(b));
        if (!out.done() && out.message.isEmpty())
            fuzz::fail("stopped without a message");
        if (out.lines.size() < 5)
            fuzz::fail("report without its header");
        // A stopped report goes to the sheet as well, since its lines must keep their rows just
        // like a finished one's.
        checkSheet(b.ObjectName, out.lines);
    }
    return 0;
}
