// The kept-format reader over any document: any text as a kept document of any kind (with or
// without a reading of format 0), and documents of each kind made from the input (commercial
// proposals too, with their rows), written, turned into format 0 or not (a proposal never), and
// changed field by field (a proposal's rows too). Every one is refused with a reason,
// or read, written again and read back as the same document, written the same way; a document
// written from sound inputs and left unchanged is always read back as it was.

#include "fuzzinput.h"

#include "core/documents/keptdocument.h"
#include "core/documents/proposalnumber.h"
#include "core/selection/selectionlists.h"
#include "core/teo/teo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdlib>

namespace {

const QStringList kKinds{QStringLiteral("selection"), QStringLiteral("questionnaire"), QStringLiteral("feasibility"),
                         QStringLiteral("proposal")};

// Format 0 as a window's control table would name it: each input under "c:" and its key, a
// number's unit list under "u:" and its key.
const core::KeptFormat0& names()
{
    static const core::KeptFormat0 format0 = [] {
        core::KeptFormat0 f;
        const auto place = [](const QString& key, bool unit) {
            return core::Format0Place{QStringLiteral("c:") + key, unit ? QStringLiteral("u:") + key : QString()};
        };
        for (const core::SelectionInputRow& row : core::kSelectionInputs)
            f.selection.insert(core::keptInputKey(row.id), place(core::keptInputKey(row.id), row.unitKind.has_value()));
        for (const core::TeoInputRow& row : core::kTeoInputTable)
            f.study.insert(core::keptInputKey(row.id), place(core::keptInputKey(row.id), false));
        for (const core::QuestionnaireKind kind : core::questionnaireKinds())
            core::withAnswersOf(kind, [&](auto empty) {
                using Answers = decltype(empty);
                QHash<QString, core::Format0Place>& places = f.questionnaires[kind];
                const core::KeptAnswerFields<Answers>& keys = core::keptAnswerFields<Answers>();
                for (const auto& row : keys.texts)
                    places.insert(QString::fromUtf16(row.first), place(QString::fromUtf16(row.first), false));
                for (const auto& row : keys.lists)
                    places.insert(QString::fromUtf16(row.first), place(QString::fromUtf16(row.first), false));
                for (const auto& row : keys.boxes)
                    places.insert(QString::fromUtf16(row.first), place(QString::fromUtf16(row.first), false));
                places.insert(QString::fromUtf16(core::kKeptFreeTextKey),
                              place(QString::fromUtf16(core::kKeptFreeTextKey), false));
            });
        return f;
    }();
    return format0;
}

// A one-line text of the input, as a field holds it.
QString line(fuzz::Input& in)
{
    return in.text(8).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
}

core::InputState choice(fuzz::Input& in, const QStringList& items, const QString& text = {})
{
    const int item = items.isEmpty() ? 0 : in.choice(static_cast<int>(items.size()));
    return {text, item, items.value(item)};
}

core::KeptDocument madeSelection(fuzz::Input& in)
{
    core::KeptSelection kept{core::kSelectionFamilies[in.choice(4)].mode, {}};
    for (const core::SelectionInputRow& row : core::kSelectionInputs)
        kept.inputs[row.id] = choice(in, core::selectionListItems(row.id),
                                     row.kind == core::ControlKind::NumberField ? line(in) : QString());
    return {line(in), kept, {line(in)}};
}

core::KeptDocument madeStudy(fuzz::Input& in)
{
    core::TeoInputs inputs;
    for (const core::TeoInputRow& row : core::kTeoInputTable) {
        switch (row.kind) {
        case core::TeoControl::Name:
        case core::TeoControl::Real:
        case core::TeoControl::Whole:
            inputs.setText(row.id, line(in));
            break;
        case core::TeoControl::Check:
            inputs.setChecked(row.id, in.byte() & 1);
            break;
        case core::TeoControl::SystemList:
            inputs.setItem(row.id, in.choice(4));
            break;
        case core::TeoControl::BuildingList:
            inputs.setItem(row.id, in.choice(2));
            break;
        case core::TeoControl::UnitList:
            inputs.setItem(row.id, in.choice(3));
            break;
        case core::TeoControl::SetbackStart:
        case core::TeoControl::SetbackEnd:
            inputs.setItem(row.id, in.choice(23));
            break;
        }
    }
    return {line(in), core::KeptStudy{inputs}, {}};
}

core::KeptDocument madeQuestionnaire(fuzz::Input& in)
{
    const core::QuestionnaireKind kind = core::questionnaireKinds().at(in.choice(3));
    core::KeptQuestionnaire kept{core::emptyAnswers(kind), {}};
    std::visit(
        [&in](auto& answers) {
            using Answers = std::decay_t<decltype(answers)>;
            const core::KeptAnswerFields<Answers>& keys = core::keptAnswerFields<Answers>();
            for (const auto& row : keys.texts)
                answers.*row.second = line(in);
            for (const auto& row : keys.lists) {
                const core::QuestionnaireList<Answers>* list = core::questionnaireList(row.second);
                const core::InputState chosen = choice(in, list ? list->items : QStringList());
                answers.*row.second = core::Choice{chosen.item, chosen.itemText};
            }
            for (const auto& row : keys.boxes)
                answers.*row.second = in.byte() & 1;
        },
        kept.answers);
    kept.freeText = in.text(24);
    return {line(in), kept, {}};
}

// A proposal of the input: every field within what the format takes (a proposal has no format 0).
core::KeptDocument madeProposal(fuzz::Input& in)
{
    core::KeptProposal p;
    p.number = core::proposalNumberText({1000 + in.choice(9000), 1 + in.choice(2000)});
    // Midday, which no change of the clocks skips.
    p.formed = QDateTime(QDate(2000 + in.choice(100), 1 + in.choice(12), 1 + in.choice(28)),
                         QTime(12, in.choice(60), in.choice(60)));
    p.terms.discount = {in.choice(10001)};
    p.terms.vat = {in.choice(10001)};
    p.terms.validDays = 1 + in.choice(core::kMaxProposalValidDays);
    p.terms.terms = in.text(24);
    p.terms.manager = line(in);
    p.terms.managerPosition = line(in);
    p.terms.managerPhone = line(in);
    p.terms.managerEmail = line(in);
    p.priceList = in.choice(100);
    for (int rows = in.choice(5); rows > 0; --rows) {
        core::KeptProposalRow row;
        row.document = 1 + std::abs(in.int32() % 1000000);
        row.version = 1 + in.choice(100);
        row.included = in.byte() & 1;
        row.model = line(in);
        row.quantity = 1 + in.choice(core::kMaxProposalQuantity);
        if (in.byte() & 1)
            row.price = static_cast<core::Kopecks>(static_cast<uint32_t>(in.int32())) * (1 + in.choice(20000));
        row.unit = line(in);
        row.priceTyped = in.byte() & 1;
        p.rows << row;
    }
    return {line(in), p, {}};
}

// A random JSON value: a text, a number, a truth value, null, an empty object or list.
QJsonValue anyValue(fuzz::Input& in)
{
    switch (in.choice(6)) {
    case 0:
        return in.text(6);
    case 1: {
        const double v = in.real();
        return std::isfinite(v) ? QJsonValue(v) : QJsonValue(in.int32());
    }
    case 2:
        return bool(in.byte() & 1);
    case 3:
        return QJsonValue(QJsonValue::Null);
    case 4:
        return QJsonObject();
    default:
        return QJsonArray();
    }
}

// One key of an object, chosen by the input (another name now and then).
QString someKey(fuzz::Input& in, const QJsonObject& object)
{
    const QStringList keys = object.keys();
    const int at = in.choice(static_cast<int>(keys.size()) + 1);
    return at < keys.size() ? keys.at(at) : in.text(5);
}

// Changes one field of the document: a value set, a key taken away or added, at the top, in
// the inputs or in one input's value (and its unit).
void change(fuzz::Input& in, QJsonObject& document, bool format0)
{
    QJsonObject inputs = format0 ? document : document.value(QStringLiteral("inputs")).toObject();
    const int where = in.choice(3);
    if (where == 0 && !format0) {
        const QString key = someKey(in, document);
        if (in.byte() & 1)
            document.remove(key);
        else
            document.insert(key, anyValue(in));
        return;
    }
    const QString key = someKey(in, inputs);
    if (where == 2 && inputs.value(key).isArray() && !inputs.value(key).toArray().isEmpty()) {
        // A field of one of a proposal's rows.
        QJsonArray rows = inputs.value(key).toArray();
        const int at = in.choice(static_cast<int>(rows.size()));
        QJsonObject row = rows.at(at).toObject();
        const QString part = someKey(in, row);
        if (in.byte() & 1)
            row.remove(part);
        else
            row.insert(part, anyValue(in));
        rows.replace(at, row);
        inputs.insert(key, rows);
    } else if (where == 1 || !inputs.value(key).isObject()) {
        if (in.byte() & 1)
            inputs.remove(key);
        else
            inputs.insert(key, anyValue(in));
    } else {
        QJsonObject value = inputs.value(key).toObject();
        QString part = someKey(in, value);
        if (part == QLatin1String("unit") && value.value(part).isObject() && (in.byte() & 1)) {
            QJsonObject unit = value.value(part).toObject();
            unit.insert(someKey(in, unit), anyValue(in));
            value.insert(part, unit);
        } else if (in.byte() & 1) {
            value.remove(part);
        } else {
            value.insert(part, anyValue(in));
        }
        inputs.insert(key, value);
    }
    if (format0)
        document = inputs;
    else
        document.insert(QStringLiteral("inputs"), inputs);
}

// The document as format 0 kept it under the names above: every input's value apart, a
// number's unit in its own list, no number's value; the family by its code, the
// questionnaire by its sheet.
QJsonObject asFormat0(const core::KeptDocument& document, const QJsonObject& written)
{
    QJsonObject states;
    QJsonObject inputs = written.value(QStringLiteral("inputs")).toObject();
    if (std::holds_alternative<core::KeptSelection>(document.inputs))
        for (const core::SelectionInputRow& row : core::kSelectionInputs)
            if (core::keptSince(row.id) > 1) // format 0 had it not
                inputs.remove(core::keptInputKey(row.id));
    for (auto it = inputs.begin(); it != inputs.end(); ++it) {
        QJsonObject value = it.value().toObject();
        value.remove(QStringLiteral("value"));
        if (value.contains(QStringLiteral("unit")))
            states.insert(QStringLiteral("u:") + it.key(), value.take(QStringLiteral("unit")));
        states.insert(QStringLiteral("c:") + it.key(), value);
    }
    if (const auto* selection = std::get_if<core::KeptSelection>(&document.inputs))
        states.insert(QStringLiteral("mode"), QString::fromUtf16(core::selectionFamily(selection->family).code));
    if (const auto* questionnaire = std::get_if<core::KeptQuestionnaire>(&document.inputs))
        states.insert(QStringLiteral("kind"),
                      core::questionnaireFacts(core::kindOf(questionnaire->answers)).sheetName.toString());
    return states;
}

// Refused with a reason, or read, written and read back the same.
std::optional<core::KeptDocument> check(const core::KeptText& text, bool format0)
{
    const core::Result<core::KeptDocument> read = core::readKeptDocument(text, format0 ? &names() : nullptr);
    if (!read) {
        if (read.reason().isEmpty())
            fuzz::fail("a document refused without a reason", text.inputs);
        return std::nullopt;
    }
    const core::KeptText written = core::writeKeptDocument(*read);
    if (written.kind != text.kind || written.title != text.title || written.lines != text.lines)
        fuzz::fail("a document read is written as another kind, title or lines", text.inputs);
    const core::Result<core::KeptDocument> again = core::readKeptDocument(written);
    if (!again)
        fuzz::fail("a document written is refused", again.reason() + QLatin1Char('\n') + written.inputs);
    if (!(*again == *read))
        fuzz::fail("a document written is read back as another", text.inputs + QLatin1Char('\n') + written.inputs);
    if (core::writeKeptDocument(*again) != written)
        fuzz::fail("a document read back is written another way", written.inputs);
    return read.value();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    const int kind = in.choice(5);
    const QString kindName = kind < 4 ? kKinds.at(kind) : in.text(12);
    // A proposal has no format 0 (it came after it): read with the reading of format 0 at hand,
    // but never turned into it.
    const bool format0 = (in.byte() & 1) && kind != 3;

    if (kind == 4 || (in.byte() & 1) == 0) {
        // Any text as a kept document.
        static_cast<void>(check({kindName, QStringLiteral("документ"), QString::fromUtf8(in.rest()), {}}, format0));
        return 0;
    }

    core::KeptDocument made = kind == 0 ? madeSelection(in)
        : kind == 1                     ? madeQuestionnaire(in)
        : kind == 2                     ? madeStudy(in)
                                        : madeProposal(in);
    const core::KeptText text = core::writeKeptDocument(made);
    QJsonObject document = QJsonDocument::fromJson(text.inputs.toUtf8()).object();
    if (format0) {
        document = asFormat0(made, document);
        // what format 0 had not is read at its start
        if (auto* selection = std::get_if<core::KeptSelection>(&made.inputs))
            for (const core::SelectionInputRow& row : core::kSelectionInputs)
                if (core::keptSince(row.id) > 1)
                    selection->inputs[row.id] = core::keptStart(row.id);
    }
    // Unchanged, it is the document made.
    const std::optional<core::KeptDocument> sound = check(
        {text.kind, text.title, QString::fromUtf8(QJsonDocument(document).toJson()), text.lines}, format0);
    if (!sound || !(*sound == made))
        fuzz::fail("a document written from sound inputs is not read back as it was", text.inputs);
    // Changed field by field, each step refused or read back as itself.
    for (int step = 0; step < 8 && !in.empty(); ++step) {
        change(in, document, format0);
        static_cast<void>(check({text.kind, text.title,
                                 QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Compact)), text.lines},
                                format0));
    }
    return 0;
}
