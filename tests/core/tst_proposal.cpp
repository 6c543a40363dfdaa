// The commercial proposal built from an object's kept documents, without windows: each
// document worked out again on the sheet its own report makes, in the order sizings,
// questionnaires, studies; a sizing its inputs do not allow, a study that cannot be calculated
// and a damaged document left out, each named on the cover with why; long lines broken by the
// windows' wraps handed in.

#include "core/documents/proposal.h"
#include "core/questionnaire/questionnairedocument.h"
#include "core/selection/selectiondocument.h"
#include "core/selection/selectionlists.h"
#include "core/teo/teodocument.h"
#include "teodefaults.h"

#include <QTest>

using In = core::SelectionInput;

Q_DECLARE_METATYPE(core::KeptInputs)

namespace {

const QDateTime kMoment(QDate(2024, 3, 5), QTime(9, 7, 3));

// The maker's example of a hydroelevator: 6 -> 3 kgf/cm2, 150/70 °C, 0,5 Gcal/h, 1,5 m.
core::SelectionTexts hydroelevator()
{
    core::SelectionTexts texts;
    texts[In::InletPressure] = {"6", 3, "кг/см2"};
    texts[In::OutletPressure] = {"3", 3, "кг/см2"};
    texts[In::SupplyTemperature].text = "150";
    texts[In::ReturnTemperature].text = "70";
    texts[In::Load] = {"0,5", 2, "Гкал/час"};
    texts[In::Resistance] = {"1,5", 1, "М.в,стб."};
    return texts;
}

core::ProposalDocument kept(const QString& title, core::KeptInputs inputs)
{
    return {core::keptDocumentName(title, 1), core::KeptDocument{title, std::move(inputs), {}}};
}

core::ProposalDocument damaged(const QString& title, const QString& reason)
{
    return {core::keptDocumentName(title, 9), core::fail(reason)};
}

core::KeptQuestionnaire individualHeatPoint()
{
    core::IndividualHeatPointAnswers a;
    a.organisation = QStringLiteral("ООО \"Тепло\"");
    return {a, QStringLiteral("Первая строка свободного текста\nвторая")};
}

// Breaks every paragraph into pieces of at most 10 characters.
QStringList tenCharacters(const QStringList& paragraphs)
{
    QStringList lines;
    for (const QString& text : paragraphs)
        for (qsizetype at = 0; at == 0 || at < text.size(); at += 10)
            lines << text.mid(at, 10);
    return lines;
}

QStringList columnA(const core::ReportSheet& sheet)
{
    QStringList texts;
    for (int row = 0; row < sheet.rowCount(); ++row)
        texts << sheet.text(row, 0);
    return texts;
}

const core::ProposalObject kObject{QStringLiteral("Школа № 5"), QStringLiteral("г. Тула"), QStringLiteral("МБОУ"),
                                   QStringLiteral("Петров")};

} // namespace

