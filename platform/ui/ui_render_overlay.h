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

    // The draw items for a draw list: one per batch, sprite material per texture. The materials
    // of the list appended last are kept until the next one, so a texture drawn frame after
    // frame keeps its material; one no longer drawn is let go with its material. A list of the
    // same revision as the last gives the same items again, made once.
    void AppendItems(const UiDrawList& list, std::vector<DrawItem>& out);

private:
    MaterialPtr MaterialFor(const TexturePtr& texture);

    Engine& engine_;
    int passId_ = 0;
    MaterialPtr plain_;
    // By texture id. Weak: a material holds its texture, so a strong entry here would keep every
    // texture the interface ever drew alive (the pictures of unloaded scenes too).
    std::unordered_map<std::uint64_t, std::weak_ptr<Material>> materials_;
    std::vector<MaterialPtr> drawn_;  // the materials of the list appended last
    std::vector<DrawItem> items_;     // the items of the list appended last
    std::uint64_t itemsRevision_ = 0;
};

}  // namespace plat
