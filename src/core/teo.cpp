/*
 * Works out the payback study of a heating or hot water control system and lays it out as text and
 * as a sheet. CalculateTeo checks the choices, has ReadData turn the typed texts into a TTeoBlank
 * record, and lets AppendTeoBody append the parameters and calculations to one list of lines, in
 * reading order. Each arithmetic result passes through a Step, which throws TeoFault when it is
 * not finite; CalculateTeo catches it and keeps the lines written so far. TeoReportSheet later
 * puts the displayed lines on a sheet and, given a payback, adds a chart built from
 * paybackChartSavings.
 */
#include "teo.h"

#include "core/numbers.h"
#include "core/units.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace core {

namespace {

// The places after the point differ by kind of value: 2 for inputs, yearly heat, money and years,
// 3 for the heating savings in Gcal, 1 for percentages.
QString fixed2(double v) { return formatFixed(v, 2); }
QString fixed3(double v) { return formatFixed(v, 3); }
QString fixed1(double v) { return formatFixed(v, 1); }

// Reads one real field into its place in the record.
bool readReal(const QString& text, double& field)
{
    const std::optional<double> value = parseNumber(text);
    if (!value)
        return false;
    field = *value;
    return true;
}

// Fixed texts the calculations share.
const QString kCelsius = QStringLiteral(" C");
// The units begin with a blank, so they are joined directly to a formatted number.
const QString kGcalPerYear = QStringLiteral(" Гкал/год");
const QString kThatIs = QStringLiteral(" что составляет ");
const QString kThousandRoubles = QStringLiteral(" тыс. руб.");
const QString kYears = QStringLiteral(" лет.");
const QString kMoneySaving = QStringLiteral("    Годовая экономия денежных средств составит:");

// Inputs to check, by the step that failed.
const QString kCheckIndoorOutdoor = QStringLiteral(
    "существующую температуру внутреннего воздуха и среднюю температуру наружного воздуха "
    "(они не должны быть равны)");
const QString kCheckHeatLoadDays = QStringLiteral(
    "среднечасовой расход тепла на отопление и продолжительность отопительного периода "
    "(они не должны быть нулевыми)");
const QString kCheckHeatingMoney = QStringLiteral(
    "стоимость одной Гкал (не должна быть нулевой) и температуры воздуха");
const QString kCheckWaterTemps = QStringLiteral(
    "температуру горячей воды и температуру холодной воды в зимний период (они не должны быть равны)");
const QString kCheckHotWaterMoney = QStringLiteral(
    "стоимость одной Гкал, среднечасовой расход тепла на ГВС и продолжительность отопительного "
    "периода (они не должны быть нулевыми)");
const QString kCheckTotal = QStringLiteral(
    "стоимость одной Гкал и среднечасовые расходы тепла (они не должны быть нулевыми)");

// A step of a calculation is checked: a result that is infinite or undefined (a division by
// zero, an overflow) stops the calculation with TeoFault naming the inputs the step is
// worked out from. Each kind of step has its fixed list of inputs.
class Step {
public:
    explicit Step(const QString& inputs) : m_inputs(inputs) {}
    // Returns the value unchanged when it is finite, so a check can be wrapped round each part of
    // an expression. Checking only the end result would not do: with an infinite saving, cost /
    // saving gives 0, which is finite and would be printed as a payback of 0 years.
    double operator()(double value) const
    {
        if (!std::isfinite(value))
            throw TeoFault(m_inputs);
        return value;
    }

private:
    // Held by reference, so the text must outlive the Step. The Steps below use namespace
    // constants defined earlier in this file, which are therefore also initialised before them; a
    // temporary string would leave the reference dangling.
    const QString& m_inputs;
};

// Heating: the yearly heat and its shares, from the load and the heating period.
const Step byLoadAndDays{kCheckHeatLoadDays};
// Heating: the load at another indoor temperature, from the temperature differences.
const Step byTemperatures{kCheckIndoorOutdoor};
// Heating: the money and the payback, from the price.
const Step byHeatingPrice{kCheckHeatingMoney};
// Hot water: the yearly heat, from the water temperatures.
const Step byWaterTemperatures{kCheckWaterTemps};
// Hot water: the saving, the money and the payback.
const Step byHotWaterPrice{kCheckHotWaterMoney};
// Both systems: the total payback.
const Step byTotal{kCheckTotal};

// The heating load while the building is held at the indoor temperature t instead of the
// existing one te, by the ratio of the differences to the outdoor temperature to.
double loadAt(double Q, double t, double te, double to)
{
    // With te = 20, t = 18 and to = -5 the ratio is 23 / 25 = 0.92, so a load of 0.1 Gcal/h
    // becomes 0.092. When te equals to, the divisor is 0 and the Step throws, naming the indoor
    // and outdoor temperatures.
    const double ratio = byTemperatures(byTemperatures(t - to) / byTemperatures(te - to));
    return byTemperatures(Q * ratio);
}

// A saving as a share of the yearly consumption W, in per cent.
double percentOf(double saving, double W)
{
    // A yearly consumption of 0, from a zero load or zero days, makes this division undefined or
    // infinite and stops the calculation here.
    return byLoadAndDays(byLoadAndDays(saving / W) * 100);
}

} // namespace

