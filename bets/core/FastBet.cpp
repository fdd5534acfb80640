#include "FastBet.h"

#include "CPBaseFunc.h"

TBetSpan TBetSpan::Of(const uint8_t *numbers, int count)
{
    TBetSpan s{numbers, count, 0, true, true};
    for (int i = 0; i < count; ++i) {
        const uint8_t v = numbers[i];
        if (v >= 64 || ((s.bits >> v) & 1u))
            s.simple = false;
        else
            s.bits |= uint64_t(1) << v;
        s.ascending = s.ascending && (i == 0 || v > numbers[i - 1]);
    }
    s.ascending = s.ascending && s.simple;
    return s;
}

namespace {

// The full reading of a record, for any record the quick one below does not accept.
bool DecodeChecked(const char *record, int length, TFastBet &out)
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

} // namespace

bool TFastBet::Decode(const char *record, int length, TFastBet &out)
{
    // Records of two-digit numbers 01..60 are read without a branch per number; any doubt (a
    // blank before a digit, a character that is no digit, a number outside 1..60, too many
    // numbers) goes to the full reading, which decides.
    const int count = TCPBaseFunc::CodeCountOf(record, length);
    if (count > kFastBetCapacity)
        return DecodeChecked(record, length, out);
    uint64_t bits = 0;
    uint64_t repeated = 0;
    unsigned doubt = 0;
    unsigned rising = 1;
    unsigned previous = 0;
    for (int i = 0; i < count; ++i) {
        const unsigned hi = static_cast<unsigned char>(record[3 * i]) - unsigned('0');
        const unsigned lo = static_cast<unsigned char>(record[3 * i + 1]) - unsigned('0');
        const unsigned v = hi * 10 + lo;
        doubt |= unsigned(hi > 9) | unsigned(lo > 9) | unsigned(v - 1 > 59);
        const uint64_t bit = uint64_t(1) << (v & 63);
        repeated |= bits & bit;
        bits |= bit;
        rising &= unsigned(v > previous);
        previous = v;
        out.n[i] = static_cast<uint8_t>(v);
    }
    if (doubt)
        return DecodeChecked(record, length, out);
    out.bits = bits;
    out.simple = repeated == 0;
    out.ascending = rising != 0;
    out.len = static_cast<uint8_t>(count);
    return true;
}

TPosMask ParsePosMask(QStringView mask)
{
    TPosMask m = 0;
    for (qsizetype p = 0; p < mask.size() && p < 64; ++p)
        if (MaskSelects(mask, p))
            m |= TPosMask(1) << p;
    return m;
}
