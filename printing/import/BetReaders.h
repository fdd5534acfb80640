#pragma once
// What the bet-file readers share: the lists a reader fills, the form of a reader, the game
// families, and the standard readers with the helpers the other programs' readers build on.

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

#include <vector>

class TBetFile;

// What a reader finds: bet texts in GBK bytes, in file order, and a note for the user where the
// reader left part of the file unread ("第3行：" and the line, as the match readers name theirs).
struct TBetLists {
    std::vector<QByteArray> Singles;
    std::vector<QByteArray> Multiples;
    QStringList Notes;
};

// A reader of one format: reads File from its current line on into Lists. SingleLength is the
// current lottery's single-bet length (the lotto and digit families) or the matches of a bet
// (the football family).
using TBetReader = void (*)(TBetFile &file, int singleLength, TBetLists &lists);

enum class TImportFamily { Lotto, Digits, Football, Goals };

class TBetReaders
{
public:
    TBetReaders() = delete;

    // The standard readers, also the fall-backs of other programs' readers.
    static void ReadStandardLotto(TBetFile &file, int singleLength, TBetLists &lists);
    static void ReadStandardFootball(TBetFile &file, int singleLength, TBetLists &lists);
    // Stops at a line shorter than a bet and notes it with the count of lines left unread.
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
