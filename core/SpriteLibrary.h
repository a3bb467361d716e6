#pragma once
// The game's pictures by name. Content records name their pictures; art/ draws them at start-up
// and registers their textures here; components look a picture up when they show one and wrap
// it in the sprite kind they draw with. An unknown name gives nullptr (and one warning), so a
// missing picture shows as nothing rather than failing.
#include <string>
#include <string_view>

#include "platform/render/texture.h"

struct SpriteLibrary {
    static void Register(const std::string& name, plat::TexturePtr picture);
    static plat::TexturePtr Find(std::string_view name);
    static bool Has(std::string_view name);
    static void Clear();
};
