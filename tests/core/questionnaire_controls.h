/*
 * Maps control names to members of the answer structs through tables of member pointers, one table
 * per questionnaire. A typed null pointer picks the table by overload; answersFrom() walks it to
 * copy values out of Controls into a new struct, and listsOf() reads only the list names from it.
 * The three tables use separate control names, so one Controls object can hold values for all the
 * questionnaires at once. A new question needs a line in its table, or answersFrom() leaves that
 * member as constructed.
 */
#pragma once
// Which control of the questionnaire window answers which question: the contract between the
// window's controls and the sheets, as the questionnaires define it. The builder tests fill
// the answers from values keyed by control name, so that the sheets can be compared with the
// expected rows of tst_questionnaire_rows.h, which name the controls ("{Edit38}").

#include "core/questionnaire.h"

#include <QHash>
#include <QString>

namespace questionnairecontrols {

using core::BlockHeatPointAnswers;
using core::Choice;
using core::IndividualHeatPointAnswers;
using core::PlateHeatExchangerAnswers;
using core::QuestionnaireCommon;

// Values of controls by name: texts of edits and of the lists' chosen items, chosen items,
// check boxes.
struct Controls {
    // A list has its chosen text here and its index in chosen, under the same name; one does not
    // follow from the other, so a caller fills both.
    QHash<QString, QString> texts;
    QHash<QString, int> chosen;
    QHash<QString, bool> checked;
};

// One questionnaire's table, split by the type of the member that receives the value. The names
// are bare pointers, so they must be string literals or otherwise outlive the table. A member of
// the wrong type does not compile, but two swapped members of the same type do, and then only the
// sheet's contents can show it.
template <class Answers>
struct Fields {
    QList<std::pair<const char*, QString Answers::*>> texts;
    QList<std::pair<const char*, Choice Answers::*>> lists;
    QList<std::pair<const char*, bool Answers::*>> boxes;
};

// The argument is never read: its type alone selects the overload, so callers pass null.
inline Fields<IndividualHeatPointAnswers> fieldsOf(const IndividualHeatPointAnswers*)
{
    using A = IndividualHeatPointAnswers;
    // The inner braces follow the order of Fields: texts, lists, boxes. The control numbers do not
    // run with the questions: Edit48 and Edit49 come before Edit42, and the doorway width is
    // Edit57 while its height is Edit56. Pair them by name, never by counting.
    return {{{"Edit38", &A::organisation},
             {"Edit39", &A::head},
             {"Edit40", &A::filledBy},
             {"Edit41", &A::phone},
             {"Edit48", &A::objectName},
             {"Edit49", &A::objectAddress},
             {"Edit42", &A::flats},
             {"Edit43", &A::floors},
             {"Edit44", &A::entrances},
             {"Edit45", &A::otherObjectKind},
             {"Edit46", &A::otherHeatSource},
             {"Edit47", &A::networkSupplyTemperature},
             {"Edit50", &A::networkReturnTemperature},
             {"Edit51", &A::inletPressureDifference},
             {"Edit58", &A::heatingStaticPressure},
             {"Edit59", &A::heatingDesignOutdoorTemperature},
             {"Edit60", &A::heatingPipeDiameter},
             {"Edit61", &A::hotWaterTemperature},
             {"Edit62", &A::mainsPressure},
             {"Edit63", &A::hotWaterPipeDiameter},
             {"Edit52", &A::heatMeterMaker},
             {"Edit53", &A::roomLength},
             {"Edit54", &A::roomWidth},
             {"Edit55", &A::roomHeight},
             {"Edit57", &A::doorwayWidth},
             {"Edit56", &A::doorwayHeight}},
            {{"ComboBox17", &A::objectKind},
             {"ComboBox18", &A::heatCarrier},
             {"ComboBox19", &A::heatSource},
             {"ComboBox20", &A::inletPressureDifferenceUnit},
             {"ComboBox21", &A::heatingSystem},
             {"ComboBox22", &A::hotWaterSystem},
             {"ComboBox23", &A::circulation},
             {"ComboBox24", &A::mainsPressureUnit}},
            {{"CheckBox6", &A::heatMeter}, {"CheckBox7", &A::pcControl}}};
}

inline Fields<BlockHeatPointAnswers> fieldsOf(const BlockHeatPointAnswers*)
{
    using A = BlockHeatPointAnswers;
    // Here too the numbers jump: the doorway width is Edit20 and the height Edit19, and the lists
    // start with ComboBox4, ComboBox2, ComboBox1. Each load or pressure has its number in an edit
    // and its unit in a separate list, as with Edit7 and ComboBox4.
    return {{{"Edit1", &A::organisation},
             {"Edit2", &A::head},
             {"Edit3", &A::filledBy},
             {"Edit4", &A::phone},
             {"Edit5", &A::objectName},
             {"Edit6", &A::objectAddress},
             {"Edit7", &A::heatingLoad},
             {"Edit8", &A::hotWaterLoad},
             {"Edit9", &A::supplyTemperature},
             {"Edit10", &A::returnTemperature},
             {"Edit11", &A::supplyPressure},
             {"Edit12", &A::returnPressure},
             {"Edit13", &A::hotWaterTemperature},
             {"Edit14", &A::mainsPressure},
             {"Edit15", &A::heatMeterMaker},
             {"Edit16", &A::roomLength},
             {"Edit17", &A::roomWidth},
             {"Edit18", &A::roomHeight},
             {"Edit20", &A::doorwayWidth},
             {"Edit19", &A::doorwayHeight}},
            {{"ComboBox4", &A::heatingLoadUnit},
             {"ComboBox2", &A::hotWaterLoadUnit},
             {"ComboBox1", &A::heatingMedium},
             {"ComboBox3", &A::supplyPressureUnit},
             {"ComboBox5", &A::returnPressureUnit},
             {"ComboBox6", &A::heatingSystem},
             {"ComboBox7", &A::heatingSystemType},
             {"ComboBox8", &A::hotWaterSystem},
             {"ComboBox9", &A::mainsPressureUnit},
             {"ComboBox10", &A::circulation}},
            {{"CheckBox1", &A::heatMeter},
             {"CheckBox2", &A::heatingControl},
             {"CheckBox3", &A::offHoursSetback},
             {"CheckBox4", &A::hotWaterTemperatureControl},
             {"CheckBox5", &A::circulationPumpTimer}}};
}

inline Fields<PlateHeatExchangerAnswers> fieldsOf(const PlateHeatExchangerAnswers*)
{
    using A = PlateHeatExchangerAnswers;
    // The heated side runs backwards: inlet Edit34, outlet Edit33, head loss Edit32. The last
    // braces are empty because no check box belongs to this questionnaire, so the loop over boxes
    // does nothing.
    return {{{"Edit21", &A::organisation},
             {"Edit22", &A::head},
             {"Edit23", &A::filledBy},
             {"Edit24", &A::phone},
             {"Edit25", &A::objectName},
             {"Edit26", &A::objectAddress},
             {"Edit27", &A::heatingLoad},
             {"Edit28", &A::hotWaterLoad},
             {"Edit29", &A::heatingSupplyTemperature},
             {"Edit30", &A::heatingReturnTemperature},
             {"Edit31", &A::heatingHeadLoss},
             {"Edit34", &A::heatedInletTemperature},
             {"Edit33", &A::heatedOutletTemperature},
             {"Edit32", &A::heatedHeadLoss},
             {"Edit35", &A::maxPressure},
             {"Edit36", &A::maxTemperature},
             {"Edit37", &A::surfaceReserve}},
            {{"ComboBox11", &A::heatingLoadUnit},
             {"ComboBox12", &A::hotWaterLoadUnit},
             {"ComboBox13", &A::heatingHeadLossUnit},
             {"ComboBox14", &A::heatedHeadLossUnit},
             {"ComboBox15", &A::hotWaterConnection},
             {"ComboBox16", &A::maxPressureUnit}},
            {}};
}

// The answers a panel gives when its controls hold these values. A list missing from the
// values is at its prompt; a check box missing is unchecked.
template <class Answers>
Answers answersFrom(const Controls& c)
{
    // Members that the table does not name keep what default construction gives them.
    Answers a;
    const Fields<Answers> f = fieldsOf(static_cast<const Answers*>(nullptr));
    // A control without a value gives an empty text. With only Edit38 set, the individual heat
    // point gets its organisation and every other text stays empty. A key that names no control of
    // this questionnaire is ignored without an error, so a misspelt name looks like an unanswered
    // question.
    for (const auto& [control, field] : f.texts)
        a.*field = c.texts.value(QString::fromLatin1(control));
    // Index and text are looked up separately: ComboBox21 with 2 in chosen but nothing in texts
    // becomes a choice with index 2 and an empty text.
    for (const auto& [control, field] : f.lists)
        a.*field = Choice{c.chosen.value(QString::fromLatin1(control), 0), c.texts.value(QString::fromLatin1(control))};
    for (const auto& [control, field] : f.boxes)
        a.*field = c.checked.value(QString::fromLatin1(control), false);
    return a;
}

// The lists of a questionnaire, by control name.
template <class Answers>
QStringList listsOf()
{
    // The names come in table order, not by number: for the block heat point the first is
    // ComboBox4.
    QStringList names;
    // The temporary table lives through the loop because the range binds directly to its data
    // member. Reached through a function returning a reference, it could be destroyed before the
    // first pass.
    for (const auto& [control, field] : fieldsOf(static_cast<const Answers*>(nullptr)).lists)
        names << QString::fromLatin1(control);
    return names;
}

} // namespace questionnairecontrols
