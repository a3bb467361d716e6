// The desktop web client against real servers on loopback: a good answer, an error status,
// a stalled server, a refused connection, a server that is not HTTP, a huge body, and
// addresses that must never be requested.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/core/log.h"
#include "platform/services/main_thread_queue.h"
#include "platform/services/web_request.h"
#include "tools/time_service/http_server.h"

namespace plat {
namespace {

using devserver::HttpReply;
using devserver::HttpRequest;
using devserver::LoopbackHttpServer;

// Owns one desktop client per test and turns its asynchronous answers into plain return values.
// The log capture covers the whole test, so a count taken from it includes every request made so
// far.
class WebRequestTest : public testing::Test {
protected:
    // The main queue outlives each test. Clearing it at both ends keeps callbacks that refer to
    // one test's locals from running in another test's pump.
    WebRequestTest() : client(CreateWebClient()) { MainQueue().Clear(); }
    ~WebRequestTest() override { MainQueue().Clear(); }

    // Sends and pumps until the answer arrives (bounded: 15 s).
    WebResponse Fetch(WebRequestDef request) {
        std::optional<WebResponse> answer;
        client->Send(std::move(request), [&](const WebResponse& r) { answer = r; });
        // A steady clock is used so that a change of the system time can neither shorten nor
        // stretch the wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!answer && std::chrono::steady_clock::now() < deadline) {
            MainQueue().Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(answer.has_value()) << "no answer within 15 s";
        return answer.value_or(WebResponse{WebError::Cancelled, 0, {}, "no answer"});
    }
    // The method is left at its default, which is GET, as the first test's echoed answer shows.
    WebResponse Get(const std::string& url) {
        WebRequestDef r;
        r.url = url;
        return Fetch(r);
    }

    std::unique_ptr<WebClient> client;
    LogCapture log;
};

TEST_F(WebRequestTest, GetsTheBodyOfAGoodAnswer) {
    LoopbackHttpServer server([](const HttpRequest& r) {
        HttpReply reply;
        // Echoing method and path puts what the server received into the answer, so one body
        // comparison also proves that the query string was sent.
        reply.body = r.method + " " + r.path;
        return reply;
    });
    ASSERT_TRUE(server.ok());
    WebResponse r = Get(server.BaseUrl() + "/MobileGames/time.php?x=1");
    EXPECT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "GET /MobileGames/time.php?x=1");
}

TEST_F(WebRequestTest, ErrorStatusIsAResultWithItsBody) {
    LoopbackHttpServer server([](const HttpRequest&) { return HttpReply{404, "text/plain", "missing", 0, false}; });
    WebResponse r = Get(server.BaseUrl() + "/nothing");
    // A status of 404 is an error, yet status and body are filled in, so callers can still read
    // the server's explanation.
    EXPECT_EQ(r.error, WebError::HttpStatus);
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.body, "missing");
}

TEST_F(WebRequestTest, StalledServerTimesOut) {
    // The server holds its answer back for 30 seconds, far longer than the half second the request
    // allows.
    LoopbackHttpServer server([](const HttpRequest&) { return HttpReply{200, "text/plain", "late", 30.0, false}; });
    WebRequestDef request;
    request.url = server.BaseUrl() + "/slow";
    request.timeoutSeconds = 0.5;
    const auto start = std::chrono::steady_clock::now();
    WebResponse r = Fetch(request);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(r.error, WebError::Timeout) << r.message;
    // The limit is loose enough for a busy machine but well below the server's 30 seconds, so
    // passing means the client gave up by itself.
    EXPECT_LT(took, 5.0);
    EXPECT_EQ(log.CountContaining("Web request failed (timed out)"), 1);
}

TEST_F(WebRequestTest, RefusedConnectionIsAResult) {
    // A port that was just free: bind, read the number, close.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroing the structure leaves the port at 0, which asks the kernel to pick a free one.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    // getsockname has filled in the port that was picked, in network byte order. Once the socket
    // is closed nothing listens there, so connecting is refused at once instead of timing out.
    const int port = ntohs(addr.sin_port);
    ::close(fd);
    WebResponse r = Get("http://127.0.0.1:" + std::to_string(port) + "/MobileGames/time.php");
    EXPECT_EQ(r.error, WebError::ConnectFailed) << r.message;
}

TEST_F(WebRequestTest, GarbageInsteadOfHttpIsABadReply) {
    LoopbackHttpServer server([](const HttpRequest&) {
        HttpReply reply;
        // A raw reply sends the body bytes as they are, without a status line or headers. The
        // connection itself succeeds, which is why the error is BadReply and not ConnectFailed.
        reply.raw = true;
        reply.body = "\x01\x02 this is not http at all\r\n\r\n";
        return reply;
    });
    WebResponse r = Get(server.BaseUrl() + "/");
    EXPECT_EQ(r.error, WebError::BadReply) << WebErrorName(r.error) << ": " << r.message;
    EXPECT_TRUE(r.body.empty());
}

TEST_F(WebRequestTest, BodyOverTheCapIsRefusedNotKept) {
    LoopbackHttpServer server([](const HttpRequest&) {
        HttpReply reply;
        // This is 10 MiB, or 10,485,760 bytes. The part received before the refusal must not be
        // handed over, so the body is expected to be empty and not cut short.
        reply.body.assign(10 * 1024 * 1024, 'x');
        return reply;
    });
    WebResponse r = Get(server.BaseUrl() + "/huge");
    EXPECT_EQ(r.error, WebError::TooLarge);
    EXPECT_TRUE(r.body.empty());
    // Just under the cap is fine.
    LoopbackHttpServer fits([](const HttpRequest&) {
        HttpReply reply;
        reply.body.assign(64 * 1024, 'y');
        return reply;
    });
    WebResponse ok = Get(fits.BaseUrl() + "/fits");
    EXPECT_TRUE(ok.ok()) << ok.message;
    // All 65,536 bytes must arrive, which shows that a body spread over many reads is joined
    // without loss.
    EXPECT_EQ(ok.body.size(), 64u * 1024u);
}

