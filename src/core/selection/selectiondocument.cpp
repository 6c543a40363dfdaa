/*
 * Holds a sizing's mode, inputs and last answer together, with one flag telling whether they still
 * match. A real change sets the flag, while select() and forgetOutcome() clear it.
 */
#include "core/selection/selectiondocument.h"

#include "core/selection/selectionreport.h"

namespace core {

SelectionDocument::SelectionDocument(SelectionMode mode, const SelectionTexts& inputs) : m_mode(mode), m_inputs(inputs)
{
}

void SelectionDocument::setMode(SelectionMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    m_changed = true;
}

void SelectionDocument::setInputs(const SelectionTexts& inputs)
{
    // Only the inputs held now are compared: changing a text and then restoring it leaves the
    // answer outdated until select() runs again.
    if (inputs == m_inputs)
        return;
    m_inputs = inputs;
    m_changed = true;
}

const SelectionOutcome& SelectionDocument::select()
{
    m_outcome = runSelection(m_mode, m_inputs);
    m_changed = false;
    return *m_outcome;
}

QStringList SelectionDocument::lines() const
{
    return m_outcome ? m_outcome->lines : QStringList();
}

void SelectionDocument::forgetOutcome()
{
    m_outcome.reset();
    m_changed = false;
}

std::optional<ReportSheet> SelectionDocument::report(const QDateTime& moment) const
{
    if (!m_outcome || !m_outcome->done() || m_changed)
        return std::nullopt;
    return buildSelectionReport({m_inputs, m_outcome->lines, moment, m_mode});
}

} // namespace core
