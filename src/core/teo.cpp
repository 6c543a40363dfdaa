#include "teo.h"

#include "core/numbers.h"
#include "core/units.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace core {

namespace {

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

// The steps of a calculation: each result passes through checked(); a faulty one raises
// TeoFault naming the inputs behind the steps now being taken.
struct Steps {
    QString inputs;
    double operator()(double value) const
    {
        try {
            return checked(value);
        } catch (const ArithmeticFault&) {
            throw TeoFault(inputs);
        }
    }
};

} // namespace

QStringList teoSystemItems()
{
    return {QStringLiteral("Выберите систему для расчета"), QStringLiteral("Система отопления"),
            QStringLiteral("Система горячего водоснабжения"),
            QStringLiteral("Система отопления и горячего водоснабжения")};
}

double NightHours(int fromHour, int toHour)
{
    if (fromHour > toHour)
        return 24 - fromHour + toHour;
    if (fromHour < toHour)
        return toHour - fromHour;
    return 0;
}

bool ReadData(const TeoInputs& in, int mode, TTeoBlank& blank)
{
    blank.ObjectName = in.Edit2.left(kTeoNameLength);
    if (!readReal(in.Edit3, blank.GcalPrice))
        return false;
    const std::optional<int> days = parseWholeNumber(in.Edit4);
    if (!days)
        return false;
    blank.HeatingDays = *days;

    const auto readHeating = [&]() {
        double load = 0;
        if (!readReal(in.Edit11, load))
            return false;
        blank.HeatLoad = ConvertLoad(in.ComboBox4, load);
        if (!readReal(in.Edit16, blank.IndoorTempExisting) || !readReal(in.Edit17, blank.IndoorTempRequired)
            || !readReal(in.Edit8, blank.IndoorTempNight) || !readReal(in.Edit15, blank.HolidayCount)
            || !readReal(in.Edit9, blank.OutdoorTempAverage) || !readReal(in.Edit10, blank.OutdoorTempColdest))
            return false;
        blank.HeatingNightSetback = in.CheckBox2;
        blank.NightHours = NightHours(in.ComboBox2Hour, in.ComboBox5Hour);
        return readReal(in.Edit13, blank.HeatingWorksCost);
    };
    const auto readHotWater = [&]() {
        double load = 0;
        if (!readReal(in.Edit12, load))
            return false;
        blank.HotWaterLoad = ConvertLoad(in.ComboBox1, load);
        if (!readReal(in.Edit1, blank.HotWaterTemp) || !readReal(in.Edit5, blank.ColdWaterTempSummer)
            || !readReal(in.Edit6, blank.ColdWaterTempWinter))
            return false;
        blank.HotWaterNightSetback = in.CheckBox1;
        return readReal(in.Edit7, blank.HotWaterWorksCost);
    };

    switch (mode) {
    case TeoHeating:
        return readHeating();
    case TeoHotWater:
        return readHotWater();
    case TeoBoth:
        return readHeating() && readHotWater() && readReal(in.Edit14, blank.CombinedWorksCost);
    default:
        return true;
    }
}

QString TeoFault::message() const
{
    return QStringLiteral("Расчет ТЭО прерван: в расчете получилось деление на ноль (или слишком большое число). Проверьте ") + m_inputs
        + QStringLiteral(".");
}

QStringList TeoHeader(const QString& systemItem, const QString& objectNameText, const QString& priceText)
{
    return {QStringLiteral("Технико-экономическое обоснование реконструкции ИТП"), systemItem, objectNameText,
            QStringLiteral("при стоимости одной Гкал ") + priceText, QString()};
}

