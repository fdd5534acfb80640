/*
 * Checks how the application handles uncaught exceptions, using Qt Test. Exceptions are raised
 * from a zero timer, from RunGuarded and from a RunThreadBody worker, and the installed handler
 * answers with TqzExceptionDialog, a plain warning or error box, or nothing. ScopedDialogRunner
 * replaces the dialog's run with a routine that waits for the report, copies what was shown into
 * TSeen, lets the test act, then rejects the dialog. ScopedMessageBoxes records plain boxes
 * instead of showing them. ScopedReportHost points the report upload at a local RawCaptureServer
 * and sets the remembered consent, putting the previous hosts and timeouts back afterwards.
 */
#include "AppGlobals.h"
#include "CommandGuard.h"
#include "ExceptionDialog.h"
#include "FileIO.h"
#include "LoopbackServer.h"
#include "TestSupport.h"
#include "WebHosts.h"
#include "WorkerThread.h"
#include "QzREST.h"
#include "qztempfile.h"
#include "unt_IniFile.h"

#include <QCheckBox>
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

// Text the dialog puts before every exception message, with CRLF line ends like the rest of the
// report.
const QString kLead = QStringLiteral("程序运行过程中出现异常，建议重新启动应用程序,\r\n"
                                     "如依然出现请检查过滤条件是否有误(可清空勾选过滤条件重新开软件).\r\n\r\n");

// noinline keeps this function as its own frame, so the exception stack can name it as the first
// frame; two tests check that name.
[[gnu::noinline]] void ReadBetFileOrRaise(const char *text)
{
    throw std::runtime_error(text);
}

// What the dialog showed, read while it was up, and the posts of the report it began.
struct TSeen {
    // Number of times the runner was entered, which is the number of dialogs that reached it.
    int Shown = 0;
    // Number of PostingReport signals the dialog emitted.
    int Posts = 0;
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
    // answer is optional and runs only after the report has been captured, just before the dialog
    // is rejected.
    explicit ScopedDialogRunner(std::function<void(TqzExceptionDialog &)> answer = {})
    {
        // The lambda captures this, so the runner must outlive every dialog it handles; the
        // destructor clears the hook.
        TqzExceptionDialog::SetDialogRunner([this, answer](TqzExceptionDialog &dialog) {
            ++Seen.Shown;
            // Connected before show, so a post that starts as soon as the report is built is still
            // counted.
            QObject::connect(&dialog, &TqzExceptionDialog::PostingReport, [this] { ++Seen.Posts; });
            dialog.show();
            // QTRY processes events while it waits up to 10 s for the report to be ready.
            QTRY_VERIFY_WITH_TIMEOUT(dialog.ReportDone(), 10000);
            Seen.Message = dialog.MessageText();
            Seen.Details = dialog.DetailsText();
            Seen.Title = dialog.windowTitle();
            if (answer)
                answer(dialog);
            // Rejecting closes the dialog as the system menu would; the OK button restarts the
            // program instead, as restartLeavesNoWorkFileBehind shows.
            dialog.reject();
        });
    }
    ~ScopedDialogRunner() { TqzExceptionDialog::SetDialogRunner({}); }
    TSeen Seen;
};

