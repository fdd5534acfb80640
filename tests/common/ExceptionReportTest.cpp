#include "ExceptionReport.h"
#include "TestSupport.h"
#include "ThrowTrace.h"
#include "WorkerThread.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

const QString kRule = ReportRuleLine(78, QLatin1Char('-'));

[[gnu::noinline]] void RaiseFromDeepInside(int depth)
{
    if (depth == 0)
        throw std::runtime_error("文件损坏");
    RaiseFromDeepInside(depth - 1);
    asm volatile(""); // keeps the call a call
}

TReportBody FixedBody()
{
    TReportBody body;
    body.MainThreadId = 100;
    body.ExceptionThreadId = 107;
    body.ExceptionStack = {QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)), {QStringLiteral("[00000000004011a0] vqm Raise()")}};
    body.MainStack = {QDateTime(QDate(2024, 5, 6), QTime(7, 8, 10)), {QStringLiteral("[0000000000401000] vqm main")}};
    body.OtherThreads = {{101, QString(), QStringLiteral("QXcbEventQueue"), {}}, {107, QString(), QStringLiteral("qz-update"), {}}};
    body.System.OsName = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    body.System.ProductType = QStringLiteral("Linux");
    body.System.Major = 6;
    body.System.Minor = 1;
    body.System.Build = 26;
    body.System.ServicePack = QStringLiteral("#1 SMP");
    body.System.CpuVendor = QStringLiteral("GenuineIntel");
    body.System.CpuName = QStringLiteral("Intel(R) Xeon(R)");
    body.System.CpuMHz = 2400;
    body.System.CpuMarks = {QStringLiteral(" SSE"), QStringLiteral(" 64 bits")};
    body.System.MemoryMiB = 23000;
    body.System.FreeMemoryMiB = 12000;
    body.System.ScreenWidth = 1920;
    body.System.ScreenHeight = 1080;
    body.System.ScreenDepth = 24;
    body.ModulesKnown = true;
    body.Modules = {{0x7f0000000000, QStringLiteral("/usr/lib/libQt6Core.so.6")}, {0x400000, QStringLiteral("/opt/vqm/vqm")}};
    body.ActiveControls = {{QStringLiteral("QLineEdit"), QStringLiteral("edtIssue")}, {QStringLiteral("TfrmMain"), QStringLiteral("frmMain")}};
    return body;
}

} // namespace

