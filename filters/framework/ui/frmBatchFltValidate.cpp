#include "frmBatchFltValidate.h"

#include "ui_frmFltValidateBase.h"

#include "FilterContext.h"
#include "dmLottery.h"
#include "ProgressForm.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QComboBox>
#include <QTabWidget>

namespace {

constexpr int kPageBeforeFilter = 1;
constexpr int kPageDraws = 3;

} // namespace

TfrmBatchValidateBase::TfrmBatchValidateBase(QWidget *parent, const QString &name, const QString &caption, int page,
                                             TWriter writer)
    : TfrmFltValidateBase(parent)
    , m_writer(writer)
{
    setObjectName(name);
    setWindowTitle(caption);
    FormCreate();
    ui->pageValidate->setCurrentIndex(page);
}

void TfrmBatchValidateBase::SetTolerance(bool on, int min, int max)
{
    ToleranceOn = on;
    ToleranceMin = min;
    ToleranceMax = max;
}

void TfrmBatchValidateBase::WriteReport(bool, QString &FileName)
{
    // Crossed issue boxes select no draw: say so rather than that there are no bets.
    const QString from = ui->cbxFrom->currentText();
    const QString to = ui->cbxTo->currentText();
    if (ui->pageValidate->currentIndex() == kPageDraws && !from.isEmpty() && !to.isEmpty() && from > to) {
        FileName = QStringLiteral("开奖期号范围颠倒：从 %1 期 到 %2 期。\r\n请在“从”选较早的期号，在“到”选较晚的期号。")
                       .arg(from, to);
        return;
    }
    const std::shared_ptr<IProgress> progress = CreateProgressDialog();
    FileName = m_writer(Plans, TBatchRange::Of(ToleranceOn, ToleranceMin, ToleranceMax),
                        CurrentFilterContext(AppSession(), dmLottery), BetSource(), AppSession().WorkFiles[wfCurTZ],
                        AppSession().WorkFiles[wfFltCheck], progress.get());
}

TfrmBatchFltValidate::TfrmBatchFltValidate(QWidget *parent)
    : TfrmBatchValidateBase(parent, QStringLiteral("frmBatchFltValidate"), QStringLiteral("批量方案过滤校验"), kPageDraws,
                            WriteBatchPlanReport)
{
}

TfrmBatBatFltValidate::TfrmBatBatFltValidate(QWidget *parent)
    : TfrmBatchValidateBase(parent, QStringLiteral("frmBatBatFltValidate"), QStringLiteral("批量批量方案过滤校验"),
                            kPageBeforeFilter, WriteBatchListReport)
{
}
