// Browser web requests through emscripten_fetch. Fetch call-backs already run on the main
// thread, but answers still go through the main-thread queue so that they arrive at the same
// point of the frame as on desktop. The browser enforces its own certificate and redirect rules.
// A reply is refused as soon as its announced length or the bytes received so far pass the cap:
// the download is stopped there, not read whole first.
#ifdef __EMSCRIPTEN__
#include <emscripten/em_js.h>
#include <emscripten/fetch.h>

#include <cstdint>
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

// Stops the browser's request behind a fetch. This fetch library only forgets the request when
// a fetch is closed early; without the abort it would go on downloading, and its handlers would
// write into the closed fetch.
EM_JS(void, AbortFetchRequest, (unsigned id), {
    var request = Fetch.xhrs[id - 1];
    if (request && request.readyState > 0 && request.readyState < 4) request.abort();
});

void Deliver(FetchJob* job, WebResponse response) {
    if (!response.ok())
        LogInfo(std::string("Web request failed (") + WebErrorName(response.error) + "): " + RedactUrl(job->request.url));
    MainQueue().Post([done = std::move(job->done), response = std::move(response)] {
        if (done) done(response);
    });
    delete job;
}

WebResponse TooLargeResponse(const FetchJob& job, int status) {
    WebResponse response;
    response.status = status;
    response.error = WebError::TooLarge;
    response.message = "the reply is larger than " + std::to_string(job.request.maxBodyBytes) + " bytes";
    return response;
}

// While the reply comes in: totalBytes is the announced length (0 when none is announced) and
// dataOffset + numBytes what has arrived so far.
void OnProgress(emscripten_fetch_t* fetch) {
    auto* job = static_cast<FetchJob*>(fetch->userData);
    if (!job) return;
    const std::uint64_t cap = job->request.maxBodyBytes;
    if (fetch->totalBytes <= cap && fetch->dataOffset + fetch->numBytes <= cap) return;
    const int status = fetch->status;
    // Closing an unfinished fetch calls its error handler at once: without a job it does nothing.
    fetch->userData = nullptr;
    AbortFetchRequest(fetch->id);
    emscripten_fetch_close(fetch);
    Deliver(job, TooLargeResponse(*job, status));
}

void OnSuccess(emscripten_fetch_t* fetch) {
    auto* job = static_cast<FetchJob*>(fetch->userData);
    if (!job) return;
    WebResponse response;
    response.status = fetch->status;
    if (fetch->numBytes > job->request.maxBodyBytes) {
        response = TooLargeResponse(*job, fetch->status);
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
    if (!job) return;
    WebResponse response;
    response.status = fetch->status;
    if (fetch->status >= 400) {
        response.error = WebError::HttpStatus;
        response.message = "status " + std::to_string(fetch->status);
        // An error page is a body like any other: over the cap it is not kept.
        if (fetch->data && fetch->numBytes <= job->request.maxBodyBytes)
            response.body.assign(fetch->data, std::size_t(fetch->numBytes));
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
        attr.onprogress = OnProgress;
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
