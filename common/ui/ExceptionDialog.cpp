/*
 * Shows a fault in one modal dialog together with a report on the process. InstallExceptionHandler
 * routes faults here by three paths: the command guard's presenter, the worker-thread fault sink
 * (queued onto the application thread), and std::terminate. ApplicationException and
 * ThreadException allow one dialog at a time and call PresentException, which fills in the message
 * and report head and runs the dialog. Once the dialog is shown it posts itself an event to build
 * the report body, then sends the report if the user agreed. The restart button starts a new
 * process and ends this one.
 */
#include "ExceptionDialog.h"

#include "AppGlobals.h"
#include "ui_ExceptionDialog.h"

#include "BusyCursor.h"
#include "CommandGuard.h"
#include "ExceptionReport.h"
#include "ProductInfo.h"
#include "QzREST.h"
#include "WebHosts.h"
#include "ga.h"
#include "qzUtils.h"
#include "qztempfile.h"
#include "unt_IniFile.h"
#include "unt_ShareFunc.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QStyle>
#include <QTextCursor>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <typeinfo>

#include <cxxabi.h>

namespace {

// The private message that builds the report once the window is on screen.
const auto kBuildReportEvent = static_cast<QEvent::Type>(QEvent::User + 256);

// The text is built once, on first use.
const QString &ExceptionMessage()
{
    static const QString text = QStringLiteral("程序运行过程中出现异常，建议重新启动应用程序,\r\n"
                                               "如依然出现请检查过滤条件是否有误(可清空勾选过滤条件重新开软件).\r\n\r\n");
    return text;
}

// The dialog currently up, or nullptr; PresentException sets and clears it, and Current() reads
// it.
TqzExceptionDialog *g_current = nullptr;
// True while a dialog is being presented; a second fault during that time gets the plain error box
// instead of a nested dialog.
bool g_presenting = false;
bool g_installed = false;
std::terminate_handler g_previousTerminate = nullptr;
// Replacements for exec, starting a process, ending the process and work-file cleanup; each is
// empty until set, and an empty one leaves the built-in behaviour.
TqzExceptionDialog::TDialogRunner g_runner;
TqzExceptionDialog::TRestartStarter g_starter;
TqzExceptionDialog::TTerminator g_terminator;
std::function<void()> g_workFilesCleanup;
// Used only when AppIni is null; with an INI, "SYSTEM"/"SendErrorReport" holds the answer.
bool g_consent = false; // without a program INI

struct TExceptionFacts {
    QString ClassName;
    bool IsStd = false;
    QString Message;
};

// Rethrows twice: first to take what() from a std::exception, then inside a catch-all to ask the
// C++ ABI for the type in flight, which works for any thrown type, including ints or classes
// without a message.
TExceptionFacts FactsOf(std::exception_ptr error)
{
    TExceptionFacts facts;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        facts.IsStd = true;
        facts.Message = QString::fromUtf8(e.what());
    } catch (...) {
        // Not a std::exception: no message to take; its type is read below.
    }
    // The dynamic type of whatever is in flight, demangled.
    try {
        std::rethrow_exception(error);
    } catch (...) {
        const std::type_info *type = abi::__cxa_current_exception_type();
        if (type) {
            int status = 0;
            char *name = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
            // When demangling fails (nonzero status or null result) the mangled name is kept; free
            // is called either way, because __cxa_demangle returns malloc'd memory and
            // free(nullptr) does nothing.
            facts.ClassName = QString::fromUtf8(status == 0 && name ? name : type->name());
            std::free(name);
        }
    }
    return facts;
}

// Ends what the dialog cannot recover from: shown where it can be, then the process stops.
[[noreturn]] void OnTerminate()
{
    // Only the first entry reports; a terminate raised again while reporting, whether from the
    // dialog or another thread, goes straight to abort.
    static std::atomic<bool> entered{false};
    if (!entered.exchange(true)) {
        const std::exception_ptr error = std::current_exception();
        auto *app = QCoreApplication::instance();
        // The dialog is used only on the application's own thread while an application exists;
        // elsewhere the text goes to stderr, and a terminate with no exception in flight prints
        // nothing.
        if (error && app && QThread::currentThread() == app->thread())
            TqzExceptionDialog::ApplicationException(nullptr, error);
        else if (error)
            std::fprintf(stderr, "%s\n", qPrintable(ExceptionText(error)));
    }
    std::abort();
}

} // namespace

