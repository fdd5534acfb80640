#include "LoopbackServer.h"

#include <zlib.h>

#include <algorithm>
#include <chrono>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr const char *kLoopback = "127.0.0.1";

// Binding to port 0 lets the kernel pick a free port, and getsockname reads the chosen port back
// into Port. Returns the bound but not yet listening descriptor, or -1 with Port unchanged if any
// step fails. A socket already opened is closed on failure.
int BindLoopback(int &port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    port = ntohs(addr.sin_port);
    return fd;
}
} // namespace

// A null argument gets a default httplib::Server, while passing one lets a test configure it
// first. All four methods share one handler on ".*", so every path reaches Handle and is recorded,
// even paths with no Reply.
LoopbackServer::LoopbackServer(std::unique_ptr<httplib::Server> server)
    : m_server(server ? std::move(server) : std::make_unique<httplib::Server>())
{
    auto handler = [this](const httplib::Request &req, httplib::Response &res) { Handle(req, res); };
    m_server->Get(".*", handler);
    m_server->Post(".*", handler);
    m_server->Put(".*", handler);
    m_server->Delete(".*", handler);
    // Binding before the thread starts means m_port is known when the constructor returns.
    m_port = m_server->bind_to_any_port(kLoopback);
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // Polls up to 500 × 10 ms = 5 s until the server reports running, so tests do not connect too
    // early. If it never starts, the constructor returns anyway.
    for (int i = 0; i < 500 && !m_server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

LoopbackServer::~LoopbackServer()
{
    // Release comes first, so any handler stalled on m_released returns at once instead of sitting
    // out its 10-second wait before the thread can be joined.
    Release();
    m_server->stop();
    m_thread.join();
}

void LoopbackServer::Serve(const std::string &path, const Reply &reply)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // A later call replaces the reply for the same path. Lookup uses req.path, which excludes the
    // query string.
    m_replies[path] = reply;
}

QString LoopbackServer::BaseUrl() const
{
    return QStringLiteral("http://%1:%2").arg(QLatin1String(kLoopback)).arg(m_port);
}

std::vector<LoopbackServer::Received> LoopbackServer::Requests() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_received;
}

bool LoopbackServer::WaitForRequests(size_t count, int timeoutMs) const
{
    std::unique_lock<std::mutex> guard(m_lock);
    // Counts every request, including 404s and stalled ones. Returns false if fewer than Count
    // arrive within the time-out.
    return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_received.size() >= count; });
}

void LoopbackServer::Release()
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Stays set, so any stall that starts later also passes straight through.
    m_released = true;
    m_changed.notify_all();
}

bool LoopbackServer::WaitForRepliesCutShort(int count, int timeoutMs) const
{
    std::unique_lock<std::mutex> guard(m_lock);
    return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return m_cutShort >= count; });
}

void LoopbackServer::Handle(const httplib::Request &req, httplib::Response &res)
{
    Reply reply;
    {
        std::unique_lock<std::mutex> guard(m_lock);
        // The request is recorded and waiters are woken before the route lookup, so
        // WaitForRequests also sees requests that end in 404 or stall.
        m_received.push_back({req.method, req.path, req.target, req.body, req.params, req.headers});
        m_changed.notify_all();
        const auto found = m_replies.find(req.path);
        if (found == m_replies.end()) {
            res.status = 404;
            res.set_content("no route", "application/octet-stream");
            return;
        }
        // The reply is copied while the lock is held; the response is built after the lock is
        // released.
        reply = found->second;
        // wait_for gives up the lock while waiting, so other requests can be recorded during a
        // stall. After 10 seconds without Release, the reply is sent anyway.
        if (reply.stall)
            m_changed.wait_for(guard, std::chrono::seconds(10), [this] { return m_released; });
    }
    res.status = reply.status;
    for (const auto &[name, value] : reply.headers)
        res.set_header(name.c_str(), value);
    // A type that the server never compresses on its own.
    if (reply.dripMs <= 0) {
        res.set_content(reply.body, "application/octet-stream");
        return;
    }
    // httplib calls the provider with the next offset, and each call sleeps dripMs and then writes
    // one byte, so a 4-byte body at 100 ms takes about 400 ms. The body is captured by value
    // because reply goes out of scope. A failed write bumps m_cutShort and returns false to end
    // the transfer.
    res.set_content_provider(
        reply.body.size(), "application/octet-stream",
        [this, body = reply.body, pause = std::chrono::milliseconds(reply.dripMs)](size_t offset, size_t,
                                                                                  httplib::DataSink &sink) {
            std::this_thread::sleep_for(pause);
            if (sink.write(body.data() + offset, 1))
                return true;
            std::lock_guard<std::mutex> guard(m_lock);
            ++m_cutShort;
            m_changed.notify_all();
            return false;
        });
}

