// Work kept with a customer object, as the user does it: a sizing and a feasibility study
// saved to an object (Ctrl+S in their windows), the windows closed and changed, and each
// document opened again from the objects window with its inputs as they were saved; saving
// again adds a version; the main window's status bar names the current object. Nothing lost:
// a deleted object's documents never taken for a new object's, a save over a version saved
// meanwhile by another copy of the program asked about, work not kept asked about before a
// document is opened over it and, once for all windows, before the program ends.

#include "app/Objects.h"
#include "app/Proposal.h"
#include "app/Teo.h"
#include "store/objectstore.h"
#include "core/teo/teoblank.h"
#include "app/keptdocuments.h"
#include "app/objectslibrary.h"
#include "teodefaults.h"
#include "testsupport.h"
#include "objectwork.h"
#include "xlsxreader.h"

#include <QAction>
#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using testsupport::child;
using testsupport::type;

using testsupport::fill;
using testsupport::kNetwork;
using testsupport::saveByKeyboard;
using testsupport::Typed;

class TestObjectDocuments : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testsupport::ProgramFixture> fixture;
    QStringList offeredNames;
    QString answerName;
    int objectAsked = 0; // how many times the program asked for an object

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
    TObjectsForm* openObjects()
    {
        auto* objects = fixture->open<TObjectsForm>(QStringLiteral("NObjects"));
        if (!objects)
            qFatal("the objects window did not open");
        return objects;
    }
    // "Коммерческое предложение" of the object in the objects window's first row: its window,
    // every row ticked that can be (the questionnaires too), and "Сформировать".
    void makeProposalOfEverything()
    {
        TProposalForm* proposal = testsupport::openProposal(*fixture);
        QTest::mouseClick(child<QPushButton>(proposal, QStringLiteral("ButtonMakeProposal")), Qt::LeftButton);
    }
    // Opens the document of the given row of the object's list from the objects window.
    QWidget* reopen(const QString& object, int documentRow)
    {
        TObjectsForm* objects = openObjects();
        auto* list = child<QTableView>(objects, QStringLiteral("ObjectList"));
        for (int row = 0; row < list->model()->rowCount(); ++row)
            if (list->model()->index(row, 0).data().toString() == object)
                list->selectRow(row);
        child<QTableWidget>(objects, QStringLiteral("DocumentList"))->selectRow(documentRow);
        QTest::mouseClick(child<QPushButton>(objects, QStringLiteral("ButtonOpenDocument")), Qt::LeftButton);
        QWidget* window = fixture->program->windows->openWindow();
        if (window)
            testsupport::waitForActive(window);
        return window;
    }

    // Another copy of the program on the same database.
    std::unique_ptr<store::ObjectStore> otherCopy()
    {
        auto opened = store::openObjectStore({QString::fromUtf16(store::kSqliteBackend),
                                              fixture->objectsDir.filePath(QStringLiteral("objects.sqlite"))});
        if (!opened)
            qFatal("%s", qPrintable(opened.reason()));
        return std::move(opened).value();
    }
    // In the objects window: the object chosen, or made by the name typed.
    TObjectsForm* chooseOrMake(const QString& name, bool make)
    {
        TObjectsForm* objects = openObjects();
        if (make) {
            testsupport::startNewObject(objects);
            type(child<QLineEdit>(objects, QStringLiteral("EditObjectName")), name);
            QTest::mouseClick(child<QPushButton>(objects, QStringLiteral("ButtonNewObject")), Qt::LeftButton);
            return objects;
        }
        auto* list = child<QTableView>(objects, QStringLiteral("ObjectList"));
        for (int row = 0; row < list->model()->rowCount(); ++row)
            if (list->model()->index(row, 0).data().toString() == name)
                list->selectRow(row);
        return objects;
    }
    QString currentCaption() const
    {
        return child<QLabel>(fixture->main(), QStringLiteral("LabelCurrentObject"))->text();
    }

