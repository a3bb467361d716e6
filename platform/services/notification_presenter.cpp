// Showing a notification now: notify-send on a Linux desktop (the title and text are plain
// arguments, never a shell line), the web's Notification API in the browser.
#include "platform/services/notifications.h"
#include "platform/services/spawn.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace plat {

NotificationPresenter PlatformNotificationPresenter() {
#ifdef __EMSCRIPTEN__
    return [](const std::string& title, const std::string& text) {
        return EM_ASM_INT(
                   {
                       if (typeof Notification === "undefined") return 0;
                       if (Notification.permission !== "granted") {
                           if (Notification.permission === "default") Notification.requestPermission();
                           return 0;
                       }
                       new Notification(UTF8ToString($0), {body : UTF8ToString($1)});
                       return 1;
                   },
                   title.c_str(), text.c_str()) != 0;
    };
#else
    const bool hasNotifySend = ProgramOnPath("notify-send");
    return [hasNotifySend](const std::string& title, const std::string& text) {
        if (!hasNotifySend) return false;
        return SpawnDetached({"notify-send", "--app-name=Facetta", "--", title, text});
    };
#endif
}

}  // namespace plat
