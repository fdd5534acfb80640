/*
 * Fills the program's shared table of filter services with callbacks, then passes that table to
 * TWrapper. The callbacks open the draw-records window in pick mode, run the history-condition
 * window, and hand out the session, the draw database and the default issue count. Each callback
 * reads its source when it is called, not when it is installed.
 */
#include "PluginWindows.h"

#include "FltWindowServices.h"
#include "LotteryDataForm.h"
#include "Wrapper.h"
#include "dmLottery.h"
#include "frmHisCond.h"
#include "AppGlobals.h"
#include "Session.h"
#include "AppGlobals.h"

void InstallPluginWindows()
{
    TFilterServices &services = FltWindowServices();
    services.pickDraw = []() -> std::optional<QString> {
        TfrmLotteryData records;
        records.SetPickMode(true);
        // A cancelled pick gives no value rather than an empty draw.
        if (records.exec() != QDialog::Accepted)
            return std::nullopt;
        return records.GetPickedResultA1();
    };
    services.hisCondGenerator = [](IHisCond &cond, const QString &param, int helpContext, const QString &typeList,
                                   const QString &valueList, int pageIndex) {
        QString lines;
        ShowHisCondForm(&TfrmHisCondFace::CreateWindow, &cond, param, lines, pageIndex, valueList, typeList,
                        helpContext);
        return lines;
    };
    services.session = []() -> const TSession & { return AppSession(); };
    services.drawDatabase = [] { return dmLottery; };
    services.defaultIssues = [] { return SysDefaultIssues; };
    TWrapper::SetServices(&services);
}
