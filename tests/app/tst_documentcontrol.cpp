// An object's documents under the user's control, as the user works with them: the list in
// the objects window ordered by kind and title, the document last saved or chosen kept chosen;
// a document renamed (its history as it was, later versions keeping the title) and deleted
// (asked, naming it and its versions); a window showing a document opened from the object saves
// its next version without asking, and work of a family, questionnaire or study the object
// already has, from a window not opened from it (another object's since, or the next
// morning's), asks which (the latest of them named); a feasibility blank imported asks about
// the study chosen; a document deleted by another copy of the program is saved anew.

#include "app/Objects.h"
#include "app/Teo.h"
#include "app/objectslibrary.h"
#include "core/teo/teoblank.h"
#include "store/objectstore.h"
#include "testsupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using testsupport::child;
using testsupport::type;

namespace {

const QString kSchool = QStringLiteral("Школа № 5");
const QString kBoilerHouse = QStringLiteral("Котельная");
const QString kValve = QStringLiteral("Запорно-регулирующий клапан (ТВУ)");

// The question of a save from a window not opened from the object's document: %1 the document,
// %2 its latest version (at the fixture's moment).
QString alikeQuestion(const QString& document, int version)
{
    return QStringLiteral("В объекте «Школа № 5» уже есть документ «%1» (версия %2 от 05.03.2024 09:07). Сохранить "
                          "данные окна как новую версию этого документа или как новый документ?")
        .arg(document)
        .arg(version);
}

QStringList alikeButtons(const QString& document)
{
    return {QStringLiteral("Новая версия документа «%1»").arg(document), QStringLiteral("Новый документ"),
            QStringLiteral("Отмена")};
}

} // namespace

