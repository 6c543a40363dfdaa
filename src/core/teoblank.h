#pragma once
// The blank file of a feasibility study: the working record as one 256-byte little-endian
// record, without header. Names are kept in Windows-1251.

#include "core/result.h"
#include "core/teo.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace core {

inline constexpr int kTeoBlankSize = 256;

// The 256 bytes of a record. The name is cut to 100 bytes; a character Windows-1251
// cannot hold is written as "?". Padding and unused name bytes are zero.
QByteArray encodeTeoBlank(const TTeoBlank& blank);
// The record held in the first 256 bytes; nothing for fewer bytes. A name length above
// 100 is taken as 100; a flag byte other than 0 is on.
std::optional<TTeoBlank> decodeTeoBlank(const QByteArray& bytes);

// Writes the record to a file, followed by `after` (a tail of the blank, teoblanktail.h),
// replacing it atomically: on any failure the file that was there stays as it was, and the
// reason names the file and the system's reason.
Result<> saveTeoBlankFile(const QString& path, const TTeoBlank& blank, const QByteArray& after = {});
// Reads the record a file holds; a file that cannot be read, or is shorter than a record,
// gives the reason instead.
Result<TTeoBlank> loadTeoBlankFile(const QString& path);

} // namespace core
