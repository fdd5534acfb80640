#pragma once
// A list of number sets (draws, recommendations) turned round: word w of number n holds bit i for
// every set i among sets 64w .. 64w + 63 that has n. Adding a bet's rows bit by bit gives, for 64
// sets at once, how many of the bet's numbers each of them holds, in a few operations per number
// instead of one pass per set: what the draw-record and group-distribution filters count per bet.

#include "FastBet.h"

#include <cstdint>
#include <vector>

class TSetsByNumber
{
public:
    // The most planes a count needs: a simple bet has at most 64 numbers.
    static constexpr int kMaxPlanes = 7;

    void Assign(const std::vector<uint64_t> &sets)
    {
        m_count = sets.size();
        m_words = (sets.size() + 63) / 64;
        m_rows.assign(64 * m_words, 0);
        for (std::size_t i = 0; i < sets.size(); ++i)
            for (int n = 0; n < 64; ++n)
                if ((sets[i] >> n) & 1u)
                    m_rows[std::size_t(n) * m_words + i / 64] |= uint64_t(1) << (i % 64);
    }
    std::size_t Words() const { return m_words; }
    // The sets word W stands for.
    uint64_t Present(std::size_t w) const
    {
        const std::size_t left = m_count - 64 * w;
        return left >= 64 ? ~uint64_t(0) : (uint64_t(1) << left) - 1;
    }
    // The planes a count of up to Len numbers needs.
    static int PlanesFor(int len)
    {
        int planes = 1;
        while ((1 << planes) <= len)
            ++planes;
        return planes;
    }
    // Plane q (q below Planes) of word W: bit i set when bit q of the count of set 64w + i is. Bet
    // is simple (numbers below 64, none twice).
    void Count(const TBetSpan &bet, std::size_t w, int planes, uint64_t *p) const
    {
        // The planes held in registers: a bet of 4 to 7 numbers needs 3.
        switch (planes) {
        case 1: CountIn<1>(bet, w, p); break;
        case 2: CountIn<2>(bet, w, p); break;
        case 3: CountIn<3>(bet, w, p); break;
        case 4: CountIn<4>(bet, w, p); break;
        case 5: CountIn<5>(bet, w, p); break;
        case 6: CountIn<6>(bet, w, p); break;
        default: CountIn<kMaxPlanes>(bet, w, p); break;
        }
    }
    // The sets of a word, by its planes, whose count is C.
    static uint64_t WithCount(const uint64_t *p, int planes, int c)
    {
        uint64_t match = ~uint64_t(0);
        for (int q = 0; q < planes; ++q)
            match &= p[q] ^ (uint64_t((c >> q) & 1) - 1); // the plane where bit q of C is 1, else its complement
        return match;
    }

private:
    template <int Planes>
    void CountIn(const TBetSpan &bet, std::size_t w, uint64_t *out) const
    {
        uint64_t p[Planes] = {};
        const uint64_t *rows = m_rows.data() + w;
        for (int j = 0; j < bet.len; ++j) {
            uint64_t carry = rows[std::size_t(bet.a[j]) * m_words];
            for (int q = 0; q < Planes; ++q) {
                const uint64_t t = p[q] & carry;
                p[q] ^= carry;
                carry = t;
            }
        }
        for (int q = 0; q < Planes; ++q)
            out[q] = p[q];
    }

    std::size_t m_count = 0;
    std::size_t m_words = 0;
    std::vector<uint64_t> m_rows;
};
