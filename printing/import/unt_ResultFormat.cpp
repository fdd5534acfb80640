/*
 * Reads a bet file into the print window's single and compound lists. Each family's entry point
 * turns the dialog's filter index into a format code through its table, takes that code's reader
 * slot, and hands it to ReadInto. ReadInto runs the reader over the file, applies the family's
 * final pass and decodes each bet from GBK. Jingcai and single-match files go to MatchBetFiles
 * instead, and FilterText gives the filter lists whose positions the indexes count.
 */
#include "unt_ResultFormat.h"

#include "MatchBetFiles.h"

#include "BetFileBytes.h"
#include "TextCodec.h"
#include "unt_Share_LotteryPrint.h"
#include "unt_VqmShare.h"

#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace {

// Format codes by filter index (1-based); an index outside a table gives the family's default.
constexpr int LottoCodes[] = {0,  1,  2,  4,  11, 21, 31,  2000, 41,  22,  32,  51,  61, 71,
                              81, 85, 90, 45, 121, 95, 101, 111, 125, 135, 140, 151, 161};
constexpr int DigitsCodes[] = {0, 3, 5, 1, 33, 11, 41, 111, 131, 141, 171};
constexpr int FootballCodes[] = {0, 2, 31, 41, 42, 11, 21, 51, 61, 65, 71, 81, 91, 101};
constexpr int GoalsCodes[] = {1, 10, 61, 81, 91, 11};

// Index 1 picks the first entry. DigitsCodes has eleven entries, so index 4 gives 1, while index 0
// or 12 gives the fallback.
template <size_t N>
int CodeOf(const int (&codes)[N], int filterIndex, int fallback)
{
    if (filterIndex < 1 || filterIndex > static_cast<int>(N))
        return fallback;
    return codes[filterIndex - 1];
}

// Each bet is decoded from GBK, in the reader's order.
QStringList ToTexts(const std::vector<QByteArray> &bets)
{
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(bets.size()));
    for (const QByteArray &bet : bets)
        texts.append(TextCodec::DecodeGbk(bet));
    return texts;
}

// Runs the reader of a slot over the file into the window's lists (cleared first; an empty slot
// leaves them empty), with the family's final pass; the reader's notes are added to Notes.
bool ReadInto(const QString &fileName, TBetReader reader, int singleLength, QStringList &multiples,
              QStringList &singles, void (*finalPass)(TBetLists &, int) = nullptr, QStringList *notes = nullptr)
{
    // The lists are cleared before the file check, so a missing file gives empty lists and false.
    multiples.clear();
    singles.clear();
    if (!QFileInfo(fileName).isFile())
        return false;
    // The file outlives the lists: readers may keep lines as views into its buffer.
    TBetFile file(fileName);
    TBetLists lists;
    // With no reader the lists stay empty and the call still returns true.
    if (reader) {
        reader(file, singleLength, lists);
        // The final pass runs only after a reader, on the byte lists before decoding.
        if (finalPass)
            finalPass(lists, singleLength);
    }
    singles = ToTexts(lists.Singles);
    multiples = ToTexts(lists.Multiples);
    // Notes are appended to, not replaced.
    if (notes)
        *notes << lists.Notes;
    return true;
}

} // namespace

bool TResultFormat::ReadLottoFile(const QString &fileName, QStringList &multiples, int singleLength, int filterIndex,
                                  QStringList &singles)
{
    // The lotto and digit entries add their family's final pass; the football and goals entries
    // add none.
    return ReadInto(fileName, ReaderOf(TImportFamily::Lotto, LottoFormatCode(filterIndex)), singleLength, multiples,
                    singles, &LottoFinalPass);
}

bool TResultFormat::ReadDigitsFile(const QString &fileName, QStringList &multiples, int singleLength, int filterIndex,
                                   QStringList &singles)
{
    return ReadInto(fileName, ReaderOf(TImportFamily::Digits, DigitsFormatCode(filterIndex)), singleLength, multiples,
                    singles, &DigitsFinalPass);
}

bool TResultFormat::ReadFootballFile(const QString &fileName, QStringList &multiples, int singleLength,
                                     int filterIndex, QStringList &singles)
{
    return ReadInto(fileName, ReaderOf(TImportFamily::Football, FootballFormatCode(filterIndex)), singleLength,
                    multiples, singles);
}

bool TResultFormat::ReadGoalsFile(const QString &fileName, QStringList &multiples, int filterIndex,
                                  QStringList &singles, QStringList *notes)
{
    // Goals bets are read with a single length of 0.
    return ReadInto(fileName, ReaderOf(TImportFamily::Goals, GoalsFormatCode(filterIndex)), 0, multiples, singles,
                    nullptr, notes);
}

bool TResultFormat::ReadJczqFile(const QString &fileName, QStringList &multiples, int singleLength, int filterIndex,
                                 QStringList &singles, QStringList *notes)
{
    // Jingcai and single-match files are read through MatchBetFiles, not through a slot chosen
    // here.
    return MatchBetFiles::ReadJczqFile(fileName, multiples, singleLength, filterIndex, singles, notes);
}

bool TResultFormat::ReadDanchangFile(const QString &fileName, QStringList &multiples, int singleLength,
                                     int filterIndex, QStringList &singles, QStringList *notes)
{
    return MatchBetFiles::ReadDanchangFile(fileName, multiples, singleLength, filterIndex, singles, notes);
}

bool TResultFormat::ReadKzcFile(const QString &fileName, QStringList &multiples, QStringList &singles,
                                int singleLength, int /*filterIndex*/)
{
    // The filter index is not used: a fast-draw file always goes to ReadFastDraw.
    return ReadInto(fileName, &ReadFastDraw, singleLength, multiples, singles);
}

