/*
 * Turns a document's inputs into JSON text and back, and on reading refuses anything that does not
 * match what it expects. Sizings, questionnaires and studies are each described by a table of
 * Input rows, with a key, a shape and a get/set pair; inputsObject walks a table to write and
 * readInputs walks the same table to read, so the two directions stay in step. A proposal has a
 * writer and a reader of its own. readKeptDocument parses the text, settles the version of the
 * format and calls the reader of the kind; the first failure travels up as the reason of a Result.
 * The tables are built on first use and stay constant afterwards.
 */
#include "core/documents/keptdocument.h"

#include "core/base/numbers.h"
#include "core/base/units.h"
#include "core/documents/proposalnumber.h"
#include "core/selection/selectionlists.h"
#include "core/teo/teo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>

namespace core {

namespace {

// The keys of the document, and of an input's value.
const QString kFormatKey = QStringLiteral("format");
// A sizing carries this key and a questionnaire the next one, beside the inputs; a study and a
// proposal carry neither (see subjectKey).
const QString kFamilyKey = QStringLiteral("family");
const QString kQuestionnaireKey = QStringLiteral("questionnaire");
const QString kInputsKey = QStringLiteral("inputs");
const QString kTextKey = QStringLiteral("text");
const QString kValueKey = QStringLiteral("value");
// Used in two ways: in a number's value it holds an object with the item and text of the unit
// list, in a proposal's row it holds a plain text.
const QString kUnitKey = QStringLiteral("unit");
const QString kItemKey = QStringLiteral("item");
const QString kCheckedKey = QStringLiteral("checked");
// Format 0's keys besides the controls' names: a sizing's family by its catalogue code, a
// questionnaire by its sheet's name.
const QString kFormat0ModeKey = QStringLiteral("mode");
const QString kFormat0KindKey = QStringLiteral("kind");

// The longest text a one-line field of the windows holds.
constexpr int kLineLimit = 32767;

// These words are written into documents and compared exactly on reading, so changing one makes
// the documents that hold the old word unreadable. A new family needs its row here, because keyOf
// gives an empty text for an id without one.
constexpr std::pair<SelectionMode, const char16_t*> kFamilyKeys[] = {
    {SelectionMode::Hydroelevator, u"hydroelevator"},
    {SelectionMode::ControlValve, u"controlValve"},
    {SelectionMode::MixingValve, u"mixingValve"},
    {SelectionMode::Regulator, u"regulator"},
};

// The same rule as for the families: the words are part of the kept format, and a new
// questionnaire needs its row before it can be written under a name that reads back.
constexpr std::pair<QuestionnaireKind, const char16_t*> kQuestionnaireKeys[] = {
    {QuestionnaireKind::IndividualHeatPoint, u"individualHeatPoint"},
    {QuestionnaireKind::BlockHeatPoint, u"blockHeatPoint"},
    {QuestionnaireKind::PlateHeatExchanger, u"plateHeatExchanger"},
};

// Rows in the order of the inputs: each input's key and the version of the format that first
// kept it (a document of an earlier version is read with the input at its start, as the
// window shows it before the user types).
struct SelectionInputKey {
    // Equals the row's position in the array; keptInputKey and keptSince index by it without a
    // search.
    SelectionInput id;
    const char16_t* key;
    // Rows that say nothing date from version 1. selectionTable copies the number into
    // Input::since, where readInputs compares it with the version of the document.
    int since = 1;
};
// A new input goes in with the format version that first writes it. Were it marked 1, readInputs
// would demand it of older documents too and refuse them for a missing field.
constexpr SelectionInputKey kSelectionInputKeys[] = {
    {SelectionInput::SupplyTemperature, u"supplyTemperature"},
    {SelectionInput::ReturnTemperature, u"returnTemperature"},
    {SelectionInput::Load, u"load"},
    {SelectionInput::InletPressure, u"inletPressure"},
    {SelectionInput::OutletPressure, u"outletPressure"},
    {SelectionInput::Resistance, u"resistance"},
    {SelectionInput::Medium, u"medium"},
    {SelectionInput::RegulatorType, u"regulatorType"},
    {SelectionInput::SettingRange, u"settingRange"},
    {SelectionInput::PressureBasis, u"pressureBasis"},
    {SelectionInput::ValvePlace, u"valvePlace"},
    {SelectionInput::MinLoad, u"minLoad", 2},
    {SelectionInput::SteamState, u"steamState", 2},
    {SelectionInput::SteamDryness, u"steamDryness", 2},
    {SelectionInput::SteamTemperature, u"steamTemperature", 2},
    {SelectionInput::SteamFlowUnit, u"steamFlowUnit", 2},
    {SelectionInput::ValveDrop, u"valveDrop", 2},
};
// An input added to the enum and its count without a row here stops the build, instead of sending
// keptInputKey past the end of the array.
static_assert(std::size(kSelectionInputKeys) == kSelectionInputCount);
// The row comes by reference, so its address minus the start of the array is its position. That
// must equal the enumerator, or a lookup by index would give another input's key. The version must
// lie between 1 and the current one, since an input of a later version would be written but not
// read back.
static_assert(std::ranges::all_of(kSelectionInputKeys, [](const SelectionInputKey& row) {
    return &row - std::begin(kSelectionInputKeys) == static_cast<int>(row.id) && row.since >= 1
        && row.since <= kKeptFormatVersion;
}));

// Keys of a study's inputs as written into documents. They are all required on reading, because
// studyTable leaves every row at version 1.
constexpr std::pair<TeoInput, const char16_t*> kTeoInputKeys[] = {
    {TeoInput::System, u"system"},
    {TeoInput::BuildingType, u"buildingType"},
    {TeoInput::ObjectName, u"objectName"},
    {TeoInput::GcalPrice, u"gcalPrice"},
    {TeoInput::HeatingDays, u"heatingDays"},
    {TeoInput::HeatLoadUnit, u"heatLoadUnit"},
    {TeoInput::HeatLoad, u"heatLoad"},
    {TeoInput::IndoorTempExisting, u"indoorTempExisting"},
    {TeoInput::IndoorTempRequired, u"indoorTempRequired"},
    {TeoInput::IndoorTempNight, u"indoorTempNight"},
    {TeoInput::HolidayCount, u"holidayCount"},
    {TeoInput::OutdoorTempAverage, u"outdoorTempAverage"},
    {TeoInput::OutdoorTempColdest, u"outdoorTempColdest"},
    {TeoInput::HeatingNightSetback, u"heatingNightSetback"},
    {TeoInput::NightFromHour, u"nightFromHour"},
    {TeoInput::NightToHour, u"nightToHour"},
    {TeoInput::HeatingWorksCost, u"heatingWorksCost"},
    {TeoInput::HotWaterLoadUnit, u"hotWaterLoadUnit"},
    {TeoInput::HotWaterLoad, u"hotWaterLoad"},
    {TeoInput::HotWaterTemp, u"hotWaterTemp"},
    {TeoInput::ColdWaterTempSummer, u"coldWaterTempSummer"},
    {TeoInput::ColdWaterTempWinter, u"coldWaterTempWinter"},
    {TeoInput::HotWaterNightSetback, u"hotWaterNightSetback"},
    {TeoInput::HotWaterWorksCost, u"hotWaterWorksCost"},
    {TeoInput::CombinedWorksCost, u"combinedWorksCost"},
    {TeoInput::DiscountRate, u"discountRate"},
    {TeoInput::TariffGrowth, u"tariffGrowth"},
    {TeoInput::Horizon, u"horizon"},
};
static_assert(std::size(kTeoInputKeys) == kTeoInputCount);
// Each id standing at its own position means that no id is repeated or skipped, which keyOf's
// search by id would not notice by itself.
static_assert(std::ranges::all_of(kTeoInputKeys, [](const auto& row) {
    return &row - std::begin(kTeoInputKeys) == static_cast<int>(row.first);
}));

// Finds the written word of an id by a linear search; the array's size is deduced, so the tables
// of different lengths and id types share this one function.
template <class Id, std::size_t N>
QString keyOf(const std::pair<Id, const char16_t*> (&table)[N], Id id)
{
    for (const auto& [each, key] : table)
        if (each == id)
            return QString::fromUtf16(key);
    // An id without a row gives an empty text, which keptSubject and the writer pass on as it is.
    return {};
}

// --- Inputs, whatever the document ------------------------------------------------------------

// How an input is given.
enum class Shape {
    Number,   // a typed number (its value read as the decimal-comma parser reads it), maybe with a unit list
    Whole,    // a typed whole number
    Line,     // a one-line text
    FreeText, // a text of any lines
    List,     // a list's chosen item
    Check,    // a check box
};

// An input's value as the window shows it: the text (of a number or a text), the chosen item
// and its text (of a list, or of a number's unit list), a check box's state.
struct Value {
    // An input fills only the fields its shape uses; the others keep these defaults, and
    // valueObject does not write them.
    QString text;
    int item = 0;
    QString itemText;
    bool checked = false;
};

// An input of a kind of document held in `Inputs`: its key, how it is given, its list's items (a
// number's unit list's; none: the number has none), the longest text it takes, and how its
// value is read from and put into the inputs.
template <class Inputs>
struct Input {
    Input(QString key, Shape shape, QStringList items = {}, int maxLength = kLineLimit)
        : key(std::move(key)), shape(shape), items(std::move(items)), maxLength(maxLength)
    {
    }
    QString key;
    Shape shape;
    QStringList items;
    // Tested by checkLine for numbers and one-line texts. Free text, lists and check boxes are
    // read without looking at it.
    int maxLength;
    // Only selectionTable changes it; the rows of studies and questionnaires stay at 1, so their
    // start value is not used.
    int since = 1; // the version of the format that first kept it
    Value start{}; // its value in a document of an earlier version: as the window starts it

