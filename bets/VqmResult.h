#pragma once
// The bet-code toolkit of this edition's lotto game. A bet text is two-digit numbers separated by
// one blank, ascending ("01 03 06 11 15 22 30"); a second zone follows after " + "; a text with more
// numbers than a bet takes is a compound bet; "**" is a free position that matches any number.

#include "ChipResult.h"
#include "CPBaseFunc.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>

class IProgress;
class TChipStream;
struct TLotteryInfo;
struct TSession;

class TVqmResult : public TChipResult
{
public:
    TVqmResult() = delete;

    // --- number texts ---
    static int CodeCount(QStringView text) { return TCPBaseFunc::CodeCountOf(text); }
    static QString CodeAt(QStringView text, int i) { return TCPBaseFunc::CodeAt(text, i); }
    // False for a blank text. Front: the trimmed text before the first "+"; Back: the trimmed
    // text of at most 100 characters after it (empty without "+").
    static bool SplitZones(QStringView text, QString &front, QString &back);
    static TByteArrayChip CodesToBytes(QStringView text) { return TCPBaseFunc::CodeToBytes(text); }
    static QString BytesToCodes(const TByteArrayChip &bet);
    static TNumSet64 CodesToSet64(QStringView text);
    static TNumSet64 ListToSet64(const QString &text, QChar separator)
    {
        return TCPBaseFunc::ParseNumSet(text, separator);
    }
    // Flag tables hold the numbers 1..60; others are left out.
    static TFlagTable CodesToFlags(QStringView text);
    static void AddCodeFlags(QStringView text, TFlagTable &flags);
    static QString FlagsToCodes(const TFlagTable &flags) { return TCPBaseFunc::FlagsToCode(flags); }
    static QString RangeCodes(int first, int last);
    static QString UnionCodes(QStringView a, QStringView b);
    static QString DifferenceCodes(QStringView a, QStringView b);

    // --- last digits ---
    static QString TailDigits(const TByteArrayChip &bet); // distinct, in order of first appearance
    static int CountTailsIn(QStringView digits, const TByteArrayChip &bet, bool all);
    static QString MissingDigits(QStringView text);
    static TByteSet TailSet(QStringView text);
    // One set of digits per group before a separator (one is appended); raises EConvertError for
    // a character that is not a digit.
    static TArrModSet DigitGroupsToSets(const QString &text, QChar separator);
    static QStringList ComplementDigits(const QStringList &positions);

    // --- same-position comparisons over the positions of B that the mask selects ---
    static int CountSameValue(const TByteArrayChip &a, const TByteArrayChip &b, QStringView mask);
    static int CountSameParity(const TByteArrayChip &a, const TByteArrayChip &b, QStringView mask);
    static int CountSamePrime(const TByteArrayChip &a, const TByteArrayChip &b, QStringView mask);

    // --- two ascending bet texts, one merge walk ---
    static int HitCount(QStringView a, QStringView b);     // numbers of A in B
    static int HitCountWild(QStringView a, QStringView b); // numbers of B matched by A ("**" in A)
    static int MissCount(QStringView a, QStringView b);    // CodeCount(B) − HitCountWild(A, B)
    static int MatchCount(QStringView a, QStringView b);   // numbers of A matched by B ("**" in B)
    // "5+1": the numbers of Bet's front in Draw, and whether Bet's back number is one of Draw's;
    // counted by number ("**" is none).
    static QString PrizeHitText(QStringView bet, QStringView draw);

    // --- bet counts (zone-A pick count of the lottery) ---
    static int64_t BetCountOf(QStringView code, const TLotteryInfo &lottery);
    static QString BetCountTextOf(QStringView code, const TLotteryInfo &lottery);
    static int64_t BetCount(QStringView code, const TLotteryInfo &lottery) { return BetCountOf(code, lottery); }
    static QString BetCountText(QStringView code, const TLotteryInfo &lottery) { return BetCountTextOf(code, lottery); }

