/*
 * Reads the typed inputs into the record by walking kTeoInputTable, whose rows say what kind of
 * control an input is, which group it belongs to and which field it fills. The mode selects the
 * groups, and the first bad input in table order stops the walk. The night-hour functions convert
 * between list positions, clock hours and the length of the set-back.
 */
#include "teoinputs.h"

#include <algorithm>
#include <cmath>

namespace core {

const TeoInputRow& teoInputRow(TeoInput id)
{
    const auto row = std::find_if(std::begin(kTeoInputTable), std::end(kTeoInputTable),
                                  [id](const TeoInputRow& r) { return r.id == id; });
    Q_ASSERT(row != std::end(kTeoInputTable));
    return *row;
}

bool readsGroup(TeoMode mode, TeoGroup group)
{
    switch (group) {
    case TeoGroup::Common:
        return true;
    case TeoGroup::Heating:
        return studiesHeating(mode);
    case TeoGroup::HotWater:
        return studiesHotWater(mode);
    case TeoGroup::BothSystems:
        return mode == TeoMode::Both;
    }
    return false;
}

// Hours from one clock hour to the other, past midnight when the start is later: 22 to 6 gives 24
// - 22 + 6 = 8. Equal hours mean no set-back, not a whole day.
double nightHoursBetween(int fromHour, int toHour)
{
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
    return item + 1;
}

int nightHourItem(int hour)
{
    return hour >= 1 && hour <= 23 ? hour - 1 : -1;
}

// Finds list hours that last the given time, keeping `from` if possible, then `to`, then taking
// the earliest start. For 8 hours from 22 the end is 30 % 24 = 6. For 2 hours from 22 the end
// would be midnight, which the lists lack, so with `to` at 6 the answer is 4 to 6.
std::optional<NightHourRange> nightHoursGiving(double hours, int from, int to)
{
    // Written as a negated range so that NaN fails as well; the cast below needs a whole number in
    // range.
    if (!(hours >= 0 && hours <= 23) || hours != std::floor(hours))
        return std::nullopt;
    const int h = static_cast<int>(hours);
    const auto listed = [](int hour) { return nightHourItem(hour) >= 0; };
    const auto endFrom = [h](int start) { return h == 0 ? start : (start + h) % 24; };
    const auto startTo = [h](int end) { return h == 0 ? end : (end - h + 24) % 24; };
    if (listed(from) && listed(endFrom(from)))
        return NightHourRange{from, endFrom(from)};
    if (listed(to) && listed(startTo(to)))
        return NightHourRange{startTo(to), to};
    // Start 1 serves every length up to 22; 23 hours would end at midnight and gives 2 to 1
    // instead.
    for (int start = 1; start <= 23; ++start)
        if (listed(endFrom(start)))
            return NightHourRange{start, endFrom(start)};
    return std::nullopt;
}

// Fields are written as the rows are read, so after a refusal the record already holds the inputs
// before the refused one.
Outcome<TeoInput> ReadData(const TeoInputs& in, TeoMode mode, TTeoBlank& blank)
{
    for (const TeoInputRow& row : kTeoInputTable) {
        if (!readsGroup(mode, row.group))
            continue;
        const auto refuse = [&row] { return Outcome<TeoInput>::refusal(QString::fromUtf16(row.message), row.id); };
        switch (row.kind) {
        case TeoControl::Name:
            blank.ObjectName = in.text(row.id).left(kTeoNameLength);
            break;
        case TeoControl::Real: {
            const std::optional<double> typed = parseNumber(in.text(row.id));
            if (!typed)
                return refuse();
            blank.*row.real = row.unitList ? ConvertLoad(in.item(*row.unitList), *typed) : *typed;
            break;
        }
        case TeoControl::Whole: {
            const std::optional<int> days = parseWholeNumber(in.text(row.id));
            if (!days)
                return refuse();
            blank.HeatingDays = *days;
            break;
        }
        case TeoControl::Check:
            blank.*row.flag = in.checked(row.id);
            break;
        // The length needs both lists, so it is worked out at the end hour's row, and the start
        // hour's row below does nothing.
        case TeoControl::SetbackEnd:
            blank.NightHours = nightHoursBetween(nightHourOfItem(in.item(TeoInput::NightFromHour)),
                                                 nightHourOfItem(in.item(row.id)));
            break;
        case TeoControl::SystemList:
        case TeoControl::UnitList:
        case TeoControl::SetbackStart:
            break;
        }
    }
    return Outcome<TeoInput>::doneWith({});
}

Outcome<TeoInput> readBlankInputs(const TeoInputs& inputs, TTeoBlank& blank)
{
    return ReadData(inputs, TeoMode::Both, blank);
}

// ReadData does not look for an unchosen unit, so this is a separate test; lists of groups the
// mode does not read are passed over.
std::optional<TeoInput> unchosenUnit(const TeoInputs& inputs, TeoMode mode)
{
    for (const TeoInputRow& row : kTeoInputTable)
        if (row.kind == TeoControl::UnitList && readsGroup(mode, row.group) && inputs.item(row.id) == LoadUnitNotChosen)
            return row.id;
    return std::nullopt;
}

} // namespace core
