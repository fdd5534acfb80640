#include "qzPrtCode.h"

#include "AppGlobals.h"
#include "CommandGuard.h"
#include "LbPrinter.h"
#include "ListToolDialogs.h"
#include "LotBillPrinterForm.h"
#include "NumberListPrint.h"
#include "PoolShotQueryForm.h"
#include "PrintLibStartup.h"
#include "TextCodec.h"
#include "dtmdlSkin.h"
#include "unt_PrintBase.h"

#include <QApplication>
#include <QPointer>

#include <memory>

namespace {

// Made by a call only when the host has no application object of its own, and destroyed when that
// call returns, while everything Qt made for the window is still there. Left to the C library's
// exit, it would run Qt's clean-up routines on what Qt's own clean-up had already freed; never
// destroyed, what it holds (fonts, the platform) would outlive the host's use of the library.
QApplication *g_ownApp = nullptr;
// The skin module: made by the first call, freed before the application object goes.
QPointer<TdtmdlSkin> g_skin;
bool g_started = false;

QString Decode(const char *text)
{
    return text ? TextCodec::DecodeGbk(QByteArray(text)) : QString();
}

// Frees what the first call made, once: while the application object is being destroyed, or when
// the library is unloaded before that.
void FreeLibrary()
{
    if (!g_started)
        return;
    g_started = false;
    delete g_skin.data();
    FreePrintLibrary();
    PrinterDevicePath.clear();
}

void StartLibrary()
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "qzprt";
        static char *argv[] = {name, nullptr};
        g_ownApp = new QApplication(argc, argv);
    }
    if (g_started)
        return;
    g_started = true;
    // A child of the application object, so it goes with it whatever happens first.
    g_skin = new TdtmdlSkin(QCoreApplication::instance());
    InitPrintLibrary();
    TPrintType::BackEnds().Office = [] { return NewOfficePrinter(); };
    TfrmLotBillPrinter::SetWelcomePagePrinter([](bool is80mm, IUsbPrinterPort &port, const QString &devicePath) {
        PrintWelcomePage(is80mm, port, devicePath, &TfrmLotBillPrinter::StorePicture);
    });
    TfrmLotBillPrinter::SetShotQueryWindow(&TfrmPoolShotQuery::Execute);
    InstallListToolDialogs();
    qAddPostRoutine(FreeLibrary);
    // Made after everything the start-up made, so it goes before any of it at the process's end
    // (the library is never unloaded before: it is linked "nodelete").
    static struct TUnload {
        ~TUnload()
        {
            if (QCoreApplication::instance() && g_started) {
                qRemovePostRoutine(FreeLibrary);
                FreeLibrary();
            }
        }
    } unload;
}

} // namespace

extern "C" void qzPrtCode(const char *lotteryCode, const char *playCode, const char *betText)
{
    // Nothing may leave the library: whatever goes wrong is shown and the call returns.
    RunGuarded([&] {
        StartLibrary();
        TfrmLotBillPrinter window;
        window.SetLotteryCode(Decode(lotteryCode));
        window.SetBetText(Decode(betText));
        window.SetPlayCode(Decode(playCode));
        window.exec();
    });
    // The library's own application object goes with the call that made it (its clean-up routine
    // frees what the start-up made); the next call starts afresh.
    delete g_ownApp;
    g_ownApp = nullptr;
}
