/*
 * Turns the interface's draw list into sprite draw items inside the renderer's frame. The
 * installed pass fetches the list from UiSystem, cuts it into one item per non-empty batch, each
 * with its own geometry, and finds a material by texture. Items and materials of the last list are
 * kept, so a list whose revision has not moved is answered by copying the items.
 */
#include "platform/ui/ui_render_overlay.h"

#include <algorithm>

#include "platform/render/render_service.h"
#include "platform/ui/ui_system.h"

namespace plat {

UiRenderOverlay::UiRenderOverlay(Engine& engine) : engine_(engine) {}

UiRenderOverlay::~UiRenderOverlay() = default;  // the pass goes with the render service

void UiRenderOverlay::Install(int order) {
    if (passId_) return;
    passId_ = engine_.Service<RenderService>().AddOverlayPass(
        [this](std::vector<DrawItem>& items) {
            UiSystem& ui = engine_.Service<UiSystem>();
            // A drawer set on UiSystem gets the list instead, so adding items here as well would
            // show the interface twice.
            if (!ui.hasDrawer()) AppendItems(ui.BuildDrawList(), items);
        },
        order);
}

MaterialPtr UiRenderOverlay::MaterialFor(const TexturePtr& texture) {
    if (!texture) {
        if (!plain_) plain_ = Material::Create(ShaderKind::Sprite, Color::White());
        return plain_;
    }
    // Expired entries are swept out only once the map holds more than 64; live materials stay, so
    // the map may still grow past that.
    if (materials_.size() > 64)
        std::erase_if(materials_, [](const auto& e) { return e.second.expired(); });
    std::weak_ptr<Material>& cached = materials_[texture->id()];
    MaterialPtr material = cached.lock();
    if (!material) {
        material = Material::Create(ShaderKind::Sprite, Color::White());
        material->SetName("ui " + texture->name());
        material->SetMainTexture(texture);
        cached = material;
    }
    return material;
}

void UiRenderOverlay::AppendItems(const UiDrawList& list, std::vector<DrawItem>& out) {
    // The same list as last time: the same items (their geometry is never changed once made).
    if (list.revision != 0 && list.revision == itemsRevision_) {
        out.insert(out.end(), items_.begin(), items_.end());
        return;
    }
    const size_t start = out.size();
    std::vector<MaterialPtr> drawn;
    drawn.reserve(list.batches.size());
    for (const UiBatch& b : list.batches) {
        if (b.indexCount == 0) continue;
        auto first = list.indices.begin() + std::ptrdiff_t(b.firstIndex);
        auto last = first + std::ptrdiff_t(b.indexCount);
        DrawItem item;
        item.material = MaterialFor(b.texture);
        if (drawn.empty() || drawn.back() != item.material) drawn.push_back(item.material);
        item.castShadows = false;
        item.receiveShadows = false;
        // The batch's indices point into the whole list, so only the span they use is copied and
        // they are rebased to it. Indices 8, 9, 10, 10, 11, 8 copy vertices 8 to 11 and become 0,
        // 1, 2, 2, 3, 0.
        auto [lo, hi] = std::minmax_element(first, last);
        auto made = std::make_shared<DynamicGeometry>();
        made->vertices.reserve(size_t(*hi - *lo + 1));
        for (std::uint32_t i = *lo; i <= *hi; ++i) {
            const UiVertex& v = list.vertices[i];
            made->vertices.push_back({Vec3(v.position, 0.0f), v.uv, v.color});
        }
        made->indices.reserve(b.indexCount);
        for (auto it = first; it != last; ++it) made->indices.push_back(*it - *lo);
        item.dynamic = std::move(made);
        out.push_back(std::move(item));
    }
    // The previous list's materials go only now, after this list has taken the ones it shares.
    drawn_.swap(drawn);
    // The caller's vector may already hold other items; only those from start on belong to this
    // list.
    items_.assign(out.begin() + std::ptrdiff_t(start), out.end());
    itemsRevision_ = list.revision;
}

}  // namespace plat
