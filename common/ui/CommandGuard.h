#pragma once
// The one way a command is wired and run. Whatever a command does not handle itself never leaves
// it: EAbort ends the command without a word; any other exception goes to the application's one
// presenter (the system's warning box unless another is installed), and the window stays as it
// was. TGuardedApplication applies the same rule to every event as the last resort, so an
// exception never ends the program once it runs.

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>

class QAction;
class QObject;

// Shows an exception to the user; never called with EAbort.
using TExceptionPresenter = std::function<void(std::exception_ptr error)>;
// Installs the presenter; an empty one restores the warning box.
void SetExceptionPresenter(TExceptionPresenter presenter);
// Hands Error to the presenter; EAbort is dropped silently.
void PresentException(std::exception_ptr error);
// The exception's own text (its what(), read as UTF-8), or a general one for anything else.
QString ExceptionText(std::exception_ptr error);

// Runs Command; an exception it raises is presented instead of leaving it.
void RunGuarded(const std::function<void()> &command);

// Wires Action to Command, run guarded on every trigger, and enables the action.
void WireCommand(QAction *action, std::function<void()> command);
// The same for the action named Name among Owner's children; returns it. A missing action is a
// programming error and stops the program at once.
QAction *WireCommand(const QObject *owner, const QString &name, std::function<void()> command);

class TGuardedApplication : public QApplication
{
public:
    TGuardedApplication(int &argc, char **argv);
    // Delivers the event; an exception escaping its handler is presented and the event counts as
    // not handled.
    bool notify(QObject *receiver, QEvent *event) override;
};
