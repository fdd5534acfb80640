/*
 * Tests of the filter set's verdict and of the factory that creates, prepares, saves and loads
 * filters. The verdict tests build sets of fixed-score filters and check which bets are rejected,
 * how many filters were asked before the verdict, and that TotalScore gives the sum the verdict
 * compares. FactoryTest registers a number-line filter under a Chinese name in SetUp and clears
 * the plug-in creator in TearDown. Its tests use a settings object, a temporary folder and queued
 * message-box answers to cover plug-in registrations, spilling long conditions to files, plan
 * sections and total tolerance texts.
 */
#include "FileIO.h"
#include "FilterFactory.h"
#include "qztempfile.h"
#include "TestFilters.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "unt_IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The one bet every verdict and score check in this file asks about.
const QString kBet = QStringLiteral("01 02 03 04 05 06 07");

// A set of filters with fixed scores; each entry: score, in the total tolerance.
struct FixedSet
{
    TFilterFactory set;
    // Raw pointers into filters the set owns after Add; they stay valid only while the set lives,
    // and their call counters show how far a verdict went.
    std::vector<TFixedScoreFilter *> filters;

    // Each pair adds one filter in the given order, so a case's order is the order the set asks
    // its filters; the total tolerance is switched on in every case, with the given range.
    FixedSet(std::initializer_list<std::pair<int, bool>> scores, int min, int max)
    {
        for (const auto &[score, inTotal] : scores) {
            auto f = std::make_unique<TFixedScoreFilter>(score, inTotal);
            filters.push_back(f.get());
            set.Add(std::move(f));
        }
        set.SetTotalTolerance(true, min, max);
    }
};

// Each row traces one verdict, e.g. "0-2, third failure rejects": scores 1, 1, 1, 0 with a maximum
// of 2 reject at the third failure, so the fourth filter is never asked and three calls are
// counted. An empty set with a minimum of 1 rejects because it has zero failures, below the
// minimum.
TEST(FilterSetVerdict, WorkedTable)
{
    struct Case {
        const char *what;
        std::initializer_list<std::pair<int, bool>> scores;
        int min, max;
        bool rejected;
        // The sum of the call counters of every filter in the set after a single IsRejected.
        int asked; // filters asked before the verdict
    } cases[] = {
        {"empty set, 0-0", {}, 0, 0, false, 0},
        {"empty set, 1-3: too few failures", {}, 1, 3, true, 0},
        {"all pass", {{0, true}, {0, false}}, 0, 0, false, 2},
        {"total off: any failure rejects", {{0, true}, {1, true}, {0, true}}, 0, 0, true, 2},
        {"0-2, two tolerant failures", {{1, true}, {1, true}, {0, true}}, 0, 2, false, 3},
        {"0-2, third failure rejects", {{1, true}, {1, true}, {1, true}, {0, true}}, 0, 2, true, 3},
        {"outside the total tolerance", {{1, false}, {0, true}}, 0, 5, true, 1},
        {"999999 beats any ordinary maximum", {{kScoreReject, true}}, 0, 999998, true, 1},
        {"999999 within a maximum of 999999", {{kScoreReject, true}}, 0, 999999, false, 1},
        {"1-2 and no failure: too few", {{0, true}, {0, true}}, 1, 2, true, 2},
        {"1-2 and one failure", {{0, true}, {1, true}}, 1, 2, false, 2},
    };
    // A fresh set for each case, so the call counters start at zero.
    for (const Case &c : cases) {
        FixedSet s(c.scores, c.min, c.max);
        EXPECT_EQ(s.set.IsRejected(kBet), c.rejected) << c.what;
        int asked = 0;
        for (TFixedScoreFilter *f : s.filters)
            asked += f->calls;
        EXPECT_EQ(asked, c.asked) << c.what;
    }
}

