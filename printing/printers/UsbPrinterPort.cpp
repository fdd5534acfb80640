#include "UsbPrinterPort.h"

#include <stdexcept>

int TMemoryUsbPort::OpenUsb()
{
    ++OpenCount;
    return Present ? Handle : -1;
}

void TMemoryUsbPort::WriteUsb(int, const char *bytes, int count, int &written)
{
    WriteSizes.append(count);
    if (FailWrites)
        throw std::runtime_error("write failed");
    written = MaxPerWrite >= 0 && count > MaxPerWrite ? MaxPerWrite : count;
    Bytes.append(bytes, written);
}

void TMemoryUsbPort::CloseUsb(int handle)
{
    ClosedHandles.append(handle);
}
