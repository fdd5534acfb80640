#include "AboutForm.h"
#include "ui_AboutForm.h"

#include "IniUtils.h"
#include "ProductInfo.h"
#include "WebHosts.h"
#include "unt_ShareFunc.h"

#include <QImage>
#include <QPixmap>

namespace {

// The web site as "http://host", without the trailing "/".
QString HomePage()
{
    QString url = WebSiteUrl();
    if (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

} // namespace

TfrmAbout::TfrmAbout(QWidget *parent)
    : TfrmBase(parent),
      ui(std::make_unique<Ui::frmAbout>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(449, 281);
    connect(ui->urlHomePage, &QLabel::linkActivated, this, [this] { urlHomePageClick(); });
    connect(ui->RzButton2, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmAbout::~TfrmAbout() = default;

void TfrmAbout::FormShow()
{
    const QString site = HomePage();
    setWindowTitle(QStringLiteral("关于 ") + ProductInfo::Title());
    ui->lblProductName->setText(ProductInfo::Title());
    ui->lblVersion->setText(QStringLiteral("版本号: V") + ProductInfo::Version());
    ui->urlHomePage->setText(site.isEmpty() ? QString()
                                            : QStringLiteral("<a href=\"%1\">%1</a>").arg(site.toHtmlEscaped()));
    ui->urlHomePage->setProperty("url", site);
    ui->lbl2->setText(QStringLiteral("软件发布时间:") + m_releaseDate);
    ui->mmoContact->setPlainText(site.isEmpty() ? QString() : QStringLiteral("官方网址: ") + site);
    QImage picture;
    if (ReadStorePicture(QStringLiteral("wx.jpg"), picture))
        ui->sImage1->setPixmap(QPixmap::fromImage(picture));
}

void TfrmAbout::urlHomePageClick()
{
    const QString site = ui->urlHomePage->property("url").toString();
    if (!site.isEmpty())
        TShareFunc::OpenDocument(site);
}
