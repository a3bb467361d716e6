#pragma once
// A web client for tests: answers from a script (by exact URL, else the default answer),
// records every request, and delivers through the main-thread queue like the real ones.
#include <map>
#include <string>
#include <vector>

#include "platform/services/web_request.h"

namespace plat {

class FakeWebClient : public WebClient {
public:
    void Send(WebRequestDef request, WebCallback done) override;

    // Every request to `url` gets `response` (until changed).
    void Answer(const std::string& url, WebResponse response) { answers_[url] = std::move(response); }
    void AnswerText(const std::string& url, std::string body);
    // Queued answers for `url`, used one per request before the standing answer.
    void AnswerOnce(const std::string& url, WebResponse response) { once_[url].push_back(std::move(response)); }
    void SetDefault(WebResponse response) { default_ = std::move(response); }
    // While held, answers wait until Release() (a slow network).
    void Hold(bool hold) { hold_ = hold; }
    void Release();

    const std::vector<WebRequestDef>& requests() const { return requests_; }
    int RequestCount(const std::string& url) const;

private:
    void Deliver(WebCallback done, WebResponse response);

    std::map<std::string, WebResponse> answers_;
    std::map<std::string, std::vector<WebResponse>> once_;
    WebResponse default_{WebError::ConnectFailed, 0, {}, "no answer scripted"};
    std::vector<WebRequestDef> requests_;
    bool hold_ = false;
    std::vector<std::pair<WebCallback, WebResponse>> held_;
};

}  // namespace plat
