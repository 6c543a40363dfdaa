// Blank files of the feasibility study: the 256-byte record, its names in Windows-1251,
// short and long files, and a failed write that must not destroy the blank on disk.

#include "core/teo.h"
#include "core/teoblank.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

using core::TTeoBlank;

namespace {

// The record that reading the window's defaults in mode 3 gives.
TTeoBlank defaultBlank()
{
    TTeoBlank b;
    b.ObjectName = QStringLiteral("г. Город  ул. Улица д. 10");
    b.GcalPrice = 1606.29;
    b.CombinedWorksCost = 573.82;
    b.HeatingDays = 220;
    b.HeatLoad = 0.15;
    b.IndoorTempExisting = 26;
    b.IndoorTempRequired = 22;
    b.IndoorTempNight = 16;
    b.OutdoorTempAverage = -4.6;
    b.OutdoorTempColdest = -27;
    b.HeatingNightSetback = true;
    b.NightHours = 16;
    b.HolidayCount = 16;
    b.HeatingWorksCost = 573.81;
    b.HotWaterLoad = 0.11;
    b.HotWaterTemp = 55;
    b.ColdWaterTempSummer = 15;
    b.ColdWaterTempWinter = 5;
    b.HotWaterNightSetback = true;
    b.HotWaterWorksCost = 573.83;
    return b;
}

double realAt(const QByteArray& bytes, int offset)
{
    const quint64 bits = qFromLittleEndian<quint64>(bytes.constData() + offset);
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace

class TestTeoBlank : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layout_data();
    void layout();
    void nameAndPadding();
    void roundTrip();
    void names_data();
    void names();
    void nameLengthAbove100();
    void flagsAndPadding();
    void fileLengths_data();
    void fileLengths();
    void missingFile();
    void failedWriteKeepsOldBlank();
    void unwritableFolder();
};

void TestTeoBlank::layout_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<double>("value");
    QTest::newRow("GcalPrice") << 104 << 1606.29;
    QTest::newRow("CombinedWorksCost") << 112 << 573.82;
    QTest::newRow("HeatLoad") << 128 << 0.15;
    QTest::newRow("IndoorTempExisting") << 136 << 26.0;
    QTest::newRow("IndoorTempRequired") << 144 << 22.0;
    QTest::newRow("IndoorTempNight") << 152 << 16.0;
    QTest::newRow("OutdoorTempAverage") << 160 << -4.6;
    QTest::newRow("OutdoorTempColdest") << 168 << -27.0;
    QTest::newRow("NightHours") << 184 << 16.0;
    QTest::newRow("HolidayCount") << 192 << 16.0;
    QTest::newRow("HeatingWorksCost") << 200 << 573.81;
    QTest::newRow("HotWaterLoad") << 208 << 0.11;
    QTest::newRow("HotWaterTemp") << 216 << 55.0;
    QTest::newRow("ColdWaterTempSummer") << 224 << 15.0;
    QTest::newRow("ColdWaterTempWinter") << 232 << 5.0;
    QTest::newRow("HotWaterWorksCost") << 248 << 573.83;
}

void TestTeoBlank::layout()
{
    QFETCH(int, offset);
    QFETCH(double, value);
    const QByteArray bytes = core::encodeTeoBlank(defaultBlank());
    QCOMPARE(bytes.size(), 256);
    QCOMPARE(realAt(bytes, offset), value);
}

void TestTeoBlank::nameAndPadding()
{
    const QByteArray bytes = core::encodeTeoBlank(defaultBlank());
    QCOMPARE(static_cast<unsigned char>(bytes[0]), 25);
    // "г. Город  ул. Улица д. 10" in Windows-1251.
    const QByteArray name = QByteArray::fromHex("e32e20c3eef0eee42020f3eb2e20d3ebe8f6e020e42e203130");
    QCOMPARE(bytes.mid(1, 25), name);
    QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 120), 220);
    QCOMPARE(static_cast<int>(bytes[176]), 1);
    QCOMPARE(static_cast<int>(bytes[240]), 1);
}

void TestTeoBlank::roundTrip()
{
    TTeoBlank b = defaultBlank();
    b.HeatingDays = -7;
    b.HeatLoad = 0.8598;
    b.HeatingNightSetback = false;
    const auto back = core::decodeTeoBlank(core::encodeTeoBlank(b));
    QVERIFY(back);
    QVERIFY(*back == b);
    QVERIFY(*core::decodeTeoBlank(core::encodeTeoBlank(TTeoBlank())) == TTeoBlank());
}

void TestTeoBlank::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("empty") << QString() << QByteArray() << QString();
    QTest::newRow("yo and euro") << QStringLiteral("ё€") << QByteArray("\xb8\x88") << QStringLiteral("ё€");
    QTest::newRow("outside the code page") << QStringLiteral("a✓b😀c") << QByteArray("a?b?c") << QStringLiteral("a?b?c");
    QTest::newRow("100 letters") << QString(100, QChar(u'Щ')) << QByteArray(100, '\xd9') << QString(100, QChar(u'Щ'));
    QTest::newRow("cut to 100 bytes") << QString(120, QChar(u'ш')) << QByteArray(100, '\xf8') << QString(100, QChar(u'ш'));
}

