/*
 * Packs the economic figures and the building type into the 32 bytes that follow a blank's record,
 * and reads them back. decodeTeoTail keeps two cases apart: bytes without the tag give the
 * defaults, while a tagged but unusable tail gives nothing, which loadTeoTail turns into an error.
 * loadTeoTail skips the record without checking it, so that check belongs to loadTeoBlankFile.
 */
#include "core/teo/teoblanktail.h"

#include "core/teo/blankreals.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace core {

namespace {

// Four separate characters, so sizeof counts no closing zero.
constexpr char kTag[4] = {'T', 'e', 'o', 'E'};

namespace at {
enum Offset : int { Tag = 0, Version = 4, DiscountRate = 8, TariffGrowth = 16, Horizon = 24, Building = 28 };
} // namespace at

} // namespace

constexpr quint16 kFirstVersion = 1; // without the building type

QByteArray encodeTeoTail(const TeoTail& tail)
{
    const TeoEconomics& e = tail.economics;
    QByteArray bytes(kTeoTailSize, '\0');
    std::memcpy(bytes.data() + at::Tag, kTag, sizeof kTag);
    qToLittleEndian<quint16>(kTeoTailVersion, bytes.data() + at::Version);
    putRealAt(bytes, at::DiscountRate, e.discountRate);
    putRealAt(bytes, at::TariffGrowth, e.tariffGrowth);
    qToLittleEndian<qint32>(e.horizon, bytes.data() + at::Horizon);
    bytes[at::Building] = static_cast<char>(tail.building);
    return bytes;
}

std::optional<TeoTail> decodeTeoTail(QByteArrayView after)
{
    // Fewer than 4 bytes cannot hold the tag and give the defaults; the tag followed by too little
    // data is a broken tail.
    if (after.size() < qsizetype(sizeof kTag) || std::memcmp(after.data(), kTag, sizeof kTag) != 0)
        return TeoTail{};
    if (after.size() < kTeoTailSize)
        return std::nullopt;
    const quint16 version = qFromLittleEndian<quint16>(after.data() + at::Version);
    if (version != kTeoTailVersion && version != kFirstVersion)
        return std::nullopt;
    TeoTail tail;
    // For the first version the type byte is not read, and the building stays public.
    if (version == kTeoTailVersion) {
        // As an unsigned byte, 0xFF is 255 and is refused, not taken for -1.
        const auto building = static_cast<quint8>(after.at(at::Building));
        if (building > static_cast<quint8>(TeoBuilding::Residential))
            return std::nullopt;
        tail.building = static_cast<TeoBuilding>(building);
    }
    TeoEconomics& e = tail.economics;
    e.discountRate = realAt(after, at::DiscountRate);
    e.tariffGrowth = realAt(after, at::TariffGrowth);
    e.horizon = qFromLittleEndian<qint32>(after.data() + at::Horizon);
    // The figures come straight from the file, so they are checked before they leave.
    if (!economicsAllowed(e))
        return std::nullopt;
    return tail;
}

Result<TeoTail> loadTeoTail(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(kTeoBlankSize))
        return fail(QStringLiteral("Не удалось загрузить заготовку из файла \"%1\": %2")
                        .arg(QDir::toNativeSeparators(path), file.errorString()));
    const QByteArray after = file.read(kTeoTailSize);
    const std::optional<TeoTail> tail = decodeTeoTail(after);
    if (!tail)
        return fail(QString::fromUtf16(kBrokenTailMessage).arg(QDir::toNativeSeparators(path)));
    return *tail;
}

} // namespace core
