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
    // Calls Each(w, withCount) for the words w = 0, 1, … while it returns True, where withCount(c)
    // gives the sets of word W that hold exactly C of the bet's numbers. Bet is simple (numbers
    // below 64, none twice).
    template <class TEach>
    void ForEachWord(const TBetSpan &bet, TEach each) const
    {
        // The counts' bit planes are held in registers: a bet of 4 to 7 numbers needs 3.
        int planes = 1;
        while ((1 << planes) <= bet.len)
            ++planes;
        switch (planes) {
        case 1: WordsWith<1>(bet, each); break;
        case 2: WordsWith<2>(bet, each); break;
        case 3: WordsWith<3>(bet, each); break;
        case 4: WordsWith<4>(bet, each); break;
        case 5: WordsWith<5>(bet, each); break;
        case 6: WordsWith<6>(bet, each); break;
        default: WordsWith<7>(bet, each); break;
        }
    }

private:
    template <int Planes, class TEach>
    void WordsWith(const TBetSpan &bet, TEach &each) const
    {
        for (std::size_t w = 0; w < m_words; ++w) {
            // Plane q: bit i set when bit q of the count of set 64w + i is.
            uint64_t p[Planes] = {};
            for (int j = 0; j < bet.len; ++j) {
                uint64_t carry = m_rows[std::size_t(bet.a[j]) * m_words + w];
                for (int q = 0; q < Planes; ++q) {
                    const uint64_t t = p[q] & carry;
                    p[q] ^= carry;
                    carry = t;
                }
            }
            const auto withCount = [&p](int c) {
                uint64_t match = ~uint64_t(0);
                for (int q = 0; q < Planes; ++q)
                    match &= p[q] ^ (uint64_t((c >> q) & 1) - 1); // the plane where bit q of C is 1, else its complement
                return match;
            };
            if (!each(w, withCount))
                return;
        }
    }

    std::size_t m_count = 0;
    std::size_t m_words = 0;
    std::vector<uint64_t> m_rows;
};