    // Both functions are assigned after construction, and a row must have both before it enters a
    // table: the writer calls get and the reader calls set without testing them, and calling an
    // empty std::function throws.
    std::function<Value(const Inputs&)> get;
    std::function<void(Inputs&, const Value&)> set;
};

Value textValue(const QString& text)
{
    Value value;
    value.text = text;
    return value;
}

Value choiceValue(int item, const QString& text)
{
    Value value;
    value.item = item;
    value.itemText = text;
    return value;
}

Value checkValue(bool checked)
{
    Value value;
    value.checked = checked;
    return value;
}

// The shapes given as typed text. In readInputs only these, when they have items, are looked up
// with a second control for the unit in format 0.
bool isNumber(Shape shape)
{
    return shape == Shape::Number || shape == Shape::Whole;
}

// The value of a number's text as its reading takes it; none for a text that is not one.
std::optional<double> numberOf(Shape shape, const QString& text)
{
    // An int fits a double exactly, so whole numbers can be kept and compared as doubles like the
    // others. The shape matters for the verdict: "3,5" is 3.5 as a Number but not a number at all
    // as a Whole.
    if (shape == Shape::Whole) {
        if (const std::optional<int> whole = parseWholeNumber(text))
            return *whole;
        return std::nullopt;
    }
    return parseNumber(text);
}

// A list's choice as written: its item and that item's text in the list (empty for an item the
// list has not, which reading refuses).
QJsonObject choiceObject(int item, const QString& text)
{
    return QJsonObject{{kItemKey, item}, {kTextKey, text}};
}

// Lays out one input by its shape. A number with the text "3,8" and a load unit list at item 1
// gets the text "3,8", the value 3.8 and a unit object with item 1 and text "МВт"; without a unit
// list the unit key is absent, not empty.
template <class Inputs>
QJsonObject valueObject(const Input<Inputs>& input, const Value& value)
{
    switch (input.shape) {
    case Shape::Number:
    case Shape::Whole: {
        QJsonObject object{{kTextKey, value.text}};
        // What the user typed is kept even when it is not a number, then without the value key.
        // readValue relies on this: the key is there exactly when the text parses.
        if (const std::optional<double> number = numberOf(input.shape, value.text))
            object.insert(kValueKey, *number);
        // QStringList::value gives an empty text for an item outside the list, where at() would
        // require a valid index.
        if (!input.items.isEmpty())
            object.insert(kUnitKey, choiceObject(value.item, input.items.value(value.item)));
        return object;
    }
    case Shape::Line:
    case Shape::FreeText:
        return QJsonObject{{kTextKey, value.text}};
    case Shape::List:
        return choiceObject(value.item, input.items.value(value.item));
    case Shape::Check:
        return QJsonObject{{kCheckedKey, value.checked}};
    }
    return {};
}

// Inserting under a key that is already there replaces its value, so two rows of one table must
// not share a key.
template <class Inputs>
QJsonObject inputsObject(const std::vector<Input<Inputs>>& table, const Inputs& inputs)
{
    QJsonObject object;
    for (const Input<Inputs>& input : table)
        object.insert(input.key, valueObject(input, input.get(inputs)));
    return object;
}

// --- Reading, every field checked ------------------------------------------------------------

QString quoted(const QString& text)
{
    return QStringLiteral("«") + text + QStringLiteral("»");
}

// The path is the dotted name of the field as the reason shows it, such as «inputs.load.text».
Failure missing(const QString& path)
{
    return fail(QStringLiteral("нет поля ") + quoted(path));
}

Failure unknown(const QString& path)
{
    return fail(QStringLiteral("неизвестное поле ") + quoted(path));
}

Failure wrong(const QString& path, const QString& what)
{
    return fail(QStringLiteral("поле ") + quoted(path) + QStringLiteral(": ") + what);
}

// The path must not be empty, or the name would begin with a dot; onlyKeys, which is also called
// for the top level with an empty path, tests for that itself.
QString joined(const QString& path, const QString& key)
{
    return path + QLatin1Char('.') + key;
}

// An object under `key` of `parent` (named `path`).
Result<QJsonObject> objectAt(const QJsonValue& value, const QString& path)
{
    // QJsonObject::value gives Undefined for an absent key, so a missing field gets a reason of
    // its own, while null or a number falls through to the type check below.
    if (value.isUndefined())
        return missing(path);
    if (!value.isObject())
        return wrong(path, QStringLiteral("ожидался объект JSON"));
    return value.toObject();
}

// The first key of the object that is not among those allowed.
Result<> onlyKeys(const QJsonObject& object, const QString& path, const QStringList& allowed)
{
    // A foreign field is refused rather than skipped: the writer puts out only the fields it
    // knows, so a skipped one would be lost at the next save. The object iterates in the order of
    // its keys, and the first stranger in that order is the one named.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!allowed.contains(it.key()))
            return unknown(path.isEmpty() ? it.key() : joined(path, it.key()));
    return {};
}

Result<QString> textAt(const QJsonObject& object, const QString& key, const QString& path)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return missing(joined(path, key));
    // toString() gives an empty text for anything that is not a string, so without this check a
    // number or null would read as an empty field.
    if (!value.isString())
        return wrong(joined(path, key), QStringLiteral("ожидался текст"));
    return value.toString();
}

// A whole number that fits an int, as JSON gives it.
std::optional<int> wholeOf(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // The range comes before the cast because converting a double that does not fit an int is
    // undefined behaviour, and the negated form refuses NaN as well. 3.0 passes; 3.5 differs from
    // its floor 3 and gives none.
    if (!(number >= -2147483648.0 && number <= 2147483647.0) || number != std::floor(number))
        return std::nullopt;
    return static_cast<int>(number);
}

// A list's choice: its item, in the list, and that item's text.
Result<Value> choiceAt(const QJsonObject& object, const QString& path, const QStringList& items)
{
    // Both halves of the choice are required and nothing else is allowed, since the item is
    // checked against the text further down.
    if (Result<> keys = onlyKeys(object, path, {kItemKey, kTextKey}); !keys)
        return fail(keys.reason());
    const QJsonValue itemValue = object.value(kItemKey);
    if (itemValue.isUndefined())
        return missing(joined(path, kItemKey));
    const std::optional<int> item = wholeOf(itemValue);
    if (!item)
        return wrong(joined(path, kItemKey), QStringLiteral("ожидался номер пункта (целое число)"));
    // Valid items run from 0 to the size less one, so with an empty list every item is refused.
    if (*item < 0 || *item >= items.size())
        return wrong(joined(path, kItemKey),
                     QStringLiteral("пункта %1 нет в списке (пункты от 0 до %2)").arg(*item).arg(items.size() - 1));
    const Result<QString> text = textAt(object, kTextKey, path);
    if (!text)
        return fail(text.reason());
    // The item alone would silently mean something else once the list's items were reordered.
    // Comparing the text as well refuses such a document; it also means that renaming an item
    // makes documents that chose it unreadable.
    if (*text != items.at(*item))
        return wrong(joined(path, kTextKey),
                     QStringLiteral("текст %1 не совпадает с пунктом %2 списка (%3)")
                         .arg(quoted(*text))
                         .arg(*item)
                         .arg(quoted(items.at(*item))));
    return choiceValue(*item, *text);
}

// A one-line text: no line breaks, no longer than the field takes.
Result<> checkLine(const QString& text, const QString& path, int maxLength)
{
    // Either character alone counts as a break, whatever line ending the text came with.
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        return wrong(path, QStringLiteral("перенос строки в однострочном поле"));
    // size() counts UTF-16 code units, and a text of exactly maxLength passes.
    if (text.size() > maxLength)
        return wrong(path, QStringLiteral("текст длиннее %1 знаков").arg(maxLength));
    return {};
}

// Where an input is found in a document: the object of its value and, for a number with a
// unit list, that of its unit (in format 1 a part of the value's object), each with the name
// a reason gives it; and whether the value's object holds the number's value as well.
struct Place {
    // Undefined when the document has no such key; readValue then reports the missing field under
    // the path below.
    QJsonValue value;
    QString path;
    std::optional<QJsonValue> unit; // format 0: the unit list's state apart
    QString unitPath;
    bool valueKept = false;
};

// Checks one input's object against its shape and turns it into a Value. For a number the order is
// foreign keys, text, kept value, unit, and the first mismatch ends the reading, so the user gets
// one reason at a time.
template <class Inputs>
Result<Value> readValue(const Input<Inputs>& input, const Place& place)
{
    const Result<QJsonObject> found = objectAt(place.value, place.path);
    if (!found)
        return fail(found.reason());
    const QJsonObject& object = *found;
    const QString& path = place.path;
    Value value;
    switch (input.shape) {
    case Shape::Number:
    case Shape::Whole: {
        // The unit belongs inside the number's object unless readInputs has handed it over apart.
        // The allowed keys follow from this, so a format 0 number with a unit inside its own
        // object is refused as having an unknown field.
        const bool unitInside = !input.items.isEmpty() && !place.unit;
        QStringList allowed{kTextKey};
        if (place.valueKept)
            allowed << kValueKey;
        if (unitInside)
            allowed << kUnitKey;
        if (Result<> keys = onlyKeys(object, path, allowed); !keys)
            return fail(keys.reason());
        const Result<QString> text = textAt(object, kTextKey, path);
        if (!text)
            return fail(text.reason());
        if (Result<> line = checkLine(*text, joined(path, kTextKey), input.maxLength); !line)
            return fail(line.reason());
        value.text = *text;
        // The kept value repeats the text and has to agree with it: present exactly when the text
        // is a number, and then equal to it. "3,8" needs 3.8, while an empty text must come
        // without a value.
        if (place.valueKept) {
            const std::optional<double> number = numberOf(input.shape, *text);
            const QJsonValue kept = object.value(kValueKey);
            const QString valuePath = joined(path, kValueKey);
            if (number && kept.isUndefined())
                return missing(valuePath);
            if (!number && !kept.isUndefined())
                return wrong(valuePath, QStringLiteral("значение при тексте %1, который не число").arg(quoted(*text)));
            if (number && !kept.isDouble())
                return wrong(valuePath, QStringLiteral("ожидалось число"));
            // The comparison is exact, without a tolerance, because the writer stores the very
            // double that this same parser gives for the text. A change in how numberOf reads a
            // text can therefore make older documents fail here.
            if (number && kept.toDouble() != *number)
                return wrong(valuePath, QStringLiteral("не совпадает с текстом %1").arg(quoted(*text)));
        }
        if (!input.items.isEmpty()) {
            // If the unit is not inside, place.unit is set, since that is what made unitInside
            // false for an input with items; the dereference relies on it.
            const QJsonValue unitValue = unitInside ? object.value(kUnitKey) : *place.unit;
            const QString unitPath = unitInside ? joined(path, kUnitKey) : place.unitPath;
            const Result<QJsonObject> unit = objectAt(unitValue, unitPath);
            if (!unit)
                return fail(unit.reason());
            const Result<Value> choice = choiceAt(*unit, unitPath, input.items);
            if (!choice)
                return fail(choice.reason());
            value.item = choice->item;
            value.itemText = choice->itemText;
        }
        return value;
    }
    case Shape::Line:
    case Shape::FreeText: {
        if (Result<> keys = onlyKeys(object, path, {kTextKey}); !keys)
            return fail(keys.reason());
        const Result<QString> text = textAt(object, kTextKey, path);
        if (!text)
            return fail(text.reason());
        // Free text skips this check: it may hold line breaks and has no limit on its length.
        if (input.shape == Shape::Line) {
            if (Result<> line = checkLine(*text, joined(path, kTextKey), input.maxLength); !line)
                return fail(line.reason());
        }
        value.text = *text;
        return value;
    }
    case Shape::List:
        return choiceAt(object, path, input.items);
    case Shape::Check: {
        if (Result<> keys = onlyKeys(object, path, {kCheckedKey}); !keys)
            return fail(keys.reason());
        const QJsonValue checked = object.value(kCheckedKey);
        if (checked.isUndefined())
            return missing(joined(path, kCheckedKey));
        // The type is checked first because toBool() gives false for anything that is not a
        // boolean, which would read as a cleared box.
        if (!checked.isBool())
            return wrong(joined(path, kCheckedKey), QStringLiteral("ожидалось true или false"));
        value.checked = checked.toBool();
        return value;
    }
    }
    return value;
}

// Where the inputs of a document are: the inputs object of format 1 (every key an input's),
// or the control states of format 0 (by the places format 0 kept the inputs in, beside the
// keys `own` of format 0 itself).
struct Source {
    // In format 0 this is the whole document, so its own top-level keys have to be listed in
    // `own`, or they would count as unknown.
    QJsonObject object;
    QString path; // of the inputs object; empty for format 0
    // A null pointer is what tells readInputs that the document is of format 1 or later. The table
    // is not owned; it must outlive the reading.
    const QHash<QString, Format0Place>* format0 = nullptr;
    QStringList own;
};

// The inputs a document of the format's `version` holds (0: format 0); those kept only by a
// later version take their start.
template <class Inputs>
Result<Inputs> readInputs(const std::vector<Input<Inputs>>& table, const Source& source, Inputs inputs,
                          int version = kKeptFormatVersion)
{
    // Gathers every key the loop looks for, so that the check after it can refuse whatever else
    // the object holds.
    QStringList known = source.own;
    for (const Input<Inputs>& input : table) {
        // Format 0 holds the same inputs as version 1, hence the lower bound of 1. In a version 1
        // document minLoad (since 2) gets its start value, and as its key is not added to the
        // known ones, a document of that version that does carry it is refused below.
        if (input.since > std::max(version, 1)) {
            input.set(inputs, input.start);
            continue;
        }
        Place place;
        if (source.format0) {
            // In format 0 the states lie at the top level under the names of the controls, so the
            // control's name is both the key to look up and the path a reason shows.
            const Format0Place named = source.format0->value(input.key);
            place.value = source.object.value(named.control);
            place.path = named.control;
            known << named.control;
            // Only a number takes a second control for its unit; the items of a list are its own
            // choices and are read from the one control.
            if (!input.items.isEmpty() && isNumber(input.shape)) {
                place.unit = source.object.value(named.unitList);
                place.unitPath = named.unitList;
                known << named.unitList;
            }
        } else {
            place.value = source.object.value(input.key);
            place.path = joined(source.path, input.key);
            // From format 1 on, a number's object carries its parsed value, and readValue must
            // then allow and check it; format 0 leaves this off.
            place.valueKept = true;
            known << input.key;
        }
        const Result<Value> value = readValue(input, place);
        if (!value)
            return fail(value.reason());
        // Writes into the function's own copy of the inputs, so a failure further on leaves the
        // caller with a reason and no half-filled inputs.
        input.set(inputs, *value);
    }
    // Stands after the loop because the list of known keys is complete only here. In consequence a
    // missing or wrong input is reported before an unknown field.
    if (Result<> keys = onlyKeys(source.object, source.path, known); !keys)
        return fail(keys.reason());
    return inputs;
}

// --- The inputs of each kind of document ---------------------------------------------------------

const std::vector<Input<SelectionTexts>>& selectionTable()
{
    // The lambda runs once, on the first call, and later calls return the same vector. The
    // initialisation of a function's static is thread-safe in C++.
    static const std::vector<Input<SelectionTexts>> table = [] {
        std::vector<Input<SelectionTexts>> rows;
        for (const SelectionInputRow& row : kSelectionInputs) {
            const SelectionInput id = row.id;
            // Every control kind except NumberField is kept as a list, so a new kind of control in
            // the sizing window needs its own shape here.
            const bool number = row.kind == ControlKind::NumberField;
            // For a number these items become its unit list, and if there are none its object gets
            // no unit; for a list they are the choices themselves.
            Input<SelectionTexts> input{keptInputKey(id), number ? Shape::Number : Shape::List, selectionListItems(id)};
            input.since = keptSince(id);
            const InputState start = keptStart(id);
            // All three parts of the start are filled, the text on the next line, because set
            // overwrites the whole InputState with what it is given.
            input.start = choiceValue(start.item, start.itemText);
            input.start.text = start.text;
            // The id and the flag are captured by value: the function stays in the static table
            // long after this loop's variables are gone.
            input.get = [id, number](const SelectionTexts& texts) {
                const InputState& state = texts[id];
                Value value = choiceValue(state.item, state.itemText);
                // A list has no typed text of its own to keep; its state's text is not written,
                // and after reading it is empty.
                if (number)
                    value.text = state.text;
                return value;
            };
            input.set = [id](SelectionTexts& texts, const Value& value) {
                texts[id] = InputState{value.text, value.item, value.itemText};
            };
            rows.push_back(std::move(input));
        }
        return rows;
    }();
    return table;
}

// The choices of the controls that have a list. The rest give none, so in the study's table only
// lists carry items.
QStringList teoListItems(TeoControl kind)
{
    switch (kind) {
    case TeoControl::SystemList:
        return teoSystemItems();
    case TeoControl::BuildingList:
        return teoBuildingItems();
    case TeoControl::UnitList:
        // A study keeps the load and its unit as two separate inputs, so this list is a row of its
        // own and not the unit object of a number.
        return unitItems(UnitKind::Load);
    case TeoControl::SetbackStart:
    case TeoControl::SetbackEnd:
        return nightHourItems();
    default:
        return {};
    }
}

Shape teoShape(TeoControl kind)
{
    switch (kind) {
    case TeoControl::Name:
        return Shape::Line;
    case TeoControl::Real:
        return Shape::Number;
    case TeoControl::Whole:
        return Shape::Whole;
    case TeoControl::Check:
        return Shape::Check;
    // The system, building, unit and setback hour lists come here. A new control kind would come
    // here as well, and until teoListItems gives it items, every item it holds would be refused on
    // reading.
    default:
        return Shape::List;
    }
}

const std::vector<Input<TeoInputs>>& studyTable()
{
    static const std::vector<Input<TeoInputs>> table = [] {
        std::vector<Input<TeoInputs>> rows;
        for (const TeoInputRow& row : kTeoInputTable) {
            const TeoInput id = row.id;
            const Shape shape = teoShape(row.kind);
            const QStringList items = teoListItems(row.kind);
            // Items go in for lists only, since a number that had items would be written with a
            // unit and would demand one on reading. The object's name alone has a limit of its
            // own; the other texts take the general one.
            Input<TeoInputs> input{keptInputKey(id), shape, shape == Shape::List ? items : QStringList(),
                                   row.kind == TeoControl::Name ? kTeoNameLength : kLineLimit};
            input.get = [id, shape, items](const TeoInputs& in) {
                Value value;
                if (shape == Shape::List) {
                    value.item = in.item(id);
                    // The inputs are asked for the item's number only, so its text is looked up in
                    // the captured copy of the list.
                    value.itemText = items.value(in.item(id));
                } else if (shape == Shape::Check) {
                    value.checked = in.checked(id);
                } else {
                    value.text = in.text(id);
                }
                return value;
            };
            input.set = [id, shape](TeoInputs& in, const Value& value) {
                // Only the item is stored. choiceAt has already matched the text with the list,
                // and get looks it up again on the next write.
                if (shape == Shape::List)
                    in.setItem(id, value.item);
                else if (shape == Shape::Check)
                    in.setChecked(id, value.checked);
                else
                    in.setText(id, value.text);
            };
            rows.push_back(std::move(input));
        }
        return rows;
    }();
    return table;
}

// A questionnaire's answers with the free text apart, as they are kept.
template <class Answers>
struct Filled {
    Answers answers;
    QString freeText;
};

// Each type of answers has its own instantiation and with it its own static table. The rows come
// from the three groups of keptAnswerFields, in the order texts, lists, boxes, and the free text
// closes the table; the order is also that in which readInputs checks them.
template <class Answers>
const std::vector<Input<Filled<Answers>>>& questionnaireTable()
{
    static const std::vector<Input<Filled<Answers>>> table = [] {
        using Row = Input<Filled<Answers>>;
        std::vector<Row> rows;
        const KeptAnswerFields<Answers>& fields = keptAnswerFields<Answers>();
        for (const auto& row : fields.texts) {
            const char16_t* const key = row.first;
            // A pointer to a member, not to a value: the captured copy reaches the same field in
            // whichever Filled object the functions are given.
            const auto field = row.second;
            Row input{QString::fromUtf16(key), Shape::Line};
            input.get = [field](const Filled<Answers>& f) { return textValue(f.answers.*field); };
            input.set = [field](Filled<Answers>& f, const Value& value) { f.answers.*field = value.text; };
            rows.push_back(std::move(input));
        }
        for (const auto& row : fields.lists) {
            const char16_t* const key = row.first;
            const auto field = row.second;
            // May give null for a field without a list. The row then has no items, and choiceAt
            // refuses any choice read for it.
            const QuestionnaireList<Answers>* list = questionnaireList(field);
            Row input{QString::fromUtf16(key), Shape::List, list ? list->items : QStringList()};
            input.get = [field](const Filled<Answers>& f) {
                return choiceValue((f.answers.*field).item, (f.answers.*field).text);
            };
            input.set = [field](Filled<Answers>& f, const Value& value) {
                // Item and text are set together as one Choice, after choiceAt has made sure that
                // they belong to each other.
                f.answers.*field = Choice{value.item, value.itemText};
            };
            rows.push_back(std::move(input));
        }
        for (const auto& row : fields.boxes) {
            const char16_t* const key = row.first;
            const auto field = row.second;
            Row input{QString::fromUtf16(key), Shape::Check};
            input.get = [field](const Filled<Answers>& f) { return checkValue(f.answers.*field); };
            input.set = [field](Filled<Answers>& f, const Value& value) { f.answers.*field = value.checked; };
            rows.push_back(std::move(input));
        }
        // The free text is kept as one string under a key shared by all questionnaires. The
        // wrapped lines in the answers' own freeText have no row here and are not written;
        // keptAnswers makes them anew.
        Row freeText{QString::fromUtf16(kKeptFreeTextKey), Shape::FreeText};
        freeText.get = [](const Filled<Answers>& f) { return textValue(f.freeText); };
        freeText.set = [](Filled<Answers>& f, const Value& value) { f.freeText = value.text; };
        rows.push_back(std::move(freeText));
        return rows;
    }();
    return table;
}

// --- Documents ---------------------------------------------------------------------------------

// The key under which a document of format 1 names what it is of: the family sized, the
// questionnaire filled; none for a study.
QString subjectKey(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::Selection:
        return kFamilyKey;
    case DocumentKind::Questionnaire:
        return kQuestionnaireKey;
    case DocumentKind::Feasibility:
    case DocumentKind::Proposal:
        // Neither kind has a subject, and the empty key tells readKeptDocument to allow none.
        break;
    }
    return {};
}

