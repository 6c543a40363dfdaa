#pragma once
// The one answer of a command that reads a window's inputs and works them out (a sizing, a
// feasibility study): the lines it wrote, and how it ended.
//
//   - done: the lines are the whole answer (and `value` holds what the command worked out
//     besides them, such as the money figures of a study);
//   - refused: nothing was worked out; `message` tells the user why and `input` names the
//     input it is about, so that the window takes the keyboard there (no input: the
//     keyboard stays where it is). The lines are what the window shows meanwhile (a
//     report's header, or nothing);
//   - faulted: a step of the calculation could not be worked out; `message` is the whole
//     text of the error box, with its cause, and the lines written before the step stay
//     (with `value`, where the command keeps one, holding what was worked out before it).
//
// A window hands the core the texts and list items of its inputs and never parses a number
// itself: the core reads, checks and converts them and returns an Outcome.
//
// Files, workbooks and the report hand-off, which fail for reasons of the system rather than
// of an input, return core::Result<T> (result.h).

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace core {

enum class OutcomeKind { Done, Refused, Faulted };

struct NoValue {
    friend bool operator==(const NoValue&, const NoValue&) = default;
};

template <typename Input, typename Value = NoValue>
struct [[nodiscard]] Outcome {
    OutcomeKind kind = OutcomeKind::Done;
    QStringList lines;
    QString message;            // refused or faulted: what the user reads
    std::optional<Input> input; // refused: the input the message is about
    std::optional<Value> value; // done: what was worked out besides the lines; faulted: so far

    bool done() const { return kind == OutcomeKind::Done; }
    bool refused() const { return kind == OutcomeKind::Refused; }
    bool faulted() const { return kind == OutcomeKind::Faulted; }

    static Outcome doneWith(QStringList lines, Value value = {})
    {
        Outcome out;
        out.lines = std::move(lines);
        out.value = std::move(value);
        return out;
    }
    static Outcome refusal(QString message, std::optional<Input> input, QStringList lines = {})
    {
        Outcome out;
        out.kind = OutcomeKind::Refused;
        out.message = std::move(message);
        out.input = std::move(input);
        out.lines = std::move(lines);
        return out;
    }
    static Outcome fault(QString message, QStringList linesSoFar, std::optional<Value> soFar = std::nullopt)
    {
        Outcome out;
        out.kind = OutcomeKind::Faulted;
        out.message = std::move(message);
        out.lines = std::move(linesSoFar);
        out.value = std::move(soFar);
        return out;
    }
};

} // namespace core
