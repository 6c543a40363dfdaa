#include "questionnairecontrols.h"

namespace app {

using core::BlockHeatPointAnswers;
using core::IndividualHeatPointAnswers;
using core::PlateHeatExchangerAnswers;

template <>
const QuestionnaireControls<IndividualHeatPointAnswers>& questionnaireControls<IndividualHeatPointAnswers>()
{
    using A = IndividualHeatPointAnswers;
    static const QuestionnaireControls<A> controls{
        u"Panel3",
        u"Memo3",
        {{u"Edit38", &A::organisation},
         {u"Edit39", &A::head},
         {u"Edit40", &A::filledBy},
         {u"Edit41", &A::phone},
         {u"Edit48", &A::objectName},
         {u"Edit49", &A::objectAddress},
         {u"Edit42", &A::flats},
         {u"Edit43", &A::floors},
         {u"Edit44", &A::entrances},
         {u"Edit45", &A::otherObjectKind},
         {u"Edit46", &A::otherHeatSource},
         {u"Edit47", &A::networkSupplyTemperature},
         {u"Edit50", &A::networkReturnTemperature},
         {u"Edit51", &A::inletPressureDifference},
         {u"Edit58", &A::heatingStaticPressure},
         {u"Edit59", &A::heatingDesignOutdoorTemperature},
         {u"Edit60", &A::heatingPipeDiameter},
         {u"Edit61", &A::hotWaterTemperature},
         {u"Edit62", &A::mainsPressure},
         {u"Edit63", &A::hotWaterPipeDiameter},
         {u"Edit52", &A::heatMeterMaker},
         {u"Edit53", &A::roomLength},
         {u"Edit54", &A::roomWidth},
         {u"Edit55", &A::roomHeight},
         {u"Edit57", &A::doorwayWidth},
         {u"Edit56", &A::doorwayHeight}},
        {{u"ComboBox17", &A::objectKind},
         {u"ComboBox18", &A::heatCarrier},
         {u"ComboBox19", &A::heatSource},
         {u"ComboBox20", &A::inletPressureDifferenceUnit},
         {u"ComboBox21", &A::heatingSystem},
         {u"ComboBox22", &A::hotWaterSystem},
         {u"ComboBox23", &A::circulation},
         {u"ComboBox24", &A::mainsPressureUnit}},
        {{u"CheckBox6", &A::heatMeter}, {u"CheckBox7", &A::pcControl}},
    };
    return controls;
}

template <>
const QuestionnaireControls<BlockHeatPointAnswers>& questionnaireControls<BlockHeatPointAnswers>()
{
    using A = BlockHeatPointAnswers;
    static const QuestionnaireControls<A> controls{
        u"Panel1",
        u"Memo1",
        {{u"Edit1", &A::organisation},
         {u"Edit2", &A::head},
         {u"Edit3", &A::filledBy},
         {u"Edit4", &A::phone},
         {u"Edit5", &A::objectName},
         {u"Edit6", &A::objectAddress},
         {u"Edit7", &A::heatingLoad},
         {u"Edit8", &A::hotWaterLoad},
         {u"Edit9", &A::supplyTemperature},
         {u"Edit10", &A::returnTemperature},
         {u"Edit11", &A::supplyPressure},
         {u"Edit12", &A::returnPressure},
         {u"Edit13", &A::hotWaterTemperature},
         {u"Edit14", &A::mainsPressure},
         {u"Edit15", &A::heatMeterMaker},
         {u"Edit16", &A::roomLength},
         {u"Edit17", &A::roomWidth},
         {u"Edit18", &A::roomHeight},
         {u"Edit20", &A::doorwayWidth},
         {u"Edit19", &A::doorwayHeight}},
        {{u"ComboBox4", &A::heatingLoadUnit},
         {u"ComboBox2", &A::hotWaterLoadUnit},
         {u"ComboBox1", &A::heatingMedium},
         {u"ComboBox3", &A::supplyPressureUnit},
         {u"ComboBox5", &A::returnPressureUnit},
         {u"ComboBox6", &A::heatingSystem},
         {u"ComboBox7", &A::heatingSystemType},
         {u"ComboBox8", &A::hotWaterSystem},
         {u"ComboBox9", &A::mainsPressureUnit},
         {u"ComboBox10", &A::circulation}},
        {{u"CheckBox1", &A::heatMeter},
         {u"CheckBox2", &A::heatingControl},
         {u"CheckBox3", &A::offHoursSetback},
         {u"CheckBox4", &A::hotWaterTemperatureControl},
         {u"CheckBox5", &A::circulationPumpTimer}},
    };
    return controls;
}

template <>
const QuestionnaireControls<PlateHeatExchangerAnswers>& questionnaireControls<PlateHeatExchangerAnswers>()
{
    using A = PlateHeatExchangerAnswers;
    static const QuestionnaireControls<A> controls{
        u"Panel2",
        u"Memo2",
        {{u"Edit21", &A::organisation},
         {u"Edit22", &A::head},
         {u"Edit23", &A::filledBy},
         {u"Edit24", &A::phone},
         {u"Edit25", &A::objectName},
         {u"Edit26", &A::objectAddress},
         {u"Edit27", &A::heatingLoad},
         {u"Edit28", &A::hotWaterLoad},
         {u"Edit29", &A::heatingSupplyTemperature},
         {u"Edit30", &A::heatingReturnTemperature},
         {u"Edit31", &A::heatingHeadLoss},
         {u"Edit34", &A::heatedInletTemperature},
         {u"Edit33", &A::heatedOutletTemperature},
         {u"Edit32", &A::heatedHeadLoss},
         {u"Edit35", &A::maxPressure},
         {u"Edit36", &A::maxTemperature},
         {u"Edit37", &A::surfaceReserve}},
        {{u"ComboBox11", &A::heatingLoadUnit},
         {u"ComboBox12", &A::hotWaterLoadUnit},
         {u"ComboBox13", &A::heatingHeadLossUnit},
         {u"ComboBox14", &A::heatedHeadLossUnit},
         {u"ComboBox15", &A::hotWaterConnection},
         {u"ComboBox16", &A::maxPressureUnit}},
        {},
    };
    return controls;
}

core::QuestionnaireAnswers readAnswers(core::QuestionnaireKind kind, const ControlReading& read)
{
    return core::withAnswersOf(
        kind, [&](auto empty) -> core::QuestionnaireAnswers { return readAnswers<decltype(empty)>(read); });
}

ControlReading readingOf(const ControlValues& values)
{
    return {[&values](const QString& name) { return values.texts.value(name); },
            [&values](const QString& name) { return values.chosen.value(name, 0); },
            [&values](const QString& name) { return values.checked.value(name, false); },
            [](const QString&) { return QStringList(); }};
}

QStringList unchosenListControls(const core::QuestionnaireDocument& document)
{
    const QList<int> unchosen = document.unchosenLists();
    return std::visit(
        [&unchosen](const auto& answers) {
            using Answers = std::decay_t<decltype(answers)>;
            const auto& lists = core::questionnaireLists(answers);
            QStringList names;
            for (int place : unchosen) {
                for (const auto& [control, field] : questionnaireControls<Answers>().lists)
                    if (field == lists[place])
                        names << control.toString();
            }
            return names;
        },
        document.answers());
}

} // namespace app