// A JSON value as a reason quotes it.
QString jsonText(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    // QJsonDocument writes only arrays and objects, so the value is wrapped in an array and the
    // two brackets are cut off again: 7 becomes [7] and then 7.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// `names` is dereferenced only for version 0; readKeptDocument has by then refused a format 0
// document that came without names.
Result<KeptInputs> readSelection(const QJsonObject& document, int version, const KeptFormat0* names)
{
    const bool format0 = version == 0;
    const QString key = format0 ? kFormat0ModeKey : kFamilyKey;
    const QJsonValue named = document.value(key);
    if (named.isUndefined())
        return missing(key);
    if (!named.isString())
        return wrong(key, QStringLiteral("ожидался текст"));
    std::optional<SelectionMode> family;
    // Format 0 names the family by its catalogue code, later versions by the word in kFamilyKeys.
    // The match is exact, letter case included. The loop runs to its end, so the codes and words
    // must be distinct: with two alike, the last would win.
    for (const SelectionFamily& each : kSelectionFamilies)
        if (named.toString() == (format0 ? QString::fromUtf16(each.code) : keyOf(kFamilyKeys, each.mode)))
            family = each.mode;
    if (!family)
        return wrong(key, QStringLiteral("неизвестное изделие ") + quoted(named.toString()));
    Source source;
    if (format0) {
        // Format 0 has no inputs object: the states lie beside the mode, which is passed as a key
        // of the document's own so that it is not taken for an unknown input.
        source = {document, {}, &names->selection, {kFormat0ModeKey}};
    } else {
        const Result<QJsonObject> inputs = objectAt(document.value(kInputsKey), kInputsKey);
        if (!inputs)
            return fail(inputs.reason());
        source = {*inputs, kInputsKey, nullptr, {}};
    }
    // Only sizings pass the version on, because only their table has rows later than version 1. A
    // study or questionnaire input added later needs its `since` set and the version passed down
    // in the same way.
    const Result<SelectionTexts> texts = readInputs(selectionTable(), source, SelectionTexts(), version);
    if (!texts)
        return fail(texts.reason());
    return KeptInputs(KeptSelection{*family, *texts});
}

// Reads the answers and the free text through one table and then parts them again, as
// KeptQuestionnaire holds them separately.
template <class Answers>
Result<KeptQuestionnaire> readAnswersOf(const Source& source)
{
    const Result<Filled<Answers>> filled = readInputs(questionnaireTable<Answers>(), source, Filled<Answers>());
    if (!filled)
        return fail(filled.reason());
    return KeptQuestionnaire{filled->answers, filled->freeText};
}

Result<KeptInputs> readQuestionnaire(const QJsonObject& document, bool format0, const KeptFormat0* names)
{
    const QString key = format0 ? kFormat0KindKey : kQuestionnaireKey;
    const QJsonValue named = document.value(key);
    if (named.isUndefined())
        return missing(key);
    if (!named.isString())
        return wrong(key, QStringLiteral("ожидался текст"));
    std::optional<QuestionnaireKind> kind;
    // Goes through all questionnaires and compares the name with the sheet's name for format 0 and
    // with the word in kQuestionnaireKeys otherwise. A renamed sheet would therefore no longer be
    // recognised in format 0 documents.
    for (const QuestionnaireKind each : questionnaireKinds())
        if (named.toString()
            == (format0 ? questionnaireFacts(each).sheetName.toString() : keyOf(kQuestionnaireKeys, each)))
            kind = each;
    if (!kind)
        return wrong(key, QStringLiteral("неизвестный опросный лист ") + quoted(named.toString()));
    Source source;
    if (format0) {
        // Stands in for a questionnaire that the format 0 names do not list. A null pointer would
        // make readInputs take the document for a later format and look for the inputs under their
        // keys. It is static because the source keeps only its address.
        static const QHash<QString, Format0Place> none;
        const auto places = names->questionnaires.find(*kind);
        source = {document, {}, places == names->questionnaires.end() ? &none : &places->second, {kFormat0KindKey}};
    } else {
        const Result<QJsonObject> inputs = objectAt(document.value(kInputsKey), kInputsKey);
        if (!inputs)
            return fail(inputs.reason());
        source = {*inputs, kInputsKey, nullptr, {}};
    }
    // The kind, known only at run time, has to pick a template. withAnswersOf calls the lambda
    // with answers of the matching type, and only the type of that argument is used.
    const Result<KeptQuestionnaire> read = withAnswersOf(
        *kind, [&source](auto empty) { return readAnswersOf<decltype(empty)>(source); });
    if (!read)
        return fail(read.reason());
    return KeptInputs(*read);
}

Result<KeptInputs> readStudy(const QJsonObject& document, bool format0, const KeptFormat0* names)
{
    Source source;
    if (format0) {
        // A study names no subject, so format 0 adds no keys of its own: every top-level key must
        // be the control of an input.
        source = {document, {}, &names->study, {}};
    } else {
        const Result<QJsonObject> inputs = objectAt(document.value(kInputsKey), kInputsKey);
        if (!inputs)
            return fail(inputs.reason());
        source = {*inputs, kInputsKey, nullptr, {}};
    }
    // No version is passed, so the default, the current one, applies even to an older document.
    // That holds while all rows of the study's table date from version 1.
    const Result<TeoInputs> inputs = readInputs(studyTable(), source, TeoInputs());
    if (!inputs)
        return fail(inputs.reason());
    return KeptInputs(KeptStudy{*inputs});
}

// --- A commercial proposal ----------------------------------------------------------------------

// The keys of a proposal's inputs and of each of its rows. The discount and VAT are kept as
// their texts ("5,5"), a price in whole kopecks (null: on request), the moment it was formed as
// its local date and time to the second.
const QString kNumberKey = QStringLiteral("number");
const QString kFormedKey = QStringLiteral("formed");
const QString kValidDaysKey = QStringLiteral("validDays");
const QString kDiscountKey = QStringLiteral("discount");
const QString kVatKey = QStringLiteral("vat");
const QString kTermsKey = QStringLiteral("terms");
const QString kManagerKey = QStringLiteral("manager");
const QString kManagerPositionKey = QStringLiteral("managerPosition");
const QString kManagerPhoneKey = QStringLiteral("managerPhone");
const QString kManagerEmailKey = QStringLiteral("managerEmail");
const QString kPriceListKey = QStringLiteral("priceList");
const QString kRowsKey = QStringLiteral("rows");
// The keys from here on belong to a row, those above to the proposal's inputs. A row also uses
// kUnitKey.
const QString kDocumentKey = QStringLiteral("document");
const QString kVersionKey = QStringLiteral("version");
const QString kIncludedKey = QStringLiteral("included");
const QString kModelKey = QStringLiteral("model");
const QString kQuantityKey = QStringLiteral("quantity");
const QString kPriceKey = QStringLiteral("price");
const QString kPriceTypedKey = QStringLiteral("priceTyped");

// The longest texts of a proposal: a line of the signature block, a model's designation, the
// terms; and the most rows it lists.
constexpr int kProposalLineLimit = 200;
// These limits are tested on reading only. proposalObject writes what it is given, so a proposal
// has to be within them before it is written, or it will not read back.
constexpr int kModelLimit = 100;
constexpr int kUnitLimit = 20;
constexpr int kTermsLimit = 10000;
constexpr int kProposalRowLimit = 1000;

// The text lines of a proposal with their fields, and the most characters each takes.
struct ProposalText {
    // A reference to one of the key constants above, not a copy of the text.
    const QString& key;
    QString ProposalTerms::*field;
    int maxLength;
    // True where line breaks are allowed, so that only the length is checked.
    bool lines;
};
// The writer, the reader and the reader's list of known keys all walk this table, so a further
// text needs only its key and a row here. It is then demanded of every proposal, those already
// kept included.
const ProposalText kProposalTexts[] = {
    {kTermsKey, &ProposalTerms::terms, kTermsLimit, true},
    {kManagerKey, &ProposalTerms::manager, kProposalLineLimit, false},
    {kManagerPositionKey, &ProposalTerms::managerPosition, kProposalLineLimit, false},
    {kManagerPhoneKey, &ProposalTerms::managerPhone, kProposalLineLimit, false},
    {kManagerEmailKey, &ProposalTerms::managerEmail, kProposalLineLimit, false},
};

QString formedText(const QDateTime& formed)
{
    // Fractions of a second and the time zone are dropped, so the text reads back as local time.
    // An invalid moment gives an empty text, which readProposal refuses.
    return formed.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QJsonObject proposalObject(const KeptProposal& proposal)
{
    QJsonArray rows;
    // The price key is written even for a row without a price, then as null, because the reader
    // tells null from a missing key and refuses the latter.
    for (const KeptProposalRow& row : proposal.rows)
        rows.append(QJsonObject{{kDocumentKey, row.document},
                                {kVersionKey, row.version},
                                {kIncludedKey, row.included},
                                {kModelKey, row.model},
                                {kQuantityKey, row.quantity},
                                {kPriceKey, row.price ? QJsonValue(*row.price) : QJsonValue(QJsonValue::Null)},
                                {kUnitKey, row.unit},
                                {kPriceTypedKey, row.priceTyped}});
    // The percentages go through formatPercent and the moment through formedText; the reader
    // formats what it has parsed with the same functions and demands the same text, so a change in
    // either affects documents already kept.
    QJsonObject object{{kNumberKey, proposal.number},
                       {kFormedKey, formedText(proposal.formed)},
                       {kValidDaysKey, proposal.terms.validDays},
                       {kDiscountKey, formatPercent(proposal.terms.discount)},
                       {kVatKey, formatPercent(proposal.terms.vat)},
                       {kPriceListKey, proposal.priceList},
                       {kRowsKey, rows}};
    for (const ProposalText& text : kProposalTexts)
        object.insert(text.key, proposal.terms.*text.field);
    return object;
}

// A whole number of JSON from `least` to `most`.
Result<qint64> wholeAt(const QJsonObject& object, const QString& key, const QString& path, qint64 least, qint64 most)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return missing(joined(path, key));
    const double number = value.toDouble();
    if (!value.isDouble() || number != std::floor(number) || number < double(least) || number > double(most))
        return wrong(joined(path, key), QStringLiteral("ожидалось целое число от %1 до %2").arg(least).arg(most));
    return value.toInteger();
}

Result<bool> flagAt(const QJsonObject& object, const QString& key, const QString& path)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return missing(joined(path, key));
    // Only true and false count; 0, 1 and null are refused rather than converted.
    if (!value.isBool())
        return wrong(joined(path, key), QStringLiteral("ожидалось true или false"));
    return value.toBool();
}

