// One reader slot per format code. Codes that read the standard form point at its reader; the
// other programs' formats have their readers in their own units (lotto and digits, football and
// goals). A slot without a reader reads nothing: a file must never pass silently through the
// wrong reader.
#include "unt_ResultFormat.h"

#include "FootballBetFormats.h"
#include "LottoBetFormats.h"

#include <iterator>

namespace {

struct TFormatSlot {
    int Code;
    TBetReader Reader;
};

const TFormatSlot LottoSlots[] = {
    {0, &TResultFormat::ReadStandardLotto},      // 标准格式投注结果(单行单注)
    {2000, &TResultFormat::ReadStandardLotto},   // 双色球红球复式+蓝球复式, and indexes outside the table
    {1, &LottoBetFormats::ReadNumberedEntries},  // 彩票大赢家
    {2, &LottoBetFormats::ReadNumberedEntries},  // 乐透澜岳&双色球澜岳
    {4, &LottoBetFormats::ReadNumberedEntries},  // 金银彩&金银球澜岳
    {11, &LottoBetFormats::ReadPlainLines},      // 博奥彩票分析
    {21, &LottoBetFormats::ReadWheelStar},       // 旋转矩阵(WheelStar)
    {22, &LottoBetFormats::ReadWheelSpecial},    // 旋转矩阵(特殊)
    {31, &LottoBetFormats::ReadSsqWanwan},       // 双色球玩玩
    {32, &LottoBetFormats::ReadLottoWanwan},     // 乐透玩玩
    {41, &LottoBetFormats::ReadBocaishen},       // 博彩神
    {45, &LottoBetFormats::ReadHuohong},         // 火红博彩
    {51, &LottoBetFormats::ReadYuxue},           // 雨雪彩票软件
    {61, &LottoBetFormats::ReadTianji},          // 天机彩票组合
    {71, &LottoBetFormats::ReadYibo},            // 易博彩票分析软件
    {81, &LottoBetFormats::ReadSuperRed},        // 超级红球
    {85, &LottoBetFormats::ReadSunshine},        // 阳光精彩双色球
    {90, &LottoBetFormats::ReadBeijingManual},   // 北京人工缩水
    {95, &LottoBetFormats::ReadWelfareStar},     // 福彩之星
    {101, &LottoBetFormats::ReadPyramid},        // 金字塔彩票软件
    {111, &LottoBetFormats::ReadPlainLines},     // 彩票王软件 (the reader of 11)
    {121, &LottoBetFormats::ReadCastNet},        // 撒网优选法乐透系列
    {125, &LottoBetFormats::ReadCaishendao},     // 财神到彩票分析软件
    {135, &LottoBetFormats::ReadShrinkKing},     // 双色球缩水王
    {140, &LottoBetFormats::ReadSsqMaster},      // 双色球霸主
    {151, &LottoBetFormats::ReadCaizun},         // 彩尊圣手
    {161, &LottoBetFormats::ReadSeparatedLotto}, // 分号/逗号分隔
};

const TFormatSlot DigitsSlots[] = {
    {0, &TResultFormat::ReadStandardLotto},      // 标准格式投注结果(单行单注)
    {2000, &TResultFormat::ReadStandardLotto},   // indexes outside the table
    {111, &TResultFormat::ReadStandardLotto},    // 彩票王软件: the standard form in this family
    {1, &LottoBetFormats::ReadNumberedEntries},  // 彩票大赢家
    {3, &LottoBetFormats::ReadSevenStarEntries}, // 七星彩澜岳
    {5, &LottoBetFormats::Read3dExport},         // 3D澜岳
    {11, &LottoBetFormats::ReadPlainLines},      // 博奥彩票分析
    {33, &LottoBetFormats::ReadSevenStarWanwan}, // 七星彩玩玩
    {41, &LottoBetFormats::ReadBocaishen},       // 博彩神
    {131, &LottoBetFormats::ReadSiwen},          // 斯文3D/4+1
    {141, &LottoBetFormats::Read3dMaster},       // 3D/排列3霸主
    {171, &LottoBetFormats::Read3dSingleKing},   // 3D单选王
};

const TFormatSlot FootballSlots[] = {
    {0, &TResultFormat::ReadStandardFootball},    // 标准格式投注结果(单行单注)
    {1000, &TResultFormat::ReadStandardFootball}, // indexes outside the table
    {2, &FootballBetFormats::ReadLanyue},         // 足彩澜岳
    {11, &FootballBetFormats::ReadBaibo},         // 百博足彩(足彩神)
    {21, &FootballBetFormats::ReadHuohong},       // 火红足彩
    {31, &FootballBetFormats::ReadWanwan},        // 足球玩玩
    {41, &FootballBetFormats::ReadBettingMaster}, // 智能投注师
    {42, &FootballBetFormats::ReadExpertTokens},  // 智能投注师专家版
    {51, &FootballBetFormats::ReadYuxue},         // 雨雪足彩单注投注文件
    {61, &FootballBetFormats::ReadShrinkMaster},  // 足彩缩水霸主
    {65, &FootballBetFormats::ReadFilterMaster},  // 足彩过滤霸主
    {71, &FootballBetFormats::ReadThrifty},       // 精打细算(II, III)
    {81, &FootballBetFormats::ReadExpertTokens},  // 足彩缩水大师
    {91, &FootballBetFormats::Read668},           // 足彩668
    {101, &FootballBetFormats::ReadClever},       // 聪明足彩单注投注文件
};

const TFormatSlot GoalsSlots[] = {
    {2000, &TResultFormat::ReadStandardGoals},        // indexes outside the table
    {1, &FootballBetFormats::ReadGoalsLanyue},        // 进球彩澜岳
    {10, &FootballBetFormats::ReadGoalsWanwan},       // 足球玩玩之进球彩
    {11, &FootballBetFormats::ReadGoalsBaibo},        // 百博进球彩
    {61, &FootballBetFormats::ReadGoalsShrinkMaster}, // 进球彩霸主
    {81, &FootballBetFormats::ReadGoalsTokens},       // 进球彩缩水大师
    {91, &FootballBetFormats::ReadHappyGoals},        // 欢乐进球彩
};

template <size_t N>
const TFormatSlot *Find(const TFormatSlot (&table)[N], int code)
{
    for (const TFormatSlot &slot : table)
        if (slot.Code == code)
            return &slot;
    return nullptr;
}

} // namespace

TBetReader TResultFormat::ReaderOf(TImportFamily family, int code)
{
    const TFormatSlot *slot = nullptr;
    switch (family) {
    case TImportFamily::Lotto:
        slot = Find(LottoSlots, code);
        // Every lotto or digit code without a reader of its own reads the standard form.
        return slot ? slot->Reader : &TResultFormat::ReadStandardLotto;
    case TImportFamily::Digits:
        slot = Find(DigitsSlots, code);
        return slot ? slot->Reader : &TResultFormat::ReadStandardLotto;
    case TImportFamily::Football:
        slot = Find(FootballSlots, code);
        break;
    case TImportFamily::Goals:
        slot = Find(GoalsSlots, code);
        break;
    }
    return slot ? slot->Reader : nullptr;
}
