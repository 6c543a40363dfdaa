// A sales engineer's working day, as the user meets it: an object made in the objects window;
// a sizing, a questionnaire and a study of it, the questionnaire and the study taking the
// object's data as they open, each printed and saved; the program ended and started again the
// next morning, with the choices of the day before and the current object; the documents
// reopened with their results worked out again. Besides the day: the data of the object never
// over what the user typed, the question about samples left, the results that changed since
// they were kept, and the choices remembered, each read in the windows and in the workbooks.

#include "app/Gidroelevator.h"
#include "app/Objects.h"
#include "app/Oprosnik.h"
#include "app/Teo.h"
#include "app/objectslibrary.h"
#include "app/questionnairecontrols.h"
#include "app/selectioncontrols.h"
#include "app/teocontrols.h"
#include "core/selection/selectionreport.h"
#include "testsupport.h"
#include "xlsxreader.h"

#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using testsupport::child;
using testsupport::choose;
using testsupport::type;

namespace {

struct ObjectData {
    QString name, address, customer, contact;
};
const ObjectData kSchool{QStringLiteral("Школа № 5"), QStringLiteral("г. Тула, ул. Ленина, 1"),
                         QStringLiteral("МБОУ СОШ № 5"), QStringLiteral("Иванова А. П., +7 4872 00-00-00")};
const ObjectData kWorks{QStringLiteral("Цех № 2"), QString(), QStringLiteral("ОАО \"Станкозавод\""),
                        QStringLiteral("Петров, +7 4872 11-11-11")};

const QString kValveTitle = QStringLiteral("Запорно-регулирующий клапан (ТВУ)");
const QString kStudyTitle = QStringLiteral("ТЭО: Школа № 5");
const QString kWeekends = QStringLiteral("Выходные дни (2 в неделю) считаются днями снижения: 62 дней");

QString resultChanged(const QString& title)
{
    return QStringLiteral("Документ «%1» рассчитан заново: результат отличается от сохраненного с ним. В окне "
                          "показан новый результат.")
        .arg(title);
}

// Column A's texts by row of a sheet read back, with what stands beside them in B.
QMap<int, QStringList> rowsOf(const QJsonObject& sheet)
{
    QMap<int, QStringList> rows;
    const QJsonObject cells = sheet.value(QStringLiteral("cells")).toObject();
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const int row = it.key().mid(1).toInt();
        QStringList& texts = rows[row];
        while (texts.size() < 2)
            texts << QString();
        const int column = it.key().at(0) == QLatin1Char('A') ? 0 : it.key().at(0) == QLatin1Char('B') ? 1 : -1;
        if (column >= 0)
            texts[column] = it.value().toObject().value(QStringLiteral("text")).toString();
    }
    return rows;
}

// The answer beside a label of a questionnaire's sheet.
QString answerBeside(const QJsonObject& sheet, const QString& label)
{
    const QMap<int, QStringList> rows = rowsOf(sheet);
    for (const QStringList& row : rows)
        if (row.at(0) == label)
            return row.at(1);
    return QStringLiteral("(no row %1)").arg(label);
}

QStringList linesOf(const QPlainTextEdit* area)
{
    const QString text = area->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

} // namespace

