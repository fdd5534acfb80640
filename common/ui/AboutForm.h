#pragma once
// "关于": the product's name, version and release date, the maker's web-site link and the
// customer-service picture "wx.jpg" of the user store.

#include "BaseForm.h"

#include <memory>

namespace Ui {
class frmAbout;
}

class TfrmAbout : public TfrmBase
{
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget *parent = nullptr);
    ~TfrmAbout() override;

    // "yyyy-mm-dd", set by the opener before the window shows.
    void SetReleaseDate(const QString &date) { m_releaseDate = date; }

    // Opens the web-site address the link shows.
    void urlHomePageClick();

protected:
    void FormShow() override;

private:
    std::unique_ptr<Ui::frmAbout> ui;
    QString m_releaseDate;
};
