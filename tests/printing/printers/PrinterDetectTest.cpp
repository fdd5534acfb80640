#include "DbIni.h"
#include "DbUserIni.h"
#include "PrinterUtils.h"
#include "UsbPrinterPort.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <map>
#include <thread>

#include <unistd.h>

namespace {

TUsbPrinterDevice Device(quint16 vid, quint16 pid, const QString &port, const QString &node = QString())
{
    TUsbPrinterDevice d;
    d.Vid = vid;
    d.Pid = pid;
    d.PortPath = port;
    d.Interface = 0;
    d.OutEndpoint = 0x02;
    d.DevicePath = node;
    return d;
}

// The table as the print window hands it over: "xp80.ini" of the shipped store, with the user
// store in front of it.
class TPrinterTable
{
public:
    explicit TPrinterTable(const QList<QPair<QString, QString>> &widths)
    {
        QList<TIniRow> rows;
        for (const auto &w : widths)
            rows.append({QStringLiteral("xp80.ini"), QStringLiteral("sys"), w.first, w.second});
        QString error;
        const QString shipped = m_dir.filePath(QStringLiteral("qzprt.cfg"));
        if (!WritePlainIniStore(shipped, rows, &error))
            ADD_FAILURE() << error.toStdString();
        m_config = std::make_unique<TDbIni>(shipped, QByteArray(), TDbIni::Access::ReadOnly);
        m_user = std::make_unique<TDbIni>(m_dir.filePath(QStringLiteral("qzprt.user")), QByteArray());
        File = std::make_unique<TDbUserIniFile>(m_config->GetIniFile(QStringLiteral("xp80.ini")),
                                                m_user->GetIniFile(QStringLiteral("xp80.ini")));
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TDbIni> m_config;
    std::unique_ptr<TDbIni> m_user;

public:
    std::unique_ptr<TDbUserIniFile> File;
};

// Devices and events a test controls; the watcher owns the source, the test keeps the state.
struct TFakeUsb
{
    QList<TUsbPrinterDevice> Devices;
    bool HotPlug = true;
    std::function<void()> Changed;
    int Lists = 0;
    bool ListedOffUiThread = false;
};

class TFakeSource : public IUsbDeviceSource
{
public:
    explicit TFakeSource(std::shared_ptr<TFakeUsb> usb) : m_usb(std::move(usb)) {}
    QList<TUsbPrinterDevice> PrinterDevices() override
    {
        ++m_usb->Lists;
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            m_usb->ListedOffUiThread = true;
        return m_usb->Devices;
    }
    bool WatchChanges(std::function<void()> changed) override
    {
        if (!m_usb->HotPlug)
            return false;
        m_usb->Changed = std::move(changed);
        return true;
    }

private:
    std::shared_ptr<TFakeUsb> m_usb;
};

struct TReport
{
    QString Key;
    bool Is80mm = false;
    QString Identity;
    QString Path;
    bool OnUiThread = false;
};

// A watcher over fake devices whose reports a test reads.
struct TWatch
{
    explicit TWatch(const TPrinterTable &table, bool hotPlug = true)
        : Usb(std::make_shared<TFakeUsb>())
    {
        Usb->HotPlug = hotPlug;
        Watcher = std::make_unique<TXPrinter80mm>(std::make_unique<TFakeSource>(Usb));
        Watcher->SetSettings(table.File.get());
        Watcher->SettleMs = 0;
        Watcher->PollMs = 10;
    }
    void Start()
    {
        Watcher->SetCallback([this](const QString &key, bool is80mm, const QString &identity, const QString &path) {
            Reports.append({key, is80mm, identity, path,
                            QThread::currentThread() == QCoreApplication::instance()->thread()});
        });
    }
    // Runs the event loop until Count reports have come, or a second has gone.
    bool WaitForReports(int count)
    {
        QDeadlineTimer deadline(1000);
        while (Reports.size() < count && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return Reports.size() >= count;
    }
    void RunEventsFor(int ms)
    {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    std::shared_ptr<TFakeUsb> Usb;
    std::unique_ptr<TXPrinter80mm> Watcher;
    QList<TReport> Reports;
};

// A port per identity, as two attached printers would be.
class TPortRouter
{
public:
    TXPrinter80mm::TPortFactory Factory()
    {
        return [this](const QString &identity) {
            Asked.append(identity);
            return std::make_unique<TForward>(Ports[identity]);
        };
    }
    std::map<QString, TMemoryUsbPort> Ports;
    QStringList Asked;

private:
    struct TForward : IUsbPrinterPort
    {
        explicit TForward(TMemoryUsbPort &port) : Port(port) {}
        int OpenUsb() override { return Port.OpenUsb(); }
        void WriteUsb(int h, const char *b, int n, int &w) override { Port.WriteUsb(h, b, n, w); }
        void CloseUsb(int h) override { Port.CloseUsb(h); }
        TMemoryUsbPort &Port;
    };
};

const QString K80 = QStringLiteral("VID_0FE6&PID_811E");
const QString K72 = QStringLiteral("VID_0416&PID_5011");
const QString K58 = QStringLiteral("VID_28E9&PID_0289");

TPrinterTable StandardTable()
{
    return TPrinterTable({{K80, QStringLiteral("80")}, {K72, QStringLiteral("72")}, {K58, QStringLiteral("58")}});
}

const TUsbPrinterDevice P80 = Device(0x0fe6, 0x811e, QStringLiteral("1-1"), QStringLiteral("/dev/usb/lp0"));
const TUsbPrinterDevice P72 = Device(0x0416, 0x5011, QStringLiteral("1-2"));
const TUsbPrinterDevice P58 = Device(0x28e9, 0x0289, QStringLiteral("1-3"), QStringLiteral("/dev/usb/lp2"));
const TUsbPrinterDevice Other = Device(0x1234, 0x5678, QStringLiteral("2-1.4"), QStringLiteral("/dev/usb/lp3"));

} // namespace

TEST(KernelPrinterNodes, MapsBoundInterfacesToTheirDeviceNodes)
{
    const struct { const char *name; const char *key; } names[] = {
        {"1-4.2:1.0", "1-4.2:0"},
        {"3-1:2.1", "3-1:1"},
        {"1-4.2:1.10", "1-4.2:10"},
        {"1-4.2", ""},     // the device, not an interface
        {"usb1", ""},
        {"1-4.2:1", ""},
    };
    for (const auto &n : names)
        EXPECT_EQ(InterfaceKeyOfSysName(QString::fromLatin1(n.name)), QString::fromLatin1(n.key)) << n.name;

    // A sysfs tree as the kernel lays it out: class entries link into the device tree.
    QTemporaryDir sys;
    const QString usb = sys.filePath(QStringLiteral("devices/usb1/1-4/1-4.2"));
    ASSERT_TRUE(QDir().mkpath(usb + QStringLiteral("/1-4.2:1.0/usbmisc/lp1")));
    ASSERT_TRUE(QDir().mkpath(usb + QStringLiteral("/1-4.2:1.1/usbmisc/hiddev0")));
    const QString cls = sys.filePath(QStringLiteral("class/usbmisc"));
    ASSERT_TRUE(QDir().mkpath(cls));
    auto link = [&](const QString &target, const QString &at) {
        ASSERT_TRUE(QDir().mkpath(at));
        ASSERT_EQ(::symlink(target.toLocal8Bit().constData(), (at + QStringLiteral("/device")).toLocal8Bit().constData()), 0);
    };
    link(usb + QStringLiteral("/1-4.2:1.0"), cls + QStringLiteral("/lp1"));
    link(usb + QStringLiteral("/1-4.2:1.1"), cls + QStringLiteral("/hiddev0"));         // not a printer
    link(sys.filePath(QStringLiteral("devices/gone")), cls + QStringLiteral("/lp7"));    // unbound, dangling

    const QMap<QString, QString> nodes = KernelPrinterNodes(sys.path());
    EXPECT_EQ(nodes, (QMap<QString, QString>{{QStringLiteral("1-4.2:0"), QStringLiteral("/dev/usb/lp1")}}));
    EXPECT_TRUE(KernelPrinterNodes(sys.filePath(QStringLiteral("none"))).isEmpty());
}

TEST(PrinterDetect, ScanReportsTheLastDeviceExaminedAndStopsAtAKnownWidth)
{
    const TPrinterTable table = StandardTable();
    const QString id80 = UsbIdentityText(P80), id72 = UsbIdentityText(P72), id58 = UsbIdentityText(P58),
                  idOther = UsbIdentityText(Other);
    struct Case {
        const char *what;
        QList<TUsbPrinterDevice> devices;
        TPrinterDetection expected;
    };
    const Case cases[] = {
        {"no printer-class device", {}, {}},
        {"key missing from the table", {Other}, {QString(), false, idOther, Other.DevicePath, false}},
        {"80 mm", {P80}, {K80, true, id80, P80.DevicePath, true}},
        {"72 mm, no kernel device", {P72}, {K72, false, id72, QString(), true}},
        {"58 mm: reported, not known", {P58}, {K58, false, id58, P58.DevicePath, false}},
        {"unknown first, then 72", {Other, P72}, {K72, false, id72, QString(), true}},
        {"72 stops before the unknown", {P72, Other}, {K72, false, id72, QString(), true}},
        {"80 stops before 72", {P80, P72}, {K80, true, id80, P80.DevicePath, true}},
        {"58 then unknown: key cleared", {P58, Other}, {QString(), false, idOther, Other.DevicePath, false}},
        {"unknown then 58: 58 kept", {Other, P58}, {K58, false, id58, P58.DevicePath, false}},
        {"58 then 80", {P58, P80}, {K80, true, id80, P80.DevicePath, true}},
    };
    for (const Case &c : cases) {
        TWatch watch(table);
        watch.Usb->Devices = c.devices;
        watch.Start(); // a callback makes it scan at once
        ASSERT_EQ(watch.Reports.size(), 1) << c.what;
        const TReport &r = watch.Reports[0];
        EXPECT_EQ(r.Key, c.expected.Key) << c.what;
        EXPECT_EQ(r.Is80mm, c.expected.Is80mm) << c.what;
        EXPECT_EQ(r.Identity, c.expected.Identity) << c.what;
        EXPECT_EQ(r.Path, c.expected.Path) << c.what;
        EXPECT_EQ(watch.Watcher->Detected(), c.expected) << c.what;
    }

    // Without a table every device is unknown; without a callback nothing scans.
    TWatch noTable(table);
    noTable.Watcher->SetSettings(nullptr);
    noTable.Usb->Devices = {P80};
    noTable.Watcher->Scan();
    EXPECT_EQ(noTable.Usb->Lists, 0);
    noTable.Start();
    ASSERT_EQ(noTable.Reports.size(), 1);
    EXPECT_EQ(noTable.Reports[0].Key, QString());
    EXPECT_EQ(noTable.Reports[0].Identity, id80);
}

TEST(PrinterDetect, CommandsGoOnlyToThePrinterMatchedWith80Or72)
{
    const TPrinterTable table = StandardTable();
    const QByteArray setUp("\x1F\x1B\x1F\xE1\x13\x14\x02", 7);

    // Two printer-class devices: the 58 mm one is examined first, the 80 mm one matches.
    TWatch two(table);
    TPortRouter router;
    two.Watcher->PortFactory = router.Factory();
    two.Usb->Devices = {P58, P80};
    two.Start();
    EXPECT_TRUE(two.Watcher->SendUsbBytes(setUp));
    EXPECT_EQ(router.Asked, QStringList{UsbIdentityText(P80)});
    EXPECT_EQ(router.Ports[UsbIdentityText(P80)].Bytes, setUp);
    EXPECT_EQ(router.Ports[UsbIdentityText(P58)].OpenCount, 0);
    // A job opens the same printer.
    router.Asked.clear();
    EXPECT_EQ(two.Watcher->PrinterPort()->OpenUsb(), TMemoryUsbPort::Handle);
    EXPECT_EQ(router.Asked, QStringList{UsbIdentityText(P80)});
    // The table's 80 mm, whatever the user chose.
    EXPECT_TRUE(two.Watcher->PaperIs80mm(false));

    // The matched printer is gone by the time of the command: nothing sent, nothing recorded.
    router.Ports[UsbIdentityText(P80)].Present = false;
    EXPECT_FALSE(two.Watcher->SendUsbBytes(setUp));

    // A 58 mm printer, or one the table lacks, gets no command, yet a job opens it, on the paper
    // the user chose; with no printer attached a job gets no USB printer.
    for (const QList<TUsbPrinterDevice> &devices : {QList<TUsbPrinterDevice>{P58}, QList<TUsbPrinterDevice>{Other},
                                                    QList<TUsbPrinterDevice>{}}) {
        TWatch one(table);
        TPortRouter none;
        one.Watcher->PortFactory = none.Factory();
        one.Usb->Devices = devices;
        one.Start();
        EXPECT_FALSE(one.Watcher->SendUsbBytes(setUp));
        EXPECT_TRUE(none.Asked.isEmpty());
        const int handle = one.Watcher->PrinterPort()->OpenUsb();
        if (devices.isEmpty()) {
            EXPECT_EQ(handle, -1);
            EXPECT_TRUE(none.Asked.isEmpty());
        } else {
            EXPECT_EQ(handle, TMemoryUsbPort::Handle);
            EXPECT_EQ(none.Asked, QStringList{UsbIdentityText(devices.first())});
        }
        EXPECT_TRUE(one.Watcher->PaperIs80mm(true));
        EXPECT_FALSE(one.Watcher->PaperIs80mm(false));
    }
    // A printer listed with 72 mm paper prints on it, whatever the user chose.
    TWatch narrow(table);
    narrow.Usb->Devices = {P72};
    narrow.Start();
    EXPECT_FALSE(narrow.Watcher->PaperIs80mm(true));
}

TEST(PrinterDetect, AHotPlugEventRescansOnceOnTheUserInterfaceThread)
{
    const TPrinterTable table = StandardTable();
    TWatch watch(table);
    watch.Start();
    ASSERT_EQ(watch.Reports.size(), 1);
    EXPECT_EQ(watch.Reports[0].Key, QString());
    ASSERT_TRUE(watch.Usb->Changed);

    // The printer arrives; the source reports a burst of events from its own thread.
    watch.Usb->Devices = {P80};
    std::thread([changed = watch.Usb->Changed] {
        for (int i = 0; i < 3; ++i)
            changed();
    }).join();
    EXPECT_EQ(watch.Reports.size(), 1); // nothing runs on the source's thread
    ASSERT_TRUE(watch.WaitForReports(2));
    watch.RunEventsFor(50);
    ASSERT_EQ(watch.Reports.size(), 2);
    EXPECT_EQ(watch.Usb->Lists, 2);
    EXPECT_FALSE(watch.Usb->ListedOffUiThread);
    EXPECT_TRUE(watch.Reports[1].OnUiThread);
    EXPECT_EQ(watch.Reports[1].Key, K80);
    EXPECT_TRUE(watch.Reports[1].Is80mm);
    EXPECT_EQ(watch.Reports[1].Path, P80.DevicePath);

    // Unplugged: the next event reports no printer.
    watch.Usb->Devices.clear();
    watch.Usb->Changed();
    ASSERT_TRUE(watch.WaitForReports(3));
    EXPECT_EQ(watch.Reports[2].Key, QString());
    EXPECT_EQ(watch.Reports[2].Identity, QString());

    // Destroyed with an event still queued: it is dropped.
    watch.Usb->Changed();
    watch.Watcher.reset();
    watch.RunEventsFor(20);
    EXPECT_EQ(watch.Reports.size(), 3);
}

TEST(PrinterDetect, WithoutHotPlugTheListIsPolledAndChangesReportedOnce)
{
    const TPrinterTable table = StandardTable();
    TWatch watch(table, false);
    watch.Start();
    ASSERT_EQ(watch.Reports.size(), 1);
    watch.RunEventsFor(50); // polls that see no change report nothing
    EXPECT_EQ(watch.Reports.size(), 1);
    EXPECT_GT(watch.Usb->Lists, 1);

    watch.Usb->Devices = {P72};
    ASSERT_TRUE(watch.WaitForReports(2));
    watch.RunEventsFor(50);
    ASSERT_EQ(watch.Reports.size(), 2);
    EXPECT_EQ(watch.Reports[1].Key, K72);
    EXPECT_TRUE(watch.Reports[1].OnUiThread);

    // The kernel's printer driver binds a moment later: the path is reported.
    watch.Usb->Devices[0].DevicePath = QStringLiteral("/dev/usb/lp0");
    ASSERT_TRUE(watch.WaitForReports(3));
    EXPECT_EQ(watch.Reports[2].Path, QStringLiteral("/dev/usb/lp0"));
}

TEST(PrinterDetect, TheLibUsbWatcherStartsAndStopsWithoutAPrinter)
{
    // Whatever this machine has attached: a scan at once, and the event thread ends with the
    // watcher, hot-plug or not.
    int reports = 0;
    {
        TXPrinter80mm watcher;
        watcher.SetCallback([&reports](const QString &, bool, const QString &, const QString &) { ++reports; });
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(reports, 1);
}

TEST(PrinterDetect, AnEventDuringTheCallbackIsScannedAfterIt)
{
    // The print window's callback may wait in the event loop (a message box, the pause after the
    // first page); a device change then must not report inside the report still running.
    const TPrinterTable table = StandardTable();
    TWatch watch(table);
    int depth = 0, deepest = 0, calls = 0;
    watch.Usb->Devices = {P72};
    watch.Watcher->SetCallback([&](const QString &key, bool, const QString &, const QString &) {
        ++depth;
        deepest = std::max(deepest, depth);
        if (++calls == 1) {
            EXPECT_EQ(key, K72);
            watch.Usb->Devices = {P80};
            watch.Watcher->DeviceChanged();
        }
        --depth;
    });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(watch.Watcher->Detected().Key, K80);
}
