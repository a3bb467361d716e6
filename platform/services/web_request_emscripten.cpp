// Browser web requests through emscripten_fetch. Fetch call-backs already run on the main
// thread, but answers still go through the main-thread queue so that they arrive at the same
// point of the frame as on desktop. The browser enforces its own certificate and redirect rules.
#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <cstring>
#include <string>

#include "platform/core/log.h"
#include "platform/services/main_thread_queue.h"
#include "platform/services/url.h"
#include "platform/services/web_request.h"

namespace plat {
namespace {

struct FetchJob {
    WebRequestDef request;
    WebCallback done;
};

void Deliver(FetchJob* job, WebResponse response) {
    if (!response.ok())
        LogInfo(std::string("Web request failed (") + WebErrorName(response.error) + "): " + RedactUrl(job->request.url));
    MainQueue().Post([done = std::move(job->done), response = std::move(response)] {
        if (done) done(response);
    });
    delete job;
}

void OnSuccess(emscripten_fetch_t* fetch) {
    auto* job = static_cast<FetchJob*>(fetch->userData);
    WebResponse response;
    response.status = fetch->status;
    if (std::size_t(fetch->numBytes) > job->request.maxBodyBytes) {
        response.error = WebError::TooLarge;
        response.message = "the reply is too large";
    } else {
        response.body.assign(fetch->data, std::size_t(fetch->numBytes));
        if (fetch->status >= 400) {
            response.error = WebError::HttpStatus;
            response.message = "status " + std::to_string(fetch->status);
        }
    }
    emscripten_fetch_close(fetch);
    Deliver(job, std::move(response));
}

void OnError(emscripten_fetch_t* fetch) {
    auto* job = static_cast<FetchJob*>(fetch->userData);
    WebResponse response;
    response.status = fetch->status;
    if (fetch->status >= 400) {
        response.error = WebError::HttpStatus;
        response.message = "status " + std::to_string(fetch->status);
        if (fetch->data) response.body.assign(fetch->data, std::size_t(fetch->numBytes));
    } else {
        // This fetch reports a timeout as an error without a status.
        const std::string text = fetch->statusText;
        const bool timedOut = text.find("imeout") != std::string::npos || text.find("imed out") != std::string::npos;
        response.error = timedOut ? WebError::Timeout : fetch->status == 0 ? WebError::ConnectFailed : WebError::Network;
        response.message = text;
    }
    emscripten_fetch_close(fetch);
    Deliver(job, std::move(response));
}

class FetchWebClient : public WebClient {
public:
    void Send(WebRequestDef request, WebCallback done) override {
        const WebError check = CheckRequestUrl(request.url);
        if (check != WebError::None) {
            WebResponse response;
            response.error = check;
            response.message = WebErrorName(check);
            MainQueue().Post([done = std::move(done), response] {
                if (done) done(response);
            });
            return;
        }
        auto* job = new FetchJob{std::move(request), std::move(done)};
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strncpy(attr.requestMethod, job->request.method.c_str(), sizeof(attr.requestMethod) - 1);
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = unsigned(job->request.timeoutSeconds * 1000.0);
        attr.onsuccess = OnSuccess;
        attr.onerror = OnError;
        attr.userData = job;
        if (job->request.method == "POST") {
            attr.requestData = job->request.body.c_str();
            attr.requestDataSize = job->request.body.size();
        }
        emscripten_fetch(&attr, job->request.url.c_str());
    }
};

}  // namespace

std::unique_ptr<WebClient> CreateWebClient() { return std::make_unique<FetchWebClient>(); }

}  // namespace plat
#endif
