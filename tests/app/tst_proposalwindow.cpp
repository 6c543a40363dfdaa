// The price list and the commercial proposal as a sales engineer uses them: the price list
// imported from each kind of file a sales department keeps (an .xlsx workbook with shared or
// inline strings, a .csv file in UTF-8 with ";" or in Windows-1251 with ","), a damaged one
// refused with its name and why, rows that cannot be read listed and nothing imported unless
// the user accepts; a proposal of an object with every family and a study, its table
// edited in place, formed with its number, read back with the independent reader, written as
// a PDF and read back with poppler (pdftotext, pdffonts, pdfinfo); kept, reopened and
// reprinted the same after the prices changed, formed again with the next number; the terms
// and the manager kept in the user's settings; its total taken into the feasibility study.

#include "app/PriceList.h"
#include "app/Proposal.h"
#include "app/Teo.h"
#include "app/reports.h"
#include "core/base/money.h"
#include "objectwork.h"
#include "testsupport.h"
#include "windows1251.h"
#include "xlsxreader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using testsupport::child;

namespace {

const QString kFixtures = QStringLiteral(TESTS_SOURCE_DIR "/fixtures/pricelists/");

// The columns of the offer's table.
enum Column { Included, Product, Model, Quantity, Price, Sum };

// A program's output, or none when it failed.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The texts of a sheet read back, cell by cell.
QStringList textsOf(const QJsonObject& sheet)
{
    QStringList texts;
    const QJsonObject cells = sheet.value(QStringLiteral("cells")).toObject();
    for (auto it = cells.begin(); it != cells.end(); ++it)
        texts << it.value().toObject().value(QStringLiteral("text")).toString();
    return texts;
}

QJsonArray sheetsOf(const QJsonObject& book)
{
    return book.value(QStringLiteral("sheets")).toArray();
}

// The number a cell read back holds, in kopecks.
core::Kopecks kopecksOf(const QJsonObject& sheet, const QString& cell)
{
    return qRound64(sheet.value(QStringLiteral("numbers")).toObject().value(cell).toObject().value(u"value").toDouble()
                    * 100);
}

} // namespace

