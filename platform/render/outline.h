#pragma once
// An outline drawn around the object's meshes while this component is enabled: a ring of the
// given colour and width in pixels, seen through everything (a selection marker).
#include "platform/core/component.h"
#include "platform/render/draw_list.h"

namespace plat {

class Outline final : public Component {
    PLAT_COMPONENT(Outline)
public:
    Outline() = default;
    Outline(const Outline&) = default;

    Color color() const { return style_.color; }
    void SetColor(Color c) { style_.color = c; }
    float width() const { return style_.width; }
    void SetWidth(float pixels) { style_.width = pixels < 0 ? 0 : pixels; }
    const OutlineStyle& style() const { return style_; }

    void Fields(FieldVisitor& v) override { v("width", style_.width); }

private:
    OutlineStyle style_;
};

}  // namespace plat