class TestProposal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sheetsOfTheDocuments()
    {
        core::TeoInputs study = testsupport::defaultTeoInputs(core::TeoMode::Both);
        const QList<core::ProposalDocument> documents{
            kept(QStringLiteral("ТЭО: Школа"), core::KeptStudy{study}),
            damaged(QStringLiteral("Прайс-лист"), QStringLiteral("неизвестный вид документа «pricelist»")),
            kept(QStringLiteral("Опросный лист"), individualHeatPoint()),
            kept(QStringLiteral("ЭНС"), core::KeptSelection{core::SelectionMode::Hydroelevator, hydroelevator()}),
            kept(QStringLiteral("ЭНС без данных"), core::KeptSelection{core::SelectionMode::Hydroelevator, {}}),
            kept(QStringLiteral("ЭНС снова"), core::KeptSelection{core::SelectionMode::Hydroelevator, hydroelevator()}),
        };
        const QList<core::ReportSheet> sheets = core::proposalSheets(kObject, documents, kMoment);
        QStringList names;
        for (const core::ReportSheet& sheet : sheets)
            names << sheet.sheetName();
        // The sizing its inputs do not allow and the damaged document have no sheet.
        QCOMPARE(names,
                 (QStringList{QStringLiteral("Коммерческое предложение"), QStringLiteral("Подбор ЭНС"),
                              QStringLiteral("Подбор ЭНС (2)"), QStringLiteral("Опросник ИТП"),
                              QStringLiteral("ТЭОг. Город  ул. Улица д. 10")}));

        // Each sheet is the one its document makes, worked out again from its inputs.
        core::SelectionDocument sizing(core::SelectionMode::Hydroelevator, hydroelevator());
        QVERIFY(sizing.select().done());
        QCOMPARE(columnA(sheets.at(1)), columnA(*sizing.report(kMoment)));
        QCOMPARE(sheets.at(1).text(QStringLiteral("A2")), sizing.report(kMoment)->text(QStringLiteral("A2")));
        core::TeoDocument calculated;
        calculated.setInputs(study);
        QVERIFY(calculated.calculate().done());
        const QStringList lines = calculated.outcome()->lines.mid(0, calculated.outcome()->lines.size() - 1);
        QCOMPARE(columnA(sheets.at(4)).mid(0, lines.size()), lines);

        // The cover: the model of each sizing that lists one, the study's saving, and the
        // damaged document named with why.
        const QStringList cover = columnA(sheets.at(0));
        const std::optional<core::ProposalEquipment> model = core::proposalEquipment(*sizing.outcome()->value);
        QVERIFY(model);
        QCOMPARE(cover.count(model->family), 2);
        QStringList models;
        for (int row = 0; row < sheets.at(0).rowCount(); ++row)
            models << sheets.at(0).text(row, 2);
        QCOMPARE(models.count(model->model), 2);
        QVERIFY(cover.contains(QStringLiteral("Годовая экономия: ")
                               + core::formatFixed(calculated.outcome()->payback->yearlySaving, 2)
                               + QStringLiteral(" тыс. руб.")));
        const QString leftOut = QStringLiteral(
            "Документ «Прайс-лист» не включен: поврежден (неизвестный вид документа «pricelist»)");
        QCOMPARE(
            core::leftOutLine(QStringLiteral("«Прайс-лист»"), QStringLiteral("неизвестный вид документа «pricelist»")),
            leftOut);
        QCOMPARE(cover.count(leftOut), 1);
        // The sizing without its data is named too, with what its window says of it.
        const QString unsized = core::leftOutWithoutResultLine(
            core::keptDocumentName(QStringLiteral("ЭНС без данных"), 1),
            core::SelectionDocument(core::SelectionMode::Hydroelevator, {}).select().message);
        QCOMPARE(cover.count(unsized), 1);
        QVERIFY(cover.indexOf(leftOut) < cover.indexOf(
                    QStringLiteral("Подробности: подбор, опросные листы и ТЭО на следующих листах книги.")));
    }

    // A document whose inputs give no result is left out and named on the cover with the
    // message its window shows for them.
    void documentWithoutAResultNamed_data()
    {
        QTest::addColumn<core::KeptInputs>("inputs");
        QTest::addColumn<QString>("message");
        core::SelectionDocument sizing(core::SelectionMode::Hydroelevator, {});
        QVERIFY(!sizing.select().done());
        QTest::newRow("sizing refused") << core::KeptInputs{core::KeptSelection{core::SelectionMode::Hydroelevator, {}}}
                                        << sizing.select().message;
        core::TeoInputs inputs = testsupport::defaultTeoInputs(core::TeoMode::Heating);
        inputs.setText(core::TeoInput::GcalPrice, QStringLiteral("нет цены"));
        core::TeoDocument study;
        study.setInputs(inputs);
        const core::TeoAnswer answer = study.calculate();
        QVERIFY(!answer.done());
        QTest::newRow("study refused") << core::KeptInputs{core::KeptStudy{inputs}} << answer.message;
    }
    void documentWithoutAResultNamed()
    {
        QFETCH(core::KeptInputs, inputs);
        QFETCH(QString, message);
        QVERIFY(!message.isEmpty());
        const core::ProposalDocument document = kept(QStringLiteral("Без результата"), inputs);
        const QList<core::ReportSheet> sheets = core::proposalSheets(kObject, {document}, kMoment);
        QCOMPARE(sheets.size(), 1);
        const QString line = QStringLiteral("Документ %1 не включен: по его данным нет результата (%2)")
                                 .arg(document.name, message);
        QCOMPARE(core::leftOutWithoutResultLine(document.name, message), line);
        QCOMPARE(columnA(sheets.at(0)).count(line), 1);
    }

    // Without a damaged document the cover has no line about one.
    void coverWithoutDamagedDocuments()
    {
        const QList<core::ReportSheet> sheets = core::proposalSheets(
            kObject,
            {kept(QStringLiteral("ЭНС"), core::KeptSelection{core::SelectionMode::Hydroelevator, hydroelevator()})},
            kMoment);
        QCOMPARE(sheets.size(), 2);
        QVERIFY(!columnA(sheets.at(0)).join(u'|').contains(QStringLiteral("не включен")));
    }

    // The questionnaire's free text and the study's lines break as the wraps of the windows
    // break them.
    void linesBrokenByTheWraps()
    {
        QList<core::QuestionnaireKind> asked;
        core::ProposalLineWraps wraps;
        wraps.study = tenCharacters;
        wraps.freeText = [&asked](core::QuestionnaireKind kind) {
            asked << kind;
            return core::LineWrap(tenCharacters);
        };
        const core::TeoInputs study = testsupport::defaultTeoInputs(core::TeoMode::Heating);
        const QList<core::ReportSheet> sheets = core::proposalSheets(
            kObject,
            {kept(QStringLiteral("Опросный лист"), individualHeatPoint()),
             kept(QStringLiteral("ТЭО"), core::KeptStudy{study})},
            kMoment, wraps);
        QCOMPARE(asked, QList<core::QuestionnaireKind>{core::QuestionnaireKind::IndividualHeatPoint});

        core::IndividualHeatPointAnswers answers = std::get<core::IndividualHeatPointAnswers>(
            individualHeatPoint().answers);
        answers.freeText = tenCharacters({QStringLiteral("Первая строка свободного текста"), QStringLiteral("вторая")});
        QCOMPARE(answers.freeText.size(), 5);
        QCOMPARE(columnA(sheets.at(1)), columnA(core::QuestionnaireDocument(answers).reportSheet(kMoment)));

        core::TeoDocument calculated;
        calculated.setInputs(study);
        QVERIFY(calculated.calculate().done());
        // The report's lines as one text: its last line, empty, is no row.
        QStringList lines = calculated.outcome()->lines;
        QCOMPARE(lines.constLast(), QString());
        lines.removeLast();
        const QStringList rows = tenCharacters(lines);
        QVERIFY(rows.size() > lines.size());
        const QStringList shown = columnA(sheets.at(2));
        QCOMPARE(shown.mid(0, rows.size()), rows);
        QVERIFY(shown.at(rows.size()).isEmpty()); // the chart's place, then its data
        QCOMPARE(shown.indexOf(QStringLiteral("Данные графика окупаемости, тыс. руб.")),
                 columnA(calculated.reportSheet(tenCharacters))
                         .indexOf(QStringLiteral("Данные графика окупаемости, тыс. руб."))
                     - 1);
    }
};

QTEST_GUILESS_MAIN(TestProposal)
#include "tst_proposal.moc"
