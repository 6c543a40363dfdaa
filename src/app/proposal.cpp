#include "proposal.h"

#include "Gidroelevator.h"
#include "Oprosnik.h"
#include "documentcontrols.h"

#include "core/proposal.h"
#include "core/questionnaire.h"
#include "core/questionnaire_controls.h"
#include "core/selectionreport.h"
#include "core/teocalc.h"
#include "core/teoreport.h"

#include <QSet>

namespace app {

namespace {

// A sizing's inputs as its window held them, by the rows of the input table.
core::SelectionForm selectionFormOf(const QJsonObject& states)
{
    core::SelectionForm form;
    for (const core::SelectionInputRow& input : core::kSelectionInputs) {
        core::InputState& state = form[input.id];
        const QString control = QString::fromUtf16(input.control);
        if (input.kind == core::ControlKind::NumberField)
            state.text = keptText(states, control);
        const char16_t* list = input.kind == core::ControlKind::List ? input.control : input.unitList;
        if (list) {
            state.item = std::max(0, keptItem(states, QString::fromUtf16(list)));
            state.itemText = keptText(states, QString::fromUtf16(list));
        }
    }
    return form;
}

core::TeoInputs teoInputsOf(const QJsonObject& states)
{
    core::TeoInputs in;
    for (const core::TeoInputRow& row : core::kTeoInputTable) {
        const QString control = QString::fromUtf16(row.control);
        const QJsonObject state = states.value(control).toObject();
        if (state.contains(QStringLiteral("item")))
            in.setItem(row.id, keptItem(states, control));
        else if (state.contains(QStringLiteral("checked")))
            in.setChecked(row.id, keptChecked(states, control));
        else
            in.setText(row.id, keptText(states, control));
    }
    return in;
}

template <class Answers>
core::ReportSheet questionnaireSheet(const QJsonObject& states, const QDateTime& moment)
{
    const core::QuestionnaireControls<Answers>& controls = core::questionnaireControls<Answers>();
    core::ControlValues values;
    for (const auto& row : controls.texts)
        values.texts.insert(row.control.toString(), keptText(states, row.control.toString()));
    for (const auto& row : controls.lists) {
        values.texts.insert(row.control.toString(), keptText(states, row.control.toString()));
        values.chosen.insert(row.control.toString(), std::max(0, keptItem(states, row.control.toString())));
    }
    for (const auto& row : controls.boxes)
        values.checked.insert(row.control.toString(), keptChecked(states, row.control.toString()));
    Answers answers = core::answersFrom<Answers>(values);
    const QString freeText = keptText(states, controls.textArea.toString());
    if (!freeText.isEmpty())
        answers.freeText = freeText.split(QLatin1Char('\n'));
    answers.filledAt = moment;
    return core::buildQuestionnaireSheet(answers);
}

// Sheet names are unique in a workbook: a repeated one gets its number, within the
// applications' 31 characters.
void nameUniquely(core::ReportSheet& sheet, QSet<QString>& taken)
{
    QString name = sheet.sheetName();
    for (int n = 2; taken.contains(name.toLower()); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        name = sheet.sheetName().left(31 - suffix.size()) + suffix;
    }
    taken.insert(name.toLower());
    if (name != sheet.sheetName())
        sheet.SetSheetName(name);
}

} // namespace

QList<core::ReportSheet> proposalSheets(const store::ObjectRecord& object,
                                        const QList<store::DocumentVersion>& documents, const QDateTime& moment,
                                        const LineWrap& wrapStudy)
{
    core::ProposalCover cover{
        object.fields.name, object.fields.address, object.fields.customer, object.fields.contact, moment, {},
        std::nullopt};
    QList<core::ReportSheet> sheets;
    for (const store::DocumentVersion& document : documents) {
        const store::DocumentContent& content = document.content;
        switch (content.kind) {
        case store::DocumentKind::Selection: {
            const std::optional<core::SelectionMode> mode = TSelectRtForm::modeOfDocument(content);
            if (!mode)
                break;
            const core::SelectionForm form = selectionFormOf(content.inputs);
            const core::SelectionOutcome outcome = core::runSelection(*mode, form);
            if (!outcome.done())
                break; // a sizing its inputs do not allow is not offered
            if (const std::optional<core::ProposalEquipment> item = core::proposalEquipment(*mode, outcome.lines))
                cover.equipment.append(*item);
            sheets.append(core::buildSelectionReport({form, outcome.lines, moment, *mode}));
            break;
        }
        case store::DocumentKind::Questionnaire:
            if (const std::optional<core::QuestionnaireKind> kind = TOprList::kindOfDocument(content))
                sheets.append(core::withAnswersOf(
                    *kind, [&](auto empty) { return questionnaireSheet<decltype(empty)>(content.inputs, moment); }));
            break;
        case store::DocumentKind::Feasibility: {
            core::TTeoBlank blank;
            const core::TeoAnswer answer = core::calculateTeo(teoInputsOf(content.inputs), blank);
            if (!answer.done())
                break;
            cover.study = answer.value;
            sheets.append(core::teoReportSheet(blank.ObjectName, wrapStudy ? wrapStudy(answer.lines) : answer.lines,
                                               teoInputsOf(content.inputs).mode(), answer.value));
            break;
        }
        }
    }
    sheets.prepend(core::buildProposalCover(cover));
    QSet<QString> taken;
    for (core::ReportSheet& sheet : sheets)
        nameUniquely(sheet, taken);
    return sheets;
}

} // namespace app
