/*
 * Supplies the wording of database failures, their reduction to the refusals a caller acts on, and
 * the search and restore a dialect inherits unless it overrides them.
 */
#include "sqldialect.h"

namespace store {

namespace {
const char16_t* const kBusyCause = u"база занята другой программой";
const char16_t* const kFullCause = u"на диске нет места для записи";
const char16_t* const kReadOnlyCause = u"нет прав на запись (файл, папка или диск только для чтения)";
const char16_t* const kDamagedCause = u"файл базы поврежден";
const char16_t* const kIoCause = u"ошибка чтения или записи файла на диске";
const char16_t* const kOtherCause = u"ошибка базы данных (код %1)";
const char16_t* const kNoBackupsReason = u"у этой базы нет резервных копий программы";
} // namespace

QString faultText(const FaultOf& fault)
{
    switch (fault.fault) {
    case Fault::Busy:
        return QString::fromUtf16(kBusyCause);
    case Fault::Full:
        return QString::fromUtf16(kFullCause);
    case Fault::ReadOnly:
        return QString::fromUtf16(kReadOnlyCause);
    case Fault::Damaged:
        return QString::fromUtf16(kDamagedCause);
    case Fault::Io:
        return QString::fromUtf16(kIoCause);
    // A server's faults arrive already worded in `detail`, which is returned as it is, even when
    // empty.
    case Fault::NoLink:
    case Fault::PasswordWanted:
    case Fault::NotAllowed:
    case Fault::Server:
        return fault.detail;
    case Fault::Other:
        break;
    }
    return QString::fromUtf16(kOtherCause).arg(fault.code.isEmpty() ? QStringLiteral("?") : fault.code);
}

Refusal refusalOf(const FaultOf& fault)
{
    switch (fault.fault) {
    case Fault::PasswordWanted:
        return Refusal::PasswordWanted;
    case Fault::NoLink:
        return Refusal::NoLink;
    // Every other fault, including one added to the enum later, lands here without a compiler
    // warning.
    default:
        return Refusal::Other;
    }
}

Statement SqlDialect::matchingObjects(const QString& text, qint64 before, int count) const
{
    QString pattern = text;
    // Backslashes are doubled first; done later, this would also double those added before % and
    // _. For example, a_5% becomes a\_5\% and is bound as %a\_5\%%.
    pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    pattern.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    pattern.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    // `before` is exclusive, so passing the smallest change_order of one page fetches the next
    // without repeating a row.
    return {QStringLiteral("SELECT change_order FROM objects WHERE search_text LIKE ? ESCAPE '\\' "
                           "AND change_order < ? ORDER BY change_order DESC LIMIT ?"),
            {QLatin1Char('%') + pattern + QLatin1Char('%'), before, count}};
}

core::Result<QString> SqlDialect::restore(const QString& /*database*/, const StoreBackup& /*backup*/) const
{
    // Fails without touching anything, matching the empty list the base backups() returns; a
    // dialect that lists copies must override both.
    return core::fail(QString::fromUtf16(kNoBackupsReason));
}

} // namespace store
