#pragma once
// Reads the fuzzer's bytes as a stream of small decisions, numbers and texts. Once the
// bytes run out every read gives zero or an empty text, so any input is a complete case.

#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace fuzz {

class Input {
public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool empty() const { return m_pos >= m_size; }

    uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }

    // A choice among n (n > 0).
    int choice(int n) { return byte() % n; }

    int32_t int32()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(byte()) << (8 * i);
        int32_t s;
        std::memcpy(&s, &v, sizeof s);
        return s;
    }

    // Any double: every bit pattern (NaN, infinities, subnormals) now and then, otherwise
    // values a user would type, the edges of the range and small whole and fixed-point
    // numbers, so that the ordinary paths of the calculations are reached too.
    double real()
    {
        switch (byte() % 5) {
        case 0: {
            uint64_t bits = 0;
            for (int i = 0; i < 8; ++i)
                bits |= static_cast<uint64_t>(byte()) << (8 * i);
            double v;
            std::memcpy(&v, &bits, sizeof v);
            return v;
        }
        case 1:
            return static_cast<int8_t>(byte());
        case 2: {
            const int16_t v = static_cast<int16_t>(byte() | (byte() << 8));
            return v / 100.0;
        }
        case 3: {
            const int16_t v = static_cast<int16_t>(byte() | (byte() << 8));
            return v;
        }
        default: {
            static const double special[] = {
                0.0,
                -0.0,
                1.0,
                -1.0,
                0.5,
                2.0,
                6.0,
                10.0,
                95.0,
                150.0,
                70.0,
                0.8598,
                1e-300,
                -1e-300,
                std::numeric_limits<double>::denorm_min(),
                std::numeric_limits<double>::min(),
                std::numeric_limits<double>::max(),
                -std::numeric_limits<double>::max(),
                1e154,
                1e155,
                std::numeric_limits<double>::infinity(),
                -std::numeric_limits<double>::infinity(),
                std::numeric_limits<double>::quiet_NaN(),
                1e20,
                1e-20,
                3.0,
                7.0,
                24.0,
                365.0,
                1000.0,
            };
            return special[byte() % (sizeof special / sizeof special[0])];
        }
        }
    }

    // A text of up to maxLength bytes, read as UTF-8 (malformed sequences included).
    QString text(int maxLength)
    {
        const int length = byte() % (maxLength + 1);
        QByteArray bytes;
        for (int i = 0; i < length && !empty(); ++i)
            bytes += static_cast<char>(byte());
        return QString::fromUtf8(bytes);
    }

    // Everything not read yet.
    QByteArray rest()
    {
        QByteArray bytes;
        if (m_pos < m_size)
            bytes = QByteArray(reinterpret_cast<const char*>(m_data + m_pos), static_cast<qsizetype>(m_size - m_pos));
        m_pos = m_size;
        return bytes;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// A broken property: report it the way a sanitizer would, so the fuzzer keeps the input.
[[noreturn]] void fail(const char* what, const QString& detail = QString());

// True when a line shows a value that is not a number ("NAN", "INF" of the formatters).
bool showsNonFinite(const QString& line);

} // namespace fuzz
