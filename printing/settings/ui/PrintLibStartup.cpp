#include "PrintLibStartup.h"

#include "AppGlobals.h"
#include "ShellHooks.h"
#include "qzDb.h"
#include "qzPrinters.h"
#include "qzUtils.h"
#include "qztempfile.h"

#include <chrono>

namespace {
bool g_started = false;
}

void InitPrintLibrary()
{
    if (g_started)
        return;
    g_started = true;
    UsePrintLibraryVariants();
    // Without these every box of the library would go to standard error with its default answer.
    InstallDesktopShellHooks();
    MapPrinterFonts();
    OpenSettingsDB();
    const auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    SeedTempFileCounter(static_cast<quint32>(ticks.count()));
}

void FreePrintLibrary()
{
    FreeQzUtils();
    g_started = false;
}
