/*
 * Turns the answers collected from a questionnaire panel into a filled three-column report sheet.
 * buildQuestionnaireSheet writes the title, the date line and the customer heading, then asks
 * ownRows for the rows of the chosen kind and passes them one by one to writeRow, which merges,
 * aligns and fills the cells. The free text and the closing line follow at row numbers fixed in
 * questionnaireParams, so those numbers and the length of each row list have to agree.
 * allListsChosen reads the required lists from the same parameters.
 */
#include "questionnaire.h"

#include "clock.h"
#include "makertexts.h"

#include <optional>

namespace core {

const QString kNotAllItemsChosen = QStringLiteral("Выбраны не все пункты!");

namespace {

// How a row of the sheet spans its columns.
enum class Span {
    Separate, // label in A, answer in B, unit (if any) in C
    AnswerBC, // label in A, answer across B:C
    LabelAB,  // long label across A:B, answer in C
    Full,     // one text across A:C
};

// One sheet row as data, without its row number. The helpers below fill it by position, so the
// order of the members is part of their contract, and they leave b at nothing wherever the span
// merges B into the label or the full text.
struct Row {
    QString a;
    std::optional<QString> b; // nothing: the cell is not written
    std::optional<QString> c;
    Span span = Span::Separate;
    bool heading = false; // centred; every other row is left-aligned
};

Row heading(const QString& text) { return {text, {}, {}, Span::Full, true}; }
Row full(const QString& text) { return {text, {}, {}, Span::Full, false}; }
// The unit cell C stays unwritten; answerUnit is the form that fills it.
Row answer(const QString& label, const QString& value) { return {label, value, {}, Span::Separate, false}; }
Row answerUnit(const QString& label, const QString& value, const QString& unit)
{
    return {label, value, unit, Span::Separate, false};
}
// The value goes to B, the left cell of the merged pair B:C, and c stays nothing.
Row answerBC(const QString& label, const QString& value) { return {label, value, {}, Span::AnswerBC, false}; }
// The value goes to C and b stays nothing, because B lies under the merged label.
Row labelAB(const QString& label, const QString& value) { return {label, {}, value, Span::LabelAB, false}; }

// Compared with the chosen index in listOrOther, so it has to hold for both lists passed there,
// ComboBox17 and ComboBox19.
constexpr int kOtherItem = 4; // "Другое" in the lists with a free-text alternative

// The chosen item of a list, or the free-text edit beside it when "Другое" is chosen.
QString listOrOther(const QuestionnaireAnswers& in, const QString& list, const QString& otherEdit)
{
    // A list without an entry in chosen gives 0 here, which is not kOtherItem, so the result is
    // then the list's own text. Index 4 returns what the edit holds, even if that is empty; index
    // 2 returns the text shown by the list and the edit is ignored.
    return in.chosen.value(list) == kOtherItem ? in.text(otherEdit) : in.text(list);
}

// Returns 32 rows whatever the answers are, since each condition swaps one row for another and
// none drops a row. Starting at row 4 they end at row 35, just above the 36 that
// questionnaireParams gives as the first free-text row; adding or removing a row here means moving
// both row numbers there.
QList<Row> individualHeatPointRows(const QuestionnaireAnswers& in)
{
    // A control missing from the answers gives an empty string, so its row is still written with
    // its label.
    auto t = [&in](const char* control) { return in.text(QString::fromLatin1(control)); };
    // An unticked or missing CheckBox6 selects the row without a meter below, and Edit52 is then
    // not printed.
    const bool meter = in.isChecked(QStringLiteral("CheckBox6"));
    const bool pcControl = in.isChecked(QStringLiteral("CheckBox7"));
    // The order of the list is the order on the sheet. Paired values share one cell: Edit53,
    // Edit54 and Edit55 holding 6, 4 and 3 come out as " 6 / 4 / 3", and empty edits leave the
    // slashes standing. The doorway row reads Edit57 before Edit56, as control numbers do not
    // follow the order of the rows.
    return {
        answerBC(QStringLiteral("Организация (предприятие)"), t("Edit38")),
        answerBC(QStringLiteral("ФИО руководителя"), t("Edit39")),
        answerBC(QStringLiteral("ФИО, должность заполнившего опросный лист"), t("Edit40")),
        answerBC(QStringLiteral("Контактный телефон, факс"), t("Edit41")),
        heading(QStringLiteral("СВЕДЕНИЯ ОБ ОБЪЕКТЕ")),
        answerBC(QStringLiteral("Наименование объекта"), t("Edit48")),
        answerBC(QStringLiteral("Адрес объекта"), t("Edit49")),
        answer(QStringLiteral("Количество квартир"), t("Edit42")),
        answer(QStringLiteral("Количество этажей"), t("Edit43")),
        answer(QStringLiteral("Количество подъездов"), t("Edit44")),
        answerBC(QStringLiteral("Вид объекта регулирования"),
                 listOrOther(in, QStringLiteral("ComboBox17"), QStringLiteral("Edit45"))),
        heading(QStringLiteral("РЕГУЛИРУЮЩАЯ СРЕДА")),
        answer(QStringLiteral("Вид теплоносителя"), t("ComboBox18")),
        answerBC(QStringLiteral("Тип теплоисточника"),
                 listOrOther(in, QStringLiteral("ComboBox19"), QStringLiteral("Edit46"))),
        answerBC(QStringLiteral("Температурный график тепловой сети на вводе в объект"),
                 t("Edit47") + QStringLiteral(" / ") + t("Edit50")),
        answerUnit(QStringLiteral("Перепад давления между под. и обр. трубопроводами на вводе"), t("Edit51"),
                   t("ComboBox20")),
        heading(QStringLiteral("  СВЕДЕНИЯ О СИСТЕМАХ ТЕПЛОСНАБЖЕНИЯ ОБЪЕКТА")),
        answerBC(QStringLiteral("Вид системы отопления"), t("ComboBox21")),
        labelAB(QStringLiteral("Стат. давление системы отопления относительно теплопункта, м.вод.сб."), t("Edit58")),
        labelAB(QStringLiteral("Расчетная температура наружного воздуха для системы отопления, С"), t("Edit59")),
        labelAB(QStringLiteral("Ду трубопроводов в месте монтажа клапанов для системы отопления"), t("Edit60")),
        answerBC(QStringLiteral("Вид системы ГВС"), t("ComboBox22")),
        answerBC(QStringLiteral("Температура горячей воды, С"), t("Edit61")),
        answerBC(QStringLiteral("Наличие циркуляции в системе ГВС"), t("ComboBox23")),
        answerUnit(QStringLiteral("Давление на вводе водопровода"), t("Edit62"), t("ComboBox24")),
        labelAB(QStringLiteral("Ду трубопроводов в месте монтажа клапанов для системы ГВС"), t("Edit63")),
        heading(QStringLiteral("ДОПОЛНИТЕЛЬНЫЕ СВЕДЕНИЯ")),
        meter ? answerBC(QStringLiteral("Прибор учета тепловой энергии производства:"), t("Edit52"))
              : Row{QStringLiteral("Без приборов учета тепловой энергии"), {}, {}, Span::AnswerBC, false},
        full(pcControl
                 ? QStringLiteral("C организацей контроля систем регулирования с ПК, находящейся на объекте")
                 : QStringLiteral("Без организации контроля систем регулирования с ПК, находящейся на объекте")),
        labelAB(QStringLiteral("Габариты помещения для установки (Длинна/Ширина/Высота) в метрах"),
                QStringLiteral(" ") + t("Edit53") + QStringLiteral(" / ") + t("Edit54") + QStringLiteral(" / ")
                    + t("Edit55")),
        labelAB(QStringLiteral("Мин. габариты проемов для доставки к месту установки (ширина/высота) в метрах"),
                QStringLiteral(" ") + t("Edit57") + QStringLiteral(" / ") + t("Edit56")),
        heading(QStringLiteral("ПРЕДЛОЖЕНИЕ ЗАКАЗЧИКА ПО СИСТЕМАМ РЕГУЛИРОВАНИЯ")),
    };
}

// Returns 27 rows for each combination of answers, which fill rows 4 to 30, so the free text can
// begin at row 31. The five check boxes change the wording or the layout of their rows, not the
// count.
QList<Row> blockHeatPointRows(const QuestionnaireAnswers& in)
{
    auto t = [&in](const char* control) { return in.text(QString::fromLatin1(control)); };
    // A box that the answers do not hold counts as unticked, which selects the wording that begins
    // with "Без".
    auto checked = [&in](const char* box) { return in.isChecked(QString::fromLatin1(box)); };
    // The heating system row combines two lists: the text of ComboBox6 goes to B and that of
    // ComboBox7 to the unit column C. With CheckBox1 ticked the meter row has a label and Edit15
    // across B:C; otherwise one text fills A:C.
    return {
        answerBC(QStringLiteral("Организация (предприятие)"), t("Edit1")),
        answerBC(QStringLiteral("ФИО руководителя"), t("Edit2")),
        answerBC(QStringLiteral("ФИО, должность заполнившего опросный лист"), t("Edit3")),
        answerBC(QStringLiteral("Контактный телефон, факс"), t("Edit4")),
        answerBC(QStringLiteral("Наименование объекта"), t("Edit5")),
        answerBC(QStringLiteral("Адрес объекта"), t("Edit6")),
        heading(QStringLiteral("ТЕПЛОВЫЕ НАГРУЗКИ")),
        answerUnit(QStringLiteral("Тепловая нагрузка на отопление"), t("Edit7"), t("ComboBox4")),
        answerUnit(QStringLiteral("Тепловая нагрузка на горячее водоснабжение"), t("Edit8"), t("ComboBox2")),
        answer(QStringLiteral("Греющая среда"), t("ComboBox1")),
        answer(QStringLiteral("Температурный график"),
               QStringLiteral(" ") + t("Edit9") + QStringLiteral(" / ") + t("Edit10")),
        answerUnit(QStringLiteral("Давление в подающей линии"), t("Edit11"), t("ComboBox3")),
        answerUnit(QStringLiteral("Давление в обратной линии"), t("Edit12"), t("ComboBox5")),
        answerUnit(QStringLiteral("Система отопления"), t("ComboBox6"), t("ComboBox7")),
        answer(QStringLiteral("Система горячего водонабжения"), t("ComboBox8")),
        answer(QStringLiteral("Температура горячей воды, С"), t("Edit13")),
        answerUnit(QStringLiteral("Давление на вводе водопровода"), t("Edit14"), t("ComboBox9")),
        answer(QStringLiteral("Наличие циркуляции в системе"), t("ComboBox10")),
        heading(QStringLiteral("ДОПОЛНИТЕЛЬНЫЕ ПАРАМЕТРЫ")),
        checked("CheckBox1") ? answerBC(QStringLiteral("Прибор учета произодства"), t("Edit15"))
                             : full(QStringLiteral("Без приборов учета.")),
        full(checked("CheckBox2")
                 ? QStringLiteral("С автоматической системой регулирования в системе отопления.")
                 : QStringLiteral("Без автоматической системой регулирования в системе отопления.")),
        full(checked("CheckBox3")
                 ? QStringLiteral("С автоматическоим снижением расхода тепла на отопление в \"нерабочее\" время.")
                 : QStringLiteral("Без автоматического снижения расхода тепла на отопление в \"нерабочее\" время.")),
        full(checked("CheckBox4") ? QStringLiteral("С автоматическим поддержанием температуры горячей воды.")
                                  : QStringLiteral("Без автоматического поддержания температуры горячей воды.")),
        full(checked("CheckBox5")
                 ? QStringLiteral("С автоматическим отключением циркуляционных насосов ГВС по времени.")
                 : QStringLiteral("Без автоматического отключения циркуляционных насосов ГВС по времени.")),
        labelAB(QStringLiteral("Габариты помещения для установки (Длинна/Ширина/Высота) в метрах"),
                QStringLiteral(" ") + t("Edit16") + QStringLiteral(" / ") + t("Edit17") + QStringLiteral(" / ")
                    + t("Edit18")),
        labelAB(QStringLiteral("Мин. габариты проемов для доставки к месту установки (ширина/высота) в метрах"),
                QStringLiteral(" ") + t("Edit20") + QStringLiteral(" / ") + t("Edit19")),
        heading(QStringLiteral("ДОПОЛНИТЕЛЬНЫЕ ТРЕБОВАНИЯ")),
    };
}

// Returns 23 rows without any condition, which fill rows 4 to 26. Row 27 stays empty, because
// questionnaireParams starts the free text of this kind at row 28.
QList<Row> plateHeatExchangerRows(const QuestionnaireAnswers& in)
{
    auto t = [&in](const char* control) { return in.text(QString::fromLatin1(control)); };
    // The names are the only link to the panel's controls, and the numbers do not run with the
    // rows: the initial temperature reads Edit34, the final one Edit33 and the head loss below
    // them Edit32. A name that the answers do not hold gives an empty cell, not an error.
    return {
        answerBC(QStringLiteral("Организация (предприятие)"), t("Edit21")),
        answerBC(QStringLiteral("ФИО руководителя"), t("Edit22")),
        answerBC(QStringLiteral("ФИО, должность заполнившего опросный лист"), t("Edit23")),
        answerBC(QStringLiteral("Контактный телефон, факс"), t("Edit24")),
        answerBC(QStringLiteral("Наименование объекта"), t("Edit25")),
        answerBC(QStringLiteral("Адрес объекта"), t("Edit26")),
        heading(QStringLiteral("ТЕПЛОНОСИТЕЛЬ")),
        answerUnit(QStringLiteral("Тепловая нагрузка на отопление"), t("Edit27"), t("ComboBox11")),
        answerUnit(QStringLiteral("Тепловая нагрузка на горячее водоснабжение"), t("Edit28"), t("ComboBox12")),
        heading(QStringLiteral("ГРЕЮЩАЯ СРЕДА")),
        answer(QStringLiteral("Температура в подающем трубопроводе, С"), t("Edit29")),
        answer(QStringLiteral("Температура в обратном трубопроводе, С"), t("Edit30")),
        answerUnit(QStringLiteral("Допустимые потери напора в теплообменнике"), t("Edit31"), t("ComboBox13")),
        heading(QStringLiteral("НАГРЕВАЕМАЯ СРЕДА")),
        answer(QStringLiteral("Начальна температура, С"), t("Edit34")),
        answer(QStringLiteral("Конечная температура, С"), t("Edit33")),
        answerUnit(QStringLiteral("Допустимые потери напора в теплообменнике"), t("Edit32"), t("ComboBox14")),
        heading(QStringLiteral("ТРЕБОВАНИЯ К ТЕПЛООБМЕННИКУ")),
        answer(QStringLiteral("Схема присодинения ГВС к тепловым сетям"), t("ComboBox15")),
        answerUnit(QStringLiteral("Максимальное рабочее давление"), t("Edit35"), t("ComboBox16")),
        answer(QStringLiteral("Максимальная рабочаа температура, С"), t("Edit36")),
        answer(QStringLiteral("Запас теплообменника по поверхности, не менее %"), t("Edit37")),
        heading(QStringLiteral("ДОПОЛНИТЕЛЬНЫЕ ТРЕБОВАНИЯ")),
    };
}

// Picks the row builder of the kind. The rows carry no row numbers; buildQuestionnaireSheet hands
// those out.
QList<Row> ownRows(QuestionnaireKind kind, const QuestionnaireAnswers& in)
{
    switch (kind) {
    case QuestionnaireKind::IndividualHeatPoint:
        return individualHeatPointRows(in);
    case QuestionnaireKind::BlockHeatPoint:
        return blockHeatPointRows(in);
    case QuestionnaireKind::PlateHeatExchanger:
        return plateHeatExchangerRows(in);
    }
    // Reached only for a value outside the three enumerators; the sheet then consists of the frame
    // and the free text, with the exchanger's parameters.
    return {};
}

// Builds a cell address from a column letter and a 1-based row: 'B' and 12 give "B12".
QString cell(char column, int row)
{
    return QLatin1Char(column) + QString::number(row);
}

// Both ends lie on the same row: 'A', 'C' and 36 give "A36:C36".
QString rowRange(char first, char last, int row)
{
    return cell(first, row) + QLatin1Char(':') + cell(last, row);
}

// Merges, aligns and then writes. A text goes into the leftmost cell of its merged range, so a
// long label sits in A and an answer across B:C sits in B.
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
    // The alignment covers A:C whatever the span is, so the label, answer and unit of a row are
    // aligned alike.
    sheet.AlignRange(rowRange('A', 'C', row), r.heading ? HAlign::Center : HAlign::Left);
    sheet.SetCellText(cell('A', row), r.a);
    // Tests for presence, not for emptiness: an empty answer is written as an empty text, while a
    // row without b leaves B alone.
    if (r.b)
        sheet.SetCellText(cell('B', row), *r.b);
    if (r.c)
        sheet.SetCellText(cell('C', row), *r.c);
}

} // namespace

