// The web request layer's handling of an answer: a loopback server sends the fuzzer's bytes as
// the whole HTTP reply to the real client, and the time service client reads what comes back.
// Every reply must end in one call-back, with a body only when the layer says so and never past
// the size cap.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "platform/services/main_thread_queue.h"
#include "platform/services/time_service.h"
#include "platform/services/web_request.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Answers each connection with the current reply, then closes it.
class ReplyServer {
public:
    ReplyServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 8) != 0)
            std::abort();
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        std::thread([this] { Serve(); }).detach();  // lives as long as the process
    }

    int port() const { return port_; }
    void SetReply(std::string reply) {
        std::lock_guard lock(mutex_);
        reply_ = std::move(reply);
    }

private:
    void Serve() {
        for (;;) {
            const int peer = ::accept(listener_, nullptr, nullptr);
            if (peer < 0) continue;
            // Read the request head (up to the blank line) so that closing does not reset it.
            std::string request;
            char buffer[1024];
            while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
                const ssize_t got = ::recv(peer, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                request.append(buffer, std::size_t(got));
            }
            std::string reply;
            {
                std::lock_guard lock(mutex_);
                reply = reply_;
            }
            std::size_t sent = 0;
            while (sent < reply.size()) {
                const ssize_t put = ::send(peer, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (put <= 0) break;
                sent += std::size_t(put);
            }
            ::shutdown(peer, SHUT_WR);
            ::close(peer);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::string reply_;
};

constexpr std::size_t kCap = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    static ReplyServer server;
    static auto client = plat::CreateWebClient();  // one worker thread for the whole run
    server.SetReply(std::string(reinterpret_cast<const char*>(data), size));
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/MobileGames/time.php";

    // The layer itself, with a small cap and a short time limit.
    bool answered = false;
    plat::WebRequestDef request;
    request.url = url;
    request.timeoutSeconds = 2.0;
    request.maxBodyBytes = kCap;
    client->Send(request, [&](const plat::WebResponse& response) {
        if (answered) std::abort();  // a second call-back for one request
        answered = true;
        if (response.body.size() > kCap) std::abort();
        if (!response.body.empty() && response.error != plat::WebError::None &&
            response.error != plat::WebError::HttpStatus)
            std::abort();  // a body handed on with a transport failure
        if (response.error == plat::WebError::HttpStatus && response.status < 400) std::abort();
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!answered && std::chrono::steady_clock::now() < deadline) {
        plat::PumpMainThread();
        if (!answered) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!answered) std::abort();  // the layer never answered

    // The same reply through the time service client, as the daily rewards read it.
    bool timed = false;
    plat::TimeServiceClient timeService(*client, url);
    timeService.Fetch([&](const plat::TimeServiceAnswer& answer) {
        timed = true;
        if (answer.ok() && answer.error != plat::WebError::None) std::abort();
    });
    while (!timed && std::chrono::steady_clock::now() < deadline + std::chrono::seconds(10)) {
        plat::PumpMainThread();
        if (!timed) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!timed) std::abort();
    return 0;
}
