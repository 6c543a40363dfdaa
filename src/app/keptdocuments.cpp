/*
 * Converts documents between the store's content and the core's kept form, and names them for
 * messages. For format 0 it joins the windows' control tables with the core's input keys into one
 * map from key to control name, which keptFormat0 builds once and keptOf hands to the core's
 * reader. storedOf is the way back and needs no such map.
 */
#include "keptdocuments.h"

#include "questionnairecontrols.h"
#include "selectioncontrols.h"
#include "teocontrols.h"

namespace app {

namespace {

// The key of an answer field among the kept format's keys of its questionnaire.
template <class Value, class Answers>
QString keyOfField(const std::vector<std::pair<const char16_t*, Value Answers::*>>& keys, Value Answers::*field)
{
    // Fields are matched by pointer to member, so the control table and the key table need not
    // share an order; a field without a key gives an empty string.
    for (const auto& [key, each] : keys)
        if (each == field)
            return QString::fromUtf16(key);
    return {};
}

template <class Answers>
QHash<QString, core::Format0Place> questionnairePlaces()
{
    const QuestionnaireControls<Answers>& controls = questionnaireControls<Answers>();
    const core::KeptAnswerFields<Answers>& keys = core::keptAnswerFields<Answers>();
    QHash<QString, core::Format0Place> places;
    for (const auto& [control, field] : controls.texts)
        places.insert(keyOfField(keys.texts, field), {control.toString(), {}});
    for (const auto& [control, field] : controls.lists)
        places.insert(keyOfField(keys.lists, field), {control.toString(), {}});
    for (const auto& [control, field] : controls.boxes)
        places.insert(keyOfField(keys.boxes, field), {control.toString(), {}});
    // The free text area stands outside the three field tables, so its key is a constant of its
    // own.
    places.insert(QString::fromUtf16(core::kKeptFreeTextKey), {controls.textArea.toString(), {}});
    return places;
}

core::KeptFormat0 makeFormat0()
{
    core::KeptFormat0 format0;
    // Only a selection input can have a second control, its unit list; an empty name stands for
    // none.
    for (const SelectionControl& row : kSelectionControls)
        format0.selection.insert(
            core::keptInputKey(row.id),
            {QString::fromUtf16(row.control), row.unitList ? QString::fromUtf16(row.unitList) : QString()});
    for (const TeoControlRow& row : kTeoControls)
        format0.study.insert(core::keptInputKey(row.input), {QString::fromUtf16(row.control), {}});
    // The lambda uses only the type of the value it is handed, which is how a kind known at run
    // time picks an instantiation of questionnairePlaces.
    for (const core::QuestionnaireKind kind : core::questionnaireKinds())
        format0.questionnaires[kind] = core::withAnswersOf(
            kind, [](auto empty) { return questionnairePlaces<decltype(empty)>(); });
    return format0;
}

} // namespace

const core::KeptFormat0& keptFormat0()
{
    static const core::KeptFormat0 format0 = makeFormat0();
    return format0;
}

core::Result<core::KeptDocument> keptOf(const store::DocumentContent& content)
{
    // The braces fill the fields by position, so their order here must follow the core's type.
    return core::readKeptDocument({content.kind, content.title, content.inputs, content.lines}, &keptFormat0());
}

store::DocumentContent storedOf(const core::KeptDocument& document)
{
    const core::KeptText text = core::writeKeptDocument(document);
    return {text.kind, text.title, text.inputs, text.lines};
}

QString nameOf(const store::DocumentVersion& document)
{
    // With an empty document title and a version title "A", the name is made from "A".
    return core::keptDocumentName(document.documentTitle.isEmpty() ? document.content.title : document.documentTitle,
                                  document.documentId);
}

QString nameOf(const store::DocumentSummary& document)
{
    return core::keptDocumentName(document.title, document.documentId);
}

} // namespace app
