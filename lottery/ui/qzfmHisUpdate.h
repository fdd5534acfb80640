#pragma once
// "历史数据更新": fetches the current lottery's draws of a range of years from the draw server.

#include "BaseForm.h"
#include "DrawDownload.h"

#include <memory>

namespace Ui {
class qzfmHisUpdate;
}

class TqzfmHisUpdate : public TfrmBase
{
    Q_OBJECT
public:
    // BaseUrl: the draw server (tests give a loopback one).
    explicit TqzfmHisUpdate(QWidget *parent = nullptr, const QString &BaseUrl = DrawServerBaseUrl());
    ~TqzfmHisUpdate() override;

protected:
    // The window cannot be closed while a run pumps its events.
    void reject() override;

private Q_SLOTS:
    void btnUpdateClick();

private:
    std::unique_ptr<Ui::qzfmHisUpdate> ui;
    QString m_baseUrl;
    bool m_running = false;
};