// The exchanger's caption stands after the switch, so a value outside the enumerators gets it as
// well.
QString questionnaireCaption(QuestionnaireKind kind)
{
    switch (kind) {
    case QuestionnaireKind::IndividualHeatPoint:
        return QStringLiteral("Опросный лист индивидульного теплового пункта");
    case QuestionnaireKind::BlockHeatPoint:
        return QStringLiteral("Опросный лист блочного теплового пункта");
    case QuestionnaireKind::PlateHeatExchanger:
        break;
    }
    return QStringLiteral("Опросный лист пластинчатого теплообменника");
}

// The three sets are function statics, built at the first call and kept to the end of the program,
// so a caller may hold on to the reference. Their row numbers are absolute and have to match the
// row counts of the builders above.
const QuestionnaireParams& questionnaireParams(QuestionnaireKind kind)
{
    // The own rows end at 35, so the free text follows without a gap. Three lines take rows 36 to
    // 38, row 39 stays empty and the closing line lands in row 37 + 3 = 40.
    static const QuestionnaireParams individual{
        QStringLiteral("Опросник ИТП"),
        QStringLiteral("Опросный лист индивидуального теплового пункта."),
        {QStringLiteral("ComboBox17"), QStringLiteral("ComboBox18"), QStringLiteral("ComboBox19"),
         QStringLiteral("ComboBox20"), QStringLiteral("ComboBox21"), QStringLiteral("ComboBox22"),
         QStringLiteral("ComboBox23"), QStringLiteral("ComboBox24")},
        QStringLiteral("Memo3"),
        36,
        37,
    };
    // The own rows end at 30. Two lines of free text take rows 31 and 32, row 33 stays empty and
    // the closing line lands in row 32 + 2 = 34.
    static const QuestionnaireParams block{
        QStringLiteral("Опросник БТП"),
        QStringLiteral("Опросный лист блочного теплового пункта."),
        {QStringLiteral("ComboBox1"), QStringLiteral("ComboBox2"), QStringLiteral("ComboBox3"),
         QStringLiteral("ComboBox4"), QStringLiteral("ComboBox5"), QStringLiteral("ComboBox6"),
         QStringLiteral("ComboBox7"), QStringLiteral("ComboBox8"), QStringLiteral("ComboBox9"),
         QStringLiteral("ComboBox10")},
        QStringLiteral("Memo1"),
        31,
        32,
    };
    // This sheet has wider gaps: row 27 is empty before the free text, and two rows are empty
    // after it. One line takes row 28, and the closing line lands in row 30 + 1 = 31.
    static const QuestionnaireParams exchanger{
        QStringLiteral("Опросник теплообменник"),
        QStringLiteral("Опросный лист пластинчатого теплообменника."),
        {QStringLiteral("ComboBox11"), QStringLiteral("ComboBox12"), QStringLiteral("ComboBox13"),
         QStringLiteral("ComboBox14"), QStringLiteral("ComboBox15"), QStringLiteral("ComboBox16")},
        QStringLiteral("Memo2"),
        28,
        30,
    };
    switch (kind) {
    case QuestionnaireKind::IndividualHeatPoint:
        return individual;
    case QuestionnaireKind::BlockHeatPoint:
        return block;
    case QuestionnaireKind::PlateHeatExchanger:
        break;
    }
    return exchanger;
}

