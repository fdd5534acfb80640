#pragma once
// Hands the result of a detached worker thread to an object on its own (user-interface) thread.
// The object may go at any moment: whatever is handed over after that, or is still queued when
// it goes, is dropped, so a thread never needs to be waited for.

#include <QObject>

#include <functional>
#include <memory>
#include <mutex>

class TUiHandOver
{
public:
    // Target's destruction closes the hand-over.
    static std::shared_ptr<TUiHandOver> Create(QObject *target);

    // Queues Call on the target's thread; false, Call dropped, once the target is gone.
    bool Post(std::function<void()> call);

private:
    explicit TUiHandOver(QObject *target);
    void Close();

    std::mutex m_lock;
    QObject *m_target;
};
