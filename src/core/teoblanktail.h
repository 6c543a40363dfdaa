#pragma once
// The tail of a blank file: the economic figures of the study, after the 256-byte record,
// which stays as it is (a reader of the record alone keeps reading these files).
//
// Layout, little-endian, offsets from the end of the record:
//   0  4  tag "TeoE"
//   4  2  version, 1
//   6  2  zero
//   8  8  discount rate, per cent (IEEE 754 binary64)
//  16  8  growth of the heat tariff, per cent a year (binary64)
//  24  4  horizon, whole years (signed 32-bit)
//  28  4  zero
// Bytes after the record that do not start with the tag are not a tail: such a blank, and a
// blank of the record alone, hold the default figures.

#include "core/result.h"
#include "core/teoblank.h"
#include "core/teoinputs.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace core {

inline constexpr int kTeoTailSize = 32;
inline constexpr quint16 kTeoTailVersion = 1;

// The message of a blank whose tail is there but broken; %1 is the file.
inline const char16_t* const kBrokenTailMessage =
    u"Заготовка \"%1\" повреждена: ставка дисконтирования, рост тарифа и срок расчета в ней не прочитаны. "
    u"Заготовка не загружена.";

QByteArray encodeTeoTail(const TeoEconomics& economics);
// The figures of the bytes that follow the record: the defaults when they are not a tail;
// nothing for a tail that is cut short, of another version, or holds a figure the rules do
// not allow.
std::optional<TeoEconomics> decodeTeoTail(QByteArrayView afterRecord);

// The figures a blank file holds after its record; a file that cannot be read, or a broken
// tail, gives the reason instead.
Result<TeoEconomics> loadTeoTail(const QString& path);

} // namespace core
