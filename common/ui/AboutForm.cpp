#include "AboutForm.h"
#include "CommandGuard.h"
#include "ui_AboutForm.h"

#include "IniUtils.h"
#include "ProductInfo.h"
#include "WebHosts.h"
#include "unt_ShareFunc.h"

#include <QImage>
#include <QLayout>
#include <QPixmap>

#include <algorithm>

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
    ConnectGuarded(ui->urlHomePage, &QLabel::linkActivated, this, [this] { urlHomePageClick(); });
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
    const bool hasPicture = ReadStorePicture(QStringLiteral("wx.jpg"), picture);
    if (hasPicture)
        ui->sImage1->setPixmap(QPixmap::fromImage(picture));
    // What has no content is left out: an empty picture box, a blank address, an empty memo.
    ui->sImage1->setVisible(hasPicture);
    ui->lblScan->setVisible(hasPicture);
    ui->lblSite->setVisible(!site.isEmpty());
    ui->urlHomePage->setVisible(!site.isEmpty());
    ui->mmoContact->setVisible(!site.isEmpty());
    // As high as what is left needs, centred where the full window was.
    const QPoint centre = frameGeometry().center();
    layout()->activate();
    setFixedSize(449, std::min(281, std::max(sizeHint().height(), minimumSizeHint().height())));
    QRect frame = frameGeometry();
    frame.moveCenter(centre);
    move(frame.topLeft());
}

void TfrmAbout::urlHomePageClick()
{
    const QString site = ui->urlHomePage->property("url").toString();
    if (!site.isEmpty())
        TShareFunc::OpenDocument(site);
}
