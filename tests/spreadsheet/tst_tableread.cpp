// The table of a price list's file, as the import reads it: the first sheet of workbooks made by
// openpyxl (tests/fixtures/pricelists/make_price_lists.py: texts as shared strings, one in two
// runs of rich text with a phonetic hint, and as inline strings; numbers kept as the workbook
// keeps them; gaps of rows), the prices read from it, and the files refused with why: a
// workbook cut in half, one whose sheet's XML is cut off, the old binary format, a file that is
// no workbook though named one.

#include "core/documents/pricelist.h"
#include "spreadsheet/tableread.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kFixtures = QStringLiteral(TESTS_SOURCE_DIR "/fixtures/pricelists/");

// A row as "number: text|text|#number|…" (a cell the workbook keeps as a number marked "#").
QStringList shown(const QList<core::TableRow>& rows)
{
    QStringList lines;
    for (const core::TableRow& row : rows) {
        QStringList cells;
        for (const core::TableCell& cell : row.cells)
            cells << (cell.number ? QStringLiteral("#") : QString()) + cell.text;
        lines << QString::number(row.number) + QStringLiteral(": ") + cells.join(u'|');
    }
    return lines;
}

const QStringList kSheet{
    QStringLiteral("1: Прайс-лист ОАО \"Завод Доркан\" на 01.03.2024"),
    QStringLiteral("3: Наименование|Обозначение|Ед. изм.|Цена с НДС, руб.|Цена без НДС, руб."),
    QStringLiteral("4: Гидроэлеватор|ЭНС-03|шт.|#54814.68|#45678.9"),
    QStringLiteral("5: Клапан|ТВУ-25/17|компл.|#14814.72|#12345.6"),
    QStringLiteral("6: Клапан|ТВУ-32/16|шт.||#1234.5599999999999"),
    QStringLiteral("7: Клапан смесительный|ДМВ-32/31.5|шт.||12 345,60"),
    QStringLiteral("8: Регулятор|ЛДН-32.6,3.1.1|шт.||7\u00a0000.5"),
    QStringLiteral("9: Регулятор|ЛМ-1-32.6,3.3.1|шт."),
    QStringLiteral("10: Фильтр|ФС-50|шт.||договорная"),
    QStringLiteral("13: Клапан|ТВУ-40/25|||#31000"),
    QStringLiteral("15: Гидроэлеватор|ЭНС-05|шт.||#51000"),
};

} // namespace

class TestTableRead : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstSheetOfAWorkbook_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("shared strings") << "prices.xlsx";
        QTest::newRow("inline strings") << "prices-inline.xlsx";
    }
    void firstSheetOfAWorkbook()
    {
        QFETCH(QString, file);
        const core::Result<QList<core::TableRow>> rows = spreadsheet::readTableFile(kFixtures + file);
        QVERIFY2(rows, qPrintable(rows.reason()));
        QCOMPARE(shown(*rows), kSheet);
    }

    // The prices of the sheet: without VAT, a number as the workbook keeps it rounded to the
    // kopeck, a text as it is written; the rows that cannot be read by their numbers.
    void pricesOfAWorkbook()
    {
        const core::Result<QList<core::TableRow>> rows = spreadsheet::readTableFile(kFixtures + "prices.xlsx");
        QVERIFY(rows);
        const core::Result<core::PriceTable> table = core::readPriceTable(*rows);
        QVERIFY2(table, qPrintable(table.reason()));
        QCOMPARE(table->headerRow, 3);
        const QList<core::PriceEntry> expected{
            {QStringLiteral("ЭНС-03"), 4567890, QStringLiteral("шт."), 4},
            {QStringLiteral("ТВУ-25/17"), 1234560, QStringLiteral("компл."), 5},
            {QStringLiteral("ТВУ-32/16"), 123456, QStringLiteral("шт."), 6},
            {QStringLiteral("ДМВ-32/31.5"), 1234560, QStringLiteral("шт."), 7},
            {QStringLiteral("ЛДН-32.6,3.1.1"), 700050, QStringLiteral("шт."), 8},
            {QStringLiteral("ТВУ-40/25"), 3100000, QStringLiteral("шт."), 13},
            {QStringLiteral("ЭНС-05"), 5100000, QStringLiteral("шт."), 15},
        };
        QCOMPARE(table->entries, expected);
        QCOMPARE(table->unread,
                 (QList<core::UnreadRow>{{9, QStringLiteral("нет цены")},
                                         {10, QStringLiteral("цена «договорная» не прочитана")}}));
    }

    void refusedFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes"); // written to `file` in a folder of the test; none: the fixture
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("whole"); // the reason whole, or how it starts (the reader's own words follow)
        const QString notAWorkbook = QStringLiteral("это не книга .xlsx (файл не архив zip или поврежден)");
        QTest::newRow("cut in half") << "prices-truncated.xlsx" << QByteArray() << notAWorkbook << true;
        QTest::newRow("the sheet's XML cut off")
            << "prices-badxml.xlsx" << QByteArray()
            << "часть книги «xl/worksheets/sheet1.xml» не читается как XML (строка 1: " << false;
        QTest::newRow("the old binary format")
            << "old.xls" << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 rest")
            << "это книга старого формата .xls; сохраните прайс-лист как .xlsx или .csv" << true;
        QTest::newRow("named a workbook") << "prices.xlsx" << QByteArray("Обозначение;Цена\n") << notAWorkbook << true;
        QTest::newRow("no such file") << "none.csv" << QByteArray("-") << "файл не открывается: " << false;
    }
    void refusedFiles()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QFETCH(bool, whole);
        QTemporaryDir dir;
        QString path = kFixtures + file;
        if (!bytes.isEmpty()) {
            path = dir.filePath(file);
            if (bytes != "-") {
                QFile out(path);
                QVERIFY(out.open(QIODevice::WriteOnly));
                out.write(bytes);
            }
        }
        const core::Result<QList<core::TableRow>> rows = spreadsheet::readTableFile(path);
        QVERIFY(!rows);
        if (whole)
            QCOMPARE(rows.reason(), reason);
        else
            QVERIFY2(rows.reason().startsWith(reason) && rows.reason().size() > reason.size(),
                     qPrintable(rows.reason()));
    }

    // A .csv file is read as one, whatever it is named.
    void csvFiles()
    {
        QTemporaryDir dir;
        QFile out(dir.filePath(QStringLiteral("prices.txt")));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("\xCE\xE1\xEE\xE7\xED\xE0\xF7\xE5\xED\xE8\xE5;\xD6\xE5\xED\xE0\r\n\xDD\xCD\xD1-03;700\r\n");
        out.close();
        const core::Result<QList<core::TableRow>> rows = spreadsheet::readTableFile(out.fileName());
        QVERIFY2(rows, qPrintable(rows.reason()));
        QCOMPARE(shown(*rows), (QStringList{QStringLiteral("1: Обозначение|Цена"), QStringLiteral("2: ЭНС-03|700")}));
    }
};

QTEST_GUILESS_MAIN(TestTableRead)
#include "tst_tableread.moc"
