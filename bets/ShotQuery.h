#pragma once
// The prize query: every bet of a bet file checked against one draw under the prize grades of the
// lottery (table BonusGrade), the winners written to the draw database's scratch table
// tmp_ShotQueryResult, a summary per grade, and the grid's rows saved as a text file.
//
// A bet wins the first selected grade, in grade order, one of whose hit patterns (ShotType split at
// "|", each read whole) its hits and its special number meet, as PatternWon tells. Hits count by
// number: "**" or an empty place in the draw names none.

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class IProgress;
class SqlDatabase;
class TdmAdoBase;
struct TBetRecordLengths;
struct TLotBaseRule;

// One prize grade of a lottery's grade set.
struct TWinMod
{
    QString Name;     // GradeName, trimmed
    int GradeID = 0;
    QString ShotType; // ShotTypeA, trimmed: the hit patterns that win this grade
    QString Memo;     // GradeMemo, trimmed
    qint64 Bonus = 0; // GradeBouns
    bool Selected = false;
};
using TArrWinMod = std::vector<TWinMod>;

// The grade each count of hits, with the special number or without, wins, worked out once per
// query from the grades' ShotType texts.
class TPrizeGrades
{
public:
    // HaveSpecial: the lottery draws a special number (its draw has it after " + ").
    TPrizeGrades(const TArrWinMod &grades, bool haveSpecial);

    // Index into the grades of the first selected grade that Hits and Special win; -1 for none.
    int GradeOf(int hits, bool special) const;

    static constexpr int kMaxHits = 64;

private:
    std::vector<int> m_grade; // [hits][special]
};

// One winning bet: its number in the bet file as if the compound bets were expanded in place, its
// text and the index of its grade.
struct TShotWinner
{
    qint64 ChipID = 0;
    QString ChipStr;
    int Grade = -1;
};

struct TShotScan
{
    std::vector<TShotWinner> Winners;
    qint64 Scanned = 0;     // single bets looked at
    bool Cancelled = false; // the user stopped it; Winners holds what was found until then
};

// A row of tmp_ShotQueryResult.
struct TShotRow
{
    qint64 ChipID = 0;
    QString ChipStr;
    QString WinName;
    int WinGrade = 0;
    qint64 WinBonus = 0;
};

class TShotQuery
{
public:
    TShotQuery() = delete;

    static const QString &TableName(); // "tmp_ShotQueryResult"

    // The grade set of the lottery (LotteryInfo.ResultID) in GradeID order, none selected. False
    // when the lottery has no grade set (ResultID below 1); True also for a set without grades.
    static bool LoadGrades(TdmAdoBase &db, int lotteryId, TArrWinMod &grades);

    // The places of a draw that hold no number ("**", nothing), named as the draw entry labels its
    // boxes: "号码 3", "特别码". DrawText as the entry gives it: the base numbers, then " + " and the
    // special number. Empty when every place holds one.
    static QStringList MissingDrawNumbers(const QString &drawText, const TLotBaseRule &rule);
    // The warning that names them.
    static QString MissingDrawText(const QStringList &missing);
    // Why a draw whose places all hold a number is none the lottery can draw, each number named: one
    // outside its range, one drawn twice, a special number among the base numbers (the special
    // number is drawn from the numbers left). Empty when it can be drawn.
    static QStringList ImpossibleDrawNumbers(const QString &drawText, const TLotBaseRule &rule);
    // The warning a query over DrawText gives instead of running: the numbers it lacks, else why it
    // cannot be drawn; empty when it can be queried.
    static QString DrawWarning(const QString &drawText, const TLotBaseRule &rule);

    // Reads the bet file without changing it. Compound records stand for their single bets of Pick
    // numbers, numbered in expansion order. Every 200 bets the progress is moved on (letting the
    // user's Cancel through) and the scan stops once the report is cancelled. Raises
    // FileIO::EFileError when the file cannot be read or its header does not describe it with
    // records of Lengths.
    static TShotScan Scan(const QString &betFile, const QString &drawText, const TArrWinMod &grades, int pick,
                          const TBetRecordLengths &lengths, IProgress *progress);
    // Empties the scratch table and writes the winners, in one transaction. Raises EDatabaseError.
    static void SaveWinners(TdmAdoBase &db, const TShotScan &scan, const TArrWinMod &grades);
    // "本次查询结果如下：" and one line per grade name in grade order, or the text for no winners.
    static QString Summary(TdmAdoBase &db);
    // The line that names the draw queried: "第2026040期开奖号码：01 02 03 04 05 06 07 + 08", or
    // for a draw that is no drawn issue's (Issue empty) "开奖号码：…（无此开奖）".
    static QString DrawLine(const QString &drawText, const QString &issue);
    // What the issue box shows for a draw that is no drawn issue's.
    static QString NoIssueText(); // "（无此开奖）"
    // The file name saving the rows proposes: the issue of the draw queried + "中奖查询结果", or
    // "中奖查询结果" alone when the draw is no drawn issue's.
    static QString ResultFileName(const QString &issue);

    // Scan, SaveWinners and Summary, with the progress text of the query. The summary begins with
    // the DrawLine of the draw and its Issue.
    static QString Run(TdmAdoBase &db, const QString &betFile, const QString &drawText, const QString &issue,
                       const TArrWinMod &grades, int pick, const TBetRecordLengths &lengths, IProgress *progress);

    // One line per row: ChipID, byte 7, ChipStr, byte 7, WinName, byte 7, WinBonus; GBK with CR LF,
    // written through a temporary file. Raises FileIO::EFileError.
    static void SaveRows(const QString &fileName, const std::vector<TShotRow> &rows);
};

// The rows of tmp_ShotQueryResult as the query window's grid shows them: "注号", "投注结果",
// "中奖类型", "中奖金额", ordered by one of these fields (ChipID at first).
class TShotQueryModel : public QAbstractTableModel
{
public:
    explicit TShotQueryModel(QObject *parent = nullptr);

    // Reads the table ordered by the field of Column (ties in ChipID order). Raises EDatabaseError.
    void Open(SqlDatabase &db, int column = 0);
    void Close();
    // Orders the rows by the field of Column, read again from the table the model was opened on
    // (nothing once it is closed).
    void SortBy(int column);

    static QString FieldName(int column);
    const std::vector<TShotRow> &Rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    SqlDatabase *m_db = nullptr;
    std::vector<TShotRow> m_rows;
};