// A score of 3 inside the filter's own range 2-4 counts as a pass; raised to 5 it falls outside
// that range, and since the filter is outside the total tolerance the bet is rejected.
TEST(FilterSetVerdict, OwnToleranceNormalisesBeforeSumming)
{
    TFilterFactory set;
    auto *f = static_cast<TFixedScoreFilter *>(set.Add(std::make_unique<TFixedScoreFilter>(3, false)));
    f->OwnTolOn = true;
    f->OwnMin = 2;
    f->OwnMax = 4;
    EXPECT_FALSE(set.IsRejected(kBet));
    f->score = 5;
    EXPECT_TRUE(set.IsRejected(kBet));
}

TEST(FilterSetVerdict, TotalScoreIsTheSumTheVerdictCompares)
{
    // Sets the verdict stops early on: the total score still counts every filter, a 999999 as 1.
    struct Case {
        const char *what;
        std::initializer_list<std::pair<int, bool>> scores;
        // The expected sum, with each kScoreReject counted as 1 rather than as its own value.
        int total;
    } cases[] = {
        {"empty", {}, 0},
        {"every failure counted past the maximum", {{1, true}, {1, true}, {1, true}, {0, true}}, 3},
        {"outside the total tolerance counts too", {{1, false}, {1, true}}, 2},
        {"an outright reject counts once", {{kScoreReject, true}, {1, true}, {kScoreReject, false}}, 3},
    };
    for (const Case &c : cases) {
        FixedSet s(c.scores, 0, 0);
        EXPECT_EQ(s.set.TotalScore(kBet), c.total) << c.what;
        for (TFixedScoreFilter *f : s.filters)
            EXPECT_EQ(f->calls, 1) << c.what;
    }
    // Where the verdict sums every filter, it compares the same number: rejected exactly when the
    // total score lies outside the range.
    for (int max = 0; max <= 3; ++max) {
        // Scores 1, 0, 1 sum to 2 with a minimum of 1: maxima 0 and 1 reject, 2 and 3 keep the
        // bet.
        FixedSet s({{1, true}, {0, true}, {1, true}}, 1, max);
        EXPECT_EQ(s.set.IsRejected(kBet), s.set.TotalScore(kBet) > max) << max;
    }
}

// Each bound issue is passed to every filter in turn; a and b score only at their own issue, so
// each binding gives a total of 1, and both record the same two issues in the order bound.
TEST(FilterSetVerdict, BindIssueBindsEveryFilter)
{
    TFilterFactory set;
    auto *a = static_cast<TIssueBoundFilter *>(set.Add(std::make_unique<TIssueBoundFilter>(QStringLiteral("甲"))));
    set.Add(std::make_unique<TFixedScoreFilter>(0)); // reads no history: binding changes nothing
    auto *b = static_cast<TIssueBoundFilter *>(set.Add(std::make_unique<TIssueBoundFilter>(QStringLiteral("乙"))));
    a->scores[QStringLiteral("2024010")] = 1;
    b->scores[QStringLiteral("2024011")] = 1;
    set.BindIssue(QStringLiteral("2024010"));
    EXPECT_EQ(set.TotalScore(kBet), 1);
    set.BindIssue(QStringLiteral("2024011"));
    EXPECT_EQ(set.TotalScore(kBet), 1);
    EXPECT_EQ(a->boundTo, QStringList({QStringLiteral("2024010"), QStringLiteral("2024011")}));
    EXPECT_EQ(b->boundTo, a->boundTo);
}

class FactoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Settings with an empty file name; PluginRegistrations swaps in one backed by a file in
        // the temporary folder.
        m_ini = std::make_unique<TExtIniFile>(QString());
        // The name every test below passes to CreateByName to get a TNumberLineFilter.
        TFilterFactory::RegisterClass(QStringLiteral("号码和值过滤"),
                                      [] { return std::unique_ptr<TFilter>(std::make_unique<TNumberLineFilter>()); });
    }
    void TearDown() override
    {
        // The creator lambdas capture test locals by reference, so leaving one installed would let
        // a later test call into a finished test's stack.
        TFilterFactoryBase::SetPluginCreator({});
    }
    QString File(const QString &name) const { return m_dir.filePath(name); }
    // The program's look-up of registrations, in the test's settings.
    TFilterFactoryBase::TPluginRegistry Registry()
    {
        // The lambda reads m_ini when called, not when built, so it follows whichever settings
        // object the test holds at that moment.
        return [this](const QString &name) { return TFilterFactoryBase::FindPluginRegistration(*m_ini, name); };
    }

    // Answers queued for the message boxes the code under test raises, with the text of the last
    // one shown.
    ScopedMessageBoxes m_boxes;
    QTemporaryDir m_dir;
    std::unique_ptr<TExtIniFile> m_ini;
};

// CreateByName trims the name and returns the filter already in the set under that name instead of
// adding a second; Items is zero-based and gives null outside 0..Count-1.
TEST_F(FactoryTest, CreateByNameFindsTheFilterOnce)
{
    TFilterFactory set;
    TFilter *a = set.CreateByName(QStringLiteral("号码和值过滤"));
    EXPECT_NE(dynamic_cast<TNumberLineFilter *>(a), nullptr);
    TFilter *cold = set.CreateByName(QStringLiteral("冷号过滤"));
    EXPECT_EQ(set.CreateByName(QStringLiteral(" 冷号过滤 ")), cold);
    EXPECT_EQ(set.CreateByName(QStringLiteral("号码和值过滤")), a);
    EXPECT_EQ(set.Count(), 2);
    EXPECT_EQ(set.Items(1), cold);
    EXPECT_EQ(set.Items(2), nullptr);
    EXPECT_EQ(set.Items(-1), nullptr);
}

// An unregistered name yields a placeholder under that name; preparing it asks whether to ignore
// the bad condition, where No fails PrepareAll and Yes continues.
TEST_F(FactoryTest, UnknownNamesKeepTheirNameAndDoNotPrepare)
{
    TFilterFactory set;
    TFilter *unknown = set.CreateByName(QStringLiteral("某种过滤"));
    EXPECT_NE(dynamic_cast<TPlaceholderFilter *>(unknown), nullptr);
    EXPECT_EQ(unknown->Name, QStringLiteral("某种过滤"));
    unknown->Condition = QStringLiteral("D|01");

    m_boxes.QueueAnswer(IDNO);
    EXPECT_FALSE(set.PrepareAll(TFilterContext{}));
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("某种过滤 过滤条件设置错误，忽略并继续吗？"));
    m_boxes.QueueAnswer(IDYES);
    EXPECT_TRUE(set.PrepareAll(TFilterContext{}));
    EXPECT_FALSE(set.IsRejected(kBet)); // an ignored placeholder keeps every bet
}

// The refusing filter comes first: answering No stops PrepareAll before the second filter, whose
// "E|0-1" line would set OwnTolOn; answering Yes goes on and prepares it.
TEST_F(FactoryTest, PrepareAllStopsAtTheFirstRefusal)
{
    TFilterFactory set;
    auto *bad = static_cast<TFixedScoreFilter *>(set.Add(std::make_unique<TFixedScoreFilter>(0)));
    bad->prepares = false;
    TFilter *good = set.CreateByName(QStringLiteral("号码和值过滤"));
    good->Condition = QStringLiteral("E|0-1\r\nD|01");
    m_boxes.QueueAnswer(IDNO);
    EXPECT_FALSE(set.PrepareAll(TFilterContext{}));
    EXPECT_FALSE(good->OwnTolOn); // never reached
    m_boxes.QueueAnswer(IDYES);
    EXPECT_TRUE(set.PrepareAll(TFilterContext{}));
    EXPECT_TRUE(good->OwnTolOn);
}

