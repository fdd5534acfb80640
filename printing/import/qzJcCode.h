#pragma once
// Jingcai (竞彩足球) bet lines: play|matches|m*n|multiplier, a match being the id (yymmdd and the
// three-digit match number of that day), an optional "-" and the match's own play in a ZHH line,
// "=" and the option codes joined by "/". Example: SPF|261216001=3/1,261216002=0|2*1|1.

#include <QList>
#include <QString>
#include <QStringList>

namespace qzJcCode {

struct RCode {
    QString Play;
    int Weekday = 0; // 1 Monday .. 7 Sunday, of the match date; 0 when the date digits are no date
    int Number = 0;  // the match number of that day
    QStringList Codes;
};

struct RJcCode {
    QString Play; // the line's play code or "ZHH"
    int Multiplier = 0;
    int PassM = 0;
    int PassN = 0;
    QList<RCode> Matches;
};

// False when the line has fewer than four "|" fields, or a multiplier, pass or match number that
// is no integer, or a match id that holds no valid date: such a line is no bet. Never raises.
bool JcCodeFromLine(const QString &line, RJcCode &code);
// The two integers of "m*n"; any other text leaves both 0. False for "m*n" whose parts are not
// both integers.
bool JcPassFromText(const QString &text, int &passM, int &passN);
// One match text into Code (whose Play the caller has set to the line's play); False when the
// match number is no integer.
bool JcMatchFromText(const QString &text, RCode &code);

} // namespace qzJcCode
