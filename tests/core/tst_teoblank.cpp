// Blank files of the feasibility study: the 256-byte record, its names in Windows-1251,
// short and long files, and a failed write that must not destroy the blank on disk.

#include "core/teo/teo.h"
#include "core/teo/teoblank.h"
#include "core/teo/teoblanktail.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <csignal>
#include <limits>
#include <cstring>
#include <sys/resource.h>

using core::TTeoBlank;

namespace {

// The record that reading the window's defaults in mode 3 gives.
TTeoBlank defaultBlank()
{
    // The three works costs differ by 0.01 (573.81, 573.82, 573.83), so an encoder or decoder that
    // swaps two of them fails the offset checks instead of passing by coincidence.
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

// Reads the eight-byte little-endian real at `offset`. The bits go through an integer and memcpy,
// so neither the host's byte order nor the alignment of the buffer matters. The caller keeps
// offset + 8 within the array, as no bounds are checked here.
double realAt(const QByteArray& bytes, int offset)
{
    const quint64 bits = qFromLittleEndian<quint64>(bytes.constData() + offset);
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// The file is closed when `f` goes out of scope, so the bytes are on disk before the caller loads
// them. A failed check here marks the test as failed but returns from this helper alone; the
// calling test carries on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A file that cannot be opened gives an empty array, the same as an empty file. The callers
// compare the result with a 256-byte record, so either case fails their comparison.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace

// Qt Test runs these slots in the order of declaration and calls each `_data` slot to fill the
// table for the slot of the same name. The tests share no state: each builds its own records, and
// those that need files make their own temporary folder, so they can be run singly.
class TestTeoBlank : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layout_data();
    void layout();
    void nameAndPadding();
    void roundTrip();
    void names_data();
    void names();
    void handMadeRecordLoads();
    void recordChecks_data();
    void recordChecks();
    void flagsAndPadding();
    void charactersBlankCannotKeep_data();
    void charactersBlankCannotKeep();
    void nameQuestionNamesCharacters();
    void outOfRangeRecordNotSaved();
    void fileLengths_data();
    void fileLengths();
    void missingFile();
    void failedWriteKeepsOldBlank();
    void unwritableFolder();
    void tailKeepsBuildingType_data();
    void tailKeepsBuildingType();
    void blankFileKeepsBuildingType();
};

// Every real starts at a multiple of 8. The name's length byte and 100 bytes end at 100, so three
// bytes of padding bring the price to 104. The gaps in this table, 120, 176 and 240, hold the
// whole number of days and the two flags, which nameAndPadding() checks; the last real ends at 248
// + 8 = 256.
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
    // The length goes through unsigned char because plain char may be signed. It counts bytes of
    // the code page, one per letter here, not the bytes of the UTF-8 source.
    QCOMPARE(static_cast<unsigned char>(bytes[0]), 25);
    // "г. Город  ул. Улица д. 10" in Windows-1251.
    const QByteArray name = QByteArray::fromHex("e32e20c3eef0eee42020f3eb2e20d3ebe8f6e020e42e203130");
    QCOMPARE(bytes.mid(1, 25), name);
    // The days are a four-byte integer among eight-byte reals, so realAt() cannot read them; bytes
    // 124 to 127 are padding up to the next real.
    QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 120), 220);
    QCOMPARE(static_cast<int>(bytes[176]), 1);
    QCOMPARE(static_cast<int>(bytes[240]), 1);
}

void TestTeoBlank::roundTrip()
{
    TTeoBlank b = defaultBlank();
    // 366 is the largest number of days a record may hold, so the round trip also covers that
    // limit.
    b.HeatingDays = 366;
    b.HeatLoad = 0.8598;
    b.HeatingNightSetback = false;
    const auto back = core::decodeTeoBlank(core::encodeTeoBlank(b));
    QVERIFY(back);
    QVERIFY(*back == b);
    // A blank with no field filled in must pass the record's checks too, or it could not be read
    // back.
    QVERIFY(*core::decodeTeoBlank(core::encodeTeoBlank(TTeoBlank())) == TTeoBlank());
}

