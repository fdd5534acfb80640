/*
 * Tests filters that live in shared-library plug-ins, and the C interface the program hands those
 * plug-ins. DllFilterTest gives each test a temporary program folder with an ini file, exposes the
 * session through TFilterServices, lets plug-in names be looked up in that ini, and installs the
 * "full" test plug-in; TearDown clears the plug-in creator and the services again, so no later
 * test sees them. Its tests cover loading, scoring, single-thread passes, plans, preparation
 * failures answered through queued message-box answers, refusal of libraries by place or
 * permissions, separate settings per object, explanations and editing. WrapperTest builds on a
 * draw-database fixture and checks the answers of vqm_wrapper and the assistant and dialog calls
 * it routes to service callbacks.
 */
#include "BetFile.h"
#include "Combination.h"
#include "DllFilter.h"
#include "FilterFactory.h"
#include "FilterPass.h"
#include "FilterThreads.h"
#include "FltValidate.h"
#include "QlcLottery.h"
#include "TestPlugins.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "Wrapper.h"
#include "unt_IniFile.h"

#include "../../lottery/DrawDbFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {

// A group the test may give its files that is not the user's own private group: for root one
// without an entry, else a supplementary group of the user; none at all: -1.
gid_t SharedGroup()
{
    // Root may give a file any group, so it takes the first group id from 42424 upward that has no
    // group entry.
    if (::geteuid() == 0) {
        for (gid_t g = 42424;; ++g)
            if (!::getgrgid(g))
                return g;
    }
    const passwd *user = ::getpwuid(::geteuid());
    gid_t groups[256];
    // getgroups fails with -1 when the user is in more than 256 groups, or on any other error; the
    // loop then does not run and -1 comes back.
    const int n = ::getgroups(256, groups);
    // A group other than the primary one is taken, because a user who is not root may only give
    // files a group they belong to.
    for (int i = 0; i < n; ++i)
        if (user && groups[i] != user->pw_gid)
            return groups[i];
    return gid_t(-1);
}

// The user's primary group when it is a private one (named after the user, no member listed),
// else -1.
gid_t PrivateGroup()
{
    const passwd *user = ::getpwuid(::geteuid());
    const group *own = user ? ::getgrgid(user->pw_gid) : nullptr;
    // No passwd or group entry, a group named other than the user, or any listed member all mean
    // the group is not private.
    if (!own || std::strcmp(own->gr_name, user->pw_name) != 0 || (own->gr_mem && own->gr_mem[0]))
        return gid_t(-1);
    return own->gr_gid;
}

// Plug-ins are registered in this ini section; an entry's value has three fields split by "&_&",
// and the last, Com/libfull.so, resolves to m_full, the library installed under the program
// folder.
const QString kSection = QStringLiteral("过滤插件");

class DllFilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_ini = std::make_unique<TExtIniFile>(m_program.File(QStringLiteral("vqm.ini")));
        m_session.Lottery.LotteryName = QStringLiteral("七乐彩");
        // TWrapper keeps the pointer to m_services beyond this call, so TearDown has to clear it
        // before the fixture goes away.
        m_services.session = [this]() -> const TSession & { return m_session; };
        TWrapper::SetServices(&m_services);
        // The lookup reads m_ini at each call, so an entry a test writes after SetUp is found by
        // CreateByName.
        InstallPluginFilters(
            [this](const QString &name) { return TFilterFactoryBase::FindPluginRegistration(*m_ini, name); });
        m_full = InstallTestPlugin(m_program.Path(), QStringLiteral("full"));
        ASSERT_FALSE(m_full.isEmpty());
    }
    void TearDown() override
    {
        // Clearing the creator and services undoes the global state SetUp installed, so the next
        // test starts without them.
        TFilterFactoryBase::SetPluginCreator({});
        TWrapper::SetServices(nullptr);
    }

    // An issue of the current lottery; the filters here only need a context to prepare against.
    TFilterContext Context(const QString &issue = QStringLiteral("2004002")) const
    {
        TFilterContext context;
        context.Lottery = m_session.Lottery;
        context.Issue = issue;
        return context;
    }

    // The program folder is declared first, so it exists before m_ini opens its vqm.ini.
    ScopedProgramDir m_program;
    // Captures message boxes instead of showing them; tests queue answers and read back the texts.
    ScopedMessageBoxes m_boxes;
    std::unique_ptr<TExtIniFile> m_ini;
    TSession m_session = QlcSession();
    TFilterServices m_services;
    QString m_full;
};

