#pragma once
// Which control of the questionnaire window answers which question: one table per
// questionnaire, a row per control (its objectName and the answer it fills). The window reads
// its panels by walking these tables, the required lists are the tables' lists, and the tests
// fill answers through the same tables.

#include "questionnaire.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <vector>

namespace core {

// A control of a panel and the answer it fills.
template <class Value, class Answers>
struct ControlRow {
    QStringView control; // objectName
    Value Answers::*field;
};

template <class Answers>
struct QuestionnaireControls {
    QStringView panel;                               // the panel holding every control below
    QStringView textArea;                            // the customer's free text (QuestionnaireCommon::freeText)
    std::vector<ControlRow<QString, Answers>> texts; // edits
    std::vector<ControlRow<Choice, Answers>> lists;  // drop-down lists, every one required
    std::vector<ControlRow<bool, Answers>> boxes;    // check boxes
};

template <class Answers>
const QuestionnaireControls<Answers>& questionnaireControls();
template <>
const QuestionnaireControls<IndividualHeatPointAnswers>& questionnaireControls<IndividualHeatPointAnswers>();
template <>
const QuestionnaireControls<BlockHeatPointAnswers>& questionnaireControls<BlockHeatPointAnswers>();
template <>
const QuestionnaireControls<PlateHeatExchangerAnswers>& questionnaireControls<PlateHeatExchangerAnswers>();

// What the controls of a panel hold, by objectName: the texts of edits and the shown texts of
// lists, the lists' chosen items, the check boxes' states.
struct ControlValues {
    QHash<QString, QString> texts;
    QHash<QString, int> chosen;
    QHash<QString, bool> checked;
};

// The answers of a panel whose controls hold these values (free text and moment left empty).
// A list missing from the values is at its prompt; a check box missing is unchecked.
template <class Answers>
Answers answersFrom(const ControlValues& values)
{
    Answers a;
    const QuestionnaireControls<Answers>& controls = questionnaireControls<Answers>();
    for (const auto& [control, field] : controls.texts)
        a.*field = values.texts.value(control.toString());
    for (const auto& [control, field] : controls.lists)
        a.*field = Choice{values.chosen.value(control.toString(), 0), values.texts.value(control.toString())};
    for (const auto& [control, field] : controls.boxes)
        a.*field = values.checked.value(control.toString(), false);
    return a;
}

// Calls f with an empty answer record of the questionnaire: f(IndividualHeatPointAnswers{}) and
// so on, so that one generic body serves every questionnaire.
template <class F>
decltype(auto) withAnswersOf(QuestionnaireKind kind, F&& f)
{
    switch (kind) {
    case QuestionnaireKind::IndividualHeatPoint:
        return f(IndividualHeatPointAnswers{});
    case QuestionnaireKind::BlockHeatPoint:
        return f(BlockHeatPointAnswers{});
    case QuestionnaireKind::PlateHeatExchanger:
        break;
    }
    return f(PlateHeatExchangerAnswers{});
}

} // namespace core
