#pragma once
// Bet texts checked against a lottery's rule, and the plain text bet file (one bet a line, GBK
// with CR LF) read and written straight from and to the binary bet file. A file holding a line
// that is not a bet of the lottery is refused as a whole, with the line named, so nothing the user
// loads is ever cut short without a word.

#include "BetFile.h"
#include "BetText.h"
#include "FileIO.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class IProgress;

// A line of a bet file that is not a bet of the lottery; the message names the line.
class EBetTextError : public FileIO::EFileError
{
public:
    EBetTextError(qint64 line, const QString &message);
    qint64 Line() const { return m_line; }

private:
    qint64 m_line;
};

// What the records of a bet file hold, counted from the records themselves.
struct TBetFileCounts
{
    int64_t Records = 0;
    int64_t Singles = 0;
    int64_t Compounds = 0; // records standing for more than one single bet
};

class TBetTextFile
{
public:
    TBetTextFile() = delete;

    // Why Text is not a bet of the rule ("只有 6 个号码，一注需要 7 个"), empty when it is one.
    // Singles: the single bets it stands for; Single: whether it is one single bet.
    static QString Check(const char *text, qsizetype length, const TBetTextRule &rule, int64_t *singles = nullptr,
                         bool *single = nullptr);
    static QString Check(const QString &text, const TBetTextRule &rule);
    // "第 N 行“text”：reason" (Unit "行" for a text line, "注" for a bet file record).
    static QString FaultText(qint64 number, const QString &unit, const QString &text, const QString &reason);
    // The FaultText of the first of Texts that is not a bet of the rule, named by its line (Lines[i],
    // or i + 1 where Lines has none); empty when every text is a bet. Blank texts hold no bet and
    // pass.
    static QString CheckTexts(const QStringList &texts, const TBetTextRule &rule, const QList<qint64> &lines = {});

    // The bets of a plain text bet file: empty lines skipped, single bets to Singles, compound bets
    // to Compounds, each as its trimmed line. Raises EBetTextError for the first line that is not
    // a bet of the rule.
    static void SplitLines(const QByteArray &bytes, const TBetTextRule &rule, QStringList &compounds,
                           QStringList &singles);
    // Whether the bytes begin with the line of the bet-result report (Brand in its first line).
    static bool IsReport(const QByteArray &bytes, const QString &brand);

    // The plain text bet file Source as the binary bet file Dest, compound bets first, every line
    // checked first; Dest is replaced only when all is well. Returns the number of records.
    // Raises EBetTextError, FileIO::EFileError (no bets, a file that cannot be read or written)
    // and EAbort when the user cancels through Progress (shown only for a large file). Dest
    // records LotteryID as the lottery of its bets (0: none).
    static int64_t ToBetFile(const QString &source, const QString &dest, const TBetTextRule &rule,
                             IProgress *progress = nullptr, int lotteryId = 0);
    // The records of the binary bet file Source (records of Lengths) as a text bet file: one record
    // a line without its trailing blanks, CR LF. Returns the number of lines. Raises
    // FileIO::EFileError, and EAbort when the user cancels through Progress (shown only for a large
    // file); Dest is then untouched.
    static int64_t FromBetFile(const QString &source, const QString &dest, const TBetRecordLengths &lengths,
                               IProgress *progress = nullptr);
    // Every record of the binary bet file checked against the rule; raises EBetTextError for the
    // first that is not a bet of it (the file named as damaged for one that is no bet of any
    // lottery, a blank one among them) and FileIO::EFileError for a damaged header, one whose total
    // is neither the single bets its records stand for nor (as the Windows program counted) its
    // record count. Returns what the records hold.
    static TBetFileCounts CheckBetFile(const QString &fileName, const TBetTextRule &rule);
    // The binary bet file (records of Lengths) rewritten with every compound bet replaced by its
    // single bets, record by record, each single bet as its record (" + " between the zones), the
    // file recording LotteryID as the lottery of its bets. Every record is checked as a bet of the
    // rule before anything is written; the file is replaced only when all is well, and not at all
    // when it holds no bet. Never held in memory, whatever its size. Returns the number of single
    // bets. Raises EBetTextError for the first record that is no bet of the rule (as CheckBetFile),
    // FileIO::EFileError for a damaged header, more bets than a bet file can count, or a file that
    // cannot be written.
    static int64_t ExpandBetFile(const QString &fileName, const TBetTextRule &rule, const TBetRecordLengths &lengths,
                                 int lotteryId = 0);
    // The same for bet texts in that order, written as the bet file FileName (a text named by
    // its line, from 1, when it is no bet).
    static int64_t ExpandTexts(const QStringList &texts, const QString &fileName, const TBetTextRule &rule,
                               int lotteryId = 0);
};

// Writes bet texts as a bet file. Every text is checked as a bet of the rule first, and a text that
// is not one refuses the whole write (Error: its CheckTexts message) with the file as it was; blank
// texts are left out. Mixed single and compound texts share the longest record length (shorter ones
// padded with blanks), so no record is ever cut; each record counts the single bets of the rule's
// Pick numbers it stands for. An empty list gets the record length of one bet of Pick numbers.
// The file records LotteryID as the lottery of its bets (0: none).
bool WriteBetTexts(const QString &fileName, const QStringList &texts, const TBetTextRule &rule,
                   QString *error = nullptr, int lotteryId = 0);
// The bets of the lottery, by its rule, and the file records it as theirs.
bool WriteBetTexts(const QString &fileName, const QStringList &texts, const TLotteryInfo &lottery,
                   QString *error = nullptr);