TEST_F(DllFilterTest, ARegisteredPluginKeepsAndRemovesAsItSays)
{
    // Registered under the plug-in's own name with capitals; plans keep it lower-cased.
    m_ini->WriteString(kSection, QStringLiteral("MyFlt"), QStringLiteral("1.0&_&测试&_&Com/libfull.so"));
    TFilterFactory set;
    TFilter *filter = set.CreateByName(QStringLiteral("myflt"));
    // CreateByName returns a base pointer, and the cast proves the ini entry produced a plug-in
    // filter.
    auto *plugin = dynamic_cast<TDllFilter *>(filter);
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->Name, QStringLiteral("myflt"));
    EXPECT_EQ(plugin->Path, m_full);
    ASSERT_TRUE(plugin->Handle);
    // The full plug-in exports VqmExecute, VqmFltDebug and SetIIWrapper but not VqmDebug, so the
    // loader fills only the entries a library offers.
    EXPECT_TRUE(plugin->Entry.VqmExecute && plugin->Entry.VqmFltDebug && plugin->Entry.SetIIWrapper);
    EXPECT_FALSE(plugin->Entry.VqmDebug);

    filter->Condition = QStringLiteral("5");
    ASSERT_TRUE(set.PrepareAll(Context()));
    // The plug-in's raw score 5 counts as one failure.
    EXPECT_EQ(filter->Calc(QStringLiteral("06 07 08 09 10 11 12")), 5);
    EXPECT_EQ(filter->Test(QStringLiteral("06 07 08 09 10 11 12")), 1);
    EXPECT_EQ(filter->Calc(QStringLiteral("05 07 08 09 10 11 12")), 0);

    // A run over every bet of 7 from 13, in records padded to 22 bytes: the 8 bets of 06..13 go.
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("all.vqm"));
    // Each record is written 22 bytes long although a single bet takes 20, so the pass must cope
    // with padded records.
    TBetFileWriter writer(source, 22);
    ASSERT_TRUE(writer.Open());
    TCombination all(13, 7, 0);
    all.Generate(TCombination::AllSubsets);
    all.ForEach([&](const uint8_t *items, int k) { return writer.AppendBet(items, k); });
    ASSERT_TRUE(writer.Commit());
    TFilterPassResult result;
    ASSERT_TRUE(FilterBetFile(set, source, dir.filePath(QStringLiteral("kept.vqm")),
                              dir.filePath(QStringLiteral("removed.vqm")), result));
    // C(13, 7) = 1 716 bets in all; only the bets drawn wholly from 06 to 13 start above 5, and
    // there are C(8, 7) = 8 of them, leaving 1 708.
    EXPECT_EQ(result.Kept, 1716 - 8);
    EXPECT_EQ(result.Removed, 8);
}

// A plug-in keeps its settings in its library: a set with one is not copied for other threads, and
// its pass over a file of several blocks stays on the calling thread.
TEST_F(DllFilterTest, APluginKeepsThePassOnOneThread)
{
    m_ini->WriteString(kSection, QStringLiteral("MyFlt"), QStringLiteral("1.0&_&测试&_&Com/libfull.so"));
    TFilterFactory set;
    TFilter *filter = set.CreateByName(QStringLiteral("myflt"));
    filter->Condition = QStringLiteral("5");
    ASSERT_TRUE(set.PrepareAll(Context()));
    // CopyFilterSet gives no copy for a set holding a plug-in, which is what keeps the pass from
    // running copies on other threads.
    EXPECT_EQ(CopyFilterSet(set), nullptr);

    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("all.vqm"));
    TBetFileWriter writer(source, 22);
    ASSERT_TRUE(writer.Open());
    TCombination all(18, 7, 0); // 31,824 bets: four blocks
    all.Generate(TCombination::AllSubsets);
    all.ForEach([&](const uint8_t *items, int k) { return writer.AppendBet(items, k); });
    ASSERT_TRUE(writer.Commit());
    SetFilterThreadCount(4);
    TFilterPassResult result;
    const bool done = FilterBetFile(set, source, dir.filePath(QStringLiteral("kept.vqm")),
                                    dir.filePath(QStringLiteral("removed.vqm")), result);
    // The thread count is reset before the ASSERT, so a failed pass cannot leave four threads set
    // for later tests.
    SetFilterThreadCount(0);
    ASSERT_TRUE(done);
    // Four threads were asked for, yet the pass reports one; the 1 716 is C(13, 7) for the 13
    // numbers 06 to 18.
    EXPECT_EQ(result.Threads, 1);
    EXPECT_EQ(result.Removed, 1716); // the bets of 06..18 alone
}

TEST_F(DllFilterTest, PlansKeepThePluginSettings)
{
    m_ini->WriteString(kSection, QStringLiteral("MyFlt"), QStringLiteral("1.0&_&测试&_&Com/libfull.so"));
    const QString plan = m_program.File(QStringLiteral("plan.flp"));
    {
        TFilterFactory set;
        TFilter *filter = set.AddPlugin(QStringLiteral("MyFlt"), m_full);
        filter->Condition = QStringLiteral("9");
        filter->InTotalTolerance = true;
        set.SetTotalTolerance(true, 0, 1);
        ASSERT_TRUE(set.SaveToFile(plan));
    }
    TFilterFactory set;
    ASSERT_TRUE(set.LoadFromFile(plan));
    ASSERT_EQ(set.Count(), 1);
    auto *plugin = dynamic_cast<TDllFilter *>(set.Items(0));
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->Condition, QStringLiteral("9"));
    EXPECT_TRUE(plugin->InTotalTolerance);
    // The plan keeps the name as given, capitals included, so the set finds it by "MyFlt".
    EXPECT_EQ(set.IndexOfName(QStringLiteral("MyFlt")), 0);
    ASSERT_TRUE(set.PrepareAll(Context()));
    // With the stored limit 9, a bet starting 10 fails and one starting 09 passes.
    EXPECT_EQ(plugin->Test(QStringLiteral("10 11 12 13 14 15 16")), 1);
    EXPECT_EQ(plugin->Test(QStringLiteral("09 11 12 13 14 15 16")), 0);
}

