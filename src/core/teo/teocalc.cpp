#include "core/teo/teocalc.h"

#include "core/base/numbers.h"
#include "core/base/units.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace core {

namespace {

QString fixed2(double v)
{
    return formatFixed(v, 2);
}
QString fixed3(double v)
{
    return formatFixed(v, 3);
}
QString fixed1(double v)
{
    return formatFixed(v, 1);
}

// Fixed texts the calculations share.
const QString kCelsius = QStringLiteral(" C");
const QString kGcalPerYear = QStringLiteral(" Гкал/год");
const QString kThatIs = QStringLiteral(" что составляет ");
const QString kThousandRoubles = QStringLiteral(" тыс. руб.");
const QString kYears = QStringLiteral(" лет.");
const QString kMoneySaving = QStringLiteral("    Годовая экономия денежных средств составит:");
const QString kNoPayback = QStringLiteral("работы не окупаются.");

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
const QString kCheckDiscounting = QStringLiteral(
    "стоимость работ (она не должна быть ничтожно малой) и экономические показатели");

// A step of a calculation is checked: a result that is infinite or undefined (a division by
// zero, an overflow) stops the calculation with TeoFault naming the inputs the step is
// worked out from. Each kind of step has its fixed list of inputs.
class Step {
public:
    explicit Step(const QString& inputs) : m_inputs(inputs) {}
    double operator()(double value) const
    {
        if (!std::isfinite(value))
            throw TeoFault(m_inputs);
        return value;
    }

private:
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
// The discounted figures, from the works cost and the economic figures.
const Step byDiscounting{kCheckDiscounting};

// The heating load while the building is held at the indoor temperature t instead of the
// existing one te, by the ratio of the differences to the outdoor temperature to.
double loadAt(double Q, double t, double te, double to)
{
    const double below = byTemperatures(t - to);
    const double belowExisting = byTemperatures(te - to);
    const double ratio = byTemperatures(below / belowExisting);
    return byTemperatures(Q * ratio);
}

// The yearly money saving, thousand roubles, of a heat saving (Gcal a year) at the price of a
// Gcal (roubles).
double moneyOf(double heatSaving, double price)
{
    return heatSaving * price / 1000;
}

// A saving as a share of the yearly consumption W, in per cent.
double percentOf(double saving, double W)
{
    return byLoadAndDays(saving / W * 100);
}

// The payback figures of a mode, the simple payback checked as a step of `byPrice`, the
// discounted figures as steps of byDiscounting, in the order the report prints them.
TeoPaybackFigures paybackFiguresAt(const TeoPayback& money, const Step& byPrice)
{
    TeoPaybackFigures f;
    f.money = money;
    const bool saves = money.yearlySaving > 0;
    try {
        if (saves)
            f.years = byPrice(money.worksCost / money.yearlySaving);
        f.progress.reach(TeoPaybackStep::Years);
        f.discounted = discountedFigures(money);
        if (saves && f.discounted.payback)
            byDiscounting(*f.discounted.payback);
        f.progress.reach(TeoPaybackStep::DiscountedPayback);
        byDiscounting(f.discounted.netPresentValue);
        if (saves)
            byDiscounting(f.discounted.profitabilityIndex);
        f.progress.reach(TeoPaybackStep::NetPresentValue);
        f.internalRate = internalRateOfReturn(money);
        if (f.internalRate && *f.internalRate <= kHighestInternalRate && *f.internalRate >= kLowestInternalRate)
            byDiscounting(*f.internalRate);
        f.progress.reach(TeoPaybackStep::InternalRate);
    } catch (const TeoFault& fault) {
        f.progress.stop(fault);
    }
    return f;
}

// The end of the internal rate of return's line.
QString internalRateText(const std::optional<double>& rate)
{
    if (!rate)
        return QStringLiteral("не определяется (экономии нет).");
    if (*rate > kHighestInternalRate)
        return QStringLiteral("более ") + QString::number(kHighestInternalRate) + QStringLiteral(" %");
    if (*rate < kLowestInternalRate)
        return QStringLiteral("менее ") + QString::number(kLowestInternalRate) + QStringLiteral(" %");
    return fixed1(*rate) + QStringLiteral(" %");
}

// The payback line, opened by `lead`, then the lines of the discounted figures and the
// convention they are worked out by; each line as far as its figures were worked out.
void appendPaybackLines(const QString& lead, const TeoPaybackFigures& f, QStringList& lines)
{
    const TeoEconomics& e = f.money.economics;
    const TeoDiscounted& d = f.discounted;
    const QString horizon = QString::number(e.horizon);
    f.progress.need(TeoPaybackStep::Years);
    lines << lead + (f.years ? QString(fixed2(*f.years) + kYears) : kNoPayback);
    f.progress.need(TeoPaybackStep::DiscountedPayback);
    lines << QStringLiteral("    Дисконтированный срок окупаемости (ставка ") + fixed1(e.discountRate)
            + QStringLiteral(" %, рост тарифа ") + fixed1(e.tariffGrowth) + QStringLiteral(" % в год): ")
            + (!f.years        ? kNoPayback
                   : d.payback ? QString(fixed2(*d.payback) + kYears)
                               : QString(QStringLiteral("более ") + horizon + kYears));
    f.progress.need(TeoPaybackStep::NetPresentValue);
    QString npv = QStringLiteral("    Чистый дисконтированный доход за ") + horizon + QStringLiteral(" лет: ")
        + fixed2(d.netPresentValue) + QStringLiteral(" тыс. руб.");
    if (f.years)
        npv += QStringLiteral(", индекс доходности ") + fixed2(d.profitabilityIndex);
    lines << npv;
    f.progress.need(TeoPaybackStep::InternalRate);
    lines << QStringLiteral("    Внутренняя норма доходности (ВНД) за ") + horizon + QStringLiteral(" лет: ")
            + internalRateText(f.internalRate);
    lines << QStringLiteral("    Экономия в ценах первого года, рост тарифа со второго года; ставка номинальная.");
}

// The words that name the building in the first line of a calculation.
QString inBuilding(const TTeoBlank& b)
{
    return b.BuildingType == TeoBuilding::Residential ? QStringLiteral("в жилом доме ") : QStringLiteral("в здании ");
}

QString buildingTypeLine(const TTeoBlank& b)
{
    return QStringLiteral("Тип здания: ") + teoBuildingItem(b.BuildingType);
}

} // namespace

double discountedSaving(const TeoPayback& payback, int years)
{
    const double r = payback.economics.discountRate / 100;
    const double g = payback.economics.tariffGrowth / 100;
    double sum = 0;
    for (int t = 1; t <= years; ++t)
        sum += payback.yearlySaving * std::pow(1 + g, t - 1) / std::pow(1 + r, t);
    return sum;
}

std::optional<double> discountedPayback(const TeoPayback& payback, int years)
{
    const double r = payback.economics.discountRate / 100;
    const double g = payback.economics.tariffGrowth / 100;
    const double C = payback.worksCost;
    double before = 0; // the sum of PV over the years before t
    for (int t = 1; t <= years; ++t) {
        const double pv = payback.yearlySaving * std::pow(1 + g, t - 1) / std::pow(1 + r, t);
        if (before + pv >= C)
            return (t - 1) + (C - before) / pv;
        before += pv;
    }
    return std::nullopt;
}

std::optional<double> internalRateOfReturn(const TeoPayback& payback)
{
    if (!(payback.yearlySaving > 0))
        return std::nullopt;
    const int T = payback.economics.horizon;
    // The discounted savings less the cost at a rate, per cent; it falls as the rate grows.
    const auto surplus = [&](double rate) {
        TeoPayback at = payback;
        at.economics.discountRate = rate;
        return discountedSaving(at, T) - payback.worksCost;
    };
    double low = kLowestInternalRate;
    double high = kHighestInternalRate;
    if (surplus(high) > 0)
        return std::numeric_limits<double>::infinity();
    if (surplus(low) < 0)
        return -std::numeric_limits<double>::infinity();
    // Bisection to far below the 0,01 % the report needs.
    while (high - low > 1e-7) {
        const double mid = (low + high) / 2;
        (surplus(mid) > 0 ? low : high) = mid;
    }
    return (low + high) / 2;
}

TeoDiscounted discountedFigures(const TeoPayback& payback)
{
    const int T = payback.economics.horizon;
    const double sum = discountedSaving(payback, T);
    return {discountedPayback(payback, T), sum - payback.worksCost, sum / payback.worksCost};
}

QString TeoFault::message() const
{
    return QStringLiteral(
               "Расчет ТЭО прерван: в расчете получилось деление на ноль (или слишком большое число). Проверьте ")
        + m_inputs + QStringLiteral(".");
}

QStringList teoHeader(const QString& systemItem, const QString& objectNameText, const QString& priceText)
{
    return {QStringLiteral("Технико-экономическое обоснование реконструкции ИТП"), systemItem, objectNameText,
            QStringLiteral("при стоимости одной Гкал ") + priceText, QString()};
}

void appendHeatingParameters(const TTeoBlank& b, bool withCost, QStringList& lines, NightHourRange setbackHours)
{
    const bool residential = b.BuildingType == TeoBuilding::Residential;
    lines << QStringLiteral("ИСХОДНЫЕ ПАРАМЕТРЫ ОТОПЛЕНИЯ");
    lines << buildingTypeLine(b);
    lines << QStringLiteral("Среднечасовой расход тепла за отопительный период ") + fixed2(b.HeatLoad)
            + QStringLiteral(" Гкал/час");
    lines << QStringLiteral("Существующая температура внутреннего воздуха отапливаемых зданий ")
            + fixed2(b.IndoorTempExisting) + kCelsius;
    lines << QStringLiteral("Требуемая температура внутреннего воздуха отапливаемых зданий ")
            + fixed2(b.IndoorTempRequired) + kCelsius;
    if (b.HeatingNightSetback)
        lines << QStringLiteral("Температура внутреннего воздуха в ночной период ") + fixed2(b.IndoorTempNight)
                + kCelsius;
    lines << QStringLiteral("Средняя температура наружного воздуха за отопительный период ")
            + fixed2(b.OutdoorTempAverage) + kCelsius;
    lines << QStringLiteral("Средняя температуры воздуха наиболее холодной пятидневки ") + fixed2(b.OutdoorTempColdest)
            + kCelsius;
    lines << QStringLiteral("Продолжительность отопительного периода: ") + QString::number(b.HeatingDays)
            + QStringLiteral(" сут.");
    if (!b.HeatingNightSetback)
        lines << QStringLiteral("Без автоматического снижения температуры теплоносителя в ночной период");
    else if (residential)
        lines << QStringLiteral("С автоматическим снижением температуры теплоносителя с 0 до 5 часов (не более 3 °C)");
    else
        lines << QStringLiteral("С автоматическим снижением температуры теплоносителя в ночной период");
    if (b.HeatingNightSetback) {
        const NightHourRange hours = residential
            ? NightHourRange{kResidentialSetbackFromHour, kResidentialSetbackToHour}
            : setbackHours;
        lines << QStringLiteral("Ночное снижение с ") + QString::number(hours.from) + QStringLiteral(" до ")
                + QString::number(hours.to) + QStringLiteral(" ч");
        if (!residential) {
            lines << QStringLiteral("Праздничных дней: ") + formatGeneral(b.HolidayCount);
            lines << QStringLiteral("Выходные дни (2 в неделю) считаются днями снижения: ")
                    + QString::number(weekendSetbackDays(b.HeatingDays)) + QStringLiteral(" дней");
        }
    }
    if (withCost)
        lines << QStringLiteral("Стоимость работ по установке системы регулирования отопления (тыс. руб.)")
                + fixed2(b.HeatingWorksCost) + kThousandRoubles;
}

void appendHotWaterParameters(const TTeoBlank& b, bool withCost, QStringList& lines)
{
    lines << QStringLiteral("ИСХОДНЫЙ ПАРАМЕТРЫ ГОРЯЧЕГО ВОДОСНАБЖЕНИЯ");
    if (withCost)
        lines << buildingTypeLine(b);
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

TeoHeatingFigures heatingFigures(const TTeoBlank& b, TeoMode mode, const TeoEconomics& economics)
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

    TeoHeatingFigures f;
    try {
        // Yearly consumption without control, Gcal.
        const double W = f.yearlyHeat = byLoadAndDays(24 * Q * N);
        f.progress.reach(HeatingStep::YearlyHeat);

        // The load at the required temperature.
        const double Qr = loadAt(Q, tr, te, to);
        // Hours of the period at the night temperature: none without the set-back; with it, in a
        // public building whole days at the weekends of the whole weeks and on the holidays, h
        // hours on every other day (each day counted once); in a residential building the hours
        // the housing rules allow on every day.
        const bool setback = b.HeatingNightSetback;
        const double nightDays = weekendSetbackDays(b.HeatingDays) + H;
        const double nightTime = !setback                ? 0
            : b.BuildingType == TeoBuilding::Residential ? byLoadAndDays(N * kResidentialSetbackHours)
                                                         : byLoadAndDays(nightDays * 24 + (N - nightDays) * h);
        // The rest of the period at the required temperature.
        const double dayTime = byLoadAndDays(24 * N - nightTime);
        // The saving of holding the required temperature, Gcal, and its share, per cent.
        f.daySaving = byLoadAndDays(dayTime * (Q - Qr));
        f.daySavingShare = percentOf(f.daySaving, W);
        f.progress.reach(HeatingStep::DaySaving);

        // The saving of the night temperature, with the set-back.
        const double Qn = setback ? loadAt(Q, tn, te, to) : Q;
        f.nightSaving = byLoadAndDays(nightTime * (Q - Qn));
        f.nightSavingShare = setback ? percentOf(f.nightSaving, W) : 0;
        f.progress.reach(HeatingStep::NightSaving);

        // The whole saving in per cent: the two above and 2 % for following the heating curve.
        const double P = f.savingShare = byLoadAndDays(f.daySavingShare + f.nightSavingShare + 2);
        f.progress.reach(HeatingStep::SavingShare);

        // Yearly money saving, thousand roubles, and, for heating alone, the payback.
        const double M = f.moneySaving = byHeatingPrice(moneyOf(W * P / 100, p));
        f.progress.reach(HeatingStep::MoneySaving);
        if (mode == TeoMode::Heating) {
            f.payback = paybackFiguresAt({M, C, economics}, byHeatingPrice);
            f.payback->progress.need(TeoPaybackStep::InternalRate);
        }

        // The yearly heat saving, Gcal.
        f.heatSaving = byLoadAndDays(W * P / 100);
        f.progress.reach(HeatingStep::HeatSaving);
    } catch (const TeoFault& fault) {
        f.progress.stop(fault);
    }
    return f;
}

void appendHeatingLines(const TTeoBlank& b, const TeoHeatingFigures& f, QStringList& lines)
{
    lines << QStringLiteral("ОТОПЛЕНИЕ.");
    lines << QStringLiteral("1. Экономический эффект от внедрения регуляторов расхода тепловой энергии на отопление ")
            + inBuilding(b) + b.ObjectName + QStringLiteral(" имеет следующие составляющие:");
    lines << QStringLiteral(" -   экономия тепловой энергии за счет поддержания комфортной температуры воздуха в "
                            "помещениях путём соблюдения заданного графика зависимости температуры теплоносителя, "
                            "поступающего в систему отопления, от температуры наружного воздуха;");
    lines << QStringLiteral(" -   ликвидация весенне-осенних перетопов зданий;");
    lines << QStringLiteral(" -   ограничение температуры теплоносителя, возвращаемого в тепловую сеть");
    lines << QStringLiteral(" -   ночное снижение температуры теплоносителя;");

    f.progress.need(HeatingStep::YearlyHeat);
    lines << QStringLiteral("2.   При работе без системы регулирования данное здание потребляет за отопительный "
                            "период : ")
            + fixed2(f.yearlyHeat) + kGcalPerYear;
    lines << QStringLiteral("3.    Расчет годовой экономии тепловой энергии.");

    const bool setback = b.HeatingNightSetback;
    f.progress.need(HeatingStep::DaySaving);
    lines << QStringLiteral("      Снизив температуру в помещении до требуемой ") + fixed2(b.IndoorTempRequired)
            + kCelsius
            + (setback ? QStringLiteral("получим экономию тепловой энергии: ")
                       : QStringLiteral(" получим экономию тепловой энергии: "))
            + fixed3(f.daySaving) + kGcalPerYear + kThatIs + fixed1(f.daySavingShare) + QStringLiteral(" %");
    if (b.IndoorTempRequired > b.IndoorTempExisting)
        lines << QStringLiteral("Требуемая температура выше существующей: отопление потребует больше тепла");

    f.progress.need(HeatingStep::NightSaving);
    if (setback)
        lines << QStringLiteral("      Снизив температуру в помещении до ночной ") + fixed2(b.IndoorTempNight)
                + kCelsius + QStringLiteral(" получим экономию тепловой энергии: ") + fixed3(f.nightSaving)
                + kGcalPerYear + kThatIs + fixed1(f.nightSavingShare) + QStringLiteral(" %");

    lines << QStringLiteral("             Кроме того, экономия тепловой энергии за счет поддержания комфортной "
                            "температуры воздуха в помещении путем соблюдения заданного графика зависимости "
                            "температуры теплоносителя от температуры");
    lines << QStringLiteral("наружного воздуха составит минимум 2% (принимается на основании практических наработок)");

    f.progress.need(HeatingStep::SavingShare);
    lines << QStringLiteral("             Таки образом, суммарный эффект от установки регулятора на объекте составит ")
            + fixed1(f.savingShare) + QStringLiteral("% экономии тепловой энергии");

    f.progress.need(HeatingStep::MoneySaving);
    lines << kMoneySaving + fixed2(f.moneySaving) + kThousandRoubles;
    if (f.payback)
        appendPaybackLines(QStringLiteral("4.     Срок окупаемости комплекса работ  по внедрению регуляторов расхода "
                                          "тепловой энергии в системе отопления: "),
                           *f.payback, lines);
    lines << QString();
    f.progress.need(HeatingStep::HeatSaving);
}

double TeoOt(const TTeoBlank& b, TeoMode mode, const TeoEconomics& economics, QStringList& lines)
{
    const TeoHeatingFigures figures = heatingFigures(b, mode, economics);
    appendHeatingLines(b, figures, lines);
    return figures.heatSaving;
}

TeoHotWaterFigures hotWaterFigures(const TTeoBlank& b, TeoMode mode, const TeoEconomics& economics)
{
    const double Qw = b.HotWaterLoad;
    const double N = b.HeatingDays;
    const double th = b.HotWaterTemp;
    const double ts = b.ColdWaterTempSummer;
    const double tc = b.ColdWaterTempWinter;
    const double p = b.GcalPrice;
    const double C = b.HotWaterWorksCost;

    TeoHotWaterFigures f;
    try {
        // Yearly heat, Gcal: the average hourly load over the N heating days and the 350 - N
        // summer days (none for a longer period), when the load falls by the ratio of the
        // temperature rises and by 0,8.
        const double riseWinter = byWaterTemperatures(th - tc);
        const double ratio = byWaterTemperatures((th - ts) / riseWinter);
        const double summerDays = std::max(0.0, 350 - N);
        const double days = byWaterTemperatures(ratio * 0.8 * summerDays + N);
        f.yearlyHeat = byWaterTemperatures(24 * Qw * days);
        f.progress.reach(HotWaterStep::YearlyHeat);

        f.heatSaving = byHotWaterPrice(f.yearlyHeat * (b.HotWaterNightSetback ? 0.15 : 0.02));
        f.progress.reach(HotWaterStep::HeatSaving);

        f.moneySaving = byHotWaterPrice(moneyOf(f.heatSaving, p));
        f.progress.reach(HotWaterStep::MoneySaving);
        if (mode == TeoMode::HotWater) {
            f.payback = paybackFiguresAt({f.moneySaving, C, economics}, byHotWaterPrice);
            f.payback->progress.need(TeoPaybackStep::InternalRate);
        }
    } catch (const TeoFault& fault) {
        f.progress.stop(fault);
    }
    return f;
}

void appendHotWaterLines(const TTeoBlank& b, const TeoHotWaterFigures& f, QStringList& lines)
{
    // A blank, a hyphen, nine no-break spaces and one ordinary blank.
    const QString bullet = QStringLiteral(" -") + QString(9, QChar(0x00A0)) + QStringLiteral(" ");

    lines << QStringLiteral("ГОРЯЧЕЕ ВОДОСНАБЖЕНИЕ.");
    lines << QStringLiteral("1.  Экономический эффект от внедрения регуляторов расхода тепловой энергии на горячее "
                            "водоснабжение ")
            + inBuilding(b) + b.ObjectName + QStringLiteral(" имеет следующие составляющие:");
    lines << bullet
            + QStringLiteral("экономия тепловой энергии за счет поддержание требуемой температуры горячей воды в "
                             "системе ГВС;");
    lines << bullet + QStringLiteral("автоматическое снижение температуры горячей воды в ночное время.");

    f.progress.need(HotWaterStep::YearlyHeat);
    lines << QStringLiteral("2.   Годовой расход теплоты на нужды горячего водоснабжения на объекте ") + b.ObjectName
            + QStringLiteral("  составляет :") + fixed2(f.yearlyHeat) + kGcalPerYear;
    lines << QStringLiteral("3.    Расчет годовой экономии тепловой энергии.");

    f.progress.need(HotWaterStep::HeatSaving);
    lines << QStringLiteral("    Годовая экономия тепловой энергии составит:") + fixed2(f.heatSaving)
            + QStringLiteral(" Гкал");

    f.progress.need(HotWaterStep::MoneySaving);
    lines << kMoneySaving + fixed2(f.moneySaving) + kThousandRoubles;
    if (f.payback)
        appendPaybackLines(QStringLiteral("4.     Срок окупаемости комплекса работ  по внедрению регуляторов расхода "
                                          "тепловой энергии в системе ГВС: "),
                           *f.payback, lines);
    lines << QString();
}

double TeoGvs(const TTeoBlank& b, TeoMode mode, const TeoEconomics& economics, QStringList& lines)
{
    const TeoHotWaterFigures figures = hotWaterFigures(b, mode, economics);
    appendHotWaterLines(b, figures, lines);
    return figures.heatSaving;
}

TeoPayback appendTeoBody(const TTeoBlank& b, TeoMode mode, const TeoEconomics& economics, QStringList& lines,
                         NightHourRange setbackHours)
{
    lines.reserve(lines.size() + 64); // the longest report, both systems, has about 50 lines
    switch (mode) {
    case TeoMode::Heating: {
        appendHeatingParameters(b, true, lines, setbackHours);
        lines << QString() << QStringLiteral("Расчет ТЭО.");
        const double G = TeoOt(b, mode, economics, lines);
        return {byTotal(moneyOf(G, b.GcalPrice)), b.HeatingWorksCost, economics};
    }
    case TeoMode::HotWater: {
        appendHotWaterParameters(b, true, lines);
        lines << QString() << QStringLiteral("РАСЧЕТ ТЭО.");
        const double G = TeoGvs(b, mode, economics, lines);
        return {byTotal(moneyOf(G, b.GcalPrice)), b.HotWaterWorksCost, economics};
    }
    case TeoMode::Both: {
        appendHeatingParameters(b, false, lines, setbackHours);
        lines << QString();
        appendHotWaterParameters(b, false, lines);
        lines << QStringLiteral("Стоимость работ по установке системы регулирования ОТОМЛЕНИЯ И ГВС (тыс. руб.)")
                + fixed2(b.CombinedWorksCost) + kThousandRoubles;
        lines << QString() << QStringLiteral("РАСЧЕТ ТЭО.");
        const double Gh = TeoOt(b, mode, economics, lines);
        const double Gw = TeoGvs(b, mode, economics, lines);
        lines << QStringLiteral("ОБЩИЙ ИТОГ.");
        const TeoPayback total{byTotal(moneyOf(Gh + Gw, b.GcalPrice)), b.CombinedWorksCost, economics};
        appendPaybackLines(
            QStringLiteral(" Срок окупаемости комплекса работ  по внедрению регуляторов расхода тепловой энергии: "),
            paybackFiguresAt(total, byTotal), lines);
        lines << QString();
        return total;
    }
    case TeoMode::NoSystem:
        break;
    }
    return {};
}

TeoAnswer calculateTeo(const TeoInputs& in, TTeoBlank& blank)
{
    const TeoMode mode = in.mode();
    if (mode == TeoMode::NoSystem)
        return TeoAnswer::refusal(QString::fromUtf16(kChooseSystemMessage), TeoInput::System);
    QStringList lines = teoHeader(teoSystemItem(mode), in.text(TeoInput::ObjectName), in.text(TeoInput::GcalPrice));

    const auto refuseUnit = [&](TeoInput unit) {
        return TeoAnswer::refusal(QString::fromUtf16(kChooseLoadUnitMessage), unit, lines);
    };
    // Heating or hot water alone: the unit first; both systems: the numbers first.
    if (const std::optional<TeoInput> unit = unchosenUnit(in, mode); mode != TeoMode::Both && unit)
        return refuseUnit(*unit);
    if (const Outcome<TeoInput> read = ReadData(in, mode, blank); !read.done())
        return TeoAnswer::refusal(read.message, read.input, lines);
    if (const std::optional<TeoInput> unit = unchosenUnit(in, mode); unit)
        return refuseUnit(*unit);
    if (const Outcome<TeoInput> checked = checkInputs(blank, mode); !checked.done())
        return TeoAnswer::refusal(checked.message, checked.input, lines);
    const Outcome<TeoInput, TeoEconomics> economics = readEconomics(in);
    if (!economics.done())
        return TeoAnswer::refusal(economics.message, economics.input, lines);
    try {
        const NightHourRange setbackHours{nightHourOfItem(in.item(TeoInput::NightFromHour)),
                                          nightHourOfItem(in.item(TeoInput::NightToHour))};
        const TeoPayback payback = appendTeoBody(blank, mode, *economics.value, lines, setbackHours);
        return TeoAnswer::doneWith(lines, payback);
    } catch (const TeoFault& fault) {
        return TeoAnswer::fault(fault.message(), lines);
    }
}

} // namespace core
