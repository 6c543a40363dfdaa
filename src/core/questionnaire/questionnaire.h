#pragma once
// The order questionnaires as sheets: one frame shared by the three questionnaires (title,
// date line, customer heading, the questionnaire's own rows, the customer's free text and
// the closing line that tells where to send the form), filled from the answers the customer
// gave. Answers are kept as typed: nothing is converted or checked, except that every list
// must hold a real choice before a sheet is made.

#include "core/base/customerobject.h"
#include "core/report/reportsheet.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <tuple>
#include <variant>
#include <vector>

namespace core {

enum class QuestionnaireKind { IndividualHeatPoint, BlockHeatPoint, PlateHeatExchanger };

// What sets one questionnaire apart in the window and on its sheet.
struct QuestionnaireKindFacts {
    QuestionnaireKind kind;
    QStringView caption; // of the questionnaire window showing it
    QStringView sheetName;
    QStringView title;           // row 1 of the sheet
    int emptyRowsBeforeFreeText; // between the questionnaire's own rows and the customer's free text
    int emptyRowsBeforeClosing;  // between the free text and the closing line
};

// The questionnaires, in the order of the main window's menu, and the facts of each.
QList<QuestionnaireKind> questionnaireKinds();
const QuestionnaireKindFacts& questionnaireFacts(QuestionnaireKind kind);

// The caption of the questionnaire window showing a questionnaire.
QString questionnaireCaption(QuestionnaireKind kind);

// A list's answer: the chosen item (0 is the list's prompt: nothing chosen) and its text.
struct Choice {
    int item = 0;
    QString text;
    bool operator==(const Choice&) const = default;
};

// The item "Другое" of the lists that have a free-text alternative beside them.
inline constexpr int kOtherItem = 4;

// What every questionnaire asks first, and what it ends with.
struct QuestionnaireCommon {
    QString organisation;  // "Организация (предприятие)"
    QString head;          // "ФИО руководителя"
    QString filledBy;      // "ФИО, должность заполнившего опросный лист"
    QString phone;         // "Контактный телефон, факс"
    QString objectName;    // "Наименование объекта"
    QString objectAddress; // "Адрес объекта"
    QStringList freeText;  // the customer's own text, line by line as it was shown
    QDateTime filledAt;
    bool operator==(const QuestionnaireCommon&) const = default;
};

// Which answer of every questionnaire takes which field of the current object when the window
// opens: the object's name and address, the customer as the organisation, the contact as the
// contact telephone (the person to reach).
struct ObjectAnswer {
    ObjectField field;
    QString QuestionnaireCommon::*answer;
};
inline constexpr ObjectAnswer kObjectAnswers[] = {
    {ObjectField::Name, &QuestionnaireCommon::objectName},
    {ObjectField::Address, &QuestionnaireCommon::objectAddress},
    {ObjectField::Customer, &QuestionnaireCommon::organisation},
    {ObjectField::Contact, &QuestionnaireCommon::phone},
};

// Individual heat point (ИТП).
struct IndividualHeatPointAnswers : QuestionnaireCommon {
    QString flats, floors, entrances;
    Choice objectKind;
    QString otherObjectKind; // stands for the list's answer when "Другое" is chosen
    Choice heatCarrier;
    Choice heatSource;
    QString otherHeatSource; // stands for the list's answer when "Другое" is chosen
    QString networkSupplyTemperature, networkReturnTemperature;
    QString inletPressureDifference;
    Choice inletPressureDifferenceUnit;
    Choice heatingSystem;
    QString heatingStaticPressure;
    QString heatingDesignOutdoorTemperature;
    QString heatingPipeDiameter;
    Choice hotWaterSystem;
    QString hotWaterTemperature;
    Choice circulation;
    QString mainsPressure;
    Choice mainsPressureUnit;
    QString hotWaterPipeDiameter;
    bool heatMeter = false;
    QString heatMeterMaker;
    bool pcControl = false;
    QString roomLength, roomWidth, roomHeight;
    QString doorwayWidth, doorwayHeight;
    bool operator==(const IndividualHeatPointAnswers&) const = default;
};

// Block heat point (БТП).
struct BlockHeatPointAnswers : QuestionnaireCommon {
    QString heatingLoad;
    Choice heatingLoadUnit;
    QString hotWaterLoad;
    Choice hotWaterLoadUnit;
    Choice heatingMedium;
    QString supplyTemperature, returnTemperature;
    QString supplyPressure;
    Choice supplyPressureUnit;
    QString returnPressure;
    Choice returnPressureUnit;
    Choice heatingSystem;
    Choice heatingSystemType;
    Choice hotWaterSystem;
    QString hotWaterTemperature;
    QString mainsPressure;
    Choice mainsPressureUnit;
    Choice circulation;
    bool heatMeter = false;
    QString heatMeterMaker;
    bool heatingControl = false;
    bool offHoursSetback = false;
    bool hotWaterTemperatureControl = false;
    bool circulationPumpTimer = false;
    QString roomLength, roomWidth, roomHeight;
    QString doorwayWidth, doorwayHeight;
    bool operator==(const BlockHeatPointAnswers&) const = default;
};

// Plate heat exchanger.
struct PlateHeatExchangerAnswers : QuestionnaireCommon {
    QString heatingLoad;
    Choice heatingLoadUnit;
    QString hotWaterLoad;
    Choice hotWaterLoadUnit;
    QString heatingSupplyTemperature, heatingReturnTemperature;
    QString heatingHeadLoss;
    Choice heatingHeadLossUnit;
    QString heatedInletTemperature, heatedOutletTemperature;
    QString heatedHeadLoss;
    Choice heatedHeadLossUnit;
    Choice hotWaterConnection;
    QString maxPressure;
    Choice maxPressureUnit;
    QString maxTemperature;
    QString surfaceReserve;
    bool operator==(const PlateHeatExchangerAnswers&) const = default;
};

// The answers of any questionnaire: one answers type per questionnaire, in the order of the main
// window's menu. A questionnaire is registered here and in questionnaireDefinitions().
using QuestionnaireAnswers = std::variant<IndividualHeatPointAnswers, BlockHeatPointAnswers, PlateHeatExchangerAnswers>;

// A list of a questionnaire: its items (the prompt first) and whether it applies; every one must
// hold a real choice where it applies.
template <class Answers>
struct QuestionnaireList {
    Choice Answers::*field;
    QStringList items;
    bool (*applies)(const Answers&) = nullptr; // whether the answers given ask for it; none: always
};

// A text answer of a questionnaire that starts with a sample of what it asks for (the
// customer's organisation, names, telephone, the object's name and address, a maker): where
// the sample is still there when the questionnaire is made, the user is asked about it. Where
// the answer applies: none, always.
template <class Answers>
struct QuestionnaireText {
    QString Answers::*field;
    bool (*applies)(const Answers&) = nullptr;
};

struct QuestionnaireRow; // a row of a questionnaire's own part of its sheet (questionnaire.cpp)

// What the core knows of one questionnaire beside its answers type.
template <class Answers>
struct QuestionnaireDefinition {
    using AnswersType = Answers;
    QuestionnaireKindFacts facts;
    std::vector<QuestionnaireList<Answers>> lists;   // in the order the questionnaire asks them
    std::vector<QuestionnaireText<Answers>> texts;   // its text answers with a sample, in the order asked
    QList<QuestionnaireRow> (*rows)(const Answers&); // its own rows, from the customer heading's first line
};

template <class Answers>
struct QuestionnaireDefinitionsOf;
template <class... Answers>
struct QuestionnaireDefinitionsOf<std::variant<Answers...>> {
    using type = std::tuple<QuestionnaireDefinition<Answers>...>;
};
using QuestionnaireDefinitions = QuestionnaireDefinitionsOf<QuestionnaireAnswers>::type;

// The table of questionnaires: a definition per answers type of QuestionnaireAnswers.
const QuestionnaireDefinitions& questionnaireDefinitions();
template <class Answers>
const QuestionnaireDefinition<Answers>& definitionOf()
{
    return std::get<QuestionnaireDefinition<Answers>>(questionnaireDefinitions());
}

// The list of a questionnaire that a list answer is chosen in; none for a field that is no list
// of it.
template <class Answers>
const QuestionnaireList<Answers>* questionnaireList(Choice Answers::*field)
{
    for (const QuestionnaireList<Answers>& list : definitionOf<Answers>().lists)
        if (list.field == field)
            return &list;
    return nullptr;
}

// The empty answers of a questionnaire, and the questionnaire answers are of.
QuestionnaireAnswers emptyAnswers(QuestionnaireKind kind);
QuestionnaireKind kindOf(const QuestionnaireAnswers& answers);

// Calls f with an empty answer record of the questionnaire: f(IndividualHeatPointAnswers{}) and
// so on, so that one generic body serves every questionnaire.
template <class F>
decltype(auto) withAnswersOf(QuestionnaireKind kind, F&& f)
{
    return std::visit(std::forward<F>(f), emptyAnswers(kind));
}

// The item "Независимая" of the block heat point's heating system list: an independent system
// has no elevator or mixing pumps, so the list of those ("С элеваторным узлом", "С насосами
// смешения") does not apply to it.
inline constexpr int kIndependentHeatingItem = 1;

// Whether the block heat point's elevator/mixing-pump list applies to the heating system chosen
// (by its item): not to an independent system; to a dependent one, or while none is chosen.
constexpr bool heatingSystemTypeApplies(int heatingSystemItem)
{
    return heatingSystemItem != kIndependentHeatingItem;
}

// The message of a generate button when a list still shows its prompt; the second line names
// the first such list by what the user sees beside it: its label, or the caption of its group
// where it has no label.
extern const QString kNotAllItemsChosen;
QString notAllItemsChosen(const QString& label);
QString notAllItemsChosenInGroup(const QString& groupCaption);

// The lists that apply and still show their prompt: their places among the questionnaire's
// lists (QuestionnaireDefinition::lists).
QList<int> unchosenLists(const QuestionnaireAnswers& answers);
// True when every list of the questionnaire that applies holds a real choice.
bool allListsChosen(const QuestionnaireAnswers& answers);

// The text answers that apply and still hold their sample, as `samples` (the answers the window
// started with, of the same questionnaire) has it: their places among the questionnaire's texts
// (QuestionnaireDefinition::texts).
QList<int> samplesLeft(const QuestionnaireAnswers& answers, const QuestionnaireAnswers& samples);
// The question asked about them, naming each by its label.
QString samplesLeftQuestion(const QStringList& labels);

// "Дата заполнения dd.MM.yyyy время заполнения H:mm:ss".
QString questionnaireDateLine(const QDateTime& moment);

// The closing line of every questionnaire sheet, in capitals, with the maker's fax number
// and questionnaire e-mail address.
QString questionnaireClosingLine();

// The filled sheet. The lists are not checked here (see allListsChosen).
// Whether a sheet ends with the closing line that tells the customer where to send it: the
// customer's own form does; a form handed back inside a commercial proposal does not.
enum class SendingInstructions { Given, LeftOut };
ReportSheet buildQuestionnaireSheet(const QuestionnaireAnswers& answers,
                                    SendingInstructions instructions = SendingInstructions::Given);

} // namespace core
