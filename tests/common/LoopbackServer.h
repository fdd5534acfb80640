#pragma once
// HTTP servers for network tests, on 127.0.0.1 with a port the system picks, started and stopped
// by the test itself. LoopbackServer answers by path from a table and records what it received;
// RawCaptureServer keeps every request byte for byte (header lines in the order they came).

#include <httplib.h>

#include <QByteArray>
#include <QList>
#include <QString>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackServer
{
public:
    struct Reply {
        int status = 200;
        std::string body;
        httplib::Headers headers;
        bool stall = false; // answer only when Release() is called (or the server stops)
        int dripMs = 0;     // send the body a byte at a time, one every so many milliseconds
    };
    struct Received {
        std::string method;
        std::string path;
        std::string target;
        std::string body;
        httplib::Params params;
        httplib::Headers headers;
    };

    explicit LoopbackServer(std::unique_ptr<httplib::Server> server = nullptr);
    ~LoopbackServer();

    void Serve(const std::string &path, const Reply &reply);
    QString BaseUrl() const; // "http://127.0.0.1:<port>"
    QString Url(const std::string &path) const { return BaseUrl() + QString::fromStdString(path); }
    int Port() const { return m_port; }
    std::vector<Received> Requests() const;
    // Waits (bounded) until at least Count requests arrived.
    bool WaitForRequests(size_t count, int timeoutMs = 5000) const;
    void Release();
    // Waits (bounded) until Count dripped replies were left unfinished by their clients.
    bool WaitForRepliesCutShort(int count, int timeoutMs = 5000) const;

private:
    void Handle(const httplib::Request &req, httplib::Response &res);

    std::unique_ptr<httplib::Server> m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_lock;
    mutable std::condition_variable m_changed;
    std::map<std::string, Reply> m_replies;
    std::vector<Received> m_received;
    bool m_released = false;
    int m_cutShort = 0;
};

class RawCaptureServer
{
public:
    // Every request is answered with Response (a whole HTTP reply) and the connection closed.
    explicit RawCaptureServer(QByteArray response = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n"
                                                    "Connection: close\r\n\r\nok");
    ~RawCaptureServer();

    QString BaseUrl() const;
    int Port() const { return m_port; }
    // The requests received so far: head lines (without CR LF) and body.
    struct Received {
        QList<QByteArray> lines;
        QByteArray body;
    };
    std::vector<Received> Requests() const;

private:
    void Run();

    QByteArray m_response;
    int m_listenFd = -1;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_lock;
    std::vector<Received> m_received;
};

// A loopback port on which nothing listens.
int ClosedLoopbackPort();

// Compresses for test replies: gzip, zlib ("deflate") or raw deflate.
std::string Compress(const std::string &data, int windowBits);
inline std::string Gzip(const std::string &data) { return Compress(data, 16 + 15); }
inline std::string ZlibDeflate(const std::string &data) { return Compress(data, 15); }
inline std::string RawDeflate(const std::string &data) { return Compress(data, -15); }
// Count zero bytes compressed (a small body that inflates to a large one), without holding them.
std::string CompressZeros(size_t count, int windowBits);
