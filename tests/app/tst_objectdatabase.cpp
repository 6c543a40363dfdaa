// The objects database as the user meets it in the objects window when it is not as it
// should be: a database the program made, gone or left empty, reported with the copies and a
// new database offered, never silently made anew; a damaged one reported and opened for
// reading only, what can be read listed and opened; a log of another database beside it
// reported; "Проверить базу"; "Восстановить из копии…" listing the copies by day, asking, and
// setting the replaced file aside; a full disk, where making, renaming and deleting an object
// say so and nothing is shown as done.

#include "app/Objects.h"
#include "app/interaction.h"
#include "app/keptdocuments.h"
#include "app/objectslibrary.h"
#include "core/base/clock.h"
#include "store/objectstore.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>

#include <sys/resource.h>

using testsupport::child;
using testsupport::type;

namespace {

// The test binary run again as a child: "full-disk|folder" (see fullDiskChild()).
constexpr const char* kChildVariable = "PODBOR_TEST_OBJECTS_CHILD";

// Overwrites the page of the file that holds `marker` with bytes that are no page.
bool damagePageHolding(const QString& path, const QByteArray& marker)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const qsizetype at = file.readAll().indexOf(marker);
    if (at < 0)
        return false;
    file.seek(at / 4096 * 4096);
    return file.write(QByteArray(4096, char(0xA5))) == 4096;
}

QStringList columnOf(QWidget* window, const QString& list, int column)
{
    const QAbstractItemModel* model = child<QTableView>(window, list)->model();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

// The objects window of a program on the database of `folder` (objects.sqlite, and what the
// program remembers in settings.ini beside it), its messages recorded.
class ObjectsWindow {
public:
    explicit ObjectsWindow(const QString& folder)
    {
        messages.answerIn(interaction);
        interaction.objectsPath = QDir(folder).filePath(QStringLiteral("objects.sqlite"));
        interaction.settingsPath = QDir(folder).filePath(QStringLiteral("settings.ini"));
        library = std::make_unique<app::ObjectsLibrary>(interaction);
        window = std::make_unique<TObjectsForm>(library.get());
        app::giveInteraction(window.get(), interaction);
    }
    void open()
    {
        window->FormShow();
        window->show();
    }
    void click(const QString& button) { QTest::mouseClick(child<QPushButton>(window.get(), button), Qt::LeftButton); }
    void make(const QString& name)
    {
        testsupport::startNewObject(window.get());
        type(child<QLineEdit>(window.get(), QStringLiteral("EditObjectName")), name);
        click(QStringLiteral("ButtonNewObject"));
    }
    QStringList objects() const { return columnOf(window.get(), QStringLiteral("ObjectList"), 0); }
    QString path() const { return QDir::toNativeSeparators(interaction.objectsPath); }

    testsupport::MessageRecorder messages;
    app::Interaction interaction;
    std::unique_ptr<app::ObjectsLibrary> library;
    std::unique_ptr<TObjectsForm> window;
};

// The child of the full-disk test: the objects window on the database of the folder, whose
// files may grow no more (as on a full disk); makes, renames and deletes an object and writes
// each message, the current object and the list after each, a line each.
int fullDiskChild(const QString& folder)
{
    ObjectsWindow objects(folder);
    objects.open();
    const auto say = [&objects](const char* step) {
        printf("%s\t%s\t%s\t%s\n", step, qPrintable(objects.messages.texts.join(QLatin1Char('|'))),
               qPrintable(objects.library->currentCaption()), qPrintable(objects.objects().join(QLatin1Char('|'))));
        objects.messages.clear();
    };
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 6;
    objects.make(QStringLiteral("Новый"));
    say("create");
    child<QTableView>(objects.window.get(), QStringLiteral("ObjectList"))->selectRow(0);
    type(child<QLineEdit>(objects.window.get(), QStringLiteral("EditObjectName")), QStringLiteral("Новое имя"));
    objects.messages.clear();
    objects.click(QStringLiteral("ButtonSaveObject"));
    say("rename");
    objects.messages.answers = {true};
    objects.click(QStringLiteral("ButtonDeleteObject"));
    say("delete");
    return 0;
}

} // namespace

