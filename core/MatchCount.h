#pragma once
// How many numbers bets share: for every bet of a file, the number of other bets that share
// exactly N of its numbers (its neighbours), the thinning of a bet file by that count, and the
// hits of every bet in one draw.
//
// The counts are exact without comparing every pair: with T_k[s] the number of bets that contain
// the k-subset s, S_k(b) = sum over the k-subsets s of b of (T_k[s] - 1) is the sum over the other
// bets b' of C(|b and b'|, k), and binomial inversion gives the bets sharing exactly N numbers:
//   count(b) = sum_{k=N..|b|} (-1)^(k-N) C(k, N) S_k(b).
// The cost is the subsets of size N..P of each bet, at most 127 per bet of seven numbers.

#include "SingleBetReader.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// Called every so many bets with the bets done; false stops the work.
using TMatchProgress = std::function<bool(qint64 done)>;

// The other bets of Sets (each a set of numbers 1..63 as bits) that share exactly N numbers with
// each bet; duplicates of a bet count as sharing all its numbers. False when Progress stopped it
// (Counts then incomplete). N from 1.
bool NeighbourCounts(const std::vector<uint64_t> &sets, int n, std::vector<int32_t> &counts,
                     const TMatchProgress &progress = {}, qint64 step = 200);

// The number of bets of Sets that hit 0, 1, ... numbers of Draw; at least Buckets counters, more
// when a bet holds more numbers.
std::vector<qint64> HitCounts(const std::vector<uint64_t> &sets, uint64_t draw, int buckets = 8);

// The number sets of the single bets of a bet file in file order (a compound record's each on its
// own). A missing or empty file gives none. Refused (false, with the message) when the file cannot
// be read or its header does not describe it with records of its lengths.
bool ReadBetSets(const TBetSource &bets, std::vector<uint64_t> &sets, QString &error);

struct TMatchSelection
{
    qint64 Kept = 0;
    bool Cancelled = false;
    QString Error; // empty unless the file was refused or could not be written
};

// Keeps the single bets of the file whose neighbour count (N shared numbers) lies in [Min, Max], in
// their order, rewriting the file through a temporary file (a compound record's as single bets);
// a cancel or a failure leaves it as it was. BeforeWrite runs once the counts are complete, just
// before the file is rewritten.
TMatchSelection SelectByNeighbourCount(const TBetSource &bets, int n, qint64 min, qint64 max,
                                       const TMatchProgress &progress = {}, qint64 step = 200,
                                       const std::function<void()> &beforeWrite = {});
