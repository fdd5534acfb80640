/*
 * Builds the draw service address from the configured API host, fetches one JSON reply and sorts
 * it into failed, empty or draws, and drives two imports on top of that: the latest-draws
 * download, which keeps a per-lottery marker in the ini store, and the history update, which walks
 * a range of years. Both pass only the network request through an optional runner and do the
 * marker and database work on the calling thread.
 */
#include "DrawDownload.h"

#include "DbIni.h"
#include "WebHosts.h"
#include "qzDown.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QDate>
#include <QUrl>

#include <algorithm>

QString DrawServerBaseUrl()
{
    const QString host = WebHosts().ApiHost;
    return host.isEmpty() ? QString() : QStringLiteral("https://") + host + u'/';
}

QString DrawsUrl(const QString &BaseUrl, const QString &LotName, const QString &Since)
{
    if (BaseUrl.isEmpty())
        return QString();
    return BaseUrl + QStringLiteral("kj/") + QString::fromLatin1(QUrl::toPercentEncoding(LotName)) + u'/'
           + QString::fromLatin1(QUrl::toPercentEncoding(Since));
}

TDrawFetch FetchDraws(const QString &Url, QJsonValue &Draws, QString *ETag)
{
    // Both outputs are cleared first, so every early return leaves them empty instead of holding
    // an earlier call's values.
    Draws = QJsonValue();
    if (ETag)
        ETag->clear();
    if (Url.isEmpty())
        return TDrawFetch::Failed;
    TqzDownText down;
    const QString text = down.GetText(Url);
    if (ETag)
        *ETag = down.ETag();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    // An empty reply counts as failed; the trimmed test turns a bare "null", which fromJson
    // refuses, into Empty instead of Failed.
    if (text.isEmpty() || error.error != QJsonParseError::NoError) {
        // A bare null is JSON too, though no document.
        if (text.trimmed() == QLatin1String("null"))
            return TDrawFetch::Empty;
        return TDrawFetch::Failed;
    }
    if (doc.isNull())
        return TDrawFetch::Empty;
    // Only an array or an object parses without error, so the value is wrapped as whichever it is.
    Draws = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
    return TDrawFetch::Draws;
}

TLatestDownloadResult DownloadLatestDraws(TdmLottery &Db, const TLotteryInfo &Lottery, TDBIniFile *Store,
                                          const QString &BaseUrl, const TFetchRunner &fetch)
{
    const QString section = QStringLiteral("update");
    const QString ident = QStringLiteral("since_") + Lottery.LotName;
    TLatestDownloadResult result;
    // The default marker is the current year, so in 2024 the first request asks
    // "kj/<LotName>/2024".
    result.Since = QString::number(QDate::currentDate().year());
    if (Store)
        result.Since = Store->ReadString(section, ident, result.Since);

    QJsonValue draws;
    QString etag;
    const QString url = DrawsUrl(BaseUrl, Lottery.LotName, result.Since);
    // The lambda writes result.Fetch, draws and etag by reference, so a runner must have finished
    // the request when it returns; they are read right after.
    const auto request = [&] { result.Fetch = FetchDraws(url, draws, &etag); };
    if (fetch)
        fetch(request);
    else
        request();
    if (result.Fetch != TDrawFetch::Draws)
        return result;
    result.Draws = Db.ImportDrawsJson(Lottery, draws);
    if (Store && !etag.isEmpty() && result.Draws.Succeeded())
        Store->WriteString(section, ident, etag);
    return result;
}

THistoryUpdateResult THisUpdate::Run(TdmLottery &Db, const TLotteryInfo &Lottery, const QString &BaseUrl,
                                     int FromYear, int ToYear, const std::function<void(int Year)> &YearDone,
                                     const TFetchRunner &Fetch, const std::atomic<bool> *Cancel)
{
    THistoryUpdateResult result;
    // Besides answering, this stores the flag in result.Cancelled.
    const auto cancelled = [Cancel, &result] { return result.Cancelled = Cancel && Cancel->load(); };
    // A FromYear of 1990 becomes 2000; when FromYear ends above ToYear, the loop runs no year.
    FromYear = std::clamp(FromYear, MinYear, MaxYear);
    ToYear = std::clamp(ToYear, MinYear, MaxYear);
    for (int year = FromYear; year <= ToYear && !cancelled(); ++year) {
        QJsonValue draws;
        // An empty LotName gives an empty URL, which FetchDraws reports as Failed, so every year
        // is listed as failed.
        const QString url = Lottery.LotName.isEmpty()
                                ? QString()
                                : DrawsUrl(BaseUrl, Lottery.LotName, QString::number(year));
        TDrawFetch fetched = TDrawFetch::Failed;
        const auto request = [&] { fetched = FetchDraws(url, draws); };
        if (Fetch)
            Fetch(request);
        else
            request();
        // A cancel seen after the request drops that year's reply, and YearDone is not called for
        // it.
        if (cancelled())
            break;
        switch (fetched) {
        case TDrawFetch::Failed:
            result.FailedYears << year;
            break;
        case TDrawFetch::Empty:
            break;
        case TDrawFetch::Draws: {
            const TDrawImportResult imported = Db.ImportDrawsJson(Lottery, draws);
            result.Draws += imported;
            if (!imported.Succeeded())
                result.FailedYears << year;
            break;
        }
        }
        if (YearDone)
            YearDone(year);
    }
    return result;
}
