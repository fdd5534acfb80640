#include "MainPrintCommands.h"

#include "CommandGuard.h"
#include "MainBaseForm.h"
#include "ResultPrintForm.h"
#include "AppGlobals.h"
#include "ChipResult.h"
#include "Session.h"

TMainPrintCommands::TMainPrintCommands(TfrmMainBase *window)
    : QObject(window)
    , m_window(window)
{
    setObjectName(QStringLiteral("PrintCommands"));
    WireCommand(window, QStringLiteral("actPrint"), [this] { actPrintExecute(); });
}

void TMainPrintCommands::actPrintExecute()
{
    if (!TChipResult::ResultExists(AppSession(), true))
        return;
    TfrmResultPrint form(m_window);
    form.SetSettingsWriter([this](const QString &fileName, bool withPlan, bool withFilters) {
        return m_window->SettingsText(fileName, withPlan, withFilters);
    });
    form.exec();
}
