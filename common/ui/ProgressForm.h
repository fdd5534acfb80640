#pragma once
// The progress window of every long operation: caption "进度条", a text, a bar and "取消".
// Modal while it is shown, so the only thing the user can do during the operation is cancel it.
// The caller's loop drives it through IProgress; the window goes away with the last reference.

#include "Progress.h"

#include <QDialog>
#include <QElapsedTimer>

#include <functional>
#include <memory>

namespace Ui {
class frmProgress;
}

class TfrmProgress : public QDialog, public IProgress
{
    Q_OBJECT
public:
    TfrmProgress();
    ~TfrmProgress() override;

    void SetMax(int value) override;
    int GetMax() const override;
    void SetInfo(const QString &text) override;
    void Show() override;
    void Refresh() override;
    // Pending window events are handled at most every few hundredths of a second (and always at
    // position 0 and at the end), so a loop that reports often stays fast.
    void SetPosition(int position, bool autoHide = false) override;
    int GetPosition() const override;
    // The busy indicator (a bar that runs without end) in place of the bar and Cancel, or back.
    void ShowAnimation(bool on) override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override; // Escape presses Cancel

private Q_SLOTS:
    void btnCancelClick();

private:
    void ProcessPending();
    void StopAnimation();

    std::unique_ptr<Ui::frmProgress> ui;
    int m_position = 0;
    QElapsedTimer m_sinceEvents;
};

// A new hidden progress window without owner; its interface is the only reference.
std::shared_ptr<IProgress> CreateProgressDialog();

// Runs Exchanges, HTTP requests, off the window thread (RunExchangesBesideEventLoop) under a new
// progress window showing Info: the windows stay live however slowly the server answers. False
// when the user pressed "取消", which ends the requests at once.
bool RunExchangesUnderProgress(const char *name, const QString &info, const std::function<void()> &exchanges);
