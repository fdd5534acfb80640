#include "Progress.h"

#include <algorithm>

void THeadlessProgress::SetPosition(int position, bool autoHide)
{
    m_position = position;
    if (position == 0) {
        m_visible = true;
        ClearCancel();
    } else if (position == m_max && autoHide) {
        m_visible = false;
    }
}

namespace {
thread_local IProgress *g_scopeProgress = nullptr;
} // namespace

TProgressScope::TProgressScope(IProgress *progress)
    : m_previous(g_scopeProgress)
{
    g_scopeProgress = progress;
}

TProgressScope::~TProgressScope()
{
    g_scopeProgress = m_previous;
}

bool ProgressStep(qint64 done, qint64 total)
{
    IProgress *progress = g_scopeProgress;
    if (!progress)
        return true;
    const int max = std::max(progress->GetMax(), 2);
    // Never 0 (that position restarts the report and clears the cancel) nor the maximum.
    const qint64 at = total > 0 ? done * max / total : 0;
    progress->SetPosition(int(std::clamp<qint64>(at, 1, max - 1)));
    return !progress->Cancelled();
}

bool ProgressScopeCancelled()
{
    return g_scopeProgress && g_scopeProgress->Cancelled();
}

bool PrepareUnderProgress(IProgress *progress, const std::function<void()> &prepare)
{
    // Fine enough for a bar, coarse enough for ProgressStep's division.
    constexpr int kPrepareScale = 1000;
    if (!progress) {
        prepare();
        return true;
    }
    const int max = progress->GetMax();
    const int position = progress->GetPosition();
    progress->SetMax(kPrepareScale);
    {
        const TProgressScope scope(progress);
        prepare();
    }
    const bool cancelled = progress->Cancelled();
    // Back on the run's scale; position 0 stays untouched, as setting it clears the cancel.
    progress->SetMax(max);
    if (position > 0)
        progress->SetPosition(position);
    return !cancelled;
}
