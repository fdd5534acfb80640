#pragma once
// What the filter windows use of other parts of the program: the help topics, the draw-records
// window, the filter assistant, the sample dialog of the batch-filter assistant, the tolerance
// assistant, the media statistics and the main window's filter run. The program installs them at
// start-up; a window whose service is missing leaves that command disabled.

#include "Filter.h"
#include "FltInterfaces.h"

#include <QString>

#include <functional>
#include <memory>

struct TFltWindowServices
{
    // Opens a help topic by its number.
    std::function<void(int helpContext)> showHelp;
    // The draw-records window, modal with its OK button: the picked draw's result text, or "".
    std::function<QString()> pickDraw;
    // The filter assistant on one condition: minimum + "-" + maximum when confirmed, else "".
    std::function<QString(const QString &conditionName, const QString &conditionText, int helpContext)> pickRange;
    // The sample dialog of the batch-filter assistant: False when cancelled.
    std::function<bool(TBatFltSet &sample)> sampleDialog;
    // The tolerance assistant on one prepared filter, titled Name: minimum + "-" + maximum when
    // confirmed (also handed to the window captioned with the filter's name), else "".
    std::function<QString(TFilter &filter, const QString &name, int helpContext)> errAssistant;
    // The filter assistant charting a condition window's value per draw (IHelp), modal; its range
    // goes to the window captioned Name.
    std::function<void(std::shared_ptr<IHelp> help, const QString &name, const QString &text)> helpAssistant;
    // The same for a window that tells per draw whether it fits and why (IHtml): the match table.
    std::function<void(std::shared_ptr<IHtml> html, const QString &name, const QString &text)> htmlAssistant;
    // The draw-statistics window on the statistic tagged Tag, modal.
    std::function<void(int tag)> showDrawStat;
    // The media statistics window, brought to the front.
    std::function<void()> showMediaStat;
    // The main window's filter run over the current bets with FilterFactory as it stands: False
    // when it failed (the user was warned); Message: the summary or why nothing was done.
    std::function<bool(QString &message)> runFilter;
};

TFltWindowServices &FltWindowServices();
