/*
 * Performs synchronous HTTP exchanges through libcurl, one fresh easy handle per call. A URL is
 * split by ParseUrl, rebuilt with an explicit port and a percent-encoded path, and handed to
 * Exchange. Exchange sends the caller's header lines, applies the shared timeouts and size limits,
 * and collects the body and the final reply's headers through the Sink callbacks. HttpRequest adds
 * decoding on top; HttpGetRaw, HttpGetText and TQzREST add the standard header lines. Two flags
 * are polled by the progress callback: the process-wide abort flag and the per-thread cancel
 * pointer that THttpCancelScope installs.
 */
#include "QzREST.h"

#include "SharedSetting.h"
#include "TextCodec.h"
#include "WebHosts.h"
#include "WorkerThread.h"
#include "ZlibStream.h"

#include <QFile>
#include <QList>

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

// Allocated once and never deleted, so no destructor runs for it at exit and it stays usable from
// other static destructors.
TSharedSetting<QString> &Identity()
{
    static auto *identity = new TSharedSetting<QString>;
    return *identity;
}

TSharedSetting<THttpTimeouts> &Timeouts()
{
    static auto *timeouts = new TSharedSetting<THttpTimeouts>;
    return *timeouts;
}

// std::call_once makes concurrent first callers wait for a single curl_global_init, which has to
// run before any easy handle is created.
void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Set by AbortHttpTransfers and never reset. Exchange also tests it before creating a handle, so
// every later exchange fails at once.
std::atomic<bool> TransfersAborted{false};
// The cancel flag of the exchanges on this thread (THttpCancelScope).
thread_local const std::atomic<bool> *t_cancel = nullptr;

// curl's progress callback. A nonzero return makes curl abort the transfer, so Exchange reports it
// as a failed perform.
int AbortCheck(void *, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return TransfersAborted.load() || (t_cancel && t_cancel->load()) ? 1 : 0;
}

// The URL as the program understands it: "[scheme://]host[:port][/path-and-query]", where only
// "https" (any case) means https and everything else, no scheme included, means http.
struct ParsedUrl {
    bool https = false;
    QString host;
    int port = 0;
    QString path;
};

bool ParseUrl(const QString &url, ParsedUrl &out)
{
    QString rest = url.trimmed();
    const qsizetype schemeEnd = rest.indexOf(QLatin1String("://"));
    if (schemeEnd > 0) {
        const QString scheme = rest.left(schemeEnd);
        // at(0) is in range because schemeEnd > 0. The first character must be a letter and the
        // rest letters, digits, '+', '-' or '.'. Any valid scheme other than "https" falls through
        // to http.
        bool isScheme = scheme.at(0).isLetter();
        for (QChar c : scheme)
            isScheme = isScheme
                       && (c.isLetterOrNumber() || c == QLatin1Char('+') || c == QLatin1Char('-')
                           || c == QLatin1Char('.'));
        if (isScheme) {
            out.https = scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
            rest = rest.mid(schemeEnd + 3);
        }
    }
    qsizetype hostEnd = 0;
    while (hostEnd < rest.size() && rest.at(hostEnd) != QLatin1Char('/') && rest.at(hostEnd) != QLatin1Char(':'))
        ++hostEnd;
    out.host = rest.left(hostEnd);
    if (out.host.isEmpty())
        return false;
    rest = rest.mid(hostEnd);
    // The scheme's default port stands unless an explicit, non-empty port replaces it.
    out.port = out.https ? 443 : 80;
    if (rest.startsWith(QLatin1Char(':'))) {
        qsizetype portEnd = rest.indexOf(QLatin1Char('/'));
        if (portEnd < 0)
            portEnd = rest.size();
        const QString portText = rest.mid(1, portEnd - 1);
        // "host:/x" has an empty port text and keeps the default.
        if (!portText.isEmpty()) {
            bool ok = false;
            const int port = portText.toInt(&ok);
            // The digit check on the first character also refuses forms such as a leading sign
            // that toInt might accept.
            if (!ok || port <= 0 || port > 65535 || !portText.at(0).isDigit())
                return false;
            out.port = port;
        }
        rest = rest.mid(portEnd);
    }
    // The leading slash is dropped here; Exchange writes it back when it rebuilds the URL.
    out.path = rest.startsWith(QLatin1Char('/')) ? rest.mid(1) : rest;
    return true;
}

