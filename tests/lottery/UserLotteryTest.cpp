// The user's own lotteries: tree, ids, saves, deletions and the prize-grade texts.
#include "DrawDbFixture.h"
#include "FixtureDraws.h"

#include "UserLottery.h"

#include <algorithm>

namespace {

QString Joined(TdmLottery &db, const QString &sql, const QVariantList &params = {})
{
    // Joins all rows with '|'. The false flag leaves values untrimmed, so stored spaces show in
    // comparisons.
    return db.QueryJoined(sql, QStringLiteral("|"), false, params);
}

QString RuleRow(TdmLottery &db, int ruleId)
{
    // Flattens one LotteryRule row into comma-separated columns in the order named, so
    // expectations such as "我的36选7,1,35,7,7,1" read field by field. An unknown id gives an empty
    // string.
    return Joined(db,
                  QStringLiteral("SELECT RuleName || ',' || CodeMin || ',' || CodeMax || ',' || CodeCount || ',' || "
                                 "KjBaseCodeCount || ',' || KjSpecCodeCount FROM LotteryRule WHERE RuleID = ?"),
                  {ruleId});
}

QString LotteryRow(TdmLottery &db, int lotteryId)
{
    // ifnull turns NULL columns into the text NULL. Without it, SQLite's concatenation would make
    // the whole value NULL and the row would read as empty.
    return Joined(db,
                  QStringLiteral("SELECT LotteryName || ',' || TypeID || ',' || RuleIDA || ',' || ResultID || ',' || "
                                 "Active || ',' || ifnull(LotName, 'NULL') || ',' || ifnull(RuleIdB, 'NULL') "
                                 "FROM LotteryInfo WHERE LotteryID = ?"),
                  {lotteryId});
}

int Count(TdmLottery &db, const QString &sql, const QVariantList &params = {})
{
    // Gives -1 when no row comes back or the query fails, so a failure cannot pass for a count.
    return db.QueryInt(sql, -1, params);
}

TLotteryDraft Draft(const QString &name)
{
    // A valid draft with codes 1..35, seven per bet and a special number. It carries no lottery
    // id, so saving it creates a new lottery.
    TLotteryDraft d;
    d.Name = name;
    d.CodeMin = 1;
    d.CodeMax = 35;
    d.CodeCount = 7;
    d.HaveSpecial = true;
    return d;
}

// Makes every write of a kind to a table fail.
void Refuse(TdmLottery &db, const QString &kind, const QString &table)
{
    // A TEMP trigger belongs only to this connection, and RAISE(ABORT) fails the statement that
    // fired it. The name joins kind and table, so a second Refuse for the same pair fails the
    // ASSERT.
    ASSERT_TRUE(db.conShare.ExecScript(QStringLiteral("CREATE TEMP TRIGGER refuse_%1_%2 BEFORE %1 ON %2 "
                                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END;")
                                           .arg(kind, table)));
}

} // namespace

// ---- the area tree --------------------------------------------------------------------------

using LotteryTreeTest = DrawDbFixture;

TEST_F(LotteryTreeTest, ActiveLotteriesUnderTheirAreasByName)
{
    // 22选5 also belongs to the user area; lottery 5 is not active.
    ASSERT_TRUE(m_db->ExecSQL(QStringLiteral("INSERT INTO LotteryArea VALUES (36, 2), (36, 5)")));
    // Areas come here as 1 then 36. Within each area the lotteries are in name order, so 22选5
    // comes before 七乐彩.
    const QList<TLotteryTreeArea> tree = LoadLotteryTree(*m_db);
    QStringList shown;
    for (const TLotteryTreeArea &area : tree) {
        QStringList lotteries;
        for (const auto &l : area.Lotteries)
            lotteries << QStringLiteral("%1 %2").arg(l.LotteryID).arg(l.LotteryName);
        shown << QStringLiteral("%1 %2: %3").arg(area.AreaID).arg(area.AreaName, lotteries.join(u','));
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("1 全国: 2 22选5,1 七乐彩,4 双色球"),
                                  QStringLiteral("36 自定义玩法: 2 22选5,100001 O'Lotto")}));
}