void TestTeoBlank::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("empty") << QString() << QByteArray() << QString();
    // Both characters lie outside ASCII and have one byte each in Windows-1251, B8 and 88, so they
    // must come back unchanged.
    QTest::newRow("yo and euro") << QStringLiteral("ё€") << QByteArray("\xb8\x88") << QStringLiteral("ё€");
    // The emoji is two UTF-16 units in a QString but must give one "?": six units in, five bytes
    // out.
    QTest::newRow("outside the code page") << QStringLiteral("a✓b😀c") << QByteArray("a?b?c") << QStringLiteral("a?b?c");
    QTest::newRow("100 letters") << QString(100, QChar(u'Щ')) << QByteArray(100, '\xd9') << QString(100, QChar(u'Щ'));
    // The length byte must say 100, not 120, since the test compares it with the size of the
    // expected bytes.
    QTest::newRow("cut to 100 bytes") << QString(120, QChar(u'ш')) << QByteArray(100, '\xf8')
                                      << QString(100, QChar(u'ш'));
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
    // The price was never set, so it must still be zero. Without the cut, a name of 120 bytes
    // would fill bytes 1 to 120 and overwrite the price at 104.
    QCOMPARE(realAt(record, 104), 0.0);
    QCOMPARE(core::decodeTeoBlank(record)->ObjectName, readBack);
}

// A record laid out field by field as any writer of this layout may write it: padding and
// unused name bytes hold whatever was in memory.
QByteArray handMadeRecord()
{
    // Filling with 0xCC first leaves junk in all bytes not set below, so a decoder that reads past
    // the name's length or takes padding into a value gives a wrong result.
    QByteArray r(256, '\xcc');
    const QByteArray name = QByteArray::fromHex("d8eaeeebe0"); // "Школа"
    r[0] = static_cast<char>(name.size());
    r.replace(1, name.size(), name);
    const auto real = [&](int at, double v) {
        quint64 bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        qToLittleEndian(bits, r.data() + at);
    };
    real(104, 2100.5);
    real(112, 700);
    qToLittleEndian<qint32>(366, r.data() + 120);
    // Each value is derived from its own offset, so a field read from the wrong place shows it:
    // the real at 248 becomes -124. Offset 184 is left out because the night hours must be whole
    // and from 0 to 24, which -92 is not.
    for (int at : {128, 136, 144, 152, 160, 168, 192, 200, 208, 216, 224, 232, 248})
        real(at, -0.5 * at);
    // The flags must be written explicitly, as the 0xCC of the fill is neither 0 nor 1 and would
    // be refused. They differ from each other so that a swap of the two is noticed.
    r[176] = 1;
    real(184, 24);
    r[240] = 0;
    return r;
}

void TestTeoBlank::handMadeRecordLoads()
{
    // The record was not made by encodeTeoBlank(), so a wrong offset shared by the encoder and the
    // decoder, which roundTrip() would let pass, is caught here.
    const auto b = core::decodeTeoBlank(handMadeRecord());
    QVERIFY(b);
    QCOMPARE(b->ObjectName, QStringLiteral("Школа"));
    QCOMPARE(b->GcalPrice, 2100.5);
    QCOMPARE(b->HeatingDays, 366);
    QCOMPARE(b->NightHours, 24.0);
    QVERIFY(b->HeatingNightSetback);
    QVERIFY(!b->HotWaterNightSetback);
    QCOMPARE(b->HotWaterWorksCost, -124.0);
    QCOMPARE(core::teoBlankRecordDefect(handMadeRecord()), QString());
}