void TestTeoBlank::names()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, readBack);
    TTeoBlank b;
    b.ObjectName = name;
    const QByteArray record = core::encodeTeoBlank(b);
    QCOMPARE(record.size(), 256);
    QCOMPARE(static_cast<int>(static_cast<unsigned char>(record[0])), bytes.size());
    QCOMPARE(record.mid(1, bytes.size()), bytes);
    QCOMPARE(realAt(record, 104), 0.0);
    QCOMPARE(core::decodeTeoBlank(record)->ObjectName, readBack);
}

void TestTeoBlank::nameLengthAbove100()
{
    QByteArray record = core::encodeTeoBlank(defaultBlank());
    record[0] = static_cast<char>(255);
    for (int i = 1; i <= 100; ++i)
        record[i] = static_cast<char>(0xC0 + (i % 32)); // А..Я
    record[101] = 'X'; // padding: never part of the name
    const auto b = core::decodeTeoBlank(record);
    QVERIFY(b);
    QCOMPARE(b->ObjectName.size(), 100);
    QCOMPARE(b->ObjectName.at(0), QChar(u'Б'));
    QVERIFY(!b->ObjectName.contains('X'));
    QCOMPARE(b->GcalPrice, 1606.29);
}

void TestTeoBlank::flagsAndPadding()
{
    QByteArray record = core::encodeTeoBlank(defaultBlank());
    record[176] = 0;
    record[240] = 7; // any byte but 0 is on
    for (int i : {101, 102, 103, 124, 125, 126, 127, 177, 183, 241, 247})
        record[i] = static_cast<char>(0xEE);
    const auto b = core::decodeTeoBlank(record);
    QVERIFY(!b->HeatingNightSetback);
    QVERIFY(b->HotWaterNightSetback);
    QCOMPARE(b->HeatingDays, 220);
    QCOMPARE(b->NightHours, 16.0);
    QCOMPARE(b->HotWaterWorksCost, 573.83);
}

void TestTeoBlank::fileLengths_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("loads");
    QTest::newRow("exactly 256") << 256 << true;
    QTest::newRow("300 bytes") << 300 << true;
    QTest::newRow("255 bytes") << 255 << false;
    QTest::newRow("200 bytes") << 200 << false;
    QTest::newRow("empty") << 0 << false;
}

void TestTeoBlank::fileLengths()
{
    QFETCH(int, size);
    QFETCH(bool, loads);
    QTemporaryDir dir;
    const QString path = dir.filePath("blank.teo");
    QByteArray bytes = core::encodeTeoBlank(defaultBlank()) + QByteArray(44, '\x7f');
    bytes.truncate(size);
    writeFile(path, bytes);

    const core::Result<TTeoBlank> loaded = core::loadTeoBlankFile(path);
    const QString error = loaded.reason();
    QCOMPARE(loaded.ok(), loads);
    if (loads) {
        QVERIFY(loaded.value() == defaultBlank());
        QVERIFY(error.isEmpty());
    } else {
        QVERIFY(error.contains(QStringLiteral("256 байт")));
        QVERIFY(error.contains(QStringLiteral("blank.teo")));
    }
}

void TestTeoBlank::missingFile()
{
    QTemporaryDir dir;
    const core::Result<TTeoBlank> loaded = core::loadTeoBlankFile(dir.filePath("none.teo"));
    QVERIFY(!loaded);
    const QString error = loaded.reason();
    QVERIFY(error.contains(QStringLiteral("none.teo")));
    QVERIFY2(error.contains(QStringLiteral("No such file"), Qt::CaseInsensitive), qPrintable(error));
}

void TestTeoBlank::failedWriteKeepsOldBlank()
{
    // The file-size limit of the process makes every write past 100 bytes fail (like a full
    // disk), for the superuser as well.
    QTemporaryDir dir;
    const QString path = dir.filePath("object.teo");
    const QByteArray old = core::encodeTeoBlank(defaultBlank());
    writeFile(path, old);

    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    TTeoBlank other;
    other.ObjectName = QStringLiteral("новый");
    const core::Result<> limited = core::saveTeoBlankFile(path, other);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!limited);
    QVERIFY(limited.reason().contains(QStringLiteral("object.teo")));
    QCOMPARE(readFile(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"object.teo"}); // no leftovers

    // Without the limit the same save replaces the blank.
    const core::Result<> unlimited = core::saveTeoBlankFile(path, other);
    QVERIFY(unlimited);
    QCOMPARE(unlimited.reason(), QString());
    QCOMPARE(readFile(path), core::encodeTeoBlank(other));
}

void TestTeoBlank::unwritableFolder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("missing/folder/object.teo");
    const core::Result<> saved = core::saveTeoBlankFile(path, defaultBlank());
    QVERIFY(!saved);
    QVERIFY(saved.reason().contains(QStringLiteral("object.teo")));
    QVERIFY(!QFile::exists(path));
}

QTEST_GUILESS_MAIN(TestTeoBlank)
#include "tst_teoblank.moc"
