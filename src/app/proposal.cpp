#include "proposal.h"

#include "Gidroelevator.h"
#include "Oprosnik.h"
#include "Teo.h"
#include "documentcontrols.h"

#include "core/proposal.h"
#include "core/questionnaire.h"
#include "core/questionnaire_controls.h"
#include "core/selectionreport.h"
#include "core/teodocument.h"

#include <QSet>

namespace app {

namespace {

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
            const core::SelectionForm form = TSelectRtForm::formOf(content.inputs);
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
            core::TeoDocument study;
            study.setInputs(TTexOb::inputsOf(content.inputs));
            if (!study.calculate().done())
                break;
            cover.study = study.outcome()->payback;
            sheets.append(study.reportSheet(wrapStudy));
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
