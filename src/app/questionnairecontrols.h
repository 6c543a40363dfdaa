#pragma once
// Which control of the questionnaire window answers which question: one table per
// questionnaire, a row per control (its objectName and the answer it fills). The window reads
// its panels by walking these tables, names the lists the core finds unchosen through them,
// and the tests fill answers through the same tables.

#include "core/questionnaire/questionnaire.h"
#include "core/questionnaire/questionnairedocument.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <tuple>
#include <variant>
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
    QStringView menuItem;                                 // the main window's menu item that opens it
    QStringView panel;                                    // the panel holding every control below
    QStringView generate, exit;                           // its command buttons
    QStringView textArea;                                 // the customer's free text (QuestionnaireCommon::freeText)
    std::vector<ControlRow<QString, Answers>> texts;      // edits
    std::vector<ControlRow<core::Choice, Answers>> lists; // drop-down lists
    std::vector<ControlRow<bool, Answers>> boxes;         // check boxes
};

template <class Answers>
struct QuestionnaireControlsOf;
template <class... Answers>
struct QuestionnaireControlsOf<std::variant<Answers...>> {
    using type = std::tuple<QuestionnaireControls<Answers>...>;
};
// The control tables of the questionnaires, one per answers type of core::QuestionnaireAnswers.
using QuestionnairePanels = QuestionnaireControlsOf<core::QuestionnaireAnswers>::type;
const QuestionnairePanels& questionnairePanels();

template <class Answers>
const QuestionnaireControls<Answers>& questionnaireControls()
{
    return std::get<QuestionnaireControls<Answers>>(questionnairePanels());
}

// The controls of a questionnaire's panel by objectName, whatever its answers type.
struct PanelControls {
    QString menuItem, panel, generate, exit, textArea;
    QStringList inputs; // the text area, the edits, the lists and the check boxes
};
PanelControls panelControls(core::QuestionnaireKind kind);

// How the controls of a panel are read, each by its objectName: the text of an edit or the
// shown item of a list, the chosen item of a list, a check box's state, the text area's lines.
struct ControlReading {
    std::function<QString(const QString&)> text;
    std::function<int(const QString&)> item;
    std::function<bool(const QString&)> checked;
    std::function<QStringList(const QString&)> lines;
};

// The answers of a panel whose controls read so (the moment left empty).
template <class Answers>
Answers readAnswers(const ControlReading& read)
{
    Answers a;
    const QuestionnaireControls<Answers>& controls = questionnaireControls<Answers>();
    for (const auto& [control, field] : controls.texts)
        a.*field = read.text(control.toString());
    for (const auto& [control, field] : controls.lists)
        a.*field = core::Choice{read.item(control.toString()), read.text(control.toString())};
    for (const auto& [control, field] : controls.boxes)
        a.*field = read.checked(control.toString());
    a.freeText = read.lines(controls.textArea.toString());
    return a;
}
core::QuestionnaireAnswers readAnswers(core::QuestionnaireKind kind, const ControlReading& read);

// What the controls of a panel hold, by objectName: the texts of edits and the shown texts of
// lists, the lists' chosen items, the check boxes' states.
struct ControlValues {
    QHash<QString, QString> texts;
    QHash<QString, int> chosen;
    QHash<QString, bool> checked;
};

// The answers of a panel whose controls hold these values (free text and moment left empty).
// A list missing from the values is at its prompt; a check box missing is unchecked.
ControlReading readingOf(const ControlValues& values);
template <class Answers>
Answers answersFrom(const ControlValues& values)
{
    return readAnswers<Answers>(readingOf(values));
}

// The list controls of the lists the document finds unchosen, in the same order.
QStringList unchosenListControls(const core::QuestionnaireDocument& document);

} // namespace app
