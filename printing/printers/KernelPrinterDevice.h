#pragma once
// Raw writing to the thermal printer's kernel device, the fall-back when the USB port finds no
// printer but detection saw one bound to the kernel's printer driver.

#include <QString>

class TPrtWrite
{
public:
    TPrtWrite() = default;
    virtual ~TPrtWrite();
    TPrtWrite(const TPrtWrite &) = delete;
    TPrtWrite &operator=(const TPrtWrite &) = delete;

    virtual void Close();
    // Opens an existing printer device for reading and writing. Only a character device under
    // /dev/usb/ is taken, never through a symbolic link: the path comes from outside.
    virtual bool Open(const QString &path);
    // The bytes written (-1 on a fault, or when the device took nothing for TimeoutMs); a device
    // that stops taking bytes half-way gives the count it took by then.
    virtual int Write(const char *bytes, int count);

    int TimeoutMs = 5000;

    // Tests only: one FIFO the test made is taken in place of a printer device.
    static void SetTestSink(const QString &fifoPath);

private:
    int m_fd = -1;
};
