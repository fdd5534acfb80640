#pragma once
// The common-filter panel of this edition: the sixteen items with their metric names, ranges and
// defaults, and the batch-filter assistant button.

#include "frmCommFltBase.h"

class TfrmCommFlt : public TfrmCommFltBase
{
    Q_OBJECT
public:
    explicit TfrmCommFlt(QWidget *parent = nullptr);
    void InitControls() override;
    std::unique_ptr<TCommFilterBase> CreateFilter() override;
};
