#include "EscPosDecoder.h"
#include "PrinterUtils.h"
#include "UsbPrinterPort.h"
#include "qzPrinters.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

TUsbPrinterDevice Printer(quint16 vid, quint16 pid, QString serial, QString port, int endpoint = 0x02)
{
    TUsbPrinterDevice d;
    d.Vid = vid;
    d.Pid = pid;
    d.Serial = std::move(serial);
    d.PortPath = std::move(port);
    d.Interface = 0;
    d.OutEndpoint = endpoint;
    return d;
}

// Clears the test sink whatever a test leaves behind.
struct TTestSinkGuard
{
    ~TTestSinkGuard() { TPrtWrite::SetTestSink(QString()); }
};

// A FIFO the test made, taken in place of the printer device.
struct TFifoSink : TTestSinkGuard
{
    TFifoSink()
        : Path(Dir.filePath(QStringLiteral("lp0")))
        , Made(::mkfifo(Path.toLocal8Bit().constData(), 0600) == 0)
    {
        TPrtWrite::SetTestSink(Path);
    }
    QTemporaryDir Dir;
    const QString Path;
    const bool Made;
};

} // namespace

TEST(UsbPort, KeyAndIdentityTextsStayTheSameAcrossReplugging)
{
    EXPECT_EQ(UsbKeyText(0x0fe6, 0x811e), QStringLiteral("VID_0FE6&PID_811E"));
    // The serial wins over the port; without one the port chain keys the printer.
    EXPECT_EQ(UsbIdentityText(Printer(0x0fe6, 0x811e, QStringLiteral("A1b2"), QStringLiteral("1-4.2"))),
              QStringLiteral("USB\\VID_0FE6&PID_811E\\A1b2"));
    EXPECT_EQ(UsbIdentityText(Printer(0x0fe6, 0x811e, QStringLiteral("  "), QStringLiteral("1-4.2"))),
              QStringLiteral("USB\\VID_0FE6&PID_811E\\1-4.2"));
}

TEST(UsbPort, ChoosesOnlyThePrinterWithTheGivenIdentity)
{
    const QList<TUsbPrinterDevice> two = {
        Printer(0x0416, 0x5011, QString(), QStringLiteral("1-1")),
        Printer(0x0fe6, 0x811e, QStringLiteral("X9"), QStringLiteral("1-2")),
    };
    const QList<TUsbPrinterDevice> noEndpoint = {Printer(0x0fe6, 0x811e, QStringLiteral("X9"), QStringLiteral("1-2"), -1)};
    struct Case { QList<TUsbPrinterDevice> devices; QString identity; int expected; };
    const Case cases[] = {
        {{}, QString(), -1},                                        // no printer-class device
        {two, QStringLiteral("USB\\VID_0FE6&PID_811E\\X9"), 1},     // the matched one, not the first
        {two, QStringLiteral("USB\\VID_0416&PID_5011\\1-1"), 0},
        {two, QStringLiteral("USB\\VID_0FE6&PID_811E\\other"), -1}, // detected printer gone: nothing
        {two, QString(), 0},                                        // a job without detection: any
        {noEndpoint, QString(), -1},                                // nowhere to write to
    };
    for (const Case &c : cases)
        EXPECT_EQ(ChooseUsbPrinter(c.devices, c.identity), c.expected) << c.identity.toStdString();
}

TEST(UsbPort, LibUsbPortWithoutThePrinterReportsNoneAndRefusesWrites)
{
    // No device has this identity, attached printers or not.
    TLibUsbPort port(QStringLiteral("USB\\VID_FFFF&PID_FFFF\\absent"));
    EXPECT_EQ(port.OpenUsb(), -1);
    int written = 5;
    EXPECT_THROW(port.WriteUsb(1, "\x1B\x40", 2, written), std::exception);
    EXPECT_EQ(written, 0);
    port.CloseUsb(-1);
    port.CloseUsb(1);

    TXPrinterUsb printer(true, port);
    EXPECT_FALSE(printer.OpenPrinter(QString()));
}

TEST(PrtWrite, RefusesRegularFilesLinksAndOtherDevices)
{
    TTestSinkGuard guard;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lp0"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_EQ(::symlink(fifo.toLocal8Bit().constData(), link.toLocal8Bit().constData()), 0);

    TPrtWrite w;
    EXPECT_FALSE(w.Open(file));
    EXPECT_FALSE(w.Open(fifo));                       // a FIFO only as the test's sink
    EXPECT_FALSE(w.Open(QStringLiteral("/dev/null"))); // a character device outside /dev/usb/
    EXPECT_FALSE(w.Open(QString()));
    EXPECT_EQ(w.Write("x", 1), -1);
    TPrtWrite::SetTestSink(link);
    EXPECT_FALSE(w.Open(link));                       // never through a link
    TPrtWrite::SetTestSink(file);
    EXPECT_FALSE(w.Open(file));                       // the sink is a FIFO or nothing

    // The job falls back to the path, and fails like any missing printer.
    TMemoryUsbPort absent;
    absent.Present = false;
    for (const QString &path : {file, link, QString()}) {
        TXPrinterUsb printer(true, absent, path);
        EXPECT_FALSE(printer.OpenPrinter(QString())) << path.toStdString();
    }
}

