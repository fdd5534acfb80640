#pragma once
// For window tests: presses Cancel on every progress window the moment it lets events through,
// for as long as the object lives. Header-only; needs Qt Widgets and the progress window.

#include "ProgressForm.h"

#include <QApplication>
#include <QTimer>

#include <functional>

class CancelProgress
{
public:
    // When, if given, holds the presses back until it answers true.
    explicit CancelProgress(std::function<bool()> when = {})
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, when] {
            if (when && !when())
                return;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *progress = qobject_cast<TfrmProgress *>(w);
                    progress && progress->isVisible() && !progress->Cancelled()) {
                    progress->Cancel();
                    ++m_pressed;
                }
        });
        m_timer.start(0);
    }

    // How often a progress window not yet cancelled was cancelled.
    int Pressed() const { return m_pressed; }

private:
    QTimer m_timer;
    int m_pressed = 0;
};
