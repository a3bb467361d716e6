/*
 * Holds the share code that needs no real share sheet: result names, the lookup of the user's
 * pictures folder, and the scripted fake that answers through the main-thread queue.
 */
#include "platform/services/share.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/services/main_thread_queue.h"

namespace plat {

const char* ShareResultName(ShareResult result) {
    switch (result) {
        case ShareResult::NotDetermined: return "not determined";
        case ShareResult::Shared: return "shared";
        case ShareResult::NotShared: return "not shared";
    }
    return "unknown";
}

std::string UserPicturesFolder() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    const std::string homeDir = home;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string dirsFile = (config && *config ? std::string(config) : homeDir + "/.config") + "/user-dirs.dirs";
    std::ifstream in(dirsFile);
    std::string line;
    while (std::getline(in, line)) {
        // XDG_PICTURES_DIR="$HOME/Pictures"
        const std::string key = "XDG_PICTURES_DIR=\"";
        // The prefix test comes first and rejects empty lines, on which back() would be undefined.
        if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // With HOME=/home/sam, "$HOME/Bilder" becomes /home/sam/Bilder. A value that is still not
        // absolute is skipped and the search goes on.
        if (value.rfind("$HOME", 0) == 0) value = homeDir + value.substr(5);
        if (!value.empty() && value[0] == '/') return value;
    }
    return homeDir + "/Pictures";
}

void FakeShareSheet::Share(const ShareRequest& request, ShareCallback done) {
    requests_.push_back(request);
    // Starts with the standing answer; a queued one, oldest first, replaces it and is used up.
    Scripted answer{standing_, standingTarget_};
    if (!queued_.empty()) {
        answer = queued_.front();
        queued_.erase(queued_.begin());
    }
    MainQueue().Post([done = std::move(done), answer] {
        if (done) done(answer.result, answer.target);
    });
}

}  // namespace plat