// A text of one line (or of any lines), no longer than `maxLength`.
Result<QString> lineAt(const QJsonObject& object, const QString& key, const QString& path, int maxLength,
                       bool lines = false)
{
    const Result<QString> text = textAt(object, key, path);
    if (!text)
        return text;
    // A text of many lines has only its length checked here; a one-line text goes to checkLine,
    // which looks for breaks and length both.
    if (lines && text->size() > maxLength)
        return wrong(joined(path, key), QStringLiteral("текст длиннее %1 знаков").arg(maxLength));
    if (!lines)
        if (Result<> line = checkLine(*text, joined(path, key), maxLength); !line)
            return fail(line.reason());
    return text;
}

Result<Percent> percentAt(const QJsonObject& object, const QString& key, const QString& path)
{
    const Result<QString> text = textAt(object, key, path);
    if (!text)
        return fail(text.reason());
    const std::optional<Percent> percent = parsePercent(*text);
    // Besides parsing, the text must be spelled just as formatPercent would write it. Another
    // spelling of the same percentage is refused even where parsePercent accepts it.
    if (!percent || formatPercent(*percent) != *text)
        return wrong(joined(path, key), QStringLiteral("%1 не процент от 0 до 100").arg(quoted(*text)));
    return *percent;
}

// The path carries the row's index, so a reason names the exact field, such as
// «inputs.rows[2].price» for the third row.
Result<KeptProposalRow> readProposalRow(const QJsonValue& value, const QString& path)
{
    const Result<QJsonObject> found = objectAt(value, path);
    if (!found)
        return fail(found.reason());
    const QJsonObject& object = *found;
    // The whole set of keys is checked before any field is read, so here, unlike in readInputs, an
    // unknown field is reported ahead of a missing one.
    if (Result<> keys = onlyKeys(
            object, path,
            {kDocumentKey, kVersionKey, kIncludedKey, kModelKey, kQuantityKey, kPriceKey, kUnitKey, kPriceTypedKey});
        !keys)
        return fail(keys.reason());
    KeptProposalRow row;
    // Numbers of documents and versions start at 1. The upper bound, 9007199254740992, is the
    // point up to which a double holds every whole number exactly, and wholeAt compares doubles.
    const Result<qint64> document = wholeAt(object, kDocumentKey, path, 1, qint64(1) << 53);
    if (!document)
        return fail(document.reason());
    row.document = *document;
    const Result<qint64> version = wholeAt(object, kVersionKey, path, 1, qint64(1) << 53);
    if (!version)
        return fail(version.reason());
    row.version = *version;
    const Result<bool> included = flagAt(object, kIncludedKey, path);
    if (!included)
        return fail(included.reason());
    row.included = *included;
    const Result<QString> model = lineAt(object, kModelKey, path, kModelLimit);
    if (!model)
        return fail(model.reason());
    row.model = *model;
    const Result<qint64> quantity = wholeAt(object, kQuantityKey, path, 1, kMaxProposalQuantity);
    if (!quantity)
        return fail(quantity.reason());
    // The cast loses nothing as long as kMaxProposalQuantity fits an int; wholeAt has already
    // enforced that limit.
    row.quantity = static_cast<int>(*quantity);
    // Null is a legal price, so the absence of the key is tested first and reported as a missing
    // field, not read as a row without a price.
    if (!object.contains(kPriceKey))
        return missing(joined(path, kPriceKey));
    // With null, row.price stays empty. Zero is let through by the lower bound and is a price like
    // any other, so code that uses a row must test whether there is a price and not whether it is
    // zero.
    if (!object.value(kPriceKey).isNull()) {
        const Result<qint64> price = wholeAt(object, kPriceKey, path, 0, kMaxAmount);
        if (!price)
            return fail(price.reason());
        row.price = *price;
    }
    const Result<QString> unit = lineAt(object, kUnitKey, path, kUnitLimit);
    if (!unit)
        return fail(unit.reason());
    row.unit = *unit;
    const Result<bool> typed = flagAt(object, kPriceTypedKey, path);
    if (!typed)
        return fail(typed.reason());
    row.priceTyped = *typed;
    return row;
}