TEST_F(DllFilterTest, PreparationFailuresMakeTheSetAsk)
{
    // This test library lacks VqmExecute.
    const QString noexec = InstallTestPlugin(m_program.Path(), QStringLiteral("noexec"));
    struct Case {
        const char *what;
        QString library;
        QString condition;
        bool scores; // a plug-in that can score still scores when the user goes on
    } cases[] = {
        {"no VqmExecute", noexec, QStringLiteral("1"), false},
        {"settings the plug-in refuses", m_full, QStringLiteral("abc"), true},
        {"a library that is gone", m_program.File(QStringLiteral("Com/libgone.so")), QStringLiteral("1"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TFilterFactory set;
        TFilter *filter = set.AddPlugin(QStringLiteral("插件"), c.library);
        filter->Condition = c.condition;
        // Answering no to the question makes PrepareAll fail; answering yes below makes it succeed
        // with the same filter.
        m_boxes.QueueAnswer(IDNO);
        EXPECT_FALSE(set.PrepareAll(Context()));
        // The question names the filter by the name given to AddPlugin.
        EXPECT_EQ(m_boxes.LastText(), QStringLiteral("插件 过滤条件设置错误，忽略并继续吗？"));
        // Going on anyway: a filter that cannot score keeps every bet.
        m_boxes.QueueAnswer(IDYES);
        EXPECT_TRUE(set.PrepareAll(Context()));
        // Only the full library with a condition it refuses still rejects this bet; the other two
        // keep it.
        EXPECT_EQ(set.IsRejected(QStringLiteral("29 30 01 02 03 04 05")), c.scores);
    }
}

TEST_F(DllFilterTest, LibrariesOutsideThePluginFolderAreNeverLoaded)
{
    // A folder inside Com whose name looks like a library.
    ASSERT_TRUE(QDir(m_program.Path()).mkpath(QStringLiteral("Com/libdir.so")));
    const QString outside = m_program.File(QStringLiteral("libout.so"));
    ASSERT_TRUE(QFile::copy(m_full, outside));
    const QString linked = m_program.File(QStringLiteral("Com/liblink.so"));
    // A link inside Com that points at the copy outside it, so being reached through Com is not
    // enough.
    ASSERT_TRUE(QFile::link(outside, linked));
    // A library refused for where it lies says why.
    const QString why = QStringLiteral("\r\n原因：只装入程序文件夹的插件目录 %1/ 中的插件。").arg(m_program.File(QStringLiteral("Com")));
    // The copy outside, the same file reached through "Com/..", and the link all get the reason
    // about the plug-in folder; the folder named like a library gets no reason.
    for (const auto &[path, reason] : {std::pair{outside, why}, std::pair{m_program.File(QStringLiteral("Com/../libout.so")), why},
                                       std::pair{linked, why}, std::pair{m_program.File(QStringLiteral("Com/libdir.so")), QString()}}) {
        SCOPED_TRACE(path.toStdString());
        m_boxes.Clear();
        auto filter = TDllFilter::CreatePlugin(QString(), path);
        // With an empty name the filter takes the same text as kSection as its name.
        EXPECT_EQ(filter->Name, QStringLiteral("过滤插件"));
        EXPECT_FALSE(filter->Handle);
        EXPECT_FALSE(filter->Entry.VqmExecute);
        EXPECT_EQ(m_boxes.LastText(), QStringLiteral("过滤插件没有成功装入!\r\n") + path + reason);
        // Each refused library shows exactly one box, an information message.
        ASSERT_EQ(m_boxes.Messages().size(), 1);
        EXPECT_EQ(m_boxes.Messages()[0].kind, TMsgKind::Information);
        // A filter whose library was not loaded cannot be edited.
        EXPECT_FALSE(filter->Edit());
    }
    // The library outside the folder was never loaded by any of the attempts, the link included.
    EXPECT_FALSE(IsPluginLoaded(outside));
}

// A plug-in runs with the user's rights: a library another user could have changed is refused,
// with the reason, and never loaded; so is every library when "Com" is a link to another folder.
TEST_F(DllFilterTest, ALibraryOthersCanChangeIsRefusedWithTheReason)
{
    const QString com = m_program.File(QStringLiteral("Com"));
    const QString sub = m_program.File(QStringLiteral("Com/sub"));
    ASSERT_TRUE(QDir().mkpath(sub));
    const QString inSub = sub + QStringLiteral("/libsub.so");
    ASSERT_TRUE(QFile::copy(m_full, inSub));
    const QString real = m_program.File(QStringLiteral("Com.real"));
    // These lambdas add or drop permission bits and ASSERT that the change took.
    const auto mode = [](const QString &path, QFileDevice::Permissions add) {
        ASSERT_TRUE(QFile::setPermissions(path, QFile::permissions(path) | add));
    };
    const auto unmode = [](const QString &path, QFileDevice::Permissions drop) {
        ASSERT_TRUE(QFile::setPermissions(path, QFile::permissions(path) & ~drop));
    };
    const QFileDevice::Permissions others = QFileDevice::WriteOther;
    const QFileDevice::Permissions group = QFileDevice::WriteGroup;
    // Group write through a group other users may be in.
    const gid_t shared = SharedGroup();
    const auto regroup = [](const QString &path, gid_t gid) {
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), uid_t(-1), gid), 0);
    };
    // Sharing gives the file a group other users may be in and lets that group write; unsharing
    // drops the write bit and gives back the program folder's group.
    const auto share = [&](const QString &path) {
        regroup(path, shared);
        mode(path, group);
    };
    const auto unshare = [&](const QString &path) {
        unmode(path, group);
        regroup(path, gid_t(QFileInfo(m_program.Path()).groupId()));
    };
    // make breaks one rule and undo restores it, so each case starts from a good layout and the
    // reload after undo proves the refusal came from that rule alone.
    struct Case {
        const char *what;
        QString library;
        std::function<void()> make, undo;
        QString reason;
        bool byGroup = false;
    } cases[] = {
        {"a world-writable library", m_full, [&] { mode(m_full, others); }, [&] { unmode(m_full, others); },
         QStringLiteral("原因：插件文件可被其他用户写入。")},
        {"a library in a world-writable folder of Com", inSub, [&] { mode(sub, others); }, [&] { unmode(sub, others); },
         QStringLiteral("原因：插件所在的目录 %1/ 可被其他用户写入。").arg(sub)},
        {"a world-writable Com", inSub, [&] { mode(com, others); }, [&] { unmode(com, others); },
         QStringLiteral("原因：插件所在的目录 %1/ 可被其他用户写入。").arg(com)},
        {"a library its group may write", m_full, [&] { share(m_full); }, [&] { unshare(m_full); },
         QStringLiteral("原因：插件文件可被其他用户写入。"), true},
        {"a library in a folder of Com its group may write", inSub, [&] { share(sub); }, [&] { unshare(sub); },
         QStringLiteral("原因：插件所在的目录 %1/ 可被其他用户写入。").arg(sub), true},
        {"a Com its group may write", inSub, [&] { share(com); }, [&] { unshare(com); },
         QStringLiteral("原因：插件所在的目录 %1/ 可被其他用户写入。").arg(com), true},
        {"Com a link to another folder", m_full,
         [&] {
             ASSERT_TRUE(QDir().rename(com, real));
             ASSERT_TRUE(QFile::link(real, com));
         },
         [&] {
             ASSERT_TRUE(QFile::remove(com));
             ASSERT_TRUE(QDir().rename(real, com));
         },
         QStringLiteral("原因：插件目录 %1/ 不是程序文件夹自己的目录（它是链接，或属于其他用户）。").arg(com)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Group cases need a shared group; when none exists they are passed over and the skip is
        // reported at the end.
        if (c.byGroup && shared == gid_t(-1))
            continue; // reported as skipped below
        c.make();
        m_boxes.Clear();
        auto filter = TDllFilter::CreatePlugin(QStringLiteral("插件"), c.library);
        EXPECT_FALSE(filter->Handle);
        // The box text is the fixed heading, the library path, a line break and exactly the reason
        // below.
        EXPECT_EQ(m_boxes.Texts(), QStringLiteral("过滤插件没有成功装入!\r\n") + c.library + QStringLiteral("\r\n") + c.reason);
        EXPECT_FALSE(IsPluginLoaded(c.library));
        QString path;
        QString reason;
        // PluginFilePath reaches the same verdict and reason without loading anything.
        EXPECT_EQ(TFilterFactoryBase::PluginFilePath(c.library, path, &reason), TFilterFactoryBase::TPluginPath::Refused);
        EXPECT_EQ(reason, c.reason);
        // undo runs before the reload check so the library can load again.
        c.undo();
        // Put right, the same library loads.
        m_boxes.Clear();
        EXPECT_TRUE(TDllFilter::CreatePlugin(QStringLiteral("插件"), c.library)->Handle);
        EXPECT_TRUE(m_boxes.Messages().isEmpty()) << m_boxes.Texts().toStdString();
    }

    // Group write through the user's own private group gives nobody else a hand on the files.
    const gid_t own = PrivateGroup();
    if (own != gid_t(-1)) {
        for (const QString &path : {m_full, sub, com}) {
            regroup(path, own);
            mode(path, group);
        }
        m_boxes.Clear();
        EXPECT_TRUE(TDllFilter::CreatePlugin(QStringLiteral("插件"), inSub)->Handle);
        EXPECT_TRUE(m_boxes.Messages().isEmpty()) << m_boxes.Texts().toStdString();
    }
    // GTEST_SKIP comes after every case that could run, so the ones that ran still count.
    if (shared == gid_t(-1) || own == gid_t(-1))
        GTEST_SKIP() << "group cases need a group of the user's other than the primary one, and a private primary group";
}

