#pragma once
// Draws the interface inside the renderer's frame: an overlay pass of the render service turns
// the interface's draw list into sprite draws in screen pixels, after every camera, so screen
// reads and the window see the interface with the scene. The usual way to show the interface;
// gl/ui_gl_service.h draws it without the render service (tools, tests).
//
// World-space canvases are drawn projected, over the scene (not hidden by nearer 3D objects).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/draw_list.h"
#include "platform/render/material.h"
#include "platform/ui/ui_draw_list.h"

namespace plat {

class UiRenderOverlay final : public EngineService {
public:
    explicit UiRenderOverlay(Engine& engine);
    ~UiRenderOverlay() override;
    UiRenderOverlay(const UiRenderOverlay&) = delete;
    UiRenderOverlay& operator=(const UiRenderOverlay&) = delete;

    // Adds the overlay pass once; later calls do nothing.
    void Install(int order = 1000);
    bool installed() const { return passId_ != 0; }

    // The draw items for a draw list: one per batch, sprite material per texture.
    void AppendItems(const UiDrawList& list, std::vector<DrawItem>& out);

private:
    struct CachedMaterial {
        std::weak_ptr<Texture> texture;
        MaterialPtr material;
    };
    MaterialPtr MaterialFor(const TexturePtr& texture);

    Engine& engine_;
    int passId_ = 0;
    MaterialPtr plain_;
    std::unordered_map<std::uint64_t, CachedMaterial> materials_;
};

}  // namespace plat