// The mode serves as an index into this list, for the report's header and the chart's title, so
// the order of the items must follow the mode values. Item 0 is the prompt, not a system.
QStringList teoSystemItems()
{
    return {QStringLiteral("Выберите систему для расчета"), QStringLiteral("Система отопления"),
            QStringLiteral("Система горячего водоснабжения"),
            QStringLiteral("Система отопления и горячего водоснабжения")};
}

// Hours from the start to the end of the night, passing midnight when the start is the later hour:
// 22 to 6 gives 24 - 22 + 6 = 8, and 1 to 6 gives 5. Equal hours mean no set-back at all, not a
// whole day.
double NightHours(int fromHour, int toHour)
{
    if (fromHour > toHour)
        return 24 - fromHour + toHour;
    if (fromHour < toHour)
        return toHour - fromHour;
    return 0;
}

// The items run from "01" to "23", padded to two digits. Midnight is not offered, which is why
// nightHoursGiving has to test each hour it works out.
QStringList nightHourItems()
{
    QStringList items;
    for (int hour = 1; hour <= 23; ++hour)
        items << QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0'));
    return items;
}

// Item 0 is hour 1. nightHourItem is the inverse and must change together with this and with the
// list above.
int nightHourOfItem(int item)
{
    return item + 1;
}

// The item of an hour, or -1 for an hour the list does not hold, such as 0 or 24.
int nightHourItem(int hour)
{
    return hour >= 1 && hour <= 23 ? hour - 1 : -1;
}

// The inverse of NightHours: finds a start and an end from the list that give the wanted number of
// hours. It changes as little as it can, keeping the present start if possible, else the present
// end, and only then searching for a new pair.
std::optional<NightHourRange> nightHoursGiving(double hours, int from, int to)
{
    // The comparison is written in the negative so that NaN is refused too. Fractions are refused
    // because both ends are whole hours.
    if (!(hours >= 0 && hours <= 23) || hours != std::floor(hours))
        return std::nullopt;
    const int h = static_cast<int>(hours);
    const auto listed = [](int hour) { return nightHourItem(hour) >= 0; };
    // The end wraps past midnight: 22 + 8 = 30 becomes 6. A start of 16 with 8 hours gives 0,
    // which is not listed, so the next attempt is made from the end.
    const auto endFrom = [h](int start) { return h == 0 ? start : (start + h) % 24; };
    // Adding 24 before the remainder keeps it from going negative: an end of 6 with 8 hours gives
    // 22.
    const auto startTo = [h](int end) { return h == 0 ? end : (end - h + 24) % 24; };
    if (listed(from) && listed(endFrom(from)))
        return NightHourRange{from, endFrom(from)};
    if (listed(to) && listed(startTo(to)))
        return NightHourRange{startTo(to), to};
    // The earliest start that works is taken. Start 1 serves 0 to 22 hours; for 23 hours it would
    // end at 0, so start 2 is used, ending at 1.
    for (int start = 1; start <= 23; ++start)
        if (listed(endFrom(start)))
            return NightHourRange{start, endFrom(start)};
    return std::nullopt;
}

namespace {

// The real numbers of a group of inputs, in the order they are read, and where each goes.
struct RealField {
    TeoText text;
    double TTeoBlank::*value;
};
// The order decides which text is reported when several are wrong, since reading stops at the
// first. The holiday count is read in this group as well, although it is not a temperature.
constexpr RealField kHeatingTemperatures[] = {
    {&TeoInputs::indoorTempExisting, &TTeoBlank::IndoorTempExisting},
    {&TeoInputs::indoorTempRequired, &TTeoBlank::IndoorTempRequired},
    {&TeoInputs::indoorTempNight, &TTeoBlank::IndoorTempNight},
    {&TeoInputs::holidayCount, &TTeoBlank::HolidayCount},
    {&TeoInputs::outdoorTempAverage, &TTeoBlank::OutdoorTempAverage},
    {&TeoInputs::outdoorTempColdest, &TTeoBlank::OutdoorTempColdest},
};
constexpr RealField kHotWaterTemperatures[] = {
    {&TeoInputs::hotWaterTemp, &TTeoBlank::HotWaterTemp},
    {&TeoInputs::coldWaterTempSummer, &TTeoBlank::ColdWaterTempSummer},
    {&TeoInputs::coldWaterTempWinter, &TTeoBlank::ColdWaterTempWinter},
};

// Reads the inputs into the record one by one, each value stored as soon as it converts;
// remembers the first text that does not.
class Reader {
public:
    Reader(const TeoInputs& in, TTeoBlank& blank) : m_in(in), m_blank(blank) {}