TEST_F(DllFilterTest, ObjectsOnOneLibraryScoreWithTheirOwnSettings)
{
    const QString bets[] = {QStringLiteral("05 10 11 12 13 14 15"), QStringLiteral("15 16 17 18 19 20 21"),
                            QStringLiteral("25 26 27 28 29 30 01")};
    // Limits 10 and 20: the bets fail none, one and both.
    {
        TFilterFactory set;
        // Two objects on the same library, with limits 10 and 20.
        set.AddPlugin(QStringLiteral("a"), m_full)->Condition = QStringLiteral("10");
        set.AddPlugin(QStringLiteral("b"), m_full)->Condition = QStringLiteral("20");
        set.SetTotalTolerance(true, 0, 9);
        ASSERT_TRUE(set.PrepareAll(Context()));
        // A second round checks that one call's settings do not leak into the next call's score.
        for (int round = 0; round < 2; ++round)
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(set.TotalScore(bets[i]), i) << bets[i].toStdString();
    }
    TFilterFactory first;
    TFilterFactory second;
    first.AddPlugin(QStringLiteral("a"), m_full)->Condition = QStringLiteral("10");
    second.AddPlugin(QStringLiteral("a"), m_full)->Condition = QStringLiteral("20");
    ASSERT_TRUE(first.PrepareAll(Context()));
    ASSERT_TRUE(second.PrepareAll(Context()));
    // Two sets on one library keep their own limits: 15 fails only the first set's 10, 25 fails
    // the second set's 20; repeated to show that preparing or calling one does not change the
    // other.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(first.IsRejected(bets[1]));
        EXPECT_FALSE(second.IsRejected(bets[1]));
        EXPECT_TRUE(second.IsRejected(bets[2]));
    }
}

