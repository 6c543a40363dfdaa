/*
 * Runs the calculation on the current inputs and keeps its latest outcome, from which the report
 * sheet is built without recalculating.
 */
#include "core/teo/teodocument.h"

namespace core {

TeoAnswer TeoDocument::calculate()
{
    const TeoAnswer answer = calculateTeo(m_inputs, m_blank);
    if (answer.done())
        m_settled = m_inputs;
    // A refused or faulted run that has lines also replaces the outcome, though its inputs are not
    // settled.
    if (!answer.lines.isEmpty()) {
        TeoOutcome outcome{answer.lines, m_inputs.mode(), m_blank.ObjectName, answer.done(), answer.value,
                           {},           m_inputs};
        if (outcome.payback)
            outcome.chart = paybackChart(*outcome.payback);
        m_outcome = std::move(outcome);
    }
    return answer;
}

bool TeoDocument::changedSinceOutcome() const
{
    return !m_outcome || !sameCalculationInputs(m_outcome->inputs, m_inputs);
}

ReportSheet TeoDocument::reportSheet(const LineWrap& wrap) const
{
    // The outcome and its payback are both dereferenced below, so check for a complete report
    // before calling.
    Q_ASSERT(hasCompleteReport());
    const TeoOutcome& o = *m_outcome;
    return teoReportSheet(o.objectName, wrapped(o.lines, wrap), o.mode, *o.payback, o.chart);
}

Outcome<TeoInput, TeoEconomics> TeoDocument::readBlank()
{
    return readBlankInputs(m_inputs, m_blank);
}

} // namespace core