// ---- saving ---------------------------------------------------------------------------------

TEST(UserLotterySave, TheFirstUserLotteryGetsTheFirstUserIdsAndASecondSaveUpdatesIt)
{
    // Gives the test a program directory of its own, so the database built next holds only the
    // built-in content and no fixture lotteries.
    ScopedProgramDir dir;
    CreateDatabaseWithoutHistory();
    TdmLottery db; // the built-in content only
    TLotteryDraft d = Draft(QStringLiteral("我的36选7"));
    d.Welfare = false;
    // With no user lottery yet, the lottery id starts at 100001 and the rule id at 1001.
    ASSERT_EQ(SaveLotteryDraft(db, d), TLotterySaveResult::Saved);
    EXPECT_EQ(d.LotteryID, 100001);
    EXPECT_EQ(db.GetRuleIDA(100001), 1001);
    // Both code counts follow CodeCount, and HaveSpecial sets the special count to 1. In the
    // lottery row, TypeID 0 follows Welfare false and ResultID -1 means no grade set yet.
    EXPECT_EQ(RuleRow(db, 1001), QStringLiteral("我的36选7,1,35,7,7,1"));
    // No download code and no zone B.
    EXPECT_EQ(LotteryRow(db, 100001), QStringLiteral("我的36选7,0,1001,-1,1,NULL,NULL"));
    // The new lottery's single area link must be 36.
    EXPECT_EQ(Count(db, QStringLiteral("SELECT AreaID FROM LotteryArea WHERE LotteryID = 100001")), 36);

    // The first grade opens grade set 1001.
    int resultId = d.ResultID;
    TGradeRow grade;
    grade.GradeName = QStringLiteral("一等奖");
    // InsertGrade takes the set id by reference. Given -1, it opens a new set and writes the id
    // back.
    ASSERT_TRUE(InsertGrade(db, resultId, grade));
    EXPECT_EQ(resultId, 1001);

    // The update below is expected to store ResultID 1001, which it takes from the draft.
    d.ResultID = resultId;
    d.Name = QStringLiteral("我的35选7");
    d.CodeCount = 6;
    d.HaveSpecial = false;
    d.Active = false;
    // The draft now has LotteryID 100001, so the save updates in place: the row counts stay at two
    // and the area link is not duplicated.
    ASSERT_EQ(SaveLotteryDraft(db, d), TLotterySaveResult::Saved);
    EXPECT_EQ(d.LotteryID, 100001);
    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM LotteryInfo")), 2);
    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM LotteryRule")), 2);
    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM LotteryArea WHERE LotteryID = 100001")), 1);
    EXPECT_EQ(RuleRow(db, 1001), QStringLiteral("我的35选7,1,35,6,6,0"));
    EXPECT_EQ(LotteryRow(db, 100001), QStringLiteral("我的35选7,0,1001,1001,0,NULL,NULL"));

    TLotteryDraft loaded;
    // Loading reads back every field the update wrote.
    ASSERT_TRUE(LoadLotteryDraft(db, 100001, loaded));
    EXPECT_EQ(loaded.LotteryID, 100001);
    EXPECT_EQ(loaded.Name, QStringLiteral("我的35选7"));
    EXPECT_FALSE(loaded.Welfare);
    EXPECT_EQ(loaded.CodeMax, 35);
    EXPECT_EQ(loaded.CodeCount, 6);
    EXPECT_FALSE(loaded.HaveSpecial);
    EXPECT_FALSE(loaded.Active);
    EXPECT_EQ(loaded.ResultID, 1001);
}

using UserLotteryTest = DrawDbFixture;