TEST(ExceptionReportTest, MessagesEndWithOneFullStopAndCrLfBreaks)
{
    struct Case {
        QString in, out;
    } cases[] = {
        {QStringLiteral("读取失败"), QStringLiteral("读取失败.")},
        {QStringLiteral("读取失败."), QStringLiteral("读取失败.")},
        // A Chinese sentence's own end takes no "." after it.
        {QStringLiteral("无法读取。"), QStringLiteral("无法读取。")},
        {QStringLiteral("读取失败！"), QStringLiteral("读取失败！")},
        {QStringLiteral("读取失败!"), QStringLiteral("读取失败!")},
        {QStringLiteral("a\nb"), QStringLiteral("a\r\nb.")},
        {QStringLiteral("a\r\nb\rc."), QStringLiteral("a\r\nb\r\nc.")},
        {QString(), QStringLiteral(".")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EndedMessage(c.in), c.out) << c.in.toStdString();
}

TEST(ExceptionReportTest, HeadNamesClassMessageAndThreadOrAddress)
{
    TReportHead head;
    head.Generated = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
    head.AppTitle = QStringLiteral("七乐彩缩水过滤专家");
    head.AppFile = QStringLiteral("/opt/vqm/vqm");
    head.ClassName = QStringLiteral("std::runtime_error");
    head.HasMessage = true;
    head.Message = QStringLiteral("坏");
    head.Address = 0x4011a0;
    const QStringList main = ReportHeadLines(head, kRule);
    EXPECT_EQ(main, (QStringList{kRule, QStringLiteral("Exception log with detailed tech info. Generated on 2024-05-06 7:08:09."),
                                 QStringLiteral("You may send it to the application vendor, helping him to understand what had happened."),
                                 QStringLiteral(" Application title: 七乐彩缩水过滤专家"), QStringLiteral(" Application file: /opt/vqm/vqm"),
                                 kRule, QStringLiteral("Exception class: std::runtime_error"), QStringLiteral("Exception message: 坏."),
                                 QStringLiteral("Exception address: 00000000004011A0"), kRule}));
    head.FromThread = true;
    head.ThreadText = QStringLiteral("107 \"qz-update\"");
    head.HasMessage = false;
    const QStringList thread = ReportHeadLines(head, kRule);
    EXPECT_TRUE(thread.contains(QStringLiteral("Thread: 107 \"qz-update\"")));
    EXPECT_FALSE(thread.join(u'\n').contains(QStringLiteral("Exception address")));
    EXPECT_FALSE(thread.join(u'\n').contains(QStringLiteral("Exception message")));
}

TEST(ExceptionReportTest, BodyHasEveryPartInOrder)
{
    const QStringList lines = ReportBodyLines(FixedBody(), kRule);
    const QStringList expected = {
        QStringLiteral("Main thread ID = 100"),
        QStringLiteral("Exception thread ID = 107"),
        kRule,
        QStringLiteral("Exception stack"),
        QStringLiteral("Stack list, generated 2024-05-06 7:08:09"),
        QStringLiteral("[00000000004011a0] vqm Raise()"),
        kRule,
        QStringLiteral("Call stack for main thread"),
        QStringLiteral("Stack list, generated 2024-05-06 7:08:10"),
        QStringLiteral("[0000000000401000] vqm main"),
        kRule,
        // The exception's own thread is not listed again.
        QStringLiteral("Call stack for thread 101  \"QXcbEventQueue\""),
        kRule,
        QStringLiteral("System   : Debian GNU/Linux 12 (bookworm) Linux, Version: 6.1, Build: 1a, \"#1 SMP\""),
        QStringLiteral("Processor: GenuineIntel, Intel(R) Xeon(R), 2400 MHz SSE 64 bits"),
        QStringLiteral("Memory: 23000; free 12000"),
        QStringLiteral("Display  : 1920x1080 pixels, 24 bpp"),
        kRule,
        QStringLiteral("List of loaded modules:"),
        QStringLiteral("[00400000] /opt/vqm/vqm"),
        QStringLiteral("           (no module version info)"),
        QStringLiteral("[7f0000000000] /usr/lib/libQt6Core.so.6"),
        QStringLiteral("           (no module version info)"),
        kRule,
        QStringLiteral("Active Controls hierarchy:"),
        QStringLiteral("QLineEdit \"edtIssue\""),
        QStringLiteral("TfrmMain \"frmMain\""),
        kRule,
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(kRule, QString(78, QLatin1Char('-')));
}

TEST(ExceptionReportTest, PartsThatCouldNotBeGatheredAreLeftOutWithTheirHeadings)
{
    TReportBody body = FixedBody();
    body.ExceptionStack = {};
    body.MainStack = {};
    body.OtherThreads.clear();
    body.ModulesKnown = false;
    body.ActiveControls.clear();
    const QString text = ReportBodyLines(body, kRule).join(u'\n');
    for (const char *heading : {"Exception stack", "Call stack for", "Stack list", "List of loaded modules:", "Active Controls hierarchy:"})
        EXPECT_FALSE(text.contains(QLatin1String(heading))) << heading;
    EXPECT_TRUE(text.contains(QStringLiteral("System   : ")));
}

TEST(ExceptionReportTest, SystemTextsAreRead)
{
    TSystemReport system;
    ParseCpuInfo("processor\t: 0\nvendor_id\t: AuthenticAMD\nmodel name\t: AMD EPYC 7B13\ncpu MHz\t\t: 2449.998\n"
                 "flags\t\t: fpu mmx mmxext sse sse2 pni ssse3 sse4_1 sse4_2 sse4a lm nx 3dnowprefetch\n\n"
                 "processor\t: 1\nvendor_id\t: Other\n",
                 system);
    EXPECT_EQ(system.CpuVendor, QStringLiteral("AuthenticAMD"));
    EXPECT_EQ(system.CpuName, QStringLiteral("AMD EPYC 7B13"));
    EXPECT_EQ(system.CpuMHz, 2450);
    EXPECT_EQ(system.CpuMarks.join(QString()), QStringLiteral(" MMXex MMX SSE SSE2 SSE3 SSSE3 SSE41 SSE42 SSE4A 64 bits DEP"));

    ParseMemInfo("MemTotal:       24576000 kB\nMemFree:         1024000 kB\nMemAvailable:   12288000 kB\n", system);
    EXPECT_EQ(system.MemoryMiB, 24000);
    EXPECT_EQ(system.FreeMemoryMiB, 12000);

    EXPECT_EQ(ParseOsRelease("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
              QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
    EXPECT_EQ(ParseOsRelease("NAME=Arch\n"), QStringLiteral("Arch"));

    QList<TReportModule> modules;
    ASSERT_TRUE(GatherModules(modules));
    EXPECT_TRUE(std::any_of(modules.begin(), modules.end(),
                            [](const TReportModule &m) { return m.Path.contains(QStringLiteral("libQt6Core")); }));
}

TEST(ThrowTraceTest, TheStackOfAThrowNamesTheFunctionThatThrew)
{
    try {
        RaiseFromDeepInside(2);
    } catch (const std::exception &) {
    }
    const TStackList stack = LastThrowStack();
    ASSERT_FALSE(stack.IsEmpty());
    EXPECT_NE(ThrowAddress(stack), 0u);
    const QStringList lines = StackListLines(stack);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().contains(QStringLiteral("RaiseFromDeepInside"))) << lines.first().toStdString();
    EXPECT_TRUE(lines.first().contains(QRegularExpression(QStringLiteral("^\\[[0-9a-f]{16}\\] "))));
}

TEST(WorkerThreadTest, AThreadsExceptionReachesTheSinkWithItsThread)
{
    std::mutex lock;
    std::condition_variable changed;
    QList<TThreadFault> faults;
    SetThreadFaultSink([&](const TThreadFault &fault) {
        std::lock_guard<std::mutex> guard(lock);
        faults.append(fault);
        changed.notify_all();
    });
    qint64 workerId = 0;
    std::thread worker([&] {
        RunThreadBody("qz-test-worker-long-name", [&] {
            workerId = CurrentThreadId();
            RaiseFromDeepInside(1);
        });
        RunThreadBody("qz-abort", [] { throw EAbort(); });
    });
    worker.join();
    SetThreadFaultSink(nullptr);
    ASSERT_EQ(faults.size(), 1);
    const TThreadFault &fault = faults.first();
    EXPECT_EQ(fault.ThreadId, workerId);
    EXPECT_NE(fault.ThreadId, MainThreadId());
    EXPECT_EQ(fault.ThreadName, QStringLiteral("qz-test-worker-"));
    EXPECT_TRUE(StackListLines(fault.Stack).value(0).contains(QStringLiteral("RaiseFromDeepInside")));
    try {
        std::rethrow_exception(fault.Error);
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "文件损坏");
    }
    // Without a sink a worker's exception is dropped.
    std::thread([] { RunThreadBody("qz-quiet", [] { throw std::logic_error("x"); }); }).join();
}