// Blanks, control characters, non-ASCII and the few characters no URL may hold literally are
// percent-encoded; everything else (reserved characters, existing "%xx") is left as the caller
// wrote it.
QByteArray EncodePath(const QString &path)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    for (char ch : path.toUtf8()) {
        const auto c = static_cast<unsigned char>(ch);
        // Example: "a b/é" becomes "a%20b/%C3%A9". The c <= 0x20 test comes first, so a NUL byte
        // never reaches strchr, which would match its terminator.
        if (c <= 0x20 || c >= 0x7F || std::strchr("\"<>\\^`{|}", c) != nullptr) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

// Splits on LF, drops a single trailing CR and skips blank or whitespace-only lines. Kept lines
// are not otherwise trimmed. Empty input gives an empty list.
QList<QByteArray> SplitHeaderLines(const QByteArray &lines)
{
    QList<QByteArray> result;
    for (const QByteArray &line : lines.split('\n')) {
        const QByteArray trimmed = line.endsWith('\r') ? line.chopped(1) : line;
        if (!trimmed.trimmed().isEmpty())
            result.append(trimmed);
    }
    return result;
}

// A line without a colon counts as its whole trimmed, lower-cased text.
QByteArray HeaderName(const QByteArray &line)
{
    const qsizetype colon = line.indexOf(':');
    return (colon < 0 ? line : line.left(colon)).trimmed().toLower();
}

// LowerName must already be lower case; only the line side is folded.
bool HasHeader(const QList<QByteArray> &lines, const QByteArray &lowerName)
{
    for (const QByteArray &line : lines)
        if (HeaderName(line) == lowerName)
            return true;
    return false;
}

struct SlistDeleter {
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};
struct EasyDeleter {
    void operator()(CURL *curl) const { curl_easy_cleanup(curl); }
};

// Where a reply's body or headers go, and how much they may take.
struct Sink {
    QByteArray *bytes;
    qint64 limit;
};

// Past the limit the transfer ends: curl takes a short count as a write error.
size_t AppendBody(char *data, size_t size, size_t count, void *target)
{
    auto *sink = static_cast<Sink *>(target);
    if (sink->bytes->size() + qint64(size * count) > sink->limit)
        return 0;
    sink->bytes->append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

size_t AppendHeader(char *data, size_t size, size_t count, void *target)
{
    auto *sink = static_cast<Sink *>(target);
    // The check counts the raw chunk, line ending included, before it is stripped.
    if (sink->bytes->size() + qint64(size * count) > sink->limit)
        return 0;
    QByteArray *headers = sink->bytes;
    QByteArray line(data, static_cast<qsizetype>(size * count));
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    // A status line starts a new reply (after a redirect or an interim 1xx reply).
    if (line.startsWith("HTTP/"))
        headers->clear();
    // The blank line ending a header block is skipped. Lines are joined by CR LF with no trailing
    // separator, and the status line stays first.
    if (!line.isEmpty()) {
        if (!headers->isEmpty())
            headers->append("\r\n");
        headers->append(line);
    }
    return size * count;
}

// Inflates a gzip or deflate body, to at most Limit bytes; other bodies pass unchanged.
bool DecodeContent(const THttpReply &reply, QByteArray &out, qint64 limit)
{
    using ZlibStream::Result;
    const QByteArray encoding = reply.HeaderValue("Content-Encoding").toLower();
    if (reply.Body.isEmpty() || encoding.isEmpty() || encoding == "identity") {
        out = reply.Body;
        return true;
    }
    if (encoding == "gzip" || encoding == "x-gzip")
        return ZlibStream::Inflate(reply.Body, ZlibStream::Format::Gzip, out, limit) == Result::Done;
    // A deflate body is tried zlib-wrapped first and retried as raw deflate only when that reports
    // Damaged. Any other failure is final.
    if (encoding == "deflate") {
        const Result zlib = ZlibStream::Inflate(reply.Body, ZlibStream::Format::Zlib, out, limit);
        return zlib == Result::Done
            || (zlib == Result::Damaged
                && ZlibStream::Inflate(reply.Body, ZlibStream::Format::Raw, out, limit) == Result::Done);
    }
    // An unknown encoding is not an error: the body passes through as received.
    out = reply.Body;
    return true;
}

// One line without a line ending; callers append "\r\n..." after it.
QByteArray StandardAcceptEncoding()
{
    return QByteArrayLiteral("Accept-Encoding: deflate, gzip, identity");
}

} // namespace

QString WebUserAgent()
{
    // Without a configured site, the "; +..." part is left out.
    const QString site = WebSiteUrl();
    if (site.isEmpty())
        return QStringLiteral("Mozilla/5.0 (compatible; Redid/2.1)");
    return QStringLiteral("Mozilla/5.0 (compatible; Redid/2.1; +") + site + QLatin1Char(')');
}

void AbortHttpTransfers()
{
    TransfersAborted = true;
}

void InitHttp()
{
    InitCurlOnce();
}

QString WebIdentity()
{
    return Identity().Get();
}

void SetWebIdentity(const QString &identity)
{
    Identity().Set(identity);
}

THttpTimeouts HttpTimeouts()
{
    return Timeouts().Get();
}

void SetHttpTimeouts(const THttpTimeouts &timeouts)
{
    Timeouts().Set(timeouts);
}

// The first matching line wins. An absent header and a header with an empty value both give an
// empty result.
QByteArray THttpReply::HeaderValue(const QByteArray &name) const
{
    const QByteArray wanted = name.toLower();
    for (const QByteArray &line : SplitHeaderLines(Headers)) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == wanted)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

// Every Set-Cookie line is scanned and each match overwrites Value, so the last one wins. Example:
// `Set-Cookie: sid="ab"; Path=/` yields "ab".
QByteArray THttpReply::CookieValue(const QByteArray &name) const
{
    QByteArray value;
    for (const QByteArray &line : SplitHeaderLines(Headers)) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0 || line.left(colon).trimmed().toLower() != "set-cookie")
            continue;
        // "name=value; Path=/; ..."
        const QByteArray pair = line.mid(colon + 1).split(';').first().trimmed();
        const qsizetype eq = pair.indexOf('=');
        if (eq > 0 && pair.left(eq).trimmed() == name) {
            value = pair.mid(eq + 1).trimmed();
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
        }
    }
    return value;
}

