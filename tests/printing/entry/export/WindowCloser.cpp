// Loaded into the C host beside the printing library: once the library makes its application
// object, a timer closes every modal window as soon as it shows.

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace {

void StartCloser()
{
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, timer, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    timer->start();
}

} // namespace

extern "C" __attribute__((visibility("default"))) void InstallWindowCloser()
{
    // Runs inside the application object's constructor, whoever makes it.
    qAddPreRoutine(StartCloser);
}
