#pragma once
// The draws a computation may read, handed to it instead of the program-wide draw database, so the
// same computation can stand at any issue: filters prepared at a past issue read the draws before
// that issue. Two forms: the draw database itself, and the drawn issues of one lottery held in
// memory, oldest first, each draw read once, which statistics tables, charts and frequency picks
// walk instead of asking the database per draw. The lottery data module keeps one in memory and
// loads it again whenever anything was written on its connection since (TdmLottery::DrawHistory),
// so no writer of draws can leave it stale.

#include "LotteryRecords.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class SqlDatabase;
class TdmLottery;
struct TDrawnIssue;

// Omission counts per number: entry n − 1 for number n (1..60).
using TMissArray = std::array<int, 60>;

// What a computation judging an issue may read: the draws as they stood before that issue. Each
// question names the issue it is asked as of, so one history serves any issue.
class IDrawHistory
{
public:
    virtual ~IDrawHistory() = default;
    // The main-zone result of the draw Back issues before Issue (Back 0: Issue itself or, when it
    // has no row, the nearest older one), without the special number; "" when there is none.
    virtual QString ResultBefore(const QString &issue, int back) const = 0;
    // The latest issue that sorts before Issue, drawn or not; "" when there is none.
    virtual QString PrevIssue(const QString &issue) const = 0;
    // The omission counts of zone A as they stood just before the draw Issue: those stored after
    // the draw of the issue before it (after Issue's own draw when nothing comes before it). Zero
    // for numbers outside zone A, when that issue has no draw, and from the first result on that
    // is no draw of the zone (the statistics stop there).
    virtual void MissesAt(const QString &issue, TMissArray &misses) const = 0;
    // The drawn issues From <= Issue <= To (issues compared as texts), oldest first.
    virtual std::vector<TDrawnIssue> DrawsBetween(const QString &from, const QString &to) const = 0;
    // FrequencyBandCodes over the numbers of zone A and the base-number counts of the IssuesBack
    // drawn issues before Issue. Raises EConvertError when a counted draw does not read.
    virtual QString BandCodes(const QString &issue, int issuesBack, int lowTenths, int highTenths) const = 0;
};

// The draws of one lottery in the draw database (answered by the lottery data module). The
// omission counts are brought up to date first.
class TDbDrawHistory : public IDrawHistory
{
public:
    TDbDrawHistory(TdmLottery &db, const TLotteryInfo &lottery);
    QString ResultBefore(const QString &issue, int back) const override;
    QString PrevIssue(const QString &issue) const override;
    void MissesAt(const QString &issue, TMissArray &misses) const override;
    std::vector<TDrawnIssue> DrawsBetween(const QString &from, const QString &to) const override;
    QString BandCodes(const QString &issue, int issuesBack, int lowTenths, int highTenths) const override;

private:
    TdmLottery *m_db;
    TLotteryInfo m_lottery;
};

// How often each number was drawn: entry n − 1 for number n (1..60).
using TCodeCounts = std::array<int, 60>;

// One drawn issue (ResultA1 neither NULL nor empty).
struct TDrawnIssue {
    QString Issue;    // as stored
    QString ResultA1; // trimmed
    QString ResultA2; // trimmed; empty for NULL
    TByteArrayChip Base;       // the numbers of ResultA1 in text order (empty unless BaseValid)
    uint64_t BaseSet = 0;      // bit n for every number n of Base
    int Special = 0;           // the number of ResultA2; 0 when it is empty or unreadable
    bool BaseValid = false;    // every piece of ResultA1 reads as a number of 1..60
    bool SpecialValid = false; // ResultA2 is empty or one number of 1..60
    // The lottery's row just before this issue, drawn or not, is the drawn issue before it (so
    // "the draw one issue before" is that draw and not an issue without a result).
    bool PrevRowDrawn = false;

    // Reads a draw as stored. PrevRowDrawn is left to the caller.
    static TDrawnIssue Make(const QString &issue, const QString &resultA1, const QString &resultA2);
    // The base numbers; raises EConvertError naming the first piece that is not a number of 1..60.
    const TByteArrayChip &Numbers() const;
    // The special number, 0 for none; raises EConvertError when ResultA2 is not one number of 1..60.
    int SpecialNumber() const;
};

// The LotteryStat row of a drawn issue.
constexpr int kMissNull = -1; // a Miss column that holds NULL
struct TMissRow {
    bool Present = false; // the issue has its row
    int MissSumA = 0;
    int InheritNumA = 0;
    std::array<int, 61> Miss{}; // Miss[n]: the column "Miss" + n
};

// One result as the omission statistics (LotteryStat) count it.
struct TStatDraw {
    uint64_t set = 0;             // bit n: number n is in the draw
    std::vector<uint8_t> leading; // the first CodeCount numbers

    // The text counted: the base numbers, and the special number too when a bet picks more
    // numbers than the draw has base numbers.
    static QString Text(const TLotBaseRule &rule, const QString &resultA1, const QString &resultA2);
    // False when the text does not hold at least CodeCount numbers, all of the zone's range.
    static bool Read(const QString &text, const TLotBaseRule &rule, TStatDraw &draw);
    // The omission counts after this draw: 0 for its numbers, one more for every other number.
    void Advance(std::array<int, 61> &misses) const;
};
// The numbers the statistics hold: the zone's range within 1..60.
int StatLow(const TLotBaseRule &rule);
int StatHigh(const TLotBaseRule &rule);

