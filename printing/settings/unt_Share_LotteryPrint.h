#pragma once
// What the ticket layouts, the print jobs and the print window share: the record of a ticket
// layout and small routines on bet and position texts.

#include <QJsonObject>
#include <QString>
#include <QStringList>

class TDbUserIni;
class TDbUserIniFile;

// The chosen ticket layout. A lookup that finds nothing gives chipcount 5 and every other field
// 0 or empty; a layout that exists gives its values, each with its default when the key is missing.
struct TLBillInfo {
    QString FileName;     // program folder + "data/" + the layout name
    int ChipCount = 0;    // Common/chipcount: single bets per ticket
    int ChipCountFs = 0;  // Common/chipcountfs: multiple bets per ticket
    double BillWidth = 0; // Common/bill.width, mm
    double BillHeight = 0;
    int FillType = 0;      // User/fill.type: the mark shape
    double FillWidth = 0;  // User/fill.width, mm
    double FillHeight = 0; // User/fill.height, mm
    double FillWide = 0;   // User/fill.wide: pen width, mm
    QString XMul;          // Common/x.mul: comma list of the multiplier choices
    QJsonObject XExt;      // Common/x.ext

    // The fields from Layout, with their defaults for missing keys.
    void ReadLayout(const TDbUserIniFile &layout);
};

// The record of the layout LayoutName (as the layout index names it; empty when the index has no
// entry) from Store: chipcount 5 only without a name; the file name and chipcount 5 when the
// store does not hold that layout; else everything the layout gives.
TLBillInfo LoadBillInfo(const TDbUserIni &store, const QString &layoutName);

class TCPShareFunc
{
public:
    TCPShareFunc() = delete;

    // Information box captioned "系统提示".
    static void ShowInfo(const QString &text);
    // Target := " 1=" + line 1, " 2=" + line 2, ...
    static void NumberLines(QStringList &target, const QStringList &source);
    // The comma form of a football bet: 3(31)0# gives 3,31,0,#; a text with "," stays as it is.
    static QString CodeTextToCommaList(const QString &text);
    // "x,y" in millimetres: the "," must come after the first character; X is the number before
    // it, Y the number in the (at most ten) characters after it. False when either is missing or
    // not a number; never raises.
    static bool ParseXY(const QString &text, double &x, double &y);
};