// Reads a proposal field by field rather than through a table of Input rows, because its rows form
// a list of varying length.
Result<KeptInputs> readProposal(const QJsonObject& document, bool format0)
{
    // Proposals came after format 0.
    if (format0)
        return missing(kFormatKey);
    const Result<QJsonObject> found = objectAt(document.value(kInputsKey), kInputsKey);
    if (!found)
        return fail(found.reason());
    const QJsonObject& inputs = *found;
    const QString& path = kInputsKey;
    // The fixed keys, to which the loop adds those of the text table. A field read below but not
    // listed here would be refused as unknown as soon as it was present.
    QStringList known{kNumberKey, kFormedKey, kValidDaysKey, kDiscountKey, kVatKey, kPriceListKey, kRowsKey};
    for (const ProposalText& text : kProposalTexts)
        known << text.key;
    if (Result<> keys = onlyKeys(inputs, path, known); !keys)
        return fail(keys.reason());
    KeptProposal proposal;
    const Result<QString> number = textAt(inputs, kNumberKey, path);
    if (!number)
        return fail(number.reason());
    // The parsed number serves only as a check; the proposal keeps the text.
    if (!parseProposalNumber(*number))
        return wrong(joined(path, kNumberKey), QStringLiteral("%1 не номер вида 2024-001").arg(quoted(*number)));
    proposal.number = *number;
    const Result<QString> formed = textAt(inputs, kFormedKey, path);
    if (!formed)
        return fail(formed.reason());
    proposal.formed = QDateTime::fromString(*formed, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    // The moment is formatted back and must give the same text, so a text that the parser takes
    // but reads as something else is refused along with one it cannot read.
    if (!proposal.formed.isValid() || formedText(proposal.formed) != *formed)
        return wrong(joined(path, kFormedKey), QStringLiteral("%1 не дата и время").arg(quoted(*formed)));
    const Result<qint64> days = wholeAt(inputs, kValidDaysKey, path, 1, kMaxProposalValidDays);
    if (!days)
        return fail(days.reason());
    proposal.terms.validDays = static_cast<int>(*days);
    const Result<Percent> discount = percentAt(inputs, kDiscountKey, path);
    if (!discount)
        return fail(discount.reason());
    proposal.terms.discount = *discount;
    const Result<Percent> vat = percentAt(inputs, kVatKey, path);
    if (!vat)
        return fail(vat.reason());
    proposal.terms.vat = *vat;
    for (const ProposalText& text : kProposalTexts) {
        const Result<QString> value = lineAt(inputs, text.key, path, text.maxLength, text.lines);
        if (!value)
            return fail(value.reason());
        proposal.terms.*text.field = *value;
    }
    // The lower bound is 0 here and not 1 as for a row's document and version.
    const Result<qint64> priceList = wholeAt(inputs, kPriceListKey, path, 0, qint64(1) << 53);
    if (!priceList)
        return fail(priceList.reason());
    proposal.priceList = *priceList;
    const QJsonValue rows = inputs.value(kRowsKey);
    const QString rowsPath = joined(path, kRowsKey);
    if (rows.isUndefined())
        return missing(rowsPath);
    if (!rows.isArray())
        return wrong(rowsPath, QStringLiteral("ожидался список"));
    // The size is tested before any row is read, so a list that is too long is refused at once;
    // 1000 rows pass and 1001 do not.
    if (rows.toArray().size() > kProposalRowLimit)
        return wrong(rowsPath, QStringLiteral("строк больше %1").arg(kProposalRowLimit));
    const QJsonArray list = rows.toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        // The index in the reason counts from 0, as in JSON. The first bad row ends the reading,
        // and the rows already taken are dropped with the proposal.
        const Result<KeptProposalRow> row = readProposalRow(list.at(i), rowsPath + QStringLiteral("[%1]").arg(i));
        if (!row)
            return fail(row.reason());
        proposal.rows.append(*row);
    }
    return KeptInputs(proposal);
}