// Registrations sit in the 过滤插件 section as fields joined by "&_&", the third being a library path
// under the program folder; a registration without it yields a placeholder and never reaches the
// creator.
TEST_F(FactoryTest, PluginRegistrations)
{
    // Section keys are listed from the file only.
    m_ini = std::make_unique<TExtIniFile>(File(QStringLiteral("vqm.ini")));
    std::vector<std::pair<QString, QString>> created;
    TFilterFactoryBase::SetPluginCreator(
        [&](const QString &name, const QString &path) {
            created.emplace_back(name, path);
            auto f = std::make_unique<TFixedScoreFilter>(0);
            f->Name = name;
            return std::unique_ptr<TFilter>(std::move(f));
        },
        Registry());
    m_ini->WriteString(QStringLiteral("过滤插件"), QStringLiteral("my filter"),
                       QStringLiteral("1.0&_&作者&_&Com/libmy.so"));
    m_ini->WriteString(QStringLiteral("过滤插件"), QStringLiteral("Upper"), QStringLiteral("1.0&_&作者&_&Com/libup.so"));
    m_ini->WriteString(QStringLiteral("过滤插件"), QStringLiteral("nolib"), QStringLiteral("1.0&_&作者"));

    TFilterFactory set;
    // The trimmed, lower-cased name matches the registration key "my filter", and the creator
    // receives that key and the resolved library path.
    TFilter *mine = set.CreateByName(QStringLiteral(" My Filter "));
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].first, QStringLiteral("my filter"));
    EXPECT_EQ(created[0].second, TShareFunc::AppPathFile(QStringLiteral("Com/libmy.so")));
    EXPECT_EQ(mine->Name, QStringLiteral("my filter"));
    // A registration keeps the capitals of the plug-in's name, the set's key is lower-cased (as a
    // plan stores it): the registration is found ignoring ASCII case.
    TFilter *upper = set.CreateByName(QStringLiteral("upper"));
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[1].first, QStringLiteral("upper"));
    EXPECT_EQ(created[1].second, TShareFunc::AppPathFile(QStringLiteral("Com/libup.so")));
    EXPECT_EQ(set.CreateByName(QStringLiteral("UPPER")), upper);
    EXPECT_NE(dynamic_cast<TPlaceholderFilter *>(set.CreateByName(QStringLiteral("nolib"))), nullptr);
    EXPECT_EQ(created.size(), 2u);

    // A name already in the set returns the existing filter; the creator is not called again for
    // it.
    EXPECT_EQ(set.AddPlugin(QStringLiteral("MY FILTER"), QStringLiteral("/x.so")), mine);
    // AddPlugin passes its path to the creator unchanged and stores the name trimmed and
    // lower-cased, making a fourth filter after my filter, upper and nolib.
    TFilter *added = set.AddPlugin(QStringLiteral(" Other "), QStringLiteral("/opt/other.so"));
    EXPECT_EQ(added->Name, QStringLiteral("other"));
    EXPECT_EQ(created.back().second, QStringLiteral("/opt/other.so"));
    EXPECT_EQ(set.Count(), 4);
    // Only ASCII letters fold: the lookups of the set and of the registrations agree.
    EXPECT_EQ(set.IndexOfName(QStringLiteral(" OTHER")), 3);
    // Only ASCII capitals fold: "C" becomes "c" while "Ä" and "号" stay, and the outer spaces are
    // trimmed.
    EXPECT_EQ(TFilterFactoryBase::NameKey(QStringLiteral(" ÄbC号 ")), QStringLiteral("Äbc号"));
}

