#pragma once
// The one way a worker thread runs its body: whatever escapes it is caught on that thread and
// handed, with the stack of its throw and the thread's id and name, to the sink the program
// installs (the exception dialog, on the user-interface thread). Without a sink it is dropped, so
// a worker never ends the process.

#include "ThrowTrace.h"

#include <QString>

#include <exception>
#include <functional>

struct TThreadFault {
    std::exception_ptr Error;
    TStackList Stack; // where it was thrown
    qint64 ThreadId = 0;
    QString ThreadName;
};

// Called on the worker thread; must hand the fault over, not show it there.
using TThreadFaultSink = std::function<void(const TThreadFault &fault)>;
// An empty sink drops faults again.
void SetThreadFaultSink(TThreadFaultSink sink);

// Names the calling thread Name (the system keeps 15 bytes) and runs Body; an exception escaping it
// goes to the sink. EAbort ends the body without a word.
void RunThreadBody(const char *name, const std::function<void()> &body);

// Runs Body on a thread of its own named Name and waits for it on the calling thread, which
// meanwhile handles its events and calls Tick every few milliseconds: the windows stay live (a
// progress window's Cancel is seen) however long Body takes, and Tick may show Body's progress.
// Body learns of a cancel from what it shares with Tick or from the cancel flag of the progress
// report (IProgress::CancelFlag); the wait ends when Body returns. Whatever Body raises is raised again here.
void RunBesideEventLoop(const char *name, const std::function<void()> &body, const std::function<void()> &tick = {});
