/*
 * Turns the short GET and POST forms into a full WebRequestDef and passes it to the virtual Send,
 * which each platform's client supplies. Those clients call CheckRequestUrl first and start no
 * transfer unless it returns None.
 */
#include "platform/services/web_request.h"

#include "platform/services/url.h"

namespace plat {

const char* WebErrorName(WebError error) {
    switch (error) {
        case WebError::None: return "none";
        case WebError::BadUrl: return "bad address";
        case WebError::InsecureUrl: return "insecure address";
        case WebError::ConnectFailed: return "could not connect";
        case WebError::Timeout: return "timed out";
        case WebError::HttpStatus: return "error status";
        case WebError::TooLarge: return "reply too large";
        case WebError::BadReply: return "bad reply";
        case WebError::Network: return "network error";
        case WebError::Cancelled: return "cancelled";
    }
    return "unknown";
}

// Timeout, size cap and redirect limit stay at the WebRequestDef defaults; call Send directly to
// change them.
void WebClient::GetText(const std::string& url, WebCallback done) {
    WebRequestDef request;
    request.url = url;
    Send(std::move(request), std::move(done));
}

void WebClient::PostText(const std::string& url, std::string body, std::string contentType, WebCallback done) {
    WebRequestDef request;
    request.url = url;
    request.method = "POST";
    request.body = std::move(body);
    request.contentType = std::move(contentType);
    Send(std::move(request), std::move(done));
}

WebError CheckRequestUrl(const std::string& url) {
    // Parsing is tested first because IsSecureOrLoopbackUrl is also false for an unreadable
    // address, which would then be reported as insecure.
    if (!ParseHttpUrl(url)) return WebError::BadUrl;
    if (!IsSecureOrLoopbackUrl(url)) return WebError::InsecureUrl;
    return WebError::None;
}

}  // namespace plat
