#include "PluginWindows.h"

#include "FltAssistantForm.h"
#include "LotteryDataForm.h"
#include "Wrapper.h"
#include "frmBatFltSet.h"
#include "frmFltErrAssistant.h"
#include "frmHisCond.h"
#include "unt_HelpControl.h"

void InstallPluginWindows()
{
    TWrapper::TWindows windows;
    windows.errAssistant = [](TFilter &filter, const QString &name, int helpContext) {
        return TfrmFltErrAssistant::ShowForFilter(filter, name, helpContext);
    };
    windows.sampleDialog = [](TBatFltSet &sample) { return RunSampleDialog(sample); };
    windows.htmlAssistant = &TfrmFltAssistant::ExecuteWithHtml;
    windows.helpAssistant = &TfrmFltAssistant::ExecuteWithHelp;
    windows.filterAssistant = &TFltAssistant::PickRange;
    windows.pickDraw = []() -> std::optional<QString> {
        TfrmLotteryData records;
        records.SetPickMode(true);
        if (records.exec() != QDialog::Accepted)
            return std::nullopt;
        return records.GetPickedResultA1();
    };
    windows.hisCondGenerator = [](IHisCond &cond, const QString &param, int helpContext, const QString &typeList,
                                  const QString &valueList, int pageIndex) {
        QString lines;
        ShowHisCondForm(&TfrmHisCondFace::CreateWindow, &cond, param, lines, pageIndex, valueList, typeList,
                        helpContext);
        return lines;
    };
    windows.showHelp = [](int topic) { ShowHelpTopic(QString::number(topic)); };
    TWrapper::SetWindows(std::move(windows));
}
