/*
 * Packs the economic figures into the tail of a blank file and reads them back. The decoder has
 * three answers: the defaults when there is no tail, the figures of a good tail, and nothing for a
 * broken one, which loadTeoTail turns into an error. The record before the tail is skipped and its
 * length not checked here; loadTeoBlankFile does that.
 */
#include "teoblanktail.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace core {

namespace {

// Single characters and not a string literal, whose closing zero would make sizeof 5 and spoil
// both the copy and the comparison.
constexpr char kTag[4] = {'T', 'e', 'o', 'E'};

namespace at {
enum Offset : int { Tag = 0, Version = 4, DiscountRate = 8, TariffGrowth = 16, Horizon = 24 };
} // namespace at

double realAt(QByteArrayView bytes, int offset)
{
    const quint64 bits = qFromLittleEndian<quint64>(bytes.data() + offset);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void putRealAt(QByteArray& bytes, int offset, double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, bytes.data() + offset);
}

} // namespace

QByteArray encodeTeoTail(const TeoEconomics& e)
{
    QByteArray bytes(kTeoTailSize, '\0');
    std::memcpy(bytes.data() + at::Tag, kTag, sizeof kTag);
    qToLittleEndian<quint16>(kTeoTailVersion, bytes.data() + at::Version);
    putRealAt(bytes, at::DiscountRate, e.discountRate);
    putRealAt(bytes, at::TariffGrowth, e.tariffGrowth);
    qToLittleEndian<qint32>(static_cast<qint32>(e.horizon), bytes.data() + at::Horizon);
    return bytes;
}

std::optional<TeoEconomics> decodeTeoTail(QByteArrayView after)
{
    // The tag decides whether there is a tail at all, so it is tested first: no bytes after the
    // record give the defaults, while "TeoE" followed by six bytes is a tail cut short and is
    // refused below.
    if (after.size() < qsizetype(sizeof kTag) || std::memcmp(after.data(), kTag, sizeof kTag) != 0)
        return TeoEconomics{};
    // The size is tested before the version is read, as the tag test guarantees four bytes only.
    if (after.size() < kTeoTailSize || qFromLittleEndian<quint16>(after.data() + at::Version) != kTeoTailVersion)
        return std::nullopt;
    TeoEconomics e;
    e.discountRate = realAt(after, at::DiscountRate);
    e.tariffGrowth = realAt(after, at::TariffGrowth);
    e.horizon = qFromLittleEndian<qint32>(after.data() + at::Horizon);
    if (!economicsAllowed(e))
        return std::nullopt;
    return e;
}

Result<TeoEconomics> loadTeoTail(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(kTeoBlankSize))
        return fail(QStringLiteral("Не удалось загрузить заготовку из файла \"%1\": %2")
                        .arg(QDir::toNativeSeparators(path), file.errorString()));
    const QByteArray after = file.read(kTeoTailSize);
    const std::optional<TeoEconomics> economics = decodeTeoTail(after);
    if (!economics)
        return fail(QString::fromUtf16(kBrokenTailMessage).arg(QDir::toNativeSeparators(path)));
    return *economics;
}

} // namespace core