class TestDocumentControl : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testsupport::ProgramFixture> fixture;

    app::ObjectsLibrary& library() const { return *fixture->program->library; }
    void saveByKeyboard(QWidget* window) { QTest::keySequence(window, QKeySequence::Save); }
    // Closes a working window as the user does, answering "Нет" where the study asks to save its
    // blank; what was asked is forgotten.
    void closeWindow(QWidget* window)
    {
        fixture->messages.choiceAnswers = {1};
        window->close();
        fixture->messages.choiceAnswers.clear();
        fixture->messages.choices.clear();
        fixture->messages.choiceButtons.clear();
    }
    TObjectsForm* openObjects()
    {
        auto* objects = fixture->open<TObjectsForm>(QStringLiteral("NObjects"));
        if (!objects)
            qFatal("the objects window did not open");
        return objects;
    }
    // The object chosen in the objects window (made by its name when it is not there); the
    // window stays open.
    TObjectsForm* choose(const QString& name)
    {
        TObjectsForm* objects = openObjects();
        auto* list = child<QTableView>(objects, QStringLiteral("ObjectList"));
        for (int row = 0; row < list->model()->rowCount(); ++row)
            if (list->model()->index(row, 0).data().toString() == name) {
                list->selectRow(row);
                return objects;
            }
        testsupport::startNewObject(objects);
        type(child<QLineEdit>(objects, QStringLiteral("EditObjectName")), name);
        click(objects, QStringLiteral("ButtonNewObject"));
        return objects;
    }
    // Makes the object current, choosing it in the objects window, which then closes.
    void makeCurrent(const QString& name) { choose(name)->close(); }
    void click(QWidget* window, const QString& button)
    {
        QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton);
    }
    // The document list as the objects window shows it: each row's kind and title.
    static QStringList listed(TObjectsForm* objects)
    {
        auto* list = child<QTableWidget>(objects, QStringLiteral("DocumentList"));
        QStringList rows;
        for (int row = 0; row < list->rowCount(); ++row)
            rows << list->item(row, 0)->text() + QStringLiteral(": ") + list->item(row, 1)->text();
        return rows;
    }
    // The row chosen in the document list, -1 for none.
    static int chosenRow(TObjectsForm* objects)
    {
        const QList<QTableWidgetItem*> chosen = child<QTableWidget>(objects, QStringLiteral("DocumentList"))
                                                    ->selectedItems();
        return chosen.isEmpty() ? -1 : chosen.first()->row();
    }
    static int rowOf(TObjectsForm* objects, const QString& title)
    {
        auto* list = child<QTableWidget>(objects, QStringLiteral("DocumentList"));
        for (int row = 0; row < list->rowCount(); ++row)
            if (list->item(row, 1)->text() == title)
                return row;
        return -1;
    }
    // The documents of the object as the database has them: each one's title and latest version.
    QStringList kept(const QString& object) const
    {
        auto other = store::openObjectStore(
            store::localFile(fixture->objectsDir.filePath(QStringLiteral("objects.sqlite"))));
        if (!other)
            qFatal("%s", qPrintable(other.reason()));
        const core::Result<QList<store::ObjectRecord>> objects = (*other)->objects();
        if (!objects)
            qFatal("%s", qPrintable(objects.reason()));
        QStringList found;
        for (const store::ObjectRecord& record : *objects) {
            if (record.fields.name != object)
                continue;
            const core::Result<QList<store::DocumentSummary>> documents = (*other)->documents(record.id);
            if (!documents)
                qFatal("%s", qPrintable(documents.reason()));
            for (const store::DocumentSummary& document : *documents)
                found << QStringLiteral("%1 v%2").arg(document.title).arg(document.version);
        }
        found.sort();
        return found;
    }
    // A window of the main menu's command with one of its inputs typed.
    QWidget* openWithInput(const QString& command, const QString& edit, const QString& text)
    {
        QWidget* window = fixture->open(command);
        if (!window)
            qFatal("%s opened no window", qPrintable(command));
        type(child<QLineEdit>(window, edit), text);
        return window;
    }
    // Opens the chosen document ("Открыть"): its window, once it has the keyboard.
    QWidget* openChosen(TObjectsForm* objects)
    {
        click(objects, QStringLiteral("ButtonOpenDocument"));
        QWidget* window = fixture->program->windows->openWindow();
        if (!window || !testsupport::waitForActive(window))
            qFatal("the document's window did not open");
        return window;
    }
    // Renames the chosen document as the user does: the title typed under the list, "Переименовать".
    void rename(TObjectsForm* objects, const QString& title)
    {
        type(child<QLineEdit>(objects, QStringLiteral("EditDocumentTitle")), title);
        click(objects, QStringLiteral("ButtonRenameDocument"));
    }

