#pragma once
// The feasibility study's calculations: the command "Рассчитать ТЭО" from the typed inputs
// to the report lines, the heating and hot-water savings calculations and their money figures.

#include "core/base/arith.h"
#include "core/base/outcome.h"
#include "core/teo/teo.h"
#include "core/teo/teoinputs.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace core {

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
QStringList teoHeader(const QString& systemItem, const QString& objectNameText, const QString& priceText);

// The parameter blocks; the cost line only when withCost. The heating block names the
// building and the set-back hours (`setbackHours`, the hours the lists show; a residential
// building has its own); the hot-water block names the building when it has the cost line
// (hot water alone), the heating block naming it otherwise.
void appendHeatingParameters(const TTeoBlank& blank, bool withCost, QStringList& lines,
                             NightHourRange setbackHours = {});
void appendHotWaterParameters(const TTeoBlank& blank, bool withCost, QStringList& lines);

// The money side of a completed calculation: the yearly money saving of the studied
// system(s) and the cost of the works it pays back. The payback in years is
// worksCost / yearlySaving.
struct TeoPayback {
    double yearlySaving = 0; // thousand roubles a year
    double worksCost = 0;    // thousand roubles
    TeoEconomics economics;  // the rate and growth the discounted figures are worked out at

    friend bool operator==(const TeoPayback&, const TeoPayback&) = default;
};

// The discounted figures of a study over its horizon T: the saving of year t grows with the
// tariff, CF_t = M (1 + g)^(t - 1), and is worth PV_t = CF_t / (1 + r)^t today.
struct TeoDiscounted {
    std::optional<double> payback; // years; none when the works do not pay back within T
    double netPresentValue = 0;    // the sum of PV_t over T less the cost, thousand roubles
    double profitabilityIndex = 0; // the sum of PV_t over T over the cost
};
TeoDiscounted discountedFigures(const TeoPayback& payback);
// The internal rate of return, per cent: the rate at which the sum of PV_t over T equals the
// cost, searched from kLowestInternalRate to kHighestInternalRate (minus or plus infinity
// beyond them). None when nothing is saved (yearlySaving <= 0).
std::optional<double> internalRateOfReturn(const TeoPayback& payback);
inline constexpr double kLowestInternalRate = -99;
inline constexpr double kHighestInternalRate = 1000;
// The sum of PV_t over the first `years` years (0 for none).
double discountedSaving(const TeoPayback& payback, int years);
// The discounted payback when the savings ran on past the horizon for up to `years` years.
std::optional<double> discountedPayback(const TeoPayback& payback, int years);

// How far the figures of a calculation got: the last step worked out, and the fault that
// stopped the next one. The lines that print the figures ask for each step before printing
// it, so that a fault keeps the lines before its step and stops there.
class TeoProgress {
public:
    template <class StepId>
    void reach(StepId step)
    {
        m_reached = static_cast<int>(step);
    }
    void stop(const TeoFault& fault) { m_fault = fault; }
    // Throws the fault when the figures stopped before `step`.
    template <class StepId>
    void need(StepId step) const
    {
        if (m_reached < static_cast<int>(step)) {
            Q_ASSERT(m_fault);
            throw *m_fault;
        }
    }
    const std::optional<TeoFault>& fault() const { return m_fault; }

private:
    int m_reached = 0;
    std::optional<TeoFault> m_fault;
};

// The payback figures of the system(s) a mode studies, in the order the report prints them:
// the simple payback in years (none when nothing is saved), the discounted figures over the
// horizon and the internal rate of return.
enum class TeoPaybackStep { Years = 1, DiscountedPayback, NetPresentValue, InternalRate };
struct TeoPaybackFigures {
    TeoPayback money;
    std::optional<double> years;
    TeoDiscounted discounted;
    std::optional<double> internalRate;
    TeoProgress progress;
};

// The heating calculation's figures: the yearly consumption without control, the savings of
// the required and of the night temperature (Gcal a year and per cent of that consumption),
// the whole saving in per cent, the yearly money saving (thousand roubles), the payback when
// heating alone is studied, and the yearly heat saving (Gcal).
enum class HeatingStep { YearlyHeat = 1, DaySaving, NightSaving, SavingShare, MoneySaving, HeatSaving };
struct TeoHeatingFigures {
    double yearlyHeat = 0;
    double daySaving = 0;
    double daySavingShare = 0;
    double nightSaving = 0;
    double nightSavingShare = 0;
    double savingShare = 0;
    double moneySaving = 0;
    std::optional<TeoPaybackFigures> payback;
    double heatSaving = 0;
    TeoProgress progress;
};
// The hot-water calculation's figures: the yearly heat (Gcal), the yearly heat saving (Gcal),
// the yearly money saving (thousand roubles) and the payback when hot water alone is studied.
enum class HotWaterStep { YearlyHeat = 1, HeatSaving, MoneySaving };
struct TeoHotWaterFigures {
    double yearlyHeat = 0;
    double heatSaving = 0;
    double moneySaving = 0;
    std::optional<TeoPaybackFigures> payback;
    TeoProgress progress;
};

// The calculations' figures, the payback worked out at the economic figures for the mode of
// that calculation alone; and the lines that print them, which throw the fault that stopped
// the figures at the line it stopped.
TeoHeatingFigures heatingFigures(const TTeoBlank& blank, TeoMode mode, const TeoEconomics& economics);
void appendHeatingLines(const TTeoBlank& blank, const TeoHeatingFigures& figures, QStringList& lines);
TeoHotWaterFigures hotWaterFigures(const TTeoBlank& blank, TeoMode mode, const TeoEconomics& economics);
void appendHotWaterLines(const TTeoBlank& blank, const TeoHotWaterFigures& figures, QStringList& lines);
// Both at once: each appends its lines and returns the yearly heat saving in Gcal. Throw TeoFault.
double TeoOt(const TTeoBlank& blank, TeoMode mode, const TeoEconomics& economics, QStringList& lines);
double TeoGvs(const TTeoBlank& blank, TeoMode mode, const TeoEconomics& economics, QStringList& lines);

// The report after the header, once the checks passed and the record was read: the
// parameter blocks, the calculations and, for both systems, the total. Returns the money
// figures of the study. Throws TeoFault with the lines so far already in `lines`.
TeoPayback appendTeoBody(const TTeoBlank& blank, TeoMode mode, const TeoEconomics& economics, QStringList& lines,
                         NightHourRange setbackHours = {});

// The whole command "Рассчитать ТЭО" on the given inputs: the report's lines and its money
// figures; or a refusal naming the input (no lines when no system is chosen, so that the
// report stays as it was; else the header): a list without a unit, a text that is not a
// number, or an input its rule does not allow; or a fault with the lines so far. The inputs
// read go to the record as ReadData leaves them.
using TeoAnswer = Outcome<TeoInput, TeoPayback>;
TeoAnswer calculateTeo(const TeoInputs& inputs, TTeoBlank& blank);

} // namespace core
