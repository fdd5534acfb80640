#pragma once
// The one way a command is wired and run. Whatever a command does not handle itself never leaves
// it: EAbort ends the command without a word; a request the user cannot have done as asked
// (EUserRequestError), a file the system refuses (FileIO::EFileError: a full disk, a file
// without access) and whatever else IsNoFault accepts are told in the warning box; any other
// exception is a fault and goes to the application's one presenter (the system's warning box
// unless another is installed), and the window stays as it was. TGuardedApplication applies the
// same rule to every event as the last resort, so an exception never ends the program once it runs.

#include <QApplication>
#include <QString>

#include <cstddef>
#include <exception>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

class QAction;
class QObject;

// Shows a fault to the user; never called with EAbort or what IsNoFault accepts.
using TExceptionPresenter = std::function<void(std::exception_ptr error)>;
// Installs the presenter; an empty one restores the warning box.
void SetExceptionPresenter(TExceptionPresenter presenter);
// Tells the user of Error: EAbort is dropped silently, what IsNoFault accepts shown in the warning
// box, anything else handed to the presenter.
void PresentException(std::exception_ptr error);
// True when Error is no fault of the program: the user's request cannot be done as asked
// (EUserRequestError), the system refused a file (FileIO::EFileError), or the exception says so
// itself (TNoFault: a data file found damaged). None is worth an error report; the user needs
// only its text.
bool IsNoFault(std::exception_ptr error);
// The exception's own text (its what(), read as UTF-8), or a general one for anything else.
QString ExceptionText(std::exception_ptr error);

// Runs Command; an exception it raises is presented instead of leaving it.
void RunGuarded(const std::function<void()> &command);

// Wires Action to Command, run guarded on every trigger, and enables the action.
void WireCommand(QAction *action, std::function<void()> command);
// The same for the action named Name among Owner's children; returns it. A missing action is a
// programming error and stops the program at once.
QAction *WireCommand(const QObject *owner, const QString &name, std::function<void()> command);

namespace GuardDetail {

template <typename Slot, typename Tuple, std::size_t... I>
constexpr bool TakesFirst(std::index_sequence<I...>)
{
    return std::is_invocable_v<Slot &, std::tuple_element_t<I, Tuple>...>;
}

// Calls Slot with as many of the signal's leading arguments as it takes, as Qt itself does.
template <std::size_t N, typename Slot, typename Tuple>
void CallWithLeading(Slot &slot, Tuple &args)
{
    if constexpr (TakesFirst<Slot, Tuple>(std::make_index_sequence<N>{})) {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            std::invoke(slot, std::get<I>(args)...);
        }(std::make_index_sequence<N>{});
    } else {
        static_assert(N > 0, "the slot cannot take the signal's arguments");
        if constexpr (N > 0)
            CallWithLeading<N - 1>(slot, args);
    }
}

} // namespace GuardDetail

// Connects Signal to Slot (a callable, or a member function of Receiver) like QObject::connect,
// but every call of the slot runs guarded: a slot that fails shows its warning and the window
// goes on, instead of an exception passing through Qt's signal code.
template <typename Sender, typename Signal, typename Receiver, typename Slot>
QMetaObject::Connection ConnectGuarded(const Sender *sender, Signal signal, Receiver *receiver, Slot slot,
                                       Qt::ConnectionType type = Qt::AutoConnection)
{
    auto call = [&] {
        if constexpr (std::is_member_function_pointer_v<Slot>)
            return std::bind_front(slot, receiver);
        else
            return std::move(slot);
    }();
    return QObject::connect(sender, signal, receiver, [call = std::move(call)](auto &&...args) mutable -> void {
        RunGuarded([&] {
            auto leading = std::forward_as_tuple(args...);
            GuardDetail::CallWithLeading<sizeof...(args)>(call, leading);
        });
    }, type);
}

class TGuardedApplication : public QApplication
{
public:
    TGuardedApplication(int &argc, char **argv);
    // Delivers the event; an exception escaping its handler is presented and the event counts as
    // not handled.
    bool notify(QObject *receiver, QEvent *event) override;
};
