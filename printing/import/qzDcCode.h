#pragma once
// Single-match (北京单场) bet lines in the three layouts the library reads, and the stored form
// play|matches|m*n|multiplier[|extra], a match being its number ("-" and its own play in a ZHH
// line), "=" and the option codes joined by "/". Example: SPF|1=3/1,5=0|2*1|1.

#include <QList>
#include <QString>
#include <QStringList>

namespace qzDcCode {

struct RCode {
    QString Play;
    int Number = 0;
    QStringList Codes;
};

struct RDcCode {
    QString Play;
    int Multiplier = 0;
    int PassM = 0;
    int PassN = 0;
    QList<RCode> Matches;
    QString Extra; // the note printed after "#" in the ticket's footer
    int Amount = 0; // of the tab layouts; not part of the stored line
};

// Every parser starts from an empty record and answers whether the line is a bet; none raises. A
// match whose number is not a positive integer, or a pass "m*n" whose parts are not integers,
// makes the line no bet.
bool DcCodeFromLine(const QString &line, RDcCode &code);          // "澜岳TXT格式"
bool DcCodeFromTabLine(const QString &line, RDcCode &code);       // "广州体彩中心格式"
bool DcCodeFromFourFieldLine(const QString &line, RDcCode &code); // "澳客网格式"

void DcCodeToLine(const RDcCode &code, QString &line);
QString DcMatchToText(const RDcCode &code, const RCode &match);
// The play's Chinese name; any other code leaves Name unchanged.
void DcPlayName(const QString &play, QString &name);
// False for "m*n" (or "m串n") whose parts are not both integers; any other text it does not know
// leaves 0 and 0.
bool DcPassFromText(const QString &text, int &passM, int &passN);
QString DcPassToText(int passM, int passN);

// Option maps of the layouts: the text's play and code. DcOptionCodeDigits keeps the Play it is
// given (the option before) for a text it does not know.
void DcOptionCode(const QString &text, QString &play, QString &code);
void DcOptionCodeDigits(const QString &text, QString &play, QString &code);
void DcOptionCodeSpf(const QString &text, QString &play, QString &code);

} // namespace qzDcCode
