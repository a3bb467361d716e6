/*
 * Serves each HTTP connection with one reply from the handler, then closes it. The constructor
 * binds and starts the accepting thread, which gives each client a detached thread running Serve.
 * The mutex guards the open sockets and the count of active connections, and that count stands in
 * for joining the detached threads. Stop sets the flag, shuts the sockets down to break blocked
 * calls, joins the acceptor and then waits for the count to reach zero.
 */
#include "tools/time_service/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace devserver {

const char* StatusText(int status) {
    switch (status) {
        case 200: return "OK";
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 400: return "Bad Request";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

// On any failure listener_ stays -1 and no thread starts, which is what ok() reports.
LoopbackHttpServer::LoopbackHttpServer(HttpHandler handler, int port, std::string host)
    : handler_(std::move(handler)), host_(std::move(host)) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(std::uint16_t(port));
    if (::inet_pton(AF_INET, host_.c_str(), &addr.sin_addr) != 1 ||
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        return;
    }
    // With port 0 the system picks the port, so the real number is read back here.
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Set before the thread starts, because Accept reads it.
    listener_ = fd;
    acceptor_ = std::thread([this] { Accept(); });
}

LoopbackHttpServer::~LoopbackHttpServer() { Stop(); }

std::string LoopbackHttpServer::BaseUrl() const { return "http://" + host_ + ":" + std::to_string(port_); }

void LoopbackHttpServer::Stop() {
    // A later call, such as the destructor's after an explicit Stop, returns here, so the listener
    // is closed once.
    if (stopping_.exchange(true)) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Only shut down, not closed: Serve still owns the descriptor and closes it.
        for (int s : openSockets_) ::shutdown(s, SHUT_RDWR);
    }
    wake_.notify_all();
    if (listener_ >= 0) ::shutdown(listener_, SHUT_RDWR);
    // Joined before the wait below, so no new connection can raise active_ afterwards.
    if (acceptor_.joinable()) acceptor_.join();
    {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return active_ == 0; });
    }
    if (listener_ >= 0) ::close(listener_);
}

void LoopbackHttpServer::Accept() {
    while (!stopping_) {
        pollfd p{listener_, POLLIN, 0};
        // The 100 ms limit lets the loop look at stopping_ again when no client comes.
        if (::poll(&p, 1, 100) <= 0) continue;
        int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        std::lock_guard<std::mutex> lock(mutex_);
        // Checked again under the lock: if Stop has already walked openSockets_, a client added
        // now would miss its shutdown.
        if (stopping_) {
            ::close(client);
            break;
        }
        openSockets_.push_back(client);
        // Counted before the thread exists, so Stop cannot see zero while one is about to start.
        ++active_;
        std::thread([this, client] { Serve(client); }).detach();
    }
}

bool LoopbackHttpServer::Sleep(double seconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    return !wake_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_.load(); });
}

void LoopbackHttpServer::Serve(int client) {
    // Read the request head (up to 16 KiB); bodies are not needed by anything served here.
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384 && !stopping_) {
        pollfd p{client, POLLIN, 0};
        // Two silent seconds end the reading; whatever has arrived is still parsed.
        if (::poll(&p, 1, 2000) <= 0) break;
        ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        head.append(buffer, std::size_t(n));
    }
    HttpRequest request;
    const auto lineEnd = head.find("\r\n");
    const std::string line = head.substr(0, lineEnd);
    const auto s1 = line.find(' ');
    // For "GET /a?b HTTP/1.1", s1 is 3 and s2 is 8, so the path is the 4 characters between them.
    const auto s2 = line.find(' ', s1 == std::string::npos ? s1 : s1 + 1);
    HttpReply reply;
    if (s1 == std::string::npos || s2 == std::string::npos) {
        reply.status = 400;
        reply.body = "bad request\n";
    } else {
        request.method = line.substr(0, s1);
        request.path = line.substr(s1 + 1, s2 - s1 - 1);
        // Runs on the connection's thread without the lock, so the handler may be called from
        // several threads at once.
        reply = handler_(request);
    }
    // If Stop cuts the delay short, nothing is sent and the request is not counted.
    if (reply.delaySeconds <= 0 || Sleep(reply.delaySeconds)) {
        std::string out;
        if (reply.raw) {
            out = reply.body;
        } else {
            out = "HTTP/1.1 " + std::to_string(reply.status) + " " + StatusText(reply.status) +
                  "\r\nContent-Type: " + reply.contentType + "\r\nContent-Length: " +
                  std::to_string(reply.body.size()) + "\r\nCache-Control: no-store\r\n"
                  // The time is public: any page (the browser build on another port) may read it.
                  "Access-Control-Allow-Origin: *\r\nConnection: close\r\n\r\n" +
                  reply.body;
        }
        std::size_t sent = 0;
        while (sent < out.size() && !stopping_) {
            // send may take only part of the data, hence the loop; MSG_NOSIGNAL turns a vanished
            // client into an error instead of a SIGPIPE.
            ssize_t n = ::send(client, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += std::size_t(n);
        }
        served_.fetch_add(1);
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Removed and closed under one lock, so Stop never shuts down a descriptor number that has
    // since been reused.
    openSockets_.erase(std::remove(openSockets_.begin(), openSockets_.end(), client), openSockets_.end());
    ::close(client);
    --active_;
    wake_.notify_all();  // under the lock: Stop cannot return before this thread lets go
}

}  // namespace devserver