TEST_F(UserLotteryTest, AFailedStepLeavesNothingBehind)
{
    const struct {
        const char *name;
        bool saved; // a saved lottery, else a new one
        const char *kind;
        const char *table;
        TLotterySaveResult result;
    } cases[] = {
        {"new: rule refused", false, "INSERT", "LotteryRule", TLotterySaveResult::RuleFailed},
        {"new: lottery refused", false, "INSERT", "LotteryInfo", TLotterySaveResult::LotteryFailed},
        {"new: area link refused", false, "INSERT", "LotteryArea", TLotterySaveResult::LotteryFailed},
        {"saved: rule refused", true, "UPDATE", "LotteryRule", TLotterySaveResult::RuleFailed},
        {"saved: lottery refused", true, "UPDATE", "LotteryInfo", TLotterySaveResult::LotteryFailed},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case restarts the fixture on a fresh database file, so the previous case's trigger
        // and writes are gone.
        TearDown();
        QFile::remove(TdmLottery::DatabaseFileName());
        SetUp();
        // These snapshots of both tables are taken before the refused save and compared after it.
        const QString ruleBefore = Joined(*m_db, QStringLiteral("SELECT * FROM LotteryRule ORDER BY RuleID"));
        const QString infoBefore = Joined(*m_db, QStringLiteral("SELECT LotteryID || LotteryName FROM LotteryInfo "
                                                                "ORDER BY LotteryID"));
        TLotteryDraft d = Draft(QStringLiteral("新玩法"));
        if (c.saved)
            d.LotteryID = 100001;
        Refuse(*m_db, QString::fromLatin1(c.kind), QString::fromLatin1(c.table));
        // Even when only LotteryInfo or LotteryArea refuses, the rule table must match its
        // snapshot and the draft must keep its id. No step of a failed save may remain.
        EXPECT_EQ(SaveLotteryDraft(*m_db, d), c.result);
        EXPECT_EQ(d.LotteryID, c.saved ? 100001 : -1);
        EXPECT_EQ(Joined(*m_db, QStringLiteral("SELECT * FROM LotteryRule ORDER BY RuleID")), ruleBefore);
        EXPECT_EQ(Joined(*m_db, QStringLiteral("SELECT LotteryID || LotteryName FROM LotteryInfo ORDER BY LotteryID")),
                  infoBefore);
        // No area link may be left behind for a new id above the fixture's 100001.
        EXPECT_EQ(Count(*m_db, QStringLiteral("SELECT COUNT(*) FROM LotteryArea WHERE LotteryID > 100001")), 0);
    }
}

TEST_F(UserLotteryTest, NamesWithQuotesAreStoredAsTyped)
{
    // The name closes a quote and appends a statement. It must come back exactly as typed, and
    // LotteryIssue must still have rows.
    TLotteryDraft d = Draft(QStringLiteral("Bob's 7'); DROP TABLE LotteryIssue; --"));
    ASSERT_EQ(SaveLotteryDraft(*m_db, d), TLotterySaveResult::Saved);
    EXPECT_EQ(m_db->GetLotteryName(d.LotteryID), d.Name);
    EXPECT_GT(Count(*m_db, QStringLiteral("SELECT COUNT(*) FROM LotteryIssue")), 0);
}

TEST(UserLotteryName, KeysOfTheQuickSwitchSectionStayWhole)
{
    const struct {
        const char *name;
        bool valid;
    } cases[] = {
        {"我的彩票", true}, {"O'Lotto", true}, {"36选7 (A)", true}, {"", false}, {"   ", false},
        {"a=b", false},     {"[a", false},     {"a]", false},       {"a\rb", false}, {"a\nb", false},
    };
    // Accepted names may hold quotes, inner spaces and round brackets. Empty or blank names, '=',
    // '[', ']', CR and LF are refused.
    for (const auto &c : cases)
        EXPECT_EQ(IsValidLotteryName(QString::fromUtf8(c.name)), c.valid) << c.name;
}

// ---- deleting and new ids ---------------------------------------------------------------------

