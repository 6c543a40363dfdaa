#pragma once
// Texts written as Windows-1251 bytes, as a price list of the tests is saved by a program of
// that code page: the Cyrillic letters, Ё and ё, the no-break blank and ASCII.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace testsupport {

inline QByteArray windows1251(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            bytes += char(c.unicode());
        else if (c >= QChar(0x0410) && c <= QChar(0x044F))
            bytes += char(0xC0 + (c.unicode() - 0x0410));
        else if (c == QChar(0x0401))
            bytes += char(0xA8);
        else if (c == QChar(0x0451))
            bytes += char(0xB8);
        else if (c == QChar(0x00A0))
            bytes += char(0xA0);
        else
            qFatal("no such character in the tests' Windows-1251");
    }
    return bytes;
}

} // namespace testsupport
