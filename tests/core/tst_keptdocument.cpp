// The kept format of documents: a document of each kind (a commercial proposal too) written and
// read back as it was, the typed values it writes beside their texts, every damaged field
// refused with the reason that names it, and format 0 (release 2.03's control states) read
// through the names the windows give.

#include "core/documents/keptdocument.h"
#include "core/selection/selectionlists.h"
#include "teodefaults.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using core::KeptDocument;
using In = core::SelectionInput;

namespace {

// The inputs of a list input as its list shows them: the item and that item's text.
core::InputState chosen(In id, int item, const QString& text = {})
{
    // The order is typed text, item, text of the item. An item outside the list gives an empty
    // text instead of a failure, so an input with an empty list can go through here too. For
    // example chosen(In::Medium, 1) holds no typed text, item 1 and \"Пар\".
    return {text, item, core::selectionListItems(id).value(item)};
}

// A selection as its window gives it: every list shows the text of its chosen item; a number
// the user has not typed (the least load, the steam's dryness and temperature, the drop across
// the control valve) holds the text it starts with.
core::SelectionTexts valveInputs()
{
    core::SelectionTexts texts;
    // Every input gets a state first, so the assignments below need to name only what differs from
    // the start. A row without a default text starts empty.
    for (const core::SelectionInputRow& row : core::kSelectionInputs)
        texts[row.id] = chosen(row.id, 0, row.defaultText ? QString::fromUtf16(row.defaultText) : QString());
    // The second item is chosen here and in several lists below: a reader that lost the item and
    // fell back to the first would not give an equal document.
    texts[In::InletPressure] = chosen(In::InletPressure, 1, QStringLiteral("6"));
    texts[In::OutletPressure] = chosen(In::OutletPressure, 1, QStringLiteral("3"));
    // Only the text is replaced; the item and its text stay as the loop set them.
    texts[In::SupplyTemperature].text = QStringLiteral("150");
    texts[In::ReturnTemperature].text = QStringLiteral("70");
    texts[In::Load] = chosen(In::Load, 1, QStringLiteral("0,5"));
    // A number with a decimal comma and an exponent: the text is kept as typed, and the value
    // written beside it is 1.5.
    texts[In::Resistance] = chosen(In::Resistance, 1, QStringLiteral("1,5E0"));
    texts[In::Medium] = chosen(In::Medium, 1);
    texts[In::PressureBasis] = chosen(In::PressureBasis, 1);
    texts[In::ValvePlace] = chosen(In::ValvePlace, 1);
    return texts;
}

// Answers as the questionnaire window gives them: every list shows the text of its chosen item.
template <class Answers>
Answers shownLists(Answers answers)
{
    // The text has to follow the item, because the reader refuses a list whose text is not that of
    // its item. The callers therefore set their items first and pass the answers through here
    // last.
    for (const auto& list : core::definitionOf<Answers>().lists)
        (answers.*list.field).text = list.items.value((answers.*list.field).item);
    return answers;
}

// Only the family changes with the argument; title, inputs and lines stay the same. The second
// line is empty on purpose of the round trip: an empty line must come back as a line and not
// vanish.
KeptDocument selection(core::SelectionMode family = core::SelectionMode::ControlValve)
{
    return {QStringLiteral("Запорно-регулирующий клапан (ТВУ)"),
            core::KeptSelection{family, valveInputs()},
            {QStringLiteral("Вам подходит ТВУ-25/17 Kvy= 6,30 м3/час"), QString()}};
}

KeptDocument questionnaire()
{
    core::IndividualHeatPointAnswers a;
    a.organisation = QStringLiteral("ООО \"Тепло\"");
    a.objectName = QStringLiteral("Школа № 5");
    a.flats = QStringLiteral("100");
    // The \"other\" item together with the text that belongs to it; in the written document this
    // list is item 4, \"Другое\".
    a.objectKind.item = core::kOtherItem;
    a.otherObjectKind = QStringLiteral("котельная");
    a.heatSource.item = 2;
    a.inletPressureDifferenceUnit.item = 3;
    a.pcControl = true;
    // The free text has an empty line, a no-break space and a final line break. The document keeps
    // all three as they are; only keptAnswers breaks the text into paragraphs.
    return {QStringLiteral("Опросный лист индивидульного теплового пункта"),
            core::KeptQuestionnaire{shownLists(a), QStringLiteral("Первая строка\n\nтретья, с\u00a0пробелом\n")},
            {}};
}

KeptDocument blockHeatPoint()
{
    core::BlockHeatPointAnswers a;
    a.heatingSystem.item = core::kIndependentHeatingItem;
    a.heatMeter = true;
    a.heatMeterMaker = QStringLiteral("Логика");
    // The free text is left empty here, so the round trip covers a questionnaire without one.
    return {QStringLiteral("Опросный лист блочного теплового пункта"), core::KeptQuestionnaire{shownLists(a), {}}, {}};
}

KeptDocument plateHeatExchanger()
{
    core::PlateHeatExchangerAnswers a;
    a.heatingLoad = QStringLiteral("1,2");
    a.heatingLoadUnit.item = 2;
    a.hotWaterConnection.item = 4;
    return {
        QStringLiteral("Опросный лист пластинчатого теплообменника"), core::KeptQuestionnaire{shownLists(a), {}}, {}};
}

KeptDocument study()
{
    // The defaults are those of a study of both systems, which is why writtenValues expects the
    // name of heating with hot water under \"system\".
    core::TeoInputs inputs = testsupport::defaultTeoInputs(core::TeoMode::Both);
    inputs.setItem(core::TeoInput::BuildingType, 1);
    inputs.setText(core::TeoInput::Horizon, QStringLiteral("20,5")); // not a whole number: kept as typed
    return {QStringLiteral("ТЭО: г. Город  ул. Улица д. 10"), core::KeptStudy{inputs}, {QStringLiteral("строка")}};
}

QJsonObject jsonOf(const QString& text)
{
    // Text that does not parse, or is not an object, gives an empty object. A slip in an expected
    // literal therefore shows up as a comparison with {}.
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

QString textOf(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The value with the value at a dotted path set (removed for an undefined value); a number in
// the path is a place in a list.
QJsonValue withAt(const QJsonValue& within, const QStringList& path, const QJsonValue& value)
{
    // JSON values are copies, so a nested value cannot be set in place: each call changes its own
    // level and hands the result up, and the whole way to the root is rebuilt. For
    // inputs.rows.1.document the calls pass the document, \"inputs\", the list \"rows\" and its
    // second row, where the key is set.
    bool place = false;
    const int at = path.first().toInt(&place);
    // A part made of digits is a place only when the value at hand is a list; within an object it
    // is a key like others.
    if (place && within.isArray()) {
        QJsonArray list = within.toArray();
        // The place must exist already: this replaces an element and does not append one.
        list.replace(at, path.size() == 1 ? value : withAt(list.at(at), path.mid(1), value));
        return list;
    }
    // Something that is no object becomes an empty one here, so a path through a missing key
    // creates it.
    QJsonObject object = within.toObject();
    // An undefined value at the end of a path takes the key away; the rows that expect \"нет
    // поля\" are made this way.
    if (path.size() == 1 && value.isUndefined())
        object.remove(path.first());
    else
        object.insert(path.first(), path.size() == 1 ? value : withAt(object.value(path.first()), path.mid(1), value));
    return object;
}
QJsonObject with(const QJsonObject& object, const QStringList& path, const QJsonValue& value)
{
    // The outermost value is an object, so the first part of the path is a key and the result is
    // an object again.
    return withAt(object, path, value).toObject();
}

// Format 0 as a window's control table would name it: each input under "c:" and its key, a
// number's unit list under "u:" and its key.
core::KeptFormat0 format0Names()
{
    core::KeptFormat0 names;
    // The pair is the name of the input's control and the name of its unit list; the second is
    // empty where the number has no unit.
    for (const core::SelectionInputRow& row : core::kSelectionInputs)
        names.selection.insert(core::keptInputKey(row.id),
                               {QStringLiteral("c:") + core::keptInputKey(row.id),
                                row.unitKind ? QStringLiteral("u:") + core::keptInputKey(row.id) : QString()});
    // An input of a study has one control, so the name of a unit list stays empty.
    for (const core::TeoInputRow& row : core::kTeoInputTable)
        names.study.insert(core::keptInputKey(row.id), {QStringLiteral("c:") + core::keptInputKey(row.id), {}});
    // Nothing is entered for the questionnaires, and format0Read relies on that for its last
    // check.
    return names;
}

// The valve as format 0 kept it under those names: release 2.03 had the inputs up to the
// valve's place (not the least load, the steam's state, dryness, temperature and unit, the drop
// across the control valve).
QJsonObject valveOfFormat0()
{
    // The states stand at the top level, with neither \"format\" nor \"inputs\". A document
    // without \"format\" is taken for format 0. The product is named by \"mode\", and \"ТВУ\" is
    // read as the control valve.
    QJsonObject states{{QStringLiteral("mode"), QStringLiteral("ТВУ")}};
    const core::SelectionTexts texts = valveInputs();
    for (const core::SelectionInputRow& row : core::kSelectionInputs) {
        // The comparison relies on the order of the enumeration: the inputs that format 0 lacks
        // come after the valve's place. An input added before it would wrongly appear in this
        // document.
        if (row.id > In::ValvePlace)
            continue;
        const QString key = core::keptInputKey(row.id);
        // One object serves two cases: for a list input it is the state of the list itself, for a
        // number with a unit it is the state of the unit list.
        const QJsonObject choice{{QStringLiteral("item"), texts[row.id].item},
                                 {QStringLiteral("text"), texts[row.id].itemText}};
        if (row.kind == core::ControlKind::List) {
            states.insert(QStringLiteral("c:") + key, choice);
            continue;
        }
        // Format 0 has only the text of a number, without the typed value. The load becomes two
        // controls: \"c:load\" with the text \"0,5\" and \"u:load\" with item 1 and \"МВт\".
        states.insert(QStringLiteral("c:") + key, QJsonObject{{QStringLiteral("text"), texts[row.id].text}});
        if (row.unitKind)
            states.insert(QStringLiteral("u:") + key, choice);
    }
    return states;
}

KeptDocument proposal()
{
    core::KeptProposal p;
    p.number = QStringLiteral("2024-007");
    p.formed = QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3));
    // The terms in the fourth place have a line break and must keep it, while the manager's name
    // further down is a field of one line and is refused with a break.
    p.terms = {{550},
               {2000},
               45,
               QStringLiteral("Срок поставки: 20 дней.\nОплата: 100 %."),
               QStringLiteral("Иванов И. И."),
               QStringLiteral("Менеджер"),
               QStringLiteral("+7 (000) 000-00-11"),
               QStringLiteral("ivanov@dorkan.example")};
    p.priceList = 3;
    // A price is a whole number of kopecks, so 1234560 stands for 12345.60 roubles. Rows with no
    // price hold std::nullopt, which is not a price of 0. The last row has the largest price there
    // may be; the damaged row \"a price above the largest\" goes beyond it.
    p.rows = {{12, 2, true, QStringLiteral("ТВУ-25/17"), 2, 1234560, QStringLiteral("компл."), false},
              {13, 1, false, {}, 1, std::nullopt, {}, false},
              {14, 1, true, QStringLiteral("ЭНС-03"), 3, std::nullopt, QStringLiteral("шт."), true},
              {15, 4, true, QStringLiteral("ЛДН-32.6,3.1.1"), 1, core::kMaxAmount, QStringLiteral("шт."), true}};
    // The line is kept as text. It is not worked out from the rows, and its total does not agree
    // with them, yet the document is read back.
    return {QStringLiteral("КП № 2024-007"), p, {QStringLiteral("Итого с НДС: 1 234,56 руб.")}};
}

} // namespace

