#pragma once
// 交集滤除 and 交集保留: the condition is a list of bets, one bet text a line (a compound bet stands
// for all its single bets), without "D"/"K" prefix. 交集滤除 rejects the bets of the list,
// 交集保留 those not in it. The list is expanded once, at Prepare, into a set of number masks; a bet
// then costs one lookup, however long the list.

#include "Filter.h"
#include "FilterCatalog.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

// The single bets of Pick numbers that a list of bet texts stands for, held as 64-bit number
// masks. A line of Pick numbers stands for itself, a longer one for every choice of Pick of its
// numbers (in line order, one blank between), a shorter one for nothing. A bet is a member when
// its text, without the record's padding, equals one of those texts: so only texts in the bet
// layout (two-digit numbers 01..63, ascending, one blank between) can be members, and a compound
// bet never is.
class TSingleBetSet
{
public:
    // Done of Total bets of the expansion; False stops it.
    using TStep = std::function<bool(int64_t done, int64_t total)>;
    // The first line holding a number outside Low..High (Number), or more items (Count) than
    // there are such numbers (TooMany); Line -1 when every line is within.
    struct TRangeFault
    {
        qsizetype line = -1;
        int number = 0;
        int count = 0;
        bool tooMany = false;
    };
    static TRangeFault CheckRange(const QStringList &lines, int low, int high);

    void Clear();
    // False, with the set empty, when Step stopped it.
    bool Build(const QStringList &lines, int pick, const TStep &step = {});
    bool Contains(const TBetView &bet) const;
    // How many different single bets the set holds.
    int64_t Count() const { return m_count; }
    int Pick() const { return m_pick; }
    // Whether the members are held as bits by rank (else in the hash set).
    bool ByRank() const { return m_byRank; }

private:
    void Add(uint64_t mask);
    bool Has(uint64_t mask) const;
    uint64_t Rank(uint64_t mask) const;

    int m_pick = 0;
    int m_top = 0;      // the highest number of any member
    uint64_t m_outside = ~uint64_t(0); // the bits of numbers no member holds above Top, and bit 0
    int64_t m_count = 0;
    bool m_byRank = false;
    // By rank: one bit per choice of Pick of the numbers 1..Top (few numbers, or a large list).
    std::vector<uint64_t> m_rankBits;
    // Otherwise an open-addressing hash set of masks (0 marks an empty slot).
    std::vector<uint64_t> m_slots;
    int m_shift = 64;
};

class TIntersectDeleteFilter : public TSupFilter
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    TIntersectDeleteFilter();

    TSingleBetSet Bets;     // the single bets of the condition
    bool DeleteMode = true; // True: bets in the list are rejected; False: bets not in it

    // The condition's lines read (False when none is left), checked against the lottery's numbers
    // (a line beyond them is refused with a warning naming it) and expanded into Bets, moving the
    // progress report in scope (False when the user cancels).
    bool Prepare(const TFilterContext &context) override;

protected:
    bool CompileLine(const QString &, TCondLine &, const TFilterContext &) override { return true; }
    // 1 when the bet is in the list, else 0; the one compiled line stands for the whole list.
    int LineValue(const TCondLine &line, const TBetView &bet) override;
    QString ValueText(const TCondLine &line, int value) override;
    QString LineText(const TCondLine &line) override;
};

class TIntersectKeepFilter : public TIntersectDeleteFilter
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    TIntersectKeepFilter();
};