// What makes bytes no blank, each at its boundary; the defect names what is wrong.
void TestTeoBlank::recordChecks_data()
{
    // Each row gives bytes to write over a good record at `offset`, so a refusal can come from
    // that one change alone.
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("defect"); // empty: still a blank
    const auto real = [](double v) {
        QByteArray bytes(8, '\0');
        quint64 bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        qToLittleEndian(bits, bytes.data());
        return bytes;
    };
    const auto whole = [](qint32 v) {
        QByteArray bytes(4, '\0');
        qToLittleEndian(v, bytes.data());
        return bytes;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("name of 0") << 0 << QByteArray(1, '\0') << QString();
    QTest::newRow("name of 100") << 0 << QByteArray(1, char(100)) << QString();
    QTest::newRow("name of 101") << 0 << QByteArray(1, char(101)) << QStringLiteral("длина названия объекта 101");
    // The message must show 255, not -1, so the length byte has to be read as unsigned.
    QTest::newRow("name of 255") << 0 << QByteArray(1, char(255)) << QStringLiteral("длина названия объекта 255");
    QTest::newRow("heating flag 0") << 176 << QByteArray(1, '\0') << QString();
    QTest::newRow("heating flag 2") << 176 << QByteArray(1, char(2)) << QStringLiteral("равен 2, а не 0 или 1");
    QTest::newRow("hot-water flag 255") << 240 << QByteArray(1, char(255)) << QStringLiteral("равен 255");
    QTest::newRow("NaN price") << 104 << real(nan) << QStringLiteral("байта 104 не является конечным числом");
    QTest::newRow("infinite load") << 208 << real(-inf) << QStringLiteral("байта 208");
    QTest::newRow("NaN last cost") << 248 << real(nan) << QStringLiteral("байта 248");
    // This temperature is checked for being finite and not for a sensible range, so 1e308 is still
    // accepted.
    QTest::newRow("huge but finite") << 136 << real(1e308) << QString();
    QTest::newRow("0 days") << 120 << whole(0) << QString();
    QTest::newRow("366 days") << 120 << whole(366) << QString();
    QTest::newRow("367 days") << 120 << whole(367) << QStringLiteral("отопительного периода 367 сут.");
    QTest::newRow("-1 days") << 120 << whole(-1) << QStringLiteral("отопительного периода -1 сут.");
    QTest::newRow("0 hours") << 184 << real(0) << QString();
    QTest::newRow("24 hours") << 184 << real(24) << QString();
    // The expected text has a decimal comma, so the message must not print the number as 24.5.
    QTest::newRow("24,5 hours") << 184 << real(24.5) << QStringLiteral("ночного снижения 24,5 не целое");
    QTest::newRow("16,5 hours") << 184 << real(16.5) << QStringLiteral("16,5 не целое");
    QTest::newRow("-1 hours") << 184 << real(-1) << QStringLiteral("-1 не целое от 0 до 24");
    // NaN is also no whole number from 0 to 24, but the defect expected is the one that names the
    // byte, so the check for a finite number has to come before the range check.
    QTest::newRow("NaN hours") << 184 << real(nan) << QStringLiteral("байта 184");
    QTest::newRow("padding") << 101 << QByteArray(3, '\xff') << QString();
}

void TestTeoBlank::recordChecks()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, value);
    QFETCH(QString, defect);
    QByteArray record = core::encodeTeoBlank(defaultBlank());
    // The bytes replaced and the new ones are equal in number, so the record stays 256 bytes long
    // and no later field moves.
    record.replace(offset, value.size(), value);
    const QString found = core::teoBlankRecordDefect(record);
    // An empty expected text needs its own branch: contains() is true for an empty string, so a
    // good record wrongly reported as defective would otherwise pass.
    QVERIFY2(defect.isEmpty() ? found.isEmpty() : found.contains(defect), qPrintable(found));
    // Decoding must refuse exactly the records for which a defect is named, so the two functions
    // cannot drift apart unnoticed.
    QCOMPARE(core::decodeTeoBlank(record).has_value(), defect.isEmpty());
}

void TestTeoBlank::flagsAndPadding()
{
    QByteArray record = core::encodeTeoBlank(defaultBlank());
    record[176] = 0;
    record[240] = 1;
    // The bytes next to the values are the telling ones. If the days were read as eight bytes, 124
    // to 127 would spoil the 220; if the heating flag were read wider than one byte, 177 would
    // turn its 0 into something else.
    for (int i : {101, 102, 103, 124, 125, 126, 127, 177, 183, 241, 247})
        record[i] = static_cast<char>(0xEE);
    // The name has 25 bytes and fills 1 to 25, so byte 26 is the first one the decoder must leave
    // alone.
    record[26] = 'X'; // an unused name byte
    const auto b = core::decodeTeoBlank(record);
    QVERIFY(b);
    QVERIFY(!b->HeatingNightSetback);
    QVERIFY(b->HotWaterNightSetback);
    QCOMPARE(b->ObjectName, defaultBlank().ObjectName);
    QCOMPARE(b->HeatingDays, 220);
    QCOMPARE(b->NightHours, 16.0);
    QCOMPARE(b->HotWaterWorksCost, 573.83);
}

// The characters a blank cannot keep, as the save names them: each once, in order; a
// character that reads back as itself is kept.
void TestTeoBlank::charactersBlankCannotKeep_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("lost");
    QTest::newRow("default name") << QStringLiteral("г. Город  ул. Улица д. 10") << QStringList();
    QTest::newRow("code page signs") << QStringLiteral("№ «Солнышко» — ёЁ€") << QStringList();
    // The space between the lost characters is kept and so not listed, and the emoji is expected
    // as one entry although it takes two UTF-16 units.
    QTest::newRow("from the field") << QStringLiteral("Ω≥ƒ 😀") << QStringList{"Ω", "≥", "ƒ", QStringLiteral("😀")};
    QTest::newRow("each once") << QStringLiteral("a✓b✓c✓") << QStringList{"✓"};
    // Accented Latin letters are reported as lost; they are not quietly turned into "e" and "u".
    QTest::newRow("latin accents") << QStringLiteral("Café Zürich") << QStringList{"é", "ü"};
}