class TestEveryday : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testsupport::ProgramFixture> fixture;

    testsupport::MessageRecorder& messages() { return fixture->messages; }
    QWidget* openWindow() const { return fixture->program->windows->openWindow(); }
    void closeOpenWindow()
    {
        if (QWidget* open = openWindow()) {
            fixture->messages.choiceAnswers = {1}; // a question on closing: "Нет"
            open->close();
            fixture->messages.choiceAnswers.clear();
        }
    }
    QWidget* open(const char* command)
    {
        closeOpenWindow();
        return fixture->open(QLatin1String(command));
    }
    TObjectsForm* openObjects() { return qobject_cast<TObjectsForm*>(open("NObjects")); }
    // A new object made in the objects window, as the user types it; it is current then.
    void makeObject(const ObjectData& object)
    {
        TObjectsForm* window = openObjects();
        QVERIFY(window);
        testsupport::startNewObject(window);
        type(child<QLineEdit>(window, QStringLiteral("EditObjectName")), object.name);
        type(child<QLineEdit>(window, QStringLiteral("EditObjectAddress")), object.address);
        type(child<QLineEdit>(window, QStringLiteral("EditCustomer")), object.customer);
        type(child<QLineEdit>(window, QStringLiteral("EditContact")), object.contact);
        QTest::mouseClick(child<QPushButton>(window, QStringLiteral("ButtonNewObject")), Qt::LeftButton);
        QCOMPARE(fixture->program->library->currentName(), object.name);
        closeOpenWindow();
    }
    // The objects window with the object chosen (it is current then).
    TObjectsForm* chooseObject(const QString& name)
    {
        TObjectsForm* window = openObjects();
        auto* list = child<QTableView>(window, QStringLiteral("ObjectList"));
        for (int row = 0; row < list->model()->rowCount(); ++row)
            if (list->model()->index(row, 0).data().toString() == name)
                list->selectRow(row);
        return window;
    }
    // A document of the current object opened (or printed) from the objects window by its title.
    QWidget* reopen(const QString& title, const QString& button = QStringLiteral("ButtonOpenDocument"))
    {
        TObjectsForm* window = chooseObject(fixture->program->library->currentName());
        auto* list = child<QTableWidget>(window, QStringLiteral("DocumentList"));
        for (int row = 0; row < list->rowCount(); ++row)
            if (list->item(row, 1)->text() == title)
                list->selectRow(row);
        if (list->selectedItems().isEmpty())
            qWarning("no document %s", qPrintable(title));
        QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton);
        if (QWidget* opened = openWindow(); opened && !testsupport::waitForActive(opened))
            qWarning("window %s not active", qPrintable(opened->objectName()));
        return openWindow();
    }
    void save(QWidget* window) { QTest::keySequence(window, QKeySequence::Save); }
    QJsonObject lastWorkbookSheet() const
    {
        return testsupport::firstSheet(testsupport::readWorkbook(fixture->workbooks.opened.last()));
    }
    // A valve sizing typed as the user does: 6 -> 3 kgf/cm2 gauge, 150/70, 0,5 Gcal/h, 1,5 m,
    // the valve on the return pipe.
    void typeValveSizing(QWidget* window)
    {
        const struct {
            const char* edit;
            const char* text;
        } texts[] = {{"Edit1", "6"},  {"Edit2", "3"},   {"Edit3", "150"},
                     {"Edit4", "70"}, {"Edit5", "0,5"}, {"Edit6", "1,5"}};
        for (const auto& t : texts)
            type(child<QLineEdit>(window, QLatin1String(t.edit)), QString::fromUtf8(t.text));
        for (const auto& [list, item] : {std::pair{"ComboBox2", 3},
                                         {"ComboBox3", 3},
                                         {"ComboBox4", 2},
                                         {"ComboBoxPressureBasis", 1},
                                         {"ComboBoxValvePlace", 1}})
            choose(child<QComboBox>(window, QLatin1String(list)), item);
    }
    // Every list of the individual heat point's panel at its first real item.
    void chooseEveryList(QWidget* window)
    {
        for (const auto& row : app::questionnaireControls<core::IndividualHeatPointAnswers>().lists)
            choose(child<QComboBox>(window, row.control.toString()), 1);
    }