bool allListsChosen(QuestionnaireKind kind, const QuestionnaireAnswers& answers)
{
    for (const QString& list : questionnaireParams(kind).requiredLists) {
        // A list missing from the answers defaults to 0 and fails like one at its prompt. The test
        // is <= 0 rather than == 0, so a negative index, Qt's usual sign for no selection, fails
        // too.
        if (answers.chosen.value(list, 0) <= 0)
            return false;
    }
    return true;
}

// Prints the moment it is given and does not ask the clock, so the sheet shows the filling time
// stored in the answers.
QString questionnaireDateLine(const QDateTime& moment)
{
    return QStringLiteral("Дата заполнения ") + shortDate(moment.date()) + QStringLiteral(" время заполнения ")
        + longTime(moment.time());
}

// The fax text is joined directly to the word before it, so a space between them has to come from
// the maker text. Only the e-mail address is converted to capitals; the fax text is taken as it
// is.
QString questionnaireClosingLine()
{
    return QStringLiteral("ДАННЫЙ ОПРОСНЫЙ ЛИСТ НАПРАВТЕ ПО ФАКСУ") + makerText(QStringLiteral("questionnaire_fax"))
        + QStringLiteral(" ИЛИ ПО АДРЕСУ ") + makerText(QStringLiteral("questionnaire_email")).toUpper();
}