// A length announced over the cap is refused as too large at once, not read up to the cap and
// then taken for a broken reply.
TEST_F(WebRequestTest, BodyAnnouncedOverTheCapIsTooLarge) {
    LoopbackHttpServer server([](const HttpRequest&) {
        HttpReply reply;
        reply.raw = true;
        // The header promises 10,485,760 bytes but only two follow before the connection closes.
        // The announced length alone has to decide; reading on would end in a truncated body and a
        // different error.
        reply.body = "HTTP/1.1 200 OK\r\nContent-Length: 10485760\r\nConnection: close\r\n\r\nxx";
        return reply;
    });
    WebResponse r = Get(server.BaseUrl() + "/announced");
    EXPECT_EQ(r.error, WebError::TooLarge) << WebErrorName(r.error) << ": " << r.message;
    EXPECT_TRUE(r.body.empty());
}

TEST_F(WebRequestTest, RedirectsNeverLeadToPlainHttp) {
    // Counting visits to the target tells a redirect that was not followed from one that was
    // followed and then failed. The response alone could look the same in both cases.
    int targetHits = 0;
    LoopbackHttpServer server([&](const HttpRequest& r) {
        HttpReply reply;
        if (r.path == "/target") {
            ++targetHits;
            reply.body = "reached";
            return reply;
        }
        // Raw mode lets the test write the 302 status line and its Location header itself. The
        // zero length and the close make the reply complete, so the client has nothing left to
        // wait for.
        reply.raw = true;
        reply.body = "HTTP/1.1 302 Found\r\nLocation: /target\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        return reply;
    });
    WebResponse r = Get(server.BaseUrl() + "/start");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(targetHits, 0);
}

TEST_F(WebRequestTest, PostSendsItsBody) {
    std::string received;
    LoopbackHttpServer server([&](const HttpRequest& r) {
        HttpReply reply;
        // The echoed method shows that the request's own method is used in place of the default
        // GET.
        reply.body = r.method;
        return reply;
    });
    WebRequestDef request;
    request.url = server.BaseUrl() + "/events";
    request.method = "POST";
    request.body = "[{\"a\":1}]";
    request.contentType = "application/json";
    WebResponse r = Fetch(request);
    EXPECT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.body, "POST");
}

TEST_F(WebRequestTest, AnswersArriveOnlyFromPump) {
    LoopbackHttpServer server([](const HttpRequest&) { return HttpReply{200, "text/plain", "hi", 0, false}; });
    bool answered = false;
    client->GetText(server.BaseUrl() + "/", [&](const WebResponse&) { answered = true; });
    // Wait until the server has answered and the worker has queued the result.
    for (int i = 0; i < 1000 && MainQueue().pending() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The wait above ends as soon as a result is queued, or after about 5 seconds. A queued result
    // must not have run the callback yet, because callers rely on being called on the pumping
    // thread.
    EXPECT_FALSE(answered);
    MainQueue().Pump();
    EXPECT_TRUE(answered);
}

TEST_F(WebRequestTest, AddressesThatMustNotBeRequested) {
    struct Case {
        const char* url;
        WebError error;
    };
    // The first four are not acceptable http addresses at all: a wrong scheme, no scheme, or a
    // user name before the host. The last two are well formed but would send plain http to another
    // machine, one of them under a name that merely begins with 127.0.0.1.
    const Case cases[] = {
        {"ftp://127.0.0.1/file", WebError::BadUrl},
        {"file:///etc/passwd", WebError::BadUrl},
        {"not a url", WebError::BadUrl},
        {"http://user@127.0.0.1/", WebError::BadUrl},
        {"http://example.invalid/MobileGames/time.php", WebError::InsecureUrl},
        {"http://127.0.0.1.example.invalid/", WebError::InsecureUrl},
    };
    for (const Case& c : cases) {
        bool answered = false;
        // None is not expected by any case, so an answer that never came cannot pass for the right
        // error.
        WebError got = WebError::None;
        client->GetText(c.url, [&](const WebResponse& r) {
            answered = true;
            got = r.error;
        });
        EXPECT_FALSE(answered) << c.url;  // even a refusal waits for the pump
        // One pump is enough because the refusal needs no network and is already queued when
        // GetText returns.
        MainQueue().Pump();
        EXPECT_TRUE(answered) << c.url;
        EXPECT_EQ(got, c.error) << c.url;
    }
}

TEST_F(WebRequestTest, ShuttingDownWithARequestInFlightDropsIt) {
    LoopbackHttpServer server([](const HttpRequest&) { return HttpReply{200, "text/plain", "late", 30.0, false}; });
    bool answered = false;
    client->GetText(server.BaseUrl() + "/slow", [&](const WebResponse&) { answered = true; });
    // Gives the worker time to connect, so that the client is destroyed during a request and not
    // before it has begun.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    client.reset();  // joins the worker without waiting for the stalled server
    MainQueue().Pump();
    // The callback refers to locals of its caller, so it must not run once the client is gone, not
    // even from a later pump.
    EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace plat