void InstallExceptionHandler()
{
    // Without this check, a second call would save OnTerminate as the previous handler and lose
    // the original one.
    if (g_installed)
        return;
    g_installed = true;
    SetExceptionPresenter([](std::exception_ptr error) { TqzExceptionDialog::ApplicationException(nullptr, error); });
    // The sink may be called on the worker thread; a queued call on the application object runs
    // the lambda later on the application thread, where widgets may be used, with its own copy of
    // the fault.
    SetThreadFaultSink([](const TThreadFault &fault) {
        if (auto *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [fault] {
                // A worker that could not do what the user asked, or whose file the system
                // refused, is no fault either.
                if (IsNoFault(fault.Error))
                    PresentException(fault.Error);
                else
                    TqzExceptionDialog::ThreadException(fault);
            }, Qt::QueuedConnection);
    });
    // The old handler is kept so RemoveExceptionHandler can put it back.
    g_previousTerminate = std::set_terminate(OnTerminate);
}

void RemoveExceptionHandler()
{
    if (!g_installed)
        return;
    g_installed = false;
    SetExceptionPresenter(nullptr);
    SetThreadFaultSink(nullptr);
    std::set_terminate(g_previousTerminate);
    g_previousTerminate = nullptr;
}

void TqzExceptionDialog::SetDialogRunner(TDialogRunner runner)
{
    g_runner = std::move(runner);
}

void TqzExceptionDialog::SetRestartHooks(TRestartStarter starter, TTerminator terminator)
{
    g_starter = std::move(starter);
    g_terminator = std::move(terminator);
}

void TqzExceptionDialog::SetWorkFilesCleanup(std::function<void()> cleanup)
{
    g_workFilesCleanup = std::move(cleanup);
}

TqzExceptionDialog *TqzExceptionDialog::Current()
{
    return g_current;
}

// The INI takes precedence when it exists; g_consent answers only without one.
bool TqzExceptionDialog::ReportConsent()
{
    if (AppIni)
        return AppIni->ReadBool(QStringLiteral("SYSTEM"), QStringLiteral("SendErrorReport"), false);
    return g_consent;
}

void TqzExceptionDialog::SetReportConsent(bool send)
{
    g_consent = send;
    if (AppIni)
        AppIni->WriteBool(QStringLiteral("SYSTEM"), QStringLiteral("SendErrorReport"), send);
}

void TqzExceptionDialog::ApplicationException(QObject * /*sender*/, std::exception_ptr error)
{
    if (!error)
        return;
    // One dialog at a time: what goes wrong while it is up (sending the report too) gets the plain box.
    if (g_presenting) {
        TShareFunc::ShowError(ExceptionText(error));
        return;
    }
    g_presenting = true;
    // The flag is cleared on both paths, and an exception from presenting goes on to the caller.
    try {
        PresentException(error, nullptr);
    } catch (...) {
        g_presenting = false;
        throw;
    }
    g_presenting = false;
}

void TqzExceptionDialog::ThreadException(const TThreadFault &info)
{
    if (!info.Error)
        return;
    if (g_presenting) {
        TShareFunc::ShowError(ExceptionText(info.Error));
        return;
    }
    g_presenting = true;
    try {
        PresentException(info.Error, &info);
    } catch (...) {
        g_presenting = false;
        throw;
    }
    g_presenting = false;
}

