#pragma once
// A very small HTTP/1.1 server on the loopback interface, for the development time service
// and for tests that need a real server (slow ones, broken ones, huge replies). One thread
// accepts; each connection is served on its own thread; stopping ends stalls at once.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace devserver {

struct HttpRequest {
    std::string method;
    std::string path;  // as sent, query included
};

struct HttpReply {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    double delaySeconds = 0;  // wait before answering (a stalled server)
    bool raw = false;         // send `body` as the whole reply, no status line or headers
};

using HttpHandler = std::function<HttpReply(const HttpRequest&)>;

class LoopbackHttpServer {
public:
    // Listens on 127.0.0.1:port (0 picks a free port). Check ok() before use.
    LoopbackHttpServer(HttpHandler handler, int port = 0, std::string host = "127.0.0.1");
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool ok() const { return listener_ >= 0; }
    int port() const { return port_; }
    std::string BaseUrl() const;  // "http://127.0.0.1:PORT"
    int requestsServed() const { return served_.load(); }
    void Stop();

private:
    void Accept();
    void Serve(int client);
    bool Sleep(double seconds);  // false when stopped meanwhile

    HttpHandler handler_;
    std::string host_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> served_{0};
    std::thread acceptor_;
    std::mutex mutex_;
    std::condition_variable wake_;
    int active_ = 0;  // connections being served, guarded by mutex_
    std::vector<int> openSockets_;
};

const char* StatusText(int status);

}  // namespace devserver
