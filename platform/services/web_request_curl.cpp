// Desktop web requests: libcurl's multi interface on one worker thread, so a stalled server
// holds up nothing else. Answers go to the main-thread queue. Certificates are verified;
// only http and https are spoken, redirects are limited and lead only to https.
#include <curl/curl.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/main_thread_queue.h"
#include "platform/services/url.h"
#include "platform/services/web_request.h"

namespace plat {
namespace {

// One request from Send to Release. libcurl holds raw pointers to this object and its buffers, so
// it must stay at one address; the lists hold unique_ptrs so that they can grow without moving it.
struct Job {
    WebRequestDef request;
    WebCallback done;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    Job& job = *static_cast<Job*>(user);
    const std::size_t bytes = size * count;
    // A body of exactly maxBodyBytes passes. With a cap of 65536 and 65000 bytes held, a chunk of
    // 600 makes 65600 and is refused whole.
    if (job.body.size() + bytes > job.request.maxBodyBytes) {
        job.tooLarge = true;
        return 0;  // aborts the transfer
    }
    job.body.append(data, bytes);
    return bytes;
}

WebError ErrorFromCurl(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT: return WebError::Timeout;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return WebError::ConnectFailed;
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_BAD_CONTENT_ENCODING:
        // Send has already checked the first address, so this is typically a redirect to a scheme
        // other than https.
        case CURLE_UNSUPPORTED_PROTOCOL: return WebError::BadReply;
        case CURLE_FILESIZE_EXCEEDED: return WebError::TooLarge;
        default: return WebError::Network;
    }
}

// Callers and the worker meet only in incoming_, under mutex_. The worker moves jobs from there to
// active_ and alone touches the easy handles. While it runs, other threads use multi_ only through
// curl_multi_wakeup, which libcurl allows from any thread.
class CurlWebClient : public WebClient {
public:
    CurlWebClient() {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi_ = curl_multi_init();
        // Started in the constructor body, when multi_ is set and the members declared after
        // worker_ already exist; Run uses them at once.
        worker_ = std::thread([this] {
            // Named, so that a look at the process's threads (top -H, the fault tests) finds it.
            pthread_setname_np(pthread_self(), "facetta-web");
            Run();
        });
    }

    ~CurlWebClient() override {
        // The flag is set before the wake-up, so the woken worker sees it. The join comes before
        // the cleanup because Run still releases its handles from multi_ on the way out.
        stop_ = true;
        curl_multi_wakeup(multi_);
        worker_.join();
        // Unfinished requests are dropped without a call-back: their owner is going away.
        incoming_.clear();
        curl_multi_cleanup(multi_);
    }

    void Send(WebRequestDef request, WebCallback done) override {
        const WebError check = CheckRequestUrl(request.url);
        if (check != WebError::None) {
            LogWarning(std::string("Web request refused (") + WebErrorName(check) + "): " + RedactUrl(request.url));
            WebResponse response;
            response.error = check;
            response.message = WebErrorName(check);
            MainQueue().Post([done = std::move(done), response] {
                if (done) done(response);
            });
            return;
        }
        auto job = std::make_unique<Job>();
        job->request = std::move(request);
        job->done = std::move(done);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            incoming_.push_back(std::move(job));
        }
        // Ends the worker's current or next curl_multi_poll at once; without it a new job could
        // wait up to a second.
        curl_multi_wakeup(multi_);
    }

private:
    void Start(std::unique_ptr<Job> owned) {
        Job* job = owned.get();
        CURL* easy = curl_easy_init();
        job->easy = easy;
        const WebRequestDef& r = job->request;
        curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
        // Run gets the Job back from the finished handle through this pointer.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, job);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, job);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job->errorBuffer);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects only ever lead to https: a plain address would escape the https rule.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        // Negative values become 0, no redirects, because libcurl reads -1 as unlimited.
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, long(std::max(0, r.maxRedirects)));
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Zero or less becomes 1 ms, since libcurl takes 0 as no time limit; 10.0 seconds gives
        // 10000. The limit covers the whole transfer, redirects included.
        const long timeoutMs = long(std::max(0.001, r.timeoutSeconds) * 1000.0);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Facetta");
        // A body announced larger than the cap is refused before any of it is read.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(r.maxBodyBytes));
        if (r.method == "POST") {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // libcurl does not copy the body, so this must point into the job's own request, which
            // lives until Release. The explicit size lets a body contain zero bytes.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.c_str());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, long(r.body.size()));
            job->headers = curl_slist_append(nullptr, ("Content-Type: " + r.contentType).c_str());
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, job->headers);
        }
        curl_multi_add_handle(multi_, easy);
        active_.push_back(std::move(owned));
    }

    void Finish(Job* job, CURLcode code) {
        WebResponse response;
        long status = 0;
        curl_easy_getinfo(job->easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = int(status);
        // Tested before the general error case: when WriteBody stops a transfer, libcurl reports a
        // write error, which ErrorFromCurl would turn into Network.
        if (job->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            response.error = WebError::TooLarge;
            response.message = "the reply is larger than " + std::to_string(job->request.maxBodyBytes) + " bytes";
        } else if (code != CURLE_OK) {
            response.error = ErrorFromCurl(code);
            response.message = job->errorBuffer[0] ? job->errorBuffer : curl_easy_strerror(code);
        } else if (status >= 400) {
            response.error = WebError::HttpStatus;
            response.message = "status " + std::to_string(status);
            response.body = std::move(job->body);
        } else {
            response.body = std::move(job->body);
        }
        if (!response.ok())
            LogInfo(std::string("Web request failed (") + WebErrorName(response.error) + "): " +
                    RedactUrl(job->request.url));
        // The call-back and response are moved into the queued task, so they outlive the job that
        // Release frees next.
        MainQueue().Post([done = std::move(job->done), response = std::move(response)] {
            if (done) done(response);
        });
        Release(job);
    }

    // The handle leaves multi_ before it is cleaned up, and the headers are freed only when no
    // handle uses them. Run also calls this at shutdown, where no call-back is posted.
    void Release(Job* job) {
        curl_multi_remove_handle(multi_, job->easy);
        curl_easy_cleanup(job->easy);
        curl_slist_free_all(job->headers);
        // Last: this frees the job.
        active_.erase(std::remove_if(active_.begin(), active_.end(), [job](const auto& j) { return j.get() == job; }),
                      active_.end());
    }

    void Run() {
        while (!stop_) {
            std::vector<std::unique_ptr<Job>> fresh;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // Taking the whole list in one swap keeps the lock short; Start then runs without
                // blocking Send.
                fresh.swap(incoming_);
            }
            for (auto& job : fresh) Start(std::move(job));
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Job* job = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &job);
                // Finish removes the handle, which invalidates msg, so the result is passed by
                // value and msg is not read afterwards.
                if (job) Finish(job, msg->data.result);
            }
            // Sleeps until a socket is ready, a libcurl timer is due or a wake-up comes, at most
            // 1000 ms.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        while (!active_.empty()) Release(active_.back().get());
    }

    CURLM* multi_ = nullptr;
    std::thread worker_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::unique_ptr<Job>> incoming_;  // guarded by mutex_
    std::vector<std::unique_ptr<Job>> active_;    // worker thread only; easy handles point at these
};

}  // namespace

std::unique_ptr<WebClient> CreateWebClient() { return std::make_unique<CurlWebClient>(); }

}  // namespace plat
