#include "CommandGuard.h"
#include "ExceptionDialog.h"
#include "LoopbackServer.h"
#include "TestSupport.h"
#include "WebHosts.h"
#include "WorkerThread.h"
#include "qztempfile.h"

#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <stdexcept>
#include <thread>

namespace {

const QString kLead = QStringLiteral("程序运行过程中出现异常，建议重新启动应用程序,\r\n"
                                     "如依然出现请检查过滤条件是否有误(可清空勾选过滤条件重新开软件).\r\n\r\n");

[[gnu::noinline]] void ReadBetFileOrRaise(const char *text)
{
    throw std::runtime_error(text);
}

// What the dialog showed, read while it was up.
struct TSeen {
    int Shown = 0;
    QString Message;
    QString Details;
    QString Clipboard;
    QString Title;
};

// Runs the dialog until its report is written, records it, then closes it the way the user would
// (the system menu), unless Answer does something else first.
class ScopedDialogRunner
{
public:
    explicit ScopedDialogRunner(std::function<void(TqzExceptionDialog &)> answer = {})
    {
        TqzExceptionDialog::SetDialogRunner([this, answer](TqzExceptionDialog &dialog) {
            ++Seen.Shown;
            dialog.show();
            QTRY_VERIFY_WITH_TIMEOUT(dialog.ReportDone(), 10000);
            Seen.Message = dialog.MessageText();
            Seen.Details = dialog.DetailsText();
            Seen.Title = dialog.windowTitle();
            if (answer)
                answer(dialog);
            dialog.reject();
        });
    }
    ~ScopedDialogRunner() { TqzExceptionDialog::SetDialogRunner({}); }
    TSeen Seen;
};

QStringList RuleLines(const QString &details)
{
    QStringList rules;
    for (const QString &line : details.split(QStringLiteral("\r\n"))) {
        if (!line.isEmpty() && line.count(QLatin1Char('-')) == line.size())
            rules << line;
    }
    return rules;
}

} // namespace

class ExceptionDialogTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void anExceptionFromASlotShowsTheMessageAndTheReport();
    void aSecondExceptionWhileShownGetsThePlainBox();
    void aWorkerThreadsExceptionNamesItsThread();
    void eAbortShowsNothing();
    void theReportIsPostedOnceOnlyWithAnApiHost();
    void restartLeavesNoWorkFileBehind();
};

void ExceptionDialogTest::initTestCase()
{
    InstallExceptionHandler();
    InstallExceptionHandler(); // a second time changes nothing
}

void ExceptionDialogTest::cleanupTestCase()
{
    RemoveExceptionHandler();
}

