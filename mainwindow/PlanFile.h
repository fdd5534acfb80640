#pragma once
// Plan files (".chp"): the bet plan's section "投注" and the filter set's sections "过滤" and
// "容错" of one file, read and written apart from the window that shows them, so that every window
// and run that takes a plan (the main window, batch plans) reads and writes it one way.

#include <QString>

class TChipBase;
class TFilterFactoryBase;
struct TLotteryInfo;

// Reads the parts given (nullptr: that part is not read) from the plan file: the bet plan's seven
// keys, then the filter set. The whole of each part is read and checked first: a file that cannot
// be read, a part that is missing, or a value the part cannot hold (a code that is not made of
// Lottery's numbers, an unknown method, settings the plan refuses, a total tolerance or a
// common-filter item that does not read) answers false and leaves Plan and Filters as they were.
bool ReadPlanFile(const QString &fileName, const TLotteryInfo &lottery, TChipBase *plan, TFilterFactoryBase *filters);

// Writes the parts given (nullptr: that part is left out) into a fresh file that then replaces
// FileName in one step. With StopAtFailure a part that cannot be written leaves FileName as it
// was; without, what could be written is put in place. False when FileName was not written; Error
// (when given) then says why a file could not be written, and stays empty when a part refused.
bool WritePlanFile(const QString &fileName, TChipBase *plan, TFilterFactoryBase *filters, bool stopAtFailure,
                   QString *error = nullptr);