TEST_F(UserLotteryTest, DeletionRemovesTheLotteryButKeepsItsDrawsAndItsIdIsNotTakenAgain)
{
    // 100001 gets a grade set and media and miss rows of its own.
    ASSERT_TRUE(m_db->ExecSQL(QStringLiteral("UPDATE LotteryInfo SET ResultID = 1001 WHERE LotteryID = 100001")));
    // Set 1001 is already named by 100001, so InsertGrade adds to it without opening a new set.
    int resultId = 1001;
    ASSERT_TRUE(InsertGrade(*m_db, resultId, TGradeRow{}));
    ASSERT_TRUE(m_db->ExecSQL(QStringLiteral("INSERT INTO FL_MediaCommend (LotteryID, Issue, MediaName, Commend) "
                                             "VALUES (100001, '2010002', 'm', '01 02')")));

    // Deletion removes the area link, the lottery row, rule 1001 and the grades of set 1001. The
    // three draws of 100001 stay, and so do the seven grades of built-in set 1.
    ASSERT_TRUE(DeleteUserLottery(*m_db, 100001));
    for (const char *sql : {"SELECT COUNT(*) FROM LotteryArea WHERE LotteryID = 100001",
                            "SELECT COUNT(*) FROM LotteryInfo WHERE LotteryID = 100001",
                            "SELECT COUNT(*) FROM LotteryRule WHERE RuleID = 1001",
                            "SELECT COUNT(*) FROM BonusGrade WHERE ResultID = 1001"})
        EXPECT_EQ(Count(*m_db, QString::fromLatin1(sql)), 0) << sql;
    EXPECT_EQ(Count(*m_db, QStringLiteral("SELECT COUNT(*) FROM LotteryIssue WHERE LotteryID = 100001")), 3);
    EXPECT_EQ(Count(*m_db, QStringLiteral("SELECT COUNT(*) FROM BonusGrade WHERE ResultID = 1")), 7);

    // A new lottery does not inherit the draws left behind; the freed rule id may be taken again.
    TLotteryDraft d = Draft(QStringLiteral("新玩法"));
    ASSERT_EQ(SaveLotteryDraft(*m_db, d), TLotterySaveResult::Saved);
    // The new lottery gets 100002, not 100001, because draws of 100001 remain in LotteryIssue. The
    // freed rule id 1001 is taken again.
    EXPECT_EQ(d.LotteryID, 100002);
    EXPECT_EQ(m_db->GetRuleIDA(100002), 1001);
}

TEST_F(UserLotteryTest, NewIdsLieAboveEveryIdStillInUse)
{
    const struct {
        const char *name;
        const char *sql;
        int lottery;
        int gradeSet;
    } cases[] = {
        {"nothing left over", nullptr, 100002, 1001},
        {"miss statistics", "INSERT INTO LotteryStat (LotteryID, Issue, ZoneID) VALUES (100007, '2010001', 0)", 100008,
         1001},
        {"media rows", "INSERT INTO FL_MediaCommend (LotteryID, Issue, MediaName) VALUES (100009, '2010001', 'm')",
         100010, 1001},
        {"draws", "INSERT INTO LotteryIssue (LotteryID, Issue) VALUES (100003, '2010001')", 100004, 1001},
        {"area links", "INSERT INTO LotteryArea VALUES (36, 100005)", 100006, 1001},
        {"grade set named, its grades gone", "UPDATE LotteryInfo SET ResultID = 1004 WHERE LotteryID = 100001", 100002,
         1005},
        {"grades", "INSERT INTO BonusGrade (ResultID, GradeID) VALUES (1002, 1)", 100002, 1003},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh database, so only its own leftover row is present.
        TearDown();
        QFile::remove(TdmLottery::DatabaseFileName());
        SetUp();
        if (c.sql) {
            ASSERT_TRUE(m_db->ExecSQL(QString::fromLatin1(c.sql)));
        }
        // A leftover row with a user lottery id in LotteryStat, FL_MediaCommend, LotteryIssue or
        // LotteryArea pushes the next id one above it, so 100007 gives 100008. The grade set id
        // rises above a set named by a lottery (1004 gives 1005) and above a set that holds grades
        // (1002 gives 1003).
        EXPECT_EQ(NewUserLotteryID(*m_db), c.lottery);
        EXPECT_EQ(NewUserGradeSetID(*m_db), c.gradeSet);
        // The rule id stays 1002 in every case, since no case touches LotteryRule.
        EXPECT_EQ(NewUserRuleID(*m_db), 1002);
    }
}