// The texts every questionnaire asks first, then those of its own.
template <class Answers>
std::vector<std::pair<const char16_t*, QString Answers::*>>
withCommon(std::initializer_list<std::pair<const char16_t*, QString Answers::*>> own)
{
    using C = QuestionnaireCommon;
    // A pointer to a member of the base converts implicitly to a pointer to a member of the
    // derived class, which is how the common fields fit among the answers' own. It works only for
    // answers derived from QuestionnaireCommon.
    std::vector<std::pair<const char16_t*, QString Answers::*>> rows{
        {u"organisation", &C::organisation}, {u"head", &C::head},
        {u"filledBy", &C::filledBy},         {u"phone", &C::phone},
        {u"objectName", &C::objectName},     {u"objectAddress", &C::objectAddress},
    };
    rows.insert(rows.end(), own);
    return rows;
}

} // namespace

QString keptInputKey(SelectionInput input)
{
    // Indexes without a search or a bounds check; the assertions beside the table make sure that
    // the row at this position is the input's own.
    return QString::fromUtf16(kSelectionInputKeys[static_cast<int>(input)].key);
}

int keptSince(SelectionInput input)
{
    return kSelectionInputKeys[static_cast<int>(input)].since;
}

InputState keptStart(SelectionInput input)
{
    // The state the window starts with: the row's default text, or an empty one where it has none,
    // and item 0. value(0) gives that item's text, or an empty one for an input without a list,
    // where at(0) would not be allowed.
    const SelectionInputRow& row = selectionInputRow(input);
    return {row.defaultText ? QString::fromUtf16(row.defaultText) : QString(), 0, selectionListItems(input).value(0)};
}