TEST_F(DllFilterTest, ExplanationsForTheReport)
{
    // A library that only explains bets; its filter below gets no condition.
    const QString debugOnly = InstallTestPlugin(m_program.Path(), QStringLiteral("debugonly"));
    TFilterFactory set;
    TFilter *full = set.AddPlugin(QStringLiteral("MyFlt"), m_full);
    full->Condition = QStringLiteral("10");
    TFilter *note = set.AddPlugin(QStringLiteral("note"), debugOnly);
    ASSERT_TRUE(set.PrepareAll(Context(QStringLiteral("2004001"))));

    TDebugResult r;
    full->DebugBet(QStringLiteral("12 13 14 15 16 17 18"), true, r);
    // The result carries the plug-in's name lower-cased, as CreateByName stored it.
    EXPECT_EQ(r.Name, QStringLiteral("myflt"));
    ASSERT_EQ(r.Rows.size(), 1u);
    EXPECT_EQ(r.Rows[0].Line, QStringLiteral("首号<=10"));
    EXPECT_EQ(r.Rows[0].Value, QStringLiteral("12"));
    EXPECT_EQ(r.Rows[0].Hit, 1);
    EXPECT_EQ(r.Own, 1);
    EXPECT_EQ(r.Killed, 1);
    // A bet starting 02 passes the limit 10, so there is no row and nothing removed.
    full->DebugBet(QStringLiteral("02 13 14 15 16 17 18"), false, r);
    EXPECT_TRUE(r.Rows.empty());
    EXPECT_EQ(r.Killed, 0);

    note->DebugBet(QStringLiteral("01 13 14 15 16 17 18"), true, r);
    EXPECT_EQ(r.Name, QStringLiteral("note"));
    EXPECT_TRUE(r.Rows.empty());
    // The note comes back as the plug-in wrote it, markup and line break included.
    EXPECT_EQ(r.Note, QStringLiteral("含 01 <b>\r\n滤除"));
    EXPECT_EQ(r.Killed, 1);

    // The validation report shows the rows and the note (its markup as text).
    TValidateBets bets;
    bets.SetList({QStringLiteral("01 13 14 15 16 17 18")});
    const QString report = m_program.File(QStringLiteral("check.htm"));
    // WriteFilterReport returns the report's path on success.
    ASSERT_EQ(WriteFilterReport(set, Context(QStringLiteral("2004001")), bets, true, report, nullptr), report);
    // The report is GBK, and it shows the markup escaped and the line break as <br>.
    const QString html = TextCodec::DecodeGbk(ReportViewBytes(report));
    EXPECT_TRUE(html.contains(QStringLiteral("首号&lt;=10"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("含 01 &lt;b&gt;<br>滤除"))) << html.toStdString();
}

TEST_F(DllFilterTest, EditingGoesThroughThePluginsOwnDialog)
{
    // The draw the pickDraw service hands to the plug-in's dialog; the dialog makes its first
    // number, 07, the limit.
    std::optional<QString> picked = QStringLiteral("07 10 12 19 25 28 29");
    m_services.pickDraw = [&] { return picked; };
    const QString noexec = InstallTestPlugin(m_program.Path(), QStringLiteral("noexec"));
    TFilterFactory set;
    TFilter *full = set.AddPlugin(QStringLiteral("MyFlt"), m_full);
    TFilter *plain = set.AddPlugin(QStringLiteral("plain"), noexec);
    full->Condition = QStringLiteral("20");
    plain->Condition = QStringLiteral("x");

    // The plug-in's dialog here picks a draw: its first number becomes the limit.
    EXPECT_TRUE(full->Edit());
    EXPECT_EQ(full->Condition, QStringLiteral("7"));
    // With no draw picked the dialog is cancelled, so Edit returns false and the condition stays.
    picked.reset();
    EXPECT_FALSE(full->Edit());
    EXPECT_EQ(full->Condition, QStringLiteral("7"));
    // Without VqmOpen nothing is confirmed.
    EXPECT_FALSE(plain->Edit());
    EXPECT_EQ(plain->Condition, QStringLiteral("x"));

    // The edit left the plug-in unprepared: the run prepares it with the new settings.
    ASSERT_TRUE(full->PrepareFresh(Context()));
    // Prepared with the limit 7, a bet starting 08 fails.
    EXPECT_EQ(full->Test(QStringLiteral("08 10 12 19 25 28 29")), 1);
}

class WrapperTest : public DrawDbFixture
{
protected:
    void SetUp() override
    {
        DrawDbFixture::SetUp();
        // Lottery 1 from the fixture database becomes the session's lottery.
        ASSERT_TRUE(m_db->LoadLotteryInfo(1, m_session.Lottery));
        m_session.Issue = QStringLiteral("2004001");
        // The last draw code is the result before the current issue, which the state test expects
        // to read back.
        m_session.LastDrawCode = m_db->GetResultBefore(1, m_session.Issue, 1, false);
        // The services read the fixture's members at call time, so a test that changes
        // m_defaultIssues changes the answer.
        m_services.session = [this]() -> const TSession & { return m_session; };
        m_services.drawDatabase = [this] { return m_db.get(); };
        m_services.defaultIssues = [this] { return m_defaultIssues; };
        TWrapper::SetServices(&m_services);
        m_w = TWrapper::Instance().Interface();
    }
    void TearDown() override
    {
        TWrapper::SetServices(nullptr);
        DrawDbFixture::TearDown();
    }
    // A null answer becomes "<null>", so it cannot pass for an empty string in the checks.
    QString Text(const char *text) const { return text ? QString::fromUtf8(text) : QStringLiteral("<null>"); }

    const vqm_wrapper *m_w = nullptr;
    TSession m_session;
    int m_defaultIssues = 30;
    TFilterServices m_services;
};

TEST_F(WrapperTest, StateAnswersOfTheMainWindow)
{
    m_defaultIssues = 50;
    // The size field matches the struct, which lets a plug-in check the layout it was built for.
    EXPECT_EQ(m_w->size, sizeof(vqm_wrapper));
    EXPECT_EQ(m_w->GetInterfaceVersion(m_w), 1);
    EXPECT_EQ(m_w->GetCurrentLotteryID(m_w), 1);
    EXPECT_EQ(Text(m_w->GetCurrentIssue(m_w)), QStringLiteral("2004001"));
    EXPECT_EQ(m_w->GetDefaultIssues(m_w), 50);
    EXPECT_EQ(Text(m_w->GetLastDrawCode(m_w)), QStringLiteral("01 05 09 12 18 27 30"));
    const vqm_lottery_info *info = m_w->GetLotteryInfo(m_w);
    EXPECT_EQ(info->size, sizeof(vqm_lottery_info));
    EXPECT_EQ(info->lottery_id, 1);
    EXPECT_EQ(Text(info->lottery_name), m_session.Lottery.LotteryName);
    EXPECT_EQ(info->rule_a.code_max, 30);
    EXPECT_EQ(info->rule_a.code_count, 7);

    struct Case {
        int lottery;
        const char *issue;
        const char *prevIssue;
        const char *prevDraw;
    } cases[] = {
        {0, "", "2003150", ""}, // the current lottery and issue
        {1, "2004001", "2003150", "01 05 09 12 18 27 30"},
        {1, "2003149", "", ""},
        {0, "2004001", "", ""}, // lottery 0 has no draws
        {2, "2004002", "2004001", "02 04 06 08 10"},
        {1, "1999001", "", ""},
    };
    // Each row checks both the previous issue and its draw for one lottery and issue.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.issue) + " of " + std::to_string(c.lottery));
        EXPECT_EQ(Text(m_w->GetPrevIssue(m_w, c.lottery, c.issue)), QString::fromUtf8(c.prevIssue));
        EXPECT_EQ(Text(m_w->GetPrevDrawCode(m_w, c.lottery, c.issue)), QString::fromUtf8(c.prevDraw));
    }

    // Without the program's services: no lottery, no draws, the default issue count.
    TWrapper::SetServices(nullptr);
    EXPECT_EQ(m_w->GetCurrentLotteryID(m_w), 0);
    EXPECT_EQ(Text(m_w->GetCurrentIssue(m_w)), QString());
    // Without services the answer is 30 even though the fixture was set to 50, so the fallback is
    // the wrapper's own.
    EXPECT_EQ(m_w->GetDefaultIssues(m_w), 30);
    EXPECT_EQ(Text(m_w->GetLastDrawCode(m_w)), QString());
    EXPECT_EQ(Text(m_w->GetPrevDrawCode(m_w, 1, "2004001")), QString());
    EXPECT_EQ(m_w->GetLotteryInfo(m_w)->lottery_id, 0);
}