void AppendHeatingParameters(const TTeoBlank& b, bool withCost, QStringList& lines)
{
    lines << QStringLiteral("ИСХОДНЫЕ ПАРАМЕТРЫ ОТОПЛЕНИЯ");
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

double TeoOt(const TTeoBlank& b, int mode, QStringList& lines)
{
    const double Q = b.HeatLoad;
    const double N = b.HeatingDays;
    const double te = b.IndoorTempExisting;
    const double tr = b.IndoorTempRequired;
    const double tn = b.IndoorTempNight;
    const double to = b.OutdoorTempAverage;
    const double h = b.NightHours;
    const double H = b.HolidayCount;
    const double p = b.GcalPrice;
    const double C = b.HeatingWorksCost;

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

    Steps step{kCheckHeatLoadDays};
    const double W = step(step(24 * Q) * N);
    lines << QStringLiteral("2.   При работе без системы регулирования данное здание потребляет за отопительный "
                            "период : ")
            + fixed2(W) + kGcalPerYear;
    lines << QStringLiteral("3.    Расчет годовой экономии тепловой энергии.");

    step.inputs = kCheckIndoorOutdoor;
    const double kr = step(step(tr - to) / step(te - to));
    const double Qr = step(Q * kr);
    step.inputs = kCheckHeatLoadDays;
    const QString savedTo = QStringLiteral("      Снизив температуру в помещении до требуемой ");
    double Pd = 0;
    double Pn = 0;
    if (!b.HeatingNightSetback) {
        const double Sd = step(step(step(Q - Qr) * 24) * N);
        Pd = step(step(Sd / W) * 100);
        lines << savedTo + fixed2(tr) + kCelsius + QStringLiteral(" получим экономию тепловой энергии: ") + fixed3(Sd)
                + kGcalPerYear + kThatIs + fixed1(Pd) + QStringLiteral(" %");
    } else {
        const double w = static_cast<double>(b.HeatingDays / 7); // whole weeks, the fraction cut off
        const double Tn = step(step(step(step(2 * w) + H) * 24) + step(step(N - step(2 * w)) * h));
        const double Td = step(step(24 * N) - Tn);
        const double Sd = step(Td * step(Q - Qr));
        Pd = step(step(Sd / W) * 100);
        lines << savedTo + fixed2(tr) + kCelsius + QStringLiteral("получим экономию тепловой энергии: ") + fixed3(Sd)
                + kGcalPerYear + kThatIs + fixed1(Pd) + QStringLiteral(" %");
        step.inputs = kCheckIndoorOutdoor;
        const double kn = step(step(tn - to) / step(te - to));
        const double Qn = step(Q * kn);
        step.inputs = kCheckHeatLoadDays;
        const double Sn = step(Tn * step(Q - Qn));
        Pn = step(step(Sn / W) * 100);
        lines << QStringLiteral("      Снизив температуру в помещении до ночной ") + fixed2(tn) + kCelsius
                + QStringLiteral(" получим экономию тепловой энергии: ") + fixed3(Sn) + kGcalPerYear + kThatIs
                + fixed1(Pn) + QStringLiteral(" %");
    }
    lines << QStringLiteral("             Кроме того, экономия тепловой энергии за счет поддержания комфортной "
                            "температуры воздуха в помещении путем соблюдения заданного графика зависимости "
                            "температуры теплоносителя от температуры");
    lines << QStringLiteral("наружного воздуха составит минимум 2% (принимается на основании практических наработок)");

    const double P = step(step(Pd + Pn) + 2);
    lines << QStringLiteral("             Таки образом, суммарный эффект от установки регулятора на объекте составит ")
            + fixed1(P) + QStringLiteral("% экономии тепловой энергии");

    step.inputs = kCheckHeatingMoney;
    const double M = step(step(step(step(W * P) / 100) * p) / 1000);
    lines << kMoneySaving + fixed2(M) + kThousandRoubles;

    // The payback is worked out in every mode; only the heating study prints it.
    const double Y = step(C / M);
    if (mode == TeoHeating)
        lines << QStringLiteral("4.     Срок окупаемости комплекса работ  по внедрению регуляторов расхода тепловой "
                                "энергии в системе отопления: ")
                + fixed2(Y) + kYears;
    lines << QString();
    step.inputs = kCheckHeatLoadDays;
    return step(step(W * P) / 100);
}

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

    Steps step{kCheckWaterTemps};
    const double ratio = step(step(th - ts) / step(th - tc));
    const double summer = step(step(step(ratio * 0.8) * step(350 - N)) + N);
    const double Ww = step(step(step(24 * Qw) * 0.5) * summer);
    lines << QStringLiteral("2.   Годовой расход теплоты на нужды горячего водоснабжения на объекте ") + b.ObjectName
            + QStringLiteral("  составляет :") + fixed2(Ww) + kGcalPerYear;
    lines << QStringLiteral("3.    Расчет годовой экономии тепловой энергии.");

    step.inputs = kCheckHotWaterMoney;
    const double Sw = step(Ww * (b.HotWaterNightSetback ? 0.15 : 0.02));
    lines << QStringLiteral("    Годовая экономия тепловой энергии составит:") + fixed2(Sw) + QStringLiteral(" Гкал");

    const double Mw = step(step(Sw * p) / 1000);
    lines << kMoneySaving + fixed2(Mw) + kThousandRoubles;

    if (mode == TeoHotWater) {
        const double Yw = step(C / Mw);
        lines << QStringLiteral("4.     Срок окупаемости комплекса работ  по внедрению регуляторов расхода тепловой "
                                "энергии в системе ГВС: ")
                + fixed2(Yw) + kYears;
    }
    lines << QString();
    return Sw;
}

