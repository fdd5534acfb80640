// The user's own lotteries: tree, ids, saves, deletions and the prize-grade texts.
#include "DrawDbFixture.h"
#include "FixtureDraws.h"

#include "UserLottery.h"

#include <algorithm>

namespace {

QString Joined(TdmLottery &db, const QString &sql, const QVariantList &params = {})
{
    return db.QueryJoined(sql, QStringLiteral("|"), false, params);
}

QString RuleRow(TdmLottery &db, int ruleId)
{
    return Joined(db,
                  QStringLiteral("SELECT RuleName || ',' || CodeMin || ',' || CodeMax || ',' || CodeCount || ',' || "
                                 "KjBaseCodeCount || ',' || KjSpecCodeCount FROM LotteryRule WHERE RuleID = ?"),
                  {ruleId});
}

QString LotteryRow(TdmLottery &db, int lotteryId)
{
    return Joined(db,
                  QStringLiteral("SELECT LotteryName || ',' || TypeID || ',' || RuleIDA || ',' || ResultID || ',' || "
                                 "Active || ',' || ifnull(LotName, 'NULL') || ',' || ifnull(RuleIdB, 'NULL') "
                                 "FROM LotteryInfo WHERE LotteryID = ?"),
                  {lotteryId});
}

int Count(TdmLottery &db, const QString &sql, const QVariantList &params = {})
{
    return db.QueryInt(sql, -1, params);
}

TLotteryDraft Draft(const QString &name)
{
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
    ScopedProgramDir dir;
    CreateDatabaseWithoutHistory();
    TdmLottery db; // the built-in content only
    TLotteryDraft d = Draft(QStringLiteral("我的36选7"));
    d.Welfare = false;
    ASSERT_EQ(SaveLotteryDraft(db, d), TLotterySaveResult::Saved);
    EXPECT_EQ(d.LotteryID, 100001);
    EXPECT_EQ(db.GetRuleIDA(100001), 1001);
    EXPECT_EQ(RuleRow(db, 1001), QStringLiteral("我的36选7,1,35,7,7,1"));
    // No download code and no zone B.
    EXPECT_EQ(LotteryRow(db, 100001), QStringLiteral("我的36选7,0,1001,-1,1,NULL,NULL"));
    EXPECT_EQ(Count(db, QStringLiteral("SELECT AreaID FROM LotteryArea WHERE LotteryID = 100001")), 36);

    // The first grade opens grade set 1001.
    int resultId = d.ResultID;
    TGradeRow grade;
    grade.GradeName = QStringLiteral("一等奖");
    ASSERT_TRUE(InsertGrade(db, resultId, grade));
    EXPECT_EQ(resultId, 1001);

    d.ResultID = resultId;
    d.Name = QStringLiteral("我的35选7");
    d.CodeCount = 6;
    d.HaveSpecial = false;
    d.Active = false;
    ASSERT_EQ(SaveLotteryDraft(db, d), TLotterySaveResult::Saved);
    EXPECT_EQ(d.LotteryID, 100001);
    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM LotteryInfo")), 2);
    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM LotteryRule")), 2);
    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM LotteryArea WHERE LotteryID = 100001")), 1);
    EXPECT_EQ(RuleRow(db, 1001), QStringLiteral("我的35选7,1,35,6,6,0"));
    EXPECT_EQ(LotteryRow(db, 100001), QStringLiteral("我的35选7,0,1001,1001,0,NULL,NULL"));

    TLotteryDraft loaded;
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
        TearDown();
        QFile::remove(TdmLottery::DatabaseFileName());
        SetUp();
        const QString ruleBefore = Joined(*m_db, QStringLiteral("SELECT * FROM LotteryRule ORDER BY RuleID"));
        const QString infoBefore = Joined(*m_db, QStringLiteral("SELECT LotteryID || LotteryName FROM LotteryInfo "
                                                                "ORDER BY LotteryID"));
        TLotteryDraft d = Draft(QStringLiteral("新玩法"));
        if (c.saved)
            d.LotteryID = 100001;
        Refuse(*m_db, QString::fromLatin1(c.kind), QString::fromLatin1(c.table));
        EXPECT_EQ(SaveLotteryDraft(*m_db, d), c.result);
        EXPECT_EQ(d.LotteryID, c.saved ? 100001 : -1);
        EXPECT_EQ(Joined(*m_db, QStringLiteral("SELECT * FROM LotteryRule ORDER BY RuleID")), ruleBefore);
        EXPECT_EQ(Joined(*m_db, QStringLiteral("SELECT LotteryID || LotteryName FROM LotteryInfo ORDER BY LotteryID")),
                  infoBefore);
        EXPECT_EQ(Count(*m_db, QStringLiteral("SELECT COUNT(*) FROM LotteryArea WHERE LotteryID > 100001")), 0);
    }
}

