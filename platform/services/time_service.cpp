#include "platform/services/time_service.h"

#include "platform/core/log.h"
#include "platform/services/url.h"

namespace plat {

TimeServiceClient::TimeServiceClient(WebClient& web, std::string url) : web_(web), url_(std::move(url)) {
    if (CheckRequestUrl(url_) != WebError::None)
        LogWarning("Time service address is not usable (https is required off this machine): " + RedactUrl(url_));
}

void TimeServiceClient::Fetch(std::function<void(const TimeServiceAnswer&)> done) {
    web_.GetText(url_, [done = std::move(done)](const WebResponse& response) {
        TimeServiceAnswer answer;
        answer.error = response.error;
        if (response.ok()) {
            answer.text = response.body;
            answer.time = ParseServiceTime(response.body);
        }
        if (done) done(answer);
    });
}

}  // namespace plat