RawCaptureServer::RawCaptureServer(QByteArray response)
    : m_response(std::move(response))
{
    m_listenFd = BindLoopback(m_port);
    // If bind or listen fails, no thread starts, and the destructor skips the join.
    if (m_listenFd >= 0 && ::listen(m_listenFd, 8) == 0)
        m_thread = std::thread([this] { Run(); });
}

RawCaptureServer::~RawCaptureServer()
{
    // Shutting down the listening socket makes the blocked accept in Run fail, so the loop
    // returns. The descriptor is closed only after the join, so Run never uses a closed number.
    if (m_listenFd >= 0)
        ::shutdown(m_listenFd, SHUT_RDWR);
    if (m_thread.joinable())
        m_thread.join();
    if (m_listenFd >= 0)
        ::close(m_listenFd);
}

QString RawCaptureServer::BaseUrl() const
{
    return QStringLiteral("http://%1:%2").arg(QLatin1String(kLoopback)).arg(m_port);
}

std::vector<RawCaptureServer::Received> RawCaptureServer::Requests() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_received;
}

void RawCaptureServer::Run()
{
    // Serves one connection at a time, until accept fails.
    for (;;) {
        const int fd = ::accept(m_listenFd, nullptr, nullptr);
        if (fd < 0)
            return;
        // A 5-second receive time-out stops a silent client from hanging the loop. recv then
        // returns -1 and whatever was read is kept.
        timeval tv{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        QByteArray data;
        char buf[4096];
        qsizetype headEnd = -1;
        qsizetype wanted = -1;
        // wanted stays -1 until the blank line after the head appears. The loop also ends when the
        // peer closes or times out.
        while (wanted < 0 || data.size() < wanted) {
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0)
                break;
            data.append(buf, n);
            // The whole buffer is searched each time, so a blank line split across two recv calls
            // is still found. Example: a head end at index 100 with Content-Length: 5 gives wanted
            // = 100 + 4 + 5 = 109.
            if (headEnd < 0 && (headEnd = data.indexOf("\r\n\r\n")) >= 0) {
                qsizetype length = 0;
                for (const QByteArray &line : data.left(headEnd).split('\n'))
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toLongLong();
                wanted = headEnd + 4 + length;
            }
        }
        Received request;
        // Without a complete head, all received data is split into head lines. Lines split at LF
        // and lose a trailing CR.
        for (QByteArray line : data.left(headEnd < 0 ? data.size() : headEnd).split('\n'))
            request.lines.append(line.endsWith('\r') ? line.chopped(1) : line);
        if (headEnd >= 0)
            request.body = data.mid(headEnd + 4);
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_received.push_back(request);
        }
        ::send(fd, m_response.constData(), static_cast<size_t>(m_response.size()), MSG_NOSIGNAL);
        ::close(fd);
    }
}

// Returns 0 if the bind fails. The port is free again after close, so connects are refused unless
// another socket takes it in the meantime.
int ClosedLoopbackPort()
{
    int port = 0;
    const int fd = BindLoopback(port);
    if (fd >= 0)
        ::close(fd); // bound but never listening: the port refuses connections
    return port;
}

std::string Compress(const std::string &data, int windowBits)
{
    z_stream zs{};
    // windowBits follows zlib's convention: 16+15 gives gzip, 15 gives zlib, -15 gives raw
    // deflate.
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // One deflate call with Z_FINISH is enough because deflateBound, plus 32 spare bytes, sizes
    // the buffer. The output is then trimmed to total_out.
    std::string out(deflateBound(&zs, data.size()) + 32, '\0');
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

std::string CompressZeros(size_t count, int windowBits)
{
    // Runs of one byte: run-length matching packs them quickly, a block at a time.
    const std::string block(1 << 20, '\0');
    z_stream zs{};
    // The same 1 MiB zero block is fed repeatedly, so memory use does not grow with count.
    deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, windowBits, 8, Z_RLE);
    std::string out;
    char buffer[65536];
    size_t left = count;
    int flush = Z_NO_FLUSH;
    // Example: 2.5 MiB gives chunks of 1 MiB, 1 MiB and 0.5 MiB, the last passed with Z_FINISH. A
    // count of 0 makes one Z_FINISH call with no input, giving just an empty stream.
    while (flush != Z_FINISH) {
        const size_t n = std::min(left, block.size());
        left -= n;
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(block.data()));
        zs.avail_in = static_cast<uInt>(n);
        // Drains 64 KiB at a time, and repeats only while deflate filled the buffer completely.
        do {
            zs.next_out = reinterpret_cast<Bytef *>(buffer);
            zs.avail_out = sizeof buffer;
            deflate(&zs, flush);
            out.append(buffer, sizeof buffer - zs.avail_out);
        } while (zs.avail_out == 0);
    }
    deflateEnd(&zs);
    return out;
}
