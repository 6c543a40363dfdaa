/*
 * Keeps one variant of answers and derives the questionnaire's kind, its unchosen lists and its
 * sheet from that, so no separately stored kind can disagree.
 */
#include "core/questionnaire/questionnairedocument.h"

namespace core {

QuestionnaireDocument::QuestionnaireDocument(QuestionnaireKind kind) : m_answers(emptyAnswers(kind)) {}

QuestionnaireDocument::QuestionnaireDocument(QuestionnaireAnswers answers) : m_answers(std::move(answers)) {}

QuestionnaireKind QuestionnaireDocument::kind() const
{
    return kindOf(m_answers);
}

void QuestionnaireDocument::setAnswers(QuestionnaireAnswers answers)
{
    m_answers = std::move(answers);
}

QList<int> QuestionnaireDocument::unchosenLists() const
{
    // Unqualified, the name would find this member, which hides the free function.
    return core::unchosenLists(m_answers);
}

ReportSheet QuestionnaireDocument::reportSheet(const QDateTime& filledAt, SendingInstructions instructions) const
{
    // The moment goes into a copy: filledAt counts in answer equality, so a new moment in
    // m_answers would make changedSinceReport() true.
    QuestionnaireAnswers filled = m_answers;
    std::visit([&](auto& a) { a.filledAt = filledAt; }, filled);
    return buildQuestionnaireSheet(filled, instructions);
}

} // namespace core