TeoPayback AppendTeoBody(const TTeoBlank& b, int mode, QStringList& lines)
{
    const Steps money{kCheckTotal};
    lines.reserve(lines.size() + 64); // the longest report, both systems, has about 50 lines
    switch (mode) {
    case TeoHeating: {
        AppendHeatingParameters(b, true, lines);
        lines << QString() << QStringLiteral("Расчет ТЭО.");
        const double G = TeoOt(b, mode, lines);
        return {money(money(G * b.GcalPrice) / 1000), b.HeatingWorksCost};
    }
    case TeoHotWater: {
        AppendHotWaterParameters(b, true, lines);
        lines << QString() << QStringLiteral("РАСЧЕТ ТЭО.");
        const double G = TeoGvs(b, mode, lines);
        return {money(money(G * b.GcalPrice) / 1000), b.HotWaterWorksCost};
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
        const double saving = money(money(money(Gh + Gw) * b.GcalPrice) / 1000);
        const double Y = money(b.CombinedWorksCost / saving);
        lines << QStringLiteral(" Срок окупаемости комплекса работ  по внедрению регуляторов расхода тепловой энергии: ")
                + fixed2(Y) + kYears;
        lines << QString();
        return {saving, b.CombinedWorksCost};
    }
    default:
        return {};
    }
}

TeoOutcome CalculateTeo(const TeoInputs& in, TTeoBlank& blank)
{
    TeoOutcome out;
    const int mode = in.mode;
    if (mode < TeoHeating || mode > TeoBoth) {
        out.message = QString::fromUtf16(kChooseSystemMessage);
        return out;
    }
    out.reportReplaced = true;
    out.lines = TeoHeader(teoSystemItems().value(mode), in.Edit2, in.Edit3);

    const auto unitMissing = [&]() {
        switch (mode) {
        case TeoHeating: return in.ComboBox4 == 0;
        case TeoHotWater: return in.ComboBox1 == 0;
        default: return in.ComboBox4 == 0 || in.ComboBox1 == 0;
        }
    };
    // Heating or hot water alone: the unit first; both systems: the numbers first.
    if (mode != TeoBoth && unitMissing()) {
        out.message = QString::fromUtf16(kChooseLoadUnitMessage);
        return out;
    }
    if (!ReadData(in, mode, blank)) {
        out.message = QString::fromUtf16(kBadNumberMessage);
        return out;
    }
    if (mode == TeoBoth && unitMissing()) {
        out.message = QString::fromUtf16(kChooseLoadUnitMessage);
        return out;
    }
    try {
        out.payback = AppendTeoBody(blank, mode, out.lines);
    } catch (const TeoFault& fault) {
        out.message = fault.message();
        out.fault = true;
    }
    return out;
}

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
    if (years < kPaybackChartMaxYears) {
        const double whole = std::round(years);
        shown = std::abs(years - whole) <= 1e-9 * std::max(1.0, years) ? static_cast<int>(whole) + 1
                                                                        : static_cast<int>(std::ceil(years));
        shown = std::clamp(shown, kPaybackChartMinYears, kPaybackChartMaxYears);
    }
    QList<double> savings;
    savings.reserve(shown + 1);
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
    const int caption = top + kChartRows;
    const int heading = caption + 1;
    const int first = heading + 1;
    const int last = first + static_cast<int>(savings.size()) - 1;
    const auto centred = [&sheet](const CellRange& r) {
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
        sheet.SetCellNumber(CellRange::cell(row, 0), year, 0);
        centred(CellRange::cell(row, 0));
        sheet.SetCellNumber(CellRange::cell(row, 1), savings.at(year), 2);
        centred({row, 1, row, 2});
        sheet.SetCellNumber(CellRange::cell(row, 3), payback.worksCost, 2);
        centred({row, 3, row, 4});
    }

    SheetChart chart;
    chart.title = QStringLiteral("Окупаемость работ. ") + teoSystemItems().value(mode);
    chart.categoryAxisTitle = QStringLiteral("Годы");
    chart.valueAxisTitle = QStringLiteral("тыс. руб.");
    chart.box = {top, 0, top + kChartRows - 1, 4};
    chart.categories = {first, 0, last, 0};
    chart.series = {{CellRange::cell(heading, 1), {first, 1, last, 1}, SheetChart::Line::Solid, true},
                    {CellRange::cell(heading, 3), {first, 3, last, 3}, SheetChart::Line::Dashed, false}};
    sheet.InsertChart(chart);
}

} // namespace

ReportSheet TeoReportSheet(const QString& objectName, const QStringList& displayedLines, int mode,
                           const std::optional<TeoPayback>& payback)
{
    ReportSheet sheet = OpenReportSheet();
    sheet.SetSheetName(QStringLiteral("ТЭО") + objectName);
    SetSheetDefaults(sheet);
    for (int i = 1; i <= displayedLines.size(); ++i) {
        const QString row = QString::number(i);
        sheet.SetCellText(QStringLiteral("A") + row, displayedLines.at(i - 1));
        const QString range = QStringLiteral("A%1:E%1").arg(i);
        sheet.MergeRange(range);
        sheet.AlignRange(range, i <= 4 ? HAlign::Center : HAlign::Left);
    }
    if (payback && mode >= TeoHeating && mode <= TeoBoth) {
        if (const QList<double> savings = paybackChartSavings(*payback); !savings.isEmpty())
            appendPaybackChart(sheet, static_cast<int>(displayedLines.size()) + 1, mode, *payback, savings);
    }
    return sheet;
}

} // namespace core