void TestTeoBlank::charactersBlankCannotKeep()
{
    QFETCH(QString, name);
    QFETCH(QStringList, lost);
    QCOMPARE(core::charactersBlankCannotKeep(name), lost);
    // The record writes "?" for exactly these characters.
    TTeoBlank b;
    b.ObjectName = name;
    const TTeoBlank back = *core::decodeTeoBlank(core::encodeTeoBlank(b));
    QString expected = name;
    // Every occurrence is replaced, although the list names a character once: "a✓b✓c✓" becomes
    // "a?b?c?". An emoji is replaced as a pair, giving a single "?".
    for (const QString& character : lost)
        expected.replace(character, QStringLiteral("?"));
    QCOMPARE(back.ObjectName, expected);
}

// The question must list the lost characters in the given order, each in its own quotes, and also
// show the "?" that will stand in their place.
void TestTeoBlank::nameQuestionNamesCharacters()
{
    const QString question = core::nameCharactersLostQuestion({"Ω", "≥", QStringLiteral("😀")});
    QVERIFY2(question.contains(QStringLiteral("«Ω», «≥», «😀»")), qPrintable(question));
    QVERIFY(question.contains(QStringLiteral("\"?\"")));
}

void TestTeoBlank::fileLengths_data()
{
    // 256 is the least size that loads. Bytes after the record do not stop it from loading, even
    // when they are no valid tail.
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
    // 256 bytes of record and 44 of filler make 300, the longest row; truncating gives the shorter
    // ones. At 255 the record lacks just its last byte.
    QByteArray bytes = core::encodeTeoBlank(defaultBlank()) + QByteArray(44, '\x7f');
    bytes.truncate(size);
    writeFile(path, bytes);

    const core::Result<TTeoBlank> loaded = core::loadTeoBlankFile(path);
    // The reason is taken before the outcome is known, because a successful load must leave it
    // empty.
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
    // The reason must carry the system's own explanation besides the file name, so the user can
    // tell a missing file from a damaged one.
    QVERIFY2(error.contains(QStringLiteral("No such file"), Qt::CaseInsensitive), qPrintable(error));
}

void TestTeoBlank::failedWriteKeepsOldBlank()
{
    // The file-size limit of the process makes every write past 100 bytes fail (like a full
    // disk), for the superuser as well.
    QTemporaryDir dir;
    const QString path = dir.filePath("object.teo");
    const QByteArray old = core::encodeTeoBlank(defaultBlank());
    // The old blank has to be written before the limit is set, as its 256 bytes would themselves
    // exceed the 100 allowed.
    writeFile(path, old);

    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write exceeds the limit. With the signal ignored,
    // the write returns an error instead, which is what the save has to handle.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Lowering the soft limit alone lets an ordinary user raise it again afterwards; a lowered
    // hard limit could not be restored without privileges.
    small.rlim_cur = 100;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    TTeoBlank other;
    other.ObjectName = QStringLiteral("новый");
    const core::Result<> limited = core::saveTeoBlankFile(path, other);
    // The limit and the handler are put back before the checks, because a failed QVERIFY returns
    // from the slot at once and would leave the later tests running under the limit.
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

// A record the load would refuse is not written: the file on disk stays.
void TestTeoBlank::outOfRangeRecordNotSaved()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("object.teo");
    const QByteArray old = core::encodeTeoBlank(defaultBlank());
    writeFile(path, old);
    TTeoBlank b = defaultBlank();
    // The days are the one value out of range, so the refusal must come from them; the message is
    // expected to give both the 400 and the permitted range.
    b.HeatingDays = 400;
    const core::Result<> saved = core::saveTeoBlankFile(path, b);
    QVERIFY(!saved);
    QVERIFY(saved.reason().contains(QStringLiteral("object.teo")));
    QVERIFY2(saved.reason().contains(QStringLiteral("400 сут. не от 0 до 366")), qPrintable(saved.reason()));
    QCOMPARE(readFile(path), old);
}

