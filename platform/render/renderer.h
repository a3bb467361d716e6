#pragma once
// What every renderer shares (meshes, sprites, lines): materials, shadows, bounds, visibility.
// Materials are shared assets; material() and materials() hand out this renderer's own
// copies, made on first use, as the game expects when it changes one object's colour only.
// Game code can hold any renderer as a Renderer (GetComponent<Renderer>() finds them all).
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/mesh/bounds.h"
#include "platform/render/material.h"

namespace plat {

class MeshFilter;
class Outline;

class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& other);

    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<MaterialPtr> materials);
    MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void SetSharedMaterial(MaterialPtr material);

    // This renderer's own copies (cloned from the shared ones on first use).
    const std::vector<MaterialPtr>& materials();
    // Gives the renderer a new material list; they become its own (no further copying).
    void SetMaterials(std::vector<MaterialPtr> materials);
    MaterialPtr material();
    void SetMaterial(MaterialPtr material);

    bool castShadows() const { return castShadows_; }
    void SetCastShadows(bool on) { castShadows_ = on; }
    bool receiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(bool on) { receiveShadows_ = on; }
    // Among blended items, lower orders draw first (before distance is looked at).
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // World-space box around what is drawn (empty when nothing is).
    virtual Bounds bounds() const = 0;
    // Seen by some camera in the last drawn frame.
    bool isVisible() const { return visibleFrame_ >= 0 && visibleFrame_ == lastFrame_; }

protected:
    friend class RenderService;
    std::vector<MaterialPtr> materials_;
    bool ownMaterials_ = false;
    bool castShadows_ = true;
    bool receiveShadows_ = true;
    int sortingOrder_ = 0;
    int visibleFrame_ = -1;
    int lastFrame_ = -2;
    // The render service's last culling of this renderer: its world bounds and whether they
    // were in the camera's view, good while the mesh, the object's pose and the view are the
    // ones it was worked out for.
    struct Culled {
        // This object's MeshFilter and Outline as GetComponent finds them, while the object's
        // components revision reads `components` (0: not looked up yet).
        std::uint32_t components = 0;
        const MeshFilter* filter = nullptr;
        const Outline* outline = nullptr;
        const void* mesh = nullptr;
        std::uint64_t meshRevision = 0;
        std::size_t meshVertices = 0;
        Bounds meshBounds;
        std::uint64_t poseRevision = 0;
        std::uint64_t view = 0;  // 0: never culled
        Bounds world;
        float radius = 0;
        bool inView = false;
    };
    Culled culled_;
};

}  // namespace plat
