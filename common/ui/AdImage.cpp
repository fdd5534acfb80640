#include "AdImage.h"

#include "AppGlobals.h"
#include "CommandGuard.h"
#include "DbIni.h"
#include "IniUtils.h"
#include "UiHandOver.h"
#include "WorkerThread.h"
#include "qzUtils.h"
#include "unt_ShareFunc.h"

#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>

#include <thread>

namespace {
const QString kAdSection = QStringLiteral("ad");
const QString kCacheKey = QStringLiteral("ad.dat");

// One list for every picture advert of the program; touched on the user-interface thread only.
TArrImgAdRec &ImgAds()
{
    static TArrImgAdRec list;
    return list;
}
} // namespace

class TAdImage::TAdDownThread
{
public:
    // Downloads the list and its pictures on a thread of its own and hands them over whole;
    // storing them is left to the advert's thread, which also reads the store.
    static void Start(const QString &url, std::shared_ptr<TUiHandOver> handOver, TAdImage *image)
    {
        std::thread([url, handOver, image] {
            RunThreadBody("qz-adimage", [&] {
                TImgAdDownload download;
                try {
                    download = DownloadImgAds(url);
                } catch (...) {
                    // Adverts are best effort: an empty list keeps the adverts cached earlier.
                    download = TImgAdDownload();
                }
                handOver->Post([image, download = std::move(download)] { image->ListArrived(download); });
            });
        }).detach();
    }
};

TAdImage::TAdImage(QWidget *owner)
    : QLabel(owner)
    , m_timer(new QTimer(this))
    , m_handOver(TUiHandOver::Create(this))
{
    m_timer->setInterval(1000);
    ConnectGuarded(m_timer, &QTimer::timeout, this, &TAdImage::TimerTick);
    SetActive(false);
    setScaledContents(true);
}

TAdImage::~TAdImage()
{
    SetActive(false);
}

bool TAdImage::Active() const
{
    return m_timer->isActive();
}

void TAdImage::SetActive(bool value)
{
    if (value) {
        if (AdHostUrl.isEmpty())
            ListArrived(TImgAdDownload());
        else
            TAdDownThread::Start(AdHostUrl, m_handOver, this);
        m_timer->start();
    } else {
        m_timer->stop();
    }
}

const TArrImgAdRec &TAdImage::List()
{
    return ImgAds();
}

int TAdImage::StoreDownload(TDBIniFile &ini, const TImgAdDownload &download)
{
    int inPlace = 0;
    for (qsizetype i = 0; i < download.List.size(); ++i) {
        const TImgAdRec &ad = download.List.at(i);
        if (!IsPictureAddress(ad.image)) {
            // Names a picture stored already: nothing to fetch.
            ++inPlace;
            continue;
        }
        const QByteArray picture = download.Pictures.value(i);
        try {
            if (!picture.isEmpty() && WriteIniPicture(ini, kAdSection, ad.file, picture))
                ++inPlace;
        } catch (...) {
            // This advert is passed over at its turn; the others are still stored.
        }
    }
    if (inPlace == download.List.size() && inPlace > 0) {
        try {
            ini.WriteString(kAdSection, kCacheKey, ImgAdCacheText(download.List));
        } catch (...) {
            // Without the list the pictures are fetched again next time; nothing shown is lost.
        }
    }
    return inPlace;
}

TArrImgAdRec TAdImage::ReadCache(const TDBIniFile &ini)
{
    try {
        return ParseImgAdList(ini.ReadString(kAdSection, kCacheKey, QString()));
    } catch (...) {
        // A cache that cannot be read is no cache: the picture advert shows none.
        return {};
    }
}

void TAdImage::ListArrived(const TImgAdDownload &download)
{
    if (download.List.isEmpty()) {
        ImgAds() = UserIni ? ReadCache(*UserIni) : TArrImgAdRec();
        return;
    }
    if (UserIni)
        StoreDownload(*UserIni, download);
    ImgAds() = download.List;
}

void TAdImage::TimerTick()
{
    const TImgAdRec *shown = Rotation.Tick(ImgAds(), [this](const TImgAdRec &ad) {
        QImage picture;
        if (!UserIni || !TryReadIniPicture(*UserIni, kAdSection, ad.file, picture))
            return false;
        setPixmap(QPixmap::fromImage(picture));
        return true;
    });
    if (shown) {
        setToolTip(shown->text);
        AdLinkUrl = shown->url;
    }
    UpdateCursor();
}

void TAdImage::UpdateCursor()
{
    setCursor(AdLinkOpens(AdLinkUrl, 0) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TAdImage::enterEvent(QEnterEvent *event)
{
    UpdateCursor();
    QLabel::enterEvent(event);
}

void TAdImage::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
        && AdLinkOpens(AdLinkUrl, 0))
        TShareFunc::OpenDocument(AdLinkUrl);
}
