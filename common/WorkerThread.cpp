#include "WorkerThread.h"

#include "unt_ShareFunc.h"

#include <QCoreApplication>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include <pthread.h>

namespace {

std::mutex g_sinkLock;
TThreadFaultSink g_sink;

// Names the calling thread; the system keeps 15 bytes of the name. Returns the name kept.
QString NameThisThread(const char *name)
{
    char shortName[16] = {};
    std::snprintf(shortName, sizeof shortName, "%s", name);
    pthread_setname_np(pthread_self(), shortName);
    return QString::fromUtf8(shortName);
}

} // namespace

void SetThreadFaultSink(TThreadFaultSink sink)
{
    std::lock_guard<std::mutex> guard(g_sinkLock);
    g_sink = std::move(sink);
}

void RunThreadBody(const char *name, const std::function<void()> &body)
{
    const QString threadName = NameThisThread(name);
    try {
        body();
    } catch (const EAbort &) {
        // A cancelled thread ends quietly, as a cancelled command does.
    } catch (...) {
        TThreadFault fault;
        fault.Error = std::current_exception();
        fault.Stack = LastThrowStack();
        fault.ThreadId = CurrentThreadId();
        fault.ThreadName = threadName;
        TThreadFaultSink sink;
        {
            std::lock_guard<std::mutex> guard(g_sinkLock);
            sink = g_sink;
        }
        try {
            if (sink)
                sink(fault);
        } catch (...) {
            // The sink is the report itself; a thread end has no one else to tell.
        }
    }
}

void RunBesideEventLoop(const char *name, const std::function<void()> &body, const std::function<void()> &tick)
{
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    std::exception_ptr error;
    std::thread worker([&] {
        NameThisThread(name);
        try {
            body();
        } catch (...) {
            error = std::current_exception();
        }
        std::lock_guard<std::mutex> guard(lock);
        done = true;
        ended.notify_all();
    });
    for (;;) {
        {
            std::unique_lock<std::mutex> guard(lock);
            if (ended.wait_for(guard, std::chrono::milliseconds(25), [&] { return done; }))
                break;
        }
        if (tick)
            tick();
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    worker.join();
    if (error)
        std::rethrow_exception(error);
}
