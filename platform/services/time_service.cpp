/*
 * Fetches the time service's answer through a WebClient and turns it into a TimeServiceAnswer with
 * the error, the raw text and the parsed time.
 */
#include "platform/services/time_service.h"

#include "platform/core/log.h"
#include "platform/services/url.h"

namespace plat {

TimeServiceClient::TimeServiceClient(WebClient& web, std::string url, double timeoutSeconds)
    : web_(web), url_(std::move(url)), timeoutSeconds_(timeoutSeconds) {
    // Only warns; the client is still built and Fetch still sends to this address.
    if (CheckRequestUrl(url_) != WebError::None)
        LogWarning("Time service address is not usable (https is required off this machine): " + RedactUrl(url_));
}

void TimeServiceClient::Fetch(std::function<void(const TimeServiceAnswer&)> done) {
    WebRequestDef request;
    request.url = url_;
    request.timeoutSeconds = timeoutSeconds_;
    // The answer is one short line; anything near the cap is not a time anyway.
    request.maxBodyBytes = 4 * 1024;
    // Captures done but not this, so a temporary client, such as timeService() returns, may be
    // gone before the answer comes.
    web_.Send(std::move(request), [done = std::move(done)](const WebResponse& response) {
        TimeServiceAnswer answer;
        answer.error = response.error;
        if (response.ok()) {
            answer.text = response.body;
            // A reply that does not parse keeps its text with ok() false, even though the request
            // itself succeeded.
            answer.time = ParseServiceTime(response.body);
        }
        if (done) done(answer);
    });
}

}  // namespace plat
