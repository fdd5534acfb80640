#pragma once
// What panel ② of the main window stands for, without the widgets: the table of the 33 advanced
// filter rows, the plug-in rows registered in "过滤插件", and the filter run over the current bet
// file — kept bets back into it, removed bets into the removed-bets file, with the summary text.

#include "FilterFactory.h"
#include "FilterPass.h" // FilterSummaryText

#include <QList>
#include <QString>

#include <vector>

class IProgress;
class TExtIniFile;
struct TFilterContext;
struct TSession;

// One advanced row: its number (the controls "chkSupFlt" + Row ...), its tab (0 "高级A",
// 1 "高级B"), the check box's caption and the filter's display name.
struct TAdvancedRow
{
    int Row;
    int Tab;
    QString Caption;
    QString FilterName;
};
// The panel rows of the filter catalogue in row order, numbered from 1.
const std::vector<TAdvancedRow> &AdvancedRows();

// One plug-in row of "过滤插件": the key is the display name; Library is the resolved library,
// usable only when Accepted (a library outside the plug-in folder is refused).
struct TPluginRow
{
    QString Name;
    QString Library;
    bool Accepted = false;
    QString Refusal; // why it is not, as the message shows it
};
// The rows in key order; a value with fewer than three "&_&" parts ends the list.
QList<TPluginRow> ReadPluginRows(const TExtIniFile &ini);

// The index of the first filter of the set whose display name is Name, ASCII case ignored (a
// plug-in filter carries its registered name lower-cased), -1 when none.
int FindFilterIndex(const TFilterFactoryBase &set, const QString &name);

enum class TFilterRunResult {
    Done,      // both files rewritten; Message holds the summary
    NoBets,    // no current bet file
    Refused,   // a condition did not parse and the user chose not to go on
    Cancelled, // the user cancelled; both files as before
    Failed,    // reading or writing failed; both files as before, Message holds the reason
};

// The pass of the set over the session's current bet file (WorkFiles[wfCurTZ]): conditions
// prepared against Context (the main window's lottery, issue and draws), with "SYSTEM"/
// "UncombineBeforeFlt" of ProgramIni the compound bets expanded first (in the scratch copy
// WorkFiles[wfTempTZ], so the current file is untouched until the pass completes), every record
// judged by its single bets, progress every 500 records; removed bets go to WorkFiles[wfFltTZ] and
// the single bets kept to LastFilterKept. CountBefore is the bet count the window showed before
// the pass.
TFilterRunResult FilterCurrentBets(TFilterFactoryBase &set, const TFilterContext &context, TSession &session,
                                   TExtIniFile &programIni, const QString &countBefore, IProgress *progress,
                                   QString &message);
