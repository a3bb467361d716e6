#include "platform/services/browser.h"

#include "platform/core/log.h"
#include "platform/services/spawn.h"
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

class SystemBrowser : public Browser {
protected:
    bool DoOpen(const std::string& url) override {
#ifdef __EMSCRIPTEN__
        // noopener: the new tab gets no handle back to the game's page.
        EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
        return true;
#else
        return SpawnDetached({"xdg-open", url});
#endif
    }
};

}  // namespace

std::unique_ptr<Browser> CreateBrowser() { return std::make_unique<SystemBrowser>(); }

}  // namespace plat
