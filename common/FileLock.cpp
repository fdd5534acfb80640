#include "FileLock.h"

#include "FileIO.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace FileLock {

int Take(int fd, bool wait)
{
    const int operation = LOCK_EX | (wait ? 0 : LOCK_NB);
    for (;;) {
        if (::flock(fd, operation) == 0)
            return 0;
        if (errno != EINTR)
            return errno;
    }
}

bool Unsupported(int error)
{
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL;
}

} // namespace FileLock

namespace {

// How often a lock with a limited wait is tried again while another process holds it.
constexpr int kRetryMs = 10;

QString Shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

TFileLock::TFileLock(const QString &fileName, int timeoutMs)
{
    const QByteArray name = QFile::encodeName(fileName);
    m_fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        m_reason = QStringLiteral("无法建立锁文件“%1”：%2").arg(Shown(fileName), FileIO::SystemErrorText(errno));
        return;
    }
    // One an earlier version made open to others is closed again.
    FileIO::KeepAccountPathPrivate(fileName);
    const QDeadlineTimer deadline(timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs));
    int error = FileLock::Take(m_fd, timeoutMs < 0);
    while (error == EWOULDBLOCK && !deadline.hasExpired()) {
        QThread::msleep(kRetryMs);
        error = FileLock::Take(m_fd, false);
    }
    if (error == 0 || FileLock::Unsupported(error)) {
        m_held = true;
        return;
    }
    m_reason = error == EWOULDBLOCK
                   ? QStringLiteral("锁文件“%1”被另一个正在运行的程序占用，等待 %2 秒后仍未释放")
                         .arg(Shown(fileName))
                         .arg(timeoutMs / 1000.0)
                   : QStringLiteral("无法锁定文件“%1”：%2").arg(Shown(fileName), FileIO::SystemErrorText(error));
    Release();
}

TFileLock TFileLock::OnFolder(const QString &folder)
{
    TFileLock lock;
    lock.m_fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int error = lock.m_fd < 0 ? errno : FileLock::Take(lock.m_fd, true);
    if (error == 0 || FileLock::Unsupported(error)) {
        lock.m_held = true;
        return lock;
    }
    lock.m_reason = QStringLiteral("无法锁定文件夹“%1”：%2").arg(Shown(folder), FileIO::SystemErrorText(error));
    lock.Release();
    return lock;
}

TFileLock TFileLock::NotHad(const QString &reason)
{
    TFileLock lock;
    lock.m_reason = reason;
    return lock;
}

TFileLock::~TFileLock()
{
    Release();
}

TFileLock::TFileLock(TFileLock &&other) noexcept
    : m_fd(other.m_fd), m_held(other.m_held), m_reason(std::move(other.m_reason))
{
    other.m_fd = -1;
    other.m_held = false;
}

TFileLock &TFileLock::operator=(TFileLock &&other) noexcept
{
    if (this != &other) {
        Release();
        m_fd = other.m_fd;
        m_held = other.m_held;
        m_reason = std::move(other.m_reason);
        other.m_fd = -1;
        other.m_held = false;
    }
    return *this;
}

void TFileLock::Release()
{
    // Closing the only descriptor of the file lets the lock go.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_held = false;
}
