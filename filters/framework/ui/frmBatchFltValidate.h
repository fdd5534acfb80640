#pragma once
// The validation windows of batch filtering: "批量方案过滤校验" for a batch list of plans and
// "批量批量方案过滤校验" for a list of batch lists. The batch windows hand them their entries and
// tolerance and show them modally; the sources, the draw range and the report view are those of
// "过滤校验", the report is the batch one. Neither deletes its report when it closes.

#include "BatchFltValidate.h"
#include "frmFltValidate.h"

// What the two windows share: the entries, the tolerance and the report writer.
class TfrmBatchValidateBase : public TfrmFltValidateBase
{
    Q_OBJECT
public:
    // The entries of the batch window: plan files, or ".zcb" lists for the second level.
    TArrFltProject Plans;
    // The batch window's tolerance; while it is off the verdict takes the range 0-0.
    bool ToleranceOn = false;
    int ToleranceMin = 0;
    int ToleranceMax = 0;

    void SetPlans(const TArrFltProject &plans) { Plans = plans; }
    void SetTolerance(bool on, int min, int max);
    void WriteReport(bool ShowAll, QString &FileName) override;

protected:
    using TWriter = QString (*)(const TArrFltProject &, const TBatchRange &, const TFilterContext &, TValidateBets &,
                                const QString &, const QString &, IProgress *);
    TfrmBatchValidateBase(QWidget *parent, const QString &name, const QString &caption, int page, TWriter writer);

private:
    TWriter m_writer;
};

class TfrmBatchFltValidate : public TfrmBatchValidateBase
{
    Q_OBJECT
public:
    explicit TfrmBatchFltValidate(QWidget *parent = nullptr);
};

class TfrmBatBatFltValidate : public TfrmBatchValidateBase
{
    Q_OBJECT
public:
    explicit TfrmBatBatFltValidate(QWidget *parent = nullptr);
};
