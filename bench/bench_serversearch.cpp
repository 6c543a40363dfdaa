// Finding an object as one types, in the team's database on a PostgreSQL server over the
// loopback: 100 000 objects (and 10 for the ratio), each keystroke of a few searches timed as
// the objects window runs it (the first page of ObjectStore::findObjects() with the text typed
// so far, the rows a window shows and a screen more). Prints the median and the slowest
// keystroke of each search, and the time of the first page of every object.
//
// Needs a server prepared as the tests' (scripts/pgtest.sh):
//   bash scripts/pgtest.sh start /tmp/pgbench --fresh
//   PODBOR_TEST_PG_DIR=/tmp/pgbench build-bench/bench/bench_serversearch
//   bash scripts/pgtest.sh stop /tmp/pgbench

#include "pgtestserver.h"
#include "store/objectstore.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The rows a keystroke fetches: what the objects window shows, and a screen more.
constexpr int kPage = 100;

// Fills the new database with `count` objects named, placed and ordered as a sales
// department's are (eight kinds of building, 500 streets, 1 000 customers).
void fill(const pgtest::Server& server, const QString& database, int count)
{
    const QString failure = pgtest::runAsSuperuser(
        server, database,
        {QStringLiteral(
             "INSERT INTO podbor.objects (name, address, customer, contact, notes, search_text, created, changed, "
             "change_order) "
             "SELECT n, a, c, '', '', lower(n || E'\\n' || a || E'\\n' || c), t, t, i FROM ("
             "SELECT (ARRAY['Школа', 'Котельная', 'Жилой дом', 'Больница', 'Детский сад', 'Поликлиника', 'ЦТП', "
             "'Бассейн'])[1 + i % 8] || ' № ' || i AS n, "
             "'ул. ' || (ARRAY['Садовая', 'Ленина', 'Мира', 'Заводская', 'Школьная'])[1 + i % 5] || ' ' || (i % 100) "
             "|| ', д. ' || (i % 97) AS a, "
             "'ООО «Теплосеть-' || (i % 1000) || '»' AS c, "
             "to_char(timestamp '2020-01-01' + i * interval '1 minute', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"') AS t, i "
             "FROM generate_series(1, %1) AS i) AS made")
             .arg(count),
         QStringLiteral("ANALYZE podbor.objects")});
    if (!failure.isEmpty())
        qFatal("not filled: %s", qPrintable(failure));
}

struct Figures {
    double median;
    double slowest;
    qsizetype rows; // found by the last keystroke
};

Figures typed(const store::ObjectStore& objects, const QString& text, int rounds)
{
    std::vector<double> times;
    qsizetype rows = 0;
    for (int round = 0; round < rounds; ++round)
        for (int length = 1; length <= text.size(); ++length) {
            QElapsedTimer clock;
            clock.start();
            const auto found = objects.findObjects(text.left(length), 0, kPage);
            times.push_back(double(clock.nsecsElapsed()) / 1e6);
            if (!found)
                qFatal("%s", qPrintable(found.reason()));
            rows = found->objects.size();
        }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back(), rows};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const pgtest::Server server = pgtest::server();
    if (!server.isValid()) {
        std::fprintf(stderr, "PODBOR_TEST_PG_DIR names no test server (scripts/pgtest.sh start DIR)\n");
        return 2;
    }
    const QStringList searches = {QStringLiteral("школа № 4711"), QStringLiteral("садовая 7"),
                                  QStringLiteral("теплосеть-99"), QStringLiteral("больница")};
    double ratioBase = 0;
    for (const int count : {10, 100000}) {
        const QString database = pgtest::newDatabase(server);
        auto opened = store::openObjectStore(pgtest::location(server, database, server.adminLogin));
        if (!opened)
            qFatal("%s", qPrintable(opened.reason()));
        fill(server, database, count);
        const store::ObjectStore& objects = **opened;
        std::printf("%d objects\n", count);
        double worst = 0;
        for (const QString& search : searches) {
            const Figures figures = typed(objects, search, 5);
            worst = std::max(worst, figures.median);
            std::printf("  \"%s\": a keystroke %.2f ms (median), %.2f ms (slowest); %lld found\n", qPrintable(search),
                        figures.median, figures.slowest, static_cast<long long>(figures.rows));
        }
        const Figures all = typed(objects, QStringLiteral(" "), 5);
        std::printf("  the first page of every object (a blank): %.2f ms (median); %lld rows\n", all.median,
                    static_cast<long long>(all.rows));
        if (count == 10)
            ratioBase = worst;
        else
            std::printf("  slowest search's median keystroke, 100 000 / 10 objects: %.1fx\n", worst / ratioBase);
    }
    return 0;
}
