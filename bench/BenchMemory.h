#pragma once
// The peak resident memory of a stretch of a benchmark: the kernel's high-water mark is reset
// before the stretch and read after it, so what earlier benchmarks of the process used does not
// count.

#include <QByteArray>
#include <QFile>

#include <sys/resource.h>

// False when the kernel does not let the mark be reset (the process peak is read then).
inline bool ResetPeakResident()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// The peak resident memory since the last reset, in megabytes.
inline double PeakResidentSinceResetMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}
