#pragma once
// The progress report of every long operation, with the cancel its loops poll. The window
// (ui/ProgressForm.h) and the headless report below implement the same interface; a caller holds
// it through a shared pointer and lets it go to close the window.

#include <QString>

#include <atomic>
#include <functional>

class IProgress
{
public:
    virtual ~IProgress() = default;

    virtual void SetMax(int value) = 0;
    virtual int GetMax() const = 0;
    virtual void SetInfo(const QString &text) = 0;
    virtual void Show() = 0;
    virtual void Refresh() = 0;
    // Position 0 shows the report and clears the cancel; reaching the maximum with AutoHide hides
    // it. The window lets the user's Cancel through while the caller's loop runs.
    virtual void SetPosition(int position, bool autoHide = false) = 0;
    virtual int GetPosition() const = 0;
    virtual void ShowAnimation(bool on) = 0;

    // Set by the Cancel button (or Escape) of the progress window, or by Cancel(); the loops given
    // this report stop when they see it. Cleared by SetPosition(0, ...) or by a caller before its
    // loop. A worker thread may read it while the window thread sets it.
    bool Cancelled() const { return m_cancelled.load(); }
    void Cancel() { m_cancelled = true; }
    void ClearCancel() { m_cancelled = false; }
    // For work that polls the cancel where the report itself must not be touched (another thread).
    const std::atomic<bool> &CancelFlag() const { return m_cancelled; }

private:
    std::atomic<bool> m_cancelled{false};
};

// A progress report without a window, for logic run outside the window layer and for tests: it
// keeps what it was told and follows the same rules for visibility and the cancel.
class THeadlessProgress : public IProgress
{
public:
    void SetMax(int value) override { m_max = value; }
    int GetMax() const override { return m_max; }
    void SetInfo(const QString &text) override { m_info = text; }
    void Show() override { m_visible = true; }
    void Refresh() override {}
    void SetPosition(int position, bool autoHide = false) override;
    int GetPosition() const override { return m_position; }
    void ShowAnimation(bool) override {}

    QString Info() const { return m_info; }
    bool IsVisible() const { return m_visible; }

private:
    int m_max = 100;
    int m_position = 0;
    QString m_info;
    bool m_visible = false;
};

// A long step inside an operation that shows a progress report (a filter's preparation before its
// run) reports through the report its thread has in scope: only that thread's code sees it, so a
// copy prepared on a worker thread reports nothing and never touches the window.
class TProgressScope
{
public:
    explicit TProgressScope(IProgress *progress);
    ~TProgressScope();
    TProgressScope(const TProgressScope &) = delete;
    TProgressScope &operator=(const TProgressScope &) = delete;

private:
    IProgress *m_previous;
};

// Done of Total of a long step: moves the report in scope (the window lets the user's Cancel
// through) and answers whether to go on: False once the user cancelled. Without a report in scope
// it always goes on.
bool ProgressStep(qint64 done, qint64 total);
// Whether the user cancelled the report in scope (False without one).
bool ProgressScopeCancelled();

// Runs Prepare, a long step of a run (a filter set's preparation, with long 交集 lists), with
// Progress (may be null) in scope: the report, already shown by the run, moves on a scale of its
// own and is back at the run's scale and position afterwards, and the user's cancel reaches the
// step. False once the user cancelled, whether Prepare saw it or not: the run then ends as
// cancelled, before a position of its own clears the cancel.
bool PrepareUnderProgress(IProgress *progress, const std::function<void()> &prepare);
