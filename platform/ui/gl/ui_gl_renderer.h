#pragma once
// Draws the interface's draw list with OpenGL ES 3.0 (WebGL2 in the browser): one shader for
// sprites and text (texture x vertex colour, straight alpha blending), textures uploaded from
// their CPU copies and refreshed when the game applies new pixels. Needs a current context.
// It draws into whatever framebuffer is bound, over what is there: the 3D scene comes first.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/ui/ui_draw_list.h"

namespace plat {

class UiGlRenderer {
public:
    // nullptr (and an error logged) when the shader does not build.
    static std::unique_ptr<UiGlRenderer> Create();
    ~UiGlRenderer();
    UiGlRenderer(const UiGlRenderer&) = delete;
    UiGlRenderer& operator=(const UiGlRenderer&) = delete;

    // Draws `list` (made for list.width x list.height screen pixels) stretched over a target of
    // targetWidth x targetHeight pixels. Leaves blending on, depth test and culling off.
    void Draw(const UiDrawList& list, int targetWidth, int targetHeight);

    int drawCalls() const { return drawCalls_; }
    size_t cachedTextures() const { return textures_.size(); }

private:
    struct CachedTexture {
        unsigned int name = 0;
        std::uint64_t version = ~0ull;
        std::uint64_t samplerVersion = ~0ull;
        std::weak_ptr<Texture> source;
    };
    UiGlRenderer() = default;
    unsigned int TextureFor(const TexturePtr& texture);
    void Upload(CachedTexture& entry, const Texture& texture);
    void DropDeadTextures();

    unsigned int program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    int screenLocation_ = -1, textureLocation_ = -1;
    int drawCalls_ = 0;
    std::unordered_map<std::uint64_t, CachedTexture> textures_;
};

}  // namespace plat
