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
    // Browsers let a page ask only while the player is touching it: the first touch asks, once a
    // visit, and the answer goes to the log. Refused, reminders are written to the log instead.
    EM_ASM({
        if (window.facettaNotificationAsk || typeof Notification === "undefined") return;
        window.facettaNotificationAsk = true;
        var ask = function() {
            document.removeEventListener("touchend", ask, true);
            document.removeEventListener("mouseup", ask, true);
            if (Notification.permission !== "default") {
                if (Notification.permission === "denied")
                    console.log("[info] Reminders: the browser does not allow notifications; the game plays on without them");
                return;
            }
            var answered = function(answer) {
                console.log(answer === "granted" ? "[info] Reminders: notifications are allowed"
                                                 : "[info] Reminders: notifications were not allowed (" + answer + "); the game plays on without them");
            };
            try {
                Promise.resolve(Notification.requestPermission()).then(answered, function(e) { answered(e && e.name || "refused"); });
            } catch (e) {
                answered(e && e.name || "refused");
            }
        };
        document.addEventListener("touchend", ask, true);
        document.addEventListener("mouseup", ask, true);
    });
    return [](const std::string& title, const std::string& text) {
        return EM_ASM_INT(
                   {
                       if (typeof Notification === "undefined") return 0;
                       if (Notification.permission !== "granted") return 0;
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
