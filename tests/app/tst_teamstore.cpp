// The team's objects database on a PostgreSQL server (the tests' private server,
// pgtestserver.h) as the user meets it: the settings window (every control, the choice kept in
// the user's settings without a password, the connection tested); the password asked without
// stopping the program, the server's reason shown, remembered in the keyring; a colleague's
// save seen in the objects window; the server stopped and started while the program runs; a
// login of podbor_sales refused a delete; the file's objects moved to the server.

#include "app/Objects.h"
#include "app/PasswordDialog.h"
#include "app/StoreSettings.h"
#include "app/storechoice.h"
#include "pgtestserver.h"
#include "store/postgresdialect.h"
#include "store/storedocuments.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSqlDatabase>
#include <QAbstractItemView>
#include <QTableWidget>
#include <QTest>

using testsupport::child;
using testsupport::ProgramFixture;
using testsupport::type;

namespace {

void click(QWidget* window, const QString& button)
{
    QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton);
}

// The texts of a column of a list as the user reads them (the object list reads its rows a page
// at a time: those read so far).
QStringList column(QWidget* window, const QString& list, int at = 0)
{
    QStringList cells;
    const QAbstractItemModel* rows = child<QAbstractItemView>(window, list)->model();
    for (int row = 0; row < rows->rowCount(); ++row)
        cells << rows->index(row, at).data().toString();
    return cells;
}

// The password dialog over `window`, once it is shown.
TPasswordDialog* passwordDialog(QWidget* window)
{
    TPasswordDialog* dialog = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            dialog = window->findChild<TPasswordDialog*>();
            return dialog && dialog->isVisible();
        },
        3000);
    return shown ? dialog : nullptr;
}

} // namespace

class TestTeamStore : public QObject {
    Q_OBJECT

private:
    pgtest::Server m_server;
    QTemporaryDir m_dir;
    std::unique_ptr<ProgramFixture> fixture;

    // The program's settings name the server's database `database` for `login`.
    void chooseServer(const QString& database, const QString& login)
    {
        app::StoreChoice choice;
        choice.server = true;
        choice.host = m_server.host;
        choice.port = m_server.port;
        choice.database = database;
        choice.user = login;
        choice.sslmode = QStringLiteral("disable");
        fixture->program->library->setStoreChoice(choice);
    }
    // A new database of the server, its tables made by an administrator's program.
    QString newDatabase()
    {
        const QString database = pgtest::newDatabase(m_server);
        const auto made = store::openObjectStore(pgtest::location(m_server, database, m_server.adminLogin));
        if (!made)
            qFatal("%s", qPrintable(made.reason()));
        return database;
    }
    // The objects window, connected to the server with the password typed into the dialog.
    TObjectsForm* openObjectsWithPassword(const QString& password)
    {
        auto* window = openAsked();
        TPasswordDialog* dialog = passwordDialog(window);
        if (!dialog)
            return nullptr;
        type(child<QLineEdit>(dialog, QStringLiteral("EditStorePassword")), password);
        click(dialog, QStringLiteral("ButtonConnect"));
        return window;
    }

