#pragma once
// The selection window's document: the family it sizes (its mode), the texts and chosen items
// of its inputs, the answer of the last sizing and whether the inputs changed since. The
// window copies its controls in and shows the answer's lines; the printout and the proposal
// build the report from the document, with the inputs the answer was made with.

#include "core/report/reportsheet.h"
#include "core/selection/selectioninputs.h"
#include "core/selection/sizing.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

namespace core {

class SelectionDocument {
public:
    SelectionDocument() = default;
    SelectionDocument(SelectionMode mode, const SelectionTexts& inputs);

    SelectionMode mode() const { return m_mode; }
    // Another family: the last answer no longer answers the document.
    void setMode(SelectionMode mode);
    const SelectionTexts& inputs() const { return m_inputs; }
    // The inputs as the window shows them now; a change marks the last answer as outdated.
    void setInputs(const SelectionTexts& inputs);

    // Sizes the inputs as they are (runSelection) and keeps the answer.
    const SelectionOutcome& select();
    // The answer of the last sizing; none before the first and after forgetOutcome().
    const std::optional<SelectionOutcome>& outcome() const { return m_outcome; }
    // The lines of the last answer; none without one.
    QStringList lines() const;
    // The inputs or the mode changed after the last sizing.
    bool changedSinceOutcome() const { return m_changed; }
    void forgetOutcome();

    // The selection report of the last answer, with the inputs it was made with, dated
    // `moment`; none unless that answer is done and the inputs have not changed since.
    std::optional<ReportSheet> report(const QDateTime& moment) const;

private:
    SelectionMode m_mode = SelectionMode::Hydroelevator;
    SelectionTexts m_inputs;
    std::optional<SelectionOutcome> m_outcome;
    bool m_changed = false;
};

} // namespace core
