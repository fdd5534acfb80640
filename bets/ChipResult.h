#pragma once
// The bet-code toolkit, used through the class only. This base holds the positional forms of digit
// games: a bet is a row of positions, each a digit, "*" (any digit) or "#" (empty); compact form
// "(135)2#4", comma form "135,2,#,4", separated form with blanks, ",", "-" or "_" between positions.
// TVqmResult adds the lotto number texts of this edition and replaces the comparisons.

#include "BetFile.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <vector>

class QRandomGenerator;
class TdmLotteryBase;
struct TLotteryInfo;
struct TSession;

using TStrArrayChip = QStringList;

class TChipResult
{
public:
    TChipResult() = delete;

    // Tokens of 2 to 4 characters are parenthesised; an empty token becomes "#"; a token of one or
    // of five and more characters is taken as it stands (a row of single-digit positions).
    static QString SeparatedToCompact(QStringView text);
    // The compact and comma forms are the positional-text routines of TAChipFuncBase.
    static QString CompactToComma(QStringView text);
    static QStringList CompactToPositions(QStringView text);
    static QString CommaToCompact(QStringView text);
    static TStrArrayChip CompactToArray(QStringView text);
    // Positions of A minus those where both sides are filled and share a character.
    static int PositionMismatchCount(QStringView a, QStringView b);
    // Over the characters of B: positions where A differs and is not "*" (past the end of A every
    // position differs).
    static int MissCount(QStringView a, QStringView b);
    static int HitCountWild(QStringView a, QStringView b);
    static int MaskedHitCount(QStringView a, QStringView b, QStringView mask);
    // Every character of Pattern equals the bet's, or is "*", or the bet has "," there.
    static bool MatchPattern(QStringView pattern, QStringView bet);
    // The same over a bet text of single-byte characters (a bet-file record).
    static bool MatchPattern(QStringView pattern, const char *bet, int length);
    static QString ValidateCodeText(QStringView code) { return QString(); }

    // --- bet files (a name ending in ".txt", any case, is a text file; any other a binary one) ---
    static constexpr int kPageSize = 1000;
    static bool IsTextFileName(const QString &fileName);
    // One single bet's text length of the lottery: 3 × CodeCountA − 1, plus 3 × CodeCountB + 2 with
    // a second zone.
    static int SingleBetLength(const TLotteryInfo &lottery);

    // Every record as it stands (padding included), or "n=record" from 1 when Numbered. Raises
    // FileIO::EFileError when the file cannot be opened or its header does not describe it, with
    // records of Lengths.
    static void ReadBinaryList(const QString &fileName, QStringList &list, bool numbered,
                               const TBetRecordLengths &lengths = {});
    // False for an empty list. Records take the longest trimmed line's length, shorter ones padded
    // with blanks, and count the single bets they stand for with the lottery's numbers per bet, so
    // no bet is ever cut. Raises FileIO::EFileError when the file cannot be written.
    static bool WriteBinaryList(const QString &fileName, const QStringList &lines, const TLotteryInfo &lottery);
    // Kind 2: WriteBinaryList. Kind 1: one line a bet (trailing blanks dropped), GBK with CR LF;
    // False when it cannot be written, and Error (when given) says why. Any other kind writes
    // nothing and answers True.
    static bool SaveResultList(const QString &fileName, const QStringList &list, int kind,
                               const TLotteryInfo &lottery, QString *error = nullptr);

    // Header counts; 0 for no file or an empty one. Raises FileIO::EFileError, naming the file, when
    // it cannot be read or its header is cut short or does not describe it: a damaged file is
    // never taken for one without bets.
    static int ReadTotalCount(const QString &fileName);
    static int ReadRecordCount(const QString &fileName);
    static int PageCount(const QString &fileName); // pages of kPageSize records, rounded up
    // Both counts for showing: False, with Error naming the file, when a file with any content
    // cannot be opened or its header does not describe it with records of the lottery's bets. A
    // missing or empty file holds no bets.
    static bool ReadCounts(const QString &fileName, const TLotteryInfo &lottery, int &totalCount, int &pageCount,
                           QString &error);
    // Lines " n=bet" of page Page (from 1) of the file, at most kPageSize, a second zone of the
    // lottery set off by "+"; nothing when the file does not exist. Raises FileIO::EFileError on a
    // read error and, before anything is read, when the header does not describe the file with
    // records of the lottery's bets.
    static void ReadPage(QStringList &list, const QString &fileName, int page, const TLotteryInfo &lottery);
    // Whether the session's current bet file holds bets (BetFileHoldsNoBets: a damaged file is left
    // to its readers to name); when not and ShowWarning, says so.
    static bool ResultExists(const TSession &session, bool showWarning);
    // Why the bets of a user's file cannot come into the bets of Lottery: the file records those of
    // another lottery, named as Db names it (by its number where Db, if any, does not know it). Empty where
    // it records Lottery's, or none (an older file, the Windows program's, a text file: read as
    // Lottery's), and where its header does not describe it (its readers name that).
    static QString OtherLotteryText(const QString &fileName, const TLotteryInfo &lottery, TdmLotteryBase *db);
    // The warning when a file the user chose cannot be read, with the reason (which names the file).
    static QString OpenFailedText(const QString &reason);

    // The records (or the text file's lines), trimmed: empty ones skipped, those of exactly
    // SingleLength characters to Singles, longer ones to Compounds; the first shorter one ends the
    // reading. SplitBinaryList raises FileIO::EFileError like ReadBinaryList (records of Lengths);
    // SplitTextList answers False when the file does not exist.
    static void SplitBinaryList(const QString &fileName, QStringList &compounds, int singleLength,
                                QStringList &singles, const TBetRecordLengths &lengths);
    static bool SplitTextList(const QString &fileName, QStringList &compounds, int singleLength,
                              QStringList &singles);

    // The session's current bet file's records in ascending text order / in a uniformly random
    // order, written back with the same header counts. Nothing when the file does not exist.
    static void SortResultFile(const TSession &session);
    static void ShuffleResultFile(const TSession &session, QRandomGenerator *generator = nullptr);
    // A uniformly random order of 0..n − 1 (Fisher–Yates).
    static std::vector<int64_t> ShuffledOrder(int64_t n, QRandomGenerator &generator);
};
