// Work kept with a customer object, as the user does it: a sizing and a feasibility study
// saved to an object (Ctrl+S in their windows), the windows closed and changed, and each
// document opened again from the objects window with its inputs as they were saved; saving
// again adds a version; the main window's status bar names the current object.

#include "app/Objects.h"
#include "app/Teo.h"
#include "core/teo/teoblank.h"
#include "app/objectslibrary.h"
#include "testsupport.h"
#include "xlsxreader.h"

#include <QAction>
#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using testsupport::child;
using testsupport::type;

namespace {

struct Typed {
    const char* control;
    QString text;  // an edit's text
    int item = -1; // or a list's item
};

// A network of the worked control-valve example: 150/70, 0,5, 6/3, 1,5, each in the first unit
// of its list.
const QList<Typed> kNetwork{{"Edit1", QStringLiteral("6")},   {"ComboBox2", {}, 1},
                            {"Edit2", QStringLiteral("3")},   {"ComboBox3", {}, 1},
                            {"Edit3", QStringLiteral("150")}, {"Edit4", QStringLiteral("70")},
                            {"Edit5", QStringLiteral("0,5")}, {"ComboBox4", {}, 1},
                            {"Edit6", QStringLiteral("1,5")}, {"ComboBox1", {}, 1}};

} // namespace

class TestObjectDocuments : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testsupport::ProgramFixture> fixture;
    QStringList offeredNames;
    QString answerName;

    void fill(QWidget* window, const QList<Typed>& inputs)
    {
        for (const Typed& input : inputs) {
            if (input.item >= 0)
                testsupport::choose(child<QComboBox>(window, QString::fromLatin1(input.control)), input.item);
            else
                type(child<QLineEdit>(window, QString::fromLatin1(input.control)), input.text);
        }
    }
    void expectShown(QWidget* window, const QList<Typed>& inputs)
    {
        for (const Typed& input : inputs) {
            const QString name = QString::fromLatin1(input.control);
            if (input.item >= 0)
                QCOMPARE(child<QComboBox>(window, name)->currentIndex(), input.item);
            else
                QCOMPARE(child<QLineEdit>(window, name)->text(), input.text);
        }
    }
    void saveByKeyboard(QWidget* window) { QTest::keySequence(window, QKeySequence::Save); }
    TObjectsForm* openObjects()
    {
        auto* objects = fixture->open<TObjectsForm>(QStringLiteral("NObjects"));
        if (!objects)
            qFatal("the objects window did not open");
        return objects;
    }
    // Opens the document of the given row of the object's list from the objects window.
    QWidget* reopen(const QString& object, int documentRow)
    {
        TObjectsForm* objects = openObjects();
        auto* list = child<QTableWidget>(objects, QStringLiteral("ObjectList"));
        for (int row = 0; row < list->rowCount(); ++row)
            if (list->item(row, 0)->text() == object)
                list->selectRow(row);
        child<QTableWidget>(objects, QStringLiteral("DocumentList"))->selectRow(documentRow);
        QTest::mouseClick(child<QPushButton>(objects, QStringLiteral("ButtonOpenDocument")), Qt::LeftButton);
        QWidget* window = fixture->program->windows->openWindow();
        if (window)
            testsupport::waitForActive(window);
        return window;
    }