    // The objects window, opened when the password will be asked over it (the dialog, not the
    // window, has the keyboard).
    TObjectsForm* openAsked()
    {
        return qobject_cast<TObjectsForm*>(fixture->program->runCommand(QStringLiteral("NObjects")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_server = pgtest::server();
        if (!m_server.isValid())
            QSKIP("no PostgreSQL test server here: run the test through ctest, which starts it");
        QVERIFY(m_dir.isValid());
        // No password file of the machine's user is read.
        qputenv("PGPASSFILE", QFile::encodeName(m_dir.filePath(QStringLiteral("none"))));
    }
    void init() { fixture = std::make_unique<ProgramFixture>(); }
    void cleanup() { fixture.reset(); }

    // Nothing of the server is loaded or touched at start, nor when the settings window opens
    // (this function runs first, before any connection of the test's own): neither Qt's
    // PostgreSQL driver nor libpq is in the process, no connection is open.
    void serverNotTouchedAtStart()
    {
        const auto loaded = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray("unread");
        };
        QVERIFY(fixture->open<TStoreSettingsForm>(QStringLiteral("NStoreSettings")));
        const QByteArray atStart = loaded();
        QVERIFY(!atStart.contains("libqsqlpsql"));
        QVERIFY(!atStart.contains("libpq.so"));
        QCOMPARE(QSqlDatabase::connectionNames(), QStringList{});
        // The driver and libpq come with the first connection.
        chooseServer(m_server.templateDatabase, QStringLiteral("nobody"));
        fixture->program->library->closeStore();
        QVERIFY(!fixture->program->library->store(fixture->main()));
        QVERIFY(loaded().contains("libpq.so"));
    }

    // The settings window: every control with its caption, the file by default; saved, the
    // choice is in the user's settings under store/…, and no password anywhere in them.
    void settingsWindowKeepsTheChoice()
    {
        auto* window = fixture->open<TStoreSettingsForm>(QStringLiteral("NStoreSettings"));
        QVERIFY(window);
        QCOMPARE(testsupport::caption(child<QAction>(fixture->main(), QStringLiteral("NStoreSettings"))),
                 QStringLiteral("Настройки базы…"));
        QCOMPARE(testsupport::caption(child<QAction>(fixture->main(), QStringLiteral("NMoveToServer"))),
                 QStringLiteral("Перенести в базу на сервере…"));
        auto* local = child<QRadioButton>(window, QStringLiteral("RadioLocalStore"));
        auto* server = child<QRadioButton>(window, QStringLiteral("RadioServerStore"));
        QCOMPARE(local->text(), QStringLiteral("Файл на этом компьютере"));
        QCOMPARE(server->text(), QStringLiteral("Сервер PostgreSQL"));
        QVERIFY(local->isChecked());
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("EditStorePort"))->text(), QStringLiteral("5432"));
        auto* ssl = child<QComboBox>(window, QStringLiteral("ComboBoxStoreSsl"));
        QStringList modes;
        for (int i = 0; i < ssl->count(); ++i)
            modes << ssl->itemText(i);
        QCOMPARE(modes,
                 (QStringList{QStringLiteral("disable"), QStringLiteral("prefer"), QStringLiteral("require"),
                              QStringLiteral("verify-full")}));
        QCOMPARE(ssl->currentText(), QStringLiteral("prefer"));
        QCOMPARE(child<QPushButton>(window, QStringLiteral("ButtonTestConnection"))->text(),
                 QStringLiteral("Проверить соединение"));
        QVERIFY(!child<QLineEdit>(window, QStringLiteral("EditStoreHost"))->isEnabled());

        QTest::mouseClick(server, Qt::LeftButton, {}, QPoint(8, server->height() / 2));
        QVERIFY(server->isChecked());
        type(child<QLineEdit>(window, QStringLiteral("EditStoreHost")), m_server.host);
        type(child<QLineEdit>(window, QStringLiteral("EditStorePort")), QString::number(m_server.port));
        type(child<QLineEdit>(window, QStringLiteral("EditStoreDatabase")), m_server.templateDatabase);
        type(child<QLineEdit>(window, QStringLiteral("EditStoreUser")), m_server.adminLogin);
        testsupport::choose(ssl, 2); // require: the server has no TLS
        click(window, QStringLiteral("ButtonTestConnection"));
        const QString refused = child<QLabel>(window, QStringLiteral("LabelConnectionResult"))->text();
        QVERIFY2(refused.contains(QStringLiteral("сервер не принимает шифрованные соединения (SSL)")),
                 qPrintable(refused));
        testsupport::choose(ssl, 0);
        click(window, QStringLiteral("ButtonTestConnection"));
        // The server wants the password: asked, and the answer is the server's version.
        TPasswordDialog* dialog = passwordDialog(window);
        QVERIFY(dialog);
        type(child<QLineEdit>(dialog, QStringLiteral("EditStorePassword")), m_server.password);
        click(dialog, QStringLiteral("ButtonConnect"));
        const QString answer = child<QLabel>(window, QStringLiteral("LabelConnectionResult"))->text();
        QVERIFY2(answer.startsWith(QStringLiteral("Соединение установлено: PostgreSQL 15.")), qPrintable(answer));