    // Takes the destination as a member of the record and passes it on to the overload below,
    // which also serves values that do not go into the record as typed.
    bool real(TeoText text, double TTeoBlank::*value) { return real(text, m_blank.*value); }
    bool real(TeoText text, double& value)
    {
        const std::optional<double> read = parseNumber(m_in.*text);
        if (!read)
            return stop(text);
        value = *read;
        return true;
    }
    // The array is taken by reference, so its length is deduced and a table can grow without a
    // count to keep in step.
    template <std::size_t N>
    bool reals(const RealField (&fields)[N])
    {
        for (const RealField& f : fields)
            if (!real(f.text, f.value))
                return false;
        return true;
    }
    bool wholeDays()
    {
        const std::optional<int> days = parseWholeNumber(m_in.heatingDays);
        if (!days)
            return stop(&TeoInputs::heatingDays);
        m_blank.HeatingDays = *days;
        return true;
    }
    // The typed number goes into a local first, so the record receives only the load converted
    // from its unit. The unit is not checked here; in the study of both systems this conversion
    // runs before CalculateTeo has looked for a missing unit.
    bool load(TeoText text, int TeoInputs::*unit, double TTeoBlank::*value)
    {
        double typed = 0;
        if (!real(text, typed))
            return false;
        m_blank.*value = ConvertLoad(m_in.*unit, typed);
        return true;
    }
    TeoText stoppedAt() const { return m_stoppedAt; }

private:
    // Returns false so that a failing read can note its text and end in one statement. The callers
    // chain their reads with && or return early, so the first failure is not overwritten.
    bool stop(TeoText text)
    {
        m_stoppedAt = text;
        return false;
    }
    const TeoInputs& m_in;
    TTeoBlank& m_blank;
    TeoText m_stoppedAt = nullptr;
};

} // namespace

// Fills the record with what the mode needs and returns whether all of it could be read. On a
// failure the values stored before it stay, so the record is then a mixture of new and earlier
// contents and must not be calculated from. The lambdas hold the reading order of each system and
// are shared by the single studies and the study of both.
bool ReadData(const TeoInputs& in, int mode, TTeoBlank& blank, TeoText* stoppedAt)
{
    Reader read(in, blank);
    const auto heating = [&] {
        if (!read.load(&TeoInputs::heatLoad, &TeoInputs::heatLoadUnit, &TTeoBlank::HeatLoad))
            return false;
        if (!read.reals(kHeatingTemperatures))
            return false;
        blank.HeatingNightSetback = in.heatingNightSetback;
        // The hours are worked out even when the set-back is off; TeoOt uses them only when it is
        // on.
        blank.NightHours = NightHours(in.nightFromHour, in.nightToHour);
        return read.real(&TeoInputs::heatingWorksCost, &TTeoBlank::HeatingWorksCost);
    };
    const auto hotWater = [&] {
        if (!read.load(&TeoInputs::hotWaterLoad, &TeoInputs::hotWaterLoadUnit, &TTeoBlank::HotWaterLoad))
            return false;
        if (!read.reals(kHotWaterTemperatures))
            return false;
        blank.HotWaterNightSetback = in.hotWaterNightSetback;
        return read.real(&TeoInputs::hotWaterWorksCost, &TTeoBlank::HotWaterWorksCost);
    };

    // The record holds at most kTeoNameLength characters of the name, whereas the report's header
    // shows the full text, as CalculateTeo passes it straight from the inputs.
    blank.ObjectName = in.objectName.left(kTeoNameLength);
    // Price and heating days are common to all modes and come first. After a failure the && chains
    // below skip the remaining reads.
    bool ok = read.real(&TeoInputs::gcalPrice, &TTeoBlank::GcalPrice) && read.wholeDays();
    switch (mode) {
    case TeoHeating:
        ok = ok && heating();
        break;
    case TeoHotWater:
        ok = ok && hotWater();
        break;
    case TeoBoth:
        // The separate works costs of both systems are read here too and must be valid numbers,
        // though this study reports only the combined cost.
        ok = ok && heating() && hotWater() && read.real(&TeoInputs::combinedWorksCost, &TTeoBlank::CombinedWorksCost);
        break;
    default:
        break;
    }
    // The caller may pass null if it does not need the place. On success a null member pointer is
    // written, clearing an earlier one.
    if (stoppedAt)
        *stoppedAt = read.stoppedAt();
    return ok;
}

// The inputs' text completes the sentence after "Проверьте", so the texts given to a Step begin in
// lower case, stand in the accusative and have no full stop.
QString TeoFault::message() const
{
    return QStringLiteral("Расчет ТЭО прерван: в расчете получилось деление на ноль (или слишком большое число). Проверьте ") + m_inputs
        + QStringLiteral(".");
}

// Name and price appear as typed, so the header can be written before any number has been read.
// The first four lines are the ones TeoReportSheet centres; the last is a blank separator.
QStringList TeoHeader(const QString& systemItem, const QString& objectNameText, const QString& priceText)
{
    return {QStringLiteral("Технико-экономическое обоснование реконструкции ИТП"), systemItem, objectNameText,
            QStringLiteral("при стоимости одной Гкал ") + priceText, QString()};
}

