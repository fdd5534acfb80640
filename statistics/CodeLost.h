#pragma once
// The omission items: for one feature of the draws, every value it can take and how each value
// behaved over a list of draws (oldest first): how often it came, its share against a theoretical
// share, and how many draws have passed since it last came (its omission, 遗漏). Everything an item
// shows is fixed when it is created, from zone A of the lottery. Each draw's value is computed once
// per list, then counted and searched per value.

#include "DrawHistory.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <memory>
#include <span>
#include <vector>

using TDrawSpan = std::span<const TDrawnIssue>;

class TCodeLost
{
public:
    virtual ~TCodeLost() = default;

    // An item of class T for the lottery, its values and shares filled in.
    template <class T>
    static std::unique_ptr<TCodeLost> Create(const TLotteryInfo &lottery)
    {
        std::unique_ptr<TCodeLost> item = std::make_unique<T>();
        item->Setup(lottery);
        return item;
    }

    virtual QString ItemName() const;

    // The possible values as texts, one per row of the result list.
    const QStringList &ValueTexts() const { return FValueList; }
    // The value count the theoretical share is made from, and that share in percent.
    int TheoryValueCount() const { return FValueCount; }
    double TheoryShare() const { return FTheoryPercent; }
    // "Y" once per number of a bet: every position counts.
    const QString &Mask() const { return FMask; }

    // The draws of the list in which Value (read as an integer) occurs. A draw that does not read
    // raises EConvertError.
    int HitCount(const QString &value, TDrawSpan draws) const;
    // The draws passed, from the newest back, before the first one in which Value occurs: 0 when
    // the newest has it, the list's length when none has.
    int CurrentMiss(const QString &value, TDrawSpan draws) const;

    // The ten columns of the result list: caption and width.
    struct TColumn {
        QString Caption;
        int Width;
    };
    QList<TColumn> Columns() const;
    // One row per value over the whole history and the range: row number, value, hits, share,
    // theoretical share, the difference of the two shares, hits and share over all draws, the
    // omission in the range and over all draws. Shares are percent to two decimals. A list without draws raises EZeroDivide (no share of it exists); a
    // draw that does not read raises EConvertError.
    QList<QStringList> Rows(TDrawSpan all, TDrawSpan range) const;

protected:
    // The values a draw counts for: its DrawValue, unless an item counts by membership.
    using TDrawValues = QVarLengthArray<int, 16>;
    virtual void DrawValues(const TByteArrayChip &codes, TDrawValues &values) const;
    // The feature's value of a draw (items that count by membership do not use it).
    virtual int DrawValue(const TByteArrayChip &codes) const;

    virtual double TheoryPercent() const;
    virtual int ValueCount() const;
    virtual QStringList ValueList() const;

    // The texts First .. Last without leading zeros.
    static QStringList NumberTexts(int first, int last);
    // Zone A's numbers: the smallest and the largest sum of SumTerms of them (CodeCountA, at most
    // every number of the zone).
    int SumTerms() const;
    int MinSum() const;
    int MaxSum() const;

    TLotBaseRule m_zone; // zone A
    int m_codeCountA = 0;

private:
    void Setup(const TLotteryInfo &lottery);

    // For each wanted value: the draws holding it, and the omission before its newest one.
    struct TCounts {
        std::vector<int> Hits;
        std::vector<int> Miss;
    };
    TCounts Count(TDrawSpan draws, const std::vector<int> &wanted) const;
    std::vector<int> WantedValues() const;

    QStringList FValueList;
    int FValueCount = 0;
    double FTheoryPercent = 0;
    QString FMask;
};

// 常规号码遗漏: the numbers themselves and their last digits, counted when a draw holds them.
class TOneCodeLost : public TCodeLost
{
public:
    QString ItemName() const override;

protected:
    void DrawValues(const TByteArrayChip &codes, TDrawValues &values) const override;
    double TheoryPercent() const override;
    QStringList ValueList() const override;
};

class TEndLost : public TCodeLost
{
public:
    QString ItemName() const override;

protected:
    void DrawValues(const TByteArrayChip &codes, TDrawValues &values) const override;
    QStringList ValueList() const override;
};

// 号码和值遗漏.
class TSumCodeLost : public TCodeLost
{
public:
    QString ItemName() const override;

protected:
    int DrawValue(const TByteArrayChip &codes) const override;
    int ValueCount() const override;
    QStringList ValueList() const override;
};

class TAverageLost : public TSumCodeLost
{
public:
    QString ItemName() const override;

protected:
    int DrawValue(const TByteArrayChip &codes) const override;
    int ValueCount() const override;
    QStringList ValueList() const override;
};

class TSumEndLost : public TCodeLost
{
public:
    QString ItemName() const override;

protected:
    int DrawValue(const TByteArrayChip &codes) const override;
    int ValueCount() const override;
    QStringList ValueList() const override;
};

// 号码特征遗漏: counts of 0 .. N numbers of a draw, N + 1 values for the share.
class TOddCountLost : public TCodeLost
{
public:
    QString ItemName() const override;

protected:
    int DrawValue(const TByteArrayChip &codes) const override;
    int ValueCount() const override;
};

// The draw's numbers that are not odd.
class TEvenCount : public TOddCountLost
{
public:
    QString ItemName() const override;

protected:
    int DrawValue(const TByteArrayChip &codes) const override;
};

class TBigCountLost : public TCodeLost
{
public:
    QString ItemName() const override;

protected:
    int DrawValue(const TByteArrayChip &codes) const override;
    int ValueCount() const override;
};

// The draw's numbers that are not big.
class TLitCountLost : public TBigCountLost
{
public:
    QString ItemName() const override;

protected:
    int DrawValue(const TByteArrayChip &codes) const override;
};

class TPrimeCountLost : public TCodeLost
{
public:
    QString ItemName() const override;

protected:
    int DrawValue(const TByteArrayChip &codes) const override;
    int ValueCount() const override;
};

// Lists 0 .. N − 1 but keeps the share of N + 1 values.
class TBreakPointLost : public TCodeLost
{
public:
    QString ItemName() const override;

protected:
    int DrawValue(const TByteArrayChip &codes) const override;
    int ValueCount() const override;
    QStringList ValueList() const override;
};

class TReCodeLost : public TCodeLost
{
public:
    QString ItemName() const override;

protected:
    int DrawValue(const TByteArrayChip &codes) const override;
    int ValueCount() const override;
};

// The items of the omission window under their three groups, in the window's order.
struct TCodeLostGroup {
    QString Name;
    std::vector<std::unique_ptr<TCodeLost>> Items;
};
std::vector<TCodeLostGroup> CreateCodeLostGroups(const TLotteryInfo &lottery);
