#include "ShotQuery.h"

#include "SingleBetReader.h"
#include "CPBaseFunc.h"
#include "FileIO.h"
#include "LotteryRecords.h"
#include "Progress.h"
#include "TextCodec.h"
#include "UserLottery.h"
#include "VqmResult.h"
#include "dmAdoBase.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <map>
#include <set>

namespace {

constexpr qint64 kProgressEvery = 200;
QString SetText(uint64_t set)
{
    QString text;
    while (set) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += TCPBaseFunc::NumberText(std::countr_zero(set));
        set &= set - 1;
    }
    return text;
}

// The draw as the matching needs it: its numbers as a set, so that a bet is matched number by
// number. "**" or an empty place names no number and so matches none.
struct TDrawMatch
{
    bool withSpecial = false; // a draw of a lottery with a special number has it after " + "
    uint64_t frontSet = 0;
    uint64_t specialSet = 0;

    explicit TDrawMatch(const QString &draw)
    {
        QString front;
        QString back;
        TVqmResult::SplitZones(draw, front, back);
        withSpecial = !back.isEmpty();
        frontSet = TVqmResult::CodesToSet64(front);
        specialSet = TVqmResult::CodesToSet64(back);
    }

    int HitsOf(uint64_t set) const { return std::popcount(set & frontSet); }
    bool SpecialOf(uint64_t set) const { return (set & specialSet) != 0; }
};

} // namespace

// ---------------------------------------------------------------------------------------------

TPrizeGrades::TPrizeGrades(const TArrWinMod &grades, bool haveSpecial)
    : m_grade(2 * (kMaxHits + 1), -1)
{
    // Grades in order, so that the first one a bet wins is its grade.
    for (size_t g = 0; g < grades.size(); ++g) {
        if (!grades[g].Selected)
            continue;
        for (const TShotPattern &pattern : ShotPatterns(grades[g].ShotType)) {
            if (pattern.Hits > kMaxHits)
                continue;
            for (int special = 0; special < 2; ++special) {
                int &slot = m_grade[2 * pattern.Hits + special];
                if (slot < 0 && PatternWon(pattern, pattern.Hits, special != 0, haveSpecial))
                    slot = static_cast<int>(g);
            }
        }
    }
}

int TPrizeGrades::GradeOf(int hits, bool special) const
{
    return m_grade[2 * std::clamp(hits, 0, kMaxHits) + (special ? 1 : 0)];
}

// ---------------------------------------------------------------------------------------------

const QString &TShotQuery::TableName()
{
    static const QString name = QStringLiteral("tmp_ShotQueryResult");
    return name;
}

bool TShotQuery::LoadGrades(TdmAdoBase &db, int lotteryId, TArrWinMod &grades)
{
    grades.clear();
    const int resultId = db.QueryInt(QStringLiteral("SELECT ResultID FROM LotteryInfo WHERE LotteryID = ?"), 0, {lotteryId});
    if (resultId < 1)
        return false;
    TDbQuery q(db.conShare);
    q.OpenOrRaise(QStringLiteral("SELECT GradeName, GradeID, GradeMemo, ShotTypeA, GradeBouns FROM BonusGrade "
                                 "WHERE ResultID = ? ORDER BY GradeID"),
                  {resultId});
    for (; !q.Eof(); q.Next()) {
        TWinMod grade;
        grade.Name = q.TextByName(QStringLiteral("GradeName")).trimmed();
        grade.GradeID = static_cast<int>(q.IntByName(QStringLiteral("GradeID")));
        grade.Memo = q.TextByName(QStringLiteral("GradeMemo")).trimmed();
        grade.ShotType = q.TextByName(QStringLiteral("ShotTypeA")).trimmed();
        grade.Bonus = q.IntByName(QStringLiteral("GradeBouns"));
        grades.push_back(grade);
    }
    if (q.Failed())
        q.RaiseLastError();
    return true;
}

