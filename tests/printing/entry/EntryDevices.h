#pragma once
// USB printers a test attaches to the thermal printer's detection: a fixed list of devices, the
// known 80 mm printer of the test table, and a port that hands its writes to a port in memory.

#include "UsbPrinterPort.h"

#include <functional>

class TFixedDevices : public IUsbDeviceSource
{
public:
    explicit TFixedDevices(QList<TUsbPrinterDevice> devices) : m_devices(std::move(devices)) {}
    QList<TUsbPrinterDevice> PrinterDevices() override { return m_devices; }
    bool WatchChanges(std::function<void()>) override { return true; }

private:
    QList<TUsbPrinterDevice> m_devices;
};

// "VID_0FE6&PID_811E", 80 mm in the test tables.
inline TUsbPrinterDevice KnownPrinter(const QString &devicePath = QString())
{
    TUsbPrinterDevice printer;
    printer.Vid = 0x0FE6;
    printer.Pid = 0x811E;
    printer.Serial = QStringLiteral("SN1");
    printer.PortPath = QStringLiteral("1-4");
    printer.Interface = 0;
    printer.OutEndpoint = 2;
    printer.DevicePath = devicePath;
    return printer;
}

struct TForwardPort : IUsbPrinterPort
{
    explicit TForwardPort(TMemoryUsbPort &port) : Port(port) {}
    int OpenUsb() override { return Port.OpenUsb(); }
    void WriteUsb(int h, const char *b, int n, int &w) override { Port.WriteUsb(h, b, n, w); }
    void CloseUsb(int h) override { Port.CloseUsb(h); }
    TMemoryUsbPort &Port;
};
