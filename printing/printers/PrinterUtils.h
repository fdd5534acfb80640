#pragma once
// The detection of the attached thermal printer (the kernel's writer a print job falls back to
// when the USB port finds no printer is in KernelPrinterDevice.h).

#include "KernelPrinterDevice.h"
#include "UsbPrinterPort.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

// ---------------------------------------------------------------------------------------------
// Thermal printer detection

class TDbUserIniFile;

// What a scan of the attached printer-class devices found: the values of the last device it
// examined, and whether the printer table named that device's paper (80 or 72 mm).
struct TPrinterDetection
{
    QString Key;         // "VID_xxxx&PID_yyyy"; empty when the last device is not in the table
    bool Is80mm = false;
    QString Identity;
    QString Path;        // "/dev/usb/lpN" while the kernel's printer driver holds it
    bool Matched = false; // the table gave 80 or 72: a printer the raster pages are made for

    bool operator==(const TPrinterDetection &) const = default;
};

// Walks the devices in order: a device the table lacks (WidthOf gives -1) clears the key and the
// walk goes on; 80 or 72 stops it; any other width keeps the key and goes on.
TPrinterDetection ScanUsbPrinters(const QList<TUsbPrinterDevice> &devices,
                                  const std::function<int(const QString &key)> &widthOf);

// Finds the attached thermal printer and tells the print window, at once and after every change
// of the USB devices. Lives on the user-interface thread: the device source's events are queued to
// it, and the scans and the callback run there.
class TXPrinter80mm : public QObject
{
    Q_OBJECT
public:
    // (VID/PID text, is80mm, identity text, device path) of the last device examined.
    using TCallback = std::function<void(const QString &key, bool is80mm, const QString &identity, const QString &path)>;
    using TPortFactory = std::function<std::unique_ptr<IUsbPrinterPort>(const QString &identity)>;

    // Without a source, the USB devices libusb sees.
    explicit TXPrinter80mm(std::unique_ptr<IUsbDeviceSource> source = nullptr, QObject *parent = nullptr);
    ~TXPrinter80mm() override;

    // The printer table: logical file "xp80.ini", section "sys", key = VID/PID text, value the
    // paper width. The caller keeps it alive while this object lives.
    void SetSettings(const TDbUserIniFile *ini);
    // Scans at once, then after every device change; with hot-plug events from the source, or by
    // looking every PollMs where the system gives none.
    void SetCallback(TCallback callback);
    // Nothing without a callback.
    void Scan();
    // The devices changed: rescan and report.
    void DeviceChanged();

    const TPrinterDetection &Detected() const { return m_detected; }
    // A printer command for the printer the last scan matched with 80 or 72, to that printer
    // only: False, nothing sent, when there is none or it took nothing.
    bool SendUsbBytes(const QByteArray &bytes);
    // The port a print job opens: the printer the last scan found, whether the table lists it or
    // not (the table names only its paper and what detection reports). With none found, a port
    // without a printer, so the job falls back to the kernel device detection reported.
    std::unique_ptr<IUsbPrinterPort> PrinterPort() const;
    // The paper of the printer a job prints on: the table's width for a listed printer, else the
    // width the user chose.
    bool PaperIs80mm(bool chosen80mm) const { return m_detected.Matched ? m_detected.Is80mm : chosen80mm; }

    // Makes the port for an identity (the libusb port unless a test sets another).
    TPortFactory PortFactory;
    // Events come in bursts and the kernel's printer driver binds a moment after the device
    // arrives: one rescan after the events have settled this long.
    int SettleMs = 1000;
    int PollMs = 3000;

private:
    void OnSourceEvent();
    void Poll();
    void Report(const QList<TUsbPrinterDevice> &devices);

    std::unique_ptr<IUsbDeviceSource> m_source;
    const TDbUserIniFile *m_settings = nullptr;
    TCallback m_callback;
    TPrinterDetection m_detected;
    QList<TUsbPrinterDevice> m_devices;
    bool m_watching = false;
    bool m_reporting = false;
    bool m_rescanPending = false;
    QTimer m_settle;
    QTimer m_poll;
};
