#include "Progress.h"

std::atomic<bool> ProgressCancelled{false};

void THeadlessProgress::SetPosition(int position, bool autoHide)
{
    m_position = position;
    if (position == 0) {
        m_visible = true;
        ProgressCancelled = false;
    } else if (position == m_max && autoHide) {
        m_visible = false;
    }
}
