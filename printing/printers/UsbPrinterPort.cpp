/*
 * Enumerates the printer-class USB interfaces through libusb and joins each to the kernel's
 * /dev/usb/lpN node by a "<port path>:<interface>" key read from sysfs. ChooseUsbPrinter then
 * picks one by identity. TLibUsbPort opens the chosen interface through its kernel node when that
 * works, else claims it over libusb. TLibUsbDeviceSource turns libusb hot-plug events, handled on
 * its own thread, into the Changed callback. SendUsbBytes wraps one open, write and close, and
 * turns every exception into false.
 */
#include "UsbPrinterPort.h"

#include <stdexcept>

int TMemoryUsbPort::OpenUsb()
{
    ++OpenCount;
    return Present ? Handle : -1;
}

// The requested size is recorded even for a failing write. Example: MaxPerWrite 3, count 5 gives
// written 3, and only the first 3 bytes are kept.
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

// ---------------------------------------------------------------------------------------------
// Printer-class devices and the libusb port

#include "KernelPrinterDevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <memory>
#include <thread>

#include <libusb.h>

QString UsbKeyText(quint16 vid, quint16 pid)
{
    // The field width of 4 pads with '0'. Example: vid 0x1a, pid 0x2b3 gives "VID_001A&PID_02B3".
    return QStringLiteral("VID_%1&PID_%2")
        .arg(vid, 4, 16, QLatin1Char('0'))
        .arg(pid, 4, 16, QLatin1Char('0'))
        .toUpper();
}

QString UsbIdentityText(const TUsbPrinterDevice &device)
{
    // A blank or all-space serial gives way to the port path, e.g. "USB\VID_001A&PID_02B3\1-4.2".
    const QString tail = device.Serial.trimmed().isEmpty() ? device.PortPath : device.Serial.trimmed();
    return QStringLiteral("USB\\") + UsbKeyText(device.Vid, device.Pid) + QLatin1Char('\\') + tail;
}

int ChooseUsbPrinter(const QList<TUsbPrinterDevice> &devices, const QString &identity)
{
    // The first fitting device in list order wins, so with an empty identity the earliest
    // interface that has an OUT endpoint is taken.
    for (int i = 0; i < devices.size(); ++i) {
        if (devices[i].OutEndpoint < 0)
            continue;
        if (identity.isEmpty() || UsbIdentityText(devices[i]) == identity)
            return i;
    }
    return -1;
}

void TNoUsbPrinter::WriteUsb(int, const char *, int, int &written)
{
    // written is set before the throw, so a caller that catches it sees nothing sent.
    written = 0;
    throw std::runtime_error("no printer");
}

QString InterfaceKeyOfSysName(const QString &name)
{
    static const QRegularExpression form(QStringLiteral("^(\\d+-\\d+(?:\\.\\d+)*):\\d+\\.(\\d+)$"));
    const QRegularExpressionMatch m = form.match(name);
    // The configuration number is dropped and toInt strips leading zeros from the interface
    // number: "1-4:1.01" gives "1-4:1".
    return m.hasMatch() ? m.captured(1) + QLatin1Char(':') + QString::number(m.captured(2).toInt()) : QString();
}

QMap<QString, QString> KernelPrinterNodes(const QString &sysRoot)
{
    static const QRegularExpression lp(QStringLiteral("^lp\\d+$"));
    QMap<QString, QString> nodes;
    const QString classDir = sysRoot + QStringLiteral("/class/usbmisc");
    const QStringList names = QDir(classDir).entryList(QDir::Dirs | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        if (!lp.match(name).hasMatch())
            continue;
        // "device" links to the USB interface the driver is bound to.
        const QString target = QFileInfo(classDir + u'/' + name + QStringLiteral("/device")).canonicalFilePath();
        // canonicalFilePath is empty when the link does not resolve, and such entries are skipped.
        const QString key = InterfaceKeyOfSysName(QFileInfo(target).fileName());
        if (!target.isEmpty() && !key.isEmpty())
            nodes.insert(key, QStringLiteral("/dev/usb/") + name);
    }
    return nodes;
}

