/*
 * Turns a study record into a fixed 256-byte block and back, and moves that block to and from
 * disk. Encoding and decoding share one table of offsets, and teoBlankRecordDefect guards both
 * directions: a save checks the bytes it has just encoded, a load the bytes it has just read.
 * Names pass through codePageByte one character at a time, so the characters reported as lost are
 * judged by the same test that writes them as a question mark. The building type is not in this
 * block; it travels in the bytes a save appends.
 */
#include "core/teo/teoblank.h"

#include "core/base/numbers.h"
#include "core/teo/blankreals.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace core {

namespace {

constexpr const char* kCodePage = "windows-1251";

// Offsets of the fields in the record.
namespace at {
// These numbers are the file format, so changing one makes existing files unreadable. The name
// takes bytes 1 to 100 and the reals start at 104, a multiple of 8. The day count fills 4 bytes
// and each flag 1, with padding up to the next multiple of 8. The last real ends at 248 + 8 = 256.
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

// The characters of a text one by one, a surrogate pair as one character.
template <typename Visit>
void forEachCharacter(QStringView text, Visit visit)
{
    // The step is the width just visited, 2 for a complete surrogate pair. A lone surrogate is
    // visited by itself with width 1, so the loop moves on even through malformed text.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype width = (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ? 2
            : 1;
        visit(text.mid(i, width));
        i += width;
    }
}

// The Windows-1251 byte of a character, when the code page has one that reads back as the
// same character (a substitute that reads back as another character is no byte of it).
std::optional<char> codePageByte(QStringView character)
{
    // A new encoder and decoder for each call keep an error or leftover state of one character
    // from affecting the next. The letter Д gives the single byte 0xC4 and reads back as Д, so it
    // is kept; an emoji has no such byte and gives nothing.
    QStringEncoder encoder(kCodePage);
    const QByteArray bytes = encoder.encode(character);
    if (encoder.hasError() || bytes.size() != 1)
        return std::nullopt;
    QStringDecoder decoder(kCodePage);
    const QString back = decoder.decode(bytes);
    if (decoder.hasError() || back != character)
        return std::nullopt;
    return bytes.front();
}

// Windows-1251 bytes of a name; a character the blank cannot keep becomes "?".
QByteArray encodeName(const QString& name)
{
    // Each character yields exactly one byte, and a surrogate pair yields one question mark, not
    // two. The result is therefore never longer than the name, and cutting it at a byte count
    // cannot split a character.
    QByteArray bytes;
    bytes.reserve(name.size());
    forEachCharacter(name, [&](QStringView character) { bytes += codePageByte(character).value_or('?'); });
    return bytes;
}

// Used for the paths shown in messages; files are opened by the path as it was given.
QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Each real of the record has to be listed here, since only the listed offsets are checked for
// infinity and NaN. A new real field needs an entry here as well as in the encoder and the
// decoder.
constexpr int kRealOffsets[] = {
    at::GcalPrice,          at::CombinedWorksCost,   at::HeatLoad,
    at::IndoorTempExisting, at::IndoorTempRequired,  at::IndoorTempNight,
    at::OutdoorTempAverage, at::OutdoorTempColdest,  at::NightHours,
    at::HolidayCount,       at::HeatingWorksCost,    at::HotWaterLoad,
    at::HotWaterTemp,       at::ColdWaterTempSummer, at::ColdWaterTempWinter,
    at::HotWaterWorksCost,
};
constexpr int kFlagOffsets[] = {at::HeatingNightSetback, at::HotWaterNightSetback};
constexpr int kMaxHeatingDays = 366;
constexpr double kMaxNightHours = 24;

} // namespace

QStringList charactersBlankCannotKeep(const QString& name)
{
    QStringList lost;
    // A linear search of the list keeps out repeats while preserving order: a name with ☺, ★ and ☺
    // again gives ☺, ★.
    forEachCharacter(name, [&](QStringView character) {
        if (!codePageByte(character) && !lost.contains(character))
            lost.append(character.toString());
    });
    return lost;
}

