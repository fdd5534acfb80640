#pragma once
// This edition's bet plan: parses the plan's code into numbers and writes the single bets of each
// method into the output bet file — bankers and drags, overlays with hit ranges, the full
// combination, water filling, and shrinks through the stored covering designs — plus the
// positional post-filter and class methods that expand compound bets and draw random numbers.
//
// Settings by method:
//   普通胆拖, 分组胆拖   banker numbers "08 15"
//   分组叠加, 标准叠加   "01 02 03:1-2;04 05:0-1" (numbers, ":", min "-" max, entries by ";")
//   尾号叠加             "1 5:1-2" (tail digits instead of numbers)
//   标准缩水             "中7保6", optionally ":" and bankers
//   复式缩水             "中7保6:复9式", optionally ":" and bankers
//   加胆缩水             "中7保6", optionally ":" and bankers (picks the lottery's numbers per bet)
//   标准注水             "4-6"
//   冷号注水             "03 07 12:0-2" (cold numbers, ":", min "-" max)
//   全排列               not used

#include "ChipBase.h"

#include <QString>
#include <QStringList>

class QIODevice;
class TCombination;
class TQzDB;

class TVqmChip : public TChipBase
{
public:
    // Designs: the store of covering designs the shrink methods read (none: no design is found).
    TVqmChip(const TSession &session, TQzDB *designs);

    QString FrontText; // the trimmed numbers before "+"
    QString BackText;  // the trimmed part after "+", empty for one-zone codes

    bool ParseCode(const QString &code) override;
    int64_t MakeBankerBets() override;
    int64_t MakeShrinkBets() override;
    int64_t MakeFullBets() override;
    int64_t MakeFillBets() override;
    int64_t MakeOverlayBets() override;
    // Positional plans keep only the bets whose numbers lie in their positions' sets.
    int64_t PostProcess(int64_t count) override;
    bool CheckSettings() override;
    // Kinds 1 to 4 thin the session's current bet file with that level (ShrinkBetFile); any other
    // kind does nothing and gives 0. Text is not used by this edition.
    int64_t ShrinkResult(int kind, const QString &text, IProgress *progress) override;

    // Every line of K numbers as it is, longer lines expanded into their single bets; returns the
    // lines added to Out.
    static int ExpandToSingles(const QStringList &lines, QStringList &out, int k);
    // The code's single bets of K numbers written one after another without terminator; returns
    // how many.
    static int ExpandToStream(const QString &code, QIODevice &stream, int k);
    // A line break and the number as two digits, for every number First..Last (combination labels).
    static QString NumberLabelText(int first, int last);
    // Count distinct numbers of 1..Max in the order drawn, each two digits and a blank; empty when
    // Count is above Max.
    static QString RandomCodes(int max, int count);

protected:
    int64_t MakeShrinkPlain(int a, int m, int g);
    int64_t MakeShrinkWithBankers(int a, int m, const QString &bankers, int g);

private:
    // Writes what the combination selects; the count is the single bets written, and a count of
    // 0 leaves Message in ErrorText.
    int64_t WriteCombinations(TCombination &combination, int mode, const QString &message);
    // The design of bets of Picks chosen numbers on every chosen number with the guarantee 中m保g
    // of the bet (Bankers of the bet's numbers come from outside): as many chosen numbers as Picks
    // make the single bet of them all. Empty, with ErrorText naming the limit, when there is none:
    // fewer numbers than Picks, more than the largest shipped design, or no design of this kind.
    QString ShrinkDesign(int picks, int m, int g, int bankers);
    // Writes one record per design line: the indexed front numbers plus the bankers, ascending.
    int64_t WriteDesign(const QString &design, int picks, const QString &bankers);
    QString Suffix() const;
    int64_t SinglesPerRecord(int numbers) const;
    QString ReadDesign(int picks, qsizetype numbers, int m, int g) const;

    TQzDB *m_designs;
};