// Prints the record after reading, so the load appears in Gcal/h whatever unit was typed. The
// study of both systems passes withCost as false and prints the combined cost itself.
void AppendHeatingParameters(const TTeoBlank& b, bool withCost, QStringList& lines)
{
    lines << QStringLiteral("ИСХОДНЫЕ ПАРАМЕТРЫ ОТОПЛЕНИЯ");
    lines << QStringLiteral("Среднечасовой расход тепла за отопительный период ") + fixed2(b.HeatLoad)
            + QStringLiteral(" Гкал/час");
    lines << QStringLiteral("Существующая температура внутреннего воздуха отапливаемых зданий ")
            + fixed2(b.IndoorTempExisting) + kCelsius;
    lines << QStringLiteral("Требуемая температура внутреннего воздуха отапливаемых зданий ")
            + fixed2(b.IndoorTempRequired) + kCelsius;
    // The night temperature is printed only when the set-back is on, as it plays no part in the
    // calculation otherwise.
    if (b.HeatingNightSetback)
        lines << QStringLiteral("Температура внутреннего воздуха в ночной период ") + fixed2(b.IndoorTempNight)
                + kCelsius;
    lines << QStringLiteral("Средняя температура наружного воздуха за отопительный период ")
            + fixed2(b.OutdoorTempAverage) + kCelsius;
    lines << QStringLiteral("Средняя температуры воздуха наиболее холодной пятидневки ")
            + fixed2(b.OutdoorTempColdest) + kCelsius;
    lines << (b.HeatingNightSetback
                  ? QStringLiteral("С автоматическим снижением температуры теплоносителя в ночной период")
                  : QStringLiteral("Без автоматического снижения температуры теплоносителя в ночной период"));
    if (withCost)
        lines << QStringLiteral("Стоимость работ по установке системы регулирования отопления (тыс. руб.)")
                + fixed2(b.HeatingWorksCost) + kThousandRoubles;
}

void AppendHotWaterParameters(const TTeoBlank& b, bool withCost, QStringList& lines)
{
    lines << QStringLiteral("ИСХОДНЫЙ ПАРАМЕТРЫ ГОРЯЧЕГО ВОДОСНАБЖЕНИЯ");
    lines << QStringLiteral("Среднечасовой расход тепла за отопительный период ") + fixed2(b.HotWaterLoad)
            + QStringLiteral(" Гкал/час");
    lines << QStringLiteral("Температура горячей воды ") + fixed2(b.HotWaterTemp) + kCelsius;
    lines << QStringLiteral("Температура холодной (водопроводной) воды в летний период ")
            + fixed2(b.ColdWaterTempSummer) + kCelsius;
    lines << QStringLiteral("Температура холодной (водопроводной) воды в зимний период ")
            + fixed2(b.ColdWaterTempWinter) + kCelsius;
    lines << (b.HotWaterNightSetback
                  ? QStringLiteral("С автоматическим снижением температуры горячей воды в ночной период")
                  : QStringLiteral("Без автоматического снижения температуры горячей воды в ночной период"));
    if (withCost)
        lines << QStringLiteral("Стоимость работ по установке системы регулирования ГВС (тыс. руб.)")
                + fixed2(b.HotWaterWorksCost) + kThousandRoubles;
}

