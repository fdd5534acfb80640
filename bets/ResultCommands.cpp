#include "ResultCommands.h"

#include "BetTextFile.h"
#include "ChipStream.h"
#include "LotFunc.h"
#include "LotteryRecords.h"
#include "Progress.h"
#include "SingleBetReader.h"
#include "StrConv.h"
#include "VqmChip.h"
#include "VqmResult.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <climits>

namespace {

QStringList SinglesOf(const QString &code, const TLotteryInfo &lottery)
{
    QStringList singles;
    TVqmChip::ExpandToSingles({TChipResult::CommaToCompact(code)}, singles, lottery.CodeCountA);
    return singles;
}

} // namespace

std::optional<int> TResultCommands::TargetPage(const QString &pageText, int tag, int totalPages)
{
    // Without bets there is no page to turn to, whatever the edit holds.
    if (totalPages <= 0)
        return 0;
    const std::optional<int> shown = TryStrToInt(pageText.trimmed());
    if (!shown)
        return std::nullopt;
    const int page = *shown + tag;
    return page > 0 ? std::min(page, totalPages) : 1;
}

void TResultCommands::DeleteBets(const QString &fileName, qint64 first, qint64 last, const TLotteryInfo &lottery)
{
    TVqmChipStream stream(fileName, lottery);
    stream.DeleteRange(first - 1, last - 1);
    stream.Close();
}

int TResultCommands::EditBet(const QString &fileName, qint64 number, const QString &code,
                             const TLotteryInfo &lottery)
{
    const QStringList singles = SinglesOf(code, lottery);
    if (singles.isEmpty())
        return 0;
    TVqmChipStream stream(fileName, lottery);
    stream.ReplaceRecord(number - 1, singles.last());
    for (qsizetype i = 0; i + 1 < singles.size(); ++i)
        stream.AppendBet(singles[i]);
    stream.Close();
    return static_cast<int>(singles.size());
}

int TResultCommands::AddBets(const QString &fileName, const QString &code, const TLotteryInfo &lottery)
{
    TVqmChipStream stream(fileName, lottery);
    const int added = TVqmResult::ExpandToStream(stream, TChipResult::CommaToCompact(code),
                                                 TChipResult::SingleBetLength(lottery), lottery);
    stream.Close();
    return added;
}

int TResultCommands::AppendResultFile(const QString &current, const QString &chosen, bool importRepeats,
                                      IProgress *progress, const TLotteryInfo &lottery)
{
    // A binary file is checked record by record as for "调出投注结果" (a text file is checked as it
    // is read): the bets of another lottery are not mixed in.
    if (!TChipResult::IsTextFileName(chosen))
        TBetTextFile::CheckBetFile(chosen, TBetTextRule::Of(lottery));
    QStringList chosenBets;
    TVqmResult::LoadResultList(chosen, chosenBets, false, lottery);
    if (progress) {
        progress->SetInfo(QStringLiteral("正在进行导入，请稍等 ..."));
        progress->SetPosition(1);
    }
    QStringList bets;
    if (QFileInfo::exists(current))
        TVqmResult::LoadResultList(current, bets, false, lottery);
    // Compared as trimmed texts, so a padded record and the same bet from a text file agree.
    QSet<QString> present;
    if (!importRepeats)
        for (const QString &bet : bets)
            present.insert(bet.trimmed());
    int appended = 0;
    for (const QString &bet : chosenBets) {
        const QString t = bet.trimmed();
        if (importRepeats || !present.contains(t)) {
            bets << t;
            present.insert(t);
            ++appended;
        }
        if (progress)
            progress->SetPosition(1);
    }
    TVqmResult::SaveResultList(current, bets, 2, lottery);
    return appended;
}

std::optional<QStringList> TResultCommands::ExtractTails(const TBetSource &bets, IProgress &progress)
{
    qint64 count = 0;
    QString error;
    TSingleBetReader reader;
    if (!CountSingleBets(bets, count, error) || !reader.Open(bets))
        throw FileIO::EFileError(error.isEmpty() ? reader.LastError() : error);
    progress.SetMax(static_cast<int>(std::min<qint64>(count, INT_MAX)));
    progress.SetInfo(QStringLiteral("正在进行转换，请稍等 ..."));
    QStringList tails;
    QSet<QString> present;
    qint64 done = 0;
    bool cancelled = false;
    const bool read = reader.ForEach([&](const TSingleBet &bet) {
        if (progress.Cancelled()) {
            cancelled = true;
            return false;
        }
        const QString tail = TLotFunc::TailDigits(bet.Text());
        if (!present.contains(tail)) {
            present.insert(tail);
            tails << tail;
        }
        progress.SetPosition(static_cast<int>(std::min<qint64>(++done, INT_MAX)));
        return true;
    });
    if (!read)
        throw FileIO::EFileError(reader.LastError());
    if (cancelled)
        return std::nullopt;
    return tails;
}
