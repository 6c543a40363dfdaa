// The objects window on a temporary database: objects made, found as one types, renamed and
// deleted as the user does it; the chosen object becomes the current one; a text with NUL
// refused as it is entered; the list read a page at a time; a database that cannot be opened
// is reported with its path and the window stays usable.

#include "app/Objects.h"
#include "app/interaction.h"
#include "app/keptdocuments.h"
#include "app/messages.h"
#include "app/objectslibrary.h"
#include "core/base/clock.h"
#include "testsupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using testsupport::child;
using testsupport::type;

// Each test function, and each data row, gets its own window and library on a database path of its
// own, so objects made by one never show up in another. The interaction is filled first, then
// given to the library and the window, and the recorder stands where message boxes would be. Rows
// are made through the window's own fields and buttons, except where a test writes to the store
// directly and calls FormShow to have the window read it.
class TestObjects : public QObject {
    Q_OBJECT

private:
    // One folder for the whole run, removed with everything in it when the test object is
    // destroyed. The databases lie in numbered subfolders of it.
    QTemporaryDir m_dir;
    // Counts up over the whole run and, unlike `minute`, is not reset by init: the first function
    // works in db1, the next in db2, so no database is opened twice.
    int m_databases = 0;
    std::unique_ptr<testsupport::MessageRecorder> messages;
    // What the window and the library ask and tell: recorded by `messages`; the database of
    // the test function.
    app::Interaction interaction;
    // The window is built with a plain pointer to this library, so the library has to outlive it.
    // Declared before the window, it is also destroyed after it.
    std::unique_ptr<app::ObjectsLibrary> library;
    std::unique_ptr<TObjectsForm> window;
    // The minute past nine that the test clock shows. The clock reads this member each time it is
    // asked, so raising it moves the time for the code under test at once.
    int minute = 0;