void TqzExceptionDialog::PresentException(std::exception_ptr error, const TThreadFault *threadInfo)
{
    // The stack of the throw is this thread's latest, unless the thread handed its own over.
    const TStackList throwStack = threadInfo ? threadInfo->Stack : LastThrowStack();
    // clear is declared after dialog, so it is destroyed first: g_current is nulled before the
    // dialog is deleted on return.
    std::unique_ptr<TqzExceptionDialog> dialog(new TqzExceptionDialog);
    g_current = dialog.get();
    struct TClear {
        ~TClear() { g_current = nullptr; }
    } clear;

    dialog->m_fromThread = threadInfo != nullptr;
    dialog->m_threadId = threadInfo ? threadInfo->ThreadId : MainThreadId();
    // Read before the dialog takes the focus, so the report names the control that had it when the
    // fault arose.
    dialog->m_activeControl = QApplication::focusWidget();
    dialog->m_throwStack = throwStack;

    const TExceptionFacts facts = FactsOf(error);
    // A std::exception contributes its what(); any other type contributes its class name.
    dialog->m_messageText = EndedMessage(ExceptionMessage() + (facts.IsStd ? facts.Message : facts.ClassName));
    QString shown = dialog->m_messageText;
    // Only the shown copy gets bare line breaks; m_messageText keeps "\r\n" for copying.
    dialog->ui->TextMemo->setPlainText(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    dialog->FitMessageScrollBar();

    TReportHead head;
    head.Generated = QDateTime::currentDateTime();
    head.AppTitle = ProductInfo::Title();
    head.AppFile = QCoreApplication::applicationFilePath();
    head.ClassName = facts.ClassName;
    head.HasMessage = facts.IsStd;
    head.Message = facts.Message;
    head.FromThread = threadInfo != nullptr;
    if (threadInfo)
        head.ThreadText = QStringLiteral("%1 \"%2\"").arg(threadInfo->ThreadId).arg(threadInfo->ThreadName);
    head.Address = ThrowAddress(throwStack);
    // The head lines go into the details now; the body follows from BuildReport once the dialog is
    // on screen.
    dialog->AddDetails(ReportHeadLines(head, dialog->RuleLine()));

    // A runner, when set, takes the place of exec.
    if (g_runner)
        g_runner(*dialog);
    else
        dialog->exec();
}

TqzExceptionDialog::TqzExceptionDialog(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::qzExceptionDialog>())
{
    ui->setupUi(this);
    FormCreate();
}

TqzExceptionDialog::~TqzExceptionDialog() = default;

void TqzExceptionDialog::FormCreate()
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    setFont(font);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    ui->DetailsMemo->setFont(fixed);
    // The message memo gets the window's background, so it reads as part of the dialog rather than
    // as an edit field.
    QPalette palette = ui->TextMemo->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    ui->TextMemo->setPalette(palette);
    ui->OkBtn->setText(QStringLiteral("软件\n重启"));
    ConnectGuarded(ui->OkBtn, &QPushButton::clicked, this, &TqzExceptionDialog::OkBtnClick);
    ConnectGuarded(ui->SendBtn, &QPushButton::clicked, this, &TqzExceptionDialog::SendBtnClick);
    ConnectGuarded(ui->DetailsBtn, &QPushButton::clicked, this, &TqzExceptionDialog::DetailsBtnClick);
    // Asked only where a report could go out; the user's last answer stands until changed.
    ui->chkSendReport->setVisible(!WebHosts().ApiHost.isEmpty());
    ui->chkSendReport->setChecked(ReportConsent());
    ConnectGuarded(ui->chkSendReport, &QCheckBox::toggled, this, &TqzExceptionDialog::chkSendReportToggled);
    // Ctrl+C is the window's, whichever control has the focus.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);

    // The layout runs first so height() is the full height with the details in; showing the
    // details later resizes back to m_fullClientHeight.
    layout()->activate();
    m_fullClientHeight = height();
    UpdateDetails(false);
    setWindowTitle(QStringLiteral("%1 - 程序异常").arg(ProductInfo::Title()));
}

QString TqzExceptionDialog::RuleLine() const
{
    return ReportRuleLine(ReportWidth(), ReportRuleChar());
}

void TqzExceptionDialog::AddDetails(const QStringList &lines)
{
    // Lines are kept as well as shown, so DetailsText returns exactly what was added, whatever the
    // memo does with them.
    m_detailLines.append(lines);
    for (const QString &line : lines)
        ui->DetailsMemo->appendPlainText(line);
}

QString TqzExceptionDialog::MessageText() const
{
    return m_messageText;
}

QString TqzExceptionDialog::DetailsText() const
{
    // "\r\n" matches the line breaks of m_messageText, so a copied report has one kind of line
    // end.
    return m_detailLines.join(QStringLiteral("\r\n"));
}

void TqzExceptionDialog::BeforeReport()
{
    ui->SendBtn->setEnabled(false);
}

void TqzExceptionDialog::AfterReport()
{
    ui->SendBtn->setEnabled(true);
}

void TqzExceptionDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Send stays off until the report is complete; AfterReport turns it back on.
    BeforeReport();
    QApplication::beep();
    // On the application thread the build is deferred through a posted event, so the dialog
    // appears before the slow gathering; elsewhere it is built at once.
    if (QThread::currentThread() == QCoreApplication::instance()->thread() && thread() == QThread::currentThread()) {
        QCoreApplication::postEvent(this, new QEvent(kBuildReportEvent));
        return;
    }
    BuildReport();
}

void TqzExceptionDialog::customEvent(QEvent *event)
{
    if (event->type() != kBuildReportEvent) {
        QDialog::customEvent(event);
        return;
    }
    // The paint is forced now because BuildReport holds the event loop until it returns.
    repaint();
    BuildReport();
}

