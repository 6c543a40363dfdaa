// The objects window on a temporary database: objects made, found as one types, renamed and
// deleted as the user does it; the chosen object becomes the current one; a database that
// cannot be opened is reported with its path and the window stays usable.

#include "app/Objects.h"
#include "app/interaction.h"
#include "app/keptdocuments.h"
#include "app/messages.h"
#include "app/objectslibrary.h"
#include "core/base/clock.h"
#include "testsupport.h"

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

class TestObjects : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_databases = 0;
    std::unique_ptr<testsupport::MessageRecorder> messages;
    // What the window and the library ask and tell: recorded by `messages`; the database of
    // the test function.
    app::Interaction interaction;
    std::unique_ptr<app::ObjectsLibrary> library;
    std::unique_ptr<TObjectsForm> window;
    int minute = 0;

    QStringList listed(const QString& list) const
    {
        QStringList names;
        const QAbstractItemModel* table = child<QTableView>(window.get(), list)->model();
        for (int row = 0; row < table->rowCount(); ++row)
            names << table->index(row, list == QLatin1String("ObjectList") ? 0 : 1).data().toString();
        return names;
    }
    void click(const QString& button) { QTest::mouseClick(child<QPushButton>(window.get(), button), Qt::LeftButton); }
    void makeObject(const QString& name, const QString& address = {}, const QString& customer = {})
    {
        ++minute;
        type(child<QLineEdit>(window.get(), QStringLiteral("EditObjectName")), name);
        type(child<QLineEdit>(window.get(), QStringLiteral("EditObjectAddress")), address);
        type(child<QLineEdit>(window.get(), QStringLiteral("EditCustomer")), customer);
        click(QStringLiteral("ButtonNewObject"));
    }
    void chooseRow(const QString& list, int row) { child<QTableView>(window.get(), list)->selectRow(row); }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        minute = 0;
        core::setClockForTesting([this] { return QDateTime(QDate(2024, 3, 5), QTime(9, minute)); });
        messages = std::make_unique<testsupport::MessageRecorder>();
        interaction = {};
        messages->answerIn(interaction);
        interaction.objectsPath = m_dir.filePath(QStringLiteral("db%1/objects.sqlite").arg(++m_databases));
        interaction.settingsPath = m_dir.filePath(QStringLiteral("db%1/settings.ini").arg(m_databases));
        library = std::make_unique<app::ObjectsLibrary>(interaction);
        window = std::make_unique<TObjectsForm>(library.get());
        app::giveInteraction(window.get(), interaction);
        window->FormShow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup()
    {
        window.reset();
        library.reset();
        messages.reset();
        core::setClockForTesting({});
    }

    void newObjectIsListedFirstAndCurrent()
    {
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

    void nameIsRequired()
    {
        makeObject(QStringLiteral("   "));
        QCOMPARE(messages->texts, QStringList{QStringLiteral("Введите название объекта")});
        QVERIFY(listed(QStringLiteral("ObjectList")).isEmpty());
        QCOMPARE(library->currentObject(), 0);
        QCOMPARE(library->currentCaption(), QStringLiteral("Объект не выбран"));
    }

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
        type(child<QLineEdit>(window.get(), QStringLiteral("EditSearch")), typed);
        QCOMPARE(listed(QStringLiteral("ObjectList")), found);
    }

    void renameKeepsTheObject()
    {
        makeObject(QStringLiteral("Школа"));
        type(child<QLineEdit>(window.get(), QStringLiteral("EditObjectName")), QStringLiteral("Школа № 7"));
        click(QStringLiteral("ButtonSaveObject"));
        QCOMPARE(listed(QStringLiteral("ObjectList")), QStringList{QStringLiteral("Школа № 7")});
        QCOMPARE(library->currentName(), QStringLiteral("Школа № 7"));
    }

    void deleteAsksNamingWhatGoes_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("left");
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
        QVERIFY(db->saveDocument(library->currentObject(), 0, doc));
        window->FormShow();
        QCOMPARE(listed(QStringLiteral("DocumentList")), QStringList{QStringLiteral("ТЭО: Школа")});

        messages->answers = {answer};
        click(QStringLiteral("ButtonDeleteObject"));
        QCOMPARE(messages->questions, QStringList{QStringLiteral("Удалить объект \"Школа\" и все его документы (1)?")});
        QCOMPARE(listed(QStringLiteral("ObjectList")), left);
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
        interaction.objectsPath = blocker + QStringLiteral("/objects.sqlite");
        library = std::make_unique<app::ObjectsLibrary>(interaction);
        window = std::make_unique<TObjectsForm>(library.get());
        app::giveInteraction(window.get(), interaction);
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