    // The names in a list, top to bottom. Only the rows the model holds at that moment are
    // counted: for a list read by pages that is what has been fetched, not everything in the
    // database.
    QStringList listed(const QString& list) const
    {
        QStringList names;
        const QAbstractItemModel* table = child<QTableView>(window.get(), list)->model();
        // The name is in column 0 of ObjectList and in column 1 of any other list asked for, such
        // as DocumentList.
        for (int row = 0; row < table->rowCount(); ++row)
            names << table->index(row, list == QLatin1String("ObjectList") ? 0 : 1).data().toString();
        return names;
    }
    // A real mouse click, so a disabled button does nothing here, just as for the user.
    void click(const QString& button) { QTest::mouseClick(child<QPushButton>(window.get(), button), Qt::LeftButton); }
    // Makes an object through the window. It does not check that one was made, so tests of refused
    // input can call it too and look at the messages afterwards.
    void makeObject(const QString& name, const QString& address = {}, const QString& customer = {})
    {
        // Moved on before the button is pressed, so each object made this way is a minute younger
        // than the one before: the first at 9:01, the second at 9:02. The tests expect the younger
        // one at the top.
        ++minute;
        // With an object chosen, the first press of ButtonNewObject only clears the fields. The
        // window has to be in that cleared state before typing, or the press below would not make
        // an object.
        testsupport::startNewObject(window.get());
        type(child<QLineEdit>(window.get(), QStringLiteral("EditObjectName")), name);
        type(child<QLineEdit>(window.get(), QStringLiteral("EditObjectAddress")), address);
        type(child<QLineEdit>(window.get(), QStringLiteral("EditCustomer")), customer);
        click(QStringLiteral("ButtonNewObject"));
    }
    void chooseRow(const QString& list, int row) { child<QTableView>(window.get(), list)->selectRow(row); }

private Q_SLOTS:
    // Runs before every test function and every data row. The interaction must be complete,
    // recorder and paths included, before the library and the window are built on it.
    void init()
    {
        QVERIFY(m_dir.isValid());
        minute = 0;
        // The lambda captures `this` and reads `minute` when called, not when set. cleanup has to
        // take it away again.
        core::setClockForTesting([this] { return QDateTime(QDate(2024, 3, 5), QTime(9, minute)); });
        messages = std::make_unique<testsupport::MessageRecorder>();
        interaction = {};
        messages->answerIn(interaction);
        // The counter is raised here and only read for the settings path below, so both files fall
        // into the same folder: db1/objects.sqlite and db1/settings.ini. That folder is not
        // created here.
        interaction.objectsPath = m_dir.filePath(QStringLiteral("db%1/objects.sqlite").arg(++m_databases));
        interaction.settingsPath = m_dir.filePath(QStringLiteral("db%1/settings.ini").arg(m_databases));
        library = std::make_unique<app::ObjectsLibrary>(interaction);
        window = std::make_unique<TObjectsForm>(library.get());
        app::giveInteraction(window.get(), interaction);
        // Called directly rather than left to the show event. Tests that change the database
        // behind the window's back call it again to have the lists read anew.
        window->FormShow();
        window->show();
        // Clicks and scrolling need a window that is really on the screen and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // Takes things down in the reverse order of init: the window points to the library, and both
    // were given the recorder's interaction. It also runs after a failed test, so the next one
    // starts from nothing.
    void cleanup()
    {
        window.reset();
        library.reset();
        messages.reset();
        core::setClockForTesting({});
    }

    void newObjectIsListedFirstAndCurrent()
    {
        // Connected before the first object is made. Only the last signal is compared below, so
        // further signals in between do no harm.
        QSignalSpy current(library.get(), &app::ObjectsLibrary::currentObjectChanged);
        makeObject(QStringLiteral("Школа № 5"), QStringLiteral("ул. Ленина, 1"), QStringLiteral("Администрация"));
        makeObject(QStringLiteral("Котельная"), QStringLiteral("ул. Садовая, 3"));
        QCOMPARE(listed(QStringLiteral("ObjectList")),
                 (QStringList{QStringLiteral("Котельная"), QStringLiteral("Школа № 5")}));
        QCOMPARE(library->currentName(), QStringLiteral("Котельная"));
        QCOMPARE(current.last().at(0).toString(), QStringLiteral("Объект: Котельная"));
        QCOMPARE(child<QTableView>(window.get(), QStringLiteral("ObjectList"))->currentIndex().row(), 0);

        // Choosing a row makes that object current and shows its fields.
        chooseRow(QStringLiteral("ObjectList"), 1);
        QCOMPARE(library->currentName(), QStringLiteral("Школа № 5"));
        QCOMPARE(child<QLineEdit>(window.get(), QStringLiteral("EditCustomer"))->text(),
                 QStringLiteral("Администрация"));
        QVERIFY(messages->texts.isEmpty());
    }

    // "Новый объект" with an object chosen starts a new one: nothing chosen and no object
    // current, every field empty (nothing of the object before is kept), the keyboard in the
    // name; pressed again, it makes the object of the fields typed.
    void newObjectWithAnObjectChosenStartsAfresh()
    {
        makeObject(QStringLiteral("Школа № 5"), QStringLiteral("ул. Ленина, 1"), QStringLiteral("Администрация"));
        type(child<QLineEdit>(window.get(), QStringLiteral("EditContact")), QStringLiteral("Иванов И. И."));
        child<QPlainTextEdit>(window.get(), QStringLiteral("MemoNotes"))
            ->setPlainText(QStringLiteral("ключ у вахтера"));
        click(QStringLiteral("ButtonSaveObject"));
        // An id of 0 stands for no current object, so this makes sure there is something for the
        // next press to let go of.
        QVERIFY(library->currentObject() != 0);
        // Created only now, so that whatever it has recorded after the press comes from that press
        // and not from making or saving the object.
        QSignalSpy current(library.get(), &app::ObjectsLibrary::currentObjectChanged);

        click(QStringLiteral("ButtonNewObject"));
        QVERIFY(!child<QTableView>(window.get(), QStringLiteral("ObjectList"))->selectionModel()->hasSelection());
        QCOMPARE(library->currentObject(), 0);
        QCOMPARE(current.last().at(0).toString(), QStringLiteral("Объект не выбран"));
        for (const char* field : {"EditObjectName", "EditObjectAddress", "EditCustomer", "EditContact"})
            QVERIFY2(child<QLineEdit>(window.get(), QString::fromLatin1(field))->text().isEmpty(), field);
        QVERIFY(child<QPlainTextEdit>(window.get(), QStringLiteral("MemoNotes"))->toPlainText().isEmpty());
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(window.get(), QStringLiteral("EditObjectName")));
        QVERIFY(!child<QPushButton>(window.get(), QStringLiteral("ButtonSaveObject"))->isEnabled());
        QCOMPARE(listed(QStringLiteral("ObjectList")), QStringList{QStringLiteral("Школа № 5")});

        type(child<QLineEdit>(window.get(), QStringLiteral("EditObjectName")), QStringLiteral("Котельная"));
        click(QStringLiteral("ButtonNewObject"));
        QCOMPARE(listed(QStringLiteral("ObjectList")),
                 (QStringList{QStringLiteral("Котельная"), QStringLiteral("Школа № 5")}));
        QCOMPARE(library->currentName(), QStringLiteral("Котельная"));
        // Comparing the whole set of fields, not just the name, shows that the address, customer,
        // contact and notes of the earlier object did not slip into the new one.
        QVERIFY(library->store(nullptr)->object(library->currentObject())->fields
                == (store::ObjectFields{QStringLiteral("Котельная"), {}, {}, {}, {}}));
        QVERIFY(messages->texts.isEmpty());
    }

