#include "AdTextLink.h"

#include "CommandGuard.h"
#include "UiHandOver.h"
#include "WebHosts.h"
#include "WorkerThread.h"
#include "unt_ShareFunc.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include <cmath>
#include <thread>

namespace {
// One list for every message line of the program; touched on the user-interface thread only.
TArrAdRec &TextAds()
{
    static TArrAdRec list;
    return list;
}
} // namespace

// The scrolling text tells its line where the mouse rests and when it is clicked. It handles its
// own events rather than the line watching them: a watcher would still be called, and would read
// the label, while the label is being destroyed.
class TAdTextLink::TAdLabel : public QLabel
{
public:
    explicit TAdLabel(TAdTextLink &link) : m_link(link) {}

protected:
    void mouseMoveEvent(QMouseEvent *event) override
    {
        m_link.MouseMoved(event->position().toPoint());
        QLabel::mouseMoveEvent(event);
    }
    void leaveEvent(QEvent *event) override
    {
        m_link.Paused = false;
        QLabel::leaveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_link.Clicked();
        QLabel::mouseReleaseEvent(event);
    }

private:
    TAdTextLink &m_link; // the line deletes the label before it goes
};

class TAdTextLink::TAdDownThread
{
public:
    // Downloads on a thread of its own and hands a complete list to Link's thread.
    static void Start(const QString &url, const QString &filter, std::shared_ptr<TUiHandOver> handOver,
                      TAdTextLink *link)
    {
        std::thread([url, filter, handOver, link] {
            RunThreadBody("qz-adtext", [&] {
                try {
                    if (std::optional<TArrAdRec> list = DownloadTextAds(url, filter))
                        handOver->Post([link, list = std::move(*list)] { link->ListArrived(list); });
                } catch (...) {
                    // The line keeps what it shows.
                }
            });
        }).detach();
    }
};

TAdTextLink::TAdTextLink(QObject *owner)
    : QObject(owner)
    , m_timer(new QTimer(this))
    , m_label(new TAdLabel(*this))
    , m_handOver(TUiHandOver::Create(this))
{
    m_timer->setInterval(150);
    ConnectGuarded(m_timer, &QTimer::timeout, this, &TAdTextLink::TimerTick);
    m_label->setObjectName(QStringLiteral("lblAdText"));
    // The server's text is shown as it stands, never as markup.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_label->setMouseTracking(true);
    m_label->move(0, 0);
    SetActive(false);
    TextAds().clear();
    adUrl = WebSiteUrl();
}

TAdTextLink::~TAdTextLink()
{
    SetActive(false);
    delete m_label;
    TextAds().clear();
}

void TAdTextLink::SetAppName(const QString &code)
{
    m_appName = code;
}

void TAdTextLink::SetPanel(QWidget *panel)
{
    m_panel = panel;
    m_label->setParent(panel);
    // The panel's size until a caption sizes the label.
    m_label->setGeometry(panel->rect());
    m_label->show();
}

bool TAdTextLink::Active() const
{
    return m_timer->isActive();
}

void TAdTextLink::SetActive(bool value)
{
    if (value) {
        if (!AdHostUrl.isEmpty())
            TAdDownThread::Start(AdHostUrl + QStringLiteral("?app=") + m_appName, m_appName, m_handOver, this);
        if (m_panel) {
            const int top = static_cast<int>(std::lround((m_panel->height() - m_label->height()) / 2.0));
            m_label->move(m_panel->width() - 5, std::max(top, 0));
        }
        m_timer->start();
    } else {
        m_timer->stop();
    }
}



QString TAdTextLink::adText() const
{
    return m_label->text();
}

void TAdTextLink::SetAdText(const QString &text)
{
    ShowCaption(text);
}

const TArrAdRec &TAdTextLink::List()
{
    return TextAds();
}

void TAdTextLink::ListArrived(const TArrAdRec &list)
{
    TextAds() = list;
}

void TAdTextLink::ShowCaption(const QString &text)
{
    m_label->setText(text);
    const int height = m_panel ? m_panel->height() : m_label->height();
    m_label->resize(text.isEmpty() ? 0 : m_label->sizeHint().width(), height);
}

void TAdTextLink::TimerTick()
{
    if (Paused || !m_panel)
        return;
    m_label->move(m_label->x() - AdStepLen, m_label->y());
    const int panelWidth = m_panel->width();
    if (m_label->x() + m_label->width() < 0 || m_label->x() > panelWidth || m_label->text().isEmpty()) {
        const TArrAdRec &list = TextAds();
        if (!list.isEmpty()) {
            Index = static_cast<int>((Index + 1) % list.size());
            const TTextAdRec &ad = list.at(Index);
            ShowCaption(ad.msg);
            m_label->setToolTip(ad.hint);
            adUrl = ad.url;
        }
        // The text comes in again at the right edge.
        m_label->move(m_label->x() > panelWidth ? -m_label->width() : panelWidth, m_label->y());
    }
}

void TAdTextLink::MouseMoved(const QPoint &pos)
{
    // The hand shows over the text only when a click opens something.
    m_label->setCursor(AdLinkOpens(adUrl, 8) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Only over the part of the text inside the panel.
    Paused = pos.x() >= 0 && pos.x() <= m_label->width() && pos.x() + m_label->x() > 0 && pos.y() >= 0
             && pos.y() <= m_label->height();
}

void TAdTextLink::Clicked()
{
    if (AdLinkOpens(adUrl, 8))
        TShareFunc::OpenDocument(adUrl);
}
