#pragma once
// The advert lists behind the scrolling message line and the rotating picture advert: their
// formats, the downloads a list thread makes, the picture cache's text and the rotation. No window
// here; the components in ui/ show what these produce.

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// One message of the message line.
struct TTextAdRec {
    QString msg;  // text shown
    QString url;  // page opened on click
    QString hint; // tool tip
};
using TArrAdRec = QList<TTextAdRec>;

// One picture advert.
struct TImgAdRec {
    QString image; // the picture's download address, or the name of a picture already stored
    QString file;  // the name of the stored picture
    QString text;  // tool tip
    QString url;   // page opened on click
    int staytime = 0; // seconds
};
using TArrImgAdRec = QList<TImgAdRec>;

// What a server may send: a longer list reply or picture counts as a failed download; adverts
// beyond the count are dropped.
constexpr qsizetype kAdListMaxBytes = 64 * 1024;
constexpr qsizetype kAdPictureMaxBytes = 1024 * 1024;
constexpr int kAdMaxCount = 20;

// The message list of a reply: a JSON array of objects with "soft", "msg", "url" and "hint". An
// element whose "soft" is neither empty nor Filter is skipped (no filtering with an empty
// Filter). Nothing when the reply is not a JSON array.
std::optional<TArrAdRec> ParseTextAdList(const QString &json, const QString &filter);

// The picture list: lines "adN.image=", "adN.text=", "adN.url=", "adN.staytime=" for
// N = 1 .. line count div 4; an N without image is skipped. A stay time that is not an integer is
// 2 seconds. An http(s) image is stored as "~adN.jpg"; any other image names a stored picture.
TArrImgAdRec ParseImgAdList(const QString &text);
// True when Image is an address to download rather than a stored picture's name.
bool IsPictureAddress(const QString &image);
// The cache of a list: its four lines per advert (image = the stored file name), each ended by
// CR LF. Parsed back, it names only stored pictures.
QString ImgAdCacheText(const TArrImgAdRec &list);

// The click rule of both adverts: only an http(s) address longer than LongerThan characters opens.
bool AdLinkOpens(const QString &url, qsizetype longerThan);

// The rotation of the picture advert, one tick a second. Each tick counts the shown advert's
// seconds down; when they are used up the next entry is loaded, so an advert stays staytime + 1
// ticks and the first one shown is the second entry. An entry whose picture does not load is
// passed over at the next tick.
class TImgAdRotation
{
public:
    // The entry that is now shown, or null when the tick changed nothing.
    const TImgAdRec *Tick(const TArrImgAdRec &list, const std::function<bool(const TImgAdRec &)> &load);

    int Index = 0;
    int CountDown = 0; // seconds left of the advert on show; negative: move on
};

// The worker threads' downloads (no network with an empty URL).
// The message list, or nothing when the reply is no list (the shown list then stays).
std::optional<TArrAdRec> DownloadTextAds(const QString &url, const QString &filter);
struct TImgAdDownload {
    TArrImgAdRec List;
    // The picture of each entry whose image is an address, downloaded (at most
    // kAdPictureMaxBytes); empty when it failed or the entry names a stored picture.
    QList<QByteArray> Pictures;
};
TImgAdDownload DownloadImgAds(const QString &url);
