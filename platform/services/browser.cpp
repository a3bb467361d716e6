/*
 * Opens web pages and the game's shipped pages in the system browser. Open and OpenShippedPage
 * check their input and log failures, then pass a finished address to DoOpen, the step each
 * platform supplies. Shipped pages go to DoOpen directly, because their address can be a file: one
 * while Open takes only http and https. ShippedPageUrl reports a page it cannot address with an
 * empty string.
 */
#include "platform/services/browser.h"

#include <cstdlib>

#include "platform/core/log.h"
#include "platform/services/spawn.h"
#include "platform/storage/assets_folder.h"
#include "platform/storage/file_io.h"
#include "platform/services/url.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace plat {

bool Browser::Open(const std::string& url) {
    if (!ParseHttpUrl(url)) {
        LogWarning("Browser: refused to open " + RedactUrl(url) + " (only http and https pages)");
        return false;
    }
    if (!DoOpen(url)) {
        LogWarning("Browser: could not open " + RedactUrl(url));
        return false;
    }
    return true;
}

namespace {

// With '/' not allowed and a leading '.' refused, a name cannot point outside the folder:
// "../a.html" fails on its first character, "a/b.html" on the slash.
bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name.size() > 64 || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

// A file: address for an absolute path: every byte but the unreserved ones and '/' escaped.
std::string FileUrl(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string url = "file://";
    // Unsigned, so a byte above 127 does not turn negative and index outside the hex table.
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '.' || c == '-' || c == '_' || c == '~';
        if (plain) {
            url += char(c);
        } else {
            // A space is byte 32, hex 20: 32 >> 4 is 2 and 32 & 15 is 0, giving "%20".
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

}  // namespace

std::string Browser::ShippedPageUrl(const std::string& fileName) {
    std::string path = AssetPath(fileName);
    if (!FileExists(path)) return {};
    // A file: address needs an absolute path, since a relative one has no base to resolve against
    // in the browser.
    if (path.front() != '/') {
        // With a null buffer realpath allocates the result, which is why it is freed below; it
        // returns null on failure.
        char* absolute = ::realpath(path.c_str(), nullptr);
        if (!absolute) return {};
        path = absolute;
        std::free(absolute);
    }
    return FileUrl(path);
}

bool Browser::OpenShippedPage(const std::string& fileName) {
    // Must come before ShippedPageUrl, which builds a path from the name without checking it.
    if (!IsPlainFileName(fileName)) {
        LogWarning("Browser: refused to open the shipped page '" + fileName + "' (not a plain file name)");
        return false;
    }
    const std::string url = ShippedPageUrl(fileName);
    if (url.empty()) {
        LogWarning("Browser: the game has no page " + fileName);
        return false;
    }
    if (!DoOpen(url)) {
        LogWarning("Browser: could not open " + fileName);
        return false;
    }
    return true;
}

namespace {

class SystemBrowser : public Browser {
protected:
    bool DoOpen(const std::string& url) override {
#ifdef __EMSCRIPTEN__
        // noopener: the new tab gets no handle back to the game's page.
        EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
        // With noopener, window.open returns null even when the tab opens, so there is no result
        // to test; true means only that the request was made.
        return true;
#else
        return SpawnDetached({"xdg-open", url});
#endif
    }

#ifdef __EMSCRIPTEN__
    // Shipped pages sit beside the game's page (web/build copies them there).
    std::string ShippedPageUrl(const std::string& fileName) override {
        char url[2048];
        // The length leaves out the closing zero, hence >=: at most 2047 bytes fit in the buffer.
        // A longer address gives 0 and so an empty string, not a cut one.
        const int ok = EM_ASM_INT({
            var href = new URL(UTF8ToString($0), document.baseURI).href;
            if (lengthBytesUTF8(href) >= $2) return 0;
            stringToUTF8(href, $1, $2);
            return 1;
        }, fileName.c_str(), url, int(sizeof url));
        return ok ? std::string(url) : std::string();
    }
#endif
};

}  // namespace

std::unique_ptr<Browser> CreateBrowser() { return std::make_unique<SystemBrowser>(); }

}  // namespace plat
