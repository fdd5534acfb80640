/*
 * Builds the two batch validation windows on the shared validation base; each passes its object
 * name, caption, starting page of the validation tabs and a report writer function. SetPlans and
 * SetTolerance must fill the entries and tolerance before a report is made. WriteReport then hands
 * the entries, the tolerance range, the current filter context, the bet source and the current-bet
 * and check files to that writer, and returns the report's file name through FileName.
 */
#include "frmBatchFltValidate.h"

#include "ui_frmFltValidateBase.h"

#include "FilterContext.h"
#include "dmLottery.h"
#include "ProgressForm.h"
#include "AppGlobals.h"
#include "Session.h"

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
    // The starting page is chosen only after FormCreate has built the controls.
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
    // The shared_ptr keeps the progress dialog alive for the whole write, so the raw pointer given
    // to the writer stays valid until it returns.
    const std::shared_ptr<IProgress> progress = CreateProgressDialog();
    // The ShowAll argument is not used.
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
