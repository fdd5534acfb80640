// Checks a USB thermal printer by hand: lists the printer-class devices, reports what detection
// finds with the given printer table entries, and on request sends a full cut to the printer
// detection matched, or prints a test page as a print job would (on any printer detection found,
// 80 mm paper unless the table says 72). With --watch it goes on reporting as printers come and go.
//
//   vqm_printer_check [--cut] [--page] [--watch] VID_xxxx&PID_yyyy=80|72|58 ...

#include "DbIni.h"
#include "DbUserIni.h"
#include "PrinterUtils.h"
#include "UsbPrinterPort.h"
#include "qzPrinters.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

void Out(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

bool PrintTestPage(TXPrinter80mm &watcher, const QString &devicePath)
{
    const TPrinterDetection &found = watcher.Detected();
    const bool is80mm = watcher.PaperIs80mm(true);
    const std::unique_ptr<IUsbPrinterPort> port = watcher.PrinterPort();
    TXPrinterUsb printer(is80mm, *port, devicePath);
    if (!printer.OpenPrinter(QString()))
        return false;
    printer.SetPageLength(60);
    printer.BeginDoc();
    printer.SetPenWidthMM(0.5);
    printer.RectangleMM(2, 2, is80mm ? 76 : 68, 56);
    printer.DrawTextMM(QStringLiteral("热敏打印机测试页"), 14, 6, 0, 0);
    printer.DrawTextMM(found.Key + (is80mm ? QStringLiteral("  80mm") : QStringLiteral("  72mm")), 9, 18, 0, 0);
    printer.DrawTextMM(found.Identity, 8, 25, 0, 0);
    printer.Canvas->setBrush(Qt::black);
    for (int i = 0; i < 7; ++i)
        printer.EllipseMM(8 + i * 9, 36, 14 + i * 9, 40);
    printer.CurY = printer.MMToY(58);
    printer.EndDoc();
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    MapPrinterFonts();
    bool cut = false, page = false, watch = false;
    QList<TIniRow> table;
    for (const QString &arg : app.arguments().mid(1)) {
        if (arg == QStringLiteral("--cut"))
            cut = true;
        else if (arg == QStringLiteral("--page"))
            page = true;
        else if (arg == QStringLiteral("--watch"))
            watch = true;
        else if (arg.count(u'=') == 1 && !arg.startsWith(u'-'))
            table.append({QStringLiteral("xp80.ini"), QStringLiteral("sys"), arg.section(u'=', 0, 0), arg.section(u'=', 1)});
        else {
            Out(QStringLiteral("usage: vqm_printer_check [--cut] [--page] [--watch] VID_xxxx&PID_yyyy=80|72|58 ..."));
            return 2;
        }
    }

    // The printer table as the print window reads it: a shipped store with a user store before it.
    QTemporaryDir dir;
    QString error;
    if (!WritePlainIniStore(dir.filePath(QStringLiteral("qzprt.cfg")), table, &error)) {
        Out(error);
        return 1;
    }
    TDbIni shipped(dir.filePath(QStringLiteral("qzprt.cfg")), QByteArray(), TDbIni::Access::ReadOnly);
    TDbIni user(dir.filePath(QStringLiteral("qzprt.user")), QByteArray());
    TDbUserIniFile xp80(shipped.GetIniFile(QStringLiteral("xp80.ini")), user.GetIniFile(QStringLiteral("xp80.ini")));

    for (const TUsbPrinterDevice &d : TLibUsbDeviceSource().PrinterDevices())
        Out(QStringLiteral("device %1 interface %2 %3").arg(UsbIdentityText(d)).arg(d.Interface)
                .arg(d.DevicePath.isEmpty() ? QStringLiteral("(no kernel device)") : d.DevicePath));

    QString devicePath;
    TXPrinter80mm watcher;
    watcher.SetSettings(&xp80);
    watcher.SetCallback([&watcher, &devicePath](const QString &key, bool is80mm, const QString &identity,
                                                const QString &path) {
        // As the print window does: the kernel device becomes a job's fall-back.
        if (!path.isEmpty())
            devicePath = path;
        Out(QStringLiteral("detected key=\"%1\" is80mm=%2 identity=\"%3\" path=\"%4\" matched=%5")
                .arg(key, is80mm ? QStringLiteral("yes") : QStringLiteral("no"), identity, path,
                     watcher.Detected().Matched ? QStringLiteral("yes") : QStringLiteral("no")));
    });

    int rc = 0;
    if (cut) {
        const bool sent = watcher.SendUsbBytes(QByteArray("\x1D\x56\x30", 3));
        Out(sent ? QStringLiteral("cut sent") : QStringLiteral("cut NOT sent"));
        rc |= sent ? 0 : 1;
    }
    if (page) {
        try {
            const bool printed = PrintTestPage(watcher, devicePath);
            Out(printed ? QStringLiteral("test page sent") : QStringLiteral("no printer to print on"));
            rc |= printed ? 0 : 1;
        } catch (const EXPrinter &e) {
            Out(e.Message());
            rc = 1;
        }
    }
    if (watch) {
        Out(QStringLiteral("watching for printers; Ctrl-C ends"));
        return app.exec();
    }
    return rc;
}
