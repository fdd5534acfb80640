#pragma once
// The bet-code toolkit, used through the class only. This base holds the positional forms of digit
// games: a bet is a row of positions, each a digit, "*" (any digit) or "#" (empty); compact form
// "(135)2#4", comma form "135,2,#,4", separated form with blanks, ",", "-" or "_" between positions.
// TVqmResult adds the lotto number texts of this edition and replaces the comparisons.

#include <QString>
#include <QStringList>
#include <QStringView>

using TStrArrayChip = QStringList;

class TChipResult
{
public:
    TChipResult() = delete;

    // Tokens of 2 to 4 characters are parenthesised; an empty token becomes "#"; a token of one or
    // of five and more characters is taken as it stands (a row of single-digit positions).
    static QString SeparatedToCompact(QStringView text);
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
    static QString ValidateCodeText(QStringView code) { return QString(); }
};