private Q_SLOTS:
    void init()
    {
        fixture = std::make_unique<testsupport::ProgramFixture>();
        // The first save asks for an object: "Школа № 5" is made.
        fixture->objectChoice = [](const QStringList&) { return kSchool; };
    }
    void cleanup() { fixture.reset(); }

    // Sizings, questionnaires, then studies, each by title, whatever the order they were saved
    // in; the document last saved is chosen when the window opens, the one chosen stays chosen
    // when the window is opened again and when the list is read again; its title is shown under
    // the list, to be renamed.
    void listOrderedByKindAndTitleChoiceKept()
    {
        const QList<std::pair<const char*, const char*>> saves = {
            {"N44", "Edit2"}, {"N35", "Edit38"}, {"N14", "Edit5"}, {"N13", "Edit5"}, {"N2", "Edit21"}};
        for (const auto& [command, edit] : saves) {
            QWidget* window = openWithInput(QString::fromLatin1(command), QString::fromLatin1(edit),
                                            QStringLiteral("1"));
            saveByKeyboard(window);
            closeWindow(window);
        }
        TObjectsForm* objects = openObjects();
        const QStringList order{
            QStringLiteral("Подбор: ") + kValve, QStringLiteral("Подбор: Клапан смесительный трехходовой (ДМВ)"),
            QStringLiteral("Опросный лист: Опросный лист индивидульного теплового пункта"),
            QStringLiteral("Опросный лист: Опросный лист пластинчатого теплообменника"), QStringLiteral("ТЭО: ТЭО: 1")};
        QCOMPARE(listed(objects), order);
        QCOMPARE(chosenRow(objects), 3); // the questionnaire saved last
        auto* title = child<QLineEdit>(objects, QStringLiteral("EditDocumentTitle"));
        QCOMPARE(title->text(), QStringLiteral("Опросный лист пластинчатого теплообменника"));

        child<QTableWidget>(objects, QStringLiteral("DocumentList"))->selectRow(1);
        QCOMPARE(title->text(), QStringLiteral("Клапан смесительный трехходовой (ДМВ)"));
        // Read again as the search is typed and cleared, and when the window opens again.
        type(child<QLineEdit>(objects, QStringLiteral("EditSearch")), QStringLiteral("школа"));
        QCOMPARE(chosenRow(objects), 1);
        objects->close();
        objects = openObjects();
        QCOMPARE(listed(objects), order);
        QCOMPARE(chosenRow(objects), 1);

        // Renamed, the document takes its place by its new title and stays chosen.
        rename(objects, QStringLiteral("ДМВ узла смешения"));
        QCOMPARE(listed(objects),
                 (QStringList{QStringLiteral("Подбор: ДМВ узла смешения"), QStringLiteral("Подбор: ") + kValve,
                              order[2], order[3], order[4]}));
        QCOMPARE(chosenRow(objects), 0);
        QCOMPARE(title->text(), QStringLiteral("ДМВ узла смешения"));
        // Nothing chosen (another object), nothing to rename or delete.
        choose(kBoilerHouse);
        QVERIFY(listed(objects).isEmpty());
        QVERIFY(title->text().isEmpty());
        for (const char* control : {"EditDocumentTitle", "ButtonRenameDocument", "ButtonDeleteDocument"})
            QVERIFY2(!child<QWidget>(objects, QString::fromLatin1(control))->isEnabled(), control);
    }

    // "Переименовать" keeps the title typed: the history keeps every version as it was saved
    // and gets none; the document opened and saved again keeps the title; an empty title is
    // refused, the keyboard taken to it.
    void renamedDocumentKeepsItsTitleAndHistory()
    {
        QWidget* window = openWithInput(QStringLiteral("N13"), QStringLiteral("Edit5"), QStringLiteral("0,5"));
        saveByKeyboard(window);
        type(child<QLineEdit>(window, QStringLiteral("Edit5")), QStringLiteral("0,6"));
        saveByKeyboard(window);
        closeWindow(window);

        TObjectsForm* objects = openObjects();
        fixture->messages.clear();
        rename(objects, QStringLiteral("  ТВУ ввода отопления "));
        QVERIFY2(fixture->messages.texts.isEmpty(), qPrintable(fixture->messages.texts.join(u'|')));
        QCOMPARE(listed(objects), QStringList{QStringLiteral("Подбор: ТВУ ввода отопления")});
        auto* versions = child<QTableWidget>(objects, QStringLiteral("VersionList"));
        QCOMPARE(versions->rowCount(), 2);
        QCOMPARE(kept(kSchool), QStringList{QStringLiteral("ТВУ ввода отопления v2")});

        rename(objects, QStringLiteral("   "));
        QCOMPARE(fixture->messages.texts, QStringList{QStringLiteral("Введите название документа")});
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(objects, QStringLiteral("EditDocumentTitle")));
        QCOMPARE(kept(kSchool), QStringList{QStringLiteral("ТВУ ввода отопления v2")});

        // Opened from the object and saved changed: its version 3, asked nothing, still so named.
        child<QTableWidget>(objects, QStringLiteral("DocumentList"))->selectRow(0);
        window = openChosen(objects);
        type(child<QLineEdit>(window, QStringLiteral("Edit5")), QStringLiteral("0,7"));
        saveByKeyboard(window);
        QVERIFY(fixture->messages.choices.isEmpty());
        QCOMPARE(fixture->messages.last(), QStringLiteral("Документ сохранен в объект \"Школа № 5\" (версия 3)."));
        closeWindow(window);
        QCOMPARE(kept(kSchool), QStringList{QStringLiteral("ТВУ ввода отопления v3")});
        objects = openObjects();
        QCOMPARE(listed(objects), QStringList{QStringLiteral("Подбор: ТВУ ввода отопления")});
        QCOMPARE(versions->rowCount(), 3);
    }

    // "Удалить документ" asks, naming the document and how many versions go with it; "Да"
    // deletes it with all of them (the object's other documents stay), and the window that
    // showed it keeps its work as a new document; "Нет" leaves it.
    void deleteAsksNamingTheDocumentAndItsVersions_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("Да") << true << QStringList{QStringLiteral("ТЭО: Школа v1")};
        QTest::newRow("Нет") << false << QStringList{kValve + QStringLiteral(" v2"), QStringLiteral("ТЭО: Школа v1")};
    }
    void deleteAsksNamingTheDocumentAndItsVersions()
    {
        QFETCH(bool, answer);
        QFETCH(QStringList, left);
        QWidget* study = openWithInput(QStringLiteral("N44"), QStringLiteral("Edit2"), QStringLiteral("Школа"));
        saveByKeyboard(study);
        closeWindow(study);
        QWidget* valve = openWithInput(QStringLiteral("N13"), QStringLiteral("Edit5"), QStringLiteral("0,5"));
        saveByKeyboard(valve);
        type(child<QLineEdit>(valve, QStringLiteral("Edit5")), QStringLiteral("0,6"));
        saveByKeyboard(valve);
        closeWindow(valve);

        TObjectsForm* objects = openObjects();
        QCOMPARE(chosenRow(objects), 0); // the sizing saved last
        fixture->messages.answers = {answer};
        click(objects, QStringLiteral("ButtonDeleteDocument"));
        QCOMPARE(fixture->messages.questions,
                 QStringList{QStringLiteral("Удалить документ «%1» со всеми его версиями (2)?").arg(kValve)});
        QCOMPARE(kept(kSchool), left);
        QCOMPARE(listed(objects).size(), left.size());
        if (!answer)
            return;
        QCOMPARE(chosenRow(objects), -1);
        QVERIFY(child<QTableWidget>(objects, QStringLiteral("VersionList"))->rowCount() == 0);
        objects->close();

        // The sizing's window keeps its work anew, asking nothing: the object has no sizing now.
        valve = fixture->open(QStringLiteral("N13"));
        saveByKeyboard(valve);
        QVERIFY(fixture->messages.choices.isEmpty());
        QCOMPARE(fixture->messages.last(), QStringLiteral("Документ сохранен в объект \"Школа № 5\" (версия 1)."));
        QCOMPARE(kept(kSchool), (QStringList{kValve + QStringLiteral(" v1"), QStringLiteral("ТЭО: Школа v1")}));
    }

    // Work of a family, a questionnaire or a study the object already has, from a window not
    // opened from that document (the window last kept its work with another object), asks:
    // "Новая версия документа «…»" (the default) keeps it as that document's next version,
    // "Новый документ" as a document of its own, "Отмена" keeps nothing and the inputs stay.
    void workAlikeFromAnotherWindowAsks_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("answer");
        // The title of the object's document (saved before the object was made), of the work
        // saved to it now and of the other object's document: a study is named after the
        // object it takes its name from.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("savedTitle");
        QTest::addColumn<QString>("otherTitle");
        const QString sheet = QStringLiteral("Опросный лист пластинчатого теплообменника");
        const QString study = QStringLiteral("ТЭО: г. Город  ул. Улица д. 10");
        for (const auto& [name, command, edit, title, saved, other] :
             {std::tuple{"sizing", "N13", "Edit5", kValve, kValve, kValve},
              std::tuple{"questionnaire", "N2", "Edit21", sheet, sheet, sheet},
              std::tuple{"study", "N44", "EditHorizon", study, QStringLiteral("ТЭО: Школа № 5"),
                         QStringLiteral("ТЭО: Котельная")}}) {
            for (const auto& [answer, what] : {std::pair{0, "new version"}, {1, "new document"}, {2, "cancelled"}})
                QTest::addRow("%s, %s", name, what) << command << edit << answer << title << saved << other;
        }
    }
    void workAlikeFromAnotherWindowAsks()
    {
        QFETCH(QString, command);
        QFETCH(QString, edit);
        QFETCH(int, answer);
        QFETCH(QString, title);
        QFETCH(QString, savedTitle);
        QFETCH(QString, otherTitle);
        QStringList left = answer == 0 ? QStringList{savedTitle + QStringLiteral(" v2")}
            : answer == 1              ? QStringList{title + QStringLiteral(" v1"), savedTitle + QStringLiteral(" v1")}
                                       : QStringList{title + QStringLiteral(" v1")};
        left.sort();
        QWidget* window = openWithInput(command, edit, QStringLiteral("12"));
        saveByKeyboard(window);
        closeWindow(window);
        // Kept with another object, which has none such: asked nothing.
        makeCurrent(kBoilerHouse);
        window = fixture->open(command);
        saveByKeyboard(window);
        QVERIFY(fixture->messages.choices.isEmpty());
        QCOMPARE(fixture->messages.last(), QStringLiteral("Документ сохранен в объект \"Котельная\" (версия 1)."));
        closeWindow(window);

        makeCurrent(kSchool);
        window = fixture->open(command);
        type(child<QLineEdit>(window, edit), QStringLiteral("13"));
        fixture->messages.clear();
        fixture->messages.choiceAnswers = {answer};
        saveByKeyboard(window);
        QCOMPARE(fixture->messages.choices, QStringList{alikeQuestion(title, 1)});
        QCOMPARE(fixture->messages.choiceButtons, QList<QStringList>{alikeButtons(title)});
        QCOMPARE(kept(kSchool), left);
        QCOMPARE(kept(kBoilerHouse), QStringList{otherTitle + QStringLiteral(" v1")});
        if (answer == 2) {
            QVERIFY(fixture->messages.texts.isEmpty());
            QCOMPARE(child<QLineEdit>(window, edit)->text(), QStringLiteral("13"));
            return;
        }
        QCOMPARE(fixture->messages.last(),
                 QStringLiteral("Документ сохранен в объект \"Школа № 5\" (версия %1).").arg(answer == 0 ? 2 : 1));
        // Kept so, the window's work is that document's: saved again, it asks nothing.
        type(child<QLineEdit>(window, edit), QStringLiteral("14"));
        fixture->messages.choices.clear();
        saveByKeyboard(window);
        QVERIFY(fixture->messages.choices.isEmpty());
        QCOMPARE(fixture->messages.last(),
                 QStringLiteral("Документ сохранен в объект \"Школа № 5\" (версия %1).").arg(answer == 0 ? 3 : 2));
    }

    // The next morning (the program started again, the object current again) the same family
    // sized from the menu asks, its default keeping the sizing's next version: one document.
    void nextMorningsSizingOfTheFamilyAsks()
    {
        QWidget* valve = openWithInput(QStringLiteral("N13"), QStringLiteral("Edit5"), QStringLiteral("0,5"));
        saveByKeyboard(valve);
        closeWindow(valve);
        fixture->restart();
        QCOMPARE(library().currentName(), kSchool);
        valve = openWithInput(QStringLiteral("N13"), QStringLiteral("Edit5"), QStringLiteral("0,7"));
        saveByKeyboard(valve);
        QCOMPARE(fixture->messages.choices, QStringList{alikeQuestion(kValve, 1)});
        QCOMPARE(fixture->messages.last(), QStringLiteral("Документ сохранен в объект \"Школа № 5\" (версия 2)."));
        QCOMPARE(kept(kSchool), QStringList{kValve + QStringLiteral(" v2")});
    }

    // With several such documents the question counts them and its first answer names the one
    // saved last; a window showing a document opened from the object saves its next version,
    // the others as they were, asking nothing.
    void severalAlikeTheLatestNamedOpenedOneSavedWithoutAsking()
    {
        QWidget* valve = openWithInput(QStringLiteral("N13"), QStringLiteral("Edit5"), QStringLiteral("0,5"));
        saveByKeyboard(valve);
        closeWindow(valve);
        makeCurrent(kBoilerHouse);
        valve = fixture->open(QStringLiteral("N13"));
        saveByKeyboard(valve);
        closeWindow(valve);
        makeCurrent(kSchool);
        valve = openWithInput(QStringLiteral("N13"), QStringLiteral("Edit5"), QStringLiteral("0,8"));
        fixture->messages.choiceAnswers = {1}; // "Новый документ"
        saveByKeyboard(valve);
        closeWindow(valve);
        TObjectsForm* objects = openObjects();
        rename(objects, QStringLiteral("ТВУ, вариант 2")); // the one saved last, chosen
        objects->close();

        // Kept with the other object again (its own sizing's new version), then back.
        makeCurrent(kBoilerHouse);
        valve = fixture->open(QStringLiteral("N13"));
        saveByKeyboard(valve);
        closeWindow(valve);
        makeCurrent(kSchool);
        valve = openWithInput(QStringLiteral("N13"), QStringLiteral("Edit5"), QStringLiteral("0,9"));
        saveByKeyboard(valve); // the default answer: the new version
        QCOMPARE(
            fixture->messages.choices,
            QStringList{QStringLiteral("В объекте «Школа № 5» уже есть такие документы (2), последним сохранен «ТВУ, "
                                       "вариант 2» (версия 1 от 05.03.2024 09:07). Сохранить данные окна как новую "
                                       "версию этого документа или как новый документ?")});
        QCOMPARE(fixture->messages.choiceButtons.value(0).value(0),
                 QStringLiteral("Новая версия документа «ТВУ, вариант 2»"));
        closeWindow(valve);
        QCOMPARE(kept(kSchool), (QStringList{kValve + QStringLiteral(" v1"), QStringLiteral("ТВУ, вариант 2 v2")}));

        // The first one opened from the object, changed and saved: its own version 2.
        objects = openObjects();
        child<QTableWidget>(objects, QStringLiteral("DocumentList"))->selectRow(rowOf(objects, kValve));
        valve = openChosen(objects);
        QCOMPARE(child<QLineEdit>(valve, QStringLiteral("Edit5"))->text(), QStringLiteral("0,5"));
        type(child<QLineEdit>(valve, QStringLiteral("Edit5")), QStringLiteral("0,55"));
        saveByKeyboard(valve);
        QVERIFY(fixture->messages.choices.isEmpty());
        closeWindow(valve);
        QCOMPARE(kept(kSchool), (QStringList{kValve + QStringLiteral(" v2"), QStringLiteral("ТВУ, вариант 2 v2")}));
        // The objects window shows the document just saved chosen.
        objects = openObjects();
        QCOMPARE(chosenRow(objects), rowOf(objects, kValve));
    }

    // A feasibility blank imported into the object with a study chosen in the list asks whether
    // it is that study's new version or a new document; with a sizing chosen it asks about the
    // object's study as any save does (also when the feasibility window was opened from that
    // study before), and with no study it is a new document, asked nothing.
    void blankImportAsksAboutTheStudy_data()
    {
        QTest::addColumn<bool>("studyChosen");
        QTest::addColumn<bool>("openedBefore");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("left");
        const QString study = QStringLiteral("ТЭО: Школа");
        const QString blank = QStringLiteral("ТЭО: Школа № 5, ул. Ленина 1");
        const QString sizing = kValve + QStringLiteral(" v1");
        QTest::newRow("study chosen, new version")
            << true << false << 0 << QStringList{blank + QStringLiteral(" v2"), sizing};
        QTest::newRow("study chosen, new document")
            << true << false << 1 << QStringList{study + QStringLiteral(" v1"), blank + QStringLiteral(" v1"), sizing};
        QTest::newRow("study chosen, cancelled")
            << true << false << 2 << QStringList{study + QStringLiteral(" v1"), sizing};
        QTest::newRow("sizing chosen, study opened before, new document")
            << false << true << 1 << QStringList{study + QStringLiteral(" v1"), blank + QStringLiteral(" v1"), sizing};
    }
    void blankImportAsksAboutTheStudy()
    {
        QFETCH(bool, studyChosen);
        QFETCH(bool, openedBefore);
        QFETCH(int, answer);
        QFETCH(QStringList, left);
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

        QWidget* study = openWithInput(QStringLiteral("N44"), QStringLiteral("Edit2"), QStringLiteral("Школа"));
        saveByKeyboard(study);
        closeWindow(study);
        QWidget* valve = openWithInput(QStringLiteral("N13"), QStringLiteral("Edit5"), QStringLiteral("0,5"));
        saveByKeyboard(valve);
        closeWindow(valve);
        TObjectsForm* objects = openObjects();
        if (openedBefore) {
            child<QTableWidget>(objects, QStringLiteral("DocumentList"))
                ->selectRow(rowOf(objects, QStringLiteral("ТЭО: Школа")));
            closeWindow(openChosen(objects));
            objects = openObjects();
        }
        child<QTableWidget>(objects, QStringLiteral("DocumentList"))
            ->selectRow(rowOf(objects, studyChosen ? QStringLiteral("ТЭО: Школа") : kValve));

        fixture->fileDialog = [path](QWidget*, bool saving, const QString&) { return saving ? QString() : path; };
        fixture->messages.clear();
        fixture->messages.choiceAnswers = {answer};
        click(objects, QStringLiteral("ButtonImportTeo"));
        fixture->fileDialog = {};
        QWidget* window = fixture->program->windows->openWindow();
        QVERIFY(qobject_cast<TTexOb*>(window));
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("Edit2"))->text(), blank.ObjectName);
        QCOMPARE(fixture->messages.choices, QStringList{alikeQuestion(QStringLiteral("ТЭО: Школа"), 1)});
        QCOMPARE(fixture->messages.choiceButtons, QList<QStringList>{alikeButtons(QStringLiteral("ТЭО: Школа"))});
        QStringList sorted = left;
        sorted.sort();
        QCOMPARE(kept(kSchool), sorted);
        closeWindow(window);
    }

    // Another copy of the program deletes the document the window keeps its work in: the save
    // is refused, saying so, the inputs stay; the next save keeps the work as a new document.
    void documentDeletedByAnotherCopySavedAnew()
    {
        QWidget* valve = openWithInput(QStringLiteral("N13"), QStringLiteral("Edit5"), QStringLiteral("0,5"));
        saveByKeyboard(valve);
        {
            auto other = store::openObjectStore(
                store::localFile(fixture->objectsDir.filePath(QStringLiteral("objects.sqlite"))));
            QVERIFY(other);
            const qint64 object = library().currentObject();
            QVERIFY((*other)->deleteDocument(object, (*other)->documents(object)->at(0).documentId));
        }
        type(child<QLineEdit>(valve, QStringLiteral("Edit5")), QStringLiteral("0,6"));
        fixture->messages.clear();
        saveByKeyboard(valve);
        QCOMPARE(fixture->messages.kinds, QList<app::MessageKind>{app::MessageKind::Critical});
        QVERIFY2(fixture->messages.last().contains(QStringLiteral("документ не найден")),
                 qPrintable(fixture->messages.last()));
        QVERIFY2(fixture->messages.last().endsWith(QStringLiteral(
                     "Документа больше нет в объекте: следующее сохранение сохранит данные окна как новый документ.")),
                 qPrintable(fixture->messages.last()));
        QCOMPARE(child<QLineEdit>(valve, QStringLiteral("Edit5"))->text(), QStringLiteral("0,6"));
        QVERIFY(kept(kSchool).isEmpty());
        saveByKeyboard(valve);
        QCOMPARE(fixture->messages.last(), QStringLiteral("Документ сохранен в объект \"Школа № 5\" (версия 1)."));
        QCOMPARE(kept(kSchool), QStringList{kValve + QStringLiteral(" v1")});
    }
};

QTEST_MAIN(TestDocumentControl)
#include "tst_documentcontrol.moc"
