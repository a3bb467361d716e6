// Browser share: the Web Share API with the file where the device can share files (phones);
// elsewhere the picture is offered as a download. navigator.share needs the player's tap, so
// the picture must already be written when the share button's handler runs.
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <map>

#include "platform/core/log.h"
#include "platform/services/main_thread_queue.h"
#include "platform/services/share.h"

namespace plat {
namespace {

std::map<int, ShareCallback>& Pending() {
    static std::map<int, ShareCallback> pending;
    return pending;
}
int nextShare = 1;

// result: 0 not determined, 1 shared, 2 not shared.
EM_JS(void, facetta_share_file, (int id, const char* path, const char* subject, const char* text), {
    const done = (result, target) => {
        const t = stringToNewUTF8(target);
        Module._facetta_share_done(id, result, t);
        _free(t);
    };
    let bytes;
    try {
        bytes = FS.readFile(UTF8ToString(path));
    } catch (e) {
        console.error('[error] Share: the picture ' + UTF8ToString(path) + ' could not be read; nothing was shared');
        done(2, "");
        return;
    }
    const name = UTF8ToString(path).split('/').pop() || "picture.png";
    const file = new File([bytes], name, {type: "image/png"});
    const data = {files: [file], title: UTF8ToString(subject), text: UTF8ToString(text)};
    if (navigator.canShare && navigator.canShare(data)) {
        // A player who closes the sheet says no (AbortError); a browser that refuses the share
        // (NotAllowedError, no permission or no tap to allow it) leaves the outcome open.
        let asked;
        try {
            asked = navigator.share(data);
        } catch (e) {
            asked = Promise.reject(e);
        }
        Promise.resolve(asked).then(() => done(1, "share sheet"), (e) => {
            const name = (e && e.name) || String(e);
            if (name === "AbortError") console.log('[info] Share: the share sheet was closed without sharing');
            else console.warn('[warning] Share: the browser did not share the picture (' + name + '); the game goes on');
            done(name === "AbortError" ? 2 : 0, "");
        });
        return;
    }
    const url = URL.createObjectURL(file);
    const a = document.createElement("a");
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
    done(1, "download");
});

class WebShareSheet : public ShareSheet {
public:
    void Share(const ShareRequest& request, ShareCallback done) override {
        const int id = nextShare++;
        Pending()[id] = std::move(done);
        facetta_share_file(id, request.filePath.c_str(), request.subject.c_str(), request.text.c_str());
    }
};

}  // namespace

std::unique_ptr<ShareSheet> CreateShareSheet(const ShareSheetDef&) { return std::make_unique<WebShareSheet>(); }

}  // namespace plat

extern "C" EMSCRIPTEN_KEEPALIVE void facetta_share_done(int id, int result, const char* target) {
    auto& pending = plat::Pending();
    auto it = pending.find(id);
    if (it == pending.end()) return;
    plat::ShareCallback done = std::move(it->second);
    pending.erase(it);
    const plat::ShareResult value = result == 1   ? plat::ShareResult::Shared
                                    : result == 2 ? plat::ShareResult::NotShared
                                                  : plat::ShareResult::NotDetermined;
    plat::MainQueue().Post([done = std::move(done), value, name = std::string(target ? target : "")] {
        if (done) done(value, name);
    });
}
#endif