// Appends the heating calculation and returns the yearly saving in Gcal. Example without set-back:
// Q = 0.1, N = 200, te = 20, tr = 18 and to = -5 give W = 480 Gcal and a saving of 38.4 Gcal, or 8
// %. With the fixed 2 % that makes P = 10 %. At 1000 roubles per Gcal M is 48 thousand roubles, a
// cost of 240 thousand is repaid in 5 years, and 48 Gcal are returned.
double TeoOt(const TTeoBlank& b, int mode, QStringList& lines)
{
    const double Q = b.HeatLoad;            // average hourly heat load, Gcal/h
    const double N = b.HeatingDays;         // heating period, days
    const double te = b.IndoorTempExisting; // indoor temperatures, C
    const double tr = b.IndoorTempRequired;
    const double tn = b.IndoorTempNight;
    const double to = b.OutdoorTempAverage; // average outdoor temperature of the period, C
    const double h = b.NightHours;          // set-back hours of an ordinary day
    const double H = b.HolidayCount;        // holidays in the period
    const double p = b.GcalPrice;           // roubles per Gcal
    const double C = b.HeatingWorksCost;    // thousand roubles

    lines << QStringLiteral("ОТОПЛЕНИЕ.");
    lines << QStringLiteral("1. Экономический эффект от внедрения регуляторов расхода тепловой энергии на отопление "
                            "в жилом доме ")
            + b.ObjectName + QStringLiteral(" имеет следующие составляющие:");
    lines << QStringLiteral(" -   экономия тепловой энергии за счет поддержания комфортной температуры воздуха в "
                            "помещениях путём соблюдения заданного графика зависимости температуры теплоносителя, "
                            "поступающего в систему отопления, от температуры наружного воздуха;");
    lines << QStringLiteral(" -   ликвидация весенне-осенних перетопов зданий;");
    lines << QStringLiteral(" -   ограничение температуры теплоносителя, возвращаемого в тепловую сеть");
    lines << QStringLiteral(" -   ночное снижение температуры теплоносителя;");

    // Yearly consumption without control, Gcal.
    const double W = byLoadAndDays(byLoadAndDays(24 * Q) * N);
    lines << QStringLiteral("2.   При работе без системы регулирования данное здание потребляет за отопительный "
                            "период : ")
            + fixed2(W) + kGcalPerYear;
    lines << QStringLiteral("3.    Расчет годовой экономии тепловой энергии.");

    // The saving of holding the required temperature (Sd, Gcal; Pd, per cent) and, with the
    // set-back, of the night temperature (Sn, Pn).
    const QString savedTo = QStringLiteral("      Снизив температуру в помещении до требуемой ");
    // The load at the required temperature. If that is above the existing one, Qr exceeds Q and
    // the saving comes out negative.
    const double Qr = loadAt(Q, tr, te, to);
    double Pd = 0;
    double Pn = 0;
    // Pn stays 0 in the branch without set-back, so the sum P below holds for both cases.
    if (!b.HeatingNightSetback) {
        const double Sd = byLoadAndDays(byLoadAndDays(byLoadAndDays(Q - Qr) * 24) * N);
        Pd = percentOf(Sd, W);
        lines << savedTo + fixed2(tr) + kCelsius + QStringLiteral(" получим экономию тепловой энергии: ") + fixed3(Sd)
                + kGcalPerYear + kThatIs + fixed1(Pd) + QStringLiteral(" %");
    } else {
        // Night hours of the period: whole days at the weekends of the whole weeks and on the
        // holidays, h hours on every other day; the rest at the required temperature.
        const double weekendDays = 2 * static_cast<double>(b.HeatingDays / 7);
        // The weeks were counted in whole numbers: 200 days hold 28, so 56 weekend days. Without
        // holidays and with h = 8 this gives 56 * 24 + 144 * 8 = 2496 night hours.
        const double nightTime = byLoadAndDays(byLoadAndDays(byLoadAndDays(byLoadAndDays(weekendDays) + H) * 24)
                                               + byLoadAndDays(byLoadAndDays(N - byLoadAndDays(weekendDays)) * h));
        // The remaining hours are credited at the required temperature, so that no hour earns both
        // savings: 4800 - 2496 = 2304 in the same example.
        const double dayTime = byLoadAndDays(byLoadAndDays(24 * N) - nightTime);
        const double Sd = byLoadAndDays(dayTime * byLoadAndDays(Q - Qr));
        Pd = percentOf(Sd, W);
        lines << savedTo + fixed2(tr) + kCelsius + QStringLiteral("получим экономию тепловой энергии: ") + fixed3(Sd)
                + kGcalPerYear + kThatIs + fixed1(Pd) + QStringLiteral(" %");
        const double Qn = loadAt(Q, tn, te, to);
        // Measured from the existing load Q, not from Qr, because the night hours were left out of
        // Sd.
        const double Sn = byLoadAndDays(nightTime * byLoadAndDays(Q - Qn));
        Pn = percentOf(Sn, W);
        lines << QStringLiteral("      Снизив температуру в помещении до ночной ") + fixed2(tn) + kCelsius
                + QStringLiteral(" получим экономию тепловой энергии: ") + fixed3(Sn) + kGcalPerYear + kThatIs
                + fixed1(Pn) + QStringLiteral(" %");
    }
    lines << QStringLiteral("             Кроме того, экономия тепловой энергии за счет поддержания комфортной "
                            "температуры воздуха в помещении путем соблюдения заданного графика зависимости "
                            "температуры теплоносителя от температуры");
    lines << QStringLiteral("наружного воздуха составит минимум 2% (принимается на основании практических наработок)");

    // The whole saving in per cent: the two above and 2 % for following the heating curve.
    const double P = byLoadAndDays(byLoadAndDays(Pd + Pn) + 2);
    lines << QStringLiteral("             Таки образом, суммарный эффект от установки регулятора на объекте составит ")
            + fixed1(P) + QStringLiteral("% экономии тепловой энергии");

    // Yearly money saving, thousand roubles, and the payback, years.
    const double M = byHeatingPrice(byHeatingPrice(byHeatingPrice(byHeatingPrice(W * P) / 100) * p) / 1000);
    lines << kMoneySaving + fixed2(M) + kThousandRoubles;
    // A zero price makes M zero and this division stops the calculation, in the study of both
    // systems as well.
    const double Y = byHeatingPrice(C / M); // worked out in every mode; only the heating study prints it
    if (mode == TeoHeating)
        lines << QStringLiteral("4.     Срок окупаемости комплекса работ  по внедрению регуляторов расхода тепловой "
                                "энергии в системе отопления: ")
                + fixed2(Y) + kYears;
    lines << QString();

    // The yearly heat saving, Gcal.
    return byLoadAndDays(byLoadAndDays(W * P) / 100);
}

