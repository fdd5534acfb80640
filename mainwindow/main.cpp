#include "ProductInfo.h"
#include "ShellHooks.h"
#include "unt_ShareVar2.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(ProductInfo::Title());
    InstallDesktopShellHooks();
    LoadProgramSettings();

    QMainWindow window;
    window.setObjectName(QStringLiteral("frmMain"));
    window.setWindowTitle(ProductInfo::Title() + u' ' + ProductInfo::Version());
    window.resize(1024, 700);
    window.show();

    const int rc = app.exec();
    FreeProgramSettings();
    return rc;
}
