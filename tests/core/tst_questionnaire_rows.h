/*
 * Builds the expected content of three questionnaire sheets and checks an actual sheet against it.
 * A test takes a row table, optionally swaps single rows through withRows, and passes it to
 * wholeSheet, which fills the placeholders and adds the title, date, free-text and closing rows.
 * The actual sheet, from the model or from read-back JSON, is reduced by a viewOf overload to the
 * same SheetView, so compareSheet needs only one set of checks. Cells are matched by A1-style
 * names, and both sides must spell alignments and merge ranges the same way.
 */
#pragma once
// The questionnaire sheets as the customer receives them: every row of each sheet, written
// with the panel's controls as placeholders ("{Edit38}") that a test fills with the values
// it put into the panel. Shared by the builder tests and the window tests; the comparison
// works on a plain view of a sheet, made from the model or from a workbook read back.

#include "core/questionnaire/questionnaire.h"
#include "core/maker/makertexts.h"
#include "core/report/reportsheet.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTest>

namespace questionnairerows {

// One sheet row as expected. The alignment holds for each cell of the row that has text, so a row
// cannot mix alignments.
struct ExpectedRow {
    int row; // 1-based
    // Texts of columns A to C, possibly with placeholders. An empty string means the cell must
    // carry no text, because compareSheet reports text it finds there as unexpected.
    QString a, b, c;
    QString merge; // "B4:C4", or empty for none
    QString align; // "left" / "center"
};

// The own rows (from row 3) of each sheet, with every list chosen and every check box checked.
inline QList<ExpectedRow> individualRows()
{
    const QString L = QStringLiteral("left"), C = QStringLiteral("center");
    // Texts are compared character by character, so spelling and leading spaces (rows 20, 33 and
    // 34) are part of the expectation. Where B and C are merged, the value stands in B and c stays
    // empty; where A and B are merged, the value moves to C. A row without a merge may use B and C
    // separately, as row 19 does for a number and a list choice.
    return {
        {3, "СВЕДЕНИЯ О ЗАКАЗЧИКЕ", "", "", "A3:C3", C},
        {4, "Организация (предприятие)", "{Edit38}", "", "B4:C4", L},
        {5, "ФИО руководителя", "{Edit39}", "", "B5:C5", L},
        {6, "ФИО, должность заполнившего опросный лист", "{Edit40}", "", "B6:C6", L},
        {7, "Контактный телефон, факс", "{Edit41}", "", "B7:C7", L},
        {8, "СВЕДЕНИЯ ОБ ОБЪЕКТЕ", "", "", "A8:C8", C},
        {9, "Наименование объекта", "{Edit48}", "", "B9:C9", L},
        {10, "Адрес объекта", "{Edit49}", "", "B10:C10", L},
        {11, "Количество квартир", "{Edit42}", "", "", L},
        {12, "Количество этажей", "{Edit43}", "", "", L},
        {13, "Количество подъездов", "{Edit44}", "", "", L},
        {14, "Вид объекта регулирования", "{ComboBox17}", "", "B14:C14", L},
        {15, "РЕГУЛИРУЮЩАЯ СРЕДА", "", "", "A15:C15", C},
        {16, "Вид теплоносителя", "{ComboBox18}", "", "", L},
        {17, "Тип теплоисточника", "{ComboBox19}", "", "B17:C17", L},
        {18, "Температурный график тепловой сети на вводе в объект", "{Edit47} / {Edit50}", "", "B18:C18", L},
        {19, "Перепад давления между под. и обр. трубопроводами на вводе", "{Edit51}", "{ComboBox20}", "", L},
        {20, "  СВЕДЕНИЯ О СИСТЕМАХ ТЕПЛОСНАБЖЕНИЯ ОБЪЕКТА", "", "", "A20:C20", C},
        {21, "Вид системы отопления", "{ComboBox21}", "", "B21:C21", L},
        {22, "Стат. давление системы отопления относительно теплопункта, м.вод.сб.", "", "{Edit58}", "A22:B22", L},
        {23, "Расчетная температура наружного воздуха для системы отопления, С", "", "{Edit59}", "A23:B23", L},
        {24, "Ду трубопроводов в месте монтажа клапанов для системы отопления", "", "{Edit60}", "A24:B24", L},
        {25, "Вид системы ГВС", "{ComboBox22}", "", "B25:C25", L},
        {26, "Температура горячей воды, С", "{Edit61}", "", "B26:C26", L},
        {27, "Наличие циркуляции в системе ГВС", "{ComboBox23}", "", "B27:C27", L},
        {28, "Давление на вводе водопровода", "{Edit62}", "{ComboBox24}", "", L},
        {29, "Ду трубопроводов в месте монтажа клапанов для системы ГВС", "", "{Edit63}", "A29:B29", L},
        {30, "ДОПОЛНИТЕЛЬНЫЕ СВЕДЕНИЯ", "", "", "A30:C30", C},
        {31, "Прибор учета тепловой энергии производства:", "{Edit52}", "", "B31:C31", L},
        {32, "C организацей контроля систем регулирования с ПК, находящейся на объекте", "", "", "A32:C32", L},
        {33, "Габариты помещения для установки (Длинна/Ширина/Высота) в метрах", "", " {Edit53} / {Edit54} / {Edit55}",
         "A33:B33", L},
        {34, "Мин. габариты проемов для доставки к месту установки (ширина/высота) в метрах", "",
         " {Edit57} / {Edit56}", "A34:B34", L},
        {35, "ПРЕДЛОЖЕНИЕ ЗАКАЗЧИКА ПО СИСТЕМАМ РЕГУЛИРОВАНИЯ", "", "", "A35:C35", C},
    };
}

// Rows 3 to 30 of the block heat point sheet. Its control names do not overlap with those of the
// other two tables, so one hash of values can serve the three sheets. The numbers do not always
// follow the sheet order: row 29 takes Edit20 before Edit19.
inline QList<ExpectedRow> blockRows()
{
    const QString L = QStringLiteral("left"), C = QStringLiteral("center");
    return {
        {3, "СВЕДЕНИЯ О ЗАКАЗЧИКЕ", "", "", "A3:C3", C},
        {4, "Организация (предприятие)", "{Edit1}", "", "B4:C4", L},
        {5, "ФИО руководителя", "{Edit2}", "", "B5:C5", L},
        {6, "ФИО, должность заполнившего опросный лист", "{Edit3}", "", "B6:C6", L},
        {7, "Контактный телефон, факс", "{Edit4}", "", "B7:C7", L},
        {8, "Наименование объекта", "{Edit5}", "", "B8:C8", L},
        {9, "Адрес объекта", "{Edit6}", "", "B9:C9", L},
        {10, "ТЕПЛОВЫЕ НАГРУЗКИ", "", "", "A10:C10", C},
        {11, "Тепловая нагрузка на отопление", "{Edit7}", "{ComboBox4}", "", L},
        {12, "Тепловая нагрузка на горячее водоснабжение", "{Edit8}", "{ComboBox2}", "", L},
        {13, "Греющая среда", "{ComboBox1}", "", "", L},
        {14, "Температурный график", " {Edit9} / {Edit10}", "", "", L},
        {15, "Давление в подающей линии", "{Edit11}", "{ComboBox3}", "", L},
        {16, "Давление в обратной линии", "{Edit12}", "{ComboBox5}", "", L},
        {17, "Система отопления", "{ComboBox6}", "{ComboBox7}", "", L},
        {18, "Система горячего водонабжения", "{ComboBox8}", "", "", L},
        {19, "Температура горячей воды, С", "{Edit13}", "", "", L},
        {20, "Давление на вводе водопровода", "{Edit14}", "{ComboBox9}", "", L},
        {21, "Наличие циркуляции в системе", "{ComboBox10}", "", "", L},
        {22, "ДОПОЛНИТЕЛЬНЫЕ ПАРАМЕТРЫ", "", "", "A22:C22", C},
        {23, "Прибор учета произодства", "{Edit15}", "", "B23:C23", L},
        {24, "С автоматической системой регулирования в системе отопления.", "", "", "A24:C24", L},
        {25, "С автоматическоим снижением расхода тепла на отопление в \"нерабочее\" время.", "", "", "A25:C25", L},
        {26, "С автоматическим поддержанием температуры горячей воды.", "", "", "A26:C26", L},
        {27, "С автоматическим отключением циркуляционных насосов ГВС по времени.", "", "", "A27:C27", L},
        {28, "Габариты помещения для установки (Длинна/Ширина/Высота) в метрах", "", " {Edit16} / {Edit17} / {Edit18}",
         "A28:B28", L},
        {29, "Мин. габариты проемов для доставки к месту установки (ширина/высота) в метрах", "",
         " {Edit20} / {Edit19}", "A29:B29", L},
        {30, "ДОПОЛНИТЕЛЬНЫЕ ТРЕБОВАНИЯ", "", "", "A30:C30", C},
    };
}

// Rows 3 to 26 of the plate heat exchanger sheet. Row 27 has no entry and must stay blank, since
// the free text of this sheet starts at row 28. Control numbers run against the row order in the
// heated-medium part: row 18 uses Edit34, row 19 Edit33 and row 20 Edit32.
inline QList<ExpectedRow> exchangerRows()
{
    const QString L = QStringLiteral("left"), C = QStringLiteral("center");
    return {
        {3, "СВЕДЕНИЯ О ЗАКАЗЧИКЕ", "", "", "A3:C3", C},
        {4, "Организация (предприятие)", "{Edit21}", "", "B4:C4", L},
        {5, "ФИО руководителя", "{Edit22}", "", "B5:C5", L},
        {6, "ФИО, должность заполнившего опросный лист", "{Edit23}", "", "B6:C6", L},
        {7, "Контактный телефон, факс", "{Edit24}", "", "B7:C7", L},
        {8, "Наименование объекта", "{Edit25}", "", "B8:C8", L},
        {9, "Адрес объекта", "{Edit26}", "", "B9:C9", L},
        {10, "ТЕПЛОНОСИТЕЛЬ", "", "", "A10:C10", C},
        {11, "Тепловая нагрузка на отопление", "{Edit27}", "{ComboBox11}", "", L},
        {12, "Тепловая нагрузка на горячее водоснабжение", "{Edit28}", "{ComboBox12}", "", L},
        {13, "ГРЕЮЩАЯ СРЕДА", "", "", "A13:C13", C},
        {14, "Температура в подающем трубопроводе, С", "{Edit29}", "", "", L},
        {15, "Температура в обратном трубопроводе, С", "{Edit30}", "", "", L},
        {16, "Допустимые потери напора в теплообменнике", "{Edit31}", "{ComboBox13}", "", L},
        {17, "НАГРЕВАЕМАЯ СРЕДА", "", "", "A17:C17", C},
        {18, "Начальна температура, С", "{Edit34}", "", "", L},
        {19, "Конечная температура, С", "{Edit33}", "", "", L},
        {20, "Допустимые потери напора в теплообменнике", "{Edit32}", "{ComboBox14}", "", L},
        {21, "ТРЕБОВАНИЯ К ТЕПЛООБМЕННИКУ", "", "", "A21:C21", C},
        {22, "Схема присодинения ГВС к тепловым сетям", "{ComboBox15}", "", "", L},
        {23, "Максимальное рабочее давление", "{Edit35}", "{ComboBox16}", "", L},
        {24, "Максимальная рабочаа температура, С", "{Edit36}", "", "", L},
        {25, "Запас теплообменника по поверхности, не менее %", "{Edit37}", "", "", L},
        {26, "ДОПОЛНИТЕЛЬНЫЕ ТРЕБОВАНИЯ", "", "", "A26:C26", C},
    };
}

// What differs between the sheets apart from the values entered: names, the placing of the rows
// below the table, and the table itself.
struct SheetLayout {
    QString sheetName;
    QString title;
    // 1-based row of the first free-text line. It is a fixed number, not derived from the table,
    // so it must be adjusted by hand when a table grows or shrinks.
    int firstFreeRow;
    // Blank rows between the last free-text line, or the first free row if there are no lines, and
    // the closing line.
    int emptyRowsBeforeFooter;
    // Function that builds the unfilled table. wholeSheet does not call it but takes the rows as
    // an argument, which lets a test pass altered ones.
    QList<ExpectedRow> (*rows)();
};

inline SheetLayout layoutOf(core::QuestionnaireKind kind)
{
    switch (kind) {
    case core::QuestionnaireKind::IndividualHeatPoint:
        return {"Опросник ИТП", "Опросный лист индивидуального теплового пункта.", 36, 1, individualRows};
    case core::QuestionnaireKind::BlockHeatPoint:
        return {"Опросник БТП", "Опросный лист блочного теплового пункта.", 31, 1, blockRows};
    // Leaves the switch for the return below it, so the function has a return value on every path,
    // even for a value outside the enumeration.
    case core::QuestionnaireKind::PlateHeatExchanger:
        break;
    }
    return {"Опросник теплообменник", "Опросный лист пластинчатого теплообменника.", 28, 2, exchangerRows};
}

// The contact details come from the maker texts rather than from literals here, so the expectation
// follows those texts. Only the e-mail part is put in upper case.
inline QString closingLine()
{
    return QStringLiteral("ДАННЫЙ ОПРОСНЫЙ ЛИСТ НАПРАВТЕ ПО ФАКСУ")
        + core::makerText(QStringLiteral("questionnaire_fax")) + QStringLiteral(" ИЛИ ПО АДРЕСУ ")
        + core::makerText(QStringLiteral("questionnaire_email")).toUpper();
}

// "{Edit38}" and the like replaced by the values the test put into the controls.
inline QString fill(const QString& pattern, const QHash<QString, QString>& values)
{
    // Static, so the expression is compiled once and reused for each cell. The single capture
    // group is the control name without its braces.
    static const QRegularExpression placeholder(QStringLiteral("\\{(\\w+)\\}"));
    QString out;
    // End of the last placeholder handled. With Edit47 = 95 and Edit50 = 70, "{Edit47} / {Edit50}"
    // gives "95", then the " / " between the matches, then "70". Inserted values go straight to
    // the output and are not searched for placeholders again.
    qsizetype from = 0;
    for (auto it = placeholder.globalMatch(pattern); it.hasNext();) {
        const auto m = it.next();
        out += pattern.mid(from, m.capturedStart() - from);
        const QString control = m.captured(1);
        // A control without a value only warns and is replaced by empty text. The comparison then
        // decides whether the test fails.
        if (!values.contains(control))
            qWarning("no value for %s", qPrintable(control));
        out += values.value(control);
        from = m.capturedEnd();
    }
    // Adds the text after the last placeholder; a pattern without any is returned unchanged, as
    // from is still 0.
    return out + pattern.mid(from);
}

// The whole sheet: frame rows, own rows (filled), free-text rows and the closing line.
inline QList<ExpectedRow> wholeSheet(core::QuestionnaireKind kind, const QList<ExpectedRow>& ownRows,
                                     const QHash<QString, QString>& values, const QStringList& freeLines,
                                     const QString& dateLine)
{
    const SheetLayout layout = layoutOf(kind);
    QList<ExpectedRow> rows{{1, layout.title, "", "", "A1:C1", "center"}, {2, dateLine, "", "", "A2:C2", "center"}};
    // Taken by value, so filling the placeholders leaves the caller's table untouched and usable
    // with other values.
    for (ExpectedRow r : ownRows) {
        r.a = fill(r.a, values);
        r.b = fill(r.b, values);
        r.c = fill(r.c, values);
        rows.append(r);
    }
    // For the individual heat point, two free lines take rows 36 and 37, row 38 stays blank and
    // the closing line lands in row 39. For the exchanger with no free lines, rows 28 and 29 stay
    // blank and the closing line is in row 30.
    int row = layout.firstFreeRow;
    for (const QString& line : freeLines) {
        // An empty line still takes up its row and still expects its merge; only the text check is
        // skipped for it.
        rows.append({row, line, "", "", QStringLiteral("A%1:C%1").arg(row), "left"});
        ++row;
    }
    row += layout.emptyRowsBeforeFooter;
    rows.append({row, closingLine(), "", "", QStringLiteral("A%1:C%1").arg(row), "center"});
    return rows;
}

// A sheet as the customer sees it.
struct SheetView {
    QString name;
    QMap<QString, QString> texts;  // non-empty cells only
    QMap<QString, QString> aligns; // of the cells with text
    QMap<QString, bool> bold;
    QSet<QString> merges;
    QMap<QString, double> widths; // "A", "B", "C"
};

// The words returned must match those in the row tables and those in the read-back JSON, because
// alignments are compared as plain strings.
inline QString alignName(core::HAlign a)
{
    switch (a) {
    case core::HAlign::Left:
        return QStringLiteral("left");
    case core::HAlign::Center:
        return QStringLiteral("center");
    case core::HAlign::Right:
        break;
    }
    return QStringLiteral("right");
}

// Drops cells with empty text, so cells that are only formatted do not show up as unexpected.
// Their merges are still recorded, as these are gathered separately.
inline SheetView viewOf(const core::ReportSheet& sheet)
{
    SheetView v;
    v.name = sheet.sheetName();
    for (const auto& [row, col] : sheet.textCells()) {
        const QString text = sheet.text(row, col);
        if (text.isEmpty())
            continue;
        const QString cell = core::cellName(row, col);
        v.texts.insert(cell, text);
        v.aligns.insert(cell, alignName(sheet.alignment(row, col)));
        v.bold.insert(cell, sheet.isBold(row, col));
    }
    for (const core::CellRange& m : sheet.merges())
        v.merges.insert(m.toA1());
    // Column indexes are zero-based here: 0 to 2 must give the names "A" to "C" under which
    // compareSheet looks up the widths.
    for (int col = 0; col < 3; ++col)
        v.widths.insert(core::columnName(col), sheet.columnWidth(col));
    return v;
}

// From a workbook read back with the independent reader (testsupport::readWorkbook).
inline SheetView viewOf(const QJsonObject& sheetJson)
{
    SheetView v;
    v.name = sheetJson.value("name").toString();
    const QJsonObject cells = sheetJson.value("cells").toObject();
    // Keys of the object are already cell names, so they are used as they are. An absent "bold"
    // reads as false and an absent width as 0, which makes the comparison fail instead of passing
    // unnoticed.
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const QJsonObject cell = it.value().toObject();
        const QString text = cell.value("text").toString();
        if (text.isEmpty())
            continue;
        v.texts.insert(it.key(), text);
        v.aligns.insert(it.key(), cell.value("align").toString());
        v.bold.insert(it.key(), cell.value("bold").toBool());
    }
    for (const QJsonValue& m : sheetJson.value("merges").toArray())
        v.merges.insert(m.toString());
    const QJsonObject widths = sheetJson.value("widths").toObject();
    for (const char* col : {"A", "B", "C"})
        v.widths.insert(QString::fromLatin1(col), widths.value(QString::fromLatin1(col)).toDouble());
    return v;
}

