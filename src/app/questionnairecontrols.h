#pragma once
// Which control of the questionnaire window answers which question: one table per
// questionnaire, a row per control (its objectName and the answer it fills). The window reads
// its panels by walking these tables, names the lists the core finds unchosen through them,
// and the tests fill answers through the same tables.

#include "core/questionnaire.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace app {

// A control of a panel and the answer it fills.
template <class Value, class Answers>
struct ControlRow {
    QStringView control; // objectName
    Value Answers::*field;
};

template <class Answers>
struct QuestionnaireControls {
    QStringView panel;                                    // the panel holding every control below
    QStringView textArea;                                 // the customer's free text (QuestionnaireCommon::freeText)
    std::vector<ControlRow<QString, Answers>> texts;      // edits
    std::vector<ControlRow<core::Choice, Answers>> lists; // drop-down lists
    std::vector<ControlRow<bool, Answers>> boxes;         // check boxes
};

template <class Answers>
const QuestionnaireControls<Answers>& questionnaireControls();
template <>
const QuestionnaireControls<core::IndividualHeatPointAnswers>&
questionnaireControls<core::IndividualHeatPointAnswers>();
template <>
const QuestionnaireControls<core::BlockHeatPointAnswers>& questionnaireControls<core::BlockHeatPointAnswers>();
template <>
const QuestionnaireControls<core::PlateHeatExchangerAnswers>& questionnaireControls<core::PlateHeatExchangerAnswers>();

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
        a.*field = core::Choice{values.chosen.value(control.toString(), 0), values.texts.value(control.toString())};
    for (const auto& [control, field] : controls.boxes)
        a.*field = values.checked.value(control.toString(), false);
    return a;
}

// The list controls of the lists the core finds unchosen in these answers (core::unchosenLists),
// in the same order.
template <class Answers>
QStringList unchosenListControls(const Answers& answers)
{
    QStringList names;
    for (core::Choice Answers::*list : core::unchosenLists(answers)) {
        for (const auto& [control, field] : questionnaireControls<Answers>().lists)
            if (field == list)
                names << control.toString();
    }
    return names;
}

} // namespace app
