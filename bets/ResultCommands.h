#pragma once
// What the result view's commands do to the current bet file, apart from the window: page
// arithmetic, and editing, adding, deleting and appending bets with the header counts kept right.
// Every change goes through a bet stream or a whole rewrite, so a failure leaves the file as it was.
// The bets are those of the lottery passed: its numbers per bet count and expand them.

#include <QString>
#include <QStringList>

#include <optional>

class IProgress;
struct TBetSource;
struct TLotteryInfo;

class TResultCommands
{
public:
    TResultCommands() = delete;

    // The page of "<<上页", "下页>>" and "跳到" (Tag −1, +1, 0): the page edit's number plus Tag,
    // a page above 0 capped at TotalPages, any other page 1. None when the edit holds no number;
    // page 0, which has no records, when there are no pages.
    static std::optional<int> TargetPage(const QString &pageText, int tag, int totalPages);

    // "删除选中注": records First..Last (1-based) removed; the header loses what they stood for.
    static void DeleteBets(const QString &fileName, qint64 first, qint64 last, const TLotteryInfo &lottery);
    // "投注编辑": the code (comma form allowed) becomes single bets; the last of them takes the place
    // of record Number (1-based), the others are appended. Returns the number of single bets.
    static int EditBet(const QString &fileName, qint64 number, const QString &code, const TLotteryInfo &lottery);
    // "添加投注": the code's single bets appended. Returns how many.
    static int AddBets(const QString &fileName, const QString &code, const TLotteryInfo &lottery);
    // "追加": the bets of Chosen appended to those of Current (none when it does not exist), a bet
    // already present left out unless ImportRepeats; Current saved as a binary bet file. Returns
    // the number of bets appended. Every bet of Chosen is checked against the lottery first:
    // EBetTextError names the first that is not one of its bets, and Current stays as it was.
    static int AppendResultFile(const QString &current, const QString &chosen, bool importRepeats,
                                IProgress *progress, const TLotteryInfo &lottery);
    // "提取尾数": the last digits of each single bet run together ("01 12 25" gives "125"), each text
    // once, in the order met. None when the user cancelled. Raises FileIO::EFileError when the bets
    // cannot be read.
    static std::optional<QStringList> ExtractTails(const TBetSource &bets, IProgress &progress);
};
