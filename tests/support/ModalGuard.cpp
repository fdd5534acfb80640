#include "ModalGuard.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTest>

#ifndef VQM_MODAL_WAIT_MS
#define VQM_MODAL_WAIT_MS 5000
#endif

namespace {

// Events that can answer a window: input (a test's clicks and keys among them), a queued call (a
// worker thread's news among them) or a socket's news. A window's own timers (a blinking cursor, a
// scrolling advert, a test's timer looking for another window) and what they move or paint answer
// nothing.
bool CanAnswer(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::Close:
    case QEvent::MetaCall:
    case QEvent::SockAct:
    case QEvent::SockClose:
        return true;
    default:
        return type >= QEvent::User;
    }
}

} // namespace

TModalGuard::TModalGuard(int waitMs, TReport report, QObject *parent)
    : QObject(parent)
    , m_wait(waitMs)
    , m_report(std::move(report))
{
    m_clock.start();
    QCoreApplication::instance()->installEventFilter(this);
    // The event loop asleep: waiting for an event, not working beside a window.
    if (auto *dispatcher = QAbstractEventDispatcher::instance()) {
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { m_asleepSince = m_clock.elapsed(); });
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] {
            if (m_asleepSince >= 0)
                m_asleep += m_clock.elapsed() - m_asleepSince;
            m_asleepSince = -1;
        });
    }
    connect(&m_timer, &QTimer::timeout, this, [this] { Look(); });
    m_timer.start(250);
}

TModalGuard::~TModalGuard()
{
    if (auto *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

QString TModalGuard::Message(const QWidget *window, int waitMs)
{
    return QStringLiteral("a modal window waited %1 s with nothing answering it: %2 “%3”")
        .arg(waitMs / 1000.0)
        .arg(QString::fromLatin1(window->metaObject()->className()), window->windowTitle());
}

bool TModalGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (CanAnswer(event->type()))
        m_answered = true;
    return QObject::eventFilter(watched, event);
}

void TModalGuard::Look()
{
    const qint64 now = m_clock.elapsed();
    QWidget *modal = QApplication::activeModalWidget();
    // Waiting since the last look: the same window on top, nothing that could answer it, and the
    // loop asleep most of the time (a loop that works beside the window is never asleep).
    const bool waiting = modal && modal == m_modal && !m_answered && 2 * m_asleep >= now - m_lastLook;
    if (!waiting) {
        m_modal = modal;
        m_idleSince = now;
    }
    m_lastLook = now;
    m_asleep = 0;
    m_answered = false;
    if (!modal || now - m_idleSince < m_wait)
        return;
    m_modal = nullptr;
    m_idleSince = now;
    m_report(Message(modal, m_wait));
    // Closed, whatever the window's own reject() would ask first, so that the test goes on.
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->QDialog::done(QDialog::Rejected);
    else if (!modal->close())
        modal->hide();
}

namespace {

// The guard of every Qt Test executable, from the start of its QApplication; the program's
// command-line tools and the logic tests have none.
void InstallModalGuard()
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    new TModalGuard(VQM_MODAL_WAIT_MS, [](const QString &message) {
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    }, app);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallModalGuard)