// Appends the hot water calculation and returns the yearly saving in Gcal. Unlike heating, the
// saving is a fixed share of the yearly heat and not worked out from a night temperature or hours.
double TeoGvs(const TTeoBlank& b, int mode, QStringList& lines)
{
    const double Qw = b.HotWaterLoad;
    const double N = b.HeatingDays;
    const double th = b.HotWaterTemp;
    const double ts = b.ColdWaterTempSummer;
    const double tc = b.ColdWaterTempWinter;
    const double p = b.GcalPrice;
    const double C = b.HotWaterWorksCost;

    // A blank, a hyphen, nine no-break spaces and one ordinary blank.
    const QString bullet = QStringLiteral(" -") + QString(9, QChar(0x00A0)) + QStringLiteral(" ");

    lines << QStringLiteral("ГОРЯЧЕЕ ВОДОСНАБЖЕНИЕ.");
    lines << QStringLiteral("1.  Экономический эффект от внедрения регуляторов расхода тепловой энергии на горячее "
                            "водоснабжение в жилом доме ")
            + b.ObjectName + QStringLiteral(" имеет следующие составляющие:");
    lines << bullet
            + QStringLiteral("экономия тепловой энергии за счет поддержание требуемой температуры горячей воды в "
                             "системе ГВС;");
    lines << bullet + QStringLiteral("автоматическое снижение температуры горячей воды в ночное время.");

    // Summer water is heated from ts and winter water from tc. With th = 55, ts = 15 and tc = 5
    // the ratio is 40 / 50 = 0.8. Equal hot and winter temperatures make the divisor 0 and stop
    // the calculation.
    const double ratio = byWaterTemperatures(byWaterTemperatures(th - ts) / byWaterTemperatures(th - tc));
    // Yearly heat, Gcal: the average hourly load over the N heating days and the 350 - N
    // summer days, when the load falls by the ratio of the temperature rises and by 0,8.
    const double summerDays = byWaterTemperatures(350 - N);
    // The summer days are turned into equivalent heating days: with N = 200, 0.8 * 0.8 * 150 = 96,
    // so 296 in all. A load of 0.1 Gcal/h then gives 2.4 * 296 = 710.4 Gcal a year.
    const double days = byWaterTemperatures(byWaterTemperatures(byWaterTemperatures(ratio * 0.8) * summerDays) + N);
    const double Ww = byWaterTemperatures(byWaterTemperatures(24 * Qw) * days);
    lines << QStringLiteral("2.   Годовой расход теплоты на нужды горячего водоснабжения на объекте ") + b.ObjectName
            + QStringLiteral("  составляет :") + fixed2(Ww) + kGcalPerYear;
    lines << QStringLiteral("3.    Расчет годовой экономии тепловой энергии.");

    // The set-back raises the share from 2 % to 15 %: of 710.4 Gcal, 106.56 instead of about
    // 14.21.
    const double Sw = byHotWaterPrice(Ww * (b.HotWaterNightSetback ? 0.15 : 0.02));
    lines << QStringLiteral("    Годовая экономия тепловой энергии составит:") + fixed2(Sw) + QStringLiteral(" Гкал");

    const double Mw = byHotWaterPrice(byHotWaterPrice(Sw * p) / 1000);
    lines << kMoneySaving + fixed2(Mw) + kThousandRoubles;

    // Here the payback is worked out only in the hot water study, so in the study of both systems
    // a zero Mw does not stop the calculation at this point.
    if (mode == TeoHotWater) {
        const double Yw = byHotWaterPrice(C / Mw);
        lines << QStringLiteral("4.     Срок окупаемости комплекса работ  по внедрению регуляторов расхода тепловой "
                                "энергии в системе ГВС: ")
                + fixed2(Yw) + kYears;
    }
    lines << QString();
    return Sw;
}

