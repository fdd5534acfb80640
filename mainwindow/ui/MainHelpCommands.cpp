#include "MainHelpCommands.h"

#include "CommandGuard.h"
#include "MainBaseForm.h"
#include "unt_HelpControl.h"

#include <QApplication>
#include <QWidget>

namespace {

// Help numbers of controls are kept in this property; 101 is the main window's topic.
const char *const kHelpContext = "HelpContext";
constexpr int kMainHelpTopic = 101;

} // namespace

TMainHelpCommands::TMainHelpCommands(TfrmMainBase *window)
    : QObject(window)
{
    setObjectName(QStringLiteral("HelpCommands"));
    WireCommand(window, QStringLiteral("actHelp"), [this] { actHelpExecute(); });
}

void TMainHelpCommands::actHelpExecute()
{
    int topic = 0;
    if (const QWidget *focus = QApplication::focusWidget())
        topic = focus->property(kHelpContext).toInt();
    THelpFun::ShowTopic(topic >= 100 ? topic : kMainHelpTopic);
}
