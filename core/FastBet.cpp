/*
 * Builds bet views and the tables the quick bet reading uses. TBetSpan::Of and DecodeFull scan the
 * numbers one by one to derive the 64-bit set and the simple and ascending flags. s_pairValue maps
 * two characters, read as a little-endian word, to 1..60 or to 0, and PairsWithin copies it into
 * one cached table per range with the numbers outside the range zeroed.
 */
#include "FastBet.h"

#include <map>
#include <memory>
#include <mutex>

TBetSpan TBetSpan::Of(const uint8_t *numbers, int count)
{
    TBetSpan s{numbers, count, 0, true, true};
    for (int i = 0; i < count; ++i) {
        const uint8_t v = numbers[i];
        // A number of 64 or more cannot enter the set, and a repeat is already in it; either one
        // makes the span not simple.
        if (v >= 64 || ((s.bits >> v) & 1u))
            s.simple = false;
        else
            s.bits |= uint64_t(1) << v;
        s.ascending = s.ascending && (i == 0 || v > numbers[i - 1]);
    }
    s.ascending = s.ascending && s.simple;
    return s;
}

bool TFastBet::DecodeFull(const char *record, int length, TFastBet &out)
{
    const int count = TCPBaseFunc::ReadCodes(record, length, out.n, kFastBetCapacity);
    out.bits = 0;
    out.simple = true;
    out.ascending = false;
    out.len = 0;
    if (count < 0)
        return false;
    bool rising = true;
    for (int i = 0; i < count; ++i) {
        const uint8_t v = out.n[i];
        if (v < 1 || v > 60) {
            out.bits = 0;
            return false;
        }
        if ((out.bits >> v) & 1u)
            out.simple = false;
        out.bits |= uint64_t(1) << v;
        rising = rising && (i == 0 || v > out.n[i - 1]);
    }
    out.len = static_cast<uint8_t>(count);
    out.ascending = rising;
    return true;
}

constinit const std::array<uint8_t, 65536> TFastBet::s_pairValue = [] {
    std::array<uint8_t, 65536> t{};
    for (int hi = 0; hi <= 9; ++hi)
        for (int lo = 0; lo <= 9; ++lo) {
            const int v = hi * 10 + lo;
            if (v >= 1 && v <= 60)
                t[size_t('0' + hi) | (size_t('0' + lo) << 8)] = uint8_t(v);
        }
    return t;
}();

const uint8_t *TFastBet::PairsWithin(int low, int high)
{
    static std::mutex guard;
    static std::map<std::pair<int, int>, std::unique_ptr<std::array<uint8_t, 65536>>> tables;
    const std::lock_guard lock(guard);
    // The first use of a range inserts an empty entry, which is built under the lock, so each
    // range is built once and its pointer stays valid because nothing is ever erased.
    auto &table = tables[{low, high}];
    if (!table) {
        table = std::make_unique<std::array<uint8_t, 65536>>(s_pairValue);
        for (uint8_t &v : *table)
            if (v < low || v > high)
                v = 0;
    }
    return table->data();
}

TPosMask ParsePosMask(QStringView mask)
{
    TPosMask m = 0;
    for (qsizetype p = 0; p < mask.size() && p < 64; ++p)
        if (MaskSelects(mask, p))
            m |= TPosMask(1) << p;
    return m;
}