TEST_F(FactoryTest, SpilledConditions)
{
    // 2000 single-byte characters sit exactly at the limit and come back as the same text.
    const QString exact(2000, QLatin1Char('D'));
    EXPECT_EQ(TFilterFactoryBase::SpillCondition(exact, QStringLiteral("号码和值过滤")), exact);
    // Chinese counts by its GBK bytes: 1001 characters are 2002 bytes.
    const QString chinese(1001, QChar(0x53F7));
    EXPECT_NE(TFilterFactoryBase::SpillCondition(chinese, QStringLiteral("x")), chinese);

    // One character over the limit spills to a .mod file whose path replaces the text.
    const QString longText = QString(2001, QLatin1Char('K'));
    const QString path = TFilterFactoryBase::SpillCondition(longText, QStringLiteral("../../号码/和值\\过滤"));
    ASSERT_NE(path, longText);
    EXPECT_TRUE(path.endsWith(QStringLiteral(".mod")));
    const QFileInfo info(path);
    EXPECT_TRUE(info.exists());
    // A work file of the program's private temporary folder, the name sanitised.
    EXPECT_TRUE(info.fileName().startsWith(u'~')) << info.fileName().toStdString();
    // The dots and both kinds of slash in the filter name become underscores in the file name.
    EXPECT_TRUE(info.fileName().endsWith(QStringLiteral("_______号码_和值_过滤.mod"))) << info.fileName().toStdString();
    EXPECT_EQ(info.absolutePath() + u'/', WindowsTempDir());
    // Every spill, whatever its filter name, lands in the same folder.
    EXPECT_EQ(info.absolutePath(), QFileInfo(TFilterFactoryBase::SpillCondition(QString(3000, QLatin1Char('a')), QStringLiteral("b"))).absolutePath());
    EXPECT_EQ(TFilterFactoryBase::ResolveCondition(path), longText);

    // Plain texts stay; a spill file that is gone gives an empty condition.
    EXPECT_EQ(TFilterFactoryBase::ResolveCondition(QStringLiteral("D|01")), QStringLiteral("D|01"));
    // A text that merely ends in ".mod" but is no spill file path is kept as it is.
    EXPECT_EQ(TFilterFactoryBase::ResolveCondition(QStringLiteral(".mod")), QStringLiteral(".mod"));
    QFile::remove(path);
    EXPECT_EQ(TFilterFactoryBase::ResolveCondition(path), QString());
}

// A "~*.mod" file outside the spill folder resolves to empty, as does a spill path that climbs out
// of that folder with "..".
TEST_F(FactoryTest, ForeignModFilesAreNeverRead)
{
    const QString foreign = File(QStringLiteral("~x-1.mod"));
    FileIO::WriteTextGbk(foreign, QStringLiteral("secret"));
    EXPECT_EQ(TFilterFactoryBase::ResolveCondition(foreign), QString());
    const QString spilled = TFilterFactoryBase::SpillCondition(QString(2001, QLatin1Char('K')), QStringLiteral("a"));
    EXPECT_EQ(TFilterFactoryBase::ResolveCondition(spilled + QStringLiteral("/../../") + QFileInfo(foreign).fileName()), QString());
}

// The condition grows past 2000 characters with "D|29" lines before its last line "D|01", so a
// rejection of the bet holding 01 shows PrepareAll read the spilled text to its end and put it
// back into Condition.
TEST_F(FactoryTest, PrepareAllResolvesSpilledConditions)
{
    TFilterFactory set;
    TFilter *f = set.CreateByName(QStringLiteral("号码和值过滤"));
    QString text = QStringLiteral("E|0-0");
    while (text.size() <= 2000)
        text += QStringLiteral("\r\nD|29");
    text += QStringLiteral("\r\nD|01");
    f->Condition = TFilterFactoryBase::SpillCondition(text, f->Name);
    ASSERT_NE(f->Condition, text);
    ASSERT_TRUE(set.PrepareAll(TFilterContext{}));
    EXPECT_EQ(f->Condition, text);
    EXPECT_TRUE(set.IsRejected(kBet));
    EXPECT_FALSE(set.IsRejected(QStringLiteral("02 03 04 05 06 07 08")));
}

