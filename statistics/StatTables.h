#pragma once
// The HTML tables of the draw history over an issue range: each builder turns the drawn issues of
// the range into table rows (some without their closing tag) for the "#content#" of a page
// template, never a table element of its own. Builders are pure: everything they read is in
// TStatDraws. A draw that does not read raises EConvertError. Each builder appends its rows to a
// page being built: over the whole history a page runs to tens of megabytes, so it is written once,
// in place (RowsOf gives a builder's rows alone).

#include "DrawHistory.h"
#include "HtmlRows.h"
#include "StrConv.h"
#include "VqmFunc.h"

#include <QString>

#include <span>
#include <vector>

// The drawn issues a table is built over, with the lottery's zone A.
struct TStatDraws {
    TLotBaseRule Rule;
    TKindMasks Kinds;                        // number kinds of the rule (big from (CodeMin + CodeMax + 1) div 2)
    std::span<const TDrawnIssue> Draws;      // oldest first
    std::span<const TMissRow> Misses;        // their LotteryStat rows (tables 6, 10, 11); empty when not loaded
    const TDrawnIssue *Before = nullptr;     // the drawn issue before the first one, if any
};

// The drawn issues From <= Issue <= To of a history (issues compared as texts). The misses come
// along when the history holds them.
TStatDraws StatDrawsOf(const TDrawHistory &history, const TLotBaseRule &rule, const QString &from, const QString &to);
// Given draws (tests build their own): Before is the draw before them when Draws[0] is not the first.
TStatDraws StatDrawsOf(const TLotBaseRule &rule, std::span<const TDrawnIssue> draws,
                       std::span<const TMissRow> misses = {}, const TDrawnIssue *before = nullptr);

// The numbers the feature tables and the charts measure, and their text: the base numbers, joined
// by the special number in ascending place when a bet holds more numbers than a draw's base
// numbers. Raises EConvertError for a draw that does not read.
struct TMergedDraw {
    TByteArrayChip numbers;
    QString text;
};
TMergedDraw MergedDraw(const TDrawnIssue &d, const TLotBaseRule &rule);

// One data point of a chart, or one row of the match table.
struct TStatRec {
    QString Issue;
    int Value = 0;
    QString DrawText; // the draw's numbers
    QString Feature;  // the feature text of the match table
    bool Matched = false;
};
using TArrStatRec = std::vector<TStatRec>;

// One drawn issue of the winning-number map with its miss counts.
struct THisCodeMissRec {
    QString Issue;
    QString ResultA1;
    QString ResultA2;
    TByteArrayChip Code;  // the numbers of ResultA1
    TIntArrayChip Misses; // CodeMax + 1 entries; entry n is the column "Miss" + n (entry 0 unused)
};
using TArrHisCodeMissRec = std::vector<THisCodeMissRec>;

// Feature tables with a total and an average row: 1 号码个数统计, 2 连号个数统计, 3 号码和值统计,
// 4 其他常规项目统计.
void BuildCountTable(const TStatDraws &in, THtmlRows &rows);
void BuildSeqTable(const TStatDraws &in, THtmlRows &rows);
void BuildSumTable(const TStatDraws &in, THtmlRows &rows);
void BuildOtherTable(const TStatDraws &in, THtmlRows &rows);
// 5 开奖号码分布图: a mark per drawn number, the special number marked apart when WithSpecial.
void BuildDrawMap(const TStatDraws &in, bool withSpecial, THtmlRows &rows);
// 6 澜岳中奖号码分布图: drawn numbers coloured by their runs across and down, the misses elsewhere.
void BuildWinMap(const TStatDraws &in, bool withSpecial, THtmlRows &rows);
// 10 号码遗漏值表 and 11 遗传号码与遗漏总值表, from the LotteryStat rows.
void BuildMissTable(const TStatDraws &in, THtmlRows &rows);
void BuildMissSumTable(const TStatDraws &in, THtmlRows &rows);
// 20 + n 除n余数表: how many numbers of each draw leave each remainder; empty for N below 1.
void BuildModTable(const TStatDraws &in, int n, bool withSpecial, THtmlRows &rows);

// The drawn issues of the range that have their LotteryStat row, for the winning-number map.
TArrHisCodeMissRec LoadMissHistory(const TStatDraws &in);
// The 0-based position of Number in Code, −1 when absent.
int CodeIndexOf(const TByteArrayChip &code, int number);

// Number pairs: 12 号码生克关系表 (how often two numbers were drawn together), 13 同出号码统计表
// (which numbers came with a number how often), 31 号码跟随统计 (how often a number followed a draw
// that held another).
void BuildPairMatrix(const TStatDraws &in, bool withSpecial, THtmlRows &rows);
void BuildCoOccurTable(const TStatDraws &in, bool withSpecial, THtmlRows &rows);
void BuildFollowTable(const TStatDraws &in, THtmlRows &rows);
