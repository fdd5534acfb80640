#pragma once
// The splash window: a borderless 510 × 262 picture in the middle of the screen that closes
// itself 3000 ms after it was created (at the first tick the event loop handles) and is freed.

#include <QWidget>

class QLabel;
class QTimer;

class TfrmSplash : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *parent = nullptr);

    // Closes the window.
    void Timer1Timer();

private:
    void FormCreate();

    QLabel *Image1 = nullptr;
    QTimer *Timer1 = nullptr;
};
