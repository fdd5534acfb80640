#pragma once
// For window tests: acts on the next modal dialog of class T once it is up (its exec() is running),
// then lets the caller's code that opens it continue. Header-only; needs Qt Widgets.

#include <QApplication>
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