private Q_SLOTS:
    void init()
    {
        // The fixture keeps a database of its own for the test; the test chooses the objects.
        fixture = std::make_unique<testsupport::ProgramFixture>();
        offeredNames.clear();
        answerName = QStringLiteral("Школа № 5");
        objectAsked = 0;
        fixture->objectChoice = [this](const QStringList& names) {
            offeredNames = names;
            ++objectAsked;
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
        // The inputs of the control valve with water and of steam as it comes, and the drop
        // across the control valve after a differential regulator.
        QTest::newRow("control valve, least load") << "N13" << QList<Typed>{{"EditMinLoad", QStringLiteral("15")}}
                                                   << QList<Typed>{{"EditMinLoad", QStringLiteral("60")}};
        QTest::newRow("control valve, wet steam of a dryness")
            << "N13" << QList<Typed>{{"ComboBox7", {}, 1}, {"EditSteamDryness", QStringLiteral("0,8")}}
            << QList<Typed>{{"EditSteamDryness", QStringLiteral("0,95")}};
        QTest::newRow("control valve, superheated steam by its heat load")
            << "N13"
            << QList<Typed>{{"ComboBox7", {}, 1},
                            {"Edit5", QStringLiteral("0,3")},
                            {"ComboBoxSteamFlowUnit", {}, 1},
                            {"ComboBoxSteamState", {}, 2},
                            {"EditSteamTemperature", QStringLiteral("190")}}
            << QList<Typed>{{"EditSteamTemperature", QStringLiteral("195")},
                            {"ComboBoxSteamState", {}, 0},
                            {"ComboBoxSteamFlowUnit", {}, 0}};
        QTest::newRow("differential regulator, the valve's drop")
            << "N27"
            << QList<Typed>{{"ComboBox5", {}, 1}, {"ComboBox6", {}, 2}, {"EditValveDrop", QStringLiteral("0,5")}}
            << QList<Typed>{{"EditValveDrop", QStringLiteral("1")}, {"ComboBox5", {}, 2}};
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
        // The feasibility window asks to save its blank: "Нет"; "Открыть" over the changes not
        // kept asks: "Открыть без сохранения".
        fixture->messages.choiceAnswers = {1};
        if (command == QLatin1String("N44"))
            fixture->messages.choiceAnswers << 1;
        window->close();

        fixture->messages.choices.clear();
        QWidget* reopened = reopen(QStringLiteral("Школа № 5"), 0);
        QCOMPARE(fixture->messages.choices.size(), 1);
        QVERIFY(fixture->messages.choices[0].endsWith(QStringLiteral("вместо них?")));
        QCOMPARE(reopened, window);
        QCOMPARE(reopened->windowTitle(), window->windowTitle());
        expectShown(reopened, saved);
        if (command == QLatin1String("N36")) // the independent system greys the mixing-pump list again
            QVERIFY(!child<QComboBox>(reopened, QStringLiteral("ComboBox7"))->isEnabled());
    }

    // The sizings release 2.03 kept, before the window took the least load, the steam's state,
    // dryness, temperature and unit and the drop across the control valve: each opens with them
    // at their start, whatever the window held, and sizes as before.
    void keptBeforeTheNewInputsOpenWithTheirStart()
    {
        QVERIFY(QFile::copy(QStringLiteral(TESTS_SOURCE_DIR "/fixtures/objects-2.03.sqlite"),
                            fixture->objectsDir.filePath(QStringLiteral("objects.sqlite"))));
        QFile::setPermissions(fixture->objectsDir.filePath(QStringLiteral("objects.sqlite")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // the window left with other values
        QWidget* valve = fixture->open(QStringLiteral("N13"));
        fill(valve,
             {{"EditMinLoad", QStringLiteral("55")},
              {"ComboBox7", {}, 1},
              {"ComboBoxSteamFlowUnit", {}, 2},
              {"EditSteamDryness", QStringLiteral("0,5")},
              {"ComboBoxSteamState", {}, 2},
              {"EditSteamTemperature", QStringLiteral("199")}});
        valve->close();
        QWidget* regulator = fixture->open(QStringLiteral("N27"));
        fill(regulator, {{"ComboBox5", {}, 1}, {"EditValveDrop", QStringLiteral("2")}});
        regulator->close();

        const QList<Typed> atStart{{"EditMinLoad", QStringLiteral("30")},
                                   {"ComboBoxSteamFlowUnit", {}, 0},
                                   {"ComboBoxSteamState", {}, 0},
                                   {"EditSteamDryness", QStringLiteral("0,9")},
                                   {"EditSteamTemperature", QStringLiteral("180")},
                                   {"EditValveDrop", QStringLiteral("0")}};
        int selections = 0;
        TObjectsForm* objects = openObjects();
        auto* list = child<QTableView>(objects, QStringLiteral("ObjectList"));
        for (int row = 0; row < list->model()->rowCount(); ++row)
            if (list->model()->index(row, 0).data().toString() == QStringLiteral("Школа № 5"))
                list->selectRow(row);
        const int rows = child<QTableWidget>(objects, QStringLiteral("DocumentList"))->rowCount();
        QCOMPARE(rows, 8);
        objects->close();
        for (int row = 0; row < rows; ++row) {
            // Over the values left in the windows: "Открыть без сохранения" (the list is by kind,
            // so the sizings come first).
            fixture->messages.choiceAnswers = {1};
            QWidget* window = reopen(QStringLiteral("Школа № 5"), row);
            QVERIFY(window);
            if (window->objectName() == QLatin1String("SelectRtForm")) {
                ++selections;
                expectShown(window, atStart);
                fixture->messages.clear();
                QTest::mouseClick(child<QPushButton>(window, QStringLiteral("Button1")), Qt::LeftButton);
                QVERIFY2(fixture->messages.texts.isEmpty(), qPrintable(fixture->messages.last()));
                QVERIFY(!child<QPlainTextEdit>(window, QStringLiteral("Memo2"))->toPlainText().isEmpty());
            }
            fixture->messages.choiceAnswers = {1};
            window->close();
        }
        QCOMPARE(selections, 4);
    }

    // Version 1 is saved with EditHorizon untouched and version 2 with 25 in it. Opening version 1
    // at the end must bring back 15, the value the window started with.
    void savingAgainAddsAVersion()
    {
        QWidget* window = fixture->open(QStringLiteral("N44"));
        QVERIFY(window);
        // This name becomes part of the document's title in the list, "ТЭО: Школа".
        type(child<QLineEdit>(window, QStringLiteral("Edit2")), QStringLiteral("Школа"));
        saveByKeyboard(window);
        // Changed, it is kept as the next version; unchanged, as it was.
        type(child<QLineEdit>(window, QStringLiteral("EditHorizon")), QStringLiteral("25"));
        // Saves through the menu action this time. The second trigger below has nothing new to
        // keep, so the message must name version 2 again and not 3.
        child<QAction>(window, QStringLiteral("NSaveToObject"))->trigger();
        QCOMPARE(fixture->messages.last(), QStringLiteral("Документ сохранен в объект \"Школа № 5\" (версия 2)."));
        child<QAction>(window, QStringLiteral("NSaveToObject"))->trigger();
        QCOMPARE(fixture->messages.last(), QStringLiteral("Документ сохранен в объект \"Школа № 5\" (версия 2)."));
        fixture->messages.choiceAnswers = {1}; // no blank file
        window->close();

        TObjectsForm* objects = openObjects();
        auto* documents = child<QTableWidget>(objects, QStringLiteral("DocumentList"));
        // Both saves belong to one document: the list has a single row, and its third column shows
        // the latest version.
        QCOMPARE(documents->rowCount(), 1);
        QCOMPARE(documents->item(0, 1)->text(), QStringLiteral("ТЭО: Школа"));
        QCOMPARE(documents->item(0, 2)->text(), QStringLiteral("2"));

        // Its history lists both versions; the first one opens as it was kept.
        documents->selectRow(0);
        // The newest version comes first, so with two versions row 0 is version 2 and row 1 is
        // version 1.
        auto* versions = child<QTableWidget>(objects, QStringLiteral("VersionList"));
        QCOMPARE(versions->rowCount(), 2);
        QCOMPARE(versions->item(0, 0)->text(), QStringLiteral("2"));
        versions->selectRow(1);
        // The same button that opens a document opens the version selected in the history, here
        // the older one.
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
        child<QTableView>(objects, QStringLiteral("ObjectList"))->selectRow(0);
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
                 QStringList{QStringLiteral("Не сохранены изменения в окнах: «Клапан смесительный трехходовой». "
                                            "Сохранить их в объект «Школа № 5» перед выходом?")});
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

    // Object А with its control-valve sizing is deleted, object Б made and a mixing-valve sizing
    // saved to it; the control-valve window, saved again, makes a document of Б of its own: Б's
    // mixing-valve sizing stays as it was, its only version.
    void deletedObjectsDocumentNeverTakenForAnother()
    {
        answerName = QStringLiteral("Объект А");
        QWidget* valve = fixture->open(QStringLiteral("N13"));
        fill(valve, kNetwork);
        saveByKeyboard(valve);
        QCOMPARE(fixture->messages.last(), QStringLiteral("Документ сохранен в объект \"Объект А\" (версия 1)."));
        valve->close();

        TObjectsForm* objects = chooseOrMake(QStringLiteral("Объект А"), false);
        fixture->messages.answers = {true};
        QTest::mouseClick(child<QPushButton>(objects, QStringLiteral("ButtonDeleteObject")), Qt::LeftButton);
        QCOMPARE(currentCaption(), QStringLiteral("Объект не выбран"));
        chooseOrMake(QStringLiteral("Объект Б"), true);
        objects->close();
        QCOMPARE(currentCaption(), QStringLiteral("Объект: Объект Б"));
        QWidget* mixing = fixture->open(QStringLiteral("N14"));
        saveByKeyboard(mixing);
        QCOMPARE(fixture->messages.last(), QStringLiteral("Документ сохранен в объект \"Объект Б\" (версия 1)."));
        mixing->close();

        valve = fixture->open(QStringLiteral("N13"));
        saveByKeyboard(valve);
        QCOMPARE(fixture->messages.last(), QStringLiteral("Документ сохранен в объект \"Объект Б\" (версия 1)."));
        valve->close();
        auto other = otherCopy();
        const auto listed = other->documents(fixture->program->library.get()->currentObject());
        QVERIFY(listed);
        QCOMPARE(listed->size(), 2);
        QStringList titles;
        for (const store::DocumentSummary& document : *listed) {
            QCOMPARE(document.version, 1);
            titles << document.title;
        }
        titles.sort();
        QCOMPARE(titles,
                 (QStringList{QStringLiteral("Запорно-регулирующий клапан (ТВУ)"),
                              QStringLiteral("Клапан смесительный трехходовой (ДМВ)")}));
    }

    // Another copy of the program deletes the object the window keeps its work with and makes
    // another with a document: the window's save is refused, saying the object is gone, the
    // inputs stay, the object is current no more, and the other object's document is as it was.
    void objectDeletedByAnotherCopyRefusesTheSave()
    {
        QWidget* window = fixture->open(QStringLiteral("N13"));
        fill(window, kNetwork);
        saveByKeyboard(window);
        auto other = otherCopy();
        QVERIFY(other->deleteObject(fixture->program->library.get()->currentObject()));
        const qint64 made = *other->createObject({QStringLiteral("Объект Б"), {}, {}, {}, {}});
        const auto kept = other->saveDocument(
            made, 0, store::DocumentContent{QStringLiteral("selection"), QStringLiteral("чужой"), {}, {}});
        QVERIFY(kept);

        type(child<QLineEdit>(window, QStringLiteral("Edit5")), QStringLiteral("2,5"));
        fixture->messages.clear();
        saveByKeyboard(window);
        QCOMPARE(fixture->messages.kinds, QList<app::MessageKind>{app::MessageKind::Critical});
        QVERIFY2(fixture->messages.last().contains(QStringLiteral("объект не найден")),
                 qPrintable(fixture->messages.last()));
        QVERIFY(fixture->messages.last().endsWith(
            QStringLiteral("Документ не сохранен, введенные данные остались в окне.")));
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("Edit5"))->text(), QStringLiteral("2,5"));
        QCOMPARE(currentCaption(), QStringLiteral("Объект не выбран"));
        QCOMPARE(other->history(kept->documentId)->size(), 1);
        QCOMPARE(other->document(kept->documentId)->content.title, QStringLiteral("чужой"));
    }

    // Both copies show version 1; the other saves a change, then the window saves its own: it is
    // asked, naming version 2 and its time. "Отмена" writes nothing and keeps the inputs;
    // "Сохранить как новую версию" keeps both, the window's as version 3.
    void saveOverAVersionSavedMeanwhileAsks()
    {
        QWidget* window = fixture->open(QStringLiteral("N13"));
        fill(window, kNetwork);
        saveByKeyboard(window);
        auto other = otherCopy();
        const qint64 object = fixture->program->library.get()->currentObject();
        const qint64 doc = other->documents(object)->at(0).documentId;
        store::DocumentContent theirs = other->document(doc)->content;
        theirs.title = QStringLiteral("изменено другим");
        const auto saved = other->saveDocument({object, doc, 1}, theirs);
        QVERIFY(saved && saved->saved && saved->saved->version == 2);

        type(child<QLineEdit>(window, QStringLiteral("Edit5")), QStringLiteral("2,5"));
        fixture->messages.clear();
        const QString question = QStringLiteral("Документ изменен после открытия: версия 2 от 05.03.2024 09:07. "
                                                "Сохранить введенные данные как новую версию? Обе версии останутся в "
                                                "истории документа.");
        fixture->messages.choiceAnswers = {1}; // "Отмена"
        saveByKeyboard(window);
        QCOMPARE(fixture->messages.choices, QStringList{question});
        QVERIFY(fixture->messages.texts.isEmpty());
        QCOMPARE(other->history(doc)->size(), 2);
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("Edit5"))->text(), QStringLiteral("2,5"));

        fixture->messages.choiceAnswers = {0}; // "Сохранить как новую версию"
        saveByKeyboard(window);
        QCOMPARE(fixture->messages.choices, (QStringList{question, question}));
        QCOMPARE(fixture->messages.last(), QStringLiteral("Документ сохранен в объект \"Школа № 5\" (версия 3)."));
        QCOMPARE(other->history(doc)->size(), 3);
        QCOMPARE(other->document(doc, 2)->content.title, QStringLiteral("изменено другим"));
        QCOMPARE(other->document(doc, 3)->basedOn, 2);
        // Saved again from version 3, nothing is asked.
        type(child<QLineEdit>(window, QStringLiteral("Edit5")), QStringLiteral("3"));
        saveByKeyboard(window);
        QCOMPARE(fixture->messages.choices.size(), 2);
        QCOMPARE(other->history(doc)->size(), 4);
    }

    // "Открыть" of a kept document over work in its window not kept since asks: "Отмена" keeps
    // the work, "Открыть без сохранения" shows the document, "Сохранить и открыть" keeps the
    // work as the next version first.
    void openOverWorkNotKeptAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("versions");
        QTest::newRow("Сохранить и открыть") << 0 << "2,5" << 2;
        QTest::newRow("Открыть без сохранения") << 1 << "0,5" << 1;
        QTest::newRow("Отмена") << 2 << "2,5" << 1;
    }
    void openOverWorkNotKeptAsks()
    {
        QFETCH(int, answer);
        QFETCH(QString, shown);
        QFETCH(int, versions);
        QWidget* window = fixture->open(QStringLiteral("N13"));
        fill(window, kNetwork);
        saveByKeyboard(window);
        type(child<QLineEdit>(window, QStringLiteral("Edit5")), QStringLiteral("2,5"));
        window->close();

        fixture->messages.choiceAnswers = {answer};
        reopen(QStringLiteral("Школа № 5"), 0);
        QCOMPARE(fixture->messages.choices,
                 QStringList{QStringLiteral("В окне «Запорно-регулирующий клапан» есть несохраненные изменения. "
                                            "Открыть документ «Запорно-регулирующий клапан (ТВУ)» вместо них?")});
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("Edit5"))->text(), shown);
        QCOMPARE(fixture->program->windows->openWindow() == window, answer != 2);
        auto other = otherCopy();
        const auto listed = other->documents(fixture->program->library.get()->currentObject());
        QCOMPARE(listed->at(0).version, versions);

        // Opened, the window's work is the document's: opening it again asks nothing.
        if (answer == 2)
            return;
        window->close();
        fixture->messages.choices.clear();
        reopen(QStringLiteral("Школа № 5"), 0);
        QVERIFY(fixture->messages.choices.isEmpty());
    }

    // Ending the program asks once, naming every window with work not kept since it was last
    // saved, printed or opened, with an object or not: "Сохранить" keeps each with the object
    // (asking for one when none is current), "Не сохранять" ends without asking anything more
    // (not even the study's own question about its blank), "Отмена" keeps the program running.
    void endingAsksOnceForAllWorkNotKept_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<int>("documents");
        QTest::newRow("Сохранить") << 0 << true << 2;
        QTest::newRow("Не сохранять") << 1 << true << 0;
        QTest::newRow("Отмена") << 2 << false << 0;
    }
    void endingAsksOnceForAllWorkNotKept()
    {
        QFETCH(int, answer);
        QFETCH(bool, ends);
        QFETCH(int, documents);
        QWidget* valve = fixture->open(QStringLiteral("N13"));
        fill(valve, kNetwork);
        valve->close();
        QWidget* study = fixture->open(QStringLiteral("N44"));
        type(child<QLineEdit>(study, QStringLiteral("Edit2")), QStringLiteral("Школа"));
        fixture->messages.choiceAnswers = {1}; // the study's own question on closing: "Нет"
        study->close();
        // An untouched window is not named.
        fixture->open(QStringLiteral("N2"))->close();
        fixture->messages.choices.clear();

        fixture->messages.choiceAnswers = {answer};
        QCOMPARE(fixture->main()->close(), ends);
        QCOMPARE(
            fixture->messages.choices,
            QStringList{QStringLiteral("Не сохранены изменения в окнах: «Запорно-регулирующий клапан», "
                                       "«Технико-экономическое обоснование». Сохранить их в объект перед выходом?")});
        QCOMPARE(objectAsked, answer == 0 ? 1 : 0);
        if (answer == 0) {
            auto other = otherCopy();
            QCOMPARE(other->documents(fixture->program->library.get()->currentObject())->size(), documents);
        } else {
            QVERIFY(!fixture->program->library.get()->isOpen() || documents == 0);
        }
        if (ends)
            return;
        // Still running, it asks again: nothing was settled.
        fixture->messages.choices.clear();
        fixture->messages.choiceAnswers = {1};
        QVERIFY(fixture->main()->close());
        QCOMPARE(fixture->messages.choices.size(), 1);
    }

    // A sizing kept with one object, changed, and another object chosen: ending the program
    // still asks about it (it used to be dropped without a word).
    void endingAsksAboutWorkOfAnObjectNoLongerCurrent()
    {
        QWidget* valve = fixture->open(QStringLiteral("N13"));
        fill(valve, kNetwork);
        saveByKeyboard(valve);
        type(child<QLineEdit>(valve, QStringLiteral("Edit5")), QStringLiteral("2,5"));
        valve->close();
        chooseOrMake(QStringLiteral("Котельная"), true)->close();
        fixture->messages.choiceAnswers = {2};
        QVERIFY(!fixture->main()->close());
        QCOMPARE(fixture->messages.choices,
                 QStringList{QStringLiteral("Не сохранены изменения в окнах: «Запорно-регулирующий клапан». "
                                            "Сохранить их в объект «Котельная» перед выходом?")});
    }

    // A damaged database, open for reading only: a document that can be read opens in its
    // window and prints as always; nothing is written and nothing more is said.
    void damagedDatabaseStillOpensAndPrints()
    {
        const QString path = fixture->objectsDir.filePath(QStringLiteral("objects.sqlite"));
        {
            auto opened = store::openObjectStore({QString::fromUtf16(store::kSqliteBackend), path});
            QVERIFY(opened);
            const qint64 object = *(*opened)->createObject({QStringLiteral("Школа № 5"), {}, {}, {}, {}});
            QVERIFY((*opened)->saveDocument(
                object, 0,
                app::storedOf({QStringLiteral("ТЭО: Школа"),
                               core::KeptStudy{testsupport::defaultTeoInputs(core::TeoMode::Both)},
                               {}})));
            QVERIFY((*opened)->saveDocument(object, 0,
                                            app::storedOf({QStringLiteral("ТЭО: метка"),
                                                           core::KeptStudy{},
                                                           {QStringLiteral("МЕТКА ") + QString(3000, u'x')}})));
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        const qsizetype at = file.readAll().indexOf(QStringLiteral("МЕТКА ").toUtf8());
        QVERIFY(at > 0);
        file.seek(at / 4096 * 4096);
        QCOMPARE(file.write(QByteArray(4096, char(0xA5))), 4096);
        file.close();

        TObjectsForm* objects = openObjects();
        QCOMPARE(fixture->messages.texts.size(), 1);
        QVERIFY(fixture->messages.texts[0].contains(QStringLiteral("открыта только для чтения")));
        child<QTableView>(objects, QStringLiteral("ObjectList"))->selectRow(0);
        auto* documents = child<QTableWidget>(objects, QStringLiteral("DocumentList"));
        QCOMPARE(documents->rowCount(), 2);
        const int readable = documents->item(0, 0)->text() == QStringLiteral("поврежден") ? 1 : 0;
        QCOMPARE(documents->item(1 - readable, 0)->text(), QStringLiteral("поврежден"));
        documents->selectRow(readable);
        fixture->messages.clear();
        QTest::mouseClick(child<QPushButton>(objects, QStringLiteral("ButtonPrintDocument")), Qt::LeftButton);
        QVERIFY(qobject_cast<TTexOb*>(fixture->program->windows->openWindow()));
        QCOMPARE(fixture->workbooks.opened.size(), 1);
        QVERIFY2(fixture->messages.texts.isEmpty(), qPrintable(fixture->messages.texts.join(QLatin1Char('|'))));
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

    // The commercial proposal: its window, then one workbook, the cover with the object, the
    // equipment chosen and the study's money figures, then each document on the sheet its own
    // report makes (the sizing named after its family's code).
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

        makeProposalOfEverything();
        QCOMPARE(fixture->workbooks.opened.size(), 1);
        const QJsonObject book = testsupport::readWorkbook(fixture->workbooks.opened.first());
        QStringList names;
        for (const QJsonValue& one : book.value(QStringLiteral("sheets")).toArray())
            names << one.toObject().value(QStringLiteral("name")).toString();
        // The study opened with "Школа № 5" current takes its name in place of its sample.
        QCOMPARE(names,
                 (QStringList{QStringLiteral("КП"), QStringLiteral("Подбор ТВУ"),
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
        // The cover names the model the sizing recommends (the one that passes the choked flow,
        // or of fewer warnings among those of one Kvy: the sheet's line of the recommended one),
        // else the one its sheet lists first, and the study's money saving.
        QString model;
        QString recommended;
        const QStringList sizingTexts = textsOf(1);
        for (const QString& text : sizingTexts) {
            if (model.isEmpty() && text.startsWith(QStringLiteral("Вам подходит ")))
                model = text.section(QLatin1Char(' '), 2, 2);
            if (text.startsWith(QStringLiteral("С учетом запирания потока подходит ")))
                recommended = text.section(QLatin1Char(' '), 5, 5);
            if (text.startsWith(QStringLiteral("Рекомендуется ")))
                recommended = text.section(QLatin1Char(' '), 1, 1).remove(QLatin1Char(':'));
        }
        QVERIFY(!model.isEmpty());
        QVERIFY2(!recommended.isEmpty(), qPrintable(sizingTexts.join(u'|'))); // this one chokes
        QVERIFY2(!cover.contains(model), qPrintable(model));
        model = recommended;
        QString saving;
        for (const QString& text : textsOf(3))
            if (text.contains(QStringLiteral("Годовая экономия денежных средств составит:")))
                saving = text.section(QLatin1Char(':'), 1).section(QLatin1Char(' '), 0, 0);
        QVERIFY(!saving.isEmpty());
        for (const QString& expected :
             {QStringLiteral("Коммерческое предложение № 2024-001 от 05.03.2024"), QStringLiteral("Объект: Школа № 5"),
              QStringLiteral("Запорно-регулирующий клапан"), model,
              QStringLiteral("Годовая экономия: ") + saving + QStringLiteral(" тыс. руб.")})
            QVERIFY2(cover.contains(expected), qPrintable(expected + QLatin1String(" in ") + cover.join(u'|')));
    }

    // An object with a sizing of each family, the three order sheets and a study of both
    // systems: the proposal of all eight holds the cover and one sheet for each, under names of
    // their own, and is kept as a ninth document of the object.
    void proposalOfEveryKind()
    {
        testsupport::keepEveryKind(*fixture);

        TObjectsForm* objects = openObjects();
        child<QTableView>(objects, QStringLiteral("ObjectList"))->selectRow(0);
        QCOMPARE(child<QTableWidget>(objects, QStringLiteral("DocumentList"))->rowCount(), 8);
        makeProposalOfEverything();
        QCOMPARE(fixture->workbooks.opened.size(), 1);
        const QJsonObject book = testsupport::readWorkbook(fixture->workbooks.opened.first());
        QStringList names;
        for (const QJsonValue& one : book.value(QStringLiteral("sheets")).toArray())
            names << one.toObject().value(QStringLiteral("name")).toString();
        QCOMPARE(
            names,
            (QStringList{QStringLiteral("КП"), QStringLiteral("Подбор ЭНС"), QStringLiteral("Подбор ТВУ"),
                         QStringLiteral("Подбор ДМВ"), QStringLiteral("Подбор ЛДН"), QStringLiteral("Опросник ИТП"),
                         QStringLiteral("Опросник БТП"), QStringLiteral("Опросник теплообменник"),
                         QStringLiteral("ТЭОШкола № 5")})); // the object's name in place of the sample
        fixture->program->windows->openWindow()->close();
        objects = openObjects();
        auto* documents = child<QTableWidget>(objects, QStringLiteral("DocumentList"));
        QCOMPARE(documents->rowCount(), 9);
        // The proposal is listed last, after the kinds it takes its sheets from.
        QCOMPARE(documents->item(8, 0)->text(), QStringLiteral("КП"));
        QCOMPARE(documents->item(8, 1)->text(), QStringLiteral("КП № 2024-001"));
    }

    void noObjectChosenCancelsTheSave()
    {
        // An empty name from the object choice means that the user chose nothing.
        answerName.clear();
        QWidget* window = fixture->open(QStringLiteral("N12"));
        QVERIFY(window);
        fixture->messages.clear();
        saveByKeyboard(window);
        // Cancelling is not an error: neither a confirmation nor a failure is shown, and the
        // status bar still says that no object is chosen.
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

// Supplies main() with an application object, which the widgets need. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestObjectDocuments)
#include "tst_objectdocuments.moc"
