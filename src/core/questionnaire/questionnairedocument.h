#pragma once
// A questionnaire as the user fills it in: which one it is, the answers as they stand, whether
// they changed since the last report was made of them, the lists still to be chosen and the
// report sheet. The questionnaire window copies its controls in before it asks; the
// commercial proposal makes one of a kept questionnaire.

#include "core/questionnaire/questionnaire.h"
#include "core/report/reportsheet.h"

#include <QDateTime>
#include <QList>
#include <optional>

namespace core {

class QuestionnaireDocument {
public:
    explicit QuestionnaireDocument(QuestionnaireKind kind = QuestionnaireKind::IndividualHeatPoint);
    explicit QuestionnaireDocument(QuestionnaireAnswers answers);

    QuestionnaireKind kind() const;
    const QuestionnaireAnswers& answers() const { return m_answers; }
    // The answers as they stand now; they may be of another questionnaire, which the document
    // is then of.
    void setAnswers(QuestionnaireAnswers answers);

    // Whether the answers differ from those the last report was made of (always, before the
    // first report).
    bool changedSinceReport() const { return !m_reported || *m_reported != m_answers; }

    // The lists that apply and still show their prompt: their places among the
    // questionnaire's lists (QuestionnaireDefinition::lists), in the order it asks them.
    QList<int> unchosenLists() const;
    bool allListsChosen() const { return unchosenLists().isEmpty(); }

    // The report sheet of the answers, filled in at the moment given, with the closing line
    // telling where to send it or without. The lists are not checked here.
    ReportSheet reportSheet(const QDateTime& filledAt,
                            SendingInstructions instructions = SendingInstructions::Given) const;
    // The report of the answers as they stand has been handed over.
    void markReported() { m_reported = m_answers; }

private:
    QuestionnaireAnswers m_answers;
    std::optional<QuestionnaireAnswers> m_reported;
};

} // namespace core
