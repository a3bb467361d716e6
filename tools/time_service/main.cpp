// time_service: the development time service for the daily rewards.
//   time_service [--port P] [--host 127.0.0.1] [--fixed "YYYY-MM-DD HH:MM:SS"]
//                [--offset-days N] [--offset-seconds N]
// Answers GET /MobileGames/time.php with the time in UTC as "YYYY-MM-DD HH:MM:SS".
// Listens on loopback unless told otherwise; stops on Ctrl-C or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "tools/time_service/time_handler.h"

namespace {
// The handler does nothing but set this flag, as little else is allowed in a signal handler; main
// polls it every 100 ms.
volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }

int Usage(const char* self) {
    std::fprintf(stderr,
                 "usage: %s [--port P] [--host ADDRESS] [--fixed \"YYYY-MM-DD HH:MM:SS\"] "
                 "[--offset-days N] [--offset-seconds N]\n",
                 self);
    return 2;
}

// True only when the whole text is a number: "12x" fails on the leftover character and "" because
// nothing was read.
bool ParseInt(const char* text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end && *end == '\0' && end != text;
}
}  // namespace

int main(int argc, char** argv) {
    long long port = 8765;
    std::string host = "127.0.0.1";
    devserver::TimeSourceDef def;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        long long n = 0;
        // A bad or out-of-range value falls through to Usage. Port 0 is accepted and lets the
        // system choose.
        if (arg == "--port" && hasValue && ParseInt(argv[i + 1], n) && n >= 0 && n <= 65535) {
            port = n;
            ++i;
        } else if (arg == "--host" && hasValue) {
            host = argv[++i];
        } else if (arg == "--fixed" && hasValue) {
            def.fixed = plat::ParseServiceTime(argv[++i]);
            if (!def.fixed) {
                std::fprintf(stderr, "time_service: --fixed wants \"YYYY-MM-DD HH:MM:SS\"\n");
                return 2;
            }
        } else if (arg == "--offset-days" && hasValue && ParseInt(argv[i + 1], n)) {
            // Offsets add up and may be negative: --offset-days 1 with --offset-seconds -3600
            // gives 86400 - 3600 = 82800.
            def.offsetSeconds += n * 86400;
            ++i;
        } else if (arg == "--offset-seconds" && hasValue && ParseInt(argv[i + 1], n)) {
            def.offsetSeconds += n;
            ++i;
        } else {
            return Usage(argv[0]);
        }
    }
    devserver::LoopbackHttpServer server(devserver::MakeTimeHandler(def), int(port), host);
    if (!server.ok()) {
        std::fprintf(stderr, "time_service: cannot listen on %s:%lld\n", host.c_str(), port);
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Prints the server's own port, which differs from the requested one when that was 0.
    std::printf("time_service: http://%s:%d%s (now %s)\n", host.c_str(), server.port(), devserver::kTimePath,
                plat::FormatServiceTime(devserver::TimeNow(def)).c_str());
    // Output to a pipe or file is buffered, so without the flush a script waiting for the address
    // would not see it while the service runs.
    std::fflush(stdout);
    while (!stopRequested) ::usleep(100000);
    // Ends the connections still open before main returns.
    server.Stop();
    return 0;
}