QString keptInputKey(TeoInput input)
{
    // Searches the table by id, unlike the overload for sizings, which indexes it.
    return keyOf(kTeoInputKeys, input);
}

const KeptAnswerTables& keptAnswerTables()
{
    using I = IndividualHeatPointAnswers;
    using B = BlockHeatPointAnswers;
    using P = PlateHeatExchangerAnswers;
    // Each entry has its texts, lists and boxes in that order. The keys are part of the kept
    // format: after a renaming, an older document fails because the new key is missing. A field
    // added here is likewise demanded of documents already kept, since questionnaire rows carry no
    // version. The last questionnaire has no boxes, hence its empty braces.
    static const KeptAnswerTables tables{
        KeptAnswerFields<I>{withCommon<I>({{u"flats", &I::flats},
                                           {u"floors", &I::floors},
                                           {u"entrances", &I::entrances},
                                           {u"otherObjectKind", &I::otherObjectKind},
                                           {u"otherHeatSource", &I::otherHeatSource},
                                           {u"networkSupplyTemperature", &I::networkSupplyTemperature},
                                           {u"networkReturnTemperature", &I::networkReturnTemperature},
                                           {u"inletPressureDifference", &I::inletPressureDifference},
                                           {u"heatingStaticPressure", &I::heatingStaticPressure},
                                           {u"heatingDesignOutdoorTemperature", &I::heatingDesignOutdoorTemperature},
                                           {u"heatingPipeDiameter", &I::heatingPipeDiameter},
                                           {u"hotWaterTemperature", &I::hotWaterTemperature},
                                           {u"mainsPressure", &I::mainsPressure},
                                           {u"hotWaterPipeDiameter", &I::hotWaterPipeDiameter},
                                           {u"heatMeterMaker", &I::heatMeterMaker},
                                           {u"roomLength", &I::roomLength},
                                           {u"roomWidth", &I::roomWidth},
                                           {u"roomHeight", &I::roomHeight},
                                           {u"doorwayWidth", &I::doorwayWidth},
                                           {u"doorwayHeight", &I::doorwayHeight}}),
                            {{u"objectKind", &I::objectKind},
                             {u"heatCarrier", &I::heatCarrier},
                             {u"heatSource", &I::heatSource},
                             {u"inletPressureDifferenceUnit", &I::inletPressureDifferenceUnit},
                             {u"heatingSystem", &I::heatingSystem},
                             {u"hotWaterSystem", &I::hotWaterSystem},
                             {u"circulation", &I::circulation},
                             {u"mainsPressureUnit", &I::mainsPressureUnit}},
                            {{u"heatMeter", &I::heatMeter}, {u"pcControl", &I::pcControl}}},
        KeptAnswerFields<B>{withCommon<B>({{u"heatingLoad", &B::heatingLoad},
                                           {u"hotWaterLoad", &B::hotWaterLoad},
                                           {u"supplyTemperature", &B::supplyTemperature},
                                           {u"returnTemperature", &B::returnTemperature},
                                           {u"supplyPressure", &B::supplyPressure},
                                           {u"returnPressure", &B::returnPressure},
                                           {u"hotWaterTemperature", &B::hotWaterTemperature},
                                           {u"mainsPressure", &B::mainsPressure},
                                           {u"heatMeterMaker", &B::heatMeterMaker},
                                           {u"roomLength", &B::roomLength},
                                           {u"roomWidth", &B::roomWidth},
                                           {u"roomHeight", &B::roomHeight},
                                           {u"doorwayWidth", &B::doorwayWidth},
                                           {u"doorwayHeight", &B::doorwayHeight}}),
                            {{u"heatingLoadUnit", &B::heatingLoadUnit},
                             {u"hotWaterLoadUnit", &B::hotWaterLoadUnit},
                             {u"heatingMedium", &B::heatingMedium},
                             {u"supplyPressureUnit", &B::supplyPressureUnit},
                             {u"returnPressureUnit", &B::returnPressureUnit},
                             {u"heatingSystem", &B::heatingSystem},
                             {u"heatingSystemType", &B::heatingSystemType},
                             {u"hotWaterSystem", &B::hotWaterSystem},
                             {u"mainsPressureUnit", &B::mainsPressureUnit},
                             {u"circulation", &B::circulation}},
                            {{u"heatMeter", &B::heatMeter},
                             {u"heatingControl", &B::heatingControl},
                             {u"offHoursSetback", &B::offHoursSetback},
                             {u"hotWaterTemperatureControl", &B::hotWaterTemperatureControl},
                             {u"circulationPumpTimer", &B::circulationPumpTimer}}},
        KeptAnswerFields<P>{withCommon<P>({{u"heatingLoad", &P::heatingLoad},
                                           {u"hotWaterLoad", &P::hotWaterLoad},
                                           {u"heatingSupplyTemperature", &P::heatingSupplyTemperature},
                                           {u"heatingReturnTemperature", &P::heatingReturnTemperature},
                                           {u"heatingHeadLoss", &P::heatingHeadLoss},
                                           {u"heatedInletTemperature", &P::heatedInletTemperature},
                                           {u"heatedOutletTemperature", &P::heatedOutletTemperature},
                                           {u"heatedHeadLoss", &P::heatedHeadLoss},
                                           {u"maxPressure", &P::maxPressure},
                                           {u"maxTemperature", &P::maxTemperature},
                                           {u"surfaceReserve", &P::surfaceReserve}}),
                            {{u"heatingLoadUnit", &P::heatingLoadUnit},
                             {u"hotWaterLoadUnit", &P::hotWaterLoadUnit},
                             {u"heatingHeadLossUnit", &P::heatingHeadLossUnit},
                             {u"heatedHeadLossUnit", &P::heatedHeadLossUnit},
                             {u"hotWaterConnection", &P::hotWaterConnection},
                             {u"maxPressureUnit", &P::maxPressureUnit}},
                            {}},
    };
    return tables;
}

