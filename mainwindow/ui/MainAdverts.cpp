/*
 * Builds the main window's picture advert on the tool panel and a one-second single-shot timer,
 * then watches the window's events. On the window's first Show, the filter gives the picture its
 * list address, starts the timer and creates the message line in the message panel. The timer's
 * tick switches the picture on. m_shown keeps later Show events from repeating this.
 */
#include "MainAdverts.h"

#include "AdImage.h"
#include "AdTextLink.h"
#include "CommandGuard.h"
#include "MainSetup.h"
#include "ProductInfo.h"
#include "WebHosts.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QTimer>

TMainAdverts::TMainAdverts(QWidget *window, QWidget *toolPanel, QLabel *messagePanel)
    : QObject(window)
    , m_window(window)
    , m_messagePanel(messagePanel)
    , Timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("Adverts"));
    CreatePictureAdvert(toolPanel);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(1000);
    ConnectGuarded(Timer1, &QTimer::timeout, this, &TMainAdverts::Timer1Timer);
    // Nothing starts here; the adverts start from eventFilter at the window's first Show.
    window->installEventFilter(this);
}

void TMainAdverts::CreatePictureAdvert(QWidget *toolPanel)
{
    m_picture = new TAdImage(toolPanel);
    m_picture->setObjectName(QStringLiteral("AdImage"));
    m_picture->setFixedSize(360, 36);
    m_picture->AdLinkUrl = WebSiteUrl();
    // The right end of the panel's row.
    if (auto *row = qobject_cast<QBoxLayout *>(toolPanel->layout()))
        row->addWidget(m_picture, 0, Qt::AlignRight | Qt::AlignVCenter);
}

void TMainAdverts::StartMessageLine()
{
    m_messageLine = new TAdTextLink(m_messagePanel);
    m_messageLine->setObjectName(QStringLiteral("AdTextLink"));
    m_messageLine->SetAppName(ProductInfo::ProgramCode());
    m_messageLine->SetPanel(m_messagePanel);
    m_messageLine->AdHostUrl = MessageListUrl();
    m_messageLine->SetActive(true);
}

void TMainAdverts::Timer1Timer()
{
    Timer1->stop();
    m_picture->SetActive(true);
}

bool TMainAdverts::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Show && !m_shown) {
        m_shown = true;
        // The address is set before the timer starts, so the picture already has it when the timer
        // switches it on a second later.
        m_picture->AdHostUrl = PictureAdvertListUrl(AppSession().SiteUrls[2]);
        Timer1->start();
        StartMessageLine();
    }
    // The event always passes on unchanged; the filter only watches.
    return QObject::eventFilter(watched, event);
}
