#include "OtherSoftForm.h"

#include "CommandGuard.h"
#include "FlowLayout.h"
#include "WebHosts.h"
#include "unt_ShareFunc.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kDownloadCaption = QStringLiteral("下载软件");
const QString kOpenCaption = QStringLiteral("打开软件");
const QString kSiteCaption = QStringLiteral("打开网站");

} // namespace

TfmqzSoft::TfmqzSoft(QWidget *parent)
    : TfrmBase(parent)
{
    setObjectName(QStringLiteral("fmqzSoft"));
    setWindowTitle(QStringLiteral("澜岳其他软件下载"));
    setWindowFlags(Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setSizeGripEnabled(true);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    rzflwpnl1 = new QWidget;
    rzflwpnl1->setObjectName(QStringLiteral("rzflwpnl1"));
    new TFlowLayout(rzflwpnl1);
    root->addWidget(rzflwpnl1);

    LoadSoftList();
    BuildPanels();
    for (int i = 0; i < m_ids.size(); ++i) {
        QPushButton *button = m_buttons[i];
        if (m_ids[i] == WebSiteSoftId()) {
            button->setText(kSiteCaption);
            button->setToolTip(WebSiteSoftId());
            continue;
        }
        QString path;
        if (FindInstalledExe(m_ids[i], path)) {
            button->setText(kOpenCaption);
            button->setToolTip(path);
        }
    }
}

void TfmqzSoft::LoadSoftList()
{
    for (const TSoftEntry &entry : ::LoadSoftList()) {
        m_ids.append(entry.Id);
        m_names.append(entry.Name);
    }
    resize(604, SoftWindowHeight(static_cast<int>(m_ids.size())));
}

void TfmqzSoft::BuildPanels()
{
    for (int i = 0; i < m_names.size(); ++i) {
        auto *tile = new QFrame;
        tile->setObjectName(QStringLiteral("pnlSoft%1").arg(i));
        tile->setFixedSize(200, 89);
        auto *name = new QLabel(m_names[i], tile);
        QFont font = name->font();
        font.setPointSize(16);
        name->setFont(font);
        name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        name->setGeometry(0, 10, 200, 40);
        auto *button = new QPushButton(kDownloadCaption, tile);
        button->setObjectName(QStringLiteral("btnSoft%1").arg(i));
        button->setProperty("index", i);
        button->move(56, 56);
        button->setFlat(false);
        ConnectGuarded(button, &QPushButton::clicked, this, [this, button] { btn1Click(button); });
        auto *line = new QFrame(tile);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(0, 87, 200, 2);
        rzflwpnl1->layout()->addWidget(tile);
        m_buttons.append(button);
    }
}

void TfmqzSoft::btn1Click(QPushButton *button)
{
    const int index = button->property("index").toInt();
    if (button->toolTip() == WebSiteSoftId()) {
        const QString site = WebSiteUrl();
        if (!site.isEmpty())
            TShareFunc::BrowseUrl(site);
        return;
    }
    if (button->text() == kOpenCaption) {
        RunInstalled(button->toolTip());
        return;
    }
    // Nothing downloaded is run here: the download address opens in the desktop's browser.
    const QString url = SoftDownloadUrl(m_ids.value(index));
    if (!url.isEmpty())
        TShareFunc::BrowseUrl(url);
}
