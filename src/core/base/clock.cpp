/*
 * Formats dates and times by fixed patterns and reads the current moment through a replaceable
 * clock.
 */
#include "core/base/clock.h"

namespace core {

namespace {
std::function<QDateTime()>& clockOverride()
{
    static std::function<QDateTime()> clock;
    return clock;
}
} // namespace

QString shortDate(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString longTime(const QTime& time)
{
    return time.toString(QStringLiteral("H:mm:ss"));
}

QDateTime now()
{
    // An empty function means no override; calling it would throw std::bad_function_call.
    if (clockOverride())
        return clockOverride()();
    return QDateTime::currentDateTime();
}

void setClockForTesting(std::function<QDateTime()> clock)
{
    clockOverride() = std::move(clock);
}

} // namespace core
