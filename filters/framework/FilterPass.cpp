#include "FilterPass.h"

#include "BetFile.h"
#include "FileIO.h"
#include "VqmResult.h"
#include "unt_ShareFunc.h"

bool FilterBetFile(const TFilterFactoryBase &set, const QString &source, const QString &keptFile,
                   const QString &removedFile, TFilterPassResult &result,
                   const TFilterPassProgress &progress, int step)
{
    return FilterBetFileBy([&set](const TBetView &bet, qint64) { return set.IsRejectedBet(bet); },
                           set.PreparedContext().Lottery.RuleA.CodeCount, source, keptFile, removedFile, result,
                           progress, step);
}

bool FilterBetFileBy(const TBetVerdict &rejects, int pick, const QString &source, const QString &keptFile,
                     const QString &removedFile, TFilterPassResult &result, const TFilterPassProgress &progress,
                     int step, const std::function<void()> &beforeReplace)
{
    result = TFilterPassResult{};
    TBetFileReader reader;
    if (!reader.Open(source)) {
        result.Error = reader.LastError();
        return false;
    }
    const int length = reader.RecordLength();
    TBetFileWriter kept(keptFile, length);
    TBetFileWriter removed(removedFile, length);
    kept.SetHeaderTemplate(reader.Header());
    removed.SetHeaderTemplate(reader.Header());
    if (!kept.Open() || !removed.Open()) {
        result.Error = !kept.LastError().isEmpty() ? kept.LastError() : removed.LastError();
        return false;
    }
    const qint64 every = step > 0 ? step : 500;
    qint64 nextReport = every;
    TBetBlock block;
    while (reader.NextBlock(block)) {
        for (int i = 0; i < block.count; ++i) {
            if (progress && result.Records == nextReport) {
                nextReport += every;
                if (!progress(result.Records)) {
                    result.Cancelled = true;
                    return false; // both writers cancel: the files stay as they were
                }
            }
            const TFastBet &bet = block.bets[i];
            TBetView view{bet.Span(), block.Record(i), length};
            const qint64 singles =
                (pick > 0 && bet.len > pick) ? TShareFunc::CombinationCount(bet.len, pick, 0) : 1;
            (rejects(view, result.Records) ? removed : kept).AppendRecord(block.Record(i), singles);
            ++result.Records;
        }
    }
    if (!reader.LastError().isEmpty()) {
        result.Error = reader.LastError();
        return false;
    }
    reader.Close();
    if (beforeReplace)
        beforeReplace();
    if (!removed.Commit()) {
        result.Error = removed.LastError();
        return false;
    }
    if (!kept.Commit()) {
        result.Error = kept.LastError();
        return false;
    }
    result.Kept = kept.RecordsWritten();
    result.Removed = removed.RecordsWritten();
    return true;
}

QString FilterSourceFile(const QString &current, const QString &scratch, bool expand)
{
    if (!expand)
        return current;
    FileIO::CopyFileAtomic(current, scratch);
    TVqmResult::ExpandCurrent(scratch);
    return scratch;
}

QString FilterSummaryText(const QString &countBefore, qint64 kept)
{
    QString text = QStringLiteral("过滤前为：") + countBefore + QStringLiteral(" 注。\r\n过滤后为：") +
                   QString::number(kept) + QStringLiteral(" 注。");
    if (kept > 0)
        text += QStringLiteral("\r\n\r\n特别提醒：\r\n使用过滤功能后将不能保证您中奖,\r\n投注结果是否中奖将取决于你的过滤条件！");
    else
        text += QStringLiteral("\r\n\r\n特别提醒：请检查您的过滤条件设置是否正确！\r\n原因分析：您可以使用过滤校验功能对过滤条件进行检验！");
    return text;
}
