/*
 * Keeps one process-wide table of textures by name, plus the names already warned about.
 * Registering a name again replaces its picture, and Clear empties both tables, so a missing name
 * can warn again.
 */
#include "core/SpriteLibrary.h"

#include <map>
#include <set>

#include "platform/core/log.h"

namespace {
struct State {
    std::map<std::string, plat::TexturePtr, std::less<>> pictures;
    std::set<std::string, std::less<>> warned;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void SpriteLibrary::Register(const std::string& name, plat::TexturePtr picture) {
    S().pictures[name] = std::move(picture);
}

plat::TexturePtr SpriteLibrary::Find(std::string_view name) {
    // An empty name means no picture is wanted, so it gives no warning.
    if (name.empty()) return nullptr;
    auto it = S().pictures.find(name);
    if (it != S().pictures.end()) return it->second;
    if (S().warned.insert(std::string(name)).second)
        plat::LogWarning("Picture \"" + std::string(name) + "\" is not drawn by the art");
    return nullptr;
}

bool SpriteLibrary::Has(std::string_view name) { return S().pictures.count(name) > 0; }

void SpriteLibrary::Clear() {
    S().pictures.clear();
    S().warned.clear();
}
