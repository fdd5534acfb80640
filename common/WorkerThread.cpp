#include "WorkerThread.h"

#include "unt_ShareFunc.h"

#include <cstdio>
#include <mutex>

#include <pthread.h>

namespace {

std::mutex g_sinkLock;
TThreadFaultSink g_sink;

} // namespace

void SetThreadFaultSink(TThreadFaultSink sink)
{
    std::lock_guard<std::mutex> guard(g_sinkLock);
    g_sink = std::move(sink);
}

void RunThreadBody(const char *name, const std::function<void()> &body)
{
    char shortName[16] = {};
    std::snprintf(shortName, sizeof shortName, "%s", name);
    pthread_setname_np(pthread_self(), shortName);
    try {
        body();
    } catch (const EAbort &) {
    } catch (...) {
        TThreadFault fault;
        fault.Error = std::current_exception();
        fault.Stack = LastThrowStack();
        fault.ThreadId = CurrentThreadId();
        fault.ThreadName = QString::fromUtf8(shortName);
        TThreadFaultSink sink;
        {
            std::lock_guard<std::mutex> guard(g_sinkLock);
            sink = g_sink;
        }
        try {
            if (sink)
                sink(fault);
        } catch (...) {
        }
    }
}