TEST_F(UserLotteryTest, NamesWithQuotesAreStoredAsTyped)
{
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
    for (const auto &c : cases)
        EXPECT_EQ(IsValidLotteryName(QString::fromUtf8(c.name)), c.valid) << c.name;
}

// ---- deleting and new ids ---------------------------------------------------------------------

TEST_F(UserLotteryTest, DeletionRemovesTheLotteryButKeepsItsDrawsAndItsIdIsNotTakenAgain)
{
    // 100001 gets a grade set and media and miss rows of its own.
    ASSERT_TRUE(m_db->ExecSQL(QStringLiteral("UPDATE LotteryInfo SET ResultID = 1001 WHERE LotteryID = 100001")));
    int resultId = 1001;
    ASSERT_TRUE(InsertGrade(*m_db, resultId, TGradeRow{}));
    ASSERT_TRUE(m_db->ExecSQL(QStringLiteral("INSERT INTO FL_MediaCommend (LotteryID, Issue, MediaName, Commend) "
                                             "VALUES (100001, '2010002', 'm', '01 02')")));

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
        TearDown();
        QFile::remove(TdmLottery::DatabaseFileName());
        SetUp();
        if (c.sql) {
            ASSERT_TRUE(m_db->ExecSQL(QString::fromLatin1(c.sql)));
        }
        EXPECT_EQ(NewUserLotteryID(*m_db), c.lottery);
        EXPECT_EQ(NewUserGradeSetID(*m_db), c.gradeSet);
        EXPECT_EQ(NewUserRuleID(*m_db), 1002);
    }
}

TEST_F(UserLotteryTest, AFailedDeletionKeepsEverything)
{
    Refuse(*m_db, QStringLiteral("DELETE"), QStringLiteral("LotteryRule"));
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
    ASSERT_TRUE(InsertGrade(*m_db, resultId, second));
    EXPECT_EQ(resultId, 1001);

    QList<TGradeRow> rows = LoadGradeSet(*m_db, 1001);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).GradeName, QStringLiteral("一等奖"));
    EXPECT_EQ(rows.at(1).GradeName, QStringLiteral("二等奖's"));
    EXPECT_EQ(rows.at(1).GradeBouns, 500);

    TGradeRow changed = rows.at(1);
    changed.GradeName = QStringLiteral("三等奖");
    changed.GradeID = 3;
    ASSERT_TRUE(UpdateGrade(*m_db, 1001, changed));
    ASSERT_TRUE(DeleteGrade(*m_db, rows.at(0).ID));
    rows = LoadGradeSet(*m_db, 1001);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0).GradeID, 3);
    EXPECT_EQ(rows.at(0).GradeName, QStringLiteral("三等奖"));

    // The selector reads a lottery's grades through its row.
    EXPECT_EQ(LoadLotteryGrades(*m_db, 100001).size(), 0);
    ASSERT_TRUE(m_db->ExecSQL(QStringLiteral("UPDATE LotteryInfo SET ResultID = 1001 WHERE LotteryID = 100001")));
    EXPECT_EQ(LoadLotteryGrades(*m_db, 100001).size(), 1);
    EXPECT_EQ(LoadLotteryGrades(*m_db, 1).size(), 7);
}

