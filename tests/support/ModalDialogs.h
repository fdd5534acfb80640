#pragma once
// For window tests: acts on the next modal dialog of class T once it is up (its exec() is running),
// then lets the caller's code that opens it continue; or on each one while a scope lasts
// (TModalAnswers). Header-only; needs Qt Widgets.

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// The wait gives up after 10 s: a dialog's first showing (a file dialog reading its folder, on a
// machine busy with other tests) can take seconds, and one never answered hangs its test.
template <typename T = QWidget>
void WhenModal(std::function<void(T *)> act, int attempts = 1000)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    auto left = std::make_shared<int>(attempts);
    QObject::connect(timer, &QTimer::timeout, [timer, act, left] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (dialog || --*left <= 0) {
            timer->stop();
            timer->deleteLater();
        }
        if (dialog)
            act(dialog);
    });
    timer->start();
}

template <typename T>
T *Child(const QObject *parent, const char *name)
{
    return parent->findChild<T *>(QString::fromLatin1(name));
}

// While it lives, answers every modal dialog of class T that comes up with Act, once each, and
// counts them: for a command that may or may not open one (a test of it saying there is nothing to
// work on), nothing is left waiting for a later dialog once the command has returned. Act must
// close the dialog.
template <typename T>
class TModalAnswers
{
public:
    explicit TModalAnswers(std::function<void(T *)> act)
        : m_act(std::move(act))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
            if (!dialog || dialog == m_answered)
                return;
            m_answered = dialog;
            ++m_count;
            m_act(dialog);
        });
        m_timer.start(10);
    }
    TModalAnswers(const TModalAnswers &) = delete;
    TModalAnswers &operator=(const TModalAnswers &) = delete;

    // How many dialogs came up.
    int Count() const { return m_count; }

private:
    std::function<void(T *)> m_act;
    QTimer m_timer;
    QPointer<T> m_answered;
    int m_count = 0;
};