// The drawn issues of one lottery in memory. As the draws a computation may read it also knows the
// issues without a result, so it answers exactly as the database does; the omission counts after
// every draw are computed from the draws in one pass when the history is built.
class TDrawHistory : public IDrawHistory
{
public:
    TDrawHistory() = default;
    // A history of given draws, oldest first, and no issue without a result (tests and benchmarks
    // build their own).
    TDrawHistory(int lotteryId, const TLotteryInfo &lottery, std::vector<TDrawnIssue> draws);

    // Loads the lottery's drawn issues from the draw database. Raises EDatabaseError.
    void Load(SqlDatabase &db, int lotteryId, const TLotteryInfo &lottery);
    // Loads the LotteryStat rows of the drawn issues (the caller brings the table up to date first).
    void LoadMissRows(SqlDatabase &db);
    bool HasMissRows() const { return m_missRows.size() == m_draws.size() && m_missLoaded; }

    int LotteryID() const { return m_lotteryId; }
    const TLotteryInfo &Lottery() const { return m_lottery; }
    const std::vector<TDrawnIssue> &Draws() const { return m_draws; }
    // Aligned with Draws once loaded; empty before.
    const std::vector<TMissRow> &MissRows() const { return m_missRows; }
    std::size_t Size() const { return m_draws.size(); }

    // The drawn issues From <= Issue <= To (issues compared as texts) as [first, last).
    std::pair<std::size_t, std::size_t> Range(const QString &from, const QString &to) const;
    // How many drawn issues come before Issue (text comparison): the index of the first one at or
    // after it.
    std::size_t CountBefore(const QString &issue) const;

    // How often each number was drawn in the Count drawn issues just before index End (all of them
    // when there are fewer). Kind 1 counts the base numbers, 2 the special number, 3 both; any
    // other kind counts nothing. Raises EConvertError when a counted draw does not read.
    void Frequency(std::size_t end, int count, int kind, TCodeCounts &counts) const;

    QString ResultBefore(const QString &issue, int back) const override;
    QString PrevIssue(const QString &issue) const override;
    void MissesAt(const QString &issue, TMissArray &misses) const override;
    std::vector<TDrawnIssue> DrawsBetween(const QString &from, const QString &to) const override;
    QString BandCodes(const QString &issue, int issuesBack, int lowTenths, int highTenths) const override;
    // The omission counts stored after the draw of Issue (ReadMissRow); zeros when there are none.
    void MissesAfter(const QString &issue, TMissArray &misses) const;
    // The drawn issue whose draw Draw is: the same base numbers in any order and the same special
    // numbers, those after the first "+" ("01 02 03 04 05 06 07 + 08"; none without a "+").
    // Preferred when its draw is that one, else the newest such issue; "" when no drawn issue has it
    // (a piece that is no number of 1..60, such as "**", or a number given twice, matches none).
    QString IssueOfDraw(const QString &draw, const QString &preferred = QString()) const;

private:
    void BuildPrefixCounts();
    void BuildMissWalk();
    // The first draw of [from, end) whose base (or special) numbers do not read, for its error.
    [[noreturn]] void RaiseBadDraw(std::size_t from, std::size_t end, bool special) const;

    int m_lotteryId = 0;
    TLotteryInfo m_lottery;
    std::vector<TDrawnIssue> m_draws;
    // Every issue of the lottery, oldest first, with its place in m_draws (−1 without a result).
    struct TIssueRow {
        QString Issue;
        int Drawn = -1;
    };
    std::vector<TIssueRow> m_rows;
    std::vector<TMissRow> m_missRows;
    bool m_missLoaded = false;
    // Prefix counts: entry i holds the counts over the draws before index i, so any window of
    // draws is one subtraction per number.
    std::vector<std::array<int, 61>> m_baseCounts;
    std::vector<std::array<int, 61>> m_specialCounts;
    std::vector<int> m_badBase;    // draws before index i whose base numbers do not read
    std::vector<int> m_badSpecial; // draws before index i whose special number is not one number
    // The omission counts after each draw as the statistics store them, for the draws before the
    // first one the walk stops at.
    std::vector<TMissArray> m_missAfter;
};

// The golden-section pick over counts F of the numbers 1..N: for every window width of the comma
// list Widths, the numbers are ranked by the counts summed over the window around them (circular
// within 1..N, least frequent first, ties by number) and those of PickCount ranks from
// Trunc(N × 0.618) − PickCount div 2 + 1 on are taken; ranks outside 1..N count as the nearest end.
// The result unites the widths as an ascending code text. Raises EConvertError for a width that
// is not a number.
QString GoldenSectionPick(const TCodeCounts &counts, const QString &widths, int pickCount, int n);
// The numbers 1..M whose count lies in [LowTenths / 10 × mean, HighTenths / 10 × mean), compared
// in units of 1/10000 with ties rounded to even, as an ascending code text.
QString FrequencyBandCodes(const TCodeCounts &counts, int m, int lowTenths, int highTenths);

// The result of the issue Back issues before Issue (Back 0: the latest issue that sorts before it),
// drawn or not: "" when it has no result, nothing when fewer issues come before Issue. Only
// issues before Issue are read, whether Issue has a row or not.
std::optional<QString> ResultOfIssueBefore(const IDrawHistory &draws, const QString &issue, int back);