private Q_SLOTS:
    void init()
    {
        // The fixture keeps a database of its own for the test; the test chooses the objects.
        fixture = std::make_unique<testsupport::ProgramFixture>();
        offeredNames.clear();
        answerName = QStringLiteral("Школа № 5");
        fixture->objectChoice = [this](const QStringList& names) {
            offeredNames = names;
            return answerName;
        };
    }
    void cleanup() { fixture.reset(); }

    void reopenedWithTheInputsSaved_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QList<Typed>>("saved");
        QTest::addColumn<QList<Typed>>("changed");
        QTest::newRow("control valve") << "N13"
                                       << QList<Typed>{{"ComboBox7", {}, 0},
                                                       {"Edit1", QStringLiteral("6,5")},
                                                       {"ComboBox2", {}, 1},
                                                       {"Edit2", QStringLiteral("3")},
                                                       {"ComboBox3", {}, 1},
                                                       {"ComboBoxPressureBasis", {}, 1},
                                                       {"Edit3", QStringLiteral("130")},
                                                       {"Edit4", QStringLiteral("70")},
                                                       {"Edit5", QStringLiteral("0,5")},
                                                       {"ComboBox4", {}, 1},
                                                       {"Edit6", QStringLiteral("1,5")},
                                                       {"ComboBox1", {}, 1},
                                                       {"ComboBoxValvePlace", {}, 1}}
                                       << QList<Typed>{{"Edit1", QStringLiteral("9")},
                                                       {"ComboBoxPressureBasis", {}, 0},
                                                       {"Edit3", QStringLiteral("150")}};
        QTest::newRow("regulator") << "N27"
                                   << QList<Typed>{{"ComboBox5", {}, 2},
                                                   {"ComboBox6", {}, 3},
                                                   {"Edit1", QStringLiteral("7")},
                                                   {"Edit2", QStringLiteral("2")}}
                                   << QList<Typed>{{"ComboBox5", {}, 1}, {"Edit1", QStringLiteral("8")}};
        QTest::newRow("plate heat exchanger questionnaire")
            << "N2"
            << QList<Typed>{{"Edit21", QStringLiteral("ООО \"Тепло\"")},
                            {"Edit27", QStringLiteral("1,2")},
                            {"ComboBox11", {}, 2},
                            {"ComboBox15", {}, 1}}
            << QList<Typed>{{"Edit21", QStringLiteral("другое")}, {"ComboBox11", {}, 0}};
        QTest::newRow("block heat point, independent system")
            << "N36" << QList<Typed>{{"ComboBox6", {}, 1}} << QList<Typed>{{"ComboBox6", {}, 2}};
        QTest::newRow("feasibility") << "N44"
                                     << QList<Typed>{{"Edit2", QStringLiteral("Жилой дом, ул. Мира 3")},
                                                     {"ComboBox3", {}, 3},
                                                     {"ComboBoxBuildingType", {}, 1},
                                                     {"Edit8", QStringLiteral("19")},
                                                     {"EditHorizon", QStringLiteral("20")}}
                                     << QList<Typed>{{"Edit2", QStringLiteral("другое")},
                                                     {"ComboBoxBuildingType", {}, 0},
                                                     {"EditHorizon", QStringLiteral("10")}};
    }
    void reopenedWithTheInputsSaved()
    {
        QFETCH(QString, command);
        QFETCH(QList<Typed>, saved);
        QFETCH(QList<Typed>, changed);
        QWidget* window = fixture->open(command);
        QVERIFY(window);
        fill(window, saved);
        saveByKeyboard(window);
        QCOMPARE(fixture->messages.last(), QStringLiteral("Документ сохранен в объект \"Школа № 5\" (версия 1)."));
        QCOMPARE(child<QLabel>(fixture->main(), QStringLiteral("LabelCurrentObject"))->text(),
                 QStringLiteral("Объект: Школа № 5"));
        fill(window, changed);
        fixture->messages.choiceAnswers = {1}; // the feasibility window asks to save its blank: "Нет"
        window->close();

        QWidget* reopened = reopen(QStringLiteral("Школа № 5"), 0);
        QCOMPARE(reopened, window);
        QCOMPARE(reopened->windowTitle(), window->windowTitle());
        expectShown(reopened, saved);
        if (command == QLatin1String("N36")) // the independent system greys the mixing-pump list again
            QVERIFY(!child<QComboBox>(reopened, QStringLiteral("ComboBox7"))->isEnabled());
    }

    void savingAgainAddsAVersion()
    {
        QWidget* window = fixture->open(QStringLiteral("N44"));
        QVERIFY(window);
        type(child<QLineEdit>(window, QStringLiteral("Edit2")), QStringLiteral("Школа"));
        saveByKeyboard(window);
        // Changed, it is kept as the next version; unchanged, as it was.
        type(child<QLineEdit>(window, QStringLiteral("EditHorizon")), QStringLiteral("25"));
        child<QAction>(window, QStringLiteral("NSaveToObject"))->trigger();
        QCOMPARE(fixture->messages.last(), QStringLiteral("Документ сохранен в объект \"Школа № 5\" (версия 2)."));
        child<QAction>(window, QStringLiteral("NSaveToObject"))->trigger();
        QCOMPARE(fixture->messages.last(), QStringLiteral("Документ сохранен в объект \"Школа № 5\" (версия 2)."));
        fixture->messages.choiceAnswers = {1}; // no blank file
        window->close();

        TObjectsForm* objects = openObjects();
        auto* documents = child<QTableWidget>(objects, QStringLiteral("DocumentList"));
        QCOMPARE(documents->rowCount(), 1);
        QCOMPARE(documents->item(0, 1)->text(), QStringLiteral("ТЭО: Школа"));
        QCOMPARE(documents->item(0, 2)->text(), QStringLiteral("2"));

        // Its history lists both versions; the first one opens as it was kept.
        documents->selectRow(0);
        auto* versions = child<QTableWidget>(objects, QStringLiteral("VersionList"));
        QCOMPARE(versions->rowCount(), 2);
        QCOMPARE(versions->item(0, 0)->text(), QStringLiteral("2"));
        versions->selectRow(1);
        QTest::mouseClick(child<QPushButton>(objects, QStringLiteral("ButtonOpenDocument")), Qt::LeftButton);
        QCOMPARE(fixture->program->windows->openWindow(), window);
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("EditHorizon"))->text(), QStringLiteral("15"));
    }

    // A save that fails says so and leaves what was typed in the window.
    void failedSaveKeepsTheInputs()
    {
        QWidget* window = fixture->open(QStringLiteral("N14"));
        saveByKeyboard(window);
        // The object goes (another copy of the program deleted it, say).
        store::ObjectStore* objects = fixture->program->library.get()->store(nullptr);
        QVERIFY(objects->deleteObject(fixture->program->library.get()->currentObject()));
        type(child<QLineEdit>(window, QStringLiteral("Edit5")), QStringLiteral("2,5"));
        fixture->messages.clear();
        saveByKeyboard(window);
        QCOMPARE(fixture->messages.kinds, QList<app::MessageKind>{app::MessageKind::Critical});
        QVERIFY2(fixture->messages.last().endsWith(
                     QStringLiteral("Документ не сохранен, введенные данные остались в окне.")),
                 qPrintable(fixture->messages.last()));
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("Edit5"))->text(), QStringLiteral("2,5"));
    }

    // "Распечатать" in the objects window opens the document's window with its inputs and
    // prints it as that window's print command does; the printed work, now with its result,
    // is kept as the document's next version.
    void printedFromTheObjectsWindow_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QList<Typed>>("inputs");
        QTest::newRow("control valve") << "N13" << kNetwork;
        QTest::newRow("feasibility, defaults") << "N44" << QList<Typed>{{"ComboBox3", {}, 1}, {"ComboBox4", {}, 1}};
    }
    void printedFromTheObjectsWindow()
    {
        QFETCH(QString, command);
        QFETCH(QList<Typed>, inputs);
        QWidget* window = fixture->open(command);
        QVERIFY(window);
        fill(window, inputs);
        saveByKeyboard(window);
        fixture->messages.choiceAnswers = {1};
        window->close();
        QVERIFY(fixture->workbooks.opened.isEmpty());

        TObjectsForm* objects = openObjects();
        child<QTableWidget>(objects, QStringLiteral("ObjectList"))->selectRow(0);
        child<QTableWidget>(objects, QStringLiteral("DocumentList"))->selectRow(0);
        QTest::mouseClick(child<QPushButton>(objects, QStringLiteral("ButtonPrintDocument")), Qt::LeftButton);
        QVERIFY2(fixture->workbooks.opened.size() == 1, qPrintable(fixture->messages.texts.join(QLatin1Char('|'))));
        QCOMPARE(fixture->program->windows->openWindow(), window);
        expectShown(window, inputs);

        fixture->messages.choiceAnswers = {1};
        window->close();
        objects = openObjects();
        auto* documents = child<QTableWidget>(objects, QStringLiteral("DocumentList"));
        QCOMPARE(documents->rowCount(), 1);
        QCOMPARE(documents->item(0, 2)->text(), QStringLiteral("2"));
    }

    // Without a current object a printout keeps nothing, asks for nothing and does not even
    // open the database.
    void printingWithoutAnObjectKeepsNothing()
    {
        QWidget* window = fixture->open(QStringLiteral("N13"));
        QVERIFY(window);
        fill(window, kNetwork);
        QTest::mouseClick(child<QPushButton>(window, QStringLiteral("Button2")), Qt::LeftButton);
        QCOMPARE(fixture->workbooks.opened.size(), 1);
        QVERIFY(offeredNames.isEmpty());
        QVERIFY(!fixture->program->library.get()->isOpen());
    }

    // The program does not end with work of the current object changed since it was kept:
    // "Да" keeps it (and ends), "Нет" ends without it, "Отмена" keeps the program running.
    void programCloseAsksForChangedObjectWork_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<QString>("version");
        QTest::newRow("Да") << 0 << true << "2";
        QTest::newRow("Нет") << 1 << true << "1";
        QTest::newRow("Отмена") << 2 << false << "1";
    }
    void programCloseAsksForChangedObjectWork()
    {
        QFETCH(int, answer);
        QFETCH(bool, ends);
        QFETCH(QString, version);
        QWidget* window = fixture->open(QStringLiteral("N14"));
        QVERIFY(window);
        saveByKeyboard(window);
        type(child<QLineEdit>(window, QStringLiteral("Edit5")), QStringLiteral("2,5"));
        window->close(); // the window itself closes without asking: the work is still there
        QVERIFY(fixture->messages.choices.isEmpty());

        fixture->messages.choiceAnswers = {answer};
        QCOMPARE(fixture->main()->close(), ends);
        QCOMPARE(fixture->messages.choices,
                 QStringList{QStringLiteral("Документ \"Клапан смесительный трехходовой (ДМВ)\" объекта \"Школа № 5\" "
                                            "изменен после сохранения. Сохранить изменения в объекте?")});
        store::ObjectStore* objects = fixture->program->library.get()->store(nullptr);
        const auto object = objects->objects();
        QVERIFY(object && object->size() == 1);
        const auto documents = objects->documents(object->at(0).id);
        QVERIFY(documents && documents->size() == 1);
        QCOMPARE(QString::number(documents->at(0).version), version);

        // Kept since: no question.
        if (answer != 2)
            return;
        fixture->messages.choices.clear();
        child<QAction>(window, QStringLiteral("NSaveToObject"))->trigger();
        QVERIFY(fixture->main()->close());
        QVERIFY(fixture->messages.choices.isEmpty());
    }

    // A feasibility blank is imported into the chosen object: the feasibility window opens
    // with it and it is kept there as a study.
    void blankImportedIntoAnObject()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("школа.teo"));
        core::TTeoBlank blank;
        blank.ObjectName = QStringLiteral("Школа № 5, ул. Ленина 1");
        blank.GcalPrice = 1800;
        blank.HeatingDays = 210;
        blank.HeatLoad = 0.4;
        blank.IndoorTempExisting = 22;
        blank.IndoorTempRequired = 20;
        blank.IndoorTempNight = 16;
        blank.OutdoorTempAverage = -3;
        blank.OutdoorTempColdest = -28;
        blank.NightHours = 16;
        QVERIFY(core::saveTeoBlankFile(path, blank));
        fixture->fileDialog = [path](QWidget*, bool saving, const QString&) { return saving ? QString() : path; };

        TObjectsForm* objects = openObjects();
        type(child<QLineEdit>(objects, QStringLiteral("EditObjectName")), QStringLiteral("Школа № 5"));
        QTest::mouseClick(child<QPushButton>(objects, QStringLiteral("ButtonNewObject")), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(objects, QStringLiteral("ButtonImportTeo")), Qt::LeftButton);
        fixture->fileDialog = {};

        QWidget* window = fixture->program->windows->openWindow();
        QVERIFY(qobject_cast<TTexOb*>(window));
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("Edit2"))->text(), blank.ObjectName);
        QCOMPARE(fixture->messages.last(), QStringLiteral("Документ сохранен в объект \"Школа № 5\" (версия 1)."));
        window->close();
        objects = openObjects();
        auto* documents = child<QTableWidget>(objects, QStringLiteral("DocumentList"));
        QCOMPARE(documents->rowCount(), 1);
        QCOMPARE(documents->item(0, 1)->text(), QStringLiteral("ТЭО: Школа № 5, ул. Ленина 1"));
    }

    // The commercial proposal: one workbook, the cover with the object, the equipment chosen
    // and the study's money figures, then each document on the sheet its own report makes.
    void commercialProposal()
    {
        QWidget* valve = fixture->open(QStringLiteral("N13"));
        fill(valve, kNetwork);
        saveByKeyboard(valve);
        valve->close();
        QWidget* sheet = fixture->open(QStringLiteral("N2"));
        fill(sheet, {{"Edit21", QStringLiteral("ООО \"Тепло\"")}});
        saveByKeyboard(sheet);
        sheet->close();
        QWidget* study = fixture->open(QStringLiteral("N44"));
        fill(study, {{"ComboBox3", {}, 1}, {"ComboBox4", {}, 1}});
        saveByKeyboard(study);
        fixture->messages.choiceAnswers = {1};
        study->close();

        TObjectsForm* objects = openObjects();
        child<QTableWidget>(objects, QStringLiteral("ObjectList"))->selectRow(0);
        QTest::mouseClick(child<QPushButton>(objects, QStringLiteral("ButtonProposal")), Qt::LeftButton);
        QCOMPARE(fixture->workbooks.opened.size(), 1);
        const QJsonObject book = testsupport::readWorkbook(fixture->workbooks.opened.first());
        QStringList names;
        for (const QJsonValue& one : book.value(QStringLiteral("sheets")).toArray())
            names << one.toObject().value(QStringLiteral("name")).toString();
        // The study opened with "Школа № 5" current takes its name in place of its sample.
        QCOMPARE(names,
                 (QStringList{QStringLiteral("Коммерческое предложение"), QStringLiteral("Подбор ЭНС"),
                              QStringLiteral("Опросник теплообменник"), QStringLiteral("ТЭОШкола № 5")}));
        const QJsonArray sheets = book.value(QStringLiteral("sheets")).toArray();
        const auto textsOf = [&sheets](int index) {
            QStringList texts;
            const QJsonObject cells = sheets.at(index).toObject().value(QStringLiteral("cells")).toObject();
            for (auto it = cells.begin(); it != cells.end(); ++it)
                texts << it.value().toObject().value(QStringLiteral("text")).toString();
            return texts;
        };
        const QStringList cover = textsOf(0);
        // The cover names the model the sizing's sheet lists first, and the study's money saving.
        QString model;
        for (const QString& text : textsOf(1))
            if (model.isEmpty() && text.startsWith(QStringLiteral("Вам подходит ")))
                model = text.section(QLatin1Char(' '), 2, 2);
        QVERIFY(!model.isEmpty());
        QString saving;
        for (const QString& text : textsOf(3))
            if (text.contains(QStringLiteral("Годовая экономия денежных средств составит:")))
                saving = text.section(QLatin1Char(':'), 1).section(QLatin1Char(' '), 0, 0);
        QVERIFY(!saving.isEmpty());
        for (const QString& expected : {QStringLiteral("КОММЕРЧЕСКОЕ ПРЕДЛОЖЕНИЕ"), QStringLiteral("Объект: Школа № 5"),
                                        QStringLiteral("Запорно-регулирующий клапан"), model,
                                        QStringLiteral("Годовая экономия: ") + saving + QStringLiteral(" тыс. руб.")})
            QVERIFY2(cover.contains(expected), qPrintable(expected + QLatin1String(" in ") + cover.join(u'|')));
    }

    // An object with a sizing of each family, the three order sheets and a study of both
    // systems: the proposal holds the cover and one sheet for each, under names of their own.
    void proposalOfEveryKind()
    {
        for (const char* command : {"N12", "N13", "N14", "N27"}) {
            QWidget* window = fixture->open(QString::fromLatin1(command));
            fill(window, kNetwork);
            if (QLatin1String(command) == QLatin1String("N27"))
                fill(window, {{"ComboBox5", {}, 1}, {"ComboBox6", {}, 1}});
            saveByKeyboard(window);
            window->close();
        }
        for (const char* command : {"N35", "N36", "N2"}) {
            QWidget* window = fixture->open(QString::fromLatin1(command));
            saveByKeyboard(window);
            window->close();
        }
        QWidget* study = fixture->open(QStringLiteral("N44"));
        fill(study, {{"ComboBox3", {}, 3}, {"ComboBox4", {}, 1}, {"ComboBox1", {}, 1}});
        saveByKeyboard(study);
        fixture->messages.choiceAnswers = {1};
        study->close();

        TObjectsForm* objects = openObjects();
        child<QTableWidget>(objects, QStringLiteral("ObjectList"))->selectRow(0);
        QCOMPARE(child<QTableWidget>(objects, QStringLiteral("DocumentList"))->rowCount(), 8);
        QTest::mouseClick(child<QPushButton>(objects, QStringLiteral("ButtonProposal")), Qt::LeftButton);
        QCOMPARE(fixture->workbooks.opened.size(), 1);
        const QJsonObject book = testsupport::readWorkbook(fixture->workbooks.opened.first());
        QStringList names;
        for (const QJsonValue& one : book.value(QStringLiteral("sheets")).toArray())
            names << one.toObject().value(QStringLiteral("name")).toString();
        QCOMPARE(names,
                 (QStringList{QStringLiteral("Коммерческое предложение"), QStringLiteral("Подбор ЭНС"),
                              QStringLiteral("Подбор ЭНС (2)"), QStringLiteral("Подбор ЭНС (3)"),
                              QStringLiteral("Подбор ЭНС (4)"), QStringLiteral("Опросник ИТП"),
                              QStringLiteral("Опросник БТП"), QStringLiteral("Опросник теплообменник"),
                              QStringLiteral("ТЭОШкола № 5")})); // the object's name in place of the sample
    }

    void noObjectChosenCancelsTheSave()
    {
        answerName.clear();
        QWidget* window = fixture->open(QStringLiteral("N12"));
        QVERIFY(window);
        fixture->messages.clear();
        saveByKeyboard(window);
        QVERIFY(fixture->messages.texts.isEmpty());
        QCOMPARE(child<QLabel>(fixture->main(), QStringLiteral("LabelCurrentObject"))->text(),
                 QStringLiteral("Объект не выбран"));
    }

    void anExistingObjectIsOffered()
    {
        TObjectsForm* objects = openObjects();
        type(child<QLineEdit>(objects, QStringLiteral("EditObjectName")), QStringLiteral("Котельная"));
        QTest::mouseClick(child<QPushButton>(objects, QStringLiteral("ButtonNewObject")), Qt::LeftButton);
        objects->close();
        fixture->program->library.get()->setCurrentObject(0, {});
        answerName = QStringLiteral("Котельная");
        QWidget* window = fixture->open(QStringLiteral("N14"));
        saveByKeyboard(window);
        QCOMPARE(offeredNames, QStringList{QStringLiteral("Котельная")});
        QCOMPARE(fixture->messages.last(), QStringLiteral("Документ сохранен в объект \"Котельная\" (версия 1)."));
    }
};

QTEST_MAIN(TestObjectDocuments)
#include "tst_objectdocuments.moc"
