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

// ---------------------------------------------------------------------------------------------
// Printer-class devices and the libusb port

#include <QFile>

#include <libusb.h>

QString UsbKeyText(quint16 vid, quint16 pid)
{
    return QStringLiteral("VID_%1&PID_%2")
        .arg(vid, 4, 16, QLatin1Char('0'))
        .arg(pid, 4, 16, QLatin1Char('0'))
        .toUpper();
}

QString UsbIdentityText(const TUsbPrinterDevice &device)
{
    const QString tail = device.Serial.trimmed().isEmpty() ? device.PortPath : device.Serial.trimmed();
    return QStringLiteral("USB\\") + UsbKeyText(device.Vid, device.Pid) + QLatin1Char('\\') + tail;
}

int ChooseUsbPrinter(const QList<TUsbPrinterDevice> &devices, const QString &identity)
{
    for (int i = 0; i < devices.size(); ++i) {
        if (devices[i].OutEndpoint < 0)
            continue;
        if (identity.isEmpty() || UsbIdentityText(devices[i]) == identity)
            return i;
    }
    return -1;
}

namespace {

constexpr int PrinterClass = 7;
constexpr int PortHandle = 1;

QString PortPathOf(libusb_device *dev)
{
    uint8_t ports[8];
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
void AddPrinterInterfaces(libusb_device *dev, QList<TUsbPrinterDevice> &out, QList<libusb_device *> &devs)
{
    libusb_device_descriptor desc {};
    if (libusb_get_device_descriptor(dev, &desc) != 0)
        return;
    libusb_config_descriptor *config = nullptr;
    if (libusb_get_active_config_descriptor(dev, &config) != 0
        && libusb_get_config_descriptor(dev, 0, &config) != 0)
        return;
    const QString portPath = PortPathOf(dev);
    for (int i = 0; i < config->bNumInterfaces; ++i) {
        const libusb_interface &itf = config->interface[i];
        if (itf.num_altsetting < 1 || itf.altsetting[0].bInterfaceClass != PrinterClass)
            continue;
        const libusb_interface_descriptor &alt = itf.altsetting[0];
        TUsbPrinterDevice d;
        d.Vid = desc.idVendor;
        d.Pid = desc.idProduct;
        d.PortPath = portPath;
        d.Serial = SerialOf(portPath);
        d.Interface = alt.bInterfaceNumber;
        for (int e = 0; e < alt.bNumEndpoints; ++e) {
            const libusb_endpoint_descriptor &ep = alt.endpoint[e];
            if ((ep.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) == LIBUSB_TRANSFER_TYPE_BULK
                && (ep.bEndpointAddress & LIBUSB_ENDPOINT_DIR_MASK) == LIBUSB_ENDPOINT_OUT) {
                d.OutEndpoint = ep.bEndpointAddress;
                break;
            }
        }
        out.append(d);
        devs.append(dev);
    }
    libusb_free_config_descriptor(config);
}

} // namespace

struct TLibUsbPort::TState
{
    libusb_context *Context = nullptr;
    libusb_device_handle *Handle = nullptr;
    int Interface = -1;
    int OutEndpoint = -1;
};

TLibUsbPort::TLibUsbPort(QString identity)
    : m_state(new TState)
    , m_identity(std::move(identity))
{
    if (libusb_init(&m_state->Context) != 0)
        m_state->Context = nullptr;
}

TLibUsbPort::~TLibUsbPort()
{
    CloseUsb(PortHandle);
    if (m_state->Context)
        libusb_exit(m_state->Context);
    delete m_state;
}

QList<TUsbPrinterDevice> TLibUsbPort::Devices()
{
    QList<TUsbPrinterDevice> out;
    if (!m_state->Context)
        return out;
    libusb_device **list = nullptr;
    const ssize_t n = libusb_get_device_list(m_state->Context, &list);
    QList<libusb_device *> devs;
    for (ssize_t i = 0; i < n; ++i)
        AddPrinterInterfaces(list[i], out, devs);
    if (n >= 0)
        libusb_free_device_list(list, 1);
    return out;
}

int TLibUsbPort::OpenUsb()
{
    CloseUsb(PortHandle);
    if (!m_state->Context)
        return -1;
    libusb_device **list = nullptr;
    const ssize_t n = libusb_get_device_list(m_state->Context, &list);
    if (n < 0)
        return -1;
    QList<TUsbPrinterDevice> found;
    QList<libusb_device *> devs;
    for (ssize_t i = 0; i < n; ++i)
        AddPrinterInterfaces(list[i], found, devs);
    const int pick = ChooseUsbPrinter(found, m_identity);
    int result = -1;
    libusb_device_handle *h = nullptr;
    // Without the right to the device the open fails: no printer, as when none is attached.
    if (pick >= 0 && libusb_open(devs[pick], &h) == 0) {
        libusb_set_auto_detach_kernel_driver(h, 1);
        if (libusb_claim_interface(h, found[pick].Interface) == 0) {
            m_state->Handle = h;
            m_state->Interface = found[pick].Interface;
            m_state->OutEndpoint = found[pick].OutEndpoint;
            result = PortHandle;
        } else {
            libusb_close(h);
        }
    }
    libusb_free_device_list(list, 1);
    return result;
}

void TLibUsbPort::WriteUsb(int handle, const char *bytes, int count, int &written)
{
    written = 0;
    if (handle != PortHandle || !m_state->Handle)
        throw std::runtime_error("printer not open");
    auto *data = reinterpret_cast<unsigned char *>(const_cast<char *>(bytes));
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
        throw std::runtime_error(libusb_error_name(rc));
    }
}

void TLibUsbPort::CloseUsb(int handle)
{
    if (handle != PortHandle || !m_state->Handle)
        return;
    libusb_release_interface(m_state->Handle, m_state->Interface);
    libusb_close(m_state->Handle); // the kernel driver is bound again
    m_state->Handle = nullptr;
}

bool SendUsbBytes(IUsbPrinterPort &port, const QByteArray &bytes)
{
    int handle = -1;
    try {
        handle = port.OpenUsb();
    } catch (...) {
        return false;
    }
    if (handle == -1)
        return false;
    int written = 0;
    try {
        port.WriteUsb(handle, bytes.constData(), static_cast<int>(bytes.size()), written);
    } catch (...) {
        written = 0;
    }
    port.CloseUsb(handle);
    return written != 0;
}
