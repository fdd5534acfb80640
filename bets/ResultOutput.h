#pragma once
// Text outputs of the output window besides the report: the information block of the bets, the
// settings sheet, and the bets split into several text files.

#include <QDateTime>
#include <QString>
#include <QStringList>

// What the information block and the worksheet's head name.
struct TBetInfo
{
    QString LotteryName;
    QString Issue;
    QString ChipCode;
    QDateTime Time;
};

class TResultOutput
{
public:
    TResultOutput() = delete;

    // "[投注结果信息]", the lottery, issue, bet code and time, each line ended by CR LF, then an
    // empty line.
    static QString BetInfoText(const TBetInfo &info);
    // The settings sheet: Info's lines put in front of the file's lines (the file may be missing),
    // written back as GBK with CR LF. Raises FileIO::EFileError.
    static void PrependText(const QString &fileName, const QString &info);

    // A new file in Folder for an export of the bets: the lottery's name, the issue and
    // "期投注结果" with the extension Ext, and " (2)", " (3)" … before the extension past the names
    // already taken, so an export never replaces a file. Characters a file name cannot hold
    // become "_".
    static QString ExportFileName(const QString &folder, const TBetInfo &info, const QString &ext);

    // The name the split proposes: "vqm_" + the time as yyyyMMdhhmmss + ".txt".
    static QString SplitProposedName(const QDateTime &now);
    // Bets per file from the user's answer: the integer it holds, 200 when it holds none.
    static int PerFileCount(const QString &answer);
    // The name of batch Batch (from 1): "_" and five digits before the extension of the file
    // name, or "_" + five digits + ".txt" after a name without one.
    static QString SplitFileName(const QString &fileName, int batch);
    // Lines in batches of PerFile (one batch for PerFile 0 or less), each batch a file of its own,
    // GBK with CR LF, written through a temporary file. Returns the files written, in order.
    // Raises FileIO::EFileError.
    static QStringList SplitIntoFiles(const QString &fileName, const QStringList &lines, int perFile);
};
