#include "platform/storage/persistent_sync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

namespace {

// One page-side syncer: FS.syncfs(false) writes every changed file of the mounted IDBFS folder.
// Two syncs at once would do the same work twice, so a request during a sync only marks that
// one more is due. `window.facettaStorage` lets the page (and its tests) see the state.
EM_JS(void, plat_storage_sync, (), {
    var s = window.facettaStorage;
    if (!s) {
        s = window.facettaStorage = { busy: false, again: false, failed: false, synced: 0 };
        var fail = function(what) {
            if (!s.failed) {
                console.error('[error] Could not keep the saved game in the browser: ' + what +
                              '; the game goes on and tries again at the next save');
            }
            s.failed = true;
        };
        s.run = function() {
            // Without IndexedDB (some private windows) the page keeps the folder in memory only;
            // syncing would abort the whole runtime.
            if (!window.indexedDB) return fail('this browser offers no IndexedDB');
            s.busy = true;
            s.again = false;
            FS.syncfs(false, function(err) {
                s.busy = false;
                if (err) {
                    fail((err && (err.name || err.message)) || String(err));
                } else {
                    if (s.failed) console.log('[info] The saved game reaches the browser storage again');
                    s.failed = false;
                    s.synced++;
                }
                if (s.again) s.run();
            });
        };
        s.request = function() {
            if (s.busy) s.again = true;
            else s.run();
        };
    }
    s.request();
});

EM_JS(void, plat_storage_sync_on_hide, (), {
    if (window.facettaStorageOnHide) return;
    window.facettaStorageOnHide = true;
    var sync = function() { _plat_storage_sync_now(); };
    document.addEventListener('visibilitychange', function() {
        if (document.visibilityState === 'hidden') sync();
    });
    window.addEventListener('pagehide', sync);
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void plat_storage_sync_now() { plat_storage_sync(); }
#endif

namespace plat {

void SyncPersistentStorage() {
#ifdef __EMSCRIPTEN__
    plat_storage_sync();
#endif
}

void SyncPersistentStorageWhenPageHides() {
#ifdef __EMSCRIPTEN__
    plat_storage_sync_on_hide();
#endif
}

}  // namespace plat
