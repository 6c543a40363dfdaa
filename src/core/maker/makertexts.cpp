/*
 * Reads texts from the program's resources, and finds a group of contacts by splitting their text
 * at its empty lines.
 */
#include "core/maker/makertexts.h"

#include <QFile>

namespace core {

QString makerText(const QString& key)
{
    QFile file(QStringLiteral(":/texts/") + key + QStringLiteral(".txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // makerContactGroup splits at two bare line feeds; with "\r\n" left in, it would not see the
    // empty lines between groups.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

QStringList makerContactGroup(const QString& heading)
{
    const QStringList groups = makerText(QStringLiteral("contacts")).split(QStringLiteral("\n\n"));
    for (const QString& group : groups) {
        QStringList lines = group.split(QLatin1Char('\n'));
        // A matching group with no lines under its heading gives an empty list, just as no match
        // does.
        if (!lines.isEmpty() && lines.first().startsWith(heading)) {
            lines.removeFirst();
            return lines;
        }
    }
    return {};
}

} // namespace core
