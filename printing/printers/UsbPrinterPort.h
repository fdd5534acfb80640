#pragma once
// The thermal printer's port, as the printing library calls it: open the attached printer, write
// bytes to it, close it. A write hands over everything, or reports what it did hand over when its
// time-out ends; it never hangs.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>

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

// One printer-class (7) interface of an attached USB device, as the port sees it.
struct TUsbPrinterDevice
{
    quint16 Vid = 0;
    quint16 Pid = 0;
    QString Serial;      // empty when the device has none
    QString PortPath;    // bus and port chain, e.g. "1-4.2": stable while the cable stays put
    int Interface = -1;
    int OutEndpoint = -1; // the interface's bulk OUT endpoint, -1 when it has none
    QString DevicePath;  // "/dev/usb/lpN" while the kernel's printer driver holds it, else empty

    bool operator==(const TUsbPrinterDevice &) const = default;
};

// A printer port without a printer: a job on it falls back to the kernel device path.
class TNoUsbPrinter : public IUsbPrinterPort
{
public:
    int OpenUsb() override { return -1; }
    void WriteUsb(int handle, const char *bytes, int count, int &written) override;
    void CloseUsb(int) override {}
};

// "VID_xxxx&PID_yyyy", upper-case hexadecimal: the key "xp80.ini" is written with.
QString UsbKeyText(quint16 vid, quint16 pid);
// "USB\VID_xxxx&PID_yyyy\<serial, else the port path>": the same on every re-plugging, so the
// user store can key a printer's records with it.
QString UsbIdentityText(const TUsbPrinterDevice &device);
// The index of the device to write to: the one with this identity (any printer when identity is
// empty), and only one that has a bulk OUT endpoint; -1 when none fits.
int ChooseUsbPrinter(const QList<TUsbPrinterDevice> &devices, const QString &identity);

// The kernel printer devices under SysRoot ("/sys"): "<port path>:<interface>" to "/dev/usb/lpN",
// for every usbmisc device "lpN" bound to a USB interface.
QMap<QString, QString> KernelPrinterNodes(const QString &sysRoot = QStringLiteral("/sys"));
// The "<port path>:<interface>" of a USB interface's sysfs name ("1-4.2:1.0" gives "1-4.2:0");
// empty for a name of another form.
QString InterfaceKeyOfSysName(const QString &name);

// The real port. It opens only the printer with the given identity (any printer when empty):
// through its kernel device when the kernel's printer driver holds it and the user may write
// there, else over libusb-1.0, detaching the kernel driver while it holds the interface. Writes
// loop until their time-out. Without a printer, or without the right to it, OpenUsb gives -1.
class TLibUsbPort : public IUsbPrinterPort
{
public:
    explicit TLibUsbPort(QString identity = QString());
    ~TLibUsbPort() override;

    int OpenUsb() override;
    void WriteUsb(int handle, const char *bytes, int count, int &written) override;
    void CloseUsb(int handle) override;

    int TimeoutMs = 5000;

private:
    struct TState;
    TState *m_state;
    QString m_identity;
};

// Where printer detection learns which printer-class devices are attached, and when that changes.
class IUsbDeviceSource
{
public:
    virtual ~IUsbDeviceSource() = default;
    virtual QList<TUsbPrinterDevice> PrinterDevices() = 0;
    // From now until the source is destroyed, Changed runs (on a thread of the source's own)
    // after USB devices arrive or leave. False when the system cannot tell: the caller polls.
    virtual bool WatchChanges(std::function<void()> changed) = 0;
};

// The devices libusb sees, with its hot-plug events on a small event thread.
class TLibUsbDeviceSource : public IUsbDeviceSource
{
public:
    TLibUsbDeviceSource();
    ~TLibUsbDeviceSource() override;
    TLibUsbDeviceSource(const TLibUsbDeviceSource &) = delete;
    TLibUsbDeviceSource &operator=(const TLibUsbDeviceSource &) = delete;

    QList<TUsbPrinterDevice> PrinterDevices() override;
    bool WatchChanges(std::function<void()> changed) override;

private:
    struct TState;
    TState *m_state;
};

// One printer command in one write: open, write, close. False, nothing sent, without a printer;
// false as well when the printer took none of the bytes or the write failed.
bool SendUsbBytes(IUsbPrinterPort &port, const QByteArray &bytes);
