#include "PrinterUtils.h"

#include "DbUserIni.h"

// ---------------------------------------------------------------------------------------------
// Thermal printer detection

TPrinterDetection ScanUsbPrinters(const QList<TUsbPrinterDevice> &devices,
                                  const std::function<int(const QString &key)> &widthOf)
{
    TPrinterDetection found;
    for (const TUsbPrinterDevice &device : devices) {
        found.Identity = UsbIdentityText(device);
        found.Path = device.DevicePath;
        found.Key = UsbKeyText(device.Vid, device.Pid);
        const int width = widthOf(found.Key);
        if (width == -1) {
            found.Key.clear();
            continue;
        }
        if (width == 80 || width == 72) {
            found.Is80mm = width == 80;
            found.Matched = true;
            break;
        }
        // Another width (a 58 mm printer) is reported but not taken for a known printer.
    }
    return found;
}

TXPrinter80mm::TXPrinter80mm(std::unique_ptr<IUsbDeviceSource> source, QObject *parent)
    : QObject(parent)
    , PortFactory([](const QString &identity) { return std::make_unique<TLibUsbPort>(identity); })
    , m_source(source ? std::move(source) : std::make_unique<TLibUsbDeviceSource>())
{
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, &TXPrinter80mm::DeviceChanged);
    connect(&m_poll, &QTimer::timeout, this, &TXPrinter80mm::Poll);
}

TXPrinter80mm::~TXPrinter80mm()
{
    // The source's thread ends here, before anything it calls goes; events it queued to this
    // object are dropped with it.
    m_source.reset();
}

void TXPrinter80mm::SetSettings(const TDbUserIniFile *ini)
{
    m_settings = ini;
}

void TXPrinter80mm::SetCallback(TCallback callback)
{
    m_callback = std::move(callback);
    Scan();
    if (m_watching || !m_callback)
        return;
    m_watching = true;
    if (!m_source->WatchChanges([this] { QMetaObject::invokeMethod(this, &TXPrinter80mm::OnSourceEvent, Qt::QueuedConnection); }))
        m_poll.start(PollMs);
}

void TXPrinter80mm::Scan()
{
    if (!m_callback)
        return;
    // A callback that runs the event loop (a message box, a wait) may let a device event in: its
    // scan follows this report instead of running inside it.
    if (m_reporting) {
        m_rescanPending = true;
        return;
    }
    do {
        m_rescanPending = false;
        Report(m_source->PrinterDevices());
    } while (m_rescanPending && m_callback);
}

void TXPrinter80mm::DeviceChanged()
{
    Scan();
}

void TXPrinter80mm::OnSourceEvent()
{
    if (!m_settle.isActive())
        m_settle.start(SettleMs);
}

void TXPrinter80mm::Poll()
{
    // Without events, a change is what the list shows: report it once, like an event would.
    if (!m_callback || m_reporting)
        return;
    if (m_source->PrinterDevices() != m_devices)
        Scan();
}

void TXPrinter80mm::Report(const QList<TUsbPrinterDevice> &devices)
{
    m_devices = devices;
    m_detected = ScanUsbPrinters(devices, [this](const QString &key) {
        return m_settings ? m_settings->ReadInteger(QStringLiteral("sys"), key, -1) : -1;
    });
    // A copy: the callback may set another.
    const TCallback callback = m_callback;
    m_reporting = true;
    try {
        callback(m_detected.Key, m_detected.Is80mm, m_detected.Identity, m_detected.Path);
    } catch (...) {
        m_reporting = false;
        throw;
    }
    m_reporting = false;
}

bool TXPrinter80mm::SendUsbBytes(const QByteArray &bytes)
{
    if (!m_detected.Matched || m_detected.Identity.isEmpty())
        return false;
    const std::unique_ptr<IUsbPrinterPort> port = PortFactory(m_detected.Identity);
    return ::SendUsbBytes(*port, bytes);
}

std::unique_ptr<IUsbPrinterPort> TXPrinter80mm::PrinterPort() const
{
    // Without a listed printer the scan's values are those of the last printer-class device.
    if (m_detected.Identity.isEmpty())
        return std::make_unique<TNoUsbPrinter>();
    return PortFactory(m_detected.Identity);
}
