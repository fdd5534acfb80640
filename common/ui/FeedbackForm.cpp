#include "FeedbackForm.h"
#include "AppGlobals.h"
#include "CommandGuard.h"
#include "ui_FeedbackForm.h"

#include "Feedback.h"
#include "ProgressForm.h"
#include "WebHosts.h"
#include "qzUtils.h"
#include "unt_ShareFunc.h"

#include <QFileDialog>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>

TqzfmFeedback::TqzfmFeedback(QWidget *parent)
    : TfrmBase(parent),
      ui(std::make_unique<Ui::qzfmFeedback>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("qzfmFeedback"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(626, 503);
    ApiHost = WebHosts().ApiHost.trimmed();
    const QString site = WebSiteUrl();
    if (!site.isEmpty())
        ui->lblContact->setText(QStringLiteral("官方网址: ") + site);
    ui->Image1->installEventFilter(this);
    ConnectGuarded(ui->RzButton1, &QPushButton::clicked, this, &TqzfmFeedback::RzButton1Click);
    ConnectGuarded(ui->RzButtonEdit1Button, &QToolButton::clicked, this, &TqzfmFeedback::RzButtonEdit1ButtonClick);
    ui->RzButtonEdit1->setFocus();
}

TqzfmFeedback::~TqzfmFeedback() = default;

void TqzfmFeedback::FormShow()
{
    // The program knows no mobile number of its user.
    ui->RzEdit1->setText(QString());
    LoadCaptcha();
}

bool TqzfmFeedback::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->Image1 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Image1Click();
        return true;
    }
    return TfrmBase::eventFilter(watched, event);
}

bool TqzfmFeedback::RefuseWithoutHost() const
{
    if (!ApiHost.isEmpty())
        return false;
    TShareFunc::ShowWarning(HostNotSetText(QStringLiteral("对不起，尚未设置意见反馈服务器，无法获取验证码和提交意见！"),
                                           QStringLiteral("ApiHost")));
    return true;
}

void TqzfmFeedback::LoadCaptcha()
{
    if (RefuseWithoutHost()) {
        CaptchaId.clear();
        return;
    }
    QByteArray png;
    QString id;
    bool fetched = false;
    if (!RunExchangesUnderProgress("captcha", QStringLiteral("正在获取验证码，请稍等 ..."),
                                    [&] { fetched = FetchCaptcha(ApiHost, png, id); }))
        return; // the user ended the request: the captcha shown stays, nothing to say
    QImage picture;
    if (!fetched || !picture.loadFromData(png, "PNG")) {
        CaptchaId.clear();
        TShareFunc::ShowMessage(QStringLiteral("验证码获取失败"));
        return;
    }
    CaptchaId = id;
    ui->Image1->setPixmap(QPixmap::fromImage(picture));
}

void TqzfmFeedback::RzButton1Click()
{
    // Nothing typed matters while there is nowhere to send it.
    if (RefuseWithoutHost())
        return;
    const TFeedbackInput input{ui->RzEdit1->text(), ui->RzEdit2->text(), ui->RzMemo1->toPlainText(),
                               ui->RzEdit3->text(), ui->RzButtonEdit1->text()};
    const QString problem = FeedbackCheckMessage(input);
    if (!problem.isEmpty()) {
        TShareFunc::ShowMessage(problem);
        return;
    }
    const QList<THttpFormPart> parts = FeedbackFormParts(input, CaptchaId, UserId);
    QString reply;
    bool posted = false;
    // A failed or cancelled post says nothing: the window stays as it was and the user may try again.
    if (!RunExchangesUnderProgress("feedback", QStringLiteral("正在提交反馈，请稍等 ..."),
                                   [&] { posted = PostFeedback(ApiHost, parts, reply); })
        || !posted)
        return;
    LoadCaptcha();
    ui->RzEdit3->clear();
    const TFeedbackAnswer answer = ParseFeedbackReply(reply);
    if (answer.Action == TFeedbackAnswer::Nothing)
        return;
    TShareFunc::ShowMessage(answer.Text);
    if (answer.Action == TFeedbackAnswer::ShowAndClose)
        accept();
}

void TqzfmFeedback::RzButtonEdit1ButtonClick()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), QString(),
        QStringLiteral("图片及文档 (*.jpg *.jpeg *.png *.bmp *.gif *.doc *.docx *.zip *.rar)"));
    if (!path.isEmpty())
        ui->RzButtonEdit1->setText(path);
}