namespace {

struct MimeDeleter {
    void operator()(curl_mime *mime) const { curl_mime_free(mime); }
};

// Builds the form of Parts on Curl's handle; false when a part cannot be set up (a file that
// cannot be opened among them).
bool BuildForm(CURL *h, const QList<THttpFormPart> &parts, std::unique_ptr<curl_mime, MimeDeleter> &form)
{
    form.reset(curl_mime_init(h));
    if (!form)
        return false;
    for (const THttpFormPart &part : parts) {
        curl_mimepart *field = curl_mime_addpart(form.get());
        if (!field || curl_mime_name(field, part.Name.constData()) != CURLE_OK)
            return false;
        if (part.FilePath.isEmpty()) {
            // The data is passed with its explicit size, so embedded NUL bytes are sent too.
            if (curl_mime_data(field, part.Data.constData(), static_cast<size_t>(part.Data.size())) != CURLE_OK)
                return false;
            continue;
        }
        // Streamed from the file while the request goes out; never read whole.
        const QByteArray path = QFile::encodeName(part.FilePath);
        if (curl_mime_filedata(field, path.constData()) != CURLE_OK)
            return false;
        if (!part.FileName.isEmpty() && curl_mime_filename(field, part.FileName.constData()) != CURLE_OK)
            return false;
    }
    return true;
}

// HttpExchange, with the body a multipart form when Form is given.
bool Exchange(const QString &url, const QByteArray &method, const QByteArray &body,
              const QList<THttpFormPart> *formParts, const QByteArray &headerLines, THttpReply &reply,
              qint64 maxBody)
{
    // Resetting first means every early return leaves Completed false and Status 0.
    reply = THttpReply();
    ParsedUrl parsed;
    if (!ParseUrl(url, parsed))
        return false;
    const QByteArray fullUrl = (parsed.https ? QByteArrayLiteral("https://") : QByteArrayLiteral("http://"))
                               + parsed.host.toUtf8() + ':' + QByteArray::number(parsed.port) + '/'
                               + EncodePath(parsed.path);

    InitCurlOnce();
    // Tested before a handle exists, so an aborted process starts no new connection.
    if (TransfersAborted.load())
        return false;
    // The form outlives the handle that sends it.
    std::unique_ptr<curl_mime, MimeDeleter> form;
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl)
        return false;
    CURL *h = curl.get();