private Q_SLOTS:
    void init()
    {
        fixture = std::make_unique<testsupport::ProgramFixture>();
        QVERIFY(fixture->program->library->store(nullptr));
    }
    void cleanup() { fixture.reset(); }

    // A first start: every list as the windows make it (the resistance's one unit chosen),
    // the pressures' basis absolute with its hint beside it, the study for a public building,
    // no current object, and the windows' sample texts.
    void firstStart()
    {
        QCOMPARE(child<QLabel>(fixture->main(), QStringLiteral("LabelCurrentObject"))->text(),
                 QStringLiteral("Объект не выбран"));
        QWidget* selection = open("N13");
        for (const app::SelectionControl& row : app::kSelectionControls)
            if (const char16_t* list = app::listOf(row.id))
                QCOMPARE(child<QComboBox>(selection, QString::fromUtf16(list))->currentIndex(),
                         row.id == core::SelectionInput::Resistance ? 1 : 0);
        QCOMPARE(child<QComboBox>(selection, QStringLiteral("ComboBox1"))->currentText(), QStringLiteral("М.в,стб."));
        QCOMPARE(child<QComboBox>(selection, QStringLiteral("ComboBoxPressureBasis"))->currentText(),
                 QStringLiteral("абсолютные"));
        auto* hint = child<QLabel>(selection, QStringLiteral("LabelPressureBasisHint"));
        QCOMPARE(hint->text(), QStringLiteral("манометр показывает избыточное давление"));
        QVERIFY(hint->isVisible());
        // One line, right under the list, wholly in view.
        auto* basis = child<QComboBox>(selection, QStringLiteral("ComboBoxPressureBasis"));
        const QRect hintAt(hint->mapTo(selection, QPoint(0, 0)), hint->size());
        const QRect basisAt(basis->mapTo(selection, QPoint(0, 0)), basis->size());
        QVERIFY(hintAt.top() >= basisAt.bottom() && hintAt.top() - basisAt.bottom() < 12);
        QVERIFY(hint->height() < 2 * hint->fontMetrics().height());
        QVERIFY(hint->fontMetrics().horizontalAdvance(hint->text()) <= hint->width());
        QVERIFY(selection->rect().contains(hintAt));

        QWidget* study = open("N44");
        QCOMPARE(child<QComboBox>(study, QStringLiteral("ComboBoxBuildingType"))->currentIndex(), 0);
        QCOMPARE(child<QLineEdit>(study, QStringLiteral("Edit2"))->text(), QStringLiteral("г. Город  ул. Улица д. 10"));
        QWidget* questionnaire = open("N35");
        QCOMPARE(child<QLineEdit>(questionnaire, QStringLiteral("Edit38"))->text(),
                 QStringLiteral("ООО \"Организация №1\""));
        QCOMPARE(child<QLineEdit>(questionnaire, QStringLiteral("Edit48"))->text(),
                 QStringLiteral("Производственный корпус ОАО \"Завод Доркан\""));
        QVERIFY(messages().texts.isEmpty());
    }

    // The day: an object; a valve sized, printed and saved; the individual heat point's
    // questionnaire with the object's data, its samples asked about, made and saved; a study
    // with the object's name, calculated, exported and saved. The next morning the program
    // starts with the object current and yesterday's choices, and each document reopens with
    // its result worked out again.
    void workingDay()
    {
        makeObject(kSchool);

        // The sizing: its printout states the medium, the basis and the valve's place.
        QWidget* valve = open("N13");
        typeValveSizing(valve);
        QTest::mouseClick(child<QPushButton>(valve, QStringLiteral("Button1")), Qt::LeftButton);
        QVERIFY2(messages().texts.isEmpty(), qPrintable(messages().last()));
        const QStringList sized = linesOf(child<QPlainTextEdit>(valve, QStringLiteral("Memo2")));
        QVERIFY(sized.size() > 5);
        QTest::mouseClick(child<QPushButton>(valve, QStringLiteral("Button2")), Qt::LeftButton);
        QCOMPARE(fixture->workbooks.opened.size(), 1);
        const QMap<int, QStringList> printed = rowsOf(lastWorkbookSheet());
        QCOMPARE(printed.value(11), (QStringList{"Среда для подбора: ", "Вода"}));
        QCOMPARE(printed.value(12), (QStringList{"Давления заданы: ", "избыточные (по манометру)"}));
        QCOMPARE(printed.value(13), (QStringList{"Клапан установлен: ", "на обратном трубопроводе"}));
        QCOMPARE(printed.value(15).value(0), QStringLiteral("Промежуточные расчеты: "));
        for (int k = 0; k < sized.size(); ++k)
            if (!sized.at(k).isEmpty())
                QCOMPARE(printed.value(16 + k).value(0), sized.at(k));
        save(valve);
        QCOMPARE(messages().last(), QStringLiteral("Документ сохранен в объект \"Школа № 5\" (версия 1)."));

        // The questionnaire takes the object's customer, contact, name and address.
        QWidget* questionnaire = open("N35");
        QCOMPARE(child<QLineEdit>(questionnaire, QStringLiteral("Edit38"))->text(), kSchool.customer);
        QCOMPARE(child<QLineEdit>(questionnaire, QStringLiteral("Edit41"))->text(), kSchool.contact);
        QCOMPARE(child<QLineEdit>(questionnaire, QStringLiteral("Edit48"))->text(), kSchool.name);
        QCOMPARE(child<QLineEdit>(questionnaire, QStringLiteral("Edit49"))->text(), kSchool.address);
        QCOMPARE(child<QLineEdit>(questionnaire, QStringLiteral("Edit39"))->text(),
                 QStringLiteral("Иванов Иван Иванович"));
        chooseEveryList(questionnaire);
        // The samples left are asked about once, by their labels; "Нет": back to the first.
        messages().clear();
        messages().answers = {false};
        QTest::mouseClick(child<QPushButton>(questionnaire, QStringLiteral("Button3")), Qt::LeftButton);
        QCOMPARE(messages().questions,
                 QStringList{QStringLiteral("Поля с образцом текста: «ФИО руководителя», «ФИО, должность "
                                            "заполнившего опросный лист», «Установка приборов учета тепловой "
                                            "энергии»; оставить как есть?")});
        QCOMPARE(fixture->workbooks.opened.size(), 1);
        QVERIFY(messages().texts.isEmpty());
        QTRY_COMPARE(QApplication::focusWidget(), child<QLineEdit>(questionnaire, QStringLiteral("Edit39")));
        type(child<QLineEdit>(questionnaire, QStringLiteral("Edit39")), QStringLiteral("Сидоров С. С."));
        type(child<QLineEdit>(questionnaire, QStringLiteral("Edit40")), QStringLiteral("Иванова А. П., завхоз"));
        type(child<QLineEdit>(questionnaire, QStringLiteral("Edit52")), QStringLiteral("Взлет"));
        messages().questions.clear();
        QTest::mouseClick(child<QPushButton>(questionnaire, QStringLiteral("Button3")), Qt::LeftButton);
        QVERIFY(messages().questions.isEmpty());
        QCOMPARE(fixture->workbooks.opened.size(), 2);
        const QJsonObject sheet = lastWorkbookSheet();
        QCOMPARE(answerBeside(sheet, QStringLiteral("Организация (предприятие)")), kSchool.customer);
        QCOMPARE(answerBeside(sheet, QStringLiteral("Контактный телефон, факс")), kSchool.contact);
        QCOMPARE(answerBeside(sheet, QStringLiteral("Наименование объекта")), kSchool.name);
        QCOMPARE(answerBeside(sheet, QStringLiteral("Адрес объекта")), kSchool.address);
        QCOMPARE(answerBeside(sheet, QStringLiteral("ФИО руководителя")), QStringLiteral("Сидоров С. С."));
        save(questionnaire);
        QVERIFY(messages().last().startsWith(QStringLiteral("Документ сохранен в объект \"Школа № 5\"")));

        // The study takes the object's name; a public building with the set-back counts its
        // weekends, in the window and in the export.
        QWidget* study = open("N44");
        QCOMPARE(child<QLineEdit>(study, QStringLiteral("Edit2"))->text(), kSchool.name);
        choose(child<QComboBox>(study, QStringLiteral("ComboBox3")), 1);
        choose(child<QComboBox>(study, QStringLiteral("ComboBox4")), 2);
        QTest::mouseClick(child<QPushButton>(study, QStringLiteral("Button2")), Qt::LeftButton);
        const QStringList report = linesOf(child<QPlainTextEdit>(study, QStringLiteral("Memo1")));
        QCOMPARE(report.at(2), kSchool.name);
        QVERIFY(report.contains(kWeekends));
        QTest::mouseClick(child<QPushButton>(study, QStringLiteral("Button1")), Qt::LeftButton);
        QCOMPARE(fixture->workbooks.opened.size(), 3);
        const QJsonObject exported = lastWorkbookSheet();
        QCOMPARE(exported.value(QStringLiteral("name")).toString(), QStringLiteral("ТЭОШкола № 5"));
        bool found = false;
        for (const QStringList& row : rowsOf(exported))
            found = found || row.at(0) == kWeekends;
        QVERIFY(found);
        save(study);
        QCOMPARE(messages().last(), QStringLiteral("Документ сохранен в объект \"Школа № 5\" (версия 1)."));
        closeOpenWindow();

        // The next morning.
        fixture->restart();
        QCOMPARE(child<QLabel>(fixture->main(), QStringLiteral("LabelCurrentObject"))->text(),
                 QStringLiteral("Объект: Школа № 5"));
        valve = open("N13");
        QCOMPARE(child<QComboBox>(valve, QStringLiteral("ComboBox2"))->currentText(), QStringLiteral("кг/см2"));
        QCOMPARE(child<QComboBox>(valve, QStringLiteral("ComboBox3"))->currentText(), QStringLiteral("кг/см2"));
        QCOMPARE(child<QComboBox>(valve, QStringLiteral("ComboBox4"))->currentText(), QStringLiteral("Гкал/час"));
        QCOMPARE(child<QComboBox>(valve, QStringLiteral("ComboBox1"))->currentText(), QStringLiteral("М.в,стб."));
        QCOMPARE(child<QComboBox>(valve, QStringLiteral("ComboBoxPressureBasis"))->currentIndex(), 1);
        QCOMPARE(child<QComboBox>(valve, QStringLiteral("ComboBoxValvePlace"))->currentIndex(), 1);
        QVERIFY(child<QPlainTextEdit>(valve, QStringLiteral("Memo2"))->toPlainText().isEmpty());
        questionnaire = open("N35");
        QCOMPARE(child<QLineEdit>(questionnaire, QStringLiteral("Edit38"))->text(), kSchool.customer);
        QCOMPARE(child<QLineEdit>(questionnaire, QStringLiteral("Edit48"))->text(), kSchool.name);

        // Each document reopens with its result worked out again; nothing changed since.
        messages().clear();
        valve = reopen(kValveTitle);
        QVERIFY(qobject_cast<TSelectRtForm*>(valve));
        QCOMPARE(linesOf(child<QPlainTextEdit>(valve, QStringLiteral("Memo2"))), sized);
        study = reopen(kStudyTitle);
        QVERIFY(qobject_cast<TTexOb*>(study));
        QCOMPARE(linesOf(child<QPlainTextEdit>(study, QStringLiteral("Memo1"))), report);
        questionnaire = reopen(QStringLiteral("Опросный лист индивидульного теплового пункта"));
        QVERIFY(qobject_cast<TOprList*>(questionnaire));
        QCOMPARE(child<QLineEdit>(questionnaire, QStringLiteral("Edit39"))->text(), QStringLiteral("Сидоров С. С."));
        QVERIFY2(messages().texts.isEmpty(), qPrintable(messages().texts.join(u'|')));
        closeOpenWindow();
    }

    // Kept lines that are not what the inputs give now (a method mended since): opened, the
    // document shows the result worked out again, and the user reads so once, the document
    // named; printed from the objects window too.
    void changedResultSaidOnce_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("button");
        QTest::newRow("sizing opened") << "N13" << kValveTitle << "Memo2"
                                       << "ButtonOpenDocument";
        QTest::newRow("sizing printed") << "N13" << kValveTitle << "Memo2"
                                        << "ButtonPrintDocument";
        QTest::newRow("study opened") << "N44" << kStudyTitle << "Memo1"
                                      << "ButtonOpenDocument";
        QTest::newRow("study printed") << "N44" << kStudyTitle << "Memo1"
                                       << "ButtonPrintDocument";
    }
    void changedResultSaidOnce()
    {
        QFETCH(QString, command);
        QFETCH(QString, title);
        QFETCH(QString, area);
        QFETCH(QString, button);
        makeObject(kSchool);
        QWidget* window = open(command.toLatin1().constData());
        if (command == QLatin1String("N13")) {
            typeValveSizing(window);
            QTest::mouseClick(child<QPushButton>(window, QStringLiteral("Button1")), Qt::LeftButton);
        } else {
            choose(child<QComboBox>(window, QStringLiteral("ComboBox3")), 1);
            choose(child<QComboBox>(window, QStringLiteral("ComboBox4")), 2);
            QTest::mouseClick(child<QPushButton>(window, QStringLiteral("Button2")), Qt::LeftButton);
        }
        const QStringList worked = linesOf(child<QPlainTextEdit>(window, area));
        QVERIFY(worked.size() > 5);
        save(window);
        closeOpenWindow();

        // The kept lines as an older method wrote them: one line else.
        store::ObjectStore* objects = fixture->program->library->store(nullptr);
        const qint64 object = fixture->program->library->currentObject();
        const store::DocumentSummary summary = objects->documents(object)->constFirst();
        store::DocumentContent content = objects->document(summary.documentId)->content;
        QCOMPARE(content.lines, worked);
        content.lines[1] = QStringLiteral("Строка прежнего расчета");
        QVERIFY(objects->saveDocument(object, summary.documentId, content));
        const int workbooks = int(fixture->workbooks.opened.size());

        messages().clear();
        window = reopen(title, button);
        QVERIFY(window);
        QCOMPARE(messages().texts, QStringList{resultChanged(title)});
        QCOMPARE(linesOf(child<QPlainTextEdit>(window, area)), worked);
        QCOMPARE(int(fixture->workbooks.opened.size()), workbooks + (button == QLatin1String("ButtonPrintDocument")));
        // Opened again as it was: the same once more, and nothing for a document kept with its
        // new result (saved, or printed: a printout keeps the work with the current object).
        closeOpenWindow();
        if (button == QLatin1String("ButtonOpenDocument")) {
            messages().clear();
            window = reopen(title);
            QCOMPARE(messages().texts, QStringList{resultChanged(title)});
            save(window);
            closeOpenWindow();
        }
        messages().clear();
        window = reopen(title);
        QVERIFY2(messages().texts.isEmpty(), qPrintable(messages().texts.join(u'|')));
        QCOMPARE(linesOf(child<QPlainTextEdit>(window, area)), worked);
    }

    // The fields that take the object's data follow the current object and never what the
    // user typed: another object's data gives way, a field of the object left empty and no
    // object current bring the sample back.
    void objectDataNeverOverTyped()
    {
        makeObject(kSchool);
        QWidget* window = open("N36");
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("Edit1"))->text(), kSchool.customer);
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("Edit6"))->text(), kSchool.address);
        type(child<QLineEdit>(window, QStringLiteral("Edit5")), QStringLiteral("Котельная школы"));
        window = open("N44");
        type(child<QLineEdit>(window, QStringLiteral("Edit2")), QStringLiteral("Школа, корпус 2"));

        makeObject(kWorks);
        window = open("N36");
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("Edit1"))->text(), kWorks.customer);
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("Edit4"))->text(), kWorks.contact);
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("Edit5"))->text(), QStringLiteral("Котельная школы"));
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("Edit6"))->text(), QStringLiteral("г. Энск, ул. Заводская 1"));
        window = open("N44");
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("Edit2"))->text(), QStringLiteral("Школа, корпус 2"));
        window = open("N2");
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("Edit21"))->text(), kWorks.customer);
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("Edit25"))->text(), kWorks.name);

        // The object deleted: none is current, the object's data gives way to the samples.
        TObjectsForm* objects = chooseObject(kWorks.name);
        messages().answers = {true};
        QTest::mouseClick(child<QPushButton>(objects, QStringLiteral("ButtonDeleteObject")), Qt::LeftButton);
        QCOMPARE(fixture->program->library->currentObject(), 0);
        window = open("N36");
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("Edit1"))->text(), QStringLiteral("ООО \"Организация №1\""));
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("Edit5"))->text(), QStringLiteral("Котельная школы"));
        // A questionnaire saved and opened again shows its own texts, and they follow the object
        // where they are its data.
        chooseObject(kSchool.name);
        window = open("N2");
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("Edit21"))->text(), kSchool.customer);
        save(window);
        closeOpenWindow();
        makeObject(kWorks);
        chooseObject(kSchool.name);
        window = reopen(QStringLiteral("Опросный лист пластинчатого теплообменника"));
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("Edit21"))->text(), kSchool.customer);
        chooseObject(kWorks.name);
        window = open("N2");
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("Edit21"))->text(), kWorks.customer);
    }

    // The samples left are asked about in each questionnaire, by the labels the user reads; an
    // answer that does not apply (its box off, "Другое" not chosen) is not asked about; "Да"
    // makes the questionnaire with them.
    void samplesAskedAbout_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("setup"); // "ComboBox17=4", "CheckBox6" (clicked)
        QTest::addColumn<QStringList>("named");
        const QStringList customer{
            "Организация (предприятие)", "ФИО руководителя",     "ФИО, должность заполнившего опросный лист",
            "Контактный телефон, факс",  "Наименование объекта", "Адрес объекта"};
        QTest::newRow("individual") << "N35"
                                    << "Button3" << QStringList{}
                                    << customer + QStringList{"Установка приборов учета тепловой энергии"};
        QTest::newRow("individual, no meter") << "N35"
                                              << "Button3" << QStringList{"CheckBox6"} << customer;
        QTest::newRow("individual, other kind and source")
            << "N35"
            << "Button3"
            << QStringList{"CheckBox6", "ComboBox17=4", "ComboBox19=4"}
            // the kind's edit on a line without a label by its sample, the source's by its line's label
            << customer + QStringList{"Укажите вид объекта регулирования", "Тип теплоисточника"};
        QTest::newRow("block") << "N36"
                               << "Button1" << QStringList{}
                               << customer + QStringList{"Установка приборов учета тепловой энергии"};
        QTest::newRow("exchanger") << "N2"
                                   << "Button2" << QStringList{} << customer;
    }
    void samplesAskedAbout()
    {
        QFETCH(QString, command);
        QFETCH(QString, button);
        QFETCH(QStringList, setup);
        QFETCH(QStringList, named);
        QWidget* window = open(command.toLatin1().constData());
        for (QComboBox* list : window->findChildren<QComboBox*>())
            if (list->isVisibleTo(window))
                choose(list, 1);
        for (const QString& step : setup) {
            if (step.contains(QLatin1Char('=')))
                choose(child<QComboBox>(window, step.section(QLatin1Char('='), 0, 0)),
                       step.section(QLatin1Char('='), 1).toInt());
            else
                QTest::mouseClick(child<QCheckBox>(window, step), Qt::LeftButton);
        }
        QStringList quoted;
        for (const QString& label : named)
            quoted << QStringLiteral("«") + label + QStringLiteral("»");
        const QString question = QStringLiteral("Поля с образцом текста: ") + quoted.join(QStringLiteral(", "))
            + QStringLiteral("; оставить как есть?");
        messages().answers = {false};
        QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton);
        QVERIFY2(messages().questions == QStringList{question}, qPrintable(messages().questions.join(u'\n')));
        QVERIFY(fixture->workbooks.opened.isEmpty());
        messages().answers = {true};
        QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton);
        QCOMPARE(messages().questions, (QStringList{question, question}));
        QCOMPARE(fixture->workbooks.opened.size(), 1);
        QVERIFY2(messages().texts.isEmpty(), qPrintable(messages().last()));
    }

    // Each remembered list of the windows' control tables keeps the user's choice to the next
    // start; the medium, the regulator and its range go with the job and start over.
    void choicesRemembered_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("afterRestart");
        for (const app::SelectionControl& row : app::kSelectionControls) {
            const char16_t* list = app::listOf(row.id);
            if (!list)
                continue;
            const QString name = QString::fromUtf16(list);
            const bool remembered = row.remembered == app::Remembered::Yes;
            const int start = row.id == core::SelectionInput::Resistance ? 1 : 0;
            const int chosen = row.id == core::SelectionInput::Resistance ? 0 : 1;
            const char* command = row.id == core::SelectionInput::RegulatorType
                    || row.id == core::SelectionInput::SettingRange
                ? "N27"
                : "N13";
            QTest::newRow(qPrintable(name)) << command << name << chosen << (remembered ? chosen : start);
        }
        QTest::newRow("building type") << "N44"
                                       << "ComboBoxBuildingType" << 1 << 1;
        QTest::newRow("system of the study") << "N44"
                                             << "ComboBox3" << 2 << 0;
    }
    void choicesRemembered()
    {
        QFETCH(QString, command);
        QFETCH(QString, list);
        QFETCH(int, chosen);
        QFETCH(int, afterRestart);
        QWidget* window = open(command.toLatin1().constData());
        choose(child<QComboBox>(window, list), chosen);
        closeOpenWindow();
        fixture->restart();
        messages().choices.clear();
        window = open(command.toLatin1().constData());
        QCOMPARE(child<QComboBox>(window, list)->currentIndex(), afterRestart);
        // A building type remembered is chosen as the user chooses it: what it greys is grey.
        if (list == QLatin1String("ComboBoxBuildingType"))
            QVERIFY(!child<QComboBox>(window, QStringLiteral("ComboBox2"))->isEnabled());
        QVERIFY2(messages().texts.isEmpty(), qPrintable(messages().last()));
        closeOpenWindow();
        // The study starts settled: closing it asks nothing.
        QVERIFY(messages().choices.isEmpty());
    }

    // The choices go to the test's own file, the one the program was started with.
    void choicesInTheFileGiven()
    {
        QWidget* window = open("N13");
        choose(child<QComboBox>(window, QStringLiteral("ComboBoxPressureBasis")), 1);
        makeObject(kSchool);
        QSettings kept(fixture->settingsPath, QSettings::IniFormat);
        QCOMPARE(kept.value(QStringLiteral("SelectRtForm/ComboBoxPressureBasis")).toString(),
                 QStringLiteral("избыточные (по манометру)"));
        QCOMPARE(kept.value(QStringLiteral("objects/current")).toLongLong(),
                 fixture->program->library->currentObject());
    }

    // The current object is restored at start, by its id and name, without the database being
    // opened; deleted meanwhile (by another run, say) it is forgotten without a word when the
    // database is first used, and not restored at the start after.
    void deletedObjectForgotten()
    {
        makeObject(kSchool);
        const qint64 id = fixture->program->library->currentObject();
        fixture->restart();
        QCOMPARE(fixture->program->library->currentObject(), id);
        QVERIFY(!fixture->program->library->isOpen());
        QCOMPARE(child<QLabel>(fixture->main(), QStringLiteral("LabelCurrentObject"))->text(),
                 QStringLiteral("Объект: ") + kSchool.name);
        QVERIFY(fixture->program->library->store(nullptr)->deleteObject(id));
        fixture->restart();
        QVERIFY(fixture->program->library->store(nullptr)); // its first use checks the object
        QCOMPARE(fixture->program->library->currentObject(), 0);
        QCOMPARE(child<QLabel>(fixture->main(), QStringLiteral("LabelCurrentObject"))->text(),
                 QStringLiteral("Объект не выбран"));
        QVERIFY2(messages().texts.isEmpty(), qPrintable(messages().last()));
        QCOMPARE(QSettings(fixture->settingsPath, QSettings::IniFormat)
                     .value(QStringLiteral("objects/current"))
                     .toLongLong(),
                 0);
        fixture->restart();
        QCOMPARE(fixture->program->library->currentObject(), 0);
        QVERIFY(messages().texts.isEmpty());
    }
};

QTEST_MAIN(TestEveryday)
#include "tst_everyday.moc"
