/*
 * Turns a finished or interrupted sizing into the printed result list and picks the one model to
 * offer. sizingLines() passes a single QStringList through the figure routine that matches the
 * family and medium, then adds the models, a negative conclusion, the notes and the pressure
 * basis, so the order of its steps is the order on screen. Absent optional values are skipped,
 * which lets a half-filled result be rendered. offered() works on the same result but takes no
 * part in the rendering.
 */
#include "core/selection/sizingresult.h"

#include "core/base/numbers.h"

#include <algorithm>

namespace core {

namespace {

QString f2(double v)
{
    return formatFixed(v, 2);
}
// Used for the steam figures: water's specific volume is near 0.001 m3/kg, which two decimals
// would show as zero.
QString f4(double v)
{
    return formatFixed(v, 4);
}

// The words of the flow lines for a valve and for a regulator: the difference across it (%1,
// kgf/cm2), its flow coefficient and its nominal one (%1, m3/h).
struct FlowWords {
    // The pointers refer to string literals, which live as long as the program, so nothing here is
    // owned or freed.
    const char16_t* difference;
    const char16_t* coefficient;
    const char16_t* nominal;
};
// The nominal text is the header's constant, which appendSteamFigures() prints too; changing it
// alters both the water and the steam lists.
const FlowWords kValveFlowWords{u"Перепад давления на клапане с учетом падения давления = %1 кгс/см2",
                                u"Пропускная способность клапана = %1 м3/час", kNominalFlowLine};
const FlowWords kRegulatorFlowWords{u"Перепад давления на регуляторе с учетом падения давления = %1 кгс/см2",
                                    u"Пропускная способность регулятора = %1 м3/час",
                                    u"Условная пропускная способность регулятора = %1 м3/час"};

// The view finds the text's length from its terminating null, and the value replaces %1, so a text
// passed here must contain that marker.
QString arg(const char16_t* text, const QString& value)
{
    return QStringView(text).arg(value);
}

void appendHydroelevatorFigures(QStringList& lines, const SizingFigures& f)
{
    // These tests ask whether a figure is present, not whether it is nonzero: a computed 0 is
    // still printed.
    if (f.networkFlow)
        lines << QStringLiteral("Расход сетевой воды на отопление = ") + f2(*f.networkFlow) + QStringLiteral(" т/час");
    if (f.mixing)
        lines << QStringLiteral("Расчетный коэффициент смешения = ") + f2(*f.mixing);
    if (f.availableHead)
        lines << QStringLiteral("Распологаемый перепад на вводе = ") + f2(*f.availableHead) + QStringLiteral(" м");
    if (f.throat)
        lines << QStringLiteral("Диаметр горловины (камеры смешения) = ") + f2(*f.throat) + QStringLiteral(" мм");
    if (f.nozzle)
        lines << QStringLiteral("Диаметр сопла (воронки) = ") + f2(*f.nozzle) + QStringLiteral(" мм");
    if (f.requiredHead)
        lines << arg(kRequiredHeadLine, f2(*f.requiredHead));
}

// The network flow through a valve or regulator, the difference left for it, its coefficients
// and an empty line.
void appendWaterFlowFigures(QStringList& lines, const SizingFigures& f, const FlowWords& words)
{
    if (f.networkFlow)
        lines << QStringLiteral("Расход сетевой воды = ") + f2(*f.networkFlow) + QStringLiteral(" т/час");
    if (f.difference)
        lines << arg(words.difference, f2(*f.difference));
    // The two coefficients are printed as a pair. If the sizing stopped between Kv and R, neither
    // appears, nor does the empty line that closes the block.
    if (f.Kv && f.R) {
        lines << arg(words.coefficient, f2(*f.Kv));
        lines << arg(words.nominal, f2(*f.R));
        lines << QString();
    }
}

// The steam valve's reference data (the specific volumes at the inlet and the outlet), its
// calculated data (the wet steam's volumes and volume flows), its coefficients and an empty line.
void appendSteamFigures(QStringList& lines, const SizingFigures& f)
{
    // Written without a condition, so a steam sizing that stopped before its first figure still
    // shows this heading.
    lines << QStringLiteral(" Справочные данные ");
    if (f.steamVolumeIn)
        lines << QStringLiteral(" Объемный вес пара при исходном давлении = ") + f4(*f.steamVolumeIn)
                + QStringLiteral(" м3/кг");
    if (f.waterVolumeIn)
        lines << QStringLiteral(" Объемный вес воды при исходном давлении = ") + f4(*f.waterVolumeIn)
                + QStringLiteral(" м3/кг");
    if (f.dryness)
        lines << QStringLiteral(" тепень сухости пара Х,частей = ") + f4(*f.dryness);
    if (f.steamVolumeOut)
        lines << QStringLiteral(" Объемный вес пара при выходном давлении = ") + f4(*f.steamVolumeOut)
                + QStringLiteral(" м3/кг");
    // The outlet water volume is the last of the reference data, so its presence also opens the
    // calculated section. The two lines must stay under one condition, or the figures below could
    // lose their heading.
    if (f.waterVolumeOut) {
        lines << QStringLiteral(" Объемный вес воды при выходном давлении = ") + f4(*f.waterVolumeOut)
                + QStringLiteral(" м3/кг");
        lines << QStringLiteral(" Расчетные данные ");
    }
    if (f.wetVolumeIn)
        lines << QStringLiteral(" Объемный вес вход (уд.объем расчетный) = ") + f4(*f.wetVolumeIn)
                + QStringLiteral(" м3/кг");
    if (f.wetVolumeOut)
        lines << QStringLiteral(" Объемный вес выход (уд.объем расчетный) = ") + f4(*f.wetVolumeOut)
                + QStringLiteral(" м3/кг");
    if (f.volumeFlowIn)
        lines << QStringLiteral(" Объемный расход входа V1 = ") + f4(*f.volumeFlowIn) + QStringLiteral(" м3/час");
    if (f.volumeFlowOut)
        lines << QStringLiteral(" ООбъемный расход выхода V2 = ") + f4(*f.volumeFlowOut) + QStringLiteral(" м3/час");
    // Unlike the water lines, Kv is printed here even when R is missing. criticalFlow is false by
    // default and means something only once Kv exists, so it is read inside this test.
    if (f.Kv) {
        if (f.criticalFlow)
            lines << QStringLiteral(" Пропускная способность  Кv при Р2 менее Р1/2 = ") + f4(*f.Kv)
                    + QStringLiteral(" м3/час");
        else
            lines << QStringLiteral(" Пропускная способность  Кv при Р2 более Р1/2 = ") + f4(*f.Kv)
                    + QStringLiteral(" м3/час");
    }
    if (f.R) {
        lines << arg(kNominalFlowLine, f2(*f.R));
        lines << QString();
    }
}

// A listed model: the hydroelevator's verdict with its size; a valve or regulator with its
// nominal coefficient and, for water valves, its authority.
QString modelLine(const ListedModel& model)
{
    // Leaves early because a hydroelevator has no Kvy to print. The constant ends in a space, so
    // the designation can follow it directly.
    if (model.family == SelectionMode::Hydroelevator)
        return QString::fromUtf16(kHydroelevatorFitsLine) + model.designation;
    QString line = QStringLiteral("Вам подходит ") + model.designation + QStringLiteral(" Kvy= ") + f2(model.Kvy);
    if (model.authority)
        line += QStringLiteral(" \"авторитет\" =") + f2(*model.authority);
    return line;
}

const char16_t* notChosenLine(SelectionMode family)
{
    // Without a default label, compilers that check enum switches can report a family added later
    // and not handled here. The return after the switch covers a value outside the enumerators.
    switch (family) {
    case SelectionMode::Hydroelevator:
        return kHydroelevatorUnfitLine;
    case SelectionMode::ControlValve:
        return kValveNotChosenLine;
    case SelectionMode::MixingValve:
        return kMixingValveNotChosenLine;
    case SelectionMode::Regulator:
        return kRegulatorNotChosenLine;
    }
    return kValveNotChosenLine;
}

} // namespace

// Judges by the kind of each note, not by its text; a model without notes has no warning.
bool ListedModel::hasWarning() const
{
    return std::any_of(notes.cbegin(), notes.cend(), [](const SizingNote& note) { return isWarning(note.kind); });
}

// The pointer leads into this result, to recommended or to an element of models, so it is valid
// only while the result lives and those members are unchanged. Callers must handle null.
const ListedModel* SizingResult::offered() const
{
    // Tested first, so withholding overrides even a recommended model.
    if (withheld)
        return nullptr;
    if (recommended)
        return &*recommended;
    // List order decides among models without a warning: if the first has one and the second and
    // third have none, the second is offered. Only the notes held by the model count here, not
    // those of the result.
    const auto clear = std::find_if(models.cbegin(), models.cend(),
                                    [](const ListedModel& m) { return !m.hasWarning(); });
    if (clear != models.cend())
        return &*clear;
    // Reached when every listed model has a warning, or when the list is empty; first() must not
    // be called on an empty list.
    return models.isEmpty() ? nullptr : &models.first();
}

QStringList sizingLines(const SizingResult& r)
{
    QStringList lines;
    lines.reserve(24);
    const bool hydroelevator = r.family == SelectionMode::Hydroelevator;
    // The family is tested before the medium, so a hydroelevator gets its own figures whatever the
    // medium says.
    if (hydroelevator)
        appendHydroelevatorFigures(lines, r.figures);
    else if (r.medium == Medium::Steam)
        appendSteamFigures(lines, r.figures);
    else
        appendWaterFlowFigures(lines, r.figures,
                               r.family == SelectionMode::Regulator ? kRegulatorFlowWords : kValveFlowWords);
    // Waits for a conclusion, so a hydroelevator sizing that stopped early does not end in a
    // heading with nothing under it.
    if (hydroelevator && r.conclusion)
        lines << QString() << QStringLiteral("Результат подбора:") << QString();
    for (const ListedModel& model : r.models)
        lines << modelLine(model);
    // A fitting conclusion adds nothing, as the model lines already state it. Otherwise the reason
    // takes a line of its own, which is blank if the reason is empty.
    if (r.conclusion && r.conclusion->kind != ConclusionKind::ModelFits)
        lines << QString::fromUtf16(notChosenLine(r.family)) << r.conclusion->reason;
    // These are the result's own notes. Those stored in a ListedModel, like the candidates and the
    // recommended model, are not printed from here.
    for (const SizingNote& note : r.notes)
        lines << note.line;
    if (r.basis)
        lines << QString::fromUtf16(*r.basis == PressureBasis::Gauge ? kGaugePressureLine : kAbsolutePressureLine);
    return lines;
}

} // namespace core