    // The caller's lines go out as they are; curl's own defaults are switched off so that only
    // those lines (plus Host and Content-Length) are sent. curl drops a line "Name:" with an empty
    // value, and sends "Name;" as "Name:".
    const QList<QByteArray> lines = SplitHeaderLines(headerLines);
    curl_slist *rawList = nullptr;
    auto add = [&rawList](const QByteArray &line) { rawList = curl_slist_append(rawList, line.constData()); };
    for (const QByteArray &line : lines) {
        const qsizetype colon = line.indexOf(':');
        // Example: "X-Test:   " is added as "X-Test;", so it goes out with an empty value rather
        // than being dropped.
        if (colon > 0 && line.mid(colon + 1).trimmed().isEmpty())
            add(line.left(colon).trimmed() + ';');
        else
            add(line);
    }
    // Each of these defaults the caller did not supply is added as "Name:", which removes the
    // value curl would add. For "Expect" this stops a "100-continue" wait before a body is sent.
    for (const QByteArray &name : {QByteArrayLiteral("Accept"), QByteArrayLiteral("Content-Type"),
                                   QByteArrayLiteral("Expect")})
        // A form's own content type carries its boundary.
        if (!HasHeader(lines, name.toLower()) && !(formParts && name == "Content-Type"))
            add(name + ':');
    std::unique_ptr<curl_slist, SlistDeleter> headerList(rawList);

    const THttpTimeouts timeouts = HttpTimeouts();
    // Rounds the larger stall bound up to whole seconds. Example: Send 30000 and Receive 45500
    // give (45500 + 999) / 1000 = 46.
    const long stallSeconds = (std::max(timeouts.SendMs, timeouts.ReceiveMs) + 999) / 1000;

    curl_easy_setopt(h, CURLOPT_URL, fullUrl.constData());
    // Only http and https URLs are accepted, for the first request and for redirects alike.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // A secure request never goes on in the clear.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, parsed.https ? "https" : "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    // NOSIGNAL keeps curl's time-outs from using signals, which would be unsafe with transfers on
    // several threads. FORBID_REUSE and FRESH_CONNECT give each call its own connection.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(h, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.ConnectMs));
    // A total of zero or less becomes 1 ms rather than curl's 0, which means no limit.
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(timeouts.TotalMs, 1)));
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, stallSeconds);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headerList.get());
    // A declared length past the limit is refused before any of the body comes.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBody));
    Sink bodySink{&reply.Body, maxBody};
    // Headers get their own budget, equal to MaxBody but counted separately from the body.
    Sink headerSink{&reply.Headers, maxBody};
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &bodySink);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, AppendHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &headerSink);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, AbortCheck);
    // curl only calls the progress function, and so AbortCheck, when progress is switched on.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);

    // Example: " post " becomes "POST"; an empty method means GET.
    const QByteArray verb = method.trimmed().toUpper();
    // A form always goes out as a POST; Method and Body are ignored then. GET and HEAD ignore Body
    // too.
    if (formParts) {
        if (!BuildForm(h, *formParts, form))
            return false;
        curl_easy_setopt(h, CURLOPT_MIMEPOST, form.get());
    } else if (verb == "GET" || verb.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    } else if (verb == "HEAD") {
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    } else {
        // Every other method carries its content, an empty one as "Content-Length: 0".
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.constData());
        // Other verbs keep the POST body setup and only rename the request line.
        if (verb != "POST")
            curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, verb.constData());
    }

    if (curl_easy_perform(h) != CURLE_OK) {
        // A failed transfer discards any partial headers or body collected so far.
        reply = THttpReply();
        return false;
    }
    long code = 0;
    // After followed redirects this is the last reply's status. 4xx and 5xx still count as
    // completed.
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &code);
    reply.Status = static_cast<int>(code);
    reply.Completed = true;
    return true;
}

} // namespace

bool HttpExchange(const QString &url, const QByteArray &method, const QByteArray &body,
                  const QByteArray &headerLines, THttpReply &reply, qint64 maxBody)
{
    // No form: Exchange takes the plain method and body path.
    return Exchange(url, method, body, nullptr, headerLines, reply, maxBody);
}

bool HttpPostForm(const QString &url, const QList<THttpFormPart> &parts, const QByteArray &headerLines,
                  THttpReply &reply, qint64 maxBody)
{
    return Exchange(url, "POST", QByteArray(), &parts, headerLines, reply, maxBody);
}