    void nameIsRequired()
    {
        // Three spaces: a name of blanks only counts as no name.
        makeObject(QStringLiteral("   "));
        QCOMPARE(messages->texts, QStringList{QStringLiteral("Введите название объекта")});
        QVERIFY(listed(QStringLiteral("ObjectList")).isEmpty());
        QCOMPARE(library->currentObject(), 0);
        QCOMPARE(library->currentCaption(), QStringLiteral("Объект не выбран"));
    }

    // The rows cover a match in each of the three fields. "шко" finds "Школа № 5", so the case of
    // Cyrillic letters is ignored, and "Садовая" is found in the middle of "ул. Садовая, 3". An
    // empty search lists everything, the youngest first.
    void searchAsOneTypes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("name") << QStringLiteral("шко") << QStringList{QStringLiteral("Школа № 5")};
        QTest::newRow("address") << QStringLiteral("Садовая") << QStringList{QStringLiteral("Котельная")};
        QTest::newRow("customer") << QStringLiteral("администрация") << QStringList{QStringLiteral("Школа № 5")};
        QTest::newRow("none") << QStringLiteral("больница") << QStringList{};
        QTest::newRow("all") << QString() << QStringList{QStringLiteral("Котельная"), QStringLiteral("Школа № 5")};
    }
    void searchAsOneTypes()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        makeObject(QStringLiteral("Школа № 5"), QStringLiteral("ул. Ленина, 1"), QStringLiteral("Администрация"));
        makeObject(QStringLiteral("Котельная"), QStringLiteral("ул. Садовая, 3"));
        // The list is compared right after the typing with no waiting, so the search must have
        // been applied by the time `type` returns.
        type(child<QLineEdit>(window.get(), QStringLiteral("EditSearch")), typed);
        QCOMPARE(listed(QStringLiteral("ObjectList")), found);
    }

    // A text with NUL (code 0, pasted, say) is refused as it is entered: the field named, the
    // keyboard taken to it, nothing made or changed.
    void textWithNulRefusedOnEntry_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("caption");
        // The plain literals are stored as QString by the test library, which is what the columns
        // are declared to hold.
        QTest::newRow("name") << "EditObjectName"
                              << "Название";
        QTest::newRow("address") << "EditObjectAddress"
                                 << "Адрес";
        QTest::newRow("customer") << "EditCustomer"
                                  << "Заказчик";
        QTest::newRow("contact") << "EditContact"
                                 << "Контакт";
    }
    // Tries the refusal on both ways of writing: saving an existing object and making a new one.
    // In the "name" row the edit under test is the name itself, so the text with NUL replaces the
    // name typed just before.
    void textWithNulRefusedOnEntry()
    {
        QFETCH(QString, field);
        QFETCH(QString, caption);
        makeObject(QStringLiteral("Школа"));
        const qint64 made = library->currentObject();
        auto* edit = child<QLineEdit>(window.get(), field);
        // Nine characters with the NUL in the middle. Code that treated the text as ending at the
        // NUL would see only "ООО" and let it through.
        const QString withNul = QStringLiteral("ООО") + QChar(u'\0') + QStringLiteral("Тепло");
        edit->setText(withNul);
        const QString refusal =
            QStringLiteral("В поле «%1» есть символ с кодом 0: такой текст не сохраняется. Уберите его.").arg(caption);
        // Drops what making the object may have recorded, so that the comparison sees the messages
        // of the save alone.
        messages->clear();
        click(QStringLiteral("ButtonSaveObject"));
        QCOMPARE(messages->texts, QStringList{refusal});
        QCOMPARE(QApplication::focusWidget(), edit);
        // A new object with the same text: started ("Новый объект" clears the fields), typed, made.
        testsupport::startNewObject(window.get());
        type(child<QLineEdit>(window.get(), QStringLiteral("EditObjectName")), QStringLiteral("Котельная"));
        edit->setText(withNul);
        click(QStringLiteral("ButtonNewObject"));
        // The messages are not cleared between the two presses, so the same refusal is expected
        // twice: once for saving, once for making.
        QCOMPARE(messages->texts, (QStringList{refusal, refusal}));
        QCOMPARE(listed(QStringLiteral("ObjectList")), QStringList{QStringLiteral("Школа")});
        // Read back from the store by the id kept above, since what the window shows would not
        // prove that the stored object stayed untouched.
        QCOMPARE(library->store(nullptr)->object(made)->fields.name, QStringLiteral("Школа"));
    }
    void notesWithNulRefusedOnEntry()
    {
        makeObject(QStringLiteral("Школа"));
        child<QPlainTextEdit>(window.get(), QStringLiteral("MemoNotes"))
            ->setPlainText(QStringLiteral("а") + QChar(u'\0'));
        messages->clear();
        click(QStringLiteral("ButtonSaveObject"));
        QCOMPARE(messages->texts,
                 QStringList{QStringLiteral(
                     "В поле «Заметки» есть символ с кодом 0: такой текст не сохраняется. Уберите его.")});
        QCOMPARE(QApplication::focusWidget(), child<QPlainTextEdit>(window.get(), QStringLiteral("MemoNotes")));
    }

    // The list reads the objects a page at a time: a hundred at first, more as it is scrolled
    // to its end; the search finds among them all. The current object is chosen where it is,
    // however far down, when the window opens.
    void listReadPageByPage()
    {
        // The objects are written straight to the store, so the window knows nothing of them until
        // FormShow is called.
        store::ObjectStore* db = library->store(nullptr);
        QVERIFY(db);
        qint64 first = 0;
        for (int i = 0; i < 250; ++i) {
            ++minute;
            const auto made = db->createObject({QStringLiteral("Объект %1").arg(i), {}, {}, {}, {}});
            QVERIFY(made);
            // The first object made is the oldest and so ends up in the last row. Its id is kept
            // to choose it at the end of the test.
            if (i == 0)
                first = *made;
        }
        window->FormShow();
        auto* list = child<QTableView>(window.get(), QStringLiteral("ObjectList"));
        QCOMPARE(list->model()->rowCount(), 100);
        QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("Объект 249"));
        list->scrollToBottom();
        // Scrolling asks for more rows through the event loop, so the check is repeated until it
        // holds. How many pages arrive is left open; the loop below fetches the rest up to 250.
        QTRY_VERIFY(list->model()->rowCount() > 100);
        while (list->model()->canFetchMore({}))
            list->model()->fetchMore({});
        QCOMPARE(list->model()->rowCount(), 250);
        QCOMPARE(list->model()->index(249, 0).data().toString(), QStringLiteral("Объект 0"));

        type(child<QLineEdit>(window.get(), QStringLiteral("EditSearch")), QStringLiteral("объект 1"));
        QCOMPARE(list->model()->rowCount(), 100); // 1, 10–19, 100–199: 111 found, a page read
        while (list->model()->canFetchMore({}))
            list->model()->fetchMore({});
        // The search matches a part of the name: "Объект 1" is one, 10 to 19 are ten, 100 to 199
        // are a hundred, together 111.
        QCOMPARE(list->model()->rowCount(), 111);

        type(child<QLineEdit>(window.get(), QStringLiteral("EditSearch")), QString());
        library->setCurrentObject(first, QStringLiteral("Объект 0"));
        window->FormShow();
        // Row 249 lies beyond the first page of 100, so the window must have read on until it met
        // the current object. With nothing selected, value(0) gives an invalid index whose row is
        // -1, and the comparison fails without a crash.
        QCOMPARE(list->selectionModel()->selectedRows().value(0).row(), 249);
        QCOMPARE(child<QLineEdit>(window.get(), QStringLiteral("EditObjectName"))->text(), QStringLiteral("Объект 0"));
    }

    void renameKeepsTheObject()
    {
        makeObject(QStringLiteral("Школа"));
        type(child<QLineEdit>(window.get(), QStringLiteral("EditObjectName")), QStringLiteral("Школа № 7"));
        click(QStringLiteral("ButtonSaveObject"));
        // A single row is left, so saving changed the object in place instead of adding a second
        // one under the new name.
        QCOMPARE(listed(QStringLiteral("ObjectList")), QStringList{QStringLiteral("Школа № 7")});
        QCOMPARE(library->currentName(), QStringLiteral("Школа № 7"));
    }

    void deleteAsksNamingWhatGoes_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("left");
        // "Школа" is made second and is therefore both the current object and the top row. With
        // "yes" only "Котельная" stays; with "no" both do, in the same order as before.
        QTest::newRow("yes") << true << QStringList{QStringLiteral("Котельная")};
        QTest::newRow("no") << false << QStringList{QStringLiteral("Школа"), QStringLiteral("Котельная")};
    }
    void deleteAsksNamingWhatGoes()
    {
        QFETCH(bool, answer);
        QFETCH(QStringList, left);
        makeObject(QStringLiteral("Котельная"));
        makeObject(QStringLiteral("Школа"));
        store::ObjectStore* db = library->store(nullptr);
        QVERIFY(db);
        const store::DocumentContent doc = app::storedOf({QStringLiteral("ТЭО: Школа"), core::KeptStudy{}, {}});
        ++minute;
        // Saved behind the window's back under the current object, "Школа". FormShow below makes
        // the window list it.
        QVERIFY(db->saveDocument(library->currentObject(), 0, doc));
        window->FormShow();
        QCOMPARE(listed(QStringLiteral("DocumentList")), QStringList{QStringLiteral("ТЭО: Школа")});

        // Queued before the click, because the question is asked and answered while the click is
        // being handled.
        messages->answers = {answer};
        click(QStringLiteral("ButtonDeleteObject"));
        // The number in brackets counts the object's documents, here the single one saved above.
        QCOMPARE(messages->questions, QStringList{QStringLiteral("Удалить объект \"Школа\" и все его документы (1)?")});
        QCOMPARE(listed(QStringLiteral("ObjectList")), left);
        // Holds both ways: after "yes" no object is current and both sides are true; after "no"
        // "Школа" stays current and both are false.
        QCOMPARE(library->currentObject() == 0, answer);
        if (answer)
            QVERIFY(listed(QStringLiteral("DocumentList")).isEmpty());
    }

    void databaseThatCannotBeOpenedIsReported()
    {
        // The data folder's place is taken by a file.
        const QString blocker = m_dir.filePath(QStringLiteral("blocker"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // A file cannot have anything inside it, so no folder can be made at this path and no
        // database opened in it.
        interaction.objectsPath = blocker + QStringLiteral("/objects.sqlite");
        library = std::make_unique<app::ObjectsLibrary>(interaction);
        window = std::make_unique<TObjectsForm>(library.get());
        app::giveInteraction(window.get(), interaction);
        // Only what FormShow itself reports is compared below, and it has to be exactly one
        // message.
        messages->clear();
        window->FormShow();
        QCOMPARE(messages->texts.size(), 1);
        QVERIFY2(messages->texts[0].contains(blocker), qPrintable(messages->texts[0]));
        QVERIFY(messages->texts[0].contains(QStringLiteral("без базы объектов")));
        QCOMPARE(messages->kinds[0], app::MessageKind::Critical);
        QVERIFY(listed(QStringLiteral("ObjectList")).isEmpty());
        QVERIFY(!library->isOpen());
    }
};

QTEST_MAIN(TestObjects)
#include "tst_objects.moc"
