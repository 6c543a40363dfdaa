#pragma once
// The feasibility study as a document: the inputs as the user typed and chose them, the working
// record they were read into, the last calculation (its report lines and figures) and the
// report sheet made from it. The window copies its controls in and shows what the document
// holds; the export and the commercial proposal build their sheets from the document alone.

#include "core/base/linewrap.h"
#include "core/report/reportsheet.h"
#include "core/teo/teocalc.h"
#include "core/teo/teoinputs.h"
#include "core/teo/teoreport.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace core {

// The last calculation that wrote a report: its lines, the mode and the object name it was
// made for (which name the exported workbook and its sheet, whatever is typed or loaded
// later), whether it ran to its end and then its money figures with the chart's figures
// worked out from them, and the inputs it read.
struct TeoOutcome {
    QStringList lines;
    TeoMode mode = TeoMode::NoSystem;
    QString objectName;
    bool complete = false;
    std::optional<TeoPayback> payback;
    TeoPaybackChart chart;
    TeoInputs inputs;
};

class TeoDocument {
public:
    // The inputs as the window's controls hold them now.
    const TeoInputs& inputs() const { return m_inputs; }
    void setInputs(const TeoInputs& inputs) { m_inputs = inputs; }

    // The working record: what the last read of the inputs or the last loaded blank left in it.
    const TTeoBlank& blank() const { return m_blank; }

    // "Рассчитать ТЭО" on the inputs. A calculation that writes lines becomes the outcome (one
    // with no system chosen writes none and leaves the outcome as it was); one that runs to
    // its end settles the inputs.
    TeoAnswer calculate();
    // The last calculation that wrote lines; none before the first or after a document is
    // taken from an object.
    const std::optional<TeoOutcome>& outcome() const { return m_outcome; }
    // Whether the outcome ran to its end: only such a report is exported.
    bool hasCompleteReport() const { return m_outcome && m_outcome->complete; }
    // Whether the inputs a calculation reads differ from those the outcome read.
    bool changedSinceOutcome() const;
    void dropOutcome() { m_outcome.reset(); }

    // The report sheet of a complete outcome: a row per line as `wrap` breaks them (the report
    // area's breaking; the lines as they are without one).
    ReportSheet reportSheet(const LineWrap& wrap = {}) const;

    // Reads every input a blank keeps into the record, and the economic figures ("Сохранить
    // заготовку").
    Outcome<TeoInput, TeoEconomics> readBlank();
    // A loaded blank: its record, with the building type of its tail.
    void takeBlank(const TTeoBlank& blank) { m_blank = blank; }

    // Whether the inputs changed since the last calculation that ran to its end, save or load
    // (or the start): the window then asks whether to save the blank.
    bool changedSinceSettled() const { return !(m_inputs == m_settled); }
    // The inputs as they are now count as settled.
    void settle() { m_settled = m_inputs; }

private:
    TeoInputs m_inputs;
    TeoInputs m_settled;
    TTeoBlank m_blank;
    std::optional<TeoOutcome> m_outcome;
};

} // namespace core
