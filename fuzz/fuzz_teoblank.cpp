// The blank file loader over any bytes of any length: fewer than 256 bytes are refused;
// otherwise the record it yields saves as a valid 256-byte file that keeps every number bit
// for bit and reloads as the same record.

#include "fuzzinput.h"

#include "core/teoblank.h"

#include <QDir>
#include <QHash>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Offsets of the numbers and the flags in the file.
constexpr int kRealOffsets[] = {104, 112, 128, 136, 144, 152, 160, 168, 184, 192, 200, 208, 216, 224, 232, 248};
constexpr int kDaysOffset = 120;
constexpr int kFlagOffsets[] = {176, 240};
// Bytes that belong to no field.
constexpr std::pair<int, int> kPadding[] = {{101, 104}, {124, 128}, {177, 184}, {241, 248}};

bool hasNaN(const core::TTeoBlank& b)
{
    for (double v : {b.GcalPrice, b.CombinedWorksCost, b.HeatLoad, b.IndoorTempExisting, b.IndoorTempRequired,
                     b.IndoorTempNight, b.OutdoorTempAverage, b.OutdoorTempColdest, b.NightHours, b.HolidayCount,
                     b.HeatingWorksCost, b.HotWaterLoad, b.HotWaterTemp, b.ColdWaterTempSummer,
                     b.ColdWaterTempWinter, b.HotWaterWorksCost})
        if (std::isnan(v))
            return true;
    return false;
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
        if (saved[at] != (original[at] != 0 ? 1 : 0))
            fuzz::fail("flag not saved as 0 or 1");

    // Reloading the saved file gives the same record, where the record can be compared.
    const std::optional<core::TTeoBlank> again = core::decodeTeoBlank(saved);
    if (!again)
        fuzz::fail("saved record refused");
    if (core::encodeTeoBlank(*again) != saved)
        fuzz::fail("saving a reloaded record changes it");
    if (!hasNaN(blank)) {
        core::TTeoBlank expected = blank;
        // A character the code page cannot hold is saved as "?".
        if (expected.ObjectName.contains(QChar(QChar::ReplacementCharacter)))
            expected.ObjectName = again->ObjectName;
        if (!(*again == expected))
            fuzz::fail("reloaded record differs", blank.ObjectName + QLatin1String(" / ") + again->ObjectName);
    }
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
    if (bytes.size() < core::kTeoBlankSize) {
        if (decoded)
            fuzz::fail("accepted a record shorter than 256 bytes");
    } else {
        if (!decoded)
            fuzz::fail("refused a record of 256 bytes or more");
        checkSaved(bytes, core::encodeTeoBlank(*decoded), *decoded);
    }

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
        if (loaded.reason().isEmpty())
            fuzz::fail("refused file without a reason");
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
