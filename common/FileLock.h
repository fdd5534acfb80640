#pragma once
// The locks between the program's processes: two starts of one account, a run and the printing
// library of another. Each is a kernel lock (flock) on an open file or folder, which the kernel
// lets go when its process ends, however it ends: a run killed at any instant never makes a later
// one wait or fail, and nothing is guessed stale. Every lock of the program is taken here.

#include <QByteArray>
#include <QString>

namespace FileLock {

// Takes the exclusive lock on the open file or folder Fd. Wait: while another process (or another
// descriptor of this one) holds it, waits until it is let go, else fails at once with
// EWOULDBLOCK. A signal never cuts the wait short. 0 when had, else the errno.
int Take(int fd, bool wait);

// Whether Error, from Take, means that the file system keeps no locks (some network file systems).
bool Unsupported(int error);

} // namespace FileLock

// An exclusive lock held while the object lives (moved with it), let go when it is destroyed or
// its process ends.
class TFileLock
{
public:
    TFileLock() = default;
    // The lock of the lock file FileName, which is made when missing and left in place (it holds
    // nothing; a file of the account's is its alone, AppPath::IsAccountPath). Waits for a process
    // that holds it for at most TimeoutMs (negative: as long as it holds it). A file system without
    // locks gives the lock at once. Not held, with Reason, when the file cannot be opened or made,
    // or another process holds it past the time.
    explicit TFileLock(const QString &fileName, int timeoutMs = -1);
    // The lock of the folder Folder itself, which must be there; nothing is made on disk. Waits as
    // long as another process holds it.
    static TFileLock OnFolder(const QString &folder);
    // A lock that could not be had for Reason, told as a lock's is.
    static TFileLock NotHad(const QString &reason);

    ~TFileLock();
    TFileLock(TFileLock &&other) noexcept;
    TFileLock &operator=(TFileLock &&other) noexcept;
    TFileLock(const TFileLock &) = delete;
    TFileLock &operator=(const TFileLock &) = delete;

    bool Held() const { return m_held; }
    explicit operator bool() const { return m_held; }
    // Why it is not held: the file named and the reason, in the user's words.
    QString Reason() const { return m_reason; }

private:
    void Release();

    int m_fd = -1;
    bool m_held = false;
    QString m_reason;
};
