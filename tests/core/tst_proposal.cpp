// The commercial proposal built from an object's kept documents, without windows: its
// table (the latest document of each family, the model offered, one of it at the price
// of the list, the questionnaires left out and the study in), its cover (the maker, the number
// and date, the customer and the object, the table with its totals, VAT and the total in words,
// the models on request, the validity, the terms, the study's figures, the signature), and each
// document it includes worked out again on the sheet its own report makes, in the order sizings,
// questionnaires, studies; a sizing its inputs do not allow, a study that cannot be calculated
// and a damaged document left out, each named on the cover with why; long lines broken by the
// windows' wraps handed in; the same kept proposal making the same workbook whatever the price
// list says since.

#include "core/base/clock.h"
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

// The same network for a control valve of water.
core::SelectionTexts controlValve()
{
    core::SelectionTexts texts = hydroelevator();
    texts[In::Medium] = {QString(), 0, QStringLiteral("Вода")};
    return texts;
}

int g_documents = 0;

// A document of the object, saved `minutes` after the proposal's moment's hour began.
core::ProposalDocument kept(const QString& title, core::KeptInputs inputs, int minutes = 0)
{
    const int id = ++g_documents;
    return {core::keptDocumentName(title, id), core::KeptDocument{title, std::move(inputs), {}}, id, 1,
            QDateTime(kMoment.date(), QTime(8, minutes))};
}

core::ProposalDocument damaged(const QString& title, const QString& reason)
{
    const int id = ++g_documents;
    return {core::keptDocumentName(title, 9), core::fail(reason), id, 1, {}};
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

// Each row of a sheet as the texts of its cells from column A, joined by "|".
QStringList rowsOf(const core::ReportSheet& sheet)
{
    QStringList rows;
    for (int row = 0; row < sheet.rowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < 9; ++col)
            cells << sheet.text(row, col);
        while (!cells.isEmpty() && cells.constLast().isEmpty())
            cells.removeLast();
        rows << cells.join(u'|');
    }
    return rows;
}

const core::ProposalObject kObject{QStringLiteral("Школа № 5"), QStringLiteral("г. Тула"), QStringLiteral("МБОУ"),
                                   QStringLiteral("Петров")};

// A proposal formed of the rows as they are.
core::KeptProposal formed(const QList<core::OfferRow>& rows, const QString& number = QStringLiteral("2024-001"))
{
    core::KeptProposal proposal;
    proposal.number = number;
    proposal.formed = kMoment;
    proposal.terms.terms = QStringLiteral("Срок поставки: 20 рабочих дней.\nОплата: 100 % предоплата.");
    proposal.terms.manager = QStringLiteral("Иванов И. И.");
    proposal.terms.managerPosition = QStringLiteral("Менеджер отдела продаж");
    proposal.terms.managerPhone = QStringLiteral("+7 (000) 000-00-11");
    proposal.terms.managerEmail = QStringLiteral("ivanov@dorkan.example");
    for (const core::OfferRow& row : rows)
        proposal.rows << row.kept;
    return proposal;
}

QList<core::ReportSheet> sheetsOf(const core::KeptProposal& proposal, const QList<core::ProposalDocument>& documents,
                                  const core::ProposalLineWraps& wraps = {})
{
    const core::Result<QList<core::ReportSheet>> sheets = core::proposalSheets(kObject, proposal, documents, wraps);
    if (!sheets)
        qFatal("no sheets: %s", qPrintable(sheets.reason()));
    return *sheets;
}

// Every row of the offer's table in, the questionnaires too.
QList<core::OfferRow> allIncluded(QList<core::OfferRow> rows)
{
    for (core::OfferRow& row : rows)
        row.kept.included = row.unavailable.isEmpty();
    return rows;
}

// The rows as the offer's table ticks them, and the questionnaires too (which start unticked).
QList<core::OfferRow> withQuestionnaires(QList<core::OfferRow> rows)
{
    for (core::OfferRow& row : rows)
        if (row.kind == core::DocumentKind::Questionnaire)
            row.kept.included = row.unavailable.isEmpty();
    return rows;
}