TEST_F(WrapperTest, APluginJudgedAtAnIssueSeesThatIssue)
{
    // The plug-in goes into the fixture's folder, which here stands as the program folder.
    const QString full = InstallTestPlugin(m_dir.Path(), QStringLiteral("full"));
    ASSERT_FALSE(full.isEmpty());
    auto filter = TDllFilter::CreatePlugin(QStringLiteral("MyFlt"), full);
    filter->Condition = QStringLiteral("30");
    // The context comes from the session and the database, then its issue is moved one past the
    // session's.
    TFilterContext context = CurrentFilterContext(m_session, m_db.get());
    context.Issue = QStringLiteral("2004002");
    ASSERT_TRUE(filter->PrepareFresh(context));
    TDebugResult r;
    filter->DebugBet(QStringLiteral("01 02 03 04 05 06 07"), true, r);
    // The plug-in's note records what the wrapper answered during the call: issue 2004002 with the
    // draw of 2004001, not the session's last draw of 01 05 09 12 18 27 30.
    EXPECT_EQ(r.Note, QStringLiteral("v1 lottery=1 issue=2004002 prev=2004001 draw=03 07 12 19 25 28 29 "
                                     "last=03 07 12 19 25 28 29 days=30 name=") +
                          m_session.Lottery.LotteryName + QStringLiteral(" prepared=2004002"));
    // Bound to another issue, the plug-in is prepared again for it before it explains.
    filter->BindIssue(QStringLiteral("2003150"));
    filter->DebugBet(QStringLiteral("01 02 03 04 05 06 07"), true, r);
    EXPECT_TRUE(r.Note.contains(QStringLiteral("issue=2003150 prev=2003149 draw=01 02 03 04 05 06 07")))
        << r.Note.toStdString();
    EXPECT_TRUE(r.Note.endsWith(QStringLiteral("prepared=2003150"))) << r.Note.toStdString();
    // Outside a call, the main window's state again.
    EXPECT_EQ(Text(m_w->GetCurrentIssue(m_w)), QStringLiteral("2004001"));
}

