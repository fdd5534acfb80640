#pragma once
// The thermal printer's port, as the printing library calls it: open the attached printer, write
// bytes to it, close it. A write hands over everything, or reports what it did hand over when its
// time-out ends; it never hangs.

#include <QByteArray>
#include <QList>

class IUsbPrinterPort
{
public:
    virtual ~IUsbPrinterPort() = default;
    // A handle of the attached printer, -1 when there is none.
    virtual int OpenUsb() = 0;
    // Sends count bytes; written receives the number of bytes sent.
    virtual void WriteUsb(int handle, const char *bytes, int count, int &written) = 0;
    virtual void CloseUsb(int handle) = 0;
};

// A port in memory: records every write, and can stand for a missing printer, a printer that
// takes only part of a write, or one whose writes fail.
class TMemoryUsbPort : public IUsbPrinterPort
{
public:
    int OpenUsb() override;
    void WriteUsb(int handle, const char *bytes, int count, int &written) override;
    void CloseUsb(int handle) override;

    // Everything written, and the size of each write in order.
    QByteArray Bytes;
    QList<int> WriteSizes;
    int OpenCount = 0;
    QList<int> ClosedHandles;

    bool Present = true;        // OpenUsb finds a printer
    int MaxPerWrite = -1;       // more than this is not taken in one write (-1: no limit)
    bool FailWrites = false;    // writes raise an error
    static constexpr int Handle = 7;
};