DocumentKind keptKind(const KeptDocument& document)
{
    // Goes by the position of the alternative in the variant, so the cases must follow the order
    // in which KeptInputs lists its types. Reordering them there would compile and give wrong
    // kinds; a fifth type would come out as a proposal until it got a case.
    switch (document.inputs.index()) {
    case 0:
        return DocumentKind::Selection;
    case 1:
        return DocumentKind::Questionnaire;
    case 2:
        return DocumentKind::Feasibility;
    default:
        return DocumentKind::Proposal;
    }
}

// The same word that the writer puts under the family or questionnaire key; a study and a proposal
// have none and give an empty text.
QString keptSubject(const KeptDocument& document)
{
    if (const auto* selection = std::get_if<KeptSelection>(&document.inputs))
        return keyOf(kFamilyKeys, selection->family);
    if (const auto* questionnaire = std::get_if<KeptQuestionnaire>(&document.inputs))
        return keyOf(kQuestionnaireKeys, kindOf(questionnaire->answers));
    return {};
}

QuestionnaireAnswers keptAnswers(const KeptQuestionnaire& questionnaire, const LineWrap& wrap)
{
    // Works on a copy: the kept questionnaire goes on holding its free text unwrapped, so it can
    // be wrapped afresh for another LineWrap.
    QuestionnaireAnswers answers = questionnaire.answers;
    const QStringList lines = wrapped(paragraphsOf(questionnaire.freeText), wrap);
    // The visitor takes the answers by reference and sets the lines in whichever type the variant
    // holds; taken by value, the lines would go into a temporary.
    std::visit([&lines](auto& a) { a.freeText = lines; }, answers);
    return answers;
}

KeptText writeKeptDocument(const KeptDocument& document)
{
    // The current version is always the one written, as KeptDocument does not record which it was
    // read from. A document of an older format therefore moves to the current one when it is saved
    // again.
    QJsonObject object{{kFormatKey, kKeptFormatVersion}};
    const DocumentKind kind = keptKind(document);
    if (const auto* selection = std::get_if<KeptSelection>(&document.inputs)) {
        object.insert(kFamilyKey, keyOf(kFamilyKeys, selection->family));
        object.insert(kInputsKey, inputsObject(selectionTable(), selection->inputs));
    } else if (const auto* questionnaire = std::get_if<KeptQuestionnaire>(&document.inputs)) {
        object.insert(kQuestionnaireKey, keyOf(kQuestionnaireKeys, kindOf(questionnaire->answers)));
        // The answers' type is found through the variant and then picks the table. decay_t strips
        // the const reference, since the tables are instantiated for the plain types.
        std::visit(
            [&object, questionnaire](const auto& answers) {
                using Answers = std::decay_t<decltype(answers)>;
                object.insert(
                    kInputsKey,
                    inputsObject(questionnaireTable<Answers>(), Filled<Answers>{answers, questionnaire->freeText}));
            },
            questionnaire->answers);
    } else if (const auto* study = std::get_if<KeptStudy>(&document.inputs)) {
        object.insert(kInputsKey, inputsObject(studyTable(), study->inputs));
    } else if (const auto* proposal = std::get_if<KeptProposal>(&document.inputs)) {
        object.insert(kInputsKey, proposalObject(*proposal));
    }
    // The kind, the title and the lines travel beside the JSON text and not inside it; only the
    // format, the subject and the inputs are in the JSON.
    return {documentKindName(kind), document.title,
            QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)), document.lines};
}

// `format0` may be null, which means that format 0 documents are refused. It is checked here,
// once, so the readers can use the names without testing them.
Result<KeptDocument> readKeptDocument(const KeptText& text, const KeptFormat0* format0)
{
    const std::optional<DocumentKind> kind = documentKindOf(text.kind);
    if (!kind)
        return fail(QStringLiteral("неизвестный вид документа ") + quoted(text.kind));
    QJsonParseError error{};
    // The parser reports its error as an offset in these UTF-8 bytes, so the bytes before it are
    // decoded again to count characters. Behind two ASCII and two Cyrillic characters the offset
    // is 6, as a Cyrillic letter takes two bytes, and the position shown is 4.
    const QByteArray bytes = text.inputs.toUtf8();
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) // where, in characters of the text
        return fail(QStringLiteral("данные документа не читаются как JSON (ошибка в позиции %1)")
                        .arg(QString::fromUtf8(bytes.left(error.offset)).size()));
    if (!json.isObject())
        return fail(QStringLiteral("данные документа не объект JSON"));
    const QJsonObject document = json.object();

    // A document without a version of the format is of format 0.
    const bool old = !document.contains(kFormatKey);
    // Comes before the readers run, as they dereference the names for a format 0 document.
    if (old && !format0)
        return fail(QStringLiteral("документ формата 0, а чтение этого формата не задано"));
    int version = 0;
    if (!old) {
        const QJsonValue written = document.value(kFormatKey);
        const std::optional<int> known = wholeOf(written);
        // Format 0 is recognised only by the absence of the key, so a written 0 is refused like
        // any unknown version. A document of a version later than this code knows is refused too,
        // instead of being read in part.
        if (!known || *known < 1 || *known > kKeptFormatVersion)
            return fail(QStringLiteral("неизвестная версия формата ") + quoted(jsonText(written)));
        version = *known;
        QStringList own{kFormatKey, kInputsKey};
        if (const QString subject = subjectKey(*kind); !subject.isEmpty())
            own << subject;
        // Done for format 1 and later only. In format 0 the inputs share the top level with the
        // other keys, and readInputs checks them all together.
        if (Result<> keys = onlyKeys(document, QString(), own); !keys)
            return fail(keys.reason());
    }

    // A Result with a value type has no default constructor, so it starts as a failure that the
    // switch replaces.
    Result<KeptInputs> inputs = fail(QString());
    switch (*kind) {
    case DocumentKind::Selection:
        // Sizings get the version itself, because their inputs differ between versions 1 and 2;
        // the other readers need to know only whether the document is of format 0.
        inputs = readSelection(document, version, format0);
        break;
    case DocumentKind::Questionnaire:
        inputs = readQuestionnaire(document, old, format0);
        break;
    case DocumentKind::Feasibility:
        inputs = readStudy(document, old, format0);
        break;
    case DocumentKind::Proposal:
        inputs = readProposal(document, old);
        break;
    }
    if (!inputs)
        return fail(inputs.reason());
    // The title and the lines are taken over unchecked; only the kind and the JSON text have been
    // examined.
    return KeptDocument{text.title, *inputs, text.lines};
}

QString keptDocumentName(const QString& title, qint64 number)
{
    // A title of nothing but spaces counts as none: document 7 is then called "№ 7". Otherwise the
    // title is quoted as it stands, with any spaces around it.
    return title.trimmed().isEmpty() ? QStringLiteral("№ %1").arg(number) : quoted(title);
}

} // namespace core
