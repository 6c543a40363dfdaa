/*
 * Turns the typed texts and chosen items of a study into the working record and its economic
 * figures, and judges the values against their rules. Nearly every function walks kTeoInputTable,
 * so the order of its rows decides which input is read first and which refusal the user sees. A
 * study reads its mode's inputs with ReadData and only then tests the record with checkInputs,
 * since a rule may compare several fields. The economic figures stay outside the record:
 * readEconomics converts and tests each in one pass. Saving a blank reads all groups whatever the
 * mode.
 */
#include "core/teo/teoinputs.h"

#include <algorithm>
#include <cmath>

namespace core {

const TeoInputRow& teoInputRow(TeoInput id)
{
    const auto row = std::find_if(std::begin(kTeoInputTable), std::end(kTeoInputTable),
                                  [id](const TeoInputRow& r) { return r.id == id; });
    // Q_ASSERT vanishes from release builds, so a new TeoInput must get its row in the table along
    // with its enumerator.
    Q_ASSERT(row != std::end(kTeoInputTable));
    return *row;
}

bool readsGroup(TeoMode mode, TeoGroup group)
{
    // The switch has no default, which lets the compiler warn when a new group is left without a
    // case.
    switch (group) {
    case TeoGroup::Common:
        return true;
    case TeoGroup::Heating:
        return studiesHeating(mode);
    case TeoGroup::HotWater:
        return studiesHotWater(mode);
    case TeoGroup::HeatingAlone:
        return mode == TeoMode::Heating;
    case TeoGroup::HotWaterAlone:
        return mode == TeoMode::HotWater;
    case TeoGroup::BothSystems:
        return mode == TeoMode::Both;
    case TeoGroup::Economics:
        return mode != TeoMode::NoSystem;
    }
    return false;
}

std::optional<TeoInput> worksCostInput(TeoMode mode)
{
    // The three works cost groups exclude one another by mode, so at most one row matches and the
    // order of the search doesn't matter.
    for (const TeoInputRow& row : kTeoInputTable)
        if ((row.group == TeoGroup::HeatingAlone || row.group == TeoGroup::HotWaterAlone
             || row.group == TeoGroup::BothSystems)
            && readsGroup(mode, row.group))
            return row.id;
    return std::nullopt;
}

bool sameCalculationInputs(const TeoInputs& a, const TeoInputs& b)
{
    const TeoMode mode = a.mode();
    if (mode != b.mode())
        return false;
    // Texts are compared as typed, not as numbers: "5" and "5.0" count as a change. Inputs of
    // groups the mode does not read are passed over.
    return std::all_of(std::begin(kTeoInputTable), std::end(kTeoInputTable), [&](const TeoInputRow& row) {
        return !readsGroup(mode, row.group)
            || (a.text(row.id) == b.text(row.id) && a.item(row.id) == b.item(row.id)
                && a.checked(row.id) == b.checked(row.id));
    });
}

double nightHoursBetween(int fromHour, int toHour)
{
    // The set-back runs over midnight: from 22 to 6 gives 24 - 22 + 6 = 8 hours. Equal hours fall
    // through to 0, not to a full day.
    if (fromHour > toHour)
        return 24 - fromHour + toHour;
    if (fromHour < toHour)
        return toHour - fromHour;
    return 0;
}

QStringList nightHourItems()
{
    QStringList items;
    for (int hour = 1; hour <= 23; ++hour)
        items << QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0'));
    return items;
}

int nightHourOfItem(int item)
{
    // A list with no choice, item -1, gives hour 0, which nightHourItem does not accept as a
    // listed hour.
    return item + 1;
}

int nightHourItem(int hour)
{
    return hour >= 1 && hour <= 23 ? hour - 1 : -1;
}

std::optional<NightHourRange> nightHoursGiving(double hours, int from, int to)
{
    // Written as a negated range test so that NaN is refused too, before the cast to int.
    if (!(hours >= 0 && hours <= 23) || hours != std::floor(hours))
        return std::nullopt;
    const int h = static_cast<int>(hours);
    const auto listed = [](int hour) { return nightHourItem(hour) >= 0; };
    const auto endFrom = [h](int start) { return h == 0 ? start : (start + h) % 24; };
    const auto startTo = [h](int end) { return h == 0 ? end : (end - h + 24) % 24; };
    // For 8 hours shown as 22 to 5 the start is kept and the end becomes (22 + 8) % 24 = 6. From
    // 16 the end would be hour 0, which the lists lack, so the end hour is tried next.
    if (listed(from) && listed(endFrom(from)))
        return NightHourRange{from, endFrom(from)};
    if (listed(to) && listed(startTo(to)))
        return NightHourRange{startTo(to), to};
    // Start 1 serves up to 22 hours; 23 hours needs start 2 and end 1, as 1 + 23 lands on hour 0.
    for (int start = 1; start <= 23; ++start)
        if (listed(endFrom(start)))
            return NightHourRange{start, endFrom(start)};
    return std::nullopt;
}

namespace {

// Reads the inputs of the record that `reads` takes, in the order of the table.
template <typename Reads>
Outcome<TeoInput> readRecord(const TeoInputs& in, TTeoBlank& blank, Reads reads)
{
    for (const TeoInputRow& row : kTeoInputTable) {
        // The record has no fields for the economic figures; readEconomics reads those rows.
        if (row.group == TeoGroup::Economics || !reads(row.group))
            continue;
        // Relies on the BuildingType row standing before the set-back rows, so that the type
        // tested is the one just read. The fixed hours are stored once, at the end-hour row;
        // HolidayCount keeps whatever the record held.
        if (blank.BuildingType == TeoBuilding::Residential && setbackOfPublicBuilding(row.id)) {
            if (row.kind == TeoControl::SetbackEnd)
                blank.NightHours = kResidentialSetbackHours;
            continue;
        }
        const auto refuse = [&row] { return Outcome<TeoInput>::refusal(QString::fromUtf16(row.message), row.id); };
        switch (row.kind) {
        case TeoControl::Name:
            blank.ObjectName = in.text(row.id).left(kTeoNameLength);
            break;
        case TeoControl::Real: {
            const std::optional<double> typed = parseNumber(in.text(row.id));
            if (!typed)
                return refuse();
            // A load is converted from the unit chosen in its list; the item goes to ConvertLoad
            // unchecked.
            blank.*row.real = row.unitList ? ConvertLoad(in.item(*row.unitList), *typed) : *typed;
            break;
        }
        case TeoControl::Whole: {
            const std::optional<int> days = parseWholeNumber(in.text(row.id));
            if (!days)
                return refuse();
            // HeatingDays is the one whole number in the record, so the field is named directly;
            // another such row would need its own target.
            blank.HeatingDays = *days;
            break;
        }
        case TeoControl::Check:
            blank.*row.flag = in.checked(row.id);
            break;
        // The hours need both lists, so they are worked out here and the start row stores nothing.
        case TeoControl::SetbackEnd:
            blank.NightHours = nightHoursBetween(nightHourOfItem(in.item(TeoInput::NightFromHour)),
                                                 nightHourOfItem(in.item(row.id)));
            break;
        case TeoControl::BuildingList:
            blank.BuildingType = teoBuildingOfItem(in.item(row.id));
            break;
        // Nothing to store: the mode comes from the caller, the unit is used by its load and the
        // start hour by the end row.
        case TeoControl::SystemList:
        case TeoControl::UnitList:
        case TeoControl::SetbackStart:
            break;
        }
    }
    return Outcome<TeoInput>::doneWith({});
}

// Whether a value of the record keeps its input's rule.
bool keepsRule(const TeoInputRow& row, const TTeoBlank& b)
{
    switch (row.rule) {
    case TeoRule::AboveZero:
        // A row with this rule must have its `real` pointer set.
        return b.*row.real > 0;
    case TeoRule::HeatingDays:
        return b.HeatingDays >= 1 && b.HeatingDays <= 366;
    case TeoRule::AboveOutdoorAverage:
        return b.IndoorTempExisting > b.OutdoorTempAverage;
    case TeoRule::Holidays:
        // The holiday count of a residential building is not read, so an old value in the record
        // must not fail the study.
        return b.BuildingType == TeoBuilding::Residential
            || (b.HolidayCount >= 0 && b.HolidayCount <= holidaysAllowed(b.HeatingDays));
    case TeoRule::AboveColdWater:
        return b.HotWaterTemp > b.ColdWaterTempSummer && b.HotWaterTemp > b.ColdWaterTempWinter;
    case TeoRule::ResidentialNight:
        return b.BuildingType != TeoBuilding::Residential || !b.HeatingNightSetback
            || residentialNightAllowed(b.IndoorTempNight, b.IndoorTempRequired);
    // Rows without a rule pass, as do the economic rules, which economicFigureAllowed judges.
    default:
        return true;
    }
}

} // namespace

bool residentialNightAllowed(double night, double required)
{
    // Both ends are allowed: a night temperature equal to the required one, or lower by exactly
    // the permitted degrees.
    return night <= required && night >= required - kResidentialSetbackDegrees;
}

Outcome<TeoInput> ReadData(const TeoInputs& in, TeoMode mode, TTeoBlank& blank)
{
    return readRecord(in, blank, [mode](TeoGroup group) { return readsGroup(mode, group); });
}

Outcome<TeoInput, TeoEconomics> readEconomics(const TeoInputs& in)
{
    using Answer = Outcome<TeoInput, TeoEconomics>;
    TeoEconomics economics;
    for (const TeoInputRow& row : kTeoInputTable) {
        if (row.group != TeoGroup::Economics)
            continue;
        std::optional<double> typed;
        if (row.kind == TeoControl::Whole) {
            // The whole number is widened to double so that one rule test below serves both kinds.
            if (const std::optional<int> whole = parseWholeNumber(in.text(row.id)))
                typed = *whole;
        } else {
            typed = parseNumber(in.text(row.id));
        }
        if (!typed)
            return Answer::refusal(QString::fromUtf16(row.message), row.id);
        if (!economicFigureAllowed(row.rule, *typed))
            return Answer::refusal(QString::fromUtf16(row.ruleMessage), row.id);
        // The cast loses nothing, since a row with `years` set is of the Whole kind and came from
        // parseWholeNumber.
        if (row.years)
            economics.*row.years = static_cast<int>(*typed);
        else
            economics.*row.economic = *typed;
    }
    return Answer::doneWith({}, economics);
}

Outcome<TeoInput, TeoEconomics> readBlankInputs(const TeoInputs& inputs, TTeoBlank& blank)
{
    // A bad number refuses the blank even in a field the chosen mode ignores. If the economic
    // figures are refused afterwards, the record already holds the new values.
    if (const Outcome<TeoInput> read = readRecord(inputs, blank, [](TeoGroup) { return true; }); !read.done())
        return Outcome<TeoInput, TeoEconomics>::refusal(read.message, read.input);
    return readEconomics(inputs);
}

Outcome<TeoInput> checkInputs(const TTeoBlank& blank, TeoMode mode)
{
    for (const TeoInputRow& row : kTeoInputTable) {
        // The group is tested before the rule, so values left in the record by another mode are
        // not judged.
        if (row.group == TeoGroup::Economics || !readsGroup(mode, row.group) || keepsRule(row, blank))
            continue;
        QString message = QString::fromUtf16(row.ruleMessage);
        // Only this message has a %1 to fill. The HeatingDays row comes earlier, so a period
        // outside 1 to 366 days is reported before its holidays are counted.
        if (row.rule == TeoRule::Holidays)
            message = message.arg(std::max(0, holidaysAllowed(blank.HeatingDays)));
        return Outcome<TeoInput>::refusal(message, row.id);
    }
    return Outcome<TeoInput>::doneWith({});
}

double economicFigure(const TeoEconomics& economics, const TeoInputRow& row)
{
    // Meant for rows of the Economics group: each sets exactly one of the two pointers, and other
    // rows set neither.
    return row.years ? economics.*row.years : economics.*row.economic;
}

bool economicFigureAllowed(TeoRule rule, double value)
{
    switch (rule) {
    case TeoRule::DiscountRate:
        return value >= 0 && value < 100;
    case TeoRule::TariffGrowth:
        return value > -100 && value < 100;
    case TeoRule::Horizon:
        // The horizon arrives as a double, so wholeness is tested too: 15 passes, 15.5 and 31 do
        // not.
        return value >= 1 && value <= 30 && value == std::floor(value);
    default:
        return true;
    }
}

bool economicsAllowed(const TeoEconomics& economics)
{
    // Applies to figures already held the same rules readEconomics applies to typed ones.
    for (const TeoInputRow& row : kTeoInputTable)
        if (row.group == TeoGroup::Economics && !economicFigureAllowed(row.rule, economicFigure(economics, row)))
            return false;
    return true;
}

int holidaysAllowed(int heatingDays)
{
    return heatingDays - weekendSetbackDays(heatingDays);
}

std::optional<TeoInput> unchosenUnit(const TeoInputs& inputs, TeoMode mode)
{
    // ReadData does not make this check, so it has to be asked separately. With both systems, the
    // heating unit is reported before the hot-water one.
    for (const TeoInputRow& row : kTeoInputTable)
        if (row.kind == TeoControl::UnitList && readsGroup(mode, row.group) && inputs.item(row.id) == LoadUnitNotChosen)
            return row.id;
    return std::nullopt;
}

} // namespace core
