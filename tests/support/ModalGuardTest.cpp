// The guard against a modal window nothing answers: a dialog, a message box or a window with an
// event loop of its own, left waiting, is named and closed once the wait is over, whatever timers
// look at it; a window whose command works beside it, or that another thread's calls keep busy, is
// left alone however long it stays.

#include "ModalGuard.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>
#include <thread>

namespace {

constexpr int kWait = 1000;

} // namespace

class ModalGuardTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlyAWindowNothingAnswersIsClosedAndNamed();
};

void ModalGuardTest::onlyAWindowNothingAnswersIsClosedAndNamed()
{
    const struct {
        const char *what;
        std::function<void()> run; // returns once the window is closed
        QString named;             // empty: left alone
    } cases[] = {
        {"a dialog only a timer looking for another window sees",
         [] {
             QDialog dialog;
             dialog.setWindowTitle(QStringLiteral("选择彩票"));
             QTimer looking;
             QObject::connect(&looking, &QTimer::timeout, [] { (void)qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); });
             looking.start(10);
             QCOMPARE(dialog.exec(), int(QDialog::Rejected));
         },
         QStringLiteral("QDialog “选择彩票”")},
        {"a message box",
         [] {
             QMessageBox box(QMessageBox::Warning, QStringLiteral("提示"), QStringLiteral("对不起"), QMessageBox::Ok);
             box.exec();
         },
         QStringLiteral("QMessageBox “提示”")},
        {"a window with an event loop of its own",
         [] {
             auto *window = new QWidget;
             window->setWindowTitle(QStringLiteral("进度"));
             window->setWindowModality(Qt::ApplicationModal);
             window->setAttribute(Qt::WA_DeleteOnClose);
             QEventLoop loop;
             QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
             window->show();
             loop.exec();
         },
         QStringLiteral("QWidget “进度”")},
        {"a dialog over a command that works beside it",
         [] {
             QDialog dialog;
             dialog.setModal(true);
             dialog.show();
             QElapsedTimer clock;
             clock.start();
             while (clock.elapsed() < 3 * kWait) {
                 QThread::msleep(20);
                 QCoreApplication::processEvents();
             }
             QVERIFY(dialog.isVisible());
         },
         QString()},
        {"a dialog another thread's calls keep busy",
         [] {
             QDialog dialog;
             std::thread worker([&] {
                 for (int i = 0; i < 30; ++i) {
                     QThread::msleep(100);
                     QMetaObject::invokeMethod(&dialog, [&dialog] { dialog.setWindowTitle(QStringLiteral("进度")); },
                                               Qt::QueuedConnection);
                 }
                 QMetaObject::invokeMethod(&dialog, &QDialog::accept, Qt::QueuedConnection);
             });
             const int result = dialog.exec();
             worker.join();
             QCOMPARE(result, int(QDialog::Accepted));
         },
         QString()},
    };
    for (const auto &c : cases) {
        QStringList reports;
        TModalGuard guard(kWait, [&reports](const QString &message) { reports << message; });
        c.run();
        if (QTest::currentTestFailed())
            QFAIL(c.what);
        const QStringList expected =
            c.named.isEmpty() ? QStringList()
                              : QStringList{QStringLiteral("a modal window waited 1 s with nothing answering it: ") + c.named};
        QVERIFY2(reports == expected, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.what), reports.join(u'|'))));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
}

QTEST_MAIN(ModalGuardTest)
#include "ModalGuardTest.moc"
