#pragma once
// Readers of the bet files that other programs export for the football pools (one character per
// match: 3, 1, 0, "#" for a match not played, options in brackets) and for the goals game, one
// per format code of the import dispatch. There is no final pass in these families: each reader
// sends its bets to the single or the compound list itself.

#include "BetReaders.h"

class TBetFile;

namespace FootballBetFormats {

// Football.
void ReadLanyue(TBetFile &file, int singleLength, TBetLists &lists);         // 足彩澜岳
void ReadSimple(TBetFile &file, int singleLength, TBetLists &lists);         // the fall-back of 足彩澜岳
void ReadBaibo(TBetFile &file, int singleLength, TBetLists &lists);          // 百博足彩(足彩神)
void ReadHuohong(TBetFile &file, int singleLength, TBetLists &lists);        // 火红足彩
void ReadWanwan(TBetFile &file, int singleLength, TBetLists &lists);         // 足球玩玩
void ReadBettingMaster(TBetFile &file, int singleLength, TBetLists &lists);  // 智能投注师
// 智能投注师专家版 and 足彩缩水大师.
void ReadExpertTokens(TBetFile &file, int singleLength, TBetLists &lists);
void ReadYuxue(TBetFile &file, int singleLength, TBetLists &lists);          // 雨雪足彩单注投注文件
void ReadShrinkMaster(TBetFile &file, int singleLength, TBetLists &lists);   // 足彩缩水霸主
void ReadFilterMaster(TBetFile &file, int singleLength, TBetLists &lists);   // 足彩过滤霸主
void ReadThrifty(TBetFile &file, int singleLength, TBetLists &lists);        // 精打细算(II, III)
void Read668(TBetFile &file, int singleLength, TBetLists &lists);            // 足彩668
void ReadClever(TBetFile &file, int singleLength, TBetLists &lists);         // 聪明足彩单注投注文件

// Goals.
void ReadGoalsLanyue(TBetFile &file, int singleLength, TBetLists &lists);       // 进球彩澜岳
void ReadGoalsWanwan(TBetFile &file, int singleLength, TBetLists &lists);       // 足球玩玩之进球彩
void ReadGoalsBaibo(TBetFile &file, int singleLength, TBetLists &lists);        // 百博进球彩
void ReadGoalsShrinkMaster(TBetFile &file, int singleLength, TBetLists &lists); // 进球彩霸主
void ReadGoalsTokens(TBetFile &file, int singleLength, TBetLists &lists);       // 进球彩缩水大师
void ReadHappyGoals(TBetFile &file, int singleLength, TBetLists &lists);        // 欢乐进球彩

} // namespace FootballBetFormats