// Appends parameters and calculation for the mode and returns the yearly saving in thousand
// roubles with the works cost, the pair the chart is drawn from. A TeoFault passes through and
// leaves the lines already appended in place.
TeoPayback AppendTeoBody(const TTeoBlank& b, int mode, QStringList& lines)
{
    lines.reserve(lines.size() + 64); // the longest report, both systems, has about 50 lines
    switch (mode) {
    case TeoHeating: {
        AppendHeatingParameters(b, true, lines);
        lines << QString() << QStringLiteral("Расчет ТЭО.");
        const double G = TeoOt(b, mode, lines);
        // The methods return heat in Gcal, so it is turned into money again here; dividing by 1000
        // gives thousand roubles, the unit of the works cost.
        return {byTotal(byTotal(G * b.GcalPrice) / 1000), b.HeatingWorksCost};
    }
    case TeoHotWater: {
        AppendHotWaterParameters(b, true, lines);
        lines << QString() << QStringLiteral("РАСЧЕТ ТЭО.");
        const double G = TeoGvs(b, mode, lines);
        return {byTotal(byTotal(G * b.GcalPrice) / 1000), b.HotWaterWorksCost};
    }
    case TeoBoth: {
        AppendHeatingParameters(b, false, lines);
        lines << QString();
        AppendHotWaterParameters(b, false, lines);
        lines << QStringLiteral("Стоимость работ по установке системы регулирования ОТОМЛЕНИЯ И ГВС (тыс. руб.)")
                + fixed2(b.CombinedWorksCost) + kThousandRoubles;
        lines << QString() << QStringLiteral("РАСЧЕТ ТЭО.");
        const double Gh = TeoOt(b, mode, lines);
        const double Gw = TeoGvs(b, mode, lines);
        lines << QStringLiteral("ОБЩИЙ ИТОГ.");
        // The heat savings are added before pricing, and the combined cost is set against their
        // sum, so this payback is not derived from those of the two parts.
        const double saving = byTotal(byTotal(byTotal(Gh + Gw) * b.GcalPrice) / 1000);
        const double Y = byTotal(b.CombinedWorksCost / saving);
        lines << QStringLiteral(" Срок окупаемости комплекса работ  по внедрению регуляторов расхода тепловой энергии: ")
                + fixed2(Y) + kYears;
        lines << QString();
        return {saving, b.CombinedWorksCost};
    }
    default:
        return {};
    }
}

// Runs the whole study and reports refusals and faults in the outcome instead of throwing
// TeoFault. The caller's record is filled along the way and keeps what was read even when the
// study is refused.
TeoOutcome CalculateTeo(const TeoInputs& in, TTeoBlank& blank)
{
    TeoOutcome out;
    const int mode = in.mode;
    // Refused before reportReplaced is set and the header written, so a missing choice of system
    // yields no new report lines.
    if (mode < TeoHeating || mode > TeoBoth) {
        out.message = QString::fromUtf16(kChooseSystemMessage);
        out.unchosen = &TeoInputs::mode;
        return out;
    }
    out.reportReplaced = true;
    out.lines = TeoHeader(teoSystemItems().value(mode), in.objectName, in.gcalPrice);

    // The load unit list of the study that holds no choice.
    const auto unitMissing = [&]() -> TeoChoice {
        // A unit counts as missing only if the mode uses its load. When both are missing the
        // heating unit is named first.
        const bool heating = mode != TeoHotWater && in.heatLoadUnit == LoadUnitNotChosen;
        const bool hotWater = mode != TeoHeating && in.hotWaterLoadUnit == LoadUnitNotChosen;
        return heating ? &TeoInputs::heatLoadUnit : hotWater ? &TeoInputs::hotWaterLoadUnit : nullptr;
    };
    const auto refuseUnit = [&](TeoChoice unit) {
        out.message = QString::fromUtf16(kChooseLoadUnitMessage);
        out.unchosen = unit;
        return out;
    };
    // Heating or hot water alone: the unit first; both systems: the numbers first.
    if (const TeoChoice unit = unitMissing(); mode != TeoBoth && unit)
        return refuseUnit(unit);
    // ReadData also sets badText, so the outcome names the input that would not convert. The
    // report then consists of the header alone.
    if (!ReadData(in, mode, blank, &out.badText)) {
        out.message = QString::fromUtf16(kBadNumberMessage);
        return out;
    }
    if (const TeoChoice unit = unitMissing(); mode == TeoBoth && unit)
        return refuseUnit(unit);
    try {
        // The payback is assigned only if the body finishes. After a fault it keeps its initial
        // value, while out.lines, passed by reference, holds everything up to the failed step.
        out.payback = AppendTeoBody(blank, mode, out.lines);
    } catch (const TeoFault& fault) {
        out.message = fault.message();
        out.fault = true;
    }
    return out;
}

// The running total of the saving at the end of each year, starting with 0 for year 0, so the
// index is the year. An empty list means no chart: the saving is not above zero, or one of the two
// values is not finite.
QList<double> paybackChartSavings(const TeoPayback& payback)
{
    const double saving = payback.yearlySaving;
    const double cost = payback.worksCost;
    if (!(saving > 0) || !std::isfinite(saving) || !std::isfinite(cost))
        return {};
    // The first whole year after the payback: a payback on a whole year (as far as the
    // division can tell) is followed by the next year, so that the line is seen to cross.
    const double years = cost / saving;
    int shown = kPaybackChartMaxYears;
    // Compared before any conversion to int, since a tiny saving can give a number of years too
    // large for an int, or infinity. Such a payback gets the longest chart.
    if (years < kPaybackChartMaxYears) {
        const double whole = std::round(years);
        // A cost of 240 and a saving of 48 give 5 years, so 6 are shown; a cost of 250 gives 5.2
        // and also 6. The tolerance catches quotients just off a whole number: 0.3 / 0.1 comes out
        // slightly below 3 and would otherwise end the chart at year 3.
        shown = std::abs(years - whole) <= 1e-9 * std::max(1.0, years) ? static_cast<int>(whole) + 1
                                                                        : static_cast<int>(std::ceil(years));
        shown = std::clamp(shown, kPaybackChartMinYears, kPaybackChartMaxYears);
    }
    QList<double> savings;
    savings.reserve(shown + 1);
    // Year 0 is included, so the list has one more entry than the years shown.
    for (int year = 0; year <= shown; ++year)
        savings.append(year * saving);
    return savings;
}