ReportSheet buildQuestionnaireSheet(QuestionnaireKind kind, const QuestionnaireAnswers& answers)
{
    const QuestionnaireParams& params = questionnaireParams(kind);

    ReportSheet sheet = OpenReportSheet();
    sheet.SetSheetName(params.sheetName);
    SetSheetDefaults(sheet);

    sheet.AlignRange(QStringLiteral("A1:C1"), HAlign::Center);
    sheet.MergeRange(QStringLiteral("A1:C1"));
    sheet.SetCellText(QStringLiteral("A1"), params.title);

    sheet.AlignRange(QStringLiteral("A2:C2"), HAlign::Center);
    sheet.MergeRange(QStringLiteral("A2:C2"));
    sheet.SetCellText(QStringLiteral("A2"), questionnaireDateLine(answers.filledAt));

    sheet.MergeRange(QStringLiteral("A3:C3"));
    sheet.AlignRange(QStringLiteral("A3:C3"), HAlign::Center);
    sheet.SetCellText(QStringLiteral("A3"), QStringLiteral("СВЕДЕНИЯ О ЗАКАЗЧИКЕ"));

    // The frame takes rows 1 to 3. Each own row then takes one number, so its place in the list
    // decides its place on the sheet.
    int row = 4;
    for (const Row& r : ownRows(kind, answers))
        writeRow(sheet, row++, r);

    const int lines = static_cast<int>(answers.freeText.size());
    for (int i = 0; i < lines; ++i) {
        // Counts from the fixed row of the parameters, not from row, so own rows that reached this
        // far down would be overwritten.
        const int freeRow = params.firstFreeTextRow + i;
        sheet.MergeRange(rowRange('A', 'C', freeRow));
        sheet.AlignRange(rowRange('A', 'C', freeRow), HAlign::Left);
        sheet.SetCellText(cell('A', freeRow), answers.freeText.at(i));
    }

    // With no free text the loop above does nothing and the closing line stands in the base row
    // itself, row 37 for the individual heat point.
    const int footer = params.footerRowBase + lines;
    sheet.MergeRange(rowRange('A', 'C', footer));
    sheet.AlignRange(rowRange('A', 'C', footer), HAlign::Center);
    sheet.SetCellText(cell('A', footer), questionnaireClosingLine());

    // The row in the address only helps to name the column. A merged A:C line gets 70 + 20 + 31 =
    // 121 width units, an A:B label 90 and a B:C answer 51.
    sheet.SetColumnWidth(QStringLiteral("A1"), 70);
    sheet.SetColumnWidth(QStringLiteral("B1"), 20);
    sheet.SetColumnWidth(QStringLiteral("C1"), 31);
    return sheet;
}

} // namespace core