namespace {

// One place of a draw as the entry gives it: its box's label and its number, -1 where it holds
// none ("**", nothing).
struct TDrawPlace
{
    bool special = false;
    QString label;
    int number = -1;
};

std::vector<TDrawPlace> DrawPlaces(const QString &drawText, const TLotBaseRule &rule)
{
    const QString numbers = QString(drawText).replace(QStringLiteral(" + "), QStringLiteral(" "));
    std::vector<TDrawPlace> places;
    for (int i = 1; i <= rule.KjBaseCodeCount + rule.KjSpecCodeCount; ++i) {
        const QString item = TVqmResult::CodeAt(numbers, i);
        const bool digits = item.size() == 2 && item.at(0).isDigit() && item.at(1).isDigit();
        const bool special = i > rule.KjBaseCodeCount;
        places.push_back({special, special ? QStringLiteral("特别码") : QStringLiteral("号码 %1").arg(i),
                          digits ? item.toInt() : -1});
    }
    return places;
}

} // namespace

QStringList TShotQuery::MissingDrawNumbers(const QString &drawText, const TLotBaseRule &rule)
{
    QStringList missing;
    for (const TDrawPlace &place : DrawPlaces(drawText, rule))
        if (place.number < 0)
            missing << place.label;
    return missing;
}

QString TShotQuery::MissingDrawText(const QStringList &missing)
{
    return QStringLiteral("对不起，开奖号码不完整，请先选择：") + missing.join(QStringLiteral("、"));
}

QStringList TShotQuery::ImpossibleDrawNumbers(const QString &drawText, const TLotBaseRule &rule)
{
    const std::vector<TDrawPlace> places = DrawPlaces(drawText, rule);
    // How often each number stands among the base numbers and among the special ones.
    std::map<std::pair<bool, int>, int> times;
    std::set<int> base;
    for (const TDrawPlace &place : places) {
        ++times[{place.special, place.number}];
        if (!place.special)
            base.insert(place.number);
    }
    QStringList faults;
    std::set<std::pair<bool, int>> named;
    for (const TDrawPlace &place : places) {
        if (place.number < 0 || !named.insert({place.special, place.number}).second)
            continue;
        const QString number = (place.special ? QStringLiteral("特别码 ") : QString()) + TCPBaseFunc::NumberText(place.number);
        const int count = times[{place.special, place.number}];
        if (place.number < rule.CodeMin || place.number > rule.CodeMax)
            faults << number + QStringLiteral(" 不在本彩票的号码范围 %1～%2 之内")
                                   .arg(TCPBaseFunc::NumberText(rule.CodeMin), TCPBaseFunc::NumberText(rule.CodeMax));
        else if (count > 1)
            faults << number + (count == 2 ? QStringLiteral(" 选了两次") : QStringLiteral(" 选了 %1 次").arg(count)) +
                          QStringLiteral("（一期开出的号码各不相同）");
        else if (place.special && base.count(place.number))
            faults << number + QStringLiteral(" 也在基本号码中（特别码从其余的号码中开出）");
    }
    return faults;
}

QString TShotQuery::DrawWarning(const QString &drawText, const TLotBaseRule &rule)
{
    if (const QStringList missing = MissingDrawNumbers(drawText, rule); !missing.isEmpty())
        return MissingDrawText(missing);
    if (const QStringList faults = ImpossibleDrawNumbers(drawText, rule); !faults.isEmpty())
        return QStringLiteral("对不起，这样的开奖号码不会开出：") + faults.join(QStringLiteral("；")) +
               QStringLiteral("。请重新选择开奖号码！");
    return QString();
}

