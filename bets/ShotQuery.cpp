#include "ShotQuery.h"

#include "SingleBetReader.h"
#include "CPBaseFunc.h"
#include "Combination.h"
#include "FileIO.h"
#include "Progress.h"
#include "TextCodec.h"
#include "VqmChip.h"
#include "VqmResult.h"
#include "dmAdoBase.h"

#include <algorithm>
#include <bit>
#include <climits>

namespace {

constexpr qint64 kProgressEvery = 200;
constexpr int kMaxCanonical = 63; // numbers a 64-bit set can hold

uint32_t Code(QChar c)
{
    return c.unicode();
}

// A bet text in the one form the program writes: two-digit numbers 1..63, strictly ascending,
// separated by one blank, blanks after. Such a text and its set of numbers say the same thing, so
// a bet in this form is matched by its set; anything else is matched by its text.
template <class Ch>
bool ReadCanonical(const Ch *p, qsizetype length, uint8_t *numbers, int &count, uint64_t &set)
{
    while (length > 0 && Code(p[length - 1]) <= ' ')
        --length;
    if (length < 2 || (length + 1) % 3 != 0 || (length + 1) / 3 > kMaxCanonical)
        return false;
    count = static_cast<int>((length + 1) / 3);
    set = 0;
    uint32_t previous = 0;
    for (int i = 0; i < count; ++i) {
        const Ch *at = p + 3 * qsizetype(i);
        if (i > 0 && Code(at[-1]) != ' ')
            return false;
        const uint32_t hi = Code(at[0]) - '0';
        const uint32_t lo = Code(at[1]) - '0';
        if (hi > 9 || lo > 9)
            return false;
        const uint32_t n = hi * 10 + lo;
        if (n <= previous || n > kMaxCanonical)
            return false;
        numbers[i] = static_cast<uint8_t>(n);
        set |= uint64_t(1) << n;
        previous = n;
    }
    return true;
}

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

// The draw as the matching needs it.
struct TDrawMatch
{
    QString front;
    QString back;
    bool withSpecial = false;
    // Front and back in the program's own number form: bets in that form are matched by set.
    bool bySet = false;
    uint64_t frontSet = 0;
    uint64_t specialSet = 0; // the special number's bit; all bits for "**"

    explicit TDrawMatch(const QString &draw)
    {
        TVqmResult::SplitZones(draw, front, back);
        withSpecial = !back.isEmpty();
        uint8_t numbers[kMaxCanonical];
        int count = 0;
        bySet = front.isEmpty() || ReadCanonical(front.constData(), front.size(), numbers, count, frontSet);
        if (back == QLatin1String("**"))
            specialSet = ~uint64_t(0);
        else if (withSpecial)
            bySet = bySet && ReadCanonical(back.constData(), back.size(), numbers, count, specialSet) && count == 1;
    }

    int HitsOf(uint64_t set) const { return std::popcount(set & frontSet); }
    bool SpecialOf(uint64_t set) const { return withSpecial && (set & specialSet) != 0; }
    // The same two counts of a bet text, as the hit text of the bet-code toolkit has them.
    int HitsOf(const QString &bet) const { return TVqmResult::HitCountWild(front, bet); }
    bool SpecialOf(const QString &bet) const
    {
        return withSpecial && (bet.contains(back) || back == QLatin1String("**"));
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------

TPrizeGrades::TPrizeGrades(const TArrWinMod &grades, bool withSpecial)
    : m_grade(2 * (kMaxHits + 1), -1)
{
    for (int hits = 0; hits <= kMaxHits; ++hits) {
        for (int special = 0; special < 2; ++special) {
            const QString text = HitText(hits, special, withSpecial);
            for (size_t g = 0; g < grades.size(); ++g) {
                if (grades[g].Selected && grades[g].ShotType.contains(text)) {
                    m_grade[2 * hits + special] = static_cast<int>(g);
                    break;
                }
            }
        }
    }
}

int TPrizeGrades::GradeOf(int hits, bool special) const
{
    return m_grade[2 * std::clamp(hits, 0, kMaxHits) + (special ? 1 : 0)];
}

QString TPrizeGrades::HitText(int hits, bool special, bool withSpecial)
{
    QString text = QString::number(hits);
    if (withSpecial)
        text += special ? QLatin1String("+1") : QLatin1String("+0");
    return text;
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
    const auto judgeSet = [&](uint64_t set) {
        const int grade = table.GradeOf(draw.HitsOf(set), draw.SpecialOf(set));
        if (grade >= 0)
            scan.Winners.push_back({scan.Scanned, SetText(set), grade});
    };
    const auto judgeText = [&](const QString &bet) {
        const int grade = table.GradeOf(draw.HitsOf(bet), draw.SpecialOf(bet));
        if (grade >= 0)
            scan.Winners.push_back({scan.Scanned, bet, grade});
    };

    // A compound record's single bets in the order its expansion writes them.
    const bool read = reader.ForEach([&](const TSingleBet &single) {
        if (!next())
            return false;
        if (draw.bySet && single.bet->ascending)
            judgeSet(single.bet->bits);
        else
            judgeText(single.Text());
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