// Collects the lines that consist only of '-' characters, splitting on CRLF. Empty lines are
// skipped because an empty line also meets count == size. For example, "----" is kept and "-a-" is
// dropped.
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
    void aRequestTheUserCannotHaveDoneOrARefusedFileIsAWarningWhereverRaised();
    void nothingIsPostedBeforeTheUserAgrees();
    void withConsentTheReportIsPostedOnceAndTheAnswerRemembered();
    void aFailedSendIsToldAndTheDialogStays_data();
    void aFailedSendIsToldAndTheDialogStays();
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
    // The line edit must hold focus so that the report's control hierarchy lists edtIssue first
    // and then frmMain.
    edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), edit);

    bool detailsToggled = false;
    ScopedDialogRunner runner([&](TqzExceptionDialog &dialog) {
        // Ctrl+C copies the message and the whole report, the details hidden.
        QVERIFY(!dialog.DetailsVisible());
        // Ctrl+C is sent to the message memo while the details are still hidden.
        QTest::keyClick(dialog.findChild<QPlainTextEdit *>(QStringLiteral("TextMemo")), Qt::Key_C, Qt::ControlModifier);
        runner.Seen.Clipboard = QGuiApplication::clipboard()->text();
        auto *details = dialog.findChild<QPushButton *>(QStringLiteral("DetailsBtn"));
        QVERIFY(details->isEnabled());
        dialog.DetailsBtnClick();
        // The button caption must flip between "<< &Details" and "&Details >>". The result goes
        // into a flag because a QVERIFY inside the lambda would only return from the lambda.
        detailsToggled = dialog.DetailsVisible() && details->text() == QStringLiteral("<< &Details");
        dialog.DetailsBtnClick();
        detailsToggled = detailsToggled && !dialog.DetailsVisible() && details->text() == QStringLiteral("&Details >>");
    });
    QTimer::singleShot(0, edit, [] { ReadBetFileOrRaise("文件 x 读取失败\n第二行"); });
    // The timer fires only while QTRY spins the event loop, so the dialog appears during this
    // wait.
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
    // When the exception comes from the main thread, both IDs are expected to equal the process
    // ID.
    QVERIFY(report.contains(QStringLiteral("Main thread ID = %1\r\nException thread ID = %1").arg(QCoreApplication::applicationPid())));
    // The first frame of the exception stack is the function that threw.
    const QString stack = report.section(QStringLiteral("Exception stack\r\n"), 1).section(QStringLiteral("\r\n"), 1, 1);
    QVERIFY2(stack.contains(QStringLiteral("ReadBetFileOrRaise")), qPrintable(stack));
    const QStringList rules = RuleLines(report);
    // The report is expected to have at least eight separator lines, each exactly 78 dashes long.
    QVERIFY(rules.size() >= 8);
    for (const QString &rule : rules)
        QCOMPARE(rule.size(), 78);
    // The clipboard holds the message, a blank line, and then the whole report, even though the
    // details were hidden.
    QCOMPARE(runner.Seen.Clipboard, runner.Seen.Message + QStringLiteral("\r\n\r\n") + report);
}

void ExceptionDialogTest::aSecondExceptionWhileShownGetsThePlainBox()
{
    ScopedMessageBoxes boxes;
    int dialogs = 0;
    ScopedDialogRunner runner([&](TqzExceptionDialog &) {
        // Current() is non-null while the runner runs, meaning the dialog is registered as the one
        // on screen.
        dialogs = TqzExceptionDialog::Current() ? 1 : 0;
        // This second throw is queued while the first dialog is still up.
        QTimer::singleShot(0, [] { throw std::runtime_error("第二个错误"); });
        // Waiting here keeps the first dialog current while the second exception is handled, so
        // that one gets a plain error box.
        QTRY_COMPARE(boxes.Messages().size(), 1);
    });
    RunGuarded([] { throw std::runtime_error("第一个错误"); });
    QCOMPARE(runner.Seen.Shown, 1);
    QCOMPARE(dialogs, 1);
    QCOMPARE(boxes.Messages().size(), 1);
    QCOMPARE(boxes.Messages().first().kind, TMsgKind::Error);
    // The plain box shows the exception text as it is, without the lead text or an added period.
    QCOMPARE(boxes.LastText(), QStringLiteral("第二个错误"));
    // Once the dialog closes, Current() is cleared again.
    QVERIFY(!TqzExceptionDialog::Current());
}

void ExceptionDialogTest::aWorkerThreadsExceptionNamesItsThread()
{
    ScopedMessageBoxes boxes;
    ScopedDialogRunner runner;
    // Written by the worker; join() makes the write visible before the main thread reads it.
    qint64 workerId = 0;
    std::thread worker([&] {
        RunThreadBody("qz-update", [&] {
            workerId = CurrentThreadId();
            ReadBetFileOrRaise("更新信息无效");
        });
    });
    worker.join();
    // The worker's exception surfaces later on the main thread, so the test waits for the dialog
    // with QTRY.
    QTRY_COMPARE(runner.Seen.Shown, 1);
    const QString &report = runner.Seen.Details;
    QVERIFY2(report.contains(QStringLiteral("Thread: %1 \"qz-update\"").arg(workerId)), qPrintable(report));
    QVERIFY(report.contains(QStringLiteral("Exception thread ID = %1\r\n").arg(workerId)));
    // A report for a worker thread's exception has no exception address line.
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
    // This throw is delivered only when the event loop runs during the QTRY below.
    QTimer::singleShot(0, [] { throw EAbort(); });
    std::thread([] { RunThreadBody("qz-abort", [] { throw EAbort(); }); }).join();
    // The timer's throw and anything the thread handed to this one are delivered before these.
    bool timerDone = false;
    bool postedDone = false;
    QTimer::singleShot(0, [&] { timerDone = true; });
    QMetaObject::invokeMethod(qApp, [&] { postedDone = true; }, Qt::QueuedConnection);
    // The zero timer and the queued call come after the throws, so once both have run, every abort
    // has been handled.
    QTRY_VERIFY(timerDone && postedDone);
    QCOMPARE(runner.Seen.Shown, 0);
    QVERIFY(boxes.Messages().isEmpty());
}

