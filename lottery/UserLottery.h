#pragma once
// Lotteries of the user's own: the area tree the selector shows, and the reading, saving and
// deleting of a lottery with its rule, area link and prize grades. Built-in lotteries (ids below
// 100000) are only read. Every change runs in one transaction, so a failed step leaves nothing.

#include <QList>
#include <QString>
#include <QStringList>

class TdmLottery;

// Id ranges: everything the user defines lies at or above these.
constexpr int kFirstUserLotteryID = 100001;
constexpr int kFirstUserRuleID = 1001;
constexpr int kFirstUserGradeSetID = 1001;
// The area under which the user's lotteries are listed.
constexpr int kUserLotteryArea = 36;

// Built-in lotteries can be neither edited nor deleted.
inline bool IsUserLottery(int LotteryID)
{
    return LotteryID >= 100000;
}

// One area of the selector's tree with its active lotteries, by name.
struct TLotteryTreeArea {
    int AreaID = 0;
    QString AreaName;
    struct Lottery {
        int LotteryID = 0;
        QString LotteryName;
    };
    QList<Lottery> Lotteries;
};

// The active lotteries under their areas, areas by id, lotteries by name; a lottery linked to
// several areas is listed under each. Raises EDatabaseError.
QList<TLotteryTreeArea> LoadLotteryTree(TdmLottery &db);

// A lottery as the editor edits it.
struct TLotteryDraft {
    int LotteryID = -1; // -1: not saved yet
    QString Name;
    bool Welfare = true; // TypeID 1 "福彩"; otherwise 0 "体彩"
    int CodeMin = 1;
    int CodeMax = 21;
    int CodeCount = 6; // numbers per bet, also the base numbers of a draw
    bool HaveSpecial = false;
    bool Active = true;
    int ResultID = -1; // its grade set; -1 while it has none
};

// A name becomes a key of the quick-switch section of "vqm.ini": it must not be empty and must not
// hold "=", "[", "]", CR or LF.
bool IsValidLotteryName(const QString &Name);

// The saved lottery LotteryID into Draft: its rule, its row and its grade set. False when there is
// no such lottery (Draft then keeps its values but the id and grade set).
bool LoadLotteryDraft(TdmLottery &db, int LotteryID, TLotteryDraft &Draft);

enum class TLotterySaveResult { Saved, RuleFailed, LotteryFailed };

// A new draft (id -1) gets a new rule, a lottery row linked to the user area and its new id; a
// saved one has its rule and row rewritten. Its grades are made to read right for its special
// number (FitGradesToSpecial; the grades with hits only the special number wins go to Kept). All
// or nothing; a file that cannot take it raises as RaiseDatabaseError does.
TLotterySaveResult SaveLotteryDraft(TdmLottery &db, TLotteryDraft &Draft, QStringList *Kept = nullptr);

// Removes the lottery's area links, row, rule and grade set, all or nothing. Its draws, miss
// statistics and media recommendations stay. A file that cannot take it raises as
// RaiseDatabaseError does.
bool DeleteUserLottery(TdmLottery &db, int LotteryID);

// Ids for new rows. A new lottery never takes an id that still has draws, miss statistics, media
// rows or area links, and a new grade set never one that a lottery still names.
int NewUserLotteryID(TdmLottery &db);
int NewUserRuleID(TdmLottery &db);
int NewUserGradeSetID(TdmLottery &db);

// ---- prize grades ----

// One way a grade is won, a piece of a coded rule between "|": Hits base numbers, and the special
// number hit (Special 1), not hit (0), or either way (-1: the piece has no "+").
struct TShotPattern {
    int Hits = 0;
    int Special = -1;
    bool operator==(const TShotPattern &) const = default;
};
// The pieces of a coded rule, split at "|", each read whole ("5", "5+1"); a piece that is no
// pattern wins nothing and is left out. Never a part of a piece: "0" is not in "6+0".
QList<TShotPattern> ShotPatterns(const QString &ShotType);
// Whether a bet with Hits base numbers, and the special number (Special) or not, wins Pattern on a
// lottery with or without a special number. Without one, "n" and "n+0" are won by n hits and
// "n+1" by none; with one, "n" is won by n hits whether or not the special number is hit too.
bool PatternWon(const TShotPattern &Pattern, int Hits, bool Special, bool HaveSpecial);

// The winning rule of a grade as the editor's rows show it: every way of the coded rule, in its
// order, each whole (its hits, and the special number hit, not hit or not looked at), so that the
// rows win what the prize query pays for the rule. Without a special number the lottery never
// draws one: a way that needs it wins nothing there, and is shown as it is.
struct TShotRule {
    QList<TShotPattern> Ways;
    bool operator==(const TShotRule &) const = default;
};

// The rule the rows show for a coded rule: the ways the query reads in it (ShotPatterns).
TShotRule ReadShotType(const QString &ShotType);
// The coded rule of the rows, way by way as they show it: "5+1|4+1", "5|3", "10+0".
QString ShotTypeText(const TShotRule &Rule);
// The human-readable rule, way after way joined by "或" ("选中5个基本号码及特别号码或选中4个基本号码");
// on a lottery with a special number, a way that does not look at it says so
// ("选中5个基本号码（特别号码不限）").
QString GradeMemoText(const TShotRule &Rule, bool HaveSpecial);
// "固定奖金200元", or "浮动奖金" for 0.
QString BonusMemoText(int Bonus);

// The grades of a grade set made to read right for a lottery with (HaveSpecial) or without a
// special number. Rules stay as they are, each way paid as it is shown. A winning-rule text the
// editor wrote for the other case is written again (a way that does not look at the special
// number reads differently where there is one). Without a special number, the names of the grades
// with hits that only a way needing the special number wins (they win nothing there) go to Kept.
// Inside the caller's transaction; false when a grade could not be written.
bool FitGradesToSpecial(TdmLottery &db, int ResultID, bool HaveSpecial, QStringList &Kept);

struct TGradeRow {
    qint64 ID = 0; // numbered by the database
    int GradeID = 1;
    QString GradeName;
    QString GradeMemo;
    QString ShotTypeA;
    QString GradeBounsMemo;
    int GradeBouns = 0;
};

// The rows of a grade set, by grade. Raises EDatabaseError.
QList<TGradeRow> LoadGradeSet(TdmLottery &db, int ResultID);
// The grades of the lottery's grade set. Raises EDatabaseError.
QList<TGradeRow> LoadLotteryGrades(TdmLottery &db, int LotteryID);
// Adds a grade to the set ResultID; a set of -1 first gets a new id (ResultID then holds it,
// saved or not).
bool InsertGrade(TdmLottery &db, int &ResultID, const TGradeRow &Grade);
// Rewrites the grade Grade.ID, moving it into the set ResultID.
bool UpdateGrade(TdmLottery &db, int ResultID, const TGradeRow &Grade);
bool DeleteGrade(TdmLottery &db, qint64 ID);