// SaveToFile writes the 过滤, 容错 and total tolerance entries and leaves the plan's other sections,
// here 投注, in place.
TEST_F(FactoryTest, PlanSectionsRoundTrip)
{
    const QString plan = File(QStringLiteral("plan.chp"));
    // (A file of two short GBK lines can pass for UTF-8; a real plan section is longer.)
    TExtIniFile(plan).WriteString(QStringLiteral("投注"), QStringLiteral("Kind"), QStringLiteral("号码和值"));
    {
        TFilterFactory set;
        TFilter *sum = set.CreateByName(QStringLiteral("号码和值过滤"));
        sum->Condition = QStringLiteral("E|0-1\r\nD|01\r\nK|02");
        sum->InTotalTolerance = true;
        TFilter *cold = set.CreateByName(QStringLiteral("冷号过滤"));
        cold->Condition = QStringLiteral("K|03 08:0,1");
        TFilter *unknown = set.CreateByName(QStringLiteral("旧插件"));
        unknown->Condition = QStringLiteral("abc");
        unknown->InTotalTolerance = true;
        set.SetTotalTolerance(true, 1, 3);
        ASSERT_TRUE(set.SaveToFile(plan));
    }
    TExtIniFile ini(plan);
    EXPECT_EQ(ini.ReadString(QStringLiteral("过滤"), QStringLiteral("号码和值过滤"), QString()),
              QStringLiteral("E|0-1;\x07" "D|01;\x07K|02"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("容错"), QStringLiteral("高级过滤"), QString()),
              QStringLiteral("号码和值过滤|旧插件|"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("容错"), QStringLiteral("总容错"), QString()), QStringLiteral("Y|1-3"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("投注"), QStringLiteral("Kind"), QString()), QStringLiteral("号码和值"));

    // Loading restores names, conditions, tolerance membership and the total range, filters in
    // saved order.
    TFilterFactory loaded;
    ASSERT_TRUE(loaded.LoadFromFile(plan));
    ASSERT_EQ(loaded.Count(), 3);
    EXPECT_EQ(loaded.Items(0)->Name, QStringLiteral("号码和值过滤"));
    EXPECT_EQ(loaded.Items(0)->Condition, QStringLiteral("E|0-1\r\nD|01\r\nK|02"));
    EXPECT_TRUE(loaded.Items(0)->InTotalTolerance);
    EXPECT_EQ(loaded.Items(1)->Name, QStringLiteral("冷号过滤"));
    EXPECT_FALSE(loaded.Items(1)->InTotalTolerance);
    EXPECT_EQ(loaded.Items(2)->Name, QStringLiteral("旧插件"));
    EXPECT_EQ(loaded.Items(2)->Condition, QStringLiteral("abc"));
    EXPECT_TRUE(loaded.Items(2)->InTotalTolerance);
    bool on = false;
    int min = 0, max = 0;
    loaded.GetTotalTolerance(on, min, max);
    EXPECT_TRUE(on);
    EXPECT_EQ(min, 1);
    EXPECT_EQ(max, 3);

    // Filters removed since the last save do not come back.
    {
        // A set that never set a total tolerance saves it as off, and the filters of the earlier
        // save are gone from the plan.
        TFilterFactory fewer;
        fewer.CreateByName(QStringLiteral("冷号过滤"))->Condition = QStringLiteral("K|01:1");
        ASSERT_TRUE(fewer.SaveToFile(plan));
    }
    TFilterFactory again;
    ASSERT_TRUE(again.LoadFromFile(plan));
    ASSERT_EQ(again.Count(), 1);
    EXPECT_EQ(again.Items(0)->Name, QStringLiteral("冷号过滤"));
    again.GetTotalTolerance(on, min, max);
    EXPECT_FALSE(on);
    EXPECT_EQ(TExtIniFile(plan).ReadString(QStringLiteral("投注"), QStringLiteral("Kind"), QString()), QStringLiteral("号码和值"));
}