TEST_F(WrapperTest, AssistantsReturnTheirRangeOrAStatus)
{
    // The buffer starts with junk to show that a failed call empties it.
    char range[16] = "junk";
    // No windows installed: an error, never a crash.
    EXPECT_EQ(m_w->ShowFilterAssistant(m_w, "和值", "K|1", 0, range, sizeof range), VQM_ERROR);
    EXPECT_STREQ(range, "");
    EXPECT_EQ(m_w->PickDraw(m_w), nullptr);

    TFilterServices &windows = m_services;
    QString answer = QStringLiteral("3-11");
    // The throw for "坏" comes back from the wrapper as VQM_ERROR instead of leaving the C call.
    windows.pickRange = [&](const QString &name, const QString &condition, int) {
        if (name == QStringLiteral("坏"))
            throw std::runtime_error("broken");
        return answer;
    };
    int scored = 0;
    // The assistant scores through the plug-in's callback at a fixed issue and returns the
    // filter's name joined to the title.
    windows.errAssistant = [&](TFilter &filter, const QString &name, int) {
        scored = filter.ScoreAtIssue(QStringLiteral("01 02 03 04 05 06 07"), QStringLiteral("2004001"));
        return filter.Name + QLatin1Char('|') + name;
    };
    // The chip {3, 4, 5} reaches the plug-in as the text "03 04 05", so Value, its length, gives
    // 8.
    windows.helpAssistant = [](std::shared_ptr<IHelp> help, const QString &, const QString &) {
        return QString::number(help->GetValue(TByteArrayChip{3, 4, 5}));
    };
    // The chip {3, 4} reaches Match as "03 04", which starts with '0', so the match succeeds and
    // its text comes back.
    windows.htmlAssistant = [](std::shared_ptr<IHtml> html, const QString &, const QString &) {
        QString text;
        return html->GetMatch(TByteArrayChip{3, 4}, text) ? text : QString();
    };
    windows.pickDraw = [] { return std::optional<QString>(); };

    EXPECT_EQ(m_w->ShowFilterAssistant(m_w, "和值", "K|1", 0, range, sizeof range), VQM_OK);
    EXPECT_STREQ(range, "3-11");
    answer.clear(); // closed without a range
    EXPECT_EQ(m_w->ShowFilterAssistant(m_w, "和值", "K|1", 0, range, sizeof range), VQM_OK);
    EXPECT_STREQ(range, "");
    EXPECT_EQ(m_w->ShowFilterAssistant(m_w, "坏", "K|1", 0, range, sizeof range), VQM_ERROR);
    // "100000-2000000" needs 15 bytes with its terminator, which fits range's 16 but not small's
    // 8, so the call below fails and empties small.
    answer = QStringLiteral("100000-2000000");
    char small[8];
    EXPECT_EQ(m_w->ShowFilterAssistant(m_w, "和值", "K|1", 0, small, sizeof small), VQM_ERROR);
    EXPECT_STREQ(small, "");
    // A null buffer of size 0 is accepted; the range is then not returned.
    EXPECT_EQ(m_w->ShowFilterAssistant(m_w, "和值", "K|1", 0, nullptr, 0), VQM_OK);
    EXPECT_EQ(m_w->PickDraw(m_w), nullptr); // cancelled

    // Static functions with the C callback signatures; ctx carries a pointer to seen.
    struct Scorer {
        static int32_t Score(void *ctx, const char *bet, const char *issue)
        {
            *static_cast<QString *>(ctx) = QString::fromUtf8(bet) + QLatin1Char('@') + QString::fromUtf8(issue);
            return 4;
        }
        static int32_t Value(void *, const char *draw) { return int32_t(std::strlen(draw)); }
        static vqm_bool Match(void *, const char *draw, const char **text)
        {
            *text = "匹配";
            return draw[0] == '0';
        }
    };
    QString seen;
    // The wrapper builds a filter from ref, and the answer "插件条件|标题" shows that the ref's third
    // field became the filter's name.
    const vqm_filter_ref ref{sizeof(vqm_filter_ref), &seen, "插件条件", &Scorer::Score};
    char big[64];
    EXPECT_EQ(m_w->ShowFilterErrAssistant(m_w, &ref, "标题", 0, big, sizeof big), VQM_OK);
    EXPECT_EQ(QString::fromUtf8(big), QStringLiteral("插件条件|标题"));
    EXPECT_EQ(scored, 4);
    // The callback got the bet and the issue the assistant scored it at.
    EXPECT_EQ(seen, QStringLiteral("01 02 03 04 05 06 07@2004001"));
    const vqm_help help{sizeof(vqm_help), nullptr, &Scorer::Value};
    EXPECT_EQ(m_w->ShowHelpAssistant(m_w, &help, "n", "c", big, sizeof big), VQM_OK);
    EXPECT_STREQ(big, "8"); // "03 04 05"
    const vqm_html html{sizeof(vqm_html), nullptr, &Scorer::Match};
    EXPECT_EQ(m_w->ShowHtmlAssistant(m_w, &html, "n", "c", big, sizeof big), VQM_OK);
    EXPECT_EQ(QString::fromUtf8(big), QStringLiteral("匹配"));
}