void TestTeoBlank::unwritableFolder()
{
    QTemporaryDir dir;
    // Neither folder exists. The save must report this with the file's name and must not create
    // the path.
    const QString path = dir.filePath("missing/folder/object.teo");
    const core::Result<> saved = core::saveTeoBlankFile(path, defaultBlank());
    QVERIFY(!saved);
    QVERIFY(saved.reason().contains(QStringLiteral("object.teo")));
    QVERIFY(!QFile::exists(path));
}

// The tail, version 2, keeps the building type in the byte at 28 (offset 284 of the file);
// a version-1 tail and a blank without a tail are of a public building; another byte is refused.
void TestTeoBlank::tailKeepsBuildingType_data()
{
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<int>("building");

    // The three figures differ and one is negative, so a swapped or unsigned field would show when
    // they are compared after decoding.
    const core::TeoEconomics economics{8.5, -3, 25};
    const QByteArray residential = core::encodeTeoTail({economics, core::TeoBuilding::Residential});
    QByteArray firstVersion = core::encodeTeoTail({economics, core::TeoBuilding::Public});
    // The version is a 16-bit little-endian number at byte 4 of the tail. The older and the newer
    // tail are made by changing this number alone, so it is what decides between acceptance and
    // refusal.
    qToLittleEndian<quint16>(1, firstVersion.data() + 4);
    QByteArray badByte = residential;
    // The types in use are 0 for public and 1 for residential, so 2 is the first value that must
    // be refused.
    badByte[28] = 2;
    QByteArray thirdVersion = residential;
    qToLittleEndian<quint16>(3, thirdVersion.data() + 4);

    QTest::newRow("version 2, residential") << residential << true << 1;
    QTest::newRow("version 2, public") << core::encodeTeoTail({economics, core::TeoBuilding::Public}) << true << 0;
    QTest::newRow("version 1") << firstVersion << true << 0;
    // The building of a refused row is a filler: the test returns before comparing it.
    QTest::newRow("type byte 2 refused") << badByte << false << 0;
    QTest::newRow("version 3 refused") << thirdVersion << false << 0;
}

void TestTeoBlank::tailKeepsBuildingType()
{
    QFETCH(QByteArray, tail);
    QFETCH(bool, loads);
    QFETCH(int, building);
    QCOMPARE(tail.size(), core::kTeoTailSize);
    const std::optional<core::TeoTail> decoded = core::decodeTeoTail(tail);
    QCOMPARE(decoded.has_value(), loads);
    // A refused tail has no value to look at, so its rows end here.
    if (!loads)
        return;
    QCOMPARE(static_cast<int>(decoded->building), building);
    // The inner parentheses keep the macro from taking the commas inside the braces as separators
    // of its own arguments.
    QCOMPARE(decoded->economics, (core::TeoEconomics{8.5, -3, 25}));
}

// The file: 288 bytes, the type at offset 284; a file of the record alone loads as a public building.
void TestTeoBlank::blankFileKeepsBuildingType()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("residential.teo");
    core::TTeoBlank blank;
    blank.HeatingDays = 220;
    blank.NightHours = 5;
    // The tail is handed over already encoded and goes right after the record: 256 + 32 = 288
    // bytes.
    QVERIFY(core::saveTeoBlankFile(path, blank, core::encodeTeoTail({{}, core::TeoBuilding::Residential})));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The same QFile is opened again for writing below, and opening a file that is still open
    // fails.
    file.close();
    QCOMPARE(bytes.size(), 288);
    QCOMPARE(bytes.at(284), char(1));
    // Byte 4 of the tail is byte 256 + 4 = 260 of the file, and the type at 28 is byte 284.
    QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 260), quint16(2));
    const core::Result<core::TeoTail> tail = core::loadTeoTail(path);
    QVERIFY(tail);
    QCOMPARE(tail.value().building, core::TeoBuilding::Residential);

    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.left(core::kTeoBlankSize));
    // Closing flushes the buffered bytes; loadTeoTail() opens the file by its path and might
    // otherwise find it still empty.
    file.close();
    const core::Result<core::TeoTail> alone = core::loadTeoTail(path);
    // A file without a tail is not an error: the load succeeds and gives a public building.
    QVERIFY(alone);
    QCOMPARE(alone.value().building, core::TeoBuilding::Public);
}

// The tests need no window, so a QCoreApplication is enough and they run without a display. The
// .moc is included below because the class with Q_OBJECT is declared in this source and not in a
// header.
QTEST_GUILESS_MAIN(TestTeoBlank)
#include "tst_teoblank.moc"
