#pragma once
// The draw history the statistics windows' benchmarks show: the real one (the repository's 七乐彩
// history) or the synthetic 5,000 draws, in a program folder with the statistics page template and
// the miss table brought up to date. One history at a time; asking for the other replaces it.

class SyntheticHistory;

// Null when the real history was asked for and cannot be read.
SyntheticHistory *StatHistoryFor(bool real);
