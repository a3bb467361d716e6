/*
 * Chooses the scripted response for a request at the moment of Send, then posts it to the
 * main-thread queue, either straight away or on Release. Because the choice is made in Send,
 * changing an answer later does not alter one already held.
 */
#include "platform/services/fake_web_client.h"

#include <algorithm>

#include "platform/services/main_thread_queue.h"

namespace plat {

void FakeWebClient::AnswerText(const std::string& url, std::string body) {
    WebResponse response;
    response.status = 200;
    response.body = std::move(body);
    answers_[url] = std::move(response);
}

void FakeWebClient::Send(WebRequestDef request, WebCallback done) {
    // Recorded before the URL check, so RequestCount includes refused requests, which use up no
    // queued answer.
    requests_.push_back(request);
    WebResponse response = default_;
    const WebError check = CheckRequestUrl(request.url);
    if (check != WebError::None) {
        response = WebResponse{check, 0, {}, WebErrorName(check)};
    } else if (auto it = once_.find(request.url); it != once_.end() && !it->second.empty()) {
        response = it->second.front();
        it->second.erase(it->second.begin());
    } else if (auto standing = answers_.find(request.url); standing != answers_.end()) {
        response = standing->second;
    }
    if (hold_) {
        held_.emplace_back(std::move(done), std::move(response));
        return;
    }
    Deliver(std::move(done), std::move(response));
}

void FakeWebClient::Release() {
    hold_ = false;
    auto held = std::move(held_);
    held_.clear();
    // Deliver only posts, so the callbacks run at a later pump, in the order the requests were
    // sent.
    for (auto& [done, response] : held) Deliver(std::move(done), std::move(response));
}

void FakeWebClient::Deliver(WebCallback done, WebResponse response) {
    MainQueue().Post([done = std::move(done), response = std::move(response)] {
        if (done) done(response);
    });
}

int FakeWebClient::RequestCount(const std::string& url) const {
    return int(std::count_if(requests_.begin(), requests_.end(), [&](const WebRequestDef& r) { return r.url == url; }));
}

}  // namespace plat
