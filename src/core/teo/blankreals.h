#pragma once
// How a blank file keeps a real number: IEEE 754 binary64, little-endian, at a byte offset of
// the record or of its tail.

#include <QByteArray>
#include <QByteArrayView>
#include <QtEndian>

#include <bit>

namespace core {

inline double realAt(QByteArrayView bytes, int offset)
{
    return std::bit_cast<double>(qFromLittleEndian<quint64>(bytes.data() + offset));
}

inline void putRealAt(QByteArray& bytes, int offset, double value)
{
    qToLittleEndian(std::bit_cast<quint64>(value), bytes.data() + offset);
}

} // namespace core
