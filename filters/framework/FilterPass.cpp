#include "FilterPass.h"

#include "BetFile.h"
#include "unt_ShareFunc.h"

bool FilterBetFile(const TFilterFactoryBase &set, const QString &source, const QString &keptFile,
                   const QString &removedFile, TFilterPassResult &result,
                   const TFilterPassProgress &progress, int step)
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
    const int pick = set.PreparedContext().Lottery.RuleA.CodeCount;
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
            (set.IsRejectedBet(view) ? removed : kept).AppendRecord(block.Record(i), singles);
            ++result.Records;
        }
    }
    if (!reader.LastError().isEmpty()) {
        result.Error = reader.LastError();
        return false;
    }
    reader.Close();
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
