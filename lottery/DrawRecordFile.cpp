#include "DrawRecordFile.h"

#include "CPBaseFunc.h"
#include "DrawRule.h"
#include "FileIO.h"
#include "LotFunc.h"
#include "OleDate.h"
#include "TextCodec.h"
#include "unt_ShareFunc.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace {

const QString kFieldSeparator = QStringLiteral("  ");
constexpr int kFieldCount = 12;
// How many of the lines that are not draws the summary names.
constexpr qsizetype kBadLinesShown = 5;

// A result field as a draw text: its numbers once each, ascending; "0" is no result. False when
// the field is not a text of two-digit numbers.
bool NormalizeResult(const QString &field, QString &result)
{
    result.clear();
    if (field == u'0')
        return true;
    TByteArrayChip numbers;
    try {
        numbers = TCPBaseFunc::CodeToBytes(field);
    } catch (const std::exception &) {
        return false;
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    for (uint8_t n : numbers) {
        if (!result.isEmpty())
            result += u' ';
        result += TCPBaseFunc::NumberText(n);
    }
    return true;
}

// Fields of one draw line, each trimmed, "0" for an empty one, padded to 12.
QStringList SplitFields(const QString &line)
{
    QStringList fields = QString(line).replace(kFieldSeparator, QStringLiteral("\n")).split(u'\n');
    for (QString &field : fields) {
        field = field.trimmed();
        if (field.isEmpty())
            field = QStringLiteral("0");
    }
    while (fields.size() < kFieldCount)
        fields << QStringLiteral("0");
    return fields;
}

// One draw line, checked against the rule; false for a line that is not a draw of it.
bool ReadDrawLine(const QString &line, const TLotBaseRule &rule, bool withSpecial, TDrawRecord &draw)
{
    const QStringList fields = SplitFields(line);
    draw.Issue = fields.at(0);
    if (!IsIssueText(draw.Issue))
        return false;
    draw.EndTime.reset();
    if (fields.at(1) != u'0') {
        double serial = 0;
        if (!OleDate::FromText(fields.at(1), serial))
            return false;
        draw.EndTime = serial;
    }
    if (!NormalizeResult(fields.at(2), draw.ResultA1))
        return false;
    draw.ResultA2 = fields.at(3) == u'0' ? QString() : fields.at(3);
    if (!ValidateDraw(rule, draw.ResultA1, draw.ResultA2, withSpecial).isEmpty())
        return false;
    for (int i = 0; i < 7; ++i) {
        bool ok = false;
        draw.Figures[i] = fields.at(4 + i).toLongLong(&ok);
        if (!ok)
            return false;
    }
    if (!withSpecial)
        draw.ResultA2.clear();
    return true;
}

// The first lines that were not draws, by number: "第 3、7、12 行" (and "等" when there are more).
QString LineNumbersText(const QList<qint64> &lines, int total)
{
    QStringList numbers;
    for (qint64 line : lines)
        numbers << QString::number(line);
    return QStringLiteral("第 ") + numbers.join(QStringLiteral("、")) + QStringLiteral(" 行") +
           (total > lines.size() ? QStringLiteral("等") : QString());
}

void ShowImportSummary(const TDrawImportResult &result, const QList<qint64> &badLines)
{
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
        for (int col = 4; col <= 10; ++col)
            fields << QString::number(q.Field(col).toLongLong());
        lines << fields.join(kFieldSeparator);
    }
    if (q.Failed())
        throw EDatabaseError(q.LastError());
    q.Close();

    FileIO::WriteTextGbk(FileName, TextCodec::JoinLinesCrLf(lines));
    const int count = static_cast<int>(lines.size()) - 1;
    TShareFunc::ShowInfo(QStringLiteral("开奖记录导出完毕，本次共成功保存 %1 条记录！").arg(count));
    return count;
}

TDrawImportResult TDrawRecordFile::Import(TdmLottery &Db, const TLotteryInfo &Lottery, const QString &FileName,
                                          bool WithSpecial)
{
    const QStringList lines = TextCodec::SplitLines(FileIO::ReadText(FileName));

    QHash<int, TLotBaseRule> rules;
    const auto ruleOf = [&](int lotteryId) -> const TLotBaseRule & {
        auto it = rules.find(lotteryId);
        if (it == rules.end()) {
            TLotteryInfo info;
            Db.LoadLotteryInfo(lotteryId, info);
            it = rules.insert(lotteryId, info.RuleA);
        }
        return *it;
    };

    TDrawImportResult result;
    std::vector<std::pair<int, TDrawRecord>> draws;
    QList<qint64> badLines; // the first few, for the summary
    int target = 0; // set by a header naming a lottery of the database
    qint64 number = 0;
    for (const QString &raw : lines) {
        ++number;
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'[')) {
            target = Db.GetLotteryID(line.mid(1, line.size() - 2));
            continue;
        }
        const int lotteryId = target > 0 ? target : Lottery.LotteryID;
        TDrawRecord draw;
        if (ReadDrawLine(line, ruleOf(lotteryId), WithSpecial, draw)) {
            draws.emplace_back(lotteryId, std::move(draw));
        } else {
            ++result.Skipped;
            if (badLines.size() < kBadLinesShown)
                badLines << number;
        }
    }
    result += Db.InsertDraws(draws, WithSpecial);
    ShowImportSummary(result, badLines);
    return result;
}
