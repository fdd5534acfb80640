/*
 * Funnels every exception a command lets out into PresentException: RunGuarded wraps a command,
 * WireCommand wraps an action's trigger in RunGuarded, and TGuardedApplication::notify wraps each
 * event delivery. PresentException then drops EAbort, shows what IsNoFault accepts in the warning
 * box, and hands anything else to the presenter kept in a function-local static.
 */
#include "CommandGuard.h"

#include "FileIO.h"
#include "unt_ShareFunc.h"

#include <QAction>

namespace {

TExceptionPresenter &Presenter()
{
    // A function-local static exists on first use, whatever order the other static objects are
    // initialised in.
    static TExceptionPresenter presenter;
    return presenter;
}

} // namespace

void SetExceptionPresenter(TExceptionPresenter presenter)
{
    Presenter() = std::move(presenter);
}

QString ExceptionText(std::exception_ptr error)
{
    try {
        // Rethrowing is the only way to see inside an exception_ptr; anything not derived from
        // std::exception has no text, so a general message is used.
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("程序发生未知错误。");
    }
}

bool IsNoFault(std::exception_ptr error)
{
    // A null pointer carries no exception, so it is not reported as no-fault.
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const EUserRequestError &) {
        return true;
    } catch (const FileIO::EFileError &) {
        return true;
    } catch (const TNoFault &) {
        return true;
    } catch (...) {
        return false;
    }
}

void PresentException(std::exception_ptr error)
{
    if (!error)
        return;
    try {
        std::rethrow_exception(error);
    } catch (const EAbort &) {
        return;
    } catch (...) {
        // Anything else is told below.
    }
    // Neither the box nor the presenter may end the program.
    try {
        // An empty presenter, whether none was installed or it was cleared with nullptr, also
        // falls back to the warning box.
        if (IsNoFault(error) || !Presenter())
            TShareFunc::ShowWarning(ExceptionText(error));
        else
            Presenter()(error);
    } catch (...) {
        // The last resort has failed to speak; there is no one left to tell.
    }
}

void RunGuarded(const std::function<void()> &command)
{
    try {
        command();
    } catch (...) {
        PresentException(std::current_exception());
    }
}

void WireCommand(QAction *action, std::function<void()> command)
{
    Q_ASSERT(action);
    action->setEnabled(true);
    // The action is the context object, so the connection ends when the action is destroyed.
    QObject::connect(action, &QAction::triggered, action, [command = std::move(command)] { RunGuarded(command); });
}

QAction *WireCommand(const QObject *owner, const QString &name, std::function<void()> command)
{
    auto *action = owner->findChild<QAction *>(name);
    // qFatal does not return, so the pointer returned below is never null.
    if (!action)
        qFatal("no command named %s", qPrintable(name));
    WireCommand(action, std::move(command));
    return action;
}

TGuardedApplication::TGuardedApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool TGuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        PresentException(std::current_exception());
        // Returning false tells Qt that the event was not handled.
        return false;
    }
}
