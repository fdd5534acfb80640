#pragma once
// "意见反馈": the user's comment with a mobile number or an e-mail address, an optional attachment
// and the text of a captcha picture, posted to the maker's API host.

#include "BaseForm.h"

#include <memory>

namespace Ui {
class qzfmFeedback;
}

class TqzfmFeedback : public TfrmBase
{
    Q_OBJECT
public:
    explicit TqzfmFeedback(QWidget *parent = nullptr);
    ~TqzfmFeedback() override;

    // Fetches a new captcha picture and its id; a failure is reported and leaves the id empty.
    // Without an API host nothing is asked for, and the user learns where the host is set.
    void LoadCaptcha();
    void Image1Click() { LoadCaptcha(); }
    // Submit: the checks, then the post and the server's answer.
    void RzButton1Click();
    void RzButtonEdit1ButtonClick();

    QString CaptchaId; // how the server knows the captcha shown
    QString ApiHost;   // the maker's API host, without scheme

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Without an API host: says so, and where it is set; true then.
    bool RefuseWithoutHost() const;

    std::unique_ptr<Ui::qzfmFeedback> ui;
};
