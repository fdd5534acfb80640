#pragma once
// The program's one HTTP layer (libcurl): a single synchronous exchange, the raw and text GETs with
// the program's standard headers, and the small REST client. Nothing here raises or shows a
// message: a failure is an empty reply with the caller's status (0) left as it was.
// Every call builds its own connection; all routines may be called from any thread.
// Server certificates are always checked.

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

// "Mozilla/5.0 (compatible; Redid/2.1; +<web-site URL>)"; without the "; +..." part when no web
// site is configured.
QString WebUserAgent();
// The value of the "Qz" request header; empty in this program.
QString WebIdentity();
void SetWebIdentity(const QString &identity);

// Time-outs of every exchange, in milliseconds (60 000 / 30 000 / 30 000 / 300 000 unless
// changed). Send and Receive bound a stall (less than a byte a second for that long); Total bounds
// the whole exchange, so a server that drips its reply cannot hold it for ever.
struct THttpTimeouts {
    int ConnectMs = 60000;
    int SendMs = 30000;
    int ReceiveMs = 30000;
    int TotalMs = 300000;
};
THttpTimeouts HttpTimeouts();
void SetHttpTimeouts(const THttpTimeouts &timeouts);

// One exchange as it came over the wire, for the routines here and the download objects.
struct THttpReply {
    bool Completed = false; // a reply arrived (any status)
    int Status = 0;
    QByteArray Headers;     // the final reply's header lines, CR LF separated
    QByteArray Body;        // as received, still compressed when the server compressed it
    // The value of the first header line with that name (case-insensitive), trimmed.
    QByteArray HeaderValue(const QByteArray &name) const;
    // The value of the cookie Name (case-sensitive) the reply sets through its "Set-Cookie"
    // lines; the last one wins. Empty when the reply sets none.
    QByteArray CookieValue(const QByteArray &name) const;
};

// The most one exchange receives (body, and headers apart), and what its body may inflate to,
// unless the caller says otherwise: far above any draw or update file.
constexpr qint64 kHttpMaxBody = qint64(64) << 20;

// One part of a multipart form ("multipart/form-data").
struct THttpFormPart {
    QByteArray Name;
    QByteArray Data;      // a text field's bytes, sent as they are
    QString FilePath;     // when not empty, a file part whose content is streamed from this file
    QByteArray FileName;  // the file part's file name as the server sees it
    static THttpFormPart Text(const QByteArray &name, const QByteArray &data) { return {name, data, {}, {}}; }
    static THttpFormPart File(const QByteArray &name, const QString &path, const QByteArray &fileName)
    {
        return {name, {}, path, fileName};
    }
};

// Performs one exchange without interpreting the body. HeaderLines are sent as given, in order,
// separated by CR LF (a line with an empty value is sent with its empty value); the client adds
// nothing but "Host" and, with a body, "Content-Length". False, with Reply.Completed false, when
// the URL is malformed (no request is made) or the exchange fails, a reply would be larger than
// MaxBody bytes included. Redirects are followed, but never from https to http.
bool HttpExchange(const QString &url, const QByteArray &method, const QByteArray &body,
                  const QByteArray &headerLines, THttpReply &reply, qint64 maxBody = kHttpMaxBody);

// HttpExchange for a POST of a multipart form with Parts in order; the form sets its own
// "Content-Type" with the boundary. A file part whose file cannot be read fails the exchange.
bool HttpPostForm(const QString &url, const QList<THttpFormPart> &parts, const QByteArray &headerLines,
                  THttpReply &reply, qint64 maxBody = kHttpMaxBody);

// One exchange: Url without a scheme is requested over http; gzip and deflate replies are
// inflated. On success Status := the HTTP status (4xx and 5xx too, with their body) and Response
// := the body. On a malformed URL, no connection, a time-out or a body that does not inflate,
// Response is empty and Status keeps the caller's value; so it is for a body, received or
// inflated, of more than MaxBody bytes. IgnoreCertificateErrors is accepted for the callers' sake
// and has no effect.
void HttpRequest(const QString &url, const QByteArray &method, const QByteArray &body,
                 const QByteArray &headerLines, bool ignoreCertificateErrors,
                 QByteArray *responseHeaders, int &status, QByteArray &response,
                 qint64 maxBody = kHttpMaxBody);

// Ends every exchange still running at its next progress check (within about a second) and fails
// every later one at once. For the end of the process: a transfer on a thread of its own must not
// outlive the libraries' own clean-up at exit.
void AbortHttpTransfers();
// While it lives, the exchanges of this thread end at their next progress check (within about a
// second) once Cancel is set, failing as a broken connection does.
class THttpCancelScope
{
public:
    explicit THttpCancelScope(const std::atomic<bool> &cancel);
    ~THttpCancelScope();
    THttpCancelScope(const THttpCancelScope &) = delete;
    THttpCancelScope &operator=(const THttpCancelScope &) = delete;

private:
    const std::atomic<bool> *m_previous;
};
// Runs Exchanges, a routine of HTTP exchanges, on a thread of its own while the calling thread
// handles its events (RunBesideEventLoop): the windows stay live however slowly a server answers,
// and Cancel, once set there (a progress window's "取消"), ends the exchanges at once, failing as a
// broken connection does. Whatever Exchanges raises is raised again here.
void RunExchangesBesideEventLoop(const char *name, const std::atomic<bool> &cancel,
                                 const std::function<void()> &exchanges);
// Prepares the HTTP library once; every exchange does so on its own, callers only need it to order
// their own clean-up at exit after the library's.
void InitHttp();

// GET with the standard headers; Body is emptied first. The result is the status (0 on failure,
// so also for a body of more than MaxBody bytes).
int HttpGetRaw(const QString &url, QByteArray &body, qint64 maxBody = kHttpMaxBody);
// GET through HttpGetRaw. With Utf8 the body is decoded from UTF-8 (not valid UTF-8: empty text);
// otherwise it is read in the system's code page.
void HttpGetText(const QString &url, bool utf8, QString &text, qint64 maxBody = kHttpMaxBody);

// The one UTF-8 rule of the network code: a body that is not valid UTF-8 gives an empty text
// (a leading BOM is dropped).
QString DecodeUtf8Reply(const QByteArray &bytes);

class IRestClient
{
public:
    virtual ~IRestClient() = default;
    // Each returns the HTTP status (0 on failure) and sets Response to the reply decoded from UTF-8.
    virtual int Get(const QString &url, QString &response) = 0;
    virtual int Put(const QString &url, QString &response) = 0; // sends no content
    virtual int Post(const QString &url, const QByteArray &body, QString &response) = 0;
};

class TQzREST : public IRestClient
{
public:
    explicit TQzREST(const QString &apiKey);
    static std::shared_ptr<IRestClient> Create(const QString &apiKey);

    int Get(const QString &url, QString &response) override;
    int Put(const QString &url, QString &response) override;
    int Post(const QString &url, const QByteArray &body, QString &response) override;

private:
    int Send(const QString &url, const QByteArray &method, const QByteArray &body, QString &response);

    QString m_apiKey;
};