class TestObjectDatabase : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir;
    QString folder() const { return dir->path(); }
    QString database() const { return QDir(folder()).filePath(QStringLiteral("objects.sqlite")); }

private Q_SLOTS:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        core::setClockForTesting([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 0)); });
    }
    void cleanup()
    {
        dir.reset();
        core::setClockForTesting({});
    }

    // The program records that it keeps a database at its path. Gone, or left empty, it is
    // reported with the copies and a new database offered, and nothing is made until the user
    // says so: "Создать новую базу" makes it.
    void databaseMadeBeforeGoneReported_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::newRow("missing") << false;
        QTest::newRow("0 bytes") << true;
    }
    void databaseMadeBeforeGoneReported()
    {
        QFETCH(bool, empty);
        {
            ObjectsWindow first(folder());
            first.open();
            first.make(QStringLiteral("Школа"));
            QCOMPARE(first.objects(), QStringList{QStringLiteral("Школа")});
        }
        QVERIFY(QSettings(QDir(folder()).filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)
                    .value(QStringLiteral("objects/databases"))
                    .toStringList()
                    .contains(QDir::cleanPath(database())));
        QVERIFY(QFile::remove(database()));
        if (empty) {
            QFile file(database());
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        ObjectsWindow again(folder());
        again.open();
        QCOMPARE(again.messages.texts.size(), 1);
        const QString told = again.messages.texts[0];
        QVERIFY2(told.contains(again.path()), qPrintable(told));
        QVERIFY2(told.contains(empty ? QStringLiteral("0 байт") : QStringLiteral("файла нет")), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("новая пустая база не создана")), qPrintable(told));
        QCOMPARE(again.messages.offered[0],
                 (QStringList{QStringLiteral("Восстановить из копии…"), QStringLiteral("Создать новую базу")}));
        QVERIFY(!again.library->isOpen());
        QCOMPARE(QFile::exists(database()), empty);
        QCOMPARE(QFileInfo(database()).size(), 0);

        again.messages.clear();
        again.messages.presses = {QStringLiteral("Создать новую базу")};
        again.open();
        QVERIFY(again.library->isOpen());
        QVERIFY(again.objects().isEmpty());
        again.make(QStringLiteral("Котельная"));
        QCOMPARE(again.objects(), QStringList{QStringLiteral("Котельная")});
    }

    // A page of the file damaged: the opening says so with the path, offers the copies, and
    // opens the database for reading only: the window says so, its commands that change the
    // database are off, the documents that can be read are listed, the other named damaged.
    void damagedDatabaseOpenedForReadingOnly()
    {
        qint64 school = 0;
        {
            auto opened = store::openObjectStore({QString::fromUtf16(store::kSqliteBackend), database()});
            QVERIFY(opened);
            school = *(*opened)->createObject({QStringLiteral("Школа"), {}, {}, {}, {}});
            // Studies each on a page of its own, told apart by their lines.
            for (int i = 0; i < 4; ++i) {
                const QStringList lines{QStringLiteral("МЕТКА-%1 ").arg(i) + QString(3000, QLatin1Char('x'))};
                QVERIFY((*opened)->saveDocument(
                    school, 0, app::storedOf({QStringLiteral("ТЭО: Школа %1").arg(i), core::KeptStudy{}, lines})));
            }
        }
        QVERIFY(damagePageHolding(database(), QStringLiteral("МЕТКА-2 ").toUtf8()));

        ObjectsWindow objects(folder());
        objects.library->setCurrentObject(school, QStringLiteral("Школа"));
        objects.open();
        QCOMPARE(objects.messages.texts.size(), 1);
        const QString told = objects.messages.texts[0];
        QVERIFY2(told.startsWith(QStringLiteral("База объектов \"%1\" повреждена").arg(objects.path())),
                 qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("открыта только для чтения")), qPrintable(told));
        QCOMPARE(objects.messages.offered[0], QStringList{QStringLiteral("Восстановить из копии…")});
        auto* state = child<QLabel>(objects.window.get(), QStringLiteral("LabelDatabaseState"));
        QVERIFY(state->isVisible());
        QVERIFY2(state->text().startsWith(QStringLiteral("База открыта только для чтения: файл базы поврежден")),
                 qPrintable(state->text()));
        for (const char* button : {"ButtonNewObject", "ButtonSaveObject", "ButtonDeleteObject", "ButtonImportTeo"})
            QVERIFY2(!child<QPushButton>(objects.window.get(), QString::fromLatin1(button))->isEnabled(), button);
        QCOMPARE(objects.objects(), QStringList{QStringLiteral("Школа")});
        auto* documents = child<QTableWidget>(objects.window.get(), QStringLiteral("DocumentList"));
        QCOMPARE(documents->rowCount(), 4);
        QStringList kinds;
        for (int row = 0; row < documents->rowCount(); ++row)
            kinds << documents->item(row, 0)->text();
        QCOMPARE(kinds.count(QStringLiteral("поврежден")), 1);
        QCOMPARE(kinds.count(QStringLiteral("ТЭО")), 3);
    }

    // A log of changes of another database beside the file: reported naming it, with the
    // copies offered; the database is not opened and neither file changes.
    void foreignLogReported()
    {
        {
            ObjectsWindow mine(folder());
            mine.open();
            mine.make(QStringLiteral("Школа"));
        }
        // Another database whose changes are still in its log: its log copied while it is open.
        QTemporaryDir other;
        const QString otherPath = other.filePath(QStringLiteral("objects.sqlite"));
        {
            auto opened = store::openObjectStore({QString::fromUtf16(store::kSqliteBackend), otherPath});
            QVERIFY(opened);
            QVERIFY((*opened)->createObject({QStringLiteral("Чужой"), {}, {}, {}, {}}));
            QVERIFY(QFile::copy(otherPath + QStringLiteral("-wal"), database() + QStringLiteral("-wal")));
        }
        ObjectsWindow objects(folder());
        objects.open();
        QCOMPARE(objects.messages.texts.size(), 1);
        const QString told = objects.messages.texts[0];
        QVERIFY2(told.contains(objects.path() + QStringLiteral("-wal")), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("другой базы объектов")), qPrintable(told));
        QCOMPARE(objects.messages.offered[0], QStringList{QStringLiteral("Восстановить из копии…")});
        QVERIFY(!objects.library->isOpen());
        QVERIFY(objects.objects().isEmpty());
    }

    // "Проверить базу" on a sound database says it found nothing.
    void checkOfASoundDatabase()
    {
        ObjectsWindow objects(folder());
        objects.open();
        objects.make(QStringLiteral("Школа"));
        objects.messages.clear();
        objects.click(QStringLiteral("ButtonCheckDatabase"));
        QCOMPARE(
            objects.messages.texts,
            QStringList{QStringLiteral("База объектов \"%1\" проверена: повреждений не найдено.").arg(objects.path())});
        QVERIFY(child<QPushButton>(objects.window.get(), QStringLiteral("ButtonNewObject"))->isEnabled());
    }

    // "Восстановить из копии…" lists the copies by day, the last first; the one chosen replaces
    // the database only once the user agrees, and the replaced file is kept aside, named.
    void copyPutBackOnTheUsersWord()
    {
        int day = 1;
        core::setClockForTesting([&day] { return QDateTime(QDate(2024, 3, day), QTime(9, 0)); });
        ObjectsWindow objects(folder());
        objects.open();
        for (day = 1; day <= 3; ++day)
            objects.make(QStringLiteral("День %1").arg(day));
        QCOMPARE(objects.objects().size(), 3);

        objects.messages.itemAnswers = {1};
        objects.messages.answers = {false};
        objects.click(QStringLiteral("ButtonRestoreCopy"));
        QCOMPARE(
            objects.messages.lists,
            QStringList{QStringLiteral("Резервные копии базы объектов \"%1\", последняя первой:").arg(objects.path())});
        QCOMPARE(objects.messages.listed[0].size(), 3);
        for (int i = 0; i < 3; ++i)
            QVERIFY2(objects.messages.listed[0][i].startsWith(QStringLiteral("0%1.03.2024 (записана ").arg(3 - i)),
                     qPrintable(objects.messages.listed[0][i]));
        const QString question = QStringLiteral(
                                     "Заменить базу объектов \"%1\" копией от 02.03.2024? Изменения, сделанные "
                                     "после этого, в базе пропадут; нынешний файл не удаляется, а "
                                     "переименовывается и остается в той же папке.")
                                     .arg(objects.path());
        QCOMPARE(objects.messages.questions, QStringList{question});
        QCOMPARE(objects.objects().size(), 3); // "Нет": nothing replaced

        objects.messages.itemAnswers = {1};
        objects.messages.answers = {true};
        objects.messages.clear();
        objects.click(QStringLiteral("ButtonRestoreCopy"));
        // The copy of day 2 was made before its first change: the object of day 1.
        QCOMPARE(objects.objects(), QStringList{QStringLiteral("День 1")});
        QCOMPARE(objects.messages.texts.size(), 1);
        const QString told = objects.messages.texts[0];
        QVERIFY2(told.startsWith(QStringLiteral("База объектов восстановлена из копии от 02.03.2024. Прежний файл "
                                                "сохранен как \"")),
                 qPrintable(told));
        const QString aside = told.section(QLatin1Char('"'), 1, 1);
        QVERIFY(QFile::exists(aside));
        QVERIFY(aside != objects.path());
        // The current object was day 3's, which the copy has not: none is current.
        QCOMPARE(objects.library->currentObject(), 0);
        objects.make(QStringLiteral("После"));
        QCOMPARE(objects.objects().size(), 2);
    }

    // A full disk: making, renaming and deleting an object each say the disk is full, naming
    // the database; the list and the current object stay as they were, nothing shown as done.
    void fullDiskShownAsSuch()
    {
        {
            ObjectsWindow objects(folder());
            objects.open();
            objects.make(QStringLiteral("Школа"));
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("full-disk|") + folder());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(60000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 qPrintable(out + QString::fromUtf8(child.readAllStandardError())));
        const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        const QString where = QDir::toNativeSeparators(database());
        // The object not made is not current; the one chosen keeps its name and stays.
        const QStringList current{QStringLiteral("Объект не выбран"), QStringLiteral("Объект: Школа"),
                                  QStringLiteral("Объект: Школа")};
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QStringList parts = lines[i].split(QLatin1Char('\t'));
            QCOMPARE(parts.size(), 4);
            QVERIFY2(
                parts[1].startsWith(QStringLiteral("База объектов \"%1\": на диске нет места для записи").arg(where)),
                qPrintable(lines[i]));
            QCOMPARE(parts[2], current[i]);
            QCOMPARE(parts[3], QStringLiteral("Школа"));
        }
        ObjectsWindow after(folder());
        after.open();
        QCOMPARE(after.objects(), QStringList{QStringLiteral("Школа")});
    }
};

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (qEnvironmentVariableIsSet(kChildVariable)) {
        const QStringList task = qEnvironmentVariable(kChildVariable).split(QLatin1Char('|'));
        return task.value(0) == QStringLiteral("full-disk") ? fullDiskChild(task.value(1)) : 3;
    }
    TestObjectDatabase test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_objectdatabase.moc"