void ExceptionDialogTest::aRequestTheUserCannotHaveDoneOrARefusedFileIsAWarningWhereverRaised()
{
    const QString why = QStringLiteral("开奖期号范围颠倒：从 2004001 期 到 2003149 期。");
    ScopedMessageBoxes boxes;
    ScopedDialogRunner runner;
    // A command, an event handler and a worker thread; then a fault, which still gets the dialog.
    RunGuarded([&] { throw EUserRequestError(why); });
    QTimer::singleShot(0, [&] { throw EUserRequestError(why); });
    std::thread([&] { RunThreadBody("qz-stat", [&] { throw EUserRequestError(why); }); }).join();
    // Two of the three warnings arrive through the event loop, so the test waits for all three
    // boxes.
    QTRY_COMPARE(boxes.Messages().size(), 3);
    for (const ScopedMessageBoxes::Shown &shown : boxes.Messages()) {
        QCOMPARE(shown.kind, TMsgKind::Warning);
        QCOMPARE(shown.text, why);
    }
    // A file the system refuses is no fault of the program either.
    const QString full = QStringLiteral("写入文件 ~CurTZ.vqm 出错：磁盘空间不足");
    std::thread([&] { RunThreadBody("qz-save", [&] { throw FileIO::EFileError(full); }); }).join();
    QTRY_COMPARE(boxes.Messages().size(), 4);
    QCOMPARE(boxes.Messages().last().kind, TMsgKind::Warning);
    QCOMPARE(boxes.Messages().last().text, full);
    // Nor is a data file found damaged, whatever class its exception has besides.
    struct EDamaged : std::runtime_error, TNoFault {
        using std::runtime_error::runtime_error;
    };
    const QString damaged = QStringLiteral("彩票数据库文件“vqm.db”已损坏。");
    std::thread([&] { RunThreadBody("qz-stat", [&] { throw EDamaged(damaged.toStdString()); }); }).join();
    QTRY_COMPARE(boxes.Messages().size(), 5);
    QCOMPARE(boxes.Messages().last().text, damaged);
    QCOMPARE(runner.Seen.Shown, 0);
    // A plain runtime_error still gets the dialog, and the box count stays at five.
    RunGuarded([] { throw std::runtime_error("无法读取。"); });
    QCOMPARE(runner.Seen.Shown, 1);
    QCOMPARE(runner.Seen.Message, kLead + QStringLiteral("无法读取。"));
    QCOMPARE(boxes.Messages().size(), 5);
}

// The hosts and the remembered answer as a test sets them, put back afterwards.
class ScopedReportHost
{
public:
    // A port of 0 or less leaves ApiHost as a default TWebHosts has it, which the no-host case
    // uses.
    explicit ScopedReportHost(int port, bool consent)
        : m_hosts(WebHosts())
        , m_timeouts(HttpTimeouts())
    {
        TWebHosts hosts;
        if (port > 0)
            hosts.ApiHost = QStringLiteral("127.0.0.1:%1").arg(port);
        SetWebHosts(hosts);
        // The short timeouts keep a failing send well inside the tests' 5 s waits.
        SetHttpTimeouts({2000, 2000, 2000});
        TqzExceptionDialog::SetReportConsent(consent);
    }
    ~ScopedReportHost()
    {
        SetWebHosts(m_hosts);
        SetHttpTimeouts(m_timeouts);
        // Consent is reset to false, not to the value it had before.
        TqzExceptionDialog::SetReportConsent(false);
    }

private:
    TWebHosts m_hosts;
    THttpTimeouts m_timeouts;
};

QCheckBox *SendBox(TqzExceptionDialog &dialog)
{
    // Returns null if the dialog has no such checkbox; the callers dereference the result without
    // checking.
    return dialog.findChild<QCheckBox *>(QStringLiteral("chkSendReport"));
}

