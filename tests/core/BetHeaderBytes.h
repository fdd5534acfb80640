#pragma once
// Bytes of bet-file headers written out by hand for golden comparisons.

#include <QByteArray>

#include <cstdint>
#include <initializer_list>

// Each value as four little-endian bytes.
inline QByteArray Le32(std::initializer_list<int32_t> values)
{
    QByteArray out;
    for (int32_t v : values)
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return out;
}
