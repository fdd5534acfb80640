#include "AppGlobals.h"
#include "CommandGuard.h"
#include "ConditionFilters.h"
#include "ConditionWindows.h"
#include "DllFilter.h"
#include "ExceptionDialog.h"
#include "FileIO.h"
#include "FltAssistantForm.h"
#include "MainForm.h"
#include "MainSetup.h"
#include "PluginWindows.h"
#include "frmFltErrAssistant.h"
#include "ProductInfo.h"
#include "TextCodec.h"
#include "qzBasePrintForm.h"
#include "qzPrtCode.h"
#include "ShellHooks.h"
#include "SplashForm.h"
#include "StartCleanup.h"
#include "dtmdlSkin.h"
#include "qzUtils.h"
#include "qzid.h"
#include "qztempfile.h"
#include "unt_ShareFunc.h"

#include <QPointer>

#include <exception>
#include <memory>

int main(int argc, char *argv[])
{
    FileIO::LetOversizedWritesFail();
    TGuardedApplication app(argc, argv);
    // The product title is the main window's caption already: Qt's display name would be added to
    // every window's caption a second time.
    InstallDesktopShellHooks();

    // Start-up of the support units, in their order: ids, date formats and the shared settings
    // store, then the program INI.
    InitObjectIdSeed();
    // Saves of runs that were killed are finished or undone, their work files removed; then the
    // account's data folder is made and what an earlier version left in the program folder comes
    // in, before anything reads or makes the account's files.
    EndEarlierRuns();
    if (!PrepareAccountFolders())
        return 1;
    try {
        InitQzUtils();
    } catch (const std::exception &e) {
        TShareFunc::ShowWarning(QStringLiteral("程序启动失败：%1").arg(QString::fromUtf8(e.what())));
        return 1;
    }
    LoadProgramSettings();
    // The filter classes and their condition windows, before the main window builds its filter set
    // and rows.
    RegisterConditionFilters();
    RegisterConditionWindows();
    // The filter assistant and the position charts, where the filter windows, the plug-ins and the
    // bet entry reach them.
    InstallStatisticsServices();
    // The sample dialog and the tolerance assistant the condition windows and the plug-ins call.
    InstallFltAssistants();
    // Plug-in filters, registered under "过滤插件" of the program INI, and the rest of the filter
    // services their callback interface uses.
    InstallPluginFilters([](const QString &name) {
        return AppIni ? TFilterFactoryBase::FindPluginRegistration(*AppIni, name) : QString();
    });
    InstallPluginWindows();
    // The output window's slip printer: the printing library's print window, which returns when
    // the user closes it. The library takes GBK texts.
    TfrmPrintBase::SetSlipPrinter([](const QString &kind, const QString &play, const QString &lines) {
        qzPrtCode(TextCodec::EncodeGbk(kind).constData(), TextCodec::EncodeGbk(play).constData(),
                  TextCodec::EncodeGbk(lines).constData());
    });

    // The splash stays up while everything below runs and closes itself once the loop runs.
    QPointer<TfrmSplash> splash = new TfrmSplash;
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    dtmdlSkin = new TdtmdlSkin(&app);

    int rc = 1;
    std::unique_ptr<TfrmMain> window;
    try {
        window = std::make_unique<TfrmMain>();
    } catch (const EAbort &) {
        // The user chose to quit (a draw database the program cannot use was kept as it is).
    } catch (const std::exception &e) {
        TShareFunc::ShowWarning(QStringLiteral("程序启动失败：%1").arg(QString::fromUtf8(e.what())));
    }
    if (window) {
        // The last start-up step: from here on what escapes a command, an event or a worker thread
        // ends in the exception dialog, whose restart takes the main window's work files along.
        TqzExceptionDialog::SetWorkFilesCleanup(DeleteWorkFiles);
        InstallExceptionHandler();
        window->show();
        if (splash)
            splash->raise(); // above the main window until its time is up
        // From here on every exception is the command's or the event's own (TGuardedApplication).
        rc = QApplication::exec();
        window.reset();
        RemoveExceptionHandler();
    }

    FreeProgramSettings();
    FreeQzUtils();
    DeleteTempFiles();
    return rc;
}
