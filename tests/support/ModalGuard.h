#pragma once
// For window tests: a modal window (a dialog's exec(), a message box, a window with an event loop
// of its own) left waiting with nothing answering it fails its test within seconds instead of
// holding the run until its time limit. Every Qt Test executable has one guard from the start of
// its QApplication (ModalGuard.cpp); the failure names the window's class and title, and the
// window is closed so that the test goes on.
//
// Waiting means: the same modal window on top, the event loop asleep most of the time, and no event
// came that could answer it (input, a queued call, a socket's news): timers and what they move or
// paint answer nothing. A window a test's timer answers within the wait, or one over a command
// that works beside it (a progress window over a worker thread), is never taken for one waiting.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class TModalGuard : public QObject
{
public:
    using TReport = std::function<void(const QString &message)>;

    // Report receives the message once for each window found waiting WaitMs ms.
    TModalGuard(int waitMs, TReport report, QObject *parent = nullptr);
    ~TModalGuard() override;

    // The failure's text for Window.
    static QString Message(const QWidget *window, int waitMs);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Look();

    int m_wait;
    TReport m_report;
    QTimer m_timer;
    QElapsedTimer m_clock;
    QPointer<QWidget> m_modal; // the window on top since m_idleSince
    qint64 m_idleSince = 0;
    qint64 m_lastLook = 0;
    qint64 m_asleep = 0;       // ms the event loop slept since the last look
    qint64 m_asleepSince = -1; // when it went to sleep; -1: awake
    bool m_answered = false;   // an event that could answer a window came since the last look
};