TEST_F(UserLotteryTest, AFailedDeletionKeepsEverything)
{
    Refuse(*m_db, QStringLiteral("DELETE"), QStringLiteral("LotteryRule"));
    // With the rule delete refused, everything must remain, including the area link and the
    // lottery name.
    EXPECT_FALSE(DeleteUserLottery(*m_db, 100001));
    EXPECT_EQ(Count(*m_db, QStringLiteral("SELECT COUNT(*) FROM LotteryArea WHERE LotteryID = 100001")), 1);
    EXPECT_EQ(m_db->GetLotteryName(100001), QStringLiteral("O'Lotto"));
}

// ---- grades ---------------------------------------------------------------------------------

TEST_F(UserLotteryTest, GradesAreInsertedRewrittenAndDeletedInTheirSet)
{
    int resultId = -1;
    TGradeRow first;
    first.GradeID = 2;
    first.GradeName = QStringLiteral("二等奖's");
    first.ShotTypeA = QStringLiteral("6+0");
    first.GradeBouns = 500;
    ASSERT_TRUE(InsertGrade(*m_db, resultId, first));
    EXPECT_EQ(resultId, 1001); // built-in sets stay below 1001
    TGradeRow second = first;
    second.GradeID = 1;
    second.GradeName = QStringLiteral("一等奖");
    // resultId is now 1001, so the second grade joins that set instead of opening another.
    ASSERT_TRUE(InsertGrade(*m_db, resultId, second));
    EXPECT_EQ(resultId, 1001);

    // Rows come back in GradeID order, so the grade inserted second, with GradeID 1, comes first.
    QList<TGradeRow> rows = LoadGradeSet(*m_db, 1001);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).GradeName, QStringLiteral("一等奖"));
    EXPECT_EQ(rows.at(1).GradeName, QStringLiteral("二等奖's"));
    EXPECT_EQ(rows.at(1).GradeBouns, 500);

    TGradeRow changed = rows.at(1);
    changed.GradeName = QStringLiteral("三等奖");
    changed.GradeID = 3;
    // UpdateGrade rewrites the row that changed.ID names, here the former second grade.
    // DeleteGrade then removes the other one by its row id.
    ASSERT_TRUE(UpdateGrade(*m_db, 1001, changed));
    ASSERT_TRUE(DeleteGrade(*m_db, rows.at(0).ID));
    rows = LoadGradeSet(*m_db, 1001);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0).GradeID, 3);
    EXPECT_EQ(rows.at(0).GradeName, QStringLiteral("三等奖"));

    // The selector reads a lottery's grades through its row.
    EXPECT_EQ(LoadLotteryGrades(*m_db, 100001).size(), 0);
    ASSERT_TRUE(m_db->ExecSQL(QStringLiteral("UPDATE LotteryInfo SET ResultID = 1001 WHERE LotteryID = 100001")));
    // Linking 100001 to set 1001 makes its single grade visible, and lottery 1 reads the seven
    // grades of built-in set 1.
    EXPECT_EQ(LoadLotteryGrades(*m_db, 100001).size(), 1);
    EXPECT_EQ(LoadLotteryGrades(*m_db, 1).size(), 7);
}