class TestProposalWindow : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testsupport::ProgramFixture> fixture;
    QTemporaryDir files;
    QString chosenFile; // what the open and save dialogs answer

    TPriceListForm* openPriceList()
    {
        if (QWidget* open = fixture->program->windows->openWindow())
            open->close();
        auto* window = fixture->open<TPriceListForm>(QStringLiteral("NPriceList"));
        if (!window)
            qFatal("the price list window did not open");
        return window;
    }
    // Imports the file through the price list window; the user answers the question about rows
    // that cannot be read with `accept`.
    void import(const QString& path, bool accept = true)
    {
        TPriceListForm* window = openPriceList();
        chosenFile = path;
        fixture->messages.answers = {accept};
        QTest::mouseClick(child<QPushButton>(window, QStringLiteral("ButtonImportPrices")), Qt::LeftButton);
    }
    QString written(const QString& name, const QByteArray& bytes)
    {
        QFile file(files.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("not written");
        file.write(bytes);
        return file.fileName();
    }
    store::ObjectStore* objects() { return fixture->program->library->store(nullptr); }
    // The models the object's sizings offer, as the proposal's window shows them.
    QStringList offeredModels()
    {
        TProposalForm* proposal = testsupport::openProposal(*fixture, false);
        auto* table = child<QTableWidget>(proposal, QStringLiteral("SpecificationTable"));
        QStringList models;
        for (int row = 0; row < table->rowCount(); ++row)
            if (auto* list = qobject_cast<QComboBox*>(table->cellWidget(row, Model)))
                models << list->currentText();
        proposal->close();
        return models;
    }
    // A price list of those models: the first 10 000,50 roubles, each next 1 000 more, each
    // `factor` times that.
    QString priceListOf(const QStringList& models, int factor, const QString& name)
    {
        QString text = QStringLiteral("Обозначение;Цена без НДС, руб.;Ед.\n");
        for (int i = 0; i < models.size(); ++i)
            text += models[i] + u';' + core::formatMoney((1000050 + 100000 * i) * factor, u' ')
                + QStringLiteral(";шт.\n");
        return written(name, text.toUtf8());
    }
    QPushButton* button(QWidget* window, const char* name)
    {
        return child<QPushButton>(window, QString::fromLatin1(name));
    }

private Q_SLOTS:
    void init()
    {
        fixture = std::make_unique<testsupport::ProgramFixture>();
        fixture->objectChoice = [](const QStringList&) { return QStringLiteral("Школа № 5"); };
        fixture->fileDialog = [this](QWidget*, bool, const QString&) { return chosenFile; };
    }
    void cleanup() { fixture.reset(); }

    // Every format is read: the prices without VAT, the rows that cannot be read asked about.
    void importedFromEachFormat_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");  // written to `file`; none: the fixture
        QTest::addColumn<QStringList>("shown"); // designation|price|unit
        QTest::addColumn<QString>("question");  // about the rows that cannot be read; none
        const QStringList workbook{
            QStringLiteral("ЭНС-03|45\u00a0678,90|шт."),        QStringLiteral("ТВУ-25/17|12\u00a0345,60|компл."),
            QStringLiteral("ТВУ-32/16|1\u00a0234,56|шт."),      QStringLiteral("ДМВ-32/31.5|12\u00a0345,60|шт."),
            QStringLiteral("ЛДН-32.6,3.1.1|7\u00a0000,50|шт."), QStringLiteral("ТВУ-40/25|31\u00a0000,00|шт."),
            QStringLiteral("ЭНС-05|51\u00a0000,00|шт.")};
        const QString unread = QStringLiteral("В файле «%1» не прочитаны строки:\nстрока 9: нет цены\nстрока 10: цена "
                                              "«договорная» не прочитана\n\nЗагрузить остальные позиции (7)? Иначе "
                                              "прайс-лист не изменится.");
        QTest::newRow("workbook, shared strings")
            << "prices.xlsx" << QByteArray() << workbook << unread.arg(QStringLiteral("prices.xlsx"));
        QTest::newRow("workbook, inline strings")
            << "prices-inline.xlsx" << QByteArray() << workbook << unread.arg(QStringLiteral("prices-inline.xlsx"));
        QTest::newRow(".csv, UTF-8, semicolons")
            << "prices.csv"
            << QStringLiteral(
                   "\ufeffНаименование;Обозначение;Цена без НДС;Ед.\nКлапан;ТВУ-25/17;12\u00a0345,60;компл.\n"
                   "Гидроэлеватор;ЭНС-03;1 000;шт.\n")
                   .toUtf8()
            << QStringList{QStringLiteral("ТВУ-25/17|12\u00a0345,60|компл."),
                           QStringLiteral("ЭНС-03|1\u00a0000,00|шт.")}
            << "";
        QTest::newRow(".csv, Windows-1251, commas")
            << "цены.csv" << testsupport::windows1251(QStringLiteral("Модель,Цена,Ед.\r\nЭНС-03,\"45 678,90\",шт.\r\n"))
            << QStringList{QStringLiteral("ЭНС-03|45\u00a0678,90|шт.")} << "";
    }
    void importedFromEachFormat()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, shown);
        QFETCH(QString, question);
        import(bytes.isEmpty() ? kFixtures + file : written(file, bytes));
        QCOMPARE(fixture->messages.questions, question.isEmpty() ? QStringList() : QStringList{question});
        QCOMPARE(fixture->messages.last(),
                 QStringLiteral("Прайс-лист «%1» загружен: позиций %2.").arg(file).arg(shown.size()));
        auto* window = qobject_cast<TPriceListForm*>(fixture->program->windows->openWindow());
        auto* table = child<QTableWidget>(window, QStringLiteral("PriceTable"));
        QStringList rows;
        for (int row = 0; row < table->rowCount(); ++row)
            rows << table->item(row, 0)->text() + u'|' + table->item(row, 1)->text() + u'|'
                    + table->item(row, 2)->text();
        QCOMPARE(rows, shown);
        QCOMPARE(child<QLabel>(window, QStringLiteral("LabelPriceListDate"))->text(),
                 QStringLiteral("Прайс-лист от 05.03.2024 09:07, файл «%1», позиций: %2").arg(file).arg(shown.size()));
        // Kept in the objects database, to the kopeck.
        const core::Result<core::PriceList> kept = objects()->priceList();
        QVERIFY(kept);
        QCOMPARE(kept->version, 1);
        QCOMPARE(kept->fileName, file);
        QCOMPARE(kept->entries.size(), shown.size());
        if (file.endsWith(u".xlsx"))
            QCOMPARE(kept->find(QStringLiteral("ТВУ-32/16"))->price, 123456);
    }

    // A file that cannot be read is refused with its name and why; nothing is imported, nor
    // when the user does not accept the rows that can be read.
    void nothingImported_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message"); // how it starts; none: the question not accepted
        QTest::newRow("a workbook cut in half")
            << "prices-truncated.xlsx" << QByteArray()
            << "Прайс-лист «prices-truncated.xlsx» не загружен: это не книга .xlsx (файл не архив zip или поврежден).";
        QTest::newRow("a workbook's XML cut off") << "prices-badxml.xlsx" << QByteArray()
                                                  << "Прайс-лист «prices-badxml.xlsx» не загружен: часть книги "
                                                     "«xl/worksheets/sheet1.xml» не читается как XML";
        QTest::newRow("no header") << "prices.csv" << QByteArray("ЭНС-03;100\n")
                                   << "Прайс-лист «prices.csv» не загружен: не найдена строка заголовка со столбцами "
                                      "«Обозначение» (или «Наименование», «Модель») и «Цена».";
        QTest::newRow("rows not accepted") << "prices.xlsx" << QByteArray() << "";
    }
    void nothingImported()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        import(bytes.isEmpty() ? kFixtures + file : written(file, bytes), false);
        if (message.isEmpty()) {
            QCOMPARE(fixture->messages.questions.size(), 1);
            QVERIFY(fixture->messages.texts.isEmpty());
        } else {
            QCOMPARE(fixture->messages.kinds, QList<app::MessageKind>{app::MessageKind::Critical});
            QVERIFY2(fixture->messages.last().startsWith(message), qPrintable(fixture->messages.last()));
        }
        QCOMPARE(objects()->priceList()->version, 0);
        auto* window = fixture->program->windows->openWindow();
        QCOMPARE(child<QTableWidget>(window, QStringLiteral("PriceTable"))->rowCount(), 0);
        QCOMPARE(child<QLabel>(window, QStringLiteral("LabelPriceListDate"))->text(),
                 QStringLiteral("Прайс-лист не загружен: в коммерческих предложениях цены по запросу."));
    }

    // Every import is a version of its own: the earlier stay in the database.
    void everyImportIsAVersion()
    {
        import(written(QStringLiteral("first.csv"), QByteArray("Обозначение;Цена\nЭНС-03;100\n")));
        import(written(QStringLiteral("second.csv"), QByteArray("Обозначение;Цена\nЭНС-03;200\nЭНС-04;300\n")));
        QCOMPARE(objects()->priceList()->version, 2);
        QCOMPARE(objects()->priceList()->fileName, QStringLiteral("second.csv"));
        QCOMPARE(objects()->priceList(1)->entries,
                 (QList<core::PriceEntry>{{QStringLiteral("ЭНС-03"), 10000, QStringLiteral("шт."), 2}}));
        QCOMPARE(child<QTableWidget>(fixture->program->windows->openWindow(), QStringLiteral("PriceTable"))->rowCount(),
                 2);
    }

    // An object with a sizing of each family, the three order sheets and a study: the proposal
    // of all eight, edited in place, formed, read back; then written as a PDF and read back.
    void proposalOfEveryFamily()
    {
        testsupport::keepEveryKind(*fixture);
        const QStringList models = offeredModels();
        QCOMPARE(models.size(), 4);
        // The regulator's setting lies outside every range of the worked network: it offers none.
        QCOMPARE(models.at(3), QString());
        import(priceListOf(models, 1, QStringLiteral("prices.csv")));

        TProposalForm* proposal = testsupport::openProposal(*fixture, false);
        auto* table = child<QTableWidget>(proposal, QStringLiteral("SpecificationTable"));
        QCOMPARE(table->rowCount(), 8);
        QStringList headings;
        for (int column = 0; column < table->columnCount(); ++column)
            headings << table->horizontalHeaderItem(column)->text();
        QCOMPARE(headings,
                 (QStringList{QStringLiteral("В КП"), QStringLiteral("Изделие"), QStringLiteral("Обозначение"),
                              QStringLiteral("Кол-во"), QStringLiteral("Цена без НДС"), QStringLiteral("Сумма")}));
        QCOMPARE(table->item(0, Product)->text(), QStringLiteral("Регулирующий гидроэлеватор"));
        QCOMPARE(qobject_cast<QLineEdit*>(table->cellWidget(0, Price))->text(), QStringLiteral("10\u00a0000,50"));
        // The regulator is not ticked; its model chosen by hand has no price: on request.
        auto* regulatorTick = qobject_cast<QCheckBox*>(table->cellWidget(3, Included));
        QVERIFY(!regulatorTick->isChecked());
        auto* regulator = qobject_cast<QComboBox*>(table->cellWidget(3, Model));
        QCOMPARE(regulator->currentIndex(), -1);
        testsupport::choose(regulator, 0);
        const QString regulatorModel = regulator->currentText();
        testsupport::tickEveryRow(proposal);
        QCOMPARE(table->item(3, Sum)->text(), QStringLiteral("по запросу"));
        QCOMPARE(qobject_cast<QLineEdit*>(table->cellWidget(3, Price))->placeholderText(),
                 QStringLiteral("по запросу"));
        // Two hydroelevators, a price typed for the control valve.
        auto* quantity = qobject_cast<QSpinBox*>(table->cellWidget(0, Quantity));
        quantity->setFocus();
        quantity->selectAll();
        QTest::keyClicks(quantity, QStringLiteral("2"));
        QCOMPARE(table->item(0, Sum)->text(), QStringLiteral("20\u00a0001,00"));
        testsupport::type(qobject_cast<QLineEdit*>(table->cellWidget(1, Price)), QStringLiteral("15 000"));
        QCOMPARE(table->item(1, Sum)->text(), QStringLiteral("15\u00a0000,00"));
        testsupport::type(child<QLineEdit>(proposal, QStringLiteral("EditDiscount")), QStringLiteral("5"));
        testsupport::type(child<QLineEdit>(proposal, QStringLiteral("EditManager")), QStringLiteral("Иванов И. И."));
        testsupport::type(child<QLineEdit>(proposal, QStringLiteral("EditManagerPosition")),
                          QStringLiteral("Менеджер отдела продаж"));
        testsupport::type(child<QLineEdit>(proposal, QStringLiteral("EditManagerPhone")),
                          QStringLiteral("+7 (000) 000-00-11"));
        testsupport::type(child<QLineEdit>(proposal, QStringLiteral("EditManagerEmail")),
                          QStringLiteral("ivanov@dorkan.example"));
        QCOMPARE(child<QLineEdit>(proposal, QStringLiteral("EditVat"))->text(), QStringLiteral("20"));
        QCOMPARE(child<QLineEdit>(proposal, QStringLiteral("EditValidDays"))->text(), QStringLiteral("30"));
        QVERIFY(
            child<QPlainTextEdit>(proposal, QStringLiteral("MemoTerms"))->toPlainText().startsWith(u"Срок поставки"));
        QCOMPARE(button(proposal, "ButtonMakeProposal")->text(), QStringLiteral("Сформировать"));
        QCOMPARE(button(proposal, "ButtonProposalPdf")->text(), QStringLiteral("Сохранить PDF…"));
        QTest::mouseClick(button(proposal, "ButtonMakeProposal"), Qt::LeftButton);
        QVERIFY2(fixture->workbooks.opened.size() == 1, qPrintable(fixture->messages.texts.join(u'|')));
        QVERIFY(
            child<QLabel>(proposal, QStringLiteral("LabelProposal"))->text().contains(u"КП № 2024-001 от 05.03.2024"));

        // Read back: the cover and a sheet for each of the eight.
        const QJsonObject book = testsupport::readWorkbook(fixture->workbooks.opened.first());
        QCOMPARE(sheetsOf(book).size(), 9);
        const QJsonObject cover = sheetsOf(book).at(0).toObject();
        QCOMPARE(cover.value(u"name").toString(), QStringLiteral("КП"));
        const QStringList texts = textsOf(cover);
        // The sums as the customer adds them up: 2 x 10 000,50 + 15 000,00 + 12 000,50, the
        // regulator on request; 5 % off, 20 % VAT on the rest, each rounded half up.
        const core::Kopecks subtotal = 2 * 1000050 + 1500000 + 1200050;
        const core::Kopecks discount = (subtotal * 5 + 50) / 100;
        const core::Kopecks vat = ((subtotal - discount) * 20 + 50) / 100;
        const core::Kopecks total = subtotal - discount + vat;
        for (const QString& expected :
             {QStringLiteral("ОАО \"Завод Доркан\""),
              QStringLiteral("Коммерческое предложение № 2024-001 от 05.03.2024"), QStringLiteral("Кому: —"),
              QStringLiteral("Объект: Школа № 5"), QStringLiteral("Итого без НДС"), QStringLiteral("Скидка 5 %"),
              QStringLiteral("Итого со скидкой без НДС"), QStringLiteral("НДС 20 %"), QStringLiteral("Итого с НДС"),
              QStringLiteral("Сумма прописью: ") + core::amountInWords(total),
              QStringLiteral("Цена по запросу, в итог не входит: ") + regulatorModel + u'.',
              QStringLiteral("Предложение действительно до 04.04.2024"), QStringLiteral("Иванов И. И."),
              QStringLiteral("Менеджер отдела продаж"), QStringLiteral("М.П."), models.at(0), regulatorModel})
            QVERIFY2(texts.contains(expected), qPrintable(expected + QStringLiteral(" in ") + texts.join(u'|')));
        const QJsonObject cells = cover.value(u"cells").toObject();
        QString totalRow;
        for (auto it = cells.begin(); it != cells.end(); ++it)
            if (it.value().toObject().value(u"text").toString() == QStringLiteral("Итого с НДС"))
                totalRow = it.key().mid(1);
        QCOMPARE(kopecksOf(cover, QStringLiteral("I") + totalRow), total);
        QCOMPARE(kopecksOf(cover, QStringLiteral("I") + QString::number(totalRow.toInt() - 4)), subtotal);
        QCOMPARE(cover.value(u"numbers")
                     .toObject()
                     .value(QStringLiteral("I") + totalRow)
                     .toObject()
                     .value(u"format")
                     .toString(),
                 QStringLiteral("#,##0.00"));

        // The PDF of the offer formed: A4, its text selectable, its fonts embedded, its pages
        // numbered over the whole document, opened as a workbook is.
        chosenFile = files.filePath(QStringLiteral("КП 2024-001.pdf"));
        QTest::mouseClick(button(proposal, "ButtonProposalPdf"), Qt::LeftButton);
        QCOMPARE(fixture->workbooks.opened.size(), 2);
        QCOMPARE(fixture->workbooks.opened.last(), chosenFile);
        const QString info = run(QStringLiteral("pdfinfo"), {chosenFile});
        const int pages = info.section(QStringLiteral("Pages:"), 1).section(u'\n', 0, 0).trimmed().toInt();
        QVERIFY2(pages >= 9, qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
        QVERIFY(info.contains(QStringLiteral("Коммерческое предложение № 2024-001")));
        // (The no-break blanks between thousands are drawn with the glyph of the blank, which
        // poppler reads as a blank.)
        const QString text = run(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-layout"), chosenFile, QStringLiteral("-")})
                                 .replace(QChar(0x00A0), u' ');
        for (const QString& expected :
             {QStringLiteral("Коммерческое предложение № 2024-001 от 05.03.2024"), QStringLiteral("Итого с НДС"),
              core::formatMoney(total, u' '), QStringLiteral("Страница 1 из %1").arg(pages),
              QStringLiteral("Страница %1 из %1").arg(pages), QStringLiteral("М.П."), QStringLiteral("Дата подбора"),
              QStringLiteral("Вам подходит"), QStringLiteral("Технико-экономическое обоснование")})
            QVERIFY2(text.contains(expected), qPrintable(expected));
        QVERIFY2(text.simplified().contains(core::amountInWords(total).section(u' ', 0, 3)), qPrintable(text));
        const QString fonts = run(QStringLiteral("pdffonts"), {chosenFile});
        QVERIFY2(fonts.contains(QStringLiteral("LiberationSans")), qPrintable(fonts));
        for (const QString& font : fonts.split(u'\n', Qt::SkipEmptyParts).mid(2))
            QVERIFY2(font.contains(QStringLiteral(" yes ")), qPrintable(font)); // embedded
    }

    // Kept with the object, the proposal opens again with what it printed; "Распечатать"
    // prints the same offer after the prices changed; "Сформировать" from it makes the next
    // one with the prices of now.
    void reprintedTheSameAfterAPriceChange()
    {
        testsupport::keepEveryKind(*fixture);
        const QStringList models = offeredModels();
        import(priceListOf(models, 1, QStringLiteral("prices.csv")));
        TProposalForm* proposal = testsupport::openProposal(*fixture);
        QTest::mouseClick(button(proposal, "ButtonMakeProposal"), Qt::LeftButton);
        QCOMPARE(fixture->workbooks.opened.size(), 1);
        const QJsonObject first = testsupport::readWorkbook(fixture->workbooks.opened.first());
        proposal->close();
        import(priceListOf(models, 2, QStringLiteral("dearer.csv")));
        // Work of the feasibility window not kept: a proposal opened does not ask about it.
        QWidget* study = fixture->open(QStringLiteral("N44"));
        testsupport::type(child<QLineEdit>(study, QStringLiteral("EditHorizon")), QStringLiteral("20"));
        fixture->messages.choiceAnswers = {1};
        study->close();
        fixture->messages.choices.clear();

        TObjectsForm* objectsWindow = testsupport::openObjects(*fixture);
        auto* documents = child<QTableWidget>(objectsWindow, QStringLiteral("DocumentList"));
        // The proposal is listed after the sizings and the study, the kinds in their order.
        const int proposalRow = documents->rowCount() - 1;
        QCOMPARE(documents->item(proposalRow, 1)->text(), QStringLiteral("КП № 2024-001"));
        documents->selectRow(proposalRow);
        fixture->workbooks.opened.clear();
        QTest::mouseClick(button(objectsWindow, "ButtonPrintDocument"), Qt::LeftButton);
        QCOMPARE(fixture->workbooks.opened.size(), 1);
        QCOMPARE(fixture->messages.choices, QStringList());
        const QJsonObject again = testsupport::readWorkbook(fixture->workbooks.opened.first());
        QCOMPARE(sheetsOf(again).size(), sheetsOf(first).size());
        for (int i = 0; i < sheetsOf(first).size(); ++i)
            QVERIFY2(sheetsOf(again).at(i).toObject() == sheetsOf(first).at(i).toObject(),
                     qPrintable(QString::number(i)));

        // The window shows it as it was kept: its number, its prices.
        proposal = qobject_cast<TProposalForm*>(fixture->program->windows->openWindow());
        QVERIFY(proposal);
        QVERIFY(child<QLabel>(proposal, QStringLiteral("LabelProposal"))->text().contains(u"КП № 2024-001"));
        auto* table = child<QTableWidget>(proposal, QStringLiteral("SpecificationTable"));
        QCOMPARE(qobject_cast<QLineEdit*>(table->cellWidget(0, Price))->text(), QStringLiteral("10\u00a0000,50"));

        // Formed again: the next number, the prices of now.
        fixture->workbooks.opened.clear();
        QTest::mouseClick(button(proposal, "ButtonMakeProposal"), Qt::LeftButton);
        QCOMPARE(fixture->workbooks.opened.size(), 1);
        QCOMPARE(qobject_cast<QLineEdit*>(table->cellWidget(0, Price))->text(), QStringLiteral("20\u00a0001,00"));
        const QJsonObject next = testsupport::readWorkbook(fixture->workbooks.opened.first());
        const QStringList texts = textsOf(sheetsOf(next).at(0).toObject());
        QVERIFY(texts.contains(QStringLiteral("Коммерческое предложение № 2024-002 от 05.03.2024")));
        const core::Result<QList<store::DocumentSummary>> kept = objects()->documents(
            fixture->program->library->currentObject());
        QCOMPARE(kept->size(), 10);
        QCOMPARE(kept->at(0).title, QStringLiteral("КП № 2024-002"));
        QCOMPARE(kept->at(1).title, QStringLiteral("КП № 2024-001"));
        // And the cover's subtotal is twice the first's.
        const auto subtotalOf = [](const QJsonObject& sheet) {
            const QJsonObject cells = sheet.value(u"cells").toObject();
            for (auto it = cells.begin(); it != cells.end(); ++it)
                if (it.value().toObject().value(u"text").toString() == QStringLiteral("Итого без НДС"))
                    return kopecksOf(sheet, QStringLiteral("I") + it.key().mid(1));
            return core::Kopecks(-1);
        };
        QCOMPARE(subtotalOf(sheetsOf(next).at(0).toObject()), 2 * subtotalOf(sheetsOf(first).at(0).toObject()));
    }

    // "Сохранить PDF…" with no offer formed in the window forms one first.
    void pdfFormsAnOfferFirst()
    {
        testsupport::keepEveryKind(*fixture);
        TProposalForm* proposal = testsupport::openProposal(*fixture, false);
        chosenFile = files.filePath(QStringLiteral("offer.pdf"));
        QTest::mouseClick(button(proposal, "ButtonProposalPdf"), Qt::LeftButton);
        QCOMPARE(fixture->workbooks.opened, QStringList{chosenFile});
        QVERIFY(run(QStringLiteral("pdftotext"), {chosenFile, QStringLiteral("-")}).contains(u"№ 2024-001"));
        QCOMPARE(objects()->documents(fixture->program->library->currentObject())->at(0).title,
                 QStringLiteral("КП № 2024-001"));
        // The desktop does not open it: told as for a workbook, the same offer written again.
        fixture->workbooks.openerSucceeds = false;
        fixture->messages.clear();
        QTest::mouseClick(button(proposal, "ButtonProposalPdf"), Qt::LeftButton);
        QCOMPARE(fixture->messages.kinds, QList<app::MessageKind>{app::MessageKind::Critical});
        QCOMPARE(fixture->messages.last(),
                 app::kPdfNotOpened.arg(QStringLiteral("программа для файлов .pdf не найдена или не запустилась"),
                                        QDir::toNativeSeparators(chosenFile)));
        QCOMPARE(objects()->documents(fixture->program->library->currentObject())->size(), 9);
    }

    // What cannot be an offer is refused, the keyboard taken to the field; nothing is kept.
    void refusedInputs_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("discount") << "EditDiscount"
                                  << "101"
                                  << "Скидка: введите число процентов от 0 до 100 (например, 5 или 2,5).";
        QTest::newRow("VAT") << "EditVat"
                             << "двадцать"
                             << "НДС: введите число процентов от 0 до 100 (например, 20).";
        QTest::newRow("validity") << "EditValidDays"
                                  << "0"
                                  << "Срок действия: введите целое число дней от 1 до 3650.";
        QTest::newRow("a price") << "price"
                                 << "12,345"
                                 << "Цена в строке 1 («12,345») не прочитана: введите цену без НДС в рублях (например, "
                                    "12 345,60) или оставьте поле пустым (цена по запросу).";
    }
    void refusedInputs()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        testsupport::keepEveryKind(*fixture);
        TProposalForm* proposal = testsupport::openProposal(*fixture, false);
        auto* table = child<QTableWidget>(proposal, QStringLiteral("SpecificationTable"));
        QLineEdit* edit = field == QLatin1String("price") ? qobject_cast<QLineEdit*>(table->cellWidget(0, Price))
                                                          : child<QLineEdit>(proposal, field);
        testsupport::type(edit, text);
        if (field == QLatin1String("price"))
            QCOMPARE(table->item(0, Sum)->text(), QStringLiteral("?"));
        fixture->messages.clear();
        QTest::mouseClick(button(proposal, "ButtonMakeProposal"), Qt::LeftButton);
        QCOMPARE(fixture->messages.texts, QStringList{message});
        QCOMPARE(QApplication::focusWidget(), edit);
        QVERIFY(fixture->workbooks.opened.isEmpty());
        QCOMPARE(objects()->documents(fixture->program->library->currentObject())->size(), 8);
    }

    // Nothing ticked, nothing offered.
    void nothingTicked()
    {
        testsupport::keepEveryKind(*fixture);
        TProposalForm* proposal = testsupport::openProposal(*fixture, false);
        auto* table = child<QTableWidget>(proposal, QStringLiteral("SpecificationTable"));
        for (int row = 0; row < table->rowCount(); ++row)
            if (auto* tick = qobject_cast<QCheckBox*>(table->cellWidget(row, Included)); tick->isChecked())
                testsupport::click(tick);
        QTest::mouseClick(button(proposal, "ButtonMakeProposal"), Qt::LeftButton);
        QCOMPARE(fixture->messages.last(),
                 QStringLiteral("Отметьте в спецификации хотя бы одну строку (столбец «В КП»)."));
        QVERIFY(fixture->workbooks.opened.isEmpty());
    }

    // Another model of the list takes its price; the terms and the manager of the last offer
    // are those of the next.
    void modelsPricesAndSettings()
    {
        // The worked example of the control valve (its load in Gcal/h) lists two models.
        QWidget* sizing = fixture->open(QStringLiteral("N13"));
        testsupport::fill(sizing, testsupport::kNetwork);
        testsupport::fill(sizing, {{"ComboBox4", {}, 2}});
        testsupport::saveByKeyboard(sizing);
        sizing->close();
        const QStringList models = offeredModels();
        TProposalForm* proposal = testsupport::openProposal(*fixture, false);
        auto* table = child<QTableWidget>(proposal, QStringLiteral("SpecificationTable"));
        auto* valve = qobject_cast<QComboBox*>(table->cellWidget(0, Model));
        QVERIFY(valve && valve->count() >= 2);
        const QStringList valves = [valve] {
            QStringList items;
            for (int i = 0; i < valve->count(); ++i)
                items << valve->itemText(i);
            return items;
        }();
        proposal->close();
        import(written(QStringLiteral("valves.csv"),
                       (QStringLiteral("Обозначение;Цена\n") + valves.at(0) + QStringLiteral(";100\n") + valves.at(1)
                        + QStringLiteral(";250,5\n"))
                           .toUtf8()));
        proposal = testsupport::openProposal(*fixture, false);
        valve = qobject_cast<QComboBox*>(table->cellWidget(0, Model));
        auto* price = qobject_cast<QLineEdit*>(table->cellWidget(0, Price));
        QCOMPARE(valve->currentText(), valves.at(0));
        QCOMPARE(price->text(), QStringLiteral("100,00"));
        testsupport::choose(valve, 1);
        QCOMPARE(price->text(), QStringLiteral("250,50"));
        QCOMPARE(table->item(0, Sum)->text(), QStringLiteral("250,50"));

        testsupport::type(child<QLineEdit>(proposal, QStringLiteral("EditManager")), QStringLiteral("Петров П. П."));
        child<QPlainTextEdit>(proposal, QStringLiteral("MemoTerms"))->setPlainText(QStringLiteral("Оплата: 50 %."));
        QTest::mouseClick(button(proposal, "ButtonMakeProposal"), Qt::LeftButton);
        QCOMPARE(fixture->workbooks.opened.size(), 1);
        proposal = testsupport::openProposal(*fixture, false);
        QCOMPARE(child<QLineEdit>(proposal, QStringLiteral("EditManager"))->text(), QStringLiteral("Петров П. П."));
        QCOMPARE(child<QPlainTextEdit>(proposal, QStringLiteral("MemoTerms"))->toPlainText(),
                 QStringLiteral("Оплата: 50 %."));
        QCOMPARE(child<QLabel>(proposal, QStringLiteral("LabelProposal"))->text(),
                 QStringLiteral("Объект: Школа № 5 — новое коммерческое предложение"));
        // A new proposal takes the model the sizing offers, whatever the last one took.
        QCOMPARE(qobject_cast<QComboBox*>(table->cellWidget(0, Model))->currentText(), models.at(0));
    }

    // "Взять стоимость оборудования из КП": the last proposal's total with VAT, in thousand
    // roubles, into the works cost the study's system reads; the user is told why where there
    // is none.
    void studyTakesTheProposalsCost()
    {
        QWidget* study = fixture->open(QStringLiteral("N44"));
        fixture->messages.clear();
        QTest::mouseClick(button(study, "ButtonTakeProposalCost"), Qt::LeftButton);
        QCOMPARE(fixture->messages.last(), QStringLiteral("Выберите систему для расчета ТЭО."));
        testsupport::choose(child<QComboBox>(study, QStringLiteral("ComboBox3")), 3);
        QTest::mouseClick(button(study, "ButtonTakeProposalCost"), Qt::LeftButton);
        QCOMPARE(fixture->messages.last(), QStringLiteral("Объект не выбран: выберите его в окне «Объекты»."));
        fixture->messages.choiceAnswers = {1};
        study->close();

        testsupport::keepEveryKind(*fixture);
        study = fixture->open(QStringLiteral("N44"));
        QTest::mouseClick(button(study, "ButtonTakeProposalCost"), Qt::LeftButton);
        QCOMPARE(fixture->messages.last(), QStringLiteral("У объекта «Школа № 5» нет коммерческого предложения."));
        fixture->messages.choiceAnswers = {1};
        study->close();

        const QStringList models = offeredModels();
        import(priceListOf(models, 1, QStringLiteral("prices.csv")));
        TProposalForm* proposal = testsupport::openProposal(*fixture, false);
        QTest::mouseClick(button(proposal, "ButtonMakeProposal"), Qt::LeftButton);
        proposal->close();
        // 10 000,50 + 11 000,50 + 12 000,50 with 20 % VAT (the regulator offers no model):
        // 39 601,80, in thousands.
        study = fixture->open(QStringLiteral("N44"));
        QCOMPARE(child<QComboBox>(study, QStringLiteral("ComboBox3"))->currentIndex(), 3);
        QTest::mouseClick(button(study, "ButtonTakeProposalCost"), Qt::LeftButton);
        QCOMPARE(child<QLineEdit>(study, QStringLiteral("Edit14"))->text(), QStringLiteral("39,6018"));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(study, QStringLiteral("Edit14")));
        testsupport::choose(child<QComboBox>(study, QStringLiteral("ComboBox3")), 1);
        QTest::mouseClick(button(study, "ButtonTakeProposalCost"), Qt::LeftButton);
        QCOMPARE(child<QLineEdit>(study, QStringLiteral("Edit13"))->text(), QStringLiteral("39,6018"));
        QCOMPARE(button(study, "ButtonTakeProposalCost")->text(), QStringLiteral("Взять стоимость оборудования из КП"));
    }
};

QTEST_MAIN(TestProposalWindow)
#include "tst_proposalwindow.moc"