int TResultFormat::LottoFormatCode(int filterIndex)
{
    // The fallbacks are 2000 for lotto, digits and goals, and 1000 for football.
    return CodeOf(LottoCodes, filterIndex, 2000);
}

int TResultFormat::DigitsFormatCode(int filterIndex)
{
    return CodeOf(DigitsCodes, filterIndex, 2000);
}

int TResultFormat::FootballFormatCode(int filterIndex)
{
    return CodeOf(FootballCodes, filterIndex, 1000);
}

int TResultFormat::GoalsFormatCode(int filterIndex)
{
    return CodeOf(GoalsCodes, filterIndex, 2000);
}

// Each description and pattern pair is one filter. The football list has 14, goals 6, digits 11
// and the default lotto list 27, as many as the codes in their tables. Kinds 4 and 6 share a list,
// and any kind not named gets the lotto list. Kind 1001 lists the three single-match layouts that
// qzDcCode parses.
QString TResultFormat::FilterText(int gameKind)
{
    switch (gameKind) {
    case 1:
        return QStringLiteral(
            "标准格式投注结果(单行单注)|*.txt;*.zc|足彩澜岳TXT格式(*.txt)|*.txt|足球玩玩TXT格式(*.txt)|*.txt|"
            "智能投注师TXT格式(*.txt)|*.txt|智能投注师专家版TXT格式(*.txt)|*.txt|百博足彩(足彩神)TXT格式(*.txt)|*.txt|"
            "火红足彩TXT格式(*.txt)|*.txt|雨雪足彩单注投注文件(*.txt)|*.txt|足彩缩水霸主TXT格式(*.txt)|*.txt|"
            "足彩过滤霸主TXT格式(*.txt)|*.txt|精打细算(II, III)TXT格式(*.txt)|*.txt|足彩缩水大师TXT格式(*.txt)|*.txt|"
            "足彩668 TXT格式(*.txt)|*.txt|聪明足彩单注投注文件(*.txt)|*.txt");
    case 2:
        return QStringLiteral(
            "进球彩澜岳投注结果(*.txt; *.jqc)|*.txt;*.jqc|足球玩玩之进球彩TXT格式(*.txt)|*.txt|进球彩霸主TXT格式(*.txt)|*.txt|"
            "进球彩缩水大师TXT格式(*.txt)|*.txt|欢乐进球彩TXT格式(*.txt)|*.txt|百博进球彩TXT格式(*.txt)|*.txt");
    case 4:
    case 6:
        return QStringLiteral(
            "标准格式投注结果(单行单注)|*.txt;*.zc|七星彩澜岳TXT格式(*.txt)|*.txt|3D澜岳投注结果(*.3dc, *.txt)|*.3dc;*.txt|"
            "彩票大赢家TXT格式(*.txt)|*.txt|七星彩玩玩TXT格式(*.txt)|*.txt|博奥彩票分析TXT格式(*.txt)|*.txt|"
            "博彩神TXT格式(*.txt)|*.txt|彩票王软件TXT格式(*.txt)|*.txt|斯文3D/4+1彩票软件TXT格式(*.txt)|*.txt|"
            "3D/排列3霸主TXT格式(*.txt)|*.txt|3D单选王TXT格式(*.txt)|*.txt");
    case 7:
        return QStringLiteral("澜岳TXT格式(*.txt)|*.txt");
    case 1001:
        return QStringLiteral("澜岳TXT格式(*.txt)|*.txt|广州体彩中心格式(*.txt)|*.txt|澳客网格式(*.txt)|*.txt");
    default:
        return QStringLiteral(
            "标准格式投注结果(单行单注)|*.txt;*.zc|彩票大赢家TXT格式(*.txt)|*.txt|"
            "乐透澜岳&双色球澜岳投注结果(*.txt; *.ssq)|*.txt;*.ssq|金银彩&金银球澜岳TXT格式(*.txt)|*.txt|"
            "博奥彩票分析TXT格式(*.txt)|*.txt|旋转矩阵(WheelStar)TXT格式(*.txt)|*.txt|双色球玩玩TXT格式(*.txt)|*.txt|"
            "双色球红球复式+蓝球复式(*.txt)|*.txt|博彩神TXT格式(*.txt)|*.txt|旋转矩阵(特殊)TXT格式(*.txt)|*.txt|"
            "乐透玩玩TXT格式(*.txt)|*.txt|雨雪彩票软件TXT格式(*.txt)|*.txt|天机彩票组合TXT格式(*.txt)|*.txt|"
            "易博彩票分析软件TXT格式(*.txt)|*.txt|超级红球TXT格式(*.txt)|*.txt|阳光精彩双色球TXT格式(*.txt)|*.txt|"
            "北京人工缩水TXT格式(*.txt)|*.txt|火红博彩TXT格式(*.txt)|*.txt|撒网优选法乐透系列TXT格式(*.txt)|*.txt|"
            "福彩之星TXT格式(*.txt)|*.txt|金字塔彩票软件TXT格式(*.txt)|*.txt|彩票王软件TXT格式(*.txt)|*.txt|"
            "财神到彩票分析软件TXT格式(*.txt)|*.txt|双色球缩水王TXT格式(*.txt)|*.txt|双色球霸主TXT格式(*.txt)|*.txt|"
            "彩尊圣手TXT格式(*.txt)|*.txt|分号/逗号分隔TXT格式(*.txt)|*.txt");
    }
}