// Saving a lottery keeps every grade's rule as it is, each way won as the editor shows it, with a
// special number or without; a grade with hits that only a way needing the special number wins is
// named when there is none. A winning-rule text the editor wrote for the other case is written for
// this one; other texts stay. A built-in grade set stays as it is.
TEST_F(UserLotteryTest, SavingKeepsTheRulesAndFitsTheirWordsToTheSpecialNumber)
{
    const struct {
        const char *stored;
        const char *memo;
        bool special;        // the lottery as saved
        const char *written; // the memo after; "" : as it was
        bool kept;
    } cases[] = {
        {"5|3", "选中5个基本号码或选中3个基本号码", true,
         "选中5个基本号码（特别号码不限）或选中3个基本号码（特别号码不限）", false},
        {"6+0", "选中6个基本号码", true, "", false},
        {"6+1|5+1", "旧", true, "", false},
        {"6", "旧", true, "", false},
        {"6", "选中6个基本号码（特别号码不限）", false, "选中6个基本号码", false},
        {"6+0|6+1", "选中6个基本号码或选中6个基本号码及特别号码", false, "", false}, // 6 hits still win
        {"6+1", "选中6个基本号码及特别号码", false, "", true},
        {"6+0|5+1", "旧", false, "", true},
        {"", "旧", false, "", false},
    };
    // Runs one pass per lottery kind, each with a fresh draft and a grade set that holds only the
    // cases of that kind.
    for (bool special : {false, true}) {
        TLotteryDraft d = Draft(special ? QStringLiteral("有特别号") : QStringLiteral("无特别号"));
        d.HaveSpecial = special;
        int id = 0;
        for (const auto &c : cases) {
            if (c.special != special)
                continue;
            TGradeRow grade;
            // GradeIDs rise in case order, so LoadGradeSet returns the rows in the order the cases
            // are checked below.
            grade.GradeID = ++id;
            grade.GradeName = QString::fromLatin1(c.stored);
            grade.GradeMemo = QString::fromUtf8(c.memo);
            grade.ShotTypeA = QString::fromLatin1(c.stored);
            // The draft's ResultID starts with no set, and the first InsertGrade fills it in, so
            // the saved draft names this set.
            ASSERT_TRUE(InsertGrade(*m_db, d.ResultID, grade));
        }
        QStringList kept;
        // kept collects the stored rule text of each grade with a hit count that only a
        // special-number way wins, when the lottery has no special number. "6+0|5+1" is listed for
        // its 5 hits, but "6+0|6+1" is not.
        ASSERT_EQ(SaveLotteryDraft(*m_db, d, &kept), TLotterySaveResult::Saved);
        const QList<TGradeRow> rows = LoadGradeSet(*m_db, d.ResultID);
        QStringList expectedKept;
        int row = 0;
        for (const auto &c : cases) {
            if (c.special != special)
                continue;
            const TGradeRow &g = rows.at(row++);
            EXPECT_EQ(g.ShotTypeA, QString::fromLatin1(c.stored));
            // An empty written text means the memo must stay as stored.
            EXPECT_EQ(g.GradeMemo, QString::fromUtf8(*c.written ? c.written : c.memo)) << c.stored;
            if (c.kept)
                expectedKept << QString::fromLatin1(c.stored);
        }
        EXPECT_EQ(kept, expectedKept);
    }

    // A lottery that names a built-in grade set leaves it as it is; a grade that cannot be written
    // leaves the lottery as it was.
    const QString qlcSql =
        QStringLiteral("SELECT ShotTypeA || GradeMemo FROM BonusGrade WHERE ResultID = 1 ORDER BY GradeID");
    // This snapshot of built-in set 1's rules and memos is compared after a draft that shares the
    // set is saved without a special number.
    const QString qlcGrades = Joined(*m_db, qlcSql);
    TLotteryDraft shared = Draft(QStringLiteral("共用"));
    shared.HaveSpecial = false;
    shared.ResultID = 1;
    ASSERT_EQ(SaveLotteryDraft(*m_db, shared), TLotterySaveResult::Saved);
    EXPECT_EQ(Joined(*m_db, qlcSql), qlcGrades);

    TLotteryDraft refused = Draft(QStringLiteral("拒绝"));
    TGradeRow grade;
    grade.ShotTypeA = QStringLiteral("5");
    grade.GradeMemo = QStringLiteral("选中5个基本号码");
    ASSERT_TRUE(InsertGrade(*m_db, refused.ResultID, grade));
    // The draft keeps its special number, so this memo, written for a lottery without one, needs
    // rewriting. The save must therefore run the UPDATE that Refuse blocks.
    Refuse(*m_db, QStringLiteral("UPDATE"), QStringLiteral("BonusGrade"));
    // The failed rewrite must leave no lottery row and the memo as stored.
    EXPECT_EQ(SaveLotteryDraft(*m_db, refused), TLotterySaveResult::LotteryFailed);
    EXPECT_EQ(refused.LotteryID, -1);
    EXPECT_EQ(Count(*m_db, QStringLiteral("SELECT COUNT(*) FROM LotteryInfo WHERE LotteryName = ?"), {QStringLiteral("拒绝")}), 0);
    EXPECT_EQ(LoadGradeSet(*m_db, refused.ResultID).value(0).GradeMemo, QStringLiteral("选中5个基本号码"));
}