    // Empty for a valid code of the lottery's zone A, else one message starting with it.
    static QString ValidateCodeText(QStringView code, const TLotteryInfo &lottery);

    // --- result files; the operations that read text files need this edition's report reader ---
    // The word in line 1 that marks a text file as the bet-result report.
    static QString BrandWord() { return QStringLiteral("澜岳"); }
    // The first line of the report and of the worksheet: the product the bets come from.
    static QString SourceLine();
    // How to reach the maker, for the report and the worksheet: "网址：" and the web site when one
    // is configured, else nothing (no line that has nothing to say).
    static QString ContactLine();
    // The report's entries (single bets to Singles, compound bets to Compounds), or, without the
    // brand word in line 1, the bets of a plain list (one a line). Every bet is checked against
    // the lottery: EBetTextError names the first line that is not one of its bets.
    // Nothing when the file does not exist.
    static void ReadTextResult(const QString &fileName, QStringList &compounds, QStringList &singles,
                               const TLotteryInfo &lottery);
    // Whether line 1 of the file holds the brand word.
    static bool IsReportFile(const QString &fileName);
    // Appends the file's bets to List: a text file's singles, then its compounds; a binary file's
    // records as they stand. "n=" before each when Numbered. Returns List's count.
    static int LoadResultList(const QString &fileName, QStringList &list, bool numbered, const TLotteryInfo &lottery);
    // Dest of another form than Source: Source saved in Dest with Kind (1 text, 2 binary); a
    // binary Source into a binary Dest, or one of the same extension: a copy. Answers whether it
    // was written; when not, Error (when given) says why (a binary Source whose header does not
    // describe a bet file of the lottery is not saved). A large file shows Progress; its Cancel
    // raises EAbort.
    static bool SaveResultAs(const QString &dest, const QString &source, int kind, const TLotteryInfo &lottery,
                             IProgress *progress = nullptr, QString *error = nullptr);
    // Loads a chosen file into a binary bet file: a text file converted (compounds first), a
    // binary one checked and copied; every bet checked against the lottery first, and
    // Dest replaced only when all is well. Dest records the lottery as that of its bets (a binary
    // file keeps the lottery it records). Raises EBetTextError for a bet that breaks the rule,
    // FileIO::EFileError for a damaged or bet-less file, EAbort when cancelled through Progress.
    static void ConvertResultFile(const QString &source, const QString &dest, const TLotteryInfo &lottery,
                                  IProgress *progress = nullptr);
    static int64_t CountRecords(const QString &fileName, QStringList &compounds, int singleLength,
                                QStringList &singles, const TLotteryInfo &lottery);

    // --- expansion of compound bets into single bets (TBetExpand) ---
    // The file's bets with every compound expanded into bets of the lottery's numbers per bet,
    // saved under the same name as a binary file.
    static void ExpandFileInPlace(const QString &fileName, const TLotteryInfo &lottery);
    static void ExpandCurrent(const TSession &session); // the session's current bet file
    // Appends the code's single bets of (RecordLength + 1) / 3 numbers (none: the lottery's numbers
    // per bet) to the stream as records, the header counting them; returns how many.
    static int ExpandToStream(TChipStream &stream, QStringView code, int recordLength, const TLotteryInfo &lottery);

    // --- report and summaries ---
    // The bet-result report of the binary bet file Source (compounds, then singles, numbered on)
    // for the session's lottery, issue and bet code. Style and Separator do not change it. Raises
    // FileIO::EFileError.
    static void WriteResultText(const TSession &session, const QString &outFile, const QString &source,
                                int singleColumns, int compoundColumns, int blankEvery, int style,
                                const QString &separator, const QString &extraText);
    // Every number any record uses, ascending, as a bet text; without the file a warning and "".
    // Raises FileIO::EFileError when the file cannot be read or its header does not describe a
    // bet file of the lottery.
    static QString NumberUsage(const QString &fileName, const TLotteryInfo &lottery);
};