TEST(PrtWrite, JobWithoutUsbPrinterGoesThroughTheDevicePathAndEndsWithTheCut)
{
    TFifoSink sink;
    ASSERT_TRUE(sink.Made);
    const QString &fifo = sink.Path;

    // The printer's side: reads everything until the job closes its end.
    const int readEnd = ::open(fifo.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(readEnd, 0);
    QByteArray received;
    std::thread reader;

    TMemoryUsbPort absent;
    absent.Present = false;
    QImage sent;
    {
        TXPrinterUsb printer(true, absent, fifo);
        printer.PagePauseMs = 0;
        ASSERT_TRUE(printer.OpenPrinter(QString()));
        ::fcntl(readEnd, F_SETFL, 0); // the writer is there: blocking reads end at its close
        reader = std::thread([&] {
            char buf[65536];
            ssize_t n;
            while ((n = ::read(readEnd, buf, sizeof buf)) > 0)
                received.append(buf, n);
        });
        printer.SetPageLength(40);
        printer.PageEvent = [&sent](TCommPrint &p) { sent = static_cast<TXPrinter &>(p).Page().copy(); };
        printer.BeginDoc();
        printer.Canvas->setBrush(Qt::black);
        printer.RectangleMM(5, 5, 30, 10);
        printer.EndDoc();
    }
    reader.join();
    ::close(readEnd);
    EXPECT_EQ(absent.WriteSizes.size(), 0);

    const TEscPosStream s = DecodeEscPos(received);
    ASSERT_TRUE(s.Error.isEmpty()) << s.Error.toStdString();
    ASSERT_EQ(s.Items.size(), 2);
    EXPECT_EQ(s.Items[0].What, TEscPosItem::Page);
    EXPECT_TRUE(s.Items[0].Dots == DotsOfImage(sent, 639, sent.height()));
    EXPECT_EQ(s.Items[1].What, TEscPosItem::FeedCut);
}

TEST(UsbPort, SendUsbBytesWritesOnceAndClosesOrReportsNoPrinter)
{
    const QByteArray setUp("\x1F\x1B\x1F\xE1\x13\x14\x02", 7);
    TMemoryUsbPort absent;
    absent.Present = false;
    EXPECT_FALSE(SendUsbBytes(absent, setUp));
    EXPECT_TRUE(absent.WriteSizes.isEmpty());
    EXPECT_TRUE(absent.ClosedHandles.isEmpty());

    struct Case { int maxPerWrite; bool fail; bool expected; };
    for (const Case &c : {Case{-1, false, true}, Case{3, false, true}, Case{0, false, false}, Case{-1, true, false}}) {
        TMemoryUsbPort port;
        port.MaxPerWrite = c.maxPerWrite;
        port.FailWrites = c.fail;
        EXPECT_EQ(SendUsbBytes(port, setUp), c.expected);
        EXPECT_EQ(port.WriteSizes, QList<int>{7});
        EXPECT_EQ(port.ClosedHandles, QList<int>{TMemoryUsbPort::Handle}); // closed even on a failure
    }

    // Addressed by identity, the libusb port sends nothing when the detected printer is not there.
    TLibUsbPort other(QStringLiteral("USB\\VID_FFFF&PID_FFFF\\absent"));
    EXPECT_FALSE(SendUsbBytes(other, setUp));
}

TEST(PrtWrite, APrinterThatStopsTakingBytesEndsTheWriteAtItsTimeOut)
{
    TFifoSink sink;
    ASSERT_TRUE(sink.Made);
    const QString &fifo = sink.Path;
    // A reader that never reads: the FIFO takes what its buffer holds, then nothing.
    const int readEnd = ::open(fifo.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(readEnd, 0);
    const int capacity = ::fcntl(readEnd, F_GETPIPE_SZ);
    ASSERT_GT(capacity, 0);

    TPrtWrite w;
    w.TimeoutMs = 20;
    ASSERT_TRUE(w.Open(fifo));
    const QByteArray page(capacity + 4096, '\x55');
    EXPECT_EQ(w.Write(page.constData(), static_cast<int>(page.size())), capacity); // the part it took
    EXPECT_EQ(w.Write(page.constData(), 16), -1);                                  // nothing taken
    ::close(readEnd);
}