TShotScan TShotQuery::Scan(const QString &betFile, const QString &drawText, const TArrWinMod &grades, int pick,
                           const TBetRecordLengths &lengths, IProgress *progress)
{
    TShotScan scan;
    TSingleBetReader reader;
    if (!reader.Open(betFile, lengths))
        throw FileIO::EFileError(reader.LastError());
    if (progress) {
        // Cleared before the window shows, so a Cancel pressed as it opens counts.
        progress->ClearCancel();
        progress->SetInfo(QStringLiteral("正在进行中奖查询，请稍等 ..."));
        progress->SetMax(std::max(reader.Header().TotalCount, 0));
        progress->SetPosition(0);
    }

    const TDrawMatch draw(drawText);
    const TPrizeGrades table(grades, draw.withSpecial);

    // Numbers the next single bet; false once the user has cancelled.
    const auto next = [&] {
        const qint64 n = scan.Scanned + 1;
        if (n % kProgressEvery == 0) {
            if (progress)
                progress->SetPosition(static_cast<int>(std::min<qint64>(n, INT_MAX)));
            if (progress && progress->Cancelled()) {
                scan.Cancelled = true;
                return false;
            }
        }
        scan.Scanned = n;
        return true;
    };
    // A bet is judged by its set of numbers and listed as the program writes it, or by its own
    // text (Text) when that is another (numbers out of rising order).
    const auto judge = [&](uint64_t set, const QString *text) {
        const int grade = table.GradeOf(draw.HitsOf(set), draw.SpecialOf(set));
        if (grade >= 0)
            scan.Winners.push_back({scan.Scanned, text ? *text : SetText(set), grade});
    };

    // A compound record's single bets in the order its expansion writes them.
    const bool read = reader.ForEach([&](const TSingleBet &single) {
        if (!next())
            return false;
        if (single.bet->ascending) {
            judge(single.bet->bits, nullptr);
        } else {
            const QString text = single.Text();
            judge(TVqmResult::CodesToSet64(text), &text);
        }
        return true;
    });
    if (!read)
        throw FileIO::EFileError(reader.LastError());
    return scan;
}

void TShotQuery::SaveWinners(TdmAdoBase &db, const TShotScan &scan, const TArrWinMod &grades)
{
    SqlDatabase &connection = db.conShare;
    QString error;
    const bool saved = InTransaction(connection, [&] {
        if (!db.ClearTable(TableName())) {
            error = db.LastError();
            return false;
        }
        SqlStatement insert = connection.Prepare(
            QStringLiteral("INSERT INTO tmp_ShotQueryResult (ChipID, ChipStr, WinName, WinGrade, WinBonus) "
                           "VALUES (?, ?, ?, ?, ?)"));
        for (const TShotWinner &winner : scan.Winners) {
            const TWinMod &grade = grades.at(winner.Grade);
            insert.BindInt(1, winner.ChipID)
                .BindText(2, winner.ChipStr)
                .BindText(3, grade.Name)
                .BindInt(4, grade.GradeID)
                .BindInt(5, grade.Bonus);
            if (!insert.IsValid() || !insert.Exec()) {
                error = connection.LastError();
                return false;
            }
            insert.Reset();
        }
        return true;
    });
    if (!saved) {
        if (error.isEmpty() || LastErrorIsTheFile(connection))
            RaiseDatabaseError(connection);
        throw EDatabaseError(error);
    }
}

QString TShotQuery::Summary(TdmAdoBase &db)
{
    TDbQuery q(db.conShare);
    q.OpenOrRaise(QStringLiteral("SELECT WinName, Count(ChipID) AS nCount, Sum(WinBonus) AS nBonus "
                                 "FROM tmp_ShotQueryResult GROUP BY WinName ORDER BY Avg(WinGrade)"));
    QString rows;
    for (; !q.Eof(); q.Next())
        rows += q.TextByName(QStringLiteral("WinName")) + QStringLiteral("  ") +
                QString::number(q.IntByName(QStringLiteral("nCount"))) + QStringLiteral(" 个，共 ") +
                QString::number(q.IntByName(QStringLiteral("nBonus"))) + QStringLiteral(" 元\r\n");
    if (q.Failed())
        q.RaiseLastError();
    if (rows.isEmpty())
        return QStringLiteral("本次查询没有找到符合您的查询条件的投注！");
    return QStringLiteral("本次查询结果如下：\r\n\r\n") + rows;
}

