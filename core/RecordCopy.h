#pragma once
// The copy of one record of a bet file, for the loops that pass every bet of a file on. A call
// into the C library's memcpy with a run-time length, once per bet, costs about as much as the
// rest of a filter's work on a bet on some processors (those whose library picks a wide-vector
// memmove), so a record is copied by moves of a fixed width that the compiler emits inline. All
// records of a file share one length: a loop picks the copy for it once (WithRecordCopy) and runs
// with that copy inlined. A length between two widths is covered by two moves that overlap: a
// record of 20 bytes is bytes 0–15 and then bytes 4–19.

#include <cstring>

namespace RecordCopyDetail {

// Width bytes; a memcpy of a fixed size is no call, the compiler emits the moves.
template <int Width>
inline void Move(char *to, const char *from)
{
    std::memcpy(to, from, Width);
}

} // namespace RecordCopyDetail

// Copies records of Length bytes, Width <= Length <= 2 × Width. Width 0: any length (0 included),
// with a branch on the length per record.
template <int Width>
struct TRecordCopy
{
    int length;

    void operator()(char *to, const char *from) const
    {
        using RecordCopyDetail::Move;
        Move<Width>(to, from);
        Move<Width>(to + length - Width, from + length - Width);
    }
};

template <>
struct TRecordCopy<0>
{
    int length;

    void operator()(char *to, const char *from) const
    {
        using RecordCopyDetail::Move;
        const int n = length;
        if (n >= 16) {
            // 16 bytes at a time, the last 16 overlapping what went before.
            for (int i = 0; i < n - 16; i += 16)
                Move<16>(to + i, from + i);
            Move<16>(to + n - 16, from + n - 16);
        } else if (n >= 8) {
            Move<8>(to, from);
            Move<8>(to + n - 8, from + n - 8);
        } else if (n >= 4) {
            Move<4>(to, from);
            Move<4>(to + n - 4, from + n - 4);
        } else if (n > 0) {
            // 1 to 3 bytes: the first, the middle and the last.
            to[0] = from[0];
            to[n / 2] = from[n / 2];
            to[n - 1] = from[n - 1];
        }
    }
};

// Calls f(copy) with the copy for records of Length bytes and returns what f returns. The records
// of bets (14 to 32 bytes for five to ten numbers) and short ones get a copy without a branch.
template <class F>
decltype(auto) WithRecordCopy(int length, F &&f)
{
    if (length >= 16 && length <= 32)
        return f(TRecordCopy<16>{length});
    if (length >= 8 && length < 16)
        return f(TRecordCopy<8>{length});
    return f(TRecordCopy<0>{length});
}