// Saving a lottery writes its grades in the form of its special number, each won by the bets that
// won it before; a rule that needs the special number on a lottery without one stays as it is and
// is named. A built-in grade set stays as it is.
TEST_F(UserLotteryTest, SavingWritesTheGradesInTheFormOfTheSpecialNumber)
{
    const struct {
        const char *stored;
        bool special; // the lottery as saved
        const char *written;
        const char *memo; // "" : the stored memo stays
        bool kept;
    } cases[] = {
        {"6+0", false, "6", "选中6个基本号码", false},
        {"6+0|6+1", false, "6", "选中6个基本号码", false},
        {"6", false, "6", "", false},
        {"6+1", false, "6+1", "", true},
        {"6+0|5+1", false, "6+0|5+1", "", true},
        {"", false, "", "", false},
        {"6", true, "6+0|6+1", "选中6个基本号码或选中6个基本号码及特别号码", false},
        {"6+0", true, "6+0", "", false},
        {"6+1|5+1", true, "6+1|5+1", "", false},
    };
    const auto won = [](const QString &rule, int hits, bool special, bool haveSpecial) {
        const QList<TShotPattern> patterns = ShotPatterns(rule);
        return std::any_of(patterns.cbegin(), patterns.cend(),
                           [&](const TShotPattern &p) { return PatternWon(p, hits, special, haveSpecial); });
    };
    for (bool special : {false, true}) {
        TLotteryDraft d = Draft(special ? QStringLiteral("有特别号") : QStringLiteral("无特别号"));
        d.HaveSpecial = special;
        int id = 0;
        for (const auto &c : cases) {
            if (c.special != special)
                continue;
            TGradeRow grade;
            grade.GradeID = ++id;
            grade.GradeName = QString::fromLatin1(c.stored);
            grade.GradeMemo = QStringLiteral("旧");
            grade.ShotTypeA = QString::fromLatin1(c.stored);
            ASSERT_TRUE(InsertGrade(*m_db, d.ResultID, grade));
        }
        QStringList kept;
        ASSERT_EQ(SaveLotteryDraft(*m_db, d, &kept), TLotterySaveResult::Saved);
        const QList<TGradeRow> rows = LoadGradeSet(*m_db, d.ResultID);
        QStringList expectedKept;
        int row = 0;
        for (const auto &c : cases) {
            if (c.special != special)
                continue;
            const TGradeRow &g = rows.at(row++);
            EXPECT_EQ(g.ShotTypeA, QString::fromLatin1(c.written)) << c.stored;
            EXPECT_EQ(g.GradeMemo, *c.memo ? QString::fromUtf8(c.memo) : QStringLiteral("旧")) << c.stored;
            if (c.kept)
                expectedKept << QString::fromLatin1(c.stored);
            for (int hits = 0; hits <= 8; ++hits)
                for (bool hit : {false, true})
                    EXPECT_EQ(won(g.ShotTypeA, hits, hit, special), won(QString::fromLatin1(c.stored), hits, hit, special))
                        << c.stored << " " << hits << "+" << hit;
        }
        EXPECT_EQ(kept, expectedKept);
    }

    // A lottery that names a built-in grade set leaves it as it is; a grade that cannot be written
    // leaves the lottery as it was.
    const QString qlcGrades = Joined(*m_db, QStringLiteral("SELECT ShotTypeA FROM BonusGrade WHERE ResultID = 1 ORDER BY GradeID"));
    EXPECT_EQ(qlcGrades, QStringLiteral("7+0|6+1|6+0|5+1|5+0|4+1|4+0"));
    TLotteryDraft shared = Draft(QStringLiteral("共用"));
    shared.HaveSpecial = false;
    shared.ResultID = 1;
    ASSERT_EQ(SaveLotteryDraft(*m_db, shared), TLotterySaveResult::Saved);
    EXPECT_EQ(Joined(*m_db, QStringLiteral("SELECT ShotTypeA FROM BonusGrade WHERE ResultID = 1 ORDER BY GradeID")), qlcGrades);

    TLotteryDraft refused = Draft(QStringLiteral("拒绝"));
    refused.HaveSpecial = false;
    TGradeRow grade;
    grade.ShotTypeA = QStringLiteral("5+0");
    ASSERT_TRUE(InsertGrade(*m_db, refused.ResultID, grade));
    Refuse(*m_db, QStringLiteral("UPDATE"), QStringLiteral("BonusGrade"));
    EXPECT_EQ(SaveLotteryDraft(*m_db, refused), TLotterySaveResult::LotteryFailed);
    EXPECT_EQ(refused.LotteryID, -1);
    EXPECT_EQ(Count(*m_db, QStringLiteral("SELECT COUNT(*) FROM LotteryInfo WHERE LotteryName = ?"), {QStringLiteral("拒绝")}), 0);
    EXPECT_EQ(LoadGradeSet(*m_db, refused.ResultID).value(0).ShotTypeA, QStringLiteral("5+0"));
}

