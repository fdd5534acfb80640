/*
 * Opens a printer device node only after lstat shows an acceptable type and path, then checks with
 * fstat that the opened descriptor is that same device and inode. Writes loop over a non-blocking
 * descriptor and wait with poll for up to TimeoutMs whenever the device would block. One FIFO
 * path, held in a process-wide static, can pass as a device.
 */
#include "KernelPrinterDevice.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Empty until SetTestSink runs, and while empty no FIFO is accepted.
QString &TestSink()
{
    static QString sink;
    return sink;
}

bool Acceptable(const QString &path, const struct stat &st)
{
    if (S_ISCHR(st.st_mode))
        return path.startsWith(QStringLiteral("/dev/usb/")) && !path.contains(QStringLiteral("/../"));
    return S_ISFIFO(st.st_mode) && !TestSink().isEmpty() && path == TestSink();
}

} // namespace

void TPrtWrite::SetTestSink(const QString &fifoPath)
{
    TestSink() = fifoPath;
}

TPrtWrite::~TPrtWrite()
{
    TPrtWrite::Close();
}

void TPrtWrite::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool TPrtWrite::Open(const QString &path)
{
    // An earlier descriptor is closed first, so a failed Open leaves the object closed.
    Close();
    const QByteArray name = path.toLocal8Bit();
    struct stat st {};
    if (path.isEmpty() || ::lstat(name.constData(), &st) != 0 || !Acceptable(path, st))
        return false;
    // O_NOFOLLOW and the second look at the opened file close the gap between the check and
    // the open.
    // Not blocking, so that a printer that stops taking bytes cannot hold a write for ever.
    const int fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || opened.st_dev != st.st_dev || opened.st_ino != st.st_ino
        || !Acceptable(path, opened)) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

int TPrtWrite::Write(const char *bytes, int count)
{
    if (m_fd < 0)
        return -1;
    int done = 0;
    // Example: count 100, the first write takes 60, the next one starts at bytes + 60 with 40
    // left.
    while (done < count) {
        const ssize_t n = ::write(m_fd, bytes + done, static_cast<size_t>(count - done));
        if (n > 0) {
            done += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // A zero return falls through to poll like EAGAIN does; any other error ends the write.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return done > 0 ? done : -1;
        pollfd ready {m_fd, POLLOUT, 0};
        const int r = ::poll(&ready, 1, TimeoutMs);
        if (r < 0 && errno == EINTR)
            continue;
        // poll gives 0 at the time-out; the bytes already taken are reported rather than -1.
        if (r <= 0 || !(ready.revents & POLLOUT))
            return done > 0 ? done : -1;
    }
    return done;
}
