#pragma once
// The date and time as the program shows them: short date "dd.MM.yyyy" and long time
// "H:mm:ss", the Russian conventions, independent of the machine's locale.

#include <QDateTime>
#include <QString>
#include <functional>

namespace core {

QString shortDate(const QDate& date);
QString longTime(const QTime& time);

// The current moment; tests may replace the clock (an empty function restores the real one).
QDateTime now();
void setClockForTesting(std::function<QDateTime()> clock);

} // namespace core
