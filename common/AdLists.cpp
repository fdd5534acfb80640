#include "AdLists.h"

#include "QzREST.h"
#include "StrConv.h"
#include "qzDown.h"
#include "unt_ShareFunc.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {

// Lines as a string list reads them: CR LF, LF and CR each end a line; a last line break adds no
// empty line.
QStringList TextLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') {
            ++i;
            continue;
        }
        lines.append(text.mid(start, i - start));
        i += (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ? 2 : 1;
        start = i;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

// The value of the first line "Name=value" (name compared without case), or an empty text.
QString ValueOf(const QStringList &lines, const QString &name)
{
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return QString();
}

// The file-name part of a stored name, whichever separator it uses.
QString FileNamePart(const QString &name)
{
    const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    return name.mid(cut + 1);
}

// A list reply's text; empty when the request failed or the reply is larger than a list may be.
QString DownloadListText(const QString &url)
{
    if (url.isEmpty())
        return QString();
    QByteArray body;
    HttpGetRaw(url, body);
    if (body.size() > kAdListMaxBytes)
        return QString();
    return DecodeUtf8Reply(body);
}

} // namespace

std::optional<TArrAdRec> ParseTextAdList(const QString &json, const QString &filter)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
    if (!doc.isArray())
        return std::nullopt;
    TArrAdRec list;
    for (const QJsonValue &element : doc.array()) {
        if (list.size() >= kAdMaxCount)
            break;
        const QJsonObject ad = element.toObject();
        const QString soft = ad.value(QStringLiteral("soft")).toString();
        if (!filter.isEmpty() && !soft.isEmpty() && soft != filter)
            continue;
        list.append({ad.value(QStringLiteral("msg")).toString(), ad.value(QStringLiteral("url")).toString(),
                     ad.value(QStringLiteral("hint")).toString()});
    }
    return list;
}

bool IsPictureAddress(const QString &image)
{
    return image.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
           || image.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

TArrImgAdRec ParseImgAdList(const QString &text)
{
    const QStringList lines = TextLines(text);
    TArrImgAdRec list;
    for (qsizetype n = 1; n <= lines.size() / 4 && list.size() < kAdMaxCount; ++n) {
        const QString prefix = QStringLiteral("ad%1.").arg(n);
        const QString image = ValueOf(lines, prefix + QStringLiteral("image")).trimmed();
        if (image.isEmpty())
            continue;
        TImgAdRec ad;
        // An address keeps its case: servers may tell paths apart by it.
        ad.image = image;
        ad.file = IsPictureAddress(image) ? QStringLiteral("~") + prefix + QStringLiteral("jpg") : image;
        ad.text = ValueOf(lines, prefix + QStringLiteral("text")).trimmed();
        ad.url = ValueOf(lines, prefix + QStringLiteral("url")).trimmed();
        ad.staytime = TryStrToInt(ValueOf(lines, prefix + QStringLiteral("staytime")).trimmed()).value_or(2);
        list.append(ad);
    }
    return list;
}

QString ImgAdCacheText(const TArrImgAdRec &list)
{
    QString text;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const TImgAdRec &ad = list.at(i);
        const QString prefix = QStringLiteral("ad%1.").arg(i + 1);
        text += prefix + QStringLiteral("image=") + FileNamePart(ad.file) + QStringLiteral("\r\n");
        text += prefix + QStringLiteral("text=") + ad.text + QStringLiteral("\r\n");
        text += prefix + QStringLiteral("url=") + ad.url + QStringLiteral("\r\n");
        text += prefix + QStringLiteral("staytime=") + QString::number(ad.staytime) + QStringLiteral("\r\n");
    }
    return text;
}

bool AdLinkOpens(const QString &url, qsizetype longerThan)
{
    return url.size() > longerThan && IsWebLink(url);
}

const TImgAdRec *TImgAdRotation::Tick(const TArrImgAdRec &list, const std::function<bool(const TImgAdRec &)> &load)
{
    if (list.isEmpty())
        return nullptr;
    --CountDown;
    if (CountDown >= 0)
        return nullptr;
    Index = static_cast<int>((Index + 1) % list.size());
    const TImgAdRec &ad = list.at(Index);
    if (!load(ad))
        return nullptr;
    CountDown = ad.staytime;
    return &ad;
}

std::optional<TArrAdRec> DownloadTextAds(const QString &url, const QString &filter)
{
    return ParseTextAdList(DownloadListText(url), filter);
}

TImgAdDownload DownloadImgAds(const QString &url)
{
    TImgAdDownload result;
    result.List = ParseImgAdList(DownloadListText(url));
    for (const TImgAdRec &ad : std::as_const(result.List)) {
        QByteArray picture;
        if (IsPictureAddress(ad.image)) {
            QBuffer buffer(&picture);
            buffer.open(QIODevice::ReadWrite);
            TqzDownStream down;
            if (!down.Download(ad.image, &buffer) || picture.size() > kAdPictureMaxBytes)
                picture.clear();
        }
        result.Pictures.append(picture);
    }
    return result;
}
