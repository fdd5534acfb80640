#pragma once
// Download objects: one download per call, blocking until the transfer has ended. They differ only
// in where the data goes: a text, a caller's stream, a file. A transfer that does not finish (no
// connection, an HTTP error status) leaves the target empty. Nothing here raises: a finished
// transfer whose data could not be written keeps the reason in WriteError.

#include <QByteArray>
#include <QString>

class QIODevice;
struct THttpReply;

class TqzDown
{
public:
    TqzDown();
    virtual ~TqzDown();
    TqzDown(const TqzDown &) = delete;
    TqzDown &operator=(const TqzDown &) = delete;

    // Why the last download's data could not be put where it goes (a full disk, a folder that
    // does not exist); empty when it was, or when there was nothing to write.
    QString WriteError() const { return m_writeError; }

protected:
    // GETs Url with the object's headers; for a finished transfer (status 2xx) HandleDone gets the
    // body. True when the transfer finished.
    bool RunDownload(const QString &url);
    // Called with every reply's headers before the body is handed on.
    virtual void HandleHeaders(const THttpReply &reply);
    // The base saves the data to FileName.
    virtual void HandleDone(const QByteArray &data);

    QByteArray m_headerLines; // "User-Agent", and "Qz" when the identity is set
    QString m_fileName;

private:
    QString m_writeError;
};

class TqzDownText : public TqzDown
{
public:
    TqzDownText();
    // The body decoded from UTF-8 (not valid UTF-8, or a failed transfer: empty text).
    QString GetText(const QString &url);
    // The body's bytes (inflated when the reply was gzip), without conversion.
    QByteArray GetRaw(const QString &url);
    // The ETag of the last reply without a leading weak mark "W/".
    QString ETag() const { return m_etag; }
    bool IsGzip() const { return m_isGzip; }

protected:
    void HandleHeaders(const THttpReply &reply) override;
    void HandleDone(const QByteArray &data) override;

private:
    void Fetch(const QString &url);

    QByteArray m_buffer;
    QString m_etag;
    bool m_isGzip = false;
};

class TqzDownStream : public TqzDown
{
public:
    // Writes the body into Stream (not owned) and rewinds it to 0. False when the transfer did not
    // finish; the stream is then left untouched. A stream that takes less than the body keeps the
    // reason in WriteError.
    bool Download(const QString &url, QIODevice *stream);

protected:
    void HandleDone(const QByteArray &data) override;

private:
    QIODevice *m_stream = nullptr;
};

class TqzDownFile : public TqzDown
{
public:
    // True only when a non-empty body was written to FileName (atomically); when it could not be,
    // WriteError says why.
    bool Download(const QString &url, const QString &fileName);
    bool Saved() const { return m_saved; }

protected:
    void HandleDone(const QByteArray &data) override;

private:
    bool m_saved = false;
};

// A TqzDownText's GetText for one URL; empty on any failure.
QString DownloadUtf8Text(const QString &url);

// S without a leading Prefix; S unchanged when it does not begin with Prefix.
QString CutPrefix(const QString &s, const QString &prefix);
