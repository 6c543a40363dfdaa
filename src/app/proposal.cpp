/*
 * Turns a customer object and its kept documents into the sheets of one proposal. A single pass
 * over the documents rebuilds each from its saved control states, recalculates sizings and
 * studies, and appends the sheets in the order given. The same pass gathers the cover's equipment
 * and study, so the cover can be built only after it and is then put in front.
 */
#include "proposal.h"

#include "Gidroelevator.h"
#include "Oprosnik.h"
#include "Teo.h"
#include "documentcontrols.h"
#include "questionnairecontrols.h"

#include "core/documents/documentkind.h"
#include "core/documents/proposal.h"
#include "core/questionnaire/questionnaire.h"
#include "core/questionnaire/questionnairedocument.h"
#include "core/selection/selectiondocument.h"
#include "core/teo/teodocument.h"

#include <QSet>

namespace app {

namespace {

// The answers a kept questionnaire holds, read as its window reads its panel.
core::QuestionnaireAnswers keptAnswers(core::QuestionnaireKind kind, const QJsonObject& states)
{
    ControlReading read;
    read.text = [&states](const QString& name) { return keptText(states, name); };
    // A negative kept index becomes 0, so an answer never carries an item below the first.
    read.item = [&states](const QString& name) { return std::max(0, keptItem(states, name)); };
    read.checked = [&states](const QString& name) { return keptChecked(states, name); };
    read.lines = [&states](const QString& name) {
        const QString freeText = keptText(states, name);
        // Splitting an empty text would give one empty line instead of no lines.
        return freeText.isEmpty() ? QStringList() : freeText.split(QLatin1Char('\n'));
    };
    return readAnswers(kind, read);
}

// Sheet names are unique in a workbook: a repeated one gets its number, within the
// applications' 31 characters.
void nameUniquely(core::ReportSheet& sheet, QSet<QString>& taken)
{
    QString name = sheet.sheetName();
    // Each try starts from the sheet's own name, so suffixes do not pile up: "A", "A (2)", "A
    // (3)". A 31-character name is cut to 27 to make room for " (2)". Lower case is compared
    // because spreadsheet applications take names differing only in case as the same.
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
        const QJsonObject states = statesOf(content.inputs);
        // An unrecognised kind becomes -1, which matches no case and adds no sheet.
        switch (core::documentKindOf(content.kind).value_or(core::DocumentKind(-1))) {
        case core::DocumentKind::Selection: {
            // Without a mode the break leaves only the switch; the loop goes on with the next
            // document.
            const std::optional<core::SelectionMode> mode = TSelectRtForm::modeOfDocument(content);
            if (!mode)
                break;
            core::SelectionDocument selection(*mode, TSelectRtForm::textsOf(states));
            const core::SelectionOutcome& outcome = selection.select();
            if (!outcome.done())
                break; // a sizing its inputs do not allow is not offered
            if (const std::optional<core::ProposalEquipment> item = core::proposalEquipment(*outcome.value))
                cover.equipment.append(*item);
            sheets.append(*selection.report(moment));
            break;
        }
        case core::DocumentKind::Questionnaire:
            if (const std::optional<core::QuestionnaireKind> kind = TOprList::kindOfDocument(content))
                sheets.append(core::QuestionnaireDocument(keptAnswers(*kind, states)).reportSheet(moment));
            break;
        case core::DocumentKind::Feasibility: {
            core::TeoDocument study;
            study.setInputs(TTexOb::inputsOf(states));
            if (!study.calculate().done())
                break;
            // The cover holds one study: of several calculated, the last stands there, though each
            // keeps its sheet.
            cover.study = study.outcome()->payback;
            sheets.append(study.reportSheet(wrapStudy));
            break;
        }
        default:
            break; // a kind of a newer program
        }
    }
    sheets.prepend(core::buildProposalCover(cover));
    // Naming runs from the cover on, so the cover keeps its name and a later duplicate takes the
    // number.
    QSet<QString> taken;
    for (core::ReportSheet& sheet : sheets)
        nameUniquely(sheet, taken);
    return sheets;
}

} // namespace app
