#include "FastBet.h"

#include "CPBaseFunc.h"

TBetSpan TBetSpan::Of(const uint8_t *numbers, int count)
{
    TBetSpan s{numbers, count, 0, true};
    for (int i = 0; i < count; ++i) {
        const uint8_t v = numbers[i];
        if (v >= 64 || ((s.bits >> v) & 1u))
            s.simple = false;
        else
            s.bits |= uint64_t(1) << v;
    }
    return s;
}

bool TFastBet::Decode(const char *record, int length, TFastBet &out)
{
    const int count = TCPBaseFunc::ReadCodes(record, length, out.n, kFastBetCapacity);
    out.bits = 0;
    out.simple = true;
    out.len = 0;
    if (count < 0)
        return false;
    for (int i = 0; i < count; ++i) {
        const uint8_t v = out.n[i];
        if (v < 1 || v > 60) {
            out.bits = 0;
            return false;
        }
        if ((out.bits >> v) & 1u)
            out.simple = false;
        out.bits |= uint64_t(1) << v;
    }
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
