#pragma once
// A program-wide value that any thread may read while another replaces it. Instances are meant to
// be created once and never freed, so worker threads can still read them while the process ends.

#include <QMutex>

template <typename T>
class TSharedSetting
{
public:
    T Get() const
    {
        QMutexLocker locker(&m_lock);
        return m_value;
    }
    void Set(const T &value)
    {
        QMutexLocker locker(&m_lock);
        m_value = value;
    }

private:
    mutable QMutex m_lock;
    T m_value{};
};