void ExceptionDialogTest::nothingIsPostedBeforeTheUserAgrees()
{
    ScopedMessageBoxes boxes;
    RawCaptureServer server;

    // Without a host there is nothing to ask.
    {
        // Consent is given but no host is set, so the checkbox must stay hidden and nothing is
        // posted.
        ScopedReportHost host(0, true);
        bool asked = true;
        // asked starts as true, so the check fails if the runner never runs.
        ScopedDialogRunner runner([&](TqzExceptionDialog &dialog) { asked = SendBox(dialog)->isVisibleTo(&dialog); });
        RunGuarded([] { throw std::runtime_error("无主机"); });
        QCOMPARE(runner.Seen.Shown, 1);
        QVERIFY(!asked);
        QCOMPARE(runner.Seen.Posts, 0);
    }
    // With a host the dialog asks; the report is built and shown, and nothing leaves until a yes.
    ScopedReportHost host(server.Port(), false);
    bool asked = false;
    bool checked = true;
    bool detailsOffered = false;
    ScopedDialogRunner runner([&](TqzExceptionDialog &dialog) {
        QCheckBox *box = SendBox(dialog);
        asked = box->isVisibleTo(&dialog) && box->text() == QStringLiteral("发送错误报告");
        checked = box->isChecked();
        auto *details = dialog.findChild<QPushButton *>(QStringLiteral("DetailsBtn"));
        detailsOffered = details->isVisibleTo(&dialog) && details->isEnabled();
    });
    RunGuarded([] { throw std::runtime_error("未同意"); });
    QCOMPARE(runner.Seen.Shown, 1);
    QVERIFY(asked);
    QVERIFY(!checked);
    QVERIFY(detailsOffered);
    // A post begins in the dialog, the report built: none began, so none can still arrive.
    QCOMPARE(runner.Seen.Posts, 0);
    QCOMPARE(server.Requests().size(), size_t(0));
    QVERIFY(!TqzExceptionDialog::ReportConsent());
    QVERIFY(boxes.Messages().isEmpty());
}

void ExceptionDialogTest::withConsentTheReportIsPostedOnceAndTheAnswerRemembered()
{
    ScopedMessageBoxes boxes;
    ScopedTestFolders folders;
    LoadProgramSettings(); // the answer goes into this vqm.ini
    // FreeProgramSettings runs when the scope ends, even if a failed QCOMPARE returns early.
    // Locals are destroyed in reverse order, so host and server go first and the folders last.
    struct TFree {
        ~TFree() { FreeProgramSettings(); }
    } freeSettings;
    RawCaptureServer server;
    ScopedReportHost host(server.Port(), false);

    // The user ticks the box once the report is shown: one post, while the dialog is up.
    size_t postedWhileUp = 0;
    ScopedDialogRunner first([&](TqzExceptionDialog &dialog) {
        // Ticking the box starts the first post while the dialog is still up.
        SendBox(dialog)->click();
        QTRY_COMPARE_WITH_TIMEOUT(server.Requests().size(), size_t(1), 5000);
        // Waits for the send to finish before toggling the box, so the extra clicks cannot overlap
        // it.
        QTRY_VERIFY(!dialog.Sending());
        SendBox(dialog)->click(); // no, then yes again: the report has gone already
        SendBox(dialog)->click();
        postedWhileUp = server.Requests().size();
    });
    RunGuarded([] { throw std::runtime_error("同意"); });
    QCOMPARE(postedWhileUp, size_t(1));
    QCOMPARE(first.Seen.Posts, 1);
    const RawCaptureServer::Received request = server.Requests().front();
    // The upload is a POST to /bug/vqm.
    QCOMPARE(request.lines.value(0), QByteArray("POST /bug/vqm HTTP/1.1"));
    const QByteArray body = request.body;
    const qsizetype qz = body.indexOf("name=\"qz\"");
    const qsizetype mobile = body.indexOf("name=\"mobile\"");
    const qsizetype report = body.indexOf("name=\"body\"");
    // The multipart fields must appear in the order qz, mobile, body, and qz must not be at offset
    // 0.
    QVERIFY(qz > 0 && qz < mobile && mobile < report);
    QVERIFY(body.contains(first.Seen.Details.toUtf8()));
    QVERIFY(TqzExceptionDialog::ReportConsent());
    // The consent is saved as SendErrorReport=1 in the ini file under the test folders.
    QVERIFY(TShareFunc::LoadTextFile(folders.IniFile()).contains(QStringLiteral("SendErrorReport=1")));

    // The answer stands for the next report: it goes out once, as soon as it is built.
    bool checked = false;
    // This runner replaces the first one's hook. When each is destroyed, it clears the hook to the
    // default again.
    ScopedDialogRunner second([&](TqzExceptionDialog &dialog) {
        checked = SendBox(dialog)->isChecked();
        // With consent remembered, the post starts on its own once the report is built.
        QTRY_COMPARE_WITH_TIMEOUT(server.Requests().size(), size_t(2), 5000);
    });
    RunGuarded([] { throw std::runtime_error("再次"); });
    QVERIFY(checked);
    QCOMPARE(second.Seen.Posts, 1);
    QCOMPARE(server.Requests().size(), size_t(2));
    QVERIFY(server.Requests().back().body.contains(second.Seen.Details.toUtf8()));
    QVERIFY(boxes.Messages().isEmpty());
}