void TqzExceptionDialog::BuildReport()
{
    TBusyCursor busy;
    ui->DetailsMemo->setUpdatesEnabled(false);
    // The memo's updates and the OK and Details buttons come back even when WriteReport throws.
    struct TFinally {
        TqzExceptionDialog *self;
        ~TFinally()
        {
            self->ui->DetailsMemo->setUpdatesEnabled(true);
            self->ui->OkBtn->setEnabled(true);
            self->ui->DetailsBtn->setEnabled(true);
        }
    } finally{this};
    WriteReport();
    ui->DetailsMemo->moveCursor(QTextCursor::Start);
    ui->DetailsMemo->ensureCursorVisible();
    AfterReport();
}

void TqzExceptionDialog::WriteReport()
{
    TReportBody body;
    body.MainThreadId = MainThreadId();
    body.ExceptionThreadId = m_threadId;
    // The throw stack is included only when one was recorded.
    if (!m_throwStack.IsEmpty())
        body.ExceptionStack = {m_throwStack.Generated, StackListLines(m_throwStack)};
    // This stack is taken while the report is written, not at the throw.
    const TStackList mainStack = CurrentStack();
    body.MainStack = {mainStack.Generated, StackListLines(mainStack)};
    // Other threads appear by id and name only; the main thread is skipped because its stack is
    // given above.
    for (const TThreadEntry &thread : ProcessThreads()) {
        if (thread.Id != body.MainThreadId)
            body.OtherThreads.append({thread.Id, QString(), thread.Name, {}});
    }
    body.System = GatherSystemReport();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        body.System.ScreenWidth = screen->geometry().width();
        body.System.ScreenHeight = screen->geometry().height();
        body.System.ScreenDepth = screen->depth();
    }
    body.ModulesKnown = GatherModules(body.Modules);
    // Walks from the focused control up through its parents and stops at its window; for example,
    // an edit in a group box on a dialog gives three entries.
    for (QWidget *control = m_activeControl; control; control = control->parentWidget()) {
        body.ActiveControls.append({QString::fromLatin1(control->metaObject()->className()), control->objectName()});
        if (control->isWindow())
            break;
    }
    AddDetails(ReportBodyLines(body, RuleLine()));
    // From here on, ticking the box sends the report at once through chkSendReportToggled.
    m_reportDone = true;
    if (ui->chkSendReport->isChecked())
        SendBtnClick();
}

void TqzExceptionDialog::chkSendReportToggled(bool checked)
{
    // The answer is stored at once, so it holds for later dialogs too.
    SetReportConsent(checked);
    if (checked && m_reportDone)
        SendBtnClick();
}

void TqzExceptionDialog::SendBtnClick()
{
    // Only what the user agreed to, and each report once.
    const QString host = WebHosts().ApiHost;
    // Nothing is sent without a host, without consent, before the report is finished, while a send
    // is under way, or after one has succeeded.
    if (host.isEmpty() || !ui->chkSendReport->isChecked() || !m_reportDone || m_sending || m_sent)
        return;
    m_sending = true;
    Q_EMIT PostingReport();
    const QString userId = UserId;
    const QString report = DetailsText();
    // The QPointer turns null if the dialog is deleted before the thread's answer arrives.
    QPointer<TqzExceptionDialog> self(this);
    // Posted off the user-interface thread, so the dialog stays usable; the outcome comes back to
    // it, and a failure is told even when the dialog has gone meanwhile.
    std::thread([host, userId, report, self] {
        RunThreadBody("qz-bugreport", [&] {
            const QString failure = PostErrorReport(host, userId, report);
            // The outcome is queued onto the application object so it is handled on the
            // application thread; once the application is gone, nothing is posted.
            if (auto *app = QCoreApplication::instance())
                QMetaObject::invokeMethod(app, [self, failure] {
                    if (self)
                        self->SendFinished(failure);
                    else if (!failure.isEmpty())
                        TShareFunc::ShowError(failure);
                }, Qt::QueuedConnection);
        });
    }).detach();
}

void TqzExceptionDialog::SendFinished(const QString &failure)
{
    m_sending = false;
    // m_sending is cleared either way, so a failed send can be retried with Send, while a success
    // sets m_sent and stops any repeat.
    m_sent = failure.isEmpty();
    if (!m_sent)
        TShareFunc::ShowError(failure);
}

