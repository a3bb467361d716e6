#include "platform/storage/persistent_sync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace plat {

void SyncPersistentStorage() {
#ifdef __EMSCRIPTEN__
    // Asynchronous: the page writes IndexedDB in the background; errors reach the console.
    EM_ASM({
        FS.syncfs(false, function(err) {
            if (err) console.log('[error] Could not keep the saved game: ' + err);
        });
    });
#endif
}

}  // namespace plat
