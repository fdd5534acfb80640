#pragma once
// The program's exception dialog. A fault that escapes a command, an event handler or a worker
// thread ends here (what is no fault of the program, IsNoFault: a request the user cannot have
// done, a file the system refused or found damaged, gets the warning box instead): a short
// Chinese message with a restart button, and behind it a technical report
// (exception and its stack, threads, system, modules, focused controls) that is built once the
// window is on screen. With the maker's API host configured the report goes there only when the
// user ticks "发送错误报告"; the tick is remembered, so a user who once said yes sends the next
// report as soon as it is built.

#include "WorkerThread.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>

namespace Ui {
class qzExceptionDialog;
}

// Installs the handlers (the command guard's presenter, the worker threads' sink and the
// terminate handler); does nothing when already installed. The last start-up step of the program.
void InstallExceptionHandler();
// Undoes InstallExceptionHandler; at the end of the program.
void RemoveExceptionHandler();

class TqzExceptionDialog : public QDialog
{
    Q_OBJECT
public:
    // Seams: how the modal dialog is run (default: exec), how the program is started again and how
    // this process ends (default: TerminateSelf).
    using TDialogRunner = std::function<void(TqzExceptionDialog &dialog)>;
    using TRestartStarter = std::function<bool(const QString &program, const QStringList &arguments)>;
    using TTerminator = std::function<void()>;
    static void SetDialogRunner(TDialogRunner runner);
    static void SetRestartHooks(TRestartStarter starter, TTerminator terminator);
    // The work files of this run beyond the listed ones (TempFileNames), deleted before a restart.
    static void SetWorkFilesCleanup(std::function<void()> cleanup);

    // The handler of exceptions that reach the application's top level on the main thread.
    static void ApplicationException(QObject *sender, std::exception_ptr error);
    // The handler of a worker thread's exception, on the main thread.
    static void ThreadException(const TThreadFault &info);
    // Shows the dialog for Error modally and returns when it is closed.
    static void PresentException(std::exception_ptr error, const TThreadFault *threadInfo);
    // The dialog on screen, or none.
    static TqzExceptionDialog *Current();
    // The user's last answer to "发送错误报告": "SYSTEM"/"SendErrorReport" of the program INI
    // (no until the user once said yes); without a program INI, this run's answer.
    static bool ReportConsent();
    static void SetReportConsent(bool send);

    ~TqzExceptionDialog() override;

    virtual int ReportWidth() const { return 78; }
    virtual QChar ReportRuleChar() const { return QLatin1Char('-'); }

    QString MessageText() const;
    QString DetailsText() const; // CR LF line breaks
    bool ReportDone() const { return m_reportDone; }
    bool DetailsVisible() const { return m_detailsVisible; }
    // A post of the report is under way.
    bool Sending() const { return m_sending; }

Q_SIGNALS:
    // A post of the report begins: at most once a report, and only once the user agreed.
    void PostingReport();

protected:
    explicit TqzExceptionDialog(QWidget *parent = nullptr);

    virtual void BeforeReport();
    virtual void AfterReport();
    virtual void BuildReport();

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void customEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

public Q_SLOTS:
    void OkBtnClick();
    void SendBtnClick();
    void DetailsBtnClick();

private:
    void FormCreate();
    void WriteReport();
    void FitMessageScrollBar();
    void UpdateDetails(bool show);
    QString RuleLine() const;
    void AddDetails(const QStringList &lines);
    void CopyReport();
    void chkSendReportToggled(bool checked);
    void SendFinished(const QString &failure);

    std::unique_ptr<Ui::qzExceptionDialog> ui;
    bool m_detailsVisible = true;
    qint64 m_threadId = 0;
    QPointer<QWidget> m_activeControl;
    int m_nonDetailsHeight = 0;
    int m_fullClientHeight = 0;
    bool m_fromThread = false;
    TStackList m_throwStack;
    bool m_reportDone = false;
    bool m_sending = false;
    bool m_sent = false;
    QString m_messageText;     // CR LF line breaks
    QStringList m_detailLines; // the report, line by line
};