TEST(GradeTexts, RuleTextsFollowTheControls)
{
    const struct {
        TShotRule rule;
        bool special;
        const char *memo;
        const char *coded;
    } cases[] = {
        {{5, false, false, 1, false}, false, "选中5个基本号码", "5"},
        {{5, true, false, 4, true}, false, "选中5个基本号码", "5"}, // flags need a special number
        {{5, true, true, 4, true}, false, "选中5个基本号码或选中4个基本号码", "5|4"},
        {{6, false, false, 1, false}, true, "选中6个基本号码", "6+0"},
        {{6, true, false, 4, true}, true, "选中6个基本号码及特别号码", "6+1"},
        {{5, true, true, 4, true}, true, "选中5个基本号码及特别号码或选中4个基本号码及特别号码", "5+1|4+1"},
        {{7, false, true, 6, true}, true, "选中7个基本号码或选中6个基本号码及特别号码", "7+0|6+1"},
        {{8, true, true, 1, false}, true, "选中8个基本号码及特别号码或选中1个基本号码", "8+1|1+0"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(GradeMemoText(c.rule, c.special), QString::fromUtf8(c.memo)) << c.coded;
        EXPECT_EQ(ShotTypeText(c.rule, c.special), QString::fromLatin1(c.coded));
    }
    EXPECT_EQ(BonusMemoText(0), QStringLiteral("浮动奖金"));
    EXPECT_EQ(BonusMemoText(200), QStringLiteral("固定奖金200元"));
}

TEST(GradeTexts, CodedRulesReadBack)
{
    const TShotRule before{3, true, true, 2, true};
    const struct {
        const char *coded;
        TShotRule after;
    } cases[] = {
        {"", before},                            // an empty rule leaves the controls
        {"x|+1", before},                        // and so does one without a way
        {"5", {5, false, false, 2, true}},       // one way, won with or without the special number
        {"5|4", {5, false, true, 4, false}},
        {"5+1|4+1", {5, true, true, 4, true}},
        {"6+0", {6, false, false, 2, true}},     // no second way: its count and flag stay
        {"7+0|6+1", {7, false, true, 6, true}},
        {"4+1|3+0", {4, true, true, 3, false}},
        {"4+0|4+1|3+1", {4, false, true, 4, true}}, // the first two ways
        {"9+1", {3, true, false, 2, true}},      // no count 1..8: the count stays
    };
    for (const auto &c : cases) {
        TShotRule rule = before;
        ReadShotType(QString::fromLatin1(c.coded), rule);
        EXPECT_EQ(rule.Shot1, c.after.Shot1) << c.coded;
        EXPECT_EQ(rule.Special1, c.after.Special1) << c.coded;
        EXPECT_EQ(rule.Either, c.after.Either) << c.coded;
        EXPECT_EQ(rule.Shot2, c.after.Shot2) << c.coded;
        EXPECT_EQ(rule.Special2, c.after.Special2) << c.coded;
    }
}
