/*
 * Ties the controls of the three questionnaire panels to the fields of their answers, in one
 * constant table that the rest of the code reads instead of naming controls itself. Callers hold
 * the questionnaire's kind as a run-time value, while the rows are typed by the answers structure;
 * core::withAnswersOf, or std::visit on a document's answers, makes the step from one to the
 * other. Reading goes through a ControlReading, a set of functions that look a control up by name,
 * so the same table serves live panels and stored values alike.
 */
#include "questionnairecontrols.h"

namespace app {

using core::BlockHeatPointAnswers;
using core::IndividualHeatPointAnswers;
using core::PlateHeatExchangerAnswers;

// Returns the same table on each call: it is built on the first one and stays unchanged, so
// references into it can be kept. The entries differ in type, each typed by its answers structure,
// so a row that names a field of another questionnaire does not compile.
const QuestionnairePanels& questionnairePanels()
{
    using I = IndividualHeatPointAnswers;
    using B = BlockHeatPointAnswers;
    using P = PlateHeatExchangerAnswers;
    // Each entry gives the menu item, the panel, its two buttons and its text area, then the rows
    // for edits, lists and check boxes. Control numbers do not follow the fields: doorwayWidth is
    // Edit57 and doorwayHeight Edit56 in the first entry, and the third has Edit34 before Edit33.
    // A new row therefore has to be paired by what the control holds, not by counting on. No
    // control name occurs twice in the table, even across panels. The plate heat exchanger has no
    // check boxes, hence its empty last list.
    static const QuestionnairePanels panels{
        QuestionnaireControls<I>{
            u"N35",
            u"Panel3",
            u"Button3",
            u"BitBtn3",
            u"Memo3",
            {{u"Edit38", &I::organisation},
             {u"Edit39", &I::head},
             {u"Edit40", &I::filledBy},
             {u"Edit41", &I::phone},
             {u"Edit48", &I::objectName},
             {u"Edit49", &I::objectAddress},
             {u"Edit42", &I::flats},
             {u"Edit43", &I::floors},
             {u"Edit44", &I::entrances},
             {u"Edit45", &I::otherObjectKind},
             {u"Edit46", &I::otherHeatSource},
             {u"Edit47", &I::networkSupplyTemperature},
             {u"Edit50", &I::networkReturnTemperature},
             {u"Edit51", &I::inletPressureDifference},
             {u"Edit58", &I::heatingStaticPressure},
             {u"Edit59", &I::heatingDesignOutdoorTemperature},
             {u"Edit60", &I::heatingPipeDiameter},
             {u"Edit61", &I::hotWaterTemperature},
             {u"Edit62", &I::mainsPressure},
             {u"Edit63", &I::hotWaterPipeDiameter},
             {u"Edit52", &I::heatMeterMaker},
             {u"Edit53", &I::roomLength},
             {u"Edit54", &I::roomWidth},
             {u"Edit55", &I::roomHeight},
             {u"Edit57", &I::doorwayWidth},
             {u"Edit56", &I::doorwayHeight}},
            {{u"ComboBox17", &I::objectKind},
             {u"ComboBox18", &I::heatCarrier},
             {u"ComboBox19", &I::heatSource},
             {u"ComboBox20", &I::inletPressureDifferenceUnit},
             {u"ComboBox21", &I::heatingSystem},
             {u"ComboBox22", &I::hotWaterSystem},
             {u"ComboBox23", &I::circulation},
             {u"ComboBox24", &I::mainsPressureUnit}},
            {{u"CheckBox6", &I::heatMeter}, {u"CheckBox7", &I::pcControl}},
        },
        QuestionnaireControls<B>{
            u"N36",
            u"Panel1",
            u"Button1",
            u"BitBtn1",
            u"Memo1",
            {{u"Edit1", &B::organisation},
             {u"Edit2", &B::head},
             {u"Edit3", &B::filledBy},
             {u"Edit4", &B::phone},
             {u"Edit5", &B::objectName},
             {u"Edit6", &B::objectAddress},
             {u"Edit7", &B::heatingLoad},
             {u"Edit8", &B::hotWaterLoad},
             {u"Edit9", &B::supplyTemperature},
             {u"Edit10", &B::returnTemperature},
             {u"Edit11", &B::supplyPressure},
             {u"Edit12", &B::returnPressure},
             {u"Edit13", &B::hotWaterTemperature},
             {u"Edit14", &B::mainsPressure},
             {u"Edit15", &B::heatMeterMaker},
             {u"Edit16", &B::roomLength},
             {u"Edit17", &B::roomWidth},
             {u"Edit18", &B::roomHeight},
             {u"Edit20", &B::doorwayWidth},
             {u"Edit19", &B::doorwayHeight}},
            {{u"ComboBox4", &B::heatingLoadUnit},
             {u"ComboBox2", &B::hotWaterLoadUnit},
             {u"ComboBox1", &B::heatingMedium},
             {u"ComboBox3", &B::supplyPressureUnit},
             {u"ComboBox5", &B::returnPressureUnit},
             {u"ComboBox6", &B::heatingSystem},
             {u"ComboBox7", &B::heatingSystemType},
             {u"ComboBox8", &B::hotWaterSystem},
             {u"ComboBox9", &B::mainsPressureUnit},
             {u"ComboBox10", &B::circulation}},
            {{u"CheckBox1", &B::heatMeter},
             {u"CheckBox2", &B::heatingControl},
             {u"CheckBox3", &B::offHoursSetback},
             {u"CheckBox4", &B::hotWaterTemperatureControl},
             {u"CheckBox5", &B::circulationPumpTimer}},
        },
        QuestionnaireControls<P>{
            u"N2",
            u"Panel2",
            u"Button2",
            u"BitBtn2",
            u"Memo2",
            {{u"Edit21", &P::organisation},
             {u"Edit22", &P::head},
             {u"Edit23", &P::filledBy},
             {u"Edit24", &P::phone},
             {u"Edit25", &P::objectName},
             {u"Edit26", &P::objectAddress},
             {u"Edit27", &P::heatingLoad},
             {u"Edit28", &P::hotWaterLoad},
             {u"Edit29", &P::heatingSupplyTemperature},
             {u"Edit30", &P::heatingReturnTemperature},
             {u"Edit31", &P::heatingHeadLoss},
             {u"Edit34", &P::heatedInletTemperature},
             {u"Edit33", &P::heatedOutletTemperature},
             {u"Edit32", &P::heatedHeadLoss},
             {u"Edit35", &P::maxPressure},
             {u"Edit36", &P::maxTemperature},
             {u"Edit37", &P::surfaceReserve}},
            {{u"ComboBox11", &P::heatingLoadUnit},
             {u"ComboBox12", &P::hotWaterLoadUnit},
             {u"ComboBox13", &P::heatingHeadLossUnit},
             {u"ComboBox14", &P::heatedHeadLossUnit},
             {u"ComboBox15", &P::hotWaterConnection},
             {u"ComboBox16", &P::maxPressureUnit}},
            {},
        },
    };
    return panels;
}

// Gives the control names of one questionnaire as plain strings, for code that works on any kind
// without knowing its answers type.
PanelControls panelControls(core::QuestionnaireKind kind)
{
    // The argument serves only to carry the answers type into the lambda; its value is not read.
    return core::withAnswersOf(kind, [](auto empty) {
        const auto& controls = questionnaireControls<decltype(empty)>();
        // The list of inputs starts with the text area, although that has no row of its own in the
        // table; edits, lists and check boxes follow in table order. For the plate heat exchanger
        // that makes 1 + 17 + 6 + 0 = 24 names.
        PanelControls names{controls.menuItem.toString(), controls.panel.toString(),    controls.generate.toString(),
                            controls.exit.toString(),     controls.textArea.toString(), {controls.textArea.toString()}};
        for (const auto& row : controls.texts)
            names.inputs << row.control.toString();
        for (const auto& row : controls.lists)
            names.inputs << row.control.toString();
        for (const auto& row : controls.boxes)
            names.inputs << row.control.toString();
        return names;
    });
}

core::QuestionnaireAnswers readAnswers(core::QuestionnaireKind kind, const ControlReading& read)
{
    // The return type is spelled out because the template gives a different structure for each
    // kind, and all of them have to come back as the one common answers type.
    return core::withAnswersOf(
        kind, [&](auto empty) -> core::QuestionnaireAnswers { return readAnswers<decltype(empty)>(read); });
}

// The functions returned refer to the given values and do not copy them, so the values must
// outlive the reading and must not be a temporary that ends before it is used.
ControlReading readingOf(const ControlValues& values)
{
    // A control missing from the values reads as an empty text, the first item of a list or an
    // unticked box. Lines of a text area are not among these values, so that function gives an
    // empty list for any name.
    return {[&values](const QString& name) { return values.texts.value(name); },
            [&values](const QString& name) { return values.chosen.value(name, 0); },
            [&values](const QString& name) { return values.checked.value(name, false); },
            [](const QString&) { return QStringList(); }};
}

// Names the list controls in which nothing has been chosen yet, in the order in which the document
// reports them.
QStringList unchosenListControls(const core::QuestionnaireDocument& document)
{
    const QList<int> unchosen = document.unchosenLists();
    return std::visit(
        [&unchosen](const auto& answers) {
            using Answers = std::decay_t<decltype(answers)>;
            // The document reports places in the definition's own lists, and the table of controls
            // need not have the same order. The field pointer is what both share: a place whose
            // field is heatingLoadUnit of the block heat point leads to ComboBox4, wherever that
            // row stands.
            const auto& lists = core::definitionOf<Answers>().lists;
            QStringList names;
            for (int place : unchosen) {
                // A field without a row in the table adds no name, so the result can be shorter
                // than the list of places.
                for (const auto& [control, field] : questionnaireControls<Answers>().lists)
                    if (field == lists[place].field)
                        names << control.toString();
            }
            return names;
        },
        document.answers());
}

} // namespace app
