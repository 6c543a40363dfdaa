#pragma once
// The blank file of a feasibility study: the working record as one 256-byte little-endian
// record, without header. Names are kept in Windows-1251.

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

// Writes the record to a file, replacing it atomically: on any failure the file that was
// there stays as it was. Returns an empty string on success, else the message to show.
QString saveTeoBlankFile(const QString& path, const TTeoBlank& blank);
// Reads a record from a file. On failure returns the message to show and leaves `blank`
// unchanged.
QString loadTeoBlankFile(const QString& path, TTeoBlank& blank);

} // namespace core
