// The price list's reading: a .csv file in UTF-8 (with its mark or without) or Windows-1251
// (the table of its characters against Python's own cp1251 codec), values apart by ";" or ","
// (as the header is found), quoted values with separators, quotes and line breaks, each row
// numbered by the line it starts on; the header found by its words wherever it stands; every
// row below it a price or unread with why; files refused with why.

#include "core/documents/pricelist.h"

#include "windows1251.h"

#include <QProcess>
#include <QTest>

namespace {

// Writes each row as "number: cell|cell", so that a failed comparison prints readable text. A row
// without cells and a row with one empty cell look the same here, and the second field of a cell
// is not shown.
QStringList shown(const QList<core::TableRow>& rows)
{
    QStringList lines;
    for (const core::TableRow& row : rows) {
        QStringList cells;
        for (const core::TableCell& cell : row.cells)
            cells << cell.text;
        lines << QString::number(row.number) + QStringLiteral(": ") + cells.join(u'|');
    }
    return lines;
}

// Builds a row as a reader would hand it over, with the second field of each cell false. The
// number is given freely, so a table may have gaps.
core::TableRow row(int number, const QStringList& texts)
{
    core::TableRow made{number, {}};
    for (const QString& text : texts)
        made.cells << core::TableCell{text, false};
    return made;
}

using Entries = QList<core::PriceEntry>;
using Unread = QList<core::UnreadRow>;
using Rows = QList<core::TableRow>;

} // namespace

// Lets the test tables hold these lists as columns.
Q_DECLARE_METATYPE(Entries)
Q_DECLARE_METATYPE(Unread)
Q_DECLARE_METATYPE(Rows)