core::PriceList prices()
{
    core::PriceList list;
    list.version = 3;
    list.entries = {{QStringLiteral("ЭНС-03"), 4567890, QStringLiteral("шт."), 2},
                    {QStringLiteral("ТВУ-25/17"), 1234560, QStringLiteral("компл."), 3}};
    return list;
}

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
            kept(QStringLiteral("ЭНС"), core::KeptSelection{core::SelectionMode::Hydroelevator, hydroelevator()}, 1),
            kept(QStringLiteral("ЛДН без данных"), core::KeptSelection{core::SelectionMode::Regulator, {}}),
            kept(QStringLiteral("ЭНС снова"), core::KeptSelection{core::SelectionMode::Hydroelevator, hydroelevator()},
                 2),
        };
        const QList<core::OfferRow> rows = withQuestionnaires(core::offerRowsOf(documents, {}));
        const QList<core::ReportSheet> sheets = sheetsOf(formed(rows), documents);
        QStringList names;
        for (const core::ReportSheet& sheet : sheets)
            names << sheet.sheetName();
        // The sizing its inputs do not allow and the damaged document have no sheet; of the two
        // hydroelevators only the one saved last is ticked, so only it is there (before, both
        // went in, as "Подбор ЭНС" and "Подбор ЭНС (2)"); the cover is "КП".
        QCOMPARE(names,
                 (QStringList{QStringLiteral("КП"), QStringLiteral("Подбор ЭНС"), QStringLiteral("Опросник ИТП"),
                              QStringLiteral("ТЭОг. Город  ул. Улица д. 10")}));
        // The earlier one is listed, for the user to tick: then both go in.
        QList<core::OfferRow> both = allIncluded(core::offerRowsOf(documents, {}));
        QCOMPARE(both.at(0).name, QStringLiteral("«ЭНС»"));
        QCOMPARE(both.at(2).name, QStringLiteral("«ЭНС снова»"));
        QVERIFY(!rows.at(0).kept.included && rows.at(2).kept.included);
        QStringList bothNames;
        for (const core::ReportSheet& sheet : sheetsOf(formed(both), documents))
            bothNames << sheet.sheetName();
        QCOMPARE(bothNames.mid(0, 3),
                 (QStringList{QStringLiteral("КП"), QStringLiteral("Подбор ЭНС"), QStringLiteral("Подбор ЭНС (2)")}));

        // Each sheet is the one its document makes, worked out again from its inputs, dated
        // with the moment its version was saved.
        core::SelectionDocument sizing(core::SelectionMode::Hydroelevator, hydroelevator());
        QVERIFY(sizing.select().done());
        const QDateTime saved = documents.at(5).saved;
        QCOMPARE(columnA(sheets.at(1)), columnA(*sizing.report(saved)));
        QCOMPARE(sheets.at(1).text(QStringLiteral("A2")), sizing.report(saved)->text(QStringLiteral("A2")));
        QVERIFY(sheets.at(1).text(QStringLiteral("A2")).contains(QStringLiteral("8:02:00")));
        core::TeoDocument calculated;
        calculated.setInputs(study);
        QVERIFY(calculated.calculate().done());
        const QStringList lines = calculated.outcome()->lines.mid(0, calculated.outcome()->lines.size() - 1);
        QCOMPARE(columnA(sheets.at(3)).mid(0, lines.size()), lines);

        // The cover: the model of the sizing, the study's saving, and the damaged document named
        // with why.
        const QStringList cover = rowsOf(sheets.at(0));
        const std::optional<core::ProposalEquipment> model = core::proposalEquipment(*sizing.outcome()->value);
        QVERIFY(model);
        QCOMPARE(cover.filter(QStringLiteral("|") + model->family + QStringLiteral("|")).size(), 1);
        QCOMPARE(cover.filter(QStringLiteral("|") + model->model + QStringLiteral("|")).size(), 1);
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
            documents.at(4).name, core::SelectionDocument(core::SelectionMode::Regulator, {}).select().message);
        QCOMPARE(cover.count(unsized), 1);
        // Before the signature, which ends the cover.
        QVERIFY(cover.indexOf(leftOut) < cover.indexOf(QStringLiteral("М.П.")));
        QVERIFY(cover.indexOf(unsized) < cover.indexOf(QStringLiteral("М.П.")));
        QCOMPARE(cover.constLast(), QStringLiteral("М.П."));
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
        const QList<core::OfferRow> rows = core::offerRowsOf({document}, {});
        QCOMPARE(rows.size(), 1);
        QVERIFY(!rows.at(0).unavailable.isEmpty()); // it cannot be ticked
        const QList<core::ReportSheet> sheets = sheetsOf(formed(rows), {document});
        QCOMPARE(sheets.size(), 1);
        const QString line = QStringLiteral("Документ %1 не включен: по его данным нет результата (%2)")
                                 .arg(document.name, message);
        QCOMPARE(core::leftOutWithoutResultLine(document.name, message), line);
        QCOMPARE(columnA(sheets.at(0)).count(line), 1);
    }

    // Without a damaged document the cover has no line about one.
    void coverWithoutDamagedDocuments()
    {
        const QList<core::ProposalDocument> documents{
            kept(QStringLiteral("ЭНС"), core::KeptSelection{core::SelectionMode::Hydroelevator, hydroelevator()})};
        const QList<core::ReportSheet> sheets = sheetsOf(formed(core::offerRowsOf(documents, {})), documents);
        QCOMPARE(sheets.size(), 2);
        QVERIFY(!columnA(sheets.at(0)).join(u'|').contains(QStringLiteral("не включен")));
    }

    // The questionnaire's free text and the study's lines break as the wraps of the windows
    // break them; the questionnaire's sheet has no line telling where to send it.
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
        const QList<core::ProposalDocument> documents{kept(QStringLiteral("Опросный лист"), individualHeatPoint()),
                                                      kept(QStringLiteral("ТЭО"), core::KeptStudy{study})};
        const QList<core::ReportSheet> sheets = sheetsOf(formed(allIncluded(core::offerRowsOf(documents, {}))),
                                                         documents, wraps);
        QCOMPARE(asked, QList<core::QuestionnaireKind>{core::QuestionnaireKind::IndividualHeatPoint});

        core::IndividualHeatPointAnswers answers = std::get<core::IndividualHeatPointAnswers>(
            individualHeatPoint().answers);
        answers.freeText = tenCharacters({QStringLiteral("Первая строка свободного текста"), QStringLiteral("вторая")});
        QCOMPARE(answers.freeText.size(), 5);
        QCOMPARE(columnA(sheets.at(1)),
                 columnA(core::QuestionnaireDocument(answers).reportSheet(documents.at(0).saved,
                                                                          core::SendingInstructions::LeftOut)));
        QVERIFY(!columnA(sheets.at(1)).contains(core::questionnaireClosingLine()));
        QVERIFY(columnA(core::QuestionnaireDocument(answers).reportSheet(kMoment))
                    .contains(core::questionnaireClosingLine()));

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

    // A new table: of each family the sizing saved last, with the model its result
    // offers, one of it at the price of the list in the list's unit (none: on request, in
    // pieces); the questionnaires out, the study in; proposals not listed; a damaged document
    // and a sizing its inputs do not allow listed, not to be included, with why.
    void offerRowsOfANewProposal()
    {
        core::KeptProposal earlier;
        earlier.number = QStringLiteral("2024-001");
        earlier.formed = kMoment;
        const QList<core::ProposalDocument> documents{
            kept(QStringLiteral("ЭНС"), core::KeptSelection{core::SelectionMode::Hydroelevator, hydroelevator()}, 5),
            kept(QStringLiteral("ТВУ"), core::KeptSelection{core::SelectionMode::ControlValve, controlValve()}),
            damaged(QStringLiteral("Сломанный"), QStringLiteral("нет поля «format»")),
            kept(QStringLiteral("ЛДН"), core::KeptSelection{core::SelectionMode::Regulator, {}}),
            kept(QStringLiteral("Опросный лист"), individualHeatPoint()),
            kept(QStringLiteral("КП № 2024-001"), earlier),
            kept(QStringLiteral("ТЭО"), core::KeptStudy{testsupport::defaultTeoInputs(core::TeoMode::Heating)}),
            kept(QStringLiteral("ЭНС раньше"), core::KeptSelection{core::SelectionMode::Hydroelevator, {}}, 1),
        };
        const QList<core::OfferRow> rows = core::offerRowsOf(documents, prices());
        QStringList names;
        for (const core::OfferRow& row : rows)
            names << row.name;
        // Every document is listed (the earlier hydroelevator too, its sizing not allowed by its
        // inputs); the questionnaires start unticked.
        QCOMPARE(names,
                 (QStringList{QStringLiteral("«ЭНС»"), QStringLiteral("«ТВУ»"), QStringLiteral("«ЛДН»"),
                              QStringLiteral("«ЭНС раньше»"), QStringLiteral("«Опросный лист»"),
                              QStringLiteral("«ТЭО»"), QStringLiteral("«Сломанный»")}));
        QList<bool> included;
        for (const core::OfferRow& row : rows)
            included << row.kept.included;
        QCOMPARE(included, (QList<bool>{true, true, false, false, false, true, false}));
        QCOMPARE(rows.at(0).product, QStringLiteral("Регулирующий гидроэлеватор"));
        QCOMPARE(rows.at(0).kept.model, QStringLiteral("ЭНС-03"));
        QCOMPARE(rows.at(0).kept.price, std::optional<core::Kopecks>(4567890));
        QCOMPARE(rows.at(0).kept.unit, QStringLiteral("шт."));
        QCOMPARE(rows.at(0).kept.quantity, 1);
        QCOMPARE(rows.at(0).kept.document, documents.at(0).id);
        QCOMPARE(rows.at(0).kept.version, 1);
        // The control valve offers the first of its models without a warning, else the first.
        core::SelectionDocument valve(core::SelectionMode::ControlValve, controlValve());
        QVERIFY(valve.select().done());
        QCOMPARE(rows.at(1).kept.model, valve.outcome()->value->offered()->designation);
        QCOMPARE(rows.at(1).models, core::offeredModels(*valve.outcome()->value));
        QVERIFY(rows.at(1).models.size() >= valve.outcome()->value->models.size());
        QCOMPARE(rows.at(1).kept.price.has_value(), rows.at(1).kept.model == QStringLiteral("ТВУ-25/17"));
        QCOMPARE(rows.at(2).unavailable.left(23), QStringLiteral("подбор не выполняется: "));
        QCOMPARE(rows.at(3).unavailable.left(23), QStringLiteral("подбор не выполняется: "));
        QCOMPARE(rows.at(6).unavailable, QStringLiteral("документ поврежден: нет поля «format»"));
        QCOMPARE(rows.at(4).product, QStringLiteral("Опросный лист индивидульного теплового пункта"));
        QCOMPARE(rows.at(5).product, QStringLiteral("Технико-экономическое обоснование"));
    }

    // Another model takes its price and unit from the list; a price typed for the proposal stays.
    void chosenModelsTakeTheirPrices()
    {
        const QList<core::ProposalDocument> documents{
            kept(QStringLiteral("ЭНС"), core::KeptSelection{core::SelectionMode::Hydroelevator, hydroelevator()})};
        core::OfferRow row = core::offerRowsOf(documents, prices()).at(0);
        core::chooseModel(row, QStringLiteral("ТВУ-25/17"), prices());
        QCOMPARE(row.kept.price, std::optional<core::Kopecks>(1234560));
        QCOMPARE(row.kept.unit, QStringLiteral("компл."));
        core::chooseModel(row, QStringLiteral("ЭНС-99"), prices());
        QCOMPARE(row.kept.price, std::nullopt);
        QCOMPARE(row.kept.unit, QStringLiteral("шт."));
        row.kept.price = 100;
        row.kept.priceTyped = true;
        QList<core::OfferRow> rows{row};
        core::takePrices(rows, prices());
        QCOMPARE(rows.at(0).kept.price, std::optional<core::Kopecks>(100));
        rows[0].kept.priceTyped = false;
        core::chooseModel(rows[0], QStringLiteral("ЭНС-03"), prices());
        QCOMPARE(rows.at(0).kept.price, std::optional<core::Kopecks>(4567890));
    }

    // The cover as the customer reads it, text for text.
    void coverOfAnOffer()
    {
        const QList<core::ProposalDocument> documents{
            kept(QStringLiteral("ЭНС"), core::KeptSelection{core::SelectionMode::Hydroelevator, hydroelevator()}),
            kept(QStringLiteral("ТВУ"), core::KeptSelection{core::SelectionMode::ControlValve, controlValve()}),
            kept(QStringLiteral("ТЭО"), core::KeptStudy{testsupport::defaultTeoInputs(core::TeoMode::Heating)})};
        QList<core::OfferRow> rows = core::offerRowsOf(documents, prices());
        rows[0].kept.quantity = 2;
        core::chooseModel(rows[1], QStringLiteral("ТВУ-25/17"), {});
        core::KeptProposal proposal = formed(rows);
        proposal.terms.discount = {500};
        const core::ReportSheet cover = sheetsOf(proposal, documents).at(0);
        QCOMPARE(cover.sheetName(), QStringLiteral("КП"));
        QCOMPARE(cover.fileNameStem(), QStringLiteral("КП 2024-001 Школа № 5"));
        const QStringList shown = rowsOf(cover);
        const QString nbsp = QStringLiteral("\u00a0");
        const QStringList expected{
            QStringLiteral("||ОАО \"Завод Доркан\""),
            QStringLiteral("||Сайт: dorkan.example"),
            QStringLiteral("||Отдел продаж (внутренний рынок)"),
            QStringLiteral("||Телефоны: +7 (000) 000-00-11, +7 (000) 000-00-12"),
            QStringLiteral("||E-mail: sales@dorkan.example"),
            QString(),
            QStringLiteral("Коммерческое предложение № 2024-001 от 05.03.2024"),
            QString(),
            QStringLiteral("Кому: МБОУ, Петров"),
            QStringLiteral("Объект: Школа № 5, г. Тула"),
            QString(),
            QStringLiteral("№|Наименование|Обозначение|Ду|Kvy, м3/ч|Кол-во|Ед.|Цена без НДС, руб.|Сумма без НДС, руб."),
            QStringLiteral("1|Регулирующий гидроэлеватор|ЭНС-03||сопло 10,24 мм|2|шт.|45") + nbsp
                + QStringLiteral("678,90|91") + nbsp + QStringLiteral("357,80"),
        };
        QCOMPARE(shown.mid(0, expected.size()), expected);
        // The control valve on request, each warning about it under its line.
        const int valve = int(expected.size());
        QVERIFY2(shown.at(valve).startsWith(QStringLiteral("2|Запорно-регулирующий клапан|ТВУ-25/17|25|")),
                 qPrintable(shown.at(valve)));
        QVERIFY(shown.at(valve).endsWith(QStringLiteral("|1|шт.|по запросу|по запросу")));
        core::SelectionDocument sizing(core::SelectionMode::ControlValve, controlValve());
        QVERIFY(sizing.select().done());
        QStringList warnings;
        for (const core::OfferedModel& model : core::offeredModels(*sizing.outcome()->value))
            if (model.designation == QStringLiteral("ТВУ-25/17"))
                warnings = model.warnings;
        QVERIFY(!warnings.isEmpty()); // the maker's example flashes
        for (int i = 0; i < warnings.size(); ++i)
            QCOMPARE(shown.at(valve + 1 + i), QStringLiteral("|") + warnings.at(i));
        const int totals = valve + 1 + int(warnings.size());
        const QStringList expectedTotals{
            QStringLiteral("Итого без НДС||||||||91") + nbsp + QStringLiteral("357,80"),
            QStringLiteral("Скидка 5 %||||||||4") + nbsp + QStringLiteral("567,89"),
            QStringLiteral("Итого со скидкой без НДС||||||||86") + nbsp + QStringLiteral("789,91"),
            QStringLiteral("НДС 20 %||||||||17") + nbsp + QStringLiteral("357,98"),
            QStringLiteral("Итого с НДС||||||||104") + nbsp + QStringLiteral("147,89"),
            QStringLiteral("Сумма прописью: Сто четыре тысячи сто сорок семь рублей 89 копеек"),
            QStringLiteral("Цена по запросу, в итог не входит: ТВУ-25/17."),
            QString(),
            QStringLiteral("Предложение действительно до 04.04.2024"),
            QString(),
            QStringLiteral("Условия поставки, оплаты и гарантии:"),
            QStringLiteral("Срок поставки: 20 рабочих дней."),
            QStringLiteral("Оплата: 100 % предоплата."),
            QString(),
            QStringLiteral("Технико-экономическое обоснование"),
        };
        QCOMPARE(shown.mid(totals, expectedTotals.size()), expectedTotals);
        const QStringList signature{QStringLiteral("Менеджер отдела продаж||||____________________|||Иванов И. И."),
                                    QStringLiteral("||||(подпись)"), QStringLiteral("Телефон: +7 (000) 000-00-11"),
                                    QStringLiteral("E-mail: ivanov@dorkan.example"), QStringLiteral("М.П.")};
        QCOMPARE(shown.mid(shown.size() - signature.size()), signature);
        // The money cells are numbers with two decimals, their thousands grouped.
        const int subtotalRow = totals;
        QCOMPARE(cover.number(subtotalRow, 8), (core::CellNumber{91357.80, 2, true}));
        // The totals with the words, and the signature, each stay on one page.
        QCOMPARE(cover.rowsKeptTogether().size(), std::size_t(2));
        QCOMPARE(cover.rowsKeptTogether().front(), std::pair(totals, totals + 6));
        QCOMPARE(cover.rowsKeptTogether().back(), std::pair(int(shown.size()) - 5, int(shown.size()) - 1));
        // The table has its lines, the letterhead its logo.
        QVERIFY(cover.hasBorders(11, 0) && cover.hasBorders(12, 8) && !cover.hasBorders(10, 0));
        QCOMPARE(cover.pictures().size(), std::size_t(1));
        QCOMPARE(cover.pictures().front().box, (core::CellRange{0, 0, 4, 1}));
    }

    // A proposal formed again from what was kept (its rows, its number, its moment) makes the
    // same workbook, whatever the price list says since; read back as rows, it is as it was.
    void keptProposalMakesTheSameOffer()
    {
        const QList<core::ProposalDocument> documents{
            kept(QStringLiteral("ЭНС"), core::KeptSelection{core::SelectionMode::Hydroelevator, hydroelevator()}),
            kept(QStringLiteral("Опросный лист"), individualHeatPoint())};
        const core::KeptProposal proposal = formed(core::offerRowsOf(documents, prices()));
        const QList<core::ReportSheet> first = sheetsOf(proposal, documents);
        core::PriceList dearer = prices();
        dearer.entries[0].price *= 2;
        const QList<core::OfferRow> again = core::offerRowsOf(proposal, documents);
        QCOMPARE(again.size(), proposal.rows.size());
        for (int i = 0; i < again.size(); ++i)
            QCOMPARE(again.at(i).kept, proposal.rows.at(i));
        QCOMPARE(again.at(0).product, QStringLiteral("Регулирующий гидроэлеватор"));
        const QList<core::ReportSheet> second = sheetsOf(formed(again), documents);
        QCOMPARE(second.size(), first.size());
        for (int i = 0; i < first.size(); ++i)
            QCOMPARE(rowsOf(second.at(i)), rowsOf(first.at(i)));
        // Its prices taken anew, the new offer is dearer.
        QList<core::OfferRow> renewed = again;
        core::takePrices(renewed, dearer);
        QCOMPARE(core::proposalTotals(formed(renewed))->subtotal, 2 * core::proposalTotals(proposal)->subtotal);
    }

    // The kept proposal's document that is missing, or damaged since, is named on the cover.
    void missingDocumentsOfAKeptProposal()
    {
        const core::ProposalDocument sizing = kept(
            QStringLiteral("ЭНС"), core::KeptSelection{core::SelectionMode::Hydroelevator, hydroelevator()});
        const core::KeptProposal proposal = formed(core::offerRowsOf({sizing}, {}));
        const core::ProposalDocument broken{
            sizing.name, core::fail(QStringLiteral("документ не найден")), sizing.id, 1, {}};
        const QList<core::OfferRow> rows = core::offerRowsOf(proposal, {broken});
        QCOMPARE(rows.at(0).unavailable, QStringLiteral("документ поврежден: документ не найден"));
        const QStringList cover = rowsOf(sheetsOf(proposal, {broken}).at(0));
        QVERIFY(cover.contains(core::leftOutLine(sizing.name, QStringLiteral("документ не найден"))));
        QCOMPARE(core::offerRowsOf(proposal, {}).at(0).unavailable, QStringLiteral("документ не найден"));
    }

    // The validity: the day it was formed and its days.
    void validity()
    {
        core::KeptProposal proposal;
        proposal.formed = QDateTime(QDate(2024, 12, 20), QTime(17, 0));
        proposal.terms.validDays = 30;
        QCOMPARE(core::validUntil(proposal), QDate(2025, 1, 19));
    }
};

QTEST_GUILESS_MAIN(TestProposal)
#include "tst_proposal.moc"
