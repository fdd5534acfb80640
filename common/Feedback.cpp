#include "Feedback.h"

#include "ProductInfo.h"
#include "TextCodec.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace {

// The few headers the feedback exchanges send.
QByteArray FeedbackHeaders()
{
    return "User-Agent: " + WebUserAgent().toUtf8();
}

// A JSON member shown as text: strings as they are, numbers and booleans in JSON form.
QString JsonText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble() || value.isBool())
        return value.toVariant().toString();
    return QString();
}

bool IsSuccess(int status)
{
    return status >= 200 && status < 300;
}

} // namespace

QString FeedbackCheckMessage(const TFeedbackInput &input)
{
    if (input.Mobile.trimmed().isEmpty() && input.Email.trimmed().isEmpty())
        return QStringLiteral("联系方式必须填写一个");
    if (input.Captcha.trimmed().isEmpty())
        return QStringLiteral("请填写验证码!");
    if (input.Comment.trimmed().isEmpty())
        return QStringLiteral("请填写意见或建议!");
    return QString();
}

bool FetchCaptcha(const QString &apiHost, QByteArray &picture, QString &captchaId)
{
    picture.clear();
    captchaId.clear();
    if (apiHost.trimmed().isEmpty())
        return false;
    THttpReply reply;
    if (!HttpExchange(QStringLiteral("http://") + apiHost + QStringLiteral("/captcha"), "GET", QByteArray(),
                      FeedbackHeaders(), reply, kCaptchaMaxBytes)
        || !IsSuccess(reply.Status))
        return false;
    picture = reply.Body;
    captchaId = QString::fromUtf8(reply.CookieValue("_captcha"));
    return true;
}

QList<THttpFormPart> FeedbackFormParts(const TFeedbackInput &input, const QString &captchaId, const QString &userId)
{
    using TextCodec::EncodeGbk;
    QList<THttpFormPart> parts = {
        THttpFormPart::Text("captcha", EncodeGbk(input.Captcha)),
        THttpFormPart::Text("_id", EncodeGbk(captchaId)),
        THttpFormPart::Text("mobile", EncodeGbk(input.Mobile)),
        THttpFormPart::Text("email", EncodeGbk(input.Email)),
        THttpFormPart::Text("soft", ProductInfo::ProgramCode().toUtf8()),
        THttpFormPart::Text("qz", EncodeGbk(userId)),
        THttpFormPart::Text("body", EncodeGbk(input.Comment)),
    };
    if (!input.Attachment.isEmpty()) {
        const QFileInfo file(input.Attachment);
        if (file.isFile())
            parts.append(THttpFormPart::File("file", file.absoluteFilePath(), EncodeGbk(file.fileName())));
    }
    return parts;
}

bool PostFeedback(const QString &apiHost, const QList<THttpFormPart> &parts, QString &reply)
{
    reply.clear();
    if (apiHost.trimmed().isEmpty())
        return false;
    THttpReply answer;
    if (!HttpPostForm(QStringLiteral("http://") + apiHost + QStringLiteral("/feedback"), parts, FeedbackHeaders(),
                      answer)
        || !IsSuccess(answer.Status))
        return false;
    reply = DecodeUtf8Reply(answer.Body);
    return true;
}

TFeedbackAnswer ParseFeedbackReply(const QString &reply)
{
    const QJsonDocument doc = QJsonDocument::fromJson(reply.toUtf8());
    if (!doc.isObject())
        return {};
    const QJsonObject root = doc.object();
    if (root.contains(QLatin1String("error")))
        return {TFeedbackAnswer::ShowAndStay, JsonText(root.value(QLatin1String("error")).toObject().value(QLatin1String("message")))};
    return {TFeedbackAnswer::ShowAndClose, JsonText(root.value(QLatin1String("result")))};
}