namespace {

// The chart over A:E from `top` on, its caption, the table's heading and one row per year:
// the year in A, the saving in B:C and the works cost in D:E.
void appendPaybackChart(ReportSheet& sheet, int top, int mode, const TeoPayback& payback,
                        const QList<double>& savings)
{
    constexpr int kChartRows = 18;
    // The blocks follow one another without gaps, in rows counted from 0: with top = 41 the chart
    // covers rows 41 to 58, the caption is row 59, the heading 60 and year 0 is row 61.
    const int caption = top + kChartRows;
    const int heading = caption + 1;
    const int first = heading + 1;
    const int last = first + static_cast<int>(savings.size()) - 1;
    const auto centred = [&sheet](const CellRange& r) {
        // A single cell has nothing to merge and is only aligned.
        if (!r.isSingleCell())
            sheet.MergeRange(r);
        sheet.AlignRange(r, HAlign::Center);
    };

    sheet.SetCellText(CellRange::cell(caption, 0), QStringLiteral("Данные графика окупаемости, тыс. руб."));
    centred({caption, 0, caption, 4});
    sheet.SetCellText(CellRange::cell(heading, 0), QStringLiteral("Год"));
    centred(CellRange::cell(heading, 0));
    sheet.SetCellText(CellRange::cell(heading, 1), QStringLiteral("Экономия нарастающим итогом"));
    centred({heading, 1, heading, 2});
    sheet.SetCellText(CellRange::cell(heading, 3), QStringLiteral("Стоимость работ"));
    centred({heading, 3, heading, 4});
    for (int year = 0; year < savings.size(); ++year) {
        const int row = first + year;
        sheet.setCellNumber(CellRange::cell(row, 0), year, 0);
        centred(CellRange::cell(row, 0));
        sheet.setCellNumber(CellRange::cell(row, 1), savings.at(year), 2);
        centred({row, 1, row, 2});
        // The cost is repeated in each row so that it plots as a level line, which the growing
        // saving crosses at the payback.
        sheet.setCellNumber(CellRange::cell(row, 3), payback.worksCost, 2);
        centred({row, 3, row, 4});
    }

    SheetChart chart;
    chart.title = QStringLiteral("Окупаемость работ. ") + teoSystemItems().value(mode);
    chart.categoryAxisTitle = QStringLiteral("Годы");
    chart.valueAxisTitle = QStringLiteral("тыс. руб.");
    chart.box = {top, 0, top + kChartRows - 1, 4};
    chart.categories = {first, 0, last, 0};
    // The series refer to the table's cells for their names and values, so the ranges must match
    // the columns filled above: B for the saving and D for the cost, the left cells of the merged
    // pairs.
    chart.series = {{CellRange::cell(heading, 1), {first, 1, last, 1}, SheetChart::Line::Solid, true},
                    {CellRange::cell(heading, 3), {first, 3, last, 3}, SheetChart::Line::Dashed, false}};
    sheet.insertChart(chart);
}

} // namespace

// Builds the sheet from the lines as displayed, without calculating the study again. A missing
// payback, a mode outside the three studies or an empty list of savings gives a sheet with text
// only.
ReportSheet TeoReportSheet(const QString& objectName, const QStringList& displayedLines, int mode,
                           const std::optional<TeoPayback>& payback)
{
    ReportSheet sheet = OpenReportSheet();
    sheet.SetSheetName(QStringLiteral("ТЭО") + objectName);
    setSheetDefaults(sheet);
    for (int i = 1; i <= displayedLines.size(); ++i) {
        const QString row = QString::number(i);
        sheet.SetCellText(QStringLiteral("A") + row, displayedLines.at(i - 1));
        const QString range = QStringLiteral("A%1:E%1").arg(i);
        sheet.MergeRange(range);
        // The first four lines are the title, system, object and price of TeoHeader; the rest is
        // running text.
        sheet.AlignRange(range, i <= 4 ? HAlign::Center : HAlign::Left);
    }
    if (payback && mode >= TeoHeating && mode <= TeoBoth) {
        // The text fills rows 0 to size - 1, so starting at size + 1 leaves one blank row above
        // the chart.
        if (const QList<double> savings = paybackChartSavings(*payback); !savings.isEmpty())
            appendPaybackChart(sheet, static_cast<int>(displayedLines.size()) + 1, mode, *payback, savings);
    }
    return sheet;
}

} // namespace core
