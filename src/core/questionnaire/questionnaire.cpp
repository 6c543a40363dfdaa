/*
 * Describes the three questionnaires in one table and derives from it the captions, the checks for
 * unchosen lists and leftover sample texts, and the report sheets. The answers travel as a
 * variant; std::visit finds the type held, and definitionOf gives the definition for it. For a
 * sheet, the definition's row builder turns the answers into rows, and frameSheet places them
 * between the shared heading and the free text. The checks return places in the definition's lists
 * and texts, so the order of those entries is part of their result. The table is built once, at
 * its first use.
 */
#include "core/questionnaire/questionnaire.h"

#include "core/base/clock.h"
#include "core/base/units.h"
#include "core/maker/makertexts.h"

#include <algorithm>
#include <optional>

namespace core {

// The two messages below begin with this text and add a second line that names the place.
const QString kNotAllItemsChosen = QStringLiteral("Выбраны не все пункты!");

// The arg call binds before the +, so it fills the second literal alone. A label X gives the
// constant text, a line break and then a line that ends in «X».
QString notAllItemsChosen(const QString& label)
{
    return kNotAllItemsChosen + QStringLiteral("\nНе выбрано: «%1».").arg(label);
}

// The same form for a list that is pointed out by the caption of its group instead of a label of
// its own.
QString notAllItemsChosenInGroup(const QString& groupCaption)
{
    return kNotAllItemsChosen + QStringLiteral("\nНе выбрано в группе «%1».").arg(groupCaption);
}

namespace {

// How a row of the sheet spans its columns.
enum class Span {
    Separate, // label in A, answer in B, unit (if any) in C
    AnswerBC, // label in A, answer across B:C
    LabelAB,  // long label across A:B, answer in C
    Full,     // one text across A:C
};

} // namespace

// Stands in core itself, while Span is in the unnamed namespace, so that declarations outside this
// source can name the type. The helpers below fill it by position, so the order of its members is
// part of their contract.
struct QuestionnaireRow {
    QString a;
    std::optional<QString> b; // nothing: the cell is not written
    std::optional<QString> c;
    Span span = Span::Separate;
    bool heading = false; // centred; every other row is left-aligned
};

namespace {

using Row = QuestionnaireRow;

// The only helper that sets the last member, which writeRow turns into centring.
Row heading(const QString& text)
{
    return {text, {}, {}, Span::Full, true};
}
Row full(const QString& text)
{
    return {text, {}, {}, Span::Full, false};
}
// C is left unwritten here, whereas answerUnit writes it even when the unit is an empty string.
Row answer(const QString& label, const QString& value)
{
    return {label, value, {}, Span::Separate, false};
}
Row answerUnit(const QString& label, const QString& value, const QString& unit)
{
    return {label, value, unit, Span::Separate, false};
}
// The value goes to B, the left cell of the merged pair, which gives it the width of both columns.
Row answerBC(const QString& label, const QString& value)
{
    return {label, value, {}, Span::AnswerBC, false};
}
// b stays nothing because B lies under the merged label.
Row labelAB(const QString& label, const QString& value)
{
    return {label, {}, value, Span::LabelAB, false};
}

// The chosen item of a list, or the free-text answer beside it when "Другое" is chosen.
QString listOrOther(const Choice& list, const QString& other)
{
    // The free text counts only while the list stands at kOtherItem; a text left in the other
    // field after a different choice is ignored. The definitions below use the same test to decide
    // whether that field applies.
    return list.item == kOtherItem ? other : list.text;
}

// The customer heading's lines (the frame writes the heading itself).
QList<Row> customerRows(const QuestionnaireCommon& a)
{
    // These become rows 4 to 7 of each sheet, because the three row builders put them first.
    return {
        answerBC(QStringLiteral("Организация (предприятие)"), a.organisation),
        answerBC(QStringLiteral("ФИО руководителя"), a.head),
        answerBC(QStringLiteral("ФИО, должность заполнившего опросный лист"), a.filledBy),
        answerBC(QStringLiteral("Контактный телефон, факс"), a.phone),
    };
}

// Joins the values into one cell text with a leading space: 6, 4 and 3 give " 6 / 4 / 3". An empty
// value keeps its place, so a missing middle one shows as a gap between two slashes.
QString dimensions(std::initializer_list<QString> values)
{
    QStringList parts(values);
    return QStringLiteral(" ") + parts.join(QStringLiteral(" / "));
}

// Gives 32 rows for any answers, 4 from customerRows and 28 of its own, since each condition swaps
// one row for another. frameSheet counts the rows it receives, so a row can be added here without
// adjusting a row number elsewhere.
QList<Row> individualHeatPointRows(const IndividualHeatPointAnswers& a)
{
    // The order is that of the sheet. The network temperatures are joined by hand, without the
    // leading space that dimensions would add. Without a heat meter the row keeps its B:C merge
    // but has no value, so heatMeterMaker is not printed.
    return customerRows(a)
        + QList<Row>{
            heading(QStringLiteral("СВЕДЕНИЯ ОБ ОБЪЕКТЕ")),
            answerBC(QStringLiteral("Наименование объекта"), a.objectName),
            answerBC(QStringLiteral("Адрес объекта"), a.objectAddress),
            answer(QStringLiteral("Количество квартир"), a.flats),
            answer(QStringLiteral("Количество этажей"), a.floors),
            answer(QStringLiteral("Количество подъездов"), a.entrances),
            answerBC(QStringLiteral("Вид объекта регулирования"), listOrOther(a.objectKind, a.otherObjectKind)),
            heading(QStringLiteral("РЕГУЛИРУЮЩАЯ СРЕДА")),
            answer(QStringLiteral("Вид теплоносителя"), a.heatCarrier.text),
            answerBC(QStringLiteral("Тип теплоисточника"), listOrOther(a.heatSource, a.otherHeatSource)),
            answerBC(QStringLiteral("Температурный график тепловой сети на вводе в объект"),
                     a.networkSupplyTemperature + QStringLiteral(" / ") + a.networkReturnTemperature),
            answerUnit(QStringLiteral("Перепад давления между под. и обр. трубопроводами на вводе"),
                       a.inletPressureDifference, a.inletPressureDifferenceUnit.text),
            heading(QStringLiteral("  СВЕДЕНИЯ О СИСТЕМАХ ТЕПЛОСНАБЖЕНИЯ ОБЪЕКТА")),
            answerBC(QStringLiteral("Вид системы отопления"), a.heatingSystem.text),
            labelAB(QStringLiteral("Стат. давление системы отопления относительно теплопункта, м.вод.сб."),
                    a.heatingStaticPressure),
            labelAB(QStringLiteral("Расчетная температура наружного воздуха для системы отопления, С"),
                    a.heatingDesignOutdoorTemperature),
            labelAB(QStringLiteral("Ду трубопроводов в месте монтажа клапанов для системы отопления"),
                    a.heatingPipeDiameter),
            answerBC(QStringLiteral("Вид системы ГВС"), a.hotWaterSystem.text),
            answerBC(QStringLiteral("Температура горячей воды, С"), a.hotWaterTemperature),
            answerBC(QStringLiteral("Наличие циркуляции в системе ГВС"), a.circulation.text),
            answerUnit(QStringLiteral("Давление на вводе водопровода"), a.mainsPressure, a.mainsPressureUnit.text),
            labelAB(QStringLiteral("Ду трубопроводов в месте монтажа клапанов для системы ГВС"),
                    a.hotWaterPipeDiameter),
            heading(QStringLiteral("ДОПОЛНИТЕЛЬНЫЕ СВЕДЕНИЯ")),
            a.heatMeter ? answerBC(QStringLiteral("Прибор учета тепловой энергии производства:"), a.heatMeterMaker)
                        : Row{QStringLiteral("Без приборов учета тепловой энергии"), {}, {}, Span::AnswerBC, false},
            full(a.pcControl
                     ? QStringLiteral("C организацей контроля систем регулирования с ПК, находящейся на объекте")
                     : QStringLiteral("Без организации контроля систем регулирования с ПК, находящейся на объекте")),
            labelAB(QStringLiteral("Габариты помещения для установки (Длинна/Ширина/Высота) в метрах"),
                    dimensions({a.roomLength, a.roomWidth, a.roomHeight})),
            labelAB(QStringLiteral("Мин. габариты проемов для доставки к месту установки (ширина/высота) в метрах"),
                    dimensions({a.doorwayWidth, a.doorwayHeight})),
            heading(QStringLiteral("ПРЕДЛОЖЕНИЕ ЗАКАЗЧИКА ПО СИСТЕМАМ РЕГУЛИРОВАНИЯ")),
        };
}

// Gives 27 rows, 4 from customerRows and 23 of its own; the check answers change the wording or
// layout of a row, not the count.
QList<Row> blockHeatPointRows(const BlockHeatPointAnswers& a)
{
    // The heating system type goes into the unit column only while heatingSystemTypeApplies
    // accepts the chosen system. Otherwise C stays unwritten, so a type picked before the system
    // was changed does not reach the sheet. The definition of the type list uses the same test,
    // which keeps the check for unchosen lists and the sheet in step.
    return customerRows(a)
        + QList<Row>{
            answerBC(QStringLiteral("Наименование объекта"), a.objectName),
            answerBC(QStringLiteral("Адрес объекта"), a.objectAddress),
            heading(QStringLiteral("ТЕПЛОВЫЕ НАГРУЗКИ")),
            answerUnit(QStringLiteral("Тепловая нагрузка на отопление"), a.heatingLoad, a.heatingLoadUnit.text),
            answerUnit(QStringLiteral("Тепловая нагрузка на горячее водоснабжение"), a.hotWaterLoad,
                       a.hotWaterLoadUnit.text),
            answer(QStringLiteral("Греющая среда"), a.heatingMedium.text),
            answer(QStringLiteral("Температурный график"), dimensions({a.supplyTemperature, a.returnTemperature})),
            answerUnit(QStringLiteral("Давление в подающей линии"), a.supplyPressure, a.supplyPressureUnit.text),
            answerUnit(QStringLiteral("Давление в обратной линии"), a.returnPressure, a.returnPressureUnit.text),
            heatingSystemTypeApplies(a.heatingSystem.item)
                ? answerUnit(QStringLiteral("Система отопления"), a.heatingSystem.text, a.heatingSystemType.text)
                : answer(QStringLiteral("Система отопления"), a.heatingSystem.text),
            answer(QStringLiteral("Система горячего водонабжения"), a.hotWaterSystem.text),
            answer(QStringLiteral("Температура горячей воды, С"), a.hotWaterTemperature),
            answerUnit(QStringLiteral("Давление на вводе водопровода"), a.mainsPressure, a.mainsPressureUnit.text),
            answer(QStringLiteral("Наличие циркуляции в системе"), a.circulation.text),
            heading(QStringLiteral("ДОПОЛНИТЕЛЬНЫЕ ПАРАМЕТРЫ")),
            a.heatMeter ? answerBC(QStringLiteral("Прибор учета произодства"), a.heatMeterMaker)
                        : full(QStringLiteral("Без приборов учета.")),
            full(a.heatingControl ? QStringLiteral("С автоматической системой регулирования в системе отопления.")
                                  : QStringLiteral("Без автоматической системой регулирования в системе отопления.")),
            full(
                a.offHoursSetback
                    ? QStringLiteral("С автоматическоим снижением расхода тепла на отопление в \"нерабочее\" время.")
                    : QStringLiteral("Без автоматического снижения расхода тепла на отопление в \"нерабочее\" время.")),
            full(a.hotWaterTemperatureControl
                     ? QStringLiteral("С автоматическим поддержанием температуры горячей воды.")
                     : QStringLiteral("Без автоматического поддержания температуры горячей воды.")),
            full(a.circulationPumpTimer
                     ? QStringLiteral("С автоматическим отключением циркуляционных насосов ГВС по времени.")
                     : QStringLiteral("Без автоматического отключения циркуляционных насосов ГВС по времени.")),
            labelAB(QStringLiteral("Габариты помещения для установки (Длинна/Ширина/Высота) в метрах"),
                    dimensions({a.roomLength, a.roomWidth, a.roomHeight})),
            labelAB(QStringLiteral("Мин. габариты проемов для доставки к месту установки (ширина/высота) в метрах"),
                    dimensions({a.doorwayWidth, a.doorwayHeight})),
            heading(QStringLiteral("ДОПОЛНИТЕЛЬНЫЕ ТРЕБОВАНИЯ")),
        };
}

// The only builder of the three without a condition: 4 rows from customerRows and 19 of its own
// make 23.
QList<Row> plateHeatExchangerRows(const PlateHeatExchangerAnswers& a)
{
    // The head loss label occurs twice with the same wording, first for the heating side and then
    // for the heated side; only the headings above the rows tell them apart on the sheet.
    return customerRows(a)
        + QList<Row>{
            answerBC(QStringLiteral("Наименование объекта"), a.objectName),
            answerBC(QStringLiteral("Адрес объекта"), a.objectAddress),
            heading(QStringLiteral("ТЕПЛОНОСИТЕЛЬ")),
            answerUnit(QStringLiteral("Тепловая нагрузка на отопление"), a.heatingLoad, a.heatingLoadUnit.text),
            answerUnit(QStringLiteral("Тепловая нагрузка на горячее водоснабжение"), a.hotWaterLoad,
                       a.hotWaterLoadUnit.text),
            heading(QStringLiteral("ГРЕЮЩАЯ СРЕДА")),
            answer(QStringLiteral("Температура в подающем трубопроводе, С"), a.heatingSupplyTemperature),
            answer(QStringLiteral("Температура в обратном трубопроводе, С"), a.heatingReturnTemperature),
            answerUnit(QStringLiteral("Допустимые потери напора в теплообменнике"), a.heatingHeadLoss,
                       a.heatingHeadLossUnit.text),
            heading(QStringLiteral("НАГРЕВАЕМАЯ СРЕДА")),
            answer(QStringLiteral("Начальна температура, С"), a.heatedInletTemperature),
            answer(QStringLiteral("Конечная температура, С"), a.heatedOutletTemperature),
            answerUnit(QStringLiteral("Допустимые потери напора в теплообменнике"), a.heatedHeadLoss,
                       a.heatedHeadLossUnit.text),
            heading(QStringLiteral("ТРЕБОВАНИЯ К ТЕПЛООБМЕННИКУ")),
            answer(QStringLiteral("Схема присодинения ГВС к тепловым сетям"), a.hotWaterConnection.text),
            answerUnit(QStringLiteral("Максимальное рабочее давление"), a.maxPressure, a.maxPressureUnit.text),
            answer(QStringLiteral("Максимальная рабочаа температура, С"), a.maxTemperature),
            answer(QStringLiteral("Запас теплообменника по поверхности, не менее %"), a.surfaceReserve),
            heading(QStringLiteral("ДОПОЛНИТЕЛЬНЫЕ ТРЕБОВАНИЯ")),
        };
}

// 'C' and 5 give "C5"; rows are counted from 1.
QString cell(char column, int row)
{
    return QLatin1Char(column) + QString::number(row);
}

// 'B', 'C' and 5 give "B5:C5", the form passed to MergeRange and AlignRange.
QString rowRange(char first, char last, int row)
{
    return cell(first, row) + QLatin1Char(':') + cell(last, row);
}

// Merges according to the span, aligns, then writes. Each text goes to the leftmost cell of its
// range: A for labels and full texts, B for an answer across B:C.
void writeRow(ReportSheet& sheet, int row, const Row& r)
{
    switch (r.span) {
    case Span::Separate:
        break;
    case Span::AnswerBC:
        sheet.MergeRange(rowRange('B', 'C', row));
        break;
    case Span::LabelAB:
        sheet.MergeRange(rowRange('A', 'B', row));
        break;
    case Span::Full:
        sheet.MergeRange(rowRange('A', 'C', row));
        break;
    }
    // Covers all three columns whatever the span is, so a unit in C is aligned like the label in
    // A.
    sheet.AlignRange(rowRange('A', 'C', row), r.heading ? HAlign::Center : HAlign::Left);
    sheet.SetCellText(cell('A', row), r.a);
    // Tests whether a value is present, not whether it has characters: an empty answer still
    // writes its cell, a row without b does not touch B.
    if (r.b)
        sheet.SetCellText(cell('B', row), *r.b);
    if (r.c)
        sheet.SetCellText(cell('C', row), *r.c);
}

// The frame shared by the three sheets, around the questionnaire's own rows.
ReportSheet frameSheet(const QuestionnaireKindFacts& facts, const QList<Row>& own, const QuestionnaireCommon& answers,
                       SendingInstructions instructions)
{
    // Rows 1 to 3 are the same in the three sheets apart from their texts, and the own rows begin
    // at 4. Positions below that are counted from what has been written, not taken from fixed
    // numbers.
    ReportSheet sheet = OpenReportSheet();
    sheet.SetSheetName(facts.sheetName.toString());
    setSheetDefaults(sheet);
    sheet.setLongTextsWrap(true); // every answer stays readable, however long

    sheet.AlignRange(QStringLiteral("A1:C1"), HAlign::Center);
    sheet.MergeRange(QStringLiteral("A1:C1"));
    sheet.SetCellText(QStringLiteral("A1"), facts.title.toString());

    sheet.AlignRange(QStringLiteral("A2:C2"), HAlign::Center);
    sheet.MergeRange(QStringLiteral("A2:C2"));
    sheet.SetCellText(QStringLiteral("A2"), questionnaireDateLine(answers.filledAt));

    sheet.MergeRange(QStringLiteral("A3:C3"));
    sheet.AlignRange(QStringLiteral("A3:C3"), HAlign::Center);
    sheet.SetCellText(QStringLiteral("A3"), QStringLiteral("СВЕДЕНИЯ О ЗАКАЗЧИКЕ"));

    // After the loop, row is the first row below the own rows: 23 of them fill rows 4 to 26 and
    // leave it at 27.
    int row = 4;
    for (const Row& r : own)
        writeRow(sheet, row++, r);

    // With row at 27 and one empty row, the free text starts at row 28. Because the gap is counted
    // from the last own row, nothing here changes when a builder returns more or fewer rows.
    const int firstFreeTextRow = row + facts.emptyRowsBeforeFreeText;
    const int lines = static_cast<int>(answers.freeText.size());
    for (int i = 0; i < lines; ++i) {
        const int freeRow = firstFreeTextRow + i;
        sheet.MergeRange(rowRange('A', 'C', freeRow));
        sheet.AlignRange(rowRange('A', 'C', freeRow), HAlign::Left);
        sheet.SetCellText(cell('A', freeRow), answers.freeText.at(i));
    }

    // Without the instructions the sheet ends with the last line of free text, or with the own
    // rows if there is none.
    if (instructions == SendingInstructions::Given) {
        // With the free text starting at row 28, two lines and two empty rows, the closing line
        // stands in row 28 + 2 + 2 = 32. With no lines both gaps run together below the own rows.
        const int footer = firstFreeTextRow + lines + facts.emptyRowsBeforeClosing;
        sheet.MergeRange(rowRange('A', 'C', footer));
        sheet.AlignRange(rowRange('A', 'C', footer), HAlign::Center);
        sheet.SetCellText(cell('A', footer), questionnaireClosingLine());
    }

    // A merged A:C line gets 70 + 20 + 31 = 121 width units, an A:B label 90 and a B:C answer 51.
    sheet.SetColumnWidth(QStringLiteral("A1"), 70);
    sheet.SetColumnWidth(QStringLiteral("B1"), 20);
    sheet.SetColumnWidth(QStringLiteral("C1"), 31);
    return sheet;
}

// Joins the typed and the shared part of the work. The definition is chosen by the answers' type
// at compile time and its row builder gets the full type, while frameSheet sees the same answers
// only as QuestionnaireCommon.
template <class Answers>
ReportSheet sheetOf(const Answers& answers, SendingInstructions instructions)
{
    const QuestionnaireDefinition<Answers>& definition = definitionOf<Answers>();
    return frameSheet(definition.facts, definition.rows(answers), answers, instructions);
}

// The lists of the questionnaire that apply and hold no real choice, by their places.
template <class Answers>
QList<int> listsAtPrompt(const Answers& answers)
{
    QList<int> result;
    const std::vector<QuestionnaireList<Answers>>& lists = definitionOf<Answers>().lists;
    for (int i = 0; i < int(lists.size()); ++i) {
        const QuestionnaireList<Answers>& list = lists[i];
        // The parentheses make .item apply to the answer and not to the member pointer. A list
        // with no condition set applies in all cases; one whose condition fails is passed over
        // even at its prompt. A negative item counts as unchosen, like 0.
        if ((answers.*list.field).item <= 0 && (!list.applies || list.applies(answers)))
            result.append(i);
    }
    return result;
}

// No length is passed, so fromUtf16 reads each text up to its terminating zero. In the definitions
// below the first text of each such list is the prompt, at place 0, the place that listsAtPrompt
// reports as unchosen.
QStringList items(std::initializer_list<const char16_t*> texts)
{
    QStringList list;
    for (const char16_t* text : texts)
        list << QString::fromUtf16(text);
    return list;
}

// The text answers every questionnaire asks first, each with its sample: the customer and the
// object.
template <class Answers>
std::vector<QuestionnaireText<Answers>> customerTexts()
{
    // No entry sets a condition, so these six apply in all cases. They take places 0 to 5 in the
    // result of samplesLeft, and a questionnaire's own texts follow from 6.
    return {{&Answers::organisation}, {&Answers::head},       {&Answers::filledBy},
            {&Answers::phone},        {&Answers::objectName}, {&Answers::objectAddress}};
}

// Lets a definition append its own texts to customerTexts in one expression. The first vector is
// taken by value, so the caller's copy stays as it was and growing it cannot disturb the second.
template <class T>
std::vector<T> operator+(std::vector<T> first, const std::vector<T>& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// The text answers of the questionnaire that apply and equal their samples, by their places.
template <class Answers>
QList<int> textsAtSample(const Answers& answers, const Answers& samples)
{
    QList<int> result;
    const std::vector<QuestionnaireText<Answers>>& texts = definitionOf<Answers>().texts;
    for (int i = 0; i < int(texts.size()); ++i) {
        const QuestionnaireText<Answers>& text = texts[i];
        const QString& sample = samples.*text.field;
        // Only exact equality counts, so one changed character clears the text. Without the test
        // for an empty sample, each unfilled field that has no sample would be reported. A text
        // whose condition fails is passed over, such as the meter maker when there is no heat
        // meter.
        if (!sample.isEmpty() && answers.*text.field == sample && (!text.applies || text.applies(answers)))
            result.append(i);
    }
    return result;
}

// Calls f with the definition of each questionnaire, in the order of the table.
template <class F>
void forEachDefinition(F&& f)
{
    // The definitions differ in type, so an ordinary loop cannot walk them and f has to be
    // callable with each one, as a generic lambda is. f is not forwarded, because it is called
    // more than once.
    std::apply([&f](const auto&... definition) { (f(definition), ...); }, questionnaireDefinitions());
}

} // namespace

// Each element ties together the facts, the lists, the texts and the row builder of one
// questionnaire, so the captions, checks and sheets all draw on the same entry.
const QuestionnaireDefinitions& questionnaireDefinitions()
{
    using I = IndividualHeatPointAnswers;
    using B = BlockHeatPointAnswers;
    using P = PlateHeatExchangerAnswers;
    // The lambda runs once, at the first call, and the static keeps its result to the end of the
    // program, so references into the table stay valid. The unit lists are read at that moment
    // too.
    static const QuestionnaireDefinitions definitions = [] {
        // Fetched once and shared by the entries below, so lists of the same quantity offer the
        // same units.
        const QStringList pressure = unitItems(UnitKind::Pressure);
        const QStringList load = unitItems(UnitKind::Load);
        const QStringList resistance = unitItems(UnitKind::Resistance);
        // The order of lists and texts is the numbering returned by unchosenLists and samplesLeft:
        // in the first element heatCarrier is list 1 and heatSource list 2. In objectKind and
        // heatSource "Другое" stands at place 4, and the conditions of the free texts compare the
        // item with kOtherItem, so that place and the constant have to move together.
        return QuestionnaireDefinitions{
            QuestionnaireDefinition<I>{
                {QuestionnaireKind::IndividualHeatPoint, u"Опросный лист индивидульного теплового пункта",
                 u"Опросник ИТП", u"Опросный лист индивидуального теплового пункта.", 0, 1},
                {{&I::objectKind,
                  items({u"Выберите вид объекта регулирования", u"ИТП", u"ЦТП", u"Технологическое оборудование",
                         u"Другое"})},
                 {&I::heatCarrier, items({u"Выберите вид теплоносителя", u"Вода", u"Пар"})},
                 {&I::heatSource, items({u"Выберите тип теплоисточника", u"ТЭЦ", u"Котельная", u"ЦТП", u"Другое"})},
                 {&I::inletPressureDifferenceUnit, pressure},
                 {&I::heatingSystem,
                  items({u"Выберите вид системы отопления", u"Независимая", u"Зависимая с элеватором",
                         u"Зависимая без элеватора"})},
                 {&I::hotWaterSystem,
                  items({u"Выберите вид системы ГВС", u"Открытая", u"От ЦТП", u"Параллельная",
                         u"Двухступенчатая смешанная"})},
                 {&I::circulation, items({u"Выберите наличие циркуляции", u"Циркуляция есть", u"Циркуляции нет"})},
                 {&I::mainsPressureUnit, pressure}},
                customerTexts<I>()
                    + std::vector<QuestionnaireText<I>>{{&I::otherObjectKind,
                                                         [](const I& a) { return a.objectKind.item == kOtherItem; }},
                                                        {&I::otherHeatSource,
                                                         [](const I& a) { return a.heatSource.item == kOtherItem; }},
                                                        {&I::heatMeterMaker, [](const I& a) { return a.heatMeter; }}},
                individualHeatPointRows},
            QuestionnaireDefinition<B>{
                {QuestionnaireKind::BlockHeatPoint, u"Опросный лист блочного теплового пункта", u"Опросник БТП",
                 u"Опросный лист блочного теплового пункта.", 0, 1},
                {{&B::heatingLoadUnit, load},
                 {&B::hotWaterLoadUnit, load},
                 {&B::heatingMedium, items({u"Выберите среду", u"Вода", u"Пар"})},
                 {&B::supplyPressureUnit, pressure},
                 {&B::returnPressureUnit, pressure},
                 {&B::heatingSystem, items({u"Выберите систему", u"Независимая", u"Зависимая"})},
                 // Not for an independent heating system.
                 {&B::heatingSystemType,
                  items({u"Выберите тип системы", u"С элеваторным узлом", u"С насосами смешения"}),
                  [](const B& a) { return heatingSystemTypeApplies(a.heatingSystem.item); }},
                 {&B::hotWaterSystem,
                  items({u"Выберите тип системы", u"Открытая", u"Параллельная", u"Двухступенчатая смешанная"})},
                 {&B::mainsPressureUnit, pressure},
                 {&B::circulation, items({u"Выберите параметр", u"Да", u"Нет"})}},
                customerTexts<B>()
                    + std::vector<QuestionnaireText<B>>{{&B::heatMeterMaker, [](const B& a) { return a.heatMeter; }}},
                blockHeatPointRows},
            QuestionnaireDefinition<P>{
                {QuestionnaireKind::PlateHeatExchanger, u"Опросный лист пластинчатого теплообменника",
                 u"Опросник теплообменник", u"Опросный лист пластинчатого теплообменника.", 1, 2},
                {{&P::heatingLoadUnit, load},
                 {&P::hotWaterLoadUnit, load},
                 {&P::heatingHeadLossUnit, resistance},
                 {&P::heatedHeadLossUnit, resistance},
                 {&P::hotWaterConnection,
                  items({u"Выберите схему присоединения системы ГВС к тепловым сетям.", u"Параллельная",
                         u"Двухступенчатая смешанная", u"Двухступенчатая последовательная",
                         u"Наличие циркуляционного патрубка для ГВС"})},
                 {&P::maxPressureUnit, pressure}},
                customerTexts<P>(),
                plateHeatExchangerRows},
        };
    }();
    return definitions;
}

// Taken from the table and not from the enumeration, so the order is that of the definitions:
// individual heat point, block heat point, plate heat exchanger.
QList<QuestionnaireKind> questionnaireKinds()
{
    QList<QuestionnaireKind> kinds;
    forEachDefinition([&kinds](const auto& definition) { kinds.append(definition.facts.kind); });
    return kinds;
}

// Searches by a kind known only at run time. The facts have one type in all definitions, which is
// why a plain pointer can hold the match, and it points into the static table, so the returned
// reference outlives the call.
const QuestionnaireKindFacts& questionnaireFacts(QuestionnaireKind kind)
{
    // Starting at the first definition keeps the pointer from being null; a value that matches no
    // definition would get the facts of the individual heat point.
    const QuestionnaireKindFacts* found = &std::get<0>(questionnaireDefinitions()).facts; // every kind has its row
    forEachDefinition([&](const auto& definition) {
        if (definition.facts.kind == kind)
            found = &definition.facts;
    });
    return *found;
}

QString questionnaireCaption(QuestionnaireKind kind)
{
    return questionnaireFacts(kind).caption.toString();
}

// Turns a kind known at run time into an answers type fixed at compile time: the matching
// definition names that type, and a value-initialised object of it goes into the variant.
QuestionnaireAnswers emptyAnswers(QuestionnaireKind kind)
{
    // A variant starts out with its first alternative, which stays in place if no definition
    // matches the kind.
    QuestionnaireAnswers answers;
    forEachDefinition([&](const auto& definition) {
        if (definition.facts.kind == kind)
            answers = typename std::decay_t<decltype(definition)>::AnswersType{};
    });
    return answers;
}

// Works in the other direction from emptyAnswers: the type held by the variant selects the
// definition, and its facts give the kind.
QuestionnaireKind kindOf(const QuestionnaireAnswers& answers)
{
    return std::visit([](const auto& a) { return definitionOf<std::decay_t<decltype(a)>>().facts.kind; }, answers);
}

// The numbers are places in the definition's lists, in ascending order. A result of 0 and 3 for
// the plate heat exchanger means heatingLoadUnit and heatedHeadLossUnit.
QList<int> unchosenLists(const QuestionnaireAnswers& answers)
{
    return std::visit([](const auto& a) { return listsAtPrompt(a); }, answers);
}

// Lists that do not apply are not counted, so a block heat point passes with heatingSystemType at
// its prompt as long as the chosen heating system has no use for it.
bool allListsChosen(const QuestionnaireAnswers& answers)
{
    return unchosenLists(answers).isEmpty();
}

// The samples are passed as answers of the same questionnaire, and each text is compared with the
// same field there. The result holds places in the definition's texts.
QList<int> samplesLeft(const QuestionnaireAnswers& answers, const QuestionnaireAnswers& samples)
{
    return std::visit(
        [&samples](const auto& a) {
            using Answers = std::decay_t<decltype(a)>;
            // get_if gives null when the samples belong to another questionnaire; the result is
            // then an empty list, the same as when no sample text is left.
            const auto* sample = std::get_if<Answers>(&samples);
            return sample ? textsAtSample(a, *sample) : QList<int>();
        },
        answers);
}

// Labels A and B are listed as «A», «B» between the colon and the semicolon. With no labels
// nothing stands between the two, so the question makes sense only for a non-empty list.
QString samplesLeftQuestion(const QStringList& labels)
{
    QStringList named;
    for (const QString& label : labels)
        named << QStringLiteral("«") + label + QStringLiteral("»");
    return QStringLiteral("Поля с образцом текста: ") + named.join(QStringLiteral(", "))
        + QStringLiteral("; оставить как есть?");
}

// Takes the moment as an argument, so frameSheet prints the filling time kept in the answers and
// not the time at which the sheet is built.
QString questionnaireDateLine(const QDateTime& moment)
{
    return QStringLiteral("Дата заполнения ") + shortDate(moment.date()) + QStringLiteral(" время заполнения ")
        + longTime(moment.time());
}

// No separator is added before the fax text, so a space there has to come from the maker text
// itself. toUpper applies to the e-mail address alone.
QString questionnaireClosingLine()
{
    return QStringLiteral("ДАННЫЙ ОПРОСНЫЙ ЛИСТ НАПРАВТЕ ПО ФАКСУ") + makerText(QStringLiteral("questionnaire_fax"))
        + QStringLiteral(" ИЛИ ПО АДРЕСУ ") + makerText(QStringLiteral("questionnaire_email")).toUpper();
}

// The type held by the variant selects the instance of sheetOf. Unchosen lists do not stop the
// building: whatever text such a list holds is written as its answer, so allListsChosen has to be
// asked beforehand where that matters.
ReportSheet buildQuestionnaireSheet(const QuestionnaireAnswers& answers, SendingInstructions instructions)
{
    return std::visit([instructions](const auto& a) { return sheetOf(a, instructions); }, answers);
}

} // namespace core
