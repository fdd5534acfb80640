#pragma once
// Bet-file import: reads one bet file of the library's own form or of another program into the
// print window's two lists, the single bets and the compound bets (Multiples). One entry point
// per game family; a table per family turns the open dialog's filter index into a format code,
// and each format code has one reader slot.

#include "BetReaders.h"

#include <QString>
#include <QStringList>

class TResultFormat : public TBetReaders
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
    // Notes names a line where the reader stopped and what it left unread (BetReaders.h).
    static bool ReadGoalsFile(const QString &fileName, QStringList &multiples, int filterIndex, QStringList &singles,
                              QStringList *notes = nullptr);
    // The match readers name in Notes each line they could not read (MatchBetFiles.h).
    static bool ReadJczqFile(const QString &fileName, QStringList &multiples, int singleLength, int filterIndex,
                             QStringList &singles, QStringList *notes = nullptr);
    static bool ReadDanchangFile(const QString &fileName, QStringList &multiples, int singleLength, int filterIndex,
                                 QStringList &singles, QStringList *notes = nullptr);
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
};
