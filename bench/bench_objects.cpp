// The objects window at scale: the time to open it (the database opened and checked, the
// window made, its first rows shown) and the time of a keystroke in its search field (the
// objects found and the rows in view shown), on a database of 10 objects and on one of
// 100 000, with the ratio of the two. Figures printed, not a test:
//
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bench_objects [objects] [runs]
//
// The databases are made once through the store, as the program makes objects, and kept in the
// temporary folder (podbor-bench-objects-<count>.sqlite) for the next run.

#include "app/Objects.h"
#include "app/interaction.h"
#include "app/objectslibrary.h"
#include "store/objectstore.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Objects as a sales engineer's database holds them: the kinds of building, numbered, in a few
// towns and streets, for a thousand customers.
store::ObjectFields objectNumber(QRandomGenerator& random)
{
    static const QStringList kinds = {QStringLiteral("Школа"),     QStringLiteral("Детский сад"),
                                      QStringLiteral("Котельная"), QStringLiteral("Жилой дом"),
                                      QStringLiteral("Больница"),  QStringLiteral("Поликлиника"),
                                      QStringLiteral("ЦТП"),       QStringLiteral("Административное здание"),
                                      QStringLiteral("Склад"),     QStringLiteral("Гимназия")};
    static const QStringList towns = {QStringLiteral("Москва"),  QStringLiteral("Тверь"),    QStringLiteral("Клин"),
                                      QStringLiteral("Дмитров"), QStringLiteral("Серпухов"), QStringLiteral("Коломна"),
                                      QStringLiteral("Рязань"),  QStringLiteral("Тула"),     QStringLiteral("Калуга"),
                                      QStringLiteral("Владимир")};
    static const QStringList streets = {
        QStringLiteral("Ленина"),    QStringLiteral("Мира"),    QStringLiteral("Садовая"), QStringLiteral("Советская"),
        QStringLiteral("Гагарина"),  QStringLiteral("Пушкина"), QStringLiteral("Победы"),  QStringLiteral("Школьная"),
        QStringLiteral("Заводская"), QStringLiteral("Лесная")};
    const auto pick = [&random](const QStringList& list) { return list[random.bounded(int(list.size()))]; };
    const int customer = random.bounded(1000);
    return {QStringLiteral("%1 № %2").arg(pick(kinds)).arg(random.bounded(1, 1000)),
            QStringLiteral("г. %1, ул. %2, д. %3").arg(pick(towns), pick(streets)).arg(random.bounded(1, 200)),
            customer < 500 ? QStringLiteral("ООО «Теплосеть %1»").arg(customer)
                           : QStringLiteral("МУП «Водоканал %1»").arg(customer),
            QStringLiteral("+7 900 %1").arg(random.bounded(1000000, 9999999)),
            {}};
}

QString databaseOf(int count)
{
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("podbor-bench-objects-%1.sqlite").arg(count));
    auto opened = store::openObjectStore({QString::fromUtf16(store::kSqliteBackend), path});
    if (!opened)
        qFatal("%s", qPrintable(opened.reason()));
    std::unique_ptr<store::ObjectStore> objects = std::move(opened).value();
    const auto page = objects->findObjects({}, 0, 1);
    if (page && !page->objects.isEmpty())
        return path; // made by an earlier run
    fprintf(stderr, "making %d objects in %s…\n", count, qPrintable(path));
    QRandomGenerator random(2024);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i)
        if (const auto made = objects->createObject(objectNumber(random)); !made)
            qFatal("%s", qPrintable(made.reason()));
    fprintf(stderr, "made in %.1f s\n", timer.elapsed() / 1000.0);
    return path;
}

struct Figures {
    double median = 0;
    double worst = 0;
};

Figures figuresOf(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.last()};
}

// Until everything the event loop holds is done and the list has painted the rows in view.
void shown(TObjectsForm& window)
{
    QCoreApplication::processEvents();
    auto* list = window.findChild<QAbstractItemView*>(QStringLiteral("ObjectList"));
    list->viewport()->repaint();
}

// Opening: a program that has not opened its database yet makes the window, which opens the
// database (and checks it) and shows its first rows.
Figures opening(app::Interaction& interaction, const QString& path, int runs)
{
    interaction.objectsPath = path;
    QList<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        auto library = std::make_unique<app::ObjectsLibrary>(interaction);
        auto window = std::make_unique<TObjectsForm>(library.get());
        app::giveInteraction(window.get(), interaction);
        window->FormShow();
        window->show();
        shown(*window);
        times.append(timer.nsecsElapsed() / 1e6);
    }
    return figuresOf(times);
}

// What a user types: a customer, a school by its number, a street, a rare pair of letters, a
// letter no object has; each keystroke timed from the key to the rows shown.
const QStringList kTyped = {QStringLiteral("теплосеть 42"), QStringLiteral("школа № 12"),
                            QStringLiteral("ул. садовая"),  QStringLiteral("водоканал 499"),
                            QStringLiteral("зз"),           QStringLiteral("ъ")};

Figures keystrokes(app::Interaction& interaction, const QString& path, int runs)
{
    interaction.objectsPath = path;
    app::ObjectsLibrary library(interaction);
    TObjectsForm window(&library);
    app::giveInteraction(&window, interaction);
    window.FormShow();
    window.show();
    shown(window);
    auto* search = window.findChild<QLineEdit*>(QStringLiteral("EditSearch"));
    QList<double> times;
    for (int run = 0; run < runs; ++run)
        for (const QString& typed : kTyped) {
            search->clear();
            shown(window);
            for (const QChar c : typed) {
                QElapsedTimer timer;
                timer.start();
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QApplication::sendEvent(search, &press);
                shown(window);
                times.append(timer.nsecsElapsed() / 1e6);
            }
        }
    return figuresOf(times);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    // Any message would be a failure of the run.
    app::Interaction interaction;
    QTemporaryDir settings;
    interaction.settingsPath = settings.filePath(QStringLiteral("settings.ini"));
    interaction.message = [](QWidget*, const QString& text, app::MessageKind, const QList<app::MessageButton>&) {
        qFatal("%s", qPrintable(text));
    };
    const int large = argc > 1 ? atoi(argv[1]) : 100000;
    const int runs = argc > 2 ? atoi(argv[2]) : 9;
    const QString small = databaseOf(10);
    const QString big = databaseOf(large);

    const Figures openSmall = opening(interaction, small, runs);
    const Figures openBig = opening(interaction, big, runs);
    const Figures keySmall = keystrokes(interaction, small, runs);
    const Figures keyBig = keystrokes(interaction, big, runs);
    printf("%-36s %14s %14s %8s\n", "", "10 objects", QByteArray::number(large).append(" objects").constData(),
           "ratio");
    printf("%-36s %11.1f ms %11.1f ms %8.2f\n", "open the window, median", openSmall.median, openBig.median,
           openBig.median / openSmall.median);
    printf("%-36s %11.1f ms %11.1f ms %8.2f\n", "open the window, slowest", openSmall.worst, openBig.worst,
           openBig.worst / openSmall.worst);
    printf("%-36s %11.2f ms %11.2f ms %8.2f\n", "a keystroke, median", keySmall.median, keyBig.median,
           keyBig.median / keySmall.median);
    printf("%-36s %11.2f ms %11.2f ms %8.2f\n", "a keystroke, slowest", keySmall.worst, keyBig.worst,
           keyBig.worst / keySmall.worst);
    printf("(%d runs; keystrokes typing %s)\n", runs, qPrintable(kTyped.join(QStringLiteral(", "))));
    return 0;
}
