#include "UiHandOver.h"

#include <QMetaObject>

TUiHandOver::TUiHandOver(QObject *target)
    : m_target(target)
{
}

std::shared_ptr<TUiHandOver> TUiHandOver::Create(QObject *target)
{
    std::shared_ptr<TUiHandOver> handOver(new TUiHandOver(target));
    const std::weak_ptr<TUiHandOver> weak = handOver;
    // Runs inside the target's destructor, before Qt discards the events still queued for it.
    QObject::connect(target, &QObject::destroyed, [weak] {
        if (const auto alive = weak.lock())
            alive->Close();
    });
    return handOver;
}

bool TUiHandOver::Post(std::function<void()> call)
{
    // Holding the lock keeps the target alive while the call is queued; once queued, Qt drops it
    // if the target goes before it runs.
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_target)
        return false;
    return QMetaObject::invokeMethod(m_target, std::move(call), Qt::QueuedConnection);
}

void TUiHandOver::Close()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_target = nullptr;
}
