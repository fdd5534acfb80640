#pragma once
// For window tests: presses Cancel on every progress window the moment it lets events through,
// for as long as the object lives. Header-only; needs Qt Widgets and the progress window.

#include "ProgressForm.h"

#include <QApplication>
#include <QTimer>

class CancelProgress
{
public:
    CancelProgress()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *progress = qobject_cast<TfrmProgress *>(w); progress && progress->isVisible())
                    progress->Cancel();
        });
        m_timer.start(0);
    }

private:
    QTimer m_timer;
};