void ExceptionDialogTest::anExceptionFromASlotShowsTheMessageAndTheReport()
{
    ScopedMessageBoxes boxes;
    QWidget window;
    window.setObjectName(QStringLiteral("frmMain"));
    auto *edit = new QLineEdit(&window);
    edit->setObjectName(QStringLiteral("edtIssue"));
    new QVBoxLayout(&window);
    window.layout()->addWidget(edit);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), edit);

    bool detailsToggled = false;
    ScopedDialogRunner runner([&](TqzExceptionDialog &dialog) {
        // Ctrl+C copies the message and the whole report, the details hidden.
        QVERIFY(!dialog.DetailsVisible());
        QTest::keyClick(dialog.findChild<QPlainTextEdit *>(QStringLiteral("TextMemo")), Qt::Key_C, Qt::ControlModifier);
        runner.Seen.Clipboard = QGuiApplication::clipboard()->text();
        auto *details = dialog.findChild<QPushButton *>(QStringLiteral("DetailsBtn"));
        QVERIFY(details->isEnabled());
        dialog.DetailsBtnClick();
        detailsToggled = dialog.DetailsVisible() && details->text() == QStringLiteral("<< &Details");
        dialog.DetailsBtnClick();
        detailsToggled = detailsToggled && !dialog.DetailsVisible() && details->text() == QStringLiteral("&Details >>");
    });
    QTimer::singleShot(0, edit, [] { ReadBetFileOrRaise("文件 x 读取失败\n第二行"); });
    QTRY_COMPARE(runner.Seen.Shown, 1);
    QVERIFY(detailsToggled);
    QVERIFY(boxes.Messages().isEmpty());

    QCOMPARE(runner.Seen.Message, kLead + QStringLiteral("文件 x 读取失败\r\n第二行."));
    QCOMPARE(runner.Seen.Title, QStringLiteral("七乐彩缩水过滤专家 - 程序异常"));
    const QString &report = runner.Seen.Details;
    for (const QString &heading :
         {QStringLiteral("Exception log with detailed tech info. Generated on "), QStringLiteral(" Application title: 七乐彩缩水过滤专家"),
          QStringLiteral(" Application file: ") + QCoreApplication::applicationFilePath(),
          QStringLiteral("Exception class: std::runtime_error"), QStringLiteral("Exception message: 文件 x 读取失败\r\n第二行."),
          QStringLiteral("Exception address: "), QStringLiteral("Main thread ID = "), QStringLiteral("Exception thread ID = "),
          QStringLiteral("Exception stack\r\nStack list, generated "), QStringLiteral("Call stack for main thread"),
          QStringLiteral("System   : "), QStringLiteral("Processor: "), QStringLiteral("Memory: "), QStringLiteral("Display  : "),
          QStringLiteral("List of loaded modules:"), QStringLiteral("Active Controls hierarchy:\r\nQLineEdit \"edtIssue\"\r\nQWidget \"frmMain\"")})
        QVERIFY2(report.contains(heading), qPrintable(heading));
    QVERIFY(report.contains(QStringLiteral("Main thread ID = %1\r\nException thread ID = %1").arg(QCoreApplication::applicationPid())));
    // The first frame of the exception stack is the function that threw.
    const QString stack = report.section(QStringLiteral("Exception stack\r\n"), 1).section(QStringLiteral("\r\n"), 1, 1);
    QVERIFY2(stack.contains(QStringLiteral("ReadBetFileOrRaise")), qPrintable(stack));
    const QStringList rules = RuleLines(report);
    QVERIFY(rules.size() >= 8);
    for (const QString &rule : rules)
        QCOMPARE(rule.size(), 78);
    QCOMPARE(runner.Seen.Clipboard, runner.Seen.Message + QStringLiteral("\r\n\r\n") + report);
}

void ExceptionDialogTest::aSecondExceptionWhileShownGetsThePlainBox()
{
    ScopedMessageBoxes boxes;
    int dialogs = 0;
    ScopedDialogRunner runner([&](TqzExceptionDialog &) {
        dialogs = TqzExceptionDialog::Current() ? 1 : 0;
        QTimer::singleShot(0, [] { throw std::runtime_error("第二个错误"); });
        QTRY_COMPARE(boxes.Messages().size(), 1);
    });
    RunGuarded([] { throw std::runtime_error("第一个错误"); });
    QCOMPARE(runner.Seen.Shown, 1);
    QCOMPARE(dialogs, 1);
    QCOMPARE(boxes.Messages().size(), 1);
    QCOMPARE(boxes.Messages().first().kind, TMsgKind::Error);
    QCOMPARE(boxes.LastText(), QStringLiteral("第二个错误"));
    QVERIFY(!TqzExceptionDialog::Current());
}

void ExceptionDialogTest::aWorkerThreadsExceptionNamesItsThread()
{
    ScopedMessageBoxes boxes;
    ScopedDialogRunner runner;
    qint64 workerId = 0;
    std::thread worker([&] {
        RunThreadBody("qz-update", [&] {
            workerId = CurrentThreadId();
            ReadBetFileOrRaise("更新信息无效");
        });
    });
    worker.join();
    QTRY_COMPARE(runner.Seen.Shown, 1);
    const QString &report = runner.Seen.Details;
    QVERIFY2(report.contains(QStringLiteral("Thread: %1 \"qz-update\"").arg(workerId)), qPrintable(report));
    QVERIFY(report.contains(QStringLiteral("Exception thread ID = %1\r\n").arg(workerId)));
    QVERIFY(!report.contains(QStringLiteral("Exception address: ")));
    QVERIFY(report.section(QStringLiteral("Exception stack\r\n"), 1).section(QStringLiteral("\r\n"), 1, 1).contains(
        QStringLiteral("ReadBetFileOrRaise")));
    QCOMPARE(runner.Seen.Message, kLead + QStringLiteral("更新信息无效."));
}

