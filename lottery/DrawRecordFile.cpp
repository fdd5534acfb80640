/*
 * Writes one lottery's issue rows to a GBK text file and reads such files back into the database.
 * An export starts with a header line holding the lottery name in brackets, followed by one
 * separator-joined line per issue. Tails mode writes TailDigits of the result in place of both
 * result fields. An import hands the whole file text to the data module, which writes the rows and
 * reports counts and skipped line numbers, and a message box then summarises it. The four public
 * methods only choose the mode flag.
 */
#include "DrawRecordFile.h"

#include "FileIO.h"
#include "LotFunc.h"
#include "OleDate.h"
#include "TextCodec.h"
#include "unt_ShareFunc.h"

namespace {

// How many of the lines that are not draws the summary names.
constexpr qsizetype kBadLinesShown = 5;

// The first lines that were not draws, by number: "第 3、7、12 行" (and "等" when there are more).
QString LineNumbersText(const QList<qint64> &lines, int total)
{
    QStringList numbers;
    for (qint64 line : lines)
        numbers << QString::number(line);
    // Example: lines {3, 7, 12} with a total of 9 give "第 3、7、12 行等"; "等" appears only when more
    // lines were skipped than listed.
    return QStringLiteral("第 ") + numbers.join(QStringLiteral("、")) + QStringLiteral(" 行") +
           (total > lines.size() ? QStringLiteral("等") : QString());
}

void ShowImportSummary(const TDrawImportResult &result, const QList<qint64> &badLines)
{
    // On failure only the failed count is shown, since nothing was imported.
    if (!result.Succeeded()) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，开奖记录导入失败，本次未导入任何记录！\r\n"
                                               "有 %1 条记录无法写入彩票数据库。")
                                    .arg(result.Failed));
        return;
    }
    QString text = QStringLiteral("开奖记录导入完毕，本次共成功导入 %1 条记录！").arg(result.Written);
    if (result.Existing > 0)
        text += QStringLiteral("\r\n另有 %1 条记录已经存在，没有导入。").arg(result.Existing);
    if (result.Skipped > 0)
        text += QStringLiteral("\r\n另有 %1 行不是本玩法的开奖数据，没有导入（%2）。")
                    .arg(result.Skipped)
                    .arg(LineNumbersText(badLines, result.Skipped));
    TShareFunc::ShowInfo(text);
}

} // namespace

int TDrawRecordFile::ExportRecords(TdmLottery &Db, const TLotteryInfo &Lottery, const QString &FileName)
{
    return Export(Db, Lottery, FileName, false);
}

int TDrawRecordFile::ExportTails(TdmLottery &Db, const TLotteryInfo &Lottery, const QString &FileName)
{
    return Export(Db, Lottery, FileName, true);
}

TDrawImportResult TDrawRecordFile::ImportRecords(TdmLottery &Db, const TLotteryInfo &Lottery, const QString &FileName)
{
    return Import(Db, Lottery, FileName, true);
}

TDrawImportResult TDrawRecordFile::ImportRecordsNoSpecial(TdmLottery &Db, const TLotteryInfo &Lottery,
                                                          const QString &FileName)
{
    return Import(Db, Lottery, FileName, false);
}

int TDrawRecordFile::Export(TdmLottery &Db, const TLotteryInfo &Lottery, const QString &FileName, bool Tails)
{
    // The header line is the first entry, which is why the record count below is one less than the
    // line count.
    QStringList lines{u'[' + Lottery.LotteryName + u']'};
    TDbQuery q(Db.conShare);
    q.OpenOrRaise(QStringLiteral("SELECT Issue, EndTime, ResultA1, ResultA2, Sale, Count1, Bonus1, Count2, Bonus2, "
                                 "Count3, Bonus3 FROM LotteryIssue WHERE LotteryID = ? ORDER BY Issue"),
                  {Lottery.LotteryID});
    for (; !q.Eof(); q.Next()) {
        const QVariant endTime = q.Field(1);
        const QString result = q.Field(2).toString().trimmed();
        QStringList fields{q.Field(0).toString(),
                           endTime.isValid() ? OleDate::ToDateTime(endTime.toDouble()).date().toString(u"yyyy-MM-dd")
                                             : QString()};
        if (Tails) {
            fields << TLotFunc::TailDigits(result);
        } else {
            fields << result << q.Field(3).toString().trimmed();
        }
        // Columns 4..10 (Sale and the three Count and Bonus pairs) are written as toLongLong
        // values.
        for (int col = 4; col <= 10; ++col)
            fields << QString::number(q.Field(col).toLongLong());
        lines << fields.join(kDrawRecordSeparator);
    }
    if (q.Failed())
        q.RaiseLastError();
    // The query is closed before the file is written; the file is written only after every row has
    // been read.
    q.Close();

    FileIO::WriteTextGbk(FileName, TextCodec::JoinLinesCrLf(lines));
    const int count = static_cast<int>(lines.size()) - 1;
    TShareFunc::ShowInfo(QStringLiteral("开奖记录导出完毕，本次共成功保存 %1 条记录！").arg(count));
    return count;
}

TDrawImportResult TDrawRecordFile::Import(TdmLottery &Db, const TLotteryInfo &Lottery, const QString &FileName,
                                          bool WithSpecial)
{
    QList<qint64> badLines;
    const TDrawImportResult result = Db.ImportRecordLines(Lottery, FileIO::ReadText(FileName), WithSpecial, &badLines);
    // Only the first kBadLinesShown line numbers are passed on, while result.Skipped still carries
    // the full count.
    ShowImportSummary(result, badLines.mid(0, kBadLinesShown));
    return result;
}
