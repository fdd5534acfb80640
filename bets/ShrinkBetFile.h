#pragma once
// The greedy thinning "中N保N-k" of a bet file: passes pick pivot bets and drop every bet that misses
// at most Level numbers of the current pivot, until every bet left is a pivot. On a file of all
// the combinations of some numbers, every dropped bet stays within Level misses of a kept one.

#include <QString>
#include <QStringList>

#include <cstdint>

#include <functional>
#include <optional>
#include <vector>

class IProgress;
struct TLotteryInfo;

// Called at the start of every pass (numbered from 1) with the bets decided so far (dropped, or
// kept as a pivot); false cancels.
using TShrinkCheckpoint = std::function<bool(int pass, int64_t settled)>;

// The passes exactly as stated, each comparing the pivot with every remaining bet by
// TVqmResult::MissCount. Returns the indexes of the kept bets, ascending; none when cancelled.
std::optional<std::vector<int>> ShrinkKeepLiteral(const QStringList &bets, int level,
                                                  const TShrinkCheckpoint &checkpoint = {});

// The same bets kept, found through an index: bets as 64-bit sets, the bets near a pivot looked
// up by set instead of compared one by one, and the next pivot found by a backward walk over the
// bets still in play. Bets that are not plain ascending number texts of one size go through the
// literal passes.
std::optional<std::vector<int>> ShrinkKeep(const QStringList &bets, int level,
                                           const TShrinkCheckpoint &checkpoint = {});

// Thins the bet file in place and returns the number of bets kept, or −1 when the file holds no
// bets or the user cancelled (the file is then left as it was). The bets of a binary bet file are
// its single bets, a compound record's each on its own (the kept ones are single bets); those of a
// text file are its lines. Plain bets of one size are read straight into sets, never as texts;
// others go through their texts. The progress report (a
// headless one when none is given) shows the bets decided out of all of them; its cancel flag is
// polled every pass. Raises FileIO::EFileError when the file is missing or cannot be read or
// written.
int ShrinkBetFile(const QString &fileName, int level, const TLotteryInfo &lottery, IProgress *progress = nullptr);
