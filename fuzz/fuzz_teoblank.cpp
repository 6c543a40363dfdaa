// The blank file loader over any bytes of any length: the record reader takes exactly what
// the record check passes (never fewer than 256 bytes) and the file loader agrees with it; a
// record it takes saves as a valid 256-byte file that keeps every number bit for bit, passes
// the check again and reloads as the same record.

#include "fuzzinput.h"

#include "core/teo/teoblank.h"

#include <QDir>
#include <QHash>
#include <QFile>
#include <QTemporaryDir>

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

// Offsets of the numbers and the flags in the file.
constexpr int kRealOffsets[] = {104, 112, 128, 136, 144, 152, 160, 168, 184, 192, 200, 208, 216, 224, 232, 248};
constexpr int kDaysOffset = 120;
constexpr int kFlagOffsets[] = {176, 240};
constexpr int kNightHoursOffset = 184;
// Bytes that belong to no field.
constexpr std::pair<int, int> kPadding[] = {{101, 104}, {124, 128}, {177, 184}, {241, 248}};

// The first 256 bytes (zeros after a short input) with every field made sensible: a name of
// 0 to 100 bytes, flags of 0 or 1, finite reals, 0 to 366 days, 0 to 24 whole night hours.
// Padding and unused name bytes stay as they came.
QByteArray sensibleRecord(const QByteArray& bytes)
{
    QByteArray r = bytes.left(core::kTeoBlankSize);
    r.append(QByteArray(core::kTeoBlankSize - r.size(), '\0'));
    r[0] = static_cast<char>(static_cast<unsigned char>(r[0]) % (core::kTeoNameLength + 1));
    for (int at : kFlagOffsets)
        r[at] = static_cast<char>(r[at] & 1);
    for (int at : kRealOffsets) {
        const quint64 bits = qFromLittleEndian<quint64>(r.constData() + at);
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v))
            std::memset(r.data() + at, 0, sizeof v);
    }
    const double hours = static_cast<double>(qFromLittleEndian<quint32>(r.constData() + kNightHoursOffset) % 25);
    quint64 hourBits = 0;
    std::memcpy(&hourBits, &hours, sizeof hours);
    qToLittleEndian(hourBits, r.data() + kNightHoursOffset);
    qToLittleEndian<qint32>(static_cast<qint32>(qFromLittleEndian<quint32>(r.constData() + kDaysOffset) % 367),
                            r.data() + kDaysOffset);
    return r;
}

void checkSaved(const QByteArray& original, const QByteArray& saved, const core::TTeoBlank& blank)
{
    if (saved.size() != core::kTeoBlankSize)
        fuzz::fail("saved record is not 256 bytes");
    const int nameLength = static_cast<unsigned char>(saved[0]);
    if (nameLength > core::kTeoNameLength)
        fuzz::fail("saved name longer than 100 bytes");
    for (int i = 1 + nameLength; i < 1 + core::kTeoNameLength; ++i)
        if (saved[i] != 0)
            fuzz::fail("unused name byte not zero");
    for (auto [from, to] : kPadding)
        for (int i = from; i < to; ++i)
            if (saved[i] != 0)
                fuzz::fail("padding byte not zero");
    for (int at : kRealOffsets)
        if (saved.mid(at, 8) != original.mid(at, 8))
            fuzz::fail("a number changed on the way through the record");
    if (saved.mid(kDaysOffset, 4) != original.mid(kDaysOffset, 4))
        fuzz::fail("heating days changed on the way through the record");
    for (int at : kFlagOffsets)
        if (saved[at] != original[at])
            fuzz::fail("flag changed on the way through the record");

    // Reloading the saved file gives the same record.
    if (const QString defect = core::teoBlankRecordDefect(saved); !defect.isEmpty())
        fuzz::fail("saved record fails the check", defect);
    const std::optional<core::TTeoBlank> again = core::decodeTeoBlank(saved);
    if (!again)
        fuzz::fail("saved record refused");
    if (core::encodeTeoBlank(*again) != saved)
        fuzz::fail("saving a reloaded record changes it");
    core::TTeoBlank expected = blank;
    // A byte the code page leaves undefined reads as a character the blank cannot keep,
    // which is saved as "?".
    if (!core::charactersBlankCannotKeep(expected.ObjectName).isEmpty())
        expected.ObjectName = again->ObjectName;
    if (!(*again == expected))
        fuzz::fail("reloaded record differs", blank.ObjectName + QLatin1String(" / ") + again->ObjectName);
}

QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    const std::optional<core::TTeoBlank> decoded = core::decodeTeoBlank(bytes);
    const QString defect = core::teoBlankRecordDefect(bytes);
    if (decoded.has_value() != defect.isEmpty())
        fuzz::fail("record reader and record check disagree", defect);
    if (decoded && bytes.size() < core::kTeoBlankSize)
        fuzz::fail("accepted a record shorter than 256 bytes");
    // Only the first 256 bytes count.
    if (bytes.size() > core::kTeoBlankSize && core::teoBlankRecordDefect(bytes.left(core::kTeoBlankSize)) != defect)
        fuzz::fail("bytes after the record changed the check");
    if (decoded)
        checkSaved(bytes, core::encodeTeoBlank(*decoded), *decoded);

    // Any record laid out with sensible values is a blank.
    const QByteArray sensible = sensibleRecord(bytes);
    if (const QString wrong = core::teoBlankRecordDefect(sensible); !wrong.isEmpty())
        fuzz::fail("a record with sensible values refused", wrong);
    if (const std::optional<core::TTeoBlank> taken = core::decodeTeoBlank(sensible))
        checkSaved(sensible, core::encodeTeoBlank(*taken), *taken);
    else
        fuzz::fail("a record with sensible values not read");

    // The same through the files, as the window loads and saves them.
    const QString loadPath = QDir(workDir().path()).filePath(QStringLiteral("in.teo"));
    const QString savePath = QDir(workDir().path()).filePath(QStringLiteral("out.teo"));
    {
        QFile file(loadPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return 0; // the machine's problem, not the loader's
    }
    const core::Result<core::TTeoBlank> loaded = core::loadTeoBlankFile(loadPath);
    if (decoded.has_value() != loaded.ok())
        fuzz::fail("file loader and record reader disagree", loaded.reason());
    if (!decoded) {
        if (!loaded.reason().contains(QLatin1String("in.teo")) || !loaded.reason().contains(defect))
            fuzz::fail("refused file without its name and what is wrong", loaded.reason());
        return 0;
    }
    const core::TTeoBlank& blank = loaded.value();
    if (core::encodeTeoBlank(blank) != core::encodeTeoBlank(*decoded))
        fuzz::fail("file loader yields another record than the record reader");
    // Saving is synced to the disk, the slow part of a run: one input in eight saves.
    if (qHash(bytes) % 8 != 0)
        return 0;
    const core::Result<> saved = core::saveTeoBlankFile(savePath, blank);
    if (!saved)
        fuzz::fail("saving a loaded record failed", saved.reason());
    QFile savedFile(savePath);
    if (!savedFile.open(QIODevice::ReadOnly))
        fuzz::fail("saved file cannot be opened");
    checkSaved(bytes, savedFile.readAll(), blank);
    return 0;
}