void ExceptionDialogTest::eAbortShowsNothing()
{
    ScopedMessageBoxes boxes;
    ScopedDialogRunner runner;
    RunGuarded([] { throw EAbort(); });
    QTimer::singleShot(0, [] { throw EAbort(); });
    std::thread([] { RunThreadBody("qz-abort", [] { throw EAbort(); }); }).join();
    QTest::qWait(50);
    QCOMPARE(runner.Seen.Shown, 0);
    QVERIFY(boxes.Messages().isEmpty());
}

void ExceptionDialogTest::theReportIsPostedOnceOnlyWithAnApiHost()
{
    ScopedMessageBoxes boxes;
    RawCaptureServer server;
    ScopedDialogRunner runner;

    SetWebHosts(TWebHosts());
    RunGuarded([] { throw std::runtime_error("无主机"); });
    QCOMPARE(runner.Seen.Shown, 1);
    QTest::qWait(200);
    QCOMPARE(server.Requests().size(), size_t(0));

    TWebHosts hosts;
    hosts.ApiHost = QStringLiteral("127.0.0.1:%1").arg(server.Port());
    SetWebHosts(hosts);
    RunGuarded([] { throw std::runtime_error("有主机"); });
    SetWebHosts(TWebHosts());
    QCOMPARE(runner.Seen.Shown, 2);
    QTRY_COMPARE(server.Requests().size(), size_t(1));
    QTest::qWait(200);
    QCOMPARE(server.Requests().size(), size_t(1));
    const RawCaptureServer::Received request = server.Requests().front();
    QCOMPARE(request.lines.value(0), QByteArray("POST /bug/vqm HTTP/1.1"));
    const QByteArray body = request.body;
    const qsizetype qz = body.indexOf("name=\"qz\"");
    const qsizetype mobile = body.indexOf("name=\"mobile\"");
    const qsizetype report = body.indexOf("name=\"body\"");
    QVERIFY(qz > 0 && qz < mobile && mobile < report);
    QVERIFY(body.contains(runner.Seen.Details.toUtf8()));
    QVERIFY(boxes.Messages().isEmpty());
}

void ExceptionDialogTest::restartLeavesNoWorkFileBehind()
{
    ScopedMessageBoxes boxes;
    QTemporaryDir dir;
    const QString ownFile = dir.filePath(QStringLiteral("~FltCheck.htm"));
    QFile own(ownFile);
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.close();
    const QString tempFile = NewTempFileName(QStringLiteral("cur.tz"));
    QVERIFY(QFile::exists(tempFile));

    QString started;
    int ended = 0;
    TqzExceptionDialog::SetWorkFilesCleanup([&] { QFile::remove(ownFile); });
    TqzExceptionDialog::SetRestartHooks(
        [&](const QString &program, const QStringList &) {
            started = program;
            return true;
        },
        [&] { ++ended; });
    ScopedDialogRunner runner([](TqzExceptionDialog &dialog) {
        dialog.findChild<QPushButton *>(QStringLiteral("OkBtn"))->click();
    });
    RunGuarded([] { throw std::runtime_error("重启"); });
    TqzExceptionDialog::SetRestartHooks({}, {});
    TqzExceptionDialog::SetWorkFilesCleanup({});

    QCOMPARE(started, QCoreApplication::applicationFilePath());
    QCOMPARE(ended, 1);
    QVERIFY(!QFile::exists(tempFile));
    QVERIFY(!QFile::exists(ownFile));
    QVERIFY(TempFiles.Files().isEmpty());
}

int main(int argc, char **argv)
{
    TGuardedApplication app(argc, argv);
    ExceptionDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ExceptionDialogTest.moc"