namespace {

constexpr int PrinterClass = 7;
// The only handle TLibUsbPort hands out; WriteUsb rejects any other and CloseUsb ignores it.
constexpr int PortHandle = 1;

QString PortPathOf(libusb_device *dev)
{
    uint8_t ports[8];
    // A negative count (an error) skips the loop and leaves only the bus number. Ports {4, 2} on
    // bus 1 give "1-4.2", the form sysfs names use.
    const int n = libusb_get_port_numbers(dev, ports, 8);
    QString path = QString::number(libusb_get_bus_number(dev));
    for (int i = 0; i < n; ++i)
        path += (i == 0 ? QLatin1Char('-') : QLatin1Char('.')) + QString::number(ports[i]);
    return path;
}

// The serial number as the kernel shows it: readable without the right to open the device, so
// the identity does not change with the user's access.
QString SerialOf(const QString &portPath)
{
    QFile f(QStringLiteral("/sys/bus/usb/devices/") + portPath + QStringLiteral("/serial"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll()).trimmed();
}

// The printer-class interfaces of one device, appended with their libusb device.
void AddPrinterInterfaces(libusb_device *dev, const QMap<QString, QString> &nodes, QList<TUsbPrinterDevice> &out,
                          QList<libusb_device *> &devs)
{
    libusb_device_descriptor desc {};
    if (libusb_get_device_descriptor(dev, &desc) != 0)
        return;
    libusb_config_descriptor *config = nullptr;
    // The active configuration is tried first and configuration index 0 second; when both fail,
    // the device adds nothing.
    if (libusb_get_active_config_descriptor(dev, &config) != 0
        && libusb_get_config_descriptor(dev, 0, &config) != 0)
        return;
    const QString portPath = PortPathOf(dev);
    for (int i = 0; i < config->bNumInterfaces; ++i) {
        const libusb_interface &itf = config->interface[i];
        // Only the first alternate setting of each interface is examined.
        if (itf.num_altsetting < 1 || itf.altsetting[0].bInterfaceClass != PrinterClass)
            continue;
        const libusb_interface_descriptor &alt = itf.altsetting[0];
        TUsbPrinterDevice d;
        d.Vid = desc.idVendor;
        d.Pid = desc.idProduct;
        d.PortPath = portPath;
        d.Serial = SerialOf(portPath);
        d.Interface = alt.bInterfaceNumber;
        // Same key form as KernelPrinterNodes; no bound driver gives an empty DevicePath.
        d.DevicePath = nodes.value(portPath + QLatin1Char(':') + QString::number(d.Interface));
        // The first bulk OUT endpoint is kept; with none, OutEndpoint stays -1 and
        // ChooseUsbPrinter passes the interface over.
        for (int e = 0; e < alt.bNumEndpoints; ++e) {
            const libusb_endpoint_descriptor &ep = alt.endpoint[e];
            if ((ep.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) == LIBUSB_TRANSFER_TYPE_BULK
                && (ep.bEndpointAddress & LIBUSB_ENDPOINT_DIR_MASK) == LIBUSB_ENDPOINT_OUT) {
                d.OutEndpoint = ep.bEndpointAddress;
                break;
            }
        }
        out.append(d);
        // Devs runs parallel to Found, so index i of both names the same interface; a device with
        // two printer interfaces appears twice.
        devs.append(dev);
    }
    libusb_free_config_descriptor(config);
}

// The printer-class interfaces attached now, each with its libusb device, valid while this lives.
struct TPrinterList
{
    explicit TPrinterList(libusb_context *context)
    {
        // Without a context or a device list, Found stays empty and the destructor frees nothing.
        if (!context || libusb_get_device_list(context, &List) < 0) {
            List = nullptr;
            return;
        }
        const QMap<QString, QString> nodes = KernelPrinterNodes();
        for (libusb_device **d = List; *d; ++d)
            AddPrinterInterfaces(*d, nodes, Found, Devs);
    }
    ~TPrinterList()
    {
        if (List)
            libusb_free_device_list(List, 1);
    }
    TPrinterList(const TPrinterList &) = delete;
    TPrinterList &operator=(const TPrinterList &) = delete;

    libusb_device **List = nullptr;
    QList<TUsbPrinterDevice> Found;
    QList<libusb_device *> Devs;
};

} // namespace

struct TLibUsbPort::TState
{
    libusb_context *Context = nullptr;
    libusb_device_handle *Handle = nullptr;
    int Interface = -1;
    int OutEndpoint = -1;
    std::unique_ptr<TPrtWrite> Kernel; // the kernel device, when the printer was opened there
};

TLibUsbPort::TLibUsbPort(QString identity)
    : m_state(new TState)
    , m_identity(std::move(identity))
{
    // A null context makes TPrinterList find nothing, so OpenUsb then gives -1.
    if (libusb_init(&m_state->Context) != 0)
        m_state->Context = nullptr;
}

TLibUsbPort::~TLibUsbPort()
{
    // Runs before libusb_exit, because the handle belongs to this context.
    CloseUsb(PortHandle);
    if (m_state->Context)
        libusb_exit(m_state->Context);
    delete m_state;
}

int TLibUsbPort::OpenUsb()
{
    // A second OpenUsb drops the earlier connection before choosing again.
    CloseUsb(PortHandle);
    TPrinterList printers(m_state->Context);
    const int pick = ChooseUsbPrinter(printers.Found, m_identity);
    if (pick < 0)
        return -1;
    const TUsbPrinterDevice &chosen = printers.Found[pick];
    // The kernel's printer driver holds it: write there and leave the driver be.
    if (!chosen.DevicePath.isEmpty()) {
        auto kernel = std::make_unique<TPrtWrite>();
        kernel->TimeoutMs = TimeoutMs;
        // When the kernel node will not open (no right to it, or the path check fails), the libusb
        // path below is tried.
        if (kernel->Open(chosen.DevicePath)) {
            m_state->Kernel = std::move(kernel);
            return PortHandle;
        }
    }
    libusb_device_handle *h = nullptr;
    // Without the right to the device the open fails: no printer, as when none is attached.
    if (libusb_open(printers.Devs[pick], &h) != 0)
        return -1;
    // Lets the claim succeed while the kernel driver is bound to the interface.
    libusb_set_auto_detach_kernel_driver(h, 1);
    if (libusb_claim_interface(h, chosen.Interface) != 0) {
        libusb_close(h);
        return -1;
    }
    // The state is filled in only after the claim succeeded, so a failure leaves the port closed.
    m_state->Handle = h;
    m_state->Interface = chosen.Interface;
    m_state->OutEndpoint = chosen.OutEndpoint;
    return PortHandle;
}

void TLibUsbPort::WriteUsb(int handle, const char *bytes, int count, int &written)
{
    written = 0;
    // A partial count from the kernel writer is returned without an error; only -1 throws.
    if (handle == PortHandle && m_state->Kernel) {
        const int n = m_state->Kernel->Write(bytes, count);
        if (n < 0)
            throw std::runtime_error("printer device write failed");
        written = n;
        return;
    }
    if (handle != PortHandle || !m_state->Handle)
        throw std::runtime_error("printer not open");
    // libusb_bulk_transfer takes a non-const buffer.
    auto *data = reinterpret_cast<unsigned char *>(const_cast<char *>(bytes));
    // written adds every chunk, including one sent by a failing transfer. Example: count 100, 60
    // sent before a time-out, so the loop goes on; the next transfer sends 0 and times out, so the
    // call returns with written 60.
    while (written < count) {
        int sent = 0;
        const int rc = libusb_bulk_transfer(m_state->Handle, static_cast<unsigned char>(m_state->OutEndpoint),
                                            data + written, count - written, &sent, static_cast<unsigned>(TimeoutMs));
        written += sent;
        if (rc == LIBUSB_SUCCESS)
            continue;
        // A time-out that moved some bytes reports them; one that moved none, or a fault, fails.
        if (rc == LIBUSB_ERROR_TIMEOUT && sent > 0)
            continue;
        if (written > 0 && rc == LIBUSB_ERROR_TIMEOUT)
            return;
        // A fault after some bytes still throws, with written holding the count sent before it.
        throw std::runtime_error(libusb_error_name(rc));
    }
}

void TLibUsbPort::CloseUsb(int handle)
{
    if (handle != PortHandle)
        return;
    // The kernel writer's destructor closes its descriptor.
    m_state->Kernel.reset();
    if (!m_state->Handle)
        return;
    libusb_release_interface(m_state->Handle, m_state->Interface);
    libusb_close(m_state->Handle); // the kernel driver is bound again
    m_state->Handle = nullptr;
}

// ---------------------------------------------------------------------------------------------
// The device source and its hot-plug thread

struct TLibUsbDeviceSource::TState
{
    libusb_context *Context = nullptr;
    libusb_hotplug_callback_handle Callback = 0;
    bool Registered = false;
    std::function<void()> Changed;
    std::atomic<bool> Stop {false};
    std::thread Events;