bool TqzExceptionDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Accepting ShortcutOverride keeps Ctrl+C from going to a shortcut or to a child's own copy;
    // the copy itself runs on KeyPress only, so it happens once.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_C && (key->modifiers() & Qt::ControlModifier)) {
            event->accept();
            if (event->type() == QEvent::KeyPress)
                CopyReport();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TqzExceptionDialog::keyPressEvent(QKeyEvent *event)
{
    // Covers the case where the dialog itself, not a child, has the focus.
    if (event->key() == Qt::Key_C && (event->modifiers() & Qt::ControlModifier)) {
        CopyReport();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TqzExceptionDialog::CopyReport()
{
    // The copied text is the message, a blank line, then the details; a line end is added to the
    // message first when it lacks one.
    QString text = m_messageText;
    if (!text.endsWith(QStringLiteral("\r\n")))
        text += QStringLiteral("\r\n");
    text += QStringLiteral("\r\n") + DetailsText();
    QGuiApplication::clipboard()->setText(text);
    QApplication::beep();
}

void TqzExceptionDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this);
    QPainter painter(this);
    // The critical icon sits 15 pixels left of the message memo, at x 0 when the memo is too close
    // to the edge.
    painter.drawPixmap(ui->TextMemo->x() - size - 15 > 0 ? ui->TextMemo->x() - size - 15 : 0, ui->TextMemo->y(),
                       icon.pixmap(size, size));
}

void TqzExceptionDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Wrapping changes with the width, so the scroll-bar choice is remade on each resize.
    FitMessageScrollBar();
}

void TqzExceptionDialog::FitMessageScrollBar()
{
    QPlainTextEdit *memo = ui->TextMemo;
    const int lineHeight = QFontMetrics(memo->font()).boundingRect(QStringLiteral("Wg")).height();
    // The plain-text layout measures its document in lines.
    const qreal lines = memo->document()->documentLayout()->documentSize().height();
    memo->setVerticalScrollBarPolicy(lines * lineHeight > memo->viewport()->height() ? Qt::ScrollBarAlwaysOn
                                                                                     : Qt::ScrollBarAlwaysOff);
}

void TqzExceptionDialog::OkBtnClick()
{
    // The default starts the same program detached, with the same arguments minus the program
    // name.
    const TRestartStarter starter = g_starter ? g_starter : [](const QString &program, const QStringList &arguments) {
        return QProcess::startDetached(program, arguments);
    };
    starter(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    // The process ends without its normal shut-down: this run's work files go now.
    DeleteTempFiles();
    if (g_workFilesCleanup)
        g_workFilesCleanup();
    // A terminator, when set, takes the place of TerminateSelf(0).
    if (g_terminator)
        g_terminator();
    else
        TerminateSelf(0);
}

void TqzExceptionDialog::DetailsBtnClick()
{
    UpdateDetails(!m_detailsVisible);
}

void TqzExceptionDialog::UpdateDetails(bool show)
{
    if (show == m_detailsVisible)
        return;
    m_detailsVisible = show;
    QString caption = ui->DetailsBtn->text();
    // The arrows are stripped before adding new ones, so toggling twice gives back the same text:
    // "Details >>" becomes "<< Details" and back.
    caption.remove(QLatin1Char('<')).remove(QLatin1Char('>'));
    caption = caption.trimmed();
    ui->DetailsBtn->setText(show ? QStringLiteral("<< ") + caption : caption + QStringLiteral(" >>"));
    if (show) {
        ui->DetailsMemo->setVisible(true);
        // With the details shown, the height may range from the short height plus 100 pixels up to
        // the screen's height.
        setMinimumHeight(m_nonDetailsHeight + 100);
        const QScreen *screen = this->screen();
        setMaximumHeight(screen ? screen->geometry().height() : QWIDGETSIZE_MAX);
        resize(width(), m_fullClientHeight);
    } else {
        // The current height is remembered before shrinking, so showing the details again restores
        // it.
        m_fullClientHeight = height();
        // The short height runs to the bottom of the details bevel plus the layout's bottom
        // margin; it is measured while the memo is still visible and kept only the first time,
        // while m_nonDetailsHeight is 0.
        const int bevelBottom = ui->BevelDetails->geometry().bottom() + 1 + layout()->contentsMargins().bottom();
        ui->DetailsMemo->setVisible(false);
        if (m_nonDetailsHeight == 0)
            m_nonDetailsHeight = bevelBottom;
        setMinimumHeight(m_nonDetailsHeight);
        // Equal minimum and maximum fix the height while the details are hidden.
        setMaximumHeight(m_nonDetailsHeight);
        resize(width(), m_nonDetailsHeight);
    }
    ui->DetailsMemo->setEnabled(show);
}
