#pragma once
// 开奖记录过滤: a condition of an issue range "first-last" and lines "D0" to "D5" rejects bets that
// repeat a draw of the range (D0) or differ from one by that many numbers. The score counts the
// draws of the range that a bet differs from by one of the chosen counts, up to the limit. The
// special number takes no part.

#include "Filter.h"
#include "FilterCatalog.h"
#include "SetsByNumber.h"

#include <QString>

#include <cstdint>
#include <vector>

class TKjRecFilter : public TSupFilter
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    TKjRecFilter();

    // The condition lines as they stood when Prepare began; the explanation row shows them.
    QString ConditionText;
    // Bit d set: a bet that differs from a draw in d numbers counts (d in 0..7).
    uint8_t Differences = 0;

    // After a successful Prepare, Lines holds the drawn numbers of the range, newest first. A
    // difference line whose second character is not one of 0..7, or a draw of the range that
    // does not read, makes it False.
    bool Prepare(const TFilterContext &context) override;
    int CalcBet(const TBetView &bet) override;
    // One row: ConditionText, "符合" (hit 1) when the bet is rejected, else "不符合".
    void Debug(const QString &bet, bool showAll, TDebugResult &r) override;
    // Only the draws of the range strictly before Issue count from now on.
    void BindIssue(const QString &issue) override;

    // The draws that count as of the bound issue.
    std::size_t DrawCount() const { return m_sets.size() - m_first; }

protected:
    bool CompileLine(const QString &, TCondLine &, const TFilterContext &) override { return false; }

private:
    // The count the walk over the draws stops at.
    int64_t Limit() const;
    int CalcSliced(const TBetSpan &bet) const;

    std::vector<uint64_t> m_sets;   // the draws of the range as number sets, newest first
    std::vector<QString> m_issues;  // their issues
    std::size_t m_first = 0;        // the first of them before the bound issue
    // The same draws by number; m_valid the draws before the bound issue, 64 to a word.
    TSetsByNumber m_byNumber;
    std::vector<uint64_t> m_valid;
};
