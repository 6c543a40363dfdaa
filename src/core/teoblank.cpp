/*
 * Turns a TTeoBlank into its fixed-size record and back, and moves that record to and from disk.
 * Encoder and decoder share one table of offsets and must handle the same fields with the same
 * widths. Saving encodes the record, appends the caller's tail and writes both through QSaveFile;
 * loading reads no further than the record, so a tail stays unread. File failures come back as a
 * message with the native path and a reason.
 */
#include "teoblank.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>
#include <cstring>

namespace core {

namespace {

constexpr const char* kCodePage = "windows-1251";

// Offsets of the fields in the record.
namespace at {
// These numbers are the file format, so changing one makes existing files unreadable. The name's
// length byte and 100 bytes end at 101 and the next field starts at 104. HeatingDays fills four
// bytes and each flag one byte of an eight-byte slot, and the last real ends at 248 + 8 = 256.
enum Offset : int {
    NameLength = 0,
    NameBytes = 1,
    GcalPrice = 104,
    CombinedWorksCost = 112,
    HeatingDays = 120,
    HeatLoad = 128,
    IndoorTempExisting = 136,
    IndoorTempRequired = 144,
    IndoorTempNight = 152,
    OutdoorTempAverage = 160,
    OutdoorTempColdest = 168,
    HeatingNightSetback = 176,
    NightHours = 184,
    HolidayCount = 192,
    HeatingWorksCost = 200,
    HotWaterLoad = 208,
    HotWaterTemp = 216,
    ColdWaterTempSummer = 224,
    ColdWaterTempWinter = 232,
    HotWaterNightSetback = 240,
    HotWaterWorksCost = 248,
};
} // namespace at

// The bits pass through an integer so that the byte order in the file does not depend on the
// machine: 1.0 is stored as 00 00 00 00 00 00 F0 3F. The buffer must already hold offset + 8
// bytes.
void putReal(QByteArray& bytes, int offset, double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, bytes.data() + offset);
}

// Mirror of putReal. It does not check the length itself and relies on the size test at the start
// of decodeTeoBlank.
double getReal(const QByteArray& bytes, int offset)
{
    const quint64 bits = qFromLittleEndian<quint64>(bytes.constData() + offset);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Windows-1251 bytes of a name; a character the code page cannot hold becomes "?".
QByteArray encodeName(const QString& name)
{
    QStringEncoder whole(kCodePage);
    QByteArray bytes = whole.encode(name);
    if (!whole.hasError())
        return bytes;
    // The result of the failed pass is dropped and the name encoded again piece by piece, to find
    // which characters need replacing.
    bytes.clear();
    for (int i = 0; i < name.size();) {
        // A surrogate pair is one character and is taken whole, so it gives one "?" and not two.
        const int width = (name.at(i).isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) ? 2 : 1;
        // A fresh encoder for each character, because the error state of a shared one would carry
        // over and turn the characters after a bad one into "?" as well.
        QStringEncoder one(kCodePage);
        const QByteArray piece = one.encode(QStringView(name).mid(i, width));
        bytes += (one.hasError() || piece.size() != 1) ? QByteArray("?") : piece;
        i += width;
    }
    return bytes;
}

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

QByteArray encodeTeoBlank(const TTeoBlank& b)
{
    QByteArray bytes(kTeoBlankSize, '\0');
    // The cut is made on the encoded bytes. With one byte a character it cannot split a character,
    // and it keeps the name clear of the price at 104.
    const QByteArray name = encodeName(b.ObjectName).left(kTeoNameLength);
    bytes[at::NameLength] = static_cast<char>(name.size());
    std::memcpy(bytes.data() + at::NameBytes, name.constData(), static_cast<size_t>(name.size()));
    putReal(bytes, at::GcalPrice, b.GcalPrice);
    putReal(bytes, at::CombinedWorksCost, b.CombinedWorksCost);
    qToLittleEndian(b.HeatingDays, bytes.data() + at::HeatingDays);
    putReal(bytes, at::HeatLoad, b.HeatLoad);
    putReal(bytes, at::IndoorTempExisting, b.IndoorTempExisting);
    putReal(bytes, at::IndoorTempRequired, b.IndoorTempRequired);
    putReal(bytes, at::IndoorTempNight, b.IndoorTempNight);
    putReal(bytes, at::OutdoorTempAverage, b.OutdoorTempAverage);
    putReal(bytes, at::OutdoorTempColdest, b.OutdoorTempColdest);
    bytes[at::HeatingNightSetback] = b.HeatingNightSetback ? 1 : 0;
    putReal(bytes, at::NightHours, b.NightHours);
    putReal(bytes, at::HolidayCount, b.HolidayCount);
    putReal(bytes, at::HeatingWorksCost, b.HeatingWorksCost);
    putReal(bytes, at::HotWaterLoad, b.HotWaterLoad);
    putReal(bytes, at::HotWaterTemp, b.HotWaterTemp);
    putReal(bytes, at::ColdWaterTempSummer, b.ColdWaterTempSummer);
    putReal(bytes, at::ColdWaterTempWinter, b.ColdWaterTempWinter);
    bytes[at::HotWaterNightSetback] = b.HotWaterNightSetback ? 1 : 0;
    putReal(bytes, at::HotWaterWorksCost, b.HotWaterWorksCost);
    return bytes;
}

std::optional<TTeoBlank> decodeTeoBlank(const QByteArray& bytes)
{
    // Every offset used below lies within the record, so this one test covers all the reads.
    // Longer input passes, and its extra bytes are ignored.
    if (bytes.size() < kTeoBlankSize)
        return std::nullopt;
    TTeoBlank b;
    // Without the unsigned cast a length byte of 200 would be -56 where char is signed, and the
    // minimum would keep it; with the cast it becomes 100.
    const int length = std::min<int>(static_cast<unsigned char>(bytes[at::NameLength]), kTeoNameLength);
    QStringDecoder decoder(kCodePage);
    b.ObjectName = decoder.decode(QByteArrayView(bytes).sliced(at::NameBytes, length));
    b.GcalPrice = getReal(bytes, at::GcalPrice);
    b.CombinedWorksCost = getReal(bytes, at::CombinedWorksCost);
    b.HeatingDays = qFromLittleEndian<qint32>(bytes.constData() + at::HeatingDays);
    b.HeatLoad = getReal(bytes, at::HeatLoad);
    b.IndoorTempExisting = getReal(bytes, at::IndoorTempExisting);
    b.IndoorTempRequired = getReal(bytes, at::IndoorTempRequired);
    b.IndoorTempNight = getReal(bytes, at::IndoorTempNight);
    b.OutdoorTempAverage = getReal(bytes, at::OutdoorTempAverage);
    b.OutdoorTempColdest = getReal(bytes, at::OutdoorTempColdest);
    b.HeatingNightSetback = bytes[at::HeatingNightSetback] != 0;
    b.NightHours = getReal(bytes, at::NightHours);
    b.HolidayCount = getReal(bytes, at::HolidayCount);
    b.HeatingWorksCost = getReal(bytes, at::HeatingWorksCost);
    b.HotWaterLoad = getReal(bytes, at::HotWaterLoad);
    b.HotWaterTemp = getReal(bytes, at::HotWaterTemp);
    b.ColdWaterTempSummer = getReal(bytes, at::ColdWaterTempSummer);
    b.ColdWaterTempWinter = getReal(bytes, at::ColdWaterTempWinter);
    b.HotWaterNightSetback = bytes[at::HotWaterNightSetback] != 0;
    b.HotWaterWorksCost = getReal(bytes, at::HotWaterWorksCost);
    return b;
}

Result<> saveTeoBlankFile(const QString& path, const TTeoBlank& blank, const QByteArray& after)
{
    // Filled by the two-argument arg(), which replaces both markers in one pass, so a path that
    // itself contains "%2" is left as it is.
    const QString failed = QStringLiteral("Не удалось сохранить заготовку в файл \"%1\": %2");
    // The record goes to a new file that replaces the old one only when it is complete.
    // Unbuffered, so that a short write (a full disk) shows here and not after the commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(failed.arg(nativePath(path), file.errorString()));
    // Record and tail are written and committed as one, so a file cannot end up with a new record
    // and an old tail.
    const QByteArray bytes = encodeTeoBlank(blank) + after;
    // A write may take fewer bytes than offered, so the loop goes on from where the last one
    // stopped. Zero counts as a failure too, otherwise the loop could spin without progress.
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            // Kept before the cancelled commit, which may replace the error text with its own.
            const QString reason = file.errorString();
            file.cancelWriting();
            file.commit(); // removes the unfinished new file
            return fail(failed.arg(nativePath(path), reason));
        }
        written += n;
    }
    if (!file.commit())
        return fail(failed.arg(nativePath(path), file.errorString()));
    return {};
}

Result<TTeoBlank> loadTeoBlankFile(const QString& path)
{
    const QString failed = QStringLiteral("Не удалось загрузить заготовку из файла \"%1\": %2");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(failed.arg(nativePath(path), file.errorString()));
    QByteArray bytes;
    // One read may return less than asked for. An empty piece means the end of the file or an
    // error, and the test after the loop tells them apart.
    while (bytes.size() < kTeoBlankSize) {
        const QByteArray piece = file.read(kTeoBlankSize - bytes.size());
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    // Tested before the length, so that a failed read is reported with the system's reason and not
    // as a file that is too short.
    if (file.error() != QFileDevice::NoError)
        return fail(failed.arg(nativePath(path), file.errorString()));
    const std::optional<TTeoBlank> read = decodeTeoBlank(bytes);
    if (!read)
        return fail(failed.arg(nativePath(path),
                               QStringLiteral("файл короче %1 байт (в нем %2 байт), это не заготовка ТЭО")
                                   .arg(kTeoBlankSize)
                                   .arg(bytes.size())));
    return *read;
}

} // namespace core
