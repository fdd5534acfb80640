#include "qzDown.h"

#include "FileIO.h"
#include "QzREST.h"
#include "ZlibStream.h"

#include <QIODevice>

TqzDown::TqzDown()
{
    m_headerLines = "User-Agent: " + WebUserAgent().toUtf8();
    const QString identity = WebIdentity();
    if (!identity.isEmpty())
        m_headerLines += "\r\nQz: " + identity.toUtf8();
}

TqzDown::~TqzDown() = default;

bool TqzDown::RunDownload(const QString &url)
{
    m_writeError.clear();
    try {
        THttpReply reply;
        HttpExchange(url, "GET", QByteArray(), m_headerLines, reply);
        if (!reply.Completed)
            return false;
        HandleHeaders(reply);
        if (reply.Status < 200 || reply.Status > 299)
            return false;
        try {
            HandleDone(reply.Body);
        } catch (const FileIO::EFileError &e) {
            // The transfer finished; whether its data arrived is the target's to tell (a file
            // download answers False when the file was not written), and why it did not is kept.
            m_writeError = e.Message();
        } catch (const std::exception &e) {
            m_writeError = QString::fromUtf8(e.what());
        }
        return true;
    } catch (...) {
        // Nothing here raises (see the header): the caller reads the failure from the answer.
        return false;
    }
}

void TqzDown::HandleHeaders(const THttpReply &)
{
}

void TqzDown::HandleDone(const QByteArray &data)
{
    FileIO::WriteBytesAtomic(m_fileName, data);
}

TqzDownText::TqzDownText()
{
    m_headerLines += "\r\nAccept-Encoding:gzip";
}

void TqzDownText::Fetch(const QString &url)
{
    // Every download starts afresh: nothing of an earlier reply may leak into this one.
    m_buffer.clear();
    m_etag.clear();
    m_isGzip = false;
    RunDownload(url);
}

QString TqzDownText::GetText(const QString &url)
{
    Fetch(url);
    return DecodeUtf8Reply(m_buffer);
}

QByteArray TqzDownText::GetRaw(const QString &url)
{
    Fetch(url);
    return m_buffer;
}

void TqzDownText::HandleHeaders(const THttpReply &reply)
{
    m_isGzip = reply.HeaderValue("Content-Encoding").toLower().contains("gzip");
    m_etag = CutPrefix(QString::fromLatin1(reply.HeaderValue("ETag")), QStringLiteral("W/"));
}

void TqzDownText::HandleDone(const QByteArray &data)
{
    if (!m_isGzip) {
        m_buffer = data;
        return;
    }
    // A body marked gzip that does not inflate is kept as it came; one that inflates past the
    // limit gives nothing.
    if (ZlibStream::Inflate(data, ZlibStream::Format::Gzip, m_buffer) == ZlibStream::Result::Damaged)
        m_buffer = data;
}

bool TqzDownStream::Download(const QString &url, QIODevice *stream)
{
    m_stream = stream;
    return RunDownload(url);
}

void TqzDownStream::HandleDone(const QByteArray &data)
{
    if (!m_stream)
        return;
    const qint64 written = m_stream->write(data);
    m_stream->seek(0);
    if (written != data.size())
        throw FileIO::EFileError(QStringLiteral("无法写入下载的数据：") + m_stream->errorString());
}

bool TqzDownFile::Download(const QString &url, const QString &fileName)
{
    m_saved = false;
    m_fileName = fileName;
    RunDownload(url);
    return m_saved;
}

void TqzDownFile::HandleDone(const QByteArray &data)
{
    if (data.isEmpty())
        return;
    TqzDown::HandleDone(data);
    m_saved = true;
}

QString DownloadUtf8Text(const QString &url)
{
    TqzDownText down;
    return down.GetText(url);
}

QString CutPrefix(const QString &s, const QString &prefix)
{
    return s.startsWith(prefix) ? s.mid(prefix.size()) : s;
}