void HttpRequest(const QString &url, const QByteArray &method, const QByteArray &body,
                 const QByteArray &headerLines, bool /*ignoreCertificateErrors*/,
                 QByteArray *responseHeaders, int &status, QByteArray &response, qint64 maxBody)
{
    // Status is never written on a failure path, so it keeps the caller's value.
    response.clear();
    QByteArray lines = headerLines;
    // The client's own announcement of what it inflates, unless the caller announced already.
    if (!HasHeader(SplitHeaderLines(lines), "accept-encoding"))
        lines += (lines.isEmpty() ? "" : "\r\n") + QByteArrayLiteral("Accept-Encoding: gzip, deflate");
    THttpReply reply;
    if (!HttpExchange(url, method, body, lines, reply, maxBody))
        return;
    QByteArray content;
    // Inflation is capped at MaxBody as well. A body that will not decode fails the whole request.
    if (!DecodeContent(reply, content, maxBody))
        return;
    status = reply.Status;
    if (responseHeaders)
        *responseHeaders = reply.Headers;
    response = content;
}

int HttpGetRaw(const QString &url, QByteArray &body, qint64 maxBody)
{
    body.clear();
    // Header order: Accept-Encoding, User-Agent, then Qz.
    const QByteArray headers = StandardAcceptEncoding() + "\r\nUser-Agent: " + WebUserAgent().toUtf8()
                               + "\r\nQz: " + WebIdentity().toUtf8();
    // Starts at 0 so that a failure, which leaves Status untouched, returns 0.
    int status = 0;
    HttpRequest(url, "GET", QByteArray(), headers, true, nullptr, status, body, maxBody);
    return status;
}

void HttpGetText(const QString &url, bool utf8, QString &text, qint64 maxBody)
{
    QByteArray body;
    // The status is ignored; a failure simply gives an empty body to decode.
    HttpGetRaw(url, body, maxBody);
    text = utf8 ? DecodeUtf8Reply(body) : TextCodec::DecodeGbk(body);
}

QString DecodeUtf8Reply(const QByteArray &bytes)
{
    // Validity is checked on the bytes with any BOM still in place; the BOM is dropped only
    // afterwards.
    if (!TextCodec::IsValidUtf8(bytes))
        return QString();
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    return QString::fromUtf8(bom ? bytes.mid(3) : bytes);
}

TQzREST::TQzREST(const QString &apiKey)
    : m_apiKey(apiKey)
{
}

std::shared_ptr<IRestClient> TQzREST::Create(const QString &apiKey)
{
    return std::make_shared<TQzREST>(apiKey);
}

int TQzREST::Get(const QString &url, QString &response)
{
    return Send(url, "GET", QByteArray(), response);
}

int TQzREST::Put(const QString &url, QString &response)
{
    // An empty body with PUT takes the POSTFIELDS path, so the request carries "Content-Length:
    // 0".
    return Send(url, "PUT", QByteArray(), response);
}

int TQzREST::Post(const QString &url, const QByteArray &body, QString &response)
{
    return Send(url, "POST", body, response);
}

int TQzREST::Send(const QString &url, const QByteArray &method, const QByteArray &body, QString &response)
{
    response.clear();
    QByteArray headers = StandardAcceptEncoding();
    // The api_key line is sent only when a key was given. The form Content-Type goes with every
    // method, GET included.
    if (!m_apiKey.isEmpty())
        headers += "\r\napi_key: " + m_apiKey.toUtf8();
    headers += "\r\nContent-Type: application/x-www-form-urlencoded";
    headers += "\r\nQz: " + WebIdentity().toUtf8();
    headers += "\r\nUser-Agent: " + WebUserAgent().toUtf8();
    int status = 0;
    QByteArray bytes;
    // Uses the default MaxBody; Status stays 0 on any failure.
    HttpRequest(url, method, body, headers, true, nullptr, status, bytes);
    response = DecodeUtf8Reply(bytes);
    return status;
}

// Saves the thread's previous cancel flag and restores it on destruction, so scopes nest. Only the
// innermost flag is polled, and the outer one applies again once the inner scope ends.
THttpCancelScope::THttpCancelScope(const std::atomic<bool> &cancel)
    : m_previous(t_cancel)
{
    t_cancel = &cancel;
}

THttpCancelScope::~THttpCancelScope()
{
    t_cancel = m_previous;
}

void RunExchangesBesideEventLoop(const char *name, const std::atomic<bool> &cancel,
                                 const std::function<void()> &exchanges)
{
    // The scope is created inside the routine because t_cancel is per-thread: it has to be set on
    // the thread that runs the exchanges.
    RunBesideEventLoop(name, [&cancel, &exchanges] {
        const THttpCancelScope scope(cancel);
        exchanges();
    });
}