TEST_F(WrapperTest, SampleDialogAndHistoryGenerator)
{
    const vqm_sample in{sizeof(vqm_sample), "01 02 03 04 05 06 07\r\n08 09 10 11 12 13 14", 2, 0, 1, 0.9, "2003149",
                        "2004001"};
    // Without the dialog (or cancelled) the copy comes back as it went.
    const vqm_sample *out = m_w->ShowBatchSampleDialog(m_w, &in);
    EXPECT_EQ(out->sample_count, 2);
    EXPECT_EQ(out->bet_count, 2);
    EXPECT_EQ(out->delete_sup, 1);
    EXPECT_DOUBLE_EQ(out->overlay_rate, 0.9);
    EXPECT_STREQ(out->issue_to, "2004001");

    TFilterServices &windows = m_services;
    // The dialog adds one sample and changes the overlay rate, and returning true accepts it.
    windows.sampleDialog = [](TBatFltSet &set) {
        set.Samples << QStringLiteral("15 16 17 18 19 20 21");
        set.OverlayRate = 0.95;
        return true;
    };
    // The generator always asks for hit-count conditions, but for type conditions only on page 1.
    windows.hisCondGenerator = [](IHisCond &cond, const QString &param, int, const QString &, const QString &,
                                  int page) {
        QString lines;
        cond.GenByHitCount(QStringLiteral("01 02 03 04 05 06 07"), QStringLiteral("YYnnnnn"), lines);
        if (page == 1)
            cond.GenByType(QStringLiteral("01 02 03 04 05 06 07"), param, QStringLiteral("Y"), lines);
        return lines;
    };
    out = m_w->ShowBatchSampleDialog(m_w, &in);
    EXPECT_EQ(QString::fromUtf8(out->samples),
              QStringLiteral("01 02 03 04 05 06 07\r\n08 09 10 11 12 13 14\r\n15 16 17 18 19 20 21"));
    EXPECT_EQ(out->sample_count, 3);
    EXPECT_EQ(out->bet_count, 3);
    EXPECT_DOUBLE_EQ(out->overlay_rate, 0.95);

    // The line is static so that the pointer returned still points at valid text after the call;
    // each call overwrites it.
    struct Gen {
        static const char *HitCount(void *, const char *draw, const char *mask)
        {
            static std::string line;
            line = std::string("K|") + draw + ":" + mask;
            return line.c_str();
        }
    };
    // Only HitCount is given; the other three callbacks are null.
    const vqm_his_cond cond{sizeof(vqm_his_cond), nullptr, &Gen::HitCount, nullptr, nullptr, nullptr};
    EXPECT_STREQ(m_w->ShowHisCondGenerator(m_w, &cond, "和值", 0, "", "", 0), "K|01 02 03 04 05 06 07:YYnnnnn");
    // A way the plug-in does not offer ends the generator with nothing.
    EXPECT_STREQ(m_w->ShowHisCondGenerator(m_w, &cond, "和值", 0, "", "", 1), "");
}

} // namespace
