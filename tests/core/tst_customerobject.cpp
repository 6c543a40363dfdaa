// An object's data entered once: which answers of the questionnaires and which input of the
// study take which field of the current object, the rule by which a field takes it (never over
// what the user typed), and the text answers a questionnaire asks about when their samples are
// left.

#include "core/base/customerobject.h"
#include "core/questionnaire/questionnaire.h"
#include "core/teo/teoinputs.h"

#include <QTest>

#include <optional>

using core::ObjectField;

// The tables below have columns of this type, and QTest finds the type of a column through its
// meta-type. The declaration therefore stands before the first addColumn and QFETCH that name it.
Q_DECLARE_METATYPE(std::optional<QString>)

class TestCustomerObject : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fieldTaken_data();
    void fieldTaken();
    void everyFieldTakenOnce();
    void samplesLeft_data();
    void samplesLeft();
    void question();
};

namespace {
// The sample given to each objectFieldText call of the table. A field that shows exactly this text
// counts as not yet filled by the user.
const QString kSample = QStringLiteral("ООО \"Организация №1\"");
// It has two meanings by column: as an expected result it says the field is left alone, as an
// object's value it says there is no object. An object whose field is empty is a different case
// and is written std::optional(QString()).
const std::optional<QString> kKeep = std::nullopt;
} // namespace

// The rows fix the rule: a text may be replaced when it is the sample, is blank, or equals what
// was filled in last; any other text is the user's and stays. What replaces it is the object's
// trimmed value, or the sample when that value is blank or there is no object.
void TestCustomerObject::fieldTaken_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("filled"); // what was filled in last; empty: nothing
    QTest::addColumn<std::optional<QString>>("objectValue");
    QTest::addColumn<std::optional<QString>>("expected");

    const std::optional<QString> school = QStringLiteral("МБОУ СОШ № 5");
    const std::optional<QString> works = QStringLiteral("ОАО \"Завод\"");
    QTest::newRow("sample: the object's") << kSample << "" << school << school;
    QTest::newRow("empty: the object's") << ""
                                         << "" << school << school;
    QTest::newRow("blanks only: the object's") << "   "
                                               << "" << school << school;
    QTest::newRow("another object's: this one's") << *works << *works << school << school;
    // The value is expected again although the field already shows it: a result without a value
    // means the user's text is kept, not that nothing would change.
    QTest::newRow("this object's again: the same") << *school << *school << school << school;
    QTest::newRow("typed by the user: kept") << "Мой заказчик"
                                             << "" << school << kKeep;
    // Shown and filled differ here, which is how an edit made after the filling is recognised.
    QTest::newRow("typed over what was filled: kept") << "Мой заказчик" << *works << school << kKeep;
    QTest::newRow("the object's field empty: the sample")
        << *works << *works << std::optional(QString()) << std::optional(kSample);
    QTest::newRow("the object's field blanks: the sample")
        << ""
        << "" << std::optional(QStringLiteral("  ")) << std::optional(kSample);
    QTest::newRow("no object, filled before: the sample") << *works << *works << kKeep << std::optional(kSample);
    QTest::newRow("no object, typed: kept") << "Мой заказчик"
                                            << "" << kKeep << kKeep;
    QTest::newRow("no object, sample: the sample") << kSample << "" << kKeep << std::optional(kSample);
    QTest::newRow("the object's value trimmed")
        << kSample << "" << std::optional(QStringLiteral(" МБОУ ")) << std::optional(QStringLiteral("МБОУ"));
}

void TestCustomerObject::fieldTaken()
{
    QFETCH(QString, shown);
    QFETCH(QString, filled);
    QFETCH(std::optional<QString>, objectValue);
    QFETCH(std::optional<QString>, expected);
    // The comparison is of optionals, so a field to be left alone and a field to be emptied would
    // not pass for each other.
    QCOMPARE(core::objectFieldText(shown, kSample, filled, objectValue), expected);
}

// Each field of an object is taken by one answer of the questionnaires, each answer a
// different one; the study takes the object's name as its object name.
void TestCustomerObject::everyFieldTakenOnce()
{
    // The four texts differ and none is empty. Two answers swapped in the table would fail the
    // comparisons below, and an answer taken twice would be found already filled.
    const core::CustomerObject object{QStringLiteral("Школа"), QStringLiteral("ул. Ленина, 1"), QStringLiteral("МБОУ"),
                                      QStringLiteral("Иванов, +7 900")};
    core::IndividualHeatPointAnswers answers;
    // Each entry pairs a pointer to an answer's member with a field of the object, so the loop
    // fills the answers through the table itself.
    for (const core::ObjectAnswer& taken : core::kObjectAnswers) {
        QVERIFY((answers.*taken.answer).isEmpty()); // no answer twice
        answers.*taken.answer = core::objectField(object, taken.field);
    }
    QCOMPARE(answers.objectName, object.name);
    QCOMPARE(answers.objectAddress, object.address);
    QCOMPARE(answers.organisation, object.customer);
    QCOMPARE(answers.phone, object.contact);
    // The sizes are fixed too: a fifth entry could fill an answer that the comparisons above do
    // not look at.
    QCOMPARE(std::size(core::kObjectAnswers), size_t(4));
    QCOMPARE(std::size(core::kTeoObjectInputs), size_t(1));
    QCOMPARE(core::kTeoObjectInputs[0].field, ObjectField::Name);
    QCOMPARE(core::kTeoObjectInputs[0].input, core::TeoInput::ObjectName);
}