// Every coded rule is shown whole, way by way as the prize query reads it. Read as the rows say it
// (n hits, and the special number hit, not hit or either; a lottery without one never draws it),
// the rows win exactly the bets the stored rule wins, with a special number and without, and what
// they write is shown the same again. Their words tell the three ways of the special number apart.
TEST(GradeTexts, EveryRuleIsShownWholeAndWinsAsShown)
{
    const struct {
        const char *stored;
        const char *shown; // "hits,special" a way
        const char *memo;  // with a special number; without one "（特别号码不限）" is left out
    } cases[] = {
        {"5|3", "5,-1 3,-1", "选中5个基本号码（特别号码不限）或选中3个基本号码（特别号码不限）"},
        {"4+0|4+1|3+1", "4,0 4,1 3,1", "选中4个基本号码或选中4个基本号码及特别号码或选中3个基本号码及特别号码"},
        {"5+0|5+1|3+0|3+1", "5,0 5,1 3,0 3,1",
         "选中5个基本号码或选中5个基本号码及特别号码或选中3个基本号码或选中3个基本号码及特别号码"},
        {"4", "4,-1", "选中4个基本号码（特别号码不限）"},
        {"10", "10,-1", "选中10个基本号码（特别号码不限）"},
        {"10+0|9", "10,0 9,-1", "选中10个基本号码或选中9个基本号码（特别号码不限）"},
        {"2+1|1+1|0+1", "2,1 1,1 0,1", "选中2个基本号码及特别号码或选中1个基本号码及特别号码或选中0个基本号码及特别号码"},
        {" 7+0 | x |6+2| 6+1", "7,0 6,1", "选中7个基本号码或选中6个基本号码及特别号码"}, // no way in "x", "6+2"
        {"", "", ""},
    };
    for (const auto &c : cases) {
        // ReadShotType splits the text at '|' into ways of Hits and Special, where -1 means
        // either, 0 not hit and 1 hit. Blanks around a way are ignored.
        const TShotRule shown = ReadShotType(QString::fromLatin1(c.stored));
        QStringList ways;
        for (const TShotPattern &p : shown.Ways)
            ways << QStringLiteral("%1,%2").arg(p.Hits).arg(p.Special);
        EXPECT_EQ(ways.join(u' '), QString::fromLatin1(c.shown)) << c.stored;
        // Writing the rule back to text and reading it again must give the same ways.
        EXPECT_EQ(ReadShotType(ShotTypeText(shown)), shown) << c.stored;
        EXPECT_EQ(GradeMemoText(shown, true), QString::fromUtf8(c.memo)) << c.stored;
        // Without a special number the memo is the same, minus the either-way phrase.
        EXPECT_EQ(GradeMemoText(shown, false), QString::fromUtf8(c.memo).remove(QStringLiteral("（特别号码不限）")));

        // The stored text is read a second time, as plain patterns, so that PatternWon can judge
        // it on its own.
        const QList<TShotPattern> stored = ShotPatterns(QString::fromLatin1(c.stored));
        const auto any = [](const QList<TShotPattern> &ways, auto wins) {
            return std::any_of(ways.cbegin(), ways.cend(), wins);
        };
        // Compares the shown ways with PatternWon on the stored text for every outcome from 0 to
        // 10 hits.
        for (bool haveSpecial : {false, true})
            for (int hits = 0; hits <= 10; ++hits)
                for (bool hit : {false, true}) {
                    if (hit && !haveSpecial)
                        continue;
                    const bool asShown = any(shown.Ways, [&](const TShotPattern &p) {
                        return p.Hits == hits && (p.Special < 0 || p.Special == (hit ? 1 : 0));
                    });
                    const bool won = any(stored, [&](const TShotPattern &p) {
                        return PatternWon(p, hits, hit, haveSpecial);
                    });
                    EXPECT_EQ(asShown, won) << c.stored << " " << hits << "+" << hit << " special " << haveSpecial;
                }
    }
    // A bonus of 0 reads as floating, and 200 as a fixed prize of 200 yuan.
    EXPECT_EQ(BonusMemoText(0), QStringLiteral("浮动奖金"));
    EXPECT_EQ(BonusMemoText(200), QStringLiteral("固定奖金200元"));
}