// The tests share no state: each makes its own documents with the helpers above. A change to a
// helper reaches several of them at once, since the round trip, the damaged rows, the version 1
// reading and the format 0 reading start from the same selection.
class TestKeptDocument : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writtenAndReadBack_data()
    {
        QTest::addColumn<KeptDocument>("document");
        QTest::addColumn<QString>("kind");
        // What the document is about within its kind: the family of a selection or the
        // questionnaire's own name. It is empty for a study and a proposal, which have no such
        // division.
        QTest::addColumn<QString>("subject");
        QTest::newRow("hydroelevator") << selection(core::SelectionMode::Hydroelevator) << "selection"
                                       << "hydroelevator";
        QTest::newRow("control valve") << selection() << "selection"
                                       << "controlValve";
        QTest::newRow("mixing valve") << selection(core::SelectionMode::MixingValve) << "selection"
                                      << "mixingValve";
        QTest::newRow("regulator") << selection(core::SelectionMode::Regulator) << "selection"
                                   << "regulator";
        QTest::newRow("individual heat point") << questionnaire() << "questionnaire"
                                               << "individualHeatPoint";
        QTest::newRow("block heat point") << blockHeatPoint() << "questionnaire"
                                          << "blockHeatPoint";
        QTest::newRow("plate heat exchanger") << plateHeatExchanger() << "questionnaire"
                                              << "plateHeatExchanger";
        QTest::newRow("study") << study() << "feasibility"
                               << "";
        QTest::newRow("proposal") << proposal() << "proposal"
                                  << "";
    }
    void writtenAndReadBack()
    {
        QFETCH(KeptDocument, document);
        QFETCH(QString, kind);
        QFETCH(QString, subject);
        // The title and the lines travel beside the JSON in the kept text; only the inputs are
        // inside it. That is why a key \"lines\" within the JSON is refused as unknown.
        const core::KeptText text = core::writeKeptDocument(document);
        QCOMPARE(text.kind, kind);
        QCOMPARE(text.title, document.title);
        QCOMPARE(text.lines, document.lines);
        const QJsonObject json = jsonOf(text.inputs);
        QCOMPARE(json.value(QStringLiteral("format")).toInt(), core::kKeptFormatVersion);
        QCOMPARE(core::keptSubject(document), subject);
        // The same subject has to stand in the JSON, under a key that depends on the kind:
        // \"family\" for a selection, \"questionnaire\" for a questionnaire.
        if (!subject.isEmpty())
            QCOMPARE(json.value(kind == QLatin1String("selection") ? QStringLiteral("family")
                                                                   : QStringLiteral("questionnaire"))
                         .toString(),
                     subject);
        const core::Result<KeptDocument> read = core::readKeptDocument(text);
        // The reason is printed when the reading fails, and the test stops here, before the result
        // is dereferenced.
        QVERIFY2(read, qPrintable(read.reason()));
        QCOMPARE(*read, document);
        // Writing what was read must give the same text again, so opening and saving an unchanged
        // document does not alter it.
        QCOMPARE(core::writeKeptDocument(*read), text);
    }

    // Each input under its key, as a typed value beside the text it came from.
    void writtenValues()
    {
        const QJsonObject valve = jsonOf(core::writeKeptDocument(selection()).inputs).value(u"inputs").toObject();
        // The whole object is compared, so an extra key would fail as well. The typed \"0,5\" has
        // a decimal comma, the value is the JSON number 0.5, and the unit keeps both its item and
        // its text.
        QCOMPARE(
            valve.value(u"load").toObject(),
            jsonOf(QStringLiteral("{\"text\": \"0,5\", \"value\": 0.5, \"unit\": {\"item\": 1, \"text\": \"МВт\"}}")));
        QCOMPARE(valve.value(u"resistance").toObject().value(u"value").toDouble(), 1.5);
        QCOMPARE(valve.value(u"supplyTemperature").toObject(),
                 jsonOf(QStringLiteral("{\"text\": \"150\", \"value\": 150}")));
        // An input that is a list has item and text only, with no value and no unit.
        QCOMPARE(valve.value(u"medium").toObject(), jsonOf(QStringLiteral("{\"item\": 1, \"text\": \"Пар\"}")));
        // The count catches an input that is not written, and two inputs under one key, since the
        // second would replace the first.
        QCOMPARE(valve.size(), core::kSelectionInputCount);

        const QJsonObject teo = jsonOf(core::writeKeptDocument(study()).inputs).value(u"inputs").toObject();
        QCOMPARE(teo.value(u"heatingDays").toObject(), jsonOf(QStringLiteral("{\"text\": \"220\", \"value\": 220}")));
        // The horizon is a whole number of years to the writer, so \"20,5\" gets no value; the
        // text alone is kept, and the reader accepts that.
        QCOMPARE(teo.value(u"horizon").toObject(), jsonOf(QStringLiteral("{\"text\": \"20,5\"}")));
        QCOMPARE(teo.value(u"heatingNightSetback").toObject(), jsonOf(QStringLiteral("{\"checked\": true}")));
        // The item is a place in the list and not the hour: item 16 shows \"17\".
        QCOMPARE(teo.value(u"nightFromHour").toObject(), jsonOf(QStringLiteral("{\"item\": 16, \"text\": \"17\"}")));
        QCOMPARE(teo.value(u"system").toObject().value(u"text").toString(),
                 QStringLiteral("Система отопления и горячего водоснабжения"));
        QCOMPARE(teo.size(), core::kTeoInputCount);

        const QJsonObject itp = jsonOf(core::writeKeptDocument(questionnaire()).inputs).value(u"inputs").toObject();
        QCOMPARE(itp.value(u"objectKind").toObject(), jsonOf(QStringLiteral("{\"item\": 4, \"text\": \"Другое\"}")));
        QCOMPARE(itp.value(u"organisation").toObject(), jsonOf(QStringLiteral("{\"text\": \"ООО \\\"Тепло\\\"\"}")));
        QCOMPARE(itp.value(u"pcControl").toObject(), jsonOf(QStringLiteral("{\"checked\": true}")));
        QCOMPARE(itp.value(u"freeText").toObject().value(u"text").toString(),
                 QStringLiteral("Первая строка\n\nтретья, с\u00a0пробелом\n"));
    }

    // The free text is broken into its lines on the sheet as the wrap given breaks its
    // paragraphs; a final line break starts none.
    void freeTextOfTheSheet()
    {
        const KeptDocument document = questionnaire();
        // The pointer leads into the document above, which has to live as long as it is used.
        const auto* kept = std::get_if<core::KeptQuestionnaire>(&document.inputs);
        QVERIFY(kept);
        const auto paragraphs = std::get<core::IndividualHeatPointAnswers>(core::keptAnswers(*kept)).freeText;
        // The empty line between the two texts is a paragraph of its own, so there are three and
        // not two.
        QCOMPARE(paragraphs,
                 (QStringList{QStringLiteral("Первая строка"), QString(), QStringLiteral("третья, с\u00a0пробелом")}));
        const core::LineWrap halves = [](const QStringList& lines) {
            QStringList shown;
            for (const QString& line : lines)
                shown << line.left(line.size() / 2) << line.mid(line.size() / 2);
            return shown;
        };
        // The wrap must get the finished paragraphs and its result must be taken unchanged: three
        // paragraphs give six lines, and nothing is trimmed or dropped.
        QCOMPARE(std::get<core::IndividualHeatPointAnswers>(core::keptAnswers(*kept, halves)).freeText,
                 halves(paragraphs));
    }

    // A damaged document is refused with the reason that names what is wrong.
    void damagedRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<KeptDocument>("document");
        // The parts of a path are separated by dots and a number is a place in a list:
        // inputs.rows.1.document is the document of the second row.
        QTest::addColumn<QString>("path"); // the value set in the written document; none: `json` is the text
        QTest::addColumn<QString>("json"); // the value's JSON; empty: removed
        QTest::addColumn<QString>("reason");
        const KeptDocument valve = selection();
        QTest::newRow("unknown kind") << "report" << valve << ""
                                      << "{}"
                                      << "неизвестный вид документа «report»";
        // The text has 13 characters and breaks off after the comma, so the position reported is
        // its end.
        QTest::newRow("no JSON") << "selection" << valve << ""
                                 << "{\"format\": 1,"
                                 << "данные документа не читаются как JSON (ошибка в позиции 13)";
        QTest::newRow("no object") << "selection" << valve << ""
                                   << "[1]"
                                   << "данные документа не объект JSON";
        // One above the version written now: a document of a later format is refused as a whole
        // and not read in part.
        QTest::newRow("format 3") << "selection" << valve << "format"
                                  << "3"
                                  << "неизвестная версия формата «3»";
        QTest::newRow("format -1") << "selection" << valve << "format"
                                   << "-1"
                                   << "неизвестная версия формата «-1»";
        // The version must be a JSON number; the text \"1\" is refused although its characters are
        // those of a known version.
        QTest::newRow("format as a text") << "selection" << valve << "format"
                                          << "\"1\""
                                          << "неизвестная версия формата «1»";
        QTest::newRow("format 1.5") << "selection" << valve << "format"
                                    << "1.5"
                                    << "неизвестная версия формата «1.5»";
        // With the key removed the document counts as format 0, which cannot be read without the
        // names of the controls.
        QTest::newRow("format 0 without its reading") << "selection" << valve << "format"
                                                      << ""
                                                      << "документ формата 0, а чтение этого формата не задано";
        QTest::newRow("a key of the document unknown") << "selection" << valve << "lines"
                                                       << "[]"
                                                       << "неизвестное поле «lines»";
        QTest::newRow("no family") << "selection" << valve << "family"
                                   << ""
                                   << "нет поля «family»";
        QTest::newRow("unknown family") << "selection" << valve << "family"
                                        << "\"boiler\""
                                        << "поле «family»: неизвестное изделие «boiler»";
        QTest::newRow("family as a number") << "selection" << valve << "family"
                                            << "3"
                                            << "поле «family»: ожидался текст";
        QTest::newRow("no inputs") << "selection" << valve << "inputs"
                                   << ""
                                   << "нет поля «inputs»";
        QTest::newRow("inputs as a list") << "selection" << valve << "inputs"
                                          << "[]"
                                          << "поле «inputs»: ожидался объект JSON";
        QTest::newRow("an input missing") << "selection" << valve << "inputs.load"
                                          << ""
                                          << "нет поля «inputs.load»";
        QTest::newRow("an input unknown: Memo2") << "selection" << valve << "inputs.Memo2"
                                                 << "{\"text\": \"Вам подходит ЭНС-999\"}"
                                                 << "неизвестное поле «inputs.Memo2»";
        QTest::newRow("an input as a text") << "selection" << valve << "inputs.load"
                                            << "\"0,5\""
                                            << "поле «inputs.load»: ожидался объект JSON";
        QTest::newRow("a number where a text belongs") << "selection" << valve << "inputs.load.text"
                                                       << "5"
                                                       << "поле «inputs.load.text»: ожидался текст";
        // The text is what the user typed and the value only repeats it, so the two must agree;
        // here the text still says 0,5.
        QTest::newRow("a value not the text's") << "selection" << valve << "inputs.load.value"
                                                << "0.7"
                                                << "поле «inputs.load.value»: не совпадает с текстом «0,5»";
        // The value is not optional: when the text reads as a number, its value must be there.
        QTest::newRow("no value of a number") << "selection" << valve << "inputs.load.value"
                                              << ""
                                              << "нет поля «inputs.load.value»";
        // The decimal sign is the comma, so \"0.5\" is no number. The value 0.5 is still there
        // from the writing and is now refused, although it looks equal.
        QTest::newRow("a value of a text that is no number")
            << "selection" << valve << "inputs.load.text"
            << "\"0.5\""
            << "поле «inputs.load.value»: значение при тексте «0.5», который не число";
        QTest::newRow("a value as a text") << "selection" << valve << "inputs.load.value"
                                           << "\"0,5\""
                                           << "поле «inputs.load.value»: ожидалось число";
        QTest::newRow("a unit out of the list")
            << "selection" << valve << "inputs.load.unit.item"
            << "3"
            << "поле «inputs.load.unit.item»: пункта 3 нет в списке (пункты от 0 до 2)";
        QTest::newRow("a negative item") << "selection" << valve << "inputs.medium.item"
                                         << "-1"
                                         << "поле «inputs.medium.item»: пункта -1 нет в списке (пункты от 0 до 1)";
        QTest::newRow("an item not whole") << "selection" << valve << "inputs.medium.item"
                                           << "0.5"
                                           << "поле «inputs.medium.item»: ожидался номер пункта (целое число)";
        QTest::newRow("no item") << "selection" << valve << "inputs.medium.item"
                                 << ""
                                 << "нет поля «inputs.medium.item»";
        // Item and text are checked against each other. If the order of a list changes, an older
        // document is refused and not read as a different unit.
        QTest::newRow("an item's text not the list's")
            << "selection" << valve << "inputs.load.unit.text"
            << "\"Гкал/час\""
            << "поле «inputs.load.unit.text»: текст «Гкал/час» не совпадает с пунктом 1 списка («МВт»)";
        QTest::newRow("a unit of a number without one") << "selection" << valve << "inputs.supplyTemperature.unit"
                                                        << "{\"item\": 0, \"text\": \"\"}"
                                                        << "неизвестное поле «inputs.supplyTemperature.unit»";
        // The doubled backslash leaves an escape for the JSON parser, so the text that reaches the
        // check has a real line break.
        QTest::newRow("a line break in a field") << "selection" << valve << "inputs.load.text"
                                                 << "\"0,5\\n1\""
                                                 << "поле «inputs.load.text»: перенос строки в однострочном поле";
        QTest::newRow("a key of a value unknown") << "selection" << valve << "inputs.medium.checked"
                                                  << "true"
                                                  << "неизвестное поле «inputs.medium.checked»";
        // One character more than the limit of 100. The limit is checked on reading too, not only
        // where the name is typed.
        QTest::newRow("a name longer than a study keeps")
            << "feasibility" << study() << "inputs.objectName.text" << ('"' + QString(101, QLatin1Char('x')) + '"')
            << "поле «inputs.objectName.text»: текст длиннее 100 знаков";
        QTest::newRow("a check box as a number")
            << "feasibility" << study() << "inputs.heatingNightSetback.checked"
            << "1"
            << "поле «inputs.heatingNightSetback.checked»: ожидалось true или false";
        // The list has 23 items, from 0 to 22, so 23 is the first place outside it.
        QTest::newRow("an hour out of its list")
            << "feasibility" << study() << "inputs.nightToHour.item"
            << "23"
            << "поле «inputs.nightToHour.item»: пункта 23 нет в списке (пункты от 0 до 22)";
        QTest::newRow("a family in a study") << "feasibility" << study() << "family"
                                             << "\"controlValve\""
                                             << "неизвестное поле «family»";
        QTest::newRow("unknown questionnaire") << "questionnaire" << questionnaire() << "questionnaire"
                                               << "\"x\""
                                               << "поле «questionnaire»: неизвестный опросный лист «x»";
        // The heating load is a known answer of the heat exchanger's questionnaire, but the keys
        // are looked up in the questionnaire named by the document alone.
        QTest::newRow("an answer of another questionnaire")
            << "questionnaire" << questionnaire() << "inputs.heatingLoad"
            << "{\"text\": \"1\"}"
            << "неизвестное поле «inputs.heatingLoad»";
        // A lone carriage return counts as a line break just as a line feed does.
        QTest::newRow("a line break in an answer") << "questionnaire" << questionnaire() << "inputs.flats.text"
                                                   << "\"1\\r2\""
                                                   << "поле «inputs.flats.text»: перенос строки в однострочном поле";
        const KeptDocument offer = proposal();
        // All that follows is about one proposal, so the helper takes only what differs. The
        // reasons are in Russian and need UTF-8; the paths are plain Latin.
        const auto row = [&offer](const char* name, const char* path, const char* json, const char* reason) {
            QTest::newRow(name) << "proposal" << offer << QString::fromLatin1(path) << QString::fromUtf8(json)
                                << QString::fromUtf8(reason);
        };
        row("a proposal of format 0", "format", "", "документ формата 0, а чтение этого формата не задано");
        row("a proposal's key unknown", "inputs.total", "5", "неизвестное поле «inputs.total»");
        row("a number not one", "inputs.number", "\"24-7\"", "поле «inputs.number»: «24-7» не номер вида 2024-001");
        row("no number", "inputs.number", "", "нет поля «inputs.number»");
        row("formed not a moment", "inputs.formed", "\"вчера\"", "поле «inputs.formed»: «вчера» не дата и время");
        row("valid 0 days", "inputs.validDays", "0", "поле «inputs.validDays»: ожидалось целое число от 1 до 3650");
        row("a discount above 100", "inputs.discount", "\"101\"",
            "поле «inputs.discount»: «101» не процент от 0 до 100");
        // A percentage has one accepted spelling. \"5,50\" is within the range but has a zero too
        // many, so it is refused with the same reason as 101.
        row("a discount not as written", "inputs.discount", "\"5,50\"",
            "поле «inputs.discount»: «5,50» не процент от 0 до 100");
        row("VAT as a number", "inputs.vat", "20", "поле «inputs.vat»: ожидался текст");
        row("a manager in two lines", "inputs.manager", "\"Иванов\\nПетров\"",
            "поле «inputs.manager»: перенос строки в однострочном поле");
        // The upper limit is 2 to the power 53: up to it a double, the type of a JSON number in
        // Qt, holds every whole number exactly. The price list may be 0, while a row's document
        // and version start at 1.
        row("a price list as a text", "inputs.priceList", "\"3\"",
            "поле «inputs.priceList»: ожидалось целое число от 0 до 9007199254740992");
        row("no rows", "inputs.rows", "", "нет поля «inputs.rows»");
        row("rows as an object", "inputs.rows", "{}", "поле «inputs.rows»: ожидался список");
        // The path of this table has the place as .1, while the reason shows it as [1].
        row("a row as a number", "inputs.rows.1", "7", "поле «inputs.rows[1]»: ожидался объект JSON");
        row("a row's key unknown", "inputs.rows.0.discount", "1", "неизвестное поле «inputs.rows[0].discount»");
        row("a document 0", "inputs.rows.1.document", "0",
            "поле «inputs.rows[1].document»: ожидалось целое число от 1 до 9007199254740992");
        row("a version not whole", "inputs.rows.0.version", "1.5",
            "поле «inputs.rows[0].version»: ожидалось целое число от 1 до 9007199254740992");
        row("included as a number", "inputs.rows.0.included", "1",
            "поле «inputs.rows[0].included»: ожидалось true или false");
        row("no quantity", "inputs.rows.2.quantity", "", "нет поля «inputs.rows[2].quantity»");
        row("a quantity of 0", "inputs.rows.0.quantity", "0",
            "поле «inputs.rows[0].quantity»: ожидалось целое число от 1 до 9999");
        // A fraction here means that somebody wrote roubles where whole kopecks belong.
        row("a price in roubles and kopecks", "inputs.rows.0.price", "12345.6",
            "поле «inputs.rows[0].price»: ожидалось целое число от 0 до 99999999999999");
        row("a negative price", "inputs.rows.0.price", "-1",
            "поле «inputs.rows[0].price»: ожидалось целое число от 0 до 99999999999999");
        row("a price above the largest", "inputs.rows.3.price", "100000000000000",
            "поле «inputs.rows[3].price»: ожидалось целое число от 0 до 99999999999999");
        row("a price as a text", "inputs.rows.0.price", "\"1234560\"",
            "поле «inputs.rows[0].price»: ожидалось целое число от 0 до 99999999999999");
        // A missing key is damage and not a row without a price; such a row is one the writer
        // marks itself, as the round trip of the proposal shows.
        row("no price", "inputs.rows.0.price", "", "нет поля «inputs.rows[0].price»");
        row("a model of two lines", "inputs.rows.0.model", "\"ТВУ\\n25\"",
            "поле «inputs.rows[0].model»: перенос строки в однострочном поле");
        row("no unit", "inputs.rows.0.unit", "", "нет поля «inputs.rows[0].unit»");
        QTest::newRow("free text as lines") << "questionnaire" << questionnaire() << "inputs.freeText.text"
                                            << "[\"a\"]"
                                            << "поле «inputs.freeText.text»: ожидался текст";
    }
    void damagedRefused()
    {
        QFETCH(QString, kind);
        QFETCH(KeptDocument, document);
        QFETCH(QString, path);
        QFETCH(QString, json);
        QFETCH(QString, reason);
        // The document is written whole and then damaged in one place, so the reason can be
        // compared word for word.
        core::KeptText text = core::writeKeptDocument(document);
        // Set after the writing, because the writer gives the document's own kind and no document
        // would give \"report\".
        text.kind = kind;
        if (path.isEmpty()) {
            text.inputs = json;
        } else {
            // The value is put into a list to be parsed and taken out again, since a JSON document
            // has a list or an object at its top and a cell may be a bare 5 or true. An empty cell
            // becomes the undefined value, which removes the key.
            const QJsonValue value = json.isEmpty() ? QJsonValue(QJsonValue::Undefined)
                                                    : QJsonDocument::fromJson("[" + json.toUtf8() + "]").array().at(0);
            text.inputs = textOf(with(jsonOf(text.inputs), path.split(QLatin1Char('.')), value));
        }
        const core::Result<KeptDocument> read = core::readKeptDocument(text);
        QVERIFY(!read);
        QCOMPARE(read.reason(), reason);
        // With the reading of format 0 at hand, the same.
        const core::KeptFormat0 names = format0Names();
        // The rows that remove \"format\" are left out: with the names given, the document would
        // be read as format 0 and refused for another reason.
        if (path != QLatin1String("format") || !json.isEmpty())
            QCOMPARE(core::readKeptDocument(text, &names).reason(), reason);
    }

    // Version 2 keeps the least load, the steam's state, dryness, temperature and unit and the
    // drop across the control valve; a document of version 1 has none of them and is read with
    // them at their start (the window's texts, the lists' first items); a document of version 2
    // without one of them is damaged, and one of version 1 with one has a field it cannot have.
    void version1ReadWithTheNewInputsAtTheirStart()
    {
        core::KeptDocument typed = selection();
        // A reference into the document, so the changes below are part of what is written and
        // later compared.
        auto& inputs = std::get<core::KeptSelection>(typed.inputs).inputs;
        // The values differ from the ones the window starts with. Otherwise the reading of version
        // 1 below could not be told from one that carried the typed values over. The dryness alone
        // stays at its start.
        inputs[In::MinLoad].text = QStringLiteral("15");
        inputs[In::SteamState] = chosen(In::SteamState, 2);
        inputs[In::SteamTemperature].text = QStringLiteral("190");
        inputs[In::SteamFlowUnit] = chosen(In::SteamFlowUnit, 1);
        inputs[In::ValveDrop].text = QStringLiteral("0,5");
        const core::KeptText text = core::writeKeptDocument(typed);
        const QJsonObject written = jsonOf(text.inputs);
        // The version is a plain number here and not the constant, because the keys checked below
        // belong to this version.
        QCOMPARE(written.value(QStringLiteral("format")).toInt(), 2);
        const QJsonObject kept = written.value(QStringLiteral("inputs")).toObject();
        for (const char* key :
             {"minLoad", "steamState", "steamDryness", "steamTemperature", "steamFlowUnit", "valveDrop"})
            QVERIFY2(kept.contains(QLatin1String(key)), key);
        QCOMPARE(kept.value("steamTemperature").toObject().value("value").toDouble(), 190.0);
        QCOMPARE(kept.value("steamFlowUnit").toObject().value("text").toString(), QStringLiteral("Гкал/час"));
        const core::Result<KeptDocument> back = core::readKeptDocument(text);
        QVERIFY2(back, qPrintable(back.reason()));
        QCOMPARE(*back, typed);

        // The same document as version 1 wrote it: without the new inputs.
        QJsonObject version1 = with(written, {QStringLiteral("format")}, 1);
        // The keys are removed one at a time from the object left by the step before, and the
        // version is set already, so the result differs from the written document in nothing else.
        for (const char* key :
             {"minLoad", "steamState", "steamDryness", "steamTemperature", "steamFlowUnit", "valveDrop"})
            version1 = with(version1, {QStringLiteral("inputs"), QLatin1String(key)}, QJsonValue::Undefined);
        const core::Result<KeptDocument> old = core::readKeptDocument(
            {text.kind, text.title, textOf(version1), text.lines});
        QVERIFY2(old, qPrintable(old.reason()));
        // A reference into the result of the reading, which must outlive it.
        const core::SelectionTexts& read = std::get<core::KeptSelection>(old->inputs).inputs;
        // \"30\" and not the \"15\" typed above: with the key gone, the value comes from the
        // window's start.
        QCOMPARE(read[In::MinLoad], chosen(In::MinLoad, 0, QStringLiteral("30")));
        QCOMPARE(read[In::SteamState], chosen(In::SteamState, 0));
        QCOMPARE(read[In::SteamState].itemText, QStringLiteral("влажный насыщенный"));
        QCOMPARE(read[In::SteamDryness], chosen(In::SteamDryness, 0, QStringLiteral("0,9")));
        QCOMPARE(read[In::SteamTemperature], chosen(In::SteamTemperature, 0, QStringLiteral("180")));
        QCOMPARE(read[In::SteamFlowUnit], chosen(In::SteamFlowUnit, 0));
        QCOMPARE(read[In::ValveDrop], chosen(In::ValveDrop, 0, QStringLiteral("0")));
        // the inputs version 1 had, as typed
        for (const core::SelectionInputRow& row : core::kSelectionInputs)
            if (row.id <= In::ValvePlace)
                QCOMPARE(read[row.id], inputs[row.id]);

        // The same lack that version 1 is allowed is an error under version 2, so a lost field is
        // not quietly replaced by its default.
        QCOMPARE(core::readKeptDocument({text.kind, text.title,
                                         textOf(with(written, {QStringLiteral("inputs"), QStringLiteral("minLoad")},
                                                     QJsonValue::Undefined)),
                                         text.lines})
                     .reason(),
                 QStringLiteral("нет поля «inputs.minLoad»"));
        // The field is well formed, with a text and the matching value. It is refused only because
        // the version the document names has no such input.
        QCOMPARE(core::readKeptDocument({text.kind, text.title,
                                         textOf(with(version1, {QStringLiteral("inputs"), QStringLiteral("valveDrop")},
                                                     QJsonObject{{QStringLiteral("text"), QStringLiteral("1")},
                                                                 {QStringLiteral("value"), 1}})),
                                         text.lines})
                     .reason(),
                 QStringLiteral("неизвестное поле «inputs.valveDrop»"));
    }

    // Format 0 is read through the names its controls had: the same document as typed, and the
    // same checks, naming the control.
    void format0Read()
    {
        const core::KeptFormat0 names = format0Names();
        const QJsonObject states = valveOfFormat0();
        // The title and the lines do not come from the states, so they are given beside them as
        // for any other format.
        const core::KeptText text{QStringLiteral("selection"), selection().title, textOf(states), selection().lines};
        const core::Result<KeptDocument> read = core::readKeptDocument(text, &names);
        QVERIFY2(read, qPrintable(read.reason()));
        // The document is equal in full, with the inputs that format 0 lacks: valveInputs leaves
        // those at their start, and the reader must fill in the same.
        QCOMPARE(*read, selection());

        // Gives the reason for one damaged set of states. Title and lines are empty, as they have
        // no part in the checks.
        const auto refused = [&](const QJsonObject& damaged) {
            return core::readKeptDocument({QStringLiteral("selection"), {}, textOf(damaged), {}}, &names).reason();
        };
        QCOMPARE(refused(with(states, {QStringLiteral("Memo2")},
                              QJsonObject{{QStringLiteral("text"), QStringLiteral("ЭНС-999")}})),
                 QStringLiteral("неизвестное поле «Memo2»"));
        // The reason names the control as the document has it, \"c:load\", and not the key that
        // newer formats use.
        QCOMPARE(refused(with(states, {QStringLiteral("c:load"), QStringLiteral("text")}, 5)),
                 QStringLiteral("поле «c:load.text»: ожидался текст"));
        // The unit list is a control of its own in this format, so it can be missing while the
        // number is there.
        QCOMPARE(refused(with(states, {QStringLiteral("u:load")}, QJsonValue::Undefined)),
                 QStringLiteral("нет поля «u:load»"));
        QCOMPARE(refused(with(states, {QStringLiteral("u:load"), QStringLiteral("item")}, 9)),
                 QStringLiteral("поле «u:load.item»: пункта 9 нет в списке (пункты от 0 до 2)"));
        QCOMPARE(refused(with(states, {QStringLiteral("mode")}, QStringLiteral("XYZ"))),
                 QStringLiteral("поле «mode»: неизвестное изделие «XYZ»"));
        // A number's value is not a part of format 0.
        QCOMPARE(refused(with(states, {QStringLiteral("c:load"), QStringLiteral("value")}, 0.5)),
                 QStringLiteral("неизвестное поле «c:load.value»"));
        // Without names for a questionnaire, its inputs are not found.
        QCOMPARE(core::readKeptDocument(
                     {QStringLiteral("questionnaire"), {}, QStringLiteral("{\"kind\": \"Опросник ИТП\"}"), {}}, &names)
                     .reason(),
                 QStringLiteral("нет поля «»"));
    }

    // Every list of every questionnaire has its key, and its items begin with the prompt;
    // every answer's key is its own.
    void everyQuestionnaireAnswerHasItsKey()
    {
        // A failed check returns from the lambda only, so the remaining questionnaires are still
        // gone through and report their own failures.
        for (const core::QuestionnaireKind kind : core::questionnaireKinds())
            core::withAnswersOf(kind, [](auto empty) {
                using Answers = decltype(empty);
                const core::KeptAnswerFields<Answers>& keys = core::keptAnswerFields<Answers>();
                // The key of the free text stands beside the answers' keys in the same object, so
                // it takes part in the check for duplicates.
                QStringList all{QString::fromUtf16(core::kKeptFreeTextKey)};
                for (const auto& [key, field] : keys.texts)
                    all << QString::fromUtf16(key);
                for (const auto& [key, field] : keys.boxes)
                    all << QString::fromUtf16(key);
                // Equal sizes, together with the lookup in the loop below, tie the keys to the
                // lists of the definition; a list added there without a key fails here.
                QCOMPARE(keys.lists.size(), core::definitionOf<Answers>().lists.size());
                for (const auto& [key, field] : keys.lists) {
                    all << QString::fromUtf16(key);
                    // The list is looked up by the pointer to its member. The result may be null,
                    // so it is tested before its items are read.
                    const core::QuestionnaireList<Answers>* list = core::questionnaireList(field);
                    // At least two items: the prompt and something to choose.
                    QVERIFY2(list && list->items.size() > 1, qPrintable(QString::fromUtf16(key)));
                    QVERIFY(list->items.first().startsWith(QStringLiteral("Выберите")));
                }
                // A set drops repeated keys, so equal sizes mean that no two answers share one.
                // With a shared key one answer would overwrite the other in the JSON.
                QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), all.size());
            });
    }

    void documentName()
    {
        // A title is shown in quotes and the number is then not used; a title of blanks only
        // counts as none, and the number takes its place.
        QCOMPARE(core::keptDocumentName(QStringLiteral("ТЭО: Школа"), 7), QStringLiteral("«ТЭО: Школа»"));
        QCOMPARE(core::keptDocumentName(QStringLiteral("  "), 7), QStringLiteral("№ 7"));
    }
};

// Runs the tests with a core application and no GUI, so no display is needed. The moc output is
// included after it because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestKeptDocument)
#include "tst_keptdocument.moc"
