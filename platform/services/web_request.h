#pragma once
// Text requests over HTTP(S). The answer always arrives as a call-back on the main thread,
// from MainQueue().Pump(), never inside Send(): failures (bad address, refused, timeout, an
// error status, a body over the cap) are results, never crashes.
// Desktop: libcurl on one worker thread, certificates verified. Browser: emscripten_fetch.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace plat {

enum class WebError {
    None,
    BadUrl,         // not an absolute http(s) address
    InsecureUrl,    // plain http to another machine
    ConnectFailed,  // refused, unreachable, or the host name did not resolve
    Timeout,
    HttpStatus,     // the server answered with status >= 400 (status and body are set)
    TooLarge,       // the body passed maxBodyBytes
    BadReply,       // not HTTP, or a broken reply
    Network,        // anything else (TLS, too many redirects, ...)
    Cancelled,      // the client was shut down first
};
const char* WebErrorName(WebError error);

struct WebResponse {
    WebError error = WebError::None;
    int status = 0;       // HTTP status when the server answered
    std::string body;     // the text received (empty on errors other than HttpStatus)
    std::string message;  // human-readable detail of the error
    bool ok() const { return error == WebError::None; }
};

struct WebRequestDef {
    std::string url;
    std::string method = "GET";  // "GET" or "POST"
    std::string body;            // POST only
    std::string contentType = "text/plain; charset=utf-8";
    double timeoutSeconds = 10.0;
    std::size_t maxBodyBytes = 64 * 1024;
    int maxRedirects = 3;
};

using WebCallback = std::function<void(const WebResponse&)>;

class WebClient {
public:
    virtual ~WebClient() = default;
    virtual void Send(WebRequestDef request, WebCallback done) = 0;

    void GetText(const std::string& url, WebCallback done);
    void PostText(const std::string& url, std::string body, std::string contentType, WebCallback done);
};

// Checks done before anything goes out: a bad or insecure address gives its error.
WebError CheckRequestUrl(const std::string& url);

// The platform's client: libcurl on desktop, fetch in the browser.
std::unique_ptr<WebClient> CreateWebClient();

}  // namespace plat