QString teoBlankFileName(const QString& objectName)
{
    // Trimming comes first, so a name of blanks alone also gives an empty result instead of a bare
    // extension.
    QString name = objectName.trimmed();
    if (name.isEmpty())
        return {};
    for (QChar& c : name) {
        // Control characters below 0x20 are replaced along with the reserved ones: "Дом 5/2"
        // becomes "Дом 5_2.teo".
        if (c.unicode() < 0x20 || QStringView(u"\\/:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    return name + QStringLiteral(".teo");
}

QString nameCharactersLostQuestion(const QStringList& characters)
{
    QStringList quoted;
    for (const QString& character : characters)
        quoted << QStringLiteral("«%1»").arg(character);
    return QString::fromUtf16(kNameCharactersLostQuestion).arg(quoted.join(QStringLiteral(", ")));
}

QString teoBlankRecordDefect(QByteArrayView bytes)
{
    // The size has to be checked first, because every read below takes its offset for granted.
    if (bytes.size() < kTeoBlankSize)
        return QStringLiteral("в нем %1 байт, а в заготовке не меньше %2 байт").arg(bytes.size()).arg(kTeoBlankSize);
    // Read as unsigned: a byte of 0xC8 is then 200 and is refused, where a signed char would give
    // -56 and pass the comparison.
    const int nameLength = static_cast<unsigned char>(bytes[at::NameLength]);
    if (nameLength > kTeoNameLength)
        return QStringLiteral("длина названия объекта %1 больше %2").arg(nameLength).arg(kTeoNameLength);
    for (const int at : kFlagOffsets)
        if (const int flag = static_cast<unsigned char>(bytes[at]); flag > 1)
            return QStringLiteral("признак ночного снижения равен %1, а не 0 или 1").arg(flag);
    for (const int at : kRealOffsets)
        if (!std::isfinite(realAt(bytes, at)))
            return QStringLiteral("значение с байта %1 не является конечным числом").arg(at);
    // The count is signed, so four bytes of 0xFF read as -1 and are refused by the lower bound.
    const qint32 days = qFromLittleEndian<qint32>(bytes.data() + at::HeatingDays);
    if (days < 0 || days > kMaxHeatingDays)
        return QStringLiteral("продолжительность отопительного периода %1 сут. не от 0 до %2")
            .arg(days)
            .arg(kMaxHeatingDays);
    // The value is known to be finite here. Comparing it with its floor finds fractions: 7 passes,
    // while 7.5 has the floor 7 and is refused.
    const double hours = realAt(bytes, at::NightHours);
    if (hours != std::floor(hours) || hours < 0 || hours > kMaxNightHours)
        return QStringLiteral("число часов ночного снижения %1 не целое от 0 до %2")
            .arg(formatGeneral(hours))
            .arg(kMaxNightHours);
    return {};
}

QByteArray encodeTeoBlank(const TTeoBlank& b)
{
    // Filling with zeros up front gives the padding and the unused name bytes their value, so
    // equal records encode to equal bytes.
    QByteArray bytes(kTeoBlankSize, '\0');
    // The cut is made on the encoded bytes, which keeps the length byte within 100 and the name
    // clear of the price at offset 104.
    const QByteArray name = encodeName(b.ObjectName).left(kTeoNameLength);
    bytes[at::NameLength] = static_cast<char>(name.size());
    std::memcpy(bytes.data() + at::NameBytes, name.constData(), static_cast<size_t>(name.size()));
    putRealAt(bytes, at::GcalPrice, b.GcalPrice);
    putRealAt(bytes, at::CombinedWorksCost, b.CombinedWorksCost);
    qToLittleEndian(b.HeatingDays, bytes.data() + at::HeatingDays);
    putRealAt(bytes, at::HeatLoad, b.HeatLoad);
    putRealAt(bytes, at::IndoorTempExisting, b.IndoorTempExisting);
    putRealAt(bytes, at::IndoorTempRequired, b.IndoorTempRequired);
    putRealAt(bytes, at::IndoorTempNight, b.IndoorTempNight);
    putRealAt(bytes, at::OutdoorTempAverage, b.OutdoorTempAverage);
    putRealAt(bytes, at::OutdoorTempColdest, b.OutdoorTempColdest);
    bytes[at::HeatingNightSetback] = b.HeatingNightSetback ? 1 : 0;
    putRealAt(bytes, at::NightHours, b.NightHours);
    putRealAt(bytes, at::HolidayCount, b.HolidayCount);
    putRealAt(bytes, at::HeatingWorksCost, b.HeatingWorksCost);
    putRealAt(bytes, at::HotWaterLoad, b.HotWaterLoad);
    putRealAt(bytes, at::HotWaterTemp, b.HotWaterTemp);
    putRealAt(bytes, at::ColdWaterTempSummer, b.ColdWaterTempSummer);
    putRealAt(bytes, at::ColdWaterTempWinter, b.ColdWaterTempWinter);
    bytes[at::HotWaterNightSetback] = b.HotWaterNightSetback ? 1 : 0;
    putRealAt(bytes, at::HotWaterWorksCost, b.HotWaterWorksCost);
    return bytes;
}

std::optional<TTeoBlank> decodeTeoBlank(const QByteArray& bytes)
{
    // The check makes the reads below stay within the bytes, and the name length within its field.
    if (!teoBlankRecordDefect(bytes).isEmpty())
        return std::nullopt;
    // BuildingType keeps its default, the public building; the caller has to take the stored type
    // from the tail.
    TTeoBlank b;
    const int length = static_cast<unsigned char>(bytes[at::NameLength]);
    QStringDecoder decoder(kCodePage);
    b.ObjectName = decoder.decode(QByteArrayView(bytes).sliced(at::NameBytes, length));
    b.GcalPrice = realAt(bytes, at::GcalPrice);
    b.CombinedWorksCost = realAt(bytes, at::CombinedWorksCost);
    b.HeatingDays = qFromLittleEndian<qint32>(bytes.constData() + at::HeatingDays);
    b.HeatLoad = realAt(bytes, at::HeatLoad);
    b.IndoorTempExisting = realAt(bytes, at::IndoorTempExisting);
    b.IndoorTempRequired = realAt(bytes, at::IndoorTempRequired);
    b.IndoorTempNight = realAt(bytes, at::IndoorTempNight);
    b.OutdoorTempAverage = realAt(bytes, at::OutdoorTempAverage);
    b.OutdoorTempColdest = realAt(bytes, at::OutdoorTempColdest);
    b.HeatingNightSetback = bytes[at::HeatingNightSetback] == 1;
    b.NightHours = realAt(bytes, at::NightHours);
    b.HolidayCount = realAt(bytes, at::HolidayCount);
    b.HeatingWorksCost = realAt(bytes, at::HeatingWorksCost);
    b.HotWaterLoad = realAt(bytes, at::HotWaterLoad);
    b.HotWaterTemp = realAt(bytes, at::HotWaterTemp);
    b.ColdWaterTempSummer = realAt(bytes, at::ColdWaterTempSummer);
    b.ColdWaterTempWinter = realAt(bytes, at::ColdWaterTempWinter);
    b.HotWaterNightSetback = bytes[at::HotWaterNightSetback] == 1;
    b.HotWaterWorksCost = realAt(bytes, at::HotWaterWorksCost);
    return b;
}

Result<> saveTeoBlankFile(const QString& path, const TTeoBlank& blank, const QByteArray& after)
{
    // Both places are filled by one call of arg with two texts, so a path that itself contains %2
    // is not taken for a place to fill.
    const QString failed = QStringLiteral("Не удалось сохранить заготовку в файл \"%1\": %2");
    // Every blank written loads again.
    const QByteArray record = encodeTeoBlank(blank);
    // The check runs before the file is opened, so a record with 400 heating days or 7.5 night
    // hours is refused without touching the disk.
    if (const QString defect = teoBlankRecordDefect(record); !defect.isEmpty())
        return fail(failed.arg(nativePath(path), defect));
    // The record goes to a new file that replaces the old one only when it is complete.
    // Unbuffered, so that a short write (a full disk) shows here and not after the commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(failed.arg(nativePath(path), file.errorString()));
    const QByteArray bytes = record + after;
    // One write may take only part of the bytes, so the loop continues from where it stopped. A
    // result of zero counts as a failure too, otherwise the loop could spin forever.
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            // The reason is copied first because cancelWriting puts its own error text in place of
            // the system's.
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
    // Reads at most the record, in as many pieces as it takes; a longer file leaves its tail
    // unread. An empty piece means the end of the file or an error.
    while (bytes.size() < kTeoBlankSize) {
        const QByteArray piece = file.read(kTeoBlankSize - bytes.size());
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    // Tested before the content, so that a read error is reported as such and not as a file that
    // is too short.
    if (file.error() != QFileDevice::NoError)
        return fail(failed.arg(nativePath(path), file.errorString()));
    if (const QString defect = teoBlankRecordDefect(bytes); !defect.isEmpty())
        return fail(QString::fromUtf16(kNotTeoBlankMessage).arg(nativePath(path), defect));
    // The same check has just passed on these bytes, so the optional holds a record.
    return *decodeTeoBlank(bytes);
}

} // namespace core