void TestCustomerObject::samplesLeft_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("changes"); // answer=text, or the applying list or box
    // Places in the questionnaire's own list of texts, in rising order. The same question may
    // stand elsewhere in another questionnaire: the maker of the meter is 8 in the individual one
    // and 6 in the block one.
    QTest::addColumn<QList<int>>("places");

    using K = core::QuestionnaireKind;
    // The customer's and the object's six answers come first in every questionnaire.
    QTest::newRow("individual, all samples, meter on")
        << int(K::IndividualHeatPoint) << "meter" << QList<int>{0, 1, 2, 3, 4, 5, 8};
    QTest::newRow("individual, meter off: its maker not asked")
        << int(K::IndividualHeatPoint) << "" << QList<int>{0, 1, 2, 3, 4, 5};
    // Places 6 and 7 are asked about only with the "other" items chosen; 8 is absent because this
    // word leaves the meter off.
    QTest::newRow("individual, other kind and source chosen")
        << int(K::IndividualHeatPoint) << "other" << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("individual, customer typed")
        << int(K::IndividualHeatPoint) << "organisation" << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("individual, customer emptied: no sample")
        << int(K::IndividualHeatPoint) << "organisation=" << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("block, meter on") << int(K::BlockHeatPoint) << "meter" << QList<int>{0, 1, 2, 3, 4, 5, 6};
    QTest::newRow("exchanger") << int(K::PlateHeatExchanger) << "" << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("exchanger, all typed") << int(K::PlateHeatExchanger) << "all" << QList<int>{};
}

void TestCustomerObject::samplesLeft()
{
    QFETCH(int, kind);
    QFETCH(QString, changes);
    QFETCH(QList<int>, places);
    // The lambda is compiled for the answers type of each questionnaire, so what follows must hold
    // for all of them or be chosen by type.
    core::withAnswersOf(core::QuestionnaireKind(kind), [&](auto samples) {
        using Answers = decltype(samples);
        // Every text answer with a sample of its own.
        const auto& texts = core::definitionOf<Answers>().texts;
        // The samples are numbered, \"образец 0\", \"образец 1\" and so on, so no two answers
        // share one and a text compared with a neighbour's sample would not match.
        for (int i = 0; i < int(texts.size()); ++i)
            samples.*texts[i].field = QStringLiteral("образец %1").arg(i);
        // Copied after the numbering: at this point every text still equals its sample, and the
        // changes below take single answers out.
        Answers answers = samples;
        // The choice is made at compile time: the branch not taken is not instantiated, so a type
        // needs only the members its own branch names.
        if constexpr (!std::is_same_v<Answers, core::PlateHeatExchangerAnswers>) {
            answers.heatMeter = changes == QLatin1String("meter");
            if constexpr (std::is_same_v<Answers, core::IndividualHeatPointAnswers>)
                if (changes == QLatin1String("other"))
                    answers.objectKind.item = answers.heatSource.item = core::kOtherItem;
        }
        if (changes == QLatin1String("organisation"))
            answers.organisation = QStringLiteral("МБОУ");
        if (changes == QLatin1String("organisation="))
            answers.organisation.clear();
        if (changes == QLatin1String("all"))
            for (const auto& text : texts)
                answers.*text.field = QStringLiteral("свое");
        QCOMPARE(core::samplesLeft(answers, samples), places);
        // The samples of another questionnaire are none of these.
        QVERIFY(core::samplesLeft(answers, core::emptyAnswers(core::QuestionnaireKind((kind + 1) % 3))).isEmpty());
    });
}

void TestCustomerObject::question()
{
    // The titles are quoted one by one and joined by commas, in the order given.
    QCOMPARE(core::samplesLeftQuestion({QStringLiteral("ФИО руководителя"), QStringLiteral("Адрес объекта")}),
             QStringLiteral("Поля с образцом текста: «ФИО руководителя», «Адрес объекта»; оставить как есть?"));
}

QTEST_GUILESS_MAIN(TestCustomerObject)
#include "tst_customerobject.moc"