// A missing tolerance loads as off with 0-0; "N|1-3" is off but keeps 1-3 for the panel; a
// malformed "Y|" text fails the load, yet the filter line is still read and the tolerance stays
// off.
TEST_F(FactoryTest, TotalToleranceTexts)
{
    struct Case {
        const char *total;
        bool ok, on;
        int min, max;
        int storedMin, storedMax; // what the panel shows
    } cases[] = {
        {nullptr, true, false, 0, 0, 0, 0},
        {"N|1-3", true, false, 0, 0, 1, 3},
        {"N|x", true, false, 0, 0, 0, 0},
        {"Y|1-3", true, true, 1, 3, 1, 3},
        {"Y|0-12", true, true, 0, 12, 0, 12},
        {"Y|a-3", false, false, 0, 0, 0, 0},
        {"Y|1", false, false, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        // One file reused by every case, removed first so no earlier case's keys remain.
        const QString plan = File(QStringLiteral("t.flp"));
        QFile::remove(plan);
        TExtIniFile ini(plan);
        ini.WriteString(QStringLiteral("过滤"), QStringLiteral("冷号过滤"), QStringLiteral("K|01:1"));
        if (c.total)
            ini.WriteString(QStringLiteral("容错"), QStringLiteral("总容错"), QString::fromUtf8(c.total));
        TFilterFactory set;
        EXPECT_EQ(set.LoadFromFile(plan), c.ok) << (c.total ? c.total : "none");
        EXPECT_EQ(set.Count(), 1);
        // Start values that differ from every expected one, so each output of GetTotalTolerance is
        // shown to be written.
        bool on = true;
        int min = -1, max = -1;
        set.GetTotalTolerance(on, min, max);
        EXPECT_EQ(on, c.on);
        EXPECT_EQ(min, c.min);
        EXPECT_EQ(max, c.max);
        EXPECT_EQ(set.StoredTotalMin(), c.storedMin);
        EXPECT_EQ(set.StoredTotalMax(), c.storedMax);
    }
}

// PluginLibraryPath trims the third field, takes it relative to the program folder, turns
// backslashes into slashes, matches folder and file names on disk ignoring case and ignores later
// fields; anything whose path leaves Com, runs through a link, or names no file is refused, and a
// registration with no third field is Missing with an empty path.
TEST_F(FactoryTest, PluginLibrariesComeOnlyFromThePluginFolder)
{
    ScopedProgramDir program;
    ASSERT_TRUE(QDir(program.Path()).mkpath(QStringLiteral("Com/sub")));
    // Opening for writing creates an empty file, closed when the temporary QFile is destroyed.
    QFile(program.File(QStringLiteral("Com/libin.so"))).open(QIODevice::WriteOnly);
    QFile(program.File(QStringLiteral("outside.so"))).open(QIODevice::WriteOnly);
    // A link inside Com that points outside it; it is refused even though its own path lies inside
    // Com.
    ASSERT_TRUE(QFile::link(program.File(QStringLiteral("outside.so")), program.File(QStringLiteral("Com/link.so"))));
    const QString com = program.Path() + QStringLiteral("/Com/");
    using P = TFilterFactoryBase::TPluginPath;
    struct Case {
        QString registration;
        P result;
        QString path;
    } cases[] = {
        {QStringLiteral("1.0&_&作者&_& Com/libin.so "), P::Accepted, com + QStringLiteral("libin.so")},
        {QStringLiteral("1.0&_&作者&_&com/LIBIN.so"), P::Accepted, com + QStringLiteral("libin.so")},
        {QStringLiteral("1.0&_&作者&_&Com\\sub\\libnew.so&_&x"), P::Accepted, com + QStringLiteral("sub/libnew.so")},
        {QStringLiteral("1.0&_&作者&_&") + com + QStringLiteral("libin.so"), P::Accepted, com + QStringLiteral("libin.so")},
        {QStringLiteral("1.0&_&作者&_&Com/../outside.so"), P::Refused, program.File(QStringLiteral("outside.so"))},
        {QStringLiteral("1.0&_&作者&_&Com/link.so"), P::Refused, com + QStringLiteral("link.so")},
        {QStringLiteral("1.0&_&作者&_&/usr/lib/libc.so.6"), P::Refused, QStringLiteral("/usr/lib/libc.so.6")},
        {QStringLiteral("1.0&_&作者&_&C:\\vqm\\Com\\a.dll"), P::Refused, QStringLiteral("C:/vqm/Com/a.dll")},
        {QStringLiteral("1.0&_&作者&_&ComX/a.so"), P::Refused, program.Path() + QStringLiteral("/ComX/a.so")},
        {QStringLiteral("1.0&_&作者&_&"), P::Refused, program.Path()},
        {QStringLiteral("1.0&_&作者"), P::Missing, QString()},
    };
    for (const Case &c : cases) {
        QString path;
        EXPECT_EQ(TFilterFactoryBase::PluginLibraryPath(c.registration, path), c.result) << c.registration.toStdString();
        EXPECT_EQ(path, c.path) << c.registration.toStdString();
    }

    // The factory never hands a refused library to the plug-in support.
    QStringList created;
    TFilterFactoryBase::SetPluginCreator(
        [&](const QString &name, const QString &path) {
            created << path;
            auto f = std::make_unique<TFixedScoreFilter>(0);
            f->Name = name;
            return std::unique_ptr<TFilter>(std::move(f));
        },
        Registry());
    // A registration whose path climbs out of the plug-in folder; CreateByName falls back to a
    // placeholder and the creator is never called.
    m_ini->WriteString(QStringLiteral("过滤插件"), QStringLiteral("out"), QStringLiteral("1.0&_&a&_&../x.so"));
    TFilterFactory set;
    EXPECT_NE(dynamic_cast<TPlaceholderFilter *>(set.CreateByName(QStringLiteral("out"))), nullptr);
    EXPECT_TRUE(created.isEmpty());
}

// Loading a plan whose condition is over 2000 characters stores a spill file path as the
// condition, which resolves back to the full text.
TEST_F(FactoryTest, LongConditionsLoadAsSpillFiles)
{
    const QString plan = File(QStringLiteral("long.flp"));
    QString text = QStringLiteral("E|0-0");
    while (text.size() <= 2000)
        text += QStringLiteral("\r\nD|29");
    // The stored form of a condition, as SaveToFile writes it, with line breaks encoded.
    TExtIniFile(plan).WriteString(QStringLiteral("过滤"), QStringLiteral("号码和值过滤"), TSupFilter::EncodeLines(text));
    TFilterFactory set;
    ASSERT_TRUE(set.LoadFromFile(plan));
    EXPECT_TRUE(set.Items(0)->Condition.endsWith(QStringLiteral(".mod")));
    EXPECT_EQ(TFilterFactoryBase::ResolveCondition(set.Items(0)->Condition), text);
}

// 号过滤 is a tail of 冷号过滤, yet only the whole name listed in 高级过滤 puts a filter in the total
// tolerance; the filters load in the order the plan lists them.
TEST_F(FactoryTest, AdvancedToleranceListComparesWholeNames)
{
    const QString plan = File(QStringLiteral("names.flp"));
    TExtIniFile ini(plan);
    ini.WriteString(QStringLiteral("过滤"), QStringLiteral("冷号过滤"), QStringLiteral("K|01:1"));
    ini.WriteString(QStringLiteral("过滤"), QStringLiteral("号过滤"), QStringLiteral("x"));
    ini.WriteString(QStringLiteral("容错"), QStringLiteral("高级过滤"), QStringLiteral("冷号过滤|"));
    TFilterFactory set;
    ASSERT_TRUE(set.LoadFromFile(plan));
    EXPECT_TRUE(set.Items(0)->InTotalTolerance);
    EXPECT_FALSE(set.Items(1)->InTotalTolerance);
}

} // namespace