QString TShotQuery::DrawLine(const QString &drawText, const QString &issue)
{
    if (issue.isEmpty())
        return QStringLiteral("开奖号码：") + drawText + NoIssueText();
    return QStringLiteral("第") + issue + QStringLiteral("期开奖号码：") + drawText;
}

QString TShotQuery::NoIssueText()
{
    return QStringLiteral("（无此开奖）");
}

QString TShotQuery::ResultFileName(const QString &issue)
{
    return issue + QStringLiteral("中奖查询结果");
}

QString TShotQuery::Run(TdmAdoBase &db, const QString &betFile, const QString &drawText, const QString &issue,
                        const TArrWinMod &grades, int pick, const TBetRecordLengths &lengths, IProgress *progress)
{
    const TShotScan scan = Scan(betFile, drawText, grades, pick, lengths, progress);
    SaveWinners(db, scan, grades);
    return DrawLine(drawText, issue) + QStringLiteral("\r\n") + Summary(db);
}

void TShotQuery::SaveRows(const QString &fileName, const std::vector<TShotRow> &rows)
{
    const QChar field(7);
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(rows.size()));
    for (const TShotRow &row : rows)
        lines << QString::number(row.ChipID) + field + row.ChipStr + field + row.WinName + field +
                     QString::number(row.WinBonus);
    FileIO::WriteTextGbk(fileName, TextCodec::JoinLinesCrLf(lines));
}

// ---------------------------------------------------------------------------------------------

namespace {

struct TShotColumn
{
    const char *field;
    const char *title;
};

const TShotColumn kColumns[] = {
    {"ChipID", "注号"},
    {"ChipStr", "投注结果"},
    {"WinName", "中奖类型"},
    {"WinBonus", "中奖金额"},
};
constexpr int kColumnCount = int(std::size(kColumns));

} // namespace

TShotQueryModel::TShotQueryModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

QString TShotQueryModel::FieldName(int column)
{
    return QString::fromLatin1(kColumns[std::clamp(column, 0, kColumnCount - 1)].field);
}

void TShotQueryModel::Open(SqlDatabase &db, int column)
{
    m_db = &db;
    const QString field = FieldName(column);
    // The field comes from the fixed column table, never from outside.
    QString sql = QStringLiteral("SELECT ChipID, ChipStr, WinName, WinGrade, WinBonus FROM tmp_ShotQueryResult "
                                 "ORDER BY ") +
                  field;
    if (field != QLatin1String("ChipID"))
        sql += QStringLiteral(", ChipID");
    TDbQuery q(db);
    q.OpenOrRaise(sql);
    std::vector<TShotRow> rows;
    for (; !q.Eof(); q.Next())
        rows.push_back({q.IntByName(QStringLiteral("ChipID")), q.TextByName(QStringLiteral("ChipStr")),
                        q.TextByName(QStringLiteral("WinName")), static_cast<int>(q.IntByName(QStringLiteral("WinGrade"))),
                        q.IntByName(QStringLiteral("WinBonus"))});
    if (q.Failed())
        q.RaiseLastError();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void TShotQueryModel::Close()
{
    // Closed until opened again: a sort reads nothing back.
    m_db = nullptr;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void TShotQueryModel::SortBy(int column)
{
    if (m_db)
        Open(*m_db, column);
}

int TShotQueryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TShotQueryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant TShotQueryModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return QVariant();
    const TShotRow &row = m_rows[index.row()];
    switch (index.column()) {
    case 0: return row.ChipID;
    case 1: return row.ChipStr;
    case 2: return row.WinName;
    case 3: return row.WinBonus;
    default: return QVariant();
    }
}

QVariant TShotQueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= kColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(kColumns[section].title);
}