// Compares row by row; QVERIFY/QCOMPARE inside, so call it through QVERIFY_... helpers or
// check QTest::currentTestFailed() afterwards.
inline void compareSheet(const SheetView& actual, core::QuestionnaireKind kind, const QList<ExpectedRow>& expected)
{
    // A failing check returns from this function at once, so only the first difference of a sheet
    // is reported.
    QCOMPARE(actual.name, layoutOf(kind).sheetName);
    QMap<QString, QString> expectedTexts;
    QSet<QString> expectedMerges;
    for (const ExpectedRow& r : expected) {
        const QString row = QString::number(r.row);
        const QString cells[3] = {r.a, r.b, r.c};
        for (int col = 0; col < 3; ++col) {
            // A cell whose placeholder was filled with an empty value counts as having no text: it
            // is not looked for, and is not entered in expectedTexts either, so text found there
            // fails the later check.
            if (cells[col].isEmpty())
                continue;
            // Column letter plus 1-based row number: col 1 in row 19 gives "B19".
            const QString name = QLatin1Char(char('A' + col)) + row;
            expectedTexts.insert(name, cells[col]);
            // Checked before the value, so an absent cell is reported by name and expected text
            // rather than as a mismatch with an empty string.
            QVERIFY2(actual.texts.contains(name), qPrintable("missing " + name + ": " + cells[col]));
            QCOMPARE(actual.texts.value(name), cells[col]);
            QVERIFY2(actual.aligns.value(name) == r.align,
                     qPrintable(name + " aligned " + actual.aligns.value(name) + ", expected " + r.align));
            // Each cell with text must be bold, headings and entered values alike, which is why
            // ExpectedRow has no field for it.
            QVERIFY2(actual.bold.value(name), qPrintable(name + " is not bold"));
        }
        if (!r.merge.isEmpty())
            expectedMerges.insert(r.merge);
    }
    // The opposite direction: the loop above finds what is lacking, this one finds text in cells
    // where none is expected, for instance a row that should have been left out.
    for (auto it = actual.texts.begin(); it != actual.texts.end(); ++it)
        QVERIFY2(expectedTexts.contains(it.key()), qPrintable("unexpected " + it.key() + ": " + it.value()));
    // Merges are compared both ways as sets, so their order does not matter and the message names
    // the range concerned.
    for (const QString& m : actual.merges)
        QVERIFY2(expectedMerges.contains(m), qPrintable("unexpected merge " + m));
    for (const QString& m : expectedMerges)
        QVERIFY2(actual.merges.contains(m), qPrintable("missing merge " + m));
    // Widths are the same for the three kinds of sheet, so they are fixed here and not kept in
    // SheetLayout.
    QCOMPARE(actual.widths.value("A"), 70.0);
    QCOMPARE(actual.widths.value("B"), 20.0);
    QCOMPARE(actual.widths.value("C"), 31.0);
}

// Replaces the rows with the given numbers.
inline QList<ExpectedRow> withRows(QList<ExpectedRow> rows, const QList<ExpectedRow>& replacements)
{
    for (const ExpectedRow& r : replacements) {
        for (ExpectedRow& existing : rows) {
            if (existing.row == r.row)
                existing = r;
        }
    }
    return rows;
}

} // namespace questionnairerows
