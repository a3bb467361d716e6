#pragma once
// The base of everything an interface draws: a colour, whether pointers can hit it, and the
// geometry it makes in its own rectangle. Drawing order is the hierarchy's: later siblings and
// children draw over earlier ones, and the top-most hit wins.
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/component.h"
#include "platform/render/color.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_mesh.h"

namespace plat {

struct GraphicBuildContext {
    UiRect rect;                 // the element's rectangle, own space
    Color color;                 // colour x tint x group alpha
    float pixelsPerUnit = 1.0f;  // screen pixels per unit of own space (crisp text needs it)
};

// What a mesh depends on besides its build context, as bytes: the interface keeps the mesh a
// graphic made while the graphic's key reads the same. Plain values only (no padding bytes).
class MeshKey {
public:
    template <class T>
        requires std::is_trivially_copyable_v<T>
    void Add(const T& value) {
        bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void Add(std::string_view text) {
        Add(text.size());
        bytes_.append(text);
    }
    void Clear() { bytes_.clear(); }
    bool operator==(const MeshKey&) const = default;

private:
    std::string bytes_;
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform& rectTransform() const { return EnsureRectTransform(gameObject()); }
    // Multiplied with the colour when drawn; buttons use it for their pressed and disabled looks
    // so that the colour the game sets stays its own.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    // Appends the geometry in own space (the context's rectangle) to `out`. Returns false when
    // there is nothing to draw.
    virtual bool BuildMesh(UiMesh& out, const GraphicBuildContext& context) const = 0;
    // Writes everything BuildMesh reads besides the context (texts, pictures, fills, fonts'
    // atlases) and returns true; a graphic that returns false is built again every frame.
    virtual bool WriteMeshKey(MeshKey&, const GraphicBuildContext&) const { return false; }
    // Whether a point of own space hits this element; the whole rectangle by default.
    virtual bool HitLocalPoint(Vec2 local) const { return rectTransform().rect().Contains(local); }

    void Awake() override { EnsureRectTransform(gameObject()); }
    void Fields(FieldVisitor& f) override {
        Vec4 c = color.ToVec4();
        f("color", c)("raycastTarget", raycastTarget);
        color = Color::FromVec4(c);
    }

private:
    Color tint_ = Color::White();
};

}  // namespace plat
