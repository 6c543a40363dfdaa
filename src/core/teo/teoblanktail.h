#pragma once
// The tail of a blank file: the economic figures of the study and the type of its building,
// after the 256-byte record, which stays as it is (a reader of the record alone keeps reading
// these files).
//
// Layout, little-endian, offsets from the end of the record:
//   0  4  tag "TeoE"
//   4  2  version, 2 (version 1 has no building type: its blanks are of a public building)
//   6  2  zero
//   8  8  discount rate, per cent (IEEE 754 binary64)
//  16  8  growth of the heat tariff, per cent a year (binary64)
//  24  4  horizon, whole years (signed 32-bit)
//  28  1  building type: 0 public, 1 residential (version 2; zero in version 1)
//  29  3  zero
// Bytes after the record that do not start with the tag are not a tail: such a blank, and a
// blank of the record alone, hold the default figures and a public building.

#include "core/base/result.h"
#include "core/teo/teoblank.h"
#include "core/teo/teoinputs.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace core {

inline constexpr int kTeoTailSize = 32;
inline constexpr quint16 kTeoTailVersion = 2;

// What the tail holds.
struct TeoTail {
    TeoEconomics economics;
    TeoBuilding building = TeoBuilding::Public;

    friend bool operator==(const TeoTail&, const TeoTail&) = default;
};

// The message of a blank whose tail is there but broken; %1 is the file.
inline const char16_t* const kBrokenTailMessage =
    u"Заготовка \"%1\" повреждена: ставка дисконтирования, рост тарифа и срок расчета в ней не прочитаны. "
    u"Заготовка не загружена.";

QByteArray encodeTeoTail(const TeoTail& tail);
// The tail in the bytes that follow the record: the defaults when they are not a tail;
// nothing for a tail that is cut short, of another version, holds a figure the rules do not
// allow or a building type that is neither.
std::optional<TeoTail> decodeTeoTail(QByteArrayView afterRecord);

// The tail a blank file holds after its record; a file that cannot be read, or a broken
// tail, gives the reason instead.
Result<TeoTail> loadTeoTail(const QString& path);

} // namespace core