class TestPriceList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void csvFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("rows");
        // One text in four encodings and line endings has to give the same rows.
        const QString text = QStringLiteral("Обозначение;Цена без НДС;Ед.\nЭНС-03;45 678,90;шт.\n");
        const QStringList rows{QStringLiteral("1: Обозначение|Цена без НДС|Ед."),
                               QStringLiteral("2: ЭНС-03|45 678,90|шт.")};
        QTest::newRow("UTF-8") << text.toUtf8() << rows;
        // The mark may not stay in the first cell, where it would become part of the header's
        // first word.
        QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8() << rows;
        QTest::newRow("Windows-1251") << testsupport::windows1251(text) << rows;
        // The CR belongs to the line end; left in, it would stick to the last cell of each row.
        QTest::newRow("Windows-1251, CR LF")
            << testsupport::windows1251(QString(text).replace(u'\n', QStringLiteral("\r\n"))) << rows;
        // The comma inside the quotes belongs to the price. The last line has no line end and
        // still has to be read.
        QTest::newRow("commas, the decimal comma quoted")
            << QStringLiteral("Модель,Цена,Ед.\nЭНС-03,\"45 678,90\",шт.\nТВУ-25/17,12345.6,\"компл.\"").toUtf8()
            << QStringList{QStringLiteral("1: Модель|Цена|Ед."), QStringLiteral("2: ЭНС-03|45 678,90|шт."),
                           QStringLiteral("3: ТВУ-25/17|12345.6|компл.")};
        // A quoted line break keeps the next row's number the line it starts on.
        QTest::newRow("quotes and line breaks in values")
            << QStringLiteral("Наименование;Цена\n\"Клапан \"\"ТВУ\"\"\nдвухходовой\";100\nЭНС-03;200\n\n;\n").toUtf8()
            << QStringList{QStringLiteral("1: Наименование|Цена"), QStringLiteral("2: Клапан \"ТВУ\"\nдвухходовой|100"),
                           QStringLiteral("4: ЭНС-03|200"), QStringLiteral("5: "), QStringLiteral("6: |")};
        QTest::newRow("a title above the header")
            << QStringLiteral("Прайс-лист на 01.03.2024\n\nОбозначение;Цена\nЭНС-03;1").toUtf8()
            << QStringList{QStringLiteral("1: Прайс-лист на 01.03.2024"), QStringLiteral("2: "),
                           QStringLiteral("3: Обозначение|Цена"), QStringLiteral("4: ЭНС-03|1")};
    }
    void csvFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, rows);
        const core::Result<QList<core::TableRow>> read = core::readCsvTable(bytes);
        // The reason is printed when the reading fails, and the result is not dereferenced then.
        QVERIFY2(read, qPrintable(read.reason()));
        QCOMPARE(shown(*read), rows);
    }

    // Each file is refused as a whole, with a reason worded for the user.
    void refusedCsvFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QString noHeader = QStringLiteral("не найдена строка заголовка со столбцами «Обозначение» (или "
                                                "«Наименование», «Модель») и «Цена»");
        // The length is given because the text holds zero bytes: without it QByteArray would stop
        // at the first one and the check for them would see nothing.
        QTest::newRow("not text") << QByteArray("PK\x03\x04\x00\x00", 6)
                                  << "это не текстовый файл (в нем есть нулевые байты)";
        QTest::newRow("a quote not closed")
            << QByteArray("Обозначение;Цена\n\"ЭНС-03;100\n") << "кавычка в строке 2 не закрыта";
        QTest::newRow("no header") << QByteArray("ЭНС-03;100\nТВУ-25/17;200\n") << noHeader;
        // "Стоимость" does not count as a price column, so the row is no header at all and the
        // reason is the same as for a missing one.
        QTest::newRow("a header without a price") << QByteArray("Обозначение;Стоимость\nЭНС-03;100\n") << noHeader;
        // After the mark, 0xCE opens a two-byte character but 0xE1 cannot continue it. The mark
        // settles the encoding, so Windows-1251 is not tried as it is for unmarked bytes.
        QTest::newRow("marked UTF-8, but not") << QByteArray("\xEF\xBB\xBF\xCE\xE1\xEE\xE7;\xD6\xE5\xED\xE0")
                                               << "файл помечен как UTF-8, но не читается как UTF-8";
    }
    void refusedCsvFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const core::Result<QList<core::TableRow>> read = core::readCsvTable(bytes);
        QVERIFY(!read);
        QCOMPARE(read.reason(), reason);
    }

    // Windows-1251, byte for byte, as Python's codec decodes it (0x98 is no character there).
    void windows1251AgreesWithPython()
    {
        // 0x98 is left out because Python's strict decoding would stop with an error on it; it is
        // checked apart at the end. Control characters are left out too.
        QByteArray bytes;
        for (int b = 0x20; b <= 0xFF; ++b)
            if (b != 0x7F && b != 0x98)
                bytes += char(b);
        QProcess python;
        // Python reads and writes through the byte buffers, so its own text encoding, which
        // depends on the machine, plays no part.
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import sys; sys.stdout.buffer.write(sys.stdin.buffer.read().decode('cp1251')"
                                     ".encode('utf-8'))")});
        QVERIFY(python.waitForStarted());
        python.write(bytes);
        // Without the end of input, read() in Python would go on waiting and the process would not
        // finish.
        python.closeWriteChannel();
        QVERIFY(python.waitForFinished() && python.exitCode() == 0);
        QCOMPARE(core::fromWindows1251(bytes), QString::fromUtf8(python.readAllStandardOutput()));
        // The undefined byte becomes the replacement character and is neither dropped nor a
        // failure.
        QCOMPARE(core::fromWindows1251(QByteArray("\x98")), QString(QChar(0xFFFD)));
    }

    // The header found by its words; each row below it a price, or unread with why.
    void priceTables_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<int>("header");
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<Unread>("unread");
        // "Обозначение" is preferred to "Наименование" and the price without VAT to the one with
        // it, so 12 345,60 is read as 1234560. An empty unit becomes "шт.", blanks around a
        // designation are removed, and the header is reported by its row number 3, not by its
        // place in the list.
        QTest::newRow("the designation, a price without VAT beside one with it")
            << Rows{row(1, {"Прайс-лист"}),
                    row(3, {"Наименование", "ОБОЗНАЧЕНИЕ", "Цена с НДС", "Цена без НДС, руб.", "Ед. изм."}),
                    row(4, {"Клапан", "ТВУ-25/17", "14 814,72", "12 345,60", "компл."}),
                    row(5, {"Гидроэлеватор", " ЭНС-03 ", "", "700", ""})}
            << 3 << Entries{{"ТВУ-25/17", 1234560, "компл.", 4}, {"ЭНС-03", 70000, "шт.", 5}} << Unread{};
        // With no unit column at all the unit is "шт." too.
        QTest::newRow("the name where there is no designation, a price saying nothing of VAT")
            << Rows{row(1, {"Наименование", "Цена"}), row(2, {"ЭНС-03", "1 000"})} << 1
            << Entries{{"ЭНС-03", 100000, "шт.", 2}} << Unread{};
        // A unit that is given stays as written: "шт" gets no point added.
        QTest::newRow("the model, words of either case")
            << Rows{row(1, {"модель", "ЦЕНА (БЕЗ НДС)", "Единица"}), row(2, {"ЭНС-03", "1,5", "шт"})} << 1
            << Entries{{"ЭНС-03", 150, "шт", 2}} << Unread{};
        // The first row with a designation is kept and the later ones are unread: row 6 repeats
        // it, and row 7 differs only in case and a blank at the end. Row 8, with both cells empty,
        // appears in neither list. "12,345" in row 9 fails for its three decimals.
        QTest::newRow("rows that cannot be read") << Rows{row(1, {"Обозначение", "Цена"}),
                                                          row(2, {"ЭНС-03", "100"}),
                                                          row(3, {"", "200"}),
                                                          row(4, {"ТВУ-25/17"}),
                                                          row(5, {"ТВУ-32/16", "сто"}),
                                                          row(6, {"ЭНС-03", "300"}),
                                                          row(7, {"эНс-03 ", "300"}),
                                                          row(8, {"", ""}),
                                                          row(9, {"ЛДН-32", "12,345"})}
                                                  << 1 << Entries{{"ЭНС-03", 10000, "шт.", 2}}
                                                  << Unread{{3, "нет обозначения"},
                                                            {4, "нет цены"},
                                                            {5, "цена «сто» не прочитана"},
                                                            {6, "обозначение «ЭНС-03» уже есть в строке 2"},
                                                            {7, "обозначение «эНс-03» уже есть в строке 2"},
                                                            {9, "цена «12,345» не прочитана"}};
    }
    // Rows that cannot be read do not fail the table as long as one price is read; they are
    // returned beside the entries, each with its row number and reason.
    void priceTables()
    {
        QFETCH(Rows, rows);
        QFETCH(int, header);
        QFETCH(Entries, entries);
        QFETCH(Unread, unread);
        const core::Result<core::PriceTable> table = core::readPriceTable(rows);
        QVERIFY2(table, qPrintable(table.reason()));
        QCOMPARE(table->headerRow, header);
        QCOMPARE(table->entries, entries);
        QCOMPARE(table->unread, unread);
    }

    // A table is refused when it has no usable header or when no price is read under the header.
    void refusedTables_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("reason");
        // This header is recognised, so the reason names its row and says what is wrong with the
        // price, instead of saying that no header was found.
        QTest::newRow("only a price with VAT")
            << Rows{row(1, {"Обозначение", "Цена с НДС"}), row(2, {"ЭНС-03", "100"})}
            << "в строке заголовка 1 цена указана только с НДС, а нужна цена без НДС";
        // With nothing read, the reason quotes the unread row, so that the user sees why.
        QTest::newRow("nothing read under the header")
            << Rows{row(2, {"Обозначение", "Цена"}), row(3, {"ЭНС-03", "много"})}
            << "под строкой заголовка 2 нет ни одной прочитанной цены (строка 3: цена «много» не прочитана)";
        // With no rows below the header there is nothing to quote, and the part in brackets is
        // left out.
        QTest::newRow("no rows") << Rows{row(1, {"Обозначение", "Цена"})}
                                 << "под строкой заголовка 1 нет ни одной прочитанной цены";
        QTest::newRow("no header") << Rows{row(1, {"ЭНС-03", "100"})}
                                   << "не найдена строка заголовка со столбцами «Обозначение» (или «Наименование», "
                                      "«Модель») и «Цена»";
    }
    // The whole text of the reason is compared, so a change of wording in core has to be made here
    // too.
    void refusedTables()
    {
        QFETCH(Rows, rows);
        QFETCH(QString, reason);
        const core::Result<core::PriceTable> table = core::readPriceTable(rows);
        QVERIFY(!table);
        QCOMPARE(table.reason(), reason);
    }

    // A designation is found whatever the case and the blanks at its ends or inside.
    void findingADesignation()
    {
        core::PriceList list;
        // The fields are the designation, the price in kopecks, the unit and the row number.
        list.entries = {{QStringLiteral("ЛДН-32.6,3.1.1"), 100, QStringLiteral("шт."), 2}};
        // The addresses are compared: find has to return the entry inside the list and not a copy,
        // so the pointer is good only as long as the entries are not changed.
        QCOMPARE(list.find(QStringLiteral(" лдн-32.6,3.1.1")), &list.entries[0]);
        // One different digit at the end is enough for no match, and no match is a null pointer
        // that the caller has to check.
        QCOMPARE(list.find(QStringLiteral("ЛДН-32.6,3.1.2")), nullptr);
    }
};

// No display is needed for this test either, but windows1251AgreesWithPython does need
// /usr/bin/python3.
QTEST_GUILESS_MAIN(TestPriceList)
#include "tst_pricelist.moc"