void ExceptionDialogTest::aFailedSendIsToldAndTheDialogStays_data()
{
    QTest::addColumn<bool>("listening");
    QTest::addColumn<QString>("told");
    // Each row gives whether a server listens and the text the error box must contain.
    QTest::newRow("server refuses") << true << QStringLiteral("HTTP 500");
    QTest::newRow("no server") << false << QStringLiteral("无法连接服务器 127.0.0.1:");
}

void ExceptionDialogTest::aFailedSendIsToldAndTheDialogStays()
{
    QFETCH(bool, listening);
    QFETCH(QString, told);
    ScopedMessageBoxes boxes;
    // When connected, the server answers every request with a 500 status and the body "error".
    RawCaptureServer server("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 5\r\nConnection: close\r\n\r\nerror");
    // ClosedLoopbackPort supplies a port with nothing listening. Consent is true, so the send
    // begins as soon as the report is ready.
    ScopedReportHost host(listening ? server.Port() : ClosedLoopbackPort(), true);

    bool stayed = false;
    bool usable = false;
    ScopedDialogRunner runner([&](TqzExceptionDialog &dialog) {
        // The failure box must appear while the dialog is still up.
        QTRY_COMPARE_WITH_TIMEOUT(boxes.Messages().size(), 1, 5000);
        // After a failed send, the dialog must still be shown and still be current.
        stayed = dialog.isVisible() && TqzExceptionDialog::Current() == &dialog;
        dialog.DetailsBtnClick();
        usable = dialog.DetailsVisible();
    });
    RunGuarded([] { throw std::runtime_error("发送失败"); });
    QCOMPARE(runner.Seen.Shown, 1);
    QVERIFY(stayed);
    QVERIFY(usable);
    QCOMPARE(boxes.Messages().size(), 1);
    QCOMPARE(boxes.Messages().first().kind, TMsgKind::Error);
    QVERIFY2(boxes.LastText().contains(told), qPrintable(boxes.LastText()));
    // Only the listening case receives a request at all.
    QCOMPARE(server.Requests().size(), size_t(listening ? 1 : 0));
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
    // This cleanup hook lets the test check that the restart removes the program's own work file.
    TqzExceptionDialog::SetWorkFilesCleanup([&] { QFile::remove(ownFile); });
    // These hooks replace starting the program and ending this process, so the test records both
    // instead. Returning true reports that the start succeeded.
    TqzExceptionDialog::SetRestartHooks(
        [&](const QString &program, const QStringList &) {
            started = program;
            return true;
        },
        [&] { ++ended; });
    ScopedDialogRunner runner([](TqzExceptionDialog &dialog) {
        // OK restarts the program, unlike the reject the runner otherwise ends with.
        dialog.findChild<QPushButton *>(QStringLiteral("OkBtn"))->click();
    });
    RunGuarded([] { throw std::runtime_error("重启"); });
    // The hooks are reset before the checks, so a failing comparison cannot leave them set for
    // later tests.
    TqzExceptionDialog::SetRestartHooks({}, {});
    TqzExceptionDialog::SetWorkFilesCleanup({});

    QCOMPARE(started, QCoreApplication::applicationFilePath());
    QCOMPARE(ended, 1);
    QVERIFY(!QFile::exists(tempFile));
    QVERIFY(!QFile::exists(ownFile));
    // After the restart, the recorded temporary file names are empty as well.
    QVERIFY(TempFileNames().isEmpty());
}

int main(int argc, char **argv)
{
    // The timer-thrown cases depend on this application object routing event-handler exceptions to
    // the installed handler.
    TGuardedApplication app(argc, argv);
    ExceptionDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ExceptionDialogTest.moc"
