#pragma once
// Where an exception came from. The moment the handlers catch an exception its throwing frames
// are gone, so every throw of the process records its call stack in a slot of the throwing
// thread; the error report reads it from there. Also the thread ids and names the report lists.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// A call stack as raw return addresses, innermost first, with the time it was taken.
struct TStackList {
    QDateTime Generated;
    std::vector<quintptr> Frames;
    bool IsEmpty() const { return Frames.empty(); }
};

// The stack of the latest throw on the calling thread (empty when it threw nothing yet).
TStackList LastThrowStack();
// The calling thread's stack here, without this routine's own frame.
TStackList CurrentStack();
// One line per frame: virtual address, module, function with its offset, and source line where
// debug information tells it.
QStringList StackListLines(const TStackList &stack);
// The address the exception was thrown at: the first frame of the throw, 0 when none was recorded.
quintptr ThrowAddress(const TStackList &stack);

// Kernel thread ids: the calling thread's, and the main thread's (the process id).
qint64 CurrentThreadId();
qint64 MainThreadId();
// The thread's name as the system keeps it ("" when the thread is gone).
QString ThreadName(qint64 threadId);

struct TThreadEntry {
    qint64 Id = 0;
    QString Name;
};
// Every thread of the process, in ascending id order.
QList<TThreadEntry> ProcessThreads();
