#include "ThrowTrace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <typeinfo>

#include <cxxabi.h>

#include <dlfcn.h>
#include <execinfo.h>
#include <sys/syscall.h>
#include <unistd.h>

#define BACKWARD_HAS_DW 1
#include <backward.hpp>

namespace {

constexpr int kMaxFrames = 64;
// Room for the frames above the recording routine's caller: the routine's own and any that a
// sanitizer's interceptor of backtrace() adds.
constexpr int kOwnFrames = 8;

// Plain data only: the slot is written inside the runtime's throw, where nothing may allocate or
// raise (a std::bad_alloc is thrown that way too).
struct TThrowSlot {
    timespec Time;
    int Count;
    void *Frames[kMaxFrames];
};

thread_local TThrowSlot t_lastThrow;
thread_local bool t_recording = false;

using TCxaThrow = void (*)(void *, std::type_info *, void (*)(void *));

TCxaThrow RealThrow()
{
    static const TCxaThrow real = reinterpret_cast<TCxaThrow>(dlsym(RTLD_NEXT, "__cxa_throw"));
    return real;
}

// The unwinder library is loaded on the first backtrace; that must not happen inside a throw.
[[gnu::constructor]] void PrepareBacktrace()
{
    void *frame[1];
    backtrace(frame, 1);
    RealThrow();
}

// The index of the frame that returns to Caller (found by address, so frames that others add
// above it do not shift the stack); 0 when no frame does.
int CallerFrame(void *const *frames, int count, const void *caller)
{
    for (int i = 0; i < count; ++i)
        if (frames[i] == caller)
            return i;
    return 0;
}

TStackList ToStackList(void *const *frames, int count, const timespec &time)
{
    TStackList list;
    list.Generated = QDateTime::fromMSecsSinceEpoch(qint64(time.tv_sec) * 1000 + time.tv_nsec / 1000000);
    for (int i = 0; i < count; ++i)
        list.Frames.push_back(reinterpret_cast<quintptr>(frames[i]));
    return list;
}

} // namespace

// The C++ runtime's throw entry: records where the exception is thrown, then throws it. It stays
// inside the module that links it (the program, not the printing library), so it sees the throws
// of the program's own code.
namespace __cxxabiv1 {
extern "C" [[gnu::noinline]] void __cxa_throw(void *object, std::type_info *type, void (*destroy)(void *))
{
    if (!t_recording) {
        t_recording = true;
        clock_gettime(CLOCK_REALTIME, &t_lastThrow.Time);
        void *frames[kOwnFrames + kMaxFrames];
        const int count = backtrace(frames, kOwnFrames + kMaxFrames);
        // The stack starts at the code that threw.
        const int first = CallerFrame(frames, count, __builtin_return_address(0));
        t_lastThrow.Count = std::min(count - first, kMaxFrames);
        std::copy(frames + first, frames + first + t_lastThrow.Count, t_lastThrow.Frames);
        t_recording = false;
    }
    const TCxaThrow real = RealThrow();
    if (!real)
        std::abort();
    real(object, type, destroy);
    __builtin_unreachable();
}
} // namespace __cxxabiv1

TStackList LastThrowStack()
{
    return ToStackList(t_lastThrow.Frames, t_lastThrow.Count, t_lastThrow.Time);
}

[[gnu::noinline]] TStackList CurrentStack()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    void *frames[kOwnFrames + kMaxFrames];
    const int count = backtrace(frames, kOwnFrames + kMaxFrames);
    // The stack starts at the caller.
    const int first = CallerFrame(frames, count, __builtin_return_address(0));
    return ToStackList(frames + first, std::min(count - first, kMaxFrames), now);
}

QStringList StackListLines(const TStackList &stack)
{
    QStringList lines;
    backward::TraceResolver resolver;
    for (std::size_t i = 0; i < stack.Frames.size(); ++i) {
        const quintptr address = stack.Frames[i];
        // A return address points past its call: look up the call itself.
        backward::ResolvedTrace trace(backward::Trace(reinterpret_cast<void *>(address - 1), i));
        trace = resolver.resolve(trace);
        QString line = QStringLiteral("[%1] ").arg(address, 16, 16, QLatin1Char('0'));
        const QString module = QFileInfo(QString::fromStdString(trace.object_filename)).fileName();
        line += module.isEmpty() ? QStringLiteral("?") : module;
        Dl_info info{};
        if (dladdr(reinterpret_cast<void *>(address - 1), &info) && info.dli_fbase)
            line += QStringLiteral(" +0x%1").arg(address - reinterpret_cast<quintptr>(info.dli_fbase), 0, 16);
        if (!trace.object_function.empty())
            line += QLatin1Char(' ') + QString::fromStdString(trace.object_function);
        if (!trace.source.filename.empty())
            line += QStringLiteral(" (%1:%2)")
                        .arg(QFileInfo(QString::fromStdString(trace.source.filename)).fileName())
                        .arg(trace.source.line);
        lines.append(line);
    }
    return lines;
}

quintptr ThrowAddress(const TStackList &stack)
{
    return stack.Frames.empty() ? 0 : stack.Frames.front();
}

qint64 CurrentThreadId()
{
    return static_cast<qint64>(syscall(SYS_gettid));
}

qint64 MainThreadId()
{
    return static_cast<qint64>(getpid());
}

QString ThreadName(qint64 threadId)
{
    QFile file(QStringLiteral("/proc/self/task/%1/comm").arg(threadId));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll()).trimmed();
}

QList<TThreadEntry> ProcessThreads()
{
    QList<TThreadEntry> threads;
    const QStringList names = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        bool ok = false;
        const qint64 id = name.toLongLong(&ok);
        if (ok)
            threads.append({id, ThreadName(id)});
    }
    std::sort(threads.begin(), threads.end(), [](const TThreadEntry &a, const TThreadEntry &b) { return a.Id < b.Id; });
    return threads;
}
