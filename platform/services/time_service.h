#pragma once
// The client of the web time service the daily rewards trust instead of the device clock:
// one GET of the configured address, answered on the main thread with the text and, when it
// is in the service's format, the parsed time (see date_time.h).
#include <functional>
#include <optional>
#include <string>

#include "platform/services/date_time.h"
#include "platform/services/web_request.h"

namespace plat {

struct TimeServiceAnswer {
    WebError error = WebError::None;
    std::string text;               // the body as received (empty on a transport error)
    std::optional<DateTime> time;   // set only when the text parses
    bool ok() const { return time.has_value(); }
};

class TimeServiceClient {
public:
    // `web` must outlive the client. The address must be https, or http on this machine.
    TimeServiceClient(WebClient& web, std::string url, double timeoutSeconds = 10.0);

    void Fetch(std::function<void(const TimeServiceAnswer&)> done);
    const std::string& url() const { return url_; }

private:
    WebClient& web_;
    std::string url_;
    double timeoutSeconds_;
};

}  // namespace plat