    // Runs on the event thread, from inside libusb's event handling.
    static int LIBUSB_CALL OnHotplug(libusb_context *, libusb_device *, libusb_hotplug_event, void *user)
    {
        static_cast<TState *>(user)->Changed();
        return 0; // stay registered
    }
};

TLibUsbDeviceSource::TLibUsbDeviceSource()
    : m_state(new TState)
{
    if (libusb_init(&m_state->Context) != 0)
        m_state->Context = nullptr;
}

TLibUsbDeviceSource::~TLibUsbDeviceSource()
{
    // Stop is set first so that the loop ends at its next check, within about 250 ms.
    m_state->Stop = true;
    if (m_state->Registered)
        libusb_hotplug_deregister_callback(m_state->Context, m_state->Callback); // wakes the thread
    if (m_state->Events.joinable())
        m_state->Events.join();
    if (m_state->Context)
        libusb_exit(m_state->Context);
    delete m_state;
}

QList<TUsbPrinterDevice> TLibUsbDeviceSource::PrinterDevices()
{
    return TPrinterList(m_state->Context).Found;
}

bool TLibUsbDeviceSource::WatchChanges(std::function<void()> changed)
{
    // One registration per source: a second call gives false and keeps the first callback.
    if (!m_state->Context || m_state->Registered || !libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG))
        return false;
    // Set before registering, since an event may arrive at once. Flags 0 means devices already
    // attached raise no event.
    m_state->Changed = std::move(changed);
    // Every device: a printer may show its class only in its configuration, read at the rescan.
    const int rc = libusb_hotplug_register_callback(
        m_state->Context,
        static_cast<libusb_hotplug_event>(LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED | LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT),
        static_cast<libusb_hotplug_flag>(0), LIBUSB_HOTPLUG_MATCH_ANY, LIBUSB_HOTPLUG_MATCH_ANY,
        LIBUSB_HOTPLUG_MATCH_ANY, &TState::OnHotplug, m_state, &m_state->Callback);
    if (rc != LIBUSB_SUCCESS)
        return false;
    m_state->Registered = true;
    // The thread holds the raw state pointer; the destructor joins it before deleting the state.
    m_state->Events = std::thread([state = m_state] {
        while (!state->Stop) {
            timeval wait {0, 250000}; // the longest a stop waits
            libusb_handle_events_timeout_completed(state->Context, &wait, nullptr);
        }
    });
    return true;
}

bool SendUsbBytes(IUsbPrinterPort &port, const QByteArray &bytes)
{
    int handle = -1;
    try {
        handle = port.OpenUsb();
    } catch (...) {
        // Unattended commands at detection: False, and the caller sends again at the next one.
        return false;
    }
    // No printer: nothing is written and there is no handle to close.
    if (handle == -1)
        return false;
    int written = 0;
    try {
        port.WriteUsb(handle, bytes.constData(), static_cast<int>(bytes.size()), written);
    } catch (...) {
        // As above: nothing written is the answer False.
        written = 0;
    }
    // The port is closed after a failed write too.
    port.CloseUsb(handle);
    // A partial write counts as success.
    return written != 0;
}
