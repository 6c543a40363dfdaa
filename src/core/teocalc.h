#pragma once
// The feasibility study's calculations: the command "Рассчитать ТЭО" from the typed inputs
// to the report lines, the heating and hot-water savings calculations and their money figures.

#include "core/arith.h"
#include "core/outcome.h"
#include "core/teo.h"
#include "core/teoinputs.h"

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

// The calculations: each appends its lines and returns the yearly heat saving in Gcal.
// The payback line is written in the mode of that calculation alone. Throw TeoFault.
// The payback lines and the discounted figures are worked out at the economic figures.
double TeoOt(const TTeoBlank& blank, TeoMode mode, const TeoEconomics& economics, QStringList& lines);
double TeoGvs(const TTeoBlank& blank, TeoMode mode, const TeoEconomics& economics, QStringList& lines);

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
