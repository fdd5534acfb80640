#pragma once
// Bet-file import: reads one bet file of the library's own form or of another program into the
// print window's two lists, the single bets and the compound bets (Multiples). One entry point
// per game family; a table per family turns the open dialog's filter index into a format code,
// and each format code has one reader slot.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <vector>

class TBetFile;

// What a reader finds: bet texts in GBK bytes, in file order.
struct TBetLists {
    std::vector<QByteArray> Singles;
    std::vector<QByteArray> Multiples;
};

// A reader of one format: reads File from its current line on into Lists. SingleLength is the
// current lottery's single-bet length (the lotto and digit families) or the matches of a bet
// (the football family).
using TBetReader = void (*)(TBetFile &file, int singleLength, TBetLists &lists);

enum class TImportFamily { Lotto, Digits, Football, Goals };

class TResultFormat
{
public:
    TResultFormat() = delete;

    // Entry points by game kind. Each clears both lists first; False when the file does not
    // exist. A file that cannot be opened or read raises FileIO::EFileError.
    static bool ReadLottoFile(const QString &fileName, QStringList &multiples, int singleLength, int filterIndex,
                              QStringList &singles);
    static bool ReadDigitsFile(const QString &fileName, QStringList &multiples, int singleLength, int filterIndex,
                               QStringList &singles);
    static bool ReadFootballFile(const QString &fileName, QStringList &multiples, int singleLength, int filterIndex,
                                 QStringList &singles);
    static bool ReadGoalsFile(const QString &fileName, QStringList &multiples, int filterIndex, QStringList &singles);
    static bool ReadJczqFile(const QString &fileName, QStringList &multiples, int singleLength, int filterIndex,
                             QStringList &singles);
    static bool ReadDanchangFile(const QString &fileName, QStringList &multiples, int singleLength, int filterIndex,
                                 QStringList &singles);
    static bool ReadKzcFile(const QString &fileName, QStringList &multiples, QStringList &singles, int singleLength,
                            int filterIndex);

    // Filter index (1-based) to format code.
    static int LottoFormatCode(int filterIndex);
    static int DigitsFormatCode(int filterIndex);
    static int FootballFormatCode(int filterIndex);
    static int GoalsFormatCode(int filterIndex);

    // The open dialog's filter list of a game kind: pairs of description and patterns, all "|".
    static QString FilterText(int gameKind);

    // The reader in the slot of Code (for the jingcai and single-match entries: of the filter
    // index); nullptr for a format whose reader is not there, which then reads nothing.
    static TBetReader ReaderOf(TImportFamily family, int code);

    // The standard readers, also the fall-backs of other programs' readers.
    static void ReadStandardLotto(TBetFile &file, int singleLength, TBetLists &lists);
    static void ReadStandardFootball(TBetFile &file, int singleLength, TBetLists &lists);
    static void ReadStandardGoals(TBetFile &file, int singleLength, TBetLists &lists);
    static void ReadFastDraw(TBetFile &file, int singleLength, TBetLists &lists);

    // The families' final passes over what a reader found.
    static void LottoFinalPass(TBetLists &lists, int singleLength);
    static void DigitsFinalPass(TBetLists &lists, int singleLength);

    // Occurrences of Ch (whole characters).
    static qsizetype CountChar(char ch, QByteArrayView text);
    // "3,1,30,,0" gives "31(30)#0": pieces cut at " ", ",", "-" and "_"; an empty one becomes
    // "#", one of two or three characters is put in brackets.
    static QByteArray GroupOptions(QByteArrayView text);
    // "1 2 13 + 5" gives "01 02 13 + 05": numbers padded to two digits, one blank apart.
    static QByteArray PadNumberTokens(QByteArrayView text);
};
