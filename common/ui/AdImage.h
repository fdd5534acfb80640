#pragma once
// The picture advert: a picture that rotates through the adverts of a list, each shown for its
// own stay time and opening its own page when clicked. The pictures and the list are kept in
// section "ad" of the user store, so the last known adverts show when the server does not answer.

#include "AdLists.h"

#include <QLabel>

#include <memory>

class QTimer;
class TDBIniFile;
class TUiHandOver;

class TAdImage : public QLabel
{
    Q_OBJECT
public:
    explicit TAdImage(QWidget *owner = nullptr);
    ~TAdImage() override;

    // On: fetches the list (without AdHostUrl only the cached list is read) and starts rotating.
    bool Active() const;
    void SetActive(bool value);

    // One rotation step of the timer (once a second).
    void TimerTick();

    // The advert list shared by every picture advert, as the last download or the cache left it.
    static const TArrImgAdRec &List();
    // The pictures of a download into section "ad" of Ini (JPEG only) and, when every advert has
    // its picture, the list as the cache "ad.dat". The result is the number of adverts whose
    // picture is in place.
    static int StoreDownload(TDBIniFile &ini, const TImgAdDownload &download);
    // The cached list; empty when there is none.
    static TArrImgAdRec ReadCache(const TDBIniFile &ini);

    QString AdLinkUrl;       // page opened on click
    QString AdHostUrl;       // address of the list
    TImgAdRotation Rotation; // the entry on show and its seconds left

protected:
    void enterEvent(QEnterEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    class TAdDownThread;
    void ListArrived(const TImgAdDownload &download);
    // The hand shows over the picture only when a click opens something.
    void UpdateCursor();

    QTimer *m_timer;
    std::shared_ptr<TUiHandOver> m_handOver;
};
