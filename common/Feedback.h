#pragma once
// The feedback exchange with the maker's API host: the captcha picture and its id, the checks of
// what the user typed, the multipart form and the reply. No windows here.

#include "QzREST.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The most a captcha picture may take.
constexpr qint64 kCaptchaMaxBytes = qint64(256) << 10;

struct TFeedbackInput {
    QString Mobile;
    QString Email;
    QString Comment;
    QString Captcha;
    QString Attachment; // a file path, or empty
};

// The message of the first check the input fails, in the window's order (a contact, the captcha
// text, the comment; blanks alone count as empty), or an empty text when it passes.
QString FeedbackCheckMessage(const TFeedbackInput &input);

// GET "http://" + ApiHost + "/captcha": the picture's bytes (at most kCaptchaMaxBytes) and the
// value of the reply's cookie "_captcha". False without a host, on any failure or a non-2xx status.
bool FetchCaptcha(const QString &apiHost, QByteArray &picture, QString &captchaId);

// The form's parts in the server's order: "captcha", "_id", "mobile", "email", "soft", "qz",
// "body" as typed, in GBK; then "file" when the attachment names an existing regular file, under
// its bare file name.
QList<THttpFormPart> FeedbackFormParts(const TFeedbackInput &input, const QString &captchaId, const QString &userId);

// POSTs Parts to "http://" + ApiHost + "/feedback". False, Reply empty, without a host, when the
// exchange fails or the status is not 2xx; else Reply is the body decoded from UTF-8.
bool PostFeedback(const QString &apiHost, const QList<THttpFormPart> &parts, QString &reply);

// What the window does with the server's reply.
struct TFeedbackAnswer {
    enum Kind { Nothing, ShowAndStay, ShowAndClose };
    Kind Action = Nothing;
    QString Text;
};
// A JSON object with a member "error": its "error.message", window kept; any other object: its
// "result", window closed; anything else (not an object, not JSON): nothing.
TFeedbackAnswer ParseFeedbackReply(const QString &reply);
