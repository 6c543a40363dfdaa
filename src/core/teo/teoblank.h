#pragma once
// The blank file of a feasibility study: the working record as one 256-byte little-endian
// record, without header. Names are kept in Windows-1251.

#include "core/base/result.h"
#include "core/teo/teo.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace core {

inline constexpr int kTeoBlankSize = 256;

// The characters of a name that a blank cannot keep (Windows-1251 has no byte for them),
// each once, in the order of the name; empty when the blank keeps the whole name.
QStringList charactersBlankCannotKeep(const QString& name);

// The 256 bytes of a record. The name is cut to 100 bytes; a character the blank cannot
// keep is written as "?". Padding and unused name bytes are zero.
QByteArray encodeTeoBlank(const TTeoBlank& blank);

// Why bytes are not the record of a blank, as the user reads it; empty when they are one.
// A record has at least 256 bytes, a name length of 0 to 100, flag bytes of 0 or 1, finite
// reals, 0 to 366 heating days and a whole number of night hours from 0 to 24. Bytes after
// the first 256 play no part.
QString teoBlankRecordDefect(QByteArrayView bytes);
// The record held in the first 256 bytes; nothing when they are not a record (above).
std::optional<TTeoBlank> decodeTeoBlank(const QByteArray& bytes);

// Writes the record to a file, followed by `after` (a tail of the blank, teoblanktail.h),
// replacing it atomically: on any failure the file that was there stays as it was, and the
// reason names the file and the system's reason. A record that would not load again (its
// values outside the checks above) is not written.
Result<> saveTeoBlankFile(const QString& path, const TTeoBlank& blank, const QByteArray& after = {});
// Reads the record a file holds; a file that cannot be read, or that is not a blank, gives
// the reason instead.
Result<TTeoBlank> loadTeoBlankFile(const QString& path);

// The file name a save proposes for a blank: the object name, each character a file name
// cannot hold replaced by "_", and ".teo"; empty for an empty name.
QString teoBlankFileName(const QString& objectName);

// The question before a save that would lose characters of the name: the characters, each
// in quotes.
inline const char16_t* const kNameCharactersLostQuestion =
    u"В названии объекта есть знаки, которые заготовка ТЭО не может сохранить: %1.\n"
    u"Сохранить заготовку, записав вместо каждого из них знак \"?\"?";
QString nameCharactersLostQuestion(const QStringList& characters);

// The message for a file that is not a blank: the file, then what is wrong with it.
inline const char16_t* const kNotTeoBlankMessage = u"Файл \"%1\" не является заготовкой ТЭО: %2.";

} // namespace core