        click(window, QStringLiteral("ButtonSaveStoreSettings"));
        const QSettings settings(fixture->program->interaction.settingsPath, QSettings::IniFormat);
        QCOMPARE(settings.value(QStringLiteral("store/backend")).toString(), QStringLiteral("postgresql"));
        QCOMPARE(settings.value(QStringLiteral("store/host")).toString(), m_server.host);
        QCOMPARE(settings.value(QStringLiteral("store/port")).toInt(), m_server.port);
        QCOMPARE(settings.value(QStringLiteral("store/database")).toString(), m_server.templateDatabase);
        QCOMPARE(settings.value(QStringLiteral("store/user")).toString(), m_server.adminLogin);
        QCOMPARE(settings.value(QStringLiteral("store/sslmode")).toString(), QStringLiteral("disable"));
        QFile file(settings.fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains(m_server.password.toUtf8()));
    }

    // The password is asked over the objects window without stopping the program; a wrong one
    // is refused with the server's reason and the dialog stays; the right one, remembered,
    // goes to the keyring and the next start connects without asking.
    void passwordAskedAndRemembered()
    {
        const QString database = newDatabase();
        chooseServer(database, m_server.salesLogin);
        auto* window = openAsked();
        TPasswordDialog* dialog = passwordDialog(window);
        QVERIFY(dialog);
        QVERIFY(dialog->isModal() && !dialog->isHidden());
        // The program goes on meanwhile: the clock of the main window ticks.
        auto* clock = child<QLabel>(fixture->main(), QStringLiteral("StatusPanel1"));
        clock->clear();
        QTRY_VERIFY_WITH_TIMEOUT(!clock->text().isEmpty(), 2000);
        QVERIFY(child<QLabel>(dialog, QStringLiteral("LabelStoreError"))->isHidden());

        type(child<QLineEdit>(dialog, QStringLiteral("EditStorePassword")), QStringLiteral("не тот"));
        click(dialog, QStringLiteral("ButtonConnect"));
        QVERIFY(dialog->isVisible());
        auto* error = child<QLabel>(dialog, QStringLiteral("LabelStoreError"));
        QVERIFY2(error->text().contains(
                     QStringLiteral("сервер не принял пароль пользователя \"%1\"").arg(m_server.salesLogin)),
                 qPrintable(error->text()));

        type(child<QLineEdit>(dialog, QStringLiteral("EditStorePassword")), m_server.password);
        auto* remember = child<QCheckBox>(dialog, QStringLiteral("CheckRememberPassword"));
        QCOMPARE(remember->text(), QStringLiteral("Запомнить"));
        remember->setChecked(true);
        click(dialog, QStringLiteral("ButtonConnect"));
        QTRY_VERIFY(!window->findChild<TPasswordDialog*>());
        QTRY_COMPARE(
            fixture->keyring.passwords.value(
                store::PostgresDialect(pgtest::location(m_server, database, m_server.salesLogin)).where(database)),
            m_server.password);
        QCOMPARE(fixture->messages.texts, QStringList{});

        // A new start: the keyring's password, no dialog.
        const auto kept = fixture->keyring.passwords;
        fixture.reset();
        fixture = std::make_unique<ProgramFixture>();
        fixture->keyring.passwords = kept;
        chooseServer(database, m_server.salesLogin);
        window = fixture->open<TObjectsForm>(QStringLiteral("NObjects"));
        QTRY_VERIFY(fixture->program->library->isOpen());
        QVERIFY(!window->findChild<TPasswordDialog*>());
        QCOMPARE(fixture->messages.texts, QStringList{});
    }

    // A colleague's new object and document appear in the objects window within a second, and
    // what the user typed stays.
    void colleaguesSaveSeen()
    {
        const QString database = newDatabase();
        chooseServer(database, m_server.adminLogin);
        auto* window = openObjectsWithPassword(m_server.password);
        QVERIFY(window);
        type(child<QLineEdit>(window, QStringLiteral("EditObjectName")), QStringLiteral("Школа"));
        click(window, QStringLiteral("ButtonNewObject"));
        QCOMPARE(column(window, QStringLiteral("ObjectList")), QStringList{QStringLiteral("Школа")});
        type(child<QLineEdit>(window, QStringLiteral("EditObjectAddress")), QStringLiteral("печатаю адрес"));

        auto colleague = store::openObjectStore(pgtest::location(m_server, database, m_server.salesLogin));
        QVERIFY2(colleague, qPrintable(colleague.reason()));
        const qint64 school = fixture->program->library->currentObject();
        QVERIFY((*colleague)->saveDocument(school, 0, storetest::selectionDocument()));
        QTRY_COMPARE_WITH_TIMEOUT(column(window, QStringLiteral("DocumentList"), 1).size(), 1, 1000);
        QVERIFY(
            column(window, QStringLiteral("DocumentList"), 1).at(0).startsWith(storetest::selectionDocument().title));
        // The history names who saved each version, beside the time.
        child<QTableWidget>(window, QStringLiteral("DocumentList"))->selectRow(0);
        QCOMPARE(column(window, QStringLiteral("VersionList"), 2), QStringList{m_server.salesLogin});
        QCOMPARE(child<QTableWidget>(window, QStringLiteral("VersionList"))->horizontalHeaderItem(2)->text(),
                 QStringLiteral("Сохранил"));
        QVERIFY((*colleague)->createObject({QStringLiteral("Котельная коллеги"), {}, {}, {}, {}}));
        QTRY_COMPARE_WITH_TIMEOUT(column(window, QStringLiteral("ObjectList")).size(), 2, 1000);
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("EditObjectAddress"))->text(),
                 QStringLiteral("печатаю адрес"));
        const QModelIndexList chosen =
            child<QAbstractItemView>(window, QStringLiteral("ObjectList"))->selectionModel()->selectedRows();
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().data().toString(), QStringLiteral("Школа"));
    }

    // Two clients save the same document: the colleague's version is kept, and the second save
    // asks, naming the colleague by the login; kept as a new version, nothing is lost.
    void concurrentSavesAskNamingTheColleague()
    {
        const QString database = newDatabase();
        chooseServer(database, m_server.adminLogin);
        auto* objects = openObjectsWithPassword(m_server.password);
        QVERIFY(objects);
        objects->close();
        fixture->objectChoice = [](const QStringList&) { return QStringLiteral("Школа"); };
        QWidget* window = fixture->open(QStringLiteral("N14"));
        QVERIFY(window);
        QTest::keySequence(window, QKeySequence::Save);
        const qint64 school = fixture->program->library->currentObject();
        QVERIFY(school != 0);

        // The colleague changes the document meanwhile.
        auto colleague = store::openObjectStore(pgtest::location(m_server, database, m_server.salesLogin));
        QVERIFY2(colleague, qPrintable(colleague.reason()));
        const auto listed = (*colleague)->documents(school);
        QCOMPARE(listed->size(), 1);
        const qint64 document = listed->at(0).documentId;
        store::DocumentContent theirs = (*colleague)->document(document)->content;
        theirs.title += QStringLiteral(" (коллега)");
        const auto saved = (*colleague)->saveDocument(school, document, theirs);
        QVERIFY2(saved, qPrintable(saved.reason()));
        QCOMPARE(saved->version, 2);

        type(child<QLineEdit>(window, QStringLiteral("Edit5")), QStringLiteral("2,5"));
        fixture->messages.choiceAnswers = {0}; // "Сохранить как новую версию"
        QTest::keySequence(window, QKeySequence::Save);
        QCOMPARE(fixture->messages.choices.size(), 1);
        const QString question = fixture->messages.choices.first();
        QVERIFY2(question.startsWith(QStringLiteral("Документ изменен после открытия: версия 2 от ")),
                 qPrintable(question));
        QVERIFY2(question.contains(QStringLiteral("сохранил %1").arg(m_server.salesLogin)), qPrintable(question));

        const auto history = (*colleague)->history(document);
        QVERIFY(history);
        QCOMPARE(history->size(), 3);
        QCOMPARE(history->at(0).author, m_server.adminLogin);
        QCOMPARE(history->at(1).author, m_server.salesLogin);
        QCOMPARE((*colleague)->document(document, 2)->content, theirs);
    }

    // A member of podbor_sales deletes an object: refused, told what is not allowed, the object
    // stays listed with its documents.
    void salesRefusedDelete()
    {
        const QString database = newDatabase();
        chooseServer(database, m_server.salesLogin);
        auto* window = openObjectsWithPassword(m_server.password);
        QVERIFY(window);
        type(child<QLineEdit>(window, QStringLiteral("EditObjectName")), QStringLiteral("Школа"));
        click(window, QStringLiteral("ButtonNewObject"));
        fixture->messages.answers = {true};
        click(window, QStringLiteral("ButtonDeleteObject"));
        QCOMPARE(fixture->messages.questions.size(), 1);
        QVERIFY2(fixture->messages.last().contains(
                     QStringLiteral("пользователю \"%1\" не разрешено удалять объекты").arg(m_server.salesLogin)),
                 qPrintable(fixture->messages.last()));
        QCOMPARE(column(window, QStringLiteral("ObjectList")), QStringList{QStringLiteral("Школа")});
    }

    // The server stopped while the program runs: a command is told that there is no link, and
    // what was typed stays; once the server is back the same command works.
    void serverStoppedAndStarted()
    {
        QTemporaryDir clusterDir;
        QVERIFY(clusterDir.isValid());
        QFile::setPermissions(clusterDir.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                  | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
        const QString cluster = clusterDir.filePath(QStringLiteral("cluster"));
        QVERIFY(pgtest::pgtestScript(QStringLiteral("start"), cluster));
        const auto stopCluster = qScopeGuard([&cluster] { pgtest::pgtestScript(QStringLiteral("stop"), cluster); });
        qputenv("PODBOR_TEST_PG_DIR", QFile::encodeName(cluster));
        const pgtest::Server own = pgtest::server();
        qputenv("PODBOR_TEST_PG_DIR", QFile::encodeName(m_server.dir));
        const pgtest::Server shared = m_server;
        m_server = own;
        const auto back = qScopeGuard([this, shared] { m_server = shared; });
        chooseServer(newDatabase(), own.adminLogin);
        auto* window = openObjectsWithPassword(own.password);
        QVERIFY(window);
        type(child<QLineEdit>(window, QStringLiteral("EditObjectName")), QStringLiteral("Котельная"));
        click(window, QStringLiteral("ButtonNewObject"));
        QCOMPARE(column(window, QStringLiteral("ObjectList")), QStringList{QStringLiteral("Котельная")});

        QVERIFY(pgtest::pgtestScript(QStringLiteral("stop"), cluster));
        type(child<QLineEdit>(window, QStringLiteral("EditObjectName")), QStringLiteral("Котельная № 2"));
        QElapsedTimer clock;
        clock.start();
        click(window, QStringLiteral("ButtonSaveObject"));
        QVERIFY(clock.elapsed() < 6000);
        QVERIFY2(fixture->messages.last().startsWith(QStringLiteral("Нет связи с сервером базы объектов \"")),
                 qPrintable(fixture->messages.last()));
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("EditObjectName"))->text(), QStringLiteral("Котельная № 2"));
        QCOMPARE(column(window, QStringLiteral("ObjectList")), QStringList{QStringLiteral("Котельная")});

        QVERIFY(pgtest::pgtestScript(QStringLiteral("start"), cluster));
        fixture->messages.clear();
        click(window, QStringLiteral("ButtonSaveObject"));
        QCOMPARE(fixture->messages.texts, QStringList{});
        QCOMPARE(column(window, QStringLiteral("ObjectList")), QStringList{QStringLiteral("Котельная № 2")});
    }

    // The objects of the file on this computer go to the server with their documents and times;
    // a name the server has already is asked about, and kept twice when the user says so.
    void fileMovedToServer()
    {
        {
            auto local = store::openObjectStore(store::localFile(fixture->program->library->path()));
            QVERIFY(local);
            const qint64 school = *(*local)->createObject({QStringLiteral("Школа"), {}, {}, {}, {}});
            QVERIFY((*local)->saveDocument(school, 0, storetest::selectionDocument()));
            QVERIFY((*local)->createObject({QStringLiteral("Котельная"), {}, {}, {}, {}}));
        }
        const QString database = newDatabase();
        {
            auto server = store::openObjectStore(pgtest::location(m_server, database, m_server.adminLogin));
            QVERIFY((*server)->createObject({QStringLiteral("Котельная"), {}, {}, {}, {}}));
        }
        // Chosen the file: the command says to choose the server first.
        QVERIFY(!fixture->open(QStringLiteral("NMoveToServer")));
        QVERIFY2(fixture->messages.last().contains(QStringLiteral("Настройки базы")),
                 qPrintable(fixture->messages.last()));

        chooseServer(database, m_server.adminLogin);
        fixture->program->library->closeStore();
        fixture->messages.clear();
        fixture->program->runCommand(QStringLiteral("NMoveToServer"));
        TPasswordDialog* dialog = passwordDialog(fixture->main());
        QVERIFY(dialog);
        type(child<QLineEdit>(dialog, QStringLiteral("EditStorePassword")), m_server.password);
        click(dialog, QStringLiteral("ButtonConnect"));
        QTRY_VERIFY(fixture->program->library->isOpen());
        fixture->messages.choiceAnswers = {1}; // "Отмена"
        fixture->open(QStringLiteral("NMoveToServer"));
        QCOMPARE(fixture->messages.choices.size(), 1);
        QVERIFY2(fixture->messages.choices.last().contains(QStringLiteral("\"Котельная\"")),
                 qPrintable(fixture->messages.choices.last()));
        auto server = store::openObjectStore(pgtest::location(m_server, database, m_server.adminLogin));
        QCOMPARE((*server)->objects()->size(), 1);

        fixture->messages.choiceAnswers = {0}; // "Оставить оба"
        fixture->open(QStringLiteral("NMoveToServer"));
        QVERIFY2(fixture->messages.last().contains(QStringLiteral("объектов 2, документов 1, версий 1")),
                 qPrintable(fixture->messages.last()));
        QCOMPARE((*server)->objects()->size(), 3);
        QCOMPARE((*server)->objects(QStringLiteral("котельная"))->size(), 2);
    }
};

QTEST_MAIN(TestTeamStore)

#include "tst_teamstore.moc"
