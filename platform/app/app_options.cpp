/*
 * Turns the command line into an AppOptions, reading arguments from left to right. Each one is
 * split into a name and an optional value, then matched against the built-in options and, failing
 * that, against the display options and those the caller declared, which are stored as text in the
 * extra map. The first bad argument stops the parse with a message, and fields set before it keep
 * their new values. A repeated option overwrites the earlier one.
 */
#include "platform/app/app_options.h"

#include <charconv>
#include <cstring>

namespace plat {
namespace {

// The whole text must be consumed: "12a" is refused because reading stops at the "a". Empty text,
// a leading space or plus sign, and a number too large for T also fail, as does a minus sign when
// T is unsigned.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

bool ParseDouble(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // strtod stops quietly at the first character it cannot use, so the end pointer shows whether
    // anything was left over. Empty text needs its own test, because there the end and the start
    // coincide.
    return !text.empty() && end == text.c_str() + text.size();
}

}  // namespace

std::string AppUsage() {
    return "usage: facetta [--window | --offscreen | --headless] [--data-dir DIR] [--cache-dir DIR]\n"
           "               [--seed N] [--frames N] [--dump-scene FILE] [--log FILE]\n"
           "               [--screenshot FILE] [--screenshot-every N --screenshot-dir DIR]\n"
           "               [--size WxH] [--fixed-dt SECONDS] [--pace SECONDS]";
}

bool ParseAppOptions(int argc, const char* const* argv, AppOptions& o, std::string& error,
                     const std::vector<ExtraOption>& known) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Declared inside the loop so that no value carries over from one argument to the next.
        std::string value;
        // Accept both "--name value" and "--name=value".
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            // Splits at the first "=", so a value may contain more of them: "--log=a=b" gives
            // "a=b".
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        // Makes sure value is filled before a branch reads it. Advancing i also keeps the loop
        // from reading the value as an option of its own. An empty value after "=" counts as
        // absent.
        auto need = [&](const char* what) -> bool {
            if (!value.empty()) return true;
            if (i + 1 >= argc) {
                error = arg + " needs " + what;
                return false;
            }
            value = argv[++i];
            return true;
        };
        // A frame's length: more than nothing, at most a second.
        auto seconds = [&](double& out) -> bool {
            double s = 0;
            if (!ParseDouble(value, s) || s <= 0 || s > 1) {
                error = arg + " needs seconds in (0, 1], not '" + value + "'";
                return false;
            }
            // Written only after the checks, so a refused value leaves the option as it was.
            out = s;
            return true;
        };
        if (arg == "--window") {
            o.mode = RunMode::Window;
        } else if (arg == "--offscreen") {
            o.mode = RunMode::Offscreen;
        } else if (arg == "--headless") {
            o.mode = RunMode::Headless;
        } else if (arg == "--data-dir") {
            if (!need("a folder")) return false;
            o.dataDir = value;
        } else if (arg == "--cache-dir") {
            if (!need("a folder")) return false;
            o.cacheDir = value;
        } else if (arg == "--seed") {
            uint64_t s = 0;
            if (!need("a number")) return false;
            if (!ParseNumber(value, s)) {
                error = "--seed needs a whole number, not '" + value + "'";
                return false;
            }
            o.seed = s;
        } else if (arg == "--frames") {
            int n = 0;
            if (!need("a number")) return false;
            // 0 is accepted and ends the run before its first frame; negative counts are refused
            // because -1 is the default that means no limit.
            if (!ParseNumber(value, n) || n < 0) {
                error = "--frames needs a whole number of at least 0, not '" + value + "'";
                return false;
            }
            o.frames = n;
        } else if (arg == "--dump-scene") {
            if (!need("a file")) return false;
            o.dumpScene = value;
        } else if (arg == "--log") {
            if (!need("a file")) return false;
            o.logFile = value;
        } else if (arg == "--screenshot") {
            if (!need("a file")) return false;
            o.screenshot = value;
        } else if (arg == "--size") {
            if (!need("WxH")) return false;
            size_t x = value.find('x');
            int w = 0, h = 0;
            // The tests run in order, so substr is reached only when an "x" was found. "540x1170"
            // gives 540 and 1170; "540x" fails on its empty height.
            if (x == std::string::npos || !ParseNumber(value.substr(0, x), w) ||
                !ParseNumber(value.substr(x + 1), h) || w < 16 || h < 16 || w > 8192 || h > 8192) {
                error = "--size needs WIDTHxHEIGHT between 16 and 8192, not '" + value + "'";
                return false;
            }
            o.width = w;
            o.height = h;
        } else if (arg == "--fixed-dt") {
            // need must come first, since seconds parses the value it fetches.
            if (!need("seconds") || !seconds(o.fixedFrameTime)) return false;
        } else if (arg == "--pace") {
            if (!need("seconds") || !seconds(o.paceSeconds)) return false;
        } else if (arg.rfind("--", 0) == 0) {
            // Display backends read these two through Extra().
            static const std::vector<ExtraOption> kDisplayOptions = {
                {"screenshot-every", true}, {"screenshot-dir", true}};
            // The search does not stop at a match, so a caller's option replaces a display option
            // of the same name.
            const ExtraOption* match = nullptr;
            for (const auto* list : {&kDisplayOptions, &known})
                for (const ExtraOption& k : *list)
                    if (arg == "--" + k.name) match = &k;
            if (!match) {
                error = "unknown option '" + arg + "'";
                return false;
            }
            if (match->takesValue && !need("a value")) return false;
            // A bare flag is stored as "1", so both Has and Extra can report it.
            o.extra[match->name] = match->takesValue ? value : "1";
        } else {
            // Arguments without two leading dashes end here, including single-dash ones such as
            // "-h".
            error = "unexpected argument '" + arg + "'";
            return false;
        }
    }
    return true;
}

}  // namespace plat
