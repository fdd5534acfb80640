#pragma once
// What the filter framework uses of the rest of the program: the windows the filter windows and the
// plug-ins' callback interface (TWrapper) open, the main window's filter run, and the main window's
// state the callback interface answers outside a call into a plug-in. The program installs one
// table at start-up; the filter windows and the wrapper both use it. A service that is missing
// leaves a window's command disabled and makes the callback report an error.

#include "Filter.h"
#include "FltInterfaces.h"
#include "Session.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class TdmLottery;

struct TFilterServices
{
    // Opens a help topic by its number.
    std::function<void(int helpContext)> showHelp;
    // The draw-records window, modal with its OK button: the picked draw's zone A, nothing when
    // cancelled.
    std::function<std::optional<QString>()> pickDraw;
    // The filter assistant on one condition: minimum + "-" + maximum when confirmed, else "".
    std::function<QString(const QString &conditionName, const QString &conditionText, int helpContext)> pickRange;
    // The sample dialog of the batch-filter assistant: False when cancelled (the sample then
    // unchanged).
    std::function<bool(TBatFltSet &sample)> sampleDialog;
    // The tolerance assistant on one filter, titled Name: minimum + "-" + maximum when confirmed
    // (also handed to the window captioned with the filter's name), else "".
    std::function<QString(TFilter &filter, const QString &name, int helpContext)> errAssistant;
    // The filter assistant charting a condition's value per draw (IHelp), modal: the range
    // confirmed, "" otherwise; the range also goes to the window captioned Name.
    std::function<QString(std::shared_ptr<IHelp> help, const QString &name, const QString &text)> helpAssistant;
    // The same for a condition that tells per draw whether it fits and why (IHtml): the match table.
    std::function<QString(std::shared_ptr<IHtml> html, const QString &name, const QString &text)> htmlAssistant;
    // The history-condition generator on a plug-in's generator: the lines, "" when cancelled.
    std::function<QString(IHisCond &cond, const QString &param, int helpContext, const QString &typeList,
                          const QString &valueList, int pageIndex)>
        hisCondGenerator;
    // The draw-statistics window on the statistic tagged Tag, modal.
    std::function<void(int tag)> showDrawStat;
    // The media statistics window, brought to the front.
    std::function<void()> showMediaStat;
    // The main window's filter run over the current bets with its filter set as it stands: False
    // when it failed (the user was warned); Message: the summary or why nothing was done.
    std::function<bool(QString &message)> runFilter;

    // The main window's session (its lottery, issue and last draw), its draw database (null when
    // there is none) and the "SYSTEM"/"DefaultIssues" setting.
    std::function<const TSession &()> session;
    std::function<TdmLottery *()> drawDatabase;
    std::function<int()> defaultIssues;
};
