#pragma once
// Readers of the bet files that other lottery programs export for the lotto-type games and the
// digit games, one per format code of the import dispatch. They only find the bets of a file;
// the family's final pass then sorts them into single and compound bets.

#include "BetReaders.h"

#include <QByteArrayView>

#include <functional>
#include <vector>

class TBetFile;

namespace LottoBetFormats {

// Reads the first line and tells whether it names one of the programs (大赢家, 澜岳) whose
// numbered-entry exports the readers know. A file that does not is read from the start by
// another reader.
bool NamesKnownProgram(TBetFile &file);
// The bets of a line of numbered entries such as "1: 01 02 03 04 05 06  2: 07 08 09 10 11 12",
// trimmed, in order; empty entries give nothing.
std::vector<QByteArrayView> NumberedEntries(QByteArrayView line);
// Every numbered entry of every line from the first that holds " 1:" on; DropDashes takes every
// "-" out of a line first.
void EachNumberedEntry(TBetFile &file, const std::function<void(QByteArrayView)> &take, bool dropDashes = false);
// The lines after the first that holds Start, those that hold Sep cut at every Gap; for each
// piece that holds Sep, the text after it, trimmed, given to Take.
void EachPieceAfterStart(TBetFile &file, QByteArrayView start, QByteArrayView sep, QByteArrayView gap,
                         const std::function<void(QByteArrayView)> &take);
// The lines from the first that holds "1:" up to the one that holds "一共", trimmed, those that
// hold ": " given to Take.
void EachEntryUpToSummary(TBetFile &file, const std::function<void(QByteArrayView)> &take);

// Numbered entries from the line that holds " 1:" on (彩票大赢家, 乐透澜岳, 金银彩澜岳); the 七星彩
// form drops every "-" first.
void ReadNumberedEntries(TBetFile &file, int singleLength, TBetLists &lists);
void ReadSevenStarEntries(TBetFile &file, int singleLength, TBetLists &lists);
// 3D澜岳: three-digit bets four blanks apart, between "投注清单" and "<END>".
void Read3dExport(TBetFile &file, int singleLength, TBetLists &lists);
// 博奥彩票分析, 彩票王软件 and the fall-back of the numbered-entry forms: one bet a line.
void ReadPlainLines(TBetFile &file, int singleLength, TBetLists &lists);

// Entries after a start marker or on marked lines.
void ReadBocaishen(TBetFile &file, int singleLength, TBetLists &lists);       // 博彩神
void ReadHuohong(TBetFile &file, int singleLength, TBetLists &lists);         // 火红博彩
void ReadBeijingManual(TBetFile &file, int singleLength, TBetLists &lists);   // 北京人工缩水
void ReadPyramid(TBetFile &file, int singleLength, TBetLists &lists);         // 金字塔彩票软件
void ReadYuxue(TBetFile &file, int singleLength, TBetLists &lists);           // 雨雪彩票软件
void ReadWheelSpecial(TBetFile &file, int singleLength, TBetLists &lists);    // 旋转矩阵(特殊)
void ReadYibo(TBetFile &file, int singleLength, TBetLists &lists);            // 易博彩票分析软件
void ReadCastNet(TBetFile &file, int singleLength, TBetLists &lists);         // 撒网优选法乐透系列
void ReadWelfareStar(TBetFile &file, int singleLength, TBetLists &lists);     // 福彩之星

// Entries up to the summary line "一共…".
void ReadSsqWanwan(TBetFile &file, int singleLength, TBetLists &lists);       // 双色球玩玩
void ReadLottoWanwan(TBetFile &file, int singleLength, TBetLists &lists);     // 乐透玩玩
void ReadSevenStarWanwan(TBetFile &file, int singleLength, TBetLists &lists); // 七星彩玩玩

// One line of bets below each line of fourteen dashes.
void ReadSsqMaster(TBetFile &file, int singleLength, TBetLists &lists);       // 双色球霸主
void Read3dMaster(TBetFile &file, int singleLength, TBetLists &lists);        // 3D/排列3霸主

// Fixed columns, numbers right-aligned with a blank for a missing tens digit.
void ReadSuperRed(TBetFile &file, int singleLength, TBetLists &lists);        // 超级红球
void ReadWheelStar(TBetFile &file, int singleLength, TBetLists &lists);       // 旋转矩阵(WheelStar)
void ReadShrinkKing(TBetFile &file, int singleLength, TBetLists &lists);      // 双色球缩水王

void ReadTianji(TBetFile &file, int singleLength, TBetLists &lists);          // 天机彩票组合
void ReadSunshine(TBetFile &file, int singleLength, TBetLists &lists);        // 阳光精彩双色球
void ReadCaishendao(TBetFile &file, int singleLength, TBetLists &lists);      // 财神到彩票分析软件
void ReadCaizun(TBetFile &file, int singleLength, TBetLists &lists);          // 彩尊圣手
void ReadSiwen(TBetFile &file, int singleLength, TBetLists &lists);           // 斯文3D/4+1
// Items apart by ";" or ",": lotto bets (分号/逗号分隔) and 3D single bets (3D单选王).
void ReadSeparatedLotto(TBetFile &file, int singleLength, TBetLists &lists);
void Read3dSingleKing(TBetFile &file, int singleLength, TBetLists &lists);

} // namespace LottoBetFormats
